/*
 * Plays the partner of the lanes on two separate paths: SQL on the competition database, and
 * messages through slots in a folder. Each database function opens a connection of its own through
 * one helper and reports by string, where empty means success; the row count and the lane list
 * turn that string into -1 or false. The Partner methods touch only the folder, using post and
 * fetch, and add the commands posted and shots collected to a log that grows until the caller
 * clears it.
 */
#include "rangesim/Partner.h"

#include <algorithm>

#include <QAtomicInt>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QUrl>

namespace rangesim {

namespace {

QAtomicInt connectionCount;

// Runs f on a connection of its own, closed and removed afterwards.
template <class F>
QString withDb(const DbAccess& a, bool create, F&& f)
{
    // addDatabase replaces a connection of the same name, so the counter gives each call its own:
    // rangesim-0, rangesim-1 and so on.
    const QString name = QStringLiteral("rangesim-%1").arg(connectionCount.fetchAndAddRelaxed(1));
    QString error;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(a.driver, name);
        if (a.driver == QLatin1String("QSQLITE")) {
            const QString file = a.folder + QStringLiteral("/") + a.database + QStringLiteral(".mdb");
            // The path is fully encoded so that a "?" or "#" in a folder name is not read as part
            // of the URI. With mode=rw a missing file is an error; only mode=rwc creates it.
            db.setDatabaseName(QUrl::fromLocalFile(file).toString(QUrl::FullyEncoded)
                               + (create ? QStringLiteral("?mode=rwc") : QStringLiteral("?mode=rw")));
            // The URI option makes SQLite honour the mode above; the timeout waits up to 5000 ms
            // for another process to release its lock.
            db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_URI;QSQLITE_BUSY_TIMEOUT=5000"));
        } else {
            db.setDatabaseName(a.database);
            if (!a.host.isEmpty())
                db.setHostName(a.host);
            if (a.port > 0)
                db.setPort(a.port);
            if (!a.user.isEmpty())
                db.setUserName(a.user);
            db.setConnectOptions(QStringLiteral("connect_timeout=5"));
        }
        if (!db.open())
            error = db.lastError().text();
        else
            error = f(db);
        db.close();
    }
    // Runs after the inner block has destroyed db, as Qt requires that no object or query still
    // uses the connection. So f must not let a query outlive it.
    QSqlDatabase::removeDatabase(name);
    return error;
}

QString run(QSqlDatabase& db, const QString& sql, const QVariantList& values)
{
    QSqlQuery q(db);
    // PostgreSQL prepares no DDL: a statement without values runs as it is.
    if (values.isEmpty())
        return q.exec(sql) ? QString() : q.lastError().text();
    if (!q.prepare(sql))
        return q.lastError().text();
    // Placeholders are bound by position from 0, so the values must stand in the order of the "?"
    // marks.
    for (int i = 0; i < values.size(); ++i)
        q.bindValue(i, values.at(i));
    return q.exec() ? QString() : q.lastError().text();
}

} // namespace

QString kampfSql()
{
    QFile f(QStringLiteral(RANGESIM_KAMPF_SQL));
    // An unreadable file gives an empty text, which initDb reports as an error before it opens a
    // database.
    if (!f.open(QIODevice::ReadOnly))
        return QString();
    return QString::fromUtf8(f.readAll());
}

QString initDb(const DbAccess& access, const QString& ddl)
{
    if (ddl.isEmpty())
        return QStringLiteral("kampf.sql is missing");
    return withDb(access, true, [&](QSqlDatabase& db) {
        // Statements end with ";" at the end of a line; "--" starts a comment line.
        QString statement;
        for (const QString& line : ddl.split(QLatin1Char('\n'))) {
            const QString t = line.trimmed();
            if (t.startsWith(QLatin1String("--")) || t.isEmpty())
                continue;
            // Lines are gathered until one ends with ";", so a CREATE TABLE spread over three
            // lines runs as one statement. A ";" inside a line does not split it.
            statement += line + QLatin1Char('\n');
            if (t.endsWith(QLatin1Char(';'))) {
                statement = statement.trimmed();
                statement.chop(1);
                const QString e = run(db, statement, {});
                // Stops at the first error. There is no transaction around the loop, so statements
                // that ran before it are not rolled back here.
                if (!e.isEmpty())
                    return e;
                statement.clear();
            }
        }
        return QString();
    });
}

QString execute(const DbAccess& access, const QString& sql, const QVariantList& values)
{
    return withDb(access, false, [&](QSqlDatabase& db) { return run(db, sql, values); });
}

