#pragma once
// Layouts of the two operator bars, as pure functions in twips: the control panel's four
// buttons and the title bar's labels and lamps. The windows only place what these give.
#include <array>
#include <cstdint>
#include <functional>

namespace rux {

// A rectangle in twips (fractions kept, so the windows round only at the pixel step).
struct TwipRechteck {
    double Links = 0, Oben = 0, Breite = 0, Hoehe = 0;
};

// ---- control panel -------------------------------------------------------------------

// The control panel's buttons, laid out once when the panel loads. The panel gets a user
// scale of height 100 and width Int(width x 100 / height), taken while the window still
// has its initial height; the buttons are placed in those units.
struct KnoepfeLayout {
    double SkalaBreite = 0;   // scale width (units)
    double SkalaHoehe = 100;  // scale height (units)
    double TwipsProEinheitX = 0, TwipsProEinheitY = 0;
    double L = 0, T = 0, W = 0, H = 0;  // margin, top, button width and height (units)
    std::array<double, 4> Links{};      // lefts of START, ZOOM, DRUCK, Match (units)
    double KnopfSeitenRelation = 0;     // H / W
    double LabelHoehe = 0;              // the caption labels' height before the layout (units)
    int Ziel = 0;                       // target of the font fit
    double Versatz = 0;                 // caption offset below the picture's top (units)

    // Picture and caption rectangle of button i (0 START .. 3 Match), in twips.
    TwipRechteck Bild(int i) const;
    TwipRechteck Beschriftung(int i) const;
};

// fensterBreite: the work-area width ArbeitsBreite; fensterHoehe: the panel's height at
// load (810 twips); labelHoehe: the caption labels' height at load (375 twips).
KnoepfeLayout KnoepfeAnordnen(double fensterBreite, double fensterHoehe = 810, double labelHoehe = 375);

// The caption font fit: the largest size s from 60 down to 1 whose text height of "88"
// (in the panel's vertical units, as textHoehe88(s) measures it) divided by 1.44 is below
// ziel; the size as the font engine reports it comes from groesse(s). 0 when none fits.
int SchriftGroesseAnpassen(int ziel, const std::function<double(int)>& textHoehe88,
                           const std::function<int(int)>& groesse = nullptr);

// ---- title bar -----------------------------------------------------------------------

// The title bar's arrangement for display mode modus, bar height H and width Wt, target
// view width S and results panel width A (twips as they are at the call).
struct TitelleistenLayout {
    double a = 3;                        // margin in per cent of the height
    uint32_t Hintergrund = 0x80000002u;  // window colour number (system colour allowed)
    uint32_t Text = 0xFFFFFFu;
    double LabelOben = 0, LabelHoehe = 0;
    int Schriftgroesse = 1;
    double q = 0, r = 0;
    TwipRechteck shpComDisplay, shpOnlineDisplay, Uhr, Linie, CountDown, Schuetze;
};
TitelleistenLayout TLBerechnen(int modus, double H, double Wt, double S, double A);

} // namespace rux
