// Shot numbers on the target keep a halo in the colour of their ground: on a disc of the
// number's own colour the number shows (the halo stands off it), across a ring number the
// ring number's strokes give way next to the digits, and on plain ground the halo changes
// no pixel. Each drawing is made twice (the painter first, then the text's runs). The halo's
// pixels are checked one by one against its definition on a ground of many colours.
#include "target/Farbe.h"
#include "target/Zeichnung.h"

#include <QImage>
#include <gtest/gtest.h>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

namespace {

using rux::Zeichnung;

constexpr uint32_t Gruen = 0x00FF00u;
constexpr uint32_t Weiss = 0xFFFFFFu;
constexpr uint32_t Schwarz = 0x000000u;

class ZahlMitHof : public ::testing::Test {
protected:
    // A 200 x 120 drawing of ground colour grund, one unit a pixel.
    void Anlegen(uint32_t grund)
    {
        z.BackColor = grund;
        z.Groesse(QSize(200, 120));
        z.Skala(200, 120);
        z.Cls();
        z.SetFontName(QStringLiteral("Arial"));
        z.SetFontSize(10);
        z.SetFontBold(true);
    }

    void Text(double x, double y, uint32_t farbe, const QString& text, bool hof)
    {
        z.ForeColor = farbe;
        z.CurrentX = x;
        z.CurrentY = y;
        z.TextUmrandung = hof;
        z.Print(text);
        z.TextUmrandung = false;
    }

    void Scheibe(double x, double y, double r, uint32_t farbe)
    {
        z.ForeColor = z.FillColor = farbe;
        z.FillStyle = Zeichnung::Voll;
        z.Circle(x, y, r);
    }

    static int Zaehlen(const QImage& b, QRgb farbe)
    {
        int n = 0;
        for (int y = 0; y < b.height(); ++y)
            for (int x = 0; x < b.width(); ++x)
                n += (b.pixel(x, y) | 0xFF000000u) == (farbe | 0xFF000000u);
        return n;
    }

    // Pixels of colour a with a neighbour (diagonals too) of colour b.
    static int Beruehrungen(const QImage& bild, QRgb a, QRgb b)
    {
        int n = 0;
        for (int y = 1; y < bild.height() - 1; ++y)
            for (int x = 1; x < bild.width() - 1; ++x) {
                if ((bild.pixel(x, y) | 0xFF000000u) != (a | 0xFF000000u))
                    continue;
                bool neben = false;
                for (int dy = -1; dy <= 1; ++dy)
                    for (int dx = -1; dx <= 1; ++dx)
                        neben = neben || (bild.pixel(x + dx, y + dy) | 0xFF000000u) == (b | 0xFF000000u);
                n += neben;
            }
        return n;
    }

    Zeichnung z;
};

TEST_F(ZahlMitHof, OnADiscOfItsOwnColourTheNumberShows)
{
    for (int runde = 0; runde < 2; ++runde) {
        Anlegen(Weiss);
        Scheibe(100, 60, 40, Gruen);
        Text(80, 50, Gruen, QStringLiteral("12"), false);
        const QImage ohne = z.Bild().copy();
        // Without a halo the digits vanish in the disc: nothing but green and white.
        EXPECT_EQ(Zaehlen(ohne, rux::FarbeAusNummer(Gruen).rgb()) + Zaehlen(ohne, rux::FarbeAusNummer(Weiss).rgb()),
                  200 * 120);

        Anlegen(Weiss);
        Scheibe(100, 60, 40, Gruen);
        Text(80, 50, Gruen, QStringLiteral("12"), true);
        const QImage mit = z.Bild().copy();
        // The halo is black (green stands off black more than off white) and outlines the
        // digits: green digit pixels meet it.
        EXPECT_GT(Zaehlen(mit, qRgb(0, 0, 0)), 30) << "round " << runde;
        EXPECT_GT(Beruehrungen(mit, qRgb(0, 0, 0), qRgb(0, 255, 0)), 30) << "round " << runde;
    }
}

TEST_F(ZahlMitHof, ARingNumberUnderTheNumberGivesWayNextToTheDigits)
{
    for (int runde = 0; runde < 2; ++runde) {
        Anlegen(Schwarz);
        Text(70, 46, Weiss, QStringLiteral("8"), false);
        Text(64, 44, Gruen, QStringLiteral(" 12"), false);
        EXPECT_GT(Beruehrungen(z.Bild(), qRgb(255, 255, 255), qRgb(0, 255, 0)), 0) << "round " << runde;

        Anlegen(Schwarz);
        Text(70, 46, Weiss, QStringLiteral("8"), false);
        Text(64, 44, Gruen, QStringLiteral(" 12"), true);
        // No white stroke touches a green digit; the halo is the black of the ring.
        EXPECT_EQ(Beruehrungen(z.Bild(), qRgb(255, 255, 255), qRgb(0, 255, 0)), 0) << "round " << runde;
        EXPECT_GT(Zaehlen(z.Bild(), qRgb(0, 255, 0)), 20);
    }
}

TEST_F(ZahlMitHof, OnPlainGroundTheHaloChangesNoPixel)
{
    for (uint32_t grund : {Weiss, Schwarz}) {
        for (int runde = 0; runde < 2; ++runde) {
            Anlegen(grund);
            Text(50, 40, Gruen, QStringLiteral(" 37"), false);
            const QImage ohne = z.Bild().copy();
            Anlegen(grund);
            Text(50, 40, Gruen, QStringLiteral(" 37"), true);
            EXPECT_EQ(z.Bild(), ohne) << std::hex << grund << " round " << runde;
        }
    }
}

} // namespace

