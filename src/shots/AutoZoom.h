#pragma once
// Automatic zoom of the target view: the zoom step ZoomIndex and the visible card width
// SichtBreite, either the next allowed step (the ZOOM button, a sighting/match switch, a
// loaded target) or a step chosen from the marked shot, so that a shot far from the centre
// stays visible and a good shot is shown large. Ring targets zoom by ring numbers,
// universal targets (kinds 2000, 2100, 3000, 3100) by the zoom lines of their file.
#include <cstdint>

namespace rux {

// Weiterschalten true (-1): step to the next allowed zoom step; 0: choose the step from
// the marked shot (AktDaten.MarkSchuss; with the setting AutoZoom 1 for ring targets).
// Ends with MassstabSetzen and the redraw of the target view.
//
// The search never lands on a step the settings do not allow: it covers every step once
// and falls back to the full view when none is allowed. A ring width of 0 or a visible
// width that is not positive never reaches a division or the view's scale.
void AutoZoomBerechnen(int16_t Weiterschalten);

// True for a ring step the settings allow: with UITZoom 1 the steps 1, 6 and 8, otherwise
// every step n with ZoomStufe n = 1.
bool ZoomStufeErlaubt(int Stufe);

} // namespace rux
