/*
 * Converts numbers and dates to and from text by Visual Basic rules, and also rounds, tells the
 * time of day and draws random numbers. Floating-point output runs through formatNumber, which
 * lays out the digits found by shortestDigits; CStr passes it the regional separator and CStrPoint
 * a point, and Str builds on CStrPoint. CDbl reads the regional form and rejects leftovers, while
 * Val reads a leading number with a point and ignores the rest. Separator, date pattern and random
 * generator are process-wide, the first an atomic, the others behind a mutex each. Both settings
 * are looked up on first use unless a setter came earlier.
 */
#include "platform/vb.h"

#include "platform/Paths.h"
#include "platform/Uhr.h"

#include <QLocale>
#include <QRandomGenerator>
#include <QTime>

#include <atomic>
#include <charconv>
#include <cmath>
#include <limits>
#include <mutex>
#include <random>
#include <string>

namespace rux::vb {

namespace {

// 0 stands for "not determined yet". DecimalSeparator replaces it on first use, and
// SetDecimalSeparator never stores it.
std::atomic<char16_t> gDecimalSeparator{0};

// Digits and decimal exponent of v (v != 0, finite), rounded to at most maxDigits
// significant digits, the shortest such text that reads back as the same value of T.
template <typename T>
void shortestDigits(T v, int maxDigits, std::string& digits, int& exponent)
{
    char buf[64];
    std::to_chars_result res{};
    // Each pass tries one digit more until the text reads back as v: 12.5 fails as 1e+01 and
    // 1.2e+01 and stops at 1.25e+01. If no length reads back, buf keeps the longest attempt; with
    // 15 digits, 0.1 + 0.2 stays at 3.00000000000000e-01.
    for (int precision = 0; precision < maxDigits; ++precision) {
        res = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::scientific, precision);
        T back{};
        std::from_chars(buf, res.ptr, back, std::chars_format::scientific);
        if (back == v)
            break;
    }
    // buf holds "d.ddddde+XX" (or "de+XX"), sign stripped by the caller.
    const std::string text(buf, res.ptr);
    const size_t e = text.find('e');
    digits.clear();
    for (size_t i = 0; i < e; ++i)
        if (text[i] >= '0' && text[i] <= '9')
            digits += text[i];
    // Trailing zeros carry no value, so 3.00000000000000e-01 leaves the single digit 3. One digit
    // must remain because formatNumber reads digits[0].
    while (digits.size() > 1 && digits.back() == '0')
        digits.pop_back();
    // stoi takes the sign along: "+16" gives 16 and "-07" gives -7.
    exponent = std::stoi(text.substr(e + 1));
}

template <typename T>
QString formatNumber(T v, int maxDigits, QChar sep)
{
    // NaN, infinity and zero leave here first, since shortestDigits needs a finite value other
    // than 0. Negative zero equals 0 as well and is written "0" without a sign.
    if (std::isnan(v))
        return QStringLiteral("NaN");
    if (std::isinf(v))
        return v < 0 ? QStringLiteral("-Inf") : QStringLiteral("Inf");
    if (v == 0)
        return QStringLiteral("0");
    const bool negative = v < 0;
    std::string digits;
    int exponent = 0;
    shortestDigits<T>(negative ? -v : v, maxDigits, digits, exponent);

    QString out;
    if (negative)
        out += QLatin1Char('-');
    // The exponent is that of the first digit. 1E+15 is the smallest power of ten written this way
    // at the upper end; at the lower end 0.00001 (exponent -5) is still written out, while
    // 0.000001 becomes "1E-06".
    if (exponent >= 15 || exponent < -5) {
        // Exponent form for magnitudes beyond ordinary numbers: "1E+16", "1.5E-07".
        out += QLatin1Char(digits[0]);
        if (digits.size() > 1) {
            out += sep;
            out += QLatin1String(digits.c_str() + 1);
        }
        out += QLatin1Char('E');
        out += exponent < 0 ? QLatin1Char('-') : QLatin1Char('+');
        out += QString::number(std::abs(exponent)).rightJustified(2, QLatin1Char('0'));
        return out;
    }
    // For 0.0125 the digits are 125 and the exponent is -2, so one zero goes between the separator
    // and the digits.
    if (exponent < 0) {
        out += QLatin1Char('0');
        out += sep;
        out += QString(-exponent - 1, QLatin1Char('0'));
        out += QLatin1String(digits.c_str());
        return out;
    }
    // 1200 has digits 12 and exponent 3: four integer places, two of them filled with zeros. 12.5
    // has digits 125 and exponent 1 and is split after the second digit.
    const size_t intDigits = size_t(exponent) + 1;
    if (digits.size() <= intDigits) {
        out += QLatin1String(digits.c_str());
        out += QString(int(intDigits - digits.size()), QLatin1Char('0'));
    } else {
        out += QLatin1String(digits.c_str(), qsizetype(intDigits));
        out += sep;
        out += QLatin1String(digits.c_str() + intDigits);
    }
    return out;
}

std::mutex& rndMutex()
{
    static std::mutex m;
    return m;
}

// Use it only while holding rndMutex, as the generator's state changes with each draw. It starts
// with the library's default seed, so without Randomize each run of the program yields the same
// sequence.
std::mt19937_64& rndGenerator()
{
    static std::mt19937_64 gen;
    return gen;
}

} // namespace

