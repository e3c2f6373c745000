#pragma once
// Hit position from the raw arrival readings of the sound wave at the four sensors of an
// orthogonal measuring frame: sensor 1 at (+S, 0), 2 at (-S, 0), 3 at (0, +S), 4 at (0, -S)
// from the frame centre, S = DSensor / 2, Y upwards. A reading falls by 1/k per unit of
// distance between hit and sensor, so k x s_i + d_i is the same for all four sensors.
//
// Both solvers share one closed-form solution of that geometry (no iteration); the
// results are 100 times the position in the length unit of k x s and S, which is the unit
// in which the measuring units report positions. Neither solver fails: degenerate input
// gives a (very large) position, never an error.
#include <cstdint>

namespace rux {

// Counter-clock code of the second generation (from its upload telegram): the four-sensor
// solver counts with 3200 Hz when it is 0 and with 6400 Hz otherwise. 1 at start.
inline uint8_t ZaehlerTakt = 1;

// Position marking a hit without a valid position (all four counters without reading).
inline constexpr double KeinTrefferWert = 999900.0;

// First generation (DET_HIT_DATA_ID, XL_HIT_DATA_ID): four sensor times t1..t4 with the
// fixed factor k = sqrt(1.07321984) x 0.2071805 x 1.41. X and Y are whole numbers (halves
// upwards). t5, t6, DDelta and the two outline offsets are carried for the caller and do not
// enter the result.
void TrefferLageBerechnen(double& X, double& Y, double t1, double t2, double t3, double t4,
                          double t5, double t6, double DSensor, double DDelta,
                          double XSilOffset, double YSilOffset);

// Second generation (DET_HIT_DATA_ID_PII): four counter readings, converted with the speed
// of sound at the air temperature (v = 331.5 + 0.6 x Temperatur, the sign of a frost
// temperature kept) and the counter clock of ZaehlerTakt: k = v / f. X and Y have three
// decimals. All four counters at 65535 (no reading at any sensor) give KeinTrefferWert in
// both coordinates. The two unused values are kept for the caller (it passes 0).
void TrefferLage4Sensoren(double& X, double& Y, double c1, double c2, double c3, double c4,
                          double Unbenutzt1, double Unbenutzt2, int16_t DSensor,
                          int16_t Temperatur);

// Conversion factors of the two generations.
double LaufzeitFaktor();
double ZaehlerFaktor(int16_t Temperatur, uint8_t Takt);

// The shared core: readings s1..s4 (sensor 3 is the reference), factor k and sensor spacing.
// X2, Y2 are 100 times the position, cut downwards to 1/1000.
struct LoeserErgebnis {
    double X1 = 0; // 10 times the position
    double Y1 = 0;
    double X2 = 0; // floor(X1 x 10000) / 1000
    double Y2 = 0;
};
LoeserErgebnis VierSensorenLoesen(double s1, double s2, double s3, double s4, double k,
                                  double DSensor);

// Small arithmetic helpers of the solvers.
double WurzelBetrag(double x); // square root of |x|
double Quadrat(double x);      // x squared
double Potenz(double x, double y);

// Puts the records of this module back to their start values (tests start from them).
void LoeserZuruecksetzen();

} // namespace rux
