#pragma once
// Falling-target controller link window ("KS-Controller"). Placeholder until the lane
// devices are built: counts the times it is shown.
namespace rux {

class frmKSControllerForm {
public:
    void Show() { ++ShowAufrufe; }
    int ShowAufrufe = 0;

    // Load (the serial-link window loads it when SerialSyncAkt = 1 and AusgabeHardware
    // = 3). Placeholder: records the state.
    void Load() { Geladen = true; }
    bool Geladen = false;
};

inline frmKSControllerForm& frmKSController()
{
    static frmKSControllerForm f;
    return f;
}

} // namespace rux
