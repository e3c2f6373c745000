// Target device object, exposure, hits and status: the simulated exposure table, the
// commands marked on the bus, hit counting with wraps, resets, kills and points, the
// time-to-kill statistics, errors, battery and the bus bookkeeping; the bus master's level
// counts over random writes.
#include "support/Zuruecksetzen.h"
#include "targetbus/clsComObject.h"
#include "targetbus/clsTargetObject.h"

#include <QLabel>
#include <QWidget>
#include <gtest/gtest.h>

#include <ostream>

#include <memory>
#include <random>

namespace {

using rux::TgtCmd;
using rux::clsComObject;
using rux::clsTargetObject;

// Each address has one bit in a command buffer. For address 5 that is bit 4 of the first byte,
// mask 1 << 4 = 16, which markiert tests.
constexpr int Adresse = 5;

// A running bus master with one target unit on address 5, its labels in a hidden window.
class Geraet : public ::testing::Test {
protected:
    void SetUp() override
    {
        ruxtest::AllesZuruecksetzen();
        bus.Create(1, 1);
        // Clears the marks before any test looks at them, so a pending command can only come from
        // the test itself.
        bus.InitialiseTgtCmdBuffer();
        // Levels are kept and counted only while the master runs, so the state is set before the
        // unit is attached.
        bus.setComState(1);
        t.Create(1, 1);
        // The labels are children of the window, which deletes them; the plain pointers serve only
        // to read the texts.
        name = new QLabel(&fenster);
        zustand = new QLabel(&fenster);
        t.setTgtLabel(name);
        t.setTgtStateLabel(zustand);
        t.setComAddr(Adresse);
        t.setName(QStringLiteral("T1"));
        // From here on commands and level changes reach the bus; without a master they have no
        // effect.
        t.setComObject(&bus);
        t.setComIndex(1);
        // Commands are marked only for a unit with this flag set, so each test starts with a unit
        // that can be addressed.
        t.setComCfgFlag(true);
        bus.colComDevices().Add(&t, QStringLiteral("1"));
    }
    void TearDown() override { ruxtest::AllesZuruecksetzen(); }

    // Is the command of this kind marked for the unit's address?
    bool markiert(TgtCmd kind) const { return (bus.TgtCmdBuffers().Buf(kind)[0][0] & (1 << (Adresse - 1))) != 0; }

    // The bus is declared before the unit, so it is destroyed after it and outlives the unit that
    // points to it.
    clsComObject bus;
    clsTargetObject t;
    QWidget fenster;
    QLabel* name = nullptr;
    QLabel* zustand = nullptr;
};

// ---- simulated exposure ---------------------------------------------------------------

struct BelichtungsFall {
    // One row of the simulated exposure table: the state before, the value written to the switch,
    // the state expected afterwards and whether the exposure counter goes up. States are 0 down, 1
    // up as foe, 2 in the middle and 3 up as friend.
    const char* name;
    int vorher;
    // The switch does not use the state numbers: 2 asks for up as friend, which ends in state 3.
    int schalter;
    int nachher;
    bool gezaehlt;
};

// GoogleTest finds this function by the argument's type and prints the case name on failure
// instead of the raw bytes of the struct.
void PrintTo(const BelichtungsFall& f, std::ostream* os)
{
    *os << f.name;
}

class SimulierteBelichtung : public Geraet, public ::testing::WithParamInterface<BelichtungsFall> {};

TEST_P(SimulierteBelichtung, FollowsTheExposureTable)
{
    const BelichtungsFall& f = GetParam();
    // Simulation is switched on first, since otherwise the switch would mark a bus command and
    // leave the state to the unit's replies.
    t.setSimulationFlag(true);
    t.setPopupState(f.vorher);
    // Read after the starting state is set, so only the change caused by the switch is measured.
    const int16_t belichtungen = t.ExposureCount();
    ASSERT_EQ(t.setPopupSwitch(f.schalter), 0);
    EXPECT_EQ(t.PopupState(), f.nachher);
    EXPECT_EQ(t.ExposureCount(), belichtungen + (f.gezaehlt ? 1 : 0));
    const char* caption = f.nachher == 1 ? "UP-FOE" : f.nachher == 3 ? "UP-FRIEND" : f.nachher == 0 ? "DOWN" : "MIDDLE";
    EXPECT_EQ(zustand->text(), QString::fromLatin1(caption));
    // Bit 0 of the icon flags says that the unit is up, whether as foe or as friend; the middle
    // position does not set it.
    EXPECT_EQ(t.IconFlags() & 1, (f.nachher == 1 || f.nachher == 3) ? 1 : 0);
    // Nothing goes to the bus in simulation.
    EXPECT_FALSE(bus.TgtCmdPending());
}

// Changing sides counts as a new exposure, as in FoeToFriend, while repeating the current side
// does not. FoeOtherValue shows that 5 lowers a unit standing as foe, and a unit in the middle
// ignores the switch. The lambda turns the row names into test names, which therefore have to be
// unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(
    TargetObject, SimulierteBelichtung,
    ::testing::Values(BelichtungsFall{"DownUp", 0, 1, 1, true}, BelichtungsFall{"DownUpFriend", 0, 2, 3, true},
                      BelichtungsFall{"DownDown", 0, 0, 0, false}, BelichtungsFall{"FoeUpAgain", 1, 1, 1, false},
                      BelichtungsFall{"FoeToFriend", 1, 2, 3, true}, BelichtungsFall{"FoeOtherValue", 1, 5, 0, false},
                      BelichtungsFall{"FriendToFoe", 3, 1, 1, true}, BelichtungsFall{"FriendAgain", 3, 2, 3, false},
                      BelichtungsFall{"FriendDown", 3, 0, 0, false}, BelichtungsFall{"MiddleUp", 2, 1, 2, false},
                      BelichtungsFall{"MiddleFriend", 2, 2, 2, false}, BelichtungsFall{"MiddleDown", 2, 0, 2, false}),
    [](const ::testing::TestParamInfo<BelichtungsFall>& i) { return std::string(i.param.name); });

