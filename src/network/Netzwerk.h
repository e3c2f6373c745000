#pragma once
// Station network link. Placeholder until the network link is built: carries the
// process-wide values the lane control reads.
#include <QString>
#include <QList>
#include <QVariant>
#include <cstdint>

namespace rux {

// Scoring variant set by server commands: 0, 1, 3, 4 or 5.
inline uint8_t WertungsVariante = 0;

// -1 while the programme was set from outside and the menu keys stay locked, 0 free.
inline int16_t ProgrammGesperrt = 0;

// 0 while the start-up runs, 1 once the start timer has completed it.
inline uint8_t StartPhase = 0;
// Server and database state: start data valid, competition running, ended by the server,
// lane registered in the database; all 0 from the start-up.
inline uint8_t StartDatenOK = 0;
inline uint8_t WettkampfLaeuft = 0;
inline uint8_t WettkampfBeendet = 0;
inline uint8_t LinieAngemeldet = 0;
// 0 = shots are posted as messages, not written as database rows.
inline int16_t DatenbankModus = 0;
// Network error counter; 0 from the start-up.
inline uint8_t NetzFehlerZaehler = 0;
// 1 = no results transfer; set by NetzwerkStatusAnzeigen.
inline uint8_t NetzOffline = 0;

// Checks the connection to the result-server folder and shows the lane caption and the
// online lamp of the title bar; does nothing while StartPhase is not 1.
// Placeholder: counts the calls and the calls that act.
inline int NetzwerkStatusAnzeigenAufrufe = 0;
inline int NetzwerkStatusAnzeigenWirksam = 0;
inline void NetzwerkStatusAnzeigen()
{
    ++NetzwerkStatusAnzeigenAufrufe;
    if (StartPhase != 1)
        return;
    ++NetzwerkStatusAnzeigenWirksam;
}

// Shooting time set by the range server: seconds since midnight at which the server
// started a countdown (0 = none) and the shooting time in seconds (0 = none).
inline double CountDownStart = 0;
inline double ServerSchiessZeit = 0;
// 1 = show the time-over notice once the remaining shooting time runs out; set by server
// commands, by applying a programme and by loading a stored series.
inline uint8_t SchiesszeitMeldung = 0;

// The shooter's name; the start timer sets the lane caption into it.
inline QString AktuellerSchuetze;

// ---- shooter identity (stored in the result data file as value items) -------------------
// Set by the start telegram, the database and server commands; an unset value is empty.
inline QVariant NachName;
inline QVariant VorName;
inline QVariant Geburtsdatum;
inline QVariant Geschlecht;
inline QVariant Passnummer;
inline QVariant StartNummer;
inline QVariant MannschaftID;

// 1 = the turning-target group folder exists (set by the network check).
inline uint8_t QvGruppenVerzOK = 0;

// ---- what the hit processing hands to the network link -----------------------------------
// Placeholders until the network link is built: each records what it receives.

// The result lines sent to the range server and the prize-shooting partner: the newest
// shot, the newest series, the total. Placeholder: counts the calls, returns an empty text.
inline int SchussZeileAufrufe = 0;
inline int SerienZeileAufrufe = 0;
inline int GesamtZeileAufrufe = 0;
inline QString SchussZeile() { ++SchussZeileAufrufe; return QString(); }
inline QString SerienZeile() { ++SerienZeileAufrufe; return QString(); }
inline QString GesamtZeile() { ++GesamtZeileAufrufe; return QString(); }

// Queues the shot, series and total lines for the range server ("20", "21", "22").
// Placeholder: counts the calls.
inline int ErgebnisseSendenAufrufe = 0;
inline void ErgebnisseSenden() { ++ErgebnisseSendenAufrufe; }

// Posts (Richtung 1) or fetches (2) a message through the lane's mailbox in Ordner; with
// Aktiv not 1 does nothing and returns 0. Placeholder: records the posts, returns 0.
struct KanalAustauschAufruf {
    QString Text;
    int32_t Nummer = 0;
    uint8_t Aktiv = 0;
    QString Ordner;
    int Richtung = 0;
    int Rolle = 0;
};
inline QList<KanalAustauschAufruf> KanalAustauschAufrufe;
inline uint8_t KanalAustausch(QString& Text, int32_t Nummer, uint8_t Aktiv, const QString& Ordner,
                              int Richtung, int Rolle)
{
    KanalAustauschAufrufe.append({Text, Nummer, Aktiv, Ordner, Richtung, Rolle});
    return 0;
}

// Stores the newest shot of AktDaten for the competition partner. Placeholder: counts.
inline int SchussSpeichernAufrufe = 0;
inline void SchussSpeichern() { ++SchussSpeichernAufrufe; }

// Closes the competition database when it is open; errors are ignored.
// Placeholder: counts the calls.
void DatenbankSchliessen();
inline int DatenbankSchliessenAufrufe = 0;

// Puts the records of this module back to their start values (tests start from them).
void NetzwerkZuruecksetzen();

} // namespace rux
