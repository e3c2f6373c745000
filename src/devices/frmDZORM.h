#pragma once
// Window of the double target-control unit. Placeholder until the lane devices are built:
// records whether it is loaded and shown.
#include "devices/FensterPlatzhalter.h"

namespace rux {

class frmDZORMForm : public FensterPlatzhalter {};

// The double target-control unit window.
inline frmDZORMForm& frmDZORM()
{
    static frmDZORMForm f;
    return f;
}

} // namespace rux
