/*
 * Builds the message text that leaves the lane and replaces the characters a peer could not read
 * in it; the two functions share no state.
 */
#include "network/NachrichtBauen.h"

namespace rux {

QString NachrichtBauen(int32_t A, int32_t Stand, int32_t Linie, int32_t Code, const QString& Text)
{
    return QStringLiteral("a#") + QString::number(A) + QStringLiteral(";s#") + QString::number(Stand)
        + QStringLiteral(";l#") + QString::number(Linie) + QStringLiteral(";b#") + QString::number(Code)
        + QStringLiteral(";n#") + Text;
}

} // namespace rux

namespace rux {

QString AusgangText(const QString& Text, bool Feld)
{
    QString t = Text;
    // Each replacement is one character for one, so the length stays the same: with Feld, A;"B"
    // becomes A,'B'.
    for (QChar& c : t) {
        if (c == QLatin1Char('"'))
            c = QLatin1Char('\'');
        else if (c.unicode() < 0x20 || c.unicode() == 0x7F)
            c = QLatin1Char(' ');  // line ends, NUL and every other control byte
        else if (Feld && c == QLatin1Char(';'))
            c = QLatin1Char(',');
    }
    return t;
}

} // namespace rux
