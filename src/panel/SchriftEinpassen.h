#pragma once
// Values and names the lane shows in a box of fixed size: the box keeps its place and size,
// the font shrinks until the text is whole.
#include <QFont>
#include <QSize>
#include <QString>

namespace rux {

// Schrift, or the largest smaller pixel size of it, at which Text fits a box of Platz
// pixels (width by the text's advance, height by the font's ascent and descent). An empty
// text or box leaves the font as it is.
QFont EingepassteSchrift(QFont Schrift, const QString& Text, const QSize& Platz);

} // namespace rux
