#pragma once
// The shots the print tests print: n shots of the same kind in the current record (10.4
// rings, to the right, X 1.23 mm, Y -4.56 mm, distance 4.72 mm, angle 285), series of 10,
// sums kept.
#include "config/SchussDaten.h"

#include <QString>

namespace ruxtest {

inline void Schuesse(int n)
{
    rux::SchussDaten& d = rux::AktDaten;
    d.Leeren();
    d.Summe = 0;
    for (int i = 0; i < n; ++i) {
        d.NaechsterSchuss();
        d.SchussNr[i] = float(i + 1);
        d.Ringwert[i] = 10.4f;
        d.Lage[i] = QStringLiteral("g");
        d.X_Pos[i] = 123;
        d.Y_Pos[i] = -456;
        d.R_Pos[i] = 472;
        d.Phi_Pos[i] = 285;
        d.Uhrzeit[i] = QStringLiteral("10:15:%1").arg(i % 60, 2, 10, QLatin1Char('0'));
        d.RelativeZeit[i] = 12.33f + float(i);
        const int s = i / 10;
        d.SerienIndex = float(s);
        d.SerienNr[s] = float(s + 1);
        d.SerienSumme[s] = float((i % 10 + 1) * 104) / 10.0f;
        d.Summe = float((i + 1) * 104) / 10.0f;
    }
}

} // namespace ruxtest
