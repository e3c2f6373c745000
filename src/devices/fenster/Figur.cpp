/*
 * Paints one shape from its stored kind, fill and border width; a new fill colour asks for a
 * repaint only when it differs.
 */
#include "devices/fenster/Figur.h"

#include "target/Farbe.h"

#include <QPainter>

namespace rux {

Figur::Figur(Art art, uint32_t FillColor, int BorderWidth, QWidget* parent)
    : QWidget(parent)
    , art_(art)
    , fill_(FillColor)
    , rand_(BorderWidth)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void Figur::setFillColor(uint32_t Farbe)
{
    if (fill_ == Farbe)
        return;
    fill_ = Farbe;
    update();
}

void Figur::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // The outline lies inside the shape's box, as the border of a shape control does.
    const double halb = rand_ / 2.0;
    // The pen is centred on its path, so half the border width is taken off each side: a border of
    // 10 insets the box by 5.
    const QRectF r = QRectF(rect()).adjusted(halb, halb, -halb, -halb);
    p.setPen(rand_ > 0 ? QPen(Qt::black, rand_) : QPen(Qt::NoPen));
    p.setBrush(FarbeAusNummer(fill_));
    switch (art_) {
    case Art::Rechteck: p.drawRect(r); break;
    case Art::Kreis: p.drawEllipse(r); break;
    case Art::AbgerundetesRechteck: {
        const double rund = std::min(r.width(), r.height()) / 4;
        p.drawRoundedRect(r, rund, rund);
        break;
    }
    }
}

} // namespace rux
