// The polling cycle on an in-memory serial control: the poll levels and their cycles,
// broadcasts with their repeats, reply times, the reply framing with its error counts, and
// what a telegram looks like on the control window.
#include "targetbus/BusFixture.h"
#include "targetbus/FakeComCtrlFenster.h"

#include <QApplication>
#include <QMessageBox>
#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <ostream>
#include <string>

namespace {

using ruxtest::Antwort;
using ruxtest::Hex;
using rux::ComLabel;
using rux::clsTargetObject;

// These tests take a started bus through its polling cycle, one step at a time. laufenLassen
// brings the bus up, schritt moves the clock and gives the bus a turn, and the test feeds a reply
// to the port between the step that sends and the step that evaluates. The helpers below either
// ask the scheduler directly or step until a condition holds, collecting broadcasts on the way.
// Levels and states are set after laufenLassen, since they describe a bus that is already running.
class BusZyklus : public ruxtest::BusFixture {
protected:
    // The addresses polled by n calls of the scheduler, in order.
    QList<int> reihenfolge(int n)
    {
        // No telegram is exchanged here, so the levels stay as the test set them and the order
        // depends on the scheduler alone. A call that yields no unit shows as -1.
        QList<int> out;
        for (int i = 0; i < n; ++i) {
            rux::ComGeraet* g = nullptr;
            bus.GetNextComDevice(g);
            out << (g ? g->ComAddr() : -1);
        }
        return out;
    }

    // Broadcast telegrams written so far (address byte 0), each with the clock when written.
    QList<QPair<int64_t, QByteArray>> rundrufe;
    // Notes the clock for whatever telegram goes out, not just for broadcasts; the list rundrufe
    // is filled by schritteBis.
    void rundrufeMitschreiben()
    {
        port.whileOutput = [this] { zeitBeimSenden = jetzt; };
    }
    int64_t zeitBeimSenden = 0;

    // Steps until pred holds (at most n steps of ms each); true when it held.
    bool schritteBis(const std::function<bool()>& pred, int n = 2000, int ms = 10)
    {
        // The condition is tested before each step, so nothing is sent if it already holds, and
        // once more after the last step.
        for (int i = 0; i < n; ++i) {
            if (pred())
                return true;
            // Remembering the old count limits the search to telegrams written during this step,
            // so none is collected twice.
            const qsizetype vorher = port.outputs.size();
            schritt(ms);
            for (qsizetype k = vorher; k < port.outputs.size(); ++k)
                if (port.outputs[k].size() > 1 && port.outputs[k].at(1) == 0)
                    rundrufe.append({jetzt, port.outputs[k]});
        }
        return pred();
    }

    // Counts instead of merely finding, so that a second box for the same error is noticed.
    static int offeneBoxen(const QString& text)
    {
        int n = 0;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* box = qobject_cast<QMessageBox*>(w); box && box->isVisible() && box->text() == text)
                ++n;
        return n;
    }
};

// ---- poll levels ------------------------------------------------------------------------

TEST_F(BusZyklus, ExposedLoweredAndOfflineUnitsAreServedInTheirCycles)
{
    auto& oben = geraet(1);
    geraet(2);  // lowered: level 3
    auto& offline = geraet(3);
    laufenLassen();
    oben.setComLevel(2);
    offline.setComLevel(4);
    const QList<int> polls = reihenfolge(160);
    for (int zyklus = 1; zyklus <= 160; ++zyklus) {
        // The offline unit gets each 16th cycle, the lowered one each 5th that is left, and the
        // exposed one the rest: cycle 15 goes to unit 2, cycle 16 to unit 3, cycle 17 to unit 1.
        const int soll = zyklus % 16 == 0 ? 3 : zyklus % 5 == 0 ? 2 : 1;
        EXPECT_EQ(polls[zyklus - 1], soll) << "cycle " << zyklus;
    }
    EXPECT_EQ(polls[79], 3) << "cycle 80 is a multiple of 16 and of 5: the offline unit wins";
    EXPECT_EQ(bus.PollCycle(), 160);
}

