/*
 * Returns the process-wide flags, countdown values and shooter identity to the values they are
 * declared with, after calling the result module's own reset.
 */
#include "config/Netzwerk.h"

#include "network/ErgebnisAlarm.h"

namespace rux {

void NetzwerkZuruecksetzen()
{
    ErgebnisSpeicherZuruecksetzen();
    WertungsVariante = 0;
    RangPlatz = 0;
    ProgrammGesperrt = 0;
    // While this is 0, NetzwerkStatusAnzeigen does nothing and returns 0.
    StartPhase = 0;
    StartDatenOK = 0;
    WettkampfLaeuft = 0;
    WettkampfBeendet = 0;
    LinieAngemeldet = 0;
    DatenbankModus = 0;
    NetzFehlerZaehler = 0;
    NetzOffline = 0;
    CountDownStart = 0;
    ServerSchiessZeit = 0;
    SchiesszeitMeldung = 0;
    AktuellerSchuetze = QString{};
    NachName = QVariant{};
    VorName = QVariant{};
    Geburtsdatum = QVariant{};
    Geschlecht = QVariant{};
    Passnummer = QVariant{};
    StartNummer = QVariant{};
    MannschaftID = QVariant{};
    QvGruppenVerzOK = 0;
    ServerErreicht = 0;
    NetzVerbunden = 0;
    DatenbankVerbunden = 0;
    // Only the flag changes here; closing the database is left to DatenbankSchliessen.
    DatenbankOffen = 0;
    AnzeigeVerbunden = 0;
    KartenLeserVerbunden = 0;
    QvGruppeVerbunden = 0;
}

} // namespace rux
