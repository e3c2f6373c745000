// The interface host window: the objects its load creates and binds, the target commands
// on the selected targets, the swivel and simulation boxes, its initialisation against the
// target-bus simulator on a pseudo-terminal (with the double target-unit panel's lamps and
// buttons), its two failure messages, and a load after an unload.
#include "support/Sprachtexte.h"
#include "support/TempFolder.h"
#include "support/Warten.h"
#include "support/Zielbus.h"
#include "support/Zuruecksetzen.h"

#include "bussim/BusSim.h"
#include "config/Einstellungen.h"
#include "config/fenster/Fenster.h"
#include "devices/fenster/frmDZORM.h"
#include "targetbus/BusObjekte.h"
#include "targetbus/fenster/frmComCtrl.h"
#include "targetbus/fenster/frmDemo.h"

#include <QCheckBox>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

namespace {

using rux::clsTargetObject;
using rux::frmDemoFenster;
using rux::TgtCmd;

// Works on the program's global windows and bus objects, so each test begins and ends with a full
// reset. A test has to write its line settings before the first call that reaches h(), el() or
// ziel() after it, because loading the window reads them.
class Host : public ::testing::Test {
protected:
    void SetUp() override
    {
        ruxtest::AllesZuruecksetzen();
        qputenv("RUX_SERIAL_DIR", tmp.path().toLocal8Bit());
    }
    void TearDown() override
    {
        // The reset comes first, while the simulator still runs and the folder variable still
        // names its folder; both are taken away afterwards.
        ruxtest::AllesZuruecksetzen();
        sim.stop();
        qputenv("RUX_SERIAL_DIR", alterOrdner);
    }

    // The first call loads the window and later ones return the same one, so a bare h() in a test
    // means load it now.
    static frmDemoFenster& h() { return rux::frmDemo(); }
    // Finds a control by its object name and gives null if there is none of that type. It goes
    // through h(), so it loads the window as a side effect.
    template <class W>
    static W* el(const QString& name)
    {
        return h().findChild<W*>(name);
    }
    static clsTargetObject* ziel(int i) { return rux::TargetObjects.Item(QString::number(i)); }
    // True just when all four command buttons are enabled. A false result therefore proves that at
    // least one is locked, not that all of them are.
    static bool knoepfeFrei()
    {
        for (const char* n : {"cmdUpFoe", "cmdUpFriend", "cmdDown", "cmdResetHits"})
            if (!el<QPushButton>(QString::fromLatin1(n))->isEnabled())
                return false;
        return true;
    }

    // Gives the program's settings and the simulator the same port number, so they meet on one
    // line. It must run before the bus opens its port.
    void simStarten(int com = 3)
    {
        rux::LinienEinstellungen.ZORMComPort = static_cast<uint8_t>(com);
        bussim::Config c;
        c.dir = tmp.path();
        c.comNumber = com;
        ASSERT_TRUE(sim.start(c)) << sim.lastError().toStdString();
    }

