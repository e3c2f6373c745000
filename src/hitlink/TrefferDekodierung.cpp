// Placeholder of the hit decoders (see TrefferDekodierung.h).
#include "hitlink/TrefferDekodierung.h"

namespace rux {

void SerialLink::SaveHitDataTelegram()
{
    lblActReply2 = QStringLiteral("HIT_DATA_ID");
}

void SerialLink::SaveDetHitDataTelegram()
{
    lblActReply2 = QStringLiteral("DET_HIT_DATA_ID");
}

void SerialLink::SaveXLHitDataTelegram()
{
    lblActReply2 = QStringLiteral("XL_HIT_DATA_ID");
}

void SerialLink::RUXII_SaveDetHitDataTelegram()
{
    lblActReply2 = QStringLiteral("DET_HIT_DATA_ID_PII");
}

void SerialLink::RUXII_SaveHitDataOutputTelegram()
{
    lblActReply2 = QStringLiteral("DET_HIT_DATA_OUTPUT_ID_PII");
}

} // namespace rux
