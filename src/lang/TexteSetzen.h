#pragma once
// Window localisation. Placeholder until the localisation is built: applies the texts of
// the windows built so far.
namespace rux {

// The notice window's button captions from the texts Bestaetigen and Abbrechen of
// section Hinweis. Called when the notice window loads and each time it is activated.
void Texte_Setzen_Hinweis();

// The main menu: font character set, window caption and the ten button captions from
// section Menu. Called when the menu loads and each time it is activated.
void Texte_Setzen_Menu();

// The operator code lock: font character set and window caption from section
// CodeSchloss. Called when the lock loads, is opened and comes back.
void Texte_Setzen_CodeSchloss();

} // namespace rux
