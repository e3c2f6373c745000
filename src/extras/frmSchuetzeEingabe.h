#pragma once
// Shooter-name keyboard of prize shooting ("Schuetze eingeben"). Placeholder until prize
// shooting is built: counts the times it is shown.
namespace rux {

class frmSchuetzeEingabeForm {
public:
    void Show() { ++ShowAufrufe; }
    int ShowAufrufe = 0;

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
