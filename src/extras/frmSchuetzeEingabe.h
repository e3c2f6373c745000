#pragma once
// Shooter-name keyboard of prize shooting ("Schuetze eingeben"). Placeholder until prize
// shooting is built: reports when it is shown.
#include "config/Platzhalter.h"

namespace rux {

class frmSchuetzeEingabeForm {
public:
    void Show() { PlatzhalterGerufen("frmSchuetzeEingabe.Show"); }

    // Enabled state of the keyboard: the start-up disables it in display mode 3, the
    // start timer enables it again.
    bool Enabled = true;
};

inline frmSchuetzeEingabeForm& frmSchuetzeEingabe()
{
    static frmSchuetzeEingabeForm f;
    return f;
}

} // namespace rux
