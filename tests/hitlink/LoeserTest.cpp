// Position solvers: worked cases of both generations and the inverse check against a
// forward model of the measuring frame written here.
#include "config/Einstellungen.h"
#include "hitlink/Loeser.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <limits>

namespace {

using rux::TrefferLage4Sensoren;
using rux::TrefferLageBerechnen;

class LoeserTest : public ::testing::Test {
protected:
    void SetUp() override { rux::ZaehlerTakt = 1; }
    void TearDown() override
    {
        rux::ZaehlerTakt = 1;
        rux::LinienEinstellungen = {};
    }
};

// ---- worked cases ------------------------------------------------------------------------

struct LaufzeitFall {
    double t1, t2, t3, t4;
    double DSensor;
    double X, Y;
};

TEST_F(LoeserTest, SensorTimesGiveWorkedPositions)
{
    const LaufzeitFall faelle[] = {
        {1000, 1000, 1000, 1000, 2127, 0, 0},
        // X1 = -150.684..., Y1 = 45.399...; X2 = -1506.845: the half-up rounding of a
        // negative value goes to -1507, not towards zero.
        {1000, 1100, 1050, 1020, 2127, -1507, 454},
        {1200, 1000, 1100, 1150, 2127, 3049, -757},
    };
    for (const auto& f : faelle) {
        double X = 12345, Y = 12345; // the values given are overwritten
        TrefferLageBerechnen(X, Y, f.t1, f.t2, f.t3, f.t4, 7, -7, f.DSensor, 2317, 7900, 400);
        EXPECT_EQ(X, f.X) << f.t1 << " " << f.t2 << " " << f.t3 << " " << f.t4;
        EXPECT_EQ(Y, f.Y) << f.t1 << " " << f.t2 << " " << f.t3 << " " << f.t4;
    }
}

TEST_F(LoeserTest, SensorTimesIgnoreTheCarriedValues)
{
    double X1 = 0, Y1 = 0, X2 = 0, Y2 = 0;
    TrefferLageBerechnen(X1, Y1, 1000, 1100, 1050, 1020, 0, 0, 2127, 0, 0, 0);
    TrefferLageBerechnen(X2, Y2, 1000, 1100, 1050, 1020, 65535, -32768, 2127, 9999, -9999, 77);
    EXPECT_EQ(X1, X2);
    EXPECT_EQ(Y1, Y2);
}

struct ZaehlerFall {
    int16_t Temperatur;
    uint8_t Takt;
    double X, Y;
};

TEST_F(LoeserTest, CountersGiveWorkedPositionsForTemperatureAndClock)
{
    // c = 5000, 5400, 5200, 5100 with DSensor 2127: k = (331.5 + 0.6 T) / f.
    const ZaehlerFall faelle[] = {
        {20, 0, -2136.474, 536.827},  // k = 343.5 / 3200
        {20, 1, -1070.784, 268.372},  // 6400 Hz: differences halve
        {20, 7, -1070.784, 268.372},  // every code other than 0 is 6400 Hz
        {0, 0, -2062.174, 518.066},   // k = 331.5 / 3200
        {-10, 0, -2025.015, 508.685}, // frost keeps its sign: k = 325.5 / 3200
        {-10, 1, -1014.802, 254.308},
        {35, 0, -2192.184, 550.898},  // k = 352.5 / 3200
    };
    for (const auto& f : faelle) {
        rux::ZaehlerTakt = f.Takt;
        double X = 0, Y = 0;
        TrefferLage4Sensoren(X, Y, 5000, 5400, 5200, 5100, 0, 0, 2127, f.Temperatur);
        EXPECT_DOUBLE_EQ(X, f.X) << "T=" << f.Temperatur << " Takt=" << int(f.Takt);
        EXPECT_DOUBLE_EQ(Y, f.Y) << "T=" << f.Temperatur << " Takt=" << int(f.Takt);
    }
}

TEST_F(LoeserTest, EqualCountersGiveTheCentre)
{
    double X = 1, Y = 1;
    TrefferLage4Sensoren(X, Y, 1000, 1000, 1000, 1000, 0, 0, 2127, 20);
    EXPECT_EQ(X, 0.0);
    EXPECT_EQ(Y, 0.0);
}

TEST_F(LoeserTest, NoReadingAtAnySensorIsTheNoHitValue)
{
    for (int16_t dsensor : {int16_t(2127), int16_t(0), int16_t(-5)})
        for (int16_t temperatur : {int16_t(-40), int16_t(20)})
            for (uint8_t takt : {uint8_t(0), uint8_t(1)}) {
                rux::ZaehlerTakt = takt;
                double X = 0, Y = 0;
                TrefferLage4Sensoren(X, Y, 65535, 65535, 65535, 65535, 0, 0, dsensor, temperatur);
                EXPECT_EQ(X, 999900.0);
                EXPECT_EQ(Y, 999900.0);
            }
    // Three sensors without reading is still a (computed) position.
    double X = 0, Y = 0;
    TrefferLage4Sensoren(X, Y, 65535, 65535, 65535, 65000, 0, 0, 2127, 20);
    EXPECT_NE(X, 999900.0);
}

TEST_F(LoeserTest, ZeroSpacingGivesAHugeFinitePosition)
{
    double X = 0, Y = 0;
    TrefferLageBerechnen(X, Y, 1000, 1100, 1050, 1020, 0, 0, 0, 0, 0, 0);
    EXPECT_TRUE(std::isfinite(X) && std::isfinite(Y));
    EXPECT_GT(std::fabs(X), 1e13);

    rux::ZaehlerTakt = 0;
    TrefferLage4Sensoren(X, Y, 5000, 5400, 5200, 5100, 0, 0, 0, 20);
    EXPECT_TRUE(std::isfinite(X) && std::isfinite(Y));
    EXPECT_GT(std::fabs(X), 1e13);
}

TEST_F(LoeserTest, SoundFactorSettingDoesNotMoveThePosition)
{
    // The speed-of-sound factor of the settings only goes into the decoders' log lines;
    // the counters are converted with the reported air temperature alone.
    rux::ZaehlerTakt = 0;
    double X1 = 0, Y1 = 0, X2 = 0, Y2 = 0;
    rux::LinienEinstellungen.SchallFaktor = 1.0;
    TrefferLage4Sensoren(X1, Y1, 5000, 5400, 5200, 5100, 0, 0, 2127, 20);
    rux::LinienEinstellungen.SchallFaktor = 1.034;
    TrefferLage4Sensoren(X2, Y2, 5000, 5400, 5200, 5100, 0, 0, 2127, 20);
    EXPECT_EQ(X1, X2);
    EXPECT_EQ(Y1, Y2);
}

TEST_F(LoeserTest, HelpersComputeRootPowerAndSquare)
{
    EXPECT_DOUBLE_EQ(rux::WurzelBetrag(-16), 4);
    EXPECT_DOUBLE_EQ(rux::WurzelBetrag(2.25), 1.5);
    EXPECT_DOUBLE_EQ(rux::Quadrat(-3), 9);
    EXPECT_DOUBLE_EQ(rux::Potenz(-2, 3), -8);
    EXPECT_DOUBLE_EQ(rux::Potenz(1.5, 4), 5.0625);
}

// ---- inverse check -----------------------------------------------------------------------
// Forward model of the orthogonal frame: sensor 1 at (+S, 0), 2 at (-S, 0), 3 at (0, +S),
// 4 at (0, -S); a reading falls by 1/k per unit of distance: k x s_i + d_i = const. The
// readings are rounded to the integers a unit sends, solved, and the solved position must
// lie within what that rounding allows.

struct Punkt {
    double x, y;
};

std::array<Punkt, 4> sensoren(double S)
{
    return {{{S, 0}, {-S, 0}, {0, S}, {0, -S}}};
}

std::array<double, 4> abstaende(Punkt p, double S)
{
    std::array<double, 4> d{};
    const auto sens = sensoren(S);
    for (int i = 0; i < 4; ++i)
        d[i] = std::hypot(p.x - sens[i].x, p.y - sens[i].y);
    return d;
}

// Readings for a hit at p (length units of S), unrounded; all positive.
std::array<double, 4> lesungen(Punkt p, double S, double k)
{
    const auto d = abstaende(p, S);
    const double basis = 100.0 + 3.0 * S / k; // keeps every reading above 0
    std::array<double, 4> s{};
    for (int i = 0; i < 4; ++i)
        s[i] = basis - d[i] / k;
    return s;
}

// How far a position can move (length units) when each reading is off by up to 1/2:
// linearised through the three reading differences the solver uses (a least-squares
// estimate; the closed form may exceed it slightly, hence the factor 2).
double rundungsSpielraum(Punkt p, double S, double k)
{
    const auto sens = sensoren(S);
    const auto d = abstaende(p, S);
    Punkt g[4];
    for (int i = 0; i < 4; ++i)
        g[i] = {(p.x - sens[i].x) / d[i], (p.y - sens[i].y) / d[i]};
    // Rows: gradients of d_j - d_3 for j = 2, 4, 1 (1-based sensors).
    const Punkt zeilen[3] = {{g[1].x - g[2].x, g[1].y - g[2].y},
                             {g[3].x - g[2].x, g[3].y - g[2].y},
                             {g[0].x - g[2].x, g[0].y - g[2].y}};
    double a = 0, b = 0, c = 0; // J^T J = [[a, b], [b, c]]
    for (const auto& z : zeilen) {
        a += z.x * z.x;
        b += z.x * z.y;
        c += z.y * z.y;
    }
    const double spur = a + c;
    const double det = a * c - b * b;
    const double lambdaMin = (spur - std::sqrt(spur * spur - 4.0 * det)) / 2.0;
    // Each difference is off by at most k (two readings, 1/2 each).
    return 2.0 * k * std::sqrt(3.0) / std::sqrt(lambdaMin);
}

// Spread of k x s_i + d_i over the four sensors for a solved position q.
double streuung(const std::array<double, 4>& s, Punkt q, double S, double k)
{
    const auto d = abstaende(q, S);
    double lo = std::numeric_limits<double>::max(), hi = -lo;
    for (int i = 0; i < 4; ++i) {
        const double e = k * s[i] + d[i];
        lo = std::min(lo, e);
        hi = std::max(hi, e);
    }
    return hi - lo;
}

template <typename Loesen>
void inverseCheck(double DSensor, double k, double quantum, Loesen loesen)
{
    const double S = DSensor / 2.0;
    for (int ix = -4; ix <= 4; ++ix)
        for (int iy = -4; iy <= 4; ++iy) {
            // Not on a grid of whole units, so the cuts are exercised.
            const Punkt p{0.15 * S * ix + 0.0123 * S, 0.15 * S * iy - 0.0071 * S};
            auto s = lesungen(p, S, k);

            // Unrounded readings: the solver is the exact inverse of the model, and the
            // solved position explains every reading up to the solver's output step.
            double X = 0, Y = 0;
            loesen(X, Y, s);
            EXPECT_NEAR(X, 100.0 * p.x, 1.0 + 1e-9 * S) << "exact at " << p.x << "," << p.y;
            EXPECT_NEAR(Y, 100.0 * p.y, 1.0 + 1e-9 * S) << "exact at " << p.x << "," << p.y;
            EXPECT_LT(streuung(s, {X / 100.0, Y / 100.0}, S, k), quantum)
                << "exact at " << p.x << "," << p.y;

            // Readings as sent: whole numbers.
            for (auto& v : s)
                v = std::nearbyint(v);
            loesen(X, Y, s);
            const double spielraum = 100.0 * rundungsSpielraum(p, S, k) + 1.0;
            EXPECT_NEAR(X, 100.0 * p.x, spielraum) << "sent at " << p.x << "," << p.y;
            EXPECT_NEAR(Y, 100.0 * p.y, spielraum) << "sent at " << p.x << "," << p.y;
        }
}

TEST_F(LoeserTest, SensorTimesInverseCheck)
{
    const double k = rux::LaufzeitFaktor();
    EXPECT_NEAR(k, 0.3026302494, 1e-10);
    for (double dsensor : {2127.0, 5990.0, 140.0, 290.0, 5914.0}) {
        SCOPED_TRACE(dsensor);
        // Whole-number output: each coordinate within 1/2 of the exact one (0.005 units).
        inverseCheck(dsensor, k, 0.03, [dsensor](double& X, double& Y, const auto& s) {
            TrefferLageBerechnen(X, Y, s[0], s[1], s[2], s[3], 0, 0, dsensor, 0, 0, 0);
        });
    }
}

TEST_F(LoeserTest, CountersInverseCheckForTemperatureAndClock)
{
    for (uint8_t takt : {uint8_t(0), uint8_t(1)})
        for (int16_t temperatur : {int16_t(-20), int16_t(-1), int16_t(0), int16_t(20), int16_t(35)})
            for (int16_t dsensor : {int16_t(2127), int16_t(5990), int16_t(290)}) {
                SCOPED_TRACE(testing::Message() << "Takt " << int(takt) << " T " << temperatur
                                                << " DSensor " << dsensor);
                rux::ZaehlerTakt = takt;
                const double k = (331.5 + 0.6 * temperatur) / (takt == 0 ? 3200.0 : 6400.0);
                inverseCheck(dsensor, k, 0.001, [&](double& X, double& Y, const auto& s) {
                    TrefferLage4Sensoren(X, Y, s[0], s[1], s[2], s[3], 0, 0, dsensor,
                                         temperatur);
                });
            }
}

TEST_F(LoeserTest, FrostTemperatureReadAsWarmMissesTheHit)
{
    // Counters of a hit measured at -15 degrees: solved with -15 the hit is found; with
    // +15 (the sign lost) it lies measurably off.
    rux::ZaehlerTakt = 0;
    const double S = 2127 / 2.0;
    const Punkt p{300.0, -200.0};
    auto s = lesungen(p, S, (331.5 - 9.0) / 3200.0);
    for (auto& v : s)
        v = std::nearbyint(v);
    double X = 0, Y = 0;
    TrefferLage4Sensoren(X, Y, s[0], s[1], s[2], s[3], 0, 0, 2127, -15);
    EXPECT_NEAR(X, 100.0 * p.x, 100.0);
    EXPECT_NEAR(Y, 100.0 * p.y, 100.0);
    TrefferLage4Sensoren(X, Y, s[0], s[1], s[2], s[3], 0, 0, 2127, 15);
    EXPECT_GT(std::hypot(X - 100.0 * p.x, Y - 100.0 * p.y), 1000.0);
}

} // namespace