TEST_F(BusZyklus, WithEveryUnitOfflineEachPollTakesTheNextOne)
{
    for (int a : {4, 5, 6})
        geraet(a);
    laufenLassen();
    for (auto& g : geraete_)
        g->setComLevel(4);
    // With no unit at a better level the bus does not wait for the 16th cycle; it goes round the
    // units, and seven calls show the wrap twice.
    EXPECT_EQ(reihenfolge(7), (QList<int>{4, 5, 6, 4, 5, 6, 4}));
}

TEST_F(BusZyklus, UnitsAtLevel0Or5AreReachedOnlyByTheRotatingFallback)
{
    for (int a : {4, 5, 6})
        geraet(a);
    laufenLassen();
    geraete_[0]->setComLevel(5);
    geraete_[1]->setComLevel(0);
    geraete_[2]->setComLevel(5);
    // None of these levels has a turn of its own in the cycle, so without the fallback the
    // scheduler would have no unit to offer.
    EXPECT_EQ(reihenfolge(4), (QList<int>{4, 5, 6, 4}));
}

TEST_F(BusZyklus, AUnitAtLevel1IsPolledEveryTimeAndTheCycleStandsStill)
{
    auto& eins = geraet(1);
    geraet(2);
    laufenLassen();
    eins.setComLevel(1);
    EXPECT_EQ(reihenfolge(5), (QList<int>{1, 1, 1, 1, 1}));
    // Polls at level 1 do not advance the cycle counter, so the turns of the other units are
    // postponed, not lost.
    EXPECT_EQ(bus.PollCycle(), 0);
    eins.setComLevel(3);
    reihenfolge(1);
    EXPECT_EQ(bus.PollCycle(), 1);
}

TEST_F(BusZyklus, ReactivationPutsOfflineUnitsAtLevel1AndCancellingTakesThemBack)
{
    auto& a = geraet(1);
    auto& b = geraet(2);
    laufenLassen();
    a.setComState(2);
    b.setComState(2);
    bus.ReactivateComDevices();
    EXPECT_EQ(a.ComLevel(), 1);
    EXPECT_EQ(bus.ComLevel1DevCnt(), 2);
    schritt();  // polls a: it becomes the current device
    ASSERT_EQ(bus.CurComDevice(), &a);
    // Cancelling spares the current device, whose exchange is already under way; unit b has not
    // been asked yet and goes back to the offline level.
    bus.CancelReactivationOfComDevices();
    EXPECT_EQ(a.ComLevel(), 1);
    EXPECT_EQ(b.ComLevel(), 4);
}

// ---- broadcasts -------------------------------------------------------------------------

TEST_F(BusZyklus, ADownForTwoUnitsGoesOutThreeTimesWithOneCounter)
{
    auto& a = geraet(1);
    auto& b = geraet(2);
    laufenLassen();
    a.setPopupSwitch(0);
    b.setPopupSwitch(0);
    rundrufeMitschreiben();
    ASSERT_TRUE(schritteBis([&] { return !bus.TgtCmdPending() && bus.TgtCmdRepeat() == 0; }));
    ASSERT_EQ(rundrufe.size(), 3);
    // The fourth byte has one bit for each addressed unit: 1 for unit 1 and 2 for unit 2 give 03,
    // so one telegram lowers both. The upper half of 11 carries the counter, 16.
    const QByteArray soll = Hex("C3 00 11 03 00 00 00 00 00 00 00 01");
    // The check byte covers the 12 bytes before it and is appended as the 13th. All three
    // telegrams must be identical, so the repeats carry the same counter.
    for (const auto& r : rundrufe)
        EXPECT_EQ(r.second, soll + char(rux::ZormPruefbyte(reinterpret_cast<const uint8_t*>(soll.constData()), 12)));
    EXPECT_GE(rundrufe[1].first - rundrufe[0].first, 200);
    EXPECT_GE(rundrufe[2].first - rundrufe[1].first, 200);
    // The counter moves by 16 for a new command, here from 16 to 32, and the repeats leave it
    // alone.
    EXPECT_EQ(bus.TgtCmdCount(), 32);
    // Broadcast slots count neither as device telegrams nor as timeouts.
    EXPECT_EQ(bus.DbgComCnt(), 0);
    EXPECT_EQ(bus.DbgComErrCnt(), 0);
    // The next slot polls a unit again.
    const qsizetype vorher = port.outputs.size();
    schritt();
    ASSERT_EQ(port.outputs.size(), vorher + 1);
    // A poll has 4 bytes and a broadcast 13, so the length shows which of the two was sent.
    EXPECT_EQ(port.outputs.last().size(), 4);
}

