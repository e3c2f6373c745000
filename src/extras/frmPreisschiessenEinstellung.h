#pragma once
// Prize-shooting settings dialog: code lock for restarting prize shooting and the partner
// connection. Placeholder until prize shooting is built: its controls, filled from the
// settings when it loads, so the settings window can show it and read it back. "OK" hides it.
#include "config/Fenster.h"

#include <cstdint>

namespace rux {

class frmPreisschiessenEinstellungForm : public Form {
    Q_OBJECT
public:
    static constexpr const char* FormName = "frmPreisschiessenEinstellung";
    frmPreisschiessenEinstellungForm();

    // The chosen partner connection: 0 none, 1 QOR3100, 2 TAVIMO (read back by the accept).
    uint8_t mVerbindung = 0;
};

inline frmPreisschiessenEinstellungForm& frmPreisschiessenEinstellung()
{
    return Fenster::Laden<frmPreisschiessenEinstellungForm>();
}

} // namespace rux
