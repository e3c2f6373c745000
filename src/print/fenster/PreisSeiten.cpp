/*
 * Prints the results numbered 1 to 30 that can be read into one document, each as a competition
 * title followed by its shot table; DruckKopf is set to 0 first, so the tables leave out their own
 * competition and class lines.
 */
#include "print/fenster/Ausdruck.h"

#include "config/Definitionen.h"
#include "config/Einstellungen.h"
#include "config/SchussDaten.h"
#include "extras/PreisSchiessen.h"
#include "platform/Paths.h"
#include "platform/drucker/Seitendrucker.h"
#include "print/DruckAuftrag.h"

namespace rux {

void PreisSeitenDrucken()
{
    LinienEinstellungen.DruckKopf = 0;
    DruckAuftrag().SeitenFussDrucken(0, 0);
    DruckAuftrag().SeitenKopfDrucken();
    for (int i = 1; i <= 30; ++i) {
        if (!PreisErgebnisLesen(i))
            continue;
        AktDaten = MatchDaten;
        PreisWettbewerbKopfSeite();
        // A variable is needed because the table takes it by reference and may lower it.
        int letzter = AktDaten.LetzterIndex();
        DruckAuftrag().SchussTabelleDrucken(AktDaten, 0, 0, letzter);
    }
    platform::Printer().EndDoc();
}

void PreisWettbewerbKopfSeite()
{
    platform::SeitendruckerModul& p = platform::Printer();
    DruckAuftrag().SeitenSchriftSetzen();
    platform::LetQueueRun();
    p.Print(QString());
    p.CurrentX = LinienEinstellungen.DruckXPos;
    p.Print(DefText(AktWettbewerb.Bezeichnung));
}

} // namespace rux
