/*
 * Turns numbers into the fixed-width text of printed rows. Both ZahlFormatieren overloads work out
 * the quotient and leave the layout to Formatieren, which cuts decimals by way of a scaled whole
 * number. FeldKuerzen works on finished text and shortens it to the room a row has left.
 */
#include "print/ZahlFormatieren.h"

#include "platform/vb.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace rux {

namespace {

// Rounds down value x 10^decimals to a whole number, taking a product that lies within
// the noise of binary fractions of a whole number as that number (10.9 x 10 = 109, not
// 108.99999999999999 -> 108).
double GeschnittenSkaliert(double q, int decimals)
{
    const double scaled = q * std::pow(10.0, decimals);
    const double naechste = std::nearbyint(scaled);
    // The tolerance grows with the product but does not fall below 1e-9; a product of 5000 allows
    // 0.000005.
    if (std::fabs(scaled - naechste) <= 1e-9 * std::max(1.0, std::fabs(scaled)))
        return naechste + 0.0; // no "-0"
    // Goes towards minus infinity: -10.95 with one decimal gives -109.5, then -110, and prints as
    // -11.0.
    return std::floor(scaled);
}

// Expects a value without a sign, because a minus would be counted as a digit and "-123" would get
// a separator after it. 1234567 is split before its last six and last three digits.
QString Gruppiert(double ganz)
{
    const QChar dez = vb::DecimalSeparator();
    const QChar gruppe = dez == QLatin1Char(',') ? QLatin1Char('.') : QLatin1Char(',');
    QString ziffern = QString::number(ganz, 'f', 0);
    QString aus;
    const int n = ziffern.size();
    for (int i = 0; i < n; ++i) {
        if (i > 0 && (n - i) % 3 == 0)
            aus.append(gruppe);
        aus.append(ziffern[i]);
    }
    return aus;
}

QString Formatieren(double q, bool single, int width, int decimals)
{
    QString text;
    // A Single must go out as a float, or its text would show the digits of a double.
    const auto klartext = [&](double v) {
        return single ? vb::CStr(static_cast<float>(v)) : vb::CStr(v);
    };
    // Infinity and NaN cannot be split into digits, so they leave as plain text whatever the
    // decimals code.
    if (!std::isfinite(q)) {
        text = klartext(q);
    } else if (decimals == -1) {
        text = klartext(q);
    } else if (decimals == 0) {
        text = klartext(q) + QLatin1Char('.');
    } else if (decimals >= 1 && decimals <= 3) {
        const double skaliert = GeschnittenSkaliert(q, decimals);
        // The sign is kept apart because the whole part may be 0: -0.1 has ganz 0 and rest 1.
        const bool negativ = skaliert < 0;
        const double betrag = std::fabs(skaliert);
        const double teiler = std::pow(10.0, decimals);
        const double ganz = std::floor(betrag / teiler);
        // 10.05 with two decimals is 1005, so ganz is 10 and rest is 5, which the padding turns
        // into "05".
        const double rest = betrag - ganz * teiler;
        text = (negativ ? QStringLiteral("-") : QString()) + Gruppiert(ganz)
            + vb::DecimalSeparator()
            + QString::number(rest, 'f', 0).rightJustified(decimals, QLatin1Char('0'));
    } else {
        text = QString::number(GeschnittenSkaliert(q, 0), 'f', 0);
    }
    if (text.size() <= width)
        text.prepend(QString(width - text.size() + 1, QLatin1Char(' ')));
    return text;
}

} // namespace

QString ZahlFormatieren(double value, int width, int decimals, double divisor)
{
    const double q = divisor == 0 ? value : value / divisor;
    return Formatieren(q, false, width, decimals);
}

QString ZahlFormatieren(float value, int width, int decimals, double divisor)
{
    // A Single stands for its shortest decimal text (10.8999996 is 10.9).
    const double v = vb::Val(vb::CStrPoint(value));
    const double q = divisor == 0 ? v : v / divisor;
    // Only an undivided value is still a Single; a real quotient is formatted as a double.
    return Formatieren(q, divisor == 0 || divisor == 1, width, decimals);
}

QString MitAbstand(const QString& Feld)
{
    if (Feld.isEmpty() || Feld.front() == QLatin1Char(' '))
        return Feld;
    return QLatin1Char(' ') + Feld;
}

QString FeldKuerzen(const QString& Text, int Breite, int Platz)
{
    QString t = Text.trimmed();
    if (t.size() + 1 <= Breite)
        return t.rightJustified(Breite, QLatin1Char(' '));
    // The later of the two marks is the decimal one: in "1.234,5" the point stands at 1 and the
    // comma at 5. A missing mark counts as -1.
    const int komma = static_cast<int>(std::max(t.indexOf(QLatin1Char('.')), t.indexOf(QLatin1Char(','))));
    if (komma >= 0) {
        // The 1 stands for the blank in front. Stopping at the separator protects the whole part.
        while (t.size() + 1 > Platz && t.size() > komma + 1)
            t.chop(1);
        if (t.size() == komma + 1)
            t.chop(1);  // no separator without a decimal after it
    }
    // Tested again because the shortened text may now fit the column.
    return t.size() + 1 <= Breite ? t.rightJustified(Breite, QLatin1Char(' ')) : QLatin1Char(' ') + t;
}

} // namespace rux
