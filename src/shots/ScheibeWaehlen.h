#pragma once
// Choice of the displayed target of a two-target universal programme. Placeholder until
// the lane control builds it: records the calls.
#include <cstdint>

namespace rux {

// Selects target pIndex (0 or 1) for listing and drawing; pZeigen 1 redraws it.
void ScheibeWaehlen(int16_t pIndex, int16_t pZeigen);
struct ScheibeWaehlenAufruf {
    int16_t pIndex = 0;
    int16_t pZeigen = 0;
};
inline int ScheibeWaehlenAufrufe = 0;
inline ScheibeWaehlenAufruf LetztesScheibeWaehlen;

} // namespace rux
