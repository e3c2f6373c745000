/*
 * Builds the one emitter on first use and never deletes it.
 */
#include "network/NetzMeldungen.h"

namespace rux {

NetzMeldungen& NetzMelder()
{
    static NetzMeldungen* m = new NetzMeldungen();
    return *m;
}

} // namespace rux
