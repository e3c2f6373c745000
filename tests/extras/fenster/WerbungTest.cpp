// The advertising screen: fitting a picture to the work area, the message modes, free
// advertising's order, the hidden spots.
#include "extras/fenster/frmWerbung.h"

#include "config/Diagnose.h"
#include "config/Einstellungen.h"
#include "config/Netzwerk.h"
#include "platform/Paths.h"
#include "config/Layout.h"
#include "shots/Menu.h"
#include "support/Elemente.h"
#include "support/TempFolder.h"
#include "support/Zielbilder.h"
#include "support/Zuruecksetzen.h"

#include <QDir>
#include <QImage>
#include <QLabel>
#include <QTest>
#include <gtest/gtest.h>

using namespace rux;

namespace {

// Drives the advertising window through its public functions and timer handlers and reads the
// outcome from its child labels, its timers and, in the last test, its rendered pixels. Each test
// starts with a temporary folder as program folder and picture share, a work area of 1024 x 768
// pixels and lane 3. Pictures are told apart by their pixel size, so a test that follows an order
// of pictures gives each one it expects a size of its own. Timer handlers are called by hand,
// which keeps ten-second waits out of the run. The settings and the work area are globals, so the
// fixture resets them before and after each test.
class WerbungTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The old folder has to be read before the next line replaces it, or TearDown would have
        // nothing to restore.
        alterOrdner_ = platform::ProgramFolder();
        platform::SetProgramFolder(tmp.path());
        // The reset comes before the assignments below, so that it cannot wipe the values this
        // fixture sets.
        ruxtest::AllesZuruecksetzen();
        ArbeitsOben = ArbeitsLinks = 0;
        // The work area is held in twips, 15 to the pixel: 1024 * 15 = 15360 twips come out as
        // 1024 pixels in the expected rectangles.
        ArbeitsBreite = 1024 * 15;
        ArbeitsHoehe = 768 * 15;
        TwipsProPixelX = TwipsProPixelY = 15;
        // Lane 3 decides which files count as the lane's own in the free advertising tests: those
        // named HB_3_ and so on.
        LinienEinstellungen.LinienNummer = 3;
        LinienEinstellungen.NetzwerkPfad_Aktiv = tmp.path();
    }
    void TearDown() override
    {
        // The reset runs while the program folder is still the temporary one. The real folder
        // comes back last, but before the tmp member is destroyed and takes its directory with it.
        ruxtest::AllesZuruecksetzen();
        LinienEinstellungen = {};
        ArbeitsBreite = ArbeitsHoehe = 0;
        platform::SetProgramFolder(alterOrdner_);
    }

    // A picture of the given size, filled with one colour.
    QString bild(const QString& name, int w, int h, QColor farbe = Qt::blue) const
    {
        QImage b(w, h, QImage::Format_RGB32);
        b.fill(farbe);
        // The format is given outright, so the content is a bitmap whatever the name says. A name
        // may carry a subfolder such as erg/, which must exist already because saving creates no
        // directories.
        b.save(tmp.file(name), "BMP");
        return tmp.file(name);
    }

    // A control of the screen by its name.
    static QLabel* element(const char* name) { return ruxtest::Element<QLabel>(&frmWerbung(), name); }
    static QRect bildRechteck() { return element("imgWerbung")->geometry(); }

    ruxtest::TempFolder tmp;
    QString alterOrdner_;
};

// One case of the fitting test: the picture's size in pixels and the rectangle the image label
// must then have inside the window. The name becomes part of the test's name, so it must be unique
// and made of letters, digits or underscores.
struct Geometrie {
    const char* name;
    int w, h;
    QRect erwartet;
};

class WerbungBildTest : public WerbungTest, public ::testing::WithParamInterface<Geometrie> {};

TEST_P(WerbungBildTest, PasstDasBildInDenArbeitsbereich)
{
    frmWerbungFenster& f = frmWerbung();
    f.NeuesBild(bild(QStringLiteral("b.bmp"), GetParam().w, GetParam().h));
    EXPECT_EQ(bildRechteck(), GetParam().erwartet);
    // The label stretches its pixmap to its own rectangle, while pixmap() keeps the size of the
    // file. That is why other tests can recognise a picture by pixmap().size() although it is
    // shown enlarged.
    EXPECT_TRUE(element("imgWerbung")->hasScaledContents());
    EXPECT_TRUE(element("imgWerbung")->isVisible());
    EXPECT_TRUE(f.isVisible());
    EXPECT_EQ(f.geometry(), QRect(0, 0, 1024, 768));
}

