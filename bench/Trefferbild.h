#pragma once
// What the target-drawing benchmarks share: the hit display colours at their defaults, and
// a full record of 150 hits on a sunflower spiral.
#include "config/Einstellungen.h"
#include "config/SchussDaten.h"

#include <cmath>

namespace ruxbench {

inline void TrefferFarbenSetzen(rux::LinienEinstellungenTyp& e)
{
    e.NummerierteTreffer = 1;
    e.AktTrefferHerausheben = 1;
    e.FarbeAllerTreffer = 65280;
    e.FarbeAllerTrefferRaender = 65535;
    e.FarbeMarkTreffer = 16711680;
    e.FarbeMarkTrefferRand = 65535;
    e.FarbeAktTreffer = 255;
    e.FarbeAktTrefferRand = 65535;
}

// 150 hits (or the first anzahl of them) of value 9, the i-th at abstand x sqrt(i + 1) from
// the centre; the newest marked.
inline void TrefferSpirale(double abstand, int anzahl = rux::SchussDaten::MaxSchuesse)
{
    rux::SchussDaten& d = rux::AktDaten;
    d = rux::SchussDaten{};
    for (int i = 0; i < anzahl; ++i) {
        d.NaechsterSchuss();
        const double w = i * 2.39996;
        const double r = abstand * std::sqrt(i + 1.0);
        d.X_Pos[i] = static_cast<float>(r * std::cos(w));
        d.Y_Pos[i] = static_cast<float>(r * std::sin(w));
        d.Ringwert[i] = 9.0f;
    }
    d.MarkSchuss = d.Index;
}

} // namespace ruxbench
