// Placeholder of the replies (see Antworten.h).
#include "hitlink/Antworten.h"

namespace rux {

void SerialLink::SaveCfgDataTelegram()
{
    lblActReply2 = QStringLiteral("CFG_DATA_ID");
}

void SerialLink::SaveUploadDataTelegram()
{
    lblActReply2 = QStringLiteral("UPLOAD_DATA_ID");
    UploadButton = 0;
}

void SerialLink::SaveAckTelegram()
{
    lblActReply2 = QStringLiteral("ACK_ID");
}

void SerialLink::RUXII_SaveUploadDataTelegram()
{
    lblActReply2 = QStringLiteral("UPLOAD_ID_PII");
}

void SerialLink::RUXII_SaveAckTelegram()
{
    lblActReply2 = QStringLiteral("ACK_ID_PII");
}

} // namespace rux
