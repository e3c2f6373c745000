/*
 * Turns the outcome of a definition reader into what the user sees: a notice for a missing file,
 * and a target view that is zoomed anew or newly selected. The reader has to run first, since both
 * functions act on the DefLesung it returned.
 */
#include "config/DefMelden.h"

#include "config/Hinweis.h"
#include "lang/Sprache.h"
#include "shots/AutoZoom.h"
#include "target/Scheibe.h"

namespace rux {

void DefHinweisZeigen(const DefLesung& Lesung)
{
    if (Lesung.Ergebnis == DefLesung::Status::Fehlt)
        Hinweis().HinweisFenster(Lesung.Text, 1, Sprache.Hinweis.HW_WettbewerbLaden, 1, 0);
}

void ScheibeZeigen(const DefLesung& Lesung)
{
    switch (Lesung.Folge) {
    case DefLesung::Ansicht::Nichts:
        return;
    case DefLesung::Ansicht::ZielbildZoomen:
        Scheibe().mZielbildNeuLaden = -1;
        // The zoom and button steps are shared; the picture reload flag is the only difference.
        [[fallthrough]];
    case DefLesung::Ansicht::Zoomen:
        AutoZoomBerechnen(-1);
        Scheibe().KnoepfeBerrechnen();
        return;
    case DefLesung::Ansicht::Auswaehlen:
        Scheibe().ScheibenSelection(Lesung.Datei1, Lesung.Datei2, Lesung.Art);
        // The selection may name the target anew; the copy takes the name it leaves.
        if (Lesung.KopieNachAuswahl)
            AktScheibe.BezeichnungKopie = AktScheibe.Bezeichnung;
        return;
    }
}

} // namespace rux
