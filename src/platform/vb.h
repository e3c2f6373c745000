#pragma once
// The number and text rules of the system (Visual Basic semantics).
#include <QDate>
#include <QString>
#include <cstdint>
#include <optional>

namespace rux::vb {

// Decimal separator used when numbers are written as text ("12,5" on German systems).
// One process-wide setting; at first use it comes from platform.ini [Regional]
// Dezimalzeichen, else from the system locale.
QChar DecimalSeparator();
void SetDecimalSeparator(QChar sep);

// The short date form of the regional settings: platform.ini [Regional] Datumsformat (a Qt
// date pattern such as "dd.MM.yyyy") read at first use, else the system locale's short
// format. SetDateFormat sets the pattern (an empty one goes back to the locale's form).
QString DatumText(const QDate& datum);
void SetDateFormat(const QString& pattern);

// Val: the value of the leading number of a text (blanks skipped, optional sign,
// digits, a point with decimals, an exponent); stops at the first other character;
// 0 when the text starts with no number.
double Val(const QString& text);

// CDbl / CSng of a text in the regional number form: blanks around it, an optional sign,
// digits with at most one decimal separator (DecimalSeparator()), an optional exponent
// ("E" and a signed whole number). nullopt for anything else (an empty text, letters, a
// point where the separator is a comma) and for a value beyond the type.
std::optional<double> CDbl(const QString& text);
std::optional<float> CSng(const QString& text);

// Round to the nearest whole number, halves to the even neighbour.
double RoundHalfEven(double v);
// Int: floor.  Fix: toward zero.
double Int(double v);
double Fix(double v);

// Checked conversions (round half to even); nullopt on overflow.
std::optional<uint8_t> CByte(double v);
std::optional<int16_t> CInt(double v);
std::optional<int32_t> CLng(double v);

// CStr/Str without the leading blank: shortest text with 7 (Single) or 15 (Double)
// significant digits, no exponent for ordinary magnitudes, the decimal separator above.
QString CStr(float v);
QString CStr(double v);
QString CStr(int v);
QString CStr(int64_t v);
// The remaining whole-number types, so that no call is ambiguous (qint64, quint32, size_t).
QString CStr(long long v);
QString CStr(unsigned int v);
QString CStr(unsigned long v);
QString CStr(unsigned long long v);
// The same with a point as separator regardless of the setting (files whose format fixes it).
QString CStrPoint(float v);
QString CStrPoint(double v);
// Str: CStrPoint with a blank in front of a number that is not negative and no zero
// before the point (" 12.5", "-3", " .5", "-.25").
QString Str(float v);
QString Str(double v);

// Timer: seconds since midnight (local time of the lane's clock, platform/Uhr.h), with
// fractions.
double Timer();

// Rnd / Randomize: one generator for the process, uniform in [0, 1).
void Randomize();
void Randomize(uint64_t seed);
double Rnd();

} // namespace rux::vb
