#pragma once
// Accepting the settings window ("Schliessen"): the working copies go back into the
// settings record, what a changed setting needs happens at once, the three dialogs of the
// tabs are read back, rux.ini is saved, and the lane is laid out and linked anew.
//
// Every step runs on its own: a step that fails is logged and the next one runs. A working
// copy whose value does not fit its setting's type leaves the setting as it was and leaves
// one diagnosis line naming the setting and the refused value (the operator code never
// converts, so it never appears there).
//
// The window calls the four parts in this order, closing itself between the third and
// the fourth.
#include "settings/Arbeitskopien.h"

#include <QString>
#include <cstdint>
#include <optional>

namespace rux {

// The number a text box holds (the station's decimal separator or a point); nothing for a
// text that is not a number.
std::optional<double> ZahlAusText(const QString& text);

// Writes every working copy back into LinienEinstellungen, in the accept's order, with the
// effects of the changed settings: a changed lane or stand number makes the lane register
// again; a changed display mode empties the results panel and the records; the card
// reader, the barcode scanner and the main-menu keys follow their settings; a changed
// language loads its file (a language file without usable content keeps the language and
// is logged); a changed panel colour reloads the button faces; a changed enlargement of
// the result lists rebuilds the results panel on an 800-pixel work area. Returns the
// display mode before the write. Needs no settings window.
uint8_t ArbeitskopienZurueckschreiben(const NetzwerkArbeitskopien& K);

// The hit-display, prize-shooting settings and shot-counter dialogs: what each loaded one
// holds goes into the record, then it is closed.
void DialogeZurueckschreiben();

// Saves rux.ini, shows the network state, lays the lane out for the new work area and
// mode, reloads the button faces, opens the camera window, carries out a change of the
// display mode, closes the turning-target windows of a slave, the programme selection,
// the lane-device windows and the serial link.
void UebernahmeAnwenden(uint8_t AlterModus);

// After the settings window has closed: the serial link comes back with the new settings,
// and a blocked lane shows its block picture.
void UebernahmeAbschliessen();

} // namespace rux
