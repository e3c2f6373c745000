/*
 * Translates direction letters into arrow characters and supplies a font to draw them.
 */
#include "target/Pfeile.h"

namespace rux {

QString PfeilText(const QString& Buchstaben)
{
    QString text;
    text.reserve(Buchstaben.size());
    // Each character yields exactly one, so length and columns hold: "jR5" becomes up-left arrow,
    // dot, 5. Ordinary words would have their letters f to m replaced too.
    for (const QChar c : Buchstaben) {
        switch (c.unicode()) {
        case 'f': text += QChar(0x2190); break;  // left
        case 'g': text += QChar(0x2192); break;  // right
        case 'h': text += QChar(0x2191); break;  // up
        case 'i': text += QChar(0x2193); break;  // down
        case 'j': text += QChar(0x2196); break;  // up-left
        case 'k': text += QChar(0x2197); break;  // up-right
        case 'l': text += QChar(0x2199); break;  // down-left
        case 'm': text += QChar(0x2198); break;  // down-right
        case 'R': text += QChar(0x2022); break;  // centre
        default: text += c; break;
        }
    }
    return text;
}

QFont PfeilSchrift(double Punkte, bool Fett)
{
    QFont f(QStringLiteral("DejaVu Sans"));
    // Qt rejects point sizes of zero or less, so those keep the default size.
    if (Punkte > 0)
        f.setPointSizeF(Punkte);
    f.setBold(Fett);
    return f;
}

} // namespace rux
