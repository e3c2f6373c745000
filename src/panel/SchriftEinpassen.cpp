#include "panel/SchriftEinpassen.h"

#include <QFontInfo>
#include <QFontMetrics>
#include <QHash>

namespace rux {

namespace {

// Font sizes the fitting found, by font, text and box. The panels fit their labels and
// list rows again on every refresh, and most refreshes change none of the three: a font
// size that has to be tried loads its font through fontconfig, which is far too slow for
// the clock and polling ticks.
QFont passendSuchen(QFont Schrift, const QString& Text, const QSize& Platz)
{
    // Pixel sizes: a font given in points is taken at its pixel size on this screen.
    int px = Schrift.pixelSize() > 0 ? Schrift.pixelSize() : QFontInfo(Schrift).pixelSize();
    for (;;) {
        const QFontMetrics fm(Schrift);
        if ((fm.horizontalAdvance(Text) <= Platz.width() && fm.ascent() + fm.descent() <= Platz.height()) || px <= 1)
            return Schrift;
        Schrift.setPixelSize(--px);
    }
}

// What a fitting is kept by. The font compares and hashes as a whole (every attribute
// that shapes the text), without building its text form, which cost more than the look-up
// saved on a panel that fits dozens of labels per refresh.
struct Schluessel {
    QFont schrift;
    QSize platz;
    QString text;
    bool operator==(const Schluessel&) const = default;
};

size_t qHash(const Schluessel& s, size_t seed = 0)
{
    return qHashMulti(seed, s.schrift, s.platz.width(), s.platz.height(), s.text);
}

} // namespace

QFont EingepassteSchrift(QFont Schrift, const QString& Text, const QSize& Platz)
{
    if (Text.isEmpty() || Platz.width() <= 0 || Platz.height() <= 0)
        return Schrift;
    static QHash<Schluessel, QFont> gefunden;
    Schluessel schluessel{Schrift, Platz, Text};
    const auto it = gefunden.constFind(schluessel);
    if (it != gefunden.constEnd())
        return *it;
    if (gefunden.size() >= 4096)
        gefunden.clear();
    const QFont f = passendSuchen(std::move(Schrift), Text, Platz);
    gefunden.insert(std::move(schluessel), f);
    return f;
}

} // namespace rux
