// Every text a shooter or a range officer reads on the lane's windows is whole: each
// label's and button's text fits its control, no control reaches into the caption of its
// frame or past the edge of its frame or page, on a 1024 x 768 and a 1280 x 1024 screen,
// with the demo lane's language file and with a marker file whose every text is a third
// longer (a longer language), and with the widest values the lane shows (a four-digit
// total, shot 150). What does not fit is listed below with the reason.
#include "shots/TabellenTestHilfe.h"

#include "config/fenster/TexteEinpassen.h"
#include "hitlink/fenster/frmMain.h"
#include "lang/SpracheLaden.h"
#include "lang/fenster/TexteSetzen.h"
#include "panel/Anzeige.h"
#include "panel/fenster/AnzeigeFenster.h"
#include "panel/Bedienfeld.h"
#include "panel/Titelleiste.h"
#include "programme/fenster/Programm.h"
#include "settings/fenster/Netzwerk.h"
#include "settings/fenster/Steuerelemente.h"
#include "config/Layout.h"
#include "shots/Menu.h"
#include "support/DemoLaneFenster.h"
#include "support/LaneDialoge.h"
#include "support/LangeMarken.h"
#include "support/Sprachtexte.h"
#include "target/Scheibe.h"
#include "panel/fenster/BedienfeldFenster.h"
#include "panel/fenster/TitelleisteFenster.h"
#include "target/fenster/ScheibeFenster.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QFontMetrics>
#include <QGroupBox>
#include <QStyleOptionGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QStyle>
#include <QStyleOptionButton>
#include <memory>
#include <set>
#include <tuple>

using namespace rux;

namespace {

struct Aufloesung {
    const char* name;
    int breite, hoehe;
};

void PrintTo(const Aufloesung& a, std::ostream* os)
{
    *os << a.name;
}

// The language the windows show: the demo lane's, or every text a third longer.
enum class Texte { Demo, LangeMarken };

// Controls whose text may be cut, and why. Window name, control name; nurMarken: only
// with the long markers (the demo texts fit).
struct Ausnahme {
    const char* fenster;
    const char* steuerelement;
    bool nurMarken;
    const char* grund;
};
const Ausnahme Ausnahmen[] = {
    // Colour samples: a shape that fills its frame behind the sample hits, no text.
    {"frmTrefferDarstellung", "shpHintergrundAlle", false, "a colour sample filling its frame"},
    {"frmTrefferDarstellung", "shpHintergrundMarkierte", false, "a colour sample filling its frame"},
    {"frmTrefferDarstellung", "shpHintergrundAktuell", false, "a colour sample filling its frame"},
    // The results table's column headings stand over columns as wide as their values;
    // the panel fits its values, its headings keep the panel's heading font.
    {"Anzeige", "Schild_Erg", true, "heading over a value column"},
    {"Anzeige", "Schild_Lage", true, "heading over a value column"},
    {"Anzeige", "Schild_SrNr", true, "heading over a value column"},
    {"Anzeige", "Schild_TabLg", true, "heading over a value column"},
    {"Anzeige", "Schild_TabNr", true, "heading over a value column"},
    {"Anzeige", "Schild_TabRg", true, "heading over a value column"},
    {"Anzeige", "Schild_TabZt", true, "heading over a value column"},
    // The serial-link window's fixed 62-pixel apply button and its 96-pixel captions of
    // the unit's values: a third longer than the German text does not fit even at the
    // smallest font (7 px).
    {"frmMain", "Com_Uebernehmen", true, "62-pixel button"},
    {"frmMain", "lblDSensor", true, "96-pixel caption beside its value"},
};

bool IstAusnahme(const QString& fenster, const QString& name, bool marken)
{
    for (const Ausnahme& a : Ausnahmen)
        if (*a.steuerelement && fenster == QLatin1String(a.fenster) && name == QLatin1String(a.steuerelement)
            && (marken || !a.nurMarken))
            return true;
    return false;
}

// A control is shown when it and every parent up to the window are not hidden.
bool Gezeigt(QWidget* w, QWidget* fenster)
{
    for (QWidget* p = w; p && p != fenster; p = p->parentWidget())
        if (p->isHidden())
            return false;
    return true;
}

class TextPasst : public ruxtest::LaneTest, public ::testing::WithParamInterface<std::tuple<Aufloesung, Texte>> {
protected:
    void SetUp() override
    {
        LaneTest::SetUp();
        // The serial-link window's link reaches no port; its messages are answered.
        tmp.write(QStringLiteral("platform.ini"), "[Seriell]\r\nCOM1=kein-port\r\nCOM2=kein-port\r\n");
        MsgBoxAntwort = [](const MsgBoxAufruf&) { return vbOK; };
        marken_ = std::get<1>(GetParam()) == Texte::LangeMarken;
        if (marken_)
            markenSprache_ = std::make_unique<ruxtest::LangeMarkenSprache>();
        const Aufloesung& a = std::get<0>(GetParam());
        ruxtest::DemoLaneFensterAufbauen(a.breite, a.hoehe, marken_ ? markenSprache_->Pfad() : QString());
    }

