#include "print/DruckKnopf.h"

#include "config/Einstellungen.h"
#include "panel/Bedienfeld.h"

namespace rux {

void DruckKnopfAktualisieren()
{
    // In this order: a DRUCK button that starts new targets does so with printing off.
    if (LinienEinstellungen.NeueScheibe != 0)
        Bedienfeld().Neue_Scheibe_Knopf();
    else if (LinienEinstellungen.DruckEin != 1)
        Bedienfeld().Druck_Knopf_Deaktiviert();
    else if (LinienEinstellungen.LinieX_Druckmenu == 1)
        Bedienfeld().DruckMenue_Knopf();
    else
        Bedienfeld().Druck_Knopf();
}

} // namespace rux
