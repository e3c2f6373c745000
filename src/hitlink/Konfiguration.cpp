// Configuration download of the measuring units (see Konfiguration.h).
#include "hitlink/Konfiguration.h"

#include "config/Definitionen.h"
#include "config/Diagnose.h"
#include "config/Einstellungen.h"
#include "platform/Paths.h"
#include "platform/Profile.h"
#include "platform/vb.h"

#include <algorithm>
#include <limits>

namespace rux {

namespace {

// Built-in defaults by section: the weapon's own section, then KK50m, 100m, 300m, RUXK4V
// and test (by BerechnungsArt 0 to 4).
constexpr RuxDefVorgabe WaffenVorgabe{5, 250, 20, 2, 0, 0, 7900, 400, 2317, 2127,
                                      32766, 32766, -32766, -32766};
constexpr RuxDefVorgabe RahmenVorgaben[5] = {
    {5, 250, 20, 2, 0, 0, 22248, 400, 6525, 5990, 32766, 32766, -32766, -32766},
    {3, 50, 63, 2, 0, -947, 0, 0, 270, 140, 32766, 32766, -32766, -32766},
    {7, 50, 25, 2, 0, -947, 0, 0, 485, 290, 32766, 32766, -32766, -32766},
    {236, 250, 20, 2, 0, 0, 0, 0, 5914, 5914, 32766, 32766, -32766, -32766},
    {7, 50, 25, 2, 0, 0, 0, 0, 106, 140, 32766, 32766, -32766, -32766},
};
const char* const RahmenAbschnitte[5] = {"KK50m", "100m", "300m", "RUXK4V", "test"};

// The value when it fits the field; otherwise the field stays as it was.
template <class T>
bool uebernehmen(T& feld, int64_t wert)
{
    if (wert < static_cast<int64_t>(std::numeric_limits<T>::min())
        || wert > static_cast<int64_t>(std::numeric_limits<T>::max()))
        return false;
    feld = static_cast<T>(wert);
    return true;
}

// A count that goes out as one byte.
uint8_t alsByte(int32_t v)
{
    return static_cast<uint8_t>(std::clamp<int32_t>(v, 0, 255));
}

// A 16-bit field as two bytes, high byte first (two's complement for a negative value).
void zweiByte(std::array<uint8_t, 501>& tx, int at, int16_t v)
{
    const auto u = static_cast<uint16_t>(v);
    tx[at] = static_cast<uint8_t>(u >> 8);
    tx[at + 1] = static_cast<uint8_t>(u & 0xFF);
}

bool drehscheibe()
{
    // The ring target of the turning-target programme: the unit gets the time-out 100
    // and makes no advance of its own.
    return DefGanz(AktScheibe.ScheibenArt) == 4;
}

// Bytes 3 to 6 of a configuration, the same in both generations: gain, time-out, threshold
// and the unit's own advance (0: none; the band advance of the target; else ThMinus).
void einstellBytes(std::array<uint8_t, 501>& tx, const CfgDataTyp& c, bool ring4, bool ohneVorschub)
{
    tx[3] = c.Gain;
    tx[4] = ring4 ? 100 : c.Timeout;
    tx[5] = c.ThPlus;
    if (ohneVorschub)
        tx[6] = 0;
    else if (LinienEinstellungen.Bandvorschub != 0)
        tx[6] = alsByte(DefGanz(AktScheibe.BandVorschub));
    else
        tx[6] = c.ThMinus;
}

} // namespace

QString RuxDefAbschnitt()
{
    const auto& E = LinienEinstellungen;
    if (E.AutoSensor != 0)
        return DefText(AktWaffe.MikrofonEinstellung);
    return QString::fromLatin1(E.BerechnungsArt <= 4 ? RahmenAbschnitte[E.BerechnungsArt]
                                                      : RahmenAbschnitte[0]);
}

const RuxDefVorgabe& RuxDefVorgaben()
{
    const auto& E = LinienEinstellungen;
    if (E.AutoSensor != 0)
        return WaffenVorgabe;
    return E.BerechnungsArt <= 4 ? RahmenVorgaben[E.BerechnungsArt] : RahmenVorgaben[0];
}

void SerialLink::SetCfgData()
{
    auto& E = LinienEinstellungen;
    // A missing or unreadable file reads as empty: every key takes its default.
    const platform::ProfileFile ini(platform::FindNoCase(platform::ProgramFolder(), RuxDefDatei));
    const QString abschnitt = RuxDefAbschnitt();
    const RuxDefVorgabe& v = RuxDefVorgaben();
    auto lesen = [&](const char* key, int def) {
        return ini.getInt(abschnitt, QString::fromLatin1(key), def);
    };

    uebernehmen(CfgData.Gain, lesen("Gain", v.Gain));
    CfgData.SystemByteZerlegen();
    uebernehmen(CfgData.Timeout, lesen("Timeout", v.Timeout));
    uebernehmen(CfgData.ThPlus, lesen("ThPlus", v.ThPlus));
    uebernehmen(CfgData.ThMinus, lesen("ThMinus", v.ThMinus));
    // The advance count the unit gets is the station's working paper advance; the file's
    // ThMinus has no lasting effect.
    CfgData.ThMinus = E.Papiervorschub_Aktiv;
    uebernehmen(CfgData.XCalOffset, lesen("XCalOffset", v.XCalOffset));
    uebernehmen(CfgData.YCalOffset, lesen("YCalOffset", v.YCalOffset));
    uebernehmen(CfgData.XSilOffset, lesen("XSilOffset", v.XSilOffset));
    uebernehmen(CfgData.YSilOffset, lesen("YSilOffset", v.YSilOffset));
    // The sensor distances go out as unsigned 16-bit numbers and are the solvers' sensor
    // spacing: a negative value is a fault in the file, and the section's own value is
    // used instead of a spacing that would put every hit far off the target.
    auto abstand = [&](int16_t& feld, const char* key, int def) {
        const int64_t wert = lesen(key, def);
        if (wert < 0) {
            Diagnose().Eintragen(0, QStringLiteral("ruxdef.ini [%1] %2=%3 ungueltig, %4 verwendet")
                                        .arg(abschnitt, QString::fromLatin1(key))
                                        .arg(wert)
                                        .arg(def));
            feld = static_cast<int16_t>(def);
            return;
        }
        uebernehmen(feld, wert);
    };
    abstand(CfgData.DDelta, "DDelta", v.DDelta);
    abstand(CfgData.DSensor, "DSensor", v.DSensor);

    uebernehmen(CfgData.UnitAddress, E.Zieladresse);
    LinkAddress = CfgData.UnitAddress;

    uebernehmen(CfgData.XTargetSizePos, lesen("XTargetSizePos", v.XTargetSizePos));
    uebernehmen(CfgData.YTargetSizePos, lesen("YTargetSizePos", v.YTargetSizePos));
    uebernehmen(CfgData.XTargetSizeNeg, lesen("XTargetSizeNeg", v.XTargetSizeNeg));
    uebernehmen(CfgData.YTargetSizeNeg, lesen("YTargetSizeNeg", v.YTargetSizeNeg));

    if (E.DoppelRadero == 1) {
        // A double unit starts with its back unit at BaseAdress.
        uebernehmen(CfgData.UnitAddress, E.BaseAdress);
        uebernehmen(LinkAddress, E.BaseAdress);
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
    const bool ring4 = drehscheibe();
    // A delayed advance is requested by the lane after the hit, so the unit makes none.
    einstellBytes(TxBuffer, CfgData, ring4, ring4 || E.VorschubVerzoegerung != 0);
    zweiByte(TxBuffer, 7, CfgData.DDelta);
    zweiByte(TxBuffer, 9, CfgData.DSensor);
    zweiByte(TxBuffer, 11, CfgData.XCalOffset);
    zweiByte(TxBuffer, 13, CfgData.YCalOffset);
    zweiByte(TxBuffer, 15, CfgData.XSilOffset);
    zweiByte(TxBuffer, 17, CfgData.YSilOffset);
    befehlSenden(LinkAddress, Telegramm::Configuration, 21);
}

void SerialLink::RUXII_SendDownloadTelegram()
{
    CfgPending = 0;
    const bool ring4 = drehscheibe();
    // The PC time of day sets the unit's clock, with which it stamps its hits.
    const auto sekunden = static_cast<uint32_t>(vb::RoundHalfEven(vb::Timer())) & 0xFFFFFFu;
    einstellBytes(TxBuffer, CfgData, ring4, ring4);
    TxBuffer[7] = static_cast<uint8_t>(sekunden >> 16);
    TxBuffer[8] = static_cast<uint8_t>(sekunden >> 8);
    TxBuffer[9] = static_cast<uint8_t>(sekunden);
    befehlSenden(LinkAddress, Telegramm::DOWNLOAD_ID_PII, 12);
}

void SerialLink::InitPemoCfgDisplay()
{
    lblVGain = QString::number(CfgData.Gain);
    // A unit without a high gain nibble works with 80 (factor 5).
    if (CfgData.GainHigh == 0)
        CfgData.GainHigh = 80;
    const double faktor = CfgData.GainHigh / 16.0;
    lblGainCalc = vb::CStr(faktor) + QStringLiteral(" x ") + QString::number(CfgData.GainLow)
        + QStringLiteral(" = ") + vb::CStr(faktor * CfgData.GainLow) + QStringLiteral("  ( ")
        + QString::number(CfgData.GainHigh + CfgData.GainLow) + QStringLiteral(" ) ");
    lblVTimeout = QString::number(CfgData.Timeout);
    lblVThPlus = QString::number(CfgData.ThPlus);
    lblVThMinus = QString::number(CfgData.ThMinus);
    lblVXOffset = QString::number(CfgData.XCalOffset);
    lblVYOffset = QString::number(CfgData.YCalOffset);
    lblVDDelta = QString::number(CfgData.DDelta);
    lblVDSensor = QString::number(CfgData.DSensor);
    lblVAddress = QString::number(CfgData.UnitAddress);
    txtAddress = lblVAddress;
}

void SerialLink::InitPemoHitDisplay()
{
    // Axes of the hit monitor, coordinates -3500 to 3500 in both directions.
    linLine[1] = MonitorLinie{-3500, 0, 3500, 0, true};
    linLine[2] = MonitorLinie{0, -3500, 0, 3500, true};
    shpSilVisible[1] = true;
}

void KonfigurationZuruecksetzen()
{
    SensorEinstellung = 0;
}

} // namespace rux
