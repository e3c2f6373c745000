#include "app/FensterAnschluss.h"

#include "app/Tastatur.h"
#include "devices/Kontakttasten.h"
#include "lang/SpracheLaden.h"
#include "lang/fenster/TexteSetzen.h"
#include "targetbus/fenster/FehlerBoxen.h"

namespace rux {

namespace {

// Keys from contacts go to the key dispatcher's key-down and key-up parts, shift state 0.
class TastaturVerteiler : public KontaktTastenZiel {
public:
    void Gedrueckt(int16_t KeyCode) override { TasteGedrueckt(KeyCode, 0); }
    void Losgelassen(int16_t KeyCode) override { TasteLosgelassen(KeyCode, 0); }
};

} // namespace

void FensterAnschliessen()
{
    static bool angeschlossen = false;
    if (angeschlossen)
        return;
    angeschlossen = true;
    FehlerBoxenAnschliessen();
    static TastaturVerteiler tastatur;
    SetKontaktTastenVerteiler(&tastatur);
    SprachAnzeigeSetzen(&Texte_Setzen_Anzeige);
}

} // namespace rux
