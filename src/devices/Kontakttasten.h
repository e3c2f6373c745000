#pragma once
// Keys that come from contacts instead of the keyboard: the serial status lines and the
// falling-target controller's remote telegrams press and release keys of the lane. They go
// to the key dispatcher's key-down part (TasteGedrueckt, not its function-key part) and
// its key-up part (TasteLosgelassen), always with shift state 0.
#include <cstdint>

namespace rux {

void KontaktTasteGedrueckt(int16_t KeyCode);
void KontaktTasteLosgelassen(int16_t KeyCode);

// Another receiver of these keys in place of the dispatcher (tests); nullptr returns to
// the dispatcher. The caller keeps ownership.
class KontaktTastenZiel {
public:
    virtual ~KontaktTastenZiel() = default;
    virtual void Gedrueckt(int16_t KeyCode) = 0;
    virtual void Losgelassen(int16_t KeyCode) = 0;
};
void SetKontaktTastenZiel(KontaktTastenZiel* ziel);

} // namespace rux