TEST_F(Geraet, SimulatedExposureClearsHitsAndRaisesThePollLevel)
{
    t.setSimulationFlag(true);
    t.setPopupState(0);
    EXPECT_EQ(t.ComLevel(), 3);
    // HitNumber is still 0, so these hits make no kill and cannot lower the unit.
    t.setHits(2);
    ASSERT_EQ(t.setPopupSwitch(1), 0);
    EXPECT_EQ(zustand->text(), QStringLiteral("UP-FOE"));
    EXPECT_EQ(t.Hits(), 0);
    EXPECT_EQ(t.IconFlags(), 1);  // exposed; the hit mark went with the hits
    EXPECT_EQ(t.ComLevel(), 2);
    EXPECT_EQ(t.ExposureCount(), 1);
    // The unit moved from level 3 to level 2, so one count must go up and the other down in the
    // same step.
    EXPECT_EQ(bus.ComLevel2DevCnt(), 1);
    EXPECT_EQ(bus.ComLevel3DevCnt(), 0);
}

TEST_F(Geraet, LockedFaultyOrDisabledUnitsAreNotRaised)
{
    // Each obstacle is set alone and removed again before the next, so each refusal has a single
    // cause. The last raise shows that nothing else was holding the unit down.
    t.setSimulationFlag(true);
    t.setPopupState(0);
    t.setLockFlag(true);
    t.setPopupSwitch(1);
    EXPECT_EQ(t.PopupState(), 0);
    t.setLockFlag(false);
    // Bit 0 is the fatal error, and it is kept for this unit's type.
    t.setErrors(1);
    t.setPopupSwitch(2);
    EXPECT_EQ(t.PopupState(), 0);
    t.setErrors(0);
    t.setEnabled(false);
    t.setPopupSwitch(1);
    EXPECT_EQ(t.PopupState(), 0);
    EXPECT_EQ(t.ExposureCount(), 0);
    t.setEnabled(true);
    t.setPopupSwitch(1);
    EXPECT_EQ(t.PopupState(), 1);
}

TEST_F(Geraet, ExposureCountStopsAtTheTopOfItsRange)
{
    t.setSimulationFlag(true);
    t.setPopupState(0);
    t.setExposureCount(32766);
    t.setPopupSwitch(1);
    EXPECT_EQ(t.ExposureCount(), 32767);
    // Going from foe to friend is an exposure that would normally count, but the counter is at the
    // 16-bit maximum of 32767. It must stay there without wrapping to a negative value, and the
    // raise still happens.
    t.setPopupSwitch(2);
    EXPECT_EQ(t.ExposureCount(), 32767);
    EXPECT_EQ(t.PopupState(), 3);
}

// ---- exposure on the bus --------------------------------------------------------------

