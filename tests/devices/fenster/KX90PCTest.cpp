// The turning-target controller: the timetable of a run tick by tick, the two-press start,
// stopping, the turn outputs of every output mode, the scoring window and its log lines,
// the Match/Probe button and F8, and the window as it is drawn.
#include "support/DigitalIOFake.h"
#include "support/Hinweise.h"
#include "support/ProgrammstarterFake.h"
#include "support/TestUhr.h"
#include "shots/TabellenTestHilfe.h"

#include "config/Diagnose.h"
#include "config/Hinweis.h"
#include "devices/DigitalKarte.h"
#include "devices/KX90PC.h"
#include "devices/fenster/KX90PCFenster.h"
#include "devices/fenster/KX90PCSettings.h"
#include "hitlink/SyncClock.h"
#include "lang/Sprache.h"
#include "network/DutyList.h"
#include "panel/Titelleiste.h"
#include "shots/ProbeMatch.h"

#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

using namespace rux;
using ruxtest::DigitalRuf;

namespace {

// The fakes take the time of day in seconds since midnight, so noon is 43200. Even the plan with
// three phases of 150 s ends long before the day changes.
constexpr double Mittag = 12 * 3600.0;

// Time stands still in these tests unless a test moves it. The controller's timers are started for
// real, but the tests read their intervals and call the tick methods themselves, so a run of
// minutes takes no waiting.
class KX90PCTest : public ruxtest::LaneTest {
protected:
    void SetUp() override
    {
        // The lane defaults come first and are then overridden. These settings choose the digital
        // board on port 0; a test that wants another output mode or port must set it before the
        // controller is loaded, because loading already writes the rest position.
        LaneTest::SetUp();
        AktScheibe.ScheibenArt = 4;
        LinienEinstellungen.Rechnerfunktion = 2;
        LinienEinstellungen.AusgabeHardware = 1;
        LinienEinstellungen.AusgabePort = 0;
        LinienEinstellungen.CountDown = 1;
        ruxtest::Uhr().UhrzeitStellen(Mittag);
        // The lambda reads the member at every call, so adding to ms moves the clock at once. It
        // captures this fixture and is valid only as long as the fixture lives.
        ruxtest::Uhr().MsQuelle([this] { return ms; });
        // This has to follow the clock setup, because the tick count starts from the time read
        // here. With 55 ms per tick, 5500 ms later is tick 100, the number the scoring window
        // tests build on.
        InitSyncTime();
        // Lines of group 2 are recorded only while the group is selected, and Protokoll reads them
        // back.
        Diagnose().Auswaehlen(2, true);
    }
    void TearDown() override
    {
        // The controller is one shared object, so a run or window left loaded would leak into the
        // next test. Unloading also has to come before the base class takes the lane apart.
        KX90PC().Unload();
        // Qt deletes an object marked with deleteLater when an event loop gets to it. No loop runs
        // between tests, so the pending deletions are delivered by hand.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        LaneTest::TearDown();
    }

    // The controller loaded with a programme of its own and Start and Stop enabled.
    void Laden(double pause, double schiess, int16_t wdh, uint8_t manuell = 0)
    {
        // Load picks a programme itself and leaves Start and Stop disabled, so the test programme
        // and the release must follow it. Clearing the fakes last removes the rest position Load
        // wrote, so that the first Wende sees the start and not the load.
        KX90PC().Load();
        Programm(pause, schiess, wdh, manuell);
        KX90PC().StartStopFreigeben(true);
        board.Rufe.clear();
        starter.Namen.clear();
    }
    // Times are in seconds. The programme record is replaced first and its ManuellerStart set
    // afterwards, since the copy would overwrite it. The output tests call this without Laden
    // because they want the calls made by Load kept.
    static void Programm(double pause, double schiess, int16_t wdh, uint8_t manuell = 0)
    {
        AktQvProgramm = EingebautesProgramm();
        AktPauseZeit = pause;
        AktSchiessZeit = schiess;
        Wiederholungen = wdh;
        AktQvProgramm.ManuellerStart = manuell;
    }

    // Moves both clocks of the lane on by Ms milliseconds.
    void Vergehen(int Ms)
    {
        // The millisecond clock and the time of day must move by the same amount, or the parts
        // that read one would disagree with those that read the other. Dividing by 1000.0 keeps
        // fractions: 2500 ms become 2.5 s, not 2.
        ms += Ms;
        ruxtest::Uhr().UhrzeitStellen(ruxtest::Uhr().Uhrzeit() + Ms / 1000.0);
    }

