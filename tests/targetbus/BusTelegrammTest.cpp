// Target-bus telegrams: the check byte, the value helpers, the host telegrams a unit's
// settings make, the choice of the telegram for a poll and the evaluation of the replies.
#include "targetbus/BusFixture.h"

#include "targetbus/dZormGlobal.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace {

using ruxtest::Antwort;
using ruxtest::Hex;

// Covers the bytes as given, so a caller passes a telegram without its check byte and compares or
// appends the result. An empty array gives 0.
uint8_t pruef(const QByteArray& b)
{
    return rux::ZormPruefbyte(reinterpret_cast<const uint8_t*>(b.constData()), size_t(b.size()));
}

// Some of these values return as last bytes of the telegrams below: BE closes the Nop C3 01 10, F0
// the Init C3 01 13 and AD the acknowledge 3C 01 00.
TEST(BusPruefbyte, MatchesTheWorkedExamples)
{
    EXPECT_EQ(pruef(Hex("01")), 0x89);
    EXPECT_EQ(pruef(Hex("80")), 0x07);
    EXPECT_EQ(pruef(Hex("C3 01 10")), 0xBE);
    EXPECT_EQ(pruef(Hex("C3 01 13")), 0xF0);
    EXPECT_EQ(pruef(Hex("3C 01 00")), 0xAD);
    EXPECT_EQ(pruef(QByteArray()), 0x00);
    EXPECT_EQ(pruef(Hex("C3 00 15 01 00 00 00 00 00 00 00 50")), 0x6C);
}

TEST(BusPruefbyte, BusMasterComputesOverARunOfItsBuffer)
{
    // The telegram stands at index 5, not at the start, so a sum that ignored the first argument
    // would run over zeros. The second argument is a count: 5 and 3 cover indexes 5 to 7.
    rux::TelegrammPuffer b{};
    b[5] = 0xC3;
    b[6] = 0x01;
    b[7] = 0x10;
    EXPECT_EQ(rux::clsComObject::GenCrcChkSum(5, 3, b), 0xBE);
    // A run beyond the buffer is clipped, never read outside it.
    EXPECT_EQ(rux::clsComObject::GenCrcChkSum(29, 50, b), rux::clsComObject::GenCrcChkSum(29, 2, b));
}

struct IntegerFall {
    uint8_t hoch, tief;
    int16_t wert;
};

class BytesToIntegerTest : public ::testing::TestWithParam<IntegerFall> {};

// The high byte comes first and bit 15 is the sign: FF 38 is 65336 as an unsigned number, less
// 65536 gives -200.
TEST_P(BytesToIntegerTest, GivesTheSigned16BitValue)
{
    EXPECT_EQ(rux::BytesToInteger(GetParam().hoch, GetParam().tief), GetParam().wert);
}

INSTANTIATE_TEST_SUITE_P(Tabelle, BytesToIntegerTest,
                         ::testing::Values(IntegerFall{0x00, 0x00, 0}, IntegerFall{0x00, 0x01, 1},
                                           IntegerFall{0x7F, 0xFF, 32767}, IntegerFall{0x80, 0x00, -32768},
                                           IntegerFall{0xFF, 0x38, -200}, IntegerFall{0xFF, 0xFF, -1},
                                           IntegerFall{0x01, 0x00, 256}),
                         [](const auto& i) {
                             // Test names may hold no minus sign, so the sign becomes a word.
                             // Widening to int first lets -32768 be negated to 32768, which an
                             // int16_t cannot hold.
                             const int w = i.param.wert;
                             return (w < 0 ? "minus" : "plus") + std::to_string(w < 0 ? -w : w);
                         });

struct ByteFall {
    int32_t wert;
    int index;
    uint8_t byte;
};

class ExtractByteTest : public ::testing::TestWithParam<ByteFall> {};

