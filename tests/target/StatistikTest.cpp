// Statistics strip of the turning-target programme: its place above the bottom arrow
// buttons, the two bands of the cycle, the bars and labels of the selected series.
#include "ScheibeTestHilfe.h"

#include "devices/KX90PC.h"

using namespace rux;
using ruxtest::ScheibeTest;

namespace {

// Checks the time strip under the target, whose horizontal scale is seconds: an exposure band, a
// rest band, and for each shot of the selected series a bar from the previous shot plus a marker
// at its own time. Zeit stores a shot with its time, Malen redraws only the strip, and Von, Balken
// and StreifenPixel read the result back as recorded calls or pixels. The buttons must be placed
// before the strip, since it takes its place from them. Shots, times and selection live in shared
// records that the fixture prepares for each test.
constexpr uint32_t Rot = 0xFFu, Gruen = 0xFF00u, Blau = 0xFF0000u, Gelb = 0xFFFFu, Schwarz = 0;
// Red is the lowest byte: 0xC0E0FF appears on the picture as (255, 224, 192).
constexpr uint32_t Belichtung = 0xC0E0FFu, Rest = 0xFF00FFu;

// Adds the strip's cycle times and readers to the target fixture; the inherited Auswahl, Texte and
// Pixel look at the target's picture, not at the strip.
class Statistik : public ScheibeTest {
protected:
    // The order matters: the base sets the window to 911 pixels, the buttons are laid out for that
    // size, and the strip is fitted between them.
    void SetUp() override
    {
        ScheibeTest::SetUp();
        Scheibe().KnoepfeBerrechnen();
        Scheibe().StatistikFensterBerechnen();
        AktSchiessZeit = 3;
        AktPauseZeit = 7;  // the scale runs to 3.5 + 3 = 6.5 s
        // A short series, so that eight shots already reach into a second one.
        AktWettbewerb.Serienlaenge = 5;
    }

    static Zeichnung& Streifen() { return Scheibe().picStatistikZeit->Bild; }

    // Schuss moves Index on to the new shot, so the time must be written after it. It also makes
    // the shot the selected one; a test that wants another selection sets MarkSchuss afterwards.
    static void Zeit(float t)
    {
        Schuss(0, 0, 9.0f);
        AktDaten.RelativeZeit[static_cast<std::size_t>(AktDaten.Index)] = t;
    }

    static const std::vector<Primitiv>& Malen()
    {
        Scheibe().StatistikOSPBerechnen();
        return ruxtest::Aufzeichnung(Streifen());
    }

    // Copies the matching calls, so the result stays usable after the next redraw.
    static std::vector<Primitiv> Von(Art art)
    {
        std::vector<Primitiv> aus;
        for (const Primitiv& p : ruxtest::Aufzeichnung(Streifen()))
            if (p.art == art)
                aus.push_back(p);
        return aus;
    }

    // Filled boxes after the two bands: a bar and a marker per shot.
    static std::vector<Primitiv> Balken()
    {
        // Skips the exposure and rest bands. With two boxes or fewer the result is empty, since
        // begin() + 2 could otherwise pass the end. Shot i is then found at 2 * i (bar) and 2 * i
        // + 1 (marker).
        auto k = Von(Art::Kasten);
        return k.size() > 2 ? std::vector<Primitiv>(k.begin() + 2, k.end()) : std::vector<Primitiv>{};
    }

