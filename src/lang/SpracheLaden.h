#pragma once
// The language load: reads the language file of the current language into the language
// texts (Sprache.h) and sets the language character set.
#include <QByteArray>
#include <QString>
#include <cstdint>

namespace rux::platform {
class ProfileFile;
}

namespace rux {

// Windows font character-set number of the language: 128 from the program's start until
// a language file names its own (key RUXCharset of section Zeichensatz). Qt draws Unicode,
// so it decides how bytes are decoded: a load makes its code page the station's.
inline uint8_t RUXCharset = 0;

// The station code page (the one every file of the lane is written and read in) becomes
// the code page of the Windows character set Zeichensatz (0 and 1: windows-1252).
void StationsCodePageSetzen(uint8_t Zeichensatz);
// Before the settings are read at start-up: the station code page of the language that
// rux.ini names, taken from that language file's character set; nothing changes when the
// file is missing or names none.
void StationsCodePageVorLaden();

// Program folder + "Sprache_<SprachNr>.ini", the file found without regard to letter case.
QString SprachDateiName();

// Loads the language file Pfad: a missing, empty or unreadable file (an empty one is
// deleted) changes nothing but a diagnosis line; when Pfad names no file of content the
// name is rebuilt from SprachNr first (and stored into Pfad). Otherwise RUXCharset is set
// from the file when it holds a whole number 0..255, every key of the 26 sections is read
// in the table's order (a missing key takes its German default), and the main display is
// localised. Runs to its end without letting the message queue run.
void Sprache_Laden(QString& Pfad);
// How the main display takes the texts at the end of a load: the window side sets it at
// start-up; without it the texts are loaded and nothing is shown.
void SprachAnzeigeSetzen(void (*TexteSetzenAnzeige)());

// The lane caption: the lane word of section Titelleiste, a blank and the lane number
// ("Linie 3"). The title bar, the shooter label, window titles and messages use this one.
QString LinienBeschriftung();

// The section loaders, in the load's order; each reads the keys of its section(s) from the
// opened language file (already set to the language's code page). Only Sprache_Laden
// calls them: the file is read once per load, not once per loader.
void Texte_Laden_Anzeige(const platform::ProfileFile& Datei);
void Texte_Laden_Bedienfeld(const platform::ProfileFile& Datei);
void Texte_Laden_CodeSchloss(const platform::ProfileFile& Datei);
void Texte_Laden_DBZugriff(const platform::ProfileFile& Datei);
void Texte_Laden_Drucken(const platform::ProfileFile& Datei);
void Texte_Laden_Druckmenu(const platform::ProfileFile& Datei);
void Texte_Laden_frmMain(const platform::ProfileFile& Datei);
void Texte_Laden_frmSchuetzenEingabe(const platform::ProfileFile& Datei);
void Texte_Laden_Hinweis(const platform::ProfileFile& Datei);
void Texte_Laden_KST(const platform::ProfileFile& Datei);
void Texte_Laden_dZORM(const platform::ProfileFile& Datei);
void Texte_Laden_LadenAlterDaten(const platform::ProfileFile& Datei);
void Texte_Laden_Menu(const platform::ProfileFile& Datei);
void Texte_Laden_MultiEditor(const platform::ProfileFile& Datei);
void Texte_Laden_Netzwerk(const platform::ProfileFile& Datei);
void Texte_Laden_frmDemos(const platform::ProfileFile& Datei);
void Texte_Laden_Options(const platform::ProfileFile& Datei);
void Texte_Laden_KX90PC(const platform::ProfileFile& Datei);
void Texte_Laden_KX90PCSettings(const platform::ProfileFile& Datei);
void Texte_Laden_frmPreisschiessen(const platform::ProfileFile& Datei);
void Texte_Laden_ProgrammAuswahl(const platform::ProfileFile& Datei);
void Texte_Laden_SchussSimulator(const platform::ProfileFile& Datei);
void Texte_Laden_Titelleiste(const platform::ProfileFile& Datei);
void Texte_Laden_TrefferDarstellung(const platform::ProfileFile& Datei);
void Texte_Laden_SchussZaehler(const platform::ProfileFile& Datei);
void Texte_Laden_PreisschiessEinstellung(const platform::ProfileFile& Datei);

// A complete language file of the German defaults: section Zeichensatz with RUXCharset=1,
// then every section with every key and its default, in the table's order; windows-1252,
// CRLF. A default with a blank at either end is quoted so that the read keeps the blank.
QByteArray SprachDateiMuster();

// Puts the records of this module back to their start values (tests start from them).
void SpracheLadenZuruecksetzen();

} // namespace rux
