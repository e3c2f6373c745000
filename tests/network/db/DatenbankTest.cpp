// The competition database on both engines: a real SQLite file in the result-server folder
// and a private PostgreSQL server. Registration, loading shooter and discipline, the error
// numbers the lane tells apart, values that must stay values, and a server that goes away.
#include "support/Hinweise.h"
#include "network/NetzTestHilfe.h"
#include "support/PgServer.h"
#include "support/TestUhr.h"

#include "hitlink/fenster/frmMain.h"
#include "network/Datenbank.h"
#include "platform/Datenbank.h"
#include "rangesim/Partner.h"
#include "shots/Menu.h"

#include <QDate>
#include <QElapsedTimer>
#include <QPushButton>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>

using namespace rux;

namespace {

// Runs one set of database tests against a SQLite file and against a PostgreSQL server, with the
// engine as the test parameter. SetUp writes the engine's settings into platform.ini for the lane
// code and keeps matching access data in zugang_ for the rangesim helpers, so both sides work on
// the same database. The tests drive the lane through its timer tick, ServerBefehl, LinieAnmelden
// or the open and close calls, then look at global state, recorded message boxes, hints and log
// lines. That state is global, so SetUp puts the flags the tests rely on into a known position
// first.
enum class Engine { SQLite, PostgreSQL };

// Stops the program's PostgreSQL server at the end of the run.
class PgUmgebung : public ::testing::Environment {
public:
    void TearDown() override
    {
        // Without the flag, a run that selects only SQLite tests would create the server object
        // here just to end it.
        if (gestartet)
            ruxtest::PgServer::Instanz().Beenden();
    }
    // Static, because gtest owns the environment object and the fixture has to set the flag
    // without a pointer to it.
    static inline bool gestartet = false;
};
// Registered during static initialisation, which is before the tests start. gtest takes ownership,
// so nothing here deletes the object.
const auto* const pgUmgebung = ::testing::AddGlobalTestEnvironment(new PgUmgebung);

class DatenbankTest : public ruxtest::NetzTest, public ::testing::WithParamInterface<Engine> {
protected:
    void SetUp() override
    {
        // The base fixture has to run first: the next line reads its platform.ini, and the
        // engine's section is appended to that text.
        NetzTest::SetUp();
        QString ini = QString::fromUtf8(tmp.read(QStringLiteral("platform.ini")));
        if (GetParam() == Engine::SQLite) {
            zugang_.folder = tmp.file(QStringLiteral("erg"));
            ini += QStringLiteral("[Datenbank]\r\nTreiber=QSQLITE\r\n");
        } else {
            // Set before the server is asked for anything, so that TearDown of the environment
            // also ends a server whose start-up failed halfway.
            PgUmgebung::gestartet = true;
            ruxtest::PgServer& pg = ruxtest::PgServer::Instanz();
            // A missing installation skips the test, while a server that is installed but does not
            // run fails it below. Either way gtest leaves out the test body but still calls
            // TearDown, which therefore has to cope with a half-finished SetUp.
            if (pg.NichtInstalliert())
                GTEST_SKIP() << pg.Fehlt().toStdString();
            ASSERT_TRUE(pg.Fehlt().isEmpty()) << pg.Fehlt().toStdString();
            ASSERT_EQ(pg.NeueDatenbank(QStringLiteral("Kampf")), QString());
            zugang_.driver = QStringLiteral("QPSQL");
            zugang_.host = pg.SocketOrdner();
            zugang_.port = ruxtest::PgServer::Port;
            zugang_.user = ruxtest::PgServer::Benutzer();
            ini += QStringLiteral("[Datenbank]\r\nTreiber=QPSQL\r\nHost=%1\r\nPort=%2\r\nBenutzer=%3\r\n")
                       .arg(zugang_.host)
                       .arg(zugang_.port)
                       .arg(zugang_.user);
        }
        tmp.write(QStringLiteral("platform.ini"), ini.toUtf8());
        // The tables have to exist before the fixture rows go in. Both helpers return an error
        // text, and an empty one means success.
        ASSERT_EQ(rangesim::initDb(zugang_), QString());
        ASSERT_EQ(rangesim::addFixtureRows(zugang_), QString());

        LinienEinstellungenTyp& e = LinienEinstellungen;
        e.Modus = 0;
        e.VerbindungsArt = 0;
        StartPhase = 1;
        NetzwerkStatusAnzeigen();
        // The true value of these flags is -1, not 1; DatenbankOffen follows the same convention.
        ASSERT_EQ(DatenbankVerbunden, -1);
        // Emptied only after the network check, so that a box shown during preparation does not
        // count in a test.
        boxen.clear();
        // Records each box and answers it from the front of the queue; once the queue is empty the
        // answer is vbOK. With {vbRetry, vbCancel} the first box gets Retry, the second Cancel and
        // a third OK.
        MsgBoxAntwort = [this](const MsgBoxAufruf& b) {
            boxen.push_back(b);
            return antworten.empty() ? vbOK : [&] {
                const int a = antworten.front();
                antworten.erase(antworten.begin());
                return a;
            }();
        };
    }