TEST_F(Geraet, OnTheBusUpUpAsFriendAndDownAreMarkedExclusively)
{
    // The unit is reported down first, so that the later lowering meets a unit that is already
    // down.
    t.setPopupState(0);
    ASSERT_EQ(t.setPopupSwitch(1), 0);
    EXPECT_TRUE(markiert(TgtCmd::Up));
    EXPECT_FALSE(markiert(TgtCmd::UpFriend) || markiert(TgtCmd::Down));
    EXPECT_EQ(t.PopupState(), 0);  // the state follows the unit's replies
    // The level changes with the command and does not wait for the reply, so the unit is polled
    // more often while it moves.
    EXPECT_EQ(t.ComLevel(), 2);
    EXPECT_EQ(t.ExposureCount(), 1);

    ASSERT_EQ(t.setPopupSwitch(2), 0);
    EXPECT_TRUE(markiert(TgtCmd::UpFriend));
    EXPECT_FALSE(markiert(TgtCmd::Up) || markiert(TgtCmd::Down));
    // On the bus the counter follows the commands: the state is still 0, yet the second raise
    // counts too.
    EXPECT_EQ(t.ExposureCount(), 2);

    // Marking one direction has to clear the other two, otherwise the unit would get contradicting
    // commands in the same round.
    ASSERT_EQ(t.setPopupSwitch(0), 0);
    EXPECT_TRUE(markiert(TgtCmd::Down));
    EXPECT_FALSE(markiert(TgtCmd::Up) || markiert(TgtCmd::UpFriend));
    EXPECT_EQ(t.ComLevel(), 3);  // already down
    EXPECT_TRUE(bus.TgtCmdPending());

    // Other values mark nothing.
    bus.InitialiseTgtCmdBuffer();
    // 7 fits a byte, so it is accepted with 0. In simulation an unknown value lowers a unit
    // standing as foe; on the bus it is ignored.
    ASSERT_EQ(t.setPopupSwitch(7), 0);
    EXPECT_FALSE(bus.TgtCmdPending());
    // A value that is no byte fails before anything is marked.
    EXPECT_EQ(t.setPopupSwitch(256), rux::umwandlung::Overflow);
    EXPECT_FALSE(bus.TgtCmdPending());
}

TEST_F(Geraet, OnTheBusAUnitUpAsFoeGoesToLevelThreeWithItsDownReply)
{
    t.setPopupSwitch(1);
    t.setPopupState(1);  // the reply: up as foe
    EXPECT_EQ(t.ComLevel(), 2);
    // The unit is still reported up, so lowering marks the command but leaves the level at 2 until
    // the reply arrives.
    t.setPopupSwitch(0);
    EXPECT_EQ(t.ComLevel(), 2);  // still up
    EXPECT_TRUE(markiert(TgtCmd::Down));
    t.setPopupState(0);  // the reply: down
    EXPECT_EQ(t.ComLevel(), 3);
    EXPECT_EQ(zustand->text(), QStringLiteral("DOWN"));
}

TEST_F(Geraet, OnTheBusAUnitThatGoesDownByItselfWithDownTimeStaysPolledOften)
{
    // With a down time set and no lowering command given, the down reply alone must not drop the
    // unit to level 3, unlike in the test before.
    t.setDownTime(5);
    t.setPopupSwitch(1);
    t.setPopupState(1);
    t.setPopupState(0);
    EXPECT_EQ(t.ComLevel(), 2);
}

TEST_F(Geraet, OnTheBusLockedUnitsCanBeLoweredButNotRaised)
{
    t.setLockFlag(true);
    t.setPopupSwitch(1);
    t.setPopupSwitch(2);
    EXPECT_FALSE(bus.TgtCmdPending());
    EXPECT_EQ(t.ExposureCount(), 0);
    // Lowering remains possible under a lock, so a unit that is up when it gets locked can still
    // be brought down.
    t.setPopupSwitch(0);
    EXPECT_TRUE(markiert(TgtCmd::Down));
    // No EFS for a locked unit either.
    bus.InitialiseTgtCmdBuffer();
    t.setEfsFlag(1);
    EXPECT_FALSE(bus.TgtCmdPending());
}

TEST_F(Geraet, OnTheBusCommandsNeedAnEnabledAssignedUnit)
{
    // The four setters are tried together; one missing check would be enough to leave a command
    // pending.
    t.setComCfgFlag(false);
    t.setPopupSwitch(1);
    t.setResetHits(true);
    t.setResetErrors(true);
    t.setEfsFlag(true);
    EXPECT_FALSE(bus.TgtCmdPending());
    t.setComCfgFlag(true);
    t.setEnabled(false);
    // Lowering is tried here because it is the one exposure command that a lock lets through; a
    // disabled unit refuses it as well.
    t.setPopupSwitch(0);
    EXPECT_FALSE(bus.TgtCmdPending());
    t.setEnabled(true);

    // An empty QVariant counts as a request, so the call without a real value still marks the
    // command.
    t.setEfsFlag(QVariant());
    EXPECT_TRUE(markiert(TgtCmd::Efs));
    t.setEfsDisableFlag(true);
    // The mark from the accepted request has to go first, or the next check would find it.
    bus.InitialiseTgtCmdBuffer();
    t.setEfsFlag(1);
    EXPECT_FALSE(bus.TgtCmdPending());

    t.setErrors(16);
    // The value does not matter, 0 triggers the reset too. The stored errors are cleared at once,
    // without waiting for the unit.
    t.setResetErrors(0);
    EXPECT_TRUE(markiert(TgtCmd::ResetError));
    EXPECT_EQ(t.Errors(), 0);
}

