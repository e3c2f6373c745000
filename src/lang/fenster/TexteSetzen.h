#pragma once
// Window localisation: each routine puts the current language texts on its window.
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

// The same for the keys of one section (two sections that share a loader).
void AbschnittAufSteuerelemente(QWidget& f, const char* Abschnitt);

// The name of the control a key captions: its name, with the index for an array element.
QString SteuerelementName(const char* Steuerelement, int Index);

// The lane caption: the lane word of section Titelleiste, a blank and the lane number
// ("Linie 3"). The title bar, the shooter label, window titles and messages use this one.
QString LinienBeschriftung();

// The main display: the frame captions and headings of the results panel, the lane caption
// on the title bar's Linie and Schuetze, and the control panel's faces with their texts.
// The last step of every language load that found a file, and run by nothing else. A
// window of the three that is not loaded yet is left alone (it shows its design captions).
void Texte_Setzen_Anzeige();

// The notice window's button captions from the texts Bestaetigen and Abbrechen of
// section Hinweis. Called when the notice window loads and each time it is activated.
void Texte_Setzen_Hinweis();

// The main menu: font character set, window caption and the ten button captions from
// section Menu. Called when the menu loads and each time it is activated.
void Texte_Setzen_Menu();

// The print menu: window caption, frame and option captions and the two buttons from
// section Druckmenu. Run by the menu's load only: the menu is unloaded whenever it closes,
// so each opening shows the language loaded last. The printed texts of section Drucken
// are read by the printing code itself when it prints.
void Texte_Setzen_Druckmenu();

// The serial-link window: window caption and the captions of section frmMain. Run at its
// load and at every activation; the window is loaded hidden before the first language
// load, so its first activation brings the loaded texts. Its messages read their texts
// when they are shown.
void Texte_Setzen_frmMain();

// The operator code lock: font character set and window caption from section
// CodeSchloss. Called when the lock loads, is opened and comes back.
void Texte_Setzen_CodeSchloss();

// The double target-unit panel: window caption, for each side by its mode (ZORM0Mode,
// ZORM1Mode) the captions of its buttons and check box and which of the friend box and the
// foe button shows, and the close button. A side whose mode is neither 0 nor 1 keeps what
// it showed. Called when the panel loads and each time it is activated.
void Texte_Setzen_frmDZORM();

// The turning-target controller: window caption and the captions of Einstellung, Start,
// Stop and fraProgramm from section KX90PC. Called when the controller loads.
void Texte_Setzen_KX90PC();

// The turning-target programme editor: window caption, frame and button captions from
// section KX90PCSettings, and the two lists refilled with their texts (Einzel, Gemeinsam;
// Startx1, Startx2), none selected. Called when the editor loads.
void Texte_Setzen_KX90PCSettings();

// The programme selection: captions from section ProgrammAuswahl, the number block's
// delete and clear keys from their twins on the name keyboard. Called when the window
// loads and each time it is activated, before it enables or locks its choices.
void Texte_Setzen_Programm();

// The display options: captions from section Options, the reference-distance caption
// composed with the unit button's caption of that moment, and the dispersion-circle list
// refilled and showing the stored mode. Called when the window loads and each time it is
// activated.
void Texte_Setzen_Options();

// The shot editor: captions from section SchussSimulator (of the number pad only the
// clear key). Called when the window loads and each time it is activated.
void Texte_Setzen_SchussSimulator();

// The stored-results window: title and the two buttons from section LadenAlterDaten; the
// list keeps the entries the window gave it. Called when the window loads and each time
// it is activated.
void Texte_Setzen_LadenAlterDaten();

// The shot-counter window: captions from section SchussZaehler. Called each time the
// window is activated (not at its load).
void Texte_Setzen_frmSchussZaehler();

// The definition-file editor: window caption, frames, file-kind options and the 52 keys
// from section MultiEditor (key 43 one blank, key 47 captioned though hidden). The file
// list, the boxes and the field label keep their contents. Called as the last step of the
// editor's load and each time it is activated.
void Texte_Setzen_MultiEditor();

// The hit-display dialog: captions from section TrefferDarstellung, each result-value button
// the one text, a blank and its value. Called each time the dialog is activated (not at its
// load).
void Texte_Setzen_frmTrefferDarstellung();

// The prize-shooting settings: window caption, frame, code-lock box, the three connection
// options (none, QOR3100, TAVIMO from chkSeperat, chkQOR3100, chkTAVIMO) and the close
// button from section PreisschiessEinstellung; the tick and the chosen connection stay.
// Called each time the dialog is activated (not at its load).
void Texte_Setzen_frmPreisschiessenEinstellung();

// The manual target lift: window caption and the captions of Auf, Nieder and Schliessen
// from section KST. Called when the window loads and each time it is activated.
void Texte_Setzen_KST();

// The shooter-name keyboard: captions from section frmSchuetzenEingabe, keys 0 to 34 from
// their keys, the number block's delete and clear keys from their twins and its frame one
// blank; the digits and arrows keep theirs. Called when the window loads, each time it is
// activated and when it brings itself back after losing the focus.
void Texte_Setzen_frmSchuetzeEingabe();

// The competition buttons: window caption and the three command buttons from section
// frmPreisschiessen. Called when the window loads and each time it is activated.
void Texte_Setzen_frmPreisSchiessen();

// The competition choice: window caption, frame, "all" box and OK from section
// frmPreisWCheck. Called when the window loads and each time it is activated.
void Texte_Setzen_frmPreisWCheck();

} // namespace rux
