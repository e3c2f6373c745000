#pragma once
// Prize-shooting settings dialog: code lock for restarting prize shooting and the partner
// connection. Placeholder until prize shooting is built: its controls, filled from the
// settings when it loads, so the settings window can show it and read it back. "OK" hides it.
#include "config/fenster/Fenster.h"

#include <cstdint>

class QEvent;

namespace rux {

class frmPreisschiessenEinstellungFenster : public Form {
    Q_OBJECT
public:
    static constexpr const char* FormName = "frmPreisschiessenEinstellung";
    frmPreisschiessenEinstellungFenster();

    // The chosen partner connection: 0 none, 1 QOR3100, 2 TAVIMO (read back by the accept).
    uint8_t mVerbindung = 0;

protected:
    // Each activation puts the language texts on it; until the first it shows the German
    // captions of its design.
    bool event(QEvent* e) override;
};

inline frmPreisschiessenEinstellungFenster& frmPreisschiessenEinstellung()
{
    return Fenster::Laden<frmPreisschiessenEinstellungFenster>();
}

} // namespace rux
