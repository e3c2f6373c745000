#pragma once
// Hit-display dialog: the colours of all hits, the marked and the current hit, one colour
// per result value 0 to 12, and how hits are marked. Placeholder until the options
// subsystem builds it out: its controls, filled from the settings when it loads, so the
// settings window can show it and read it back. "OK" hides it.
#include "config/Fenster.h"

#include <array>

class QCheckBox;

namespace rux {

class Farbfeld;

class frmTrefferDarstellungForm : public Form {
    Q_OBJECT
public:
    static constexpr const char* FormName = "frmTrefferDarstellung";
    frmTrefferDarstellungForm();
};

inline frmTrefferDarstellungForm& frmTrefferDarstellung()
{
    return Fenster::Laden<frmTrefferDarstellungForm>();
}

} // namespace rux
