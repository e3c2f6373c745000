#pragma once
// State of a device window that is not built yet: records whether it is loaded and shown,
// so callers (and tests) can see what was asked of it.
namespace rux {

struct FensterPlatzhalter {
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

} // namespace rux
