/*
 * Stores the values of a hit by passing each one through the shared converters, whose error number
 * goes straight back to the caller. X and Y are each held twice, as a 32-bit and a 64-bit number,
 * and writing one form also writes the other. The two directions differ: setX(12.7) keeps the
 * fraction in both, while setDblX(12.7) leaves 13 in X, so the last call decides what X holds.
 */
#include "targetbus/clsShot.h"

#include "targetbus/Umwandlung.h"

namespace rux {

namespace {

using umwandlung::Boolean;
using umwandlung::Ganzzahl;
using umwandlung::Single;
using umwandlung::SingleMitDouble;
using umwandlung::Text;
using umwandlung::Zahl;

// DblX/DblY: the 64-bit number, then X/Y as it rounded to a whole 32-bit number.
int setzeDoubleMitSingle(const QVariant& v, double& doppelt, float& einfach)
{
    double d = 0;
    if (const int fehler = Zahl(v, d))
        return fehler;
    // Stored before the rounding can fail: 3000000000 stays in DblX although the call returns an
    // error and X is unchanged.
    doppelt = d;
    int32_t ganz = 0;
    if (const int fehler = Ganzzahl<int32_t>(QVariant(d), ganz))
        return fehler;
    // A float holds whole numbers exactly up to 16777216; 16777217 becomes 16777216.
    einfach = static_cast<float>(ganz);
    return 0;
}

} // namespace

int clsShot::setIndex(const QVariant& v) { return Ganzzahl(v, mIndex); }
int clsShot::setHitNumber(const QVariant& v) { return Ganzzahl(v, mHitNumber); }
int clsShot::setX(const QVariant& v) { return SingleMitDouble(v, mX, mDblX); }
int clsShot::setY(const QVariant& v) { return SingleMitDouble(v, mY, mDblY); }
int clsShot::setXZuzod(const QVariant& v) { return Single(v, mXZuzod); }
int clsShot::setYZuzod(const QVariant& v) { return Single(v, mYZuzod); }
// The field's own width sets the limit: 256 does not fit these eight bits and is refused.
int clsShot::setResult(const QVariant& v) { return Ganzzahl(v, mResult); }
int clsShot::setShotTime(const QVariant& v) { return Ganzzahl(v, mShotTime); }
int clsShot::setHitTime(const QVariant& v) { return Ganzzahl(v, mHitTime); }

int clsShot::setSystemTime(const QVariant& v) { return Text(v, mSystemTime); }

int clsShot::setError(const QVariant& v) { return Ganzzahl(v, mError); }
int clsShot::setSpeed(const QVariant& v) { return Ganzzahl(v, mSpeed); }
int clsShot::setPosition(const QVariant& v) { return Ganzzahl(v, mPosition); }
int clsShot::setPositionID(const QVariant& v) { return Ganzzahl(v, mPositionID); }
int clsShot::setTargetID(const QVariant& v) { return Ganzzahl(v, mTargetID); }

int clsShot::setEnableFlag(const QVariant& v) { return Boolean(v, mEnableFlag); }

int clsShot::setSerieIndex(const QVariant& v) { return Ganzzahl(v, mSerieIndex); }
int clsShot::setTAL(const QVariant& v) { return Ganzzahl(v, mTAL); }
int clsShot::setTBL(const QVariant& v) { return Ganzzahl(v, mTBL); }
int clsShot::setTCL(const QVariant& v) { return Ganzzahl(v, mTCL); }
int clsShot::setTAR(const QVariant& v) { return Ganzzahl(v, mTAR); }
int clsShot::setTBR(const QVariant& v) { return Ganzzahl(v, mTBR); }
int clsShot::setTCR(const QVariant& v) { return Ganzzahl(v, mTCR); }
int clsShot::setDblX(const QVariant& v) { return setzeDoubleMitSingle(v, mDblX, mX); }
int clsShot::setDblY(const QVariant& v) { return setzeDoubleMitSingle(v, mDblY, mY); }

} // namespace rux
