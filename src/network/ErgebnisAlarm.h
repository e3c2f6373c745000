#pragma once
// What becomes of the lane's own result files (network/ErgebnisDatei.h, ErgebnisAblage::
// Eigen) when a write fails or a run ended in the middle of one. An own file is in place
// once it lasts: written, synced, put in place in one step and its folder synced; only
// then does a hit go on to be forwarded and reported.
#include <QString>

namespace rux {

// What a killed run or a power cut left beside the lane's own file (new versions never
// put in place, old versions never removed: platform::ReplacementLeftovers), looked at
// once per run and file, at the start before the file is read and before its first
// write: a finished new version that reads whole with ErgebnisLesen's reader and carries
// the file's shots and more after them (the same shooter and records) becomes the file;
// an old version, or a copy, holding nothing the file lacks, is removed; anything else is
// put aside as "<file>.unvollstaendig-<n>" (not read whole) or "<file>.abweichend-<n>"
// and logged, never deleted unread. Files outside the program folder are left alone.
void ErgebnisResteAufnehmen(const QString& Datei);

// A failed store of an own file is an alarm: a diagnosis line with the error, the notice
// "Der Schuss konnte nicht gespeichert werden!" with the file and the error, and the title
// bar's network lamp red, until every kept file is stored again. The file's newest bytes
// are kept in memory meanwhile, also past a slot change or a new record, written again
// with the next write of a result file and every 2 s, and once more when the program ends.
// A failed shared copy is silent, as before.
bool ErgebnisSpeicherAlarm();
// How many own files are kept in memory, unstored.
int ErgebnisUngespeichert();
// The network check has set the title bar's lamp: while the alarm is on, it shows red
// instead (the network state comes back with the end of the alarm).
void ErgebnisSpeicherAlarmLampe();
// Drops what is kept and ends the alarm (tests start from it).
void ErgebnisSpeicherZuruecksetzen();

} // namespace rux