// Index 0 is the lowest byte. -200 is FFFFFF38, so index 0 gives 38 and index 1 gives FF. Index 4
// lies past the four bytes of the value and gives 0.
TEST_P(ExtractByteTest, GivesTheByteOfTheTwosComplement)
{
    EXPECT_EQ(rux::ExtractByte(GetParam().wert, GetParam().index), GetParam().byte);
}

INSTANTIATE_TEST_SUITE_P(Tabelle, ExtractByteTest,
                         ::testing::Values(ByteFall{0x12345678, 0, 0x78}, ByteFall{0x12345678, 1, 0x56},
                                           ByteFall{0x12345678, 2, 0x34}, ByteFall{0x12345678, 3, 0x12},
                                           ByteFall{-2, 0, 0xFE}, ByteFall{-2, 1, 0xFF}, ByteFall{-2, 3, 0xFF},
                                           ByteFall{-200, 1, 0xFF}, ByteFall{-200, 0, 0x38},
                                           ByteFall{INT32_MIN, 3, 0x80}, ByteFall{INT32_MIN, 0, 0x00},
                                           ByteFall{255, 4, 0x00}),
                         [](const auto& i) {
                             // The case index keeps names apart where a value occurs more than
                             // once, and the unsigned cast avoids a minus sign: -2 becomes
                             // 4294967294.
                             return "Fall" + std::to_string(i.index) + "_" + std::to_string(uint32_t(i.param.wert));
                         });

// ---- host telegrams -------------------------------------------------------------------

class BusTelegramm : public ruxtest::BusFixture {
protected:
    void SetUp() override
    {
        // The base comes first: it hands the bus its port, timer and test clock, which the calls
        // below work on.
        BusFixture::SetUp();
        bus.Initialise(sammlung);  // fills the length tables; no device, so the bus stays failed
        // Sets the command count to 16, which is the 0x10 in the third byte of the telegrams
        // expected below.
        bus.InitialiseTgtCmdBuffer();
        port.setPortOpen(true);
    }
    // What the unit sends when polled now.
    QByteArray poll(rux::clsTargetObject& t)
    {
        // Earlier output is dropped, so the result holds this one telegram and can be compared
        // whole.
        port.clearOutput();
        EXPECT_EQ(t.SendTelegram(bus, bus.TxdBuf), 0);
        return port.written();
    }
    // The unit takes up a reply.
    void antwort(rux::clsTargetObject& t, const QByteArray& r)
    {
        // The reply goes straight into the receive buffer, past the bus's own framing. Only its
        // own length is overwritten; behind a shorter reply the bytes of the one before remain.
        std::copy(r.begin(), r.end(), bus.RxdBuf.begin());
        EXPECT_EQ(t.SaveTelegram(bus.RxdBuf), 0);
    }
};

TEST_F(BusTelegramm, AFreshUnitGetsInitThenCfgThenNop)
{
    auto& t = geraet(1);
    t.InitComControl();
    // The third byte is the command count 16 plus the telegram type in the low three bits: 3 for
    // Init, 7 for Cfg, 0 for Nop. Bit 3 is the toggle, so a Nop with it set is 0x18.
    EXPECT_EQ(poll(t), Hex("C3 01 13 F0"));
    // Sending the Init has used up its request; the 2 left over is the request for a Cfg, which
    // the next poll clears.
    EXPECT_EQ(t.ComFlags(), 2);
    const QByteArray cfg = poll(t);
    ASSERT_EQ(cfg.size(), 12);
    EXPECT_EQ(uint8_t(cfg[2]), 0x17);
    EXPECT_EQ(t.ComFlags(), 0);
    EXPECT_EQ(poll(t), Hex("C3 01 10 BE"));

    // The acknowledge 3C 01 00 AD is valid; with status 0x40 the toggle is set for the next poll.
    EXPECT_EQ(Antwort(1, 0x00), Hex("3C 01 00 AD"));
    antwort(t, Antwort(1, 0x40));
    EXPECT_EQ(poll(t), Hex("C3 01 18 CE"));
}

