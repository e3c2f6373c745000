#pragma once
// Input-capture values of the digital input board. Placeholder until the lane devices
// are built: the key dispatcher resets them when a scoring-key block starts.
#include <cstdint>

namespace rux {

inline double EingangDauer = 0;
inline double EingangStartZeit = 0;
inline double EingangStopZeit = 0;
inline double EingangLetzterWert = 0;
inline uint8_t EingangPhase = 0;

// Puts the records of this module back to their start values (tests start from them).
inline void DigitalEingangZuruecksetzen()
{
    EingangDauer = 0;
    EingangStartZeit = 0;
    EingangStopZeit = 0;
    EingangLetzterWert = 0;
    EingangPhase = 0;
}

} // namespace rux
