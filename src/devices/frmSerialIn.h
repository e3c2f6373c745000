#pragma once
// Serial status lines as keys ("Com-Port-Scan"). Placeholder until the lane devices are
// built: reports when it is shown.
#include "config/Platzhalter.h"

namespace rux {

class frmSerialInForm {
public:
    void Show() { PlatzhalterGerufen("frmSerialIn.Show"); }

    // Load (the serial-link window loads it when SerialSyncAkt = 1) and unload (with the
    // serial-link window). Placeholder: records the state.
    void Load() { Geladen = true; }
    void Unload() { Geladen = false; }
    bool Geladen = false;
};

inline frmSerialInForm& frmSerialIn()
{
    static frmSerialInForm f;
    return f;
}

} // namespace rux
