#pragma once
// The record of one hit as an object with named properties, so that hits can be kept in
// keyed collections and passed between components (the front/back pairing of a double
// measuring unit, the hit-location reader of a target unit).
//
// Getters return the stored value in its stored type. Setters take a value of any type
// (QVariant) and convert it to the stored type as every target-bus object does
// (targetbus/Umwandlung.h); a setter returns 0 on success or the error number
// (clsShot::Overflow, clsShot::TypeMismatch), and a failed setter leaves the field as it was.
#include "targetbus/Umwandlung.h"

#include <QString>
#include <QVariant>
#include <cstdint>

namespace rux {

class clsShot {
public:
    static constexpr int Overflow = umwandlung::Overflow;
    static constexpr int TypeMismatch = umwandlung::TypeMismatch;

    // ---- properties in slot order: getter, then setter ------------------------------------
    int32_t Index() const { return mIndex; }
    int setIndex(const QVariant& v);

    int16_t HitNumber() const { return mHitNumber; }
    int setHitNumber(const QVariant& v);

    // Setting X also sets DblX to the value given, at full 64-bit precision.
    float X() const { return mX; }
    int setX(const QVariant& v);

    float Y() const { return mY; }
    int setY(const QVariant& v);

    float XZuzod() const { return mXZuzod; }
    int setXZuzod(const QVariant& v);

    float YZuzod() const { return mYZuzod; }
    int setYZuzod(const QVariant& v);

    uint8_t Result() const { return mResult; }
    int setResult(const QVariant& v);

    int32_t ShotTime() const { return mShotTime; }
    int setShotTime(const QVariant& v);

    int32_t HitTime() const { return mHitTime; }
    int setHitTime(const QVariant& v);

    QString SystemTime() const { return mSystemTime; }
    int setSystemTime(const QVariant& v);

    uint8_t Error() const { return mError; }
    int setError(const QVariant& v);

    uint8_t Speed() const { return mSpeed; }
    int setSpeed(const QVariant& v);

    int16_t Position() const { return mPosition; }
    int setPosition(const QVariant& v);

    uint8_t PositionID() const { return mPositionID; }
    int setPositionID(const QVariant& v);

    uint8_t TargetID() const { return mTargetID; }
    int setTargetID(const QVariant& v);

    bool EnableFlag() const { return mEnableFlag; }
    int setEnableFlag(const QVariant& v);

    int16_t SerieIndex() const { return mSerieIndex; }
    int setSerieIndex(const QVariant& v);

    int32_t TAL() const { return mTAL; }
    int setTAL(const QVariant& v);
    int32_t TBL() const { return mTBL; }
    int setTBL(const QVariant& v);
    int32_t TCL() const { return mTCL; }
    int setTCL(const QVariant& v);
    int32_t TAR() const { return mTAR; }
    int setTAR(const QVariant& v);
    int32_t TBR() const { return mTBR; }
    int setTBR(const QVariant& v);
    int32_t TCR() const { return mTCR; }
    int setTCR(const QVariant& v);

    // Setting DblX stores the value, then sets X to it rounded to a whole number (halves to
    // even). Beyond the 32-bit signed range that rounding fails with an overflow error after
    // DblX was stored; X keeps its value.
    double DblX() const { return mDblX; }
    int setDblX(const QVariant& v);

    double DblY() const { return mDblY; }
    int setDblY(const QVariant& v);

    // Does nothing; kept because callers of the object expect it.
    void CalcXY() {}

    // Key under which keyed collections file the object: the decimal text of Index.
    QString Schluessel() const { return QString::number(mIndex); }

private:
    int32_t mIndex = 0;
    int16_t mHitNumber = 0;
    float mX = 0;
    float mY = 0;
    float mXZuzod = 0;
    float mYZuzod = 0;
    uint8_t mResult = 0;
    int32_t mShotTime = 0;
    int32_t mHitTime = 0;
    QString mSystemTime;
    uint8_t mError = 0;
    uint8_t mSpeed = 0;
    int16_t mPosition = 0;
    uint8_t mPositionID = 0;
    uint8_t mTargetID = 0;
    bool mEnableFlag = false;
    int16_t mSerieIndex = 0;
    double mDblX = 0;
    double mDblY = 0;
    int32_t mTAL = 0;
    int32_t mTBL = 0;
    int32_t mTCL = 0;
    int32_t mTAR = 0;
    int32_t mTBR = 0;
    int32_t mTCR = 0;
};

} // namespace rux