    // Read while the fixture is being constructed, before SetUp overwrites the variable, so
    // TearDown can put the old value back.
    QByteArray alterOrdner = qgetenv("RUX_SERIAL_DIR");
    ruxtest::TempFolder tmp;
    bussim::Simulator sim;
};

TEST_F(Host, LoadCreatesBindsAndWaitsTenSecondsForTheStart)
{
    rux::LinienEinstellungen.ZORMComPort = 4;
    h();
    EXPECT_FALSE(h().isVisible());
    ASSERT_EQ(rux::TargetObjects.Count(), 2);
    ASSERT_EQ(rux::ComObjects.Count(), 1);
    EXPECT_EQ(rux::SelectedTargets.Count(), 2);
    rux::clsComObject* bus = rux::ComObjects.Item(QStringLiteral("1"));
    // The bus name and the port number are separate things: the bus is still called Com1 although
    // the settings put it on port 4.
    EXPECT_EQ(bus->ComPortName(), QStringLiteral("Com1"));
    EXPECT_EQ(bus->ControlMode(), 3);
    EXPECT_EQ(bus->Baudrate(), 9600);
    // The port and the timer belong to the control window, and the bus merely points to them. A
    // new load therefore has to bind them again, which the last test checks.
    EXPECT_EQ(bus->comPort(), rux::frmComCtrl().comPort(1));
    EXPECT_EQ(bus->comPort()->CommPort(), 4);
    EXPECT_EQ(bus->ComTimer(), rux::frmComCtrl().tmrComTimer(1));
    for (int i : {1, 2}) {
        clsTargetObject* t = ziel(i);
        EXPECT_EQ(t->ComObject(), bus);
        EXPECT_EQ(t->ComIndex(), 1);
        EXPECT_TRUE(t->ComCfgFlag());
        EXPECT_EQ(t->ComAddr(), i);
        EXPECT_EQ(t->Name(), QStringLiteral("T") + QString::number(i));
        EXPECT_TRUE(t->SelectFlag());
        EXPECT_EQ(el<QLabel>(QStringLiteral("lblTargetObject") + QString::number(i))->text(), t->Name());
    }
    EXPECT_EQ(el<QLabel>(QStringLiteral("lblComObject1"))->text(), QStringLiteral("Com1"));
    // Label 0 stays hidden because the targets are numbered from 1.
    EXPECT_TRUE(el<QLabel>(QStringLiteral("lblTargetObject0"))->isHidden());
    EXPECT_FALSE(knoepfeFrei());
    EXPECT_TRUE(el<QPushButton>(QStringLiteral("cmdGoOnline"))->isEnabled());
    EXPECT_FALSE(el<QPushButton>(QStringLiteral("cmdGoOffline"))->isEnabled());
    auto* start = el<QTimer>(QStringLiteral("tmrStart"));
    ASSERT_NE(start, nullptr);
    EXPECT_TRUE(start->isActive());
    // 10000 ms are the ten seconds; the test calls the tick itself below instead of waiting for
    // them.
    EXPECT_EQ(start->interval(), 10000);
    EXPECT_FALSE(h().InitLaeuft());

    // Its first tick starts the initialisation and ends itself.
    h().tmrStart_Timer();
    EXPECT_FALSE(start->isActive());
    EXPECT_TRUE(h().InitLaeuft());
    EXPECT_FALSE(el<QPushButton>(QStringLiteral("cmdGoOnline"))->isEnabled());
    EXPECT_TRUE(el<QPushButton>(QStringLiteral("cmdGoOffline"))->isEnabled());
}

TEST_F(Host, TargetCommandsActOnSelectedTargetsOfThatIndexOnly)
{
    h().UpFoe(2);
    EXPECT_TRUE(ruxtest::BusBefehl(TgtCmd::Up, 2));
    EXPECT_FALSE(ruxtest::BusBefehl(TgtCmd::Up, 1));
    // Takes the Up command back before the target is deselected. Without this the check for no Up
    // below would find the old command and fail, hence the ASSERT.
    h().Down(2);
    ASSERT_FALSE(ruxtest::BusBefehl(TgtCmd::Up, 2));

    el<QCheckBox>(QStringLiteral("chkTargetSelect2"))->setChecked(false);
    EXPECT_FALSE(ziel(2)->SelectFlag());
    // Deselecting removes the target from the selection list while the object itself stays loaded.
    EXPECT_EQ(rux::SelectedTargets.Count(), 1);
    h().UpFoe(2);
    h().UpFriend(2);
    EXPECT_FALSE(ruxtest::BusBefehl(TgtCmd::Up, 2));
    EXPECT_FALSE(ruxtest::BusBefehl(TgtCmd::UpFriend, 2));
    // Target 1 is still selected, so this shows that the silence above came from the selection and
    // not from dead commands.
    h().UpFriend(1);
    EXPECT_TRUE(ruxtest::BusBefehl(TgtCmd::UpFriend, 1));
}

TEST_F(Host, SwivelBoxesCarryTheModesAndSimulationReachesEveryObject)
{
    // The settings count from 0 and the boxes and targets from 1: ZORM0Mode belongs to target 1
    // and ZORM1Mode to target 2. Both are set before h() because the load turns them into the
    // state of the boxes.
    rux::LinienEinstellungen.ZORM0Mode = 1;
    rux::LinienEinstellungen.ZORM1Mode = 0;
    h();
    EXPECT_TRUE(el<QCheckBox>(QStringLiteral("chkSwivelEnable1"))->isChecked());
    EXPECT_EQ(ziel(1)->SwivelMode(), frmDemoFenster::SwivelFreundFeind);
    EXPECT_TRUE(ziel(1)->ComFlags() & 2) << "a new configuration is asked for";
    EXPECT_FALSE(el<QCheckBox>(QStringLiteral("chkSwivelEnable2"))->isChecked());
    EXPECT_EQ(ziel(2)->SwivelMode(), 0);

    el<QCheckBox>(QStringLiteral("chkSwivelEnable1"))->setChecked(false);
    EXPECT_EQ(ziel(1)->SwivelMode(), 0);

    auto* sim = el<QCheckBox>(QStringLiteral("chkSimulation"));
    sim->setChecked(true);
    // Joined with && for switching on and with || for switching off, so in both directions a
    // single target left behind fails the test.
    EXPECT_TRUE(ziel(1)->SimulationFlag() && ziel(2)->SimulationFlag());
    EXPECT_TRUE(rux::ComObjects.Item(QStringLiteral("1"))->SimulationFlag());
    sim->setChecked(false);
    EXPECT_FALSE(ziel(1)->SimulationFlag() || ziel(2)->SimulationFlag());
    EXPECT_FALSE(rux::ComObjects.Item(QStringLiteral("1"))->SimulationFlag());
}

TEST_F(Host, WithoutAnOpenPortNoCommunicationControlsAreAvailable)
{
    // Port number 0 leaves the bus without an open port, so the first pass finds no bus to work
    // with.
    rux::LinienEinstellungen.ZORMComPort = 0;
    h().GoOnline();
    // The pass is called by hand, so the result is there at once and no event loop is needed.
    h().tmrComInit_Timer();
    QMessageBox* box = ruxtest::BusWarnung(QStringLiteral("No communication controls available!"));
    // Without this stop a missing box would be dereferenced in the next two lines.
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->windowTitle(), QStringLiteral("Initialisation error"));
    EXPECT_EQ(box->icon(), QMessageBox::Warning);
    EXPECT_FALSE(h().InitLaeuft());
    // After a failure the buttons are back in their offline state, so the operator can try again.
    EXPECT_TRUE(el<QPushButton>(QStringLiteral("cmdGoOnline"))->isEnabled());
    EXPECT_FALSE(el<QPushButton>(QStringLiteral("cmdGoOffline"))->isEnabled());
}

