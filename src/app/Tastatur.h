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

namespace rux {

namespace vk {
inline constexpr int16_t Enter = 13;
inline constexpr int16_t Up = 38;
inline constexpr int16_t Down = 40;
inline constexpr int16_t F1 = 112;
inline constexpr int16_t F2 = 113;
inline constexpr int16_t F3 = 114;
inline constexpr int16_t F4 = 115;
inline constexpr int16_t F5 = 116;
inline constexpr int16_t F6 = 117;
inline constexpr int16_t F7 = 118;
inline constexpr int16_t F8 = 119;
inline constexpr int16_t F9 = 120;
inline constexpr int16_t F10 = 121;
inline constexpr int16_t F11 = 122;
inline constexpr int16_t F12 = 123;
} // namespace vk

// ---- state of the scoring keys --------------------------------------------------------

// Time of day in seconds at the last opening scoring key of a turning target.
inline double TastenZeit = 0;
// 0 while F10 is held down, 1 after it was released.
inline int16_t TasteF10Frei = 0;
// Scoring-key block of universal targets: running, target of an unfinished block
// (-1 none), shot index where the block starts.
inline uint8_t WertungsBlockAktiv = 0;
inline int16_t WertungsBlockScheibe = 0;
inline int16_t WertungsBlockStart = 0;

// ---- the three entries ------------------------------------------------------------------

// Key down, scoring part: turning-target scoring keys, F9/F10/F11 of universal targets.
void TasteGedrueckt(int16_t KeyCode, int16_t Shift);
// Key down, function keys F1 to F8, arrows and Enter (each logged in group 2).
void FunktionsTasteAuswerten(int16_t KeyCode, int16_t Shift);
// Key up.
void TasteLosgelassen(int16_t KeyCode, int16_t Shift);

void BarcodeScannerStoppen();
void BarcodeScannerStarten();
// F9 / F11 of a universal double target: choose face 0 / 1.
void UniversalScheibe0Waehlen();
void UniversalScheibe1Waehlen();
// Restarts the one-second block timer (the block ends one second after the last key-up).
void WertungsBlockStarten();

// ---- keys from the window system --------------------------------------------------------

// Windows virtual-key code of a Qt key (0 for keys without one).
int16_t VirtualKeyCode(int qtKey, Qt::KeyboardModifiers modifiers);
// Shift state: 1 Shift, 2 Ctrl, 4 Alt, added.
int16_t ShiftZustand(Qt::KeyboardModifiers modifiers);
// True for the lane windows that hand their keys to the dispatcher.
bool NimmtTastenTeil(const QString& FormName);
// Installs the application-wide key filter (once; lane windows do it when they load).
void TastaturInstallieren();

// Puts the records of this module back to their start values (tests start from them).
void TastaturZuruecksetzen();

} // namespace rux
