// The settings window and its demo window in the lane's language: with a language file whose
// texts are their own keys, every caption shows the key it comes from; the three lists hold
// exactly their items and show the right one at opening and after activations.
#include "settings/NetzwerkTestHilfe.h"

#include "lang/SprachTabelle.h"
#include "lang/Sprache.h"
#include "lang/fenster/TexteSetzen.h"
#include "programme/fenster/frmDemoAnzeigen.h"
#include "settings/fenster/Steuerelemente.h"
#include "support/Sprachtexte.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>

namespace {

using ruxtest::MarkenSprache;
using ruxtest::NetzwerkFensterTest;
using rux::LinienEinstellungen;

class NetzwerkTexteTest : public NetzwerkFensterTest {
protected:
    // Hands the window an activation directly, so the test does not depend on the platform giving
    // it the focus. sendEvent returns after the event has been handled and does not take
    // ownership, so the event may live on the stack.
    static void Aktivieren(QWidget& w)
    {
        QEvent e(QEvent::WindowActivate);
        QApplication::sendEvent(&w, &e);
    }

    static QString Beschriftung(const QWidget* fenster, const QString& name)
    {
        const QWidget* w = ruxtest::Element<QWidget>(fenster, name);
        if (auto* k = qobject_cast<const QAbstractButton*>(w))
            return k->text();
        if (auto* l = qobject_cast<const QLabel*>(w))
            return l->text();
        if (auto* r = qobject_cast<const QGroupBox*>(w))
            return r->title();
        // A control of another kind is reported but does not stop the test, so the remaining keys
        // are still checked.
        ADD_FAILURE() << name.toStdString() << " has no caption";
        return {};
    }

