#pragma once
// Definition-file editor (opened by the full main menu).
// Placeholder until its subsystem is built: the window with its real name, so it can be
// loaded, shown, found and unloaded like the real one.
#include "config/Fenster.h"

namespace rux {

class MultiEditorForm : public Form {
public:
    static constexpr const char* FormName = "MultiEditor";
    MultiEditorForm()
        : Form(QString::fromLatin1(FormName))
    {
        setWindowTitle(QStringLiteral("Multi-Editor"));
        resize(Tw(6000), Tw(4000));
    }
};

// The window; loaded on first use, unloaded with Fenster::Unload.
inline MultiEditorForm& MultiEditor()
{
    return Fenster::Laden<MultiEditorForm>();
}

} // namespace rux