    // The turn the board was told since the last call: S to the shooter, W away, I rest,
    // "-" none.
    QString Wende()
    {
        const LinienEinstellungenTyp& e = LinienEinstellungen;
        // The bit pair depends on the port set at the time of the call: on port 0 bit 0 faces the
        // shooter and bit 1 turns away, on port 3 they are bits 6 and 7.
        const DigitalBits b = DigitalBitsFuer(e.AusgabePort);
        std::vector<DigitalRuf> a;
        // Only writes ('A') describe a turn. Reads of the inputs ('E') and the clearing of the
        // port ('L') are left out, so polling between two turns does not disturb the result.
        for (const DigitalRuf& r : board.Rufe)
            if (r.Art == 'A')
                a.push_back(r);
        // Emptying the record makes each turn count once. If two turns happen between two calls,
        // four writes are found and the result is "?".
        board.Rufe.clear();
        if (a.empty())
            return QStringLiteral("-");
        // The order is part of the check: the opposite bit goes to 0 before the wanted one goes to
        // 1, so both are not on together. On port 0, S is bit 1 off and then bit 0 on. The same
        // writes in reverse order would give "?".
        if (a == std::vector<DigitalRuf>{{'A', b.Weggedreht, 0}, {'A', b.ZumSchuetzen, 1}})
            return QStringLiteral("S");
        if (a == std::vector<DigitalRuf>{{'A', b.ZumSchuetzen, 0}, {'A', b.Weggedreht, 1}})
            return QStringLiteral("W");
        if (a == std::vector<DigitalRuf>{{'A', b.ZumSchuetzen, 0}, {'A', b.Weggedreht, 0}})
            return QStringLiteral("I");
        return QStringLiteral("?");
    }

    // One programme step after the timer's interval: the turn and the next interval.
    QString Schritt()
    {
        // The clocks move by the interval before the tick is called, as if the timer had fired
        // exactly on time. Called with a stopped timer it would still run a tick, so Lauf checks
        // isActive first.
        Vergehen(KX90PC().tmrProgramm.interval());
        KX90PC().tmrProgramm_Timer();
        return Wende() + Weiter();
    }
    static QString Weiter()
    {
        // A stopped timer gives an empty text, which is why the last entry of a run is a bare "I".
        // An entry such as "-60000" is a tick without a turn that waits another 60 s.
        const QTimer& t = KX90PC().tmrProgramm;
        return t.isActive() ? QString::number(t.interval()) : QString();
    }

    // A whole run from its start, tick by tick: "W7000 S3000 ... I".
    QStringList Lauf()
    {
        // The first entry comes from ProgrammStart itself, which has already turned away and armed
        // the timer, so no step is taken for it.
        QStringList l{Wende() + Weiter()};
        // The limit of 100 steps ends a run that would not stop by itself; the comparison with the
        // plan then fails instead of the test hanging.
        for (int i = 0; i < 100 && KX90PC().tmrProgramm.isActive(); ++i)
            l << Schritt();
        return l;
    }

    // Diagnosis lines of group 2 that begin with Anfang, without their running number.
    static QStringList Protokoll(const QString& Anfang)
    {
        QStringList l;
        for (const QString& z : Diagnose().Zeilen) {
            // The separator is four characters long, hence i + 4 for the start of the text. The
            // running number before it is cut off so that the expected lines do not depend on how
            // many were logged earlier.
            const int i = z.indexOf(QStringLiteral(" :  "));
            const QString text = z.mid(i + 4);
            if (text.startsWith(Anfang))
                l << text;
        }
        return l;
    }

