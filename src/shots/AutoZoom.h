#pragma once
// Automatic zoom of the target view. Placeholder until the lane control builds it:
// carries the call form and counts the calls.
#include <cstdint>

namespace rux {

struct AutoZoomPlatzhalter {
    int Aufrufe = 0;
    int16_t LetztesWeiterschalten = 0;
};
inline AutoZoomPlatzhalter AutoZoomAufrufe;

// Weiterschalten true (-1): step to the next allowed zoom step; 0: choose the step from
// the marked shot.
inline void AutoZoomBerechnen(int16_t Weiterschalten)
{
    ++AutoZoomAufrufe.Aufrufe;
    AutoZoomAufrufe.LetztesWeiterschalten = Weiterschalten;
}

} // namespace rux
