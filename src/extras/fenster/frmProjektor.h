#pragma once
// The projector window: a borderless black window beside the lane's work area, on a
// projector or a second screen, showing a copy of the drawn target. It stands for a
// projection area of ProjektorVirtB x ProjektorVirtH (1/100 mm); the target's card is placed
// in it by its own size. The programme selection places it and refreshes the picture.
#include "config/fenster/Fenster.h"
#include "panel/LeistenLayout.h"

#include <cstdint>

namespace rux {

class BildAnzeige;

// Where the captured target goes in the window (twips, whole twips): the card of
// kartonB x kartonH (1/100 mm) in a projection area of virtB x virtH shown in a window of
// fensterB x fensterH twips; faktor 1 centres the card, a smaller one shrinks both its size
// and its offsets (the card moves towards the top left corner).
TwipRechteck ProjektorBildLage(double fensterB, double fensterH, double virtB, double virtH, double kartonB,
                               double kartonH, double faktor);

class frmProjektorFenster : public Form {
    Q_OBJECT
public:
    static constexpr const char* FormName = "frmProjektor";
    frmProjektorFenster();

    // Places the window (twips).
    void Move(int32_t Left, int32_t Top, int32_t Width, int32_t Height);
    void Show() { show(); }
    // Captures the drawn target and stretches it into the image control at the card's place.
    void BildZeigen();

    // Where BildZeigen put the image control (twips).
    const TwipRechteck& imgZielLage() const { return lage_; }

private:
    BildAnzeige* imgZiel_ = nullptr;
    TwipRechteck lage_;
};

// The window; loaded by naming it.
inline frmProjektorFenster& frmProjektor()
{
    return Fenster::Laden<frmProjektorFenster>();
}

} // namespace rux
