// The lane's devices, one case per rule: a held start input of a two-press run, the one
// log line of a failing digital I/O board, the bus master's message for a port it cannot
// open, and the card values as the profile rules give them.
#include "support/DigitalIOFake.h"
#include "support/KartenTreiberFake.h"
#include "shots/TabellenTestHilfe.h"
#include "targetbus/BusFixture.h"

#include "config/Diagnose.h"
#include "devices/KX90PC.h"
#include "devices/fenster/KX90PCFenster.h"
#include "devices/QvProgramme.h"
#include "extras/KartenDaten.h"
#include "extras/fenster/frmKartenLeser.h"
#include "network/DutyList.h"
#include "platform/DigitalIO.h"
#include "platform/Log.h"

#include <QTimer>
#include <functional>
#include <gtest/gtest.h>

using namespace rux;

namespace {

// A board whose every read and write fails, with 32 channels.
class KaputteKarte : public platform::ComediTreiber {
public:
    // Opening succeeds and setting a direction returns 0, so the board looks usable until a
    // channel is read or written. The calls that return -1 then fail the way comedi reports an
    // error.
    bool Oeffnen(const QString&) override { return true; }
    void Schliessen() override {}
    int DioSubdeviceSuchen() override { return 2; }
    int SubdeviceTyp(int) override { return -1; }
    int Kanaele(int) override { return 32; }
    int AlsAusgang(int, int) override { return 0; }
    int AlsEingang(int, int) override { return 0; }
    int Schreiben(int, int, unsigned) override { return -1; }
    int Lesen(int, int, unsigned&) override { return -1; }
    int Bitfeld(int, unsigned, unsigned, int) override { return -1; }
    QString Fehler() override { return QStringLiteral("Eingabe-/Ausgabefehler"); }
};

class Geraete : public ruxtest::LaneTest {
public:
    // The window is unloaded first. No event loop runs here to carry out deferred deletes, so they
    // are flushed by hand before the base class resets the lane.
    void TearDown() override
    {
        KX90PC().Unload();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        LaneTest::TearDown();
    }

    // The fakes are members, so they are destroyed after TearDown and are still there while the
    // window unloads.
    ruxtest::DigitalIOFake board;
    ruxtest::KartenTreiberFake treiber;

