#pragma once
// Projector window. Placeholder until the projector is built: records where it was
// placed, whether it is shown and how often its picture was refreshed.
#include <cstdint>

namespace rux {

class frmProjektorForm {
public:
    // Places the borderless window (twips).
    void Move(int32_t Left, int32_t Top, int32_t Width, int32_t Height)
    {
        this->Left = Left;
        this->Top = Top;
        this->Width = Width;
        this->Height = Height;
    }
    void Show() { Sichtbar = true; }
    // Captures the drawn target and stretches it into the window.
    void BildZeigen() { ++BildZeigenAufrufe; }

    int32_t Left = 0, Top = 0, Width = 0, Height = 0;
    bool Sichtbar = false;
    int BildZeigenAufrufe = 0;
};

inline frmProjektorForm& frmProjektor()
{
    static frmProjektorForm f;
    return f;
}

} // namespace rux