TEST_F(Geraet, WithoutABusMasterCommandsAndLevelsDoNothing)
{
    // This unit never gets setComObject, while address and flag are set, so the missing master is
    // the only reason for nothing happening.
    clsTargetObject los;
    los.Create(2, 1);
    los.setComAddr(2);
    los.setComCfgFlag(true);
    EXPECT_EQ(los.setPopupSwitch(1), 0);
    EXPECT_EQ(los.setPopupSwitch(0), 0);
    EXPECT_EQ(los.setResetHits(1), 0);
    EXPECT_EQ(los.setComLevel(2), 0);
    EXPECT_EQ(los.ComLevel(), 0);
    los.setTotalHits(4);
    EXPECT_EQ(los.TotalHits(), 4);  // no reset was made pending
}

TEST_F(Geraet, LevelsAreKeptOnlyWhileTheBusMasterRuns)
{
    // With the master stopped the level write returns normally but is dropped, and no count moves
    // that would later be out of step.
    bus.setComState(0);
    t.setComLevel(2);
    EXPECT_EQ(t.ComLevel(), 0);
    for (int l = 1; l <= 5; ++l)
        EXPECT_EQ(bus.ComLevelDevCnt(l), 0);
    bus.setComState(1);
    t.setComLevel(5);
    EXPECT_EQ(bus.ComLevel5DevCnt(), 1);
    // Level 0 belongs to none of the five counts; going there only takes the unit out of its old
    // one.
    t.setComLevel(0);
    EXPECT_EQ(bus.ComLevel5DevCnt(), 0);
}

// ---- hits -----------------------------------------------------------------------------

TEST_F(Geraet, HitsScorePointsAndReachingHitNumberIsOneKill)
{
    t.setHitNumber(3);
    t.setPointsPerHit(1);
    t.setPointsPerKill(5);
    // A nonzero value is added to the hits, while 0 clears them.
    t.setHits(2);
    EXPECT_EQ(t.IconFlags() & 2, 2);
    t.setHits(1);
    EXPECT_EQ(t.Hits(), 3);
    // Three hits at 1 point give 3, and reaching HitNumber 3 adds the 5 points of the kill, so 8.
    EXPECT_EQ(t.Points(), 8);
    EXPECT_EQ(t.Kills(), 1);
    t.setHits(1);
    EXPECT_EQ(t.Hits(), 4);
    EXPECT_EQ(t.Points(), 9);
    // The kill is counted on the step from below HitNumber to at least HitNumber. The fourth hit
    // starts at 3 already and earns only its own point.
    EXPECT_EQ(t.Kills(), 1);
    t.setHits(0);
    EXPECT_EQ(t.Hits(), 0);
    EXPECT_EQ(t.IconFlags() & 2, 0);

    // Friend hits count kills but no points.
    t.setHitsFriend(3);
    EXPECT_EQ(t.HitsFriend(), 3);
    EXPECT_EQ(t.KillsFriend(), 1);
    EXPECT_EQ(t.Points(), 9);
}

TEST_F(Geraet, SimulatedKillLowersTheUnitUnlessHitNumberIsZero)
{
    t.setSimulationFlag(true);
    t.setPopupState(0);
    t.setPopupSwitch(1);
    // HitNumber 0 switches kills off, so even five hits leave the unit up.
    t.setHits(5);
    EXPECT_EQ(t.PopupState(), 1);  // HitNumber 0: no kill, stays up
    EXPECT_EQ(t.Kills(), 0);
    t.setHitNumber(2);
    // Raising as friend starts a new exposure with cleared hits; two friend hits then reach
    // HitNumber 2, count a kill and lower the unit.
    t.setPopupSwitch(2);
    t.setHitsFriend(2);
    EXPECT_EQ(t.PopupState(), 0);
    EXPECT_EQ(t.KillsFriend(), 1);
    EXPECT_EQ(zustand->text(), QStringLiteral("DOWN"));
}

TEST_F(Geraet, KillsStopAt255AndPointsOutsideTheirRangeAreIgnored)
{
    t.setHitNumber(1);
    t.setKills(254);
    t.setHits(1);
    EXPECT_EQ(t.Kills(), 255);
    // Clearing the hits lets the next one cross HitNumber 1 again. That kill would be number 256,
    // which does not fit, so the counter stays at 255.
    t.setHits(0);
    t.setHits(1);
    EXPECT_EQ(t.Kills(), 255);
    // An out-of-range number is ignored with return value 0, unlike most byte fields, which report
    // an overflow.
    EXPECT_EQ(t.setKills(300), 0);
    EXPECT_EQ(t.Kills(), 255);
    t.setPoints(32760);
    t.setPointsPerHit(10);
    // 32760 plus 10 would be 32770, above the 16-bit maximum of 32767, so the whole addition is
    // dropped and not cut to the maximum. The hits already stood at 1, so no kill is involved.
    t.setHits(1);
    EXPECT_EQ(t.Points(), 32760);
    EXPECT_EQ(t.setPoints(QStringLiteral("viel")), rux::umwandlung::TypeMismatch);
}

