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

    // ---- telegrams ---------------------------------------------------------------------
    // Lengths by type, 0 for a type without a telegram: a target unit's reply by status
    // And 0x0E, another device kind's reply by status And 7, host telegrams to a target
    // unit and to another device kind by their type.
    using LaengenTabelle = std::array<uint8_t, 9>;
    LaengenTabelle TgtReplyLength{}, DevReplyLength{}, TgtTelegramLength{}, DevTelegramLength{};
    void InitialiseTelegramLength();
    // The check byte over BufLen bytes of Buffer from BufIdx (clipped to the buffer).
    static uint8_t GenCrcChkSum(int BufIdx, int BufLen, const TelegrammPuffer& Buffer);
    // True when the reply in RxdBuf carries the right check byte; a target unit's or other
    // device's wrong check byte is counted.
    bool VerifyChecksum();
    // The modem set-up telegram (address 255) with ControlMode and Channel, 11 bytes.
    void SendModemInitTelegram();
    // Writes bytes 0 to n-1 of TxdBuf: RTS off, write, wait for the bytes to leave (bounded
    // by their time on the line), RTS on; shown in lblSendData.
    void SendTelegram(int n);

    // ---- start-up: one small step per call -----------------------------------------------
    // Resets the protocol state, adopts the devices of colDevices that belong to this bus,
    // opens the port; true when the bus is ready for the modem phase.
    bool Initialise(const Sammlung<ComGeraet>& colDevices);
    void InitialiseModem();
    void EvaluateModemReply();
    void InitialiseDevices();
    bool GetComDeviceToInit(ComGeraet*& ComDevice);
    void EvaluateDeviceInitReply();
    void ConfigureDevices();
    bool GetComDeviceToCfg(ComGeraet*& ComDevice);
    void EvaluateDeviceCfgReply();
    void ConfigureLomahs();
    bool GetComDeviceToCfgZuzod(ComGeraet*& ComDevice);
    void EvaluateZuzodCfgReply();

    // ---- polling cycle -----------------------------------------------------------------
    // One step: opens an exchange (a broadcast command or a device poll) or reads, times out
    // and evaluates the open one.
    void HandleCommunication();
    void SendTgtCmdTelegram();
    // The device to poll by the poll levels.
    void GetNextComDevice(ComGeraet*& ComDevice);
    void EvaluateDeviceReply();
    void HandleReception();
    void CheckTimeout();
    bool PollDelayExpired() const;
    void FlushComInputBuffer();
    // Timer off, devices released, port closed, ComState and ComInitState 0.
    void GoOffline();
    void ReactivateComDevices();
    void CancelReactivationOfComDevices();
    void InitialiseDevicesForShutDown(int ShutDownPhase);

    // ---- listening mode ----------------------------------------------------------------
    // Writes "x" when the port is open.
    void SendByte();
    // One tick of listening: frames the telegrams on the line and hands each complete
    // device telegram to the reply evaluation of its device.
    void MonitorCommunication();
    void HandleMonitorReception();
    void CheckMonitorTimeout();
    // Makes the first device with this address the current one.
    bool FindComDeviceByAddress(uint8_t Address);

    // ---- state of the exchange (read by tests and the windows) -----------------------------
    ComGeraet* CurComDevice() const { return mCurComDevice; }
    uint8_t ComAddrFeld() const { return mComAddr; }
    bool RxActive() const { return mRxActive; }
    bool RxComplete() const { return mRxComplete; }
    int RxIndex() const { return mRxIndex; }
    int RxLength() const { return mRxLength; }
    int RxError() const { return mRxError; }
    int16_t TimeoutMs() const { return mTimeoutMs; }
    int16_t TimeoutTicks() const { return mTimeoutTicks; }
    int16_t PollCycle() const { return mPollCycle; }
    int PollDelayMs() const { return mPollDelayMs; }
    int64_t ExchangeStart() const { return mExchangeStart; }
    int64_t ExchangeEnd() const { return mExchangeEnd; }
    uint8_t ModemRetryCnt() const { return mModemRetryCnt; }

private:
    void zeigen(ComLabel Label, const QString& Text);
    int dbgSetzen(int32_t& Feld, ComLabel Label, const QVariant& v);
    // Raise a debug counter by one through its write.
    void erhoehen(int32_t (clsComObject::*lesen)() const, int (clsComObject::*schreiben)(const QVariant&));
    void fehler(const char* Methode, int Nummer);
    // The reply time of an exchange and its tick count; the exchange starts now.
    void zeitSetzen(int Ms);
    // A time in ms as bus ticks at this TickSpeed, halves to even.
    int16_t ticksFuer(int Ms) const;
    void empfangZuruecksetzen();
    void austauschSchliessen();
    void anzeigenAnhaengen(ComLabel Label, const QString& Text);
    // The serial control, open; 0 or the error of a missing (91) or closed (8018) port.
    int portBereit() const;

    int handleReceptionIntern();
    int handleMonitorReceptionIntern();
    // Reads and frames the waiting bytes, polling or listening; stops at the end of a
    // complete telegram.
    int empfangen(bool Hoeren);
    // The expected length from the control or status byte (RxdBuf bytes 0 and 1 stand).
    int laengeSetzen(bool Hoeren, uint8_t Steuerbyte);
    // The reply of the current device: its error count and state, its evaluation.
    int antwortAuswerten(bool InitMarkieren);
    int flushIntern();
    // The device phases share one step; Phase 0 devices, 1 configuration, 2 Zuzod.
    void geraetePhase(int Phase);
    bool geraetSuchen(int Phase, ComGeraet*& ComDevice);
    int geraeteAntwort(int Phase);
    bool braucht(int Phase, const ComGeraet& g) const;
    ComGeraet* ebeneSuchen(int Level, int32_t& Cursor);
    int sendTgtCmdIntern();
    int evaluateDeviceReplyIntern();
    bool OpenComPort();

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

    // The exchange: its device, reception state, timing and the scheduler's cursors.
    ComGeraet* mCurComDevice = nullptr;
    bool mRxActive = false;
    bool mRxComplete = false;
    int mRxIndex = 0;
    int mRxLength = 0;
    int mRxError = 0;
    int16_t mTimeoutMs = 0;
    int16_t mTimeoutTicks = 0;
    // Milliseconds of the lane's monotonic clock.
    int64_t mExchangeStart = 0;
    int64_t mExchangeEnd = 0;
    int mPollDelayMs = 0;
    uint8_t mModemRetryCnt = 0;
    int32_t mDeviceCursor = 1;
    std::array<int32_t, 4> mLevelCursor{1, 1, 1, 1};
    int16_t mPollCycle = 0;
};

} // namespace rux
