#pragma once
// Universal targets apart from the window: the cutter of their definition lines (header,
// object, zone and zoom lines share it), the zone scoring, and the crop arithmetic of the
// background picture.
//
// A line begins with its kind letter (either case); whatever else stands before the first
// ";" is ignored. Field k of a kind with n fields runs from the k-th ";" to the next one;
// the last field (k = n) runs to the end of the line, so anything behind it is ignored when
// a number is read. Numbers are read with vb::Val; text fields are taken as written.
#include "target/Trefferzonen.h"

#include <QRectF>
#include <QString>
#include <QStringList>
#include <array>
#include <cstdint>
#include <optional>

namespace rux {

class UniversalZeile {
public:
    explicit UniversalZeile(const QString& Zeile);

    // The kind letter, upper-cased; a null character for an empty line.
    QChar Buchstabe() const { return buchstabe_; }
    // Number of ";" in the line.
    int Trenner() const { return anzahl_; }
    // Field k (1 to n) of a kind with n fields; nothing when a separator it needs is missing.
    std::optional<QString> Feld(int k, int n) const;
    std::optional<double> Zahl(int k, int n) const;
    // Everything behind the first ";" (further ";" included); the whole line, its letter
    // included, when there is none: the value of a one-field header line.
    QString Wert() const;

private:
    // Place of the k-th ";" (1-based); -1 when the line has fewer.
    qsizetype trenner(int k) const;

    QString zeile_;
    QChar buchstabe_;
    // The first separators are kept; no kind needs more than seven.
    static constexpr int kGemerkt = 8;
    std::array<qsizetype, kGemerkt> trenner_{};
    int anzahl_ = 0;
};

// ---- scoring ---------------------------------------------------------------------------------

// Why a zone list cannot score a hit.
struct UniversalWertungsFehler {
    int Zeile = -1;  // index of the entry in the list
    QString Grund;
};

// Value of the hit (X, Y) with the scoring radius W on the zone lines (C circle, R
// rectangle, U and D the parts of the rectangle above and below its diagonal): the value of
// the last zone that holds it, 0 when none does. Zoll: the zone coordinates and the circle
// radius are in 1/10000 inch. Nothing, and the reason in Fehler, when an entry of a known
// letter lacks a separator, or a U or D zone with x1 = x2 touches the hit (its line has no
// slope); the entries behind it are not examined.
std::optional<double> UniversalZonenWert(const QStringList& Zonen, double X, double Y, double W, bool Zoll,
                                         UniversalWertungsFehler* Fehler = nullptr);

// ---- background crop -------------------------------------------------------------------------

// What the crop of the background reads of the view. Window* is the target window's scale
// (SichtBreite both ways after MassstabSetzen), Bild* the scale of the working picture
// (the card size).
struct UniversalAnsicht {
    int16_t ZoomIndex = 0;
    double ZentrumX = 0;
    double ZentrumY = 0;
    double SichtBreite = 0;
    double FensterBreite = 0;
    double FensterHoehe = 0;
    double BildBreite = 0;
    double BildHoehe = 0;
    int32_t ZoomLevels = 0;
};

// Crop window for a redraw at the current zoom. At step 0 or below it is the view itself,
// placed by the pan; above step 0 a card wider than tall shows a centred square of
// ZoomIndex / ZoomLevels of its height, any other card the view's width centred on the card
// and moved against the pan. Nothing when the wide card's step cannot be computed
// (ZoomLevels 0 or less).
std::optional<ZoomFensterMass> UniversalZoomFenster(const UniversalAnsicht& A);

// Crop window after a pan step of the arrow buttons, from the width and height that the
// last zoom left: left edge ZentrumX + SichtBreite / 2, top edge SichtBreite / 2 - ZentrumY;
// a top above 1 makes the window that much higher and starts it at 1; the left edge is
// kept from 1 to one unit before the picture's right edge.
ZoomFensterMass UniversalRueckFenster(ZoomFensterMass Letztes, const UniversalAnsicht& A);

// Place of the crop fitted into the drawing square (side Feld, at Rand from the window's
// edges) with its proportions kept; nothing when the crop has no width or height.
std::optional<QRectF> UniversalEinpassen(double Feld, double Rand, const ZoomFensterMass& Fenster);

} // namespace rux
