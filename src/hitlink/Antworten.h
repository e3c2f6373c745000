#pragma once
// Replies of the measuring units (acknowledge, configuration, upload): the members
// SerialLink::SaveCfgDataTelegram (id 25), SaveUploadDataTelegram (27), SaveAckTelegram (8),
// RUXII_SaveUploadDataTelegram (162) and RUXII_SaveAckTelegram (161), defined in
// Antworten.cpp and called only by SerialLink::EvaluateTelegram with the checked telegram
// in RxBuffer.
//
// They store what the unit reports in CfgData, show the set and the telegram's name, and
// the upload colours the sensor lamps of the diagnosis window. The acknowledge of a double
// unit without time synchronisation switches the link back to the first unit. None of
// them sends anything.
#include "hitlink/Link.h"

#include <cstdint>
#include <vector>

namespace rux {

// Air temperature of the second generation's telegrams in whole degrees Celsius: the
// temperature byte counts half degrees, the sign byte is 0 (positive) or 255 (negative,
// two's complement: 255, 246 is -5 degrees); any other sign byte gives 20. Rounded to the
// nearest whole degree, halves to even (20.5 gives 20).
int16_t TemperaturAusBytes(int Vorzeichen, int Wert);

// Telegram fields of RxBuffer, high byte first.
int32_t RxVorzeichenlos16(const SerialLink& Link, int At);  // b x 256 + c
int32_t RxMitVorzeichen16(const SerialLink& Link, int At);  // the same as a signed 16-bit value

// Shapes of the diagnosis window's sensor lamps that bit Bit of the upload's sensor byte
// colours (bits 3 and 7 colour none).
const std::vector<int>& SensorLampen(int Bit);

} // namespace rux
