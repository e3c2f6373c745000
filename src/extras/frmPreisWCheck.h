#pragma once
// Competition choice of prize shooting. Placeholder until prize shooting is built: reports
// when it is hidden or unloaded.
#include "config/Platzhalter.h"

namespace rux {

class frmPreisWCheckForm {
public:
    void Hide() { PlatzhalterGerufen("frmPreisWCheck.Hide"); }
    void Unload() { PlatzhalterGerufen("frmPreisWCheck.Unload"); }
};

inline frmPreisWCheckForm& frmPreisWCheck()
{
    static frmPreisWCheckForm f;
    return f;
}

} // namespace rux
