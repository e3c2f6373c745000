/*
 * Computes the check byte of a telegram bit by bit and splits or joins two's-complement values by
 * plain arithmetic; the functions keep no state.
 */
#include "targetbus/dZormGlobal.h"

namespace rux {

uint8_t ZormPruefbyte(const uint8_t* Daten, size_t n)
{
    uint8_t reg = 0;
    for (size_t i = 0; i < n; ++i)
        for (int bit = 0; bit < 8; ++bit) {
            const bool rueck = ((Daten[i] >> bit) & 1) != ((reg >> 7) & 1);
            reg = static_cast<uint8_t>(reg << 1);
            if (rueck)
                reg ^= 0x07;
        }
    return reg;
}

uint8_t ExtractByte(int32_t Wert, int Index)
{
    if (Index < 0 || Index > 3)
        return 0;
    return static_cast<uint8_t>((static_cast<uint32_t>(Wert) >> (8 * Index)) & 0xFF);
}

int16_t BytesToInteger(uint8_t High, uint8_t Low)
{
    // 0xFF and 0xFE make 65534, which less 65536 is -2; 0x7F and 0xFF stay 32767.
    const int v = High * 256 + Low;
    return static_cast<int16_t>(High < 0x80 ? v : v - 65536);
}

} // namespace rux
