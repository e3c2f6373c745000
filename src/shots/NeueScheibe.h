#pragma once
// New target and new shooter: between two targets of one shooter, or two shooters, the
// lane forgets the shots on screen, moves on to a fresh result slot, rebuilds the target
// and announces its definitions. Every step goes on when an earlier one failed.
#include <QString>

namespace rux {

// Starts a new target with the selected programme (middle mouse button, key F5, server
// command 55). Acts only while the menu's "Programmauswahl" is enabled and HDAktNeuStart
// is 1; with HDAktNeuStartAbfrage 1 and saved shots it asks first and goes on only on OK.
void NeueScheibeStarten();

// Starts a new shooter sent by the range server (server commands 2 and 67). Acts only
// while the menu's "Laden alter Daten" is enabled; locks the menu keys, in the standard
// and simple remote modes with the first network kind clears the shots and takes the
// target and weapon of the rule number's competition file from the result-server folder,
// then advances the slot, writes its result file, switches to sighting, restarts the
// serial link and shows the four main windows.
void NeuerSchuetzeStart();

// The next result slot: SpeicherNummer + 1, 0 after ErgMax. The settings are saved at
// once, so that a crash cannot make the next start overwrite the newest results.
void NaechsteSpeicherNummer();

// The competition file of a rule number in folder: the first file (by name, letter case
// ignored) named <SprachNr>_hd_<rule>*.def, the rule's first "." replaced by "-" and
// trimmed. Empty when there is none, or when the rule would name anything but a bare
// file name inside folder.
QString RegelDateiSuchen(const QString& Ordner, const QString& RegelNummer, int SprachNr);

} // namespace rux
