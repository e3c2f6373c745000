#include "shots/Menu.h"

#include "config/Beenden.h"
#include "config/Einstellungen.h"
#include "config/Hinweis.h"
#include "lang/Sprache.h"
#include "network/Netzwerk.h"
#include "shots/MeldungZeigen.h"

namespace rux {

void ComputerAbschalten()
{
    Hinweis().HinweisFenster(Sprache.HinweisText_Menu_Shutdown, 1, Sprache.HinweisText_Menu_SDTitel, 2, 0);
    Hinweis().HinweisMeldung = 9;
    if (MeldungZeigen() == 1) {
        if (LinienEinstellungen.NetzOK == 1)
            DatenbankSchliessen();
        ProgrammBeenden();
    }
    Hinweis().HinweisMeldung = 0;
}

} // namespace rux
