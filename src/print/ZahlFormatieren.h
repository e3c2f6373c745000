#pragma once
// The number formatter of the printing module, also used for the results panel's lists
// and the large last-shot label.
#include <QString>

namespace rux {

// Formats value / divisor (value itself when divisor is 0) by the decimals code:
//   -1       its plain text (shortest decimal text, the system's decimal separator);
//    0       its plain text followed by "." (5 gives "5.");
//    1, 2, 3 cut down (not rounded) to that many decimals, with thousands grouping and
//            exactly that many decimals ("#,##0.0", "#,##0.00", "#,###0.000");
//   other    the text of its whole part, rounded down.
// A text not longer than width gets width - length + 1 blanks in front, so that it
// becomes width + 1 characters long; a longer text is returned unchanged.
//
// The cut works on the decimal value the number stands for: a Single such as 10.9 (stored
// as 10.8999996) is cut as 10.9, never as 10.8.
QString ZahlFormatieren(double value, int width, int decimals, double divisor);
QString ZahlFormatieren(float value, int width, int decimals, double divisor);

// A field of a printed row as it follows another: with a blank in front when it has none,
// so that two numbers never run together.
QString MitAbstand(const QString& Feld);

// A number's field of a printed row: right-aligned in Breite columns when the text fits
// there after a blank; otherwise a blank and the text with its decimals cut from the right
// (the separator goes with the last one) until it fits Platz columns. A whole part wider
// than that stays whole.
QString FeldKuerzen(const QString& Text, int Breite, int Platz);

} // namespace rux
