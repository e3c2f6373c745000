// The bus master's start-up: attaching the devices and opening the port, the modem, and
// the three device phases (Init, configuration, Zuzod configuration), one small step per
// call from the host's initialisation timer.
#include "targetbus/clsComObject.h"

#include "config/Diagnose.h"
#include "platform/SerialPort.h"
#include "platform/Uhr.h"
#include "targetbus/Fehlerbehandlung.h"

namespace rux {

namespace {

// Devices with this tag take part in the configuration and Zuzod phases. clsTargetObject::Create
// writes the same text, so the two must change together.
const QString TagZiel = QStringLiteral("TargetObject");

enum Phase { Geraete = 0, Konfiguration = 1, Zuzod = 2 };

// Schritt and Auswertung are the names handed to fehler for the sending and the evaluating half of
// a phase. Ende is the mComInitState value that closes the phase, and ZeitModus1 is the reply time
// used in mControlMode 1.
struct PhasenDaten {
    const char* Schritt;
    const char* Auswertung;
    uint8_t Ende;
    int ZeitModus1;
};

// Indexed by Phase, so the rows must stay in the order of the enum.
constexpr PhasenDaten Phasen[] = {
    {"InitialiseDevices", "EvaluateDeviceInitReply", 15, 600},
    {"ConfigureDevices", "EvaluateDeviceCfgReply", 31, 600},
    {"ConfigureLomahs", "EvaluateZuzodCfgReply", 63, 550},
};

} // namespace

bool clsComObject::Initialise(const Sammlung<ComGeraet>& colDevices)
{
    InitialiseTelegramLength();
    InitialiseTgtCmdBuffer();
    mCurComDevice = nullptr;
    mDeviceCursor = 1;
    mPollDelayMs = 0;
    mComState = 0;
    mComInitState = 0;
    mModemRetryCnt = 0;
    mComPend = false;
    mComAddr = 0;
    empfangZuruecksetzen();
    mTimeoutTicks = 0;
    mTimeoutMs = 0;
    if (mTickSpeed == 0)
        mTickSpeed = 1;
    mLevelCursor = {1, 1, 1, 1};
    mPollCycle = 0;
    // Cleared together with the level of the attached devices, which InitComControl puts to 0.
    // clsTargetObject::setComLevel moves counts from the old level to the new one, so resetting
    // one side alone would leave the counts wrong.
    mComLevelDevCnt.fill(0);

    mColComDevices.Clear();
    int angehaengt = 0;
    for (ComGeraet* g : colDevices) {
        if (g->ComIndex() != mIndex || !g->ComCfgFlag())
            continue;
        if (mColComDevices.Add(g, QString::number(g->Index()))) {
            g->InitComControl();
            ++angehaengt;
        }
    }

    // The simulation needs the port, the timer, a control mode and an attached device as well; it
    // merely skips opening the port.
    if (IsConnectedToComPort() && IsConnectedToComTimer() && mControlMode != 0 && angehaengt > 0) {
        if (mSimulationFlag) {
            mComState = 1;
            mComInitState = 1;
            return true;
        }
        return OpenComPort();
    }
    mComState = 2;
    return false;
}

bool clsComObject::OpenComPort()
{
    mComPort->setInputLen(0);
    if (mComPort->setPortOpen(true)) {
        mComState = 1;
        mComInitState = 1;
        return true;
    }
    // The bus state changes before the devices are told: clsTargetObject::setComLevel ignores
    // changes unless the bus state is 1.
    mComState = 2;
    for (ComGeraet* g : mColComDevices)
        g->setComState(2);
    // The reason goes to the diagnosis log with the message; a port that cannot be used
    // (8002) has its own text, every other refusal names its number.
    const QString nr = QString::number(mComPort->CommPort());
    Diagnose().Eintragen(0, QStringLiteral("Com-Port ") + nr + QStringLiteral(": ") + mComPort->lastError());
    const int fehler = mComPort->lastErrorNumber();
    if (fehler == 8002)
        BusWarnungZeigen(QString(), QStringLiteral("Com-Port ") + nr + QStringLiteral(" can not be opened!"));
    else
        BusWarnungZeigen(QString(), QStringLiteral("Error ") + QString::number(fehler)
                                        + QStringLiteral(" occured while accessing Com-Port ") + nr);
    return false;
}

// ---- modem ------------------------------------------------------------------------------

void clsComObject::InitialiseModem()
{
    setDbgComCnt(0);
    setDbgComErrCnt(0);
    setDbgComErrCnt1(0);
    setDbgComErrCnt2(0);
    setDbgComErrCnt3(0);
    setDbgComErrCnt4(0);
    if (mComState == 2)
        return;
    // Nothing is sent to a modem here, yet mComInitState gets the same 3 as after a good reply, so
    // the start-up goes on from the same point.
    if (mSimulationFlag || mControlMode == 3) {
        mComState = 1;
        mComInitState = 3;
        return;
    }
    // One exchange spans several calls: the first sends and sets mComPend, later ones collect the
    // reply or count down the timeout.
    if (mComPend) {
        HandleReception();
        if (mRxComplete) {
            EvaluateModemReply();
            austauschSchliessen();
        } else {
            CheckTimeout();
        }
        return;
    }
    mComAddr = 255;
    mComPend = true;
    empfangZuruecksetzen();
    zeitSetzen(150);
    // Emptied before sending, so that bytes left from earlier traffic are not taken for the
    // modem's reply.
    FlushComInputBuffer();
    SendModemInitTelegram();
}

void clsComObject::EvaluateModemReply()
{
    // A good reply has a valid checksum and repeats the control mode in byte 3.
    if (VerifyChecksum() && RxdBuf[3] == mControlMode) {
        mModemRetryCnt = 0;
        mComState = 1;
        mComInitState = 3;
        return;
    }
    ++mModemRetryCnt;
    // The first and second bad reply leave mComInitState as it is, so the telegram can be sent
    // again; the third takes the bus and its devices offline.
    if (mModemRetryCnt < 3)
        return;
    mComState = 2;
    for (ComGeraet* g : mColComDevices)
        g->setComState(2);
    // Set on failure too, so the start-up sequence moves on instead of staying at the modem.
    mComInitState = 3;
    BusWarnungZeigen(QStringLiteral("Modem error!"), QStringLiteral("No response from modem connected to port ")
                                                         + QString::number(mComPort ? mComPort->CommPort() : 0));
}

// ---- device phases ----------------------------------------------------------------------

void clsComObject::InitialiseDevices() { geraetePhase(Geraete); }
void clsComObject::ConfigureDevices() { geraetePhase(Konfiguration); }
void clsComObject::ConfigureLomahs() { geraetePhase(Zuzod); }

bool clsComObject::GetComDeviceToInit(ComGeraet*& ComDevice) { return geraetSuchen(Geraete, ComDevice); }
bool clsComObject::GetComDeviceToCfg(ComGeraet*& ComDevice) { return geraetSuchen(Konfiguration, ComDevice); }
bool clsComObject::GetComDeviceToCfgZuzod(ComGeraet*& ComDevice) { return geraetSuchen(Zuzod, ComDevice); }

void clsComObject::EvaluateDeviceInitReply() { fehler(Phasen[Geraete].Auswertung, geraeteAntwort(Geraete)); }
void clsComObject::EvaluateDeviceCfgReply() { fehler(Phasen[Konfiguration].Auswertung, geraeteAntwort(Konfiguration)); }
void clsComObject::EvaluateZuzodCfgReply() { fehler(Phasen[Zuzod].Auswertung, geraeteAntwort(Zuzod)); }

// Tells whether a device still has work in this phase. Offline devices (state 2) are passed over,
// so one silent unit cannot hold up the start-up.
bool clsComObject::braucht(int Phase, const ComGeraet& g) const
{
    if (g.ComState() == 2)
        return false;
    switch (Phase) {
    case Geraete: return !g.ComInitState();
    case Konfiguration: return g.Tag() == TagZiel && !g.CfgState();
    default: return g.Tag() == TagZiel && g.ZuzodFlag() && !g.ZuzodCfgState();
    }
}

bool clsComObject::geraetSuchen(int Phase, ComGeraet*& ComDevice)
{
    const int n = mColComDevices.Count();
    if (mDeviceCursor < 1 || mDeviceCursor > n)
        mDeviceCursor = 1;
    // Searches round the ring from the cursor: with three devices and the cursor at 2 the order is
    // 2, 3, 1. A hit leaves the cursor on the device, so it is found again until its state flag is
    // set.
    const int32_t start = mDeviceCursor;
    for (int i = 0; i < n; ++i) {
        ComGeraet* g = mColComDevices.Position(mDeviceCursor);
        if (g && braucht(Phase, *g)) {
            ComDevice = g;
            return true;
        }
        mDeviceCursor = mDeviceCursor >= n ? 1 : mDeviceCursor + 1;
        if (mDeviceCursor == start)
            break;
    }
    // A full round without a hit ends the phase; ComDevice is left untouched.
    mDeviceCursor = 1;
    mComInitState = Phasen[Phase].Ende;
    return false;
}

int clsComObject::geraeteAntwort(int Phase)
{
    if (const int f = antwortAuswerten(Phase == Geraete))
        return f;
    if (mRxError != 0)
        return 0;
    bool fertig = true;
    for (const ComGeraet* d : mColComDevices) {
        if (Phase != Geraete && d->Tag() != TagZiel)
            continue;
        // In the Zuzod phase a target without ZuzodFlag also counts as open here unless its flag
        // is set. The phase then ends through geraetSuchen, which skips such targets.
        const bool erledigt = d->ComState() == 2
            || (Phase == Geraete ? d->ComInitState() : Phase == Konfiguration ? d->CfgState() : d->ZuzodCfgState());
        fertig = fertig && erledigt;
    }
    if (fertig) {
        mDeviceCursor = 1;
        mComInitState = Phasen[Phase].Ende;
    }
    return 0;
}

void clsComObject::geraetePhase(int Phase)
{
    const PhasenDaten& p = Phasen[Phase];
    // Without a bus the phase counts as done at once, so the sequence can run to its end.
    if (mComState == 2) {
        mComInitState = p.Ende;
        return;
    }
    if (mComPend) {
        // The simulated reply arrives one call after the request. The telegram that would clear
        // bits 2 and 4 of ComFlags is not built in simulation, so they are cleared here.
        if (mSimulationFlag) {
            mComPend = false;
            if (!mCurComDevice)
                return;
            ComGeraet& g = *mCurComDevice;
            const bool ziel = g.Tag() == TagZiel;
            if (Phase == Geraete) {
                g.setComState(1);
                g.setComInitState(true);
            } else if (Phase == Konfiguration) {
                g.setCfgState(true);
                if (ziel)
                    g.setComFlags(g.ComFlags() & ~2);
            } else {
                g.setZuzodCfgState(true);
                if (ziel)
                    g.setComFlags(g.ComFlags() & ~4);
            }
            return;
        }
        HandleReception();
        if (!mRxComplete) {
            CheckTimeout();
            return;
        }
        fehler(p.Auswertung, geraeteAntwort(Phase));
        // Set after geraeteAntwort has looked at the devices, so the end of the phase may be
        // noticed only by the next geraetSuchen.
        if (Phase != Geraete && mRxError == 0 && mCurComDevice) {
            if (Phase == Konfiguration)
                mCurComDevice->setCfgState(true);
            else
                mCurComDevice->setZuzodCfgState(true);
        }
        austauschSchliessen();
        mPollDelayMs = mControlMode == 1 ? 50 : 0;
        mExchangeEnd = platform::MonotonMs();
        return;
    }
    ComGeraet* geraet = nullptr;
    // The delay is tested first: while it runs, geraetSuchen is not called and cannot close the
    // phase.
    if (!PollDelayExpired() || !geraetSuchen(Phase, geraet))
        return;
    mCurComDevice = geraet;
    erhoehen(&clsComObject::DbgComCnt, &clsComObject::setDbgComCnt);
    setComAddr(geraet->ComAddr());
    mComPend = true;
    empfangZuruecksetzen();
    FlushComInputBuffer();
    // In mControlMode 1 the reply may take 600 or 550, depending on the phase; otherwise 100.
    zeitSetzen(mControlMode == 1 ? p.ZeitModus1 : 100);
    if (mSimulationFlag)
        return;
    const int f = Phase == Geraete ? geraet->InitTelegram(*this, TxdBuf)
        : Phase == Konfiguration   ? geraet->CfgTelegram(*this, TxdBuf)
                                   : geraet->ZuzodTelegram(*this, TxdBuf);
    fehler(p.Schritt, f);
}

} // namespace rux
