#pragma once
// Readers of the definition library in its sequential form (one definition per file:
// <SprachNr>_HD_*.DEF competitions, _HS_ target faces, _HW_ weapons, _HK_ classes).
// The fields come in pairs, a label (ignored) and a value; only the position of a pair
// gives its meaning. A file that ends early stops the reading at that pair; the fields
// after it keep the values they had.
#include "config/Definitionen.h"

#include <QString>

namespace rux {

// Competition file into a fresh record, tag fields included. A missing file shows the
// missing-file notice and gives the empty record.
WettbewerbDef WettbewerbAltLesen(const QString& Datei);
// Target face file into AktScheibe, by its kind; resets the view values.
void ScheibeAltLesen(const QString& Datei);
// The shorter layout of hit-zone picture targets (kinds 1 and 2) into AktScheibe.
void ScheibeAlt2Lesen(const QString& Datei);
// Weapon and class files into AktWaffe and AktKlasse; a missing file shows the notice.
void WaffeAltLesen(const QString& Datei);
void KlasseAltLesen(const QString& Datei);

} // namespace rux