    void TearDown() override
    {
        // The handler captures this fixture, so it must be gone before the fixture is destroyed.
        MsgBoxAntwort = nullptr;
        // Valid only after tabelleSperren. Closing the connection ends its open transaction and
        // with it the lock. The member is replaced by an empty object before removeDatabase,
        // because Qt complains about a connection that is removed while a copy of it still exists.
        if (sperre_.isValid()) {
            sperre_.close();
            sperre_ = QSqlDatabase();
            QSqlDatabase::removeDatabase(QStringLiteral("fremde-linie"));
        }
        NetzTest::TearDown();
    }

    // Calls the timer's handler directly, so a test decides when a tick happens and needs no event
    // loop.
    void tick() { ServerAbfrage_Timer(); }
    int anmeldungen() const { return rangesim::countRows(zugang_, QStringLiteral("LinienAnmeldung")); }

    // Another station holds a lock on the table until the test ends.
    void tabelleSperren(const QString& tabelle)
    {
        // A connection with a name of its own leaves Qt's default connection alone and makes the
        // lock come from a second session. An ASSERT in this helper returns only from the helper;
        // the calling test goes on.
        sperre_ = QSqlDatabase::addDatabase(zugang_.driver, QStringLiteral("fremde-linie"));
        if (GetParam() == Engine::SQLite) {
            sperre_.setDatabaseName(zugang_.folder + QStringLiteral("/Kampf.mdb"));
        } else {
            sperre_.setDatabaseName(QStringLiteral("Kampf"));
            sperre_.setHostName(zugang_.host);
            sperre_.setPort(zugang_.port);
            sperre_.setUserName(zugang_.user);
        }
        ASSERT_TRUE(sperre_.open()) << sperre_.lastError().text().toStdString();
        QSqlQuery q(sperre_);
        if (GetParam() == Engine::SQLite) {
            // Takes the lock at once, without waiting for a first write. It covers the whole
            // database file, so the table name plays no part on SQLite.
            ASSERT_TRUE(q.exec(QStringLiteral("BEGIN EXCLUSIVE"))) << q.lastError().text().toStdString();
        } else {
            ASSERT_TRUE(q.exec(QStringLiteral("BEGIN")));
            // PostgreSQL accepts LOCK TABLE only inside a transaction, hence the BEGIN before it.
            // This mode conflicts even with a plain SELECT, so readers are kept out as well as
            // writers.
            ASSERT_TRUE(q.exec(QStringLiteral("LOCK TABLE \"%1\" IN ACCESS EXCLUSIVE MODE").arg(tabelle)))
                << q.lastError().text().toStdString();
        }
    }

    void startDaten(const QString& text)
    {
        // ServerBefehl takes both arguments by reference and needs real variables. The result byte
        // is dropped, since the tests judge the outcome by the globals.
        uint8_t ergebnis = 0;
        QString t = text;
        ServerBefehl(ergebnis, t);
    }

