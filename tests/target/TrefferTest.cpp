// Shot plot: the hits of the current shot record with the display settings.
#include "ScheibeTestHilfe.h"

using namespace rux;
using ruxtest::ScheibeTest;

namespace {

// Circles of a hit at target point (x, y) with radius r.
std::vector<Zeichnung::Primitiv> TrefferKreise(double x, double y, double r)
{
    // Matches come back in drawing order, so with several circles at one place a later index lies
    // on top. The tolerance absorbs rounding in the positions, and y is turned over because
    // picture y grows downwards.
    std::vector<Zeichnung::Primitiv> aus;
    for (const auto& p : ruxtest::Aufzeichnung(Scheibe().Bild))
        if (p.art == Zeichnung::Art::Kreis && std::fabs(p.x1 - (ZentrumX + x)) < 1e-6
            && std::fabs(p.y1 - (ZentrumY - y)) < 1e-6 && std::fabs(p.r - r) < 1e-6)
            aus.push_back(p);
    return aus;
}

TEST_F(ScheibeTest, NoShotDrawsNoHitAndOneShotNoMean)
{
    LinienEinstellungen.MittlereTrefferLage = 1;
    Zeichnen();
    // A newest hit is drawn with the calibre 225 plus 1, hence the radius 226 throughout these
    // tests.
    EXPECT_TRUE(TrefferKreise(0, 0, 226).empty());
    Schuss(0, 0, 10.9f);
    // The mean is kept in the entry right behind the last shot, index 1 after one shot. Filling it
    // makes a mean available, so its absence on the picture is due to the shot count.
    AktDaten.X_Pos[1] = 500;
    Zeichnen();
    EXPECT_EQ(TrefferKreise(0, 0, 226).size(), 1u);
    EXPECT_TRUE(TrefferKreise(500, 0, 1.5 * SichtBreite / 100).empty()) << "no mean of one shot";
}

TEST_F(ScheibeTest, DefaultColoursNewestRedOlderGreenWithNumberAndCalibreMark)
{
    Schuss(-1000, 500, 8.0f);
    Schuss(1000, 1000, 8.1f);
    Zeichnen();
    const auto neu = TrefferKreise(1000, 1000, 226);
    ASSERT_EQ(neu.size(), 1u);
    // Colours are 0xBBGGRR: 0xFF is red, 0xFFFF yellow and 0xFF00 green.
    EXPECT_EQ(neu[0].zustand.FillColor, 0xFFu);
    EXPECT_EQ(neu[0].zustand.ForeColor, 0xFFFFu);
    EXPECT_EQ(neu[0].zustand.FillStyle, Zeichnung::Voll);

    const auto alt = TrefferKreise(-1000, 500, 2);  // R + 1 with the scoring radius 1
    ASSERT_EQ(alt.size(), 1u);
    EXPECT_EQ(alt[0].zustand.FillColor, 0xFF00u);
    EXPECT_EQ(alt[0].zustand.ForeColor, 0xFFFFu);
    // R < calibre: a green calibre cross and circle over it.
    const auto kaliber = TrefferKreise(-1000, 500, 226);
    ASSERT_EQ(kaliber.size(), 1u);
    EXPECT_EQ(kaliber[0].zustand.ForeColor, 0xFF00u);
    EXPECT_EQ(kaliber[0].zustand.FillStyle, Zeichnung::Transparent);
    // Its number at its upper right, bold, with the blank of the sign.
    const auto nummer = Texte(QStringLiteral(" 1"));
    ASSERT_EQ(nummer.size(), 1u);
    // The number is set off from the hit by the scoring radius 1, to the right and, with picture y
    // going down, upwards by subtraction.
    EXPECT_EQ(nummer[0].x1, ZentrumX - 1000 + 1);
    EXPECT_EQ(nummer[0].y1, ZentrumY - 500 - 1);
    EXPECT_TRUE(nummer[0].zustand.FontBold);
    EXPECT_EQ(nummer[0].zustand.ForeColor, 0xFF00u);
    EXPECT_TRUE(Texte(QStringLiteral(" 2")).empty()) << "the newest hit has no number";
    EXPECT_FALSE(Scheibe().Bild.FontBold());
}

TEST_F(ScheibeTest, SelectedNewestHitIsDrawnOnce)
{
    Schuss(300, 300, 9.0f);
    Zeichnen();
    EXPECT_EQ(TrefferKreise(300, 300, 226).size(), 1u);
    // The highlight replaces the small circle of radius 1 + 1 = 2 that an older hit gets; it is
    // not laid over it.
    EXPECT_TRUE(TrefferKreise(300, 300, 2).empty());
}

TEST_F(ScheibeTest, SelectedOlderHitInTheMarkColours)
{
    Schuss(-700, 0, 8.0f);
    Schuss(700, 0, 8.0f);
    // MarkSchuss counts from 0, so this selects the first shot, whose number reads 1.
    AktDaten.MarkSchuss = 0;
    Zeichnen();
    const auto mark = TrefferKreise(-700, 0, 2);
    ASSERT_EQ(mark.size(), 2u) << "in the pass, then on top";
    // Index 1 is the circle drawn last, the one that stays visible. The number is taken from the
    // back of its list for the same reason.
    EXPECT_EQ(mark[1].zustand.FillColor, 0xFF0000u);
    EXPECT_EQ(Texte(QStringLiteral(" 1")).back().zustand.ForeColor, 0xFF0000u);
}

TEST_F(ScheibeTest, SeriesViewHoldsTheSelectedSeries)
{
    LinienEinstellungen.SerienAnzeige = 1;
    // Shot i lies at x = 100 * i, so a position tells the shot: 900 is the tenth and last of the
    // first series, 1000 the first of the second, 1300 the newest.
    for (int i = 0; i < 14; ++i)
        Schuss(static_cast<float>(100 * i), 0, 8.0f);
    AktDaten.SerienIndex = 1;
    AktDaten.MarkSerie = 1;
    Zeichnen();
    EXPECT_TRUE(TrefferKreise(900, 0, 2).empty()) << "shot 10 belongs to series 1";
    EXPECT_EQ(TrefferKreise(1000, 0, 2).size(), 1u);
    EXPECT_EQ(TrefferKreise(1300, 0, 226).size(), 1u) << "newest highlighted";

    // The selected series now differs from SerienIndex, so the newest shot lies outside the series
    // on view and must not be highlighted.
    AktDaten.MarkSerie = 0;
    Zeichnen();
    EXPECT_EQ(TrefferKreise(900, 0, 2).size(), 1u);
    EXPECT_TRUE(TrefferKreise(1300, 0, 226).empty()) << "an older series: no highlight";

    // A series length of 0 leaves no shots to go through. The hit at 0 is the first in the record,
    // so it would show if the pass still began there.
    AktWettbewerb.Serienlaenge = 0;
    AktDaten.MarkSerie = 1;
    Zeichnen();
    EXPECT_TRUE(TrefferKreise(0, 0, 2).empty()) << "the pass is empty";
}

TEST_F(ScheibeTest, FillerAndUntaggedHitsAreNotDrawn)
{
    AktScheibe.OffsetX = 10;
    Schuss(-99999 - 10, 0, 0);
    Zeichnen();
    // The newest hit would have the radius 226, and a filler at -100009 would land at a negative
    // picture x.
    EXPECT_TRUE(Auswahl(Art::Kreis, [](const auto& p) { return p.r == 226 && p.x1 < 0; }).empty());

    // Starts a fresh record, so that the next two shots get the indices 0 and 1 used for Kennung
    // below.
    AktDaten = {};
    ScheibenFilter = 1;
    AktScheibenIndex = 0;
    Schuss(100, 0, 8.0f);
    AktDaten.Kennung[0] = QStringLiteral("^");
    Schuss(200, 0, 8.0f);
    AktDaten.Kennung[1] = QString();
    AktDaten.MarkSchuss = 0;
    Zeichnen();
    EXPECT_FALSE(TrefferKreise(100, 0, 2).empty());
    // This shot is the newest and would be drawn with 226, while the tagged one before it appears
    // as an older hit with radius 2.
    EXPECT_TRUE(TrefferKreise(200, 0, 226).empty()) << "untagged: not for this target";
}

TEST_F(ScheibeTest, ValueOutsideTheColourTableHasNoResultColour)
{
    LinienEinstellungen.TrefferAlsErgMarke = 1;
    LinienEinstellungen.ErgMarkeZeigen = 1;
    Schuss(-500, 0, 13.0f);
    Schuss(500, 0, 9.0f);
    // Selecting the second shot keeps the mark colours off the first, whose ordinary colour is
    // what is tested.
    AktDaten.MarkSchuss = 1;
    Zeichnen();
    const auto k = TrefferKreise(-500, 0, 2);
    ASSERT_EQ(k.size(), 1u);
    EXPECT_EQ(k[0].zustand.FillColor, 0xFF00u) << "the colour of all hits";
    // A result dot would have 0.6 of the scoring radius plus 1, here 1.6, so it can be told from
    // the hit circle of radius 2.
    EXPECT_TRUE(TrefferKreise(-500, 0, 0.6 * 1 + 1).empty()) << "no result dot";
}

TEST_F(ScheibeTest, CrossesWithNegativeScoringRadiusGetTheCalibreMark)
{
    // This field is the setting that switches between circles and crosses; the function of the
    // same name searches the recording.
    LinienEinstellungen.TrefferKreise = 0;
    AktWettbewerb.WertungsRadius = -1;
    Schuss(-600, 0, 8.0f);
    Schuss(600, 0, 8.0f);
    Zeichnen();
    // The bar of the cross is recorded as a box. It reaches 225 to each side of the hit at -600,
    // so from -825 to -375, although the scoring radius is set to -1.
    const auto kaesten = Auswahl(Art::Kasten, [](const auto& p) {
        return p.x1 == ZentrumX - 600 - 225 && p.x2 == ZentrumX - 600 + 225 && p.zustand.DrawWidth == 3;
    });
    EXPECT_EQ(kaesten.size(), 1u) << "the cross of half-length R";
    EXPECT_EQ(TrefferKreise(-600, 0, 226).size(), 1u) << "calibre circle";
}

struct IssfFall {
    const char* name;
    float wert;
    float r;
    // For values from 1.0 to 10.9 the distance is 250 * (11 - value): 9.5 gives 375 and 10.9 gives
    // 25. A miss measured at 2400 is moved out to 2525, while one at 3000 is already farther out
    // and stays.
    double d;  // shown distance; < 0: stays where measured
};

class IssfPosition : public ScheibeTest, public ::testing::WithParamInterface<IssfFall> {};

TEST_P(IssfPosition, NewestHitAtTheDistanceOfItsValue)
{
    LinienEinstellungen.ISSFTrefferPosition = 1;
    AktWettbewerb.WertungsRadius = 225;
    // Measured at 3000 to the right; its direction straight up.
    Schuss(3000, 0, GetParam().wert, 90, GetParam().r);
    Zeichnen();
    if (GetParam().d < 0) {
        EXPECT_EQ(TrefferKreise(3000, 0, 226).size(), 1u);
    } else {
        // Searched by radius alone, since the position is what is being tested.
        const auto k = Auswahl(Art::Kreis, [](const auto& p) { return p.r == 226; });
        ASSERT_EQ(k.size(), 1u);
        // Compared with a tolerance, because the cosine of 90 degrees is not exactly 0 in floating
        // point.
        EXPECT_NEAR(k[0].x1, ZentrumX, 1e-6);
        EXPECT_NEAR(ZentrumY - k[0].y1, GetParam().d, 1e-6);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Werte, IssfPosition,
    ::testing::Values(IssfFall{"NinePointFive", 9.5f, 0, 375}, IssfFall{"Nine", 9.0f, 0, 500},
                      IssfFall{"Ten", 10.0f, 0, 250}, IssfFall{"TenPointNine", 10.9f, 0, 25},
                      IssfFall{"OnePointZero", 1.0f, 0, 2500},
                      IssfFall{"MissNearIsPulledOut", 0.0f, 2400, 2275 + 25 + 225},
                      IssfFall{"MissFarStays", 0.0f, 3000, -1}, IssfFall{"ElevenStays", 11.0f, 0, -1},
                      IssfFall{"NegativeStays", -1.0f, 0, -1}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ScheibeTest, MeanAtTheMeasuredMean)
{
    LinienEinstellungen.MittlereTrefferLage = 1;
    LinienEinstellungen.ISSFTrefferPosition = 1;
    Schuss(-400, 0, 9.0f);
    Schuss(400, 0, 9.0f);
    // Index 2 is the entry behind the two shots. The shots themselves average to (0, 0), so a mark
    // at (0, 50) shows that the stored mean is used, neither worked out again nor moved by the
    // ISSF placing.
    AktDaten.X_Pos[2] = 0;
    AktDaten.Y_Pos[2] = 50;
    Zeichnen();
    const auto mittel = TrefferKreise(0, 50, 1.5 * SichtBreite / 100);
    ASSERT_EQ(mittel.size(), 1u);
    EXPECT_EQ(mittel[0].zustand.ForeColor, 0xFF0000u);
    EXPECT_EQ(mittel[0].zustand.FillColor, 0xFFFFu);
}

TEST_F(ScheibeTest, PrintModeHitsAreBlackAndWhite)
{
    Scheibe().Ausdruck = true;
    Schuss(-600, 0, 8.0f);
    Schuss(600, 0, 8.0f);
    Zeichnen();
    const auto alt = TrefferKreise(-600, 0, 2);
    ASSERT_EQ(alt.size(), 1u);
    EXPECT_EQ(alt[0].zustand.ForeColor, 0u);
    EXPECT_EQ(alt[0].zustand.FillColor, 0xFFFFFFu);
    const auto neu = TrefferKreise(600, 0, 226);
    // The newest hit is drawn as two circles of the same size; the later one carries the black
    // diagonal hatching that sets it apart without colour.
    ASSERT_EQ(neu.size(), 2u);
    EXPECT_EQ(neu[1].zustand.FillStyle, Zeichnung::DiagonalKreuz);
    EXPECT_EQ(neu[1].zustand.FillColor, 0u);
}

} // namespace