QChar DecimalSeparator()
{
    char16_t c = gDecimalSeparator.load();
    if (c == 0) {
        QString point = platform::PlatformSetting(QStringLiteral("Regional"), QStringLiteral("Dezimalzeichen")).trimmed();
        if (point.isEmpty())
            point = QLocale::system().decimalPoint();
        c = point.isEmpty() ? u'.' : point.at(0).unicode();
        // Stores c only if the value is still 0. If another thread or SetDecimalSeparator got
        // there first, expected receives that value and it wins over the one looked up here.
        char16_t expected = 0;
        if (!gDecimalSeparator.compare_exchange_strong(expected, c))
            c = expected;
    }
    return QChar(c);
}

void SetDecimalSeparator(QChar sep)
{
    // A null character becomes a point, because storing 0 would bring the lookup back on the next
    // read.
    gDecimalSeparator.store(sep.isNull() ? u'.' : sep.unicode());
}

namespace {

// The mutex guards both fields. gelesen is kept apart from muster because an empty pattern is a
// valid result that selects the locale's short form.
struct DatumsFormat {
    std::mutex mutex;
    bool gelesen = false;
    QString muster;
};

DatumsFormat& datumsFormat()
{
    static DatumsFormat f;
    return f;
}

} // namespace

QString DatumText(const QDate& datum)
{
    QString muster;
    {
        DatumsFormat& f = datumsFormat();
        std::lock_guard<std::mutex> lock(f.mutex);
        if (!f.gelesen) {
            f.muster = platform::PlatformSetting(QStringLiteral("Regional"), QStringLiteral("Datumsformat")).trimmed();
            f.gelesen = true;
        }
        // The pattern is copied under the lock, so the formatting below runs without holding it.
        muster = f.muster;
    }
    if (muster.isEmpty())
        return QLocale::system().toString(datum, QLocale::ShortFormat);
    return datum.toString(muster);
}

void SetDateFormat(const QString& pattern)
{
    DatumsFormat& f = datumsFormat();
    std::lock_guard<std::mutex> lock(f.mutex);
    f.muster = pattern;
    // Marks the pattern as known; otherwise the next first use in DatumText would overwrite it
    // with the platform setting.
    f.gelesen = true;
}

