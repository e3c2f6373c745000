#pragma once
// Falling-target controller link window ("KS-Controller"). Placeholder until the lane
// devices are built: reports when it is shown.
#include "config/Platzhalter.h"

namespace rux {

class frmKSControllerForm {
public:
    void Show() { PlatzhalterGerufen("frmKSController.Show"); }

    // Load (the serial-link window loads it when SerialSyncAkt = 1 and AusgabeHardware
    // = 3) and unload (the settings window's accept closes it). Placeholder: records the
    // state.
    void Load() { Geladen = true; }
    void Unload() { Geladen = false; }
    bool Geladen = false;
};

inline frmKSControllerForm& frmKSController()
{
    static frmKSControllerForm f;
    return f;
}

} // namespace rux
