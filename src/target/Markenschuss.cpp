/*
 * Recognises shots without a real place by comparing their stored coordinates with mark values;
 * the filler position is worked out from the current target's offsets.
 */
#include "target/Markenschuss.h"

#include "config/Definitionen.h"
#include "config/SchussDaten.h"

namespace rux {

TastenFuellerOrt AktuellerTastenFuellerOrt()
{
    // An OffsetX of 10 gives -100009; narrowing to float matters because the comparisons are
    // exact.
    return {static_cast<float>(-99999.0 - DefZahl(AktScheibe.OffsetX)),
            static_cast<float>(-99999.0 - DefZahl(AktScheibe.OffsetY))};
}

bool IstTastenFueller(int i)
{
    const TastenFuellerOrt f = AktuellerTastenFuellerOrt();
    return AktDaten.X_Pos[static_cast<std::size_t>(i)] == f.x || AktDaten.Y_Pos[static_cast<std::size_t>(i)] == f.y;
}

bool IstMarkenSchuss(int i, const TastenFuellerOrt& fueller)
{
    const float x = AktDaten.X_Pos[static_cast<std::size_t>(i)];
    const float y = AktDaten.Y_Pos[static_cast<std::size_t>(i)];
    // One matching coordinate is enough for a key filler, but the other marks need both.
    return x == fueller.x || y == fueller.y || (x == SerienFuellerMarke && y == SerienFuellerMarke)
        || (x == MarkerMarke && y == MarkerMarke);
}

bool IstMarkenSchuss(int i)
{
    return IstMarkenSchuss(i, AktuellerTastenFuellerOrt());
}

} // namespace rux
