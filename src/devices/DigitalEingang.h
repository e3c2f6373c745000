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

} // namespace rux
