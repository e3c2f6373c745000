#pragma once
// Lengths on the target in the unit the shooter chose for the readout (setting MassEinheit).
#include <QString>

namespace rux {

// Wert (1/100 mm) in unit MassEinheit: 0 mm, 1 inch (cut to 1/10000 inch), 2 minutes of
// angle at the reference distance, 3 cm; any other unit leaves it in 1/100 mm. Einheit
// receives the unit's language text (empty for any other unit).
double InMassEinheit(double Wert, int MassEinheit, QString& Einheit);

} // namespace rux
