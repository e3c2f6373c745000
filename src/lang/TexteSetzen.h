#pragma once
// Window localisation. Placeholder until the localisation is built: applies the texts of
// the windows built so far.
namespace rux {

// The notice window's button captions from the texts Bestaetigen and Abbrechen of
// section Hinweis. Called when the notice window loads and each time it is activated.
void Texte_Setzen_Hinweis();

} // namespace rux
