// The falling-target controller link end to end against the simulated controller on a
// pseudo-terminal: the command telegrams and sent-list lines of every target port, the
// mirrored commands (the lane's own target repeated and shown in the lift window, other
// targets only listed), the remote telegrams as keys and the remote shutdown, telegrams
// split between two receive ticks, bytes that only half-byte-shifted would read as
// telegrams, and a port that does not open.
#include "support/Geraetefenster.h"
#include "support/KontaktTastenSpur.h"
#include "support/Sprachtexte.h"
#include "support/TempFolder.h"
#include "support/Warten.h"
#include "support/Zuruecksetzen.h"
#include "config/BeendenSchutz.h"

#include "bussim/BusSim.h"
#include "config/Ablauf.h"
#include "config/Diagnose.h"
#include "config/Einstellungen.h"
#include "devices/fenster/KST.h"
#include "devices/fenster/frmKSController.h"
#include "hitlink/fenster/frmMain.h"
#include "network/Datenbank.h"
#include "platform/Power.h"
#include "platform/SerialPort.h"
#include "shots/SchussVerarbeiten.h"

#include <QFile>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <ostream>
#include <string>

using namespace rux;

namespace {

// Given to both the line settings and the simulator, so that the window opens the simulator's
// port.
constexpr int ComNummer = 7;
// The lane appears in the remote telegrams as their third byte, 05.
constexpr int Linie = 5;

// Lets telegrams be written in spaced pairs: "C3 01 81" becomes three bytes.
QByteArray hex(const char* t)
{
    return QByteArray::fromHex(QByteArray(t).replace(' ', ""));
}

// Uses the simulator's own check byte function; TheFirstTelegramOfTheTable compares a telegram
// written out in full as well, so the byte does not rest on this function alone.
QByteArray mitPruefbyte(const QByteArray& b)
{
    return b + char(bussim::checkByte(b));
}

// Connects the real controller window to a simulated controller over a serial line and replaces
// what would leave the test: message boxes, the end of the process and the power switch. Tests
// change the settings, load the window, then either command it and read sim.commands(), or let the
// simulator send and read the lists and the key trace.
class KSController : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The simulator's line is published in a folder of the test's own.
        alterOrdner_ = qgetenv("RUX_SERIAL_DIR");
        // Set before the simulator starts and before a window opens the port, as both must use the
        // same folder. The variable belongs to the whole process, so TearDown puts the old value
        // back.
        qputenv("RUX_SERIAL_DIR", QFile::encodeName(tmp.path()));
        ruxtest::AllesZuruecksetzen();
        LinienEinstellungenTyp& e = LinienEinstellungen;
        e.LinienNummer = Linie;
        e.SerialSyncComPort = ComNummer;
        e.SerialSyncAkt = 1;
        // With 3 the window opens the port on load; a test below sets 1 and finds it closed.
        e.AusgabeHardware = 3;
        // Counts from 0, so this is TP# 1.
        e.AusgabePort = 0;
        e.ImpulsLaenge = 8;
        // Answers a message box at once, so no test waits for an operator, and records it as
        // title|text for comparison.
        MsgBoxAntwort = [this](const MsgBoxAufruf& m) {
            meldungen << m.Titel + QLatin1Char('|') + m.Text;
            return vbOK;
        };
        platform::SetPowerBackend(&power);
        // Counts the requests to end the process, which would otherwise take the test run with it.
        SetzeProzessEnde([this] { ++prozessEnden; });
        simStarten();
    }
    void TearDown() override
    {
        // The windows are reset while the simulator still runs, so its line is not taken away from
        // under an open port.
        ruxtest::AllesZuruecksetzen();
        sim.stop();
        // The handlers and the power backend set in SetUp refer to members of this fixture, so
        // none of them may stay in use after it is destroyed.
        ruxtest::ProzessEndeSchuetzen();
        platform::SetPowerBackend(nullptr);
        // qgetenv returns a null array for a variable that was not set, so an unset variable is
        // removed again and not left behind as an empty one.
        if (alterOrdner_.isNull())
            qunsetenv("RUX_SERIAL_DIR");
        else
            qputenv("RUX_SERIAL_DIR", alterOrdner_);
    }

    void simStarten()
    {
        // Stops a running simulator first, so the function can also serve as a restart.
        sim.stop();
        bussim::Config c;
        c.dir = tmp.path();
        c.comNumber = ComNummer;
        c.fallingTargets = true;
        // A failure here returns from this function only, but a fatal failure during SetUp also
        // keeps the test body from running.
        ASSERT_TRUE(sim.start(c)) << sim.lastError().toStdString();
    }

    // Dereferences the window pointer unchecked, so tests load the controller before they use
    // this.
    static frmKSControllerFenster& k() { return *frmKSController().Fenster(); }
    // Copies the entries in their order, so that a test can compare a whole list at once.
    static QStringList liste(const char* name)
    {
        QStringList l;
        const auto* w = k().findChild<QListWidget*>(QString::fromLatin1(name));
        for (int i = 0; i < w->count(); ++i)
            l << w->item(i)->text();
        return l;
    }
    static QStringList gesendet() { return liste("lst_sendData"); }
    static QStringList empfangen() { return liste("lst_empfang"); }
    // The time limit turns a telegram that does not arrive into a failed assertion instead of an
    // endless wait.
    static bool bis(const std::function<bool()>& fertig) { return ruxtest::WartenBis(fertig, 5000); }

    // The receive ticks are driven by the test: each tick reads what has come by then.
    void tickeSelbst() { k().findChild<QTimer*>(QStringLiteral("Timer1"))->stop(); }
    // Sends bytes, waits until they lie in the input buffer, then runs one receive tick. Needs
    // tickeSelbst() first: with the timer running, a tick could empty the buffer during the wait
    // and the expected count would not be reached.
    void angekommenDann(const QByteArray& bytes)
    {
        // Bytes still waiting from before are counted in, so the wait also holds when the buffer
        // is not empty.
        const int vorher = k().Port().InBufferCount();
        sim.sendRaw(bytes);
        ASSERT_TRUE(bis([&] { return k().Port().InBufferCount() >= vorher + bytes.size(); }));
        k().Timer1_Timer();
    }

    // Declared before sim and so destroyed after it: the folder outlasts the simulator that
    // publishes its line there.
    ruxtest::TempFolder tmp;
    QByteArray alterOrdner_;
    bussim::Simulator sim;
    // Records keys as text, with v for a press and ^ for a release.
    ruxtest::KontaktTastenSpur tasten;
    platform::FakePower power;
    QStringList meldungen;
    int prozessEnden = 0;
};

