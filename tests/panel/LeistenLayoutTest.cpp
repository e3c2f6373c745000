// Layouts of the two bars from the work-area and window sizes in twips: the worked
// examples come out exactly.
#include "panel/LeistenLayout.h"

#include <cmath>
#include <gtest/gtest.h>
#include <ostream>
#include <string>

using namespace rux;

namespace {

TEST(KnoepfeLayout, WorkArea15360)
{
    const KnoepfeLayout k = KnoepfeAnordnen(15360);
    EXPECT_EQ(k.SkalaBreite, 1896);
    EXPECT_NEAR(k.L, 18.96, 1e-9);
    EXPECT_NEAR(k.W, 451.43, 0.005);
    EXPECT_EQ(k.H, 58);
    EXPECT_NEAR(k.Links[0], 18.96, 0.005);
    EXPECT_NEAR(k.Links[1], 489.35, 0.005);
    EXPECT_NEAR(k.Links[2], 959.74, 0.005);
    EXPECT_NEAR(k.Links[3], 1430.13, 0.005);
    EXPECT_NEAR(k.Links[3] + k.W, 1881.55, 0.005);
    EXPECT_NEAR(k.KnopfSeitenRelation, 0.1285, 0.00005);
    EXPECT_NEAR(k.LabelHoehe, 46.3, 0.005);
    EXPECT_EQ(k.Ziel, 39);
    EXPECT_NEAR(k.Versatz, 6.02, 0.005);
    // In twips: a vertical unit is a hundredth of the 810 twips, the row fills the width.
    EXPECT_NEAR(k.Bild(0).Hoehe, 58 * 8.1, 1e-9);
    EXPECT_NEAR(k.Beschriftung(2).Oben, (1 + k.Versatz) * 8.1, 1e-9);
    EXPECT_NEAR(k.Bild(3).Links + k.Bild(3).Breite, 1881.55 * 15360 / 1896, 0.1);
}

TEST(KnoepfeLayout, AWiderWorkAreaChangesOnlyTheWidths)
{
    const KnoepfeLayout schmal = KnoepfeAnordnen(15360);
    const KnoepfeLayout k = KnoepfeAnordnen(19200);
    EXPECT_EQ(k.SkalaBreite, 2370);
    EXPECT_NEAR(k.KnopfSeitenRelation, 0.1028, 0.00005);
    EXPECT_EQ(k.H, 58);
    EXPECT_EQ(k.Bild(1).Hoehe, schmal.Bild(1).Hoehe);
    EXPECT_EQ(k.Ziel, schmal.Ziel);
    EXPECT_EQ(k.Versatz, schmal.Versatz);
}

TEST(KnoepfeLayout, FontFitTakesTheFirstSizeBelowTheTarget)
{
    // Height of "88" grows by 2 units per point.
    const auto hoehe = [](int s) { return 2.0 * s; };
    // 2s / 1.44 < 39  <=>  s < 28.08
    EXPECT_EQ(SchriftGroesseAnpassen(39, hoehe), 28);
    EXPECT_EQ(SchriftGroesseAnpassen(39, hoehe, [](int s) { return s + 100; }), 128);
    // Nothing fits: 0, and the caller keeps its labels' size.
    EXPECT_EQ(SchriftGroesseAnpassen(1, hoehe), 0);
    EXPECT_EQ(SchriftGroesseAnpassen(0, hoehe), 0);
}

// Heights of "88" by size as fonts give them: in proportion, rounded to whole pixels (a
// hinted font), with a line gap that does not grow with the size, and one whose rounding
// runs ahead of the proportion at small sizes.
struct HoehenFall {
    const char* name;
    double (*hoehe)(int);
};

void PrintTo(const HoehenFall& f, std::ostream* os)
{
    *os << f.name;
}

class SchriftGroesseSuche : public ::testing::TestWithParam<HoehenFall> {};

TEST_P(SchriftGroesseSuche, FindsWhatTheSearchFromSixtyDownFindsInAFewMeasurements)
{
    const auto hoehe = GetParam().hoehe;
    for (int ziel = 0; ziel <= 200; ++ziel) {
        SCOPED_TRACE(ziel);
        int erwartet = 0;
        for (int s = 60; s >= 1 && erwartet == 0; --s)
            if (hoehe(s) / 1.44 < ziel)
                erwartet = s;
        int gemessen = 0;
        EXPECT_EQ(SchriftGroesseAnpassen(ziel, [&](int s) { ++gemessen; return hoehe(s); }), erwartet);
        // Each size measured is a font loaded: a handful, not one for every size from 60 down.
        EXPECT_LE(gemessen, 6);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Schriften, SchriftGroesseSuche,
    ::testing::Values(HoehenFall{"Proportional", [](int s) { return 2.0 * s; }},
                      HoehenFall{"WholePixels", [](int s) { return std::round(s * 96.0 / 72 * 1.15) * 15 / 8.1; }},
                      HoehenFall{"LineGap", [](int s) { return (std::ceil(s * 1.33) + 3) * 15 / 8.1; }},
                      HoehenFall{"RoundedUpSmall", [](int s) { return std::ceil(s * 1.5 + 2.0 / s) * 15 / 8.1; }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(TitelleistenLayout, Mode0Example)
{
    const TitelleistenLayout t = TLBerechnen(0, 460, 15360, 10252, 5108);
    EXPECT_EQ(t.a, 3);
    EXPECT_EQ(t.Hintergrund, 0x80000002u);
    EXPECT_EQ(t.Text, 0xFFFFFFu);
    EXPECT_NEAR(t.LabelOben, 13.8, 1e-9);
    EXPECT_NEAR(t.LabelHoehe, 432.4, 1e-9);
    EXPECT_EQ(t.Schriftgroesse, 17);
    EXPECT_EQ(t.q, 2563);
    EXPECT_NEAR(t.r, 4.324, 1e-9);
    EXPECT_NEAR(t.shpComDisplay.Links, 86.48, 1e-9);
    EXPECT_NEAR(t.shpComDisplay.Oben, 86.48, 1e-9);
    EXPECT_NEAR(t.shpComDisplay.Breite, 259.44, 1e-9);
    EXPECT_NEAR(t.shpOnlineDisplay.Links, 15014.08, 1e-9);
    EXPECT_NEAR(t.Uhr.Links, 345.92, 1e-9);
    EXPECT_EQ(t.Uhr.Breite, 2551);
    EXPECT_NEAR(t.Linie.Links, 2819.3, 1e-9);
    EXPECT_NEAR(t.Linie.Breite, 5382.3, 1e-9);
    EXPECT_EQ(t.CountDown.Links, 7689);
    EXPECT_EQ(t.CountDown.Breite, 2563);
    EXPECT_EQ(t.Schuetze.Links, 10234);
    EXPECT_NEAR(t.Schuetze.Breite, 4762.08, 1e-9);
    EXPECT_NEAR(t.Schuetze.Oben, 13.8, 1e-9);
}

TEST(TitelleistenLayout, Mode1ExampleAndMode2DiffersOnlyInColour)
{
    const TitelleistenLayout t = TLBerechnen(1, 748, 15360, 9964, 5396);
    EXPECT_NEAR(t.LabelHoehe, 635.8, 1e-9);
    EXPECT_EQ(t.Schriftgroesse, 25);
    EXPECT_EQ(t.Uhr.Breite, 2461);
    EXPECT_EQ(t.Schuetze.Links, 9919);
    EXPECT_EQ(t.Hintergrund, 0xFFFF00u);
    EXPECT_EQ(t.Text, 0u);

    const TitelleistenLayout z = TLBerechnen(2, 748, 15360, 9964, 5396);
    EXPECT_EQ(z.Hintergrund, 0xFFFFu);
    EXPECT_EQ(z.Text, 0u);
    EXPECT_EQ(z.Uhr.Breite, t.Uhr.Breite);
    EXPECT_EQ(z.Schuetze.Breite, t.Schuetze.Breite);
    EXPECT_EQ(z.Schriftgroesse, t.Schriftgroesse);
}

TEST(TitelleistenLayout, Modes3And4AreLaidOutLikeMode0)
{
    const TitelleistenLayout null = TLBerechnen(0, 460, 15360, 10252, 5108);
    for (int modus : {3, 4, 9}) {
        const TitelleistenLayout t = TLBerechnen(modus, 460, 15360, 10252, 5108);
        EXPECT_EQ(t.a, null.a) << modus;
        EXPECT_EQ(t.Hintergrund, null.Hintergrund) << modus;
        EXPECT_EQ(t.Text, null.Text) << modus;
        EXPECT_EQ(t.Schuetze.Links, null.Schuetze.Links) << modus;
    }
}

TEST(TitelleistenLayout, AVeryLowBarGetsFontSizeOne)
{
    // h = 94 % of 26 = 24.44 twips: Int(12 x 24.44 / 300) = 0.
    EXPECT_EQ(TLBerechnen(0, 26, 15360, 10252, 5108).Schriftgroesse, 1);
    EXPECT_EQ(TLBerechnen(0, 0, 15360, 10252, 5108).Schriftgroesse, 1);
}

} // namespace