    // The bus master on an in-memory port that refuses to open with that number.
    static QStringList busStartOhnePort(int nummer)
    {
        // Port and timer are declared before the bus that holds their addresses, so they are
        // destroyed after it.
        ruxtest::FakePort port;
        QTimer timer;
        clsComObject bus;
        Sammlung<ComGeraet> sammlung;
        std::vector<std::unique_ptr<clsTargetObject>> geraete;
        bus.Create(1, 1);
        // This number must appear in both messages, whatever error number the open fails with.
        port.setCommPort(3);
        bus.setComPort(&port);
        timer.setInterval(10);
        bus.setComTimer(&timer);
        bus.setControlMode(3);
        bus.setBaudrate(9600);
        ruxtest::ZielAnlegen(bus, sammlung, geraete, 1, false);
        // The failure is switched on just before Initialise, which must then return false and
        // leave its message in the diagnosis lines.
        port.failOpen = true;
        port.failOpenNumber = nummer;
        EXPECT_FALSE(bus.Initialise(sammlung));
        return Diagnose().Zeilen;
    }
};

// The check is a plain function outside the fixture, so it gets the fixture passed in and can
// reach only its public members.
struct Fall {
    const char* name;
    std::function<void(Geraete&)> pruefen;
};

class GeraeteFaelle : public Geraete, public ::testing::WithParamInterface<Fall> {};

TEST_P(GeraeteFaelle, AsTheLaneShouldBehave)
{
    GetParam().pruefen(*this);
}

// The text may stand anywhere in a line. An empty list gives false, so a check that a text is
// absent means something only beside a check that another text is present.
bool enthaelt(const QStringList& zeilen, const QString& text)
{
    for (const QString& z : zeilen)
        if (z.contains(text))
            return true;
    return false;
}

const Fall faelle[] = {
    {"AStartInputHeldOverTwoPollsReleasesTheTwoPressWait",
     [](Geraete& g) {
         AktScheibe.ScheibenArt = 4;
         LinienEinstellungen.Rechnerfunktion = 2;
         LinienEinstellungen.AusgabeHardware = 1;
         LinienEinstellungen.AusgabePort = 0;
         KX90PC().Load();
         AktQvProgramm = EingebautesProgramm();
         AktPauseZeit = 7;
         AktSchiessZeit = 3;
         Wiederholungen = 1;
         AktQvProgramm.ManuellerStart = 1;
         KX90PC().StartStopFreigeben(true);
         // Input 6 stays at 1 and input 7 at 0 through both polls. Nothing releases the input
         // between them, so the second poll must react to the level and not to a new edge.
         g.board.Eingaenge = {{6, 1}, {7, 0}};
         KX90PC().tmrStartStop_Timer();
         EXPECT_EQ(KX90PC().mManuellerStart, 1) << "the first poll starts the run and waits";
         KX90PC().tmrStartStop_Timer();
         EXPECT_EQ(KX90PC().mManuellerStart, 0) << "still active at the next poll: the second press";
     }},
    {"AFailingBoardGivesOneLogLineForAllItsFailures",
     [](Geraete&) {
         QStringList log;
         // The sink writes to a local list by reference, so the old sink has to be back before
         // this function returns.
         const platform::LogSink alt = platform::SetLogSink([&log](int, const QString& t) { log << t; });
         platform::DigitalIOBelegung b;
         b.vorhanden = true;
         {
             // The board lives in an inner block, so anything it logs while being destroyed is
             // still counted.
             platform::ComediDigitalIO karte(b, std::make_unique<KaputteKarte>());
             karte.BitAusgeben(0, 1);   // the write fails
             int32_t w = 7;
             EXPECT_FALSE(karte.BitLesen(20, w));  // the read fails
             // With 32 channels the last one is 31.
             karte.BitAusgeben(40, 1);  // beyond the board
             karte.PortLoeschen();
         }
         platform::SetLogSink(alt);
         // This follows the restoring of the sink because a failing ASSERT returns at once and
         // would leave the sink pointing at a dead list.
         ASSERT_EQ(log.size(), 1) << log.join(QLatin1Char('\n')).toStdString();
         EXPECT_TRUE(log[0].contains(QStringLiteral("/dev/comedi0"))) << log[0].toStdString();
     }},
    {"ABusPortThatCannotBeUsedCannotBeOpened",
     [](Geraete&) {
         // The error number selects the wording: 8002 gives the plain message and 8005 the one
         // with the number. Each of the two cases also checks that the other wording is absent.
         const QStringList zeilen = Geraete::busStartOhnePort(8002);
         EXPECT_TRUE(enthaelt(zeilen, QStringLiteral("Com-Port 3 can not be opened!")));
         EXPECT_FALSE(enthaelt(zeilen, QStringLiteral("occured")));
     }},
    {"ABusPortHeldElsewhereNamesItsErrorNumber",
     [](Geraete&) {
         const QStringList zeilen = Geraete::busStartOhnePort(8005);
         EXPECT_TRUE(enthaelt(zeilen, QStringLiteral("Error 8005 occured while accessing Com-Port 3")));
         EXPECT_FALSE(enthaelt(zeilen, QStringLiteral("can not be opened")));
     }},
    {"ACardUserNameIsCutAt254Characters",
     [](Geraete& g) {
         const QString name(300, QLatin1Char('x'));
         platform::KartenTreiberEinsetzen(&g.treiber);
         g.treiber.KarteMit(KartenTextKodieren(QStringLiteral("[Allgemein]\r\nFunktion=1\r\n[Zeit]\r\nKartenNr=5\r\n"
                                                              "BenutzerNr=6\r\nBenutzer=")
                                               + name)
                                .toLatin1());
         LinienEinstellungen.KartenLeser = 1;
         frmKartenLeser().KLAbfrage();
         // Card 5 and user 6 come first, then 254 of the 300 characters. The limit applies to the
         // name alone, not to the whole line.
         EXPECT_EQ(DutyList(2).Zeilen(), QStringList{QStringLiteral("2 5;6;") + name.left(254)});
     }},
};

// The case name becomes part of the test name, where googletest accepts only letters, digits and,
// with limits, underscores.
INSTANTIATE_TEST_SUITE_P(Regeln, GeraeteFaelle, ::testing::ValuesIn(faelle),
                         [](const auto& i) { return std::string(i.param.name); });

} // namespace