// A landscape or square picture fills the width and its height follows; the spare height is
// divided by 3.3, which puts it above the middle. A negative spare height works the same way: 500
// x 450 becomes 1024 x 921.6, and (768 - 921.6) / 3.3 = -46.5 gives a top of -47. The portrait
// case fills the height instead.
INSTANTIATE_TEST_SUITE_P(
    Formen, WerbungBildTest,
    ::testing::Values(
        // 1024 x 512, at top (768 - 512) / 3.3 = 77.6
        Geometrie{"Quer", 1000, 500, QRect(0, 78, 1024, 512)},
        // 512 x 768, centred across at 256
        Geometrie{"Hoch", 400, 600, QRect(256, 0, 512, 768)},
        Geometrie{"Quadrat", 300, 300, QRect(0, -78, 1024, 1024)},
        // narrower than the window but landscape: taller than the window, cut at both ends
        Geometrie{"SchmalQuer", 500, 450, QRect(0, -47, 1024, 922)}),
    [](const ::testing::TestParamInfo<Geometrie>& i) { return std::string(i.param.name); });

TEST_F(WerbungTest, EineFehlendeDateiAendertNichts)
{
    frmWerbungFenster& f = frmWerbung();
    // Hidden first, so that the check below can tell a window that was left alone from one that
    // NeuesBild had brought up.
    f.VersteckeWerbung();
    f.NeuesBild(tmp.file(QStringLiteral("fehlt.bmp")));
    EXPECT_FALSE(f.isVisible()) << "the screen is not even shown";
    EXPECT_TRUE(element("imgWerbung")->pixmap().isNull());
}

TEST_F(WerbungTest, EineDateiOhneBildBehaeltDasVorigeBild)
{
    frmWerbungFenster& f = frmWerbung();
    f.NeuesBild(bild(QStringLiteral("b.bmp"), 400, 600));
    // The file exists, so it gets past a check for a missing file and fails only when it is
    // decoded. The portrait picture loaded before must keep both its pixmap and its rectangle.
    tmp.write(QStringLiteral("kaputt.bmp"), "kein Bild");
    f.NeuesBild(tmp.file(QStringLiteral("kaputt.bmp")));
    EXPECT_EQ(element("imgWerbung")->pixmap().size(), QSize(400, 600));
    EXPECT_EQ(bildRechteck(), QRect(256, 0, 512, 768));
}

// Pictures from the share larger than a target picture may be: refused by their header,
// before a pixel is read, as a file that is no picture; the picture before stays.
struct GrossesBild {
    const char* name;
    const char* datei;
    int w, h;
    bool nurKopf;  // a bitmap's header alone: the file holds almost none of its pixels
};

class WerbungGrossesBildTest : public WerbungTest, public ::testing::WithParamInterface<GrossesBild> {};

TEST_P(WerbungGrossesBildTest, WirdAbgelehntUndDasVorigeBleibt)
{
    // The file is made in one of two ways: a bare bitmap header that only claims its size, or a
    // real picture with all its pixels. Both must be turned away with the same log line.
    const GrossesBild& g = GetParam();
    const QString datei = tmp.file(QString::fromLatin1(g.datei));
    if (g.nurKopf) {
        tmp.write(QString::fromLatin1(g.datei), ruxtest::BitmapKopf(g.w, g.h));
    } else {
        // One bit a pixel: small to make and a small file, yet a picture of full size
        // once read (a 5600 x 5600 PNG of 92 KB took a lane from 55 to 186 MB).
        QImage b(g.w, g.h, QImage::Format_Mono);
        // An image whose memory could not be had is null. Stopping here keeps that from looking
        // like a refusal by the window.
        ASSERT_FALSE(b.isNull());
        b.fill(1);
        // Written as PNG even under a .bmp name, so one case also has a content that does not
        // match its extension.
        ASSERT_TRUE(b.save(datei, "PNG"));
    }
    frmWerbungFenster& f = frmWerbung();
    f.NeuesBild(bild(QStringLiteral("b.bmp"), 400, 600));
    // The log is emptied after the good picture has loaded, so the line looked for below can only
    // come from the refused file.
    Diagnose().Zuruecksetzen();
    f.NeuesBild(datei);
    EXPECT_EQ(element("imgWerbung")->pixmap().size(), QSize(400, 600));
    EXPECT_EQ(bildRechteck(), QRect(256, 0, 512, 768));
    const QString log = Diagnose().Zeilen.join(QLatin1Char('\n'));
    EXPECT_TRUE(log.contains(QStringLiteral("Werbung: Bild zu gross, nicht geladen: ") + datei)) << log.toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    Faelle, WerbungGrossesBildTest,
    ::testing::Values(GrossesBild{"WerbebildSeiteZuLang", "45wb.png", 5600, 5600, false},
                      GrossesBild{"HausbildZuVielePixel", "HB_3_gross.bmp", 4000, 4000, false},
                      GrossesBild{"HausbildKopfOhnePixel", "HB_3_kopf.bmp", 5600, 5600, true}),
    [](const ::testing::TestParamInfo<GrossesBild>& i) { return std::string(i.param.name); });

