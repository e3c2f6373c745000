#pragma once
// Keys that come from contacts instead of the keyboard: the serial status lines and the
// falling-target controller's remote telegrams press and release keys of the lane. They go
// to the key dispatcher's key-down part (TasteGedrueckt, not its function-key part) and
// its key-up part (TasteLosgelassen), always with shift state 0.
#include <cstdint>

namespace rux {

void KontaktTasteGedrueckt(int16_t KeyCode);
void KontaktTasteLosgelassen(int16_t KeyCode);

// The receiver of these keys: the key dispatcher, which the start-up sets (it lives with
// the windows), or another one in its place (tests); nullptr drops them. The caller keeps
// ownership.
class KontaktTastenZiel {
public:
    virtual ~KontaktTastenZiel() = default;
    virtual void Gedrueckt(int16_t KeyCode) = 0;
    virtual void Losgelassen(int16_t KeyCode) = 0;
};
void SetKontaktTastenZiel(KontaktTastenZiel* ziel);
// The dispatcher's own receiver, set once by the window side at start-up; a receiver set
// by SetKontaktTastenZiel comes first, and nullptr there returns to this one.
void SetKontaktTastenVerteiler(KontaktTastenZiel* verteiler);

} // namespace rux
