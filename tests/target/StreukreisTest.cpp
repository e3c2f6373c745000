// Smallest enclosing circle of a group of shots: the cases that decide between the
// farthest pair and the triples, the 0.01 tolerance, and the fast search against the
// exhaustive one.
#include "target/Streukreis.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <ostream>
#include <random>
#include <string>
#include <vector>

using namespace rux;

namespace {

// Compares the fast search for the smallest circle round a group of shots with known results and
// with the exhaustive search, down to the last bit. Schnell and Erschoepfend run the two searches
// on the same shots and return this record, which Bitgleich compares and the stream operator
// prints on failure. Hand-made groups settle the edge cases, the geometry helpers are tested
// singly, and random sets cover ties, rounding and large groups. The fast search remembers answers
// between calls, so StreukreisSpeicherLeeren must run wherever a fresh computation is meant.
struct Ergebnis {
    float RangeX = 0, RangeY = 0, Radius = 0, X = 0, Y = 0;
};

// Passes the number of shots after the start 0, unlike CircleFromFarthestPair below, which is
// given the last index.
Ergebnis Schnell(const std::vector<float>& x, const std::vector<float>& y)
{
    Ergebnis e;
    CalcDispersionCircle(x.data(), y.data(), 0, static_cast<int>(x.size()), e.RangeX, e.RangeY, e.Radius, e.X, e.Y);
    return e;
}

// Takes the same arguments as Schnell, so any difference between the results comes from the search
// itself.
Ergebnis Erschoepfend(const std::vector<float>& x, const std::vector<float>& y)
{
    Ergebnis e;
    CalcDispersionCircleExhaustive(x.data(), y.data(), 0, static_cast<int>(x.size()), e.RangeX, e.RangeY, e.Radius,
                                   e.X, e.Y);
    return e;
}

// Stricter than ==, which would take 0 and -0 as equal and would never match two NaNs. All five
// values must agree, the ranges included.
bool Bitgleich(const Ergebnis& a, const Ergebnis& b)
{
    const auto bits = [](float f) { return std::bit_cast<uint32_t>(f); };
    return bits(a.RangeX) == bits(b.RangeX) && bits(a.RangeY) == bits(b.RangeY) && bits(a.Radius) == bits(b.Radius)
        && bits(a.X) == bits(b.X) && bits(a.Y) == bits(b.Y);
}

// Must stay in the namespace of Ergebnis, where the test macros find it when they stream a result
// into a message.
std::ostream& operator<<(std::ostream& o, const Ergebnis& e)
{
    return o << "centre (" << e.X << ", " << e.Y << ") radius " << e.Radius << " ranges " << e.RangeX << ", "
             << e.RangeY;
}

// ---- the edge cases -----------------------------------------------------------------------

struct Fall {
    // Becomes the test's name, so only letters and digits are allowed.
    const char* name;
    std::vector<float> x, y;
    // The expected centre and radius, worked out by hand.
    float cx, cy, r;
};

// GoogleTest finds this by the argument's type and prints the case by name; otherwise it would
// dump the struct's bytes.
void PrintTo(const Fall& f, std::ostream* o)
{
    *o << f.name;
}

class StreukreisFall : public ::testing::TestWithParam<Fall> {
protected:
    // Without this a case could be answered from the memory of an earlier one.
    void SetUp() override { StreukreisSpeicherLeeren(); }
};

TEST_P(StreukreisFall, CircleAndReference)
{
    const Fall& f = GetParam();
    const Ergebnis e = Schnell(f.x, f.y);
    // The tolerance of 0.001 allows for rounded expectations yet is far below the 0.02 by which
    // the centre moves in ThirdShot002OutsideMakesTheTriple.
    EXPECT_NEAR(e.X, f.cx, 1e-3) << e;
    EXPECT_NEAR(e.Y, f.cy, 1e-3) << e;
    EXPECT_NEAR(e.Radius, f.r, 1e-3) << e;
    const Ergebnis ref = Erschoepfend(f.x, f.y);
    // The expected values alone would let a small deviation through; against the reference none is
    // allowed.
    EXPECT_TRUE(Bitgleich(e, ref)) << e << " / reference " << ref;
}

// Half the diagonal of a square with sides of 1000, about 707.107.
const float Diagonale = static_cast<float>(std::sqrt(2e6) / 2);

// For the acute triangle the centre lies at y = (800² - 500²) / (2 * 800) = 243.75, and the radius
// is 800 - 243.75 = 556.25. The three ThirdShot cases start from a pair with radius 500: a third
// shot 0.005 or 0.0095 outside leaves that circle as it is, while one 0.02 outside calls for the
// circle through all three, whose centre moves up by 0.02.
INSTANTIATE_TEST_SUITE_P(
    Gruppen, StreukreisFall,
    ::testing::Values(
        Fall{"OneShot", {12.5f}, {-7}, 12.5f, -7, 0},
        Fall{"TwoShotsAreTheDiameter", {0, 300}, {0, 400}, 150, 200, 250},
        Fall{"StraightLineTakesTheOutermost", {50, 0, 300, 100}, {50, 0, 300, 100}, 150, 150,
             static_cast<float>(std::sqrt(180000.0) / 2)},
        Fall{"ObtuseTriangleOnItsLongestSide", {0, 1000, 400}, {0, 0, 100}, 500, 0, 500},
        Fall{"RightTriangleOnItsHypotenuse", {0, 600, 0}, {0, 0, 800}, 300, 400, 500},
        Fall{"AcuteTriangleThroughAllThree", {0, 1000, 500}, {0, 0, 800}, 500, 243.75f, 556.25f},
        Fall{"ThirdShot0005OutsideCountsAsInside", {-500, 500, 0}, {0, 0, 500.005f}, 0, 0, 500},
        Fall{"ThirdShot001OutsideCountsAsInside", {-500, 500, 0}, {0, 0, 500.0095f}, 0, 0, 500},
        Fall{"ThirdShot002OutsideMakesTheTriple", {-500, 500, 0}, {0, 0, 500.02f}, 0, 0.02f, 500},
        Fall{"SquareCornersOnTheDiagonal", {0, 1000, 1000, 0}, {0, 0, 1000, 1000}, 500, 500, Diagonale},
        Fall{"AllShotsAtOnePoint", {123, 123, 123}, {456, 456, 456}, 123, 456, 0},
        Fall{"DuplicatesOfATriangle", {0, 1000, 0, 500, 1000, 500}, {0, 0, 0, 800, 0, 800}, 500, 243.75f,
             556.25f}),
    [](const ::testing::TestParamInfo<Fall>& i) { return std::string(i.param.name); });

TEST(Streukreis, PointInsideUpToOneHundredthOutside)
{
    struct {
        float px;
        bool drin;
    } faelle[] = {{100, true}, {100.005f, true}, {100.0099f, true}, {100.011f, false}, {-100.02f, false}};
    // The circle has radius 100 about the origin, so the limit is 100.01; the negative point shows
    // that the distance counts and not the signed coordinate.
    for (const auto& f : faelle)
        EXPECT_EQ(PunktImKreis(f.px, 0, 0, 0, 100), f.drin) << f.px;
}

TEST(Streukreis, RangesAreLargestLessSmallest)
{
    StreukreisSpeicherLeeren();
    const Ergebnis e = Schnell({-300, 200, 50}, {10, -40, 70});
    // 200 - (-300) = 500 across and 70 - (-40) = 110 in height.
    EXPECT_EQ(e.RangeX, 500);
    EXPECT_EQ(e.RangeY, 110);
    float lo = 0, hi = 0;
    const float a[] = {5, 3, 9, 1, 9};
    // Looks at the elements 1 to 3, which are 3, 9 and 1. The smallest sits at index 3, so leaving
    // that one out would give 3.
    GetMinMax(a, 1, 3, lo, hi);
    EXPECT_EQ(lo, 1);
    EXPECT_EQ(hi, 9);
}

TEST(Streukreis, LineFormsAndTheirIntersection)
{
    // Horizontal: kind 0 with m -1; any other: x = m*y + b.
    const StreuLinie h = LineThroughPoints({0, 5}, {10, 5});
    EXPECT_EQ(h.Art, 0);
    EXPECT_EQ(h.m, -1);
    EXPECT_EQ(h.b, 5);
    // From (2, 1) to (4, 2) x grows by 2 for each step of 1 in y, so m = 2, and b = 4 - 2 * 2 = 0.
    const StreuLinie s = LineThroughPoints({4, 2}, {2, 1});
    EXPECT_EQ(s.Art, 1);
    EXPECT_EQ(s.m, 2);
    EXPECT_EQ(s.b, 0);
    // Perpendicular to a horizontal is vertical (kind 1, m 0) and the other way round.
    const StreuLinie v = PerpendicularLine({3, 5}, h);
    EXPECT_EQ(v.Art, 1);
    EXPECT_EQ(v.m, 0);
    EXPECT_EQ(v.b, 3);
    const StreuLinie w = PerpendicularLine({3, 7}, v);
    EXPECT_EQ(w.Art, 0);
    EXPECT_EQ(w.b, 7);
    // Every pairing of the forms meets where the lines cross.
    const StreuLinie schraeg = PerpendicularLine({0, 0}, s);  // x = -0.5 y
    struct {
        StreuLinie a, b;
        float x, y;
    } faelle[] = {{h, v, 3, 5}, {v, h, 3, 5}, {schraeg, h, -2.5f, 5}, {h, schraeg, -2.5f, 5},
                  {schraeg, v, 3, -6}, {v, schraeg, 3, -6}, {schraeg, s, 0, 0}};
    // The mixed pairs are asked in both orders, because the kind of either line can decide how the
    // crossing is worked out. Example: x = -0.5 y meets x = 3 at y = -6.
    for (const auto& f : faelle) {
        const StreuPunkt p = IntersectLines(f.a, f.b);
        EXPECT_FLOAT_EQ(p.x, f.x);
        EXPECT_FLOAT_EQ(p.y, f.y);
    }
}

TEST(Streukreis, CoincidentOrCollinearTriplesHaveNoCircle)
{
    // Points 0 and 1 coincide, 0, 2 and 3 lie on the diagonal, and 4 stands off it; the calls
    // below pick their triples by index.
    const float x[] = {0, 0, 100, 200, 0};
    const float y[] = {0, 0, 100, 200, 300};
    float cx = 7, cy = 7;
    bool ok = true;
    CircleFromThreePoints(x, y, 0, 1, 4, cx, cy, ok);
    EXPECT_FALSE(ok) << "two equal points";
    // Set back to true before each call, so that a false can only come from that call.
    ok = true;
    CircleFromThreePoints(x, y, 0, 2, 3, cx, cy, ok);
    EXPECT_FALSE(ok) << "collinear";
    ok = true;
    CircleFromThreePoints(x, y, 0, 2, 4, cx, cy, ok);
    EXPECT_TRUE(ok);
    // Equally far from (0, 0) and (0, 300) means y = 150; the same distance to (100, 100) then
    // gives x = -50.
    EXPECT_FLOAT_EQ(cx, -50);
    EXPECT_FLOAT_EQ(cy, 150);
}

TEST(Streukreis, RepeatedQuestionGetsTheSameAnswerAChangedShotANewOne)
{
    StreukreisSpeicherLeeren();
    std::vector<float> x{0, 1000, 500}, y{0, 0, 800};
    const Ergebnis a = Schnell(x, y);
    EXPECT_TRUE(Bitgleich(Schnell(x, y), a));
    // Changed in place, with the same addresses and the same count: only a comparison of the
    // coordinates themselves can tell that the remembered answer no longer fits.
    y[2] = 300;
    const Ergebnis b = Schnell(x, y);
    EXPECT_FLOAT_EQ(b.Radius, 500) << "now obtuse";
    // A fourth shot changes the count while the earlier coordinates stay, so a match on the
    // leading shots alone must not be enough.
    x.push_back(500);
    y.push_back(800);
    EXPECT_TRUE(Bitgleich(Schnell(x, y), Erschoepfend(x, y)));
}

// ---- the fast search against the exhaustive one -----------------------------------------

enum class Streuung { Flaeche, Gruppe, Kreis, KreisGerundet, KreisFern, Raster, Wenige };

// One kind of random set. With anzahl 0 the size runs through 3 to 30 from set to set; otherwise
// every set has that many shots. saetze is the number of sets.
struct Satz {
    const char* name;
    Streuung art;
    int anzahl;
    int saetze;
};

void PrintTo(const Satz& s, std::ostream* o)
{
    *o << s.name;
}

// Replaces x and y by n random shots of the given kind. The generator is passed by reference and
// runs on, so successive sets differ while the whole sequence repeats from run to run.
void Erzeugen(Streuung art, int n, std::mt19937& g, std::vector<float>& x, std::vector<float>& y)
{
    x.clear();
    y.clear();
    std::uniform_real_distribution<float> flaeche(-5000, 5000);
    std::normal_distribution<float> gruppe(0, 300);
    std::uniform_real_distribution<double> winkel(0, 2 * M_PI);
    std::uniform_int_distribution<int> raster(-4, 4);
    std::uniform_int_distribution<int> wenige(0, 3);
    // The middle of the set, within 1000 of the origin on each axis. It is drawn for the kinds
    // that don't use it too, so moving it into the cases would change their random sets.
    const float mx = flaeche(g) / 5, my = flaeche(g) / 5;
    for (int i = 0; i < n; ++i) {
        switch (art) {
        case Streuung::Flaeche:
            // x and y are drawn in separate statements, which fixes the order in which the
            // generator is used.
            x.push_back(flaeche(g));
            y.push_back(flaeche(g));
            break;
        case Streuung::Gruppe:
            // Shot positions as the record stores them: two decimals.
            x.push_back(std::round((mx + gruppe(g)) * 100) / 100);
            y.push_back(std::round((my + gruppe(g)) * 100) / 100);
            break;
        case Streuung::Kreis: {
            // On one circle, so many triples give the same circle within the tolerance.
            const double w = winkel(g);
            x.push_back(static_cast<float>(mx + 1500 * std::cos(w)));
            y.push_back(static_cast<float>(my + 1500 * std::sin(w)));
            break;
        }
        case Streuung::KreisGerundet: {
            // On one circle as the record stores the shots (two decimals): each lies up
            // to 0.007 off it, so many circles leave a shot out by little more than the
            // tolerance.
            const double w = winkel(g);
            x.push_back(static_cast<float>(std::round((mx + 1500 * std::cos(w)) * 100) / 100));
            y.push_back(static_cast<float>(std::round((my + 1500 * std::sin(w)) * 100) / 100));
            break;
        }
        // Near 40000 neighbouring floats are about 0.004 apart, a good third of the 0.01
        // tolerance.
        case Streuung::KreisFern: {
            // Far from the centre of the target, where a float step is coarse.
            const double w = winkel(g);
            x.push_back(static_cast<float>(std::round((40000 + mx + 900 * std::cos(w)) * 100) / 100));
            y.push_back(static_cast<float>(std::round((-30000 + my + 900 * std::sin(w)) * 100) / 100));
            break;
        }
        // 9 x 9 places, so large sets contain the same point several times.
        case Streuung::Raster:
            // Few places, many repeats: equal circles and equal points throughout.
            x.push_back(static_cast<float>(250 * raster(g)));
            y.push_back(static_cast<float>(250 * raster(g)));
            break;
        // Only 4 x 4 places: a set of 150 shots is bound to repeat them many times over.
        case Streuung::Wenige:
            x.push_back(static_cast<float>(100 * wenige(g)));
            y.push_back(static_cast<float>(100 * wenige(g)));
            break;
        }
    }
}

// Has no SetUp of its own, because the test must empty the memory between its two runs on each set
// anyway.
class StreukreisVergleich : public ::testing::TestWithParam<Satz> {};

TEST_P(StreukreisVergleich, FastSearchEqualsTheExhaustiveBitForBit)
{
    const Satz& s = GetParam();
    // The seed depends only on size and kind, so the set number in a failure message leads to the
    // same shots again in the next run.
    std::mt19937 g(20261216u + static_cast<unsigned>(s.anzahl) * 31u + static_cast<unsigned>(s.art));
    std::vector<float> x, y;
    int dreier = 0;
    for (int k = 0; k < s.saetze; ++k) {
        // For example, k = 27 gives 30 shots and k = 28 starts again with 3.
        const int n = s.anzahl > 0 ? s.anzahl : 3 + k % 28;
        Erzeugen(s.art, n, g, x, y);
        const Ergebnis ref = Erschoepfend(x, y);
        // In the lanes this processor takes, and in four (as without AVX2).
        for (const bool vier : {false, true}) {
            StreukreisVierSpuren(vier);
            // The second run asks about the same shots as the first; without emptying, it would
            // get the remembered answer and the four lanes would go untested.
            StreukreisSpeicherLeeren();
            const Ergebnis e = Schnell(x, y);
            // Switched back before the assertion, since a failing ASSERT leaves the test at once
            // and the setting would carry over into later ones.
            StreukreisVierSpuren(false);
            ASSERT_TRUE(Bitgleich(e, ref)) << "set " << k << " of " << n << " shots" << (vier ? ", four lanes" : "")
                                           << ": " << e << " / reference " << ref;
        }
        // Count the sets the farthest pair does not settle: the triple search was tested.
        float cx = 0, cy = 0, r = 0;
        bool paar = true;
        // Takes the index of the last shot, n - 1. Only paar is used, which tells whether the
        // farthest pair's circle already holds the group.
        CircleFromFarthestPair(x.data(), y.data(), 0, n - 1, cx, cy, r, paar);
        dreier += paar ? 0 : 1;
    }
    if (s.art != Streuung::Raster && s.art != Streuung::Wenige) {
        // Whole-number division: of 300 sets at least 76 must need the triples, of 6 at least 2,
        // and a single set must need them itself. The two kinds with few places are exempt.
        EXPECT_GT(dreier, s.saetze / 4) << "most sets need the triple search";
    }
}

// The number of sets falls as the groups grow, because 30 shots hold 4060 triples, 60 hold 34220
// and 150 already 551300.
INSTANTIATE_TEST_SUITE_P(Zufall, StreukreisVergleich,
                         ::testing::Values(Satz{"SpreadSmallSets", Streuung::Flaeche, 0, 300},
                                           Satz{"GroupSmallSets", Streuung::Gruppe, 0, 300},
                                           Satz{"CircleSmallSets", Streuung::Kreis, 0, 200},
                                           Satz{"RoundedCircleSmallSets", Streuung::KreisGerundet, 0, 200},
                                           Satz{"FarCircleSmallSets", Streuung::KreisFern, 0, 200},
                                           Satz{"GridWithTies", Streuung::Raster, 0, 300},
                                           Satz{"FewPlacesWithTies", Streuung::Wenige, 0, 300},
                                           Satz{"Spread60", Streuung::Flaeche, 60, 12},
                                           Satz{"Group60", Streuung::Gruppe, 60, 12},
                                           Satz{"Grid60", Streuung::Raster, 60, 12},
                                           Satz{"Spread150", Streuung::Flaeche, 150, 1},
                                           Satz{"Group150", Streuung::Gruppe, 150, 1},
                                           // Every triple gives nearly the same circle: the
                                           // worst case of the search.
                                           Satz{"Circle60", Streuung::Kreis, 60, 6},
                                           Satz{"Circle150", Streuung::Kreis, 150, 1},
                                           Satz{"RoundedCircle60", Streuung::KreisGerundet, 60, 6},
                                           Satz{"RoundedCircle150", Streuung::KreisGerundet, 150, 2},
                                           Satz{"FarCircle150", Streuung::KreisFern, 150, 1},
                                           Satz{"FewPlaces150", Streuung::Wenige, 150, 1}),
                         [](const ::testing::TestParamInfo<Satz>& i) { return std::string(i.param.name); });

} // namespace
