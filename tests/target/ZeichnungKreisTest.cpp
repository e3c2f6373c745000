// Circles on the drawing are written from runs the painter set once; a redraw must give
// exactly the pixels the painter itself would set, wherever the centre falls in its pixel,
// filled or hollow, across the edge of the picture, and when the same circle comes again.
#include "target/Farbe.h"
#include "target/Zeichnung.h"

#include <QPainter>
#include <gtest/gtest.h>
#include <cmath>
#include <random>

namespace {

using rux::Zeichnung;

struct Fall {
    const char* name;
    double x, y, r;  // pixels (the scale is one unit a pixel)
    int breite;
    int stil;
};

QImage MalerKreis(QSize groesse, const Fall& f, uint32_t linie, uint32_t flaeche, uint32_t grund)
{
    QImage bild(groesse, QImage::Format_RGB32);
    bild.fill(rux::FarbeAusNummer(grund));
    QPainter p(&bild);
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setPen(QPen(rux::FarbeAusNummer(linie), f.breite));
    p.setBrush(f.stil == Zeichnung::Voll ? QBrush(rux::FarbeAusNummer(flaeche)) : QBrush(Qt::NoBrush));
    p.drawEllipse(QPointF(f.x, f.y), f.r, f.r);
    p.end();
    return bild;
}

void Vorbereiten(Zeichnung& z, QSize groesse, const Fall& f)
{
    z.BackColor = 0xC0FFFFu;
    z.Groesse(groesse);
    z.Skala(groesse.width(), groesse.height());
    z.Cls();
    z.ForeColor = 0x0000FFu;
    z.FillColor = 0xFF0000u;
    z.FillStyle = f.stil;
    z.DrawWidth = f.breite;
}

class KreisAusLaeufen : public ::testing::TestWithParam<Fall> {};

TEST_P(KreisAusLaeufen, SetztDieselbenPixelWieDerMaler)
{
    const Fall& f = GetParam();
    const QSize groesse(300, 200);
    Zeichnung z;
    Vorbereiten(z, groesse, f);
    const QImage erwartet = MalerKreis(groesse, f, 0x0000FFu, 0xFF0000u, 0xC0FFFFu);

    // First the painter draws it, the second time its runs are made, then they are reused.
    for (const char* runde : {"first", "second", "third"}) {
        z.Cls();
        z.Circle(f.x, f.y, f.r);
        EXPECT_EQ(z.Bild(), erwartet) << runde;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Zeichnung, KreisAusLaeufen,
    ::testing::Values(
        Fall{"HohlMitte", 150, 100, 60, 2, Zeichnung::Transparent},
        Fall{"HohlBruchteile", 150.37, 99.81, 47.6, 2, Zeichnung::Transparent},
        Fall{"HohlDuenn", 120.5, 80.5, 33.25, 1, Zeichnung::Transparent},
        Fall{"HohlBreit", 140.2, 90.9, 70.1, 5, Zeichnung::Transparent},
        Fall{"GefuelltGanz", 150, 100, 40, 1, Zeichnung::Voll},
        Fall{"GefuelltBruchteile", 149.49, 100.51, 39.99, 2, Zeichnung::Voll},
        Fall{"PunktKlein", 10.7, 12.2, 1.4, 1, Zeichnung::Voll},
        Fall{"RadiusNull", 50.5, 50.5, 0, 1, Zeichnung::Voll},
        Fall{"UeberDieEckeLinksOben", 5.3, 4.6, 30.2, 2, Zeichnung::Voll},
        Fall{"UeberDieEckeRechtsUnten", 295.8, 197.1, 45.5, 3, Zeichnung::Transparent},
        Fall{"GroesserAlsDasBild", 150.1, 100.2, 400.3, 2, Zeichnung::Voll},
        Fall{"GanzAusserhalb", -200, -150, 40, 2, Zeichnung::Voll},
        Fall{"NegativeBruchteile", -10.25, 60.75, 30.5, 2, Zeichnung::Transparent},
        // Wider than any line kept as runs, narrower than the picture: the painter's own.
        Fall{"LinieBreiterAlsDieLaeufe", 150.3, 100.6, 60.2, 100, Zeichnung::Transparent},
        Fall{"LinieSoBreitWieDasBild", 150, 100, 20, 300, Zeichnung::Voll}),
    [](const ::testing::TestParamInfo<Fall>& i) { return std::string(i.param.name); });

// Many circles of the same radius at different places inside their pixel, in an order
// that reuses and evicts stored runs.
TEST(KreisAusLaeufen, ZufaelligeKreiseInWechselnderFolge)
{
    std::mt19937 g(7);
    std::uniform_real_distribution<double> ort(-20, 320);
    std::uniform_real_distribution<double> radius(0.2, 150);
    std::uniform_int_distribution<int> breite(1, 3);
    std::vector<Fall> faelle;
    for (int i = 0; i < 60; ++i)
        faelle.push_back(Fall{"", ort(g), ort(g) * 2 / 3, radius(g), breite(g),
                              i % 2 ? Zeichnung::Voll : Zeichnung::Transparent});
    const QSize groesse(300, 200);
    Zeichnung z;
    std::uniform_int_distribution<std::size_t> wahl(0, faelle.size() - 1);
    for (int runde = 0; runde < 200; ++runde) {
        const Fall& f = faelle[runde < 60 ? static_cast<std::size_t>(runde) : wahl(g)];
        Vorbereiten(z, groesse, f);
        z.Circle(f.x, f.y, f.r);
        ASSERT_EQ(z.Bild(), MalerKreis(groesse, f, 0x0000FFu, 0xFF0000u, 0xC0FFFFu))
            << "round " << runde << ": " << f.x << ", " << f.y << " r " << f.r << " width " << f.breite;
    }
}

// A line wider than the picture covers every pixel within half its width of the circle:
// that area is filled in the line colour, however wide the line (up to the largest width a
// target file can give), and drawing it costs no memory beyond the picture.
struct BreitFall {
    const char* name;
    double x, y, r;
    int breite;
};

class BreiteLinie : public ::testing::TestWithParam<BreitFall> {};

TEST_P(BreiteLinie, FuelltDieUeberdeckteFlaeche)
{
    const BreitFall& b = GetParam();
    const QSize groesse(300, 200);
    const Fall f{"", b.x, b.y, b.r, b.breite, Zeichnung::Voll};
    Zeichnung z;
    Vorbereiten(z, groesse, f);
    const double aussen = b.r + b.breite / 2.0;
    for (const char* runde : {"first", "second", "third"}) {
        z.Cls();
        z.Circle(f.x, f.y, f.r);
        const QImage& bild = z.Bild();
        int falsch = 0;
        for (int y = 0; y < groesse.height(); ++y)
            for (int x = 0; x < groesse.width(); ++x) {
                const bool drin = std::hypot(x + 0.5 - b.x, y + 0.5 - b.y) <= aussen;
                const QRgb soll = rux::FarbeAusNummer(drin ? 0x0000FFu : 0xC0FFFFu).rgb();
                falsch += bild.pixel(x, y) != soll;
            }
        EXPECT_EQ(falsch, 0) << runde;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Zeichnung, BreiteLinie,
    ::testing::Values(BreitFall{"GroessteBreiteInDerMitte", 150, 100, 1000, 32767},
                      BreitFall{"KnappBreiterAlsDasBild", 150.5, 100.5, 10, 301},
                      BreitFall{"MittelpunktWeitAusserhalb", -400, 100, 20, 900},
                      BreitFall{"RadiusNull", 0, 0, 0, 400}),
    [](const ::testing::TestParamInfo<BreitFall>& i) { return std::string(i.param.name); });

// Hatched fills are left to the painter; the circle is still the painter's.
TEST(KreisAusLaeufen, SchraffurBleibtBeimMaler)
{
    Zeichnung z;
    const QSize groesse(200, 200);
    Fall f{"", 100.3, 99.6, 60.2, 1, Zeichnung::Kreuz};
    Vorbereiten(z, groesse, f);
    z.Circle(f.x, f.y, f.r);
    QImage erwartet(groesse, QImage::Format_RGB32);
    erwartet.fill(rux::FarbeAusNummer(0xC0FFFFu));
    QPainter p(&erwartet);
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setPen(QPen(rux::FarbeAusNummer(0x0000FFu), 1));
    p.setBrush(QBrush(rux::FarbeAusNummer(0xFF0000u), Qt::CrossPattern));
    p.drawEllipse(QPointF(f.x, f.y), f.r, f.r);
    p.end();
    EXPECT_EQ(z.Bild(), erwartet);
}

// Lines drawn before and after a circle from runs stay in their order on the picture.
TEST(KreisAusLaeufen, ReihenfolgeMitAnderenZeichnungen)
{
    Zeichnung z;
    const QSize groesse(200, 200);
    Fall f{"", 100, 100, 50, 2, Zeichnung::Voll};
    Vorbereiten(z, groesse, f);
    z.Circle(f.x, f.y, f.r);  // noted
    z.Circle(f.x, f.y, f.r);  // runs made
    z.Cls();
    z.ForeColor = 0x00FF00u;
    z.Line(0, 100, 200, 100);
    z.ForeColor = 0x0000FFu;
    z.Circle(f.x, f.y, f.r);
    z.ForeColor = 0x00FF00u;
    z.Line(100, 0, 100, 200);
    const QImage& b = z.Bild();
    // The horizontal line lies under the filled circle, the vertical one over it.
    EXPECT_EQ(b.pixel(100, 120), rux::FarbeAusNummer(0x00FF00u).rgb());
    EXPECT_EQ(b.pixel(120, 100), rux::FarbeAusNummer(0xFF0000u).rgb());
    EXPECT_EQ(b.pixel(10, 100), rux::FarbeAusNummer(0x00FF00u).rgb());
}

// A copy of the picture taken between strokes keeps what it showed; the drawing goes on
// with the painter's and the runs' pixels alike.
TEST(KreisAusLaeufen, KopieDesBildesBleibtUnberuehrt)
{
    Zeichnung z;
    const QSize groesse(200, 200);
    Fall f{"", 100.4, 100.6, 40.3, 2, Zeichnung::Voll};
    Vorbereiten(z, groesse, f);
    z.Circle(f.x, f.y, f.r);
    z.Circle(f.x, f.y, f.r);  // runs made
    z.Cls();
    z.Line(0, 10, 200, 10);
    const QImage kopie = z.Bild();
    z.Line(0, 20, 200, 20);  // the painter starts again on a shared picture
    z.Circle(f.x, f.y, f.r);
    z.Line(0, 190, 200, 190);
    EXPECT_EQ(kopie.pixel(100, 100), rux::FarbeAusNummer(0xC0FFFFu).rgb());
    EXPECT_EQ(kopie.pixel(50, 20), rux::FarbeAusNummer(0xC0FFFFu).rgb());
    const QImage& b = z.Bild();
    EXPECT_EQ(b.pixel(100, 100), rux::FarbeAusNummer(0xFF0000u).rgb());
    EXPECT_EQ(b.pixel(50, 20), rux::FarbeAusNummer(0x0000FFu).rgb());
    EXPECT_EQ(b.pixel(50, 190), rux::FarbeAusNummer(0x0000FFu).rgb());
}

} // namespace

namespace {

struct TextFall {
    const char* name;
    double x, y;
    double punkte;
    bool fett;
    const char* text;
};

class TextAusLaeufen : public ::testing::TestWithParam<TextFall> {};

// Short texts keep their runs like circles; the pixels are the painter's.
TEST_P(TextAusLaeufen, SetztDieselbenPixelWieDerMaler)
{
    const TextFall& f = GetParam();
    const QSize groesse(300, 120);
    Zeichnung z;
    z.BackColor = 0xFFFFFFu;
    z.Groesse(groesse);
    z.Skala(groesse.width(), groesse.height());
    z.ForeColor = 0xFF0000u;
    z.SetFontSize(f.punkte);
    z.SetFontBold(f.fett);

    QFont font(QStringLiteral("Arial"));
    font.setPixelSize(static_cast<int>(std::lround(f.punkte * 96 / 72)));
    font.setBold(f.fett);
    font.setStyleStrategy(QFont::NoAntialias);
    QImage erwartet(groesse, QImage::Format_RGB32);
    erwartet.fill(rux::FarbeAusNummer(0xFFFFFFu));
    {
        QPainter p(&erwartet);
        p.setRenderHint(QPainter::TextAntialiasing, false);
        p.setFont(font);
        p.setPen(rux::FarbeAusNummer(0xFF0000u));
        p.drawText(QPointF(f.x, f.y + QFontMetricsF(font).ascent()), QString::fromUtf8(f.text));
    }
    for (const char* runde : {"first", "second", "third"}) {
        z.Cls();
        z.CurrentX = f.x;
        z.CurrentY = f.y;
        z.Print(QString::fromUtf8(f.text));
        EXPECT_EQ(z.Bild(), erwartet) << runde;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Zeichnung, TextAusLaeufen,
    ::testing::Values(TextFall{"Ganz", 20, 30, 12, true, "43.02mm."},
                      TextFall{"Bruchteile", 20.6, 30.3, 12, true, "0.3937inch."},
                      TextFall{"Klein", 100.49, 10.51, 8.25, false, "10"},
                      TextFall{"AmRand", 280.7, 110.2, 14, false, "Ring 9"},
                      TextFall{"Umlaute", 5.5, 50.5, 10, false, "Grösse Ä"}),
    [](const ::testing::TestParamInfo<TextFall>& i) { return std::string(i.param.name); });

} // namespace
