#pragma once
// Shooter-name keyboard of prize shooting ("Schuetze eingeben"). Placeholder until prize
// shooting is built: reports when it is shown.
#include "config/Platzhalter.h"

#include <QString>

namespace rux {

class frmSchuetzeEingabeForm {
public:
    void Show()
    {
        Sichtbar = true;
        PlatzhalterGerufen("frmSchuetzeEingabe.Show");
    }
    void Hide() { Sichtbar = false; }
    bool Sichtbar = false;
    // The name box.
    QString SchuetzenName;

    // Enabled state of the keyboard: the start-up disables it in display mode 3, the
    // start timer enables it again.
    bool Enabled = true;
};

inline frmSchuetzeEingabeForm& frmSchuetzeEingabe()
{
    static frmSchuetzeEingabeForm f;
    return f;
}

} // namespace rux
