/*
 * Checks the ballistic-free arithmetic of the link: polar form of a shot, rotation of a point,
 * time text, unit conversions and minutes of angle. Most functions are pure and are checked
 * against literal values. The polar form works in place on the global shot record, and one form of
 * the angle function reads the global station settings, so the fixture resets both globals before
 * each test.
 */
#include "config/Einstellungen.h"
#include "hitlink/Berechnung.h"
#include "config/SchussDaten.h"

#include <gtest/gtest.h>

using namespace rux;

namespace {

class HitlinkBerechnung : public ::testing::Test {
protected:
    void SetUp() override
    {
        AktDaten = SchussDaten{};
        LinienEinstellungen = LinienEinstellungenTyp{};
    }
    // Starts from a fresh record, so the new shot is element 0. A failed assertion here leaves
    // only this helper, not the calling test.
    static void Polar(float x, float y)
    {
        AktDaten = SchussDaten{};
        ASSERT_TRUE(AktDaten.NaechsterSchuss());
        AktDaten.X_Pos[0] = x;
        AktDaten.Y_Pos[0] = y;
        PolarWerteBerechnen();
    }
};

TEST_F(HitlinkBerechnung, PolarFormOfTheNewestShot)
{
    struct Fall {
        float x, y, r, phi;
    };
    // Radii are expected at two decimals: (1, 2) has the length 2.236 and must give 2.24. The
    // comparison is exact, so the rounding is tested too.
    const Fall faelle[] = {
        {0, -500, 500, 270},    {-300, 0, 300, 180},     {100, 100, 141.42f, 45},
        {0, 0, 0, 0},           {0, 250, 250, 90},       {250, 0, 250, 0},
        {-100, -100, 141.42f, 225}, {100, -100, 141.42f, 315}, {-100, 100, 141.42f, 135},
        {300, 400, 500, 53.13f}, {1, 2, 2.24f, 63.435f},
    };
    for (const Fall& f : faelle) {
        Polar(f.x, f.y);
        EXPECT_EQ(AktDaten.R_Pos[0], f.r) << f.x << "," << f.y;
        EXPECT_EQ(AktDaten.Phi_Pos[0], f.phi) << f.x << "," << f.y;
    }
}

TEST_F(HitlinkBerechnung, ShotJustBelowThePositiveXAxisGets360)
{
    // The angle is about -0.000006 degrees; a full turn added and rounded gives 360, so 360 is a
    // possible result beside 0.
    Polar(100000.0f, -0.01f);
    EXPECT_EQ(AktDaten.Phi_Pos[0], 360.0f);
}

TEST_F(HitlinkBerechnung, PolarFormTouchesOnlyTheNewestShot)
{
    // Two shots make element 1 the newest; element 0 has an X but must keep its radius of 0.
    AktDaten.NaechsterSchuss();
    AktDaten.NaechsterSchuss();
    AktDaten.X_Pos[0] = 100;
    AktDaten.X_Pos[1] = 0;
    AktDaten.Y_Pos[1] = 300;
    PolarWerteBerechnen();
    EXPECT_EQ(AktDaten.R_Pos[0], 0.0f);
    EXPECT_EQ(AktDaten.R_Pos[1], 300.0f);
    EXPECT_EQ(AktDaten.Phi_Pos[1], 90.0f);
}

TEST_F(HitlinkBerechnung, PolarFormOfAnEmptyRecordDoesNothing)
{
    AktDaten.X_Pos[0] = 100;
    AktDaten.R_Pos[0] = 7;
    PolarWerteBerechnen();
    EXPECT_EQ(AktDaten.R_Pos[0], 7.0f);
    AktDaten.Index = 400; // not an element
    PolarWerteBerechnen();
    EXPECT_EQ(AktDaten.R_Pos[0], 7.0f);
}

TEST_F(HitlinkBerechnung, RotationCounterClockwise)
{
    double x = 0, y = 0;
    // An angle error e moves x by 1000 * e but y only by 500 * e * e, hence the much tighter limit
    // on y.
    PunktDrehen(1000, 0, x, y, 90);
    EXPECT_NEAR(x, 0.0, 1e-3);
    EXPECT_NEAR(y, 1000.0, 1e-9);
    PunktDrehen(1000, 500, x, y, 180);
    EXPECT_NEAR(x, -1000.0, 1e-3);
    EXPECT_NEAR(y, -500.0, 1e-3);
    float fx = 0, fy = 0;
    PunktDrehen(0, 1000, fx, fy, -90);
    EXPECT_NEAR(fx, 1000.0f, 1e-3f);
    EXPECT_NEAR(fy, 0.0f, 1e-3f);
}

TEST_F(HitlinkBerechnung, SecondsToTimeOfDay)
{
    struct Fall {
        double s;
        const char* text;
    };
    // Halves go to the even second (59.5 to 60, 58.5 to 58), whole days drop out (90061 is 86400 +
    // 3661), and a negative time carries its sign in each part.
    const Fall faelle[] = {
        {45296, "12:34:56"}, {86400, "00:00:00"}, {90061, "01:01:01"}, {59.5, "00:01:00"},
        {58.5, "00:00:58"},  {5.4, "00:00:05"},   {-1, "00:00:-1"},    {0, "00:00:00"},
        {86399, "23:59:59"}, {-3661, "-1:-1:-1"},
    };
    for (const Fall& f : faelle)
        EXPECT_EQ(SekundenZuZeit(f.s), QString::fromLatin1(f.text)) << f.s;
    // Any number gives a text.
    EXPECT_EQ(SekundenZuZeit(std::numeric_limits<double>::quiet_NaN()), QStringLiteral("00:00:00"));
    EXPECT_FALSE(SekundenZuZeit(1e300).isEmpty());
}

TEST_F(HitlinkBerechnung, UnitConversions)
{
    EXPECT_EQ(DurchZollFaktor(2540), 10000.0);
    EXPECT_EQ(DurchZollFaktor(-1), -4.0);
    EXPECT_EQ(DurchZollFaktor(127), 500.0);
    EXPECT_DOUBLE_EQ(MalZollFaktor(10000), 2540.0);
    EXPECT_DOUBLE_EQ(Durch10000(25400), 2.54);
    EXPECT_DOUBLE_EQ(Durch100(1525), 15.25);
    EXPECT_DOUBLE_EQ(Durch1000(1525), 1.525);
}

TEST_F(HitlinkBerechnung, MinutesOfAngle)
{
    struct Fall {
        double v;
        int refDist, einheit;
        double moa;
    };
    // Results are cut to two decimals, not rounded: 2908 is about 0.9997 minutes and gives 0.99.
    const Fall faelle[] = {
        {2909, 100, 0, 1.0},  {2908, 100, 0, 0.99}, {2660, 100, 1, 1.0}, {2659, 100, 1, 0.99},
        {5818, 100, 0, 2.0},  {0, 100, 0, 0.0},     {2909, 50, 0, 2.0},
        // A distance whose double does not fit 16 bits still gives a sensible value.
        {2909 * 200, 20000, 0, 1.0},
    };
    for (const Fall& f : faelle)
        EXPECT_DOUBLE_EQ(WinkelMinuten(f.v, f.refDist, f.einheit), f.moa) << f.v << " " << f.refDist;
}

TEST_F(HitlinkBerechnung, MinutesOfAngleWithoutAUnitLengthGiveZero)
{
    EXPECT_EQ(WinkelMinuten(2909, 100, 2), 0.0);
    EXPECT_EQ(WinkelMinuten(2909, 0, 0), 0.0);
    EXPECT_EQ(WinkelMinuten(2909, 0, 1), 0.0);
}

TEST_F(HitlinkBerechnung, MinutesOfAngleFromTheStationSettings)
{
    // The settings change between the calls, so a value kept from the first call would fail the
    // second.
    LinienEinstellungen.RefDist = 100;
    LinienEinstellungen.RefDistEinheit = 1;
    EXPECT_DOUBLE_EQ(WinkelMinuten(2660), 1.0);
    LinienEinstellungen.RefDistEinheit = 0;
    EXPECT_DOUBLE_EQ(WinkelMinuten(2909), 1.0);
}

} // namespace