TEST_F(Host, WithoutDevicesAfterTheModemStepNoAccessIsPossible)
{
    // A simulated bus opens no port; its devices go before the modem step.
    rux::LinienEinstellungen.ZORMComPort = 9;
    el<QCheckBox>(QStringLiteral("chkSimulation"))->setChecked(true);
    h().GoOnline();
    h().tmrComInit_Timer();
    // The first pass must have ended in step 1; clearing the devices earlier or later would test
    // another path.
    ASSERT_EQ(h().InitSchritt(), 1);
    rux::ComObjects.Item(QStringLiteral("1"))->colComDevices().Clear();
    h().tmrComInit_Timer();
    QMessageBox* box = ruxtest::BusWarnung(QStringLiteral("No access to any device possible!"));
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->windowTitle(), QStringLiteral("Initialisation error"));
    EXPECT_FALSE(h().InitLaeuft());
    EXPECT_FALSE(el<QCheckBox>(QStringLiteral("chkInitialiseCommunication"))->isChecked());
    // The failure also takes back what the aborted run had shown: the first check box and the
    // progress bar.
    EXPECT_EQ(el<QProgressBar>(QStringLiteral("prgComProgress"))->value(), 0);
}

TEST_F(Host, OnlineAgainstTheSimulatorWithThePanelsLampsAndButtons)
{
    simStarten();
    rux::frmDZORMFenster& panel = rux::frmDZORM();
    auto* lampe = panel.findChild<QWidget*>(QStringLiteral("ImpulsLED0"));
    // Renders the lamp into an image and reads its centre pixel. grab() works on a hidden widget
    // too, and the panel is not shown until the click further down.
    const auto lampenFarbe = [&] { return lampe->grab().toImage().pixelColor(lampe->rect().center()); };
    ASSERT_EQ(lampenFarbe(), QColor(Qt::red));
    h().tmrStart_Timer();

    // Pass by pass: the lamps stay red until the configuration step, and turn green at its
    // first pass, before the configuration has finished.
    bool gruenVorEnde = false;
    // Starts true and can just be cleared, while gruenVorEnde starts false and can just be set.
    // One wrong sample is enough to fail the first, and one right sample is enough to pass the
    // second.
    bool rotVorSchritt3 = true;
    ASSERT_TRUE(ruxtest::WartenBis([&] {
        const bool gruen = lampenFarbe() == QColor(Qt::green);
        // The box is ticked when the configuration is complete, so green with the box still empty
        // means the lamps changed while the step was running.
        const bool konfiguriert = el<QCheckBox>(QStringLiteral("chkConfigureDevices"))->isChecked();
        if (h().InitSchritt() < 3 && gruen)
            rotVorSchritt3 = false;
        if (gruen && !konfiguriert)
            gruenVorEnde = true;
        return !h().InitLaeuft();
    }, 10000, 5));
    EXPECT_TRUE(rotVorSchritt3);
    EXPECT_TRUE(gruenVorEnde);
    EXPECT_TRUE(knoepfeFrei());
    for (const char* n : {"chkInitialiseCommunication", "chkScanForDevices", "chkConfigureDevices"})
        EXPECT_TRUE(el<QCheckBox>(QString::fromLatin1(n))->isChecked()) << n;
    // Asked of the simulator, so this proves the telegrams arrived and not merely that the boxes
    // were ticked.
    EXPECT_TRUE(sim.configured(1) && sim.configured(2));
    EXPECT_TRUE(rux::frmComCtrl().tmrComTimer(1)->isActive()) << "the polling runs on the control window's tick";

    // A click on the panel's up button of side 0 goes out as an Up broadcast for unit 1,
    // whose status reply shows on the host's state label.
    sim.clearLog();
    panel.show();
    QTest::mouseClick(panel.findChild<QPushButton*>(QStringLiteral("Auf0")), Qt::LeftButton);
    // The simulated unit moves first and the host learns of it later from the status reply, so the
    // label below needs a wait of its own.
    ASSERT_TRUE(ruxtest::WartenBis([&] { return sim.exposure(1) == 1; }, 5000));
    EXPECT_TRUE(sim.log().filter(QStringLiteral("Up group 0 for 1")).size() >= 1);
    // The telegram names unit 1, so unit 2 on the same line must not move.
    EXPECT_EQ(sim.exposure(2), 0);
    auto* zustand = el<QLabel>(QStringLiteral("lblTargetState1"));
    ASSERT_TRUE(ruxtest::WartenBis([&] { return zustand->text() == QStringLiteral("UP-FOE"); }, 5000))
        << zustand->text().toStdString();
    // The control window's page shows the traffic.
    const auto* gesendet = rux::frmComCtrl().findChild<QLabel*>(QStringLiteral("lblSendData1"));
    EXPECT_FALSE(gesendet->text().isEmpty());

    // The three windows as the operator would see them (RUX_BILDER_ORDNER keeps them).
    h().show();
    rux::frmComCtrl().show();
    panel.show();
    ruxtest::BildAblegen(h(), QStringLiteral("frmDemo_online"));
    ruxtest::BildAblegen(rux::frmComCtrl(), QStringLiteral("frmComCtrl_online"));
    ruxtest::BildAblegen(panel, QStringLiteral("frmDZORM_online"));
}

