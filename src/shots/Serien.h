#pragma once
// Series numbers and totals, the shown total, the totals of a two-target programme, the
// best-shots marks, and the mean value, mean position and projected result of AktDaten.
//
// Every cut, sum and mean is done in whole hundredths (see Ringwert.h); the Single fields
// receive the results only to store them.
#include "config/SchussDaten.h"

#include <array>
#include <cstdint>

namespace rux {

// What the evaluation reads besides the record.
struct SerienRegeln {
    int Wertung = 0;          // scoring code: 0/10 whole rings, 1/11 tenths, 2/12 hundredths
    int Serienlaenge = 0;     // shots per series; below 1 the evaluation stops at the first shot
    int GesamtSchussZahl = 0; // match shots of the programme
    int RingZulage = 0;       // rings added to the shown match total
    int BestenWertung = 0;    // 0 off; >= 1: the best BestenWertung + 1 shots count; < 0 none
    int WertungsVariante = 0; // each step lets 10 more match shots into the shown total
    bool Probe = true;        // sighting: every shot counts in the shown total
};

// The rules of the current competition, target and server state.
SerienRegeln AktuelleSerienRegeln();

// One addition of a shot value to a sum under a scoring code, in hundredths:
// codes 0, 10 and unknown: whole part; 1, 11: tenths, half up; 2, 12: hundredths.
int64_t WertungsSumme(int Wertung, int64_t summeHundertstel, int64_t wertHundertstel);

// Recomputes Summe, Summe1, Summe2, SummeAlle, SerienNr, SerienSumme, SerienIndex,
// MarkSerie and the marks in gewertet from the stored shots 0..Index of d.
void SerienAuswerten(SchussDaten& d, std::array<uint8_t, SchussDaten::Elemente>& gewertet,
                     const SerienRegeln& regeln);
// The same on AktDaten, Gewertet and the current rules.
void SerienAuswerten();

// Mean value (one decimal), mean X and Y (whole, rounded down), the mean slot at element
// Anzahl and, with WertungsVariante 0, the projected result over 40 shots in hochrechnung.
void MittelwertBerechnen(SchussDaten& d, QString& hochrechnung, int Wertung, int WertungsVariante);
// The same on AktDaten and Hochrechnung with the current rules.
void MittelwertBerechnen();

} // namespace rux
