#pragma once
// Value helpers of the target bus: the check byte of its telegrams (the same rule serves
// the falling-target controller link) and the byte conversions of two's-complement values.
#include <cstddef>
#include <cstdint>

namespace rux {

// The check byte over n bytes: a register starting at 0 takes each byte's bits from the
// least significant on; for each bit the feedback is the bit xor register bit 7, the
// register shifts left and, on feedback, is xored with 0x07. No final inversion.
uint8_t ZormPruefbyte(const uint8_t* Daten, size_t n);

// Byte Index (0 least significant ... 3) of the value's two's-complement form; 0 for an
// index outside 0 to 3.
uint8_t ExtractByte(int32_t Wert, int Index);

// The signed 16-bit value of a high and a low byte (-32768 to 32767).
int16_t BytesToInteger(uint8_t High, uint8_t Low);

} // namespace rux
