#pragma once
// Serial status lines as keys ("Com-Port-Scan"). Placeholder until the lane devices are
// built: counts the times it is shown.
namespace rux {

class frmSerialInForm {
public:
    void Show() { ++ShowAufrufe; }
    int ShowAufrufe = 0;
};

inline frmSerialInForm& frmSerialIn()
{
    static frmSerialInForm f;
    return f;
}

} // namespace rux
