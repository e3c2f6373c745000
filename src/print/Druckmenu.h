#pragma once
// The print-settings window. Placeholder until the print settings are built: the window
// with its real name, loaded and shown by the DRUCK button.
#include "config/Fenster.h"

namespace rux {

class DruckmenuForm : public Form {
public:
    static constexpr const char* FormName = "Druckmenu";
    DruckmenuForm();
};

// The print-settings window; loaded with its first use.
inline DruckmenuForm& Druckmenu()
{
    return Fenster::Laden<DruckmenuForm>();
}

} // namespace rux
