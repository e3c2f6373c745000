/*
 * Turns a QVariant into a number, truth value or text for the property writes. Zahl decides what
 * counts as a number, and the numeric converters add their own range checks to its result, while
 * Text chooses its path by the type. The numeric converters work on a local value and write the
 * caller's field after the last check, so a failed write leaves the field alone.
 */
#include "targetbus/Umwandlung.h"

#include "platform/vb.h"

namespace rux::umwandlung {

namespace {

// The whole-number types a value can carry (a plain char counts only as a number).
bool ganzzahlTyp(int typ)
{
    switch (typ) {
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
        return true;
    default:
        return false;
    }
}

} // namespace

int Zahl(const QVariant& v, double& out)
{
    if (!v.isValid()) {
        out = 0;
        return 0;
    }
    const int typ = v.typeId();
    if (typ == QMetaType::Char || ganzzahlTyp(typ) || typ == QMetaType::Double || typ == QMetaType::Float) {
        out = v.toDouble();
        return 0;
    }
    switch (typ) {
    case QMetaType::Bool:
        out = v.toBool() ? -1.0 : 0.0;
        return 0;
    case QMetaType::QString: {
        QString text = v.toString().trimmed();
        const QChar sep = vb::DecimalSeparator();
        if (sep != QLatin1Char('.'))
            text.replace(sep, QLatin1Char('.'));
        bool ok = false;
        const double d = text.toDouble(&ok);
        if (!ok)
            return TypeMismatch;
        out = d;
        return 0;
    }
    default:
        return TypeMismatch;
    }
}

double GanzGerundet(double d)
{
    // Ganzzahl rounds before it checks the range: for a byte field 254.5 becomes 254 and fits,
    // 255.5 becomes 256 and overflows.
    return vb::RoundHalfEven(d);
}

int SingleMitDouble(const QVariant& v, float& einfach, double& doppelt)
{
    double d = 0;
    if (const int fehler = Zahl(v, d))
        return fehler;
    // NaN needs its own test because an ordering comparison with it is false; infinity is caught
    // by the range check.
    if (std::isnan(d) || std::fabs(d) > static_cast<double>(std::numeric_limits<float>::max()))
        return Overflow;
    einfach = static_cast<float>(d);
    doppelt = d;
    return 0;
}

int Single(const QVariant& v, float& out)
{
    double unbenutzt = 0;
    return SingleMitDouble(v, out, unbenutzt);
}

int Double(const QVariant& v, double& out)
{
    double d = 0;
    if (const int fehler = Zahl(v, d))
        return fehler;
    if (std::isnan(d))
        return Overflow;
    out = d;
    return 0;
}

int Boolean(const QVariant& v, bool& out)
{
    if (v.typeId() == QMetaType::QString) {
        const QString text = v.toString().trimmed();
        if (text.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0) {
            out = true;
            return 0;
        }
        if (text.compare(QLatin1String("False"), Qt::CaseInsensitive) == 0) {
            out = false;
            return 0;
        }
    }
    double d = 0;
    if (const int fehler = Zahl(v, d))
        return fehler;
    // Nothing is rounded here: 0.4 is True, as is the text "-1".
    out = d != 0;
    return 0;
}

int Text(const QVariant& v, QString& out)
{
    switch (v.typeId()) {
    case QMetaType::Bool:
        out = v.toBool() ? QStringLiteral("True") : QStringLiteral("False");
        return 0;
    case QMetaType::Double:
        // toString would write a point, so fractions go through CStr for the system's separator.
        out = vb::CStr(v.toDouble());
        return 0;
    case QMetaType::Float:
        out = vb::CStr(v.toFloat());
        return 0;
    default:
        if (ganzzahlTyp(v.typeId())) {
            out = v.toString();
            return 0;
        }
        if (!v.isValid()) {
            out.clear();
            return 0;
        }
        if (!v.canConvert<QString>())
            return TypeMismatch;
        out = v.toString();
        return 0;
    }
}

} // namespace rux::umwandlung