    void TearDown() override
    {
        ruxtest::DialogeEntladen();
        for (const char* name : {"Netzwerk", "Programm", "frmTrefferDarstellung", "frmPreisschiessenEinstellung",
                                 "frmSchussZaehler", "frmDemoAnzeigen"})
            if (Fenster::IsLoaded(QString::fromLatin1(name)))
                Fenster::Unload(QString::fromLatin1(name));
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        MsgBoxAntwort = nullptr;
        markenSprache_.reset();
        AnzeigeLayout = {};
        LinienEinstellungen = {};
        Anzeige().azUmschalten();
        LaneTest::TearDown();
    }

    // The widest values: a four-digit total, shot 150, a last Teiler of four digits.
    static void BreiteWerte()
    {
        AnzeigeForm& a = Anzeige();
        a.Nummer.Caption = QStringLiteral("150");
        a.Ringe.Caption = QStringLiteral("10.9");
        a.Anzahl.Caption = QStringLiteral("150");
        a.Summe.Caption = QStringLiteral("1043.5");
        a.DurchSchnitt.Caption = QStringLiteral("10.4");
        a.Rang.Caption = QStringLiteral(" 8.");
        a.LSchuss.Caption = QStringLiteral("10.9");
        a.LTeiler.Caption = QStringLiteral("1234.5");
        a.Rahmen_LSchuss.Visible = true;
        a.Rahmen_LTeiler.Visible = true;
        a.LSchuss.Visible = true;
        a.LTeiler.Visible = true;
        for (int i = 1; i <= 150; ++i) {
            a.Tabelle_Nummern.AddItem(QString::number(i) + QLatin1Char('.'));
            a.Tabelle_Ringe.AddItem(QStringLiteral("10.9"));
        }
        a.Abgleichen();
        TitelleisteForm& t = Titelleiste();
        t.Linie.Caption = QStringLiteral("Linie 1 - Ehrenscheibe Luftgewehr");
        t.Schuetze.Caption = QStringLiteral("Maximilian Mustermann-Schützenberger");
        t.Abgleichen();
    }

    // Every shown label and button of the window whose text is wider or higher than the
    // room it has (a word-wrapped label by its wrapped lines); every shown control that
    // reaches into the caption of its frame, or past the edge of its frame or tab page.
    // The edges are checked on the settings and the dialogs (raender); the four main
    // windows lay out their frames and captions themselves.
    void Pruefen(QWidget* fenster, const QString& name, bool raender = true)
    {
        for (QWidget* w : fenster->findChildren<QWidget*>()) {
            if (!Gezeigt(w, fenster) || geprueft_.count(w))
                continue;
            if (raender)
                RandPruefen(w, name);
            const QRect feld = BeschriftungsRaum(w);
            const QString text = SichtbareBeschriftung(w);
            if (feld.isEmpty() || text.trimmed().isEmpty())
                continue;
            geprueft_.insert(w);
            const QFontMetrics fm(w->font());
            int breite = 0;
            int hoehe = 0;
            auto* l = qobject_cast<QLabel*>(w);
            if (l && l->wordWrap()) {
                const QRect r = fm.boundingRect(QRect(0, 0, feld.width(), 100000), Qt::TextWordWrap, text);
                breite = r.width();
                hoehe = r.height();
            } else {
                const QStringList zeilen = text.split(QRegularExpression(QStringLiteral("\r\n|\r|\n")));
                for (const QString& z : zeilen)
                    breite = std::max(breite, fm.horizontalAdvance(z));
                hoehe = fm.ascent() + fm.descent() + (static_cast<int>(zeilen.size()) - 1) * fm.lineSpacing();
            }
            ++gezaehlt_;
            if ((breite > feld.width() || hoehe > feld.height() + 2) && !IstAusnahme(name, w->objectName(), marken_))
                ADD_FAILURE() << name.toStdString() << "." << w->objectName().toStdString() << " \""
                              << text.toStdString() << "\" needs " << breite << " x " << hoehe << " px, has "
                              << feld.width() << " x " << feld.height() << " (font " << fm.height() << " px)";
        }
    }

