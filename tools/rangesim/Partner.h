#pragma once
// The partner system of the database mode: it keeps the competition database, posts the
// lanes' one-digit commands (start data "1$<competition>$<pass>$<discipline>$<team>", ...)
// into their server slots and collects the shot records the lanes post as "HTreff..."
// messages into the result-server folder.
//
// The database is SQLite (the file Kampf.mdb in a folder) or PostgreSQL (database "Kampf"
// on a server), created from kampf.sql beside this file.
#include "rangesim/RangeSim.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

namespace rangesim {

struct DbAccess {
    QString driver = QStringLiteral("QSQLITE");  // or QPSQL
    QString folder;                              // QSQLITE: the folder of Kampf.mdb
    QString host;                                // QPSQL: server name or socket folder
    int port = -1;
    QString user;
    QString database = QStringLiteral("Kampf");
};

// The text of kampf.sql (the four tables).
QString kampfSql();

// Creates the tables of ddl in the database (SQLite: a new file; PostgreSQL: the database
// must exist). Empty when done, else the engine's error.
QString initDb(const DbAccess& access, const QString& ddl = kampfSql());
// The fixture rows: competition 12 with the shooters of pass numbers "345" (lane 1 in the
// range script), "346", "347"; discipline 7 ("Luftgewehr 40", weapon category 1, 40 shots in
// series of 10, one position). Empty when done, else the engine's error.
QString addFixtureRows(const DbAccess& access);
// Runs one statement with bound values; empty when done, else the engine's error.
QString execute(const DbAccess& access, const QString& sql, const QVariantList& values = {});
// The number of rows of a table; -1 when it cannot be read.
int countRows(const DbAccess& access, const QString& table);

// The lanes of the LinienAnmeldung rows, in order; false when the table cannot be read.
bool registeredLanes(const DbAccess& access, QList<int>* lanes);

// One shot record collected from a lane.
struct ShotRecord {
    QString name;  // slot name: "HTreff", lane, "P"/"M", "N", shot number
    QString text;  // the fourteen "$"-separated fields
};

class Partner {
public:
    explicit Partner(const QString& folder);
    // Posts a command into the lane's server slot (HServ<lane>).
    Result command(int lane, const QString& text);
    // Fetches every shot record waiting in the folder, in shot order (lane, kind, number).
    QList<ShotRecord> collectShots();
    // Fetches the lane's note slot (RIvuv<lane>: file notes, command-7 answers).
    std::optional<QString> note(int lane);

    QStringList log;

private:
    QString folder_;
};

} // namespace rangesim
