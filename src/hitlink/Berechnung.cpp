#include "hitlink/Berechnung.h"

#include "config/Einstellungen.h"
#include "platform/vb.h"
#include "config/SchussDaten.h"

#include <cmath>
#include <cstdint>
#include <limits>

namespace rux {

void PolarWerteBerechnen()
{
    SchussDaten& d = AktDaten;
    if (!(d.Index >= 0.0f))
        return;
    const int i = static_cast<int>(d.Index);
    if (!SchussDaten::GueltigesElement(i))
        return;

    const double x = d.X_Pos[i];
    const double y = d.Y_Pos[i];

    const double r = std::sqrt(x * x + y * y);
    d.R_Pos[i] = static_cast<float>(std::floor(r * 100.0 + 0.5) / 100.0);

    double a = 0.0;
    if (x != 0.0)
        a = std::atan(y / x);
    else if (y > 0.0)
        a = BerechnungPi / 2.0;
    else if (y < 0.0)
        a = -BerechnungPi / 2.0;

    // The three-decimal angle is stored first and the quadrant added to the stored value.
    float phi = static_cast<float>(a * 180.0 / BerechnungPi);
    phi = static_cast<float>(std::floor(static_cast<double>(phi) * 1000.0 + 0.5) / 1000.0);
    if (x < 0.0)
        phi = static_cast<float>(static_cast<double>(phi) + 180.0);
    else if (y < 0.0)
        phi = static_cast<float>(static_cast<double>(phi) + 360.0);
    d.Phi_Pos[i] = phi;
}

void PunktDrehen(double x, double y, double& xOut, double& yOut, double angle)
{
    const double w = angle * BerechnungPi / 180.0;
    const double c = std::cos(w);
    const double s = std::sin(w);
    xOut = x * c - y * s;
    yOut = x * s + y * c;
}

void PunktDrehen(double x, double y, float& xOut, float& yOut, double angle)
{
    double xo = 0.0, yo = 0.0;
    PunktDrehen(x, y, xo, yo, angle);
    xOut = static_cast<float>(xo);
    yOut = static_cast<float>(yo);
}

QString SekundenZuZeit(double s)
{
    // Any number gives a text: non-numbers count as 0, huge ones are held to 64 bits.
    double g = std::isfinite(s) ? vb::RoundHalfEven(s) : 0.0;
    constexpr double grenze = 9.0e18;
    if (g > grenze)
        g = grenze;
    if (g < -grenze)
        g = -grenze;
    const int64_t n = static_cast<int64_t>(g);
    // C++ division cuts towards zero and % takes the sign of the dividend, as wanted.
    const int64_t stunden = (n / 3600) % 24;
    const int64_t rest = n % 3600;
    const int64_t minuten = rest / 60;
    const int64_t sekunden = rest % 60;
    auto zwei = [](int64_t v) {
        QString t = QString::number(v);
        if (t.size() < 2)
            t.prepend(QLatin1Char('0'));
        return t;
    };
    return zwei(stunden) + QLatin1Char(':') + zwei(minuten) + QLatin1Char(':') + zwei(sekunden);
}

double MalZollFaktor(double v) { return v * ZollFaktor; }
double Durch10000(double v) { return v / 10000.0; }
double DurchZollFaktor(double v) { return std::floor(v / ZollFaktor); }
double Durch100(double v) { return v / 100.0; }
double Durch1000(double v) { return v / 1000.0; }

double WinkelMinuten(double v, int RefDist, int RefDistEinheit)
{
    // The doubled distance is formed in full int range: a long reference distance must
    // not overflow into a negative circumference.
    const double c = static_cast<double>(2 * static_cast<int64_t>(RefDist)) * BerechnungPi;
    double m = 0.0;
    double dev = 0.0;
    if (RefDistEinheit == 0) {
        m = c * 100.0 / 360.0 / 60.0; // one minute of angle in centimetres
        dev = v / 1000.0;             // deviation in centimetres
    } else if (RefDistEinheit == 1) {
        m = c * 36.0 / 360.0 / 60.0;                 // one minute of angle in inches
        dev = std::floor(v / ZollFaktor) / 10000.0;  // deviation in inches
    } else {
        return 0.0;
    }
    if (m == 0.0 || !std::isfinite(dev))
        return 0.0;
    return std::floor(100.0 * dev / m) / 100.0;
}

double WinkelMinuten(double v)
{
    return WinkelMinuten(v, LinienEinstellungen.RefDist, LinienEinstellungen.RefDistEinheit);
}

} // namespace rux
