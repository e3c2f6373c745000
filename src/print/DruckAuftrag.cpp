/*
 * Hands out one heap object that no static destructor tears down at exit.
 */
#include "print/DruckAuftrag.h"

namespace rux {

DruckAuftragModul& DruckAuftrag()
{
    static DruckAuftragModul* m = new DruckAuftragModul();
    return *m;
}

} // namespace rux
