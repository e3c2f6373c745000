#pragma once
// Forwarding of a processed hit: once a hit has been stored, scored and evaluated and the
// local result file is written, the new state goes to everybody who follows the lane: the
// turning-target group master, the range server (result file copies and report codes), the
// prize-shooting partner systems, the competition partner (PELKO) and up to two result
// displays. File names and queue lines are built here; the transport belongs to the network
// link (result files through ErgebnisSpeichern, lines through the queues DutyList(n)).
#include <QString>
#include <cstdint>

namespace rux {

// The forwarding step of the hit processing, for the newest shot of AktDaten.
void SchussWeiterleiten();

// ---- names and lines ------------------------------------------------------------------------

// "AktHE", lane, "sl.dat": the file of the report codes (lane 5: AktHE5sl.dat).
QString AktHEDateiName(int16_t Linie);
// "AktHE" "S" stand "L" lane "sl.dat": the server-mode file (stand 1, lane 5: AktHES1L5sl.dat).
QString AktHEStandDateiName(int16_t Stand, int16_t Linie);
// Prefix "AktV02HE" or "AktV03HE", then "S" stand "L" lane "sl.dat": a result display's file.
QString AnzeigeDateiName(const QString& Praefix, int16_t Stand, int16_t Linie);
// The note for the competition partner: "c:\rux_dat\pelko\h", lane, "e", slot, ".dat".
QString PartnerDateiText(int16_t Linie, int16_t Slot);
// The group-master line of the newest shot: "1 " X ";" Y ";" ImFenster ";" RelativeZeit ";"
// Uhrzeit, X and Y the hand-over after rotation and mirroring, numbers in the system's
// number format; a ";" or double quote in the time text is replaced, so the line stays
// five fields.
QString GruppenMasterZeile();

} // namespace rux
