// Replies of the measuring units (see Antworten.h).
#include "hitlink/Antworten.h"

#include "config/DiagnoseSensoren.h"
#include "config/Einstellungen.h"
#include "hitlink/Loeser.h"
#include "platform/vb.h"
#include "print/ZahlFormatieren.h"

#include <limits>

namespace rux {

namespace {

// A value the unit reports for a 16-bit field: taken when it fits, else the field keeps
// what it holds (a sensor distance above 32767 would turn negative in the signed field).
bool uebernehmen16(int16_t& feld, int32_t wert)
{
    if (wert < std::numeric_limits<int16_t>::min() || wert > std::numeric_limits<int16_t>::max())
        return false;
    feld = static_cast<int16_t>(wert);
    return true;
}

uint8_t rxByte(const SerialLink& l, int at)
{
    return static_cast<uint8_t>(l.RxBuffer[at] & 0xFF);
}

} // namespace

int16_t TemperaturAusBytes(int Vorzeichen, int Wert)
{
    double grad = 20.0;
    if (Vorzeichen == 0)
        grad = Wert * 0.5;
    else if (Vorzeichen == 255)
        grad = (Wert - 256) * 0.5;  // frost: the sign must stay, the solver needs it
    return static_cast<int16_t>(vb::RoundHalfEven(grad));
}

int32_t RxVorzeichenlos16(const SerialLink& Link, int At)
{
    return rxByte(Link, At) * 256 + rxByte(Link, At + 1);
}

int32_t RxMitVorzeichen16(const SerialLink& Link, int At)
{
    const int32_t b = rxByte(Link, At);
    const int32_t wert = b * 256 + rxByte(Link, At + 1);
    return b < 128 ? wert : wert - 65536;
}

const std::vector<int>& SensorLampen(int Bit)
{
    static const std::vector<int> keine;
    static const std::vector<int> lampen[8] = {
        {0, 10, 20, 30}, {1, 11, 21, 31}, {2, 12, 22, 32}, {}, {3, 13, 23}, {24}, {25}, {},
    };
    return Bit >= 0 && Bit < 8 ? lampen[Bit] : keine;
}

void SerialLink::SaveCfgDataTelegram()
{
    uebernehmen16(CfgData.XCalOffset, RxMitVorzeichen16(*this, 3));
    uebernehmen16(CfgData.YCalOffset, RxMitVorzeichen16(*this, 5));
    uebernehmen16(CfgData.DDelta, RxVorzeichenlos16(*this, 7));
    uebernehmen16(CfgData.DSensor, RxVorzeichenlos16(*this, 9));
    CfgData.Gain = rxByte(*this, 11);
    CfgData.SystemByteZerlegen();
    CfgData.Timeout = rxByte(*this, 12);
    InitPemoCfgDisplay();
    lblActReply2 = Telegramm::Name(Telegramm::CFG_DATA_ID);
}

void SerialLink::SaveUploadDataTelegram()
{
    CfgData.Gain = rxByte(*this, 3);
    CfgData.SystemByteZerlegen();
    CfgData.Timeout = rxByte(*this, 4);
    CfgData.ThPlus = rxByte(*this, 5);
    CfgData.ThMinus = rxByte(*this, 6);
    uebernehmen16(CfgData.DDelta, RxVorzeichenlos16(*this, 7));
    uebernehmen16(CfgData.DSensor, RxVorzeichenlos16(*this, 9));
    uebernehmen16(CfgData.XCalOffset, RxMitVorzeichen16(*this, 11));
    uebernehmen16(CfgData.YCalOffset, RxMitVorzeichen16(*this, 13));
    uebernehmen16(CfgData.XSilOffset, RxMitVorzeichen16(*this, 19));
    // Byte 19 also carries the firmware version in tenths, byte 20 the system number.
    lblVSystem = QStringLiteral("V") + ZahlFormatieren(double(rxByte(*this, 19)), 3, 1, 10)
        + QStringLiteral("-S") + QString::number(rxByte(*this, 20) & 7);
    uebernehmen16(CfgData.YSilOffset, RxMitVorzeichen16(*this, 21));
    DiagnoseSensoren().Melden(rxByte(*this, 23));
    InitPemoCfgDisplay();
    lblActReply2 = Telegramm::Name(Telegramm::UPLOAD_DATA_ID);
    UploadButton = 0;
}

void SerialLink::SaveAckTelegram()
{
    lblActReply2 = Telegramm::Name(Telegramm::ACK_ID);
    const auto& E = LinienEinstellungen;
    // Without time synchronisation the decoders of a double unit move to the second unit
    // after a hit of the first; the acknowledge that follows moves back.
    if (E.ZeitSync != 1 && E.DoppelRadero == 1 && CfgData.UnitAddress >= CfgData.SecondAddress) {
        EinheitWaehlen(CfgData.FirstAddress);
        LinienEinstellungen.Zieladresse = CfgData.UnitAddress;
    }
}

void SerialLink::RUXII_SaveAckTelegram()
{
    lblActReply2 = Telegramm::Name(Telegramm::ACK_ID_PII);
}

void SerialLink::RUXII_SaveUploadDataTelegram()
{
    CfgData.Gain = rxByte(*this, 3);
    CfgData.Timeout = rxByte(*this, 4);
    CfgData.ThPlus = rxByte(*this, 5);
    CfgData.ThMinus = rxByte(*this, 6);
    CfgData.ZaehlerTakt = rxByte(*this, 7);
    // The four-sensor solver reads the process-wide code.
    ZaehlerTakt = CfgData.ZaehlerTakt;
    CfgData.Temperatur = TemperaturAusBytes(rxByte(*this, 8), rxByte(*this, 9));
    InitPemoCfgDisplay();
    lblActReply2 = Telegramm::Name(Telegramm::UPLOAD_ID_PII);
}

} // namespace rux
