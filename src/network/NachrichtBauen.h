#pragma once
// The text form of a message to a result display or to the range server in the stand form:
// the sender's address and the code in front of the text.
#include <QString>
#include <cstdint>

namespace rux {

// "a#" A ";s#" Stand ";l#" Linie ";b#" Code ";n#" Text, the numbers as decimal digits and
// nothing between the parts; Text is appended unchanged (everything after "n#" is the
// text, so it may itself hold ";" and "#"). The lane uses A = 1.
// Example: 1, 2, 14, 49, "AKTHW14.DEF" -> "a#1;s#2;l#14;b#49;n#AKTHW14.DEF".
QString NachrichtBauen(int32_t A, int32_t Stand, int32_t Linie, int32_t Code, const QString& Text);

} // namespace rux

namespace rux {

// A text going out to a peer: a double quote becomes a single quote and CR, LF, NUL and
// every other control character become blanks, so the text stays one quoted field on one
// line that a peer's reader takes whole. With Feld (a text field of a
// ";"-separated line) a ";" also becomes ",", so a name cannot add a field.
// With Feld it is also the one cleaning of a shooter's name where it enters the lane
// (server, partner, database, barcode, keyboard, card): the title bar, the result file's
// heading and the print log then take the name as it is.
QString AusgangText(const QString& Text, bool Feld = false);

} // namespace rux
