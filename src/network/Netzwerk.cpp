/*
 * Only raises the call counter; no database is touched here.
 */
#include "network/Netzwerk.h"

namespace rux {

void DatenbankSchliessen()
{
    ++DatenbankSchliessenAufrufe;
}

} // namespace rux
