#pragma once
#include <QString>

namespace rux {

// The advertising picture last named by server command 45 (full path), and the block
// picture while server command 73 is in force (empty after command 74). Both start empty
// and are not saved.
inline QString WerbeBild;
inline QString BlockBild;

// Both pictures back to none (tests start from them).
inline void WerbeBilderZuruecksetzen()
{
    WerbeBild.clear();
    BlockBild.clear();
}

} // namespace rux
