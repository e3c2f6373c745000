#include "lang/SpracheLaden.h"

#include "config/DateiLaenge.h"

namespace rux {

void Sprache_Laden(const QString& Datei)
{
    ++Sprache_LadenAufrufe;
    LetztesSprache_Laden = {Datei, DateiLaengePruefen(Datei) > 0};
}

void SpracheLadenZuruecksetzen()
{
    RUXCharset = 0;
}

} // namespace rux