namespace {

// The halo set pixel for pixel as it is defined, on a ground of several colours, away from
// the edge and across it, at a whole and at a half pixel, against the drawing's halo in
// every drawing of the same text (the first drawn by the painter, then from kept runs).
struct HofFall {
    const char* name;
    double x, y;      // top left of the text, in pixels (one unit a pixel)
    uint32_t farbe;   // the text's colour
    bool eigeneScheibe; // the text on a disc of its own colour
};

constexpr int kBreite = 160;
constexpr int kHoehe = 100;

QRgb Pixel(uint32_t nummer)
{
    return rux::FarbeAusNummer(nummer).rgb() | 0xFF000000u;
}

void Grund(Zeichnung& z, const HofFall& f)
{
    z.BackColor = 0xFFFFFFu;
    z.Groesse(QSize(kBreite, kHoehe));
    z.Skala(kBreite, kHoehe);
    z.Cls();
    // Stripes of three widths and colours, a ring number across them, the disc last.
    const uint32_t streifen[] = {0x0000FFu, 0xFF0000u, 0x808080u, 0x000000u};
    for (int i = 0; i < kBreite / 7 + 1; ++i) {
        z.ForeColor = streifen[i % 4];
        z.LineBF(i * 7, 0, i * 7 + 2 + i % 3, kHoehe);
    }
    z.SetFontName(QStringLiteral("Arial"));
    z.SetFontSize(10);
    z.SetFontBold(false);
    z.ForeColor = 0xFFFFFFu;
    z.CurrentX = f.x + 6;
    z.CurrentY = f.y + 2;
    z.Print(QStringLiteral("8"));
    if (f.eigeneScheibe) {
        z.ForeColor = z.FillColor = f.farbe;
        z.FillStyle = Zeichnung::Voll;
        z.Circle(f.x + 4, f.y + 8, 9);
    }
    z.SetFontBold(true);
}

// The text's own pixels, in a drawing larger by rand on every side (pixels beyond the edge
// count for the halo's place too).
std::vector<std::vector<bool>> TextPixel(const HofFall& f, const QString& text, int rand)
{
    Zeichnung m;
    m.BackColor = 0;
    m.Groesse(QSize(kBreite + 2 * rand, kHoehe + 2 * rand));
    m.Skala(kBreite + 2 * rand, kHoehe + 2 * rand);
    m.Cls();
    m.SetFontName(QStringLiteral("Arial"));
    m.SetFontSize(10);
    m.SetFontBold(true);
    m.ForeColor = 0xFFFFFFu;
    m.CurrentX = f.x + rand;
    m.CurrentY = f.y + rand;
    m.Print(text);
    const QImage& b = m.Bild();
    std::vector<std::vector<bool>> t(static_cast<std::size_t>(b.height()), std::vector<bool>(static_cast<std::size_t>(b.width())));
    for (int y = 0; y < b.height(); ++y)
        for (int x = 0; x < b.width(); ++x)
            t[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)] = (b.pixel(x, y) & 0xFFFFFFu) != 0;
    return t;
}

