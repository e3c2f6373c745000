// Lane window layout: the work area, the rectangles of the four main windows in each
// display mode, the windows placed there, and the scale of the target view.
#include "support/AnzeigeSichtbar.h"
#include "target/fenster/ScheibeFenster.h"
#include "support/Platzhalter.h"
#include "shots/TabellenTestHilfe.h"

#include "config/fenster/Fenster.h"
#include "panel/AnzeigeAnordnung.h"
#include "panel/fenster/BedienfeldFenster.h"
#include "panel/fenster/TitelleisteFenster.h"

#include <QCoreApplication>
#include <QRect>
#include <QRegion>
#include <ostream>

using namespace rux;

namespace {

// Fixture for the layout chain. ArbeitsbereichSetzen() stores the work area, LayoutBerechnen()
// derives four rectangles in twips from it, and LayoutAnwenden() moves the windows there in
// pixels. Each step reads what the one before it left, so the order is fixed.
class Layout : public ruxtest::LaneTest {
protected:
    // 1024 x 768 pixels at 15 twips per pixel: 15360 x 11520 twips.
    static Bildschirm Schirm1024()
    {
        Bildschirm b;
        b.BreitePixel = 1024;
        b.HoehePixel = 768;
        b.TwipsProPixelX = 15;
        b.TwipsProPixelY = 15;
        return b;
    }
};

// One display mode with its expected rectangles, each given as left, top, width and height in
// twips.
struct LayoutFall {
    int Modus;
    LayoutRechteck Titel, Scheibe, Anzeige, Bedienfeld;
};

TEST_F(Layout, RectanglesOfEachDisplayModeOn1024x768)
{
    // The target is a square of 10252 and the display takes the rest of the width, 15360 - 10252 =
    // 5108. The heights 460 + 10252 + 806 make 11518: whole twips are kept, and the two left over
    // are less than one pixel of 15.
    const LayoutRechteck titel0{0, 0, 15360, 460}, scheibe0{0, 460, 10252, 10252},
        anzeige0{10252, 460, 5108, 10252}, bedien0{0, 10712, 15360, 806};
    // A title higher by 288 twips takes them from the target, 10252 - 288 = 9964. The square gets
    // narrower too, so the display grows to 5396, while the control panel stays where it was.
    const LayoutRechteck titel1{0, 0, 15360, 748}, scheibe1{0, 748, 9964, 9964},
        anzeige1{9964, 748, 5396, 9964}, bedien1{0, 10712, 15360, 806};
    const LayoutFall faelle[] = {
        {0, titel0, scheibe0, anzeige0, bedien0}, {3, titel0, scheibe0, anzeige0, bedien0},
        {4, titel0, scheibe0, anzeige0, bedien0}, {7, titel0, scheibe0, anzeige0, bedien0},
        {1, titel1, scheibe1, anzeige1, bedien1}, {2, titel1, scheibe1, anzeige1, bedien1},
    };
    for (const LayoutFall& f : faelle) {
        LinienEinstellungen.Modus = static_cast<uint8_t>(f.Modus);
        // The whole chain runs again for each mode, so the rectangles of the mode before must be
        // fully replaced.
        ArbeitsbereichSetzen(Schirm1024());
        EXPECT_EQ(ArbeitsBreite, 15360);
        EXPECT_EQ(ArbeitsHoehe, 11520);
        LayoutBerechnen();
        EXPECT_EQ(TitelleisteLayout, f.Titel) << "mode " << f.Modus;
        EXPECT_EQ(ScheibeLayout, f.Scheibe) << "mode " << f.Modus;
        EXPECT_EQ(AnzeigeLayout, f.Anzeige) << "mode " << f.Modus;
        EXPECT_EQ(BedienfeldLayout, f.Bedienfeld) << "mode " << f.Modus;
    }
}

TEST_F(Layout, WholeScreenIsTheWorkAreaUnlessARectangleIsConfigured)
{
    LinienEinstellungen.BildSchirmPixLinks = 1024;
    LinienEinstellungen.BildSchirmPixBreite = 800;
    LinienEinstellungen.BildSchirmPixHoehe = 600;
    // The rectangle above is filled in but switched off. Its values must then have no effect, and
    // the work area is the full screen from 0,0.
    LinienEinstellungen.BildGroesseEinstellen = 0;
    ArbeitsbereichSetzen(Schirm1024());
    EXPECT_EQ(ArbeitsLinks, 0);
    EXPECT_EQ(ArbeitsOben, 0);
    EXPECT_EQ(ArbeitsBreitePixel, 1024);
    EXPECT_EQ(ArbeitsHoehePixel, 768);

    LinienEinstellungen.BildGroesseEinstellen = 1;
    ArbeitsbereichSetzen(Schirm1024());
    // The configured pixels become twips: 1024 * 15 = 15360 for the left edge, 800 * 15 = 12000
    // and 600 * 15 = 9000 for the size.
    EXPECT_EQ(ArbeitsLinks, 15360);
    EXPECT_EQ(ArbeitsOben, 0);
    EXPECT_EQ(ArbeitsBreite, 12000);
    EXPECT_EQ(ArbeitsHoehe, 9000);
    EXPECT_EQ(ArbeitsBreitePixel, 800);
    EXPECT_EQ(ArbeitsHoehePixel, 600);
    EXPECT_EQ(TwipsProPixelX, 15);
}

TEST_F(Layout, WindowsArePlacedInTheWorkAreaAndArrangeTheirControls)
{
    AktScheibe.KartonBreite = 17000;
    ArbeitsbereichSetzen(Schirm1024());
    LayoutBerechnen();
    // A marker text: it is gone afterwards only if the title bar was really laid out again.
    Titelleiste().Uhr.Caption = QStringLiteral("12:00:00");
    // The panel's set of controls is chosen anew: the current-shot frame shows as the
    // display mode says, whatever it showed before.
    const bool standard = anzeige::SatzWaehlen(LinienEinstellungen.Modus, LinienEinstellungen.Ergebnis).Standard;
    QWidget* aktuell = AnzeigeFensterLaden().findChild<QWidget*>(QStringLiteral("Aktueller_Schuss"));
    ASSERT_NE(aktuell, nullptr);
    // The frame is put into the wrong state on purpose, so that a layout that leaves it alone is
    // noticed.
    aktuell->setVisible(!standard);
    LayoutAnwenden();
    // isHidden() reads the frame's own state. isVisible() would also be false whenever the window
    // around it is not shown.
    EXPECT_EQ(!aktuell->isHidden(), standard);
    EXPECT_TRUE(Titelleiste().Uhr.Caption.isEmpty()) << "the title bar laid out again";
    // 460 twips are 30.7 pixels: the windows meet at the nearest pixel edge.
    EXPECT_EQ(TitelleisteFensterLaden().geometry(), QRect(0, 0, 1024, 31));
    // Edges are rounded, not sizes: 10252 / 15 = 683.5 gives 683, and the lower edge 10712 / 15 =
    // 714.1 gives 714, so the height is 714 - 31 = 683. Neighbouring windows share the same
    // rounded edge and leave no gap.
    EXPECT_EQ(ScheibeFensterLaden().geometry(), QRect(0, 31, 683, 683));
    EXPECT_EQ(AnzeigeFensterLaden().geometry(), QRect(683, 31, 341, 683));
    EXPECT_EQ(BedienfeldFensterLaden().geometry(), QRect(0, 714, 1024, 54));
    EXPECT_EQ(ScheibeFensterLaden().objectName(), QStringLiteral("Scheibe"));
    EXPECT_EQ(BedienfeldFensterLaden().objectName(), QStringLiteral("Bedienfeld"));
    EXPECT_TRUE(Fenster::IsLoaded(QStringLiteral("Anzeige")));
    EXPECT_TRUE(Fenster::IsLoaded(QStringLiteral("Titelleiste")));

    // The arrow buttons fill the corners of the margin band, a twentieth of the window.
    EXPECT_EQ(Scheibe().Richtung(0).geometry().topLeft(), QPoint(0, 0));
    // QRect names the last pixel inside, so the corner of a window 683 pixels wide is 682.
    EXPECT_EQ(Scheibe().Richtung(4).geometry().bottomRight(), QPoint(682, 682));
    EXPECT_NEAR(Scheibe().Richtung(4).width(), 683 / 20.0, 1.0);
    // The statistics strip lies on the bottom row, between the corner buttons.
    const QRect streifen = Scheibe().picStatistikZeit->geometry();
    // right() and bottom() are the last pixels inside a rectangle; adding 1 gives the edge where
    // the neighbour begins. One pixel of tolerance allows for rounding.
    EXPECT_NEAR(streifen.left(), Scheibe().Richtung(6).geometry().right() + 1, 1);
    EXPECT_NEAR(streifen.right() + 1, Scheibe().Richtung(4).geometry().left(), 1);
    EXPECT_NEAR(streifen.bottom() + 1, Scheibe().Richtung(6).geometry().top(), 1);

    // Applied again with nothing moved, the layout still paints the panel anew.
    Anzeige().show();
    // Paint events still waiting from show() are worked off first, so that the painting counted
    // below comes from LayoutAnwenden().
    QCoreApplication::processEvents();
    {
        ruxtest::AnzeigeGemalt gemalt;
        LayoutAnwenden();
        QCoreApplication::processEvents();
        EXPECT_GE(gemalt.Anzahl, 1);
    }
    AnzeigeFensterLaden().hide();
}

TEST_F(Layout, ConfiguredRectangleOnASecondMonitorHoldsAllFourWindows)
{
    LinienEinstellungen.BildGroesseEinstellen = 1;
    LinienEinstellungen.BildSchirmPixLinks = 1024;
    LinienEinstellungen.BildSchirmPixOben = 0;
    LinienEinstellungen.BildSchirmPixBreite = 800;
    LinienEinstellungen.BildSchirmPixHoehe = 600;
    // The rectangle starts at pixel 1024, just past the right edge of the 1024 pixel screen. It
    // must be taken as configured and not cut to that screen.
    ArbeitsbereichSetzen(Schirm1024());
    LayoutBerechnen();
    LayoutAnwenden();
    const QRect bereich(1024, 0, 800, 600);
    const QRect fenster[] = {TitelleisteFensterLaden().geometry(), ScheibeFensterLaden().geometry(),
                             AnzeigeFensterLaden().geometry(), BedienfeldFensterLaden().geometry()};
    for (const QRect& r : fenster)
        EXPECT_TRUE(bereich.contains(r)) << r.x() << "," << r.y() << " " << r.width() << "x" << r.height();
    EXPECT_EQ(TitelleisteFensterLaden().geometry().topLeft(), QPoint(1024, 0));
    // Title 4 % of 9000 twips = 360 = 24 pixels; the target is a square below it.
    EXPECT_EQ(ScheibeFensterLaden().geometry(), QRect(1024, 24, 534, 534));
}

TEST_F(Layout, LayoutSetsTheHomeCentreOfTheView)
{
    // Half of 17001 is 8500.5, and the centre is kept as the whole number 8500. MassstabSetzen()
    // is not called here, so the layout steps alone must set it.
    SichtBreite = 17001;
    ArbeitsbereichSetzen(Schirm1024());
    LayoutBerechnen();
    EXPECT_EQ(MittelPunkt, 8500);
}

TEST_F(Layout, ScaleFollowsTheVisibleWidth)
{
    SichtBreite = 17000;
    RandProzent = 5;
    FlaecheProzent = 90;
    // Two positions away from the centre, to show that setting the scale moves the view back to
    // MittelPunkt.
    ZentrumX = 1;
    ZentrumY = 2;
    MassstabSetzen();
    EXPECT_EQ(RandBreite, 850);
    EXPECT_EQ(ScheibenFeld, 15300);
    EXPECT_EQ(MittelPunkt, 8500);
    EXPECT_EQ(ZentrumX, 8500);
    EXPECT_EQ(ZentrumY, 8500);
    EXPECT_EQ(Scheibe().ScaleWidth, 17000);
    EXPECT_EQ(Scheibe().ScaleHeight, 17000);

    // Here the parts are not whole: 5 % is 210.05, 90 % is 3780.9 and half is 2100.5. All are cut,
    // not rounded; rounding would give 3781 for the field.
    SichtBreite = 4201; // whole parts
    MassstabSetzen();
    EXPECT_EQ(RandBreite, 210);
    EXPECT_EQ(ScheibenFeld, 3780);
    EXPECT_EQ(MittelPunkt, 2100);
}

TEST_F(Layout, NonPositiveVisibleWidthNeverReachesTheScale)
{
    SichtBreite = 17000;
    // A valid scale is set first, because the loop checks that these values survive. The expected
    // 850 needs a RandProzent of 5, which this test does not set itself.
    MassstabSetzen();
    // NaN makes every ordered comparison false, so a plain test for "less than or equal to 0"
    // would let it through.
    for (double b : {0.0, -5.0, std::nan("")}) {
        SichtBreite = b;
        MassstabSetzen();
        EXPECT_EQ(Scheibe().ScaleWidth, 17000);
        EXPECT_EQ(RandBreite, 850);
        EXPECT_EQ(MittelPunkt, 8500);
    }
}

TEST_F(Layout, AbsurdRectangleSettingsStayFinite)
{
    LinienEinstellungen.BildGroesseEinstellen = 1;
    // In twips this edge is 2147483647 * 15, about 3.2e10 and far outside 32 bits. The test asks
    // that the chain gets through such input and that the target does not end with a negative
    // width.
    LinienEinstellungen.BildSchirmPixLinks = 2147483647;
    LinienEinstellungen.BildSchirmPixOben = -2147483647;
    LinienEinstellungen.BildSchirmPixBreite = 2147483647;
    LinienEinstellungen.BildSchirmPixHoehe = -7;
    ArbeitsbereichSetzen(Schirm1024());
    LayoutBerechnen();
    LayoutAnwenden();
    EXPECT_GE(ScheibeFensterLaden().width(), 0);
}

// ---- the four windows tile the work area ---------------------------------------------------

struct Kachelung {
    const char* name;
    // The size of the screen or, when rechteck is set, of the configured rectangle.
    int breitePixel, hoehePixel;
    int twipsProPixel;
    int modus;
    bool rechteck; // the configured rectangle at 1024,0 instead of the whole screen
};

// GoogleTest finds this function through the parameter's namespace and prints the case name
// instead of the raw bytes of the struct.
void PrintTo(const Kachelung& k, std::ostream* os)
{
    *os << k.name;
}

// Adds the parameter to the Layout fixture, so Schirm1024() and the set-up stay available.
class LayoutKachelung : public Layout, public ::testing::WithParamInterface<Kachelung> {};

TEST_P(LayoutKachelung, TheFourWindowsCoverTheWorkAreaWithoutGapOrOverlap)
{
    const Kachelung& k = GetParam();
    Bildschirm b;
    // With a rectangle the screen stays at 1024 x 768 and the case's size goes into the settings.
    // Without one the size is the screen's, and the settings below are written but switched off.
    b.BreitePixel = k.rechteck ? 1024 : k.breitePixel;
    b.HoehePixel = k.rechteck ? 768 : k.hoehePixel;
    b.TwipsProPixelX = b.TwipsProPixelY = k.twipsProPixel;
    LinienEinstellungen.Modus = static_cast<uint8_t>(k.modus);
    LinienEinstellungen.BildGroesseEinstellen = k.rechteck ? 1 : 0;
    LinienEinstellungen.BildSchirmPixLinks = 1024;
    LinienEinstellungen.BildSchirmPixOben = 0;
    LinienEinstellungen.BildSchirmPixBreite = k.breitePixel;
    LinienEinstellungen.BildSchirmPixHoehe = k.hoehePixel;
    ArbeitsbereichSetzen(b);
    LayoutBerechnen();
    LayoutAnwenden();

    const QRect bereich(k.rechteck ? 1024 : 0, 0, k.breitePixel, k.hoehePixel);
    const QRect fenster[] = {TitelleisteFensterLaden().geometry(), ScheibeFensterLaden().geometry(), AnzeigeFensterLaden().geometry(),
                             BedienfeldFensterLaden().geometry()};
    QRegion bedeckt;
    long flaeche = 0;
    for (const QRect& r : fenster) {
        EXPECT_TRUE(bereich.contains(r)) << r.x() << "," << r.y() << " " << r.width() << "x" << r.height();
        // Each window is compared with those already collected and joins them afterwards, so every
        // pair is checked once.
        EXPECT_TRUE(bedeckt.intersected(r).isEmpty()) << "overlap at " << r.x() << "," << r.y();
        bedeckt += r;
        flaeche += long(r.width()) * r.height();
    }
    // An equal region means no gap and nothing outside. The sum of the single areas must match as
    // well, since an area covered twice would make it larger.
    EXPECT_EQ(bedeckt, QRegion(bereich));
    EXPECT_EQ(flaeche, long(bereich.width()) * bereich.height());
    // The target view stays square within the one pixel its rounded edges may cost.
    EXPECT_LE(std::abs(ScheibeFensterLaden().width() - ScheibeFensterLaden().height()), 1);
}

// The sizes mix screen formats, an odd rectangle of 1023 x 767 and a pixel of 8 twips, so edges
// fall on different fractions. The function at the end takes the test name from the case; such
// names must be unique and free of blanks and punctuation.
INSTANTIATE_TEST_SUITE_P(
    Groessen, LayoutKachelung,
    ::testing::Values(Kachelung{"Standard1024x768", 1024, 768, 15, 0, false},
                      Kachelung{"Liga1024x768", 1024, 768, 15, 1, false},
                      Kachelung{"Standard1280x1024", 1280, 1024, 15, 0, false},
                      Kachelung{"Standard1920x1080", 1920, 1080, 15, 0, false},
                      Kachelung{"Liga1920x1080", 1920, 1080, 15, 2, false},
                      Kachelung{"Standard1366x768", 1366, 768, 15, 0, false},
                      Kachelung{"Hochaufgeloest2560x1440", 2560, 1440, 8, 0, false},
                      Kachelung{"Rechteck800x600", 800, 600, 15, 0, true},
                      Kachelung{"Rechteck1023x767", 1023, 767, 15, 1, true}),
    [](const ::testing::TestParamInfo<Kachelung>& i) { return std::string(i.param.name); });

} // namespace
