/*
 * Scores a hit by looking up the colour of a painted zone map, and works out the zoom windows and
 * placement of the target picture. A hit passes from target coordinates through the card position
 * to a pixel, whose exact colour gives the value. The zoom functions pass a window along by value;
 * the one state they change is the index that the caller hands in by reference.
 */
#include "target/Trefferzonen.h"

#include "hitlink/Berechnung.h"

#include <array>
#include <cmath>

namespace rux {

namespace {

// The twelve zone colours, value 1 first, as red, green, blue.
constexpr std::array<QRgb, 12> ZonenFarben = {
    0xFF0000u, // 1 red
    0x008080u, // 2 teal
    0x0000FFu, // 3 blue
    0x008000u, // 4 dark green
    0xFFFF00u, // 5 yellow
    0x808000u, // 6 olive
    0x800000u, // 7 dark red
    0xFF00FFu, // 8 magenta
    0x00FFFFu, // 9 cyan
    0x00FF00u, // 10 green
    0x000080u, // 11 navy
    0x800080u, // 12 purple
};

} // namespace

int ZonenWert(QRgb Farbe)
{
    // QImage::pixel sets the alpha byte, while the table has none, so an unmasked colour would
    // match no entry.
    const QRgb rgb = Farbe & 0xFFFFFFu;
    for (std::size_t i = 0; i < ZonenFarben.size(); ++i)
        if (ZonenFarben[i] == rgb)
            return static_cast<int>(i) + 1;
    return 0;
}

QPointF KartenPunkt(const KartenMass& Karte, double x, double y)
{
    return {x + Karte.OffsetX + Karte.KartonBreite / 2, Karte.KartonHoehe / 2 - (y + Karte.OffsetY)};
}

int ZonenPixelWert(const QImage& Zonen, const KartenMass& Karte, double px, double py)
{
    if (Zonen.isNull() || !(Karte.KartonBreite > 0) || !(Karte.KartonHoehe > 0))
        return 0;
    // Floor, not a cast, since a cast would turn -0.5 into pixel 0 and score a hit left of the
    // card. With 500 pixels on a width of 1000, position 999 gives pixel 499, and 1000 gives 500,
    // which is outside.
    const double sx = std::floor(px * Zonen.width() / Karte.KartonBreite);
    const double sy = std::floor(py * Zonen.height() / Karte.KartonHoehe);
    // Also false for a position that is not a number.
    if (!(sx >= 0 && sx < Zonen.width() && sy >= 0 && sy < Zonen.height()))
        return 0;
    return ZonenWert(Zonen.pixel(static_cast<int>(sx), static_cast<int>(sy)));
}

int ZonenWertung(const QImage& Zonen, const KartenMass& Karte, double x, double y, double r)
{
    const QPointF p = KartenPunkt(Karte, x, y);
    int v = ZonenPixelWert(Zonen, Karte, p.x(), p.y());
    if (r != 0) {
        // 360 samples the point of 0 again, which cannot change a maximum.
        for (int winkel = 0; winkel <= 360; winkel += 45) {
            double dx = 0, dy = 0;
            PunktDrehen(r, 0, dx, dy, winkel);
            const int w = ZonenPixelWert(Zonen, Karte, p.x() + dx, p.y() + dy);
            if (w > v)
                v = w;
        }
    }
    return v;
}

ZoomFensterMass ZoomSchritt(int16_t& ZoomIndex, int n, double W, double H)
{
    // An index left over from a picture with more steps restarts at the whole picture.
    if (ZoomIndex > n)
        ZoomIndex = 0;
    ZoomIndex = static_cast<int16_t>(ZoomIndex - 1);
    if (ZoomIndex <= 0) {
        ZoomIndex = static_cast<int16_t>(n);
        return {0, 0, W, H};
    }
    // From a start of 0 or more, a positive index here means n is at least 2, so the divisions
    // hold. With n = 4, W = 3000 and H = 2000, index 3 gives a side of 1500 at (750, 250).
    const double k = ZoomIndex;
    // A wide picture divides its height by n, a high or square one its width by n + 1.
    const double s = W > H ? std::floor(k * (H / n)) : std::floor(k * (W / (n + 1)));
    return {std::floor((W - s) / 2), std::floor((H - s) / 2), s, s};
}

ZoomFensterMass ZoomRuecken(ZoomFensterMass f, int dx, int dy, double W, double H)
{
    f.Top += dy * (f.Height / 5);
    f.Left += dx * (f.Width / 5);
    if (f.Top <= 1)
        f.Top = 1;
    // A height of 1500 in 2000 moved from top 250 by dy = 1 reaches 550, and is pulled back to
    // 499.
    if (f.Top + f.Height >= H)
        f.Top = H - f.Height - 1;
    if (f.Left <= 1)
        f.Left = 1;
    if (f.Left + f.Width >= W)
        f.Left = W - f.Width - 1;
    return f;
}

QRectF Einpassen(double Feld, double Rand, double w, double h)
{
    if (!(w > 0) || !(h > 0))
        return {Rand, Rand, Feld, Feld};
    // With Feld 90, Rand 5 and a picture of 100 x 200 the width is 45 and the left edge 27.5.
    if (w < h) {
        const double breite = Feld * w / h;
        return {(Feld + 2 * Rand - breite) / 2, Rand, breite, Feld};
    }
    const double hoehe = Feld * h / w;
    return {Rand, (Feld + 2 * Rand - hoehe) / 2, Feld, hoehe};
}

} // namespace rux
