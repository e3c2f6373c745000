#pragma once
// Shot-counter dialog: counter on or off, the limit and the current limit, the message at
// the limit and the counter reading. Placeholder until the options subsystem builds it out:
// its controls, filled from the shot-counter settings when it loads, so the settings window
// can show it and read it back. Its OK button hides it.
#include "config/Fenster.h"

#include <cstdint>

namespace rux {

class frmSchussZaehlerForm : public Form {
    Q_OBJECT
public:
    static constexpr const char* FormName = "frmSchussZaehler";
    frmSchussZaehlerForm();

    // The multiple of the limit the counter has reached (read back by the accept).
    int16_t pSchussZVielfachesNr = 0;

protected:
    // Each activation puts the language texts on the window.
    bool event(QEvent* e) override;

private:
    void FelderFreigeben();
};

inline frmSchussZaehlerForm& frmSchussZaehler()
{
    return Fenster::Laden<frmSchussZaehlerForm>();
}

} // namespace rux
