// Printing and the dialogs, one case per rule: the print log's last field, the strip
// printer's mode in the settings window, the shot counter's message box, the prize name
// keyboard, the demo window's place and the camera's preview interval.
#include "settings/NetzwerkTestHilfe.h"

#include "config/fenster/Fenster.h"
#include "app/Tastatur.h"
#include "devices/fenster/frmBarcodeScanner.h"
#include "extras/Kamera.h"
#include "extras/fenster/frmCamera.h"
#include "extras/fenster/frmSchuetzeEingabe.h"
#include "print/DruckLog.h"
#include "programme/fenster/frmDemoAnzeigen.h"
#include "programme/fenster/frmSchussZaehler.h"
#include "shots/ProbeMatch.h"
#include "config/SchussDaten.h"

#include <QDropEvent>
#include <QGroupBox>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <functional>
#include <vector>

using namespace rux;
using namespace ruxtest;

namespace {

// A camera that is always there and keeps the preview intervals it is given.
class RatenKamera : public KameraTreiber {
public:
    // Always succeeds, so a case needs no real camera.
    bool Verbinden(QMediaCaptureSession&) override { return true; }
    void Trennen(QMediaCaptureSession&) override {}
    QSize Bildgroesse() const override { return {320, 240}; }
    QStringList Formate() const override { return {}; }
    void FormatWaehlen(int) override {}
    QStringList Quellen() const override { return {}; }
    void QuelleWaehlen(int) override {}
    // Appends instead of overwriting, so a case can clear what came earlier and then look at the
    // last interval.
    void VorschauRate(int Ms) override { raten.push_back(Ms); }
    std::vector<int> raten;
};

// Fall's function takes a DruckDialoge reference while DruckDialoge derives from an interface over
// Fall; this declaration breaks the circle, as a reference needs no complete type.
class DruckDialoge;

// One rule: the name becomes the end of the test's name, so it has to be unique and made of
// letters, digits or underscores. The function runs the checks on the fixture it is handed.
struct Fall {
    const char* name;
    std::function<void(DruckDialoge&)> pruefen;
};

// Takes WithParamInterface rather than TestWithParam because the settings fixture is already a
// ::testing::Test, and a second such base would be ambiguous.
class DruckDialoge : public NetzwerkFensterTest, public ::testing::WithParamInterface<Fall> {
public:
    void TearDown() override
    {
        // Asks for the keyboard only if it is loaded, so cases that never opened it have nothing
        // to unload.
        if (frmSchuetzeEingabeFenster* t = frmSchuetzeEingabeWennGeladen())
            t->Unload();
        // The driver pointer may refer to the member kamera, so it is withdrawn while the fixture
        // still exists.
        KameraTreiberEinsetzen(nullptr);
        NetzwerkFensterTest::TearDown();
    }
    // Oeffnen and Ini are protected in the base, and the table's lambdas are no members; these two
    // public methods pass the calls on.
    rux::NetzwerkFenster& EinstellungenOeffnen() { return Oeffnen(); }
    void IniSchreiben(const QByteArray& linieX, const QByteArray& drucker) { Ini(linieX, drucker); }
    RatenKamera kamera;

