#pragma once
// Hidden service window "Versteckte Einstellungen". Placeholder until the programme
// selection and its editors are built: the service gesture of the serial-link window
// shows it (modeless); it reports the call.
#include "config/Platzhalter.h"

namespace rux {

class frmGeheimesMenuForm {
public:
    void Show()
    {
        PlatzhalterGerufen("frmGeheimesMenu.Show");
        Sichtbar = true;
    }
    void Hide() { Sichtbar = false; }
    bool Sichtbar = false;
};

inline frmGeheimesMenuForm& frmGeheimesMenu()
{
    static frmGeheimesMenuForm f;
    return f;
}

} // namespace rux
