#pragma once
// The bus master: master of one polled target bus, one object per serial port. It holds
// the devices of its bus (by reference, in colComDevices), is bound to one serial control,
// one tick timer and one control window, keeps the bus state and the statistics counters
// the window shows, and collects the target commands for broadcasting.
//
// Property writes take a value of any type and convert it to the field's type
// (targetbus/Umwandlung.h); they return 0 or the error number, and a failed write leaves
// the field as it was. Writes that do more than store say so below.
#include "targetbus/ComSchnittstellen.h"
#include "targetbus/Sammlung.h"
#include "targetbus/TgtCmdPuffer.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QTimer>
#include <QVariant>
#include <array>
#include <cstdint>

namespace rux {

namespace platform {
class SerialControl;
}

class clsComObject : public QObject {
    Q_OBJECT
public:
    // The debug counters stop below this value.
    static constexpr int32_t DbgZaehlerGrenze = 2000000000;
    // Error of a reference write whose value is not of the kind asked for.
    static constexpr int TypeMismatch = 13;
    // Error of a serial control that refuses a settings text.
    static constexpr int UngueltigerWert = 380;

    clsComObject() = default;

    // Index, the port number (converted to 8 bits; outside 0 to 255 the error is shown and
    // only Index is stored), the port name "Com<n>" and the defaults.
    void Create(int16_t Index, int16_t ComPortNum);
    // Deselects, unless deleted.
    void ObjUnload();
    // Deselects and hides, then marks the object deleted.
    void Delete();

    int16_t Index() const { return mIndex; }
    bool DeleteFlag() const { return mDeleteFlag; }
    bool Enabled() const { return mEnabled; }
    int setEnabled(const QVariant& v);
    bool Visible() const { return mVisible; }
    int setVisible(const QVariant& v);
    // A simulated bus: the start-up takes the port as open and the tick timer never runs.
    bool SimulationFlag() const { return mSimulationFlag; }
    int setSimulationFlag(const QVariant& v);
    QString Tag() const { return mTag; }

    // ---- bindings ----------------------------------------------------------------------
    // True when the control window is set and enabled.
    bool IsConnectedToComCtrlForm() const;
    ComCtrlFenster* ComCtrlForm() const;
    // The window must implement ComCtrlFenster (else TypeMismatch, nothing changes);
    // nullptr unbinds.
    int setComCtrlForm(QObject* Fenster);
    // True when the serial control is set and has a port number above 0.
    bool IsConnectedToComPort() const;
    platform::SerialControl* comPort() const { return mComPort; }
    void setComPort(platform::SerialControl* Port) { mComPort = Port; }
    // True when the timer is set and has an interval above 0.
    bool IsConnectedToComTimer() const;
    QTimer* ComTimer() const { return mComTimer.data(); }
    void setComTimer(QTimer* Timer) { mComTimer = Timer; }

    // ---- settings ----------------------------------------------------------------------
    uint8_t ComPortNum() const { return mComPortNum; }
    // Also sets ComPortName, and the serial control's port number when connected.
    int setComPortNum(const QVariant& v);
    QString ComPortName() const { return mComPortName; }
    int setComPortName(const QVariant& v);
    int16_t Baudrate() const { return mBaudrate; }
    // Also gives a connected serial control the settings text "<baud>,n,8,1".
    int setBaudrate(const QVariant& v);
    uint8_t ControlMode() const { return mControlMode; }
    int setControlMode(const QVariant& v);
    int16_t Channel() const { return mChannel; }
    int setChannel(const QVariant& v);
    float BasicFrequency() const { return mBasicFrequency; }
    int setBasicFrequency(const QVariant& v);
    uint8_t RadioPower() const { return mRadioPower; }
    int setRadioPower(const QVariant& v);
    int16_t TickSpeed() const { return mTickSpeed; }
    int setTickSpeed(const QVariant& v);
    bool SelectFlag() const { return mSelectFlag; }
    // Ignored while deleted.
    int setSelectFlag(const QVariant& v);

    // ---- bus state ---------------------------------------------------------------------
    bool ComPend() const { return mComPend; }
    // Address of the device being served; shown in lblPollAddrData.
    int setComAddr(const QVariant& v);
    uint8_t ComState() const { return mComState; }
    int setComState(const QVariant& v);
    uint8_t ComInitState() const { return mComInitState; }
    int setComInitState(const QVariant& v);

    // ---- counts over the devices -------------------------------------------------------
    int32_t ComDeviceNum() const;
    int16_t ActiveComDeviceNum() const;
    int16_t ComDeviceInitNum() const;
    int16_t ComDeviceToCfgNum() const;
    int16_t ComDeviceCfgNum() const;
    int16_t ZuzodToCfgNum() const;
    int16_t ZuzodCfgNum() const;
    int16_t ComDevicesToShutDownNum() const;

    // ---- command sequence --------------------------------------------------------------
    int setTgtCmdCount(const QVariant& v);
    uint8_t TgtCmdCount() const { return mTgtCmdCount; }
    int setTgtCmdRepeat(const QVariant& v);
    uint8_t TgtCmdRepeat() const { return mTgtCmdRepeat; }

