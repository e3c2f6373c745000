#include "target/Markenschuss.h"

#include "config/Definitionen.h"
#include "shots/SchussDaten.h"

namespace rux {

bool IstTastenFueller(int i)
{
    const float x = static_cast<float>(-99999.0 - DefZahl(AktScheibe.OffsetX));
    const float y = static_cast<float>(-99999.0 - DefZahl(AktScheibe.OffsetY));
    return AktDaten.X_Pos[static_cast<std::size_t>(i)] == x || AktDaten.Y_Pos[static_cast<std::size_t>(i)] == y;
}

bool IstMarkenSchuss(int i)
{
    const float x = AktDaten.X_Pos[static_cast<std::size_t>(i)];
    const float y = AktDaten.Y_Pos[static_cast<std::size_t>(i)];
    return IstTastenFueller(i) || (x == SerienFuellerMarke && y == SerienFuellerMarke)
        || (x == MarkerMarke && y == MarkerMarke);
}

} // namespace rux
