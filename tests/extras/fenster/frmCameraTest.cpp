// The camera window with a driver that connects and frames pushed into its capture window's
// video sink, as a camera delivers them: switching on and off, the recorded JPEG files in the
// Data folder, the preview interval and the corners of the automatic corner change.
#include "support/Geraetefenster.h"
#include "support/TempFolder.h"
#include "support/TestUhr.h"
#include "support/Zuruecksetzen.h"

#include "config/Einstellungen.h"
#include "extras/Kamera.h"
#include "extras/fenster/frmCamera.h"
#include "platform/Paths.h"
#include "platform/vb.h"
#include "config/Layout.h"

#include <QBuffer>
#include <QCheckBox>
#include <QDir>
#include <QImageWriter>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QVideoFrame>
#include <QVideoFrameFormat>
#include <QVideoSink>
#include <QVideoWidget>
#include <QWidget>
#include <gtest/gtest.h>
#include <vector>

using namespace rux;

namespace {

// A camera that is always there; its frames come from the test.
class TestKamera : public KameraTreiber {
public:
    // Setting da to false makes connecting fail, which is how a test plays a computer without a
    // camera.
    bool Verbinden(QMediaCaptureSession&) override { return da; }
    void Trennen(QMediaCaptureSession&) override {}
    QSize Bildgroesse() const override { return groesse; }
    QStringList Formate() const override { return {}; }
    void FormatWaehlen(int) override {}
    QStringList Quellen() const override { return {}; }
    void QuelleWaehlen(int) override {}
    void VorschauRate(int Ms) override { raten.push_back(Ms); }
    bool da = true;
    std::vector<int> raten;  // the preview intervals the camera was given
    // Stays an invalid QSize in these tests, so the picture size the window reports has to come
    // from the frame in the sink and not from the driver.
    QSize groesse;
};

// A frame of the given size: a colour gradient, so that a shifted or cut picture differs.
QImage testbild(int b, int h)
{
    // Format_RGB32 takes four bytes a pixel, which einspeisen relies on when it copies whole rows.
    QImage bild(b, h, QImage::Format_RGB32);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < b; ++x)
            bild.setPixel(x, y, qRgb(x * 255 / b, y * 255 / h, (x + y) % 256));
    return bild;
}

void einspeisen(QVideoSink* sink, const QImage& bild)
{
    // On a little-endian machine an RGB32 pixel lies in memory as blue, green, red and a filler
    // byte. That is the order of BGRX8888, so rows can be copied without converting them.
    QVideoFrame f(QVideoFrameFormat(bild.size(), QVideoFrameFormat::Format_BGRX8888));
    ASSERT_TRUE(f.map(QVideoFrame::WriteOnly));
    // Copied row by row because the frame may pad its rows: bytesPerLine can be larger than width
    // * 4, which is 256 bytes for a 64 pixel row.
    for (int y = 0; y < bild.height(); ++y)
        memcpy(f.bits(0) + y * f.bytesPerLine(0), bild.constScanLine(y), static_cast<size_t>(bild.width()) * 4);
    // The write mapping must end before the frame is handed over, so that the receiver can map it
    // for reading.
    f.unmap();
    sink->setVideoFrame(f);
}

// Encodes the expected file with Qt's own JPEG writer at quality 71. Tests compare whole files
// byte for byte, so the same encoder and settings are needed on both sides.
QByteArray jpeg71(const QImage& bild)
{
    QBuffer puffer;
    puffer.open(QIODevice::WriteOnly);
    QImageWriter w(&puffer, "jpeg");
    w.setQuality(71);
    w.write(bild);
    return puffer.data();
}

