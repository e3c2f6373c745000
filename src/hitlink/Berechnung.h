#pragma once
// Small computations shared by the hit decoders, the hit processing, the target view and
// the shot editor: polar form of a shot, rotation of a point, time-of-day text, the
// conversions between 1/100 mm and the display units, and minutes of angle.
//
// pi is 3.14159265 throughout: positions and angles stored by earlier lanes were computed
// with it, and directions on ring boundaries must come out the same.
#include <QString>

namespace rux {

inline constexpr double BerechnungPi = 3.14159265;
// One hundredth of a millimetre is 1/2540 inch: 1/100 mm / 0.254 = 1/10000 inch.
inline constexpr double ZollFaktor = 0.254;

// Sets R_Pos (two decimals) and Phi_Pos (degrees 0..360, three decimals, counter-clockwise
// from +X) of the newest shot of AktDaten from its X_Pos and Y_Pos. Does nothing when
// AktDaten.Index names no element.
void PolarWerteBerechnen();

// (x, y) turned by angle degrees; a positive angle turns counter-clockwise with Y up.
void PunktDrehen(double x, double y, double& xOut, double& yOut, double angle);
void PunktDrehen(double x, double y, float& xOut, float& yOut, double angle);

// "hh:mm:ss" of seconds since midnight (nearest whole second, halves to even; the hours
// wrap at 24; a negative number gives negative fields, -1 -> "00:00:-1").
QString SekundenZuZeit(double s);

double MalZollFaktor(double v);   // v x 0.254 (1/10000 inch -> 1/100 mm)
double Durch10000(double v);      // v / 10000
double DurchZollFaktor(double v); // floor(v / 0.254) (1/100 mm -> 1/10000 inch)
double Durch100(double v);        // v / 100
double Durch1000(double v);       // v / 1000

// Deviation v (1/100 mm) in minutes of angle at the reference distance RefDist (unit
// RefDistEinheit: 0 metres, 1 yards), cut to two decimals. Settings that give no unit
// length (a unit other than 0 and 1, RefDist 0) give 0 instead of failing the caller.
double WinkelMinuten(double v, int RefDist, int RefDistEinheit);
// The same with the station settings RefDist and RefDistEinheit.
double WinkelMinuten(double v);

} // namespace rux
