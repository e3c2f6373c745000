// Universal targets apart from the window: the line cutter, the zone scoring and the crop
// arithmetic of the background picture.
#include "target/Universal.h"

#include <gtest/gtest.h>

using namespace rux;

namespace {

// ---- line cutter -------------------------------------------------------------------------------

struct FeldFall {
    const char* name;
    const char* zeile;
    // k counts from 1, starting behind the first separator. n is the number of fields the line is
    // cut into, and field n takes the rest of the line.
    int k, n;
    // std::nullopt marks a field that is absent, which is different from an empty string, a field
    // with nothing in it.
    std::optional<QString> feld;
};

class Zeilenschnitt : public ::testing::TestWithParam<FeldFall> {};

TEST_P(Zeilenschnitt, CutsTheField)
{
    const FeldFall& f = GetParam();
    EXPECT_EQ(UniversalZeile(QString::fromUtf8(f.zeile)).Feld(f.k, f.n), f.feld);
}

// A field before the last needs its closing separator: "C;1" cut into 3 has no field 1, while
// "C;;2" has an empty one. The last field may contain separators itself, so field 6 of 6 in the
// long line is "6;7".
INSTANTIATE_TEST_SUITE_P(
    Universal, Zeilenschnitt,
    ::testing::Values(
        FeldFall{"FirstField", "C;1;2;3", 1, 3, QStringLiteral("1")},
        FeldFall{"LastFieldRunsToTheEnd", "L;1;2;3;4;5;6;7", 6, 6, QStringLiteral("6;7")},
        FeldFall{"TextBeforeTheFirstSeparatorIsIgnored", "Circle;5;6", 1, 2, QStringLiteral("5")},
        FeldFall{"BlanksStayInAText", "T;0;0; zwei Worte ;0;720", 3, 5, QStringLiteral(" zwei Worte ")},
        FeldFall{"EmptyField", "C;;2", 1, 2, QStringLiteral("")},
        FeldFall{"FieldWithoutItsClosingSeparator", "C;1", 1, 3, std::nullopt},
        FeldFall{"FieldBeyondTheLine", "C;1;2", 3, 3, std::nullopt},
        FeldFall{"LineWithoutSeparator", "S", 1, 1, std::nullopt}),
    [](const ::testing::TestParamInfo<FeldFall>& i) { return std::string(i.param.name); });

TEST(Universal, LetterValueAndNumbers)
{
    const UniversalZeile z(QStringLiteral("c;12.5abc;x"));
    EXPECT_EQ(z.Buchstabe(), QLatin1Char('C'));
    // Reading stops at the first character that does not belong to the number, so "12.5abc" gives
    // 12.5.
    EXPECT_EQ(z.Zahl(1, 2), 12.5);
    EXPECT_EQ(z.Zahl(2, 2), 0.0) << "a field without a number reads 0";
    EXPECT_EQ(z.Trenner(), 2);
    EXPECT_EQ(UniversalZeile(QStringLiteral("N;a;b")).Wert(), QStringLiteral("a;b"));
    EXPECT_EQ(UniversalZeile(QStringLiteral("Nurname")).Wert(), QStringLiteral("Nurname"));
    // An empty line gives a null character, so the letter can be asked for without checking the
    // length first.
    EXPECT_TRUE(UniversalZeile(QString()).Buchstabe().isNull());
}

// ---- scoring -----------------------------------------------------------------------------------

struct WertungsFall {
    const char* name;
    QStringList zonen;
    double x, y, w;
    bool zoll;
    // std::nullopt means that the zones could not be scored; 0.0 is a valid result, a hit in no
    // zone.
    std::optional<double> wert;
};

void PrintTo(const WertungsFall& f, std::ostream* os)
{
    *os << f.name;
}

class Zonenwertung : public ::testing::TestWithParam<WertungsFall> {};

TEST_P(Zonenwertung, ScoresTheHit)
{
    const WertungsFall& f = GetParam();
    EXPECT_EQ(UniversalZonenWert(f.zonen, f.x, f.y, f.w, f.zoll), f.wert);
}

// The hit at (300, 400) is 500 from the centre, which radius 400 plus 100 just reaches and 400
// plus 99.99 does not. The last zone that is hit decides, even with a lower value. A rectangle is
// reached within 50 beside an edge but not diagonally past a corner, although (1030, 1030) is only
// about 42 from it. One broken zone voids the whole result, including a value found before it. A
// slanted zone with both x equal has no slope and breaks the scoring only if the hit touches it.
INSTANTIATE_TEST_SUITE_P(
    Universal, Zonenwertung,
    ::testing::Values(
        WertungsFall{"NoZonesScoreZero", {}, 0, 0, 0, false, 0.0},
        WertungsFall{"CircleEdgeAtRadiusPlusWIsInside", {"C;0;0;400;7"}, 300, 400, 100, false, 7.0},
        WertungsFall{"CircleJustBeyondRadiusPlusW", {"C;0;0;400;7"}, 300, 400, 99.99, false, 0.0},
        WertungsFall{"LaterZoneWinsEvenWhenLower", {"C;0;0;1000;10", "C;0;0;1000;3"}, 0, 0, 0, false, 3.0},
        WertungsFall{"ZoneThatMissesKeepsTheEarlierValue", {"C;0;0;1000;10", "C;5000;0;10;3"}, 0, 0, 0, false,
                     10.0},
        WertungsFall{"RectangleCornerWithinWIsOutside", {"R;0;0;1000;1000;5"}, 1030, 1030, 50, false, 0.0},
        WertungsFall{"RectangleEdgeWithinWIsInside", {"R;0;0;1000;1000;5"}, 500, 1030, 50, false, 5.0},
        WertungsFall{"RectangleCornersInAnyOrder", {"R;1000;1000;0;0;5"}, 500, 500, 0, false, 5.0},
        WertungsFall{"OnTheSlantedLineOfU", {"U;0;0;1000;1000;4"}, 500, 500, 0, false, 4.0},
        WertungsFall{"OnTheSlantedLineOfD", {"D;0;0;1000;1000;4"}, 500, 500, 0, false, 4.0},
        WertungsFall{"AboveTheLineIsInU", {"U;0;0;1000;1000;4"}, 500, 600, 0, false, 4.0},
        WertungsFall{"AboveTheLineIsNotInD", {"D;0;0;1000;1000;4"}, 500, 600, 0, false, 0.0},
        WertungsFall{"InchCircleOfRadius10000Reaches2540", {"C;0;0;10000;9"}, 2540, 0, 0, true, 9.0},
        WertungsFall{"InchCircleEndsAt2540", {"C;0;0;10000;9"}, 2541, 0, 0, true, 0.0},
        WertungsFall{"InchRectangleIsConverted", {"R;0;0;1000;1000;2"}, 254, 0, 0, true, 2.0},
        WertungsFall{"ValueWithDecimals", {"C;0;0;100;10.5"}, 0, 0, 0, false, 10.5},
        WertungsFall{"FieldsBehindTheValueAreIgnored", {"c;0;0;100;7;99"}, 0, 0, 0, false, 7.0},
        WertungsFall{"OtherLettersAreSkipped", {"X;0;0;100;9", "", "A"}, 0, 0, 0, false, 0.0},
        WertungsFall{"CircleWithTooFewSeparators", {"C;0;0;1000;5", "C;0;0;100"}, 0, 0, 0, false, std::nullopt},
        WertungsFall{"RectangleWithTooFewSeparators", {"R;0;0;1000;1000"}, 5000, 5000, 0, false, std::nullopt},
        WertungsFall{"EntriesAfterTheBrokenOneAreNotExamined", {"R;0;0;1", "C;0;0;1000;5"}, 0, 0, 0, false,
                     std::nullopt},
        WertungsFall{"VerticalSlantedZoneThatTouchesCannotScore", {"U;0;0;0;1000;4"}, 10, 500, 20, false,
                     std::nullopt},
        WertungsFall{"VerticalSlantedZoneOutOfReachIsSkipped", {"D;0;0;0;1000;4", "C;0;0;9000;1"}, 500, 500, 20,
                     false, 1.0}),
    [](const ::testing::TestParamInfo<WertungsFall>& i) { return std::string(i.param.name); });

TEST(Universal, BrokenZoneNamesItsLine)
{
    UniversalWertungsFehler fehler;
    // The first zone contains the hit, as (5, 5) is about 7.07 from its centre and the radius is
    // 10, yet the vertical D zone behind it makes the whole scoring fail. Zeile counts from 0, so
    // 1 is that second entry.
    EXPECT_FALSE(UniversalZonenWert({"C;0;0;10;1", "D;5;0;5;10;2"}, 5, 5, 0, false, &fehler));
    EXPECT_EQ(fehler.Zeile, 1);
    EXPECT_FALSE(fehler.Grund.isEmpty());
}

// ---- background crop ---------------------------------------------------------------------------

void FensterGleich(const ZoomFensterMass& ist, const ZoomFensterMass& soll)
{
    EXPECT_DOUBLE_EQ(ist.Left, soll.Left);
    EXPECT_DOUBLE_EQ(ist.Top, soll.Top);
    EXPECT_DOUBLE_EQ(ist.Width, soll.Width);
    EXPECT_DOUBLE_EQ(ist.Height, soll.Height);
}

struct ZoomFall {
    const char* name;
    UniversalAnsicht ansicht;
    std::optional<ZoomFensterMass> fenster;
};

class Hintergrundzoom : public ::testing::TestWithParam<ZoomFall> {};

// At step 0 the crop moves with the centre: ZentrumY 9350 less half the view, 8500, gives a top of
// 850. Above step 0 a square card moves the other way: its middle position is (17000 - 8000) / 2 =
// 4500, and ZentrumX 4800, 800 beyond half the view, gives 3700. A wide card ignores the centre
// there; its square has the side height * step / levels, 20000 * 2 / 4 = 10000.
TEST_P(Hintergrundzoom, CropWindow)
{
    const ZoomFall& f = GetParam();
    const std::optional<ZoomFensterMass> w = UniversalZoomFenster(f.ansicht);
    // Stops unless both are present or both absent, so f.fenster can be dereferenced whenever w
    // holds a value.
    ASSERT_EQ(w.has_value(), f.fenster.has_value());
    if (w)
        FensterGleich(*w, *f.fenster);
}

// UniversalAnsicht: ZoomIndex, ZentrumX, ZentrumY, SichtBreite, window scale w x h, card w x h,
// ZoomLevels.
INSTANTIATE_TEST_SUITE_P(
    Universal, Hintergrundzoom,
    ::testing::Values(
        ZoomFall{"HomeCropOfAnOddWidthStartsAtMinusHalf",
                 {0, 8500, 8500, 17001, 17001, 17001, 17001, 25000, 0}, ZoomFensterMass{-0.5, -0.5, 17001, 17001}},
        ZoomFall{"TallCardShowsItsTopSquare", {0, 8500, 8500, 17000, 17000, 17000, 17000, 25000, 0},
                 ZoomFensterMass{0, 0, 17000, 17000}},
        ZoomFall{"VerticalPanMovesTheCropVertically", {0, 8500, 9350, 17000, 17000, 17000, 17000, 17000, 0},
                 ZoomFensterMass{0, 850, 17000, 17000}},
        ZoomFall{"WideCardAboveStepZeroShowsTheMiddleSquare", {2, 1234, 5678, 8000, 8000, 8000, 30000, 20000, 4},
                 ZoomFensterMass{10000, 5000, 10000, 10000}},
        ZoomFall{"WideCardSquareIsRoundedDown", {1, 0, 0, 8000, 8000, 8000, 30000, 20001, 3},
                 ZoomFensterMass{11666, 6667, 6667, 6667}},
        ZoomFall{"WideCardWithoutZoomLevelsStops", {1, 4000, 4000, 8000, 8000, 8000, 30000, 20000, 0},
                 std::nullopt},
        ZoomFall{"SquareCardAboveStepZeroCentresTheView", {1, 4000, 4000, 8000, 8000, 8000, 17000, 17000, 0},
                 ZoomFensterMass{4500, 4500, 8000, 8000}},
        ZoomFall{"SquareCardAboveStepZeroMovesAgainstThePan", {1, 4800, 3500, 8000, 8000, 8000, 17000, 17000, 0},
                 ZoomFensterMass{3700, 5000, 8000, 8000}}),
    [](const ::testing::TestParamInfo<ZoomFall>& i) { return std::string(i.param.name); });

struct RueckFall {
    const char* name;
    double zentrumX, zentrumY;
    ZoomFensterMass fenster;
};

class Hintergrundpan : public ::testing::TestWithParam<RueckFall> {};

TEST_P(Hintergrundpan, CropWindowAfterAPanStep)
{
    const RueckFall& f = GetParam();
    // The last zoom left a square of 8000 on a card of 17000; the view is 8000 wide.
    const UniversalAnsicht a{1, f.zentrumX, f.zentrumY, 8000, 8000, 8000, 17000, 17000, 0};
    FensterGleich(UniversalRueckFenster({4500, 4500, 8000, 8000}, a), f.fenster);
}

// Half the square is 4000, so the edges start as 4000 + ZentrumX and 4000 - ZentrumY: (2000, 1000)
// gives 6000 and 3000. A top of -500 becomes 1 and adds 500 to the height, while a left of -1000
// becomes 1 with the width unchanged. At ZentrumX 6000 the right edge would reach 18000, so left
// is 17000 - 8000 - 1 = 8999.
INSTANTIATE_TEST_SUITE_P(
    Universal, Hintergrundpan,
    ::testing::Values(
        RueckFall{"EdgesFromTheCentre", 2000, 1000, {6000, 3000, 8000, 8000}},
        RueckFall{"TopAboveOneGrowsTheHeight", 2000, 4500, {6000, 1, 8000, 8500}},
        RueckFall{"TopExactlyOneStays", 2000, 3999, {6000, 1, 8000, 8000}},
        RueckFall{"LeftOfOneOrLessIsOne", -5000, 1000, {1, 3000, 8000, 8000}},
        RueckFall{"RightEdgeIsPulledBackOneUnit", 6000, 1000, {8999, 3000, 8000, 8000}}),
    [](const ::testing::TestParamInfo<RueckFall>& i) { return std::string(i.param.name); });

// The longer side of the crop fills 9000; the other is scaled by the same factor and centred
// behind the offset of 500. For 2000 x 1000 the height is 4500 and y is 500 + (9000 - 4500) / 2 =
// 2750.
TEST(Universal, CropIsFittedWithItsProportions)
{
    // Twice as wide as high: the full side in width, centred vertically.
    EXPECT_EQ(UniversalEinpassen(9000, 500, {0, 0, 2000, 1000}), QRectF(500, 2750, 9000, 4500));
    // Twice as high as wide: the full side in height, centred horizontally.
    EXPECT_EQ(UniversalEinpassen(9000, 500, {0, 0, 1000, 2000}), QRectF(2750, 500, 4500, 9000));
    EXPECT_EQ(UniversalEinpassen(9000, 500, {0, 0, 1000, 1000}), QRectF(500, 500, 9000, 9000));
    // A crop without width or height has no proportions to keep, so no rectangle comes back.
    EXPECT_FALSE(UniversalEinpassen(9000, 500, {0, 0, 0, 1000}));
    EXPECT_FALSE(UniversalEinpassen(9000, 500, {0, 0, 1000, 0}));
}

} // namespace
