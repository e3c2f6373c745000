// The print settings dialog: what it shows of the settings, how the printer kind limits the
// print kinds, printing from it, and closing it (which saves rux.ini).
#include "support/Hinweise.h"
#include "print/SeitenDruckHilfe.h"
#include "support/BedienfeldFake.h"
#include "support/Neuzeichnungen.h"
#include "support/Warten.h"

#include "config/fenster/Fenster.h"
#include "panel/Bedienfeld.h"
#include "print/fenster/Druckmenu.h"
#include "print/fenster/ScheibenBild.h"
#include "target/fenster/ScheibeFenster.h"
#include "support/Sprachtexte.h"

#include <QButtonGroup>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <gtest/gtest.h>

using namespace rux;

namespace {

// Operates the print settings dialog through its real widgets, found by object name, and compares
// the result with the live settings, the printed PDF and rux.ini. A click on an option changes
// LinienEinstellungen at once, while the file is written only when the dialog closes, by its
// button or by losing the focus. Loading fills the options from the settings and the captions from
// the language, so a test that changes either has to unload the dialog before it can see the
// effect. The teardown removes the dialog so that the next test loads a new one.
class DruckmenuTest : public ruxtest::SeitenDruckTest {
protected:
    void TearDown() override
    {
        Fenster::Unload(QStringLiteral("Druckmenu"));
        // Qt destroys an object marked with deleteLater only when this event is delivered. No
        // event loop runs here, so it is sent by hand, before the base fixture takes its state
        // down.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        SeitenDruckTest::TearDown();
    }
    // Loads the dialog when it is not loaded, so a bare m() is enough to open it unseen.
    static DruckmenuFenster& m() { return Druckmenu(); }
    // Name and index make the object name: "optDrucker" and 2 find "optDrucker2". An unknown name
    // gives a null pointer, which the callers do not expect.
    static QRadioButton* opt(const char* name, int i)
    {
        return m().findChild<QRadioButton*>(QStringLiteral("%1%2").arg(QLatin1String(name)).arg(i));
    }
    // The object name must match exactly; the result is null otherwise.
    static QPushButton* knopf(const char* name) { return m().findChild<QPushButton*>(QLatin1String(name)); }
    // The options shown selected, by index (-1 none).
    static int gewaehlt(const char* name, int n)
    {
        for (int i = 0; i < n; ++i)
            if (opt(name, i)->isChecked())
                return i;
        return -1;
    }
    QByteArray ruxIni() const { return tmp.read(QStringLiteral("rux.ini")); }

