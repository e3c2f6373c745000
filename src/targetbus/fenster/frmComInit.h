#pragma once
// The communication initialisation dialog ("Initialising the communication"): the target
// bus's own step-by-step start for a host application that runs the bus in its own main
// window. It takes every bus master of the host through the modem step, the device scan,
// the configuration of the devices and of their hit-location units, shows each step and its
// progress, and at the end hands control back to the host's menus and windows. The lane
// does not open it: its own host window runs an initialisation of the same kind.
#include "config/fenster/Fenster.h"
#include "targetbus/Sammlung.h"

#include <QSize>
#include <QTimer>
#include <cstdint>

class QCheckBox;
class QLabel;
class QProgressBar;
class QPushButton;

namespace rux {

class clsComObject;
class clsTargetObject;

// What the dialog reads and changes of its host.
class ComInitHost {
public:
    virtual ~ComInitHost() = default;
    // The host's collections of target device objects and of bus masters.
    virtual Sammlung<clsTargetObject>& HostTargetObjects() = 0;
    virtual Sammlung<clsComObject>& HostComObjects() = 0;
    // A panel of the host's status bar stbQOMB takes a text.
    virtual void StatusText(int Panel, const QString& Text) = 0;
    // A menu of the host by its name (mnuFile, mnuTGoOnline, ...).
    virtual void MenuEnabled(const QString& Name, bool Enabled) = 0;
    virtual void MenuVisible(const QString& Name, bool Visible) = 0;
    virtual void MenuChecked(const QString& Name, bool Checked) = 0;
    // The host's message display: a text, an icon value (48 a warning), a title and a
    // second line.
    virtual void Display(const QString& Text, int Icon, const QString& Titel, const QString& Zeile) = 0;
    // MonitorWidth and MonitorHeight, in pixels.
    virtual QSize MonitorSize() const = 0;
    // The lock list: its entry count, and its update.
    virtual int LockListCount() const = 0;
    virtual void UpdateTargetLockList() = 0;
    // The host's texts that decide the results menus (1) and the tools window (2).
    virtual QString HostText(int Nummer) const = 0;
    virtual void PreheatTimerEnabled(bool Enabled) = 0;
    // Whether an object of the host's second device collection carries ComCfgFlag.
    virtual bool ZweiteSammlungKonfiguriert() const = 0;
    // Shows host window 1 to 5; stacks the shown windows; gives the preheat window focus.
    virtual void FensterZeigen(int Nummer) = 0;
    virtual void FensterStapeln() = 0;
    virtual void PreheatFensterFokus() = 0;
};

class frmComInitFenster : public Form {
    Q_OBJECT
public:
    static constexpr const char* FormName = "frmComInit";
    // The icon value of a warning in the host's message display.
    static constexpr int WarnSymbol = 48;

    explicit frmComInitFenster(ComInitHost& Host);
    ~frmComInitFenster() override;

    // Unloading gives the host its file, view and training menus back.
    bool Form_Unload() override;

    void StartInitialisation();
    void FinishComInit();
    void cmdCancel_Click();
    void tmrComInit_Timer();

    // While true the dialog takes the focus back whenever it loses it.
    bool ForceFocus = true;
    // The running step, 1 to 4.
    uint8_t Schritt() const { return schritt_; }

protected:
    void changeEvent(QEvent* e) override;

private:
    void zeile(int Schritt, const QString& Aktion);
    void fortschritt(int Max);
    // The active bus masters: those of the host with ComState 1.
    QList<clsComObject*> aktive() const;
    void timerAn();
    void entladen();

    ComInitHost& host_;
    QLabel* lblShowAction = nullptr;
    QLabel* lblStepIndicator = nullptr;
    QCheckBox* chkInitModemOK = nullptr;
    QCheckBox* chkInitDevicesOK = nullptr;
    QCheckBox* chkSendSetOK = nullptr;
    QCheckBox* chkSendZuzodSetOK = nullptr;
    QProgressBar* prgComProgress = nullptr;
    QPushButton* cmdCancel = nullptr;
    QTimer tmrComInit;
    uint8_t schritt_ = 1;
    bool entladen_ = false;
};

} // namespace rux
