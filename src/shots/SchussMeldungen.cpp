/*
 * Hands out one heap-allocated emitter that no static destructor tears down at exit.
 */
#include "shots/SchussMeldungen.h"

namespace rux {

SchussMeldungen& SchussMelder()
{
    static SchussMeldungen* m = new SchussMeldungen();
    return *m;
}

} // namespace rux