    // x is in seconds and y in the strip's own scale; both are converted to picture pixels and cut
    // to whole numbers.
    static QColor StreifenPixel(double x, double y)
    {
        Zeichnung& z = Streifen();
        const QImage& b = z.Bild();
        return b.pixelColor(static_cast<int>(x * b.width() / z.ScaleWidth), static_cast<int>(y * b.height() / z.ScaleHeight));
    }
};

TEST_F(Statistik, LiesAboveTheBottomButtonsBetweenTheCorners)
{
    for (int seite : {911, 400}) {
        // Resizing alone does not give the places the test needs; buttons and strip are worked out
        // again in the same order as in SetUp.
        Scheibe().resize(seite, seite);
        Scheibe().KnoepfeBerrechnen();
        Scheibe().StatistikFensterBerechnen();
        const QRect s = Scheibe().picStatistikZeit->geometry();
        const QRect links = Scheibe().Richtung(6).geometry();
        const QRect rechts = Scheibe().Richtung(4).geometry();
        // QRect::right() and bottom() name the last pixel inside, so the + 1 gives the neighbour's
        // edge.
        EXPECT_NEAR(s.left(), links.right() + 1, 1) << seite;
        EXPECT_NEAR(s.right() + 1, rechts.left(), 1) << seite;
        EXPECT_NEAR(s.bottom() + 1, links.top(), 1) << seite;
        // Two lines of "8,8" in Arial 10 need about 30 pixels: a 45-pixel button holds them,
        // a 20-pixel one does not, and the strip grows to one and a half buttons.
        const double faktor = seite == 911 ? 1.0 : 1.5;
        EXPECT_NEAR(s.height(), faktor * links.height(), 1) << seite;
    }
}

TEST_F(Statistik, NoShotShowsTheTwoBandsOnly)
{
    Malen();
    const auto k = Von(Art::Kasten);
    ASSERT_EQ(k.size(), 2u);
    const double unten = Streifen().ScaleHeight;
    // Exposure 3 plus half the pause, 7 / 2 = 3.5; both are exact in binary, so equality is safe
    // to ask for.
    EXPECT_EQ(Streifen().ScaleWidth, 6.5);
    EXPECT_EQ(std::make_tuple(k[0].x1, k[0].y1, k[0].x2, k[0].y2, k[0].zustand.ForeColor),
              std::make_tuple(0.0, 0.0, 3.0, unten, Belichtung));
    EXPECT_EQ(std::make_tuple(k[1].x1, k[1].y1, k[1].x2, k[1].y2, k[1].zustand.ForeColor),
              std::make_tuple(3.0, 0.0, 6.5, unten, Rest));
    EXPECT_TRUE(Von(Art::Text).empty());
    // On the picture: the exposure band light, the rest magenta.
    EXPECT_EQ(StreifenPixel(1.5, unten / 2), QColor(255, 224, 192));
    EXPECT_EQ(StreifenPixel(5, unten / 2), QColor(255, 0, 255));
}

TEST_F(Statistik, CycleOfNoLengthShowsTheBackgroundOnly)
{
    AktSchiessZeit = 0;
    AktPauseZeit = 0;
    // A stored shot makes sure that the missing bar comes from the empty cycle and not from an
    // empty series.
    Zeit(1.5f);
    Malen();
    EXPECT_TRUE(Von(Art::Kasten).empty());
    EXPECT_TRUE(Von(Art::Text).empty());
    const QImage& b = Streifen().Bild();
    ASSERT_FALSE(b.isNull());
    EXPECT_EQ(b.pixelColor(b.width() / 2, b.height() / 2), QColor(255, 220, 200));
}

TEST_F(Statistik, RunningSeriesBarsFromShotToShotWithTheirIntervals)
{
    Zeit(1.237f);
    Zeit(2.527f);  // 1.29 later, stored a little below
    Zeit(2.75f);
    // Zeit left the newest shot selected; choosing the first separates the selected colour from
    // the newest one.
    AktDaten.MarkSchuss = 0;
    Malen();
    const auto b = Balken();
    ASSERT_EQ(b.size(), 6u) << "bar and marker for each of three shots";
    const double h = Streifen().TextHeight(QStringLiteral("8,8"));
    const double unten = Streifen().ScaleHeight;
    // Bars from the previous shot (the first from the start of the exposure).
    const double von[3] = {0, 1.237f, 2.527f};
    const double bis[3] = {1.237f, 2.527f, 2.75f};
    const uint32_t farbe[3] = {Blau, Gruen, Rot};  // selected, other, newest
    for (int i = 0; i < 3; ++i) {
        const Primitiv& bar = b[static_cast<std::size_t>(2 * i)];
        const Primitiv& marke = b[static_cast<std::size_t>(2 * i + 1)];
        EXPECT_EQ(std::make_tuple(bar.x1, bar.y1, bar.x2, bar.y2), std::make_tuple(von[i], 0.0, bis[i], h)) << i;
        EXPECT_EQ(bar.zustand.ForeColor, farbe[i]) << i;
        // The marker is 0.05 s wide and ends at the shot's time. It runs the full height, while
        // the bar is one text line high.
        EXPECT_NEAR(marke.x1, bis[i] - 0.05, 1e-9) << i;
        EXPECT_EQ(std::make_tuple(marke.x2, marke.y1, marke.y2), std::make_tuple(bis[i], 0.0, unten)) << i;
        EXPECT_EQ(marke.zustand.ForeColor, farbe[i]) << i;
    }
    const auto t = Von(Art::Text);
    ASSERT_EQ(t.size(), 3u);
    EXPECT_EQ(t[0].text, QStringLiteral(" 1.23")) << "cut, not rounded";
    // The Single difference lies just under 1.29; cutting its binary value would show 1.28, so the
    // decimal form is made first and cut afterwards.
    EXPECT_EQ(t[1].text, QStringLiteral(" 1.29")) << "the decimal of the Single difference";
    EXPECT_EQ(t[2].text, QStringLiteral(" 0.22"));
    EXPECT_EQ(t[0].zustand.ForeColor, Gelb) << "selected shot";
    EXPECT_EQ(t[1].zustand.ForeColor, Schwarz);
    EXPECT_EQ(t[2].zustand.ForeColor, Schwarz);
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_NEAR(t[i].x1, von[i], 1e-6) << "at the bar's left end";
        EXPECT_EQ(t[i].y1, 0);
    }
}

