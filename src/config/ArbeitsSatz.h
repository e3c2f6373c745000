#pragma once
// The working set: the lane's lasting copy of its four current definitions, one set of
// four INI files per language number in the program folder, and the zone-value table of
// staged hit-zone targets.
#include <QString>
#include <array>
#include <cstdint>

namespace rux {

// Zone-value file of the current staged target (the target file's name with "_HS_"
// replaced by "_HA_"), set by the target selection.
inline QString TrefferwertDatei;
// Current stage; -1 when there is no zone-value file.
inline int16_t TrefferwertAbschnitt = 0;
// For a hit of value i in the current stage, entry i is the next stage, -1 = no change.
inline std::array<int16_t, 13> TrefferwertTabelle = {-1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1};

// Full name of a working-set file: program folder, SprachNr, Endung ("_HD-AKT.DEF" ...).
QString ArbeitsSatzDatei(const char* Endung);

// Reads the four working-set files of the current language into the four records, shows
// the missing-file notices of the competition and the target, and lets the target view
// follow the target read.
void AktiveDefinitionenLaden();
// Writes the four records into the working-set files of the current language.
void AktiveDefinitionenSpeichern();

// Fills TrefferwertTabelle from the section named by the stage number (keys TW0..TW12,
// -1 when missing). A missing or empty file sets the stage to -1 and every entry to -1;
// a file that cannot be measured changes nothing.
void TrefferwertTabelleLesen(const QString& Datei, int16_t Abschnitt);

// Puts the records of this module back to their start values (tests start from them).
void ArbeitsSatzZuruecksetzen();

} // namespace rux
