#pragma once
// The target device object: one pop-up target unit on the target bus. It keeps the unit's
// identity, its bus address, the settings the bus master sends to the unit and further
// settings kept for the host; it exposes and lowers the unit (at once in simulation, else
// by marking target commands in its bus master), turns the unit's reports into exposure
// state, hits, kills, points and time-to-kill statistics, and carries the bookkeeping the
// bus master keeps on each unit (poll level, answer state, pending telegram kinds).
//
// Property writes take a value of any type and convert it to the member's type
// (targetbus/Umwandlung.h); they return 0 or the error number, and a failed write leaves
// the member as it was. Writes that do more than store say so below.
//
// Hit resets: ResetHits and InitComControl make a reset pending for the foe and for the
// friend counts alike, each ended by the unit's next zero report of that counter; until
// then the totals keep their values, so a counter's return to zero is never taken for hits.
#include "targetbus/ComSchnittstellen.h"
#include "targetbus/clsComObject.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariant>
#include <cstdint>
#include <functional>

namespace rux {

// Is this label of the host hidden itself? The labels are windows: the window side answers
// (set at start-up); unset, a label that exists counts as shown.
inline std::function<bool(const QObject*)> ZielSchildVerborgen;

class clsTargetObject : public ComGeraet {
public:
    clsTargetObject() = default;
    clsTargetObject(const clsTargetObject&) = delete;
    clsTargetObject& operator=(const clsTargetObject&) = delete;

    // Index and device type (1 "ZORM", 2 "DWT", 3 "GZV"; other numbers leave DevType
    // empty), the start values and the default settings.
    void Create(int16_t Index, uint8_t DevType);
    // Deselects, unless deleted.
    void ObjUnload();
    // Deselects and hides, then marks the object deleted.
    void Delete();

    // The host's name label and state label. A label counts as connected while it exists
    // and is not hidden itself (the window around it may be hidden).
    // A label takes its text through its "text" property.
    void setTgtLabel(QObject* Label);
    bool IsConnectedToTgtLabel() const;
    void setTgtStateLabel(QObject* Label);
    bool IsConnectedToTgtStateLabel() const;

    // The settings from UpTime to Distance (but WeaponName) and the six flags to their
    // defaults.
    void LoadDefaultSettings();

    int16_t Index() const override { return mIndex; }
    bool DeleteFlag() const { return mDeleteFlag; }
    // While false the unit is neither exposed nor sent commands.
    bool Enabled() const { return mEnabled; }
    int setEnabled(const QVariant& v);
    // An invisible unit cannot be selected.
    bool Visible() const { return mVisible; }
    int setVisible(const QVariant& v);
    // A locked unit is not exposed and gets no EFS command.
    bool LockFlag() const { return mLockFlag; }
    int setLockFlag(const QVariant& v);
    // A simulated unit changes its state at once and nothing goes to the bus.
    bool SimulationFlag() const { return mSimulationFlag; }
    int setSimulationFlag(const QVariant& v);
    QString Tag() const override { return mTag; }

    // Reference point, corner and size in pixels, written in twips (divided by the
    // screen's twips per pixel, halves to even). For device types 1 and 2 the reference
    // point (horizontal centre, three quarters down) and the corner move together.
    int32_t XPos() const { return mXPos; }
    int setXPos(const QVariant& v);
    int32_t YPos() const { return mYPos; }
    int setYPos(const QVariant& v);
    int32_t Top() const { return mTop; }
    int setTop(const QVariant& v);
    int32_t Left() const { return mLeft; }
    int setLeft(const QVariant& v);
    int32_t Height() const { return mHeight; }
    int setHeight(const QVariant& v);
    int32_t Width() const { return mWidth; }
    int setWidth(const QVariant& v);