TEST_F(Statistik, NewestShotSelectedKeepsTheNewestColours)
{
    Zeit(1.0f);
    Malen();
    ASSERT_EQ(Balken().size(), 2u);
    // The shot is both newest and selected: red wins over the selection's blue, and the label
    // stays black instead of yellow.
    EXPECT_EQ(Balken()[0].zustand.ForeColor, Rot);
    EXPECT_EQ(Von(Art::Text)[0].zustand.ForeColor, Schwarz);
    // The bar shows at the top of the strip, the marker down to its bottom.
    const double unten = Streifen().ScaleHeight;
    EXPECT_EQ(StreifenPixel(0.5, 1), QColor(255, 0, 0));
    // 0.98 falls in the marker, which spans 0.95 to 1.0; 0.5 at the same height is below the bar
    // and shows the exposure band.
    EXPECT_EQ(StreifenPixel(0.98, unten - 20), QColor(255, 0, 0));
    EXPECT_EQ(StreifenPixel(0.5, unten - 20), QColor(255, 224, 192));
}

TEST_F(Statistik, SelectedSeriesOnlyAndItsFirstShotFromZero)
{
    // With five shots to a series, the first five fill series 0, and shots 5 to 7 belong to series
    // 1.
    for (float t : {1.f, 2.f, 3.f, 4.f, 5.f, 0.5f, 1.75f, 6.9f})
        Zeit(t);
    AktDaten.MarkSerie = 1;
    AktDaten.MarkSchuss = 7;
    Malen();
    const auto b = Balken();
    ASSERT_EQ(b.size(), 6u) << "shots 5 to 7";
    // Starts at 0 although the shot before it, in the other series, has the time 5.
    EXPECT_EQ(std::make_tuple(b[0].x1, b[0].x2), std::make_tuple(0.0, 0.5));
    EXPECT_EQ(std::make_tuple(b[2].x1, b[2].x2), std::make_tuple(0.5, 1.75));
    EXPECT_EQ(std::make_tuple(b[4].x1, b[4].x2), std::make_tuple(1.75, double(6.9f))) << "beyond 6.5: outside";
    const auto t = Von(Art::Text);
    ASSERT_EQ(t.size(), 3u);
    EXPECT_EQ(t[0].text, QStringLiteral(" 0.5"));
    EXPECT_EQ(t[1].text, QStringLiteral(" 1.25"));
    // 6.9 - 1.75 = 5.15: the label gives the full interval even where the bar runs past the scale.
    EXPECT_EQ(t[2].text, QStringLiteral(" 5.15"));
}

TEST_F(Statistik, ShotWithoutTimeEndsLeftOfTheStart)
{
    Zeit(-1.0f);
    Malen();
    ASSERT_EQ(Balken().size(), 2u);
    // The bar runs backwards from 0 to -1, and the label keeps the minus sign after its blank.
    EXPECT_EQ(Balken()[0].x2, -1.0);
    EXPECT_EQ(Von(Art::Text)[0].text, QStringLiteral(" -1"));
}

TEST_F(Statistik, IntervalWithTheSystemDecimalSign)
{
    vb::SetDecimalSeparator(QLatin1Char(','));
    Zeit(1.237f);
    Malen();
    // Only the sign changes; 1.237 is still cut to two decimals.
    EXPECT_EQ(Von(Art::Text)[0].text, QStringLiteral(" 1,23"));
}

TEST_F(Statistik, RedrawOfTurningTargetDrawsTheStrip)
{
    AktScheibe.ScheibenArt = 4;
    Zeit(2.0f);
    // Goes through the redraw of the whole target instead of Malen, so it shows that kind 4 brings
    // the strip along by itself.
    Zeichnen();
    EXPECT_EQ(Von(Art::Text).size(), 1u);
}

} // namespace
