#pragma once
// Serial status lines as keys ("Com-Port-Scan"). Placeholder until the lane devices are
// built: counts the times it is shown.
namespace rux {

class frmSerialInForm {
public:
    void Show() { ++ShowAufrufe; }
    int ShowAufrufe = 0;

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
