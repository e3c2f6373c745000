/*
 * Builds the demo window in code and drives a small target bus from it. The constructor lays out
 * the controls, creates the targets and the bus master, binds them and arms the start timer.
 * GoOnline only resets the step and starts the initialisation timer; each tick then runs one pass
 * of a state machine that calls the bus masters, reads their counts back into the progress bar and
 * ends in fertig or, on an error, in offline. The select boxes decide which targets are in
 * SelectedTargets, and the target buttons act on that collection alone. The collections hold plain
 * pointers, while ziele_ and busse_ own the objects.
 */
#include "targetbus/fenster/frmDemo.h"

#include "config/Einstellungen.h"
#include "devices/fenster/frmDZORM.h"
#include "platform/SerialPort.h"
#include "target/Farbe.h"
#include "targetbus/BusObjekte.h"
#include "targetbus/Fehlerbehandlung.h"
#include "targetbus/fenster/frmComCtrl.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>

namespace rux {

namespace {

const QString InitFehlerTitel = QStringLiteral("Initialisation error");

// Changes a copy of the widget's palette, so its other colour roles stay as they were. Without the
// automatic background fill a child widget would not paint the Window colour.
void faerben(QWidget* w, uint32_t Farbe, const QColor& Schrift)
{
    QPalette p = w->palette();
    p.setColor(QPalette::Window, FarbeAusNummer(Farbe));
    p.setColor(QPalette::WindowText, Schrift);
    w->setPalette(p);
    w->setAutoFillBackground(true);
}

// The rows of the target objects: places of row 0 inside fraTargetObjects, in twips; row i
// lies (i - 1) x 1.5 label heights below it.
constexpr int ZeileOben = 360, ZeileHoehe = 285;
// The labels of the bus masters inside fraComObjects.
constexpr int ComZeileOben = 360, ComZeileHoehe = 285;

// The collections are keyed by the index as decimal text, so target 2 has the key "2". Add, Item
// and Remove have to use the same form to meet the same object.
QString schluessel(int16_t i)
{
    return QString::number(i);
}

} // namespace

// The controls come first, then the signals, then the bus objects: creating a target looks up the
// frames and rows by then in place, and ticks a box whose handler has to be connected already.
frmDemoFenster::frmDemoFenster()
    : Form(QString::fromLatin1(FormName))
    , tmrStart(this)
    , tmrComInit(this)
{
    setWindowTitle(QStringLiteral("ZORM Interface Demo"));
    tmrStart.setObjectName(QStringLiteral("tmrStart"));
    tmrComInit.setObjectName(QStringLiteral("tmrComInit"));
    FensterBauer b(this);
    b.Groesse(5160, 7980);

    fraCommunication = b.Rahmen(QStringLiteral("fraCommunication"), 120, 120, 4920, 2760,
                                QStringLiteral("Communication Control"));
    faerben(fraCommunication, 0xFFFF80u, Qt::black);
    FensterBauer k = b.In(fraCommunication);
    cmdGoOnline = k.Knopf(QStringLiteral("cmdGoOnline"), 120, 300, 1455, 420, QStringLiteral("Go Online"));
    cmdGoOffline = k.Knopf(QStringLiteral("cmdGoOffline"), 1680, 300, 1455, 420, QStringLiteral("Go Offline"));
    chkSimulation = k.Kasten(QStringLiteral("chkSimulation"), 3300, 330, 1500, 345, QStringLiteral("Simulation"));
    chkInitialiseCommunication = k.Kasten(QStringLiteral("chkInitialiseCommunication"), 120, 900, 4680, 300,
                                          QStringLiteral("Initialise connected modems"));
    chkScanForDevices = k.Kasten(QStringLiteral("chkScanForDevices"), 120, 1260, 4680, 300,
                                 QStringLiteral("Scanning for connected devices"));
    chkConfigureDevices = k.Kasten(QStringLiteral("chkConfigureDevices"), 120, 1620, 4680, 300,
                                   QStringLiteral("Configure connected devices"));
    // These boxes only display finished steps; being disabled they cannot be clicked, and the
    // initialisation sets them from code.
    for (QCheckBox* c : {chkInitialiseCommunication, chkScanForDevices, chkConfigureDevices})
        c->setEnabled(false);
    prgComProgress = k.Element<QProgressBar>(QStringLiteral("prgComProgress"), 120, 2100, 4680, 375);
    // The maximum is 1 and not 0, because a range of 0 to 0 turns a QProgressBar into a busy
    // indicator.
    prgComProgress->setRange(0, 1);
    prgComProgress->setValue(0);
    prgComProgress->setTextVisible(false);

    fraTargetControl = b.Rahmen(QStringLiteral("fraTargetControl"), 120, 3000, 4920, 1020,
                                QStringLiteral("Target control"));
    faerben(fraTargetControl, 0x808000u, Qt::white);
    FensterBauer z = b.In(fraTargetControl);
    cmdUpFoe = z.Knopf(QStringLiteral("cmdUpFoe"), 120, 360, 1095, 495, QStringLiteral("Foe"));
    cmdDown = z.Knopf(QStringLiteral("cmdDown"), 1305, 360, 1095, 495, QStringLiteral("Down"));
    cmdUpFriend = z.Knopf(QStringLiteral("cmdUpFriend"), 2490, 360, 1095, 495, QStringLiteral("Friend"));
    cmdResetHits = z.Knopf(QStringLiteral("cmdResetHits"), 3675, 360, 1125, 495, QStringLiteral("Reset Hits"));

    fraTargetObjects = b.Rahmen(QStringLiteral("fraTargetObjects"), 120, 4140, 4920, 1500,
                                QStringLiteral("Target objects"));
    faerben(fraTargetObjects, 0xC00000u, Qt::white);
    fraComObjects = b.Rahmen(QStringLiteral("fraComObjects"), 120, 5760, 4920, 1200,
                             QStringLiteral("Communication objects"));
    faerben(fraComObjects, 0x800080u, Qt::white);
    // Row 0 and bus label 0 stand for no object. They are hidden further down, and row 0 gets no
    // handlers.
    zeileAnlegen(0);
    b.In(fraComObjects).Beschriftung(QStringLiteral("lblComObject0"), 240, ComZeileOben, 2400, ComZeileHoehe,
                                     QStringLiteral("ComObject X"));

    cmdShowComCtrl = b.Knopf(QStringLiteral("cmdShowComCtrl"), 120, 7140, 2535, 495,
                             QStringLiteral("Show communicator"));
    cmdExit = b.Knopf(QStringLiteral("cmdExit"), 3600, 7140, 1440, 495, QStringLiteral("Exit"));

    connect(cmdGoOnline, &QPushButton::clicked, this, [this] { cmdGoOnline_Click(); });
    connect(cmdGoOffline, &QPushButton::clicked, this, [this] { cmdGoOffline_Click(); });
    connect(cmdUpFoe, &QPushButton::clicked, this, [this] { cmdUpFoe_Click(); });
    connect(cmdDown, &QPushButton::clicked, this, [this] { cmdDown_Click(); });
    connect(cmdUpFriend, &QPushButton::clicked, this, [this] { cmdUpFriend_Click(); });
    connect(cmdResetHits, &QPushButton::clicked, this, [this] { cmdResetHits_Click(); });
    connect(cmdShowComCtrl, &QPushButton::clicked, this, [this] { cmdShowComCtrl_Click(); });
    connect(cmdExit, &QPushButton::clicked, this, [this] { cmdExit_Click(); });
    connect(chkSimulation, &QCheckBox::toggled, this, [this] { chkSimulation_Click(); });

    tmrStart.setInterval(10000);
    connect(&tmrStart, &QTimer::timeout, this, [this] { tmrStart_Timer(); });
    // Asks for millisecond accuracy, since each tick is one pass of the initialisation and its
    // rate decides how often the bus masters are called.
    tmrComInit.setTimerType(Qt::PreciseTimer);
    tmrComInit.setInterval(10);
    connect(&tmrComInit, &QTimer::timeout, this, [this] { tmrComInit_Timer(); });

    // Load.
    cmdGoOnline->setEnabled(true);
    // The target buttons stay off until fertig enables them; Go Offline is enabled as soon as
    // GoOnline runs.
    for (QPushButton* k2 : {cmdGoOffline, cmdUpFoe, cmdUpFriend, cmdDown, cmdResetHits})
        k2->setEnabled(false);
    for (QWidget* w : std::initializer_list<QWidget*>{chkTargetSelect(0), lblTargetObject(0), lblTargetState(0),
                                                      chkSwivelEnable(0), lblComObject(0)})
        w->hide();
    frmComCtrl();
    CreateTargetObject(1);
    CreateTargetObject(2);
    CreateComObject(1);
    frmComCtrl().LoadControls();
    // Needs both kinds of objects to exist. Targets with an index below 4 go to master "1", the
    // others to master "2"; targets 1 and 2 created above therefore both end at master 1. A target
    // whose master is not found stays unbound, and its ComCfgFlag is not set here.
    for (clsTargetObject* t : TargetObjects) {
        clsComObject* bus = ComObjects.Item(t->Index() < 4 ? QStringLiteral("1") : QStringLiteral("2"));
        if (!bus)
            continue;
        t->setComObject(bus);
        t->setComIndex(bus->Index());
        t->setComCfgFlag(true);
    }
    tmrStart.start();
}

// Stops only the timers. Emptying the collections is left to Form_Unload, which has to run before
// deletion, because ziele_ and busse_ free their objects together with the window.
frmDemoFenster::~frmDemoFenster()
{
    tmrStart.stop();
    tmrComInit.stop();
}

// The timers stop first so that no later tick calls a bus master that is going offline. The
// masters go offline before ComObjects is emptied, as the loop walks that collection. Clearing
// drops only the pointers; the objects live on in ziele_ and busse_ until the window is deleted.
bool frmDemoFenster::Form_Unload()
{
    tmrStart.stop();
    tmrComInit.stop();
    for (clsComObject* bus : ComObjects)
        bus->GoOffline();
    SelectedTargets.Clear();
    TargetObjects.Clear();
    ComObjects.Clear();
    return true;
}

// ---- rows -----------------------------------------------------------------------------------

void frmDemoFenster::zeileAnlegen(int16_t i)
{
    FensterBauer r = FensterBauer(this).In(fraTargetObjects);
    // Row 1 lies at 360 twips and row 2 at 360 + 1.5 x 285 = 787.5. Row 0 shares the place of row
    // 1, which does not show because row 0 is hidden.
    const double oben = ZeileOben + (i >= 1 ? (i - 1) * 1.5 * ZeileHoehe : 0);
    // The number becomes part of each object name, and the lookup methods below find the controls
    // by exactly these names.
    const QString n = QString::number(i);
    auto* wahl = r.Kasten(QStringLiteral("chkTargetSelect") + n, 120, oben, 300, ZeileHoehe, QString());
    r.Beschriftung(QStringLiteral("lblTargetObject") + n, 480, oben, 1800, ZeileHoehe,
                   QStringLiteral("Target object X"));
    r.Beschriftung(QStringLiteral("lblTargetState") + n, 2340, oben, 1500, ZeileHoehe, QStringLiteral("Target state"));
    auto* drehen = r.Kasten(QStringLiteral("chkSwivelEnable") + n, 3900, oben, 960, ZeileHoehe,
                            QStringLiteral("Swivel"));
    if (i >= 1) {
        connect(wahl, &QCheckBox::toggled, this, [this, i] { chkTargetSelect_Click(i); });
        connect(drehen, &QCheckBox::toggled, this, [this, i] { chkSwivelEnable_Click(i); });
    }
}

// No pointers to the row controls are kept: each lookup searches the window's children by name and
// gives null if the row does not exist. CreateTargetObject uses that null to decide whether to lay
// out a row.
QCheckBox* frmDemoFenster::chkTargetSelect(int16_t i) const
{
    return findChild<QCheckBox*>(QStringLiteral("chkTargetSelect") + QString::number(i));
}

QCheckBox* frmDemoFenster::chkSwivelEnable(int16_t i) const
{
    return findChild<QCheckBox*>(QStringLiteral("chkSwivelEnable") + QString::number(i));
}

QLabel* frmDemoFenster::lblTargetObject(int16_t i) const
{
    return findChild<QLabel*>(QStringLiteral("lblTargetObject") + QString::number(i));
}

QLabel* frmDemoFenster::lblTargetState(int16_t i) const
{
    return findChild<QLabel*>(QStringLiteral("lblTargetState") + QString::number(i));
}

QLabel* frmDemoFenster::lblComObject(int16_t i) const
{
    return findChild<QLabel*>(QStringLiteral("lblComObject") + QString::number(i));
}

// ---- creating the objects -----------------------------------------------------------------------

void frmDemoFenster::CreateTargetObject(int16_t Index)
{
    // Every step ignores a failure of its own and goes on.
    auto t = std::make_unique<clsTargetObject>();
    t->Create(Index, 1);
    // Taken before the move below, which leaves t empty.
    clsTargetObject* ziel = t.get();
    TargetObjects.Add(ziel, schluessel(ziel->Index()));
    ziele_.push_back(std::move(t));

    if (!chkTargetSelect(Index))
        zeileAnlegen(Index);
    for (QWidget* w : std::initializer_list<QWidget*>{chkTargetSelect(Index), lblTargetObject(Index),
                                                      lblTargetState(Index), chkSwivelEnable(Index)})
        w->show();
    // Ticking the new box runs chkTargetSelect_Click, which sets the select flag and adds the
    // target to SelectedTargets. That handler looks the target up in TargetObjects, so the Add
    // above has to come first.
    chkTargetSelect(Index)->setChecked(true);
    // Indexes 1 and 2 have a setting of their own. With mode 1 the box is ticked and
    // chkSwivelEnable_Click passes the mode to the target; with mode 0 the new box is already
    // clear, so no signal fires and the handler does not run.
    const uint8_t modus = Index == 1 ? LinienEinstellungen.ZORM0Mode
                          : Index == 2 ? LinienEinstellungen.ZORM1Mode
                                       : 0;
    // A value a check box cannot take (neither 0 nor 1) leaves the box as it is.
    if ((Index == 1 || Index == 2) && modus <= 1)
        chkSwivelEnable(Index)->setChecked(modus == 1);
    ziel->setTgtLabel(lblTargetObject(Index));
    ziel->setTgtStateLabel(lblTargetState(Index));
    ziel->setComAddr(Index);
    ziel->setName(QStringLiteral("T") + QString::number(Index));
}

// The bus master is owned by busse_, but its timer and port come from the communication control
// window, which therefore has to outlive the master's use of them.
void frmDemoFenster::CreateComObject(int16_t Index)
{
    auto b = std::make_unique<clsComObject>();
    b->Create(Index, Index);
    clsComObject* bus = b.get();
    ComObjects.Add(bus, schluessel(bus->Index()));
    busse_.push_back(std::move(b));

    frmComCtrlFenster& ctrl = frmComCtrl();
    QTimer* timer = ctrl.LoadComTimer(Index);
    platform::SerialControl* port = ctrl.LoadComPort(Index);
    port->setCommPort(LinienEinstellungen.ZORMComPort);
    bus->setComTimer(timer);
    bus->setComPort(port);
    // Any value other than 0 keeps this master in the initialisation; step 0 passes over masters
    // with control mode 0.
    bus->setControlMode(3);
    bus->setBaudrate(9600);
    bus->setComCtrlForm(&ctrl);

    QLabel* lbl = lblComObject(Index);
    // Reuses the label if this index already has one. A new label for index 1 lies at 360 twips,
    // for index 2 at 787.5.
    if (!lbl)
        lbl = FensterBauer(fraComObjects)
                  .Beschriftung(QStringLiteral("lblComObject") + QString::number(Index), 240,
                                ComZeileOben + (Index - 1) * 1.5 * ComZeileHoehe, 2400, ComZeileHoehe);
    lbl->setText(bus->ComPortName());
    lbl->show();
}

// ---- check boxes --------------------------------------------------------------------------------

void frmDemoFenster::chkTargetSelect_Click(int16_t Index)
{
    // The select flag and the membership in SelectedTargets change together here. The toggled
    // signal comes only on a real change of the box, so adding and removing alternate. An unknown
    // index is ignored.
    clsTargetObject* t = TargetObjects.Item(schluessel(Index));
    QCheckBox* box = chkTargetSelect(Index);
    if (!t || !box)
        return;
    if (box->isChecked()) {
        t->setSelectFlag(true);
        SelectedTargets.Add(t, schluessel(Index));
    } else {
        t->setSelectFlag(false);
        SelectedTargets.Remove(schluessel(Index));
    }
}

void frmDemoFenster::chkSwivelEnable_Click(int16_t Index)
{
    clsTargetObject* t = TargetObjects.Item(schluessel(Index));
    QCheckBox* box = chkSwivelEnable(Index);
    if (!t || !box)
        return;
    t->setSwivelMode(box->isChecked() ? SwivelFreundFeind : 0);
    // Sets bit 2 and keeps the other flags: 1 becomes 3, and 3 stays 3.
    t->setComFlags(t->ComFlags() | 2);
}

void frmDemoFenster::chkSimulation_Click()
{
    const bool an = chkSimulation->isChecked();
    // Reaches every target, selected or not, unlike the target buttons.
    for (clsTargetObject* t : TargetObjects)
        t->setSimulationFlag(an);
    for (clsComObject* bus : ComObjects)
        bus->setSimulationFlag(an);
}

// ---- target commands ----------------------------------------------------------------------------

void frmDemoFenster::zielBefehl(int16_t Index, int PopupSwitch)
{
    // Searches the selected targets, so a command for an unselected or unknown index does nothing.
    // With only target 2 selected, UpFoe(1) finds no match and UpFoe(2) sets its switch to 1.
    for (clsTargetObject* t : SelectedTargets)
        if (t->Index() == Index)
            t->setPopupSwitch(PopupSwitch);
}

void frmDemoFenster::Down(int16_t Index) { zielBefehl(Index, 0); }
void frmDemoFenster::UpFoe(int16_t Index) { zielBefehl(Index, 1); }
void frmDemoFenster::UpFriend(int16_t Index) { zielBefehl(Index, 2); }

void frmDemoFenster::cmdUpFoe_Click()
{
    // The indexes are fixed to the two targets the constructor creates; a further target would
    // need its own call here and in the two handlers below.
    UpFoe(1);
    UpFoe(2);
}

void frmDemoFenster::cmdDown_Click()
{
    Down(1);
    Down(2);
}

void frmDemoFenster::cmdUpFriend_Click()
{
    UpFriend(1);
    UpFriend(2);
}

void frmDemoFenster::cmdResetHits_Click()
{
    // Goes to each selected target whatever its index, so no fixed indexes are needed.
    for (clsTargetObject* t : SelectedTargets)
        t->setResetHits(0);
}

void frmDemoFenster::cmdShowComCtrl_Click()
{
    frmComCtrl().show();
}

void frmDemoFenster::cmdExit_Click()
{
    Fenster::Unload(QString::fromLatin1(frmComCtrlFenster::FormName));
    Fenster::Unload(this);
}

// ---- going online -------------------------------------------------------------------------------

void frmDemoFenster::cmdGoOnline_Click()
{
    GoOnline();
}

void frmDemoFenster::cmdGoOffline_Click()
{
    offline();
}

void frmDemoFenster::tmrStart_Timer()
{
    // A QTimer repeats by default; the stop below makes this a single automatic start.
    GoOnline();
    tmrStart.stop();
}

void frmDemoFenster::GoOnline()
{
    // Does no bus work itself, so it returns at once and the window stays responsive. Disabling
    // the button keeps a second click from setting a running initialisation back to step 0.
    cmdGoOnline->setEnabled(false);
    cmdGoOffline->setEnabled(true);
    schritt_ = 0;
    tmrComInit.start();
}

void frmDemoFenster::offline()
{
    for (clsComObject* bus : ComObjects)
        bus->GoOffline();
    // Puts the buttons back as they were after loading, so that Go Online can start a new run.
    cmdGoOnline->setEnabled(true);
    for (QPushButton* k : {cmdGoOffline, cmdUpFoe, cmdUpFriend, cmdDown, cmdResetHits})
        k->setEnabled(false);
    for (QCheckBox* c : {chkInitialiseCommunication, chkScanForDevices, chkConfigureDevices})
        c->setChecked(false);
    prgComProgress->setValue(0);
}

void frmDemoFenster::fertig()
{
    // Set here and not in step 3, because step 2 also ends the run directly when there is nothing
    // to configure.
    chkConfigureDevices->setChecked(true);
    for (clsComObject* bus : ComObjects)
        if (bus->ComState() == 1)
            bus->ActivateComTimer();
    for (QPushButton* k : {cmdUpFoe, cmdUpFriend, cmdDown, cmdResetHits})
        k->setEnabled(true);
    // schritt_ keeps its last value, 2 or 3, so InitLaeuft and not InitSchritt tells that the run
    // is over.
    tmrComInit.stop();
}

void frmDemoFenster::tmrComInit_Timer()
{
    // Value and Max of the progress bar; a value above its maximum is an error of the pass.
    const auto fortschritt = [this](int Wert) {
        // QProgressBar silently ignores a value outside its range; the explicit check turns that
        // into a result the steps can act on.
        if (Wert < 0 || Wert > prgComProgress->maximum())
            return false;
        prgComProgress->setValue(Wert);
        return true;
    };
    // Callers make sure that Max is at least 1 before they start a new count.
    const auto neu = [this](int Max) {
        prgComProgress->setRange(0, Max);
        prgComProgress->setValue(0);
    };
    // The timer stops first, so no further tick continues the abandoned run.
    const auto abbrechen = [this] {
        tmrComInit.stop();
        offline();
    };

    // Each tick handles one step and returns. A step that is not finished keeps schritt_ and is
    // repeated on the next tick; a finished one sets the bar's maximum for its successor.
    switch (schritt_) {
    case 0: {
        // Counts the masters that report state 1 after Initialise; the count becomes the maximum
        // of the modem step.
        int n = 0;
        const Sammlung<ComGeraet> geraete = AlsGeraete(TargetObjects);
        for (clsComObject* bus : ComObjects) {
            if (bus->ControlMode() == 0)
                continue;
            bus->Initialise(geraete);
            if (bus->ComInitState() == 1)
                ++n;
        }
        if (n == 0) {
            BusWarnungZeigen(InitFehlerTitel, QStringLiteral("No communication controls available!"));
            abbrechen();
            return;
        }
        neu(n);
        schritt_ = 1;
        return;
    }
    case 1: {
        // The bar itself is the counter here: a master is counted once, in the tick in which it
        // reaches state 3, and skipped from then on. With two masters the value goes from 0 to 1
        // to 2, and at 2 the step ends.
        int wert = prgComProgress->value();
        for (clsComObject* bus : ComObjects) {
            if (bus->ComState() != 1 || bus->ComInitState() == 3)
                continue;
            bus->InitialiseModem();
            if (bus->ComInitState() == 3)
                ++wert;
        }
        if (!fortschritt(wert)) {
            abbrechen();
            return;
        }
        if (wert != prgComProgress->maximum())
            return;
        chkInitialiseCommunication->setChecked(true);
        // The devices of all active masters together give the maximum of the scan.
        int summe = 0;
        for (clsComObject* bus : ComObjects)
            if (bus->ComState() == 1)
                summe += bus->ComDeviceNum();
        if (summe < 1) {
            BusWarnungZeigen(InitFehlerTitel, QStringLiteral("No access to any device possible!"));
            abbrechen();
            return;
        }
        neu(summe);
        schritt_ = 2;
        return;
    }
    case 2: {
        // Unlike the modem step, the sum is built anew on each tick. A master already at state 15
        // is no longer called but still adds its devices; otherwise the sum would fall again and
        // miss the maximum.
        int summe = 0;
        for (clsComObject* bus : ComObjects) {
            if (bus->ComState() != 1)
                continue;
            if (bus->ComInitState() != 15)
                bus->InitialiseDevices();
            summe += bus->ComDeviceInitNum();
        }
        if (!fortschritt(summe)) {
            abbrechen();
            return;
        }
        if (summe != prgComProgress->maximum())
            return;
        chkScanForDevices->setChecked(true);
        // If no device needs configuring, step 3 is left out, which also avoids a maximum of 0.
        int zuKonfigurieren = 0;
        for (clsComObject* bus : ComObjects)
            if (bus->ComState() == 1)
                zuKonfigurieren += bus->ComDeviceToCfgNum();
        if (zuKonfigurieren < 1) {
            fertig();
            return;
        }
        neu(zuKonfigurieren);
        schritt_ = 3;
        return;
    }
    case 3: {
        // Counts like the scan: a master at state 31 is not called again, but its configured
        // devices stay in the sum.
        int summe = 0;
        for (clsComObject* bus : ComObjects) {
            if (bus->ComState() != 1)
                continue;
            if (bus->ComInitState() != 31)
                bus->ConfigureDevices();
            summe += bus->ComDeviceCfgNum();
        }
        // The panel's lamps show that the bus has reached its configuration.
        if (Fenster::IsLoaded(QString::fromLatin1(frmDZORMFenster::FormName))) {
            // Runs on each tick of this step and before the count is checked, so the lamps turn
            // green even in a pass that is then abandoned.
            frmDZORM().ImpulsLEDFaerben(0, frmDZORMFenster::Gruen);
            frmDZORM().ImpulsLEDFaerben(1, frmDZORMFenster::Gruen);
        }
        if (!fortschritt(summe)) {
            abbrechen();
            return;
        }
        if (summe == prgComProgress->maximum())
            fertig();
        return;
    }
    default:
        return;
    }
}

// The order matters: unloading the host window takes the bus masters offline while the
// communication control window with their timers and ports still exists. Windows that are not
// found are passed over.
void ZielbusZuruecksetzen()
{
    for (const char* name : {frmDZORMFenster::FormName, frmDemoFenster::FormName, frmComCtrlFenster::FormName}) {
        Form* f = Fenster::Suchen(QString::fromLatin1(name));
        // A window is deleted only if its unloading succeeded.
        if (f && Fenster::Unload(f))
            delete f;
    }
    BusObjekteZuruecksetzen();
}

} // namespace rux
