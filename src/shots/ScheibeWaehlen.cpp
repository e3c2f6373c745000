#include "shots/ScheibeWaehlen.h"

namespace rux {

void ScheibeWaehlen(int16_t pIndex, int16_t pZeigen)
{
    ++ScheibeWaehlenAufrufe;
    LetztesScheibeWaehlen = {pIndex, pZeigen};
}

} // namespace rux