TEST_F(WerbungTest, NachrichtModi)
{
    // Mode 1 shows the message with no end, mode 0 hides it, and mode 2 shows it until
    // tmrNachricht fires after 10 seconds. The modes run one after another on the same window, so
    // each step starts from the state the step before left.
    frmWerbungFenster& f = frmWerbung();
    f.NachrichtAnzeigen(QStringLiteral("Hallo"), 1);
    EXPECT_TRUE(f.isVisible());
    EXPECT_TRUE(element("lblNachricht")->isVisible());
    // The text gets five blanks on each side, which widen the label. Other tests trim the text
    // before they compare it.
    EXPECT_EQ(element("lblNachricht")->text(), QStringLiteral("     Hallo     "));
    EXPECT_FALSE(f.tmrNachricht.isActive());
    // Centred on the work area.
    const QRect l = element("lblNachricht")->geometry();
    EXPECT_EQ(l.left(), (1024 - l.width()) / 2);
    EXPECT_EQ(l.top(), (768 - l.height()) / 2);

    f.NachrichtAnzeigen(QStringLiteral("weg"), 0);
    EXPECT_FALSE(element("lblNachricht")->isVisible());
    EXPECT_FALSE(f.tmrNachricht.isActive());

    f.NachrichtAnzeigen(QStringLiteral("zehn Sekunden"), 2);
    EXPECT_TRUE(element("lblNachricht")->isVisible());
    EXPECT_TRUE(f.tmrNachricht.isActive());
    EXPECT_EQ(f.tmrNachricht.interval(), 10000);
    // Stands for the ten seconds running out: the handler must hide the label and also stop its
    // own timer.
    f.tmrNachricht_Timer();
    EXPECT_FALSE(element("lblNachricht")->isVisible());
    EXPECT_FALSE(f.tmrNachricht.isActive());

    // The label was hidden by the timer just before, so its being visible here is the work of this
    // call.
    f.NachrichtAnzeigen(QStringLiteral("andere"), 7);
    EXPECT_TRUE(element("lblNachricht")->isVisible()) << "another mode leaves the label shown";
    // Mode 2 again, so that both a visible label and a running timer are there for ZeigeWerbung to
    // clear.
    f.NachrichtAnzeigen(QStringLiteral("wieder"), 2);
    f.ZeigeWerbung();
    EXPECT_FALSE(element("lblNachricht")->isVisible()) << "showing the screen hides the message at once";
    EXPECT_FALSE(f.tmrNachricht.isActive());
}

TEST_F(WerbungTest, ZeigenUndVerstecken)
{
    frmWerbungFenster& f = frmWerbung();
    // While the window is shown tmrSichtbar runs every 250 ms; hiding stops it and leaves its
    // interval at 10000. Both the state and the interval are checked, since either could change
    // without the other.
    f.ZeigeWerbung();
    EXPECT_TRUE(f.isVisible());
    EXPECT_TRUE(f.tmrSichtbar.isActive());
    EXPECT_EQ(f.tmrSichtbar.interval(), 250);
    f.VersteckeWerbung();
    EXPECT_FALSE(f.isVisible());
    EXPECT_FALSE(f.tmrSichtbar.isActive());
    EXPECT_EQ(f.tmrSichtbar.interval(), 10000);
}