    // ---- level and debug counters ------------------------------------------------------
    // Devices of this bus at poll level 1 ... 5.
    int16_t ComLevelDevCnt(int Level) const;
    int setComLevelDevCnt(int Level, const QVariant& v);
    int16_t ComLevel1DevCnt() const { return mComLevelDevCnt[0]; }
    int16_t ComLevel2DevCnt() const { return mComLevelDevCnt[1]; }
    int16_t ComLevel3DevCnt() const { return mComLevelDevCnt[2]; }
    int16_t ComLevel4DevCnt() const { return mComLevelDevCnt[3]; }
    int16_t ComLevel5DevCnt() const { return mComLevelDevCnt[4]; }

    // A value of DbgZaehlerGrenze or more is ignored; otherwise stored and shown in the
    // window's label of the counter.
    int32_t DbgComCnt() const { return mDbgComCnt; }
    int setDbgComCnt(const QVariant& v);
    int32_t DbgComErrCnt() const { return mDbgComErrCnt; }
    int setDbgComErrCnt(const QVariant& v);
    int32_t DbgComErrCnt1() const { return mDbgComErrCnt1; }
    int setDbgComErrCnt1(const QVariant& v);
    int32_t DbgComErrCnt2() const { return mDbgComErrCnt2; }
    int setDbgComErrCnt2(const QVariant& v);
    int32_t DbgComErrCnt3() const { return mDbgComErrCnt3; }
    int setDbgComErrCnt3(const QVariant& v);
    int32_t DbgComErrCnt4() const { return mDbgComErrCnt4; }
    int setDbgComErrCnt4(const QVariant& v);

    // ---- tick timer --------------------------------------------------------------------
    // Every device to poll level 3, then the timer on (not for a simulated bus).
    void ActivateComTimer();
    void DeactivateComTimer();

    // ---- devices -----------------------------------------------------------------------
    Sammlung<ComGeraet>& colComDevices() { return mColComDevices; }
    const Sammlung<ComGeraet>& colComDevices() const { return mColComDevices; }

    // ---- target command buffers --------------------------------------------------------
    // Nothing pending, TgtCmdCount 16, TgtCmdRepeat 0, LastTgtCmdBuf 0.
    void InitialiseTgtCmdBuffer();
    bool TgtCmdPending() const { return mTgtCmd.Pending(); }
    const TgtCmdPuffer& TgtCmdBuffers() const { return mTgtCmd; }
    const TelegrammPuffer& LastTgtCmdBuf() const { return mLastTgtCmdBuf; }
    // The next command for a broadcast into bytes 3 to 11 of Txd (TgtCmdPuffer::Entnehmen);
    // with nothing pending the buffers are reset and the answer is false.
    bool TgtCmdEntnehmen(TelegrammPuffer& Txd);

    // Group clears (group 0 to 3; 4 or more is error 9) and single-address operations
    // (addresses 0 and above 150 are ignored), one per command kind.
#define RUX_TGTCMD(X)                                                                            \
    int ClearTgt##X##Cmds(int AddrGrp) { return mTgtCmd.GruppeLoeschen(TgtCmd::X, AddrGrp); }  \
    void SetTgt##X##Cmd(int Address) { mTgtCmd.Setzen(TgtCmd::X, Address); }                   \
    void ClearTgt##X##Cmd(int Address) { mTgtCmd.Loeschen(TgtCmd::X, Address); }
    RUX_TGTCMD(Up)
    RUX_TGTCMD(UpFriend)
    RUX_TGTCMD(Down)
    RUX_TGTCMD(Efs)
    RUX_TGTCMD(ResetHit)
    RUX_TGTCMD(PauseOn)
    RUX_TGTCMD(PauseOff)
    RUX_TGTCMD(RemoteOff)
    RUX_TGTCMD(ThermalOn)
    RUX_TGTCMD(ThermalOff)
    RUX_TGTCMD(ResetError)
#undef RUX_TGTCMD

    // ---- telegram buffers --------------------------------------------------------------
    TelegrammPuffer TxdBuf{};
    TelegrammPuffer RxdBuf{};

private:
    void zeigen(ComLabel Label, const QString& Text);
    int dbgSetzen(int32_t& Feld, ComLabel Label, const QVariant& v);

    int16_t mIndex = 0;
    bool mDeleteFlag = false;
    bool mEnabled = false;
    bool mVisible = false;
    bool mSimulationFlag = false;
    QString mTag;
    uint8_t mComPortNum = 0;
    QString mComPortName;
    int16_t mBaudrate = 0;
    uint8_t mControlMode = 0;
    int16_t mChannel = 0;
    float mBasicFrequency = 0;
    uint8_t mRadioPower = 0;
    int16_t mTickSpeed = 0;
    bool mSelectFlag = false;
    bool mComPend = false;
    uint8_t mComAddr = 0;
    uint8_t mComState = 0;
    uint8_t mComInitState = 0;
    uint8_t mTgtCmdCount = 0;
    uint8_t mTgtCmdRepeat = 0;
    std::array<int16_t, 5> mComLevelDevCnt{};
    int32_t mDbgComCnt = 0;
    int32_t mDbgComErrCnt = 0;
    int32_t mDbgComErrCnt1 = 0;
    int32_t mDbgComErrCnt2 = 0;
    int32_t mDbgComErrCnt3 = 0;
    int32_t mDbgComErrCnt4 = 0;

    QPointer<QObject> mComCtrlForm;
    platform::SerialControl* mComPort = nullptr;
    QPointer<QTimer> mComTimer;

    Sammlung<ComGeraet> mColComDevices;
    TgtCmdPuffer mTgtCmd;
    TelegrammPuffer mLastTgtCmdBuf{};
};

} // namespace rux