TEST_F(BusZyklus, RemoteOffGoesOutSixTimesEachWithANewCounter)
{
    auto& t = geraet(65);
    laufenLassen();
    bus.SetTgtRemoteOffCmd(t.ComAddr());
    ASSERT_TRUE(schritteBis([&] { return !bus.TgtCmdPending() && bus.TgtCmdRepeat() == 0; }));
    ASSERT_EQ(rundrufe.size(), 6);
    EXPECT_EQ(rundrufe[0].second, Hex("C3 00 15 01 00 00 00 00 00 00 00 50 6C"));
    for (int i = 0; i < 6; ++i) {
        // The first telegram carries 16, giving 0x15. The counter then stands at 32 and is
        // advanced before each repeat, so the second carries 48, giving 0x35, and the sixth 112,
        // giving 0x75.
        const QByteArray& r = rundrufe[i].second;
        // The new command takes the counter 16; each repeat advances it first.
        EXPECT_EQ(uint8_t(r[2]), (i == 0 ? 16 : 16 * (i + 2)) | 5) << i;
        EXPECT_EQ(r.mid(3, 9), Hex("01 00 00 00 00 00 00 00 50")) << i;
        // The checksum function takes the fixed-size telegram buffer, so the 13 bytes are copied
        // into a zeroed one first.
        rux::TelegrammPuffer p{};
        std::copy(r.begin(), r.end(), p.begin());
        EXPECT_EQ(uint8_t(r[12]), rux::clsComObject::GenCrcChkSum(0, 12, p)) << i;
    }
}

TEST_F(BusZyklus, TheShutDownPreparationAsksEveryUnitForRemoteOffAtLevel1)
{
    auto& a = geraet(1);
    auto& b = geraet(2);
    laufenLassen();
    // Unit 2 is made to look offline with errors, to show that the preparation resets both values
    // and does not pass over such a unit.
    b.setComErrCnt(3);
    b.setComState(2);
    bus.InitialiseDevicesForShutDown(1);
    EXPECT_EQ(b.ComState(), 1);
    EXPECT_EQ(b.ComErrCnt(), 0);
    EXPECT_EQ(a.ComLevel(), 1);
    EXPECT_EQ(b.ComLevel(), 1);
    // Both units are collected in one command: bit 0 for unit 1 and bit 1 for unit 2 make 0x03.
    EXPECT_EQ(bus.TgtCmdBuffers().Buf(rux::TgtCmd::RemoteOff)[0][0], 0x03);
}

// ---- exchanges --------------------------------------------------------------------------

