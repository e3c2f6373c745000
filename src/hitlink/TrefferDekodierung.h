#pragma once
// Hit telegram decoding: the members SerialLink::SaveHitDataTelegram (id 29),
// SaveDetHitDataTelegram (26), SaveXLHitDataTelegram (31), RUXII_SaveDetHitDataTelegram
// (163) and RUXII_SaveHitDataOutputTelegram (164), defined in TrefferDekodierung.cpp and
// called only by SerialLink::EvaluateTelegram with the checked telegram in RxBuffer.
//
// A decoder turns the payload into a position (the unit's own, or solved from sensor
// times or counters) and hit times, filters stale and repeated telegrams, and hands the hit
// to the hit processing through the hand-over fields of AktDaten and SchussUebergeben, or,
// with a double unit, to the front/back pairing. Positions of the units are in 10^-d mm
// (d the decimals code); the hand-over is in 1/100 mm.
//
// A hit without a valid position (999900 in both of the unit's coordinates, or no reading
// at any sensor) is handed over as the no-value mark of the station's NachKommaStellen,
// whatever decimals code the competition imposes, so the hit processing always knows it
// for what it is.
//
// Times: the first generation stamps hits with link ticks (55 ms); the second generation
// with hundredths of a second of day, which the decoders of ids 163 and 164 convert to link
// ticks (TickAusHundertstel) before they put them into TrefferTick, the field the hit
// processing compares with the link's ticks.
#include "hitlink/Link.h"

#include <cstdint>

namespace rux {

// A position supplied by the range server for the next hit telegram (server command 98),
// in the units' coordinates; used only when both are non-zero, cleared by the next hit
// telegram that is not dropped. 0 at start.
inline float NetzTrefferX = 0;
inline float NetzTrefferY = 0;

// Seconds since midnight of the last accepted hit telegram (0 = none); cleared when a
// programme is applied.
inline double LetzterTrefferTimer = 0;
// Position of the previous hit telegram (after the server position, before scaling), for
// the duplicate check; 9999876 at start.
inline constexpr double KeinLetzterTreffer = 9999876.0;
inline double LetzterTrefferX = KeinLetzterTreffer;
inline double LetzterTrefferY = KeinLetzterTreffer;

// Position a unit reports (in both coordinates) for a hit without a valid position.
inline constexpr double KeinePositionWert = 999900.0;

// A unit position (10^-d mm) in the lane's 1/100 mm: /10 for d = 3, as it is for 2, x 10
// for 1, x 100 for 0, as it is for any other code.
double TrefferSkalieren(double Wert, int NachKommaStellen);

// Reply latency of a first-generation hit telegram: 200 ms in ticks of 55 ms.
inline constexpr double TrefferLatenz = 200.0 / 55.0;

// Puts the records of this module back to their start values (tests start from them).
void TrefferDekodierungZuruecksetzen();

} // namespace rux
