// Shot numbers on the target keep a halo in the colour of their ground: on a disc of the
// number's own colour the number shows (the halo stands off it), across a ring number the
// ring number's strokes give way next to the digits, and on plain ground the halo changes
// no pixel. Each drawing is made twice (the painter first, then the text's runs).
#include "target/Farbe.h"
#include "target/Zeichnung.h"

#include <QImage>
#include <gtest/gtest.h>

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