    // Device type number and name; writing one (changed) also sets the other when it
    // names a known type.
    uint8_t DevID() const { return mDevID; }
    int setDevID(const QVariant& v);
    QString DevType() const { return mDevType; }
    int setDevType(const QVariant& v);
    // Also the caption of the name label.
    QString Name() const { return mName; }
    int setName(const QVariant& v);
    QString KeyCode() const { return mKeyCode; }
    int setKeyCode(const QVariant& v);
    // 0 makes BatteryState always 3.
    uint8_t SupplyType() const { return mSupplyType; }
    int setSupplyType(const QVariant& v);

    // The bus master that serves the unit.
    clsComObject* ComObject() const { return mComObject.data(); }
    void setComObject(clsComObject* Bus);
    bool ComCfgFlag() const override { return mComCfgFlag; }
    int setComCfgFlag(const QVariant& v);
    int16_t ComIndex() const override { return mComIndex; }
    int setComIndex(const QVariant& v);
    uint8_t ComPortNum() const { return mComPortNum; }
    int setComPortNum(const QVariant& v);
    int16_t ComAddr() const override { return mComAddr; }
    int setComAddr(const QVariant& v);
    // 0 unassigns the unit (ComCfgFlag false); another value assigns it when ComIndex and
    // ComAddr are set.
    uint8_t ComControl() const { return mComControl; }
    int setComControl(const QVariant& v);
    int16_t RadioChannel() const { return mRadioChannel; }
    int setRadioChannel(const QVariant& v);
    // Ignored while deleted; true is taken as false while invisible.
    bool SelectFlag() const { return mSelectFlag; }
    int setSelectFlag(const QVariant& v);

    bool PopupAutoFlag() const { return mPopupAutoFlag; }
    int setPopupAutoFlag(const QVariant& v);
    bool ZuzodFlag() const override { return mZuzodFlag; }
    int setZuzodFlag(const QVariant& v);
    bool ThermalFlag() const { return mThermalFlag; }
    int setThermalFlag(const QVariant& v);
    bool LightFlag() const { return mLightFlag; }
    int setLightFlag(const QVariant& v);
    bool EfsAutoFlag() const { return mEfsAutoFlag; }
    int setEfsAutoFlag(const QVariant& v);
    bool HitSimFlag() const { return mHitSimFlag; }
    int setHitSimFlag(const QVariant& v);

    uint8_t UpTime() const { return mUpTime; }
    int setUpTime(const QVariant& v);
    uint8_t DownTime() const { return mDownTime; }
    int setDownTime(const QVariant& v);
    // Hits that make a kill; 0 counts no kills.
    uint8_t HitNumber() const { return mHitNumber; }
    int setHitNumber(const QVariant& v);
    int setSensitivity(const QVariant& v);
    uint8_t Sensitivity() const { return mSensitivity; }
    uint8_t Brightness() const { return mBrightness; }
    int setBrightness(const QVariant& v);
    uint8_t LampMode() const { return mLampMode; }
    int setLampMode(const QVariant& v);
    uint8_t SwivelMode() const { return mSwivelMode; }
    int setSwivelMode(const QVariant& v);
    uint8_t Temperature() const { return mTemperature; }
    int setTemperature(const QVariant& v);
    // Whole part of Temperature / 5, plus 1.
    double HeatLevel() const;
    uint8_t HeatingTime() const { return mHeatingTime; }
    int setHeatingTime(const QVariant& v);
    uint8_t EfsDelay() const { return mEfsDelay; }
    int setEfsDelay(const QVariant& v);
    uint8_t FlashNumber() const { return mFlashNumber; }
    int setFlashNumber(const QVariant& v);
    uint8_t Weapon() const { return mWeapon; }
    int setWeapon(const QVariant& v);
    QString WeaponName() const { return mWeaponName; }
    int setWeaponName(const QVariant& v);
    uint8_t Silhouette() const { return mSilhouette; }
    int setSilhouette(const QVariant& v);
    QString SilhouetteName() const { return mSilhouetteName; }
    int setSilhouetteName(const QVariant& v);
    uint8_t Gain() const { return mGain; }
    int setGain(const QVariant& v);
    uint8_t Threshold() const { return mThreshold; }
    int setThreshold(const QVariant& v);
    uint8_t Timeout() const { return mTimeout; }
    int setTimeout(const QVariant& v);
    int16_t XOffset() const { return mXOffset; }
    int setXOffset(const QVariant& v);
    int16_t YOffset() const { return mYOffset; }
    int setYOffset(const QVariant& v);
    uint8_t PointsPerHit() const { return mPointsPerHit; }
    int setPointsPerHit(const QVariant& v);
    uint8_t PointsPerKill() const { return mPointsPerKill; }
    int setPointsPerKill(const QVariant& v);
    uint8_t NumberOfRounds() const { return mNumberOfRounds; }
    int setNumberOfRounds(const QVariant& v);
    double Distance() const { return mDistance; }
    int setDistance(const QVariant& v);

