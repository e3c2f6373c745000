#pragma once
// The direction letters of a shot (the letters of the "Wingdings 3" font): stored and
// passed on as letters (f to m, "R" for the centre); on screen (arrow buttons, the results
// panel's direction columns) and on the page printer they show as arrows, through this
// one helper.
#include <QFont>
#include <QString>

namespace rux::platform {

// f g h i j k l m as the arrows left, right, up, down, up-left, up-right, down-left,
// down-right; "R" (a centre hit, no direction) as a dot; any other character as itself.
QString PfeilText(const QString& Buchstaben);

// The font the arrows are drawn in (DejaVu Sans has all eight; the Arial twin lacks the
// diagonals), at size Punkte.
QFont PfeilSchrift(double Punkte, bool Fett = true);

} // namespace rux::platform