// ---- commands ---------------------------------------------------------------------------------

struct PortFall {
    // The number as shown in the list, from 1; the setting holds one less.
    int port;
    const char* hoch;       // first three bytes, "" for none
    const char* runter;
    const char* zeileHoch;
    const char* zeileRunter;
};

void PrintTo(const PortFall& f, std::ostream* os)
{
    *os << "TP# " << f.port;
}

class KSControllerPort : public KSController, public testing::WithParamInterface<PortFall> {};

TEST_P(KSControllerPort, TelegramsAndSentListLinesByteForByte)
{
    const PortFall& f = GetParam();
    LinienEinstellungen.AusgabePort = static_cast<uint8_t>(f.port - 1);
    frmKSController().Load();
    ASSERT_TRUE(k().Port().PortOpen());

    QList<QByteArray> telegramme;
    QStringList zeilen;
    for (const bool hoch : {true, false}) {
        hoch ? frmKSController().KS_up() : frmKSController().KS_down();
        sim.pump();
        zeilen << QString::fromUtf8(hoch ? f.zeileHoch : f.zeileRunter);
        // TP# 4 and TP# 8 have no telegram: the list gets its (nop) line and nothing is sent.
        if (*f.hoch) {
            // The three bytes of the table, the pulse length 8 and the check byte: C3 01 81 08 48
            // for raising on TP# 1.
            const QByteArray t = mitPruefbyte(hex(hoch ? f.hoch : f.runter) + char(8));
            telegramme << t;
            // toHex(' ') puts spaces only between the bytes, so the blank before the line end is
            // added here.
            zeilen << QString::fromLatin1(t.toHex(' ').toUpper()) + QStringLiteral(" \r\n");
        }
        // Closed and opened again around the command, even when nothing is sent.
        EXPECT_TRUE(k().Port().PortOpen());
    }
    // Compared as whole lists after both commands, so an extra, doubled or swapped telegram fails
    // too.
    EXPECT_EQ(sim.commands(), telegramme);
    EXPECT_EQ(gesendet(), zeilen);
}