TEST_F(BusZyklus, AValidReplyIsEvaluatedAndAnUnansweredUnitGoesOfflineOnItsFourthMiss)
{
    auto& t = geraet(1);
    laufenLassen();
    schritt();  // poll
    ASSERT_EQ(port.written(), Hex("C3 01 10 BE"));
    // The first data byte is the hit count, so the total below becomes 2.
    port.feed(Antwort(1, 0x46, Hex("02 03 00 00")));
    schritt();
    EXPECT_EQ(t.TotalHits(), 2);
    EXPECT_EQ(t.ComState(), 1);
    EXPECT_EQ(bus.DbgComCnt(), 1);

    // A miss takes three steps: one sends the poll, one lets the reply time pass, and one
    // evaluates the empty slot.
    for (int miss = 1; miss <= 4; ++miss) {
        schritt();     // the next poll
        schritt(100);  // its reply time runs out
        schritt();     // evaluated as failed
        // The unit's error count stops at 3. The fourth miss does not raise it but switches the
        // state to 2, so the state, not the count, tells that the unit is offline.
        EXPECT_EQ(t.ComErrCnt(), std::min(miss, 3)) << miss;
        EXPECT_EQ(t.ComState(), miss < 4 ? 1 : 2) << miss;
    }
    EXPECT_EQ(bus.DbgComErrCnt2(), 4);
    EXPECT_EQ(bus.DbgComErrCnt(), 4);
    EXPECT_EQ(t.ComLevel(), 4);
    // The offline unit is asked with Init; one valid reply brings it back.
    port.clearOutput();
    schritt();
    ASSERT_EQ(port.written().size(), 4);
    // The telegram type sits in the lowest three bits; the mask keeps the other bits of the byte
    // out of the comparison.
    EXPECT_EQ(uint8_t(port.written().at(2)) & 7, 3);
    port.feed(Antwort(1, 0x41));
    schritt();
    EXPECT_EQ(t.ComState(), 1);
    EXPECT_EQ(t.ComErrCnt(), 0);
}

struct FehlerFall {
    const char* name;
    // A function instead of a finished array, so the reply is built when the case runs.
    QByteArray (*antwort)();
    std::array<int, 4> zaehler;  // DbgComErrCnt1 to DbgComErrCnt4 afterwards
};

void PrintTo(const FehlerFall& f, std::ostream* os)
{
    *os << f.name;
}

class BusAntwortFehler : public BusZyklus, public ::testing::WithParamInterface<FehlerFall> {};

