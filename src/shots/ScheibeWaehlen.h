#pragma once
// Choice of the listed and drawn target of a two-target programme, under the name the key
// dispatcher calls (pIndex 0 first target, 1 second; pZeigen 1 rebuilds the lists and
// redraws). The work is done by the results tables (shots/Tabellen.h); the calls are
// recorded for the callers' tests.
#include <cstdint>

namespace rux {

void ScheibeWaehlen(int16_t pIndex, int16_t pZeigen);
struct ScheibeWaehlenAufruf {
    int16_t pIndex = 0;
    int16_t pZeigen = 0;
};
inline int ScheibeWaehlenAufrufe = 0;
inline ScheibeWaehlenAufruf LetztesScheibeWaehlen;

} // namespace rux