// The second byte is 01 for KS 1 to 3 and 02 for KS 4 to 6; the third runs in pairs from 81, odd
// for raising and even for lowering. As TP# 4 has no target, the KS numbers fall one behind from
// there: TP# 5 is KS 4, with C3 02 81.
INSTANTIATE_TEST_SUITE_P(
    Ports, KSControllerPort,
    testing::Values(PortFall{1, "C3 01 81", "C3 01 82", "TP# 1 ==>(KS 1 hochklappen)", "TP# 1 ==>(KS 1 runterklappen)"},
                    PortFall{2, "C3 01 83", "C3 01 84", "TP# 2 ==>(KS 2 hochklappen)", "TP# 2 ==>(KS 2 runterklappen)"},
                    PortFall{3, "C3 01 85", "C3 01 86", "TP# 3 ==>(KS 3 hochklappen)", "TP# 3 ==>(KS 3 runterklappen)"},
                    PortFall{4, "", "", "TP# 4 ==>(nop)", "TP# 4 ==>(nop)"},
                    PortFall{5, "C3 02 81", "C3 02 82", "TP# 5 ==>(KS 4 hochklappen)", "TP# 5 ==>(KS 4 runterklappen)"},
                    PortFall{6, "C3 02 83", "C3 02 84", "TP# 6 ==>(KS 5 hochklappen)", "TP# 6 ==>(KS 5 runterklappen)"},
                    PortFall{7, "C3 02 85", "C3 02 86", "TP# 7 ==>(KS 6 hochklappen)", "TP# 7 ==>(KS 6 runterklappen)"},
                    PortFall{8, "", "", "TP# 8 ==>(nop)", "TP# 8 ==>(nop)"}),
    [](const testing::TestParamInfo<PortFall>& i) { return "TP" + std::to_string(i.param.port); });

TEST_F(KSController, TheFirstTelegramOfTheTable)
{
    frmKSController().Load();
    frmKSController().KS_up();
    sim.pump();
    EXPECT_EQ(sim.commands(), QList<QByteArray>{hex("C3 01 81 08 48")});
    EXPECT_EQ(gesendet(), (QStringList{QStringLiteral("TP# 1 ==>(KS 1 hochklappen)"), QStringLiteral("C3 01 81 08 48 \r\n")}));
}

TEST_F(KSController, WithoutTheOutputChannelTheButtonsOpenThePortWithItsSettings)
{
    // Any port activity after this load must come from the button.
    LinienEinstellungen.AusgabeHardware = 1;
    frmKSController().Load();
    EXPECT_FALSE(k().Port().PortOpen());
    EXPECT_EQ(k().Port().Settings(), QStringLiteral("19200,n,8,1"));
    EXPECT_EQ(k().Port().CommPort(), ComNummer);
    // The click has to open the port itself, since it was closed a moment ago.
    k().findChild<QPushButton*>(QStringLiteral("cmd_KS_down"))->click();
    sim.pump();
    EXPECT_EQ(sim.commands(), QList<QByteArray>{mitPruefbyte(hex("C3 01 82 08"))});
    EXPECT_TRUE(meldungen.isEmpty());
}

