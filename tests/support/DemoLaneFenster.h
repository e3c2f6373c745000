#pragma once
// The lane's four main windows laid out on a screen of the given size, with the demo
// lane's language texts (or the language file SprachDatei): what the picture and fit tests
// look at.
#include "config/Einstellungen.h"
#include "lang/SpracheLaden.h"
#include "lang/fenster/TexteSetzen.h"
#include "panel/fenster/AnzeigeFenster.h"
#include "panel/Bedienfeld.h"
#include "panel/Titelleiste.h"
#include "config/Layout.h"

namespace ruxtest {

inline void DemoLaneFensterAufbauen(int Breite, int Hoehe, QString sprachDatei = QString())
{
    using namespace rux;
    if (sprachDatei.isEmpty())
        sprachDatei = QStringLiteral(RUX_SOURCE_DIR "/demo/Sprache_0.ini");
    Sprache_Laden(sprachDatei);
    LinienEinstellungen.LinienNummer = 1;
    LinienEinstellungen.Modus = 0;
    LinienEinstellungen.Ergebnis = 1;
    LinienEinstellungen.GrossAnzeige = 1;
    ArbeitsbereichSetzen(Bildschirm{Breite, Hoehe, 15, 15});
    LayoutBerechnen();
    Titelleiste();
    AnzeigeFensterLaden();
    Bedienfeld();
    Texte_Setzen_Anzeige();
    LayoutAnwenden();
}

} // namespace ruxtest
