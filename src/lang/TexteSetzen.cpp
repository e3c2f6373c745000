#include "lang/TexteSetzen.h"

#include "config/Fenster.h"
#include "config/Hinweis.h"
#include "lang/Sprache.h"

#include <QPushButton>

namespace rux {

void Texte_Setzen_Hinweis()
{
    Form* f = Hinweis().Fenster();
    if (!f)
        return;
    if (auto* ok = f->findChild<QPushButton*>(QStringLiteral("Bestaetigen")))
        ok->setText(Sprache.Bestaetigen);
    if (auto* abbruch = f->findChild<QPushButton*>(QStringLiteral("Abrechen")))
        abbruch->setText(Sprache.Abbrechen);
}

} // namespace rux
