#pragma once
// Login of the address assignment ("Sicherheitsabfrage"): after the right user name and
// password the lane takes the address of the serial-link window's address box over,
// restarts its link and broadcasts the address to the unit on the line (WNAN).
//
// The window is modeless, has fixed German texts and is hidden (not unloaded) by its
// buttons, so the user name stays in its box until the next opening; the password box is
// emptied whenever the window is hidden, so that the next person cannot log in with it.
#include "config/fenster/Fenster.h"

class QLineEdit;
class QPushButton;

namespace rux {

class frmLoginZielAdresseFenster : public Form {
    Q_OBJECT
public:
    static constexpr const char* FormName = "frmLoginZielAdresse";
    frmLoginZielAdresseFenster();

    // Shows the window centred in the work area and makes it the active window.
    void Zeigen();
    void cmdOK_Click();
    void cmdCancel_Click();

protected:
    void keyPressEvent(QKeyEvent* e) override;

private:
    void verbergen();

    QLineEdit* txtUserName = nullptr;
    QLineEdit* txtPassword = nullptr;
    QPushButton* cmdOK = nullptr;      // default button (Enter)
    QPushButton* cmdCancel = nullptr;  // cancel button (Escape)
};

// The login window; created on first use.
inline frmLoginZielAdresseFenster& frmLoginZielAdresse()
{
    return Fenster::Laden<frmLoginZielAdresseFenster>();
}

} // namespace rux
