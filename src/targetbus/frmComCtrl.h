#pragma once
// Host window of the target bus. Placeholder until the target bus is built: records
// whether it is loaded and shown (unloading it ends the bus link).
#include "devices/FensterPlatzhalter.h"

namespace rux {

class frmComCtrlForm : public FensterPlatzhalter {};

inline frmComCtrlForm& frmComCtrl()
{
    static frmComCtrlForm f;
    return f;
}

} // namespace rux
