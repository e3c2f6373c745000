// The bus master against the target-bus simulator on a pseudo-terminal, through the lane's
// real serial port: start-up with a silent unit and a Zuzod unit, broadcasts, hits, each
// fault the simulator can put on the line, and a second bus master listening in.
#include "support/TempFolder.h"
#include "support/Warten.h"
#include "support/Zuruecksetzen.h"
#include "targetbus/BusFixture.h"
#include "targetbus/FakeComCtrlFenster.h"

#include "bussim/BusSim.h"
#include "platform/Paths.h"
#include "platform/SerialPort.h"
#include "targetbus/clsComObject.h"
#include "targetbus/clsTargetObject.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QMessageBox>
#include <QTimer>
#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

namespace {

using rux::clsTargetObject;

// One bus master on COM<n> with its units, driven like the host window drives it: the
// start-up phases on a 10 ms timer, then the polling cycle (or the listening mode) on the
// bus's own 10 ms tick timer.
struct Bus {
    explicit Bus(int com)
    {
        bus.Create(1, 1);
        port.setCommPort(com);
        bus.setComPort(&port);
        tick.setInterval(10);
        bus.setComTimer(&tick);
        bus.setControlMode(3);
        bus.setBaudrate(9600);
    }
    ~Bus() { bus.GoOffline(); }

    clsTargetObject& geraet(int Adresse, bool Zuzod = false)
    {
        return ruxtest::ZielAnlegen(bus, sammlung, geraete, Adresse, Zuzod);
    }

    // The start-up to its end (63 with a Zuzod unit, else 31), the progress values seen on
    // the way; then polling.
    bool starten(bool mitZuzod)
    {
        if (!bus.Initialise(sammlung))
            return false;
        fortschritt << bus.ComInitState();
        const int ende = mitZuzod ? 63 : 31;
        QTimer init;
        init.setInterval(10);
        QObject::connect(&init, &QTimer::timeout, [&] {
            const int s = bus.ComInitState();
            if (s < 3)
                bus.InitialiseModem();
            else if (s < 15)
                bus.InitialiseDevices();
            else if (s < 31)
                bus.ConfigureDevices();
            else if (s < ende)
                bus.ConfigureLomahs();
            if (bus.ComInitState() != fortschritt.last())
                fortschritt << bus.ComInitState();
        });
        init.start();
        const bool fertig = ruxtest::WartenBis([&] { return bus.ComInitState() >= ende; }, 10000);
        init.stop();
        if (!fertig)
            return false;
        QObject::connect(&tick, &QTimer::timeout, [this] { bus.HandleCommunication(); });
        bus.ActivateComTimer();
        return true;
    }

    bool zuhoeren()
    {
        if (!bus.Initialise(sammlung))
            return false;
        QObject::connect(&tick, &QTimer::timeout, [this] { bus.MonitorCommunication(); });
        tick.start();
        return true;
    }

    rux::platform::SerialPort port;
    QTimer tick;
    rux::clsComObject bus;
    rux::Sammlung<rux::ComGeraet> sammlung;
    std::vector<std::unique_ptr<clsTargetObject>> geraete;
    QList<int> fortschritt;
};

class BusEndeZuEnde : public ::testing::Test {
protected:
    void SetUp() override
    {
        ruxtest::AllesZuruecksetzen();
        rux::platform::SetProgramFolder(tmp.path());
        // The test program's own folder comes back afterwards: a later test must never find
        // the variable unset and reach the machine's serial devices.
        alterSerialOrdner_ = qgetenv("RUX_SERIAL_DIR");
        qputenv("RUX_SERIAL_DIR", tmp.path().toLocal8Bit());
        uhr.start();
        QObject::connect(&sim, &bussim::Simulator::logLine, [this](const QString& z) { zeilen.append({uhr.elapsed(), z}); });
    }
    void TearDown() override
    {
        lane.reset();
        sim.stop();
        if (alterSerialOrdner_.isNull())
            qunsetenv("RUX_SERIAL_DIR");
        else
            qputenv("RUX_SERIAL_DIR", alterSerialOrdner_);
        ruxtest::AllesZuruecksetzen();
    }

    void simStarten(bussim::Config c)
    {
        c.dir = tmp.path();
        c.comNumber = 1;
        ASSERT_TRUE(sim.start(c)) << sim.lastError().toStdString();
    }

    // Times of the simulator's log lines that contain the text.
    QList<qint64> zeiten(const QString& teil) const
    {
        QList<qint64> t;
        for (const auto& z : zeilen)
            if (z.second.contains(teil))
                t << z.first;
        return t;
    }

