// Placeholder of the configuration download (see Konfiguration.h).
#include "hitlink/Konfiguration.h"

#include "config/Definitionen.h"
#include "config/Einstellungen.h"
#include "platform/vb.h"

namespace rux {

namespace {

struct Vorgabe {
    int Gain, Timeout, ThPlus, ThMinus, XCalOffset, YCalOffset, XSilOffset, YSilOffset, DDelta, DSensor;
};

// Built-in defaults by section: weapon section, KK50m, 100m, 300m, RUXK4V, test.
constexpr Vorgabe Waffe{5, 250, 20, 2, 0, 0, 7900, 400, 2317, 2127};
constexpr Vorgabe Vorgaben[5] = {
    {5, 250, 20, 2, 0, 0, 22248, 400, 6525, 5990},
    {3, 50, 63, 2, 0, -947, 0, 0, 270, 140},
    {7, 50, 25, 2, 0, -947, 0, 0, 485, 290},
    {236, 250, 20, 2, 0, 0, 0, 0, 5914, 5914},
    {7, 50, 25, 2, 0, 0, 0, 0, 106, 140},
};

void zweiByte(std::array<uint8_t, 501>& tx, int at, int16_t v)
{
    const auto u = static_cast<uint16_t>(v);
    tx[at] = static_cast<uint8_t>(u >> 8);
    tx[at + 1] = static_cast<uint8_t>(u & 0xFF);
}

} // namespace

void SerialLink::SetCfgData()
{
    auto& E = LinienEinstellungen;
    const Vorgabe& v = E.AutoSensor != 0 ? Waffe : (E.BerechnungsArt <= 4 ? Vorgaben[E.BerechnungsArt] : Vorgaben[0]);
    CfgData.Gain = static_cast<uint8_t>(v.Gain);
    CfgData.SystemByteZerlegen();
    CfgData.Timeout = static_cast<uint8_t>(v.Timeout);
    CfgData.ThPlus = static_cast<uint8_t>(v.ThPlus);
    CfgData.ThMinus = E.Papiervorschub_Aktiv;
    CfgData.XCalOffset = static_cast<int16_t>(v.XCalOffset);
    CfgData.YCalOffset = static_cast<int16_t>(v.YCalOffset);
    CfgData.XSilOffset = static_cast<int16_t>(v.XSilOffset);
    CfgData.YSilOffset = static_cast<int16_t>(v.YSilOffset);
    CfgData.DDelta = static_cast<int16_t>(v.DDelta);
    CfgData.DSensor = static_cast<int16_t>(v.DSensor);
    CfgData.UnitAddress = static_cast<uint8_t>(E.Zieladresse);
    LinkAddress = CfgData.UnitAddress;
    CfgData.XTargetSizePos = CfgData.YTargetSizePos = 32766;
    CfgData.XTargetSizeNeg = CfgData.YTargetSizeNeg = -32766;
    if (E.DoppelRadero == 1) {
        CfgData.UnitAddress = static_cast<uint8_t>(E.BaseAdress);
        LinkAddress = CfgData.UnitAddress;
        E.Zieladresse = E.BaseAdress;
    }
    CfgData.FirstAddress = CfgData.UnitAddress;
    CfgData.SecondAddress = static_cast<uint8_t>(CfgData.UnitAddress + 1);
}

void SerialLink::SendDownloadTelegram()
{
    const auto& E = LinienEinstellungen;
    if (LinkAddress == CfgData.SecondAddress)
        CfgPending2 = 0;
    else
        CfgPending = 0;
    CmdId = 20;
    const bool drehscheibe = DefGanz(AktScheibe.ScheibenArt) == 4;
    TxBuffer[0] = 0x55;
    TxBuffer[1] = LinkAddress;
    TxBuffer[2] = 20;
    TxBuffer[3] = CfgData.Gain;
    TxBuffer[4] = drehscheibe ? 100 : CfgData.Timeout;
    TxBuffer[5] = CfgData.ThPlus;
    if (drehscheibe || E.VorschubVerzoegerung != 0)
        TxBuffer[6] = 0;
    else if (E.Bandvorschub != 0)
        TxBuffer[6] = static_cast<uint8_t>(DefGanz(AktScheibe.BandVorschub));
    else
        TxBuffer[6] = CfgData.ThMinus;
    zweiByte(TxBuffer, 7, CfgData.DDelta);
    zweiByte(TxBuffer, 9, CfgData.DSensor);
    zweiByte(TxBuffer, 11, CfgData.XCalOffset);
    zweiByte(TxBuffer, 13, CfgData.YCalOffset);
    zweiByte(TxBuffer, 15, CfgData.XSilOffset);
    zweiByte(TxBuffer, 17, CfgData.YSilOffset);
    TxBuffer[19] = GenChkSum(19, TxBuffer.data());
    TxBuffer[20] = 0xAA;
    SendTelegram(21);
    lblActReply = QStringLiteral("Configuration-Telegram");
}

void SerialLink::RUXII_SendDownloadTelegram()
{
    const auto& E = LinienEinstellungen;
    CfgPending = 0;
    CmdId = 178;
    const bool drehscheibe = DefGanz(AktScheibe.ScheibenArt) == 4;
    const auto sekunden = static_cast<uint32_t>(vb::RoundHalfEven(vb::Timer())) & 0xFFFFFFu;
    TxBuffer[0] = 0x55;
    TxBuffer[1] = LinkAddress;
    TxBuffer[2] = 178;
    TxBuffer[3] = CfgData.Gain;
    TxBuffer[4] = drehscheibe ? 100 : CfgData.Timeout;
    TxBuffer[5] = CfgData.ThPlus;
    if (drehscheibe)
        TxBuffer[6] = 0;
    else if (E.Bandvorschub != 0)
        TxBuffer[6] = static_cast<uint8_t>(DefGanz(AktScheibe.BandVorschub));
    else
        TxBuffer[6] = CfgData.ThMinus;
    TxBuffer[7] = static_cast<uint8_t>(sekunden >> 16);
    TxBuffer[8] = static_cast<uint8_t>(sekunden >> 8);
    TxBuffer[9] = static_cast<uint8_t>(sekunden);
    TxBuffer[10] = GenChkSum(10, TxBuffer.data());
    TxBuffer[11] = 0xAA;
    SendTelegram(12);
    lblActReply = QStringLiteral("DOWNLOAD_ID_PII");
}

void SerialLink::InitPemoCfgDisplay()
{
    lblVAddress = QString::number(CfgData.UnitAddress);
    txtAddress = lblVAddress;
}

void SerialLink::InitPemoHitDisplay()
{
}

} // namespace rux