QImage Erwartet(const QImage& vorher, const std::vector<std::vector<bool>>& text, int rand, QRgb schrift)
{
    const auto imText = [&](int x, int y) {
        const int tx = x + rand;
        const int ty = y + rand;
        return tx >= 0 && ty >= 0 && ty < static_cast<int>(text.size()) && tx < static_cast<int>(text[0].size())
            && text[static_cast<std::size_t>(ty)][static_cast<std::size_t>(tx)];
    };
    std::vector<QPoint> hof;
    for (int y = 0; y < vorher.height(); ++y)
        for (int x = 0; x < vorher.width(); ++x) {
            if (imText(x, y))
                continue;
            bool neben = false;
            for (int dy = -1; dy <= 1; ++dy)
                for (int dx = -1; dx <= 1; ++dx)
                    neben = neben || imText(x + dx, y + dy);
            if (neben)
                hof.emplace_back(x, y);
        }
    std::map<QRgb, int> anzahl;
    for (const QPoint& p : hof)
        ++anzahl[vorher.pixel(p) | 0xFF000000u];
    QRgb grund = 0;
    int meiste = -1;
    for (const auto& [farbe, n] : anzahl)  // ascending: of equally many the lowest number
        if (n > meiste) {
            grund = farbe;
            meiste = n;
        }
    const auto abstand = [](QRgb a, QRgb b) {
        return std::abs(qRed(a) - qRed(b)) + std::abs(qGreen(a) - qGreen(b)) + std::abs(qBlue(a) - qBlue(b));
    };
    const bool eigenerGrund = abstand(grund, schrift) < 160;
    if (eigenerGrund)
        grund = 2126 * qRed(schrift) + 7152 * qGreen(schrift) + 722 * qBlue(schrift) >= 1280000 ? qRgb(0, 0, 0)
                                                                                                : qRgb(255, 255, 255);
    QImage bild = vorher.copy();
    for (const QPoint& p : hof)
        if (eigenerGrund || abstand(bild.pixel(p) | 0xFF000000u, schrift) >= 160)
            bild.setPixel(p, grund);
    for (int y = 0; y < bild.height(); ++y)
        for (int x = 0; x < bild.width(); ++x)
            if (imText(x, y))
                bild.setPixel(x, y, schrift);
    return bild;
}

class HofPixel : public ::testing::TestWithParam<HofFall> {};

TEST_P(HofPixel, SetsThePixelsTheHaloIsMadeOf)
{
    const HofFall& f = GetParam();
    const QString text = QStringLiteral(" 128");
    const int rand = 20;
    const auto textPixel = TextPixel(f, text, rand);
    Zeichnung z;
    for (const char* runde : {"first", "second", "third"}) {
        Grund(z, f);
        const QImage vorher = z.Bild().copy();
        const QImage erwartet = Erwartet(vorher, textPixel, rand, Pixel(f.farbe));
        ASSERT_NE(erwartet, vorher);
        z.ForeColor = f.farbe;
        z.CurrentX = f.x;
        z.CurrentY = f.y;
        z.TextUmrandung = true;
        z.Print(text);
        z.TextUmrandung = false;
        const QImage& bild = z.Bild();
        int falsch = 0;
        for (int y = 0; y < kHoehe; ++y)
            for (int x = 0; x < kBreite; ++x)
                falsch += (bild.pixel(x, y) | 0xFF000000u) != (erwartet.pixel(x, y) | 0xFF000000u);
        EXPECT_EQ(falsch, 0) << runde << " drawing";
    }
}

INSTANTIATE_TEST_SUITE_P(
    Zeichnung, HofPixel,
    ::testing::Values(HofFall{"Inside", 50, 40, 0x00FF00u, false}, HofFall{"InsideHalfPixel", 50.5, 40.5, 0x00FF00u, false},
                      HofFall{"OnItsOwnDisc", 60, 30, 0x00FF00u, true},
                      HofFall{"DarkOnItsOwnDisc", 60, 30, 0x800000u, true},
                      HofFall{"AcrossTheLeftEdge", -9, 40, 0x00FFFFu, false},
                      HofFall{"AcrossTheRightEdge", 140, 20, 0x00FF00u, true},
                      HofFall{"AcrossTheTopEdge", 30, -7.5, 0x00FF00u, false},
                      HofFall{"AcrossTheBottomEdge", 90, 90, 0xFF00FFu, false}),
    [](const ::testing::TestParamInfo<HofFall>& i) { return std::string(i.param.name); });

} // namespace
