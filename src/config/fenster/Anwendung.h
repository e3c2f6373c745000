#pragma once
// What a window asks of the program that stands above all windows (src/app): the key
// dispatcher, the start-up and the version. Declared here, below every window, so that no
// window includes app/; the program defines them (app/Tastatur.cpp, app/Start.cpp).
#include <QString>
#include <QtCore/qnamespace.h>
#include <cstdint>

namespace rux {

// The program's version as the splash window shows it ("Version RUX 1.0.0"), and its title.
inline constexpr int VersionMajor = 1;
inline constexpr int VersionMinor = 0;
inline constexpr int VersionRevision = 0;
inline constexpr const char* ProgrammTitel = "RUX";

// ---- the key dispatcher -----------------------------------------------------------------

// Installs the application-wide key filter (once; lane windows do it when they load).
void TastaturInstallieren();
// Windows virtual-key code of a Qt key (0 for keys without one).
int16_t VirtualKeyCode(int qtKey, Qt::KeyboardModifiers modifiers);
// Shift state: 1 Shift, 2 Ctrl, 4 Alt, added.
int16_t ShiftZustand(Qt::KeyboardModifiers modifiers);
// True for the lane windows that hand their keys to the dispatcher.
bool NimmtTastenTeil(const QString& FormName);
void BarcodeScannerStoppen();
void BarcodeScannerStarten();

// ---- the start-up -----------------------------------------------------------------------

// When the programme selection is loaded: applies the selected programme and closes it
// (Programm.SchliessenKnopf); otherwise nothing (the window is not created).
void ProgrammFensterSchliessen();
// When the programme selection is loaded: unloads it without applying anything.
void ProgrammFensterEntladen();

} // namespace rux
