#include "shots/AutoZoom.h"

#include "config/Definitionen.h"
#include "config/Einstellungen.h"
#include "config/Layout.h"
#include "shots/Ringwert.h"
#include "config/SchussDaten.h"
#include "target/Scheibe.h"

#include <QString>
#include <algorithm>
#include <cmath>

namespace rux {

namespace {

constexpr int ZoomStufen = 26; // ZoomStufe0..ZoomStufe25

bool IstUniversal(int art)
{
    return art == 2000 || art == 2100 || art == 3000 || art == 3100;
}

bool ZoomFlag(int i)
{
    return i >= 0 && i < ZoomStufen && LinienEinstellungen.ZoomStufe[i] == 1;
}

// Index of the marked shot when it names a stored shot of AktDaten, else -1: after a
// reset MarkSchuss may still point at a shot of the previous target.
int MarkierterSchuss()
{
    const float m = AktDaten.MarkSchuss;
    if (!(m >= 0.0f) || m > static_cast<float>(SchussDaten::MaxIndex))
        return -1;
    const int s = static_cast<int>(m);
    return AktDaten.GueltigerSchuss(s) ? s : -1;
}

// The whole card with its margin.
double VolleSicht()
{
    return SichtBreiteBasis * (100.0 + RandProzent) / 100.0;
}

void RingZoom(bool weiter)
{
    const int ringAnzahl = std::clamp(DefGanz(AktScheibe.RingAnzahl), 0, 1000);
    const double ringMin = DefZahl(AktScheibe.RingMin);
    const double ringbreite = DefZahl(AktScheibe.Ringbreite);
    const double aussenRadius = DefZahl(AktScheibe.AussenRadius);

    // 1. Lowest allowed step (0, the full view, when none is).
    int niedrigste = 0;
    for (int n = ringAnzahl; n >= 0; --n)
        if (ZoomStufeErlaubt(n))
            niedrigste = n;

    const int s = MarkierterSchuss();
    if (!weiter && s >= 0 && LinienEinstellungen.AutoZoom == 1) {
        // 2. Automatic choice: the largest allowed step n < value - 1.5 x F / B. The value
        // is taken as the hundredths it stands for, so 9.35 is 9.35 and not 9.3500004.
        int gewaehlt = -1;
        if (ringbreite > 0 && std::isfinite(BezugsRingFaktor)) {
            const double wert = static_cast<double>(SingleZuHundertstel(AktDaten.Ringwert[s])) / 100.0;
            const double grenze = wert - 1.5 * BezugsRingFaktor / ringbreite;
            for (int n = 1; n <= ringAnzahl; ++n)
                if (ZoomStufeErlaubt(n) && n < grenze - 1e-9)
                    gewaehlt = n;
        }
        ZoomIndex = static_cast<int16_t>(gewaehlt >= 0 ? gewaehlt : niedrigste);
    } else {
        // 3. Stepping: each step 0..RingAnzahl is tried once; none allowed is the full view.
        int z = ZoomIndex;
        bool gefunden = false;
        for (int i = 0; i <= ringAnzahl; ++i) {
            z = z + 1;
            if (z > ringAnzahl || z < 0)
                z = 0;
            if (ZoomStufeErlaubt(z)) {
                gefunden = true;
                break;
            }
        }
        ZoomIndex = static_cast<int16_t>(gefunden ? z : 0);
    }

    // 4. Visible width.
    if (ZoomIndex < ringMin) {
        SichtBreite = VolleSicht();
    } else {
        const double breite = 2 * aussenRadius + 3 * ringbreite - 2.2 * ringbreite * (ZoomIndex - ringMin);
        if (std::isfinite(breite) && breite > 0) {
            SichtBreite = breite;
        } else {
            // A step that leaves nothing to see shows the full view instead.
            ZoomIndex = 0;
            SichtBreite = VolleSicht();
        }
    }
}

bool UniversalZeileErlaubt(int i, double issf)
{
    if (LinienEinstellungen.UITZoom != 0)
        return issf == 1 || issf == 2;
    return ZoomFlag(i);
}

// Returns false when the operation ends without scale and redraw.
bool UniversalZoom(bool weiter)
{
    const int liste = (AktScheibenIndex == 1) ? 1 : 0;
    const int zeilen = static_cast<int>(Scheibe().lbxZoomLevels[liste].size());
    double x = 0, y = 0, akt = 0, dis = 0;
    QString text;
    QString art;
    double issf = 0;

    if (weiter) {
        // Repeatedly the next line until one is allowed, at most once round all lines.
        int z = ZoomIndex;
        bool gefunden = false;
        for (int i = 0; i < zeilen; ++i) {
            z = z + 1;
            if (z >= zeilen || z < 0)
                z = 0;
            issf = 0;
            dis = 0;
            Scheibe().UniversalTarget_ZoomLesen(z, x, y, akt, dis, text, issf, art);
            if (UniversalZeileErlaubt(z, issf)) {
                gefunden = true;
                ZoomIndex = static_cast<int16_t>(z);
                if (dis > 0)
                    SichtBreite = 2 * dis;
                else
                    SichtBreite = SichtBreiteBasis;
                break;
            }
        }
        if (!gefunden)
            SichtBreite = SichtBreiteBasis; // no allowed line: the unzoomed card
        return true;
    }

    const int s = MarkierterSchuss();
    if (s < 0)
        return false;
    const double sx = AktDaten.X_Pos[s];
    const double sy = AktDaten.Y_Pos[s];
    const uint8_t uit = LinienEinstellungen.UITZoom;
    for (int i = 0; i < zeilen; ++i) {
        issf = 0;
        akt = 0;
        dis = 0;
        x = 0;
        y = 0;
        Scheibe().UniversalTarget_ZoomLesen(i, x, y, akt, dis, text, issf, art);
        const double dx = std::fabs(x - sx);
        const double dy = std::fabs(y - sy);
        const bool inFrage = issf == 2 || issf == -1 || (dx < akt && dy < akt);
        if (!inFrage)
            continue;
        const bool genommen = (uit == 1 && (issf == 1 || issf == 2))
            || (uit == 0 && (issf == -1 || issf == 0) && ZoomFlag(i));
        if (genommen && dis > 0) {
            ZoomIndex = static_cast<int16_t>(i);
            SichtBreite = 2 * dis;
        }
    }
    return true;
}

} // namespace

bool ZoomStufeErlaubt(int Stufe)
{
    if (LinienEinstellungen.UITZoom == 1)
        return Stufe == 1 || Stufe == 6 || Stufe == 8;
    return ZoomFlag(Stufe);
}

void AutoZoomBerechnen(int16_t Weiterschalten)
{
    const bool weiter = Weiterschalten != 0;
    if (IstUniversal(DefGanz(AktScheibe.ScheibenArt))) {
        if (!UniversalZoom(weiter))
            return;
    } else {
        RingZoom(weiter);
    }
    MassstabSetzen();
    Scheibe().Scheiben_Aufbau();
}

} // namespace rux
