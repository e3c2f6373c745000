#pragma once
// Manual target-lift window. Placeholder until the lane devices are built: records
// whether it is loaded and shown.
namespace rux {

class KSTForm {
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

// The manual target-lift window.
inline KSTForm& KST()
{
    static KSTForm f;
    return f;
}

} // namespace rux
