/*
 * Creates the shared signal object at first use and never deletes it.
 */
#include "extras/PreisMeldungen.h"

namespace rux {

PreisMeldungen& PreisMelder()
{
    static PreisMeldungen* m = new PreisMeldungen();
    return *m;
}

} // namespace rux
