/*
 * Hands contact key presses and releases to one receiver, picked anew at each call: ziel_ when
 * set, otherwise verteiler_. With neither set, the key is dropped.
 */
#include "devices/Kontakttasten.h"

namespace rux {

namespace {
KontaktTastenZiel* ziel_ = nullptr;
KontaktTastenZiel* verteiler_ = nullptr;

KontaktTastenZiel* empfaenger()
{
    return ziel_ ? ziel_ : verteiler_;
}
} // namespace

void KontaktTasteGedrueckt(int16_t KeyCode)
{
    if (KontaktTastenZiel* z = empfaenger())
        z->Gedrueckt(KeyCode);
}

void KontaktTasteLosgelassen(int16_t KeyCode)
{
    if (KontaktTastenZiel* z = empfaenger())
        z->Losgelassen(KeyCode);
}

void SetKontaktTastenZiel(KontaktTastenZiel* ziel)
{
    ziel_ = ziel;
}

void SetKontaktTastenVerteiler(KontaktTastenZiel* verteiler)
{
    verteiler_ = verteiler;
}

} // namespace rux