// Gives each camera test its own driver, a temporary program folder with a Data directory for the
// recorded pictures, and a work area of 1280 x 1024 pixels. The tests then work the window's real
// switches, found by their object names.
class KameraTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ruxtest::AllesZuruecksetzen();
        vorherOrdner_ = platform::ProgramFolder();
        platform::SetProgramFolder(tmp.path());
        QDir().mkpath(tmp.file(QStringLiteral("Data")));
        // The driver is in place before a test touches the camera window, so that switching on
        // reaches this object.
        KameraTreiberEinsetzen(&kamera);
        auto& E = LinienEinstellungen;
        E.CamWin = 1;
        E.CamWinSize = 40;
        E.CamWinRand = 1;
        ArbeitsOben = 0;
        ArbeitsLinks = 0;
        ArbeitsBreite = 1280 * 15;
        ArbeitsHoehe = 1024 * 15;
        // The date form goes into the names of the recorded files, so it is fixed here to keep the
        // expected names independent of the computer's settings.
        vb::SetDateFormat(QStringLiteral("dd.MM.yyyy"));
    }
    void TearDown() override
    {
        // The reset comes first, while the driver is still installed. The pointer to it must then
        // be taken back before the kamera member is destroyed, or it would dangle.
        ruxtest::AllesZuruecksetzen();
        KameraTreiberEinsetzen(nullptr);
        vb::SetDateFormat(QString());
        platform::SetProgramFolder(vorherOrdner_);
    }

    template <class W>
    static W* element(const char* name)
    {
        // Searches by type and name together; a wrong name or a wrong type gives a null pointer.
        return frmCamera().findChild<W*>(QLatin1String(name));
    }
    static QCheckBox* ein() { return element<QCheckBox>("Check11"); }
    static QCheckBox* aufnahme() { return element<QCheckBox>("Check10"); }

    // The window activated with a 64 x 48 frame waiting in its sink.
    static void anMitBild(const QImage& bild)
    {
        // Activation switches the camera on before there is a frame. The frame is then put into
        // the sink, and the switch goes off and on so that switching on happens once more with a
        // picture waiting. Unchecking first is needed because setChecked(true) on a checked box
        // changes nothing and sends no signal.
        frmCamera().Form_Activate();
        einspeisen(frmCamera().VideoSink(), bild);
        ein()->setChecked(false);
        ein()->setChecked(true);
    }

    ruxtest::TempFolder tmp;
    TestKamera kamera;
    QString vorherOrdner_;
};

TEST_F(KameraTest, ActivationSwitchesTheCameraOnAndMeasuresTheFrame)
{
    anMitBild(testbild(64, 48));
    EXPECT_TRUE(ein()->isChecked());
    EXPECT_EQ(ein()->text(), QStringLiteral("On"));
    EXPECT_TRUE(aufnahme()->isEnabled());
    EXPECT_TRUE(element<QWidget>("Frame7")->isEnabled());
    EXPECT_FALSE(element<QCheckBox>("Check9")->isChecked()) << "in front while the camera runs";
    EXPECT_EQ(CamBildBreite, 64);
    EXPECT_EQ(CamBildHoehe, 48.0f);
    // The strip and the switches stay hidden: the window shows the picture alone.
    EXPECT_FALSE(element<QWidget>("Frame7")->isVisibleTo(&frmCamera()));
    EXPECT_FALSE(ein()->isVisibleTo(&frmCamera()));
    // Sized to 40 % of the work area at its top left corner.
    EXPECT_EQ(frmCamera().size(), QSize(512, 410));
    EXPECT_EQ(frmCamera().pos(), QPoint(0, 0));
}

TEST_F(KameraTest, WithoutACameraTheSwitchClearsItselfWithoutAMessage)
{
    // Must be set before the activation, which is what tries to connect.
    kamera.da = false;
    frmCamera().Form_Activate();
    EXPECT_FALSE(ein()->isChecked());
    EXPECT_EQ(ein()->text(), QStringLiteral("Off"));
    EXPECT_FALSE(aufnahme()->isEnabled());
    EXPECT_FALSE(element<QWidget>("Frame7")->isEnabled());
}

TEST_F(KameraTest, ARecordingTickWritesTheFrameAsJpegAtQuality71)
{
    const QImage bild = testbild(64, 48);
    anMitBild(bild);
    ruxtest::Uhr().Stellen(QDateTime(QDate(2026, 3, 4), QTime(13, 5, 9)));
    // The tick raises the number before it uses it, so 6 here gives 7 in both the file name and
    // the caption.
    frmCamera().mBildNr = 6;
    frmCamera().Timer5_Timer();
    const QString name = QStringLiteral("04.03.2026 13-05-09 7Cam.jpg");
    EXPECT_EQ(frmCamera().LetzteDatei, tmp.file(QStringLiteral("Data/") + name));
    EXPECT_EQ(aufnahme()->text(), QStringLiteral("7"));
    const QByteArray datei = tmp.read(QStringLiteral("Data/") + name);
    EXPECT_EQ(QImage::fromData(datei).size(), QSize(64, 48));
    // Comparing the bytes catches more than the size check above: another quality, a shifted
    // picture or swapped colours would each give a different file.
    EXPECT_EQ(datei, jpeg71(bild.convertToFormat(QImage::Format_RGB888)));
}

