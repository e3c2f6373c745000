#pragma once
// The configuration set of the measuring unit the link works with: filled from ruxdef.ini
// when the link starts, overwritten by the unit's replies, read by the hit decoders and the
// position solvers, shown by the serial-link window. One record per link object.
#include <cstdint>

namespace rux {

struct CfgDataTyp {
    uint8_t Gain = 0;      // gain and system byte
    uint8_t GainLow = 0;   // Gain And 0x0F
    uint8_t GainHigh = 0;  // Gain And 0xF0, kept in place (0x53 gives 80)
    uint8_t Timeout = 0;
    uint8_t ThPlus = 0;
    uint8_t ThMinus = 0;   // sent in the paper-advance position of the configuration
    int16_t XCalOffset = 0;
    int16_t YCalOffset = 0;
    int16_t XSilOffset = 0;
    int16_t YSilOffset = 0;
    int16_t DDelta = 0;    // sensor distances used by the position solvers
    int16_t DSensor = 0;   // sensor spacing: the sensors sit DSensor / 2 from the frame centre
    uint8_t UnitAddress = 0;   // the unit the link works with
    uint8_t FirstAddress = 0;  // the first (back) unit
    uint8_t SecondAddress = 0; // FirstAddress + 1, the front unit of a double unit
    int32_t XTargetSizePos = 0;
    int32_t YTargetSizePos = 0;
    int32_t XTargetSizeNeg = 0;
    int32_t YTargetSizeNeg = 0;
    uint8_t ZaehlerTakt = 0;   // counter-clock code of the second generation's upload
    int16_t Temperatur = 0;    // air temperature in whole degrees Celsius, sign kept

    // Splits the gain byte into its low and high nibble (the high nibble stays in place).
    void SystemByteZerlegen()
    {
        GainLow = static_cast<uint8_t>(Gain & 0x0F);
        GainHigh = static_cast<uint8_t>(Gain & 0xF0);
    }
};

} // namespace rux