TEST_P(BusAntwortFehler, EachFaultRaisesItsOwnCounterAndFailsTheExchange)
{
    auto& t = geraet(1);
    laufenLassen();
    schritt();
    // All cases go through the same steps, including the 100 ms wait, because a reply that is cut
    // off or missing leaves the slot open until its time has passed.
    port.feed(GetParam().antwort());
    schritt();
    schritt(100);
    schritt();
    const std::array<int, 4> zaehler = {bus.DbgComErrCnt1(), bus.DbgComErrCnt2(), bus.DbgComErrCnt3(),
                                        bus.DbgComErrCnt4()};
    EXPECT_EQ(zaehler, GetParam().zaehler);
    // The total must be the sum of the four counters, so no fault may be added to one without the
    // other.
    EXPECT_EQ(bus.DbgComErrCnt(), zaehler[0] + zaehler[1] + zaehler[2] + zaehler[3]);
    // The exchange counts once against the unit, even for the foreign address, which raises two of
    // the bus's counters.
    EXPECT_EQ(t.ComErrCnt(), 1);
    // The faulty replies carry a hit count of 5 in their data, and none of it may reach the unit.
    EXPECT_EQ(t.TotalHits(), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Faelle, BusAntwortFehler,
    // A reply of a foreign address is counted, and its slot then runs out as well.
    ::testing::Values(FehlerFall{"Cut", [] { return Antwort(1, 0x06, Hex("05 03 00 00")).left(4); }, {1, 0, 0, 0}},
                      FehlerFall{"Silent", [] { return QByteArray(); }, {0, 1, 0, 0}},
                      FehlerFall{"ForeignAddress", [] { return Antwort(2, 0x06, Hex("05 03 00 00")); }, {0, 1, 1, 0}},
                      FehlerFall{"CheckByte",
                                 [] {
                                     QByteArray r = Antwort(1, 0x06, Hex("05 03 00 00"));
                                     // Flipping one bit of the last byte spoils the check byte and
                                     // leaves the data intact, so no other counter has a reason to
                                     // move.
                                     r[7] = char(r[7] ^ 1);
                                     return r;
                                 },
                                 {0, 0, 0, 1}}),
    [](const auto& i) { return std::string(i.param.name); });

TEST_F(BusZyklus, AReplyTypeWithoutLengthIsError9AndTheExchangeTimesOut)
{
    auto& t = geraet(1);
    laufenLassen();
    schritt();
    // The 40 filler bytes are more than one step needs, so some are still waiting when the error
    // has been reported.
    port.feed(Antwort(1, 0x0A, QByteArray(40, '\x11')));
    schritt();
    const QString text = QStringLiteral("ComObject.HandleReception(): Error 9 has occured");
    EXPECT_EQ(offeneBoxen(text), 1);
    // The rest of the line is read on later steps, never beyond the receive buffer.
    for (int i = 0; i < 10; ++i)
        schritt();
    // The count is still 1, so the bytes read later do not report the same error again.
    EXPECT_EQ(offeneBoxen(text), 1);
    schritt(100);
    schritt();
    EXPECT_EQ(bus.DbgComErrCnt1(), 1);
    EXPECT_EQ(t.ComErrCnt(), 1);
}

TEST_F(BusZyklus, BytesAfterACompleteReplyDoNotOverwriteIt)
{
    auto& t = geraet(1);
    laufenLassen();
    schritt();
    // The second part begins like another reply from the same unit; the 5 hits of the first must
    // survive it, and the extra bytes are not counted as an error.
    port.feed(Antwort(1, 0x06, Hex("05 03 00 00")) + Hex("3C 01 06 3F"));
    schritt();
    EXPECT_EQ(t.TotalHits(), 5);
    EXPECT_EQ(bus.DbgComErrCnt(), 0);
}

TEST_F(BusZyklus, WithControlMode1APollWaits550MsAndTheNextStartsAtLeast50MsLater)
{
    // The mode has to be set before laufenLassen, so that the bus starts with the reply time that
    // belongs to it.
    bus.setControlMode(1);
    geraet(1);
    laufenLassen();
    rundrufeMitschreiben();
    schritt();
    const int64_t start = zeitBeimSenden;
    // At 549 ms the poll is still open; one more millisecond reaches the limit of 550 and counts
    // it as unanswered.
    schritt(549);
    EXPECT_EQ(bus.DbgComErrCnt(), 0);
    schritt(1);
    EXPECT_EQ(bus.DbgComErrCnt2(), 1);
    schritt(1);  // evaluated: the pause begins
    const int64_t ende = jetzt;
    EXPECT_GE(ende - start, 550);
    const qsizetype vorher = port.outputs.size();
    // The pause runs from the evaluation, not from the poll: after 49 ms nothing new has been
    // written, and the 50th lets the next poll out.
    schritt(49);
    EXPECT_EQ(port.outputs.size(), vorher);
    schritt(1);
    EXPECT_EQ(port.outputs.size(), vorher + 1);
    EXPECT_GE(zeitBeimSenden - ende, 50);
}

// ---- sending and the window ---------------------------------------------------------------

TEST_F(BusZyklus, SendingSwitchesRtsAroundTheDrainedBytesAndShowsThem)
{
    ruxtest::FakeComCtrlFenster fenster;
    bus.setComCtrlForm(&fenster);
    geraet(1);
    laufenLassen();
    bus.TxdBuf[0] = 0x0A;
    bus.TxdBuf[1] = 0x00;
    bus.TxdBuf[2] = 0xC3;
    bus.TxdBuf[3] = 0xFF;
    // Sends the first four bytes of TxdBuf exactly as they stand, without adding a check byte. The
    // 00 and FF show that such values pass through unchanged.
    bus.SendTelegram(4);
    EXPECT_EQ(port.written(), Hex("0A 00 C3 FF"));
    // The order matters: RTS may switch back only after the drain, because bytes still waiting in
    // the output would otherwise lose the line.
    EXPECT_EQ(port.events, (QStringList{QStringLiteral("RTS 0"), QStringLiteral("OUT 0a 00 c3 ff"),
                                        QStringLiteral("DRAIN"), QStringLiteral("RTS 1")}));
    EXPECT_EQ(fenster.Caption(ComLabel::lblSendData, 1), QStringLiteral("0A 00 C3 FF "));
    // A telegram sent directly is no poll, so the field for the polled address stays empty until
    // the step below.
    EXPECT_EQ(fenster.Caption(ComLabel::lblPollAddrData, 1), QString());

    schritt();
    EXPECT_EQ(fenster.Caption(ComLabel::lblSendData, 1), QStringLiteral("C3 01 10 BE "));
    EXPECT_EQ(fenster.Caption(ComLabel::lblPollAddrData, 1), QStringLiteral("1"));
    // The stray 0A in front is skipped: reception begins at the start byte 3C, and the stray byte
    // does not appear in the window.
    port.feed(Hex("0A") + Antwort(1, 0x00));
    schritt();
    EXPECT_EQ(fenster.Caption(ComLabel::lblReceiveData, 1), QStringLiteral("3C 01 00 AD"));
    EXPECT_EQ(fenster.Caption(ComLabel::lblComCntVal, 1), QStringLiteral("1"));

    // Without a window the telegrams are written all the same.
    fenster.Aktiv = false;
    port.clearOutput();
    schritt();
    EXPECT_EQ(port.written(), Hex("C3 01 10 BE"));
    EXPECT_EQ(fenster.Caption(ComLabel::lblSendData, 1), QStringLiteral("C3 01 10 BE "));
}

TEST_F(BusZyklus, GoingOfflineStopsTheTimerReleasesTheUnitsAndClosesThePort)
{
    auto& t = geraet(1);
    laufenLassen();
    EXPECT_TRUE(timer.isActive());
    // Going offline has to undo the whole start: timer, port, attached units and progress. If the
    // units stayed attached, the new start below could not be sure to count one unit.
    bus.GoOffline();
    EXPECT_FALSE(timer.isActive());
    EXPECT_FALSE(port.PortOpen());
    EXPECT_EQ(bus.ComDeviceNum(), 0);
    EXPECT_FALSE(t.ComInitState());
    EXPECT_EQ(bus.ComState(), 0);
    EXPECT_EQ(bus.ComInitState(), 0);
    // A new start attaches the unit afresh.
    ASSERT_TRUE(bus.Initialise(sammlung));
    EXPECT_EQ(bus.ComDeviceNum(), 1);
    EXPECT_EQ(t.ComFlags(), 3);
}

TEST_F(BusZyklus, ASimulatedExposureCycleLowersAfterUpTimeAndRaisesAfterDownTime)
{
    rux::clsTargetObject t;
    t.Create(1, 1);
    // In simulation the unit needs no bus: the switch takes effect at once, and SimTimerMsg alone
    // moves the exposure on.
    t.setSimulationFlag(true);
    t.setUpTime(3);
    t.setDownTime(2);
    t.setPopupSwitch(1);
    ASSERT_EQ(t.PopupState(), 1);
    for (int i = 0; i < 3; ++i)
        t.SimTimerMsg();
    EXPECT_EQ(t.PopupState(), 1);
    // An UpTime of 3 keeps the target up through three ticks and lowers it on the fourth. In the
    // same way a DownTime of 2 holds it down for two ticks, and the third raises it again.
    t.SimTimerMsg();
    EXPECT_EQ(t.PopupState(), 0);
    t.SimTimerMsg();
    t.SimTimerMsg();
    EXPECT_EQ(t.PopupState(), 0);
    t.SimTimerMsg();
    EXPECT_EQ(t.PopupState(), 1);
}

} // namespace
