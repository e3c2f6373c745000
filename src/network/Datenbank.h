#pragma once
// The lane's access to the competition database "Kampf" in the partner-system mode:
// opening and closing, executing a statement, opening a query, the lane's registration
// and loading the shooter and the discipline the start data name. Each operation opens
// the database, works and closes it again; nothing stays open between two polling ticks.
//
// The engine is chosen in platform.ini [Datenbank] (platform/Datenbank.h): SQLite on the
// file Kampf.mdb in the working result-server folder, or PostgreSQL for a range whose
// lanes share one server. Values enter statements only as bound parameters.
//
// Waits are bounded (everything runs on the UI thread): one open attempt; after a failed
// open, further opens fail at once for 10 s. A failed open shows its box once per outage
// (again only after an open has succeeded); every failure is logged in group 15.
#include <QList>
#include <QSqlRecord>
#include <QString>
#include <QVariantList>
#include <cstdint>

namespace rux {

// Full path of the database as the lane names it: NetzwerkPfad_Aktiv, "\", name, ".mdb".
inline QString DatenbankDatei;
// The rows of the last query (AbfrageOeffnen); its current row is the first.
inline QList<QSqlRecord> AbfrageErgebnis;

// "Ok" when the database is open (also when it was open already), "" when opening failed.
QString DatenbankOeffnen(const QString& Name);
// DatenbankSchliessen() is declared with the network state (config/Netzwerk.h).

// Executes one statement with its bound values: 0, or the engine error number 3022
// (duplicate) or 3260 (locked); 3024 when the database could not be opened. Any other
// error asks Retry or Cancel (Cancel: 0).
int SqlAusfuehren(const QString& Name, const QString& Sql, const QVariantList& Werte = {});
// Opens a query on the open database into AbfrageErgebnis: 0 with at least one row, 1 with
// none, an engine error number when it failed (a lock is tried again three times).
int AbfrageOeffnen(const QString& Sql, const QVariantList& Werte = {});

// Registers the lane (LinienNummer, Standnummer) in LinienAnmeldung: 1 registered (also
// when it was registered already), 9 refused (with a notice).
uint8_t LinieAnmelden();
// Loads the shooter (AktWettbewerb.KennNummer, Passnummer) and the discipline
// (AktWettbewerb.DisziplinID): 1 when the discipline was found, else 0. The ids must be
// whole numbers above 0 (StartDatenLesen checks them).
uint8_t SchuetzeLaden();

// Reads the start data of command 1 ("1$<competition>$<pass>$<discipline>$<team...>")
// into AktWettbewerb.KennNummer, Passnummer, AktWettbewerb.DisziplinID and MannschaftID and
// loads the shooter when both ids are above 0 and the pass number is not "0": 1 when the
// discipline was loaded, else 0. Fewer than four "$" or an id that is not a number throw
// std::runtime_error; the fields cut before keep their new values.
uint8_t StartDatenLesen(const QString& Text);

// Back to the start values (tests start from them): closed, no outage remembered.
void DatenbankZuruecksetzen();

} // namespace rux