TEST_F(KSController, APortThatDoesNotOpenIsReportedAndTelegramsAreListedOnly)
{
    // The simulator publishes number 7, so there is nothing to open under 9.
    LinienEinstellungen.SerialSyncComPort = 9;
    frmKSController().Load();
    EXPECT_EQ(meldungen, QStringList{QStringLiteral("Warning!|Warning! Bad Com Port 9")});
    frmKSController().KS_up();
    sim.pump();
    EXPECT_TRUE(sim.commands().isEmpty());
    // The caption line and the telegram line are both listed although nothing was sent.
    EXPECT_EQ(gesendet().size(), 2);
    k().findChild<QPushButton*>(QStringLiteral("cmd_clear"))->click();
    EXPECT_TRUE(gesendet().isEmpty());
}

// ---- mirrored commands ------------------------------------------------------------------------

TEST_F(KSController, AMirroredCommandForTheLanesPortIsRepeatedAndMovesTheLift)
{
    // The lift window's load raises KS 1 through the controller; the controller reports the
    // movement, the lane repeats it and the repeat moves nothing.
    KST().Load();
    ASSERT_TRUE(bis([&] { return empfangen().size() == 1; }));
    // A mirrored command has FF where the lane's own command has 01 or 02, and the received list
    // shows its bytes without spaces.
    EXPECT_TRUE(empfangen()[0].startsWith(QStringLiteral("C3FF8108")));
    EXPECT_TRUE(empfangen()[0].endsWith(QStringLiteral("==>(KS 1 hochklappen)")));
    const QByteArray hoch = hex("C3 01 81 08 48");
    ASSERT_TRUE(bis([&] { return sim.commands().size() == 2; }));
    // The first is from the load, the second is the lane's repeat. As a repeat moves nothing, the
    // controller reports nothing new and the exchange ends at two.
    EXPECT_EQ(sim.commands(), (QList<QByteArray>{hoch, hoch}));
    EXPECT_EQ(sim.fallingTarget(1), 1);
    // Ends the pulse of the raising by hand, so the lift window is free for the lowering that
    // follows.
    KST().Fenster()->ImpulsZeit_Timer();

    // Another device lowers KS 1: the lane repeats the lowering and shows the target down.
    sim.mirror(1, false);
    ASSERT_TRUE(bis([] { return !KST().Fenster()->Oben(); }));
    // While the target is down, shots are locked for this reason.
    EXPECT_TRUE(SchussSperre.Hat(Sperrgrund::ScheibeUnten));
    ASSERT_TRUE(bis([&] { return sim.commands().size() == 3; }));
    EXPECT_EQ(sim.commands().last(), mitPruefbyte(hex("C3 01 82 08")));
    EXPECT_TRUE(empfangen().last().endsWith(QStringLiteral("==>(KS 1 runterklappen)")));

    // KS 2 belongs to another lane: listed, nothing else.
    KST().Fenster()->ImpulsZeit_Timer();
    sim.mirror(2, true);
    ASSERT_TRUE(bis([&] { return empfangen().size() == 3; }));
    EXPECT_TRUE(empfangen().last().startsWith(QStringLiteral("C3FF8308")));
    EXPECT_TRUE(empfangen().last().endsWith(QStringLiteral("==>(KS 2 hochklappen)")));
    // Still the raising, its repeat and the repeated lowering: nothing was sent for KS 2.
    EXPECT_EQ(sim.commands().size(), 3);
    EXPECT_FALSE(KST().Fenster()->Oben());
    // The pulse was ended just before the telegram, so one running now could come only from KS 2.
    EXPECT_FALSE(KST().Fenster()->ImpulsLaeuft());

    // The diagnosis view with both lists filled.
    sim.remote(Linie, bussim::Remote::Left);
    ASSERT_TRUE(bis([&] { return empfangen().size() == 4; }));
    frmKSController().Show();
    ruxtest::BildAblegen(k(), QStringLiteral("frmKSController"));
    ruxtest::BildAblegen(*KST().Fenster(), QStringLiteral("KST_ferngesteuert"));
}