TEST_F(BusTelegramm, AFailedExchangeOrARepeatRequestBuildsTheLastKindAgain)
{
    auto& t = geraet(1);
    t.InitComControl();
    poll(t);                       // Init
    const QByteArray cfg = poll(t);  // Cfg
    // No request is pending now, so without the error count this poll would give a Nop, as it does
    // once the count is back at 0.
    t.setComErrCnt(1);
    EXPECT_EQ(poll(t), cfg);
    t.setComErrCnt(0);
    EXPECT_EQ(poll(t), Hex("C3 01 10 BE"));
    t.setRepeatFlag(true);
    EXPECT_EQ(poll(t), Hex("C3 01 10 BE"));
    // The repeat request holds for one poll and is cleared by it. The last kind was already a Nop,
    // so the bytes alone would not show this.
    EXPECT_FALSE(t.RepeatFlag());
}

TEST_F(BusTelegramm, AnOfflineUnitIsAskedWithInitsOfAlternatingToggle)
{
    bus.setComState(1);
    auto& t = geraet(1);
    t.InitComControl();
    // State 2 on a started bus makes the unit offline, and its polls then give Inits in place of
    // the usual Init, Cfg, Nop order.
    t.setComState(2);
    EXPECT_EQ(poll(t), Hex("C3 01 1B") + char(pruef(Hex("C3 01 1B"))));
    t.setComErrCnt(1);  // the Init went unanswered: repeated, toggle flipped again
    EXPECT_EQ(poll(t), Hex("C3 01 13 F0"));
    // The error count is still 1 here, and the toggle goes on flipping: 1B, 13, 1B.
    EXPECT_EQ(poll(t), Hex("C3 01 1B") + char(pruef(Hex("C3 01 1B"))));
}

TEST_F(BusTelegramm, CfgCarriesTheUnitsSettings)
{
    auto& t = geraet(7, true);
    t.setSensitivity(5);
    t.setLightFlag(true);
    t.setThermalFlag(true);
    t.setTemperature(12);  // heat level 3
    t.setHitNumber(2);
    t.setUpTime(30);
    t.setDownTime(40);
    t.setSwivelMode(1);
    // 48 is 0x30, and with the Cfg type 7 it makes the third byte 0x37.
    bus.setTgtCmdCount(48);
    // Built directly, so the choice of telegram in SendTelegram and the pending flags play no
    // part.
    EXPECT_EQ(t.CfgTelegram(bus, bus.TxdBuf), 0);
    const QByteArray b = port.written();
    ASSERT_EQ(b.size(), 12);
    // Up time 30 and down time 40 appear as 1E and 28, hit number 2 just before them, and swivel
    // mode 1 in byte 9. Byte 8 is 0 with EFS and hit simulation off.
    EXPECT_EQ(b.left(11), Hex("C3 07 37 A5 F3 02 1E 28 00 01 00"));
    EXPECT_EQ(uint8_t(b[11]), pruef(b.left(11)));
}

// byte8 is the byte expected on the line, delayDanach the delay the unit holds after the telegram
// was built; the two can differ.
struct EfsFall {
    const char* name;
    bool autoFlag;
    int delay;
    bool hitSim;
    uint8_t byte8;
    int delayDanach;
};

void PrintTo(const EfsFall& f, std::ostream* os)
{
    *os << f.name;
}

// The parameter comes in through WithParamInterface because the fixture already derives from
// ::testing::Test; TestWithParam would bring in that base a second time.
class CfgEfs : public BusTelegramm, public ::testing::WithParamInterface<EfsFall> {};

// Bit 7 is the hit simulation, bit 6 the automatic EFS, and the low six bits the delay. A delay of
// 70 is cut to 63 (3F), giving 3F + 40 = 7F, or FF with hit simulation. The cut is written back to
// the unit, while the 1 sent for a delay of 0 is not.
TEST_P(CfgEfs, Byte8CarriesTheEfsDelayAndTheHitSimulation)
{
    auto& t = geraet(1);
    t.setEfsAutoFlag(GetParam().autoFlag);
    t.setEfsDelay(GetParam().delay);
    t.setHitSimFlag(GetParam().hitSim);
    ASSERT_EQ(t.CfgTelegram(bus, bus.TxdBuf), 0);
    EXPECT_EQ(uint8_t(port.written().at(8)), GetParam().byte8);
    EXPECT_EQ(t.EfsDelay(), GetParam().delayDanach);
}

