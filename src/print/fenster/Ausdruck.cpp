#include "print/fenster/Ausdruck.h"

#include "config/Definitionen.h"
#include "config/Einstellungen.h"
#include "config/Hinweis.h"
#include "extras/fenster/frmPreisSchiessen.h"
#include "lang/Sprache.h"
#include "panel/Bedienfeld.h"
#include "platform/Paths.h"
#include "platform/drucker/Seitendrucker.h"
#include "print/fenster/ScheibenBild.h"
#include "print/fenster/Seiten.h"
#include "print/Streifendrucker.h"
#include "shots/MeldungZeigen.h"
#include "shots/ProbeMatch.h"
#include "config/SchussDaten.h"
#include "shots/SchussVerarbeiten.h"
#include "shots/Serien.h"
#include "shots/Tabellen.h"
#include "target/Scheibe.h"

#include <deque>
#include <utility>

namespace rux {

namespace {

// A printer error happened while the print action ran.
bool druckFehler = false;

// ProbeMatchDrucken runs, and the calls that came meanwhile.
bool probeMatchLaeuft = false;
std::deque<std::pair<int, bool>> probeMatchWartend;

bool SeitenDrucker()
{
    const uint8_t t = LinienEinstellungen.Druckertyp;
    return t == 2 || t == 3;
}

// The protocol on the strip printer: all prize competitions, or the current record.
void StreifenProtokoll()
{
    if (LinienEinstellungen.Modus == 3) {
        PreisStreifenDrucken();
    } else if (AktDaten.Index >= 0) {
        if (StreifenKopfDrucken())
            SerieStreifenDrucken();
    }
}

// The protocol on the page printer by DruckVolumen.
void SeitenProtokoll(bool mitSerienbildern)
{
    if (AktDaten.Index < 0)
        return;
    switch (LinienEinstellungen.DruckVolumen) {
    case 0:
        if (ProbeDaten.Index >= 0)
            ProbeMatchDrucken(0, mitSerienbildern);
        break;
    case 1:
        if (MatchDaten.Index >= 0)
            ProbeMatchDrucken(1, mitSerienbildern);
        break;
    case 2: ProbeMatchDrucken(2, mitSerienbildern); break;
    default: break;
    }
}

// After a swap of the current record: its mean and the results panel.
void AktDatenZeigen()
{
    if (AktDaten.Anzahl > 0) {
        MittelwertBerechnen();
        AnzeigeAktualisieren(0);
    }
}

// One part of ProbeMatchDrucken: the record Kopie of the mode istProbe printed through
// AktDaten, Sicherung keeping the current record while the lane is in the other mode.
void TeilDrucken(bool istProbe, SchussDaten& Kopie, SchussDaten& Sicherung, bool mitSerienbildern)
{
    const bool tauschen = ProbeAktiv() != istProbe;
    if (tauschen) {
        Sicherung = AktDaten;
        AktDaten = Kopie;
        AktDatenZeigen();
    }
    platform::LetQueueRun();
    if (AktDaten.Anzahl > 0 && Kopie.Anzahl > 0) {
        SeitenDrucken(istProbe ? -1 : 0, mitSerienbildern ? -1 : 0);
        platform::LetQueueRun();
    }
    if (tauschen) {
        AktDaten = Sicherung;
        AktDatenZeigen();
    }
}

void ProbeMatchAusfuehren(int scope, bool mitSerienbildern)
{
    // The swap and the pages between form one section no hit may enter.
    SchussZurueckhalten halten;
    if (scope == 0 || scope == 2)
        TeilDrucken(true, ProbeDaten, MatchDaten, mitSerienbildern);
    if (scope == 1 || scope == 2)
        TeilDrucken(false, MatchDaten, ProbeDaten, mitSerienbildern);
}

void WartendeProbeMatchDrucken()
{
    while (!probeMatchWartend.empty() && !probeMatchLaeuft) {
        if (SchussVerarbeitenLaeuft()) {
            NachSchussVerarbeitung(&WartendeProbeMatchDrucken);
            return;
        }
        const auto [scope, mit] = probeMatchWartend.front();
        probeMatchWartend.pop_front();
        ProbeMatchDrucken(scope, mit);
    }
}

} // namespace

void DruckerFehlerVermerken()
{
    if (AusdruckAktiv != 0)
        druckFehler = true;
}

void DruckerFehlerMelden()
{
    if (AusdruckAktiv != 0) {
        druckFehler = true;
        return;
    }
    Hinweis().HinweisFenster(Sprache.Hinweis.HW_Druckerfehler, 1, Sprache.Hinweis.HW_Achtung, 1, 0);
}

void AusdruckStarten()
{
    if (AusdruckAktiv != 0)
        return;
    AusdruckAktiv = 1;
    druckFehler = false;
    Bedienfeld().Druck_Knopf_Deaktiviert();

    switch (LinienEinstellungen.DruckArt) {
    case 0: ScheibenausdruckDrucken(); break;
    case 1: ProtokollDrucken(); break;
    case 2: ScheibeUndProtokollDrucken(); break;
    default: break;
    }

    // A print that failed must not look done.
    HinweisModul& h = Hinweis();
    h.HinweisMeldung = 10;
    if (druckFehler)
        h.HinweisFenster(Sprache.Hinweis.HW_Druckerfehler, 1, Sprache.Hinweis.HW_Achtung, 5, 0);
    else
        h.HinweisFenster(Sprache.Hinweis.HW_Ausdruck_Beendet, 2, Sprache.Hinweis.HW_Ausdruck, 5, 0);
    h.HinweisMeldung = 10;
    MeldungZeigen();

    Bedienfeld().Druck_Knopf_Laden();
    AusdruckAktiv = 0;
    druckFehler = false;
    Scheibe().Scheiben_Aufbau();
}

void ScheibenausdruckDrucken()
{
    // The target card always goes to the page printer, whatever Druckertyp says.
    platform::LetQueueRun();
    SeitenFussDrucken(1, 1);
    SeitenKopfDrucken();
    ScheibenBildDrucken();
}

void ProtokollDrucken()
{
    const uint8_t t = LinienEinstellungen.Druckertyp;
    if (t == 1) {
        StreifenProtokoll();
    } else if (SeitenDrucker()) {
        if (LinienEinstellungen.Modus == 3)
            PreisSeitenDrucken();
        else
            SeitenProtokoll(false);
    }
}

void ScheibeUndProtokollDrucken()
{
    const uint8_t t = LinienEinstellungen.Druckertyp;
    if (t == 1) {
        // The strip printer prints no target picture.
        StreifenProtokoll();
        return;
    }
    if (!SeitenDrucker())
        return;
    if (LinienEinstellungen.Modus == 3) {
        SeitenFussDrucken(1, 1);
        PreisSeitenDrucken();
        return;
    }
    const int art = DefGanz(AktScheibe.ScheibenArt);
    if (art == 2 || art == 7) {
        platform::LetQueueRun();
        SeitenFussDrucken(1, 1);
        ScheibeMitProtokollDrucken();
        return;
    }
    SeitenProtokoll(true);
}

void ProbeMatchDrucken(int scope, bool mitSerienbildern)
{
    if (probeMatchLaeuft || SchussVerarbeitenLaeuft()) {
        probeMatchWartend.emplace_back(scope, mitSerienbildern);
        if (!probeMatchLaeuft)
            NachSchussVerarbeitung(&WartendeProbeMatchDrucken);
        return;
    }
    probeMatchLaeuft = true;
    ProbeMatchAusfuehren(scope, mitSerienbildern);
    probeMatchLaeuft = false;
    WartendeProbeMatchDrucken();
}

void AusdruckZuruecksetzen()
{
    AusdruckAktiv = 0;
    druckFehler = false;
    probeMatchLaeuft = false;
    probeMatchWartend.clear();
    platform::Printer().KillDoc();
}

} // namespace rux
