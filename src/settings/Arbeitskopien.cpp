/*
 * Fills the settings window's working copies from the settings record. The rows of the table go
 * first and apply the range functions defined here; the fields that need a rule of their own
 * follow.
 */
#include "settings/Arbeitskopien.h"

#include "platform/Paths.h"
#include "settings/Zeilen.h"

#include <QDir>

namespace rux {

uint8_t ShutdownImBereich(uint8_t wert)
{
    return wert > 5 ? 0 : wert;
}

uint8_t OnlineAnzeigeImBereich(uint8_t wert)
{
    return wert > 3 ? 0 : wert;
}

uint8_t VerbindungsArtImBereich(uint8_t wert)
{
    return wert > 2 ? 1 : wert;
}

// The mapped path serves only the existence test; the folder is returned as it was stored. Empty
// is tested first because QDir takes an empty path for the current directory.
QString VorhandenerOrdner(const QString& ordner)
{
    if (!ordner.isEmpty() && QDir(platform::MapPath(ordner)).exists())
        return ordner;
    return platform::ProgramFolder();
}

NetzwerkArbeitskopien ArbeitskopienAusEinstellungen(const LinienEinstellungenTyp& E)
{
    NetzwerkArbeitskopien K;
    ZeilenAusEinstellungen(E, K);
    // What no row holds.
    K.NetzwerkPfad = VorhandenerOrdner(E.NetzwerkPfad_Aktiv);
    K.AnzeigeNetzwerkPfad = VorhandenerOrdner(E.AnzeigeNetzwerkPfad_Aktiv);
    K.QVGruppenVerz = VorhandenerOrdner(E.QVGruppenVerz);
    K.SysOpCode = E.SysOpCode;
    // CamWin 2 sets both boxes, 1 only this one, and any other value neither.
    K.CamWinEin = (E.CamWin == 1 || E.CamWin == 2) ? 1 : 0;
    K.CamWinAutomatik = E.CamWin == 2 ? 1 : 0;
    K.BedienfeldFarbe = E.BedienfeldFarbe;
    K.BedienfeldFarbeBeimOeffnen = E.BedienfeldFarbe;
    // Print-key function: the print menu wins over the new target.
    K.Druckmenu = E.LinieX_Druckmenu == 1 ? 1 : 0;
    K.NeueScheibe = (!K.Druckmenu && E.NeueScheibe == 1) ? 1 : 0;
    return K;
}

} // namespace rux
