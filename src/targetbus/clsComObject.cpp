/*
 * Keeps the state of one bus master and passes changes on to what is attached to it. Create sets
 * the defaults; after that a property write converts its value first, and some then inform the
 * serial port or the control window if one is connected, so the object also works with nothing
 * attached. The device counts are worked out afresh from the device list on each call. The command
 * buffer methods wrap TgtCmdPuffer and reset the command sequence together with it. After Delete
 * the object can no longer be selected until Create runs again.
 */
#include "targetbus/clsComObject.h"

#include "platform/SerialPort.h"
#include "targetbus/Fehlerbehandlung.h"
#include "targetbus/Umwandlung.h"

#include <QTimer>

namespace rux {

using umwandlung::Boolean;
using umwandlung::Ganzzahl;

namespace {

const QString TagZiel = QStringLiteral("TargetObject");

bool istZiel(const ComGeraet& g)
{
    return g.Tag() == TagZiel;
}

template <class Regel>
int zaehlen(const Sammlung<ComGeraet>& geraete, Regel regel)
{
    int n = 0;
    for (const ComGeraet* g : geraete)
        if (regel(*g))
            ++n;
    return n;
}

} // namespace

void clsComObject::Create(int16_t Index, int16_t ComPortNum)
{
    mIndex = Index;
    uint8_t port = 0;
    // Port numbers outside 0 to 255 end here with the report "ComObject.Create(): Error 6 has
    // occured"; the index is already set, the other fields keep their values.
    if (const int fehler = Ganzzahl(QVariant(ComPortNum), port)) {
        ProgrammFehlerMelden(QStringLiteral("ComObject"), QStringLiteral("Create"), fehler);
        return;
    }
    mComPortNum = port;
    mComPortName = QStringLiteral("Com") + QString::number(port);
    mDeleteFlag = false;
    mEnabled = true;
    mVisible = false;
    mSelectFlag = false;
    mSimulationFlag = false;
    mTag = QStringLiteral("ComObject");
    mBaudrate = 2400;
    mControlMode = 0;
    mChannel = -1;
    mBasicFrequency = 458.5f;
    mRadioPower = 10;
    mTickSpeed = 1;
}

void clsComObject::ObjUnload()
{
    if (!mDeleteFlag)
        setSelectFlag(false);
}

void clsComObject::Delete()
{
    // The selection must go before mDeleteFlag is set, since setSelectFlag changes nothing on a
    // deleted object. The port, the timer and the devices are left as they are.
    setSelectFlag(false);
    setVisible(false);
    mDeleteFlag = true;
}

int clsComObject::setEnabled(const QVariant& v) { return Boolean(v, mEnabled); }
int clsComObject::setVisible(const QVariant& v) { return Boolean(v, mVisible); }
int clsComObject::setSimulationFlag(const QVariant& v) { return Boolean(v, mSimulationFlag); }

// ---- bindings ---------------------------------------------------------------------------

ComCtrlFenster* clsComObject::ComCtrlForm() const
{
    // The window is held as a QObject, so the interface is found by a cast across its bases; a
    // window already destroyed leaves a null pointer here, which the cast hands on as nullptr.
    return dynamic_cast<ComCtrlFenster*>(mComCtrlForm.data());
}

int clsComObject::setComCtrlForm(QObject* Fenster)
{
    // A null pointer is accepted and detaches the window; after an object of the wrong type the
    // old binding stays.
    if (Fenster && !dynamic_cast<ComCtrlFenster*>(Fenster))
        return TypeMismatch;
    mComCtrlForm = Fenster;
    return 0;
}

bool clsComObject::IsConnectedToComCtrlForm() const
{
    const ComCtrlFenster* f = ComCtrlForm();
    return f && f->Enabled();
}

bool clsComObject::IsConnectedToComPort() const
{
    return mComPort && mComPort->CommPort() > 0;
}

bool clsComObject::IsConnectedToComTimer() const
{
    // An interval of 0 counts as not connected, which keeps ActivateComTimer from starting a timer
    // that would fire without pause.
    return mComTimer && mComTimer->interval() > 0;
}

void clsComObject::zeigen(ComLabel Label, const QString& Text)
{
    if (IsConnectedToComCtrlForm())
        ComCtrlForm()->setCaption(Label, mIndex, Text);
}

// ---- settings ---------------------------------------------------------------------------

int clsComObject::setComPortNum(const QVariant& v)
{
    if (const int fehler = Ganzzahl(v, mComPortNum))
        return fehler;
    // The name follows the number, so port 7 gives "Com7" and replaces a name set through
    // setComPortName.
    mComPortName = QStringLiteral("Com") + QString::number(mComPortNum);
    if (IsConnectedToComPort())
        mComPort->setCommPort(mComPortNum);
    return 0;
}

int clsComObject::setComPortName(const QVariant& v) { return umwandlung::Text(v, mComPortName); }

int clsComObject::setBaudrate(const QVariant& v)
{
    if (const int fehler = Ganzzahl(v, mBaudrate))
        return fehler;
    // At 2400 baud the port gets "2400,n,8,1"; without a connected port the rate is only stored.
    if (IsConnectedToComPort()
        && !mComPort->setSettings(QString::number(mBaudrate) + QStringLiteral(",n,8,1")))
        return UngueltigerWert;
    return 0;
}

int clsComObject::setControlMode(const QVariant& v) { return Ganzzahl(v, mControlMode); }
int clsComObject::setChannel(const QVariant& v) { return Ganzzahl(v, mChannel); }
int clsComObject::setBasicFrequency(const QVariant& v) { return umwandlung::Single(v, mBasicFrequency); }
int clsComObject::setRadioPower(const QVariant& v) { return Ganzzahl(v, mRadioPower); }
int clsComObject::setTickSpeed(const QVariant& v) { return Ganzzahl(v, mTickSpeed); }

int clsComObject::setSelectFlag(const QVariant& v)
{
    bool neu = false;
    if (const int fehler = Boolean(v, neu))
        return fehler;
    // On a deleted object the value is still checked, but then dropped with 0 as the result.
    if (!mDeleteFlag)
        mSelectFlag = neu;
    return 0;
}

// ---- bus state --------------------------------------------------------------------------

int clsComObject::setComAddr(const QVariant& v)
{
    if (const int fehler = Ganzzahl(v, mComAddr))
        return fehler;
    zeigen(ComLabel::lblPollAddrData, QString::number(mComAddr));
    return 0;
}

int clsComObject::setComState(const QVariant& v) { return Ganzzahl(v, mComState); }
int clsComObject::setComInitState(const QVariant& v) { return Ganzzahl(v, mComInitState); }

// ---- counts -----------------------------------------------------------------------------

int32_t clsComObject::ComDeviceNum() const
{
    return mColComDevices.Count();
}

int16_t clsComObject::ActiveComDeviceNum() const
{
    return zaehlen(mColComDevices, [](const ComGeraet& g) { return g.ComState() == 1; });
}

int16_t clsComObject::ComDeviceInitNum() const
{
    // A device that does not answer counts as settled, like an initialised one: with three
    // initialised devices, one silent and one not heard yet, the result is 4.
    return zaehlen(mColComDevices, [](const ComGeraet& g) { return g.ComState() == 2 || g.ComInitState(); });
}

int16_t clsComObject::ComDeviceToCfgNum() const
{
    return zaehlen(mColComDevices, [](const ComGeraet& g) { return istZiel(g) && g.ComState() == 1; });
}

int16_t clsComObject::ComDeviceCfgNum() const
{
    // An answering target counts once its CfgState is set, a silent one even without it; either
    // must have its ComInitState set, or it is left out.
    return zaehlen(mColComDevices, [](const ComGeraet& g) {
        return istZiel(g) && g.ComInitState() && (g.ComState() == 2 || g.CfgState());
    });
}

int16_t clsComObject::ZuzodToCfgNum() const
{
    return zaehlen(mColComDevices,
                   [](const ComGeraet& g) { return istZiel(g) && g.ZuzodFlag() && g.ComState() == 1; });
}

int16_t clsComObject::ZuzodCfgNum() const
{
    return zaehlen(mColComDevices, [](const ComGeraet& g) {
        return istZiel(g) && g.ComInitState() && (g.ComState() == 2 || g.ZuzodCfgState());
    });
}

int16_t clsComObject::ComDevicesToShutDownNum() const
{
    return ComDeviceToCfgNum();
}

// ---- command sequence -------------------------------------------------------------------

int clsComObject::setTgtCmdCount(const QVariant& v) { return Ganzzahl(v, mTgtCmdCount); }
int clsComObject::setTgtCmdRepeat(const QVariant& v) { return Ganzzahl(v, mTgtCmdRepeat); }

// ---- counters ---------------------------------------------------------------------------

int16_t clsComObject::ComLevelDevCnt(int Level) const
{
    // Levels 1 to 5 map to elements 0 to 4; level 0 has no counter and reads as 0.
    return Level >= 1 && Level <= 5 ? mComLevelDevCnt[Level - 1] : 0;
}

int clsComObject::setComLevelDevCnt(int Level, const QVariant& v)
{
    if (Level < 1 || Level > 5)
        return 9;
    return Ganzzahl(v, mComLevelDevCnt[Level - 1]);
}

int clsComObject::dbgSetzen(int32_t& Feld, ComLabel Label, const QVariant& v)
{
    // Converted into a local first, because even a valid number may still be refused by the limit
    // below.
    int32_t neu = 0;
    if (const int fehler = Ganzzahl(v, neu))
        return fehler;
    // A value at or above the limit is no error, but neither the field nor the label changes, so
    // the counter stays at its last number below it.
    if (neu >= DbgZaehlerGrenze)
        return 0;
    Feld = neu;
    zeigen(Label, QString::number(neu));
    return 0;
}

int clsComObject::setDbgComCnt(const QVariant& v) { return dbgSetzen(mDbgComCnt, ComLabel::lblComCntVal, v); }
int clsComObject::setDbgComErrCnt(const QVariant& v) { return dbgSetzen(mDbgComErrCnt, ComLabel::lblComErrCntVal, v); }
int clsComObject::setDbgComErrCnt1(const QVariant& v) { return dbgSetzen(mDbgComErrCnt1, ComLabel::lblComErrCnt1Val, v); }
int clsComObject::setDbgComErrCnt2(const QVariant& v) { return dbgSetzen(mDbgComErrCnt2, ComLabel::lblComErrCnt2Val, v); }
int clsComObject::setDbgComErrCnt3(const QVariant& v) { return dbgSetzen(mDbgComErrCnt3, ComLabel::lblComErrCnt3Val, v); }
int clsComObject::setDbgComErrCnt4(const QVariant& v) { return dbgSetzen(mDbgComErrCnt4, ComLabel::lblComErrCnt4Val, v); }

// ---- tick timer -------------------------------------------------------------------------

void clsComObject::ActivateComTimer()
{
    // The devices go back to poll level 3 even in simulation, where the timer is not started.
    for (ComGeraet* g : mColComDevices)
        g->setComLevel(3);
    if (!mSimulationFlag && IsConnectedToComTimer())
        mComTimer->start();
}

void clsComObject::DeactivateComTimer()
{
    if (IsConnectedToComTimer())
        mComTimer->stop();
}

// ---- target command buffers -------------------------------------------------------------

void clsComObject::InitialiseTgtCmdBuffer()
{
    mTgtCmd.Initialisieren();
    mTgtCmdCount = 16;
    mTgtCmdRepeat = 0;
    mLastTgtCmdBuf.fill(0);
}

bool clsComObject::TgtCmdEntnehmen(TelegrammPuffer& Txd)
{
    // Entnehmen leaves Txd untouched when nothing is pending; the reset below then puts the
    // command count back to 16 and the repeat to 0 before the next command.
    if (mTgtCmd.Entnehmen(Txd))
        return true;
    InitialiseTgtCmdBuffer();
    return false;
}

} // namespace rux
