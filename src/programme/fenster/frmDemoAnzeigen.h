#pragma once
// Demo window "Demos": demonstrations of the league display (leading and following
// position, places 1 to 3 of a final and their clearing) and of the advertising display.
// Opened from the settings window; every activation puts the language texts on it.
// The window holds the choices while it exists; nothing in the lane acts on them. "OK"
// hides it.
#include "config/fenster/Fenster.h"

namespace rux {

class frmDemoAnzeigenFenster : public Form {
    Q_OBJECT
public:
    static constexpr const char* FormName = "frmDemoAnzeigen";
    frmDemoAnzeigenFenster();

protected:
    bool event(QEvent* e) override;
};

inline frmDemoAnzeigenFenster& frmDemoAnzeigen()
{
    return Fenster::Laden<frmDemoAnzeigenFenster>();
}

// The demo window's localisation: caption from section frmDemos, control captions from
// the window's keys of section Netzwerk. Runs at every activation of the window.
void Texte_Setzen_frmDemoAnzeigen();

} // namespace rux
