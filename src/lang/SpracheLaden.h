#pragma once
// Loading of the language file. Placeholder until the localisation is built: checks the
// file as the loader does and records the call; no text is taken from it yet.
#include <QString>
#include <cstdint>

namespace rux {

// Font character set of all localised texts; 128 from the start-up until a language file
// sets its own.
inline uint8_t RUXCharset = 0;

// Loads every text section of the language file Datei into the language texts, sets
// RUXCharset from the file and applies the texts to the main display windows. An empty or
// missing file loads nothing. Placeholder: records the file and whether it has content.
void Sprache_Laden(const QString& Datei);

struct SpracheLadenAufruf {
    QString Datei;
    bool Gelesen = false;  // the file had content (it would have been loaded)
};
inline int Sprache_LadenAufrufe = 0;
inline SpracheLadenAufruf LetztesSprache_Laden;

// Puts the records of this module back to their start values (tests start from them).
void SpracheLadenZuruecksetzen();

} // namespace rux
