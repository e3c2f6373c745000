#include "targetbus/clsShot.h"

#include "platform/vb.h"

#include <cmath>
#include <limits>

namespace rux {

namespace {

// The number a variant stands for: Empty reads as 0, a truth value as -1 or 0, a text only
// when it is a number as a whole (the system's decimal separator or a point). Anything else
// is a type mismatch.
int zahl(const QVariant& v, double& out)
{
    if (!v.isValid()) {
        out = 0;
        return 0;
    }
    switch (v.typeId()) {
    case QMetaType::Bool:
        out = v.toBool() ? -1.0 : 0.0;
        return 0;
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Long:
    case QMetaType::ULong:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Char:
    case QMetaType::SChar:
    case QMetaType::UChar:
    case QMetaType::Double:
    case QMetaType::Float:
        out = v.toDouble();
        return 0;
    case QMetaType::QString: {
        QString text = v.toString().trimmed();
        const QChar sep = vb::DecimalSeparator();
        if (sep != QLatin1Char('.'))
            text.replace(sep, QLatin1Char('.'));
        bool ok = false;
        const double d = text.toDouble(&ok);
        if (!ok)
            return clsShot::TypeMismatch;
        out = d;
        return 0;
    }
    default:
        return clsShot::TypeMismatch;
    }
}

// Whole number of the variant within [lo, hi], halves to even.
template <typename T>
int ganzzahl(const QVariant& v, T& feld)
{
    double d = 0;
    if (const int fehler = zahl(v, d))
        return fehler;
    if (!std::isfinite(d))
        return clsShot::Overflow;
    const double r = vb::RoundHalfEven(d);
    if (r < static_cast<double>(std::numeric_limits<T>::min())
        || r > static_cast<double>(std::numeric_limits<T>::max()))
        return clsShot::Overflow;
    feld = static_cast<T>(r);
    return 0;
}

// 32-bit float of the variant, and the double it came from; beyond the float range an
// overflow, and neither field changes.
int setzeSingleMitDouble(const QVariant& v, float& einfach, double& doppelt)
{
    double d = 0;
    if (const int fehler = zahl(v, d))
        return fehler;
    if (std::isnan(d) || std::fabs(d) > static_cast<double>(std::numeric_limits<float>::max()))
        return clsShot::Overflow;
    einfach = static_cast<float>(d);
    doppelt = d;
    return 0;
}

// 32-bit float of the variant; beyond the float range an overflow.
int single(const QVariant& v, float& out)
{
    double unbenutzt = 0;
    return setzeSingleMitDouble(v, out, unbenutzt);
}

int setzeDoubleMitSingle(const QVariant& v, double& doppelt, float& einfach)
{
    double d = 0;
    if (const int fehler = zahl(v, d))
        return fehler;
    doppelt = d;
    int32_t ganz = 0;
    if (const int fehler = ganzzahl<int32_t>(QVariant(d), ganz))
        return fehler;
    einfach = static_cast<float>(ganz);
    return 0;
}

} // namespace

int clsShot::setIndex(const QVariant& v) { return ganzzahl(v, mIndex); }
int clsShot::setHitNumber(const QVariant& v) { return ganzzahl(v, mHitNumber); }
int clsShot::setX(const QVariant& v) { return setzeSingleMitDouble(v, mX, mDblX); }
int clsShot::setY(const QVariant& v) { return setzeSingleMitDouble(v, mY, mDblY); }
int clsShot::setXZuzod(const QVariant& v) { return single(v, mXZuzod); }
int clsShot::setYZuzod(const QVariant& v) { return single(v, mYZuzod); }
int clsShot::setResult(const QVariant& v) { return ganzzahl(v, mResult); }
int clsShot::setShotTime(const QVariant& v) { return ganzzahl(v, mShotTime); }
int clsShot::setHitTime(const QVariant& v) { return ganzzahl(v, mHitTime); }

int clsShot::setSystemTime(const QVariant& v)
{
    switch (v.typeId()) {
    case QMetaType::Bool:
        mSystemTime = v.toBool() ? QStringLiteral("True") : QStringLiteral("False");
        return 0;
    case QMetaType::Double:
        mSystemTime = vb::CStr(v.toDouble());
        return 0;
    case QMetaType::Float:
        mSystemTime = vb::CStr(v.toFloat());
        return 0;
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Long:
    case QMetaType::ULong:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::SChar:
    case QMetaType::UChar:
        mSystemTime = v.toString();
        return 0;
    default:
        if (!v.isValid()) {
            mSystemTime.clear();
            return 0;
        }
        if (!v.canConvert<QString>())
            return TypeMismatch;
        mSystemTime = v.toString();
        return 0;
    }
}

int clsShot::setError(const QVariant& v) { return ganzzahl(v, mError); }
int clsShot::setSpeed(const QVariant& v) { return ganzzahl(v, mSpeed); }
int clsShot::setPosition(const QVariant& v) { return ganzzahl(v, mPosition); }
int clsShot::setPositionID(const QVariant& v) { return ganzzahl(v, mPositionID); }
int clsShot::setTargetID(const QVariant& v) { return ganzzahl(v, mTargetID); }

int clsShot::setEnableFlag(const QVariant& v)
{
    if (v.typeId() == QMetaType::QString) {
        const QString text = v.toString().trimmed();
        if (text.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0) {
            mEnableFlag = true;
            return 0;
        }
        if (text.compare(QLatin1String("False"), Qt::CaseInsensitive) == 0) {
            mEnableFlag = false;
            return 0;
        }
    }
    double d = 0;
    if (const int fehler = zahl(v, d))
        return fehler;
    mEnableFlag = d != 0;
    return 0;
}

int clsShot::setSerieIndex(const QVariant& v) { return ganzzahl(v, mSerieIndex); }
int clsShot::setTAL(const QVariant& v) { return ganzzahl(v, mTAL); }
int clsShot::setTBL(const QVariant& v) { return ganzzahl(v, mTBL); }
int clsShot::setTCL(const QVariant& v) { return ganzzahl(v, mTCL); }
int clsShot::setTAR(const QVariant& v) { return ganzzahl(v, mTAR); }
int clsShot::setTBR(const QVariant& v) { return ganzzahl(v, mTBR); }
int clsShot::setTCR(const QVariant& v) { return ganzzahl(v, mTCR); }
int clsShot::setDblX(const QVariant& v) { return setzeDoubleMitSingle(v, mDblX, mX); }
int clsShot::setDblY(const QVariant& v) { return setzeDoubleMitSingle(v, mDblY, mY); }

} // namespace rux
