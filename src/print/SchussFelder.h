#pragma once
// The columns of a shot as the strip printer and the print log write them.
#include <QByteArray>
#include <QString>

namespace rux {

class SchussDaten;

// The seven columns of a shot as the strip and the print log write them: number (4),
// value (5), direction (the arrow code), X, Y, distance (8 each, mm) and angle (4).
struct SchussFelder {
    QByteArray Nr, Wert, Lage, X, Y, R, Phi;
};
SchussFelder SchussFelderBilden(const SchussDaten& d, int i);

// The two digits of the hundredths of a shot time that follow the time of day on the
// strip's time line and in the print log (the whole text when it is shorter).
QString Hundertstel(float RelativeZeit);

} // namespace rux
