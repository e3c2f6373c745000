#pragma once
// Fuzz harnesses of the readers of outside bytes. Each entry takes one input of any bytes,
// runs it through the reader (and, where there is one, the matching writer) and checks
// what must hold for every input. The same entries run under libFuzzer (tests/fuzz/ziel,
// built with -DRUX_FUZZ=ON) and, over their seed corpora, as ordinary tests.
#include <QString>
#include <QStringList>
#include <cstddef>
#include <cstdint>

namespace ruxfuzz {

using Eintrag = int (*)(const uint8_t* daten, size_t groesse);

// Telegram receiver and hit decoders of both generations.
int Telegramme(const uint8_t* daten, size_t groesse);
// Profile reader and writer.
int Profil(const uint8_t* daten, size_t groesse);
// Definition readers (ini form, sequential form, universal form, editor form) and writers.
int Definitionen(const uint8_t* daten, size_t groesse);
// Result-file reader, then a write/read/write round trip.
int Ergebnis(const uint8_t* daten, size_t groesse);
// The target bus's reply framing, polling and listening.
int Busrahmen(const uint8_t* daten, size_t groesse);
// Code-page conversion.
int CodeSeiten(const uint8_t* daten, size_t groesse);
// Server command lines through the polling tick and the command table.
int NetzBefehle(const uint8_t* daten, size_t groesse);
// Target-bus replies into real target units, and the bus control window.
int Zielgeraete(const uint8_t* daten, size_t groesse);
// The language file, and the windows localised from it.
int Sprache(const uint8_t* daten, size_t groesse);
// A universal target file through drawing, zoom and scoring.
int Universal(const uint8_t* daten, size_t groesse);
// The chip card's memory through the card reader.
int Karte(const uint8_t* daten, size_t groesse);
// Prize shooting's settings and result files, and their print.
int Preis(const uint8_t* daten, size_t groesse);
// Turning-target programme files and the group's programme lines, and the turn they set.
int QvProgramme(const uint8_t* daten, size_t groesse);
// A picture target with its zone map: loading, scoring, zoom and pan.
int Zielbild(const uint8_t* daten, size_t groesse);

// A property that fails: abort (a finding for libFuzzer), or what the test run installed.
inline void (*Fehlschlag)(const char* was) = nullptr;
void Pruefen(bool gilt, const char* was);

// The code pages a station can be set to (one per Windows character-set number).
const QStringList& CodeSeitenListe();

// A code page chosen by a byte of the input.
inline QString CodeSeiteAus(uint8_t b)
{
    const QStringList& liste = CodeSeitenListe();
    return liste.at(b % liste.size());
}

} // namespace ruxfuzz
