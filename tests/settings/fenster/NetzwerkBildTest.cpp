// The settings window drawn offscreen in German (the demo program folder's language file),
// tab by tab: no caption is cut, and on the keypad tabs the keypad lies right of the value
// frames with each selector at the height of the frame it edits. With RUX_BILDER_ORDNER set,
// each tab is saved there as a picture to look at.
#include "settings/NetzwerkTestHilfe.h"

#include "lang/SpracheLaden.h"
#include "settings/fenster/Steuerelemente.h"
#include "support/Sprachtexte.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionButton>

namespace {

using ruxtest::NetzwerkFensterTest;

class NetzwerkBildTest : public NetzwerkFensterTest {
protected:
    // Prepares a lane that speaks German: the base sets up first, because the language file is
    // then copied into its temporary folder and loaded from there. The texts must be in place
    // before a test calls Oeffnen, or the captions would not be the ones to measure.
    void SetUp() override
    {
        NetzwerkFensterTest::SetUp();
        QFile::copy(QStringLiteral(RUX_SOURCE_DIR "/demo/Sprache_0.ini"), tmp.file(QStringLiteral("Sprache_0.ini")));
        QString pfad = tmp.file(QStringLiteral("Sprache_0.ini"));
        rux::Sprache_Laden(pfad);
    }
    ruxtest::SprachtexteBehalten behalten_;
};

// The room a caption needs in its control.
int Bedarf(const QWidget* w, const QString& text)
{
    // Measured in the widget's own font. "&" is taken out because it marks the shortcut letter and
    // takes no room of its own.
    const QFontMetrics fm(w->font());
    const int breite = fm.horizontalAdvance(QString(text).remove(QLatin1Char('&')));
    if (qobject_cast<const QCheckBox*>(w) || qobject_cast<const QRadioButton*>(w))
        return breite + w->style()->pixelMetric(QStyle::PM_IndicatorWidth) + 6;
    if (qobject_cast<const QGroupBox*>(w))
        return breite + 16;
    if (qobject_cast<const QPushButton*>(w))
        return breite + 6;
    return breite;
}

// An empty result tells the caller that there is nothing to measure. Labels with word wrap count
// as such, since their text may run over several lines and its full length says nothing about the
// width needed.
QString Beschriftung(const QWidget* w)
{
    if (auto* k = qobject_cast<const QAbstractButton*>(w))
        return k->text();
    if (auto* l = qobject_cast<const QLabel*>(w))
        return l->wordWrap() ? QString() : l->text();
    if (auto* r = qobject_cast<const QGroupBox*>(w))
        return r->title();
    return {};
}

TEST_F(NetzwerkBildTest, JederTabZeigtSeineBeschriftungenGanz)
{
    QDir(tmp.path()).mkpath(QStringLiteral("erg"));
    // Set before the opening so that the button cmdSchussZaehler is shown and its caption gets
    // measured too.
    rux::LinienEinstellungen.HitCounter = 1;
    rux::NetzwerkFenster& f = Oeffnen();
    auto* kartei = E<rux::SystemKarteiWidget>("SystemKartei");
    const QString ordner = qEnvironmentVariable("RUX_BILDER_ORDNER");
    for (int tab = 0; tab < kartei->Tabs(); ++tab) {
        kartei->setTab(tab);
        const QImage bild = f.grab().toImage();
        EXPECT_FALSE(bild.isNull());
        // The tab number is padded to two digits, so tab 3 becomes Netzwerk_Tab03.png and the
        // pictures sort in tab order.
        if (!ordner.isEmpty())
            bild.save(ordner + QStringLiteral("/Netzwerk_Tab%1.png").arg(tab, 2, 10, QLatin1Char('0')));
        for (const QWidget* w : f.findChildren<QWidget*>()) {
            // isVisibleTo asks whether w would show if f did, so controls hidden themselves or
            // through a parent are skipped, whether or not f is on screen.
            if (!w->isVisibleTo(&f))
                continue;
            const QString text = Beschriftung(w);
            if (text.isEmpty())
                continue;
            EXPECT_LE(Bedarf(w, text), w->width()) << "tab " << tab << ": " << w->objectName().toStdString() << " \""
                                                   << text.toStdString() << "\"";
        }
    }
}

TEST_F(NetzwerkBildTest, DasTastenfeldLiegtNebenDenWertrahmen)
{
    Oeffnen();
    auto* kartei = E<rux::SystemKarteiWidget>("SystemKartei");
    auto* feld = E<QGroupBox>("fraEingabe");
    // The position of a frame in rahmen is the number of its selector: on tab 6, fraCode at
    // position 2 belongs to Anwahl2.
    struct Fall { int tab; std::vector<const char*> rahmen; };
    for (const Fall& fall : {Fall{2, {"frmDrehung", "Rahmen_XOffset", "Rahmen_YOffset"}},
                             Fall{5, {"fraDruckZoom", "fraDruckXPos", "fraDruckYPos"}},
                             Fall{6, {"Rahmen_Liniennummer", "fraStandNr", "fraCode", "frmSlots"}}}) {
        kartei->setTab(fall.tab);
        const QRect tastenfeld = feld->geometry();
        // Direct children only: a nested frame's geometry counts from the frame around it and
        // could not be compared with the keypad's.
        for (const QGroupBox* r : kartei->Seite(fall.tab)->findChildren<QGroupBox*>(Qt::FindDirectChildrenOnly))
            EXPECT_FALSE(r->geometry().intersects(tastenfeld)) << fall.tab << " " << r->objectName().toStdString();
        for (size_t i = 0; i < fall.rahmen.size(); ++i) {
            const QRect wert = E<QGroupBox>(fall.rahmen[i])->geometry();
            EXPECT_LT(wert.right(), tastenfeld.left()) << fall.rahmen[i];
            const QRadioButton* anwahl = E<QRadioButton>(QStringLiteral("Anwahl%1").arg(i).toLatin1().constData());
            // The selector's position counts from the keypad's top, the frame's does not, so the
            // top is added before comparing.
            const int mitte = tastenfeld.top() + anwahl->geometry().center().y();
            EXPECT_GE(mitte, wert.top()) << fall.rahmen[i];
            EXPECT_LE(mitte, wert.bottom()) << fall.rahmen[i];
        }
    }
}

} // namespace