// One counting case: the total before, the raw counter values reported next, and the total and the
// hits expected afterwards.
struct ZaehlerFall {
    const char* name;
    int vorherSumme;  // total made up from reports before
    std::vector<int> berichte;
    int summe;
    int hits;
};

void PrintTo(const ZaehlerFall& f, std::ostream* os)
{
    *os << f.name;
}

class Trefferzaehler : public Geraet, public ::testing::WithParamInterface<ZaehlerFall> {};

// The unit's counter runs from 0 to 63 and starts again. Each report is compared with the last
// total modulo 64, and the difference, plus 64 if it is negative, is added to both total and hits.
TEST_P(Trefferzaehler, CountersOfTheUnitBecomeRunningTotals)
{
    const ZaehlerFall& f = GetParam();
    // Totals before: reported in steps below 64, as a unit would.
    for (int c = 0; c <= f.vorherSumme; c += 30)
        t.setTotalHits(std::min(c, f.vorherSumme) % 64);
    // The steps of 30 may stop short of the wanted total: for 63 they report 0, 30 and 60, and
    // this line adds the remaining 3.
    t.setTotalHits(f.vorherSumme % 64);
    ASSERT_EQ(t.TotalHits(), f.vorherSumme);
    // Clears only the hits; the total keeps its value, so the hits afterwards show what the
    // reports added.
    t.setHits(0);
    for (int c : f.berichte)
        t.setTotalHits(c);
    EXPECT_EQ(t.TotalHits(), f.summe);
    EXPECT_EQ(t.Hits(), f.hits);
}

// TwoWraps starts at 10: report 50 adds 40, 5 adds 19 across the wrap, 40 adds 35 and 1 adds 25
// across the second wrap. The total is 129 and the hits are 119. A repeated report has difference
// 0 and adds nothing, so polling the same value twice is harmless.
INSTANTIATE_TEST_SUITE_P(TargetObject, Trefferzaehler,
                         ::testing::Values(ZaehlerFall{"SixtyThenTwo", 60, {2}, 66, 6},
                                           ZaehlerFall{"RepeatedReport", 60, {2, 2}, 66, 6},
                                           ZaehlerFall{"SixtyThreeThenTwo", 63, {2}, 66, 3},
                                           ZaehlerFall{"Climbing", 0, {1, 4, 4, 9}, 9, 9},
                                           ZaehlerFall{"TwoWraps", 10, {50, 5, 40, 1}, 129, 119},
                                           ZaehlerFall{"SameCounterNothing", 20, {20}, 20, 0}),
                         [](const ::testing::TestParamInfo<ZaehlerFall>& i) { return std::string(i.param.name); });

TEST_F(Geraet, FriendCounterWrapsTheSameWay)
{
    t.setTotalHitsFriend(60);
    t.setTotalHitsFriend(2);
    EXPECT_EQ(t.TotalHitsFriend(), 66);
    // Nothing cleared the hits here, so they equal the total: 60 from the first report and 6
    // across the wrap.
    EXPECT_EQ(t.HitsFriend(), 66);
    EXPECT_EQ(t.TotalHits(), 0);
}

TEST_F(Geraet, SimulatedResetHitsClearsEverythingAtOnce)
{
    t.setSimulationFlag(true);
    t.setHitNumber(2);
    t.setPointsPerHit(3);
    t.setPopupState(0);
    t.setPopupSwitch(1);
    t.setTotalHits(5);
    t.setTotalHitsFriend(4);
    t.setTimeUntilHit(7);
    // Guards the test: without a kill beforehand the later check for 0 kills would prove nothing.
    // The jump from 0 to 5 hits passes HitNumber 2.
    ASSERT_GT(t.Kills(), 0);
    t.setResetHits(QVariant());
    EXPECT_EQ(t.TotalHits(), 0);
    EXPECT_EQ(t.Hits(), 0);
    EXPECT_EQ(t.Kills(), 0);
    EXPECT_EQ(t.Points(), 0);
    EXPECT_EQ(t.ExposureCount(), 0);
    EXPECT_EQ(t.TotalHitsFriend(), 0);
    EXPECT_EQ(t.HitsFriend(), 0);
    EXPECT_EQ(t.KillsFriend(), 0);
    EXPECT_TRUE(t.TimeToKillList().isEmpty());
    // The bitwise or is 0 only if each of the three values is 0.
    EXPECT_EQ(t.TimeToKillMin() | t.TimeToKillMax() | t.TimeToKillAverage(), 0);
    // Counting starts afresh from the unit's zero.
    t.setTotalHits(1);
    // Had the old counter 5 survived the reset, a report of 1 would look like a wrap and add 60.
    EXPECT_EQ(t.TotalHits(), 1);
}

