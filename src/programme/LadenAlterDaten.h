#pragma once
// Window for reloading stored results (opened by the main menu).
// Placeholder until its subsystem is built: the window with its real name, so it can be
// loaded, shown, found and unloaded like the real one.
#include "config/Fenster.h"

namespace rux {

class LadenAlterDatenForm : public Form {
public:
    static constexpr const char* FormName = "LadenAlterDaten";
    LadenAlterDatenForm()
        : Form(QString::fromLatin1(FormName))
    {
        setWindowTitle(QStringLiteral("Laden alter Daten"));
        resize(Tw(6000), Tw(4000));
    }
};

// The window; loaded on first use, unloaded with Fenster::Unload.
inline LadenAlterDatenForm& LadenAlterDaten()
{
    return Fenster::Laden<LadenAlterDatenForm>();
}

} // namespace rux