    // Icon state bits: 1 exposed, 2 hit in this exposure, 4 heating on, 0x20 carried
    // into the state icons. Below 64 IconID follows IconFlags; the state icons are 0x40
    // not answering, 0x41 fatal error, 0x42 locked. Writing IconID 0 makes it follow
    // IconFlags again.
    int16_t IconFlags() const { return mIconFlags; }
    int setIconFlags(const QVariant& v);
    int16_t IconID() const override { return mIconID; }
    int setIconID(const QVariant& v) override;

    // ---- exposure, hits and status -----------------------------------------------------
    // 0 down, 1 up as foe, 2 up as friend. In simulation the state changes at once; on the
    // bus the command is marked in the bus master (up, up as friend and down exclusively)
    // and the state follows the unit's replies.
    int setPopupSwitch(const QVariant& v);
    // Any write: the unit's EFS function (on the bus, enabled, not locked, not disabled).
    int setEfsFlag(const QVariant& v);
    int setEfsDisableFlag(const QVariant& v);
    bool EfsDisableFlag() const { return mEfsDisableFlag; }
    // Any write: resets the hit counts (see the top of this file).
    int setResetHits(const QVariant& v);
    // Any write: resets the unit's errors.
    int setResetErrors(const QVariant& v);
    // 0 down, 1 up as foe, 3 up as friend, other values in between. Every write updates
    // Hits, the poll level, IconFlags and the state label.
    uint8_t PopupState() const { return mPopupState; }
    int setPopupState(const QVariant& v);
    uint8_t ThermalState() const { return mThermalState; }
    int setThermalState(const QVariant& v);
    // Writing n adds n foe hits and scores them (0 clears); a kill when the count reaches
    // HitNumber.
    int16_t Hits() const { return mHits; }
    int setHits(const QVariant& v);
    int16_t HitsFriend() const { return mHitsFriend; }
    int setHitsFriend(const QVariant& v);
    // Written with the unit's 6-bit hit counter; extended into a running total, the new
    // hits go to Hits.
    int16_t TotalHits() const { return mTotalHits; }
    int setTotalHits(const QVariant& v);
    int16_t TotalHitsFriend() const { return mTotalHitsFriend; }
    int setTotalHitsFriend(const QVariant& v);
    // A new positive time goes into the time-to-kill list.
    int16_t TimeUntilHit() const { return mTimeUntilHit; }
    int setTimeUntilHit(const QVariant& v);
    void ResetTimeToKillList();
    int setTimeToKillMin(const QVariant& v);
    int16_t TimeToKillMin() const { return mTimeToKillMin; }
    void CalcTimeToKillMin();
    int setTimeToKillMax(const QVariant& v);
    int16_t TimeToKillMax() const { return mTimeToKillMax; }
    void CalcTimeToKillMax();
    int setTimeToKillAverage(const QVariant& v);
    int16_t TimeToKillAverage() const { return mTimeToKillAverage; }
    void CalcTimeToKillAverage();
    const QList<int16_t>& TimeToKillList() const { return mTimeToKillList; }
    // Out-of-range values are ignored (the kill counts stop at 255).
    uint8_t Kills() const { return mKills; }
    int setKills(const QVariant& v);
    uint8_t KillsFriend() const { return mKillsFriend; }
    int setKillsFriend(const QVariant& v);
    // Error bits of the unit; bit 0 is fatal. Bit 1 is dropped for device types 1 to 3.
    int16_t Errors() const { return mErrors; }
    int setErrors(const QVariant& v);
    bool FatalTargetErrors() const { return (mErrors & 1) != 0; }
    uint8_t BatteryState() const { return mBatteryState; }
    int setBatteryState(const QVariant& v);
    // Out-of-range values are ignored.
    int16_t Points() const { return mPoints; }
    int setPoints(const QVariant& v);
    int16_t ExposureCount() const { return mExposureCount; }
    int setExposureCount(const QVariant& v);

