#pragma once
// The file mailbox through which the lane talks to every other station of the range (range
// server, result displays, card-reader station, turning-target group, competition partner).
//
// A slot is a data file <base>.nrt and a flag file <base>.ctl in a shared folder; it holds at
// most one message and is full exactly while the flag file exists. Both files of a post hold
// the same line: the text in double quotes, then CR LF, in the station code page. The poster
// writes and syncs the data file, then makes the flag appear complete by renaming a finished
// file (<base>.neu) onto <base>.ctl; a post that fails removes what it wrote, so a post is
// delivered once or not at all. The fetcher takes a message only when its data line is
// complete (closing quote, or line end) and the file's size held still while it was read,
// and deletes the flag file only after that. A data file over 1 MiB is no message: it is
// refused with a log line and its flag removed.
//
// Result codes: 0 done (also: channel disabled, nothing touched), 2 post: slot still full /
// fetch: nothing waiting, or nothing complete yet (the text keeps its value), 3 a file
// operation or lookup failed, 4 a direction the channel does not know.
#include <QString>
#include <cstdint>

namespace rux {

// Post Text into the slot at Basis (a local path without extension). The text goes out
// through AusgangText, so a double quote or a line end in it cannot cut the message short.
uint8_t NachrichtSchreiben(const QString& Text, const QString& Basis);
// Fetch the slot at Basis into Text.
uint8_t NachrichtLesen(QString& Text, const QString& Basis);

// The field a fetch takes from a data line: leading blanks skipped; a field that begins with
// a double quote runs to the next one (quotes dropped), any other to the first comma or the
// line end.
QString PostfachFeld(const QString& Zeile);

// ---- slot names --------------------------------------------------------------------------
// Prefix by direction and role, then the number(s) as plain decimal text.
// Role -1: this program serves the channel (group master); 2 (main channel only): "HAnz".
QString KanalName(const QString& Nummer, int Richtung, int Rolle);
QString KanalName(int32_t Nummer, int Richtung, int Rolle);
QString QvKanalName(int32_t Nummer, int Richtung, int Rolle);
QString TuwKanalName(int32_t Nummer, int Richtung, int Rolle);
QString HsKanalName(int32_t Stand, int32_t Linie, int Richtung, int Rolle);
QString VsKanalName(int32_t Stand, int32_t Linie, int Richtung, int Rolle);
QString VsKanalNameMinus1(int32_t Stand, int32_t Linie, int Richtung, int Rolle);

// ---- channel exchanges -------------------------------------------------------------------
// Aktiv not 1: 0 at once, no file touched, Text untouched. Otherwise post (directions 1, 3,
// 4; the group and card channels only 1) or fetch (2) in the slot named by the channel in
// Ordner (the stored form of the folder: mapped through platform::MapPath at every access).
// A post into the result-server folder while that is the program-folder fallback returns 2:
// the item waits for the configured folder instead of going where nobody fetches it.
uint8_t KanalAustausch(QString& Text, int32_t Nummer, uint8_t Aktiv, const QString& Ordner, int Richtung, int Rolle);
// "HTreff" slots of the database mode name the shot by a text ("5P3" ...).
uint8_t KanalAustausch(QString& Text, const QString& Nummer, uint8_t Aktiv, const QString& Ordner, int Richtung,
                       int Rolle);
uint8_t QvKanalAustausch(QString& Text, int32_t Nummer, uint8_t Aktiv, const QString& Ordner, int Richtung, int Rolle);
uint8_t TuwKanalAustausch(QString& Text, int32_t Nummer, uint8_t Aktiv, const QString& Ordner, int Richtung, int Rolle);
uint8_t HsKanalAustausch(QString& Text, int32_t Stand, int32_t Linie, uint8_t Aktiv, const QString& Ordner,
                         int Richtung, int Rolle);
uint8_t VsKanalAustausch(QString& Text, int32_t Stand, int32_t Linie, uint8_t Aktiv, const QString& Ordner,
                         int Richtung, int Rolle);
uint8_t VsKanalAustauschMinus1(QString& Text, int32_t Stand, int32_t Linie, uint8_t Aktiv, const QString& Ordner,
                               int Richtung, int Rolle);

// True while Ordner is the result-server folder's fallback: the working folder
// NetzwerkPfad_Aktiv was replaced by the program folder and differs from the stored
// NetzwerkPfad. Nobody fetches there.
bool NetzErsatzOrdner(const QString& Ordner);

// Local base path of a slot: the mapped folder, "/", the slot name.
QString PostfachBasis(const QString& Ordner, const QString& Name);

} // namespace rux