    // A control inside a frame keeps clear of the frame's caption and its border; one on a
    // tab page clear of the page's border.
    void RandPruefen(QWidget* w, const QString& name)
    {
        QWidget* eltern = w->parentWidget();
        if (!eltern || IstAusnahme(name, w->objectName(), marken_))
            return;
        const QRect g = w->geometry();
        const std::string wer = name.toStdString() + "." + w->objectName().toStdString();
        if (auto* rahmen = qobject_cast<QGroupBox*>(eltern)) {
            ++raender_;
            EXPECT_LE(g.bottom(), rahmen->height() - 2) << wer << " runs past the bottom of " << rahmen->objectName().toStdString();
            if (!rahmen->title().isEmpty()) {
                QStyleOptionGroupBox o;
                o.initFrom(rahmen);
                o.text = rahmen->title();
                o.subControls = QStyle::SC_GroupBoxLabel | QStyle::SC_GroupBoxFrame;
                o.lineWidth = 1;
                const QRect kopf = rahmen->style()->subControlRect(QStyle::CC_GroupBox, &o, QStyle::SC_GroupBoxLabel, rahmen);
                // A pixel clear of the caption's text.
                EXPECT_GE(g.top(), kopf.bottom() + 2)
                    << wer << " touches the caption of " << rahmen->objectName().toStdString() << " (top " << g.top()
                    << ", caption to " << kopf.bottom() << ")";
            }
        }
        // A page spans the whole tab control; what stands on it (and the keypad over the
        // pages) stays above the page's bottom border.
        const bool seite = w->objectName().startsWith(QLatin1String("SystemKarteiSeite"));
        if (!seite && (eltern->objectName().startsWith(QLatin1String("SystemKarteiSeite"))
                       || qobject_cast<SystemKarteiWidget*>(eltern))) {
            ++raender_;
            EXPECT_LE(g.bottom(), eltern->height() - 2) << wer << " runs past the bottom of the tab page";
        }
    }

    std::set<QWidget*> geprueft_;
    int gezaehlt_ = 0;
    int raender_ = 0;
    bool marken_ = false;
    std::unique_ptr<ruxtest::LangeMarkenSprache> markenSprache_;
};

TEST_P(TextPasst, TheMainWindowsShowEveryTextWhole)
{
    BreiteWerte();
    Pruefen(&AnzeigeFensterLaden(), QStringLiteral("Anzeige"), false);
    Pruefen(&TitelleisteFensterLaden(), QStringLiteral("Titelleiste"), false);
    Pruefen(&BedienfeldFensterLaden(), QStringLiteral("Bedienfeld"), false);
    Pruefen(&ScheibeFensterLaden(), QStringLiteral("Scheibe"), false);
    EXPECT_GT(gezaehlt_, 20);
}

TEST_P(TextPasst, EveryTabOfTheSettingsShowsItsTextsWhole)
{
    // The group folder's status shows a long path with no blank to wrap at.
    LinienEinstellungen.QVGruppenVerz = QStringLiteral("/srv/schiessstand/gruppe/linie12");
    NetzwerkFenster& f = Netzwerk();
    platform::LetQueueRun();
    f.show();
    auto* kartei = f.findChild<SystemKarteiWidget*>(QStringLiteral("SystemKartei"));
    ASSERT_NE(kartei, nullptr);
    for (int n = 0; n < kartei->Tabs(); ++n) {
        kartei->setTab(n);
        Pruefen(&f, QStringLiteral("Netzwerk"));
    }
    EXPECT_GT(gezaehlt_, 100);
    EXPECT_GT(raender_, 100);
}

TEST_P(TextPasst, EveryDialogShowsItsTextsWhole)
{
    for (const ruxtest::LaneDialog& d : ruxtest::LaneDialoge()) {
        QWidget* f = ruxtest::DialogOeffnen(d);
        ASSERT_NE(f, nullptr) << d.form;
        const int vorher = gezaehlt_;
        Pruefen(f, QString::fromLatin1(d.form));
        EXPECT_GT(gezaehlt_, vorher) << d.form << " shows no text";
    }
    EXPECT_GT(gezaehlt_, 150);
}

INSTANTIATE_TEST_SUITE_P(Bildschirme, TextPasst,
                         ::testing::Combine(::testing::Values(Aufloesung{"Screen1024x768", 1024, 768},
                                                              Aufloesung{"Screen1280x1024", 1280, 1024}),
                                            ::testing::Values(Texte::Demo, Texte::LangeMarken)),
                         [](const auto& info) {
                             return std::string(std::get<0>(info.param).name)
                                    + (std::get<1>(info.param) == Texte::Demo ? "_DemoTexts" : "_LongMarkerTexts");
                         });

} // namespace