TEST_F(Geraet, OnTheBusResetHitsWaitsForEachCountersZeroReport)
{
    t.setHitNumber(2);
    t.setTotalHits(40);
    t.setTotalHitsFriend(30);
    t.setPoints(12);
    t.setExposureCount(4);
    // The reset has two halves: points and exposures belong to this object and go at once, while
    // the two hit counters live in the unit and wait for its reports.
    t.setResetHits(1);
    EXPECT_TRUE(markiert(TgtCmd::ResetHit));
    EXPECT_EQ(t.Points(), 0);
    EXPECT_EQ(t.ExposureCount(), 0);
    // Until the unit confirms, the totals keep their values, and new hits still count.
    EXPECT_EQ(t.TotalHits(), 40);
    EXPECT_EQ(t.TotalHitsFriend(), 30);
    // A nonzero report does not end the reset; the one new hit is added as usual.
    t.setTotalHits(41);
    EXPECT_EQ(t.TotalHits(), 41);

    // The foe counter's zero ends the foe reset: no wrap is counted.
    const int16_t hitsVorher = t.Hits();
    // Without the pending reset, 0 after 41 would be taken as a wrap adding 23 and give a total of
    // 64.
    t.setTotalHits(0);
    EXPECT_EQ(t.TotalHits(), 0);
    EXPECT_EQ(t.Hits(), 0);
    EXPECT_EQ(t.Kills(), 0);
    EXPECT_LE(t.Hits(), hitsVorher);
    EXPECT_EQ(t.TotalHitsFriend(), 30);  // its own reset still waits

    // Foe and friend counters confirm separately, so one zero report must not end the other's
    // reset.
    t.setTotalHitsFriend(0);
    EXPECT_EQ(t.TotalHitsFriend(), 0);
    EXPECT_EQ(t.HitsFriend(), 0);
    EXPECT_EQ(t.KillsFriend(), 0);

    // Afterwards a zero is an ordinary report again.
    t.setTotalHits(3);
    EXPECT_EQ(t.TotalHits(), 3);
    t.setTotalHitsFriend(2);
    EXPECT_EQ(t.TotalHitsFriend(), 2);
}

TEST_F(Geraet, InitComControlResetsTheLinkAndMakesBothResetsPending)
{
    // The fields are moved away from their starting values first, so that the checks show
    // InitComControl writing them.
    t.setZuzodFlag(true);
    t.setTotalHits(20);
    t.setTotalHitsFriend(9);
    t.setErrors(4);
    t.setExposureCount(3);
    t.setComErrCnt(2);
    t.setComInitState(true);
    t.InitComControl();
    EXPECT_EQ(t.ComFlags(), 7);
    EXPECT_EQ(t.ComPriority(), 3);
    EXPECT_EQ(t.ComErrCnt(), 0);
    EXPECT_FALSE(t.ComInitState() || t.CfgState() || t.ZuzodCfgState() || t.RepeatFlag());
    EXPECT_EQ(t.TotalHits(), 0);  // written 0 while pending: reset at once
    EXPECT_EQ(t.Errors(), 0);
    EXPECT_EQ(t.BatteryState(), 3);
    EXPECT_EQ(t.ExposureCount(), 0);
    EXPECT_EQ(t.PopupState(), 0);
    // The friend count waits for the unit's zero and does not count it as hits.
    EXPECT_EQ(t.TotalHitsFriend(), 9);
    // 0 after 9 would otherwise count as a wrap and add 55 friend hits.
    t.setTotalHitsFriend(0);
    EXPECT_EQ(t.TotalHitsFriend(), 0);
    EXPECT_EQ(t.HitsFriend(), 0);
}

// ---- time to kill ---------------------------------------------------------------------

