#include "panel/SchriftEinpassen.h"

#include <QFontInfo>
#include <QFontMetrics>

namespace rux {

QFont EingepassteSchrift(QFont Schrift, const QString& Text, const QSize& Platz)
{
    if (Text.isEmpty() || Platz.width() <= 0 || Platz.height() <= 0)
        return Schrift;
    // Pixel sizes: a font given in points is taken at its pixel size on this screen.
    int px = Schrift.pixelSize() > 0 ? Schrift.pixelSize() : QFontInfo(Schrift).pixelSize();
    for (;;) {
        const QFontMetrics fm(Schrift);
        if ((fm.horizontalAdvance(Text) <= Platz.width() && fm.ascent() + fm.descent() <= Platz.height()) || px <= 1)
            return Schrift;
        Schrift.setPixelSize(--px);
    }
}

} // namespace rux