    // ---- bus bookkeeping ---------------------------------------------------------------
    uint8_t ComPriority() const { return mComPriority; }
    int setComPriority(const QVariant& v);
    // Stored (and counted in the bus master's level counts) only while the bus master
    // runs (ComState 1).
    int setComLevel(const QVariant& v) override;
    uint8_t ComLevel() const override { return mComLevel; }
    // 2 (not answering) shows the state icon, puts the unit at level 4 and asks for a new
    // Init; any other value lets the icon follow IconFlags and brings a unit back from
    // level 4 or 1.
    uint8_t ComState() const override { return mComState; }
    int setComState(const QVariant& v) override;
    bool ComInitState() const override { return mComInitState; }
    int setComInitState(const QVariant& v) override;
    bool CfgState() const override { return mCfgState; }
    int setCfgState(const QVariant& v) override;
    bool ZuzodCfgState() const override { return mZuzodCfgState; }
    int setZuzodCfgState(const QVariant& v) override;
    uint8_t ComErrCnt() const override { return mComErrCnt; }
    int setComErrCnt(const QVariant& v) override;
    bool RepeatFlag() const { return mRepeatFlag; }
    int setRepeatFlag(const QVariant& v);
    uint8_t ComFlags() const override { return mComFlags; }
    int setComFlags(const QVariant& v) override;
    uint8_t CmdFlags() const { return mCmdFlags; }

    // Resets the link state and the hit bookkeeping when a bus master adopts the unit.
    void InitComControl() override;

    // One tick of the simulated exposure cycle: a raised foe goes down after UpTime ticks,
    // a lowered one comes up again after DownTime ticks.
    void SimTimerMsg();

    // ---- telegrams ---------------------------------------------------------------------
    // Builds the telegram due for a poll (a repeat of the last kind after a failed exchange
    // or on request, else by ComFlags: Init, Cfg, Zuzod configuration, NOP) into TxdBuf and
    // sends it through the bus master. 0, or the error of a build that failed (nothing is
    // sent then): 6 for a Zuzod configuration whose byte 4 does not fit.
    int SendTelegram(clsComObject& ComObject, TelegrammPuffer& TxdBuf) override;
    int NopTelegram(clsComObject& ComObject, TelegrammPuffer& TxdBuf);
    int InitTelegram(clsComObject& ComObject, TelegrammPuffer& TxdBuf) override;
    int CfgTelegram(clsComObject& ComObject, TelegrammPuffer& TxdBuf) override;
    int ZuzodTelegram(clsComObject& ComObject, TelegrammPuffer& TxdBuf) override;
    // Takes up a reply whose check byte is valid: exposure, toggle, configuration request,
    // then the reply by its type.
    int SaveTelegram(const TelegrammPuffer& RxdBuf) override;
    int SaveOldStatusTelegram(const TelegrammPuffer& RxdBuf);
    int SaveNewStatusTelegram(const TelegrammPuffer& RxdBuf);
    int SaveXXLStatusTelegram(const TelegrammPuffer& RxdBuf);
    int SaveZuzodTelegram(const TelegrammPuffer& RxdBuf);

private:
    int pixelSetzen(const QVariant& v, int32_t TwipsProPixel, int32_t& Feld);
    int16_t zustandsIcon() const;
    void zustandZeigen(const QString& Text);
    void belichtungZaehlen();
    // The shared steps of Hits and HitsFriend (friend hits score no points).
    int trefferSchreiben(const QVariant& v, bool Freund);
    int summeSchreiben(const QVariant& v, bool Freund);
    int bereichOderIgnorieren(const QVariant& v, double min, double max, double& wert) const;
    // The first three bytes of a telegram to the unit, type in the control byte's low bits.
    void kopfSchreiben(const clsComObject& ComObject, TelegrammPuffer& TxdBuf, uint8_t Typ) const;
    void senden(clsComObject& ComObject, TelegrammPuffer& TxdBuf, int Laenge);
    int statusSpeichern(const TelegrammPuffer& RxdBuf);