    rangesim::DbAccess zugang_;
    std::vector<MsgBoxAufruf> boxen;
    std::vector<int> antworten;

private:
    QSqlDatabase sperre_;
};

TEST_P(DatenbankTest, FirstTickRegistersTheLaneAndDropsItsMessage)
{
    serverSchreibt(QStringLiteral("HServ7"), "\"3\"\r\n");
    tick();
    EXPECT_EQ(LinieAngemeldet, 1);
    EXPECT_EQ(anmeldungen(), 1);
    EXPECT_EQ(WettkampfLaeuft, 0) << "the message of the registering tick is stale";
    EXPECT_EQ(DatenbankOffen, 0) << "nothing stays open between ticks";
    EXPECT_EQ(neueHinweise(), 0);
    // Registered again (the lane went offline meanwhile): the duplicate counts as registered.
    LinieAngemeldet = 0;
    // The row of the first tick is still there, so this insert runs into a duplicate. The flag
    // must become 1 and not 9, with the count still at 1.
    tick();
    EXPECT_EQ(LinieAngemeldet, 1);
    EXPECT_EQ(anmeldungen(), 1);
    EXPECT_EQ(neueHinweise(), 0);
    EXPECT_TRUE(boxen.empty());
    // "0": the loop restores the network path, and the lane registers anew in the same tick.
    serverSchreibt(QStringLiteral("HServ7"), "\"0\"\r\n");
    tick();
    EXPECT_EQ(LinieAngemeldet, 1);
    EXPECT_EQ(anmeldungen(), 1);
    EXPECT_TRUE(logZeilen().contains(QStringLiteral("PELKO verworfen (Anmeldung): 0")));
}

TEST_P(DatenbankTest, LockedTableRefusesTheRegistration)
{
    tabelleSperren(QStringLiteral("LinienAnmeldung"));
    // The same kind of insert is first sent directly to see the raw result, DbGesperrt.
    // LinieAnmelden then has to turn a lock into 9, the value for a refused registration, and show
    // a hint.
    EXPECT_EQ(SqlAusfuehren(QStringLiteral("Kampf"),
                            QStringLiteral("INSERT INTO \"LinienAnmeldung\" (\"Linie\", \"StandNr\") VALUES (?, ?)"),
                            {7, 1}),
              platform::DbGesperrt);
    EXPECT_EQ(LinieAnmelden(), 9);
    EXPECT_EQ(ruxtest::LetzterHinweis().Titel, QStringLiteral("RUX Linienanmeldung"));
    EXPECT_EQ(ruxtest::LetzterHinweis().Text,
              QStringLiteral("Fehler bei Abfrage der Datenbank.\rVergeben Sie dieser Linie eine andere Nummer!"));
    EXPECT_TRUE(boxen.empty()) << "a lock is handed back without a box";
    EXPECT_EQ(DatenbankOffen, 0);
}

TEST_P(DatenbankTest, MissingTableAsksRetryOrCancel)
{
    ASSERT_EQ(rangesim::execute(zugang_, QStringLiteral("DROP TABLE \"LinienAnmeldung\"")), QString());
    // Retry runs the insert a second time against the table that is still missing, which brings
    // the second box; Cancel ends the loop. Two boxes therefore prove exactly one repetition.
    antworten = {vbRetry, vbCancel};
    EXPECT_EQ(LinieAnmelden(), 1) << "Cancel gives 0, which counts as registered";
    ASSERT_EQ(boxen.size(), 2u) << "Retry ran the statement again";
    EXPECT_EQ(boxen[0].Titel, QStringLiteral("Fehler beim Zugriff auf die Datenbank!"));
    // The low three bits of the value hold the button set; the mask leaves out an icon or other
    // flags added to it.
    EXPECT_EQ(boxen[0].Knoepfe & 7, vbRetryCancel);
    // The box text has three parts divided by carriage returns: the error code first and the
    // failed statement last.
    const QStringList zeilen = boxen[0].Text.split(QLatin1Char('\r'));
    ASSERT_EQ(zeilen.size(), 3);
    EXPECT_EQ(zeilen[0], GetParam() == Engine::SQLite ? QStringLiteral("1") : QStringLiteral("42P01"))
        << "the engine's own code";
    EXPECT_TRUE(zeilen[2].startsWith(QLatin1String("INSERT INTO \"LinienAnmeldung\"")));
    EXPECT_EQ(DatenbankOffen, 0);
}

TEST_P(DatenbankTest, StartDataLoadShooterAndDiscipline)
{
    // With 0 here, ServerBefehl would try to register the lane before anything else, as the outage
    // test below makes use of.
    LinieAngemeldet = 1;
    // The fields are divided by "$". After the leading 1 come competition 12, pass number 345,
    // discipline 7 and team 2; shooter and discipline are then looked up in the fixture rows.
    startDaten(QStringLiteral("1$12$345$7$2"));
    EXPECT_EQ(StartDatenOK, 1);
    EXPECT_EQ(AktWettbewerb.KennNummer.toString(), QStringLiteral("12"));
    EXPECT_EQ(Passnummer.toString(), QStringLiteral("345"));
    EXPECT_EQ(AktWettbewerb.DisziplinID.toString(), QStringLiteral("7"));
    EXPECT_EQ(MannschaftID.toString(), QStringLiteral("2"));
    EXPECT_EQ(NachName.toString(), QStringLiteral("Huber"));
    EXPECT_EQ(VorName.toString(), QStringLiteral("Anna"));
    EXPECT_EQ(Geburtsdatum, QVariant(QDate(1990, 5, 1))) << "a date on both engines";
    EXPECT_EQ(Geschlecht.toString(), QStringLiteral("W"));
    EXPECT_EQ(StartNummer.toInt(), 101);
    EXPECT_EQ(AktuellerSchuetze, QStringLiteral("Anna Huber"));
    EXPECT_EQ(AktWettbewerb.RegelNummer.toInt(), 1);
    EXPECT_EQ(AktWettbewerb.Bezeichnung.toString(), QStringLiteral("Luftgewehr 40"));
    EXPECT_EQ(DefZahl(AktWettbewerb.SchussZahl), 40);
    EXPECT_EQ(DefZahl(AktWettbewerb.Serienlaenge), 10);
    EXPECT_EQ(DefZahl(AktWettbewerb.GesamtSchussZahl), 40);
    EXPECT_EQ(DefZahl(AktWettbewerb.Stellung), 0);
    EXPECT_EQ(DatenbankOffen, 0);
    // The same start data again lock the programme instead of starting a new shooter.
    Menu().LadeAlteDaten->setEnabled(true);
    startDaten(QStringLiteral("1$12$345$7$2"));
    EXPECT_FALSE(Menu().LadeAlteDaten->isEnabled());
    EXPECT_EQ(ProgrammGesperrt, -1);
}

TEST_P(DatenbankTest, UnknownShooterKeepsTheFieldsAndUnknownDisciplineFails)
{
    LinieAngemeldet = 1;
    NachName = QStringLiteral("vorher");
    // No fixture row has pass number 999. An empty result is no error: the name keeps its marker
    // value, no box appears, and the discipline query still runs and sets StartDatenOK to 1.
    startDaten(QStringLiteral("1$12$999$7$2"));
    EXPECT_EQ(NachName.toString(), QStringLiteral("vorher"));
    EXPECT_EQ(StartDatenOK, 1) << "the discipline is still read";
    AktWettbewerb.Bezeichnung = QStringLiteral("alt");
    // Here the shooter exists and discipline 8 does not. StartDatenOK drops from 1 to 0, and the
    // old description stays instead of being blanked.
    startDaten(QStringLiteral("1$12$345$8$2"));
    EXPECT_EQ(StartDatenOK, 0);
    EXPECT_EQ(AktWettbewerb.Bezeichnung.toString(), QStringLiteral("alt"));
    EXPECT_TRUE(boxen.empty());
}

TEST_P(DatenbankTest, InjectionShapedPassNumbersAreOnlyValues)
{
    LinieAngemeldet = 1;
    const QStringList paesse{
        QStringLiteral("345' OR '1'='1"),
        QStringLiteral("345'; DROP TABLE \"WettkampfSchuetzen\"; --"),
        QStringLiteral("\" OR 1=1 --"),
        QStringLiteral("345\\'"),
    };
    // Each text would change the statement if it were pasted into the SQL: one matches every row,
    // one drops the table, others upset the quoting. As a bound value it is simply a pass number
    // nobody has, so the name stays "vorher". None of them may contain "$", which would shift the
    // fields of the start data.
    for (const QString& pass : paesse) {
        NachName = QStringLiteral("vorher");
        startDaten(QStringLiteral("1$12$") + pass + QStringLiteral("$7$2"));
        EXPECT_EQ(Passnummer.toString(), pass);
        EXPECT_EQ(NachName.toString(), QStringLiteral("vorher")) << pass.toStdString();
        EXPECT_EQ(StartDatenOK, 1) << pass.toStdString();
    }
    // The count also shows that the table is still there after the DROP text.
    EXPECT_EQ(rangesim::countRows(zugang_, QStringLiteral("WettkampfSchuetzen")), 3);
    EXPECT_TRUE(boxen.empty());
}

TEST_P(DatenbankTest, OpenFailureShowsOnceAndHoldsOffFurtherOpens)
{
    LinieAngemeldet = 0;
    // The database goes away (SQLite: the file; PostgreSQL: the server).
    if (GetParam() == Engine::SQLite)
        ASSERT_TRUE(QFile::rename(zugang_.folder + QStringLiteral("/Kampf.mdb"), zugang_.folder + QStringLiteral("/weg")));
    else
        ASSERT_TRUE(ruxtest::PgServer::Instanz().Stoppen());
    int64_t jetzt = 1000000;
    // The hold-off now follows jetzt and not real time, so the test can step over it without
    // waiting. The tick's duration below is still measured with a real clock.
    ruxtest::Uhr().MsQuelle([&] { return jetzt; });

    for (int i = 0; i < 3; ++i) {
        QElapsedTimer dauer;
        dauer.start();
        tick();
        EXPECT_LT(dauer.elapsed(), 2000) << "a tick stays short while the database is away";
        // Refused: the loop's network check shows the lane offline and clears the flag.
        EXPECT_EQ(ruxtest::LetzterHinweis().Titel, QStringLiteral("RUX Linienanmeldung")) << i;
        EXPECT_EQ(NetzOffline, 1) << i;
        EXPECT_EQ(LinieAngemeldet, 0) << i;
        jetzt += 1000;
    }
    // Three ticks at 1000000, 1001000 and 1002000 ms have failed, yet only the first one showed a
    // box.
    ASSERT_EQ(boxen.size(), 1u) << "one box per outage";
    EXPECT_TRUE(boxen[0].Text.startsWith(QStringLiteral("Fehler beim oeffnen der Datenbank!\r\r")));
    int fehlerZeilen = 0;
    for (const QString& z : logZeilen())
        fehlerZeilen += z.startsWith(QLatin1String("Datenbank: oeffnen")) ? 1 : 0;
    // Every failure is logged. A missing SQLite file also reads as "no database" in the
    // network check, so the loop stops trying until the file is back; a configured server
    // is tried in every tick.
    EXPECT_EQ(fehlerZeilen, GetParam() == Engine::SQLite ? 1 : 3);

    // Back: once the hold-off has passed, the lane registers again.
    if (GetParam() == Engine::SQLite)
        ASSERT_TRUE(QFile::rename(zugang_.folder + QStringLiteral("/weg"), zugang_.folder + QStringLiteral("/Kampf.mdb")));
    else
        ASSERT_TRUE(ruxtest::PgServer::Instanz().Starten());
    uint8_t r = 0;
    QString t;
    // The clock stands at 1003000 ms, still inside the hold-off, so the lane is refused although
    // the database is back.
    ServerBefehl(r, t);
    EXPECT_EQ(LinieAngemeldet, 9) << "still held off";
    // Cleared by hand, because a direct ServerBefehl call bypasses the loop's network check, which
    // resets the 9 after a refused tick. At 1013000 ms the open is tried again.
    LinieAngemeldet = 0;
    jetzt += 10000;
    ServerBefehl(r, t);
    EXPECT_EQ(LinieAngemeldet, 1);
    EXPECT_EQ(anmeldungen(), 1);
    EXPECT_EQ(boxen.size(), 1u);

    // The next outage is a new one: its first failure shows the box again.
    if (GetParam() == Engine::SQLite) {
        ASSERT_TRUE(QFile::rename(zugang_.folder + QStringLiteral("/Kampf.mdb"), zugang_.folder + QStringLiteral("/weg")));
    } else {
        ASSERT_TRUE(ruxtest::PgServer::Instanz().Stoppen());
    }
    LinieAngemeldet = 0;
    // The successful registration in between ended the first outage, so this failure counts as the
    // first of a new one and brings box number two.
    ServerBefehl(r, t);
    EXPECT_EQ(LinieAngemeldet, 9);
    EXPECT_EQ(boxen.size(), 2u);
    // The tests share one server, so it must be running again for those that follow.
    if (GetParam() == Engine::PostgreSQL) {
        ASSERT_TRUE(ruxtest::PgServer::Instanz().Starten());
    }
}

TEST_P(DatenbankTest, OpenDatabaseIsNotOpenedAgain)
{
    // Only the flag is set; no connection exists. If DatenbankOeffnen ignored the flag, it would
    // overwrite the marker in DatenbankDatei, as the second call after closing does.
    DatenbankOffen = -1;
    DatenbankDatei = QStringLiteral("unberuehrt");
    EXPECT_EQ(DatenbankOeffnen(QStringLiteral("Kampf")), QStringLiteral("Ok"));
    EXPECT_EQ(DatenbankDatei, QStringLiteral("unberuehrt"));
    DatenbankSchliessen();
    EXPECT_EQ(DatenbankOffen, 0);
    EXPECT_EQ(DatenbankOeffnen(QStringLiteral("Kampf")), QStringLiteral("Ok"));
    // The lane keeps its Windows-style path on both engines, even where a server and no file holds
    // the data.
    EXPECT_EQ(DatenbankDatei, QStringLiteral("N:\\ERG\\Kampf.mdb"));
    EXPECT_EQ(DatenbankOffen, -1);
    DatenbankSchliessen();
}

TEST_P(DatenbankTest, LockedQueryIsTriedAgainThenReported)
{
    LinieAngemeldet = 1;
    tabelleSperren(QStringLiteral("WettkampfSchuetzen"));
    NachName = QStringLiteral("vorher");
    startDaten(QStringLiteral("1$12$345$7$2"));
    EXPECT_EQ(NachName.toString(), QStringLiteral("vorher"));
    // PostgreSQL locks the one table; SQLite's exclusive lock holds the whole file.
    const bool sqlite = GetParam() == Engine::SQLite;
    // On PostgreSQL only the shooter query fails. On SQLite the later queries for the same start
    // data meet the lock too, which makes three boxes and leaves StartDatenOK at 0.
    ASSERT_EQ(boxen.size(), sqlite ? 3u : 1u);
    // A lock is reported with the same number on both engines, unlike the missing table, where the
    // engine's own code is shown.
    EXPECT_TRUE(boxen[0].Text.startsWith(QStringLiteral("3260\rBenachrichtigen Sie den Wettkampfleiter!\r\r")));
    EXPECT_EQ(StartDatenOK, sqlite ? 0 : 1) << "whether the discipline could be read";
}

TEST_P(DatenbankTest, PasswordFileOnlyItsOwnerMayRead)
{
    if (GetParam() == Engine::SQLite)
        GTEST_SKIP() << "a SQLite file has no account";
    const QString pw = tmp.file(QStringLiteral("kampf.pw"));
    tmp.write(QStringLiteral("kampf.pw"), "Sesam-17\n");
    QFile::setPermissions(pw, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadOther);
    // SetUp put the [Datenbank] section at the end of the file, so a line appended here belongs to
    // that section.
    tmp.write(QStringLiteral("platform.ini"),
              tmp.read(QStringLiteral("platform.ini")) + "PasswortDatei=" + pw.toUtf8() + "\r\n");
    EXPECT_EQ(LinieAnmelden(), 9);
    ASSERT_EQ(boxen.size(), 1u);
    bool zeileMitDatei = false;
    for (const QString& z : logZeilen()) {
        // The password must not reach the log, not even in the line that rejects its file; the box
        // text is checked for the same below.
        EXPECT_FALSE(z.contains(QStringLiteral("Sesam"))) << z.toStdString();
        zeileMitDatei = zeileMitDatei || z.contains(QStringLiteral("Passwortdatei fuer andere lesbar"));
    }
    EXPECT_TRUE(zeileMitDatei);
    EXPECT_FALSE(boxen[0].Text.contains(QStringLiteral("Sesam")));
    // Readable by its owner alone: taken (the private server trusts its socket anyway).
    QFile::setPermissions(pw, QFile::ReadOwner | QFile::WriteOwner);
    // This test does not move the clock, so the state left by the failed open is reset before the
    // second attempt.
    DatenbankZuruecksetzen();
    EXPECT_EQ(LinieAnmelden(), 1);
}

INSTANTIATE_TEST_SUITE_P(Engines, DatenbankTest, ::testing::Values(Engine::SQLite, Engine::PostgreSQL),
                         [](const ::testing::TestParamInfo<Engine>& i) {
                             // gtest accepts only letters, digits and underscores in these names,
                             // and they must be unique within the suite.
                             return i.param == Engine::SQLite ? std::string("SQLite") : std::string("PostgreSQL");
                         });

} // namespace
