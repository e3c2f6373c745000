#pragma once
// Falling-target controller link window ("KS-Controller"). Placeholder until the lane
// devices are built: counts the times it is shown.
namespace rux {

class frmKSControllerForm {
public:
    void Show() { ++ShowAufrufe; }
    int ShowAufrufe = 0;
};

inline frmKSControllerForm& frmKSController()
{
    static frmKSControllerForm f;
    return f;
}

} // namespace rux