    int16_t mIndex = 0;
    bool mDeleteFlag = false;
    bool mEnabled = false;
    bool mVisible = false;
    bool mLockFlag = false;
    bool mSimulationFlag = false;
    QString mTag;
    int32_t mXPos = 0, mYPos = 0, mTop = 0, mLeft = 0, mHeight = 0, mWidth = 0;
    uint8_t mDevID = 0;
    QString mDevType;
    QString mName;
    QString mKeyCode;
    uint8_t mSupplyType = 0;
    QPointer<clsComObject> mComObject;
    bool mComCfgFlag = false;
    int16_t mComIndex = 0;
    uint8_t mComPortNum = 0;
    int16_t mComAddr = 0;
    uint8_t mComControl = 0;
    int16_t mRadioChannel = 0;
    bool mSelectFlag = false;
    bool mPopupAutoFlag = false, mZuzodFlag = false, mThermalFlag = false, mLightFlag = false,
         mEfsAutoFlag = false, mHitSimFlag = false;
    uint8_t mUpTime = 0, mDownTime = 0, mHitNumber = 0, mSensitivity = 0, mBrightness = 0,
            mLampMode = 0, mSwivelMode = 0, mTemperature = 0, mHeatingTime = 0, mEfsDelay = 0,
            mFlashNumber = 0, mWeapon = 0;
    QString mWeaponName;
    uint8_t mSilhouette = 0;
    QString mSilhouetteName;
    uint8_t mGain = 0, mThreshold = 0, mTimeout = 0;
    int16_t mXOffset = 0, mYOffset = 0;
    uint8_t mPointsPerHit = 0, mPointsPerKill = 0, mNumberOfRounds = 0;
    double mDistance = 0;
    int16_t mIconFlags = 0;
    int16_t mIconID = 0;
    QPointer<QObject> mTgtLabel;
    QPointer<QObject> mTgtStateLabel;

    bool mEfsDisableFlag = false;
    uint8_t mPopupState = 0;
    uint8_t mThermalState = 0;
    int16_t mHits = 0, mHitsFriend = 0, mTotalHits = 0, mTotalHitsFriend = 0;
    int16_t mTimeUntilHit = 0;
    int16_t mTimeToKillMin = 0, mTimeToKillMax = 0, mTimeToKillAverage = 0;
    QList<int16_t> mTimeToKillList;
    uint8_t mKills = 0, mKillsFriend = 0;
    int16_t mErrors = 0;
    uint8_t mBatteryState = 0;
    int16_t mPoints = 0;
    int16_t mExposureCount = 0;
    uint8_t mComPriority = 0;
    uint8_t mComLevel = 0;
    uint8_t mComState = 0;
    bool mComInitState = false, mCfgState = false, mZuzodCfgState = false;
    uint8_t mComErrCnt = 0;
    bool mRepeatFlag = false;
    uint8_t mComFlags = 0;
    uint8_t mCmdFlags = 0;

    // Private link and hit state.
    uint8_t mLastPopupSwitch = 0;
    bool mHitResetPending = false;
    bool mFriendResetPending = false;
    int16_t mHitWrapOffset = 0, mFriendWrapOffset = 0;
    int16_t mLastHitCounter[2] = {0, 0};
    uint8_t mSimUpTicks = 0, mSimDownTicks = 0;
    int16_t mSimRunTicks = 0;
    uint8_t mLastTelegramType = 0;
    uint8_t mTelegramToggle = 0;
};

} // namespace rux
