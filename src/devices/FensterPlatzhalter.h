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
    // Making a window visible loads it, as naming a form does.
    void SetVisible(bool v)
    {
        if (v)
            Geladen = true;
        Sichtbar = v;
    }
    void Hide() { Sichtbar = false; }
    void Unload()
    {
        Geladen = false;
        Sichtbar = false;
    }
    bool Geladen = false;
    bool Sichtbar = false;
};

} // namespace rux