TEST_F(Geraet, TimeToKillStatistics)
{
    // The second 8 and the 0 are left out of the list: a time already listed is not added again,
    // and 0 is no time.
    for (int zeit : {12, 8, 8, 20, 0})
        t.setTimeUntilHit(zeit);
    EXPECT_EQ(t.TimeToKillList(), (QList<int16_t>{12, 8, 20}));
    EXPECT_EQ(t.TimeToKillMin(), 8);
    EXPECT_EQ(t.TimeToKillMax(), 20);
    // The sum of 12, 8 and 20 is 40, and 40 / 3 = 13.3 becomes 13. With the second 8 it would be
    // 12.
    EXPECT_EQ(t.TimeToKillAverage(), 13);
    EXPECT_EQ(t.TimeUntilHit(), 0);
    // Overwrites the minimum with a wrong value to show that the recalculation takes it from the
    // list and ignores what was stored.
    t.setTimeToKillMin(99);
    t.CalcTimeToKillMin();
    EXPECT_EQ(t.TimeToKillMin(), 8);
    // With an empty list the recalculation has to give 0 and must not divide by the number of
    // entries.
    t.ResetTimeToKillList();
    t.CalcTimeToKillMax();
    EXPECT_EQ(t.TimeToKillMax(), 0);
    EXPECT_EQ(t.TimeToKillAverage(), 0);
}

TEST_F(Geraet, TimeToKillAverageRoundsHalvesToEvenAndSumsWide)
{
    // 2.5 goes to 2 and 3.5 to 4, the even neighbour each time, and 7 / 3 becomes 2. The last row
    // sums to 90003, far beyond 16 bits, so the sum needs a wider type than the entries.
    const std::pair<std::vector<int>, int> faelle[] = {
        {{2, 3}, 2}, {{3, 4}, 4}, {{1, 2, 4}, 2}, {{30000, 30001, 30002}, 30001}};
    for (const auto& [zeiten, mittel] : faelle) {
        // A new unit for each row, since times collect in the list and would mix the averages.
        clsTargetObject u;
        u.Create(9, 1);
        for (int z : zeiten)
            u.setTimeUntilHit(z);
        EXPECT_EQ(u.TimeToKillAverage(), mittel) << zeiten.front();
    }
}

// ---- status ---------------------------------------------------------------------------

struct FehlerFall {
    // One error case: the unit's type, whether it is locked, the value written, the value kept and
    // the icon shown.
    const char* name;
    int typ;
    bool gesperrt;
    int wert;
    int gespeichert;
    int iconID;
};

void PrintTo(const FehlerFall& f, std::ostream* os)
{
    *os << f.name;
}

class Fehlerbits : public Geraet, public ::testing::WithParamInterface<FehlerFall> {};

TEST_P(Fehlerbits, ErrorsShowAsStateIcons)
{
    const FehlerFall& f = GetParam();
    clsTargetObject u;
    u.Create(2, static_cast<uint8_t>(f.typ));
    // 5 is the ordinary icon; cases without a fatal error or lock fall back to it.
    u.setIconFlags(5);
    u.setLockFlag(f.gesperrt);
    ASSERT_EQ(u.setErrors(f.wert), 0);
    EXPECT_EQ(u.Errors(), f.gespeichert);
    // Only bit 0 makes an error fatal, so a kept 2 or 4 leaves this false.
    EXPECT_EQ(u.FatalTargetErrors(), (f.gespeichert & 1) != 0);
    EXPECT_EQ(u.IconID(), f.iconID);
}

// Bit 1 is dropped for type 1, turning 3 into 1 and 2 into 0, but kept for type 4. Icon 65 stands
// for a fatal error and 66 for a lock, and the fatal error wins when both apply.
INSTANTIATE_TEST_SUITE_P(TargetObject, Fehlerbits,
                         ::testing::Values(FehlerFall{"FatalType1", 1, false, 3, 1, 65},
                                           FehlerFall{"BitOneDroppedType1", 1, false, 2, 0, 5},
                                           FehlerFall{"BitOneKeptType4", 4, false, 2, 2, 5},
                                           FehlerFall{"LockedNotFatal", 1, true, 4, 4, 66},
                                           FehlerFall{"FatalBeforeLocked", 3, true, 1, 1, 65}),
                         [](const ::testing::TestParamInfo<FehlerFall>& i) { return std::string(i.param.name); });

TEST_F(Geraet, StateIconCarriesBitFiveOfTheFlags)
{
    // 0x21 has bits 5 and 0 set. The fault icon is 65, that is 0x41, and with bit 5 carried over
    // it becomes 0x61; bit 0 is part of the fault icon anyway.
    t.setIconFlags(0x21);
    t.setErrors(1);
    EXPECT_EQ(t.IconID(), 0x61);
    t.setErrors(0);
    EXPECT_EQ(t.IconID(), 0x21);
}

TEST_F(Geraet, BatteryStateIsThreeWithoutABattery)
{
    t.setBatteryState(1);
    EXPECT_EQ(t.BatteryState(), 1);
    // Supply type 0 means no battery, so the reported 1 is replaced by 3.
    t.setSupplyType(0);
    t.setBatteryState(1);
    EXPECT_EQ(t.BatteryState(), 3);
}

