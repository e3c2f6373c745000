#pragma once
// Scoring and zoom arithmetic of the hit-zone picture targets, apart from the window.
//
// A zone map is a picture of the target card in which every scoring zone is painted in one
// of twelve exact colours. It has the scale of the card: the card width across its whole
// pixel width and the card height down its whole pixel height, 0 at the top left, y
// downwards. A hit (x, y), 1/100 mm from the target centre with y upwards, lies on the
// card at (x + OffsetX + width / 2, height / 2 - (y + OffsetY)).
//
// The zoom window of a picture target is given in the same card units.
#include <QImage>
#include <QPointF>
#include <QRectF>
#include <cstdint>

namespace rux {

// Size of the card and the place of the target centre relative to the card centre
// (x to the right, y upwards), all in 1/100 mm.
struct KartenMass {
    double KartonBreite = 0;
    double KartonHoehe = 0;
    double OffsetX = 0;
    double OffsetY = 0;
};

// Zone value 1 to 12 of an exact zone colour; every other colour is 0.
int ZonenWert(QRgb Farbe);

// Card position of a hit.
QPointF KartenPunkt(const KartenMass& Karte, double x, double y);

// Zone value of the zone-map pixel at the card position (px, py): the pixel is
// floor(position x pixels / card size); outside the map, on an empty map or without a card
// size it is 0.
int ZonenPixelWert(const QImage& Zonen, const KartenMass& Karte, double px, double py);

// Value of a hit: the highest zone value at the hit and at the eight points 45 degrees
// apart on the circle of radius r around it (none when r is 0).
int ZonenWertung(const QImage& Zonen, const KartenMass& Karte, double x, double y, double r);

// ---- zoom window ---------------------------------------------------------------------------

struct ZoomFensterMass {
    double Left = 0;
    double Top = 0;
    double Width = 0;
    double Height = 0;
    bool operator==(const ZoomFensterMass&) const = default;
};

// The next zoom step of a picture W x H (card units) with n steps: ZoomIndex is stepped
// (n is the whole picture, n - 1 down to 1 ever smaller centred squares, then the whole
// picture again); returns the window of the new step.
ZoomFensterMass ZoomSchritt(int16_t& ZoomIndex, int n, double W, double H);

// The window moved a fifth of its size by the direction (dx, dy), kept one unit inside
// the picture W x H.
ZoomFensterMass ZoomRuecken(ZoomFensterMass Fenster, int dx, int dy, double W, double H);

// Place of a picture w x h fitted into the square field of side Feld whose top left corner
// is at (Rand, Rand), keeping its proportions: centred across the field when it is higher
// than wide, else centred from top to bottom.
QRectF Einpassen(double Feld, double Rand, double w, double h);

} // namespace rux