TEST_F(KameraTest, RecordingCountsFromOneASnapshotIsNumberZero)
{
    anMitBild(testbild(32, 24));
    // The clock stands still for the whole test, so the snapshot and the first recorded picture
    // share the same second and only their numbers, 0 and 1, keep the names apart.
    ruxtest::Uhr().Stellen(QDateTime(QDate(2026, 3, 4), QTime(8, 0, 1)));
    element<QPushButton>("Command3")->click();
    EXPECT_TRUE(tmp.exists(QStringLiteral("Data/04.03.2026 08-00-01 0Cam.jpg")));
    EXPECT_TRUE(element<QWidget>("Frame7")->isEnabled());

    aufnahme()->setChecked(true);
    QTimer* tick = frmCamera().findChild<QTimer*>(QStringLiteral("Timer5"));
    EXPECT_TRUE(tick->isActive());
    EXPECT_EQ(tick->interval(), 1);
    // The strip is locked while a recording runs and was free after the single snapshot just
    // before.
    EXPECT_FALSE(element<QWidget>("Frame7")->isEnabled());
    frmCamera().Timer5_Timer();
    EXPECT_TRUE(tmp.exists(QStringLiteral("Data/04.03.2026 08-00-01 1Cam.jpg")));
    aufnahme()->setChecked(false);
    EXPECT_FALSE(tick->isActive());
    EXPECT_EQ(aufnahme()->text(), QStringLiteral("Tape Off"));

    // Off: the recording stops with the camera.
    aufnahme()->setChecked(true);
    // Only the camera is switched off here; the recording box must clear itself and its timer must
    // stop along with it.
    ein()->setChecked(false);
    EXPECT_FALSE(tick->isActive());
    EXPECT_FALSE(aufnahme()->isChecked());
}

TEST_F(KameraTest, PictureNamesAreNamesWhateverTheDateForm)
{
    // Slash, backslash and colon cannot stand in a file name on Windows, so each becomes a hyphen
    // in the date part. The slash after the folder stays, because only the name is changed.
    vb::SetDateFormat(QStringLiteral("MM/dd/yyyy"));
    EXPECT_EQ(KameraBildDatei(QStringLiteral("/d"), QDateTime(QDate(2026, 3, 4), QTime(23, 59, 58)), 12),
              QStringLiteral("/d/03-04-2026 23-59-58 12Cam.jpg"));
    vb::SetDateFormat(QStringLiteral("yyyy\\MM:dd"));
    EXPECT_EQ(KameraBildDatei(QStringLiteral("/d"), QDateTime(QDate(2026, 3, 4), QTime(0, 0, 0)), 0),
              QStringLiteral("/d/2026-03-04 00-00-00 0Cam.jpg"));
}

TEST_F(KameraTest, ThePreviewIntervalSetsTheCaptionAndTheRecordingTick)
{
    frmCamera().Form_Activate();
    QScrollBar* rate = element<QScrollBar>("HScroll3");
    QTimer* tick = frmCamera().findChild<QTimer*>(QStringLiteral("Timer5"));
    // The caption uses the computer's decimal separator, so the expected texts are put together
    // with it and not with a fixed point or comma.
    const QChar trenner = vb::DecimalSeparator();
    struct Fall {
        int v;
        QString text;
        int ms;
    };
    // The scroll bar holds milliseconds and the caption shows them as seconds. The recording tick
    // is 19 ms shorter than the value: 1250 gives 1231, and 20 gives 1.
    for (const Fall& f : {Fall{10000, QStringLiteral("10 sec"), 9981},
                          Fall{20, QStringLiteral("0") + trenner + QStringLiteral("02 sec"), 1},
                          Fall{1250, QStringLiteral("1") + trenner + QStringLiteral("25 sec"), 1231}}) {
        rate->setValue(f.v);
        EXPECT_EQ(element<QLabel>("Label23")->text(), f.text) << f.v;
        EXPECT_EQ(tick->interval(), f.ms) << f.v;
    }
}