    // One shot at 10:15:01, 13.33 s into the shooting.
    static void einSchuss()
    {
        SchussDaten& d = AktDaten;
        d.NaechsterSchuss();
        d.SchussNr[0] = 1;
        d.Ringwert[0] = 10.4f;
        d.Lage[0] = QStringLiteral("R");
        d.Uhrzeit[0] = QStringLiteral("10:15:01");
        // The print log takes its hundredths from here: 10:15:01 with 13.33 s is expected as
        // 10:15:01.33.
        d.RelativeZeit[0] = 13.33f;
    }
};

TEST_P(DruckDialoge, AsTheLaneShouldBehave)
{
    // An ASSERT that fails inside a case leaves only its lambda; the teardown still runs.
    GetParam().pruefen(*this);
}

const Fall faelle[] = {
    {"WithOrisThePrintLogTimeEndsInItsSeparator",
     [](DruckDialoge&) {
         DruckDialoge::einSchuss();
         // False makes the mode field read "Match", true makes it "Probe".
         ProbeSetzenAuf(false);
         LinienEinstellungen.ORIS = 1;
         const QByteArray z = DruckLogZeile();
         EXPECT_TRUE(z.endsWith("Match; 10:15:01.33; ")) << z.toStdString();
     }},
    {"WithoutOrisThePrintLogEndsWithTheMode",
     [](DruckDialoge&) {
         DruckDialoge::einSchuss();
         ProbeSetzenAuf(true);
         // The shot has a time here too, yet without ORIS no time field follows the mode.
         LinienEinstellungen.ORIS = 0;
         const QByteArray z = DruckLogZeile();
         EXPECT_TRUE(z.endsWith("Probe; ")) << z.toStdString();
     }},
    {"TheStripPrinterModeIsGreyedOutAndKeepsItsValue",
     [](DruckDialoge& f) {
         // The file has to be read before the window opens, since the window shows the settings as
         // they are then. The value 2 is expected to check optPrint2.
         f.IniSchreiben({}, "PlusPfad=2\r\n");
         f.EinstellungenOeffnen();
         auto* rahmen = NetzwerkFensterTest::E<QGroupBox>("PRahmen");
         EXPECT_FALSE(rahmen->isEnabled());
         EXPECT_TRUE(rahmen->toolTip().contains(QStringLiteral("[Streifendrucker]")));
         EXPECT_TRUE(NetzwerkFensterTest::E<QRadioButton>("optPrint2")->isChecked());
         // Qt disables a group box's children along with it, while the checked state is untouched.
         EXPECT_FALSE(NetzwerkFensterTest::E<QRadioButton>("optPrint2")->isEnabled());
     }},
    {"TheShotCounterMessageWrapsOverSeveralLines",
     [](DruckDialoge&) {
         LinienEinstellungen.SchussZaehler = 1;
         LinienEinstellungen.SchussZMeldung = QStringLiteral("Bitte die Scheibe wechseln und das Band pruefen, "
                                                             "dann weiterschiessen");
         frmSchussZaehlerFenster& z = frmSchussZaehler();
         auto* meldung = z.findChild<QPlainTextEdit*>(QStringLiteral("tbxSchussZMeldung"));
         ASSERT_NE(meldung, nullptr);
         EXPECT_EQ(meldung->toPlainText(), LinienEinstellungen.SchussZMeldung);
         EXPECT_EQ(meldung->lineWrapMode(), QPlainTextEdit::WidgetWidth);
         // Wrapping helps only if the box has room, so it must be at least two text lines high.
         EXPECT_GE(meldung->height(), 2 * meldung->fontMetrics().lineSpacing());
     }},
    {"ThePrizeNameKeyboardIs4455TwipsHigh",
     [](DruckDialoge&) {
         LinienEinstellungen.Modus = 3;
         frmSchuetzeEingabeFenster& t = frmSchuetzeEingabe();
         // With 15 twips to the pixel this is 642 by 297 pixels.
         EXPECT_EQ(t.size(), QSize(9630 / 15, 4455 / 15));
         // QRect::bottom() is top + height - 1, so a label that reaches the lower edge of the 297
         // pixels ends at 296.
         EXPECT_EQ(t.findChild<QWidget*>(QStringLiteral("lblOsterei"))->geometry().bottom(), 4455 / 15 - 1);
     }},
    {"ADropOnTheNumberBlockStopsTheBarcodeInput",
     [](DruckDialoge&) {
         LinienEinstellungen.Modus = 3;
         LinienEinstellungen.BarCodeScanner = 1;
         frmSchuetzeEingabeFenster& t = frmSchuetzeEingabe();
         frmBarcodeScanner().BCSStarten();
         auto* stop = frmBarcodeScanner().findChild<QPushButton*>(QStringLiteral("cmdStop"));
         // The button reads "stop" while the input runs. Without this check the final "start"
         // could also come from an input that never began.
         ASSERT_EQ(stop->text(), QStringLiteral("stop"));
         // Handing the event straight to the filter bypasses Qt's own test of acceptDrops, so that
         // is checked separately.
         EXPECT_TRUE(t.findChild<QWidget*>(QStringLiteral("fraNummernBlock"))->acceptDrops());
         // QDropEvent keeps only a pointer to the data, so daten has to outlive the event.
         QMimeData daten;
         daten.setText(QStringLiteral("4711"));
         QDropEvent drop(QPointF(10, 10), Qt::CopyAction, &daten, Qt::LeftButton, Qt::NoModifier);
         // The window's filter takes the number block's drop.
         static_cast<QObject&>(t).eventFilter(t.findChild<QWidget*>(QStringLiteral("fraNummernBlock")), &drop);
         EXPECT_EQ(stop->text(), QStringLiteral("start"));
     }},
    {"TheDemoWindowKeepsThePlaceTheSystemGivesIt",
     [](DruckDialoge&) {
         ArbeitsLinks = 0;
         ArbeitsOben = 0;
         frmDemoAnzeigenFenster& d = frmDemoAnzeigen();
         // Qt sets WA_Moved once a window is given an explicit position; unset, the placing is
         // left to the window system.
         EXPECT_FALSE(d.testAttribute(Qt::WA_Moved));
     }},
    {"ThePreviewIntervalReachesTheCamera",
     [](DruckDialoge& f) {
         KameraTreiberEinsetzen(&f.kamera);
         LinienEinstellungen.CamWin = 1;
         LinienEinstellungen.CamWinSize = 40;
         frmCameraFenster& c = frmCamera();
         // Drops the intervals sent while the window loaded; what follows comes from the scroll
         // bar.
         f.kamera.raten.clear();
         c.findChild<QScrollBar*>(QStringLiteral("HScroll3"))->setValue(500);
         // Must stop the case here, because back() on an empty vector is undefined.
         ASSERT_FALSE(f.kamera.raten.empty());
         EXPECT_EQ(f.kamera.raten.back(), 500);
     }},
    {"ACameraTakesTheRateThatFitsItsPreviewInterval",
     [](DruckDialoge&) {
         // The result is an index into the list, not a rate: the fastest rate that does not exceed
         // 1000 / interval, or the slowest if none fits. An empty list gives -1.
         EXPECT_EQ(KameraRateWaehlen({30, 15, 5}, 20), 0) << "50 frames a second asked: the fastest";
         EXPECT_EQ(KameraRateWaehlen({30, 15, 5}, 66), 1) << "15.2 a second at most: 15";
         EXPECT_EQ(KameraRateWaehlen({30, 15, 5}, 100), 2) << "10 a second at most: 5";
         EXPECT_EQ(KameraRateWaehlen({30, 15}, 1000), 1) << "none slow enough: the slowest";
         EXPECT_EQ(KameraRateWaehlen({}, 100), -1);
     }},
};

INSTANTIATE_TEST_SUITE_P(Regeln, DruckDialoge, ::testing::ValuesIn(faelle),
                         [](const auto& i) { return std::string(i.param.name); });

} // namespace
