/*
 * Takes the bus masters through up to four initialisation steps, one pass per 10 ms tick, and
 * shows the progress in a bar. StartInitialisation initialises the bus masters and starts
 * tmrComInit; tmrComInit_Timer then works on the step in schritt_ and moves on when the count
 * reaches the bar's maximum. When no step has work left, FinishComInit sets the host's menus and
 * opens its windows. Cancel, or finding no device, takes the bus masters offline. Once entladen_
 * is set, further ticks do nothing.
 */
#include "targetbus/fenster/frmComInit.h"

#include "target/Farbe.h"
#include "targetbus/BusObjekte.h"

#include <QCheckBox>
#include <QEvent>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>

namespace rux {

namespace {

// The rows of the four steps: their check boxes' tops in twips.
constexpr int ZeilenOben[4] = {1080, 1500, 1920, 2340};

const QString TextModems = QStringLiteral("Initialising connected modems");
const QString TextScan = QStringLiteral("Scanning for connected devices");
const QString TextEinstellungen = QStringLiteral("Send setting data to all connected devices");
const QString TextZuzod = QStringLiteral("Send setting data to all connected FRUQT");

} // namespace

frmComInitFenster::frmComInitFenster(ComInitHost& Host)
    : Form(QString::fromLatin1(FormName))
    , host_(Host)
    , tmrComInit(this)
{
    setWindowTitle(QStringLiteral("Initialising the communication"));
    // Fixed tool window without control box, not in the task bar.
    setWindowFlags(Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    QPalette p = palette();
    p.setColor(QPalette::Window, FarbeAusNummer(0xC00000u));
    p.setColor(QPalette::WindowText, Qt::white);
    setPalette(p);
    setAutoFillBackground(true);

    FensterBauer b(this);
    b.Groesse(7650, 4500);
    b.Beschriftung(QStringLiteral("lblAction"), 240, 240, 1200, 285, QStringLiteral("Action:"));
    lblShowAction = b.Beschriftung(QStringLiteral("lblShowAction"), 1500, 200, 5880, 375, TextModems);
    lblShowAction->setAutoFillBackground(true);
    QPalette weiss = lblShowAction->palette();
    weiss.setColor(QPalette::Window, Qt::white);
    weiss.setColor(QPalette::WindowText, Qt::black);
    lblShowAction->setPalette(weiss);
    lblShowAction->setFrameShape(QFrame::Box);

    const struct {
        const char* label;
        const QString& text;
        const char* kasten;
        QCheckBox** ziel;
    } zeilen[] = {
        {"lblInitModem", TextModems, "chkInitModemOK", &chkInitModemOK},
        {"lblInitDevices", TextScan, "chkInitDevicesOK", &chkInitDevicesOK},
        {"lblSendSet", TextEinstellungen, "chkSendSetOK", &chkSendSetOK},
        {"lblSendZuzodSet", TextZuzod, "chkSendZuzodSetOK", &chkSendZuzodSetOK},
    };
    for (int i = 0; i < 4; ++i) {
        b.Beschriftung(QString::fromLatin1(zeilen[i].label), 1080, ZeilenOben[i], 5400, 285, zeilen[i].text);
        *zeilen[i].ziel = b.Kasten(QString::fromLatin1(zeilen[i].kasten), 6720, ZeilenOben[i], 300, 285, QString());
        (*zeilen[i].ziel)->setEnabled(false);
    }
    lblStepIndicator = b.Beschriftung(QStringLiteral("lblStepIndicator"), 480, ZeilenOben[0], 480, 285,
                                      QStringLiteral("=>"));
    b.Beschriftung(QStringLiteral("lblProgress"), 240, 3000, 1200, 285, QStringLiteral("Progress:"));
    prgComProgress = b.Element<QProgressBar>(QStringLiteral("prgComProgress"), 1500, 2960, 5880, 375);
    // A range of 0 to 0 would make Qt show a busy bar, so the unused bar gets 0 to 1.
    prgComProgress->setRange(0, 1);
    prgComProgress->setValue(0);
    cmdCancel = b.Knopf(QStringLiteral("cmdCancel"), 3060, 3660, 1455, 495, QStringLiteral("Cancel"));
    cmdCancel->setDefault(true);
    connect(cmdCancel, &QPushButton::clicked, this, [this] { cmdCancel_Click(); });

    tmrComInit.setObjectName(QStringLiteral("tmrComInit"));
    tmrComInit.setTimerType(Qt::PreciseTimer);
    tmrComInit.setInterval(10);
    connect(&tmrComInit, &QTimer::timeout, this, [this] { tmrComInit_Timer(); });

    // Load: centred on the host's screen; the host's file, view and training menus wait.
    const QSize schirm = host_.MonitorSize();
    move(schirm.width() / 2 - width() / 2, schirm.height() / 2 - height() / 2);
    for (const char* m : {"mnuFile", "mnuView", "mnuTraining"})
        host_.MenuEnabled(QString::fromLatin1(m), false);
}

frmComInitFenster::~frmComInitFenster()
{
    tmrComInit.stop();
}

bool frmComInitFenster::Form_Unload()
{
    tmrComInit.stop();
    ForceFocus = false;
    for (const char* m : {"mnuFile", "mnuView", "mnuTraining"})
        host_.MenuEnabled(QString::fromLatin1(m), true);
    return true;
}

void frmComInitFenster::entladen()
{
    // Set before Unload, so that a tick or an activation change arriving during it is ignored.
    entladen_ = true;
    Fenster::Unload(this);
}

void frmComInitFenster::changeEvent(QEvent* e)
{
    Form::changeEvent(e);
    // With ForceFocus set the window takes the focus back when it loses it, but not once it is
    // unloading: the message or window that follows must be able to keep the focus.
    if (e->type() == QEvent::ActivationChange && ForceFocus && !entladen_ && isVisible() && !isActiveWindow())
        activateWindow();
}

// Picks the bus masters with ComState 1, anew at each call, so one that drops out is neither
// called nor counted on the next tick.
QList<clsComObject*> frmComInitFenster::aktive() const
{
    QList<clsComObject*> l;
    for (clsComObject* bus : host_.HostComObjects())
        if (bus->ComState() == 1)
            l << bus;
    return l;
}

// Schritt runs from 1 to 4 and picks the arrow's row; step 3 takes ZeilenOben[2], which is 1920.
// An empty Aktion leaves the text as it is.
void frmComInitFenster::zeile(int Schritt, const QString& Aktion)
{
    schritt_ = static_cast<uint8_t>(Schritt);
    lblStepIndicator->move(lblStepIndicator->x(), Tw(ZeilenOben[Schritt - 1]));
    if (!Aktion.isEmpty())
        lblShowAction->setText(Aktion);
}

void frmComInitFenster::fortschritt(int Max)
{
    // The callers pass at least 1. The value is set back because one left by the last step would
    // stay if it fits the new range: 3 of 3 would start the next step as 3 of 5.
    prgComProgress->setRange(0, Max);
    prgComProgress->setValue(0);
}

void frmComInitFenster::timerAn()
{
    for (clsComObject* bus : aktive())
        bus->ActivateComTimer();
}

void frmComInitFenster::StartInitialisation()
{
    for (clsTargetObject* t : host_.HostTargetObjects()) {
        t->InitComControl();
        t->setComErrCnt(1);
    }
    const Sammlung<ComGeraet> geraete = AlsGeraete(host_.HostTargetObjects());
    int n = 0;
    for (clsComObject* bus : host_.HostComObjects()) {
        bus->Initialise(geraete);
        if (bus->ComState() == 1)
            ++n;
    }
    if (n < 1) {
        // Unloaded before the message appears, so that changeEvent doesn't pull the focus away
        // from it.
        entladen();
        host_.Display(QStringLiteral("Communication setup failed!"), WarnSymbol, QStringLiteral("Communication error"),
                      QStringLiteral("No communication port has been opened"));
        return;
    }
    fortschritt(n);
    zeile(1, QString());
    host_.StatusText(3, QStringLiteral("Online"));
    tmrComInit.start();
}

void frmComInitFenster::tmrComInit_Timer()
{
    // A tick may still arrive after unloading has begun, for instance while a message is on show.
    if (entladen_)
        return;
    const QList<clsComObject*> busse = aktive();
    const auto summe = [&busse](auto Zaehler) {
        int s = 0;
        for (clsComObject* bus : busse)
            s += (bus->*Zaehler)();
        return s;
    };
    // A value beyond the bar's maximum is a fault of this pass: the step stays and the
    // next tick tries again.
    const auto setzen = [this](int Wert) {
        if (Wert < 0 || Wert > prgComProgress->maximum())
            return false;
        prgComProgress->setValue(Wert);
        return true;
    };
    // Hands over to the bus masters' own timers: until here this window's tick drove them. The
    // window is unloading afterwards, so the caller must return at once.
    const auto beenden = [this](QCheckBox* Kasten) {
        Kasten->setChecked(true);
        timerAn();
        FinishComInit();
    };

    switch (schritt_) {
    case 1: {
        // This step counts in the bar itself. A bus master adds 1 on the tick it reaches state 3
        // and is skipped from then on; with three of them and the bar at 1, the next one makes 2
        // and the step goes on waiting.
        int wert = prgComProgress->value();
        for (clsComObject* bus : busse) {
            if (bus->ComInitState() == 3)
                continue;
            bus->InitialiseModem();
            if (bus->ComInitState() == 3)
                ++wert;
        }
        // setzen stands first so that the bar also moves on a tick that doesn't finish the step.
        if (!setzen(wert) || wert != prgComProgress->maximum())
            return;
        chkInitModemOK->setChecked(true);
        zeile(2, TextScan);
        const int geraete = summe(&clsComObject::ComDeviceNum);
        if (geraete < 1) {
            // This sets entladen_, so cmdCancel_Click below takes the bus masters offline without
            // unloading a second time.
            entladen();
            host_.Display(QStringLiteral("Initialisation failed!"), WarnSymbol, QStringLiteral("Initialisation error"),
                          QStringLiteral("No access to any device possible!"));
            cmdCancel_Click();
            return;
        }
        fortschritt(geraete);
        return;
    }
    case 2: {
        for (clsComObject* bus : busse)
            if (bus->ComInitState() != 15)
                bus->InitialiseDevices();
        // The total is read afresh instead of added up, so repeated ticks don't count a device
        // twice. With 5 devices a total of 4 moves the bar and waits, 5 ends the step, and 6
        // leaves the bar alone and waits.
        const int wert = summe(&clsComObject::ComDeviceInitNum);
        if (!setzen(wert) || wert != prgComProgress->maximum())
            return;
        chkInitDevicesOK->setChecked(true);
        zeile(3, TextEinstellungen);
        const int n = summe(&clsComObject::ComDeviceToCfgNum);
        // With nothing to configure the whole run ends here; step 4 is skipped too.
        if (n < 1) {
            beenden(chkSendSetOK);
            return;
        }
        fortschritt(n);
        return;
    }
    case 3: {
        for (clsComObject* bus : busse)
            if (bus->ComInitState() != 31)
                bus->ConfigureDevices();
        const int wert = summe(&clsComObject::ComDeviceCfgNum);
        if (!setzen(wert) || wert != prgComProgress->maximum())
            return;
        chkSendSetOK->setChecked(true);
        zeile(4, TextZuzod);
        const int n = summe(&clsComObject::ZuzodToCfgNum);
        if (n < 1) {
            beenden(chkSendZuzodSetOK);
            return;
        }
        fortschritt(n);
        return;
    }
    case 4: {
        for (clsComObject* bus : busse)
            if (bus->ComInitState() != 63)
                bus->ConfigureLomahs();
        const int wert = summe(&clsComObject::ZuzodCfgNum);
        if (setzen(wert) && wert == prgComProgress->maximum())
            beenden(chkSendZuzodSetOK);
        return;
    }
    default:
        return;
    }
}

void frmComInitFenster::FinishComInit()
{
    if (host_.LockListCount() > 0)
        host_.UpdateTargetLockList();
    bool zielKonfiguriert = false;
    for (clsTargetObject* t : host_.HostTargetObjects()) {
        // Asked before the ComState test, so a configured target counts here even when its
        // ComState is not 1.
        zielKonfiguriert = zielKonfiguriert || t->ComCfgFlag();
        if (t->ComState() != 1)
            continue;
        t->setResetHits(true);
        t->setTotalHits(0);
        t->setPoints(0);
    }
    for (const char* m : {"mnuFRangeClose", "mnuFLoadSet", "mnuFUnloadSet", "mnuFExit", "mnuTGoOnline"})
        host_.MenuEnabled(QString::fromLatin1(m), false);
    for (const char* m : {"mnuFPrint", "mnuTGoOffline", "mnuTDeviceScan", "mnuTRemoteOff"})
        host_.MenuEnabled(QString::fromLatin1(m), true);
    if (!host_.HostText(1).isEmpty())
        for (const char* m : {"mnuTStart", "mnuTSaveResults", "mnuTShowResults"})
            host_.MenuEnabled(QString::fromLatin1(m), true);
    host_.PreheatTimerEnabled(true);

    // The window goes before the host's windows open; with ForceFocus set it would take the focus
    // back from them.
    entladen();
    host_.FensterZeigen(1);
    host_.FensterZeigen(2);
    if (zielKonfiguriert)
        host_.FensterZeigen(3);
    if (host_.ZweiteSammlungKonfiguriert())
        host_.FensterZeigen(4);
    if (!host_.HostText(2).isEmpty()) {
        host_.FensterZeigen(5);
        host_.MenuVisible(QStringLiteral("mnuVPrgCtrlTools"), true);
        host_.MenuChecked(QStringLiteral("mnuVPrgCtrlTools"), true);
        host_.FensterStapeln();
    }
    // Comes last, since a window shown after it could take the focus.
    host_.PreheatFensterFokus();
}

void frmComInitFenster::cmdCancel_Click()
{
    // Stopped first so that no further tick works on bus masters going offline. The loop then
    // covers the host's whole collection, not just those with ComState 1.
    tmrComInit.stop();
    for (clsComObject* bus : host_.HostComObjects())
        bus->GoOffline();
    host_.StatusText(3, QStringLiteral("Offline"));
    if (!entladen_)
        entladen();
}

} // namespace rux
