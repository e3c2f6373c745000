#pragma once
// System-settings window (opened by the full main menu's "Systemeinstellungen").
// Placeholder until its subsystem is built: the window with its real name, so it can be
// loaded, shown, found and unloaded like the real one.
#include "config/Fenster.h"

namespace rux {

class NetzwerkForm : public Form {
public:
    static constexpr const char* FormName = "Netzwerk";
    NetzwerkForm()
        : Form(QString::fromLatin1(FormName))
    {
        setWindowTitle(QStringLiteral("Systemeinstellungen"));
        resize(Tw(6000), Tw(4000));
    }
};

// The window; loaded on first use, unloaded with Fenster::Unload.
inline NetzwerkForm& Netzwerk()
{
    return Fenster::Laden<NetzwerkForm>();
}

} // namespace rux
