/*
 * Maps direction letters one for one to Unicode symbols and supplies the font to draw them in.
 * Matching is case-sensitive: "fR" becomes a left arrow and a dot, while "F" and "r" stay letters.
 */
#include "platform/drucker/Pfeile.h"

namespace rux::platform {

QString PfeilText(const QString& Buchstaben)
{
    QString aus;
    aus.reserve(Buchstaben.size());
    for (const QChar c : Buchstaben) {
        switch (c.unicode()) {
        case u'f': aus += QChar(0x2190); break; // left
        case u'g': aus += QChar(0x2192); break; // right
        case u'h': aus += QChar(0x2191); break; // up
        case u'i': aus += QChar(0x2193); break; // down
        case u'j': aus += QChar(0x2196); break; // up-left
        case u'k': aus += QChar(0x2197); break; // up-right
        case u'l': aus += QChar(0x2199); break; // down-left
        case u'm': aus += QChar(0x2198); break; // down-right
        case u'R': aus += QChar(0x25CF); break; // centre
        default: aus += c; break;
        }
    }
    return aus;
}

QFont PfeilSchrift(double Punkte, bool Fett)
{
    QFont f(QStringLiteral("DejaVu Sans"));
    // Qt refuses sizes of zero or less, so the font then keeps its default size.
    if (Punkte > 0)
        f.setPointSizeF(Punkte);
    f.setBold(Fett);
    return f;
}

} // namespace rux::platform
