// The bus master's start-up on an in-memory serial control: attaching and opening, the
// modem, a simulated bus, and the device phases' selection and giving up.
#include "targetbus/BusFixture.h"

#include "config/Diagnose.h"

#include <QApplication>
#include <QMessageBox>
#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace {

using ruxtest::Antwort;
using ruxtest::Hex;

// The tests drive the start-up by hand: Initialise attaches the units and opens the port,
// InitialiseModem brings the progress to 3, InitialiseDevices to 15 and ConfigureDevices to 31.
// The calls share the bus, the in-memory port and the clock jetzt, which the tests move forward
// themselves. A reply is fed between two calls, so that one call sends and a later one evaluates.
// Failures are read from ComState, where 2 means failed for the bus and for a unit, and from the
// message boxes left open.
class BusStart : public ruxtest::BusFixture {
protected:
    // Looks through the open top-level windows for an exact text and returns nullptr if no visible
    // box has it. The boxes can be found this way because the bus call returns while they are
    // still showing.
    static QMessageBox* box(const QString& text)
    {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* b = qobject_cast<QMessageBox*>(w); b && b->isVisible() && b->text() == text)
                return b;
        return nullptr;
    }
};

struct StartFall {
    const char* name;
    // Spoils one condition of the start on a bus with one unit.
    void (*verderben)(rux::clsComObject& bus, rux::clsTargetObject& geraet);
};

// Lets the test framework print the case name instead of the raw bytes of the struct.
void PrintTo(const StartFall& f, std::ostream* os)
{
    *os << f.name;
}

class BusStartFehlschlag : public BusStart, public ::testing::WithParamInterface<StartFall> {};

TEST_P(BusStartFehlschlag, InitialiseAnswersFalseAndTheBusHasFailed)
{
    // The unit is created while the arguments are evaluated, so the case spoils a bus that is
    // otherwise ready, and does so before Initialise looks at it.
    GetParam().verderben(bus, geraet(1));
    EXPECT_FALSE(bus.Initialise(sammlung));
    EXPECT_EQ(bus.ComState(), 2);
    // Every later step of a failed bus only moves the progress to the phase's end.
    bus.InitialiseModem();
    bus.InitialiseDevices();
    EXPECT_EQ(bus.ComInitState(), 15);
    EXPECT_TRUE(port.written().isEmpty());
}

// In the second case the unit stays in the collection, but its ComIndex of 2 is not this bus, so
// the bus finds no unit to serve.
INSTANTIATE_TEST_SUITE_P(
    Faelle, BusStartFehlschlag,
    ::testing::Values(StartFall{"ControlMode0", [](rux::clsComObject& b, rux::clsTargetObject&) { b.setControlMode(0); }},
                      StartFall{"NoDeviceOfThisBus", [](rux::clsComObject&, rux::clsTargetObject& g) { g.setComIndex(2); }},
                      StartFall{"NoTimer", [](rux::clsComObject& b, rux::clsTargetObject&) { b.setComTimer(nullptr); }},
                      StartFall{"NoSerialControl",
                                [](rux::clsComObject& b, rux::clsTargetObject&) { b.setComPort(nullptr); }}),
    [](const auto& i) { return std::string(i.param.name); });

TEST_F(BusStart, APortThatCannotBeOpenedFailsTheBusAndItsUnits)
{
    auto& t = geraet(1);
    port.failOpen = true;
    EXPECT_FALSE(bus.Initialise(sammlung));
    EXPECT_EQ(bus.ComState(), 2);
    // A bus that cannot open its port passes the failure on to its units, which would otherwise
    // keep their old state.
    EXPECT_EQ(t.ComState(), 2);
    EXPECT_NE(box(QStringLiteral("Com-Port 1 can not be opened!")), nullptr);
    bool begruendet = false;
    for (const QString& z : rux::Diagnose().Zeilen)
        begruendet = begruendet || z.contains(QStringLiteral("Com-Port 1: belegt"));
    EXPECT_TRUE(begruendet);
}