std::optional<double> CDbl(const QString& text)
{
    const QString t = text.trimmed();
    const QChar sep = DecimalSeparator();
    std::string number;
    qsizetype i = 0;
    const qsizetype n = t.size();
    if (i < n && (t.at(i) == QLatin1Char('-') || t.at(i) == QLatin1Char('+'))) {
        // A leading plus is accepted but not copied, because from_chars does not take one. A plus
        // in the exponent is allowed there and is kept.
        if (t.at(i) == QLatin1Char('-'))
            number += '-';
        ++i;
    }
    auto isDigit = [&](qsizetype k) { return k < n && t.at(k) >= QLatin1Char('0') && t.at(k) <= QLatin1Char('9'); };
    bool anyDigit = false;
    while (isDigit(i)) {
        number += char(t.at(i).unicode());
        anyDigit = true;
        ++i;
    }
    // The separator is rewritten as the point that from_chars expects. Grouping marks are not
    // skipped: with a comma as separator, "1.234,5" stops at the point and fails the end check
    // below.
    if (i < n && t.at(i) == sep) {
        number += '.';
        ++i;
        while (isDigit(i)) {
            number += char(t.at(i).unicode());
            anyDigit = true;
            ++i;
        }
    }
    // One digit on either side of the separator is enough, so ",5" and "5," pass, while "-" or ","
    // alone do not.
    if (!anyDigit)
        return std::nullopt;
    if (i < n && (t.at(i) == QLatin1Char('E') || t.at(i) == QLatin1Char('e'))) {
        number += 'e';
        ++i;
        if (i < n && (t.at(i) == QLatin1Char('-') || t.at(i) == QLatin1Char('+')))
            number += char(t.at(i++).unicode());
        if (!isDigit(i))
            return std::nullopt;
        while (isDigit(i))
            number += char(t.at(i++).unicode());
    }
    if (i != n)
        return std::nullopt;
    double v = 0;
    const auto r = std::from_chars(number.data(), number.data() + number.size(), v);
    if (r.ec != std::errc() || r.ptr != number.data() + number.size() || !std::isfinite(v))
        return std::nullopt;
    return v;
}

std::optional<float> CSng(const QString& text)
{
    const auto v = CDbl(text);
    // The range is checked while the value is still a double, since converting one beyond the
    // float range is undefined.
    if (!v || std::fabs(*v) > double(std::numeric_limits<float>::max()))
        return std::nullopt;
    return static_cast<float>(*v);
}

double Val(const QString& text)
{
    const qsizetype n = text.size();
    qsizetype i = 0;
    while (i < n && (text.at(i) == QLatin1Char(' ') || text.at(i) == QLatin1Char('\t')))
        ++i;
    std::string number;
    if (i < n && (text.at(i) == QLatin1Char('-') || text.at(i) == QLatin1Char('+'))) {
        if (text.at(i) == QLatin1Char('-'))
            number += '-';
        ++i;
    }
    auto isDigit = [&](qsizetype k) { return k < n && text.at(k) >= QLatin1Char('0') && text.at(k) <= QLatin1Char('9'); };
    bool anyDigit = false;
    while (isDigit(i)) {
        number += char(text.at(i).unicode());
        anyDigit = true;
        ++i;
    }
    // The point counts here whatever DecimalSeparator says, so "12,5" gives 12. A point without
    // decimals is dropped and "12." also gives 12.
    if (i < n && text.at(i) == QLatin1Char('.')) {
        ++i;
        std::string fraction;
        while (isDigit(i)) {
            fraction += char(text.at(i).unicode());
            anyDigit = true;
            ++i;
        }
        if (!fraction.empty())
            number += '.' + fraction;
    }
    if (!anyDigit)
        return 0.0;
    // An exponent counts only when digits follow it ("12E" is 12).
    if (i < n && (text.at(i) == QLatin1Char('E') || text.at(i) == QLatin1Char('e'))) {
        qsizetype j = i + 1;
        std::string exp = "e";
        if (j < n && (text.at(j) == QLatin1Char('-') || text.at(j) == QLatin1Char('+'))) {
            exp += char(text.at(j).unicode());
            ++j;
        }
        if (isDigit(j)) {
            while (isDigit(j)) {
                exp += char(text.at(j).unicode());
                ++j;
            }
            number += exp;
        }
    }
    if (number == "-" || number.empty())
        return 0.0;
    double value = 0.0;
    const char* first = number.data();
    const auto res = std::from_chars(first, first + number.size(), value);
    if (res.ec == std::errc::result_out_of_range) {
        // from_chars leaves the value alone: decide between overflow and underflow.
        const size_t e = number.find('e');
        // The exponent's sign tells the two cases apart: "-1E400" becomes negative infinity and
        // "1E-400" becomes 0.
        const bool hugeExponent = e != std::string::npos && number[e + 1] != '-';
        const bool negative = number[0] == '-';
        if (hugeExponent || e == std::string::npos)
            return negative ? -std::numeric_limits<double>::infinity() : std::numeric_limits<double>::infinity();
        return negative ? -0.0 : 0.0;
    }
    return value;
}