    static QStringList Eintraege(const char* liste)
    {
        auto* l = E<QComboBox>(liste);
        QStringList t;
        for (int i = 0; i < l->count(); ++i)
            t << l->itemText(i);
        return t;
    }
};

TEST_F(NetzwerkTexteTest, JedeBeschriftungZeigtIhrenSchluessel)
{
    // Has to stand before the opening, because the window takes its captions while it is being set
    // up.
    MarkenSprache sprache;
    rux::NetzwerkFenster& f = Oeffnen();
    rux::frmDemoAnzeigenFenster& demo = rux::frmDemoAnzeigen();
    // The demo window sets its texts when it is activated, so without this its captions would not
    // be the marks.
    Aktivieren(demo);
    auto* kartei = E<rux::SystemKarteiWidget>("SystemKartei");

    int geprueft = 0;
    for (const rux::SprachSchluessel& s : rux::SprachSchluesselTabelle()) {
        // The table also holds keys of other windows. Loader 15 is the settings window, 16 its
        // demo window.
        if (s.Lader != 15 && s.Lader != 16)
            continue;
        // The cast gives both branches of the conditional one common type.
        const QWidget* fenster = s.Lader == 15 ? static_cast<QWidget*>(&f) : &demo;
        // With this language a text consists of its own section and key, so a caption filled from
        // the wrong key is noticed even if the two real texts are alike.
        const QString marke = MarkenSprache::Marke(s.Abschnitt, s.Schluessel);
        const QString name = rux::SteuerelementName(s.Steuerelement, s.Index);
        switch (s.Ziel) {
        case rux::SprachZiel::Titel: EXPECT_EQ(fenster->windowTitle(), marke); break;
        case rux::SprachZiel::Reiter: EXPECT_EQ(kartei->TabCaption(s.Index), marke); break;
        case rux::SprachZiel::Text: EXPECT_EQ(Beschriftung(fenster, name), marke) << name.toStdString(); break;
        // For list entries the index is the row in the list and not part of the control's name, so
        // the list is looked up by the bare name.
        case rux::SprachZiel::Eintrag:
            EXPECT_EQ(ruxtest::Element<QComboBox>(fenster, QString::fromLatin1(s.Steuerelement))->itemText(s.Index), marke)
                << s.Schluessel;
            break;
        // A key of these two windows that has no place to show is an error in the table.
        case rux::SprachZiel::Keins: ADD_FAILURE() << s.Schluessel << " shows nowhere"; break;
        }
        ++geprueft;
    }
    // Guards the loop itself: if the filter let too few rows through, it would pass without having
    // compared them. A key added to or removed from either window changes this sum of 225.
    EXPECT_EQ(geprueft, 213 + 12);
    // Captions without a language text keep their own.
    EXPECT_EQ(Beschriftung(&f, QStringLiteral("cmdDemos")), QStringLiteral("Demos"));
    EXPECT_EQ(Beschriftung(&f, QStringLiteral("optHardwareOut3")), QStringLiteral("Remote Hardware"));
    EXPECT_EQ(Beschriftung(&f, QStringLiteral("Taste10")), QStringLiteral("CE"));
}

TEST_F(NetzwerkTexteTest, DieListenZeigenDieGespeicherteWahlMitIhrenKorrekturen)
{
    ruxtest::DeutscheSprache sprache;
    struct Fall {
        // The stored values, followed by the list positions they must be shown at.
        int shutdown, online, farbe;
        int zeigtShutdown, zeigtOnline, zeigtFarbe;
        const char* textShutdown;
        const char* textOnline;
    };
    // The shutdown list has entries 0 to 5 and the online list 0 to 3, so 9 and 4 fall back to 0,
    // while 3 and 5 are valid at the upper ends. The colour gets no such fallback: 7 is beyond its
    // six entries and leaves the list without a selection, index -1.
    for (const Fall& fall : {Fall{9, 4, 2, 0, 0, 2, "Power off (ATX)", "KEINE"},
                             Fall{3, 3, 5, 3, 3, 5, "Log off ", "TeXT und SymBol"},
                             Fall{5, 1, 7, 5, 1, -1, "Suspend", "TExtAnZeige"}}) {
        LinienEinstellungen.NTShutDown = uint8_t(fall.shutdown);
        LinienEinstellungen.OnlineAnzeige = uint8_t(fall.online);
        LinienEinstellungen.BedienfeldFarbe = uint8_t(fall.farbe);
        rux::NetzwerkFenster& f = Oeffnen();
        // Shown corrected; the record keeps its values until an accept.
        EXPECT_EQ(LinienEinstellungen.NTShutDown, fall.shutdown);
        EXPECT_EQ(LinienEinstellungen.OnlineAnzeige, fall.online);
        EXPECT_EQ(LinienEinstellungen.BedienfeldFarbe, fall.farbe) << "no range check of the colour";
        EXPECT_EQ(E<QComboBox>("cbxShutdown")->currentIndex(), fall.zeigtShutdown);
        EXPECT_EQ(E<QComboBox>("cbxShutdown")->currentText(), QLatin1String(fall.textShutdown));
        EXPECT_EQ(E<QComboBox>("cbxOnlineAnzeige")->currentText(), QLatin1String(fall.textOnline));
        EXPECT_EQ(E<QComboBox>("cmbFarbe")->currentIndex(), fall.zeigtFarbe);
        // Kopie takes the corrected position, not the stored value: for 9 it holds 0 while the
        // record still says 9.
        EXPECT_EQ(f.Kopie.pNTShutdown, fall.zeigtShutdown);
        f.Abbrechen_Click();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

TEST_F(NetzwerkTexteTest, NachJederAktivierungStehenGenauDieEintraegeUndDieWahlDesBedieners)
{
    ruxtest::DeutscheSprache sprache;
    LinienEinstellungen.NTShutDown = 1;
    LinienEinstellungen.OnlineAnzeige = 2;
    LinienEinstellungen.BedienfeldFarbe = 1;
    rux::NetzwerkFenster& f = Oeffnen();
    // The operator's picks, as the value editors keep them.
    f.Kopie.pNTShutdown = 4;
    f.Kopie.OnlineAnzeige = 3;
    // The colour is picked in the list itself and not through Kopie, so filling the list again
    // must keep its current position.
    E<QComboBox>("cmbFarbe")->setCurrentIndex(4);
    // Activated several times because the lists are filled anew each time: without clearing them
    // first, the six shutdown entries would have grown by six more with every round.
    for (int i = 0; i < 3; ++i)
        Aktivieren(f);

    EXPECT_EQ(Eintraege("cbxShutdown"),
              QStringList({"Power off (ATX)", "Shutdown", "Reboot", "Log off ", "Hibernate", "Suspend"}));
    EXPECT_EQ(Eintraege("cmbFarbe"), QStringList({"rot", "blau", "gelb", "schwarz", "weiss", "gruen"}));
    EXPECT_EQ(Eintraege("cbxOnlineAnzeige"), QStringList({"KEINE", "TExtAnZeige", "SymBolAnzeige", "TeXT und SymBol"}));
    // The positions are the operator's 4, 3 and 4, not the stored 1, 2 and 1, so a refill must not
    // go back to the record.
    EXPECT_EQ(E<QComboBox>("cbxShutdown")->currentIndex(), 4);
    EXPECT_EQ(E<QComboBox>("cbxOnlineAnzeige")->currentIndex(), 3);
    EXPECT_EQ(E<QComboBox>("cmbFarbe")->currentIndex(), 4);
    EXPECT_EQ(LinienEinstellungen.NTShutDown, 1) << "an activation writes no setting";
}

TEST_F(NetzwerkTexteTest, OhneSprachdateiBleibenDieBeschriftungenLeer)
{
    ruxtest::SprachtexteBehalten behalten;
    // All texts are emptied, as on a lane where no language file has been loaded.
    rux::Sprache = rux::SprachAbschnitte{};
    rux::NetzwerkFenster& f = Oeffnen();
    EXPECT_EQ(f.windowTitle(), QString());
    EXPECT_EQ(E<rux::SystemKarteiWidget>("SystemKartei")->TabCaption(4), QString());
    EXPECT_EQ(E<QGroupBox>("fraBuLi_Pelko")->title(), QString());
    // The list still has its six entries, only without text. The number of entries matters, since
    // the setting is the position in the list.
    EXPECT_EQ(Eintraege("cbxShutdown"), QStringList(6, QString()));
}

TEST_F(NetzwerkTexteTest, DieDeutschenVorgaben)
{
    ruxtest::SprachtexteBehalten behalten;
    // The file holds nothing but the character set, so the texts checked below are those the
    // loader puts in for missing keys.
    tmp.write(QStringLiteral("Sprache_0.ini"), "[Zeichensatz]\r\nRUXCharset=1\r\n");
    QString pfad = tmp.file(QStringLiteral("Sprache_0.ini"));
    rux::Sprache_Laden(pfad);
    rux::NetzwerkFenster& f = Oeffnen();
    EXPECT_EQ(f.windowTitle(), QStringLiteral("Sytemeinstellungen"));
    EXPECT_EQ(E<QPushButton>("Schliessen")->text(), QStringLiteral("OK"));
    EXPECT_EQ(E<rux::SystemKarteiWidget>("SystemKartei")->TabCaption(4), QStringLiteral("Tests & Demos"));
    // The tab shows its "&" rather than underlining the next letter: a button drops a
    // single "&" and shows "&&" as one.
    EXPECT_EQ(E<QPushButton>("SystemKarteiReiter4")->text(), QStringLiteral("Tests && Demos"));
    // The built-in text has no blank at its end, unlike the "Log off " of the demo folder's file.
    EXPECT_EQ(E<QComboBox>("cbxShutdown")->itemText(3), QStringLiteral("Log off"));
    rux::frmDemoAnzeigenFenster& demo = rux::frmDemoAnzeigen();
    // The demo window takes its texts on activation, so this comes before they are read.
    Aktivieren(demo);
    EXPECT_EQ(ruxtest::Element<QPushButton>(&demo, "cmdOK")->text(), QStringLiteral("!OK"));
    EXPECT_EQ(demo.windowTitle(), QStringLiteral("Demos"));
}

TEST_F(NetzwerkTexteTest, DasDemofensterNimmtBeiJederAktivierungDieNeuenTexte)
{
    ruxtest::SprachtexteBehalten behalten;
    Oeffnen();
    rux::frmDemoAnzeigenFenster& demo = rux::frmDemoAnzeigen();
    // Changed in the global texts after the window was loaded, so the new title can only arrive
    // through the activation that follows.
    rux::Sprache.frmDemos.Form_Caption = QStringLiteral("Demos 1");
    Aktivieren(demo);
    EXPECT_EQ(demo.windowTitle(), QStringLiteral("Demos 1"));
    // A second change shows that the texts are taken again at a later activation and not just at
    // the first.
    rux::Sprache.frmDemos.Form_Caption = QStringLiteral("Demos 2");
    // This caption of the demo window comes from the section of the settings window, so an
    // activation has to read both sections.
    rux::Sprache.Netzwerk.cbxWerbung = QStringLiteral("Werbung");
    Aktivieren(demo);
    EXPECT_EQ(demo.windowTitle(), QStringLiteral("Demos 2"));
    EXPECT_EQ(ruxtest::Element<QAbstractButton>(&demo, "cbxWerbung")->text(), QStringLiteral("Werbung"));
}

} // namespace