    // The fake board records each call in Rufe in order and answers reads from Eingaenge, which
    // maps a bit to its level.
    ruxtest::DigitalIOFake board;
    ruxtest::ProgrammstarterFake starter;
    // Ticks are counted from this value, so its size does not show up in the expected tick
    // numbers.
    int64_t ms = 1000000;
};

// ---- the timetable ----------------------------------------------------------------------------

struct PlanFall {
    // It becomes part of the test's name, and GoogleTest accepts only letters, digits and
    // underscores there.
    const char* name;
    double pause, schiess;
    int16_t wdh;
    QStringList plan;
};

// GoogleTest finds this by argument lookup and prints the name when a case fails, instead of the
// raw bytes of the struct.
void PrintTo(const PlanFall& f, std::ostream* os)
{
    *os << f.name;
}

class KX90PCPlan : public KX90PCTest, public ::testing::WithParamInterface<PlanFall> {};

TEST_P(KX90PCPlan, RunsItsPhasesTickByTick)
{
    const PlanFall& f = GetParam();
    Laden(f.pause, f.schiess, f.wdh);
    KX90PC().ProgrammStart();
    // Lauf must follow ProgrammStart directly, since its first entry is read from the calls the
    // start left in the board's record. The state and the series filler are checked afterwards
    // because the last step sets them.
    EXPECT_EQ(Lauf(), f.plan);
    EXPECT_EQ(KX90PC().ScheibenZustand, 0);
    EXPECT_TRUE(KX90PC().tmrSerieErgaenzen.isActive()) << "the series is filled after the run";
}

// A run is a pause and a visible phase per repetition, then one closing pause and the rest: 5
// repetitions give 5 * 2 + 2 = 12 entries. A tick waits at most 60 s, so 150 s are split into 60,
// 60 and 30, and only the first part carries the turn. Zero repetitions leave the first pause and
// the rest.
INSTANTIATE_TEST_SUITE_P(
    Programme, KX90PCPlan,
    ::testing::Values(
        PlanFall{"Duell", 7, 3, 5,
                 QStringList{"W7000", "S3000", "W7000", "S3000", "W7000", "S3000", "W7000", "S3000", "W7000", "S3000",
                             "W7000", "I"}},
        PlanFall{"LongVisiblePhaseInChunks", 2, 150, 1, QStringList{"W2000", "S60000", "-60000", "-30000", "W2000", "I"}},
        PlanFall{"LongFirstPauseInChunks", 150, 3, 1,
                 QStringList{"W60000", "-60000", "-30000", "S3000", "W60000", "-60000", "-30000", "I"}},
        PlanFall{"HalfSecondPauseRunsAsOne", 0.5, 2, 1, QStringList{"W1000", "S2000", "W1000", "I"}},
        PlanFall{"NoRepetitionEndsAfterThePause", 7, 3, 0, QStringList{"W7000", "I"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(KX90PCTest, DuellTurnsAtItsPlannedSeconds)
{
    Laden(7, 3, 5);
    KX90PC().ProgrammStart();
    // The turn away made by the start belongs to second 0 and is discarded, so the list begins
    // with the first tick.
    Wende();
    int t = 0;
    QStringList zeiten;
    while (KX90PC().tmrProgramm.isActive()) {
        // The interval is added before the step because the step arms the next one. The sums are
        // 7, 10, 17 and so on; five rounds of 10 s and the closing 7 s put the rest at 57.
        t += KX90PC().tmrProgramm.interval();
        const QString w = Schritt().left(1);
        zeiten << w + QString::number(t / 1000);
    }
    EXPECT_EQ(zeiten, (QStringList{"S7", "W10", "S17", "W20", "S27", "W30", "S37", "W40", "S47", "W50", "I57"}));
}

TEST_F(KX90PCTest, AStartRaisesTimesBelowOneSecondInTheProgrammeItself)
{
    // Both times are below one second, one of them zero, and both are raised to 1. The start
    // writes this into the global programme times, so the change outlasts the run.
    Laden(0.5, 0, 1);
    KX90PC().ProgrammStart();
    EXPECT_EQ(AktPauseZeit, 1.0);
    EXPECT_EQ(AktSchiessZeit, 1.0);
    Lauf();
    EXPECT_EQ(AktPauseZeit, 1.0) << "the current programme keeps 1 s";
}

TEST_F(KX90PCTest, TheCountdownShowsTheRemainingPhase)
{
    Laden(7, 3, 1);
    KX90PC().ProgrammStart();
    Vergehen(2500);
    // The same tick that polls the inputs also works out the countdown: 2.5 s into a 7 s pause
    // leave 4.5 s. The programme timer is not ticked here, so the phase stays the first one.
    KX90PC().tmrStartStop_Timer();
    EXPECT_DOUBLE_EQ(KX90PC().VerbleibendeZeit, 4.5);
    EXPECT_EQ(Titelleiste().CountDown.Caption, vb::CStr(4.5));
    KX90PC().ProgrammStop();
    EXPECT_EQ(Titelleiste().CountDown.Caption, QStringLiteral("0"));
}

// ---- two presses, stop --------------------------------------------------------------------------

TEST_F(KX90PCTest, TwoPressStartByButton)
{
    // With ManuellerStart 1 the first pause is replaced by a wait polled every 100 ms. The 7 s
    // pause is therefore missing before the first visible phase but still follows it.
    Laden(7, 3, 1, 1);
    QTest::mouseClick(KX90PCAnsicht()->findChild<QPushButton*>("Start"), Qt::LeftButton);
    EXPECT_EQ(Wende() + Weiter(), QStringLiteral("W100")) << "turned away, waiting";
    // Without a second press a poll changes nothing: no turn, and the same interval again.
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(Schritt(), QStringLiteral("-100"));
    KX90PC().tmrStartStop_Timer();
    EXPECT_EQ(KX90PC().VerbleibendeZeit, 0) << "no countdown while waiting";
    // The press itself does not turn the target. It is noted and acted on by the next programme
    // tick, so the delay is at most one poll of 100 ms.
    QTest::mouseClick(KX90PCAnsicht()->findChild<QPushButton*>("Start"), Qt::LeftButton);
    EXPECT_EQ(Schritt(), QStringLiteral("S3000")) << "the next 100 ms tick turns to the shooter";
    EXPECT_EQ(Schritt(), QStringLiteral("W7000"));
    EXPECT_EQ(Schritt(), QStringLiteral("I"));
}

// A push button is held over several polls: the press that started the wait does not end
// it; a new press after a poll that read it released does.
TEST_F(KX90PCTest, TwoPressStartByAHeldInput)
{
    // The inputs are levels: a start input still active at the next poll both starts the
    // run and releases the wait.
    Laden(7, 3, 1, 1);
    // On port 0 the start input is bit 6 and the stop input bit 7. They stay as set until the test
    // changes them, so each poll reads the same levels.
    board.Eingaenge = {{6, 1}, {7, 0}};
    KX90PC().tmrStartStop_Timer();
    EXPECT_EQ(Wende() + Weiter(), QStringLiteral("W100"));
    KX90PC().tmrStartStop_Timer();
    EXPECT_EQ(Schritt(), QStringLiteral("S3000")) << "still held: the second press";
}

TEST_F(KX90PCTest, OnePressStartByInputAndAHeldInputDoesNotRestart)
{
    Laden(7, 3, 1);
    board.Eingaenge = {{6, 1}, {7, 0}};
    KX90PC().tmrStartStop_Timer();
    KX90PC().tmrStartStop_Timer();
    // A second start would have added another turn away, and Wende would then report "?" instead
    // of W. The series counter shows the same thing from the other side.
    EXPECT_EQ(Wende() + Weiter(), QStringLiteral("W7000"));
    EXPECT_EQ(GestarteteSerien, 1);
}

// Load without the release leaves Start and Stop disabled. Even with both inputs active the poll
// starts nothing, unlike a direct call of ProgrammStart, which the output tests use in the same
// state.
TEST_F(KX90PCTest, InputsAreIgnoredWhileStartAndStopAreDisabled)
{
    KX90PC().Load();
    board.Eingaenge = {{6, 1}, {7, 1}};
    KX90PC().tmrStartStop_Timer();
    EXPECT_FALSE(KX90PC().tmrProgramm.isActive());
}

// With ManuellerStart 2 each tick repeats the first pause in full. Start_Click does not release
// this wait, unlike the one of ManuellerStart 1; here ProgrammStop ends it.
TEST_F(KX90PCTest, ManualStartTwoWaitsInTheFirstPauseUntilStopped)
{
    Laden(7, 3, 1, 2);
    KX90PC().ProgrammStart();
    EXPECT_EQ(Wende() + Weiter(), QStringLiteral("W7000"));
    EXPECT_EQ(Schritt(), QStringLiteral("-7000"));
    KX90PC().Start_Click();
    EXPECT_EQ(Schritt(), QStringLiteral("-7000"));
    KX90PC().ProgrammStop();
    EXPECT_EQ(Wende() + Weiter(), QStringLiteral("I"));
}

struct StopFall {
    const char* name;
    int schritte;        // programme steps before the stop
    int serien;          // GestarteteSerien afterwards (1 after the start)
    bool auffuellen;     // the series filler runs
};

void PrintTo(const StopFall& f, std::ostream* os)
{
    *os << f.name;
}

// The cases differ in the phase the stop falls into. The programme has two repetitions, so even
// after two steps another visible phase is still to come.
class KX90PCStop : public KX90PCTest, public ::testing::WithParamInterface<StopFall> {};

TEST_P(KX90PCStop, TakesTheSeriesBackUnlessFacing)
{
    const StopFall& f = GetParam();
    Laden(7, 3, 2);
    KX90PC().ProgrammStart();
    for (int i = 0; i < f.schritte; ++i)
        Schritt();
    // With no steps taken, the turn away from the start is still in the record. Left there, it
    // would join the writes of the stop and give "?".
    Wende();
    QTest::mouseClick(KX90PCAnsicht()->findChild<QPushButton*>("Stop"), Qt::LeftButton);
    EXPECT_EQ(Wende() + Weiter(), QStringLiteral("I"));
    EXPECT_EQ(GestarteteSerien, f.serien);
    EXPECT_EQ(KX90PC().tmrSerieErgaenzen.isActive(), f.auffuellen);
    EXPECT_EQ(KX90PC().ScheibenZustand, 0);
}

// The start counts one series. Stopping in a pause takes it back to 0, while stopping with the
// target facing keeps it. The filler depends on something else: it runs once a visible phase has
// begun, so it does so after two steps although the series was taken back.
INSTANTIATE_TEST_SUITE_P(Stops, KX90PCStop,
                         ::testing::Values(StopFall{"InTheFirstPause", 0, 0, false},
                                           StopFall{"WhileFacing", 1, 1, true},
                                           StopFall{"InAPause", 2, 0, true}),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- outputs ----------------------------------------------------------------------------------

struct AusgabeFall {
    // A case lists the helper programs started and the board calls made from the load to the
    // unload. An empty list means that the mode must not use that path at all.
    const char* name;
    uint8_t hardware, port;
    QStringList programme;
    std::vector<DigitalRuf> bits;
};

void PrintTo(const AusgabeFall& f, std::ostream* os)
{
    *os << f.name;
}

class KX90PCAusgabe : public KX90PCTest, public ::testing::WithParamInterface<AusgabeFall> {};

// Load (rest), start (away), to the shooter, away, rest, unload.
TEST_P(KX90PCAusgabe, TurnsThroughItsOutputMode)
{
    const AusgabeFall& f = GetParam();
    // Mode and port are set before Load because Load already goes to the rest position through
    // them. The fakes are not cleared afterwards, so that first turn is part of the expected
    // lists.
    LinienEinstellungen.AusgabeHardware = f.hardware;
    LinienEinstellungen.AusgabePort = f.port;
    KX90PC().Load();
    Programm(1, 1, 1);
    KX90PC().ProgrammStart();
    // Three ticks take the run to the end: to the shooter, away for the closing pause, and rest.
    // The clocks need not move, since the ticks are called directly.
    for (int i = 0; i < 3; ++i)
        KX90PC().tmrProgramm_Timer();
    KX90PC().Unload();
    EXPECT_EQ(starter.Namen, f.programme);
    EXPECT_EQ(board.Rufe, f.bits);
}

// Five turns give five program starts in mode 0, or ten writes in mode 1, two per turn. Port 3
// repeats the writes of port 0 with bits 6 and 7. Modes 2 and 3 turn nothing here, yet the unload
// still clears the port with one 'L' call.
INSTANTIATE_TEST_SUITE_P(
    Modi, KX90PCAusgabe,
    ::testing::Values(
        AusgabeFall{"HelperPrograms", 0, 0, {"portmac3", "portmac5", "portmac4", "portmac5", "portmac3"}, {{'L', 0, 0}}},
        AusgabeFall{"BoardPort0", 1, 0, {},
                    {{'A', 0, 0}, {'A', 1, 0}, {'A', 0, 0}, {'A', 1, 1}, {'A', 1, 0}, {'A', 0, 1},
                     {'A', 0, 0}, {'A', 1, 1}, {'A', 0, 0}, {'A', 1, 0}, {'L', 0, 0}}},
        AusgabeFall{"BoardPort3", 1, 3, {},
                    {{'A', 6, 0}, {'A', 7, 0}, {'A', 6, 0}, {'A', 7, 1}, {'A', 7, 0}, {'A', 6, 1},
                     {'A', 6, 0}, {'A', 7, 1}, {'A', 6, 0}, {'A', 7, 0}, {'L', 0, 0}}},
        AusgabeFall{"None", 2, 0, {}, {{'L', 0, 0}}},
        AusgabeFall{"RemoteHardware", 3, 0, {}, {{'L', 0, 0}}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(KX90PCTest, Port3ReadsItsStartAndStopOnBits0And1)
{
    LinienEinstellungen.AusgabePort = 3;
    Laden(7, 3, 1);
    board.Eingaenge = {{0, 1}, {1, 0}};
    KX90PC().tmrStartStop_Timer();
    EXPECT_TRUE(KX90PC().tmrProgramm.isActive());
    // The levels are swapped between the polls: start is released and stop is active, so the
    // second poll ends the run that the first one began.
    board.Eingaenge = {{0, 0}, {1, 1}};
    KX90PC().tmrStartStop_Timer();
    EXPECT_FALSE(KX90PC().tmrProgramm.isActive());
    std::vector<int16_t> gelesen;
    for (const DigitalRuf& r : board.Rufe)
        if (r.Art == 'E')
            gelesen.push_back(r.Bit);
    // Each poll reads start and then stop, also while a run is going on. Two polls give 0, 1, 0,
    // 1, and no bit of the other port is read.
    EXPECT_EQ(gelesen, (std::vector<int16_t>{0, 1, 0, 1}));
}

// ---- scoring window ---------------------------------------------------------------------------

TEST_F(KX90PCTest, InternalSyncOpensAndClosesTheScoringWindowWithTheTurns)
{
    Laden(1, 1, 1);
    Delay = 0.5;
    // The value is set here because it appears in the log lines as False; the external sync test
    // sets it to True and finds True in its line.
    KX90PC().PositionWertungsTaste = false;
    Diagnose().Zuruecksetzen();
    // The group is selected again after the reset so that the lines of this run are recorded.
    Diagnose().Auswaehlen(2, true);
    ms += 5500;  // tick 100
    KX90PC().ProgrammStart();
    EXPECT_EQ(AktDaten.FensterStart, 0);
    EXPECT_EQ(AktDaten.FensterEnde, 1) << "closed until the first visible phase";
    ms += 55 * 20;  // tick 120
    KX90PC().tmrProgramm_Timer();
    // The visible phase opens the window ten ticks before the turn, at 120 - 10. Its end is the
    // largest 32-bit value, meaning open until a later turn sets one.
    EXPECT_EQ(AktDaten.FensterStart, 110);
    EXPECT_EQ(AktDaten.FensterEnde, 2147483647);
    ms += 55 * 20;  // tick 140: open 1 + Int(500 / 55) = 10 ticks more
    KX90PC().tmrProgramm_Timer();
    EXPECT_EQ(AktDaten.FensterStart, 110);
    EXPECT_EQ(AktDaten.FensterEnde, 150);
    ms += 55 * 20;  // tick 160: the rest closes it
    KX90PC().tmrProgramm_Timer();
    // At the rest step the start is again ten ticks back, 160 - 10. This distance does not come
    // from Delay: the external sync test has a delay of 0.2 and gets 90 from tick 100.
    EXPECT_EQ(AktDaten.FensterStart, 150);
    EXPECT_EQ(AktDaten.FensterEnde, 160);
    // The first line belongs to the turn away at the start: 100 + 1 + Int(500 / 55) = 110. It is
    // logged although the fields hold 0 and 1 at that moment, so the log shows the computed tick
    // and not the stored window.
    EXPECT_EQ(Protokoll(QStringLiteral("Wertungscode")),
              (QStringList{"WertungscodeE(SW) = False\t110\t0.5", "WertungscodeA(SA) = False\t110\t0.5",
                           "WertungscodeE(SW) = False\t150\t0.5", "WertungscodeE(SI) = False\t160\t0.5"}));
}

// A delay set beyond its range (by a programme of an older lane) turns like one of an hour:
// the scoring window and the delay timer stay whole numbers, the window still closes after
// the turn and not at it.
TEST_F(KX90PCTest, ADelayBeyondItsRangeKeepsTheWindowOpenAnHour)
{
    Laden(1, 1, 1);
    Delay = 1e300;
    ms += 5500;  // tick 100
    KX90PC().ProgrammStart();
    ms += 55 * 20;  // tick 120
    KX90PC().tmrProgramm_Timer();
    ms += 55 * 20;  // tick 140: open 1 + Int(3600000 / 55) ticks more
    KX90PC().tmrProgramm_Timer();
    // The delay is held at 3600 s. 3600000 / 55 is 65454.5, cut to 65454, so the window ends at
    // tick 65595. Without the limit, 1e300 seconds would not fit into a whole number of ticks.
    EXPECT_EQ(AktDaten.FensterEnde, 140 + 1 + 65454);

    // This lane function sends the delay through a timer instead of the window, so the same limit
    // has to be checked there as well.
    LinienEinstellungen.Rechnerfunktion = 1;
    KX90PC().AusgefuehrteWiederholungen = 0;
    KX90PC().SetDelay();
    KX90PC().SetDelay();
    // The size is asserted before the access, because reading past the end of the list is
    // undefined and would hide the real failure.
    ASSERT_GE(KX90PC().tmrDelay.size(), 3u);
    EXPECT_EQ(KX90PC().tmrDelay[2]->interval(), 3600000);
    // The timer is armed for an hour and is stopped so that it cannot fire in a later test.
    KX90PC().tmrDelay[2]->stop();
}

TEST_F(KX90PCTest, ExternalSyncLeavesTheScoringWindowToTheKeys)
{
    LinienEinstellungen.MasterSync = 1;
    LinienEinstellungen.Rechnerfunktion = 0;
    Laden(1, 1, 1);
    Delay = 0.2;
    Diagnose().Zuruecksetzen();
    Diagnose().Auswaehlen(2, true);
    // Values that no turn would produce show whether the window was touched. The clock stays at
    // tick 100 for the whole run, so every change can be traced to the step and not to time
    // passing.
    AktDaten.FensterStart = 5;
    AktDaten.FensterEnde = 2147483647;
    KX90PC().PositionWertungsTaste = true;
    ms += 5500;
    KX90PC().ProgrammStart();
    KX90PC().tmrProgramm_Timer();
    KX90PC().tmrProgramm_Timer();
    EXPECT_EQ(AktDaten.FensterStart, 5);
    EXPECT_EQ(AktDaten.FensterEnde, 2147483647) << "the turns leave the window alone";
    KX90PC().tmrProgramm_Timer();
    EXPECT_EQ(AktDaten.FensterStart, 90);
    EXPECT_EQ(AktDaten.FensterEnde, 100) << "only the rest step closes it";
    EXPECT_EQ(Protokoll(QStringLiteral("Wertungscode")), QStringList{"WertungscodeE(SI) = True\t100\t0.2"});
}

TEST_F(KX90PCTest, TheRestStepQueuesNineForTheMasterAndAdvancesTheBand)
{
    // No run is needed here: loading already goes through the rest step, which queues the line and
    // moves the band.
    LinienEinstellungen.Papiervorschub_Aktiv = 3;
    KX90PC().Load();
    EXPECT_EQ(DutyList(3).Zeilen(), QStringList{"9  "});
    EXPECT_EQ(frmMain().PaperMovement, 3);
}

// ---- the Match/Probe button -------------------------------------------------------------------

struct KnopfFall {
    const char* name;
    int antwort;   // -1 no question; 1 OK, 2 cancel, 0 timed out
    bool wechselt;
};

void PrintTo(const KnopfFall& f, std::ostream* os)
{
    *os << f.name;
}

class KX90PCKnopf : public KX90PCTest, public ::testing::WithParamInterface<KnopfFall> {
protected:
    void SetUp() override
    {
        // The base fixture sets another lane function, so the values for the group have to come
        // after it.
        KX90PCTest::SetUp();
        // A group master: lanes 1 to 2, this one is 1.
        LinienEinstellungen.Rechnerfunktion = 0;
        LinienEinstellungen.LinienNummer = 1;
        LinienEinstellungen.ErsteLinie = 1;
        LinienEinstellungen.LetzteLinie = 2;
        KX90PC().Load();
        // The queue to the group is emptied after the load, so the test sees just what the button
        // adds.
        DutyList(12).Clear();
        // The lane starts in sighting, so a press of the button asks for the switch to match.
        ProbeSetzenAuf(true);
        // Match shots of two series stored.
        MatchDaten.Index = 0;
        MatchDaten.Anzahl = 1;
        MatchDaten.SerienIndex = 2;
    }
    static void Antworten(int antwort)
    {
        // This is queued before the click. The question holds the click until it is answered, and
        // the zero timer fires while it is open. Called after Klicken it would come too late.
        QTimer::singleShot(0, [antwort] {
            if (antwort == 0) {
                Hinweis().AutoEnd_Timer();
                return;
            }
            Form* f = Fenster::Suchen(QStringLiteral("Hinweis"));
            // A failed ASSERT leaves the lambda but not the test that queued it.
            ASSERT_TRUE(f);
            auto* k = f->findChild<QPushButton*>(antwort == 1 ? QStringLiteral("Bestaetigen") : QStringLiteral("Abrechen"));
            ASSERT_TRUE(k);
            // A press without a release is enough to answer.
            QTest::mousePress(k, Qt::LeftButton);
        });
    }
    static void Klicken()
    {
        QLabel* k = KX90PCAnsicht()->findChild<QLabel*>(QStringLiteral("Knopf_Match_Remote"));
        QTest::mouseClick(k, Qt::LeftButton, {}, k->rect().center());
    }
};

TEST_P(KX90PCKnopf, AsksWhenSetAndInformsTheGroup)
{
    const KnopfFall& f = GetParam();
    LinienEinstellungen.ProbeMatchAbfrage = f.antwort >= 0 ? 1 : 0;
    // The counter runs on across tests, so the difference is compared and not the value.
    const int hinweise = ruxtest::GezeigteHinweise();
    if (f.antwort >= 0)
        Antworten(f.antwort);
    Klicken();
    EXPECT_EQ(ruxtest::GezeigteHinweise() - hinweise, f.antwort >= 0 ? 1 : 0);
    if (f.antwort >= 0) {
        EXPECT_EQ(ruxtest::LetzterHinweis().Text, Sprache.Hinweis.HW_PM_Probe_Nach_Match);
        EXPECT_EQ(ruxtest::LetzterHinweis().Titel, Sprache.Hinweis.HW_PM_Probe_Match_Umschaltung);
        EXPECT_EQ(ruxtest::LetzterHinweis().Knopf, 4);
    }
    EXPECT_EQ(ProbeAktiv(), !f.wechselt);
    if (!f.wechselt) {
        // A cancelled question and one that timed out have the same effect: the lane stays in
        // sighting and the group hears nothing.
        EXPECT_TRUE(DutyList(12).Leer()) << "nothing is queued";
        return;
    }
    const QStringList z = DutyList(12).Zeilen();
    ASSERT_EQ(z.size(), 3);
    EXPECT_EQ(z[0], QStringLiteral("3  Match"));
    EXPECT_TRUE(z[1].startsWith(QStringLiteral("11  # N:"))) << z[1].toStdString();
    EXPECT_EQ(z[2], QStringLiteral("7  Einzelner Betrieb"));
    // The series count comes back from the stored match data, where SerienIndex was set to 2,
    // instead of starting at zero.
    EXPECT_EQ(GestarteteSerien, 2);
    EXPECT_EQ(AktDaten.SerienIndex, 2);
}

INSTANTIATE_TEST_SUITE_P(Antworten, KX90PCKnopf,
                         ::testing::Values(KnopfFall{"NoQuestion", -1, true}, KnopfFall{"AnsweredOK", 1, true},
                                           KnopfFall{"Cancelled", 2, false}, KnopfFall{"TimedOut", 0, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// The parameterised fixture is used here without a parameter, so neither this test nor SetUp may
// call GetParam. The lane is still a group master with the question switched on, which shows that
// the key skips both.
TEST_F(KX90PCKnopf, F8SwitchesWithoutQuestionAndWithoutLines)
{
    LinienEinstellungen.ProbeMatchAbfrage = 1;
    const int hinweise = ruxtest::GezeigteHinweise();
    KX90PCFenster* f = KX90PCAnsicht();
    f->show();
    QTest::keyClick(f, Qt::Key_F8);
    EXPECT_FALSE(ProbeAktiv());
    EXPECT_EQ(ruxtest::GezeigteHinweise(), hinweise);
    EXPECT_TRUE(DutyList(12).Leer());
}

// ---- the window -------------------------------------------------------------------------------

class KX90PCBild : public KX90PCTest {
protected:
    QImage Bild()
    {
        // Pending events are handled first so that the picture shows the latest state of the
        // controller.
        QCoreApplication::processEvents();
        return KX90PCAnsicht()->grab().toImage();
    }
    static QColor Mitte(const QImage& b, const char* name)
    {
        // geometry() is relative to the parent, so the point fits the picture only for widgets
        // placed directly in the window.
        const QWidget* w = KX90PCAnsicht()->findChild<QWidget*>(QString::fromLatin1(name));
        return b.pixelColor(w->geometry().center());
    }
    // Width in pixels of the light yellow face on the row through the face's middle.
    static int Gelb(const QImage& b)
    {
        const QWidget* s = KX90PCAnsicht()->findChild<QWidget*>(QStringLiteral("Scheibe"));
        // The row lies five pixels below the upper edge of the target, clear of the black aiming
        // mark in its centre, which would otherwise interrupt the yellow.
        const int y = s->geometry().top() + 5;
        int n = 0;
        for (int x = 0; x < b.width(); ++x)
            if (b.pixelColor(x, y) == QColor(255, 255, 192))
                ++n;
        return n;
    }
};

TEST_F(KX90PCBild, RestFacingAndTurnedAway)
{
    Laden(1, 1, 1);
    const QColor schwarz(Qt::black), rot(Qt::red), gruen(Qt::green);
    QImage b = Bild();
    EXPECT_EQ(Mitte(b, "LEDRot"), schwarz);
    EXPECT_EQ(Mitte(b, "LEDGruen"), schwarz);
    EXPECT_EQ(Mitte(b, "ImpulsLED"), schwarz);
    EXPECT_EQ(Mitte(b, "Scheibe"), schwarz) << "the aiming mark";
    // The yellow is two pixels narrower than the target, with one pixel allowed for rounding from
    // twips.
    EXPECT_NEAR(Gelb(b), Form::Tw(1455) - 2, 1);

    KX90PC().ProgrammStart();
    b = Bild();
    EXPECT_EQ(Mitte(b, "LEDRot"), rot);
    EXPECT_EQ(Mitte(b, "LEDGruen"), schwarz);
    EXPECT_EQ(Mitte(b, "ImpulsLED"), rot);
    EXPECT_NEAR(Gelb(b), Form::Tw(135) - 2, 1) << "a strip of 135 twips";
    const QWidget* s = KX90PCAnsicht()->findChild<QWidget*>(QStringLiteral("Scheibe"));
    EXPECT_EQ(s->geometry().left(), Form::Tw(900));
    // The impulse lamp is red from each turn until this timer ends the pulse, then green. The next
    // tick turns it red again.
    KX90PC().ImpulsZeit_Timer();
    EXPECT_EQ(Mitte(Bild(), "ImpulsLED"), gruen);

    KX90PC().tmrProgramm_Timer();
    b = Bild();
    EXPECT_EQ(Mitte(b, "LEDRot"), schwarz);
    EXPECT_EQ(Mitte(b, "LEDGruen"), gruen);
    EXPECT_EQ(Mitte(b, "ImpulsLED"), rot);
    EXPECT_NEAR(Gelb(b), Form::Tw(1455) - 2, 1);
}

TEST_F(KX90PCBild, LoadShowsTheProgrammeAndDisabledStartStop)
{
    // The file must exist before the load. ProgrammIndex counts from 0 while the sections count
    // from 1, so index 1 selects Programm2.
    tmp.write(QStringLiteral("0_KX90PC.INI"), "[Main]\r\nAnzahl=2\r\nProgrammIndex=1\r\n"
                                              "[Programm1]\r\nBezeichnung=Duell\r\n"
                                              "[Programm2]\r\nBezeichnung=Schnellfeuer 10s\r\n");
    KX90PC().Load();
    EXPECT_EQ(AktQvProgramm.Bezeichnung, QStringLiteral("Schnellfeuer 10s"));
    KX90PCFenster* f = KX90PCAnsicht();
    EXPECT_EQ(f->findChild<QLabel*>(QStringLiteral("lblProgramm"))->text(), AktQvProgramm.Bezeichnung);
    EXPECT_FALSE(f->findChild<QPushButton*>(QStringLiteral("Start"))->isEnabled());
    EXPECT_FALSE(f->findChild<QPushButton*>(QStringLiteral("Stop"))->isEnabled());
    EXPECT_EQ(f->windowTitle(), Sprache.KX90PC.Form_Caption);
    EXPECT_EQ(f->findChild<QGroupBox*>(QStringLiteral("fraProgramm"))->title(), Sprache.KX90PC.fraProgramm);
    EXPECT_TRUE(KX90PC().tmrStartStop.isActive());
    const QLabel* bild = f->findChild<QLabel*>(QStringLiteral("imgKnopf_Match_Remote"));
    // The label that takes the clicks has to cover the picture exactly, or parts of the visible
    // button would not react.
    EXPECT_EQ(f->findChild<QLabel*>(QStringLiteral("Knopf_Match_Remote"))->geometry(), bild->geometry());
    KX90PC().Unload();
    EXPECT_FALSE(KX90PC().tmrStartStop.isActive());
    EXPECT_FALSE(KX90PC().IsLoaded());
}

TEST_F(KX90PCBild, UnloadClearsThePortInEveryModeAndTakesTheEditorAlong)
{
    LinienEinstellungen.AusgabeHardware = 0;
    KX90PC().Load();
    KX90PCSettings().Show();
    // The rest position from the load is dropped so that the unload's own call stands alone. Mode
    // 0 turns through helper programs, yet the board is still cleared.
    board.Rufe.clear();
    KX90PC().Unload();
    EXPECT_EQ(board.Rufe, (std::vector<DigitalRuf>{{'L', 0, 0}}));
    EXPECT_FALSE(KX90PCSettings().IsLoaded());
}

} // namespace

namespace {

// The controller names no window: its window attaches itself on a load, follows what the
// controller sets and reports back what the controller holds of it.
TEST_F(KX90PCBild, TheWindowAttachesItselfAndFollowsTheController)
{
    // This relies on the teardown of the tests before it, since the controller is shared. Without
    // a load there is no window, so KX90PCAnsicht must be checked before it is used.
    ASSERT_FALSE(KX90PC().IsLoaded());
    EXPECT_EQ(KX90PCAnsicht(), nullptr);
    // Show loads the controller when it is not loaded yet, and the window attaches during that
    // load.
    KX90PC().Show();
    KX90PCFenster* f = KX90PCAnsicht();
    ASSERT_NE(f, nullptr);
    EXPECT_TRUE(KX90PC().IsLoaded());
    EXPECT_TRUE(f->isVisible());
    EXPECT_TRUE(KX90PC().IsVisible());

    EXPECT_FALSE(KX90PC().StartFrei());
    KX90PC().StartStopFreigeben(true);
    EXPECT_TRUE(KX90PC().StartFrei());
    // The controller and the window each hold this state, and both are asked so that a missed
    // notification shows.
    EXPECT_TRUE(f->StartFrei());
    EXPECT_TRUE(f->StopFrei());

    KX90PC().ProgrammZeigen(QStringLiteral("Duell"));
    EXPECT_EQ(f->findChild<QLabel*>(QStringLiteral("lblProgramm"))->text(), QStringLiteral("Duell"));

    f->hide();
    EXPECT_FALSE(KX90PC().IsVisible()) << "the window reports its own hiding";

    // The close box unloads: the controller no longer has a window, and a new load builds
    // one with Start and Stop disabled again.
    f->close();
    // The closed window is deleted later through the event queue. Delivering that here makes sure
    // the new load cannot meet the old window, and the pointer f is not used after it.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(KX90PC().IsLoaded());
    EXPECT_FALSE(KX90PC().StartFrei());
    KX90PC().Load();
    ASSERT_NE(KX90PCAnsicht(), nullptr);
    EXPECT_FALSE(KX90PCAnsicht()->StartFrei());
}

} // namespace
