#pragma once
// The key dispatcher: every lane window hands its keys to it, so a function key works the
// same whichever window has the focus. It is one application-wide event filter that sees
// each key once, before the focused control, and passes the key on unchanged. Keys typed
// into a password box are the exception: only keys that enter no text (function keys,
// Enter, Escape, cursor keys) reach the dispatcher from there, so a password never shows
// in the key log.
//
// Keys travel as Windows virtual-key codes (Enter 13, Up 38, Down 40, F1 112 ... F12 123)
// with a shift state (1 Shift, 2 Ctrl, 4 Alt). The keyboard module, the serial status
// lines and the falling-target controller inject codes through the same entries.
#include <QString>
#include <QtCore/qnamespace.h>
#include <cstdint>
#include "config/Ablauf.h"
#include "config/fenster/Anwendung.h"

namespace rux {


// ---- the three entries ------------------------------------------------------------------

// Key down, scoring part: turning-target scoring keys, F9/F10/F11 of universal targets.
void TasteGedrueckt(int16_t KeyCode, int16_t Shift);
// Key down, function keys F1 to F8, arrows and Enter (each logged in group 2).
void FunktionsTasteAuswerten(int16_t KeyCode, int16_t Shift);
// Key up.
void TasteLosgelassen(int16_t KeyCode, int16_t Shift);

// F9 / F11 of a universal double target: choose face 0 / 1.
void UniversalScheibe0Waehlen();
void UniversalScheibe1Waehlen();
// Restarts the one-second block timer (the block ends one second after the last key-up).
void WertungsBlockStarten();

// The keys from the window system (VirtualKeyCode, ShiftZustand, the filter) and the
// barcode scanner's start and stop are declared in config/fenster/Anwendung.h.


// Puts the records of this module back to their start values (tests start from them).
void TastaturZuruecksetzen();

} // namespace rux
