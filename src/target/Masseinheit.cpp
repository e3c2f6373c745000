/*
 * Converts a target length and sets its unit text in the same switch, so number and label cannot
 * disagree.
 */
#include "target/Masseinheit.h"

#include "hitlink/Berechnung.h"
#include "lang/Sprache.h"

namespace rux {

double InMassEinheit(double Wert, int MassEinheit, QString& Einheit)
{
    switch (MassEinheit) {
    case 0:
        Einheit = Sprache.Options.optMassEinheit0;
        // A Wert of 1250 becomes 12.5 mm here, and 1.25 cm in case 3.
        return Durch100(Wert);
    case 1:
        Einheit = Sprache.Options.optMassEinheit1;
        return Durch10000(DurchZollFaktor(Wert));
    case 2:
        Einheit = Sprache.Options.optMassEinheit2;
        return WinkelMinuten(Wert);
    case 3:
        Einheit = Sprache.Options.optMassEinheit3;
        return Durch1000(Wert);
    default:
        Einheit = QString();
        return Wert;
    }
}

} // namespace rux