INSTANTIATE_TEST_SUITE_P(Faelle, CfgEfs,
                         ::testing::Values(EfsFall{"Off", false, 5, false, 0x00, 5},
                                           EfsFall{"OffWithHitSim", false, 5, true, 0x80, 5},
                                           EfsFall{"DelayZeroSentAsOne", true, 0, false, 0x41, 0},
                                           EfsFall{"Delay10", true, 10, false, 0x4A, 10},
                                           EfsFall{"Delay70CutTo63", true, 70, false, 0x7F, 63},
                                           EfsFall{"Delay70WithHitSim", true, 70, true, 0xFF, 63}),
                         [](const auto& i) { return std::string(i.param.name); });

TEST_F(BusTelegramm, ZuzodConfigurationCarriesGainTimeoutAndSignedOffsets)
{
    auto& t = geraet(2, true);
    t.setTimeout(100);
    t.setGain(9);
    t.setThreshold(45);
    t.setXOffset(-2);
    t.setYOffset(300);
    t.setSilhouette(4);
    EXPECT_EQ(t.ZuzodTelegram(bus, bus.TxdBuf), 0);
    const QByteArray b = port.written();
    ASSERT_EQ(b.size(), 12);
    // Offsets go out as two bytes, high byte first: -2 is FF FE and 300 is 01 2C. The A9 matches
    // timeout 100 and gain 9 as 100 / 10 * 16 + 9 = 169.
    EXPECT_EQ(b.left(11), Hex("C3 02 14 F9 A9 2D FF FE 01 2C 04"));
    EXPECT_EQ(uint8_t(b[11]), pruef(b.left(11)));
}

TEST_F(BusTelegramm, AZuzodConfigurationThatDoesNotFitIsAnOverflowAndNothingGoesOut)
{
    auto& t = geraet(2, true);
    // Both attempts are just past the limit: 160 / 10 * 16 + 0 and 150 / 10 * 16 + 16 each come to
    // 256, one more than a byte holds.
    t.setTimeout(160);
    t.setGain(0);
    EXPECT_EQ(t.ZuzodTelegram(bus, bus.TxdBuf), rux::umwandlung::Overflow);
    t.setTimeout(150);
    t.setGain(16);
    EXPECT_EQ(t.ZuzodTelegram(bus, bus.TxdBuf), rux::umwandlung::Overflow);
    // Checked after both attempts: the error comes back before a byte is written, so no partial
    // telegram reaches the line.
    EXPECT_TRUE(port.written().isEmpty());
}

TEST_F(BusTelegramm, ModemInitSendsControlModeAndANegativeChannelAsZero)
{
    bus.setControlMode(2);
    // The channel has not been set at this point, so this send shows the starting value going out
    // as 00 00.
    bus.SendModemInitTelegram();
    QByteArray soll = Hex("C3 FF 00 02 00 00 00 00 00 00");
    EXPECT_EQ(port.written(), soll + char(pruef(soll)));
    port.clearOutput();
    bus.setChannel(300);
    bus.SendModemInitTelegram();
    // Channel 300 stands in bytes 4 and 5, high byte first, as 01 2C.
    soll = Hex("C3 FF 00 02 01 2C 00 00 00 00");
    EXPECT_EQ(port.written(), soll + char(pruef(soll)));
}

// ---- replies ----------------------------------------------------------------------------

