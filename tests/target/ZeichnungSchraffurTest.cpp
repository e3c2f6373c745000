// Hatched boxes and circles set exactly the pixels the painter's hatch brush sets: every
// hatch style, boxes and circles at whole and fractional places, across the edge, at
// several scales and line widths, over a picture the hatch's gaps leave as it is, two
// shapes after one another into the same drawing.
#include "target/Farbe.h"
#include "target/Zeichnung.h"

#include <QPainter>
#include <gtest/gtest.h>
#include <cmath>
#include <string>

namespace {

using rux::Zeichnung;

struct Fall {
    const char* name;
    bool kreis;
    double x1, y1, x2, y2;  // a box's corners, or a circle's centre (x1, y1) and radius x2
    double skalaB, skalaH;  // the scale of a drawing of 240 x 160 pixels
    int breite;
};

constexpr int kBreite = 240;
constexpr int kHoehe = 160;

QImage Untergrund()
{
    QImage bild(kBreite, kHoehe, QImage::Format_RGB32);
    for (int y = 0; y < kHoehe; ++y)
        for (int x = 0; x < kBreite; ++x)
            bild.setPixel(x, y, qRgb((x * 7) & 0xFF, (y * 5) & 0xFF, ((x + y) * 3) & 0xFF));
    return bild;
}

Qt::BrushStyle Muster(int stil)
{
    switch (stil) {
    case Zeichnung::Waagrecht: return Qt::HorPattern;
    case Zeichnung::Senkrecht: return Qt::VerPattern;
    case Zeichnung::AufwaertsDiagonal: return Qt::BDiagPattern;
    case Zeichnung::AbwaertsDiagonal: return Qt::FDiagPattern;
    case Zeichnung::Kreuz: return Qt::CrossPattern;
    default: return Qt::DiagCrossPattern;
    }
}

// The shape as the painter draws it with its hatch brush (outline and fill in one call).
void MalerForm(QImage& bild, const Fall& f, double dx, int stil, uint32_t linie, uint32_t flaeche)
{
    const double sx = kBreite / f.skalaB;
    const double sy = kHoehe / f.skalaH;
    QPainter p(&bild);
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setBrush(QBrush(rux::FarbeAusNummer(flaeche), Muster(stil)));
    if (f.kreis) {
        p.setPen(QPen(rux::FarbeAusNummer(linie), f.breite));
        p.drawEllipse(QPointF((f.x1 + dx) * sx, f.y1 * sy), std::fabs(f.x2 * sx), std::fabs(f.x2 * sx));
    } else {
        p.setPen(QPen(rux::FarbeAusNummer(linie), f.breite, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
        p.drawRect(QRectF(QPointF((f.x1 + dx) * sx, f.y1 * sy), QPointF((f.x2 + dx) * sx, f.y2 * sy)).normalized());
    }
}

void Form(Zeichnung& z, const Fall& f, double dx, int stil, uint32_t linie, uint32_t flaeche)
{
    z.ForeColor = linie;
    z.FillColor = flaeche;
    z.FillStyle = stil;
    z.DrawWidth = f.breite;
    if (f.kreis)
        z.Circle(f.x1 + dx, f.y1, f.x2);
    else
        z.LineB(f.x1 + dx, f.y1, f.x2 + dx, f.y2);
}

class Schraffur : public ::testing::TestWithParam<Fall> {};

TEST_P(Schraffur, SetsThePixelsOfThePaintersHatch)
{
    const Fall& f = GetParam();
    const QImage grund = Untergrund();
    Zeichnung z;
    z.Groesse(QSize(kBreite, kHoehe));
    z.Skala(f.skalaB, f.skalaH);
    for (int stil = Zeichnung::Waagrecht; stil <= Zeichnung::DiagonalKreuz; ++stil) {
        z.PictureSetzen(grund);
        QImage erwartet = grund.copy();
        // A second shape, moved by a fifth of the scale and in the next style, over the first.
        const int zweiter = stil == Zeichnung::DiagonalKreuz ? Zeichnung::Waagrecht : stil + 1;
        MalerForm(erwartet, f, 0, stil, 0x0000FFu, 0x00FF00u);
        MalerForm(erwartet, f, f.skalaB / 5, zweiter, 0xFF0000u, 0xFFFFFFu);
        Form(z, f, 0, stil, 0x0000FFu, 0x00FF00u);
        Form(z, f, f.skalaB / 5, zweiter, 0xFF0000u, 0xFFFFFFu);
        const QImage& bild = z.Bild();
        ASSERT_EQ(bild.size(), erwartet.size());
        int falsch = 0;
        for (int y = 0; y < kHoehe; ++y)
            for (int x = 0; x < kBreite; ++x)
                falsch += (bild.pixel(x, y) | 0xFF000000u) != (erwartet.pixel(x, y) | 0xFF000000u);
        EXPECT_EQ(falsch, 0) << "style " << stil;
        EXPECT_NE(erwartet, grund);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Zeichnung, Schraffur,
    ::testing::Values(Fall{"BoxWholePixels", false, 20, 20, 120, 100, 240, 160, 1},
                      Fall{"BoxFractional", false, 20.3, 17.7, 131.4, 99.6, 240, 160, 1},
                      Fall{"BoxReversedCorners", false, 150.5, 120.25, 30.75, 10.5, 240, 160, 1},
                      Fall{"BoxWideLine", false, 20.3, 17.7, 131.4, 99.6, 240, 160, 5},
                      Fall{"BoxZoomedIn", false, -300, -200, 700, 450, 1000, 700, 2},
                      Fall{"BoxZoomedOut", false, 1234, 987, 14321, 11876, 17000, 17000, 1},
                      Fall{"BoxAcrossTheEdges", false, -40.5, -30.5, 300.5, 200.5, 240, 160, 1},
                      Fall{"BoxThin", false, 10.2, 50.1, 200.9, 51.3, 240, 160, 1},
                      Fall{"CircleWholePixels", true, 100, 80, 50, 0, 240, 160, 1},
                      Fall{"CircleFractional", true, 101.37, 79.61, 47.3, 0, 240, 160, 1},
                      Fall{"CircleWideLine", true, 101.37, 79.61, 47.3, 0, 240, 160, 7},
                      Fall{"CircleZoomedIn", true, 512.3, 401.9, 333.3, 0, 1000, 700, 2},
                      Fall{"CircleAcrossTheEdge", true, 20.5, 150.5, 90.25, 0, 240, 160, 1},
                      Fall{"CircleSmall", true, 60.4, 60.6, 2.6, 0, 240, 160, 1},
                      Fall{"CircleLargerThanTheDrawing", true, 120.5, 80.5, 300, 0, 240, 160, 1}),
    [](const ::testing::TestParamInfo<Fall>& i) { return std::string(i.param.name); });

} // namespace
