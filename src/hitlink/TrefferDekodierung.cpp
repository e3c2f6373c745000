// Hit telegram decoding (see TrefferDekodierung.h).
#include "hitlink/TrefferDekodierung.h"

#include "config/Definitionen.h"
#include "config/Diagnose.h"
#include "config/Einstellungen.h"
#include "hitlink/Antworten.h"
#include "hitlink/Berechnung.h"
#include "hitlink/DoppelZuzod.h"
#include "hitlink/Loeser.h"
#include "platform/vb.h"
#include "config/SchussDaten.h"
#include "shots/SchussVerarbeiten.h"

#include <cmath>
#include <exception>
#include <limits>

namespace rux {

namespace {

constexpr int FehlerUeberlauf = 6;
// A failure that is none of the arithmetic ones.
constexpr int FehlerUnbekannt = 5;

// Log groups of the hit decoders.
constexpr int LogTrefferzeiten = 3;
constexpr int LogDetHit = 21;
constexpr int LogHit = 22;
constexpr int LogRohwerte = 0;

// A sensor time or counter without a reading.
constexpr int KeinMesswert = 65535;

// Writes a log line only when its group is logged: the text is built only then, so an
// unwatched group costs the hit path nothing.
template <class F>
void protokoll(int gruppe, F&& text)
{
    if (DiagnoseLog::HatAuswahl(gruppe) && !Diagnose().Ausgewaehlt(gruppe))
        return;
    Diagnose().Eintragen(gruppe, text());
}

QString zahl(double v) { return vb::CStr(v); }
QString zahl(float v) { return vb::CStr(v); }
QString zahl(int32_t v) { return QString::number(v); }

int rx(const SerialLink& l, int at) { return l.RxBuffer[at] & 0xFF; }

// 32-bit two's complement, most significant byte first.
int32_t rx32(const SerialLink& l, int at)
{
    const uint32_t u = (uint32_t(rx(l, at)) << 24) | (uint32_t(rx(l, at + 1)) << 16)
        | (uint32_t(rx(l, at + 2)) << 8) | uint32_t(rx(l, at + 3));
    return static_cast<int32_t>(u);
}

int32_t rx24(const SerialLink& l, int at)
{
    return (rx(l, at) << 16) | (rx(l, at + 1) << 8) | rx(l, at + 2);
}

bool keinePosition(double X, double Y)
{
    return X == KeinePositionWert && Y == KeinePositionWert;
}

// Current time of day; the first hit telegram starts the shot sensor's timer with it.
double empfangsZeit()
{
    const double jetzt = vb::Timer();
    if (LetzterTrefferTimer == 0)
        LetzterTrefferTimer = jetzt;
    return jetzt;
}

// The server's position replaces the measured one when it gives both coordinates.
void serverPosition(double& X, double& Y)
{
    if (NetzTrefferX != 0 && NetzTrefferY != 0) {
        X = NetzTrefferX;
        Y = NetzTrefferY;
    }
}

// Decimals code of the unit positions: the competition's when it imposes one.
int nachKommaMitVorgabe()
{
    return AktWettbewerb.NachKommaVorgabe != 0 ? AktWettbewerb.NachKommaVorgabe
                                               : LinienEinstellungen.NachKommaStellen;
}

// The hand-over position. A hit without a position carries the no-value mark of the
// station's decimals, which the hit processing tests: scaled with a competition's own
// decimals code (or a code outside 0 to 3) it would come out as an ordinary position and
// be scored as a shot far off the target.
void uebergabePosition(double X, double Y, int stellen)
{
    if (keinePosition(X, Y)) {
        const float marke = KeinWertMarke(LinienEinstellungen.NachKommaStellen);
        AktDaten.XEingabe = marke;
        AktDaten.YEingabe = marke;
        return;
    }
    AktDaten.XEingabe = static_cast<float>(TrefferSkalieren(X, stellen));
    AktDaten.YEingabe = static_cast<float>(TrefferSkalieren(Y, stellen));
}

// Hit times of the first generation: the tick less the reply latency, the time of day from
// it and the start of the synchronisation clock.
void trefferZeiten()
{
    auto& A = AktDaten;
    if (A.TrefferTick < 0)
        A.TrefferTick = -1;
    A.TrefferTick = static_cast<int32_t>(vb::RoundHalfEven(double(A.TrefferTick) - TrefferLatenz));
    const double sekunden = vb::RoundHalfEven(double(A.TrefferTick) / (1000.0 / TickMs));
    A.TrefferZeit = static_cast<float>(sekunden) + A.SyncBasis;
    A.TrefferUhrzeit = SekundenZuZeit(A.TrefferZeit);
}

// The shot sensor's filter: true when the telegram is to be dropped (a stale repeat of an
// earlier shot, or a hit without position and without time).
bool schussSensorVerwirft(double jetzt, double X, double Y, bool mitProtokoll)
{
    const auto& A = AktDaten;
    if (LinienEinstellungen.SchussSensor != 1 || !(A.Index >= 0))
        return false;
    const double dt = jetzt - LetzterTrefferTimer;
    const double d = double(A.RelativeZeit[A.LetzterIndex()]) - double(A.TrefferZeit);
    if (mitProtokoll)
        protokoll(LogHit, [&] {
            return QStringLiteral("HDT -Dif : ") + QStringLiteral(" Shot:") + zahl(d)
                + QStringLiteral(", Timer:") + zahl(dt);
        });
    if (d - 250 > dt || (keinePosition(X, Y) && A.TrefferTick < 0))
        return true;
    LetzterTrefferTimer = jetzt;
    return false;
}

// Hands the hit to the hit processing, unless it repeats the previous telegram's position
// and repeats are suppressed.
void weitergeben(double X, double Y, bool doppelPruefung)
{
    if (doppelPruefung && LinienEinstellungen.DoppelerUnterdrueckung == 1) {
        const bool wiederholung = X == LetzterTrefferX && Y == LetzterTrefferY;
        LetzterTrefferX = X;
        LetzterTrefferY = Y;
        if (!wiederholung)
            SchussUebergeben();
        return;
    }
    SchussUebergeben();
}

// The position in millimetres, by the station's decimals only.
double millimeter(double v)
{
    switch (LinienEinstellungen.NachKommaStellen) {
    case 3: return v / 1000.0;
    case 2: return v / 100.0;
    case 1: return v / 10.0;
    case 0: return v;
    default: return v / 100.0;
    }
}

void trefferMonitor(SerialLink& l, double X, double Y)
{
    l.txtHitX = zahl(millimeter(X));
    l.txtHitY = zahl(millimeter(Y));
}

void abschliessen(SerialLink& l, int id)
{
    NetzTrefferX = 0;
    NetzTrefferY = 0;
    l.lblActReply2 = Telegramm::Name(id);
}

void vorschubVerzoegern(SerialLink& l)
{
    if (LinienEinstellungen.VorschubVerzoegerung != 0)
        l.VorschubVerzoegerungStarten();
}

// Runs a first-generation decoder under its failure handler: a failure skips the rest and
// is logged with the decoder's name and the failure's number.
template <class F>
void mitFehlerbehandlung(const char* name, F&& decoder)
{
    int fehler = 0;
    try {
        fehler = decoder();
    } catch (const std::exception&) {
        fehler = FehlerUnbekannt;
    }
    if (fehler != 0)
        Diagnose().Eintragen(LogTrefferzeiten, QStringLiteral("Error in ") + QString::fromLatin1(name)
                                                   + QStringLiteral("() - Err.Number=")
                                                   + QString::number(fehler));
}

// Whole solved position of the detailed telegrams; false when it does not fit 32 bits
// (a unit with sensor spacing 0 gives positions of 10^13 and more).
bool passt32(double v)
{
    return std::isfinite(v) && v >= double(std::numeric_limits<int32_t>::min())
        && v <= double(std::numeric_limits<int32_t>::max());
}

// DET_HIT_DATA_ID (26) and XL_HIT_DATA_ID (31).
int detHit(SerialLink& l, int id)
{
    const auto& E = LinienEinstellungen;
    const double jetzt = empfangsZeit();
    // The tick is a signed 32-bit number: a top byte of 128 or more overflows it.
    if (rx(l, 3) >= 128)
        return FehlerUeberlauf;
    AktDaten.TrefferTick = rx32(l, 3);
    double X = rx32(l, 7);
    double Y = rx32(l, 11);
    double t[7] = {0, double(RxVorzeichenlos16(l, 15)), double(RxVorzeichenlos16(l, 17)),
                   double(RxVorzeichenlos16(l, 19)), double(RxVorzeichenlos16(l, 21)),
                   double(RxVorzeichenlos16(l, 23)), double(RxMitVorzeichen16(l, 25))};
    double Xk = X;
    double Yk = Y;
    // The lane computes the position from the sensor times. A unit that heard the shot
    // but has no position reports 999900 and no reading at its sensors: that stays a hit
    // without position (four equal readings would solve to the centre, a perfect shot).
    const bool ohneMesswert = t[1] == KeinMesswert && t[2] == KeinMesswert
        && t[3] == KeinMesswert && t[4] == KeinMesswert;
    if (keinePosition(X, Y) || ohneMesswert) {
        X = KeinePositionWert;
        Y = KeinePositionWert;
    } else {
        TrefferLageBerechnen(X, Y, t[1], t[2], t[3], t[4], t[5], t[6], l.CfgData.DSensor,
                             l.CfgData.DDelta, l.CfgData.XSilOffset, l.CfgData.YSilOffset);
        if (!passt32(X) || !passt32(Y))
            return FehlerUeberlauf;
    }
    if (id == Telegramm::DET_HIT_DATA_ID) {
        Xk = X;
        Yk = Y;
    }
    vorschubVerzoegern(l);
    serverPosition(X, Y);
    uebergabePosition(X, Y, nachKommaMitVorgabe());
    // The detailed telegrams take the latency off twice.
    trefferZeiten();
    trefferZeiten();
    if (schussSensorVerwirft(jetzt, X, Y, false))
        return 0;
    protokoll(id == Telegramm::DET_HIT_DATA_ID ? LogDetHit : LogHit, [&] {
        const QString s = QStringLiteral(" ; ");
        return QStringLiteral(" ") + zahl(Xk) + s + zahl(Yk) + s + zahl(X) + s + zahl(Y) + s
            + zahl(t[1]) + s + zahl(t[2]) + s + zahl(t[3]) + s + zahl(t[4]) + s
            + zahl(E.SchallFaktor) + QStringLiteral(" ");
    });
    if (E.DoppelRadero == 1) {
        if (const int f = l.Doppel.SaveDetHitDataDoppel())
            return f;
    } else {
        weitergeben(X, Y, id == Telegramm::DET_HIT_DATA_ID);
    }
    trefferMonitor(l, X, Y);
    abschliessen(l, id);
    return 0;
}

} // namespace

double TrefferSkalieren(double Wert, int NachKommaStellen)
{
    switch (NachKommaStellen) {
    case 3: return Wert / 10.0;
    case 2: return Wert;
    case 1: return Wert * 10.0;
    case 0: return Wert * 100.0;
    default: return Wert;
    }
}

void SerialLink::SaveHitDataTelegram()
{
    mitFehlerbehandlung("SaveHitDataTelegram", [this]() -> int {
        const auto& E = LinienEinstellungen;
        const double jetzt = empfangsZeit();
        // The tick: 31 bits, most significant byte 3 or (ZeitSyncMode) byte 6.
        int b[4];
        if (E.ZeitSyncMode == 0)
            b[0] = rx(*this, 3), b[1] = rx(*this, 4), b[2] = rx(*this, 5), b[3] = rx(*this, 6);
        else
            b[0] = rx(*this, 6), b[1] = rx(*this, 5), b[2] = rx(*this, 4), b[3] = rx(*this, 3);
        b[0] &= 0x7F;
        const int32_t T = (b[0] << 24) | (b[1] << 16) | (b[2] << 8) | b[3];
        protokoll(LogTrefferzeiten, [&] {
            const QString k = QStringLiteral(" , ");
            return QStringLiteral("SaveHitDataTelegram : ") + zahl(T) + QStringLiteral(" ; ")
                + QString::number(b[0]) + k + QString::number(b[1]) + k + QString::number(b[2]) + k
                + QString::number(b[3]) + QStringLiteral(" ; ") + zahl(T) + QStringLiteral(" ; ")
                + QString::number(rx(*this, 1));
        });
        AktDaten.TrefferTick = T;
        double X = rx32(*this, 7);
        double Y = rx32(*this, 11);

        vorschubVerzoegern(*this);
        serverPosition(X, Y);
        uebergabePosition(X, Y, nachKommaMitVorgabe());
        trefferZeiten();
        protokoll(LogHit, [&] {
            return QStringLiteral("HDT : X:") + zahl(X) + QStringLiteral(", Y:") + zahl(Y)
                + QStringLiteral(", T-A:") + AktDaten.TrefferUhrzeit + QStringLiteral(", T-R:")
                + zahl(AktDaten.TrefferZeit) + QStringLiteral(", T-T:") + zahl(AktDaten.TrefferTick);
        });
        if (schussSensorVerwirft(jetzt, X, Y, true))
            return 0;

        if (E.DoppelRadero == 1) {
            if (const int f = Doppel.SaveHitDataDoppel(T))
                return f;
        } else {
            weitergeben(X, Y, true);
        }
        trefferMonitor(*this, X, Y);
        abschliessen(*this, Telegramm::HIT_DATA_ID);
        protokoll(LogHit, [&] {
            return QStringLiteral("HDT : ") + txtHitX + QStringLiteral(" ; ") + txtHitY;
        });
        return 0;
    });
}

void SerialLink::SaveDetHitDataTelegram()
{
    mitFehlerbehandlung("SaveDetHitDataTelegram",
                        [this] { return detHit(*this, Telegramm::DET_HIT_DATA_ID); });
}

void SerialLink::SaveXLHitDataTelegram()
{
    mitFehlerbehandlung("SaveXLHitDataTelegram",
                        [this] { return detHit(*this, Telegramm::XL_HIT_DATA_ID); });
}

void SerialLink::RUXII_SaveDetHitDataTelegram()
{
    auto& A = AktDaten;
    const int32_t hundertstel = rx24(*this, 3);
    // The unit's time of day meets link ticks in the hit processing (the turning target's
    // scoring window): it is handed over as a link tick.
    A.TrefferTick = TickAusHundertstel(hundertstel, A.SyncBasis);
    const double c1 = RxVorzeichenlos16(*this, 6);
    const double c2 = RxVorzeichenlos16(*this, 8);
    const double c3 = RxVorzeichenlos16(*this, 10);
    const double c4 = RxVorzeichenlos16(*this, 12);
    CfgData.Temperatur = TemperaturAusBytes(rx(*this, 14), rx(*this, 15));
    double X = 0;
    double Y = 0;
    TrefferLage4Sensoren(X, Y, c1, c2, c3, c4, 0, 0, CfgData.DSensor, CfgData.Temperatur);
    serverPosition(X, Y);
    // This generation's positions follow the station's decimals alone.
    uebergabePosition(X, Y, LinienEinstellungen.NachKommaStellen);
    if (A.TrefferTick < 0)
        A.TrefferTick = -1;
    A.TrefferZeit = static_cast<float>(hundertstel / 100.0);
    // The time-of-day text of the hit's own time (the tick is no time of day).
    A.TrefferUhrzeit = SekundenZuZeit(A.TrefferZeit);
    weitergeben(X, Y, true);
    trefferMonitor(*this, X, Y);
    abschliessen(*this, Telegramm::DET_HIT_DATA_ID_PII);
}

void SerialLink::RUXII_SaveHitDataOutputTelegram()
{
    // Raw sensor readings only: logged, no hit.
    for (int r = 0; r < 16; ++r) {
        const int at = 3 + 13 * r;
        AktDaten.TrefferTick = TickAusHundertstel(rx24(*this, 3), AktDaten.SyncBasis);
        CfgData.Temperatur = TemperaturAusBytes(rx(*this, at + 11), rx(*this, at + 12));
        protokoll(LogRohwerte, [&] {
            return QString::number(r) + QStringLiteral(" -> al: ")
                + QString::number(RxVorzeichenlos16(*this, at + 3)) + QStringLiteral(" - bl: ")
                + QString::number(RxVorzeichenlos16(*this, at + 5)) + QStringLiteral(" - cl: ")
                + QString::number(RxVorzeichenlos16(*this, at + 7)) + QStringLiteral(" - ar: ")
                + QString::number(RxVorzeichenlos16(*this, at + 9)) + QStringLiteral(" - br: ")
                + QStringLiteral("0") + QStringLiteral(" - cr: ") + QStringLiteral("0")
                + QStringLiteral(" - T: ") + QString::number(CfgData.Temperatur);
        });
    }
    lblActReply2 = Telegramm::Name(Telegramm::DET_HIT_DATA_OUTPUT_ID_PII);
}

void TrefferDekodierungZuruecksetzen()
{
    NetzTrefferX = 0;
    NetzTrefferY = 0;
    LetzterTrefferTimer = 0;
    LetzterTrefferX = KeinLetzterTreffer;
    LetzterTrefferY = KeinLetzterTreffer;
}

} // namespace rux