TEST_F(KameraTest, CornersFollowClockwiseOnlyWithCamWin2)
{
    frmCameraFenster& f = frmCamera();
    f.Form_Activate();
    const QPoint start = f.pos();
    f.tmrPos_Timer();
    EXPECT_EQ(f.pos(), start) << "CamWin 1 stays at the top left";

    LinienEinstellungen.CamWin = 2;
    const int B = ArbeitsBreite, H = ArbeitsHoehe;
    // The corners keep 1 % of the work area free. With a window of 40 %, the far edge begins at
    // 0.59, since 0.59 + 0.40 = 0.99.
    const QPoint oben(Form::Tw(0.01 * B), Form::Tw(0.01 * H));
    const QPoint unten(Form::Tw(0.59 * B), Form::Tw(0.59 * H));
    // The window starts at the top left, so the first step goes to the top right. The fifth entry
    // repeats the first and shows that the round begins again.
    const QPoint erwartet[] = {{unten.x(), oben.y()}, unten, {oben.x(), unten.y()}, oben, {unten.x(), oben.y()}};
    for (const QPoint& p : erwartet) {
        f.tmrPos_Timer();
        EXPECT_EQ(f.pos(), p);
    }
    // 59 % of the work area: the bottom right corner of a 1280 x 1024 screen.
    EXPECT_EQ(unten, QPoint(755, 604));
    EXPECT_EQ(f.findChild<QTimer*>(QStringLiteral("tmrPos"))->interval(), 10000);
}

TEST_F(KameraTest, TheCaptureWindowSizesFollowTheFrame)
{
    anMitBild(testbild(200, 100));
    QWidget* vorschau = element<QWidget>("CamPreview");
    frmCamera().findChild<QRadioButton*>(QStringLiteral("Option31"))->setChecked(true);
    // Option31 shows the frame at its own size. The window then takes 200 * 15 + 2010 = 5010
    // twips, or 334 pixels, in width, the 2010 being what it needs beside the picture.
    EXPECT_EQ(vorschau->geometry(), QRect(128, 0, 200, 100));
    EXPECT_EQ(frmCamera().geometry(), Form::TwRect(1200, 1200, 200 * 15 + 2010, 2640));
    frmCamera().findChild<QRadioButton*>(QStringLiteral("Option32"))->setChecked(true);
    // Option32 enlarges by one and a half. The picture's 150 pixels are 2250 twips, still below
    // 2640, so only the width of the window grows.
    EXPECT_EQ(vorschau->geometry(), QRect(128, 0, 300, 150));
    EXPECT_EQ(frmCamera().geometry(), Form::TwRect(1200, 1200, 300 * 15 + 2010, 2640)) << "at least 2640 high";
    frmCamera().findChild<QRadioButton*>(QStringLiteral("Option30"))->setChecked(true);
    // Option30 goes back to a small preview of fixed size, whatever the frame measures, and the
    // window shrinks to its base width of 2010 twips.
    EXPECT_EQ(vorschau->geometry(), QRect(4, 2, 120, 98));
    EXPECT_EQ(frmCamera().geometry(), Form::TwRect(1200, 1200, 2010, 2640));
}

TEST_F(KameraTest, UnloadSwitchesTheCameraOffAndALaterActivationReusesTheCaptureWindow)
{
    anMitBild(testbild(16, 16));
    QWidget* vorschau = element<QWidget>("CamPreview");
    // A second activation while the window is loaded must keep the same capture widget. The
    // pointer and the count are both checked, since a second widget could exist beside the first.
    frmCamera().Form_Activate();
    EXPECT_EQ(element<QWidget>("CamPreview"), vorschau);
    EXPECT_EQ(frmCamera().findChildren<QVideoWidget*>().size(), 1);
    ruxtest::KameraEntladen();
    EXPECT_FALSE(ruxtest::KameraGeladen());
}

} // namespace
