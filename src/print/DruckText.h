#pragma once
// Text conversion for the printers: umlauts into the strip printer's code page, direction
// letters into its arrow characters or into digits.
#include <QByteArray>
#include <QString>

namespace rux {

// Rewrites the text character by character by the table of the mode; characters the
// table does not hold are kept, so the result has as many characters as the text.
//   1  Ä ä Ö ö Ü ü -> the strip printer's codes 142 132 153 148 154 129
//   2  the direction letters R g k h j f l i m -> the arrow codes 197 180 191 194 218 195
//      192 193 217 (the characters loaded by StreifenZeichensatzLaden)
//   3  the direction letters R g k h j f l i m -> the digits 0 to 8
//   5  unchanged
// A converted code n comes back as the character with code point n.
QString DruckTextWandeln(const QString& text, int mode);

// The bytes of the text for the strip printer and the print log: a character converted
// by the mode is its code byte, every other character is written in the station code
// page. The printer codes are not the windows-1252 characters of the same number (129 has
// none, 132 is a quote), so they never pass through the encoder.
QByteArray DruckBytes(const QString& text, int mode);

} // namespace rux
