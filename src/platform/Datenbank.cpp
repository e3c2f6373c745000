/*
 * Opens a SQLite or PostgreSQL database through Qt SQL and runs prepared statements on it. Oeffnen
 * registers a Qt connection under the object's own name, and later calls look it up by that name
 * instead of keeping a handle. Ausfuehren and Abfragen both go through the private ausfuehren,
 * which refuses to work until Oeffnen has succeeded. Engine errors end up in a DbFehler whose
 * number is the same for both drivers, so a caller can react to a duplicate or a lock without
 * knowing the engine.
 */
#include "platform/Datenbank.h"

#include "platform/Paths.h"

#include <QAtomicInt>
#include <QFile>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QUrl>

#include <sys/stat.h>

namespace rux::platform {

namespace {

// Gives each connection object its own number; Qt keeps connections in a process-wide list by
// name, where equal names would replace each other.
QAtomicInt verbindungZaehler;

bool istSqlite(const QString& treiber)
{
    return treiber.compare(QLatin1String("QSQLITE"), Qt::CaseInsensitive) == 0;
}

DbFehler fehlerAus(const QString& treiber, const QSqlError& e)
{
    DbFehler f;
    f.Code = e.nativeErrorCode();
    f.Nummer = DbFehlerNummer(treiber, f.Code);
    f.Text = e.text().trimmed();
    if (f.Text.isEmpty())
        f.Text = QStringLiteral("unbekannter Fehler");
    return f;
}

// The error target may be null; the caller then learns of the failure from the bool result alone.
void melden(DbFehler* ziel, const DbFehler& f)
{
    if (ziel)
        *ziel = f;
}

// Binds the values in order; a statement gets no text from outside.
bool vorbereiten(QSqlQuery& q, const QString& treiber, const QString& sql, const QVariantList& werte, DbFehler* fehler)
{
    // Has to be set before the statement runs. Abfragen only steps forward with next(), so the
    // driver need not keep rows for going back.
    q.setForwardOnly(true);
    // PostgreSQL prepares on the server: a table lock can already fail here.
    if (!q.prepare(sql)) {
        melden(fehler, fehlerAus(treiber, q.lastError()));
        return false;
    }
    for (int i = 0; i < werte.size(); ++i)
        q.bindValue(i, werte.at(i));
    return true;
}

} // namespace

int DbFehlerNummer(const QString& Treiber, const QString& Code)
{
    if (istSqlite(Treiber)) {
        bool zahl = false;
        const int n = Code.toInt(&zahl);
        // No code at all counts as a database that cannot be read; a code that is not a number is
        // only some other error.
        if (!zahl)
            return Code.isEmpty() ? DbNichtLesbar : DbAndererFehler;
        // Compared whole, before the mask below: 2067 & 0xff and 1555 & 0xff both give 19, the
        // code shared by all constraint failures, and the duplicate could no longer be told apart.
        if (n == 2067 || n == 1555)  // SQLITE_CONSTRAINT_UNIQUE, _PRIMARYKEY
            return DbDoppelt;
        // The low byte of an extended code is its primary code: 517 & 0xff is 5, so a special case
        // of busy still counts as locked.
        switch (n & 0xff) {
        case 5:   // SQLITE_BUSY
        case 6:   // SQLITE_LOCKED
            return DbGesperrt;
        case 14:  // SQLITE_CANTOPEN
        case 26:  // SQLITE_NOTADB
            return DbNichtLesbar;
        default:
            return DbAndererFehler;
        }
    }
    // PostgreSQL: SQLSTATEs; a connection that failed has none.
    if (Code.isEmpty())
        return DbNichtLesbar;
    if (Code == QLatin1String("23505"))
        return DbDoppelt;
    // 55P03 is a lock that was not available, 40P01 a deadlock that the server ended by aborting
    // this transaction.
    if (Code == QLatin1String("55P03") || Code == QLatin1String("40P01"))
        return DbGesperrt;
    // A connection lost on the way or a server shutting down: the database cannot be read.
    if (Code.startsWith(QLatin1String("08")) || Code == QLatin1String("57P01") || Code == QLatin1String("57P02")
        || Code == QLatin1String("57P03"))
        return DbNichtLesbar;
    return DbAndererFehler;
}

DbZugang DbZugangLesen()
{
    const QString abschnitt = QStringLiteral("Datenbank");
    DbZugang z;
    // Upper case because Qt looks drivers up by exact name: "qpsql" becomes "QPSQL". An empty
    // setting keeps the default of DbZugang.
    const QString treiber = PlatformSetting(abschnitt, QStringLiteral("Treiber")).trimmed().toUpper();
    if (!treiber.isEmpty())
        z.Treiber = treiber;
    z.Host = PlatformSetting(abschnitt, QStringLiteral("Host")).trimmed();
    bool zahl = false;
    const int port = PlatformSetting(abschnitt, QStringLiteral("Port")).trimmed().toInt(&zahl);
    // "abc", "0" and "-5" all become -1, and Oeffnen then sets no port.
    z.Port = zahl && port > 0 ? port : -1;
    z.Benutzer = PlatformSetting(abschnitt, QStringLiteral("Benutzer")).trimmed();
    z.PasswortDatei = PlatformSetting(abschnitt, QStringLiteral("PasswortDatei")).trimmed();
    return z;
}

bool DbServerKonfiguriert()
{
    return PlatformSetting(QStringLiteral("Datenbank"), QStringLiteral("Treiber")).trimmed().compare(
               QLatin1String("QPSQL"), Qt::CaseInsensitive)
        == 0;
}

bool DbPasswortLesen(const QString& Datei, QString* Passwort, QString* Grund)
{
    // Cleared first, so every failure below leaves an empty password.
    Passwort->clear();
    const QByteArray pfad = QFile::encodeName(Datei);
    struct stat st {};
    // stat follows links, so a link is judged by the file it points to; folders and devices are
    // refused.
    if (::stat(pfad.constData(), &st) != 0 || !S_ISREG(st.st_mode)) {
        *Grund = QStringLiteral("Passwortdatei fehlt: ") + Datei;
        return false;
    }
    // 077 covers the rights of group and others: 0640 & 077 is 040 and is refused, 0600 and 0400
    // give 0 and pass.
    if ((st.st_mode & 077) != 0) {
        *Grund = QStringLiteral("Passwortdatei fuer andere lesbar (Rechte 0%1, verlangt 0600): %2")
                     .arg(st.st_mode & 0777, 0, 8)
                     .arg(Datei);
        return false;
    }
    QFile f(Datei);
    if (!f.open(QIODevice::ReadOnly)) {
        *Grund = QStringLiteral("Passwortdatei nicht lesbar: ") + Datei;
        return false;
    }
    // A password is one short line; the file's size is checked before it is read.
    if (f.size() > 4096) {
        *Grund = QStringLiteral("Passwortdatei zu gross: ") + Datei;
        return false;
    }
    QByteArray zeile = f.readAll();
    const int ende = zeile.indexOf('\n');
    if (ende >= 0)
        zeile.truncate(ende);
    // Drops the rest of a Windows line end: "abc\r\n" gives "abc". Blanks stay, as they may belong
    // to the password.
    if (zeile.endsWith('\r'))
        zeile.chop(1);
    *Passwort = QString::fromUtf8(zeile);
    return true;
}

DbVerbindung::DbVerbindung() : name_(QStringLiteral("rux-db-%1").arg(verbindungZaehler.fetchAndAddRelaxed(1))) {}

DbVerbindung::~DbVerbindung()
{
    Schliessen();
}

bool DbVerbindung::Offen() const
{
    // contains() comes first because asking Qt for an unknown name logs a warning; false keeps the
    // question from opening a closed connection.
    return QSqlDatabase::contains(name_) && QSqlDatabase::database(name_, false).isOpen();
}

void DbVerbindung::Schliessen()
{
    if (!QSqlDatabase::contains(name_))
        return;
    {
        // The handle must be gone before removeDatabase, or Qt warns that the connection is still
        // in use; the inner block ends its life in time.
        QSqlDatabase db = QSqlDatabase::database(name_, false);
        db.close();
    }
    QSqlDatabase::removeDatabase(name_);
}

bool DbVerbindung::Oeffnen(const DbZugang& Zugang, const QString& Ordner, const QString& Name, DbFehler* Fehler)
{
    // The object reuses its one name, so an earlier connection has to go before a new one is
    // added.
    Schliessen();
    treiber_ = Zugang.Treiber;
    if (!QSqlDatabase::isDriverAvailable(treiber_)) {
        DbFehler f;
        f.Nummer = DbNichtLesbar;
        f.Text = QStringLiteral("Datenbanktreiber fehlt: ") + treiber_;
        melden(Fehler, f);
        return false;
    }
    QString passwort;
    if (!istSqlite(treiber_) && !Zugang.PasswortDatei.isEmpty()) {
        QString grund;
        if (!DbPasswortLesen(Zugang.PasswortDatei, &passwort, &grund)) {
            DbFehler f;
            f.Nummer = DbNichtLesbar;
            f.Text = grund;
            melden(Fehler, f);
            return false;
        }
    }
    bool offen = false;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(treiber_, name_);
        if (istSqlite(treiber_)) {
            const QString datei = Ordner + QLatin1Char('/') + Name + QStringLiteral(".mdb");
            // Encoded because the name is read as a URI: a '#' or '?' in the folder would
            // otherwise cut the path short. "a#b.mdb" becomes "a%23b.mdb".
            db.setDatabaseName(QUrl::fromLocalFile(datei).toString(QUrl::FullyEncoded) + QStringLiteral("?mode=rw"));
            // Without QSQLITE_OPEN_URI the "?mode=rw" would be taken as part of the file name.
            db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_URI;QSQLITE_BUSY_TIMEOUT=1000"));
        } else {
            db.setDatabaseName(Name);
            if (!Zugang.Host.isEmpty())
                db.setHostName(Zugang.Host);
            if (Zugang.Port > 0)
                db.setPort(Zugang.Port);
            if (!Zugang.Benutzer.isEmpty())
                db.setUserName(Zugang.Benutzer);
            if (!passwort.isEmpty())
                db.setPassword(passwort);
            // The lock limit is shorter than the statement limit, so waiting for a lock ends as
            // 55P03 and thus DbGesperrt, not as a cancelled statement.
            db.setConnectOptions(
                QStringLiteral("connect_timeout=2;options='-c lock_timeout=1000 -c statement_timeout=5000'"));
        }
        offen = db.open();
        if (!offen) {
            // The caller logs and shows the engine's text: a password never goes with it.
            DbFehler f = fehlerAus(treiber_, db.lastError());
            if (!passwort.isEmpty())
                f.Text.replace(passwort, QStringLiteral("***"));
            melden(Fehler, f);
        }
    }
    // A failed open still leaves the name registered. It is removed only here, after the block
    // above has released its handle.
    if (!offen) {
        Schliessen();
        return false;
    }
    return true;
}

