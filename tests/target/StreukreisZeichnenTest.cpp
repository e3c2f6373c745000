// The dispersion circle on the ring target: its radius by the choice, pen, label, centre
// dot, the shots at mark positions left out, and what shows on the picture.
#include "ScheibeTestHilfe.h"

#include "target/Streukreis.h"

using namespace rux;
using ruxtest::ScheibeTest;

namespace {

// Colours are recorded as 0xBBGGRR, so this is pure blue; the picture test at the end expects the
// same colour as QColor(0, 0, 255).
constexpr uint32_t Blau = 0xFF0000u;

// Sets up a circle through the shot centres with a label in millimetres; tests change single
// settings from there. The helpers read what was recorded, so they have to be called after
// Zeichnen().
class StreukreisBild : public ScheibeTest {
protected:
    void SetUp() override
    {
        // The base set-up runs first, so that the circle settings below are laid over its state
        // and not the other way round.
        ScheibeTest::SetUp();
        StreukreisSpeicherLeeren();
        LinienEinstellungen.StreuKreis = 2;
        LinienEinstellungen.MassEinheit = 0;
    }

    // Circles drawn in the blue 2-pixel pen of the dispersion circle.
    static std::vector<Primitiv> BlaueKreise()
    {
        // The centre dot is also a circle, but it has a yellow pen of width 1. Pen colour and
        // width together keep it out, so a count of 1 means the dispersion circle alone.
        return Auswahl(Art::Kreis, [](const Primitiv& p) {
            return p.zustand.ForeColor == Blau && p.zustand.DrawWidth == 2;
        });
    }
    // Texts in the label's font.
    static std::vector<Primitiv> Beschriftung()
    {
        return Auswahl(Art::Text, [](const Primitiv& p) {
            return p.zustand.ForeColor == Blau && p.zustand.FontSize == 12 && p.zustand.FontBold;
        });
    }
};

struct Wahl {
    const char* name;
    uint8_t streuKreis;
    // The shots give a radius of 500 through their centres. The inner circle takes the calibre
    // off, 500 - 225 = 275, and the outer one adds it, 500 + 225 = 725.
    double radius;  // drawn radius with the calibre 225
    // Diameter of the drawn circle, not of the recorded one: 2 x 275 = 550 hundredths of a
    // millimetre, shown as 5.5.
    const char* text;
};

void PrintTo(const Wahl& w, std::ostream* o)
{
    *o << w.name;
}

class StreukreisWahl : public StreukreisBild, public ::testing::WithParamInterface<Wahl> {};

TEST_P(StreukreisWahl, RadiusPenLabelAndCentreDot)
{
    const Wahl& w = GetParam();
    LinienEinstellungen.StreuKreis = w.streuKreis;
    // Two shots level with each other put the centre halfway between them, at (0, 100), and the
    // radius at half their distance, 1000 / 2 = 500.
    Schuss(-500, 100, 9.0f);
    Schuss(500, 100, 9.0f);
    Zeichnen();
    // The record holds the radius through the centres for all three choices; the calibre goes into
    // the drawn radius and the label alone.
    EXPECT_FLOAT_EQ(AktDaten.StreukreisRadius, 500);
    EXPECT_FLOAT_EQ(AktDaten.StreukreisX, 0);
    EXPECT_FLOAT_EQ(AktDaten.StreukreisY, 100);

    const auto kreise = BlaueKreise();
    ASSERT_EQ(kreise.size(), 1u);
    EXPECT_EQ(kreise[0].x1, ZentrumX);
    // Target y grows upwards and picture y downwards, so a centre 100 above the middle is drawn at
    // ZentrumY - 100.
    EXPECT_EQ(kreise[0].y1, ZentrumY - 100);
    EXPECT_DOUBLE_EQ(kreise[0].r, w.radius);
    EXPECT_EQ(kreise[0].zustand.FillStyle, Zeichnung::Transparent);

    // Label below right of the centre: Int(500 / (sqrt 2 x 0.95)) = 372.
    const auto text = Beschriftung();
    ASSERT_EQ(text.size(), 1u);
    EXPECT_EQ(text[0].text, QString::fromLatin1(w.text));
    // The offset comes from the recorded radius 500, not from w.radius, so the label stays at the
    // same place for all three choices.
    EXPECT_EQ(text[0].x1, ZentrumX + 372);
    EXPECT_EQ(text[0].y1, ZentrumY - 100 + 372);

    // Centre dot: yellow edge, solid blue, half a hundredth of the view.
    const auto punkt = Auswahl(Art::Kreis, [](const Primitiv& p) { return p.r == SichtBreite / 100 * 0.5; });
    ASSERT_EQ(punkt.size(), 1u);
    EXPECT_EQ(punkt[0].x1, ZentrumX);
    EXPECT_EQ(punkt[0].y1, ZentrumY - 100);
    EXPECT_EQ(punkt[0].zustand.ForeColor, 0xFFFFu);
    EXPECT_EQ(punkt[0].zustand.FillColor, Blau);
    EXPECT_EQ(punkt[0].zustand.FillStyle, Zeichnung::Voll);
    EXPECT_EQ(punkt[0].zustand.DrawWidth, 1);
    EXPECT_FALSE(Scheibe().Bild.FontBold()) << "bold off again";
}

INSTANTIATE_TEST_SUITE_P(Wahlen, StreukreisWahl,
                         ::testing::Values(Wahl{"InnerTouchesTheInnerEdges", 1, 275, "5.5mm."},
                                           Wahl{"CentreThroughTheCentres", 2, 500, "10mm."},
                                           Wahl{"OuterTouchesTheOuterEdges", 3, 725, "14.5mm."}),
                         [](const ::testing::TestParamInfo<Wahl>& i) { return std::string(i.param.name); });

struct Einheit {
    const char* name;
    uint8_t massEinheit;
    const char* text;
};

void PrintTo(const Einheit& e, std::ostream* o)
{
    *o << e.name;
}

class StreukreisEinheit : public StreukreisBild, public ::testing::WithParamInterface<Einheit> {};

TEST_P(StreukreisEinheit, DiameterInTheReadoutUnit)
{
    // The shots lie 10 mm apart: 10 / 25.4 = 0.3937 inch, and 0.01 m at 100 m is 0.0001 rad or
    // 0.34 minutes of angle. A unit number outside the known ones gives the bare 1000 without a
    // unit.
    LinienEinstellungen.MassEinheit = GetParam().massEinheit;
    Schuss(-500, 0, 9.0f);
    Schuss(500, 0, 9.0f);
    Zeichnen();
    const auto text = Beschriftung();
    ASSERT_EQ(text.size(), 1u);
    EXPECT_EQ(text[0].text, QString::fromUtf8(GetParam().text));
}

// D = 1000 (10 mm); moa at the fixture's 100 m.
INSTANTIATE_TEST_SUITE_P(Einheiten, StreukreisEinheit,
                         ::testing::Values(Einheit{"Millimetres", 0, "10mm."}, Einheit{"Inches", 1, "0.3937inch."},
                                           Einheit{"MinutesOfAngle", 2, "0.34moa."},
                                           Einheit{"Centimetres", 3, "1cm."}, Einheit{"OtherUnitRaw", 7, "1000"}),
                         [](const ::testing::TestParamInfo<Einheit>& i) { return std::string(i.param.name); });

TEST_F(StreukreisBild, DecimalSignOfTheSystem)
{
    // Set before Zeichnen(), because the label text is formed while drawing.
    vb::SetDecimalSeparator(QLatin1Char(','));
    Schuss(-500, 0, 9.0f);
    Schuss(500, 0, 9.0f);
    LinienEinstellungen.MassEinheit = 1;
    Zeichnen();
    ASSERT_EQ(Beschriftung().size(), 1u);
    EXPECT_EQ(Beschriftung()[0].text, QStringLiteral("0,3937inch."));
}

TEST_F(StreukreisBild, ShotsAtMarkPositionsAreLeftOut)
{
    // The offset moves the scoring-key filler from -99999 to -100009, so comparing for equality
    // with the plain mark value would miss it.
    AktScheibe.OffsetX = 10;
    Schuss(-500, 0, 9.0f);
    Schuss(SerienFuellerMarke, SerienFuellerMarke, 0);
    Schuss(500, 0, 9.0f);
    Schuss(MarkerMarke, MarkerMarke, 0);
    Schuss(-99999 - 10, 0, 0);  // scoring-key filler
    Zeichnen();
    // Counting the filler at -100009 would stretch the circle to a radius of about 50254, so an
    // unchanged 500 shows that it was left out. Marks lie both between and after the real shots,
    // so their place in the record must not matter either.
    EXPECT_FLOAT_EQ(AktDaten.StreukreisRadius, 500);
    EXPECT_FLOAT_EQ(AktDaten.StreukreisX, 0);
    ASSERT_EQ(BlaueKreise().size(), 1u);
    EXPECT_EQ(BlaueKreise()[0].r, 500);
}

TEST_F(StreukreisBild, FewerThanTwoPlacedShotsDrawNothingAndKeepTheRecord)
{
    // Values that no shot here could produce: if they are still there after drawing, the record
    // was not written, not even with zeros.
    AktDaten.StreukreisRadius = 77;
    AktDaten.StreukreisX = 1;
    AktDaten.StreukreisY = 2;
    Schuss(300, 0, 9.0f);
    Zeichnen();
    EXPECT_TRUE(BlaueKreise().empty()) << "one shot";
    // The record now has two entries but one placed shot, so the limit of two has to count placed
    // shots and not entries.
    Schuss(SerienFuellerMarke, SerienFuellerMarke, 0);
    Zeichnen();
    EXPECT_TRUE(BlaueKreise().empty()) << "one shot and a filler";
    EXPECT_TRUE(Beschriftung().empty());
    EXPECT_EQ(AktDaten.StreukreisRadius, 77);
    EXPECT_EQ(AktDaten.StreukreisX, 1);
    EXPECT_EQ(AktDaten.StreukreisY, 2);

    // With the second real shot at -300 a circle of radius 300 would be possible. It is the
    // setting 0 that prevents it, and the record keeps its 77 as well.
    LinienEinstellungen.StreuKreis = 0;
    Schuss(-300, 0, 9.0f);
    Zeichnen();
    EXPECT_TRUE(BlaueKreise().empty()) << "switched off";
    EXPECT_EQ(AktDaten.StreukreisRadius, 77);
}

TEST_F(StreukreisBild, AllShotsAtOnePointShowOnlyTheOuterCircle)
{
    Schuss(400, 400, 9.0f);
    Schuss(400, 400, 9.0f);
    // The radius through the centres is 0 here, so choice 2 gives 0 and choice 1 gives 0 - 225 =
    // -225. Neither leaves a circle to draw, and the label goes with it.
    for (uint8_t wahl : {1, 2}) {
        LinienEinstellungen.StreuKreis = wahl;
        Zeichnen();
        EXPECT_TRUE(BlaueKreise().empty()) << int(wahl);
        EXPECT_TRUE(Beschriftung().empty()) << int(wahl);
    }
    LinienEinstellungen.StreuKreis = 3;
    Zeichnen();
    ASSERT_EQ(BlaueKreise().size(), 1u);
    // The outer circle still has the calibre, 0 + 225, which makes a diameter of 450 or 4.5 mm.
    EXPECT_EQ(BlaueKreise()[0].r, 225);
    ASSERT_EQ(Beschriftung().size(), 1u);
    EXPECT_EQ(Beschriftung()[0].text, QStringLiteral("4.5mm."));
}

TEST_F(StreukreisBild, CircleAndDotShowOnThePicture)
{
    LinienEinstellungen.NummerierteTreffer = 0;
    // Hits 2000 to the left and right keep their own marks away from the two places looked at, the
    // top of the circle and its centre.
    Schuss(-2000, 0, 7.0f);
    Schuss(2000, 0, 7.0f);
    Zeichnen();
    // The top of the circle (2 pixels wide) lies where nothing else is blue.
    bool blau = false;
    // Samples from 40 below to 40 above the expected top in steps of 5, so the test does not
    // depend on the exact pixel row of the line.
    for (double dy = -40; dy <= 40; dy += 5)
        blau = blau || Pixel(ZentrumX, ZentrumY - 2000 + dy) == QColor(0, 0, 255);
    EXPECT_TRUE(blau);
    EXPECT_EQ(Pixel(ZentrumX, ZentrumY), QColor(0, 0, 255)) << "centre dot";

    LinienEinstellungen.StreuKreis = 0;
    Zeichnen();
    // The same pixel without the circle is not blue, which shows that the blue seen before came
    // from the centre dot.
    EXPECT_NE(Pixel(ZentrumX, ZentrumY), QColor(0, 0, 255));
}

} // namespace
