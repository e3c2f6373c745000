#pragma once
// Camera window. Placeholder until the camera is built: created and shown by the start
// timer when the setting CamWin asks for it; the call is recorded.
namespace rux {

class frmCameraForm {
public:
    void Show()
    {
        Geladen = true;
        Sichtbar = true;
    }
    // Hidden while the serial-link window is the active window.
    void Hide() { Sichtbar = false; }
    void Unload()
    {
        Geladen = false;
        Sichtbar = false;
    }
    bool Geladen = false;
    bool Sichtbar = false;
};

inline frmCameraForm& frmCamera()
{
    static frmCameraForm f;
    return f;
}

} // namespace rux
