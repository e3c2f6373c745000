/*
 * Recognises the no-value mark by exact Single comparison, and resets the five shot records with
 * their two companions.
 */
#include "config/SchussDaten.h"

#include <cmath>

namespace rux {

float KeinWertMarke(int NachKommaStellen)
{
    // The units send 99990000 in their own decimals; as a Single in 1/100 mm scaling.
    switch (NachKommaStellen) {
    case 0: return 99990000.0f;
    case 1: return 9999000.0f;
    case 2: return 999900.0f;
    case 3: return 99990.0f;
    // Four decimals, for example, give 99990000 / 10000 = 9999.
    default: return static_cast<float>(99990000.0 / std::pow(10.0, NachKommaStellen));
    }
}

bool IstKeinWert(float X, float Y, int NachKommaStellen)
{
    const float m = KeinWertMarke(NachKommaStellen);
    // One coordinate on the mark is not enough.
    return X == m && Y == m;
}

void SchussDatenZuruecksetzen()
{
    // A fresh record also clears the arrays, which Leeren would keep.
    AktDaten = SchussDaten{};
    ProbeDaten = SchussDaten{};
    MatchDaten = SchussDaten{};
    ProbeDaten2 = SchussDaten{};
    MatchDaten2 = SchussDaten{};
    Gewertet = std::array<uint8_t, SchussDaten::Elemente>{};
    Hochrechnung = QString{};
}

} // namespace rux
