#pragma once
// Station network link: the process-wide state of the lane's network (competition flags,
// shooter identity, connection flags), the network check and the result lines. The mailbox
// is in network/Postfach.h, the polling loop in network/NetzwerkAbfrage.h.
#include <QString>
#include <QList>
#include <QVariant>
#include <cstdint>

#include "network/Postfach.h"

namespace rux {

// Scoring variant set by server commands: 0, 1, 3, 4 or 5.
inline uint8_t WertungsVariante = 0;

// Rank shown by the results panel's rank badge: 0 none, 1 to 8; set by server command 25.
inline int16_t RangPlatz = 0;

// -1 while the programme was set from outside and the menu keys stay locked, 0 free.
inline int16_t ProgrammGesperrt = 0;

// 0 while the start-up runs, 1 once the start timer has completed it.
inline uint8_t StartPhase = 0;
// Server and database state: start data valid, competition running, ended by the server,
// lane registered in the database; all 0 from the start-up.
inline uint8_t StartDatenOK = 0;
inline uint8_t WettkampfLaeuft = 0;
inline uint8_t WettkampfBeendet = 0;
inline uint8_t LinieAngemeldet = 0;
// 0 = shots are posted as messages, not written as database rows.
inline int16_t DatenbankModus = 0;
// Network error counter; 0 from the start-up.
inline uint8_t NetzFehlerZaehler = 0;
// 1 = no results transfer; set by NetzwerkStatusAnzeigen.
inline uint8_t NetzOffline = 0;

// -1 once the lane has found its configured result-server folder in this run: the lane
// reports to a server, so what it reports while the folder is out of reach is queued, not
// dropped. Set by the network check.
inline int16_t ServerErreicht = 0;

// ---- connection flags (Integer flags -1 yes / 0 no) ---------------------------------------
// Set by the network check, cleared by the polling loop on transfer errors.
inline int16_t NetzVerbunden = 0;        // result-server folder found: the receive phase runs
inline int16_t DatenbankVerbunden = 0;   // Kampf.mdb found: partner messages go to the database
inline int16_t DatenbankOffen = 0;       // the competition database is open
inline int16_t AnzeigeVerbunden = 0;     // display folder found: the display phase runs
inline int16_t KartenLeserVerbunden = 0; // the card-reader phases run
inline int16_t QvGruppeVerbunden = 0;    // the turning-target group phase runs

// Checks the folders (NetzwerkPruefen), sets NetzOffline and shows the lane caption and the
// online lamp of the title bar. Does nothing and returns 0 while StartPhase is not 1 or the
// screen mode is not 0 to 4; otherwise returns what NetzwerkPruefen returned.
int NetzwerkStatusAnzeigen();
// Looks up the result-server folder, the database file, the display and the group folders
// and sets the connection flags, NetzOK and the timers: the server folder found stops the
// reconnect timer (not on the program folder's fallback), a folder missing leaves it as it
// is, a lookup that failed (a share that cannot be reached) starts it; the polling timer is
// started in every case. Returns NetzOK (0 after a failure).
int NetzwerkPruefen();
// Looks up the turning-target group folder; a failing lookup counts as missing.
void GruppenVerzPruefen();

// Shooting time set by the range server: seconds since midnight at which the server
// started a countdown (0 = none) and the shooting time in seconds (0 = none).
inline double CountDownStart = 0;
inline double ServerSchiessZeit = 0;
// 1 = show the time-over notice once the remaining shooting time runs out; set by server
// commands, by applying a programme and by loading a stored series.
inline uint8_t SchiesszeitMeldung = 0;

// The shooter's name; the start timer sets the lane caption into it.
inline QString AktuellerSchuetze;

// ---- shooter identity (stored in the result data file as value items) -------------------
// Set by the start telegram, the database and server commands; an unset value is empty.
inline QVariant NachName;
inline QVariant VorName;
inline QVariant Geburtsdatum;
inline QVariant Geschlecht;
inline QVariant Passnummer;
inline QVariant StartNummer;
inline QVariant MannschaftID;

// 1 = the turning-target group folder exists (set by the network check).
inline uint8_t QvGruppenVerzOK = 0;

// ---- what the hit processing hands to the network link -----------------------------------

// The result lines sent to the range server and the prize-shooting partner: the newest
// shot, the newest series, a given series (0-based), the total (network/Ergebniszeilen.cpp).
// Each needs a stored shot and throws std::runtime_error on an empty record or a series
// index beyond the record.
QString SchussZeile();
QString SerienZeile();
QString SerienZeileNr(int n);
QString GesamtZeile();

// Queues the shot, series and total lines for the range server ("20", "21", "22").
void ErgebnisseSenden();

// Reads the start telegram (payload of server command 67): twelve ";"-separated fields,
// the twelfth the rest of the text. Fewer than eleven ";" change nothing and log a line.
void StartTelegrammLesen(const QString& Text);

// Posts the newest shot of AktDaten as a "$"-separated shot record on the "HTreff"
// channel of the result-server folder (network/DatenbankBefehle.cpp); nothing while NetzOK
// is not 1. A record that cannot be posted now (slot busy, post failed, the lane not
// registered, or older records still waiting) goes to TreffNachposten
// (network/NetzwerkAbfrage.h), which the partner phase sends in order once the lane is
// registered again.
void SchussSpeichern();
// Puts the newest shot's record on TreffNachposten without posting it: the lane is offline
// and the record waits for the partner system.
void SchussVormerken();
// The shot record of SchussSpeichern for the newest shot, and its slot name.
QString SchussDatensatz();
QString SchussDatensatzName();

// Closes the competition database when it is open; errors are ignored
// (network/Datenbank.cpp).
void DatenbankSchliessen();

// Puts the records of this module back to their start values (tests start from them).
void NetzwerkZuruecksetzen();

} // namespace rux
