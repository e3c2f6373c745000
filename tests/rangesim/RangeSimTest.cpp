// The lane's network link against the range simulator: a server thread posts 500 numbered
// commands as fast as the slot empties (the data file written in slow pieces, the flag
// last) while the lane polls every 10 ms; the lane's items reach the server once and in
// order; a slot nobody empties loses nothing; the display reads the announced files.
#include "network/NetzTestHilfe.h"

#include "config/Definitionen.h"
#include "network/Melden.h"
#include "rangesim/RangeSim.h"
#include "support/Warten.h"

#include <QObject>

#include <atomic>
#include <mutex>
#include <thread>

using namespace rux;

namespace {

// Fixture for the lane's side of the link. It listens to the diagnosis log and keeps each received
// command, so a test compares what the lane took with what the simulator posted. The poll timer is
// stopped in SetUp: a test either calls ServerAbfrage_Timer itself or restarts the timer at its
// own pace.
class RangeSimTest : public ruxtest::NetzTest {
protected:
    void SetUp() override
    {
        NetzTest::SetUp();
        StartPhase = 1;
        NetzwerkStatusAnzeigen();
        // The link has to be up before a test queues or polls; -1 is the connected state here.
        ASSERT_EQ(NetzVerbunden, -1);
        Menu().ServerAbfrage.stop();
        // The prefix "NETZ empf.: " is 12 characters long, so mid(12) leaves the bare command.
        // Other log lines are ignored.
        verbindung_ = QObject::connect(&Diagnose(), &DiagnoseLog::Angefuegt, [this](bool) {
            const QString z = logZeilen().last();
            if (z.startsWith(QLatin1String("NETZ empf.: ")))
                empfangen << z.mid(12);
        });
    }
    void TearDown() override
    {
        // The lambda holds this fixture's pointer, so it must be cut off before the fixture goes;
        // a later log line would otherwise write into a dead list.
        QObject::disconnect(verbindung_);
        Menu().ServerAbfrage.stop();
        NetzTest::TearDown();
    }
    // A command that shows when it arrives torn: its number twice and a tail of its own length.
    static QString befehl(int n)
    {
        // For n = 100 this gives "83 0100 xxx 100 ende 0100": 100 % 97 = 3 letters x, and the
        // first arg fills both places of %1. The length changes from one command to the next, so
        // remains of a longer one would show.
        return QStringLiteral("83 %1 %2 %3 ende %1").arg(n, 4, 10, QLatin1Char('0')).arg(QString(n % 97, QLatin1Char('x'))).arg(n);
    }