// ---- remote telegrams -------------------------------------------------------------------------

TEST_F(KSController, RemoteTelegramsForTheLaneArePressesAndReleases)
{
    frmKSController().Load();
    sim.remote(Linie, bussim::Remote::Left);
    // Each telegram is awaited before the next is sent, so the trace grows one key at a time.
    ASSERT_TRUE(bis([&] { return tasten.Spur.size() == 1; }));
    sim.remote(Linie, bussim::Remote::Right);
    ASSERT_TRUE(bis([&] { return tasten.Spur.size() == 2; }));
    sim.remote(Linie, bussim::Remote::Stand);
    ASSERT_TRUE(bis([&] { return tasten.Spur.size() == 3; }));
    // Left presses 120, right presses 122, and stand releases 120.
    EXPECT_EQ(tasten.Nehmen(), QStringLiteral("v120 v122 ^120"));
    const QStringList l = empfangen();
    ASSERT_EQ(l.size(), 3);
    // The fourth byte is the command: 01 left, 02 right, 03 stand.
    EXPECT_EQ(l[0], QString::fromLatin1(mitPruefbyte(hex("3C FB 05 01")).toHex().toUpper()) + QStringLiteral("==>(Keiler läuft nach links)"));
    EXPECT_EQ(l[1], QString::fromLatin1(mitPruefbyte(hex("3C FB 05 02")).toHex().toUpper()) + QStringLiteral("==>(Keiler läuft nach rechts)"));
    EXPECT_EQ(l[2], QString::fromLatin1(mitPruefbyte(hex("3C FB 05 03")).toHex().toUpper()) + QStringLiteral("==>(Keiler steht)"));
}

TEST_F(KSController, RemoteTelegramsForOtherLanesAndLaneByte0AAreIgnored)
{
    // Lane 10 travels as 0x10, its decimal digits, and not as 0x0A, which is why the byte 0A below
    // must not match.
    LinienEinstellungen.LinienNummer = 10;
    frmKSController().Load();
    sim.remote(11, bussim::Remote::Left);
    sim.sendRaw(mitPruefbyte(hex("3C FB 0A 02")));  // reads as lane 0
    sim.sendRaw(mitPruefbyte(hex("3C FB A1 02")));  // reads as lane 0
    sim.remote(10, bussim::Remote::Stand);           // the lane's own (0x10)
    // The lane's own telegram was sent last and the line keeps the order, so once its key appears
    // the three before it have been read. They leave neither a key nor a list entry, unlike
    // mirrored commands for other lanes, which are listed.
    ASSERT_TRUE(bis([&] { return !tasten.Spur.isEmpty(); }));
    EXPECT_EQ(tasten.Nehmen(), QStringLiteral("^120"));
    EXPECT_EQ(empfangen().size(), 1);
}

struct AbschaltFall {
    const char* name;
    uint8_t netzOK;
    // 0 when the database was closed, -1 when it was left marked as open.
    int datenbankDanach;
};

void PrintTo(const AbschaltFall& f, std::ostream* os)
{
    *os << f.name;
}

class KSControllerAbschalten : public KSController, public testing::WithParamInterface<AbschaltFall> {};

TEST_P(KSControllerAbschalten, ARemoteShutdownClosesTheDatabaseOnlineLogsAndPowersOff)
{
    const AbschaltFall& f = GetParam();
    LinienEinstellungen.NetzOK = f.netzOK;
    LinienEinstellungen.NTShutDown = 0;
    // Marks the database as open, so that closing it shows as a change to 0.
    DatenbankOffen = -1;
    frmKSController().Load();
    sim.remote(Linie, bussim::Remote::Shutdown);
    ASSERT_TRUE(bis([&] { return prozessEnden == 1; }));
    EXPECT_EQ(DatenbankOffen, f.datenbankDanach);
    // The fake backend records the request, which must come exactly once.
    EXPECT_EQ(power.calls, QStringList{QStringLiteral("PowerOff")});
    ASSERT_FALSE(Diagnose().Zeilen.isEmpty());
    EXPECT_TRUE(Diagnose().Zeilen.last().contains(QStringLiteral("Linie 5 wird ferngesteuert abgeschaltet")));
    EXPECT_TRUE(empfangen().isEmpty());
    // The offline case leaves the mark at -1; it is taken back here so that it does not outlast
    // the test.
    DatenbankOffen = 0;
}