TEST_F(BusStart, ASimulatedBusStartsWithoutAnyTelegram)
{
    auto& a = geraet(1);
    auto& b = geraet(2);
    bus.setSimulationFlag(true);
    bus.setControlMode(2);
    ASSERT_TRUE(bus.Initialise(sammlung));
    EXPECT_FALSE(port.PortOpen());
    bus.InitialiseModem();
    EXPECT_EQ(bus.ComInitState(), 3);
    // The limit of 20 calls turns a phase that never ends into a failed check below instead of an
    // endless loop.
    for (int i = 0; i < 20 && bus.ComInitState() < 15; ++i)
        bus.InitialiseDevices();
    EXPECT_EQ(bus.ComInitState(), 15);
    for (int i = 0; i < 20 && bus.ComInitState() < 31; ++i)
        bus.ConfigureDevices();
    EXPECT_EQ(bus.ComInitState(), 31);
    EXPECT_TRUE(a.ComInitState() && b.ComInitState() && a.CfgState() && b.CfgState());
    EXPECT_EQ(a.ComFlags() & 2, 0);
    EXPECT_TRUE(port.written().isEmpty());
    bus.ActivateComTimer();
    // On a simulated bus there is nothing to poll, so the timer stays off, yet the call still
    // leaves the unit at level 3.
    EXPECT_FALSE(timer.isActive());
    EXPECT_EQ(a.ComLevel(), 3);
}

TEST_F(BusStart, TheModemMustEchoTheControlMode)
{
    auto& t = geraet(1);
    bus.setControlMode(2);
    ASSERT_TRUE(bus.Initialise(sammlung));
    bus.InitialiseModem();
    ASSERT_EQ(port.written().size(), 11);
    // The modem answers under address 255, and its data byte must equal the control mode, here 2.
    port.feed(Antwort(255, 0x00, Hex("02")));
    jetzt += 10;
    bus.InitialiseModem();
    EXPECT_EQ(bus.ComInitState(), 3);
    EXPECT_EQ(bus.ComState(), 1);
    // The modem's answer says nothing about the units, so their state stays 0 until they reply
    // themselves.
    EXPECT_EQ(t.ComState(), 0);
}

TEST_F(BusStart, AModemWithAWrongEchoCountsAsSilentAndAfterThreeTheBusFails)
{
    auto& t = geraet(1);
    bus.setControlMode(2);
    ASSERT_TRUE(bus.Initialise(sammlung));
    for (int versuch = 0; versuch < 3; ++versuch) {
        // Clearing first makes the 11 bytes below belong to this attempt alone.
        port.clearOutput();
        bus.InitialiseModem();  // sends
        ASSERT_EQ(port.written().size(), 11) << versuch;
        port.feed(Antwort(255, 0x00, Hex("03")));
        jetzt += 10;
        bus.InitialiseModem();  // evaluates
    }
    EXPECT_EQ(bus.ComState(), 2);
    // The progress still reaches 3 after the failure, so a caller waiting for the end of the phase
    // does not hang.
    EXPECT_EQ(bus.ComInitState(), 3);
    EXPECT_EQ(t.ComState(), 2);
    QMessageBox* b = box(QStringLiteral("No response from modem connected to port 1"));
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->windowTitle(), QStringLiteral("Modem error!"));
}

TEST_F(BusStart, AnAnsweringAndASilentUnitInitialiseWithFourInitsForTheSilentOne)
{
    auto& eins = geraet(1);
    auto& zwei = geraet(2);
    ASSERT_TRUE(bus.Initialise(sammlung));
    bus.InitialiseModem();
    EXPECT_EQ(bus.ComInitState(), 3);
    QList<int64_t> initsAn2;
    // Each pass clears the output and moves the clock by 10 ms, so w holds just what this one call
    // sent.
    for (int i = 0; i < 200 && bus.ComInitState() < 15; ++i) {
        port.clearOutput();
        jetzt += 10;
        bus.InitialiseDevices();
        const QByteArray w = port.written();
        // A four-byte telegram has the unit's address in its second byte. Unit 1 is answered at
        // once, while unit 2 is merely noted with its time.
        if (w.size() == 4 && uint8_t(w[1]) == 1)
            port.feed(Antwort(1, 0x41));
        if (w.size() == 4 && uint8_t(w[1]) == 2)
            initsAn2 << jetzt;
    }
    EXPECT_EQ(bus.ComInitState(), 15);
    ASSERT_EQ(initsAn2.size(), 4);
    for (int i = 1; i < 4; ++i)
        EXPECT_GE(initsAn2[i] - initsAn2[i - 1], 100);
    EXPECT_TRUE(eins.ComInitState());
    EXPECT_EQ(eins.ComState(), 1);
    EXPECT_EQ(zwei.ComState(), 2);
    // One answered Init for unit 1 and four unanswered ones for unit 2 make five exchanges, four
    // of them counted as missing replies.
    EXPECT_EQ(bus.DbgComCnt(), 5);
    EXPECT_EQ(bus.DbgComErrCnt2(), 4);
}

} // namespace
