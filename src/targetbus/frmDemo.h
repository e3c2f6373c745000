#pragma once
// Demonstration window of the target bus. Placeholder until the target bus is built:
// records whether it is loaded and shown (unloading it ends the bus link).
#include "devices/FensterPlatzhalter.h"

namespace rux {

class frmDemoForm : public FensterPlatzhalter {};

inline frmDemoForm& frmDemo()
{
    static frmDemoForm f;
    return f;
}

} // namespace rux
