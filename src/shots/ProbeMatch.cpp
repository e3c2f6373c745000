/*
 * Moves the lane between sighting and match and picks the button face that goes with the mode.
 * ProbeMatchUmschalten reads the flag in AktScheibe.Probe, brings the current record into or out
 * of AktDaten through ProbeDaten and MatchDaten, and then resets the zoom and the scoring block.
 * Setting the flag by itself moves no record, so ProbeSetzen and ProbeSetzenAuf leave AktDaten as
 * it is. The faces depend on the target kind and on Rechnerfunktion, with kind 4 also addressing
 * the KX90PC.
 */
#include "shots/ProbeMatch.h"

#include "config/Definitionen.h"
#include "config/Einstellungen.h"
#include "config/Ablauf.h"
#include "devices/KX90PC.h"
#include "hitlink/BahnLink.h"
#include "hitlink/Link.h"
#include "network/DutyList.h"
#include "config/Netzwerk.h"
#include "panel/Bedienfeld.h"
#include "platform/vb.h"
#include "shots/AutoZoom.h"
#include "config/SchussDaten.h"
#include "shots/SerienWerkzeuge.h"
#include "shots/Tabellen.h"
#include "shots/Zuruecksetzen.h"
#include "target/Scheibe.h"

#include <QString>
#include <algorithm>

