#pragma once
// Windows colour numbers: 0x00BBGGRR (red + 256 x green + 65536 x blue), or a system
// colour &H800000nn. Settings hold them as numbers (some as doubles); they are rounded to
// whole numbers when used.
#include <QColor>
#include <cstdint>

namespace rux {

// The system colours the lane uses.
inline constexpr uint32_t SystemFarbeAktiverTitel = 0x80000002u;   // active title
inline constexpr uint32_t SystemFarbeFensterText = 0x80000008u;    // window text
inline constexpr uint32_t SystemFarbeKnopf = 0x8000000Fu;          // button face
inline constexpr uint32_t SystemFarbeInfoText = 0x80000017u;       // info text
inline constexpr uint32_t SystemFarbeInfoHintergrund = 0x80000018u; // info background

// A colour number as stored (a double of the settings): rounded to a whole number, halves
// to even; values outside 32 bits or not finite give black (0).
uint32_t FarbNummer(double Wert);

// The colour a number stands for. A system colour takes its value from a fixed table (the
// lane's look does not follow the desktop theme); a system colour not in the table is
// black. Bits above the three colour bytes of an ordinary number are ignored.
QColor FarbeAusNummer(uint32_t Nummer);

// The colour number of a colour (a colour chosen in the colour dialog): red + 256 x green
// + 65536 x blue.
uint32_t NummerAusFarbe(const QColor& Farbe);

} // namespace rux