TEST_F(WerbungTest, FreieWerbungZeigtNurDieEigenenBilderDerLinie)
{
    // The network folder as the settings hold it, mapped to a local folder.
    QDir(tmp.path()).mkpath(QStringLiteral("erg"));
    // The mapping is written to platform.ini in the temporary program folder before the window
    // searches for pictures. Without it the path N:\ERG would not lead to the erg folder holding
    // them.
    tmp.write(QStringLiteral("platform.ini"), QStringLiteral("[Pfade]\r\nN:\\ERG=%1\r\n").arg(tmp.file(QStringLiteral("erg"))).toUtf8());
    LinienEinstellungen.NetzwerkPfad_Aktiv = QStringLiteral("N:\\ERG");
    bild(QStringLiteral("erg/HB_0_a.bmp"), 100, 50);
    bild(QStringLiteral("erg/HB_3_a.bmp"), 400, 600);
    bild(QStringLiteral("erg/HB_3_b.bmp"), 1000, 500);
    bild(QStringLiteral("erg/HB_30_c.bmp"), 300, 300);  // lane 30, not lane 3
    bild(QStringLiteral("HB_3_x.bmp"), 300, 300);       // not in the network folder
    frmWerbungFenster& f = frmWerbung();
    f.FreieWerbungStarten();
    // Starting only prepares: the index stands before the first entry and no picture is shown yet.
    // The interval of 1 ms makes the first picture due almost at once, and the handler then sets
    // it to 10 seconds.
    EXPECT_EQ(f.gWerbeIndex, -1);
    EXPECT_TRUE(element("imgWerbung")->pixmap().isNull());
    EXPECT_TRUE(f.tmrFreieWerbung.isActive());
    EXPECT_EQ(f.tmrFreieWerbung.interval(), 1);
    EXPECT_EQ(element("lblNachricht")->text().trimmed(), QStringLiteral("Freie Werbung"));
    // Two of the five files remain. HB_0_a is a general picture and is passed over because the
    // lane has its own, and HB_30_c shows that the lane number must match as a whole.
    EXPECT_EQ(f.flbFreiWerbungLinie.ListCount(), 2);

    QList<QSize> gezeigt;
    // Four ticks over two pictures go through the list twice, which proves the step from the last
    // entry back to the first.
    for (int i = 0; i < 4; ++i) {
        f.tmrFreieWerbung_Timer();
        gezeigt << element("imgWerbung")->pixmap().size();
    }
    EXPECT_EQ(gezeigt, (QList<QSize>{{400, 600}, {1000, 500}, {400, 600}, {1000, 500}}));
    EXPECT_EQ(f.tmrFreieWerbung.interval(), 10000);
}

TEST_F(WerbungTest, OhneEigeneBilderDieAllgemeinenInListenfolge)
{
    // The b file is written before the a file, so the expected order a, b, a shows that the list
    // goes by name and not by creation.
    bild(QStringLiteral("HB_0_b.bmp"), 200, 100);
    bild(QStringLiteral("HB_0_a.bmp"), 100, 300);
    frmWerbungFenster& f = frmWerbung();
    f.FreieWerbungStarten();
    QList<QSize> gezeigt;
    for (int i = 0; i < 3; ++i) {
        f.tmrFreieWerbung_Timer();
        gezeigt << element("imgWerbung")->pixmap().size();
    }
    EXPECT_EQ(gezeigt, (QList<QSize>{{100, 300}, {200, 100}, {100, 300}}));
}

TEST_F(WerbungTest, OhneBilderKommtImmerWiederNone)
{
    frmWerbungFenster& f = frmWerbung();
    f.FreieWerbungStarten();
    f.tmrFreieWerbung_Timer();
    EXPECT_EQ(element("lblNachricht")->text().trimmed(), QStringLiteral("<none>"));
    // The notice for an empty list is a timed one and goes away by itself. The advertising timer
    // keeps running, so the next tick looks again, and the index stays at -1.
    EXPECT_TRUE(f.tmrNachricht.isActive());
    EXPECT_TRUE(f.tmrFreieWerbung.isActive());
    EXPECT_EQ(f.tmrFreieWerbung.interval(), 10000);
    EXPECT_EQ(f.gWerbeIndex, -1);
}