INSTANTIATE_TEST_SUITE_P(Faelle, KSControllerAbschalten,
                         testing::Values(AbschaltFall{"online", 1, 0}, AbschaltFall{"offline", 0, -1}),
                         [](const testing::TestParamInfo<AbschaltFall>& i) { return std::string(i.param.name); });

// ---- framing over ticks -----------------------------------------------------------------------

TEST_F(KSController, ATelegramSplitBetweenTwoTicksActsOnce)
{
    frmKSController().Load();
    // Done after the load, which brings up the window that owns the timer.
    tickeSelbst();
    const QByteArray links = mitPruefbyte(hex("3C FB 05 01"));
    const QByteArray spiegel = mitPruefbyte(hex("C3 FF 83 08"));  // KS 2: listed only
    const struct {
        int schnitt;
    } schnitte[] = {{1}, {2}, {3}, {4}};
    // A telegram has five bytes, so cuts after 1, 2, 3 and 4 are all the places where it can be
    // split.
    for (const auto s : schnitte) {
        SCOPED_TRACE(s.schnitt);
        angekommenDann(links.left(s.schnitt));
        angekommenDann(links.mid(s.schnitt));
        // Shows that the finished telegram is gone from the buffer and does not act a second time.
        k().Timer1_Timer();  // a tick with nothing new
        EXPECT_EQ(tasten.Nehmen(), QStringLiteral("v120"));

        angekommenDann(spiegel.left(s.schnitt));
        angekommenDann(spiegel.mid(s.schnitt));
        k().Timer1_Timer();
        // Filtered, because the list also holds the line of the remote telegram before it.
        EXPECT_EQ(empfangen().filter(QStringLiteral("KS 2 hochklappen")).size(), 1);
        // Empties the lists, so the count of one holds for the next cut as well.
        k().findChild<QPushButton*>(QStringLiteral("cmd_clear"))->click();
    }
    // Two telegrams in one tick, in order.
    angekommenDann(mitPruefbyte(hex("3C FB 05 02")) + mitPruefbyte(hex("3C FB 05 03")));
    // One tick handled both, since angekommenDann runs only one.
    EXPECT_EQ(tasten.Nehmen(), QStringLiteral("v122 ^120"));
}

TEST_F(KSController, HalfByteShiftedTelegramsNeverAct)
{
    frmKSController().Load();
    tickeSelbst();
    // As text, "0C3FF810" holds "C3FF81" (KS 1 raised, the lane's port) and "0AAFB05100"
    // holds "FB0510" after one pair (a shutdown for lane 5): neither starts at a byte.
    angekommenDann(hex("0C 3F F8 10 00"));
    angekommenDann(hex("0A AF B0 51 00 00"));
    // Read from its second hex digit this is 3C FB 05 01, the left run for lane 5.
    angekommenDann(hex("03 CF B0 50 10 00"));
    k().Timer1_Timer();
    // Each check covers one effect a shifted reading could have: a list entry, a key, a shutdown,
    // the lift window and a repeated command.
    EXPECT_TRUE(empfangen().isEmpty());
    EXPECT_TRUE(tasten.Spur.isEmpty());
    EXPECT_EQ(prozessEnden, 0);
    EXPECT_FALSE(KST().IsLoaded());
    sim.pump();
    EXPECT_TRUE(sim.commands().isEmpty());
}

} // namespace
