#pragma once
// The falling-target controller link "KS-Controller": the lane's line to a controller of
// six falling targets (KS 1 to 3 on controller 1, KS 4 to 6 on controller 2) at
// "19200,n,8,1". KS_up and KS_down send the five-byte command telegram for the lane's
// target port; every 50 ms the window reads the line and acts on mirrored commands (a
// falling target was moved: the lane whose target port drives it repeats the command and
// updates its manual target-lift window) and on remote telegrams for its lane (a running
// target moves left or right or stands: keys F9 and F11 pressed and F9 released; or the
// lane shuts down).
//
// The window is a diagnosis view with the received and the sent telegrams; it is loaded
// hidden and hides itself when it loses the focus. frmKSController() is its module:
// naming it loads nothing, KS_up and KS_down load it when needed.
#include "config/fenster/Fenster.h"
#include "devices/fenster/FensterModul.h"
#include "devices/KSProtokoll.h"

#include <QTimer>
#include <cstdint>
#include <memory>

class QComboBox;
class QListWidget;
class QPushButton;

namespace rux {

namespace platform {
class SerialControl;
}

class frmKSControllerFenster : public Form {
    Q_OBJECT
public:
    static constexpr const char* FormName = "frmKSController";
    static constexpr int TickMs = 50;
    // The line settings of the controller.
    static constexpr const char* Einstellung = "19200,n,8,1";

    frmKSControllerFenster();
    ~frmKSControllerFenster() override;

    // The load steps: the two lists of choices, the port's number and settings; the port
    // is opened when the link is the lane's output channel (AusgabeHardware 3).
    void Form_Load();
    // Closes the port when the link is the lane's output channel.
    bool Form_Unload() override;

    void KS_down();
    void KS_up();

    // Opens the port of the number in cbo_port; a failure shows "Warning! Bad Com Port".
    void cmd_open_Click();
    void cmd_close_Click();
    void cmd_clear_Click();
    // One receive tick.
    void Timer1_Timer();

    platform::SerialControl& Port() { return *port_; }

protected:
    bool event(QEvent* e) override;

private:
    void klappen(bool hoch);
    // Reads what waits into the receive buffer, then closes the port and opens it again.
    void neuOeffnen();
    void senden(const QByteArray& telegramm);
    void fernBefehl(const KSFund& f);
    static int nummerAb4(const QString& text);

    QComboBox* cbo_port = nullptr;
    QPushButton* cmd_open = nullptr;
    QPushButton* cmd_close = nullptr;
    QComboBox* cboTargetPort = nullptr;
    QPushButton* cmd_KS_up = nullptr;
    QPushButton* cmd_KS_down = nullptr;
    QListWidget* lst_empfang = nullptr;
    QListWidget* lst_sendData = nullptr;
    QPushButton* cmd_clear = nullptr;
    QTimer Timer1;

    std::unique_ptr<platform::SerialControl> port_;
    KSEmpfaenger empfang_;
    int16_t portNummer_ = 1;
    int16_t zielPort_ = 1;
};

class frmKSControllerForm : public FensterModul<frmKSControllerFenster> {
public:
    void KS_down() { geladen().KS_down(); }
    void KS_up() { geladen().KS_up(); }
};

// The falling-target controller link's module.
inline frmKSControllerForm& frmKSController()
{
    static frmKSControllerForm f;
    return f;
}

} // namespace rux
