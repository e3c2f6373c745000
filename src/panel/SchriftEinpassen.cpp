#include "panel/SchriftEinpassen.h"

#include <QFontInfo>
#include <QFontMetrics>
#include <QHash>
#include <QSet>

#include <algorithm>
#include <cmath>

namespace rux {

namespace {

// Every size a fit has measured stays loaded: a font held here keeps its engine in Qt's
// font cache, where the next font of that size finds it. Without it the cache lets sizes
// no control shows go, and the next fit that tries one loads it again through fontconfig.
void Halten(const QFont& Schrift)
{
    static QSet<QFont> gehalten;
    if (gehalten.size() >= 512)
        gehalten.clear();
    gehalten.insert(Schrift);
}

bool Passt(const QFont& Schrift, const QString& Text, const QSize& Platz)
{
    const QFontMetrics fm(Schrift);
    Halten(Schrift);
    return fm.horizontalAdvance(Text) <= Platz.width() && fm.ascent() + fm.descent() <= Platz.height();
}

// The largest pixel size, from the font's own down, at which the text fits the box. Each
// size that is tried loads its font through fontconfig, which costs milliseconds: a search
// that stepped down size by size cost tens of them for every new value a hit brought. The
// text's advance and the font's height grow in proportion to the pixel size (to within a
// pixel, by hinting and rounding), so one measurement at the font's own size (the layout's
// font, loaded already) tells the size that fits; the search starts one above it, where
// rounding may still let the text fit, and steps down from there. It lands where a search
// from the top would (the largest size that fits), and tries the one or two sizes that are
// shown anyway.
QFont passendSuchen(QFont Schrift, const QString& Text, const QSize& Platz)
{
    // Pixel sizes: a font given in points is taken at its pixel size on this screen.
    const int px = Schrift.pixelSize() > 0 ? Schrift.pixelSize() : QFontInfo(Schrift).pixelSize();
    if (px <= 1 || Passt(Schrift, Text, Platz))
        return Schrift;
    const QFontMetricsF fm(Schrift);
    const qreal breite = fm.horizontalAdvance(Text);
    const qreal hoehe = fm.ascent() + fm.descent();
    qreal mass = 1;
    if (breite > 0)
        mass = std::min(mass, Platz.width() / breite);
    if (hoehe > 0)
        mass = std::min(mass, Platz.height() / hoehe);
    int p = std::clamp(static_cast<int>(std::floor(px * mass)) + 1, 1, px - 1);
    for (;; --p) {
        Schrift.setPixelSize(p);
        if (p <= 1 || Passt(Schrift, Text, Platz))
            return Schrift;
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
    // Font sizes the fitting found, by font, text and box. The panels fit their labels and
    // list rows again on every refresh, and most refreshes change none of the three.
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
