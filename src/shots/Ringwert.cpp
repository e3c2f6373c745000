#include "shots/Ringwert.h"
#include "shots/SerienWerkzeuge.h"

#include "config/Definitionen.h"
#include "config/Diagnose.h"
#include "config/Einstellungen.h"
#include "devices/KX90PC.h"
#include "platform/vb.h"
#include "config/SchussDaten.h"
#include "target/Scheibe.h"

#include <cmath>

namespace rux {

namespace {

// Limit of the exact forms: far beyond any stored position (the no-value mark is 1e8)
// and far below the int64 range even after the sums of 150 shots.
constexpr double Grenze = 1.0e13;

int64_t ganz(double v)
{
    if (!std::isfinite(v))
        return 0;
    if (v > Grenze)
        v = Grenze;
    if (v < -Grenze)
        v = -Grenze;
    return std::llround(v);
}

// Lengths to 1/1000 of their unit: whole lengths and lengths converted from inches
// (factor 0.254, three decimals) become exact integers.
int64_t tausendstel(double v) { return ganz(v * 1000.0); }

float nachSingle(int64_t n, int teiler)
{
    // Below 2^24 both operands are exact Singles and one division rounds to the nearest.
    constexpr int64_t exakt = int64_t(1) << 24;
    if (n > -exakt && n < exakt)
        return static_cast<float>(n) / static_cast<float>(teiler);
    return static_cast<float>(static_cast<double>(n) / teiler);
}

} // namespace

int64_t SingleZuZehntel(float v) { return ganz(static_cast<double>(v) * 10.0); }
int64_t SingleZuHundertstel(float v) { return ganz(static_cast<double>(v) * 100.0); }
float ZehntelZuSingle(int64_t z) { return nachSingle(z, 10); }
float HundertstelZuSingle(int64_t h) { return nachSingle(h, 100); }

int64_t GanzerTeil(float v)
{
    if (!std::isfinite(v))
        return 0;
    const double wert = QString::number(v, 'g', 7).toDouble();
    return ganz(std::floor(wert));
}

int RichtungsKnopf(double Phi)
{
    // Tested in this order; each sector includes its upper bound.
    struct Sektor {
        double von, bis;
        int knopf;
    };
    static constexpr Sektor sektoren[] = {
        {-22.5, 22.5, 3},   {22.5, 67.5, 2},    {67.5, 112.5, 1},   {112.5, 157.5, 0},
        {157.5, 202.5, 7},  {202.5, 247.5, 6},  {247.5, 292.5, 5},  {292.5, 337.5, 4},
        {337.5, 382.5, 3},
    };
    int knopf = -1;
    for (const Sektor& s : sektoren)
        if (Phi > s.von && Phi <= s.bis)
            knopf = s.knopf;
    return knopf;
}

std::optional<int64_t> RingwertZehntel(double R, double Z, double B, double r,
                                       double RingAnzahl, double RingMin)
{
    if (!std::isfinite(R) || !std::isfinite(Z) || !std::isfinite(B) || !std::isfinite(r))
        return std::nullopt;
    const int64_t Rk = tausendstel(R);
    const int64_t Zk = tausendstel(Z);
    const int64_t Bk = tausendstel(B);
    const int64_t rk = tausendstel(r);
    if (Bk <= 0)
        return std::nullopt;

    // Tenths lost from the top value; "- 1" (1000 in thousandths) lets a shot whose edge
    // touches a ring line score the higher value.
    int64_t t = 0;
    if (Rk > Zk + rk || Bk > Zk) {
        t = GanzDiv(10 * (Rk + Bk - Zk - rk - 1000), Bk);
    } else {
        // The ten is wider than a ring: it is divided by its own radius.
        const int64_t nenner = Zk + rk;
        if (nenner <= 0)
            return std::nullopt;
        t = GanzDiv(10 * (Rk - 1000), nenner);
    }
    if (t < 0)
        t = 0;

    int64_t wert = ganz(RingAnzahl * 10.0) + 9 - t;
    if (static_cast<double>(wert) < RingMin * 10.0)
        wert = 0;
    return wert;
}

void RichtungBestimmen()
{
    SchussDaten& d = AktDaten;
    const int i = d.LetzterIndex();
    if (i < 0)
        return;

    const int knopf = RichtungsKnopf(d.Phi_Pos[i]);
    if (knopf >= 0) {
        const QString& caption = RichtungBeschriftungen[static_cast<std::size_t>(knopf)];
        d.Lage[i] = caption.right(1);
    }
    if (static_cast<double>(d.R_Pos[i]) < DefZahl(AktScheibe.Ringbreite) / 2.0 + 1.0)
        d.Lage[i] = QStringLiteral("R");
}

void RingwertBerechnen()
{
    SchussDaten& d = AktDaten;
    const int i = d.LetzterIndex();
    if (i < 0)
        return;

    // 1. Scoring radius: the projectile's, from the competition or else the weapon.
    const double wertungsRadius = DefZahl(AktWettbewerb.WertungsRadius);
    const double r = wertungsRadius < 0.0 ? DefZahl(AktWaffe.AnzeigeRadius) : wertungsRadius;

    // 2.-4. The ring formula in whole tenths.
    int64_t wert = 0;
    if (const auto z = RingwertZehntel(d.R_Pos[i], DefZahl(AktScheibe.ZehnerRadius),
                                       DefZahl(AktScheibe.Ringbreite), r,
                                       DefZahl(AktScheibe.RingAnzahl), DefZahl(AktScheibe.RingMin))) {
        wert = *z;
    } else {
        // Without a ring width there is nothing to score against; never keep the value an
        // earlier target left in this slot.
        Diagnose().Eintragen(3, QStringLiteral(" RW0: treffer ") + vb::CStr(d.Index)
                                    + QStringLiteral(" ohne Ringbreite, Wert 0"));
    }

    // 5. Turning target: the hit scores only inside its scoring window.
    const int32_t T = d.TrefferTick;
    const int32_t FS = d.FensterStart;
    const int32_t FE = d.FensterEnde;
    if (DefGanz(AktScheibe.ScheibenArt) == 4) {
        Diagnose().Eintragen(3, QStringLiteral(" RW1: treffer ") + vb::CStr(d.Index) + QStringLiteral(" = ")
                                    + vb::CStr(d.RelativeZeit[i]) + QStringLiteral(" : ") + vb::CStr(T)
                                    + QStringLiteral(" : ") + vb::CStr(FS) + QStringLiteral(" : ")
                                    + vb::CStr(FE));
        // Time since the window opened, cut to hundredths: 55 ms per tick, in integers.
        const auto seitOeffnung = [&]() {
            const int64_t ticks = static_cast<int64_t>(T) - FS;
            return HundertstelZuSingle(GanzDiv(ticks * 55, 10));
        };
        const auto ungueltig = [&]() {
            wert = 0;
            d.Lage[i] = QStringLiteral("-");
            d.ImFenster = 0;
        };
        if (FS <= T && T <= FE) {
            d.ImFenster = -1;
            d.RelativeZeit[i] = seitOeffnung();
        } else if (T == -1) {
            // A hit without a tick (a slave lane's) counts only while the window is open.
            if (d.ImFenster == 0) {
                ungueltig();
                if (d.RelativeZeit[i] > static_cast<float>(AktPauseZeit + AktSchiessZeit - 0.01))
                    d.RelativeZeit[i] = 0.0f;
            }
        } else {
            ungueltig();
            if (d.RelativeZeit[i] == -1.0f)
                d.RelativeZeit[i] = static_cast<float>(AktPauseZeit + AktSchiessZeit - 0.01);
            else if (KX90PC().AusgefuehrteWiederholungen == 0 && T > FE)
                d.RelativeZeit[i] = 0.0f;
            else
                d.RelativeZeit[i] = seitOeffnung();
        }
        if (d.RelativeZeit[i] > static_cast<float>(Delay + AktSchiessZeit) || d.RelativeZeit[i] < 0.0f) {
            ungueltig();
            if (d.RelativeZeit[i] < 0.0f)
                d.RelativeZeit[i] = static_cast<float>(vb::Timer());
        }
    }

    // 6.
    Diagnose().Eintragen(3, QStringLiteral(" RW2: treffer ") + vb::CStr(d.Index) + QStringLiteral(" = ")
                                + vb::CStr(d.RelativeZeit[i]) + QStringLiteral(" : ") + vb::CStr(Delay));

    // 7. Positions that are marks; a later one overrides an earlier one. The no-value mark
    // follows the decimals the station scales with, or those a competition imposes on the
    // hit telegrams.
    const int stellen = LinienEinstellungen.NachKommaStellen;
    const int vorgabe = AktWettbewerb.NachKommaVorgabe;
    if (IstKeinWert(d.XEingabe, d.YEingabe, stellen)
        || (vorgabe != 0 && IstKeinWert(d.XEingabe, d.YEingabe, vorgabe))) {
        wert = 0;
        d.Lage[i] = QStringLiteral("+");
    }
    if (d.Y_Pos[i] == SerienFuellerMarke && d.X_Pos[i] == SerienFuellerMarke) {
        wert = 0;
        d.Lage[i] = QStringLiteral(",");
    }
    if (d.X_Pos[i] == MarkerMarke && d.Y_Pos[i] == MarkerMarke) {
        wert = 0;
        d.Lage[i] = QStringLiteral("¬");
    }
    d.Ringwert[i] = ZehntelZuSingle(wert);

    // 8.
    if (T == -1)
        SerieNachZeitSortieren();
}

} // namespace rux
