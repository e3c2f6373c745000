#pragma once
// Projector window. Placeholder until the projector is built: records where it was
// placed and whether it is shown; the picture refresh reports its calls.
#include "config/Platzhalter.h"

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
    void BildZeigen() { PlatzhalterGerufen("frmProjektor.BildZeigen"); }

    int32_t Left = 0, Top = 0, Width = 0, Height = 0;
    bool Sichtbar = false;
};

inline frmProjektorForm& frmProjektor()
{
    static frmProjektorForm f;
    return f;
}

} // namespace rux
