#pragma once
// Lane window layout: the work area the four main windows share (the whole screen or a
// configured rectangle, for example on a second monitor), the rectangle of each window in
// each display mode, and the drawing scale of the target view.
//
// Positions and sizes are twips (1/1440 inch) unless a name says pixels; the windows are
// placed in pixels at the last step.
#include <QRect>
#include <cstdint>
#include <functional>

namespace rux {

// ---- work area (set by ArbeitsbereichSetzen) ----------------------------------------------
inline int32_t ArbeitsOben = 0;
inline int32_t ArbeitsLinks = 0;
inline int32_t ArbeitsHoehe = 0;
inline int32_t ArbeitsBreite = 0;
inline int32_t ArbeitsBreitePixel = 0;
inline int32_t ArbeitsHoehePixel = 0;
inline int32_t TwipsProPixelX = 15;
inline int32_t TwipsProPixelY = 15;

// The screen as the layout sees it: the primary screen's size in pixels and its twips per
// pixel (1440 / logical dots per inch: 15 at 96 dpi).
struct Bildschirm {
    int32_t BreitePixel = 0;
    int32_t HoehePixel = 0;
    int32_t TwipsProPixelX = 15;
    int32_t TwipsProPixelY = 15;
};
Bildschirm BildschirmMessen();

// Work area from the settings BildGroesseEinstellen and BildSchirmPix* (the configured
// rectangle in pixels) or the whole screen.
void ArbeitsbereichSetzen();
void ArbeitsbereichSetzen(const Bildschirm& Schirm);

// ---- layout rectangles (relative to the work area; set by LayoutBerechnen) --------------
struct LayoutRechteck {
    int32_t Links = 0;
    int32_t Oben = 0;
    int32_t Breite = 0;
    int32_t Hoehe = 0;
    bool operator==(const LayoutRechteck&) const = default;
};
inline LayoutRechteck TitelleisteLayout;
inline LayoutRechteck ScheibeLayout;
inline LayoutRechteck AnzeigeLayout;
inline LayoutRechteck BedienfeldLayout;

// Rectangles from the work area and the display mode Modus: title bar 4 % of the height
// (6.5 % in the league modes 1 and 2), control panel 7 %, the square target view the
// rest, the results panel beside the target. Also sets MittelPunkt.
void LayoutBerechnen();
// The panel windows the layout places.
enum class LayoutFenster { Bedienfeld, Anzeige, Titelleiste };
// Moves a panel window to its rectangle in pixels (loading it first): set where the windows
// are wired; unset, the layout places no window.
inline std::function<void(LayoutFenster, const QRect&)> FensterPlatzieren;

// Moves and sizes the four main windows (target view, control panel, results panel,
// title bar) into the work area and lets them arrange their controls.
void LayoutAnwenden();

// ---- view scale of the target view (set by MassstabSetzen) --------------------------------
inline int32_t RandBreite = 0;   // margin that holds the arrow buttons
inline int32_t ScheibenFeld = 0; // side of the square drawing area
inline int32_t MittelPunkt = 0;  // home centre of the view
inline double ZentrumX = 0;      // current drawing centre
inline double ZentrumY = 0;
inline int32_t PanSchritt = 0;   // pan step of the arrow buttons

// Scale values from SichtBreite, the view re-centred, and the target view's drawing scale
// set to SichtBreite in both directions. A visible width that is not positive changes
// nothing: it would make the scale meaningless.
void MassstabSetzen();

// Puts the records of this module back to their start values (tests start from them).
void LayoutZuruecksetzen();

} // namespace rux
