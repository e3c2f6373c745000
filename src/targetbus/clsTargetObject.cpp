/*
 * Models one target unit: it keeps the settings and the reported state, turns orders into bus
 * commands or simulated reactions, and builds and reads the unit's telegrams. The bus asks
 * SendTelegram for the next telegram, chosen from mComFlags and the last type sent. A reply enters
 * through SaveTelegram and runs through the ordinary setters, so a hit counter leads on to hits,
 * points, kills and the icon. In simulation setPopupSwitch and SimTimerMsg change the same state
 * without the bus. InitComControl has to run before traffic starts, because it requests the first
 * telegrams and arms the reset of the counters.
 */
#include "targetbus/clsTargetObject.h"

#include "platform/vb.h"
#include "config/Layout.h"
#include "targetbus/Umwandlung.h"
#include "targetbus/clsComObject.h"
#include "targetbus/clsShot.h"
#include "targetbus/dZormGlobal.h"

#include <algorithm>

namespace rux {

using umwandlung::Boolean;
using umwandlung::Ganzzahl;
using umwandlung::Text;

namespace {

// An unknown number gives an empty text, which setDevID takes as a sign to keep the present type
// name.
QString geraeteName(int DevID)
{
    switch (DevID) {
    case 1: return QStringLiteral("ZORM");
    case 2: return QStringLiteral("DWT");
    case 3: return QStringLiteral("GZV");
    default: return {};
    }
}

// Whole number of a computed value into a field; false (field unchanged) when it does
// not fit.
template <typename T>
bool passt(double wert, T& feld)
{
    return Ganzzahl(QVariant(wert), feld) == 0;
}

} // namespace

// ---- life -------------------------------------------------------------------------------

void clsTargetObject::Create(int16_t Index, uint8_t DevType)
{
    // The fields are written directly, so labels, icon and bus levels are not updated here. The
    // unit stays out of bus traffic until mComCfgFlag is set.
    mIndex = Index;
    mDevID = DevType;
    mDevType = geraeteName(DevType);
    mDeleteFlag = false;
    mEnabled = true;
    mVisible = true;
    mLockFlag = false;
    mSimulationFlag = false;
    mTag = QStringLiteral("TargetObject");
    mIconFlags = 0;
    mIconID = 0;
    mName.clear();
    mKeyCode.clear();
    mSelectFlag = false;
    mComCfgFlag = false;
    mComIndex = 0;
    mComPortNum = 0;
    mComAddr = 0;
    mComControl = 0;
    mRadioChannel = 0;
    mSupplyType = 1;
    LoadDefaultSettings();
}

void clsTargetObject::LoadDefaultSettings()
{
    // Neither these defaults nor the plain setters set a bit in mComFlags. A changed setting
    // therefore reaches the unit with the next configuration telegram requested elsewhere.
    mPopupAutoFlag = mZuzodFlag = mThermalFlag = mLightFlag = mEfsAutoFlag = mHitSimFlag = false;
    mUpTime = 0;
    mDownTime = 0;
    mHitNumber = 0;
    mSensitivity = 7;
    mBrightness = 1;
    mLampMode = 0;
    mSwivelMode = 0;
    mTemperature = 4;
    mHeatingTime = 60;
    mEfsDelay = 1;
    mFlashNumber = 1;
    mWeapon = 1;
    mSilhouette = 0;
    mSilhouetteName.clear();
    mGain = 9;
    mThreshold = 45;
    mTimeout = 100;
    mXOffset = 0;
    mYOffset = 0;
    mPointsPerHit = 0;
    mPointsPerKill = 0;
    mNumberOfRounds = 1;
    mDistance = 1000;
}

void clsTargetObject::ObjUnload()
{
    // Delete has already removed the selection, and setSelectFlag ignores deleted units.
    if (!mDeleteFlag)
        setSelectFlag(false);
}

void clsTargetObject::Delete()
{
    // Deselected before mDeleteFlag is set, because setSelectFlag does nothing afterwards.
    setSelectFlag(false);
    setVisible(false);
    mDeleteFlag = true;
}

// ---- labels -----------------------------------------------------------------------------

void clsTargetObject::setTgtLabel(QObject* Label) { mTgtLabel = Label; }
void clsTargetObject::setTgtStateLabel(QObject* Label) { mTgtStateLabel = Label; }

namespace {

bool schildGezeigt(const QObject* schild)
{
    // ZielSchildVerborgen is an optional hook; while none is installed, a label that exists counts
    // as shown.
    return schild && !(ZielSchildVerborgen && ZielSchildVerborgen(schild));
}

} // namespace

bool clsTargetObject::IsConnectedToTgtLabel() const
{
    return schildGezeigt(mTgtLabel);
}

bool clsTargetObject::IsConnectedToTgtStateLabel() const
{
    return schildGezeigt(mTgtStateLabel);
}

void clsTargetObject::zustandZeigen(const QString& Text)
{
    if (IsConnectedToTgtStateLabel())
        mTgtStateLabel->setProperty("text", Text);
}

// ---- plain flags and settings -----------------------------------------------------------

int clsTargetObject::setEnabled(const QVariant& v) { return Boolean(v, mEnabled); }
// Hiding a unit does not end its selection; setSelectFlag looks at mVisible only when it is
// called.
int clsTargetObject::setVisible(const QVariant& v) { return Boolean(v, mVisible); }
int clsTargetObject::setLockFlag(const QVariant& v) { return Boolean(v, mLockFlag); }
int clsTargetObject::setSimulationFlag(const QVariant& v) { return Boolean(v, mSimulationFlag); }
int clsTargetObject::setKeyCode(const QVariant& v) { return Text(v, mKeyCode); }
int clsTargetObject::setSupplyType(const QVariant& v) { return Ganzzahl(v, mSupplyType); }
// Null is accepted: the command paths and setComLevel test the pointer before using it.
void clsTargetObject::setComObject(clsComObject* Bus) { mComObject = Bus; }
int clsTargetObject::setComCfgFlag(const QVariant& v) { return Boolean(v, mComCfgFlag); }
// Neither the index nor the address updates mComCfgFlag. Set both before setComControl, which
// derives the flag from them.
int clsTargetObject::setComIndex(const QVariant& v) { return Ganzzahl(v, mComIndex); }
int clsTargetObject::setComPortNum(const QVariant& v) { return Ganzzahl(v, mComPortNum); }
int clsTargetObject::setComAddr(const QVariant& v) { return Ganzzahl(v, mComAddr); }
int clsTargetObject::setRadioChannel(const QVariant& v) { return Ganzzahl(v, mRadioChannel); }
int clsTargetObject::setPopupAutoFlag(const QVariant& v) { return Boolean(v, mPopupAutoFlag); }
int clsTargetObject::setZuzodFlag(const QVariant& v) { return Boolean(v, mZuzodFlag); }
int clsTargetObject::setThermalFlag(const QVariant& v) { return Boolean(v, mThermalFlag); }
int clsTargetObject::setLightFlag(const QVariant& v) { return Boolean(v, mLightFlag); }
int clsTargetObject::setEfsAutoFlag(const QVariant& v) { return Boolean(v, mEfsAutoFlag); }
int clsTargetObject::setHitSimFlag(const QVariant& v) { return Boolean(v, mHitSimFlag); }
int clsTargetObject::setUpTime(const QVariant& v) { return Ganzzahl(v, mUpTime); }
int clsTargetObject::setDownTime(const QVariant& v) { return Ganzzahl(v, mDownTime); }
int clsTargetObject::setHitNumber(const QVariant& v) { return Ganzzahl(v, mHitNumber); }
int clsTargetObject::setSensitivity(const QVariant& v) { return Ganzzahl(v, mSensitivity); }
int clsTargetObject::setBrightness(const QVariant& v) { return Ganzzahl(v, mBrightness); }
int clsTargetObject::setLampMode(const QVariant& v) { return Ganzzahl(v, mLampMode); }
int clsTargetObject::setSwivelMode(const QVariant& v) { return Ganzzahl(v, mSwivelMode); }
int clsTargetObject::setTemperature(const QVariant& v) { return Ganzzahl(v, mTemperature); }
int clsTargetObject::setHeatingTime(const QVariant& v) { return Ganzzahl(v, mHeatingTime); }
int clsTargetObject::setEfsDelay(const QVariant& v) { return Ganzzahl(v, mEfsDelay); }
int clsTargetObject::setFlashNumber(const QVariant& v) { return Ganzzahl(v, mFlashNumber); }
int clsTargetObject::setWeapon(const QVariant& v) { return Ganzzahl(v, mWeapon); }
int clsTargetObject::setWeaponName(const QVariant& v) { return Text(v, mWeaponName); }
int clsTargetObject::setSilhouette(const QVariant& v) { return Ganzzahl(v, mSilhouette); }
int clsTargetObject::setSilhouetteName(const QVariant& v) { return Text(v, mSilhouetteName); }
int clsTargetObject::setGain(const QVariant& v) { return Ganzzahl(v, mGain); }
int clsTargetObject::setThreshold(const QVariant& v) { return Ganzzahl(v, mThreshold); }
int clsTargetObject::setTimeout(const QVariant& v) { return Ganzzahl(v, mTimeout); }
int clsTargetObject::setXOffset(const QVariant& v) { return Ganzzahl(v, mXOffset); }
int clsTargetObject::setYOffset(const QVariant& v) { return Ganzzahl(v, mYOffset); }
int clsTargetObject::setPointsPerHit(const QVariant& v) { return Ganzzahl(v, mPointsPerHit); }
int clsTargetObject::setPointsPerKill(const QVariant& v) { return Ganzzahl(v, mPointsPerKill); }
int clsTargetObject::setNumberOfRounds(const QVariant& v) { return Ganzzahl(v, mNumberOfRounds); }
int clsTargetObject::setDistance(const QVariant& v) { return umwandlung::Double(v, mDistance); }

double clsTargetObject::HeatLevel() const
{
    // Steps of five degrees of the setting, counted from 1: 4 gives 1, 12 gives 3. CfgTelegram
    // places the level in the low half of a byte.
    return vb::Int(mTemperature / 5.0) + 1;
}

// ---- position and size ------------------------------------------------------------------

int clsTargetObject::pixelSetzen(const QVariant& v, int32_t TwipsProPixel, int32_t& Feld)
{
    // Positions and sizes come in twips and are kept in pixels: at 15 twips per pixel, 1500
    // becomes 100.
    double twips = 0;
    if (const int fehler = umwandlung::Zahl(v, twips))
        return fehler;
    return Ganzzahl(QVariant(twips / TwipsProPixel), Feld);
}

namespace {
// For these two types the anchor point and the top left corner follow each other; other types keep
// them independent.
bool gekoppelt(uint8_t DevID)
{
    return DevID == 1 || DevID == 2;
}
} // namespace

int clsTargetObject::setXPos(const QVariant& v)
{
    if (const int fehler = pixelSetzen(v, TwipsProPixelX, mXPos))
        return fehler;
    // XPos is the horizontal middle: XPos 100 and width 40 give Left 80. The field is written
    // directly, since setLeft expects twips and would derive XPos again. A result that does not
    // fit leaves Left as it was, and the call still succeeds.
    if (gekoppelt(mDevID))
        passt(mXPos - mWidth / 2.0, mLeft);
    return 0;
}

int clsTargetObject::setYPos(const QVariant& v)
{
    if (const int fehler = pixelSetzen(v, TwipsProPixelY, mYPos))
        return fehler;
    // The anchor lies three quarters of the way down: YPos 200 and height 80 give Top 140.
    if (gekoppelt(mDevID))
        passt(mYPos - 3.0 * mHeight / 4.0, mTop);
    return 0;
}

int clsTargetObject::setLeft(const QVariant& v)
{
    if (const int fehler = pixelSetzen(v, TwipsProPixelX, mLeft))
        return fehler;
    // The inverse of setXPos: Left 80 and width 40 give XPos 100.
    if (gekoppelt(mDevID))
        passt(mLeft + mWidth / 2.0, mXPos);
    return 0;
}

int clsTargetObject::setTop(const QVariant& v)
{
    if (const int fehler = pixelSetzen(v, TwipsProPixelY, mTop))
        return fehler;
    // The inverse of setYPos: Top 140 and height 80 give YPos 200.
    if (gekoppelt(mDevID))
        passt(mTop + 3.0 * mHeight / 4.0, mYPos);
    return 0;
}

// A new size does not move the anchor or the corner. Set the size before the position, or their
// relation holds only after the next position change.
int clsTargetObject::setHeight(const QVariant& v) { return pixelSetzen(v, TwipsProPixelY, mHeight); }
int clsTargetObject::setWidth(const QVariant& v) { return pixelSetzen(v, TwipsProPixelX, mWidth); }

// ---- identity, assignment, selection ----------------------------------------------------

int clsTargetObject::setDevID(const QVariant& v)
{
    uint8_t neu = 0;
    if (const int fehler = Ganzzahl(v, neu))
        return fehler;
    if (neu == mDevID)
        return 0;
    mDevID = neu;
    const QString name = geraeteName(neu);
    // A number without a name is still stored, beside the old type name.
    if (!name.isEmpty())
        mDevType = name;
    return 0;
}

int clsTargetObject::setDevType(const QVariant& v)
{
    QString neu;
    if (const int fehler = Text(v, neu))
        return fehler;
    if (neu == mDevType)
        return 0;
    mDevType = neu;
    // A name that matches none of the three is kept as text and leaves mDevID alone.
    for (uint8_t id = 1; id <= 3; ++id)
        if (geraeteName(id) == neu)
            mDevID = id;
    return 0;
}

int clsTargetObject::setName(const QVariant& v)
{
    if (const int fehler = Text(v, mName))
        return fehler;
    // The name is stored in any case; a hidden or absent label is just not written.
    if (IsConnectedToTgtLabel())
        mTgtLabel->setProperty("text", mName);
    return 0;
}

int clsTargetObject::setComControl(const QVariant& v)
{
    if (const int fehler = Ganzzahl(v, mComControl))
        return fehler;
    // Zero takes the unit off the bus. Another value puts it on only if index and address are both
    // set; otherwise the flag stays as it was.
    if (mComControl == 0)
        mComCfgFlag = false;
    else if (mComIndex != 0 && mComAddr != 0)
        mComCfgFlag = true;
    return 0;
}

int clsTargetObject::setSelectFlag(const QVariant& v)
{
    bool neu = false;
    if (const int fehler = Boolean(v, neu))
        return fehler;
    if (mDeleteFlag)
        return 0;
    // A hidden unit cannot be selected, and asking for it also clears an existing selection.
    mSelectFlag = neu && mVisible;
    return 0;
}

// ---- icon -------------------------------------------------------------------------------

int clsTargetObject::setIconFlags(const QVariant& v)
{
    int16_t neu = 0;
    if (const int fehler = Ganzzahl(v, neu))
        return fehler;
    if (neu == mIconFlags)
        return 0;
    mIconFlags = neu;
    // Numbers from 64 up stand for the unit's condition (offline, error, locked) and stay while
    // the flags change underneath; smaller ones follow the flags.
    if (mIconID < 64)
        setIconID(neu);
    return 0;
}

int clsTargetObject::setIconID(const QVariant& v)
{
    int16_t neu = 0;
    if (const int fehler = Ganzzahl(v, neu))
        return fehler;
    if (neu == mIconID)
        return 0;
    // Zero means "back to the flags": with flags 3 and icon 0x41, writing 0 gives icon 3.
    mIconID = neu == 0 ? mIconFlags : neu;
    return 0;
}

// The icon of the unit's own state: fatal error, locked, else following IconFlags (0).
int16_t clsTargetObject::zustandsIcon() const
{
    // A fatal error takes precedence over the lock. Bit 0x20 of the flags is carried over, so
    // flags 0x21 with a fatal error give 0x61.
    if (FatalTargetErrors())
        return static_cast<int16_t>((mIconFlags & 0x20) | 0x41);
    if (mLockFlag)
        return static_cast<int16_t>((mIconFlags & 0x20) | 0x42);
    return 0;
}

// ---- exposure ---------------------------------------------------------------------------

void clsTargetObject::belichtungZaehlen()
{
    // Stops at 32767 instead of wrapping to a negative count.
    if (mExposureCount < 32767)
        ++mExposureCount;
}

int clsTargetObject::setPopupSwitch(const QVariant& v)
{
    // Orders and states are numbered differently: order 1 leads to state 1, order 2 to state 3,
    // order 0 to state 0. On the bus this call just issues commands, and mPopupState follows when
    // the unit reports it.
    uint8_t wert = 0;
    if (const int fehler = Ganzzahl(v, wert))
        return fehler;

    if (mSimulationFlag) {
        if (!mEnabled)
            return 0;
        if (wert == 1 || wert == 2) {
            const uint8_t ziel = wert == 1 ? 1 : 3;
            const uint8_t anderer = wert == 1 ? 3 : 1;
            // Raising works from down or from the other upright state. Repeating the present order
            // is refused, so it does not count a second exposure.
            if (mLockFlag || FatalTargetErrors() || (mPopupState != 0 && mPopupState != anderer))
                return 0;
            belichtungZaehlen();
            setPopupState(ziel);
            // Back to zero so that the next hit time is recorded even if it equals the last one;
            // setTimeUntilHit ignores a repeated value.
            setTimeUntilHit(0);
            if (mUpTime != 0 || mHitNumber != 0) {
                mSimUpTicks = 0;
                mSimRunTicks = 0;
            }
        } else if (mPopupState == 1 || mPopupState == 3) {
            setPopupState(0);
        }
        return 0;
    }

    if (!mEnabled || !mComCfgFlag)
        return 0;
    // setPopupState reads this later, to tell a target that went down by order from one that is to
    // rise again after its down time.
    mLastPopupSwitch = wert;
    if (wert == 1 || wert == 2) {
        if (mLockFlag || FatalTargetErrors())
            return 0;
        belichtungZaehlen();
        if (!mComObject)
            return 0;
        // Each order withdraws the two that contradict it, so that just the newest one is pending
        // for the address.
        if (wert == 1) {
            mComObject->SetTgtUpCmd(mComAddr);
            mComObject->ClearTgtUpFriendCmd(mComAddr);
        } else {
            mComObject->SetTgtUpFriendCmd(mComAddr);
            mComObject->ClearTgtUpCmd(mComAddr);
        }
        mComObject->ClearTgtDownCmd(mComAddr);
        setComLevel(2);
    } else if (wert == 0) {
        if (!mComObject)
            return 0;
        mComObject->SetTgtDownCmd(mComAddr);
        mComObject->ClearTgtUpCmd(mComAddr);
        mComObject->ClearTgtUpFriendCmd(mComAddr);
        // A target that is still up changes level later, when its report of state 0 reaches
        // setPopupState.
        if (mPopupState == 0)
            setComLevel(3);
    }
    return 0;
}

int clsTargetObject::setPopupState(const QVariant& v)
{
    if (const int fehler = Ganzzahl(v, mPopupState))
        return fehler;
    if (mPopupState == 1 || mPopupState == 3) {
        // Each exposure starts with no hits. The mask below removes bits 1 and 2 before setting
        // bit 1, so the hit mark goes too: 0x23 becomes 0x21.
        setHits(0);
        setComLevel(2);
        setIconFlags((mIconFlags & 0xFC) | 1);
        zustandZeigen(mPopupState == 1 ? QStringLiteral("UP-FOE") : QStringLiteral("UP-FRIEND"));
    } else if (mPopupState == 0) {
        setIconFlags(mIconFlags & 0xFE);
        // After an order to rise with a down time set, the target is expected up again, so it
        // keeps its present level.
        if (!(mLastPopupSwitch != 0 && mDownTime != 0))
            setComLevel(3);
        zustandZeigen(QStringLiteral("DOWN"));
    } else {
        zustandZeigen(QStringLiteral("MIDDLE"));
    }
    return 0;
}

int clsTargetObject::setThermalState(const QVariant& v)
{
    uint8_t neu = 0;
    if (const int fehler = Ganzzahl(v, neu))
        return fehler;
    if (neu == mThermalState)
        return 0;
    mThermalState = neu;
    // Only the value 1 sets bit 4; all others clear it.
    setIconFlags(neu == 1 ? (mIconFlags | 4) : (mIconFlags & 0xFB));
    return 0;
}

int clsTargetObject::setEfsFlag(const QVariant&)
{
    // The value is not looked at: writing the property is the trigger, and the command goes out
    // only if all these conditions hold.
    if (!mSimulationFlag && mEnabled && mComCfgFlag && !mLockFlag && !mEfsDisableFlag && mComObject)
        mComObject->SetTgtEfsCmd(mComAddr);
    return 0;
}

int clsTargetObject::setEfsDisableFlag(const QVariant& v) { return Boolean(v, mEfsDisableFlag); }

int clsTargetObject::setResetHits(const QVariant&)
{
    if (mSimulationFlag) {
        // Must precede setTotalHits(0): summeSchreiben does the full reset only when a zero
        // arrives while the flag is set.
        mHitResetPending = true;
        mFriendResetPending = true;
        setTotalHits(0);
        setTotalHitsFriend(0);
        setPoints(0);
        setExposureCount(0);
        return 0;
    }
    if (!mEnabled || !mComCfgFlag || !mComObject)
        return 0;
    mComObject->SetTgtResetHitCmd(mComAddr);
    setPoints(0);
    setExposureCount(0);
    // On the bus the totals stay until the unit reports counter 0; summeSchreiben then clears
    // hits, kills and times.
    mHitResetPending = true;
    mFriendResetPending = true;
    return 0;
}

int clsTargetObject::setResetErrors(const QVariant&)
{
    if (mSimulationFlag) {
        setErrors(0);
        return 0;
    }
    if (!mEnabled || !mComCfgFlag || !mComObject)
        return 0;
    mComObject->SetTgtResetErrorCmd(mComAddr);
    // Cleared without waiting for the unit; an error it still reports returns with its next
    // status.
    setErrors(0);
    return 0;
}

// ---- hits -------------------------------------------------------------------------------

int clsTargetObject::trefferSchreiben(const QVariant& v, bool Freund)
{
    int16_t& Treffer = Freund ? mHitsFriend : mHits;
    // n is the number of new hits, not the total; zero clears the count and the hit mark.
    int16_t n = 0;
    if (Ganzzahl(v, n) != 0)
        return 0;  // the hit writes end silently
    if (n == 0) {
        Treffer = 0;
        setIconFlags(mIconFlags & 0xFD);
    } else {
        const int neu = Treffer + n;
        if (neu < -32768)
            return 0;
        // From 10000 on the sum is no longer stored and the count keeps its last value, while icon
        // and points are still updated.
        if (neu < 10000)
            Treffer = static_cast<int16_t>(neu);
        setIconFlags(mIconFlags | 2);
        if (!Freund)
            setPoints(mPointsPerHit * n + mPoints);
        // A kill counts once, when the limit is crossed. With limit 3 and 2 hits, n = 2 gives 4,
        // and 4 - 2 lies below 3: a kill. One more hit gives 5, and 5 - 1 does not.
        if (mHitNumber != 0 && Treffer >= mHitNumber && Treffer - n < mHitNumber) {
            if (Freund) {
                setKillsFriend(mKillsFriend + 1);
            } else {
                setPoints(mPointsPerKill + mPoints);
                setKills(mKills + 1);
            }
        }
    }
    // The simulated target falls at the limit. Its ticks upright become the hit time, and the down
    // time starts from zero.
    if (mSimulationFlag && (mPopupState == 1 || mPopupState == 3) && mHitNumber != 0 && Treffer >= mHitNumber) {
        setPopupSwitch(0);
        setTimeUntilHit(mSimRunTicks);
        mSimDownTicks = 0;
    }
    return 0;
}

int clsTargetObject::setHits(const QVariant& v) { return trefferSchreiben(v, false); }
int clsTargetObject::setHitsFriend(const QVariant& v) { return trefferSchreiben(v, true); }

// The unit's hit counters count modulo 64; a counter lower than the total so far has
// wrapped once more.
int clsTargetObject::summeSchreiben(const QVariant& v, bool Freund)
{
    int16_t c = 0;
    if (Ganzzahl(v, c) != 0)
        return 0;
    bool& pending = Freund ? mFriendResetPending : mHitResetPending;
    int16_t& offset = Freund ? mFriendWrapOffset : mHitWrapOffset;
    int16_t& summe = Freund ? mTotalHitsFriend : mTotalHits;
    int16_t& letzter = mLastHitCounter[Freund ? 1 : 0];

    // The first zero after a reset request completes it. The hit times are shared, so a reset of
    // either counter clears the times of both.
    if (c == 0 && pending) {
        pending = false;
        offset = 0;
        summe = 0;
        if (Freund) {
            setHitsFriend(0);
            setTimeUntilHit(0);
            setKillsFriend(0);
        } else {
            setHits(0);
            setTimeUntilHit(0);
            setKills(0);
        }
        setTimeToKillMin(0);
        setTimeToKillMax(0);
        ResetTimeToKillList();
    }
    if (c != letzter) {
        letzter = c;
        // Example: total 62, offset 0, counter 3. Since 3 is below 62 the offset becomes 64, the
        // new total is 67 and 5 hits are passed on.
        if (offset + c < summe && !passt(offset + 64.0, offset))
            return 0;
    }
    int16_t neu = 0;
    if (!passt(double(offset) + c, neu))
        return 0;
    // After a wrap statusSpeichern hands over the same counter with each reply, since 3 differs
    // from 67. The sum is then unchanged and nothing is counted twice.
    if (neu != summe) {
        const int d = neu - summe;
        // A step that is negative or larger than 255 is dropped without an error, and the total
        // stays.
        if (d < 0 || d > 255)
            return 0;
        summe = neu;
        if (Freund)
            setHitsFriend(d);
        else
            setHits(d);
    }
    return 0;
}

int clsTargetObject::setTotalHits(const QVariant& v) { return summeSchreiben(v, false); }
int clsTargetObject::setTotalHitsFriend(const QVariant& v) { return summeSchreiben(v, true); }

// ---- time to kill -----------------------------------------------------------------------

int clsTargetObject::setTimeUntilHit(const QVariant& v)
{
    int16_t t = 0;
    if (const int fehler = Ganzzahl(v, t))
        return fehler;
    // Status replies repeat the last time, so an unchanged value must not enter the list again.
    if (t == mTimeUntilHit)
        return 0;
    mTimeUntilHit = t;
    if (t > 0) {
        mTimeToKillList.append(t);
        // A minimum of 0 means no time yet. Times 12 and then 8 give minimum 8, maximum 12 and
        // average 10.
        if (mTimeToKillMin == 0 || mTimeToKillMin > t)
            mTimeToKillMin = t;
        if (mTimeToKillMax < t)
            mTimeToKillMax = t;
        CalcTimeToKillAverage();
    }
    return 0;
}

void clsTargetObject::ResetTimeToKillList()
{
    mTimeToKillMin = 0;
    mTimeToKillMax = 0;
    mTimeToKillAverage = 0;
    mTimeToKillList.clear();
}

int clsTargetObject::setTimeToKillMin(const QVariant& v) { return Ganzzahl(v, mTimeToKillMin); }
int clsTargetObject::setTimeToKillMax(const QVariant& v) { return Ganzzahl(v, mTimeToKillMax); }
int clsTargetObject::setTimeToKillAverage(const QVariant& v) { return Ganzzahl(v, mTimeToKillAverage); }

void clsTargetObject::CalcTimeToKillMin()
{
    // Recomputed from the list, replacing a value written through the setter; an empty list gives
    // 0.
    mTimeToKillMin = mTimeToKillList.isEmpty() ? 0 : *std::min_element(mTimeToKillList.begin(), mTimeToKillList.end());
}

void clsTargetObject::CalcTimeToKillMax()
{
    mTimeToKillMax = mTimeToKillList.isEmpty() ? 0 : *std::max_element(mTimeToKillList.begin(), mTimeToKillList.end());
}

void clsTargetObject::CalcTimeToKillAverage()
{
    if (mTimeToKillList.isEmpty()) {
        mTimeToKillAverage = 0;
        return;
    }
    // Summed in 32 bits: a long list of long times does not overflow.
    int32_t summe = 0;
    for (int16_t t : mTimeToKillList)
        summe += t;
    // The average is rounded with halves to even: 5 and 8 give 6.5, stored as 6.
    passt(double(summe) / mTimeToKillList.size(), mTimeToKillAverage);
}

// ---- counts and status ------------------------------------------------------------------

// A whole number within [min, max] in wert; values outside are ignored (1 back, nothing
// stored), a value that is no number is an error.
int clsTargetObject::bereichOderIgnorieren(const QVariant& v, double min, double max, double& wert) const
{
    double d = 0;
    // Returned negative, so that callers can tell an error from the 1 for an ignored value; they
    // turn the sign back.
    if (const int fehler = umwandlung::Zahl(v, d))
        return -fehler;
    // Rounded before the range test: with a limit of 255, 255.4 is accepted and 255.5 becomes 256
    // and is ignored.
    d = vb::RoundHalfEven(d);
    if (!(d >= min && d <= max))
        return 1;
    wert = d;
    return 0;
}

int clsTargetObject::setKills(const QVariant& v)
{
    double d = 0;
    // At 255 a further kill is out of range and ignored, so the count stays there rather than
    // wrapping to 0.
    const int r = bereichOderIgnorieren(v, 0, 255, d);
    if (r == 0)
        mKills = static_cast<uint8_t>(d);
    return r < 0 ? -r : 0;
}

int clsTargetObject::setKillsFriend(const QVariant& v)
{
    double d = 0;
    const int r = bereichOderIgnorieren(v, 0, 255, d);
    if (r == 0)
        mKillsFriend = static_cast<uint8_t>(d);
    return r < 0 ? -r : 0;
}

int clsTargetObject::setPoints(const QVariant& v)
{
    double d = 0;
    // A sum outside 16 bits is ignored as a whole; the points keep their last value.
    const int r = bereichOderIgnorieren(v, -32768, 32767, d);
    if (r == 0)
        mPoints = static_cast<int16_t>(d);
    return r < 0 ? -r : 0;
}

int clsTargetObject::setExposureCount(const QVariant& v) { return Ganzzahl(v, mExposureCount); }

int clsTargetObject::setErrors(const QVariant& v)
{
    int16_t e = 0;
    if (const int fehler = Ganzzahl(v, e))
        return fehler;
    // The named types drop bit 2 and anything above the low byte: 0x03 becomes 0x01. This comes
    // before the comparison, so a change in that bit alone does not touch the icon.
    if (mDevID >= 1 && mDevID <= 3)
        e = static_cast<int16_t>(e & 0xFD);
    if (e == mErrors)
        return 0;
    mErrors = e;
    setIconID(zustandsIcon());
    return 0;
}

int clsTargetObject::setBatteryState(const QVariant& v)
{
    uint8_t neu = 0;
    if (const int fehler = Ganzzahl(v, neu))
        return fehler;
    // With supply type 0 the reported state is replaced by 3.
    mBatteryState = mSupplyType == 0 ? 3 : neu;
    return 0;
}

// ---- bus bookkeeping --------------------------------------------------------------------

int clsTargetObject::setComPriority(const QVariant& v) { return Ganzzahl(v, mComPriority); }

int clsTargetObject::setComLevel(const QVariant& v)
{
    uint8_t L = 0;
    if (const int fehler = Ganzzahl(v, L))
        return fehler;
    // Without an active bus the request is dropped and the old level stays, though 0 is returned.
    if (L == mComLevel || !mComObject || mComObject->ComState() != 1)
        return 0;
    // The bus keeps a count of devices per level, so the unit leaves the old count before joining
    // the new one. Levels outside 1 to 5, such as the 0 after InitComControl, are not counted.
    if (mComLevel >= 1 && mComLevel <= 5)
        mComObject->setComLevelDevCnt(mComLevel, mComObject->ComLevelDevCnt(mComLevel) - 1);
    mComLevel = L;
    if (L >= 1 && L <= 5)
        mComObject->setComLevelDevCnt(L, mComObject->ComLevelDevCnt(L) + 1);
    return 0;
}

int clsTargetObject::setComState(const QVariant& v)
{
    if (const int fehler = Ganzzahl(v, mComState))
        return fehler;
    if (mComState == 2) {
        setIconID((mIconFlags & 0x20) | 0x40);
        setComLevel(4);
        // 3 is ArtInit: whether SendTelegram repeats or picks by flag, an offline unit is asked
        // with the Init telegram.
        mLastTelegramType = 3;
        mComFlags |= 1;
    } else {
        // Drops the offline icon in favour of an error, the lock or the flags. A level of 4 or 1
        // changes to 2 for a target in state 1 and to 3 for others; other levels are kept.
        setIconID(zustandsIcon());
        if (mComLevel == 4 || mComLevel == 1)
            setComLevel(mPopupState == 1 ? 2 : 3);
    }
    return 0;
}

int clsTargetObject::setComInitState(const QVariant& v) { return Boolean(v, mComInitState); }
int clsTargetObject::setCfgState(const QVariant& v) { return Boolean(v, mCfgState); }
int clsTargetObject::setZuzodCfgState(const QVariant& v) { return Boolean(v, mZuzodCfgState); }
int clsTargetObject::setComErrCnt(const QVariant& v) { return Ganzzahl(v, mComErrCnt); }
int clsTargetObject::setRepeatFlag(const QVariant& v) { return Boolean(v, mRepeatFlag); }
int clsTargetObject::setComFlags(const QVariant& v) { return Ganzzahl(v, mComFlags); }

void clsTargetObject::InitComControl()
{
    mComPriority = 3;
    // Written directly, not through setComLevel, because the bus clears its counts itself in
    // Initialise.
    mComLevel = 0;
    mComState = 0;
    mComInitState = false;
    mCfgState = false;
    mZuzodCfgState = false;
    mComErrCnt = 0;
    mCmdFlags = 0;
    mLastTelegramType = 0;
    mRepeatFlag = false;
    mTelegramToggle = 0;
    // Requests Init (1) and configuration (2), and with ZuzodFlag also the Zuzod telegram (4).
    mComFlags = mZuzodFlag ? 7 : 3;
    // Set before setTotalHits(0), which would otherwise not clear hits, kills and times.
    mHitResetPending = true;
    mFriendResetPending = true;
    setPopupState(0);
    setTotalHits(0);
    setErrors(0);
    setBatteryState(3);
    setExposureCount(0);
}

// ---- simulation tick --------------------------------------------------------------------

void clsTargetObject::SimTimerMsg()
{
    // Only state 1 runs against the up time; a target in state 3 stays up until ordered down or
    // hit often enough.
    if (mPopupState == 1) {
        if (mSimRunTicks < 32767)
            ++mSimRunTicks;
        if (mUpTime != 0) {
            if (mSimUpTicks < 255)
                ++mSimUpTicks;
            // The limit must be passed, not reached: with an up time of 3 the target falls on the
            // fourth tick.
            if (mSimUpTicks > mUpTime) {
                setPopupSwitch(0);
                if (mDownTime != 0)
                    mSimDownTicks = 0;
            }
        }
    } else if (mPopupState == 0 && mDownTime != 0) {
        if (mSimDownTicks < 255)
            ++mSimDownTicks;
        // A refused raise, as for a locked unit, leaves the ticks above the limit, so it is tried
        // again on the next tick.
        if (mSimDownTicks > mDownTime)
            setPopupSwitch(1);
    }
}

// ---- telegrams --------------------------------------------------------------------------

namespace {

// Values of mLastTelegramType, not the type bits on the wire: a configuration is 2 here but 7 in
// the telegram header.
enum TelegrammArt : uint8_t { ArtNop = 0, ArtCfg = 2, ArtInit = 3, ArtZuzod = 4 };

} // namespace

void clsTargetObject::kopfSchreiben(const clsComObject& ComObject, TelegrammPuffer& TxdBuf, uint8_t Typ) const
{
    TxdBuf[0] = 0xC3;
    TxdBuf[1] = static_cast<uint8_t>(mComAddr);
    // Command count, toggle (0 or 8) and type share this byte by OR, so none may reach into the
    // bits of another.
    TxdBuf[2] = static_cast<uint8_t>(ComObject.TgtCmdCount() | mTelegramToggle | Typ);
}

void clsTargetObject::senden(clsComObject& ComObject, TelegrammPuffer& TxdBuf, int Laenge)
{
    // Laenge includes the checksum, which goes into the last byte, so all other bytes must be in
    // place first. In a telegram of four it is byte 3.
    TxdBuf[Laenge - 1] = clsComObject::GenCrcChkSum(0, Laenge - 1, TxdBuf);
    ComObject.SendTelegram(Laenge);
}

int clsTargetObject::SendTelegram(clsComObject& ComObject, TelegrammPuffer& TxdBuf)
{
    // A repeat comes before new requests. The telegram is built again from the present settings,
    // not sent again from the old bytes.
    if (mComErrCnt != 0 || mRepeatFlag) {
        mRepeatFlag = false;
        switch (mLastTelegramType) {
        case ArtInit: return InitTelegram(ComObject, TxdBuf);
        case ArtCfg: return CfgTelegram(ComObject, TxdBuf);
        case ArtZuzod: return ZuzodTelegram(ComObject, TxdBuf);
        default: return NopTelegram(ComObject, TxdBuf);
        }
    }
    // One telegram per call, in the order Init, configuration, Zuzod: flags 7 take three calls
    // before NopTelegram follows. Each builder clears its own bit, so a lost telegram returns
    // through mLastTelegramType, not through the flag.
    if (mComFlags & 1)
        return InitTelegram(ComObject, TxdBuf);
    if (mComFlags & 2)
        return CfgTelegram(ComObject, TxdBuf);
    if (mComFlags & 4)
        return ZuzodTelegram(ComObject, TxdBuf);
    return NopTelegram(ComObject, TxdBuf);
}

int clsTargetObject::NopTelegram(clsComObject& ComObject, TelegrammPuffer& TxdBuf)
{
    mLastTelegramType = ArtNop;
    kopfSchreiben(ComObject, TxdBuf, 0);
    senden(ComObject, TxdBuf, 4);
    return 0;
}

int clsTargetObject::InitTelegram(clsComObject& ComObject, TelegrammPuffer& TxdBuf)
{
    mLastTelegramType = ArtInit;
    mComFlags &= static_cast<uint8_t>(~1);
    // An offline unit is asked with alternating toggles until it answers.
    if (mComState == 2)
        mTelegramToggle = mTelegramToggle == 0 ? 8 : 0;
    kopfSchreiben(ComObject, TxdBuf, 3);
    senden(ComObject, TxdBuf, 4);
    return 0;
}

int clsTargetObject::CfgTelegram(clsComObject& ComObject, TelegrammPuffer& TxdBuf)
{
    mLastTelegramType = ArtCfg;
    mComFlags &= static_cast<uint8_t>(~2);
    kopfSchreiben(ComObject, TxdBuf, 7);
    // With sensitivity 7 and both flags set the byte is 0xA7.
    TxdBuf[3] = static_cast<uint8_t>(mSensitivity | (mZuzodFlag ? 0x20 : 0) | (mLightFlag ? 0x80 : 0));
    TxdBuf[4] = static_cast<uint8_t>(mThermalFlag ? (0xF0 | static_cast<int>(HeatLevel())) : 0xF0);
    TxdBuf[5] = mHitNumber;
    TxdBuf[6] = mUpTime;
    TxdBuf[7] = mDownTime;
    uint8_t efs = 0;
    if (mEfsAutoFlag) {
        // The delay has six bits below 0x40, so larger values are cut to 63, in the stored setting
        // too. Zero is sent as 1 without changing the setting.
        if (mEfsDelay >= 64)
            mEfsDelay = 63;
        efs = static_cast<uint8_t>(0x40 | (mEfsDelay == 0 ? 1 : mEfsDelay));
    }
    TxdBuf[8] = static_cast<uint8_t>(efs | (mHitSimFlag ? 0x80 : 0));
    TxdBuf[9] = mSwivelMode;
    TxdBuf[10] = 0x00;
    senden(ComObject, TxdBuf, 12);
    return 0;
}

int clsTargetObject::ZuzodTelegram(clsComObject& ComObject, TelegrammPuffer& TxdBuf)
{
    mLastTelegramType = ArtZuzod;
    mComFlags &= static_cast<uint8_t>(~4);
    kopfSchreiben(ComObject, TxdBuf, 4);
    TxdBuf[3] = 0xF9;
    // High nibble the timeout in tens, low nibble the gain; a sum beyond a byte is an
    // overflow and nothing goes out.
    const int byte4 = mGain + 16 * (mTimeout / 10);
    if (byte4 > 255)
        return umwandlung::Overflow;
    TxdBuf[4] = static_cast<uint8_t>(byte4);
    TxdBuf[5] = mThreshold;
    TxdBuf[6] = ExtractByte(mXOffset, 1);
    TxdBuf[7] = ExtractByte(mXOffset, 0);
    TxdBuf[8] = ExtractByte(mYOffset, 1);
    TxdBuf[9] = ExtractByte(mYOffset, 0);
    TxdBuf[10] = mSilhouette;
    senden(ComObject, TxdBuf, 12);
    return 0;
}

int clsTargetObject::SaveTelegram(const TelegrammPuffer& RxdBuf)
{
    const uint8_t status = RxdBuf[2];
    // Status 0x56, for example, reads as state 1 (0x10), toggle set (0x40) and a new-style status
    // reply (6). The pattern 0x20 counts as down, like 0x00.
    const uint8_t belichtung = (status & 0x30) == 0x10 ? 1 : (status & 0x30) == 0x30 ? 3 : 0;
    // Taken before the counters: rising clears the hits, so hits reported in the same telegram
    // must be added afterwards.
    if (belichtung != mPopupState)
        if (const int f = setPopupState(belichtung))
            return f;
    mTelegramToggle = (status & 0x40) ? 8 : 0;
    // Bit 1 makes the next free telegrams configure the unit again, including Zuzod if that flag
    // is set.
    if (status & 1)
        mComFlags |= static_cast<uint8_t>(mZuzodFlag ? 6 : 2);
    switch (status & 0x0E) {
    case 2: return SaveOldStatusTelegram(RxdBuf);
    case 4: return SaveZuzodTelegram(RxdBuf);
    case 6: return SaveNewStatusTelegram(RxdBuf);
    case 8: return SaveXXLStatusTelegram(RxdBuf);
    default: return 0;
    }
}

// The part the three status replies share: bytes 3 to 5.
int clsTargetObject::statusSpeichern(const TelegrammPuffer& RxdBuf)
{
    // Any of the status replies proves that the unit has answered, so it counts as initialised.
    if (!mComInitState)
        mComInitState = true;
    if (RxdBuf[3] != mTotalHits)
        if (const int f = setTotalHits(RxdBuf[3]))
            return f;
    // The low two bits are the battery state; bit 0x80 of the same byte is read by
    // SaveXXLStatusTelegram.
    if ((RxdBuf[4] & 3) != mBatteryState)
        if (const int f = setBatteryState(RxdBuf[4] & 3))
            return f;
    if (RxdBuf[5] != mErrors)
        if (const int f = setErrors(RxdBuf[5]))
            return f;
    return 0;
}

int clsTargetObject::SaveOldStatusTelegram(const TelegrammPuffer& RxdBuf)
{
    return statusSpeichern(RxdBuf);
}

int clsTargetObject::SaveNewStatusTelegram(const TelegrammPuffer& RxdBuf)
{
    if (const int f = statusSpeichern(RxdBuf))
        return f;
    // Read after the counters, because a completed reset sets the time to 0 and would wipe one
    // stored earlier.
    return setTimeUntilHit(RxdBuf[6]);
}

int clsTargetObject::SaveXXLStatusTelegram(const TelegrammPuffer& RxdBuf)
{
    // The longer replies build on the shorter: the new status adds the time in byte 6, and this
    // one the thermal bit and the second hit counter in byte 7.
    if (const int f = SaveNewStatusTelegram(RxdBuf))
        return f;
    if (const int f = setThermalState((RxdBuf[4] & 0x80) ? 1 : 0))
        return f;
    if (RxdBuf[7] != mTotalHitsFriend)
        return setTotalHitsFriend(RxdBuf[7]);
    return 0;
}

int clsTargetObject::SaveZuzodTelegram(const TelegrammPuffer& RxdBuf)
{
    // The hit's shot object is handed to no one: nothing in the lane takes hit positions
    // from a target unit.
    clsShot schuss;
    schuss.setEnableFlag(true);
    schuss.setResult(RxdBuf[3]);
    // Each coordinate is joined from two bytes, in the order in which ZuzodTelegram sends its
    // offsets.
    schuss.setXZuzod(BytesToInteger(RxdBuf[4], RxdBuf[5]));
    schuss.setYZuzod(BytesToInteger(RxdBuf[6], RxdBuf[7]));
    schuss.setSpeed(0);
    schuss.setPosition(0);
    return 0;
}

} // namespace rux
