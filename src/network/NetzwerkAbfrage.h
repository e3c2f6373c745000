#pragma once
// The network polling loop: all network traffic of the lane is driven by the menu's timer
// ServerAbfrage. Each tick runs five phases in a fixed order, each in its own try, so a
// failure ends only its phase (logged in group 15):
//   1 receive one message from the range server (server modes) or the partner system
//     (mode 0, plain mailbox form), hand it to the command table, send one item of queue 0
//   2 send one item to each result display (queues 1 and 4)
//   3 card-reader channel, 4 turning-target group exchange, 5 card poll
// Items leave their queue only when their channel reported success. The timer Neuabfrage
// reconnects after a network failure.
//
// Only one network tick runs at a time: a polling or reconnect tick that fires while another
// lets the message queue run returns at once.
#include "network/AustauschDateien.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <cstdint>

namespace rux {

struct SchussUebergabe;

// The polling tick (Menu.ServerAbfrage) and the reconnect tick (Menu.Neuabfrage).
void ServerAbfrage_Timer();
void Neuabfrage_Timer();

// True while something waits for the range server or the partner system: items of queue 0,
// texts to post again, shot records of the database mode. The reconnect timer then keeps
// trying past AbfrageWiederh.
bool ServerWartet();
// True while the lane works on the program folder because a fetch from the server folder
// failed: the reconnect timer keeps running and each reconnect tick returns to the server
// folder once it is found.
bool AufErsatzOrdner();

// Keeps queue 0 (what waits for the range server) in RUX-Warteschlange.dat in the program
// folder from now on, so that a lane that is killed or ended sends it after its restart; puts what an earlier run left there before what is queued already. An item the
// earlier run had posted but not yet taken off its list (its reply slot in the server folder
// still holds it) is not sent twice. Runs once; the network status display calls it during
// the start-up (before StartPhase is 1).
void ServerWarteschlangeSichern();
// The queue's file is written by the result writer's worker after each change (the changes
// a hit makes together once, see DutyListeSammeln), and the lane goes on meanwhile. Returns
// once the file holds the queue as it stands: everything that posts for the lane calls it
// first, so nothing goes out that a power cut could take from the lane's disk.
void ServerWarteschlangeAbwarten();

// The result copies in the server folder that the lane owes: a hit that could not write
// its copies there (server folder away, or the lane on its program-folder fallback) notes
// them, and so does the start of a run (a copy owed by an earlier run). Before queue 0 goes
// on, the polling loop writes them once the server folder is its working folder again: the
// network copy of every slot whose stored shots differ from the server's copy, and, from the
// current record, every result copy a queued line names ("4 AktHE1sl.dat",
// "...n#AktHES1L1sl.dat"). So a line never announces a copy that lacks shots the lane holds.
void ServerKopienVormerken();
// Writes what is owed; true once nothing is owed (also when nothing was), false while the
// server folder is not the working folder or a copy could not be written (then nothing of
// queue 0 may go out yet).
bool ServerKopienSchreiben();

// Adds 1 to NetzFehlerZaehler and returns false (every error branch shows its notice).
bool NetzFehlerZaehlen();

// Back to the configured result-server folder: counter 0, NetzwerkPfad_Aktiv :=
// NetzwerkPfad, the network check, LinieAngemeldet 0, reconnect timer enabled.
void NetzpfadZuruecksetzen();

// The command code of a server message: the leading number of its first two characters,
// rounded to a whole number (0 when there is none).
int NetzBefehlCode(const QString& Text);

// Runs the server command of one fetched message (network/NetzBefehle.cpp): exactly one
// command by its code; the text "H014" shows "Kontrolle an V3", code 0 does nothing, an
// undefined code shows the undefined-command notice. A command first converts its whole
// payload; when that fails it changes nothing, writes one line in group 5 (code, payload,
// what failed) and returns false, and the tick then sends nothing to the server.
bool NetzBefehlAusfuehren(const QString& Text);

// Texts posted straight into the server slot (not through queue 0) whose post found the
// slot busy or failed: the polling loop posts the oldest again in phase 1, before queue 0,
// until the post succeeds.
inline QStringList ServerNachposten;
// Posts Text into the lane's server reply slot at once; a post that does not succeed goes
// to ServerNachposten. Returns the post's result.
uint8_t ServerDirektPosten(const QString& Text);

// Puts the records of the command table back to their start values (tests start from them).
void NetzBefehleZuruecksetzen();

// Texts of the database mode (shot records, "HTreff" channel) whose post found the slot
// busy or failed: the partner phase posts the oldest again until the post succeeds.
struct TreffNachpostenEintrag {
    QString Name;  // slot name after "HTreff": lane, "P" or "M", "N", shot number
    QString Text;
};
inline QList<TreffNachpostenEintrag> TreffNachposten;

// Database-mode message handler (network/DatenbankBefehle.cpp): registers the lane first,
// then runs the partner's one-digit commands. Ergebnis is the fetch result (0: a message
// was fetched); command 7 replaces Text by the file name it posted.
void ServerBefehl(uint8_t& Ergebnis, QString& Text);

// ---- card-reader station and turning-target group (phases 3 and 4) --------------------

// Phase 3: fetches one message of the card station (slot TUW_HServ<lane> in the result-server
// folder) and acts on it, then posts the oldest item of queue 2 (TUW_RIvuv<lane>). Phase 5,
// the card poll, is KartenAbfrage (network/Buchungen.h).
void KartenLeserAustausch();
// What the lane does with one station message: the code in its first two characters
// ("01" to "11"), the payload after them; other codes do nothing.
void KartenBefehlAusfuehren(const QString& Text);

// Phase 4: one step of the turning-target group exchange in the group folder
// QVGruppenVerz_Aktiv, by the lane's role Rechnerfunktion: a slave (1) fetches one message
// of its master (QV_HServ<lane>) and posts the oldest item of queue 3 (QV_RIvuv<lane>); a
// master (0) fetches one message of every lane ErsteLinie..LetzteLinie and posts one item
// of each other lane's queue 10 + n; any other role does nothing.
void QvDatenaustausch();
// Reads a slave's hit line "1 X;Y;ImFenster;RelativeZeit;Uhrzeit" into Treffer: X and Y as
// 16-bit whole numbers (a half to the even neighbour), the window flag as a truth value
// (-1 true), the time in seconds, the time of day after the last ";" (a further ";" belongs
// to the time field before it). False, and Treffer unchanged, when a separator is missing
// or a field does not convert.
bool QvTrefferLesen(const QString& Text, SchussUebergabe& Treffer);

} // namespace rux
