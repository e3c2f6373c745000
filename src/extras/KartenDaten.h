#pragma once
// The chip card's contents: a 32-character maker tag, then an INI text stored two
// hexadecimal digits per character (characters below 32, the line ends, as themselves),
// ended by a zero byte.
#include <QString>

namespace rux {

// The maker tag at the start of every card.
inline const QString KartenKennung = QStringLiteral("TOLVAN                          ");
// What an erased card holds behind the tag.
inline const QString KartenLoeschText = QStringLiteral(
    "geloescht - geloescht - geloescht - geloescht - geloescht - geloescht - geloescht - geloescht - "
    "geloescht - geloescht - geloescht - geloescht");

// Value of a hexadecimal text, read from its last character on; digits in either case,
// every other character counts as 0. An empty text gives 0; a value beyond the largest int
// gives the largest int, whatever the length of the text.
int HexWert(const QString& Text);

// Stored card text to INI text: pairs of characters as hexadecimal numbers, 0 giving a
// line end CR LF (so a stored CR LF, "00" and two non-digits all give CR LF); the last
// single character of a text of odd length alone.
QString KartenTextDekodieren(const QString& Gespeichert);

// INI text to stored card text: characters below 32 as themselves, every other as its
// code in the station's code page, two upper-case hexadecimal digits.
QString KartenTextKodieren(const QString& Text);

} // namespace rux
