#include "devices/Kontakttasten.h"

#include "app/Tastatur.h"

namespace rux {

namespace {
KontaktTastenZiel* ziel_ = nullptr;
}

void KontaktTasteGedrueckt(int16_t KeyCode)
{
    if (ziel_)
        ziel_->Gedrueckt(KeyCode);
    else
        TasteGedrueckt(KeyCode, 0);
}

void KontaktTasteLosgelassen(int16_t KeyCode)
{
    if (ziel_)
        ziel_->Losgelassen(KeyCode);
    else
        TasteLosgelassen(KeyCode, 0);
}

void SetKontaktTastenZiel(KontaktTastenZiel* ziel)
{
    ziel_ = ziel;
}

} // namespace rux