bool DbVerbindung::ausfuehren(QSqlQuery& q, const QString& Sql, const QVariantList& Werte, DbFehler* Fehler)
{
    if (!Offen()) {
        melden(Fehler, DbFehler{DbNichtLesbar, QString(), QStringLiteral("Datenbank nicht offen")});
        return false;
    }
    q = QSqlQuery(QSqlDatabase::database(name_, false));
    if (!vorbereiten(q, treiber_, Sql, Werte, Fehler))
        return false;
    if (!q.exec()) {
        melden(Fehler, fehlerAus(treiber_, q.lastError()));
        return false;
    }
    return true;
}

bool DbVerbindung::Ausfuehren(const QString& Sql, const QVariantList& Werte, DbFehler* Fehler)
{
    QSqlQuery q;
    return ausfuehren(q, Sql, Werte, Fehler);
}

bool DbVerbindung::Abfragen(const QString& Sql, const QVariantList& Werte, QList<QSqlRecord>* Zeilen, DbFehler* Fehler)
{
    Zeilen->clear();
    QSqlQuery q;
    if (!ausfuehren(q, Sql, Werte, Fehler))
        return false;
    while (q.next())
        Zeilen->append(q.record());
    // next() returns false at the end and on an error alike; only lastError tells them apart. Rows
    // read before the error stay in Zeilen, so check the result first.
    if (q.lastError().isValid()) {
        melden(Fehler, fehlerAus(treiber_, q.lastError()));
        return false;
    }
    return true;
}

} // namespace rux::platform