TEST_F(Host, WithoutDevicesToConfigureTheInitialisationEndsAfterTheScanAndTheLampsStay)
{
    // Both units stay silent: the scan ends with no unit to configure.
    simStarten();
    sim.setSilent(1, true);
    sim.setSilent(2, true);
    // Loaded before the start so that the lamps could react if a configuration step were reached.
    rux::frmDZORMFenster& panel = rux::frmDZORM();
    h().GoOnline();
    ASSERT_TRUE(ruxtest::WartenBis([&] { return !h().InitLaeuft(); }, 10000));
    // The run stops in step 2, the scan, and never enters step 3, the one in which the lamps turn
    // green in the test above.
    EXPECT_EQ(h().InitSchritt(), 2);
    EXPECT_TRUE(el<QCheckBox>(QStringLiteral("chkScanForDevices"))->isChecked());
    // The configuration box is ticked although no unit was configured: nothing was left to do,
    // which counts as done.
    EXPECT_TRUE(el<QCheckBox>(QStringLiteral("chkConfigureDevices"))->isChecked());
    EXPECT_TRUE(rux::frmComCtrl().tmrComTimer(1)->isActive());
    EXPECT_TRUE(knoepfeFrei());
    auto* lampe = panel.findChild<QWidget*>(QStringLiteral("ImpulsLED1"));
    EXPECT_EQ(lampe->grab().toImage().pixelColor(lampe->rect().center()), QColor(Qt::red));
}

TEST_F(Host, ALoadAfterAnUnloadWorksOnFreshObjects)
{
    h();
    clsTargetObject* alt = ziel(1);
    el<QPushButton>(QStringLiteral("cmdExit"))->click();
    EXPECT_FALSE(rux::Fenster::IsLoaded(QStringLiteral("frmDemo")));
    EXPECT_FALSE(rux::Fenster::IsLoaded(QStringLiteral("frmComCtrl")));
    EXPECT_EQ(rux::TargetObjects.Count(), 0);
    EXPECT_EQ(rux::ComObjects.Count(), 0);
    EXPECT_EQ(rux::SelectedTargets.Count(), 0);
    // Runs the pending deleteLater calls now, because no event loop is spinning here. The old
    // windows and controls are then really gone before the second load, and a binding left on them
    // would show.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    h();
    ASSERT_EQ(rux::TargetObjects.Count(), 2);
    EXPECT_NE(ziel(1), nullptr);
    Q_UNUSED(alt);
    // The new objects are bound to the controls of this load.
    h().UpFoe(1);
    EXPECT_TRUE(ruxtest::BusBefehl(TgtCmd::Up, 1));
    EXPECT_EQ(rux::ComObjects.Item(QStringLiteral("1"))->comPort(), rux::frmComCtrl().comPort(1));
    // A name set on the object reaches the label of the new window, so the second load has
    // connected its labels to the new targets.
    ziel(1)->setName(QStringLiteral("Neu"));
    EXPECT_EQ(el<QLabel>(QStringLiteral("lblTargetObject1"))->text(), QStringLiteral("Neu"));
}

} // namespace
