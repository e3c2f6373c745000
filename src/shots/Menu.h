#pragma once
// Main menu window. Placeholder until the main menu is built: the window that carries the
// lane timers, created once and only hidden when asked to unload, and the power-off
// question.
#include "config/Fenster.h"

#include <QTimer>

namespace rux {

class MenuForm : public Form {
public:
    static constexpr const char* FormName = "Menu";

    MenuForm()
        : Form(QString::fromLatin1(FormName))
    {
        setWindowTitle(QStringLiteral("Menu"));
        tmrSlaveCountDown.setInterval(75);
        tmrWertungsTasteLS.setInterval(1000);
    }

    // The menu lives until the program ends: an unload request only hides it.
    bool Form_Unload() override
    {
        hide();
        return false;
    }

    QTimer tmrSlaveCountDown;   // countdown of the turning-target scoring window
    QTimer tmrWertungsTasteLS;  // ends a scoring-key block one second after the last key
};

// The main menu; created on first use.
inline MenuForm& Menu()
{
    return Fenster::Laden<MenuForm>();
}

// Asks "power off?" (button set 2, no answer within 5 s counts as no); on OK closes the
// database when the network is on and powers off through ProgrammBeenden.
void ComputerAbschalten();

} // namespace rux
