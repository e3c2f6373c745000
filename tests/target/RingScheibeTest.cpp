// Ring target drawing: what is drawn, in which state, and how it looks on the pixels.
#include "ScheibeTestHilfe.h"

using namespace rux;
using ruxtest::ScheibeTest;

namespace {

// Redraws the target view through the fixture and checks the outcome in two ways: by the recorded
// drawing calls, each holding the colours, fill and font it was drawn with, and by single pixels
// of the finished picture. A test sets up the target, the view or a shot, calls Zeichnen and then
// filters the record by kind, radius or text. The order of the record matters: front() was drawn
// first, back() last and so on top. Recorded colours hold red in the lowest byte, so 0xFF is red
// and 0xFFFF00 is cyan.
constexpr uint32_t Hell = SystemFarbeInfoHintergrund;

TEST_F(ScheibeTest, DefaultTargetRingsNumbersAndColours)
{
    Zeichnen();
    // Ring n has the radius 25 + (10 - n) * 250, so these are the ten (25) out to ring 4 (1525).
    // back() is used because a radius can occur twice, as 1525 does below.
    for (int r = 25; r <= 1525; r += 250) {
        const auto k = Kreise(r);
        ASSERT_FALSE(k.empty()) << r;
        EXPECT_EQ(k.back().zustand.ForeColor, Hell) << r;
    }
    // Rings 3, 2 and 1 lie outside the aiming area; exactly one circle each shows that the inner
    // pass leaves them alone.
    for (int r : {1775, 2025, 2275}) {
        const auto k = Kreise(r);
        ASSERT_EQ(k.size(), 1u) << r;
        EXPECT_EQ(k[0].zustand.ForeColor, 0u) << r;
        EXPECT_EQ(k[0].zustand.FillStyle, Zeichnung::Transparent) << r;
    }
    // The aiming area: a black disc; the ring 1525 is its edge, drawn by the inner pass.
    const auto spiegel = Kreise(1525);
    // The filled disc has to come before the edge line; the other way round it would cover the
    // ring.
    ASSERT_EQ(spiegel.size(), 2u);
    EXPECT_EQ(spiegel[0].zustand.FillStyle, Zeichnung::Voll);
    EXPECT_EQ(spiegel[0].zustand.FillColor, 0u);

    for (int n = 1; n <= 8; ++n) {
        const auto t = Texte(QString::number(n));
        // The band of 3 lies outside the aiming area's edge: numbered by both passes.
        ASSERT_EQ(t.size(), n == 3 ? 8u : 4u) << n;
        // Ring 4 is the outermost one inside the aiming area, so 4 to 8 are light and 1 to 3
        // black.
        const uint32_t farbe = n >= 4 ? Hell : 0u;
        EXPECT_EQ(t.back().zustand.ForeColor, farbe) << n;
    }
    EXPECT_EQ(Texte(QStringLiteral("3")).front().zustand.ForeColor, Hell) << "first in the inner colour";
    // RingMax is 8, so the inner bands stay without a number.
    EXPECT_TRUE(Texte(QStringLiteral("9")).empty());
    EXPECT_TRUE(Texte(QStringLiteral("0")).empty());

    // After the margin mask: line width 1, black, transparent.
    EXPECT_EQ(Scheibe().Bild.DrawWidth, 1);
    EXPECT_EQ(Scheibe().Bild.ForeColor, 0u);
    EXPECT_EQ(Scheibe().Bild.FillStyle, Zeichnung::Transparent);
}

TEST_F(ScheibeTest, NumbersStandRightBelowLeftAndAboveTheCentre)
{
    Zeichnen();
    const auto eins = Texte(QStringLiteral("1"));
    ASSERT_EQ(eins.size(), 4u);
    // The 1 stands in the middle of its band, between ring 2 (2025) and ring 1 (2275), at 2150.
    const double d = 2025 + 125;
    // Measured after the drawing, so the expected places hold only while the font left behind is
    // the one the ring numbers were drawn with.
    const double w = Scheibe().Bild.TextWidth(QStringLiteral("1"));
    const double h = Scheibe().Bild.TextHeight(QStringLiteral("1"));
    EXPECT_NEAR(eins[0].x1, ZentrumX + d - 0.45 * w, 1e-6);
    EXPECT_NEAR(eins[0].y1, ZentrumY - 0.5 * h, 1e-6);
    EXPECT_NEAR(eins[1].y1, ZentrumY + d - 0.5 * h, 1e-6) << "below";
    EXPECT_NEAR(eins[2].x1, ZentrumX - d - 0.45 * w, 1e-6) << "left";
    EXPECT_NEAR(eins[3].y1, ZentrumY - d - 0.5 * h, 1e-6) << "above";
}

// One target id and the fill colour expected for the aiming area; name becomes part of the test's
// name, so it may hold only letters and digits.
struct KennFall {
    const char* name;
    const char* kenn;
    uint32_t farbe;
};

class AimingAreaColour : public ScheibeTest, public ::testing::WithParamInterface<KennFall> {};

TEST_P(AimingAreaColour, ByTheTargetId)
{
    AktScheibe.KennNummer = QString::fromLatin1(GetParam().kenn);
    Zeichnen();
    const auto k = Kreise(1525);
    ASSERT_FALSE(k.empty());
    // front() is the filled disc; the ring line of the same radius follows it.
    EXPECT_EQ(k.front().zustand.FillColor, GetParam().farbe);
}

// "#01" gives the same red as "#1", so a leading zero does not count, while "#12" stays black, so
// its first digit alone does not decide. Without the "#" a digit has no effect.
INSTANTIATE_TEST_SUITE_P(
    Kennung, AimingAreaColour,
    ::testing::Values(KennFall{"HashOne", "#1", 0xFFu}, KennFall{"HashZeroOne", "#01", 0xFFu},
                      KennFall{"HashTwelve", "#12", 0u}, KennFall{"HashLetter", "#A", 0u},
                      KennFall{"NoHash", "7", 0u}, KennFall{"HashSeven", "#7", 0xFFFFFFu},
                      KennFall{"HashSix", "#6", 0xFFFF00u}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ScheibeTest, KindFiveIsABlackDiscWithInvertedRings)
{
    AktScheibe.ScheibenArt = 5;
    Zeichnen();
    // The black disc reaches out to ring 1, so this radius appears twice: first the fill, then the
    // ring line on it.
    const auto aussen = Kreise(2275);
    ASSERT_EQ(aussen.size(), 2u);
    EXPECT_EQ(aussen[0].zustand.FillColor, 0u);
    EXPECT_EQ(aussen[0].zustand.FillStyle, Zeichnung::Voll);
    EXPECT_EQ(aussen[1].zustand.ForeColor, Hell) << "outer rings in the light colour";
    EXPECT_EQ(Kreise(1525).front().zustand.FillColor, Hell) << "aiming area light";
    EXPECT_EQ(Kreise(275).back().zustand.ForeColor, 0u) << "rings inside it black";
    EXPECT_EQ(Texte(QStringLiteral("5")).back().zustand.ForeColor, 0u);
    EXPECT_EQ(Texte(QStringLiteral("1")).back().zustand.ForeColor, Hell);
}

TEST_F(ScheibeTest, NoRingNumbersWhenNoSizeFits)
{
    // A band one unit wide holds no digit at any font size; the numbers are then left out, not
    // drawn over each other.
    AktScheibe.Ringbreite = 1;
    Zeichnen();
    EXPECT_TRUE(Auswahl(Art::Text, [](const Primitiv& p) { return !p.text.isEmpty() && p.text.at(0).isDigit(); })
                    .empty());
    EXPECT_EQ(Scheibe().Bild.FontSize(), 60);
}

TEST_F(ScheibeTest, RingMinAboveRingMaxPrintsNoNumbers)
{
    AktScheibe.RingMin = 9;
    AktScheibe.RingMax = 2;
    Zeichnen();
    EXPECT_TRUE(Auswahl(Art::Text).empty());
}

TEST_F(ScheibeTest, NumberSizeGrowsWithTheZoom)
{
    Zeichnen();
    const double voll = Texte(QStringLiteral("1")).front().zustand.FontSize;
    // A visible width of 3000 in place of 17000 magnifies the target; the number size follows but
    // stays within 60.
    Ansicht(3000);
    Zeichnen();
    const double gezoomt = Texte(QStringLiteral("1")).front().zustand.FontSize;
    EXPECT_GT(gezoomt, voll);
    EXPECT_LE(gezoomt, 60);
}

TEST_F(ScheibeTest, SightingMarkOnlyWhileSighting)
{
    // Green reads the same in both byte orders, so the recorded value and the pixel can be
    // compared directly.
    LinienEinstellungen.FarbeDerProbeEcke = 0x00FF00;
    Zeichnen();
    EXPECT_TRUE(Auswahl(Art::Linie).empty());

    AktScheibe.Probe = -1;
    Zeichnen();
    const auto linien = Auswahl(Art::Linie);
    ASSERT_FALSE(linien.empty());
    EXPECT_EQ(linien.front().zustand.DrawWidth, 25);
    EXPECT_EQ(linien.front().zustand.ForeColor, 0x00FF00u);
    // Its legs are a fifth of the field along the top and the right edge.
    const double fuenftel = ScheibenFeld / 5.0;
    EXPECT_EQ(linien.front().x1, std::floor(4 * fuenftel + RandBreite));
    // The leg is cut down to a whole multiple of 25, the line width: a leg of 3060 would end at
    // 3050.
    EXPECT_EQ(linien[linien.size() - 2].y2 - RandBreite, std::floor(fuenftel) - std::fmod(std::floor(fuenftel), 25));
    // A point inside the triangle near the top right corner, and one outside it.
    const double rechts = RandBreite + ScheibenFeld;
    // Distances from the corner add up to 600 here, less than a leg. The second point lies inside
    // the square over the legs but beyond the slanting side, so a filled square would fail.
    EXPECT_EQ(Pixel(rechts - 300, RandBreite + 300), QColor(0, 255, 0));
    EXPECT_NE(Pixel(rechts - fuenftel + 200, RandBreite + fuenftel - 200), QColor(0, 255, 0));
}

TEST_F(ScheibeTest, PixelsOfTheScreenDrawing)
{
    Schuss(1000, 1000, 8.1f);
    Zeichnen();
    EXPECT_EQ(Pixel(ZentrumX, ZentrumY + 800), QColor(0, 0, 0)) << "aiming area";
    EXPECT_EQ(Pixel(ZentrumX + 2150, ZentrumY + 100), QColor(255, 255, 225)) << "between two outer rings";
    EXPECT_EQ(Pixel(100, 100), QColor(212, 208, 200)) << "margin";
    // Shot positions count upwards, picture positions downwards, hence the minus for y.
    EXPECT_EQ(Pixel(ZentrumX + 1000, ZentrumY - 1000), QColor(255, 0, 0)) << "newest hit";
}

TEST_F(ScheibeTest, PrintModeIsWhiteWithAFrame)
{
    // The flag sits on the one shared window; the fixture's TearDown clears it, also after a
    // failed assertion.
    Scheibe().Ausdruck = true;
    Schuss(1000, 1000, 8.1f);
    Zeichnen();
    EXPECT_EQ(Pixel(100, 100), QColor(255, 255, 255)) << "margin";
    EXPECT_EQ(Pixel(ZentrumX + 2150, ZentrumY + 100), QColor(255, 255, 255));
    EXPECT_EQ(Kreise(275).back().zustand.DrawWidth, 2);
    EXPECT_TRUE(Texte(QStringLiteral("5")).back().zustand.FontBold);
    EXPECT_EQ(Texte(QStringLiteral("5")).back().zustand.ForeColor, 0xFFFFFFu) << "white inside the black area";
    // Shot numbers carry a leading blank, which keeps them apart from the ring number "1" in the
    // exact text match.
    EXPECT_TRUE(Texte(QStringLiteral(" 1")).empty()) << "no shot numbers";
    const auto rahmen = Auswahl(Art::Rahmen);
    ASSERT_EQ(rahmen.size(), 2u);
    EXPECT_EQ(rahmen[1].x2, SichtBreite);
}

TEST_F(ScheibeTest, NumberedTenInTheCentre)
{
    AktScheibe.InnenZehnerRingStyle = 1;
    AktScheibe.RingMax = 10;
    AktScheibe.ZehnerRadius = 250;
    Zeichnen();
    const auto zehn = Texte(QStringLiteral("10"));
    // The ten is written once in the middle, not four times round the centre like the other
    // numbers.
    ASSERT_EQ(zehn.size(), 1u);
    EXPECT_EQ(zehn[0].zustand.ForeColor, 0u) << "black on a filled ten";
}

} // namespace
