#pragma once
// Window of the double target-control unit. Placeholder until the lane devices are built:
// records whether it is loaded and shown.
namespace rux {

class frmDZORMForm {
public:
    void Load() { Geladen = true; }
    void Show()
    {
        Geladen = true;
        Sichtbar = true;
    }
    void Unload()
    {
        Geladen = false;
        Sichtbar = false;
    }
    bool Geladen = false;
    bool Sichtbar = false;
};

// The double target-control unit window.
inline frmDZORMForm& frmDZORM()
{
    static frmDZORMForm f;
    return f;
}

} // namespace rux