TEST_F(BusTelegramm, AConfigurationRequestAsksForCfgAndForTheZuzodConfigurationOfAZuzodUnit)
{
    bus.setComState(1);
    auto& ohne = geraet(1);
    auto& mit = geraet(2, true);
    for (auto* t : {&ohne, &mit}) {
        t->InitComControl();
        // Clears the requests that InitComControl leaves, so the flags checked below come from the
        // reply alone.
        t->setComFlags(0);
    }
    antwort(ohne, Antwort(1, 0x11, Hex("00 03 00")));
    antwort(mit, Antwort(2, 0x11, Hex("00 03 00")));
    EXPECT_EQ(ohne.ComFlags(), 2);
    // 6 is 2 for the Cfg plus 4 for the Zuzod configuration.
    EXPECT_EQ(mit.ComFlags(), 6);
    // Status 0x11 also has bit 4 set, so the same reply reports exposure 1 besides its request.
    EXPECT_EQ(ohne.PopupState(), 1);
}

struct BelichtungFall {
    uint8_t status;
    int popup;
};

class BelichtungTest : public BusTelegramm, public ::testing::WithParamInterface<BelichtungFall> {};

// The two bits are not simply a number from 0 to 3: bit 5 alone (0x20) counts as 0, and only both
// together give 3.
TEST_P(BelichtungTest, StatusBits5And4GiveTheExposure)
{
    auto& t = geraet(1);
    // Starting from 1 makes the cases that expect 0 prove that the reply changed the state.
    t.setPopupState(1);
    antwort(t, Antwort(1, GetParam().status));
    EXPECT_EQ(t.PopupState(), GetParam().popup);
}

INSTANTIATE_TEST_SUITE_P(Bits, BelichtungTest,
                         ::testing::Values(BelichtungFall{0x00, 0}, BelichtungFall{0x10, 1}, BelichtungFall{0x20, 0},
                                           BelichtungFall{0x30, 3}),
                         [](const auto& i) { return "Status" + std::to_string(i.param.status); });

TEST_F(BusTelegramm, StatusRepliesSetCountersBatteryErrorsAndTimes)
{
    bus.setComState(1);
    auto& t = geraet(1);
    t.InitComControl();
    t.setHitNumber(0);
    // A new status: hit counter 5, battery 2, no error, 7 until the hit.
    antwort(t, Antwort(1, 0x06, Hex("05 02 00 07")));
    EXPECT_TRUE(t.ComInitState());
    EXPECT_EQ(t.TotalHits(), 5);
    EXPECT_EQ(t.BatteryState(), 2);
    EXPECT_EQ(t.TimeUntilHit(), 7);
    // The counter wraps from 63 to 2: three more hits.
    antwort(t, Antwort(1, 0x02, Hex("3F 03 00")));
    // The total grows by the difference to the last counter, here 63 - 5 = 58 on top of 5.
    EXPECT_EQ(t.TotalHits(), 63);
    antwort(t, Antwort(1, 0x02, Hex("02 03 00")));
    // The counter runs modulo 64: 2 - 63 + 64 = 3, and 63 + 3 = 66.
    EXPECT_EQ(t.TotalHits(), 66);
    // The XXL status adds the thermal state and the friend counter.
    antwort(t, Antwort(1, 0x08, Hex("02 83 04 00 03")));
    // In the payload 02 83 04 00 03 the top bit of 83 is the thermal state, 04 the errors and the
    // last byte the friend hits.
    EXPECT_EQ(t.ThermalState(), 1);
    EXPECT_EQ(t.TotalHitsFriend(), 3);
    EXPECT_EQ(t.Errors(), 4);
}

TEST_F(BusTelegramm, AZuzodHitReplyIsTakenWithoutChangingTheCounters)
{
    auto& t = geraet(2, true);
    t.InitComControl();
    // The first payload byte, 07, stands where a status reply has its hit counter, so a mix-up of
    // the two kinds would show as 7 hits. FF 38 and 80 00 are negative 16-bit values.
    antwort(t, Antwort(2, 0x04, Hex("07 FF 38 80 00")));
    EXPECT_EQ(t.TotalHits(), 0);
    EXPECT_EQ(t.PopupState(), 0);
}

} // namespace