namespace rux {

namespace {

int Art()
{
    return DefGanz(AktScheibe.ScheibenArt);
}

// The change from match to sighting is allowed when more match shots are due in a
// competition of several positions, when more are due and the current record stands at
// the end of a position while sighting is offered, or when sighting is offered and the
// current record holds no shot.
bool ZurueckZurProbeErlaubt()
{
    const double gesamt = DefZahl(AktWettbewerb.GesamtSchussZahl);
    const int stellungen = DefGanz(AktWettbewerb.StellungsAnzahl);
    const int schussZahl = DefGanz(AktWettbewerb.SchussZahl);
    const bool probeAngeboten = DefZahl(AktWettbewerb.ProbeSchuesse) >= 0;
    const bool mehrFaellig = gesamt > MatchDaten.Anzahl;
    const int anzahl = AktDaten.SchussAnzahl();
    // Several positions are enough on their own, even in the middle of one: the switch then fills
    // the rest of it.
    if (mehrFaellig && stellungen > 1)
        return true;
    // Without shots per position no record stands at the end of one.
    if (mehrFaellig && probeAngeboten && schussZahl >= 1 && anzahl % schussZahl == 0)
        return true;
    return probeAngeboten && anzahl < 1;
}

void ZoomZuruecksetzen()
{
    ZoomIndex = 0;
    AutoZoomBerechnen(-1);
}

} // namespace

bool ProbeAktiv()
{
    return DefWahr(AktScheibe.Probe);
}

void ProbeSetzenAuf(bool Probe)
{
    AktScheibe.Probe = Probe ? -1 : 0;
}

void ProbeSetzen()
{
    ProbeSetzenAuf(true);
    Bedienfeld().Match_Knopf();
}

void MatchKnopfSetzen()
{
    const int art = Art();
    const uint8_t rf = LinienEinstellungen.Rechnerfunktion;
    if (rf != 2 && art != 4) {
        Bedienfeld().Match_Knopf_Deaktiviert();
    } else if (rf == 0) {
        // Only kind 4 gets here, as the first test takes the others; kinds 1 and 6 show their own
        // faces below only when Rechnerfunktion is 2.
        KX90PC().Match_Knopf_Remote_Deaktiviert();
        Bedienfeld().KX90PC_Knopf();
    } else if (art == 1) {
        Bedienfeld().KST_Knopf();
    } else if (art == 6) {
        Bedienfeld().dZORM_Knopf();
    } else {
        Bedienfeld().Match_Knopf_Deaktiviert();
    }
}

void MatchKnopfAktivieren()
{
    const uint8_t rf = LinienEinstellungen.Rechnerfunktion;
    // On kind 4 a Rechnerfunktion above 2 leaves the face unchanged.
    if (Art() != 4) {
        Bedienfeld().Match_Knopf();
    } else if (rf == 0 || rf == 2) {
        KX90PC().Match_Knopf_Remote();
        Bedienfeld().KX90PC_Knopf();
    } else if (rf == 1) {
        Bedienfeld().Match_Knopf_Deaktiviert();
    }
}

void ProbeMatchUmschalten()
{
    const int stellungen = DefGanz(AktWettbewerb.StellungsAnzahl);
    const int schussZahl = DefGanz(AktWettbewerb.SchussZahl);

    if (ProbeAktiv()) {
        // Sighting changes to match.
        ProbeSetzenAuf(false);
        if (Art() != 4)
            Bedienfeld().Probe_Knopf();
        else
            KX90PC().Match_Knopf_Remote_Probe();
        // Positions count from 1: 20 match shots at 20 per position give 20 / 20 + 1 = position 2.
        if (stellungen > 1 && schussZahl >= 1)
            AktWettbewerb.Stellung = MatchDaten.SchussAnzahl() / schussZahl + 1;
        // Saved before AktDaten is overwritten below, or the sighting shots would be lost.
        ProbeDaten = AktDaten;
        if (WertungsVariante == 1) {
            AktDaten = MatchDaten;
        } else if (!MatchDaten.Leer()) {
            AktDaten = MatchDaten;
            TabellenFuellen();
            TabellenAnordnen();
        } else {
            AnzeigeTabellenLoeschen();
            KopieZuruecksetzen(MatchDaten);
            KopieZuruecksetzen(MatchDaten2);
            GestarteteSerien = 0;
            AktDaten = MatchDaten;
        }
        ZoomZuruecksetzen();
        BahnLink().PaperMovement = LinienEinstellungen.UmschaltVS;
    } else {
        // Match changes to sighting, where the competition allows it.
        if (!ZurueckZurProbeErlaubt()) {
            // A refusal changes no record, but the zoom, block start and message below still run.
            MatchKnopfSetzen();
        } else {
            if (!AktDaten.Leer() && stellungen > 1) {
                // The current position is closed with series fillers.
                const int laenge = DefGanz(AktWettbewerb.Serienlaenge);
                if (schussZahl >= 1 && laenge >= 1) {
                    // LetzterIndex counts from 0: with 23 shots, 20 per position and series of 10,
                    // 22 / 20 + 1 = 2 positions end at shot 40, so 4 series. A position already
                    // full at 20 shots gives 19 / 20 + 1 = 1 and stays at 20.
                    const int64_t bisPositionsEnde =
                        int64_t(AktDaten.LetzterIndex() / schussZahl + 1) * schussZahl;
                    GestarteteSerien = static_cast<int16_t>(std::min<int64_t>(bisPositionsEnde / laenge, 32767));
                }
                SerieAuffuellen();
                if (!ProbeAktiv())
                    MatchDaten = AktDaten;
            }
            // Set only after the fill, because SchussVerarbeiten files a shot under ProbeDaten or
            // MatchDaten by this flag.
            ProbeSetzenAuf(true);
            if (Art() != 4) {
                Bedienfeld().Match_Knopf();
            } else {
                KX90PC().Match_Knopf_Remote();
                const uint8_t rf = LinienEinstellungen.Rechnerfunktion;
                // On kind 4 this ends in the disabled face.
                if (rf == 1)
                    MatchKnopfSetzen();
                else if (rf == 0 || rf == 2)
                    Bedienfeld().KX90PC_Knopf();
            }
            AktDaten = ProbeDaten;
            TabellenFuellen();
            TabellenAnordnen();
        }
        ZoomZuruecksetzen();
    }

    // A scoring-key block starts afresh after every switch.
    WertungsBlockStart = static_cast<int16_t>(AktDaten.LetzterIndex());

    if (LinienEinstellungen.AnzeigeAktivieren == 1) {
        const QString f = ProbeAktiv() ? QStringLiteral("1") : QStringLiteral("0");
        DutyListAnfuegen(1, NachrichtBauen(1, LinienEinstellungen.Standnummer,
                                           LinienEinstellungen.LinienNummer, 2, f));
        DutyListAnfuegen(0, QStringLiteral("23") + f);
    }
}

void ProbeMatchZuruecksetzen()
{
    GestarteteSerien = 0;
}

} // namespace rux