QString addFixtureRows(const DbAccess& access)
{
    return withDb(access, false, [&](QSqlDatabase& db) {
        const QString shooter = QStringLiteral(
            "INSERT INTO \"WettkampfSchuetzen\" (\"WettkampfID\", \"Passnummer\", \"NachName\", \"VorName\", "
            "\"Geburtsdatum\", \"Geschlecht\", \"StartNummer\", \"TitelName\") VALUES (?, ?, ?, ?, ?, ?, ?, ?)");
        const QList<QVariantList> shooters{
            {12, QStringLiteral("345"), QStringLiteral("Huber"), QStringLiteral("Anna"), QDate(1990, 5, 1),
             QStringLiteral("W"), 101, QStringLiteral("Anna Huber")},
            {12, QStringLiteral("346"), QStringLiteral("Maier"), QStringLiteral("Bernd"), QDate(1985, 11, 23),
             QStringLiteral("M"), 102, QStringLiteral("Bernd Maier")},
            {12, QStringLiteral("347"), QStringLiteral("Schmid"), QStringLiteral("Clara"), QDate(2001, 2, 14),
             QStringLiteral("W"), 103, QStringLiteral("Clara Schmid")},
        };
        for (const QVariantList& s : shooters) {
            // SQLite keeps a date as ISO text, PostgreSQL as a date.
            QVariantList v = s;
            // Index 4 is Geburtsdatum in the column list above and must move with it. For SQLite,
            // QDate(1990, 5, 1) becomes "1990-05-01".
            if (db.driverName() == QLatin1String("QSQLITE"))
                v[4] = v[4].toDate().toString(Qt::ISODate);
            if (const QString e = run(db, shooter, v); !e.isEmpty())
                return e;
        }
        if (const QString e = run(db, QStringLiteral("INSERT INTO \"DisziplinWaffe\" (\"DisziplinID\", \"WaffengattungNr\") VALUES (?, ?)"), {7, 1});
            !e.isEmpty())
            return e;
        return run(db,
                   QStringLiteral("INSERT INTO \"Disziplin\" (\"DisziplinID\", \"Bezeichnung\", \"ProbeSchuesse\", "
                                  "\"ProbeZeit\", \"SchiessZeit\", \"Schusszahl\", \"Serienlaenge\", \"Wertung\", "
                                  "\"Stellungsanzahl\") VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                   {7, QStringLiteral("Luftgewehr 40"), 99, 15, 50, 40, 10, 1, 1});
    });
}

int countRows(const DbAccess& access, const QString& table)
{
    int n = -1;
    const QString e = withDb(access, false, [&](QSqlDatabase& db) {
        QSqlQuery q(db);
        QString quoted = table;
        // A table name cannot be bound as a value, so it is quoted as an identifier and quotes
        // inside it are doubled: a"b becomes "a""b".
        quoted.replace(QLatin1Char('"'), QStringLiteral("\"\""));
        if (!q.exec(QStringLiteral("SELECT COUNT(*) FROM \"%1\"").arg(quoted)) || !q.next())
            return q.lastError().text();
        n = q.value(0).toInt();
        return QString();
    });
    return e.isEmpty() ? n : -1;
}

bool registeredLanes(const DbAccess& access, QList<int>* lanes)
{
    // Cleared first, so lanes from an earlier call do not remain when the database cannot be
    // opened.
    lanes->clear();
    return withDb(access, false, [&](QSqlDatabase& db) {
               QSqlQuery q(db);
               if (!q.exec(QStringLiteral("SELECT \"Linie\" FROM \"LinienAnmeldung\" ORDER BY \"Linie\"")))
                   return q.lastError().text();
               while (q.next())
                   *lanes << q.value(0).toInt();
               return QString();
           })
        .isEmpty();
}

Partner::Partner(const QString& folder) : folder_(folder) {}

Result Partner::command(int lane, const QString& text)
{
    const Result r = post(folder_ + QLatin1Char('/') + serverToLane(lane), text);
    // Only a posted command is logged; on Busy or Failed the caller gets the result and the log
    // stays as it was.
    if (r == Result::Done)
        log << QStringLiteral("> %1 %2").arg(lane).arg(text);
    return r;
}

QList<ShotRecord> Partner::collectShots()
{
    QList<ShotRecord> out;
    // Lists flags, not data files, so a record whose flag is not yet set is left for a later call.
    QStringList flags = QDir(folder_).entryList({QStringLiteral("HTreff*.ctl")}, QDir::Files, QDir::Name);
    // In shot order: HTreff1MN2 before HTreff1MN10 (the number after the last "N").
    std::stable_sort(flags.begin(), flags.end(), [](const QString& a, const QString& b) {
        // Splits HTreff1MN2.ctl into the prefix HTreff1M and the rest 2.ctl. Different prefixes
        // compare as text, equal ones by number.
        const qsizetype na = a.lastIndexOf(QLatin1Char('N')), nb = b.lastIndexOf(QLatin1Char('N'));
        if (a.left(na) != b.left(nb))
            return a.left(na) < b.left(nb);
        // chopped(4) drops ".ctl" so that toInt sees digits only: 2 comes before 10, where plain
        // text order would put 10 first.
        return a.mid(na + 1).chopped(4).toInt() < b.mid(nb + 1).chopped(4).toInt();
    });
    for (const QString& flag : flags) {
        const QString name = flag.left(flag.size() - 4);
        QString text;
        // A record that cannot be fetched is skipped without an entry in the log, and the loop
        // goes on with the next.
        if (fetch(folder_ + QLatin1Char('/') + name, &text) == Result::Done) {
            out.append({name, text});
            log << QStringLiteral("< %1 %2").arg(name, text);
        }
    }
    return out;
}

std::optional<QString> Partner::note(int lane)
{
    QString text;
    // An empty slot and a failed fetch both give nullopt, while a note with empty text is still a
    // value. Notes are not logged.
    if (fetch(folder_ + QLatin1Char('/') + laneToServer(lane), &text) != Result::Done)
        return std::nullopt;
    return text;
}

} // namespace rangesim
