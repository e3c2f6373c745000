#pragma once
// Station network link. Placeholder until the network link is built: carries the
// process-wide values the lane control reads.
#include <cstdint>

namespace rux {

// Scoring variant set by server commands: 0, 1, 3, 4 or 5.
inline uint8_t WertungsVariante = 0;

// -1 while the programme was set from outside and the menu keys stay locked, 0 free.
inline int16_t ProgrammGesperrt = 0;

// Closes the competition database when it is open; errors are ignored.
// Placeholder: counts the calls.
void DatenbankSchliessen();
inline int DatenbankSchliessenAufrufe = 0;

} // namespace rux
