#pragma once
// Service window "Versteckte Einstellungen": four station settings outside everyday
// operation (the telegram protocol of the measuring units, the ballistic display options,
// the suppression of doubly sent shots, the shot counter). The serial-link window opens it
// by its service gesture; "Ok" stores the settings, the close box and "Abbruch" drop the
// changes.
#include "config/fenster/Fenster.h"

#include <cstdint>

class QCheckBox;

namespace rux {

class frmGeheimesMenuFenster : public Form {
    Q_OBJECT
public:
    static constexpr const char* FormName = "frmGeheimesMenu";
    frmGeheimesMenuFenster();

    // Shows the window without blocking (it keeps the position the system gives it).
    void Show();

    // "Ok": the choices become settings and the settings file is written; the window goes.
    void cmdSchliessen_Click();

private:
    // Working copies, taken when the window opens.
    uint8_t protokoll_ = 0;
    uint8_t doppelerUnterdrueckung_ = 0;
    uint8_t hitCounter_ = 0;
    QCheckBox* chkBallistikPatch = nullptr;
};

inline frmGeheimesMenuFenster& frmGeheimesMenu()
{
    return Fenster::Laden<frmGeheimesMenuFenster>();
}

} // namespace rux
