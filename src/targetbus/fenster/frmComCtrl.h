#pragma once
// The communication control window ("Communication control"): it carries the serial port
// and the 10 ms tick timer of every bus master (both found by the bus master's Index),
// shows one page per bus master with the address being polled, the last telegram sent,
// the bytes received and six counters, and measures at each load how fast a 10 ms timer
// really ticks. Loaded hidden by the host window; its timers and ports work whether it is
// shown or not.
#include "config/fenster/Fenster.h"
#include "targetbus/ComSchnittstellen.h"

#include <QMap>
#include <QTimer>
#include <cstdint>
#include <memory>

class QFrame;
class QLabel;
class QPushButton;
class QTabBar;

namespace rux {

namespace platform {
class SerialControl;
}

class frmComCtrlFenster : public Form, public ComCtrlFenster {
    Q_OBJECT
public:
    static constexpr const char* FormName = "frmComCtrl";
    // Error numbers reported by LoadControls: no tab selected, a tab out of the strip.
    static constexpr int ObjektFehlt = 91;
    static constexpr int IndexAusserhalb = 35600;

    frmComCtrlFenster();
    ~frmComCtrlFenster() override;

    // Unloading ends the ticks and closes the ports: every bus master bound to one of them
    // goes offline and lets go of it first.
    bool Form_Unload() override;

    // The measured speed class: 1, 2 or 5; 0 until the first measurement ends.
    uint8_t gbytTickSpeed = 0;
    // The class of a measured tick count over one second: below 20 gives 1, above 90
    // gives 5, anything between 2.
    static uint8_t TickSpeedKlasse(int Zaehler);

    // One tab and one page for every bus master in ComObjects.
    void LoadControls();
    // The pages removed and the template restored.
    void UnloadControls();

    // The port and the tick timer of bus master i (loaded on first use; the timer is a
    // precise 10 ms timer, off until the bus master activates it).
    platform::SerialControl* LoadComPort(int16_t Index);
    QTimer* LoadComTimer(int16_t Index);
    platform::SerialControl* comPort(int16_t Index) const;
    QTimer* tmrComTimer(int16_t Index) const;

    // Events.
    void tabComPort_Click();
    void tmrComTimer_Timer(int16_t Index);
    void tmrSpeedCheck1_Timer();
    void tmrSpeedCheck2_Timer();
    void cmdHide_Click();

    // The page on show (the selected tab's position, from 1).
    int16_t SeiteAufAnzeige() const { return seite_; }

    // ComCtrlFenster: the label arrays of the pages.
    bool Enabled() const override { return isEnabled(); }
    QString Caption(ComLabel Label, int16_t Index) const override;
    void setCaption(ComLabel Label, int16_t Index, const QString& Caption) override;

signals:
    // A tick found no bus master under its index: the window beeps.
    void TickOhneBusMaster(int16_t Index);

private:
    struct Seite;
    Seite* seite(int16_t Index) const;
    Seite* seiteAnlegen(int16_t Index);
    void seiteZeigen(int16_t Index, bool Sichtbar);
    void fehler(const char* Methode, int Nummer);
    void speedCheckStarten();

    QTabBar* tabComPort = nullptr;
    QPushButton* cmdHide = nullptr;
    QTimer tmrSpeedCheck1;
    QTimer tmrSpeedCheck2;
    int16_t seite_ = 1;
    uint8_t speedZaehler_ = 0;
    QMap<int16_t, Seite*> seiten_;
    QMap<int16_t, std::shared_ptr<platform::SerialControl>> ports_;
    QMap<int16_t, QTimer*> timer_;
};

// The communication control window; naming it loads it (hidden).
inline frmComCtrlFenster& frmComCtrl()
{
    return Fenster::Laden<frmComCtrlFenster>();
}

} // namespace rux
