/*
 * Turns the differences between four arrival readings into a position. Each entry point picks a
 * factor k that scales readings to distances and runs VierSensorenLoesen; one then rounds to whole
 * numbers, the other keeps three decimals or substitutes KeinTrefferWert. ZaehlerTakt must be set
 * before the second one runs.
 */
#include "hitlink/Loeser.h"

#include <cmath>

namespace rux {

double WurzelBetrag(double x)
{
    // Inconsistent readings (|B| above 2S) can make Q negative; without fabs the NaN would reach
    // both coordinates.
    return std::sqrt(std::fabs(x));
}

double Quadrat(double x)
{
    return x * x;
}

double Potenz(double x, double y)
{
    return std::pow(x, y);
}

double LaufzeitFaktor()
{
    return std::sqrt(1.07321984) * 0.2071805 * 1.41;
}

double ZaehlerFaktor(int16_t Temperatur, uint8_t Takt)
{
    // At 20 degrees and Takt 1: 343.5 / 6400 = 0.0537 per count.
    const double v = 331.5 + 0.6 * static_cast<double>(Temperatur);
    const double f = Takt == 0 ? 3200.0 : 6400.0;
    return v / f;
}

LoeserErgebnis VierSensorenLoesen(double s1, double s2, double s3, double s4, double k,
                                  double DSensor)
{
    const double S = DSensor / 2.0;
    // A, B and C tell how much farther the hit lies from sensors 2, 4 and 1 than from sensor 3.
    const double A = k * (s3 - s2);
    const double B = k * (s3 - s4);
    const double C = k * (s3 - s1);

    const double S2 = Quadrat(S);
    const double summe = Quadrat(A) - 2.0 * A * C + Quadrat(B) + Quadrat(C);

    double N = 2.0 * (4.0 * S2 - summe);
    if (N == 0.0)
        N = 1e-10;

    const double P = 16.0 * Potenz(S, 4) - 4.0 * S2 * summe + Potenz(A, 4)
        - 2.0 * Potenz(A, 3) * B + Quadrat(A) * (Quadrat(B) + 2.0 * B * C - 2.0 * Quadrat(C))
        - 2.0 * A * B * C * (B - C) + Quadrat(B) * Quadrat(C) - 2.0 * B * Potenz(C, 3)
        + Potenz(C, 4);
    const double Q = (4.0 * S2 - Quadrat(B)) * P;

    // The root of the quadratic that lies inside the frame.
    const double r = (WurzelBetrag(Q) + Potenz(A, 3) - Quadrat(A) * C - A * Quadrat(C)
                      + Potenz(B, 3) + Potenz(C, 3) - 4.0 * S2 * B)
        / N;

    double D = 4.0 * S;
    if (D == 0.0)
        D = 1e-10;

    LoeserErgebnis e;
    // r is the distance to sensor 3, and the squared distances to sensors 2 and 1 differ by 4 x S
    // x X. Equal readings give r = S and position 0.
    e.X1 = 10.0 * (2.0 * r * (A - C) + Quadrat(A) - Quadrat(C)) / D;
    e.Y1 = 10.0 * B * (2.0 * r + B) / D;
    // Ten times once more, cut downwards to three decimals.
    e.X2 = std::floor(e.X1 * 10000.0) / 1000.0;
    // Downwards also below zero: -0.00015 becomes -0.002.
    e.Y2 = std::floor(e.Y1 * 10000.0) / 1000.0;
    return e;
}

void TrefferLageBerechnen(double& X, double& Y, double t1, double t2, double t3, double t4,
                          double /*t5*/, double /*t6*/, double DSensor, double /*DDelta*/,
                          double /*XSilOffset*/, double /*YSilOffset*/)
{
    const LoeserErgebnis e = VierSensorenLoesen(t1, t2, t3, t4, LaufzeitFaktor(), DSensor);
    X = std::floor(e.X2 + 0.5);
    Y = std::floor(e.Y2 + 0.5);
}

void TrefferLage4Sensoren(double& X, double& Y, double c1, double c2, double c3, double c4,
                          double /*Unbenutzt1*/, double /*Unbenutzt2*/, int16_t DSensor,
                          int16_t Temperatur)
{
    const LoeserErgebnis e = VierSensorenLoesen(c1, c2, c3, c4,
                                                ZaehlerFaktor(Temperatur, ZaehlerTakt),
                                                static_cast<double>(DSensor));
    // Needs all four: a single 65535 is solved like an ordinary reading.
    if (c1 == 65535.0 && c2 == 65535.0 && c3 == 65535.0 && c4 == 65535.0) {
        X = KeinTrefferWert;
        Y = KeinTrefferWert;
        return;
    }
    X = e.X2;
    Y = e.Y2;
}

void LoeserZuruecksetzen()
{
    ZaehlerTakt = 1;
}

} // namespace rux