TEST_F(WerbungTest, VersteckteStellenObenLinks)
{
    frmWerbungFenster& f = frmWerbung();
    f.ZeigeWerbung();
    // The two spots overlap in the corner. The point (45, 45) clicked further down lies outside
    // the 41 x 33 one but inside the 49 x 49 one.
    EXPECT_EQ(element("lblOsterei")->geometry(), QRect(0, 0, 41, 33));
    EXPECT_EQ(element("lblNetzwerkLogon")->geometry(), QRect(0, 0, 49, 49));

    QTest::mouseClick(element("lblOsterei"), Qt::LeftButton, Qt::ShiftModifier, QPoint(5, 5));
    EXPECT_TRUE(f.isVisible()) << "Shift alone does nothing";
    QTest::mouseClick(element("lblOsterei"), Qt::LeftButton, Qt::ShiftModifier | Qt::ControlModifier, QPoint(5, 5));
    EXPECT_FALSE(f.isVisible());
    // The window is hidden at this point. QTest hands the click straight to the label, so the
    // right button can be tried as the way to bring the screen back.
    QTest::mouseClick(element("lblOsterei"), Qt::RightButton, Qt::ShiftModifier | Qt::ControlModifier, QPoint(5, 5));
    EXPECT_TRUE(f.isVisible());

    // The configured path and the active one are made different and the lane is marked as logged
    // on, so that each change made by the click can be seen.
    LinienEinstellungen.NetzwerkPfad = tmp.file(QStringLiteral("erg"));
    LinienEinstellungen.NetzwerkPfad_Aktiv = tmp.path();
    LinieAngemeldet = 1;
    QTest::mouseClick(element("lblNetzwerkLogon"), Qt::LeftButton, {}, QPoint(45, 45));
    EXPECT_EQ(LinienEinstellungen.NetzwerkPfad_Aktiv, LinienEinstellungen.NetzwerkPfad);
    EXPECT_EQ(LinieAngemeldet, 0);
    EXPECT_TRUE(Menu().Neuabfrage.isActive());
}

TEST_F(WerbungTest, DasBildMitDerNachrichtDarueber)
{
    // A landscape picture: blue with a yellow band across its middle.
    QImage b(800, 400, QImage::Format_RGB32);
    b.fill(Qt::blue);
    // Rows 180 to 219 of 400 are scaled by 1.28 and moved down by 78, so the band lies at about
    // rows 308 to 360 of the window. Row 334, probed below, is its middle.
    for (int y = 180; y < 220; ++y)
        for (int x = 0; x < 800; ++x)
            b.setPixel(x, y, qRgb(255, 220, 0));
    b.save(tmp.file(QStringLiteral("HB_3_bild.bmp")), "BMP");
    frmWerbungFenster& f = frmWerbung();
    f.NeuesBild(tmp.file(QStringLiteral("HB_3_bild.bmp")));
    f.NachrichtAnzeigen(QStringLiteral("Karte wird geprüft..."), 1);
    const QImage bild = f.grab().toImage();
    if (const QString ordner = qEnvironmentVariable("RUX_BILDER_ORDNER"); !ordner.isEmpty())
        bild.save(ordner + QStringLiteral("/frmWerbung.png"));
    ASSERT_EQ(bild.size(), QSize(1024, 768));
    // The picture fills the width at 1024 x 512 from top 78: blue above and below its band.
    EXPECT_EQ(QColor(bild.pixel(20, 100)), QColor(Qt::blue));
    EXPECT_EQ(QColor(bild.pixel(20, 78 + 256)), QColor(255, 220, 0));
    EXPECT_EQ(QColor(bild.pixel(20, 70)), f.palette().color(QPalette::Window)) << "above the picture";
    // The message: red text in a box in the middle.
    const QRect l = element("lblNachricht")->geometry();
    // Counts clearly red pixels inside the label. The limit on green keeps out the yellow band,
    // whose green is 220, and blue fails on its red part.
    int rot = 0;
    for (int y = l.top(); y <= l.bottom(); ++y)
        for (int x = l.left(); x <= l.right(); ++x)
            if (const QColor c(bild.pixel(x, y)); c.red() > 200 && c.green() < 80 && c.blue() < 80)
                ++rot;
    EXPECT_GT(rot, 200);
    EXPECT_GT(l.width(), 400);
}

} // namespace
