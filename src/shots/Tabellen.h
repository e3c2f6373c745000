#pragma once
// The results panel's contents from the current shot record AktDaten: the full shot list,
// the series view, the labels after a hit, the choice of the listed target of a
// two-target programme; the colour code of the operator bars and the locks of the menu
// keys "Laden alter Daten" and "Programmauswahl".
#include <cstdint>

namespace rux {

// Which target of a two-target universal programme is listed and drawn: 0 both, 1 first,
// 2 second.
inline int16_t ScheibenFilter = 0;

// Rebuilds the full list (Tabelle_Nummern, Tabelle_Ringe, Tabelle_Lage, Tabelle_Zeit)
// from AktDaten.
void TabellenFuellen();

// Shows the full list or the series view by the setting SerienAnzeige, fills the series
// view (the shots of the marked series, the series numbers and sums) and lets the panel
// arrange its controls.
void TabellenAnordnen();

// Refresh after a hit: NurAnzeige 0 = lists, labels, layout and target view (with the
// automatic zoom); any other value = the newest-row selection and the labels only.
// The full list is brought up to date row by row: while the panel still shows the rows
// written last under the same settings, only the rows whose shot changed are made again
// (after a hit, the new row and the rows whose best-shot mark moved); otherwise it is
// rebuilt. Either way it holds exactly the rows TabellenFuellen writes.
void AnzeigeAktualisieren(int16_t NurAnzeige);
// The results panel's part of it: everything but the target view's redraw (and the notice
// that follows it).
void AnzeigeTeilAktualisieren(int16_t NurAnzeige);
// The target view's part of it: the view redrawn (with the automatic zoom when it is on).
void ScheibeAktualisieren();
// The notice that ends it: the competition has not been started while the programme is
// locked for a networked lane.
void StartHinweisPruefen();

// Choice of the listed and drawn target of a two-target programme: Auswahl -1 cycles
// ScheibenFilter 0 -> 1 -> 2 -> 0 (AktScheibenIndex follows), 0 sets it to 1, 1 to 2;
// Neuaufbau 1 rebuilds the lists and redraws (and re-zooms) the universal target.
void ScheibeWaehlen(int16_t Auswahl, int16_t Neuaufbau);

// Windows colour value (0x00BBGGRR) of a colour number of the settings: 0 red, 1 blue,
// 2 yellow, 3 black, 4 white, 5 green; any other number red.
uint32_t FarbCode(uint8_t Farbe);

// "Laden alter Daten" disabled; "Programmauswahl" enabled only when ProgrammGesperrt is 0
// and the target kind is 4.
void MenuTastenSperren();
// Both keys enabled.
void MenuTastenFreigeben();
// MenuTastenFreigeben, then ProgrammGesperrt = 0.
void ProgrammFreigeben();

// Puts the records of this module back to their start values (tests start from them).
void TabellenZuruecksetzen();

} // namespace rux
