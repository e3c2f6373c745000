#pragma once
// Turning-target controller. Placeholder until the controller is built: carries the names
// the lane control reads, without a window.
#include <cstdint>

namespace rux {

// Values of the current turning-target programme (seconds).
inline double AktPauseZeit = 0;   // the target stays turned away
inline double AktSchiessZeit = 0; // the target stays visible
inline double Delay = 0;          // the scoring window stays open after the target turns away

class KX90PCForm {
public:
    // Phases the running programme has executed; 0 before the first.
    int32_t AusgefuehrteWiederholungen = 0;
    // True while a scoring window opened by the scoring key runs (set by the key
    // dispatcher and the group commands, read by the controller's countdown).
    bool PositionWertungsTaste = false;
};

// The controller window; created on first use.
inline KX90PCForm& KX90PC()
{
    static KX90PCForm f;
    return f;
}

} // namespace rux