    static bool bis(const std::function<bool()>& f, int ms = 8000) { return ruxtest::WartenBis(f, ms); }

    ruxtest::TempFolder tmp;
    QByteArray alterSerialOrdner_;
    bussim::Simulator sim;
    std::unique_ptr<Bus> lane = std::make_unique<Bus>(1);
    QElapsedTimer uhr;
    QList<QPair<qint64, QString>> zeilen;
};

TEST_F(BusEndeZuEnde, ASilentUnitCostsFourInitsAndGoesOffline)
{
    simStarten({});
    sim.setSilent(2, true);
    auto& eins = lane->geraet(1);
    auto& zwei = lane->geraet(2);
    ASSERT_TRUE(lane->starten(false));
    EXPECT_EQ(lane->fortschritt, (QList<int>{1, 3, 15, 31}));
    const QList<qint64> inits = zeiten(QStringLiteral("RX Init a=2"));
    ASSERT_EQ(inits.size(), 4);
    for (int i = 1; i < 4; ++i)
        EXPECT_GE(inits[i] - inits[i - 1], 90) << i;
    EXPECT_EQ(zwei.ComState(), 2);
    EXPECT_EQ(eins.ComState(), 1);
    EXPECT_TRUE(eins.CfgState());
    EXPECT_TRUE(sim.configured(1));
    EXPECT_EQ(sim.cfgData(1).size(), 8);
    // Polling: the answering unit gets NOPs, the offline one Inits now and then.
    ASSERT_TRUE(bis([&] { return sim.receivedCount(QStringLiteral("NOP")) >= 20; }));
    EXPECT_EQ(eins.ComState(), 1);
    EXPECT_EQ(sim.errorCount(), 0);
}

TEST_F(BusEndeZuEnde, AZuzodUnitIsConfiguredInTheThirdPhase)
{
    bussim::Config c;
    c.zuzodAddresses = {2};
    simStarten(c);
    lane->geraet(1);
    auto& zwei = lane->geraet(2, true);
    zwei.setXOffset(-2);
    ASSERT_TRUE(lane->starten(true));
    EXPECT_EQ(lane->fortschritt, (QList<int>{1, 3, 15, 31, 63}));
    EXPECT_TRUE(zwei.ZuzodCfgState());
    EXPECT_TRUE(sim.configured(2));
    EXPECT_EQ(sim.zuzodData(2).mid(3, 2), QByteArray::fromHex("FFFE"));
    EXPECT_EQ(sim.receivedCount(QStringLiteral("ZuzodCfg")), 1);

    // A located hit comes back as a Zuzod reply and is taken without a fault.
    ASSERT_TRUE(sim.zuzodHit(2, -200, 150, 7));
    ASSERT_TRUE(bis([&] { return sim.sentCount(QStringLiteral("ZuzodHit")) == 1; }));
    ASSERT_TRUE(bis([&] { return sim.receivedCount(QStringLiteral("NOP")) >= 10; }));
    EXPECT_EQ(lane->bus.DbgComErrCnt(), 0);
}

TEST_F(BusEndeZuEnde, RaisingAndLoweringGoOutAsBroadcastsAndTheUnitsReportTheirState)
{
    simStarten({});
    auto& eins = lane->geraet(1);
    auto& zwei = lane->geraet(2);
    ASSERT_TRUE(lane->starten(false));
    eins.setPopupSwitch(1);
    zwei.setPopupSwitch(1);
    ASSERT_TRUE(bis([&] { return eins.PopupState() == 1 && zwei.PopupState() == 1; }));
    EXPECT_EQ(sim.exposure(1), 1);

    eins.setPopupSwitch(0);
    zwei.setPopupSwitch(0);
    ASSERT_TRUE(bis([&] { return eins.PopupState() == 0 && zwei.PopupState() == 0; }));
    ASSERT_TRUE(bis([&] { return lane->bus.TgtCmdRepeat() == 0 && !lane->bus.TgtCmdPending(); }));
    EXPECT_EQ(zeiten(QStringLiteral("Down group 0 for 1 2")).size(), 3);
    EXPECT_EQ(zeiten(QStringLiteral("Up group 0 for 1 2")).size(), 3);
    EXPECT_EQ(lane->bus.DbgComErrCnt(), 0);
}

TEST_F(BusEndeZuEnde, AUnitsHitsRaiseItsTotals)
{
    bussim::Config c;
    c.kind = bussim::StatusKind::Xxl;
    simStarten(c);
    auto& eins = lane->geraet(1);
    lane->geraet(2);
    ASSERT_TRUE(lane->starten(false));
    eins.setPopupSwitch(1);
    ASSERT_TRUE(bis([&] { return eins.PopupState() == 1; }));
    sim.hit(1, 3);
    ASSERT_TRUE(bis([&] { return eins.TotalHits() == 3; }));
    EXPECT_EQ(eins.Hits(), 3);
    sim.friendHit(1, 2);
    ASSERT_TRUE(bis([&] { return eins.TotalHitsFriend() == 2; }));
    // The 6-bit counter wraps at the unit; the total runs on.
    sim.hit(1, 62);
    ASSERT_TRUE(bis([&] { return eins.TotalHits() == 65; }));
    EXPECT_EQ(sim.hitCounter(1), 1);
}

struct SimFehler {
    const char* name;
    bussim::Fault fault;
    std::array<int, 4> zaehler;  // DbgComErrCnt1 to DbgComErrCnt4 afterwards
};

void PrintTo(const SimFehler& f, std::ostream* os)
{
    *os << f.name;
}

class BusSimFehler : public BusEndeZuEnde, public ::testing::WithParamInterface<SimFehler> {};

TEST_P(BusSimFehler, EachInjectedFaultRaisesItsOwnCounter)
{
    simStarten({});
    auto& eins = lane->geraet(1);
    lane->geraet(2);
    ASSERT_TRUE(lane->starten(false));
    ASSERT_TRUE(bis([&] { return sim.receivedCount(QStringLiteral("NOP")) >= 4; }));
    auto& b = lane->bus;
    ASSERT_EQ(b.DbgComErrCnt(), 0);
    sim.injectFault(GetParam().fault, 1, 1);
    ASSERT_TRUE(bis([&] { return b.DbgComErrCnt() >= 1 && sim.pendingFaults() == 0; }));
    // A few exchanges later the failed one is evaluated and the unit has answered again.
    const int32_t polls = b.DbgComCnt();
    ASSERT_TRUE(bis([&] { return b.DbgComCnt() >= polls + 6; }));
    const std::array<int, 4> z = {b.DbgComErrCnt1(), b.DbgComErrCnt2(), b.DbgComErrCnt3(), b.DbgComErrCnt4()};
    EXPECT_EQ(z, GetParam().zaehler);
    EXPECT_EQ(eins.ComErrCnt(), 0);
    EXPECT_EQ(eins.ComState(), 1);
    if (GetParam().fault == bussim::Fault::NoLength) {
        bool gezeigt = false;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* box = qobject_cast<QMessageBox*>(w))
                gezeigt = gezeigt || box->text() == QStringLiteral("ComObject.HandleReception(): Error 9 has occured");
        EXPECT_TRUE(gezeigt);
    }
}

