#pragma once
// Shooter-name keyboard of prize shooting ("Schuetze eingeben"). Placeholder until prize
// shooting is built: reports when it is shown, confirmed or unloaded, and keeps the name
// it shows.
#include "config/Platzhalter.h"

#include <QString>
#include <cstdint>

namespace rux {

class frmSchuetzeEingabeForm {
public:
    void Show()
    {
        Sichtbar = true;
        PlatzhalterGerufen("frmSchuetzeEingabe.Show");
    }
    void Hide() { Sichtbar = false; }
    void Unload() { PlatzhalterGerufen("frmSchuetzeEingabe.Unload"); }
    bool Sichtbar = false;
    // The name box.
    QString SchuetzenName;

    // Takes the name over and opens the competition choice.
    void OkKnopf() { PlatzhalterGerufen("frmSchuetzeEingabe.OkKnopf"); }

    // Enabled state of the keyboard: the start-up disables it in display mode 3, the
    // start timer enables it again.
    bool Enabled = true;

    // 1: the keyboard does not show itself again once when it loses the focus.
    int16_t mDeaktivieren = 0;

    // The name label.
    struct Beschriftung {
        QString Caption;
    } lblSchuetzenName;
};

inline frmSchuetzeEingabeForm& frmSchuetzeEingabe()
{
    static frmSchuetzeEingabeForm f;
    return f;
}

} // namespace rux
