#pragma once
// Display-options window (opened by the main menu).
// Placeholder until its subsystem is built: the window with its real name, so it can be
// loaded, shown, found and unloaded like the real one.
#include "config/Fenster.h"

namespace rux {

class OptionsForm : public Form {
public:
    static constexpr const char* FormName = "Options";
    OptionsForm()
        : Form(QString::fromLatin1(FormName))
    {
        setWindowTitle(QStringLiteral("Optionen"));
        resize(Tw(6000), Tw(4000));
    }
};

// The window; loaded on first use, unloaded with Fenster::Unload.
inline OptionsForm& Options()
{
    return Fenster::Laden<OptionsForm>();
}

} // namespace rux
