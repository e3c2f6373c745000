// Zone-map scoring and the zoom window of picture targets, without a window.
#include "support/Zielbilder.h"

#include "target/Trefferzonen.h"

#include <gtest/gtest.h>

#include <cmath>
#include <ostream>

using namespace rux;

namespace {

// The test map: 1000 x 1000 pixels on a card of 10000 x 10000 (10 units a pixel), so the
// value-5 disc has radius 3000, the value-10 disc 1000, the value-3 disc 300 at y = 2200.
const KartenMass Karte{10000, 10000, 0, 0};

const QImage& Zonen()
{
    static const QImage karte = ruxtest::ZonenKarteMalen(QSize(1000, 1000));
    return karte;
}

TEST(Zonenfarben, OnlyTheTwelveExactColoursScore)
{
    const QRgb farben[12] = {qRgb(255, 0, 0),   qRgb(0, 128, 128), qRgb(0, 0, 255),   qRgb(0, 128, 0),
                             qRgb(255, 255, 0), qRgb(128, 128, 0), qRgb(128, 0, 0),   qRgb(255, 0, 255),
                             qRgb(0, 255, 255), qRgb(0, 255, 0),   qRgb(0, 0, 128),   qRgb(128, 0, 128)};
    for (int v = 1; v <= 12; ++v) {
        EXPECT_EQ(ZonenWert(farben[v - 1]), v);
        // One step off in any channel is no zone.
        EXPECT_EQ(ZonenWert(farben[v - 1] ^ 0x000001u), 0) << v;
        EXPECT_EQ(ZonenWert(farben[v - 1] ^ 0x010000u), 0) << v;
    }
    EXPECT_EQ(ZonenWert(qRgb(255, 255, 255)), 0);
    EXPECT_EQ(ZonenWert(qRgb(0, 0, 0)), 0);
    EXPECT_EQ(ZonenWert(qRgb(128, 128, 128)), 0);
}

TEST(Zonenfarben, AnIndexedMapScoresByItsPalette)
{
    // As an 8-bit bitmap or a GIF loads: palette entries, read without conversion.
    QImage indiziert(2, 1, QImage::Format_Indexed8);
    indiziert.setColorTable({qRgb(255, 255, 255), qRgb(0, 255, 0), qRgb(1, 255, 0)});
    indiziert.setPixel(0, 0, 1);
    indiziert.setPixel(1, 0, 2);
    const KartenMass k{200, 100, 0, 0};
    EXPECT_EQ(ZonenWertung(indiziert, k, -50, 0, 0), 10);
    EXPECT_EQ(ZonenWertung(indiziert, k, 50, 0, 0), 0);
}

struct WertungsFall {
    const char* name;
    double x, y, r;
    KartenMass karte;
    int wert;
};

void PrintTo(const WertungsFall& f, std::ostream* os)
{
    *os << f.name;
}

class ZonenWertungTest : public testing::TestWithParam<WertungsFall> {};

TEST_P(ZonenWertungTest, HighestValueAtTheHitAndOnItsCircle)
{
    const WertungsFall& f = GetParam();
    EXPECT_EQ(ZonenWertung(Zonen(), f.karte, f.x, f.y, f.r), f.wert);
}

INSTANTIATE_TEST_SUITE_P(
    Faelle, ZonenWertungTest,
    testing::Values(
        WertungsFall{"centre_in_10", 0, 0, 0, Karte, 10},
        WertungsFall{"centre_in_5", 0, 1300, 0, Karte, 5},
        WertungsFall{"circle_reaches_10", 0, 1300, 400, Karte, 10},
        WertungsFall{"circle_reaches_10_sideways", 1300, 0, 400, Karte, 10},
        WertungsFall{"circle_reaches_3_keeps_5", 0, 1800, 200, Karte, 5},
        WertungsFall{"centre_in_3_below_5", 0, 2200, 0, Karte, 3},
        WertungsFall{"centre_in_3_circle_in_5", 0, 2200, 400, Karte, 5},
        WertungsFall{"outside_the_zones", 4000, 4000, 0, Karte, 0},
        WertungsFall{"outside_the_card", 9000, 0, 1000, Karte, 0},
        WertungsFall{"outside_the_card_circle_reaches_in", 5100, 0, 2500, Karte, 5},
        WertungsFall{"left_edge_outside", -5000.5, 0, 0, Karte, 0},
        WertungsFall{"target_centre_offset", -1000, 0, 0, KartenMass{10000, 10000, 1000, 0}, 10},
        WertungsFall{"target_centre_offset_up", 0, -2200, 0, KartenMass{10000, 10000, 0, 4400}, 3},
        WertungsFall{"no_card_size", 0, 0, 0, KartenMass{0, 10000, 0, 0}, 0}),
    [](const testing::TestParamInfo<WertungsFall>& i) { return std::string(i.param.name); });

TEST(ZonenWertung, AnAntiAliasedEdgePixelScoresZero)
{
    // Along the row through the centre, the pixels between the yellow disc and the white
    // card are blends of the two.
    const QImage& z = Zonen();
    int gefunden = 0;
    for (int px = 780; px < 820; ++px) {
        const QRgb c = z.pixel(px, 500) & 0xFFFFFFu;
        if (c == 0xFFFF00u || c == 0xFFFFFFu)
            continue;
        ++gefunden;
        const double x = (px + 0.5) * 10 - 5000;
        EXPECT_EQ(ZonenWertung(z, Karte, x, 0, 0), 0) << px;
    }
    EXPECT_GT(gefunden, 0) << "the map has a blended edge";
}

TEST(ZonenWertung, PixelIsTheFloorOfThePositionOnTheMap)
{
    QImage karte(4, 2, QImage::Format_RGB32);
    karte.fill(Qt::white);
    karte.setPixel(1, 0, qRgb(255, 0, 0));
    const KartenMass k{400, 200, 0, 0};
    EXPECT_EQ(ZonenPixelWert(karte, k, 100, 0), 1);
    EXPECT_EQ(ZonenPixelWert(karte, k, 199.99, 99.99), 1);
    EXPECT_EQ(ZonenPixelWert(karte, k, 200, 0), 0);
    EXPECT_EQ(ZonenPixelWert(karte, k, 99.99, 0), 0);
    EXPECT_EQ(ZonenPixelWert(karte, k, 100, -0.01), 0);
    EXPECT_EQ(ZonenPixelWert(karte, k, 100, 200), 0);
    EXPECT_EQ(ZonenPixelWert(karte, k, std::nan(""), 0), 0);
    EXPECT_EQ(ZonenPixelWert(QImage(), k, 100, 0), 0);
}

// ---- zoom window -------------------------------------------------------------------------

struct ZoomFall {
    const char* name;
    int n;
    double w, h;
    int16_t start;
    std::vector<double> seiten;  // crop side of each step, 0 = the whole picture
};

void PrintTo(const ZoomFall& f, std::ostream* os)
{
    *os << f.name;
}

class ZoomSchrittTest : public testing::TestWithParam<ZoomFall> {};

TEST_P(ZoomSchrittTest, StepsThroughTheCycle)
{
    const ZoomFall& f = GetParam();
    int16_t index = f.start;
    for (std::size_t i = 0; i < f.seiten.size(); ++i) {
        const ZoomFensterMass z = ZoomSchritt(index, f.n, f.w, f.h);
        if (f.seiten[i] == 0) {
            EXPECT_EQ(z, (ZoomFensterMass{0, 0, f.w, f.h})) << "step " << i;
            EXPECT_EQ(index, f.n) << "step " << i;
        } else {
            const double s = f.seiten[i];
            EXPECT_EQ(z, (ZoomFensterMass{std::floor((f.w - s) / 2), std::floor((f.h - s) / 2), s, s})) << "step " << i;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Faelle, ZoomSchrittTest,
    testing::Values(
        // Wide 6000 x 4000, n 4: 3H/4, H/2, H/4, then the whole picture.
        ZoomFall{"wide_n4", 4, 6000, 4000, 0, {0, 3000, 2000, 1000, 0, 3000}},
        // Square 5000, n 4: 3W/5, 2W/5, W/5.
        ZoomFall{"square_n4", 4, 5000, 5000, 0, {0, 3000, 2000, 1000, 0}},
        // Tall 3000 x 5000, n 2: W/3 steps.
        ZoomFall{"tall_n2", 2, 3000, 5000, 0, {0, 1000, 0, 1000}},
        ZoomFall{"odd_sides_floor", 3, 1001, 700, 0, {0, 466, 233, 0}},
        ZoomFall{"n0", 0, 6000, 4000, 0, {0, 0, 0}},
        ZoomFall{"n1", 1, 6000, 4000, 0, {0, 0, 0}},
        // A step left over from a ring target: the cycle starts again from the whole.
        ZoomFall{"index_above_n", 4, 6000, 4000, 9, {0, 3000}}),
    [](const testing::TestParamInfo<ZoomFall>& i) { return std::string(i.param.name); });

TEST(ZoomRuecken, ClampsOneUnitInsideThePicture)
{
    // The whole picture: the first clamp puts the origin at 1, the second at -1.
    EXPECT_EQ(ZoomRuecken({0, 0, 6000, 4000}, 1, 1, 6000, 4000), (ZoomFensterMass{-1, -1, 6000, 4000}));
    // A fifth of the crop each way.
    EXPECT_EQ(ZoomRuecken({1500, 1000, 2000, 2000}, 1, -1, 6000, 4000), (ZoomFensterMass{1900, 600, 2000, 2000}));
    EXPECT_EQ(ZoomRuecken({1500, 1000, 2000, 2000}, 0, 0, 6000, 4000), (ZoomFensterMass{1500, 1000, 2000, 2000}));
    // Against the near edges: never before 1.
    EXPECT_EQ(ZoomRuecken({100, 200, 2000, 2000}, -1, -1, 6000, 4000), (ZoomFensterMass{1, 1, 2000, 2000}));
    // Against the far edges: always ending one unit inside.
    EXPECT_EQ(ZoomRuecken({3900, 1900, 2000, 2000}, 1, 1, 6000, 4000), (ZoomFensterMass{3999, 1999, 2000, 2000}));
}

TEST(Einpassen, TallPicturesFillTheHeightOthersTheWidth)
{
    EXPECT_EQ(Einpassen(900, 50, 300, 600), QRectF(275, 50, 450, 900));
    EXPECT_EQ(Einpassen(900, 50, 600, 300), QRectF(50, 275, 900, 450));
    EXPECT_EQ(Einpassen(900, 50, 500, 500), QRectF(50, 50, 900, 900));
}

} // namespace
