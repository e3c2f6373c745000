#pragma once
// Readers of the definition library in its sequential form (one definition per file:
// <SprachNr>_HD_*.DEF competitions, _HS_ target faces, _HW_ weapons, _HK_ classes).
// The fields come in pairs, a label (ignored) and a value; only the position of a pair
// gives its meaning. A file that ends early stops the reading at that pair; the fields
// after it keep the values they had.
#include "config/Definitionen.h"

#include <QString>

namespace rux {

// Like the INI readers they open no window: each reports what happened (a missing file:
// Fehlt with the text of the notice) and the caller shows it and lets the view follow.

// Competition file into w, a fresh record with the tag fields.
DefLesung WettbewerbAltLesen(const QString& Datei, WettbewerbDef& w);
// Target face file into AktScheibe, by its kind; resets the view values.
DefLesung ScheibeAltLesen(const QString& Datei);
// The shorter layout of hit-zone picture targets (kinds 1 and 2) into AktScheibe.
DefLesung ScheibeAlt2Lesen(const QString& Datei);
// Weapon and class files into AktWaffe and AktKlasse.
DefLesung WaffeAltLesen(const QString& Datei);
DefLesung KlasseAltLesen(const QString& Datei);

} // namespace rux