    // Clicks "Ausdrucken" and confirms the notice that ends the print; true when the menu
    // was hidden while the print ran.
    static bool druckenUndBestaetigen()
    {
        bool versteckt = false;
        QTimer t;
        t.setInterval(1);
        // The click below returns only after the closing notice is confirmed, so this has to
        // happen from a timer inside the event loop of the print.
        QObject::connect(&t, &QTimer::timeout, [&] {
            if (Hinweis().HinweisMeldung >= 9 && ruxtest::LetzterHinweis().Knopf == 5) {
                // Stopped first, so that the notice is confirmed once only.
                t.stop();
                // Read before the confirmation, since the menu comes back when the print ends.
                versteckt = !m().isVisible();
                Hinweis().Bestaetigen_MouseDown();
            }
        });
        t.start();
        QTest::mouseClick(knopf("cmdDrucken"), Qt::LeftButton);
        return versteckt;
    }
};

TEST_F(DruckmenuTest, LoadShowsTheSettingsAndValuesWithoutAnOptionStay)
{
    struct Fall {
        uint8_t typ, art, volumen;
        int zeigtTyp, zeigtArt, zeigtVolumen;
    };
    // The first three numbers are set, the last three expected. In the third case 7, 5 and 9 have
    // no option: nothing is selected (-1), and the settings must keep these values rather than
    // fall back to a valid choice.
    for (const Fall f : {Fall{2, 2, 0, 2, 2, 0}, Fall{3, 0, 2, 3, 0, 2}, Fall{7, 5, 9, -1, -1, -1}}) {
        LinienEinstellungen.Druckertyp = f.typ;
        LinienEinstellungen.DruckArt = f.art;
        LinienEinstellungen.DruckVolumen = f.volumen;
        // Loading alone is tested here; the dialog is not shown.
        m();
        EXPECT_EQ(gewaehlt("optDrucker", 4), f.zeigtTyp);
        EXPECT_EQ(gewaehlt("optDruckArt", 3), f.zeigtArt);
        EXPECT_EQ(gewaehlt("optProtokoll", 3), f.zeigtVolumen);
        EXPECT_EQ(LinienEinstellungen.Druckertyp, f.typ);
        EXPECT_EQ(LinienEinstellungen.DruckArt, f.art);
        EXPECT_EQ(LinienEinstellungen.DruckVolumen, f.volumen);
        // Without this the next pass would look at the dialog filled from the previous settings.
        Fenster::Unload(QStringLiteral("Druckmenu"));
    }
    // Texts from the language.
    EXPECT_EQ(m().windowTitle(), QStringLiteral("Druckmenu"));
    EXPECT_EQ(opt("optDrucker", 2)->text(), QStringLiteral("Standarddrucker 1"));
    EXPECT_EQ(knopf("cmdDrucken")->text(), QStringLiteral("Ausdrucken"));
}

struct SelektorFall {
    const char* name;
    int typ;       // the printer option clicked
    int ziel;      // target kind
    bool drucken;  // "Ausdrucken" enabled
    // When the chosen printer cannot do the combined print, 2 drops to 1; otherwise it stays 2.
    int druckArt;  // DruckArt afterwards (started at 2)
    bool kombi;    // combined print selectable
};

// Shows the case by its name in GoogleTest's messages instead of as raw bytes.
void PrintTo(const SelektorFall& f, std::ostream* os)
{
    *os << f.name;
}

class Selektor : public DruckmenuTest, public ::testing::WithParamInterface<SelektorFall> {};

TEST_P(Selektor, PrinterKindLimitsThePrintKinds)
{
    const SelektorFall& f = GetParam();
    // Every case starts from the page printer with the combined print. Cases that click printer 2
    // therefore click the option already selected, and the limit for their target must hold all
    // the same.
    LinienEinstellungen.Druckertyp = 2;
    LinienEinstellungen.DruckArt = 2;
    LinienEinstellungen.DruckVolumen = 1;
    AktScheibe.ScheibenArt = f.ziel;
    m().show();
    QTest::mouseClick(opt("optDrucker", f.typ), Qt::LeftButton);
    EXPECT_EQ(LinienEinstellungen.Druckertyp, f.typ);
    EXPECT_EQ(knopf("cmdDrucken")->isEnabled(), f.drucken);
    EXPECT_EQ(LinienEinstellungen.DruckArt, f.druckArt);
    // The option shown must follow the setting, also when the dialog itself changed it.
    EXPECT_EQ(gewaehlt("optDruckArt", 3), f.druckArt);
    EXPECT_EQ(opt("optDruckArt", 2)->isEnabled(), f.kombi);
    // The target card and the scopes stay selectable.
    EXPECT_TRUE(opt("optDruckArt", 0)->isEnabled());
    for (int i = 0; i < 3; ++i)
        EXPECT_TRUE(opt("optProtokoll", i)->isEnabled());
}

// Printer 1 takes the combined print away whatever else is set: DruckArt goes from 2 to 1. With
// printer 0 only the print button is disabled and DruckArt stays 2. For printer 2 the target kind
// decides: 0 and 3100 keep the combined print, 1 loses it.
INSTANTIATE_TEST_SUITE_P(
    Drucker, Selektor,
    ::testing::Values(SelektorFall{"NoPrinterCannotPrint", 0, 0, false, 2, true},
                      SelektorFall{"StripPrinterPrintsProtocols", 1, 0, true, 1, false},
                      SelektorFall{"PagePrinterWithRingTarget", 2, 0, true, 2, true},
                      SelektorFall{"ColourPrinterWithStagedZoneTarget", 3, 7, true, 2, true},
                      SelektorFall{"PagePrinterWithZoneTargetOfKind1", 2, 1, true, 1, false},
                      SelektorFall{"PagePrinterWithUniversalTarget", 2, 3100, true, 2, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(DruckmenuTest, DruckKeyOpensItAndAusdruckenPrintsWhileItIsHidden)
{
    ruxtest::EchteKnoepfe echt;
    // With this on, the key opens the dialog instead of printing at once.
    LinienEinstellungen.LinieX_Druckmenu = 1;
    Bedienfeld().DruckKnopfDruecken();
    ASSERT_TRUE(Fenster::IsLoaded(QStringLiteral("Druckmenu")));
    EXPECT_TRUE(m().isVisible());
    // Chosen before the print so that the checks afterwards can tell whether the dialog kept both
    // choices.
    QTest::mouseClick(opt("optDruckArt", 0), Qt::LeftButton);
    QTest::mouseClick(opt("optDrucker", 3), Qt::LeftButton);

    EXPECT_TRUE(druckenUndBestaetigen());
    EXPECT_EQ(pdfs().size(), 1);
    EXPECT_TRUE(ruxtest::PdfText(pdf(0)).contains(QStringLiteral("1/1")));
    // Back with the same choices, still open, nothing saved yet.
    ASSERT_TRUE(Fenster::IsLoaded(QStringLiteral("Druckmenu")));
    EXPECT_TRUE(m().isVisible());
    EXPECT_EQ(gewaehlt("optDrucker", 4), 3);
    EXPECT_EQ(gewaehlt("optDruckArt", 3), 0);
    // Printing is not closing, so the settings file must not have been written.
    EXPECT_TRUE(ruxIni().isEmpty());
}

TEST_F(DruckmenuTest, EveryCaptionShowsItsOwnKey)
{
    ruxtest::MarkenSprache marken;
    // Each caption must carry the marker of its own key, which catches two swapped captions. The
    // fixed count of 16 also fails the test when a caption drops out of the check.
    EXPECT_EQ(ruxtest::AbschnittPruefen(m(), "Druckmenu", ruxtest::MarkeDesSchluessels), 16);
}

TEST_F(DruckmenuTest, EachOpeningShowsTheLanguageLoadedLast)
{
    // Sprache is global, and the loads below overwrite it.
    ruxtest::SprachtexteBehalten behalten;
    QString pfad = tmp.file(QStringLiteral("Sprache_0.ini"));
    // Only two captions are given; the others have to come from the built-in defaults.
    tmp.write(QStringLiteral("Sprache_0.ini"), "[Druckmenu]\r\nForm_Caption=Print menu\r\noptProtokoll2=Sighters && match\r\n");
    Sprache_Laden(pfad);
    EXPECT_EQ(m().windowTitle(), QStringLiteral("Print menu"));
    // A doubled ampersand is one ampersand on the screen, not a shortcut mark.
    EXPECT_EQ(opt("optProtokoll", 2)->text(), QStringLiteral("Sighters && match"));
    // The German default of a key the file lacks.
    EXPECT_EQ(knopf("cmbSchliessen")->text(), QStringLiteral("Schliessen"));

    // A language loaded while the menu is open reaches it at its next opening.
    tmp.write(QStringLiteral("Sprache_0.ini"), "[Druckmenu]\r\nForm_Caption=Menu di stampa\r\ncmbSchliessen=Chiudi\r\n");
    Sprache_Laden(pfad);
    // The open dialog keeps its old caption: texts are read at loading, not while it is shown.
    EXPECT_EQ(m().windowTitle(), QStringLiteral("Print menu"));
    QTest::mouseClick(knopf("cmbSchliessen"), Qt::LeftButton);
    ASSERT_FALSE(Fenster::IsLoaded(QStringLiteral("Druckmenu")));
    // Gets rid of the closed dialog, so that the next m() builds one with the new texts.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(m().windowTitle(), QStringLiteral("Menu di stampa"));
    EXPECT_EQ(knopf("cmbSchliessen")->text(), QStringLiteral("Chiudi"));
    // The second file has no optProtokoll2. The German default must appear, not "Sighters &&
    // match" left over from the first file.
    EXPECT_EQ(opt("optProtokoll", 2)->text(), QStringLiteral("Probe && Match"));
}

TEST_F(DruckmenuTest, WithNoLanguageFileItHasNoCaptionsAndStillPrints)
{
    ruxtest::SprachtexteBehalten behalten;
    // Empties every text at once, as if no language had ever been loaded.
    Sprache = SprachAbschnitte{};
    m().show();
    EXPECT_EQ(ruxtest::AbschnittPruefen(m(), "Druckmenu", ruxtest::KeinText), 16);
    // The widgets are found by object name, so they can be clicked without any caption.
    QTest::mouseClick(opt("optDrucker", 2), Qt::LeftButton);
    QTest::mouseClick(opt("optDruckArt", 1), Qt::LeftButton);
    EXPECT_TRUE(druckenUndBestaetigen());
    ASSERT_EQ(pdfs().size(), 1);
    EXPECT_TRUE(ruxtest::PdfText(pdf(0)).contains(QStringLiteral("1/1")));
}

TEST_F(DruckmenuTest, DrawnInEachLanguage)
{
    ruxtest::SprachtexteBehalten behalten;
    QString pfad = tmp.file(QStringLiteral("Sprache_0.ini"));
    for (const auto& [sprache, datei] : ruxtest::BilderSprachen()) {
        tmp.write(QStringLiteral("Sprache_0.ini"), datei);
        Sprache_Laden(pfad);
        m().show();
        ruxtest::BildAblegen(m(), QStringLiteral("Druckmenu_") + sprache);
        // Only the Russian file is expected to translate this caption; the other languages show
        // the German word.
        EXPECT_EQ(knopf("cmbSchliessen")->text(),
                  sprache == QLatin1String("ru") ? QString::fromUtf8("Закрыть") : QStringLiteral("Schliessen"));
        // text() would be right even if nothing were drawn. Counting dark pixels shows that the
        // letters really reach the screen.
        EXPECT_GT(ruxtest::DunklePunkte(*knopf("cmbSchliessen")), 20) << sprache.toStdString();
        Fenster::Unload(QStringLiteral("Druckmenu"));
        // Each language needs a new dialog, as captions are set at loading.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

TEST_F(DruckmenuTest, ClosingSavesTheChoices)
{
    m().show();
    QTest::mouseClick(opt("optDrucker", 1), Qt::LeftButton);
    QTest::mouseClick(opt("optProtokoll", 2), Qt::LeftButton);
    QTest::mouseClick(knopf("cmbSchliessen"), Qt::LeftButton);
    EXPECT_FALSE(Fenster::IsLoaded(QStringLiteral("Druckmenu")));
    const QByteArray ini = ruxIni();
    EXPECT_TRUE(ini.contains("Druckertyp=1")) << ini.toStdString();
    // No print kind is clicked in this test. With the strip printer chosen the saved kind has to
    // be 1, the protocol.
    EXPECT_TRUE(ini.contains("DruckArt=1"));
    EXPECT_TRUE(ini.contains("DruckVolumen=2"));
}

TEST_F(DruckmenuTest, AnotherLaneWindowTakingTheFocusClosesIt)
{
    m().show();
    m().activateWindow();
    // The window system activates a window asynchronously. The dialog must really have the focus
    // first, or it could not lose it to the other window.
    ASSERT_TRUE(ruxtest::WartenBis([] { return m().isActiveWindow(); }, 30000));
    QTest::mouseClick(opt("optDrucker", 0), Qt::LeftButton);
    // Reset just before the switch, so that the count below leaves out repaints from opening the
    // dialog.
    ruxtest::NeuzeichnungenZuruecksetzen();
    ScheibeFensterLaden().show();
    ScheibeFensterLaden().activateWindow();
    // The loss of focus arrives as an event, so the closing is waited for as well.
    ASSERT_TRUE(ruxtest::WartenBis([] { return !Fenster::IsLoaded(QStringLiteral("Druckmenu")); }, 30000));
    // Closing this way saves the choice just as the button does.
    EXPECT_TRUE(ruxIni().contains("Druckertyp=0"));
    EXPECT_GE(ruxtest::Neuzeichnungen(), 1);
    ScheibeFensterLaden().hide();
}

TEST_F(DruckmenuTest, FromTheSystemSettingsThereIsNoAusdrucken)
{
    // Acts on the instance that m() has loaded, so the show() below brings up the same dialog
    // without the button.
    m().AusdruckenVerbergen();
    m().show();
    // isVisible() is false for every child of a hidden window; only after show() does this say
    // something about the button itself.
    EXPECT_FALSE(knopf("cmdDrucken")->isVisible());
    EXPECT_TRUE(knopf("cmbSchliessen")->isVisible());
}

TEST_F(DruckmenuTest, TargetCardWithPrintingOffOpensItInstead)
{
    // Printing switched off: the request for a target card must open the dialog and leave neither
    // a PDF nor a document still open.
    LinienEinstellungen.DruckEin = 0;
    ScheibenBildDrucken();
    EXPECT_TRUE(Fenster::IsLoaded(QStringLiteral("Druckmenu")) && m().isVisible());
    EXPECT_TRUE(pdfs().isEmpty());
    EXPECT_FALSE(platform::Printer().DokumentOffen());
}

TEST_F(DruckmenuTest, Looks)
{
    LinienEinstellungen.Druckertyp = 2;
    LinienEinstellungen.DruckArt = 2;
    LinienEinstellungen.DruckVolumen = 2;
    // grab() renders the dialog without showing it, so no window system timing is involved.
    const QImage bild = m().grab().toImage();
    EXPECT_EQ(bild.size(), QSize(648, 281));
    // Every option caption fits its button: the longest one is broken into two lines.
    EXPECT_TRUE(opt("optDruckArt", 2)->text().contains(QLatin1Char('\n')));
    // sizeHint is the width the caption needs, width what the layout gives; 2 pixels of difference
    // are tolerated.
    for (QRadioButton* o : m().findChildren<QRadioButton*>())
        EXPECT_LE(o->sizeHint().width(), o->width() + 2) << o->objectName().toStdString();
    // The picture is saved only when the variable names a file, for a person to look at.
    if (const QByteArray ziel = qgetenv("RUX_DRUCKMENU_PNG"); !ziel.isEmpty())
        bild.save(QString::fromLocal8Bit(ziel));
}

} // namespace
