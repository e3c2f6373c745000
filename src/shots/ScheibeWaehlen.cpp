/*
 * Notes the call before passing it on, so the record already holds while ScheibeWaehlenAusfuehren
 * runs.
 */
#include "shots/ScheibeWaehlen.h"

#include "shots/Tabellen.h"

namespace rux {

void ScheibeWaehlen(int16_t pIndex, int16_t pZeigen)
{
    ++ScheibeWaehlenAufrufe;
    LetztesScheibeWaehlen = {pIndex, pZeigen};
    ScheibeWaehlenAusfuehren(pIndex, pZeigen);
}

} // namespace rux
