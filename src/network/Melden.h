#pragma once
// Announcements of the current definitions and the shooter to the result displays: each
// definition is written as a file into the display folder (AnzeigeNetzwerkPfad_Aktiv) and
// its name queued for display 1 (queue 1) and, with Anzeige2Aktivieren, display 2 (queue 4)
// in the NachrichtBauen form. Nothing happens while AnzeigeAktivieren is not 1.
namespace rux {

// "AKTHD<lane>.DEF" / "AKTHD<lane>-1.DEF", code 48.
void AktWettbewerbMelden();
// "AKTHW<lane>.DEF" / "AKTHW<lane>-1.DEF", code 49.
void AktWaffeMelden();
// "AKTHS<lane>.DEF" / "AKTHS<lane>-1.DEF", code 47.
void AktScheibeMelden();
// The shooter's name (AktuellerSchuetze), code 4; no file.
void SchuetzeMelden();

} // namespace rux
