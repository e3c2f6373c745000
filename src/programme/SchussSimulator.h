#pragma once
// Shot editor (opened by the full main menu): hands hits entered by hand to the hit processing.
// Placeholder until its subsystem is built: the window with its real name, so it can be
// loaded, shown, found and unloaded like the real one.
#include "config/Fenster.h"

namespace rux {

class SchussSimulatorForm : public Form {
public:
    static constexpr const char* FormName = "SchussSimulator";
    SchussSimulatorForm()
        : Form(QString::fromLatin1(FormName))
    {
        setWindowTitle(QStringLiteral("Schuss-Editor"));
        resize(Tw(6000), Tw(4000));
    }

    // Readouts of the newest shot, set by the hit processing: the hand-over position, the
    // distance and angle, and the corrected position.
    struct Schild {
        QString Caption;
    };
    Schild Schild_InputX, Schild_InputY, Schild_Radius, Schild_Winkel, Schild_OutputX, Schild_OutputY;
};

// The window; loaded on first use, unloaded with Fenster::Unload.
inline SchussSimulatorForm& SchussSimulator()
{
    return Fenster::Laden<SchussSimulatorForm>();
}

} // namespace rux
