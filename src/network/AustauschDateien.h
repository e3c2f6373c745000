#pragma once
// The lane's small exchange files beside the result data file: the series sums the range
// server asks for (FR_ERG_<lane>.dat in the working result-server folder) and the one-line
// status file of the program folder (RUX-Status.log). The shot list the server hands the
// lane is read by SchussListeLesen (network/ErgebnisDatei.h).
#include <QByteArray>
#include <QString>

namespace rux {

// Writes the series sums of AktDaten: the total, the number of series and one sum per
// series, each a line in the system's number format; three lines "0" for an empty record.
// The file is shared: it is locked before its old content goes. A failure is silent.
void FrErgebnisSchreiben();
// Path of that file: working result-server folder, "FR_ERG_", lane, ".dat".
QString FrErgebnisDateiName();
// The bytes FrErgebnisSchreiben writes for the current record.
QByteArray FrErgebnisDaten();

// Replaces the status file: one quoted line of the lane number, the title bar's lane label,
// the shooter's name and StartDatenOK, joined by " ; ". Written to a temporary file and
// renamed, so a reader never sees half a line. A failure is logged (group 15).
void StatusLogSchreiben();
// When set, StatusLogSchreiben calls it instead of writing (tests that count the writes).
inline void (*StatusLogSchreibenErsatz)() = nullptr;
// Path of the status file: program folder, "RUX-Status.log".
QString StatusLogDateiName();
// The bytes StatusLogSchreiben writes.
QByteArray StatusLogDaten();

} // namespace rux
