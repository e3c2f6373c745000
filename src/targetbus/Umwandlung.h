#pragma once
// How the target-bus objects take a written value: a property write accepts a value of
// any type (QVariant) and converts it to the field's type, as the objects' callers expect
// of them:
//  - whole-number fields: a fraction is rounded to the nearest whole number, halves to
//    the even neighbour; True gives -1, False 0, Empty 0;
//  - a number outside the field's range: overflow error (6), the field keeps its value;
//  - not a number (a text that is no number as a whole, a list, ...): type mismatch (13),
//    the field keeps its value.
// Every function returns 0 on success or the error number, and changes its output only
// on success.
#include <QString>
#include <QVariant>
#include <cmath>
#include <cstdint>
#include <limits>

namespace rux::umwandlung {

inline constexpr int Overflow = 6;
inline constexpr int TypeMismatch = 13;

// The number a value stands for: Empty reads as 0, a truth value as -1 or 0, a text only
// when it is a number as a whole (the system's decimal separator or a point).
int Zahl(const QVariant& v, double& out);

// Round half to even (kept here so the template needs no other header).
double GanzGerundet(double d);

// Whole number of the value within the range of T, halves to even.
template <typename T>
int Ganzzahl(const QVariant& v, T& feld)
{
    double d = 0;
    if (const int fehler = Zahl(v, d))
        return fehler;
    if (!std::isfinite(d))
        return Overflow;
    const double r = GanzGerundet(d);
    if (r < static_cast<double>(std::numeric_limits<T>::min())
        || r > static_cast<double>(std::numeric_limits<T>::max()))
        return Overflow;
    feld = static_cast<T>(r);
    return 0;
}

// 32-bit float of the value; beyond the float range an overflow.
int Single(const QVariant& v, float& out);
// The same, also handing back the 64-bit number the float came from.
int SingleMitDouble(const QVariant& v, float& einfach, double& doppelt);
// 64-bit float of the value; NaN is an overflow.
int Double(const QVariant& v, double& out);
// Truth value: the texts "True" and "False" (any case), else any number (not 0 is True).
int Boolean(const QVariant& v, bool& out);
// Text of the value: a truth value as "True"/"False", a number in its shortest text with
// the system's decimal separator, Empty as an empty text.
int Text(const QVariant& v, QString& out);

} // namespace rux::umwandlung