INSTANTIATE_TEST_SUITE_P(Faelle, BusSimFehler,
                         // A reply of a foreign address is counted, and its slot then runs out as well.
                         ::testing::Values(SimFehler{"Cut", bussim::Fault::Cut, {1, 0, 0, 0}},
                                           SimFehler{"NoLength", bussim::Fault::NoLength, {1, 0, 0, 0}},
                                           SimFehler{"Silent", bussim::Fault::Silent, {0, 1, 0, 0}},
                                           SimFehler{"Address", bussim::Fault::Address, {0, 1, 1, 0}},
                                           SimFehler{"CheckByte", bussim::Fault::CheckByte, {0, 0, 0, 1}}),
                         [](const auto& i) { return std::string(i.param.name); });

TEST_F(BusEndeZuEnde, AListeningBusMasterFollowsTheTraffic)
{
    bussim::Config c;
    c.tapNumber = 2;
    simStarten(c);
    lane->geraet(1);
    lane->geraet(2);
    Bus hoerer(2);
    ruxtest::FakeComCtrlFenster fenster;
    hoerer.bus.setComCtrlForm(&fenster);
    auto& gehoert = hoerer.geraet(1);
    hoerer.geraet(2);
    ASSERT_TRUE(hoerer.zuhoeren());
    ASSERT_TRUE(lane->starten(false));
    ASSERT_TRUE(bis([&] { return gehoert.ComState() == 1; }));
    sim.hit(1, 5);
    ASSERT_TRUE(bis([&] { return gehoert.TotalHits() == 5 && lane->geraete[0]->TotalHits() == 5; }));
    EXPECT_EQ(hoerer.bus.DbgComErrCnt4(), 0);
    EXPECT_EQ(hoerer.bus.DbgComCnt(), 0);
    EXPECT_TRUE(fenster.Caption(rux::ComLabel::lblReceiveData, 1).startsWith(QStringLiteral("3C ")));
}

} // namespace
