// Automatic zoom: the allowed ring steps, stepping with the ZOOM button, the step chosen
// from the marked shot, the visible width of each step, universal targets' zoom lines,
// and the guards against endless searches, divisions by zero and empty widths.
#include "TabellenTestHilfe.h"
#include "support/Neuzeichnungen.h"

using namespace rux;

namespace {

class AutoZoom : public ruxtest::LaneTest {
protected:
    void SetUp() override
    {
        LaneTest::SetUp();
        RingScheibe();
    }
    static void Erlauben(std::initializer_list<int> stufen)
    {
        for (uint8_t& z : LinienEinstellungen.ZoomStufe)
            z = 0;
        for (int s : stufen)
            LinienEinstellungen.ZoomStufe[s] = 1;
    }
    // A marked shot of that value at (x, y).
    void Markiert(float wert, float x = 0, float y = 0)
    {
        Schuss(AktDaten, wert, x, y);
    }
};

TEST_F(AutoZoom, ShotValueChoosesTheLargestAllowedStep)
{
    struct Fall {
        float wert;
        int uit;
        std::initializer_list<int> erlaubt;
        int stufe;
    };
    const Fall faelle[] = {
        {9.7f, 1, {}, 8},         // 9.7 - 1.35 = 8.35: 8 qualifies
        {7.0f, 1, {}, 1},         // below 5.65 only 1 of 1, 6, 8
        {1.2f, 1, {}, 1},         // nothing qualifies: the lowest allowed step
        {10.9f, 1, {}, 8},
        {7.0f, 0, {2, 3, 5, 6}, 5},
        {9.35f, 0, {7, 8}, 7},    // 9.35 - 1.35 = 8.0 exactly: 8 is not below it
        {9.4f, 0, {7, 8}, 8},
        {1.2f, 0, {4, 9}, 4},
        {1.2f, 0, {}, 0},         // no step allowed: the full view
    };
    for (const Fall& f : faelle) {
        LinienEinstellungen.AutoZoom = 1;
        LinienEinstellungen.UITZoom = static_cast<uint8_t>(f.uit);
        Erlauben(f.erlaubt);
        AktDaten = {};
        Markiert(f.wert);
        ZoomIndex = 3;
        AutoZoomBerechnen(0);
        EXPECT_EQ(ZoomIndex, f.stufe) << "value " << f.wert << " uit " << f.uit;
    }
}

TEST_F(AutoZoom, ZoomButtonCyclesThroughTheAllowedSteps)
{
    LinienEinstellungen.UITZoom = 1;
    ZoomIndex = 8; // 9, 10 and 0 are skipped
    AutoZoomBerechnen(-1);
    EXPECT_EQ(ZoomIndex, 1);
    AutoZoomBerechnen(-1);
    EXPECT_EQ(ZoomIndex, 6);
    AutoZoomBerechnen(-1);
    EXPECT_EQ(ZoomIndex, 8);

    LinienEinstellungen.UITZoom = 0;
    Erlauben({0, 4});
    AutoZoomBerechnen(-1);
    EXPECT_EQ(ZoomIndex, 0);
    AutoZoomBerechnen(-1);
    EXPECT_EQ(ZoomIndex, 4);
}

TEST_F(AutoZoom, SteppingNeverLandsOnAStepThatIsNotAllowed)
{
    // Only step 1: ten steps forward end on 0, which is not allowed; the search goes once
    // round all eleven steps and comes back to 1.
    Erlauben({1});
    ZoomIndex = 1;
    AutoZoomBerechnen(-1);
    EXPECT_EQ(ZoomIndex, 1);

    // None allowed: the full view.
    Erlauben({});
    ZoomIndex = 6;
    AutoZoomBerechnen(-1);
    EXPECT_EQ(ZoomIndex, 0);
    EXPECT_DOUBLE_EQ(SichtBreite, 17850);
}

TEST_F(AutoZoom, WithoutAutoZoomOrMarkedShotTheViewSteps)
{
    LinienEinstellungen.UITZoom = 1;
    LinienEinstellungen.AutoZoom = 0;
    Markiert(10.5f);
    ZoomIndex = 0;
    AutoZoomBerechnen(0);
    EXPECT_EQ(ZoomIndex, 1);

    // A marked shot left over from an emptied record is no marked shot.
    LinienEinstellungen.AutoZoom = 1;
    AktDaten.Leeren();
    AktDaten.MarkSchuss = 0;
    ZoomIndex = 1;
    AutoZoomBerechnen(0);
    EXPECT_EQ(ZoomIndex, 6);
}

TEST_F(AutoZoom, VisibleWidthOfEachStep)
{
    struct Fall {
        int stufe;
        double breite;
    };
    // Whole card plus margin below RingMin; 2 x 2275 + 3 x 250 at RingMin, 2.2 rings less per step.
    for (const Fall& f : {Fall{0, 17850}, Fall{1, 5300}, Fall{3, 4200}, Fall{8, 1450}}) {
        Erlauben({f.stufe});
        ZoomIndex = static_cast<int16_t>(f.stufe);
        AutoZoomBerechnen(-1);
        ASSERT_EQ(ZoomIndex, f.stufe);
        EXPECT_NEAR(SichtBreite, f.breite, 1e-9) << "step " << f.stufe;
    }
    EXPECT_EQ(Scheibe().ScaleWidth, SichtBreite) << "the scale follows";
    EXPECT_GT(ruxtest::Neuzeichnungen(), 0) << "the view is redrawn";
}

TEST_F(AutoZoom, RingWidthZeroAndEmptyWidthAreGuarded)
{
    // No ring width: no step can be chosen from the value, and a step whose width comes
    // out as nothing shows the whole card instead.
    AktScheibe.Ringbreite = 0;
    AktScheibe.AussenRadius = 0;
    LinienEinstellungen.AutoZoom = 1;
    Erlauben({2, 3});
    Markiert(10.9f);
    AutoZoomBerechnen(0);
    EXPECT_EQ(ZoomIndex, 0);
    EXPECT_DOUBLE_EQ(SichtBreite, 17850);
    EXPECT_DOUBLE_EQ(Scheibe().ScaleWidth, 17850);

    // A step deeper than the rings leave room for.
    RingScheibe();
    AktScheibe.RingAnzahl = 20;
    Erlauben({20});
    ZoomIndex = 19;
    AutoZoomBerechnen(-1);
    EXPECT_EQ(ZoomIndex, 0);
    EXPECT_GT(SichtBreite, 0);
}

class AutoZoomUniversal : public AutoZoom {
protected:
    void SetUp() override
    {
        AutoZoom::SetUp();
        AktScheibe.ScheibenArt = 2000;
        SichtBreiteBasis = 20000;
        Scheibe().lbxZoomLevels[0] = {
            QStringLiteral("A;0;0;99999;10000;Alles;-1"),
            QStringLiteral("A;0;0;1000;2000;ISSF 1;1"),
            QStringLiteral("A;0;0;500;1000;ISSF 2;2"),
            QStringLiteral("A;4000;0;800;1500;Frei;0"),
        };
    }
};

TEST_F(AutoZoomUniversal, ZoomButtonStepsThroughTheAllowedLines)
{
    LinienEinstellungen.UITZoom = 1;
    ZoomIndex = 0;
    AutoZoomBerechnen(-1);
    EXPECT_EQ(ZoomIndex, 1);
    EXPECT_DOUBLE_EQ(SichtBreite, 4000);
    AutoZoomBerechnen(-1);
    EXPECT_EQ(ZoomIndex, 2);
    AutoZoomBerechnen(-1);
    EXPECT_EQ(ZoomIndex, 1) << "lines 3 and 0 are free steps";

    LinienEinstellungen.UITZoom = 0;
    Erlauben({0, 3});
    AutoZoomBerechnen(-1);
    EXPECT_EQ(ZoomIndex, 3);
    EXPECT_DOUBLE_EQ(SichtBreite, 3000);
    AutoZoomBerechnen(-1);
    EXPECT_EQ(ZoomIndex, 0);
    EXPECT_DOUBLE_EQ(SichtBreite, 20000);
}

TEST_F(AutoZoomUniversal, NoAllowedLineEndsAfterOneRoundWithTheCard)
{
    LinienEinstellungen.UITZoom = 0;
    Erlauben({});
    ZoomIndex = 2;
    SichtBreite = 1234;
    AutoZoomBerechnen(-1);
    EXPECT_EQ(ZoomIndex, 2);
    EXPECT_DOUBLE_EQ(SichtBreite, 20000);

    Scheibe().lbxZoomLevels[0].clear();
    AutoZoomBerechnen(-1);
    EXPECT_DOUBLE_EQ(SichtBreite, 20000);
}

TEST_F(AutoZoomUniversal, MarkedShotChoosesTheLastEligibleLine)
{
    LinienEinstellungen.UITZoom = 1;
    Markiert(9.0f, 100, -200);
    AutoZoomBerechnen(0);
    EXPECT_EQ(ZoomIndex, 2) << "lines 1 and 2 are taken, the last wins";
    EXPECT_DOUBLE_EQ(SichtBreite, 2000);

    // Far from the centre only line 2 (always eligible) is taken.
    AktDaten = {};
    Markiert(9.0f, 3000, 0);
    ZoomIndex = 0;
    AutoZoomBerechnen(0);
    EXPECT_EQ(ZoomIndex, 2);

    // Free steps: line 3 near its own centre, line 0 always.
    LinienEinstellungen.UITZoom = 0;
    Erlauben({0, 3});
    AktDaten = {};
    Markiert(9.0f, 4100, 100);
    AutoZoomBerechnen(0);
    EXPECT_EQ(ZoomIndex, 3);
    EXPECT_DOUBLE_EQ(SichtBreite, 3000);
    AktDaten = {};
    Markiert(9.0f, -4100, 100);
    AutoZoomBerechnen(0);
    EXPECT_EQ(ZoomIndex, 0);
    EXPECT_DOUBLE_EQ(SichtBreite, 20000);
}

TEST_F(AutoZoomUniversal, WithoutMarkedShotNothingChanges)
{
    ZoomIndex = 1;
    SichtBreite = 777;
    AutoZoomBerechnen(0);
    EXPECT_EQ(ZoomIndex, 1);
    EXPECT_DOUBLE_EQ(SichtBreite, 777);
    EXPECT_EQ(ruxtest::Neuzeichnungen(), 0);
}

TEST_F(AutoZoomUniversal, InchTargetsConvertTheRanges)
{
    AktScheibe.ScheibenArt = 3000;
    LinienEinstellungen.UITZoom = 1;
    ZoomIndex = 0;
    AutoZoomBerechnen(-1);
    EXPECT_EQ(ZoomIndex, 1);
    EXPECT_DOUBLE_EQ(SichtBreite, 2 * 2000 * 0.254);

    // The activation range is converted too: 1000 x 0.254 = 254.
    AktDaten = {};
    Markiert(9.0f, 300, 0);
    Scheibe().lbxZoomLevels[0] = {QStringLiteral("A;0;0;1000;2000;ISSF 1;1")};
    ZoomIndex = 5;
    AutoZoomBerechnen(0);
    EXPECT_EQ(ZoomIndex, 5);
}

TEST_F(AutoZoomUniversal, SecondTargetUsesItsOwnLines)
{
    AktScheibenIndex = 1;
    Scheibe().lbxZoomLevels[1] = {QStringLiteral("A;0;0;1000;700;Zweite;1")};
    LinienEinstellungen.UITZoom = 1;
    ZoomIndex = 0;
    AutoZoomBerechnen(-1);
    EXPECT_EQ(ZoomIndex, 0);
    EXPECT_DOUBLE_EQ(SichtBreite, 1400);
}

} // namespace
