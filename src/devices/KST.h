#pragma once
// Manual target-lift window. Placeholder until the lane devices are built: records
// whether it is loaded and shown.
#include "devices/FensterPlatzhalter.h"

namespace rux {

class KSTForm : public FensterPlatzhalter {};

// The manual target-lift window.
inline KSTForm& KST()
{
    static KSTForm f;
    return f;
}

} // namespace rux
