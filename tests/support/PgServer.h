#pragma once
// A private PostgreSQL server for one test program: a fresh cluster in a temporary folder
// (initdb --no-sync, trust), listening only on a unix socket in that folder. Started on
// first use, stopped when the program ends (also after a failing test). As root (CI) the
// server runs as the account "postgres" through runuser: initdb refuses root.
//
// The superuser is "postgres" whoever runs it. Tests get a fresh database per test with
// NeueDatenbank.
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>

#include <cstdlib>
#include <grp.h>
#include <memory>
#include <pwd.h>
#include <unistd.h>

namespace ruxtest {

class PgServer {
public:
    static constexpr const char* BinOrdner = "/usr/lib/postgresql/15/bin";
    static constexpr int Port = 5432;

    // The server of this program; started on first call.
    static PgServer& Instanz()
    {
        static PgServer* s = [] {
            auto* p = new PgServer;
            p->starten();
            std::atexit([] { Instanz().stoppen(); });
            return p;
        }();
        return *s;
    }

    // Empty when the server runs; otherwise why not (binaries or driver missing, or the
    // start failed).
    const QString& Fehlt() const { return fehlt_; }
    // True when the binaries or the Qt driver are not installed: the tests skip. Any
    // other failure fails them.
    bool NichtInstalliert() const { return nichtInstalliert_; }

    QString SocketOrdner() const { return ordner_ ? ordner_->path() : QString(); }
    static QString Benutzer() { return QStringLiteral("postgres"); }

    // Drops the database Name (even with connections open) and creates it anew.
    QString NeueDatenbank(const QString& Name)
    {
        QString fehler;
        {
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), QStringLiteral("pg-verwaltung"));
            db.setHostName(SocketOrdner());
            db.setPort(Port);
            db.setUserName(Benutzer());
            db.setDatabaseName(QStringLiteral("postgres"));
            if (!db.open()) {
                fehler = db.lastError().text();
            } else {
                QString name = Name;
                name.replace(QLatin1Char('"'), QStringLiteral("\"\""));
                QSqlQuery q(db);
                if (!q.exec(QStringLiteral("DROP DATABASE IF EXISTS \"%1\" WITH (FORCE)").arg(name))
                    || !q.exec(QStringLiteral("CREATE DATABASE \"%1\"").arg(name)))
                    fehler = q.lastError().text();
            }
            db.close();
        }
        QSqlDatabase::removeDatabase(QStringLiteral("pg-verwaltung"));
        return fehler;
    }

    // Stops the server for good and removes its folder (the program's end).
    void Beenden() { stoppen(); }

    // Stops and starts the running server (a range whose server goes away and comes back).
    bool Stoppen() { return pgCtl({QStringLiteral("stop"), QStringLiteral("-m"), QStringLiteral("fast")}); }
    bool Starten() { return pgCtl(startArgumente()); }

private:
    static bool alsRoot() { return ::geteuid() == 0; }

    void starten()
    {
        if (!QFile::exists(QString::fromLatin1(BinOrdner) + QStringLiteral("/initdb"))) {
            nichtInstalliert_ = true;
            fehlt_ = QStringLiteral("PostgreSQL 15 is not installed (%1 missing)").arg(QString::fromLatin1(BinOrdner));
            return;
        }
        if (!QSqlDatabase::isDriverAvailable(QStringLiteral("QPSQL"))) {
            nichtInstalliert_ = true;
            fehlt_ = QStringLiteral("the Qt driver QPSQL is not installed (libqt6sql6-psql)");
            return;
        }
        ordner_ = std::make_unique<QTemporaryDir>(QDir::tempPath() + QStringLiteral("/rux-pg-XXXXXX"));
        if (!ordner_->isValid()) {
            fehlt_ = QStringLiteral("no temporary folder");
            return;
        }
        if (alsRoot()) {
            const passwd* pw = ::getpwnam("postgres");
            if (!pw || ::chown(QFile::encodeName(ordner_->path()).constData(), pw->pw_uid, pw->pw_gid) != 0) {
                fehlt_ = QStringLiteral("cannot hand the folder to the account postgres");
                return;
            }
        }
        QString ausgabe;
        if (!ausfuehren(QStringLiteral("initdb"),
                        {QStringLiteral("-D"), daten(), QStringLiteral("--no-sync"), QStringLiteral("-A"),
                         QStringLiteral("trust"), QStringLiteral("-U"), Benutzer(), QStringLiteral("-E"),
                         QStringLiteral("UTF8"), QStringLiteral("--locale=C")},
                        &ausgabe)) {
            fehlt_ = QStringLiteral("initdb failed: ") + ausgabe;
            return;
        }
        if (!pgCtl(startArgumente(), &ausgabe)) {
            fehlt_ = QStringLiteral("pg_ctl start failed: ") + ausgabe;
            return;
        }
        laeuft_ = true;
    }

    void stoppen()
    {
        if (laeuft_)
            pgCtl({QStringLiteral("stop"), QStringLiteral("-m"), QStringLiteral("immediate")});
        laeuft_ = false;
        ordner_.reset();
    }

    QString daten() const { return ordner_->path() + QStringLiteral("/daten"); }

    QStringList startArgumente() const
    {
        return {QStringLiteral("start"), QStringLiteral("-w"), QStringLiteral("-l"),
                ordner_->path() + QStringLiteral("/server.log"), QStringLiteral("-o"),
                QStringLiteral("-k %1 -c listen_addresses='' -p %2 -c fsync=off").arg(ordner_->path()).arg(Port)};
    }

    bool pgCtl(QStringList argumente, QString* ausgabe = nullptr)
    {
        argumente << QStringLiteral("-D") << daten();
        return ausfuehren(QStringLiteral("pg_ctl"), argumente, ausgabe);
    }

    bool ausfuehren(const QString& programm, const QStringList& argumente, QString* ausgabe)
    {
        QProcess p;
        p.setProcessChannelMode(QProcess::MergedChannels);
        const QString pfad = QString::fromLatin1(BinOrdner) + QLatin1Char('/') + programm;
        if (alsRoot())
            p.start(QStringLiteral("/usr/sbin/runuser"), QStringList{QStringLiteral("-u"), QStringLiteral("postgres"),
                                                                     QStringLiteral("--"), pfad}
                                                             + argumente);
        else
            p.start(pfad, argumente);
        const bool ok = p.waitForFinished(120000) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
        if (ausgabe)
            *ausgabe = QString::fromLocal8Bit(p.readAll());
        return ok;
    }

    std::unique_ptr<QTemporaryDir> ordner_;
    QString fehlt_;
    bool nichtInstalliert_ = false;
    bool laeuft_ = false;
};

} // namespace ruxtest
