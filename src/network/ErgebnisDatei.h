#pragma once
// The result data file: the whole state of one lane's shooting in one text file (shooter,
// sighting and match records, target, weapon, class and competition in force, the lane's
// competition flags). One writer makes every copy, one reader restores the state from any
// copy; the callers choose the file.
//
// Format: text in the station code page, CR LF after every line, one item per line. A text
// item stands in double quotes and never holds one (a double quote in a text is written as
// a single quote, so the file always reads back); numbers use a point and no blank; an
// unset value is an empty line; flags are #TRUE# / #FALSE#; dates and times #...#.
#include <QByteArray>
#include <QString>

#include <functional>

namespace rux {

// Full path of the local result file of a memory slot: program folder, "herg", the slot
// in sign-position form (a blank before a number that is not negative), ".dat"
// (slot 3: "herg 3.dat").
QString ErgebnisDateiName(int Slot);

// Full path of a copy for the range server in the working result-server folder
// (NetzwerkPfad_Aktiv). Such a copy belongs in a network folder only: empty (nothing is
// written) when no folder is set or the working folder is the program folder itself (the
// demo, or a fallback), where the copy would stand beside the lane's own result files.
QString NetzKopiePfad(const QString& Name);

// The lane's network copy of its result file: NetzKopiePfad of "h", lane, "e", slot,
// ".dat", the numbers without blanks.
QString NetzErgebnisDateiName(int Linie, int Slot);

// How a copy is written.
enum class ErgebnisAblage {
    // The lane's own file (in the program folder): written to a temporary file and
    // renamed into place, so a crash never leaves the stored shots half-written.
    Eigen,
    // A file shared with peers (server, displays, other lanes): the file is locked whole
    // against other processes before its old content is dropped; when the lock cannot be
    // had, the old content stays and nothing is written.
    Geteilt,
    // Eigen for a file in the program folder, Geteilt for any other.
    Automatisch,
};

// Writes the whole state into the file, replacing what it held (a missing file is
// created), and returns with nothing else left beside it. The lane's own file lasts once
// it is in place (synced, its folder too); a failure to write it is an alarm and its bytes
// are kept to be written again (network/ErgebnisAlarm.h); a failed shared copy is silent.
// As the format demands, AktWettbewerb.DateiScheibe1 takes the value of DateiScheibe while
// the competition section is written.
void ErgebnisSpeichern(const QString& Datei, ErgebnisAblage Ablage = ErgebnisAblage::Automatisch);

// ErgebnisSpeichern in two halves, for a caller with other work meanwhile: the bytes are
// made at once, from the state as it stands, and a worker thread writes them (temporary
// file, synced, put in place in one step); ErgebnisSpeichernAbwarten returns once the
// file is in place (the worker may still be removing the file's old version). Every other
// write or read through this module waits for such a write first, and so does the next
// one begun, so the lane's writes of a file keep their order. With ErgebnisSpeichernErsatz
// set, it is handed the file when the write is waited for. ErgebnisSpeichernVorbereiten,
// called when a write is about to be begun, gets the worker ready for it;
// ErgebnisSpeichernFertig returns once the worker is idle, the old version removed too.
void ErgebnisSpeichernBeginnen(const QString& Datei, ErgebnisAblage Ablage = ErgebnisAblage::Automatisch);
void ErgebnisSpeichernAbwarten();
void ErgebnisSpeichernVorbereiten();
void ErgebnisSpeichernFertig();

// Hands the durable write of another own file to the same worker, so the lane does not
// wait for it: Schreiben runs there once the result file under way (if any) is in place,
// before anything else the worker does; one handed over and not yet begun is replaced by
// the next (it must write the newest state, whenever it runs). ErgebnisSpeichernAbwarten
// returns only once it is done, and so does the end of the program.
void ErgebnisSchreiberNachtragen(std::function<void()> Schreiben);
// Returns once such a write handed over is done (at once when there is none).
void ErgebnisSchreiberNachtragAbwarten();

// Restores the state from the file when DateiLaengePruefen reports a length above 0 (a
// missing file changes nothing; an empty one is deleted). A failure is silent and ends the
// reading: the fields read so far keep their new values, the others their old ones. A
// count that would reach past the 150 shots of a record is such a failure, found before
// the count is taken.
void ErgebnisLesen(const QString& Datei);

// Loads the shot list the range server prepared (HTErg<lane>.dat) into the sighting copy
// (record flag 0) or the match copy (any other flag), with its series sums, then computes
// the means and takes the stored series over into the lane (SerieLaden). The file is read
// under a whole-file lock. A missing or empty file changes nothing; any other failure (a
// count outside 1 to 150, a series length below 1, a file shorter than its count, an item
// that is not a number) leaves both copies as they were, and the means and the series are
// still taken over.
void SchussListeLesen(const QString& Datei);

// The two ways a file is written: the lane's own through a temporary file renamed into
// place; a shared one locked whole before its old content is dropped (left alone when the
// lock cannot be had). False on a failure.
bool DateiEigenSchreiben(const QString& Datei, const QByteArray& Daten);
bool DateiGeteiltSchreiben(const QString& Datei, const QByteArray& Daten);

// ---- forms (also for tests) ---------------------------------------------------------------

// The bytes ErgebnisSpeichern writes for the current state.
QByteArray ErgebnisDaten();

// Sign-position form of a whole number: " 3", " 0", "-1".
QString VorzeichenStelle(int Zahl);

// A Single as a number item: a point, no blank, at most seven significant digits, the
// exponent form ("9.999E+07") once more than seven integer digits are needed; a value that
// is not a number is written as 0.
QString ErgebnisZahl(float Wert);

// When set, ErgebnisSpeichern hands the path and the chosen form to it instead of writing
// (benchmarks time the hit processing without the disk).
inline void (*ErgebnisSpeichernErsatz)(const QString& Datei, ErgebnisAblage Ablage) = nullptr;

} // namespace rux