TEST_F(Geraet, ThermalStateSetsAndClearsItsIconBit)
{
    t.setThermalState(1);
    EXPECT_EQ(t.IconFlags(), 4);
    // With no fault or lock the icon equals the flags, so setting the bit shows directly.
    EXPECT_EQ(t.IconID(), 4);
    t.setThermalState(0);
    EXPECT_EQ(t.IconFlags(), 0);
}

TEST_F(Geraet, ComStateMovesTheUnitBetweenAnsweringAndNot)
{
    t.setPopupState(0);
    t.setIconFlags(4);
    ASSERT_EQ(t.setComState(2), 0);
    // While the unit does not answer, 64 hides the flags; they are kept and come back as icon 4
    // once it answers again.
    EXPECT_EQ(t.IconID(), 64);
    EXPECT_EQ(t.ComLevel(), 4);
    EXPECT_EQ(t.ComFlags() & 1, 1);
    EXPECT_EQ(bus.ComLevel4DevCnt(), 1);
    ASSERT_EQ(t.setComState(1), 0);
    EXPECT_EQ(t.IconID(), 4);
    // The level on return depends on the position: a unit that is down goes to 3, one that is up
    // goes to 2.
    EXPECT_EQ(t.ComLevel(), 3);

    // Back while up as foe: the exposed level.
    t.setComState(2);
    t.setPopupState(1);  // the level stays 2 from the exposure
    t.setComLevel(4);
    t.setComState(1);
    EXPECT_EQ(t.ComLevel(), 2);
    EXPECT_EQ(bus.ComLevel2DevCnt(), 1);
    EXPECT_EQ(bus.ComLevel4DevCnt(), 0);

    // A faulty unit shows its fault again when it answers.
    t.setErrors(1);
    t.setComState(2);
    EXPECT_EQ(t.IconID(), 64);
    t.setComState(1);
    EXPECT_EQ(t.IconID(), 65);
}

// ---- the bus master's level counts -----------------------------------------------------

// Random level, answer-state and exposure writes on six units (and the master stopping and
// running again): each level count always equals the number of units at that level.
TEST(TargetObjectLevel, BusMasterLevelCountsMatchTheUnitsOverRandomWrites)
{
    // A plain TEST has no fixture, so the reset is done by hand at both ends.
    ruxtest::AllesZuruecksetzen();
    clsComObject bus;
    bus.Create(1, 1);
    bus.setComState(1);
    // The units are owned here and stay at fixed addresses, as the bus collection holds raw
    // pointers to them.
    std::vector<std::unique_ptr<clsTargetObject>> einheiten;
    for (int16_t i = 1; i <= 6; ++i) {
        auto t = std::make_unique<clsTargetObject>();
        t->Create(i, 1);
        t->setComAddr(i);
        t->setComObject(&bus);
        t->setComIndex(1);
        t->setComCfgFlag(true);
        // Odd units get a down time of 1 and even ones 0, so that a down reply runs through both
        // ways of handling the level.
        t->setDownTime(i % 2);
        ASSERT_TRUE(bus.colComDevices().Add(t.get(), QString::number(i)));
        einheiten.push_back(std::move(t));
    }
    // The fixed seed makes a failure repeatable; the generator's sequence is defined by the
    // standard, and the remainders are taken directly, without a library distribution.
    std::mt19937 zufall(20261216);
    for (int schritt = 0; schritt < 20000; ++schritt) {
        clsTargetObject& t = *einheiten[zufall() % einheiten.size()];
        switch (zufall() % 9) {
        // The range includes 0 and 6, just outside the five counted levels, so leaving and
        // entering the counted range is covered too.
        case 0: case 1: t.setComLevel(static_cast<int>(zufall() % 7)); break;
        case 2: case 3: t.setComState(static_cast<int>(zufall() % 3)); break;
        case 4: case 5: t.setPopupState(static_cast<int>(zufall() % 4)); break;
        case 6: t.setPopupSwitch(static_cast<int>(zufall() % 3)); break;
        // Activation puts the units at level 3, so it is rare; otherwise it would keep wiping out
        // the mixed levels that the other writes build up.
        case 7: if (zufall() % 50 == 0) bus.ActivateComTimer(); break;
        default:
            // Rarely the master stops and runs again: writes meanwhile are not kept.
            if (zufall() % 40 == 0)
                bus.setComState(bus.ComState() == 1 ? 0 : 1);
            break;
        }
        // Compared after each step and not only at the end, so the reported step is the write that
        // broke the count, before a later one could hide it.
        for (int level = 1; level <= 5; ++level) {
            int n = 0;
            for (const auto& e : einheiten)
                n += e->ComLevel() == level;
            ASSERT_EQ(bus.ComLevelDevCnt(level), n) << "level " << level << " step " << schritt;
        }
    }
    ruxtest::AllesZuruecksetzen();
}

} // namespace
