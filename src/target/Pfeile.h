#pragma once
// The direction letters of the arrow buttons and the results panel's direction columns.
// They are stored and passed on as letters (f to m, "R" for the centre); on screen and on
// paper they show as arrows, through this one helper.
#include <QFont>
#include <QString>

namespace rux {

// f g h i j k l m as the arrows left, right, up, down, up-left, up-right, down-left,
// down-right; "R" (a centre hit, no direction) as a dot; any other character as itself.
QString PfeilText(const QString& Buchstaben);

// The font the arrows are drawn in (DejaVu Sans has all eight; the Arial twin lacks the
// diagonals), at size Punkte.
QFont PfeilSchrift(double Punkte, bool Fett = true);

} // namespace rux
