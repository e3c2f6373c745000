#pragma once
// "Com-Port-Scan": contacts wired to the status lines of a serial port act as keys of the
// lane. The window opens the port SerialSyncComPort, switches RTS on and DTR off and
// polls CTS, DSR and DCD every 75 ms; each change of a line is a key-down or key-up.
// Turning targets (kind 4): CTS and DSR switch scoring with KX90PCWertungsKey1. A universal
// double target (a competition with a second target file): CTS is F9 (face 0), DSR F11
// (face 1), each only while the other line is off, and DCD is F10. Each line's lamp is
// also its memory: green, the line was on at the last poll.
//
// frmSerialIn() is the window's module: naming it loads nothing. Loading opens the port
// unless the falling-target controller owns it (AusgabeHardware 3).
#include "config/fenster/Fenster.h"
#include "devices/fenster/FensterModul.h"

#include <QTimer>
#include <cstdint>
#include <memory>

class QLineEdit;
class QPushButton;

namespace rux {

namespace platform {
class SerialControl;
}

class Figur;

class frmSerialInFenster : public Form {
    Q_OBJECT
public:
    static constexpr const char* FormName = "frmSerialIn";
    static constexpr int AbfrageMs = 75;

    frmSerialInFenster();
    ~frmSerialInFenster() override;

    void Form_Load();
    bool Form_Unload() override;

    void SerialInOpenPort();
    void SerialInClosePort();
    // One poll of the three lines.
    void tmrSerialIn_Timer();

    // Lamp colours: the port, CTS, DSR, DCD.
    uint32_t PortLampe() const;
    uint32_t CTSLampe() const;
    uint32_t DSRLampe() const;
    uint32_t DCDLampe() const;
    platform::SerialControl& Port() { return *port_; }

private:
    void txtComPort_Change();
    // A line against its lamp: key-down of KeyDown when the line came on, key-up of KeyUp
    // when it went off; the lamp then shows the line.
    static void flanke(bool an, Figur* lampe, int16_t KeyDown, int16_t KeyUp);

    QLineEdit* txtComPort = nullptr;
    QPushButton* cmdOpenPort = nullptr;
    QPushButton* cmdClosePort = nullptr;
    QPushButton* cmdExit = nullptr;
    Figur* shpPortState = nullptr;
    Figur* shpCTS = nullptr;
    Figur* shpDSR = nullptr;
    Figur* shpDCD = nullptr;
    QTimer tmrSerialIn;
    std::unique_ptr<platform::SerialControl> port_;
};

using frmSerialInForm = FensterModul<frmSerialInFenster>;

// The status-line window's module.
inline frmSerialInForm& frmSerialIn()
{
    static frmSerialInForm f;
    return f;
}

} // namespace rux