double RoundHalfEven(double v)
{
    if (!std::isfinite(v))
        return v;
    // The floor is the lower neighbour, so diff lies between 0 and 1 for negative values too. On a
    // tie the even neighbour wins: 2.5 gives 2, 3.5 gives 4, and -2.5 has floor -3, which is odd,
    // and gives -2.
    const double f = std::floor(v);
    const double diff = v - f;
    if (diff < 0.5)
        return f;
    if (diff > 0.5)
        return f + 1.0;
    return std::fmod(f, 2.0) == 0.0 ? f : f + 1.0;
}

double Int(double v)
{
    return std::floor(v);
}

double Fix(double v)
{
    return std::trunc(v);
}

std::optional<uint8_t> CByte(double v)
{
    const double r = RoundHalfEven(v);
    // The range applies to the rounded value: 255.4 passes as 255, 255.5 rounds to 256 and fails,
    // and -0.5 rounds to 0 and passes. The negated form also turns NaN away, as its comparisons
    // are false. CInt and CLng work the same way.
    if (!(r >= 0.0 && r <= 255.0))
        return std::nullopt;
    return uint8_t(r);
}

std::optional<int16_t> CInt(double v)
{
    const double r = RoundHalfEven(v);
    if (!(r >= -32768.0 && r <= 32767.0))
        return std::nullopt;
    return int16_t(r);
}

std::optional<int32_t> CLng(double v)
{
    const double r = RoundHalfEven(v);
    if (!(r >= -2147483648.0 && r <= 2147483647.0))
        return std::nullopt;
    return int32_t(r);
}

QString CStr(float v)
{
    return formatNumber<float>(v, 7, DecimalSeparator());
}

QString CStr(double v)
{
    return formatNumber<double>(v, 15, DecimalSeparator());
}

QString CStr(int v)
{
    return QString::number(v);
}

QString CStr(int64_t v)
{
    return QString::number(v);
}

QString CStr(long long v)
{
    return QString::number(v);
}

QString CStr(unsigned int v)
{
    return QString::number(v);
}

QString CStr(unsigned long v)
{
    return QString::number(v);
}

QString CStr(unsigned long long v)
{
    return QString::number(v);
}

QString CStrPoint(float v)
{
    return formatNumber<float>(v, 7, QLatin1Char('.'));
}

QString CStrPoint(double v)
{
    return formatNumber<double>(v, 15, QLatin1Char('.'));
}

namespace {

// Str writes a fraction without its leading zero (" .5", "-.25").
QString ohneFuehrendeNull(QString t)
{
    // Only the zero goes and a minus stays in front. A plain "0" has no point and is kept. The
    // test looks for a point, so the text must come from CStrPoint.
    if (t.startsWith(QLatin1String("0.")))
        t.remove(0, 1);
    else if (t.startsWith(QLatin1String("-0.")))
        t.remove(1, 1);
    return t;
}

} // namespace

QString Str(float v)
{
    const QString t = ohneFuehrendeNull(CStrPoint(v));
    // The blank takes the place of the minus sign, so zero gives " 0". NaN compares false and gets
    // no blank.
    return v >= 0 ? QLatin1Char(' ') + t : t;
}

QString Str(double v)
{
    const QString t = ohneFuehrendeNull(CStrPoint(v));
    return v >= 0 ? QLatin1Char(' ') + t : t;
}

double Timer()
{
    // The value falls back to 0 at midnight, so a difference taken across midnight is negative.
    return platform::Jetzt().time().msecsSinceStartOfDay() / 1000.0;
}

void Randomize()
{
    // Takes the seed from the system's random source; the lock is left to the overload, because
    // rndMutex is not recursive.
    Randomize(QRandomGenerator::system()->generate64());
}

void Randomize(uint64_t seed)
{
    std::lock_guard lock(rndMutex());
    rndGenerator().seed(seed);
}

double Rnd()
{
    std::lock_guard lock(rndMutex());
    // 53 random bits scaled into [0, 1): never 1.0.
    return double(rndGenerator()() >> 11) * 0x1.0p-53;
}

} // namespace rux::vb
