#pragma once
// The competition database through Qt SQL, in place of the Jet engine's object interface.
//
// platform.ini [Datenbank]:
//   Treiber        QSQLITE (default) or QPSQL
//   Host, Port     QPSQL: server name or socket folder, port (default: libpq's)
//   Benutzer       QPSQL: account (empty: libpq's default, the OS user)
//   PasswortDatei  QPSQL: a file readable by the lane's user only (mode 0600); its first line
//                  is the password. A file that others may read is refused.
//
// QSQLITE opens "<name>.mdb" in the given folder with mode=rw, so a missing file is an
// error and never a new empty database. QPSQL opens the database of that name on the
// server. Every wait is bounded, since all of this runs on the lane's one UI thread:
// SQLite waits at most 1 s for a lock; PostgreSQL connects within 2 s, waits at most 1 s
// for a lock and runs a statement at most 5 s.
//
// Statements take their values only as bound parameters ("?"), never pasted into the text.
#include <QList>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QString>
#include <QVariantList>

namespace rux::platform {

// The engine error numbers the lane tells apart.
inline constexpr int DbDoppelt = 3022;        // duplicate value in a unique index
inline constexpr int DbGesperrt = 3260;       // record or table locked by another user
inline constexpr int DbNichtLesbar = 3024;    // the database cannot be opened or read
inline constexpr int DbAndererFehler = 3000;  // anything else: see the engine's own code

struct DbFehler {
    int Nummer = 0;  // one of the numbers above, 0 = no error
    QString Code;    // the engine's own code (SQLite native number, PostgreSQL SQLSTATE)
    QString Text;    // the engine's description
};

// The engine's error code mapped onto the numbers above. Driver "QSQLITE" or "QPSQL";
// Code as Qt reports it (QSqlError::nativeErrorCode).
int DbFehlerNummer(const QString& Treiber, const QString& Code);

struct DbZugang {
    QString Treiber = QStringLiteral("QSQLITE");
    QString Host;
    int Port = -1;
    QString Benutzer;
    QString PasswortDatei;
};
// The access of platform.ini [Datenbank].
DbZugang DbZugangLesen();

// True when platform.ini names a database server (QPSQL) instead of the SQLite file.
bool DbServerKonfiguriert();

// The password of a password file: empty and false when the file cannot be read or may be
// read by others than its owner (then Grund says why; the password itself is never put in
// a report).
bool DbPasswortLesen(const QString& Datei, QString* Passwort, QString* Grund);

// One connection to the competition database; closed when it goes.
class DbVerbindung {
public:
    DbVerbindung();
    ~DbVerbindung();
    DbVerbindung(const DbVerbindung&) = delete;
    DbVerbindung& operator=(const DbVerbindung&) = delete;

    // Opens the database Name (SQLite: Ordner/Name.mdb) with the given access.
    bool Oeffnen(const DbZugang& Zugang, const QString& Ordner, const QString& Name, DbFehler* Fehler);
    void Schliessen();
    bool Offen() const;
    QString Treiber() const { return treiber_; }

    // Runs one statement with its bound values.
    bool Ausfuehren(const QString& Sql, const QVariantList& Werte, DbFehler* Fehler);
    // Runs one query with its bound values; every row it gives, in order.
    bool Abfragen(const QString& Sql, const QVariantList& Werte, QList<QSqlRecord>* Zeilen, DbFehler* Fehler);

private:
    bool ausfuehren(QSqlQuery& q, const QString& Sql, const QVariantList& Werte, DbFehler* Fehler);

    QString name_;
    QString treiber_;
};

} // namespace rux::platform