    QStringList empfangen;

private:
    QMetaObject::Connection verbindung_;
};

TEST_F(RangeSimTest, FiveHundredCommandsAndItemsEachOnceInOrder)
{
    constexpr int N = 500;
    // All items are queued before the server starts, so both directions are busy at once.
    for (int n = 0; n < N; ++n)
        DutyListAnfuegen(0, QStringLiteral("20item %1").arg(n));

    std::atomic<bool> fertig{false};
    std::atomic<bool> fehler{false};
    // Guards antworten between the two threads. The server's loop condition reads its size without
    // the lock, which is sound because that thread alone appends.
    std::mutex m;
    QStringList antworten;
    std::thread server([&] {
        rangesim::Server s(tmp.file(QStringLiteral("erg")), 7);
        const rangesim::WriteStyle langsam{16, 200};
        int n = 0;
        while (!fertig && (n < N || antworten.size() < N)) {
            if (n < N) {
                // The number moves on only after Done. With every other result the same command is
                // tried again in the next round, so none is skipped.
                const rangesim::Result r = s.command(befehl(n), langsam);
                if (r == rangesim::Result::Done)
                    ++n;
                else if (r == rangesim::Result::Failed)
                    fehler = true;
            }
            while (const auto a = s.reply()) {
                std::lock_guard<std::mutex> lock(m);
                antworten << *a;
            }
            std::this_thread::sleep_for(std::chrono::microseconds(300));
        }
    });

    Menu().ServerAbfrage.setInterval(10);
    Menu().ServerAbfrage.start();
    const bool alles = ruxtest::WartenBis(
        [&] {
            std::lock_guard<std::mutex> lock(m);
            return empfangen.size() >= N && antworten.size() >= N;
        },
        120000, 5);
    // Stopping and joining come before the first ASSERT, which returns from the test: destroying a
    // thread that is still joinable would terminate the program. After the join the lists can be
    // read without the mutex.
    fertig = true;
    server.join();
    Menu().ServerAbfrage.stop();
    ASSERT_TRUE(alles) << empfangen.size() << " commands, " << antworten.size() << " items";
    EXPECT_FALSE(fehler);

    // The wait accepts N or more; the exact size is what reveals a command received twice.
    ASSERT_EQ(empfangen.size(), N);
    for (int n = 0; n < N; ++n)
        ASSERT_EQ(empfangen[n], befehl(n)) << n;
    ASSERT_EQ(antworten.size(), N);
    for (int n = 0; n < N; ++n)
        ASSERT_EQ(antworten[n], QStringLiteral("20item %1").arg(n)) << n;
    EXPECT_TRUE(queue(0).isEmpty());
    EXPECT_EQ(NetzFehlerZaehler, 0);
}

TEST_F(RangeSimTest, SlotNobodyEmptiesLosesNothing)
{
    for (int n = 0; n < 5; ++n)
        DutyListAnfuegen(0, QStringLiteral("20item %1").arg(n));
    for (int t = 0; t < 20; ++t)
        ServerAbfrage_Timer();
    // One item went into the slot; the others wait behind it.
    EXPECT_EQ(queue(0).size(), 4);
    rangesim::Server s(tmp.file(QStringLiteral("erg")), 7);
    QStringList bekommen;
    // Each round takes at most one item, then polls so that the lane can refill the slot. The
    // limit of 20 rounds ends the loop if an item never comes.
    for (int t = 0; t < 20 && bekommen.size() < 5; ++t) {
        if (const auto a = s.reply())
            bekommen << *a;
        ServerAbfrage_Timer();
    }
    EXPECT_EQ(bekommen, (QStringList{QStringLiteral("20item 0"), QStringLiteral("20item 1"), QStringLiteral("20item 2"),
                                     QStringLiteral("20item 3"), QStringLiteral("20item 4")}));
    EXPECT_TRUE(queue(0).isEmpty());
}

TEST_F(RangeSimTest, StandFormServerAndDisplaysReadWhatTheLaneAnnounces)
{
    LinienEinstellungenTyp& e = LinienEinstellungen;
    e.VerbindungsArt = 1;
    e.AnzeigeAktivieren = 1;
    e.Anzeige2Aktivieren = 1;
    NetzwerkStatusAnzeigen();
    AktWaffe.Bezeichnung = QStringLiteral("Luftpistole");
    AktWaffeMelden();
    DutyListAnfuegen(0, QStringLiteral("23 1"));

    rangesim::Server s(tmp.file(QStringLiteral("erg")), 7, 1, true);
    ASSERT_EQ(s.command(QStringLiteral("90")), rangesim::Result::Done);
    rangesim::Display d1(tmp.file(QStringLiteral("anz")), 1, 7), d2(tmp.file(QStringLiteral("anz")), 1, 7, true);
    // One poll has to serve both directions: "90" is received and "23 1" sent, and both are
    // checked without another poll.
    ServerAbfrage_Timer();

    EXPECT_EQ(empfangen, QStringList{QStringLiteral("90")});
    const auto antwort = s.reply();
    ASSERT_TRUE(antwort);
    // The text keeps the blank behind the code: "23 1" splits into 23 and " 1".
    const auto nachricht = rangesim::parseMessage(*antwort);
    ASSERT_TRUE(nachricht);
    EXPECT_EQ(nachricht->code, 23);
    EXPECT_EQ(nachricht->text, QStringLiteral(" 1"));
    for (rangesim::Display* d : {&d1, &d2}) {
        const auto m = d->poll();
        ASSERT_TRUE(m);
        EXPECT_EQ(m->code, 49);
        EXPECT_TRUE(d->lastDefinition.contains("Luftpistole"));
    }
    AktWaffe = {};
}

} // namespace
