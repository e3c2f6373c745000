#pragma once
// Window localisation: each routine puts the current language texts on its window.
#include "config/Platzhalter.h"

#include <QStringList>

class QComboBox;
class QWidget;

namespace rux {

// The texts of the list Liste of section Abschnitt, in item order (the table's list items).
QStringList ListenTexte(const char* Abschnitt, const char* Liste);

// Refills a list from language texts: clears it, adds the texts in their order and selects
// the item whose position is Auswahl (none when Auswahl is outside the list). The list's
// change handling does not run: the selection comes from the setting, not from the operator.
void ListeNeuFuellen(QComboBox& Liste, const QStringList& Texte, int Auswahl);

// Puts the texts of section loader Lader on window f: the window title and the caption of
// every control the table names (an element of a control array by its name with the index,
// "optSprache3"); buttons, check boxes, option buttons, labels and frames. Tab captions and
// list items are the window's own business. Vorgaben: the German defaults instead of the
// loaded texts (the design captions of a window that does not localise itself yet).
void TexteAufSteuerelemente(QWidget& f, int Lader, bool Vorgaben = false);

// The name of the control a key captions: its name, with the index for an array element.
QString SteuerelementName(const char* Steuerelement, int Index);

// The main display (results panel, title bar, control panel, target font): the last step
// of every language load that found a file. Does nothing until those windows are localised.
void Texte_Setzen_Anzeige();

// The notice window's button captions from the texts Bestaetigen and Abbrechen of
// section Hinweis. Called when the notice window loads and each time it is activated.
void Texte_Setzen_Hinweis();

// The main menu: font character set, window caption and the ten button captions from
// section Menu. Called when the menu loads and each time it is activated.
void Texte_Setzen_Menu();

// The operator code lock: font character set and window caption from section
// CodeSchloss. Called when the lock loads, is opened and comes back.
void Texte_Setzen_CodeSchloss();

// The programme selection: font character set, captions and list items from section
// ProgrammAuswahl. Called when the window loads and each time it is activated.
// Placeholder until the window's localisation is built: reports its calls.
inline void Texte_Setzen_Programm() { PlatzhalterGerufen("Texte_Setzen_Programm"); }

} // namespace rux
