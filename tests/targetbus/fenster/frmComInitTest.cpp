// The communication initialisation dialog with a host made for the test: its steps against
// the target-bus simulator on a pseudo-terminal, finishing after the scan, after the
// configuration and after the hit-location units, its two failures, and cancel.
#include "support/TempFolder.h"
#include "support/Warten.h"
#include "support/Zuruecksetzen.h"

#include "bussim/BusSim.h"
#include "config/fenster/Fenster.h"
#include "platform/SerialPort.h"
#include "targetbus/clsComObject.h"
#include "targetbus/clsTargetObject.h"
#include "targetbus/fenster/frmComInit.h"

#include <QCheckBox>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <vector>

namespace {

using rux::clsComObject;
using rux::clsTargetObject;
using rux::frmComInitFenster;

// A host of the bus: its objects and a record of what the dialog did to it.
struct Host : rux::ComInitHost {
    rux::Sammlung<clsTargetObject>& HostTargetObjects() override { return ziele; }
    rux::Sammlung<clsComObject>& HostComObjects() override { return busse; }
    void StatusText(int Panel, const QString& Text) override { status[Panel] = Text; }
    void MenuEnabled(const QString& Name, bool An) override { menus[Name] = An; }
    void MenuVisible(const QString& Name, bool An) override { sichtbar[Name] = An; }
    void MenuChecked(const QString& Name, bool An) override { haken[Name] = An; }
    void Display(const QString& Text, int Icon, const QString& Titel, const QString& Zeile) override
    {
        meldungen << QStringList{Text, QString::number(Icon), Titel, Zeile};
    }
    // Half of this size, 640 by 512, is the centre the load test expects the dialog to sit on.
    QSize MonitorSize() const override { return {1280, 1024}; }
    int LockListCount() const override { return sperrliste; }
    void UpdateTargetLockList() override { ++sperrlisteNeu; }
    QString HostText(int Nummer) const override { return texte.value(Nummer); }
    void PreheatTimerEnabled(bool An) override { vorheizen = An; }
    bool ZweiteSammlungKonfiguriert() const override { return false; }
    void FensterZeigen(int Nummer) override
    {
        // The rows as the dialog left them when it handed over.
        if (Nummer == 1 && dialog)
            for (const char* n : {"chkInitModemOK", "chkInitDevicesOK", "chkSendSetOK", "chkSendZuzodSetOK"})
                reihen << dialog->findChild<QCheckBox*>(QString::fromLatin1(n))->isChecked();
        // The number is noted after the rows are read, so fenster keeps the order in which the
        // dialog asked for the windows and the tests can compare it as a list.
        fenster << Nummer;
    }
    void FensterStapeln() override { gestapelt = true; }
    void PreheatFensterFokus() override { fokus = true; }

    // These hold plain pointers here. The targets belong to the fixture's vector and the bus is a
    // fixture member, so both must outlive the host's use of them.
    rux::Sammlung<clsTargetObject> ziele;
    rux::Sammlung<clsComObject> busse;
    std::map<int, QString> status;
    std::map<QString, bool> menus, sichtbar, haken;
    QList<QStringList> meldungen;
    int sperrliste = 0, sperrlisteNeu = 0;
    QMap<int, QString> texte;
    bool vorheizen = false, gestapelt = false, fokus = false;
    QList<bool> reihen;
    QList<int> fenster;
    // Turns null by itself once the dialog is destroyed, which is why FensterZeigen checks it
    // first and TearDown can delete through it whether or not the dialog has already ended.
    QPointer<frmComInitFenster> dialog;
};

// Builds one bus on a port, a timer and a simulator of its own, so no test depends on the global
// bus objects. The members are destroyed in reverse order: host goes first, then the targets, then
// the bus with its timer and port, so no collection outlives the objects it points to.
class ComInit : public ::testing::Test {
protected:
    void SetUp() override
    {
        ruxtest::AllesZuruecksetzen();
        alterOrdner = qgetenv("RUX_SERIAL_DIR");
        // The variable must point at the temporary folder before a port is opened, because
        // simStarten puts the simulator's end of the line into the same folder.
        qputenv("RUX_SERIAL_DIR", tmp.path().toLocal8Bit());
        bus.Create(1, 1);
        // Port 5 has to match comNumber in simStarten, otherwise the bus and the simulator would
        // use different lines.
        port.setCommPort(5);
        bus.setComPort(&port);
        // A tick of 10 ms keeps the initialisation short enough for the 10 second limits of the
        // waits below.
        tick.setInterval(10);
        bus.setComTimer(&tick);
        bus.setControlMode(3);
        bus.setBaudrate(9600);
        host.busse.Add(&bus, QStringLiteral("1"));
    }
    void TearDown() override
    {
        // The dialog goes first because it works on the host and the bus, and the bus is taken
        // offline next, while the simulator is still running. Deleting a null pointer does
        // nothing, so a dialog that has already ended is no problem here.
        delete host.dialog.data();
        bus.GoOffline();
        sim.stop();
        qputenv("RUX_SERIAL_DIR", alterOrdner);
        ruxtest::AllesZuruecksetzen();
    }

    // Adds a target whose address also serves as its number and its key, so ziel(2) is found under
    // "2". It is bound to the one bus, with com index 1 like the bus's key. Moving the unique_ptr
    // into the vector does not move the target itself, so the pointer in host.ziele and the
    // returned reference stay valid when later targets make the vector grow.
    clsTargetObject& ziel(int Adresse, bool Zuzod = false)
    {
        auto t = std::make_unique<clsTargetObject>();
        t->Create(static_cast<int16_t>(Adresse), 1);
        t->setComAddr(Adresse);
        t->setComIndex(1);
        t->setComCfgFlag(true);
        t->setZuzodFlag(Zuzod);
        t->setComObject(&bus);
        host.ziele.Add(t.get(), QString::number(Adresse));
        ziele.push_back(std::move(t));
        return *ziele.back();
    }
    // Takes the configuration by value and overwrites folder and port number, so a test sets just
    // what it cares about, such as the hit-location addresses. The assertion leaves this helper
    // alone on failure, not the calling test.
    void simStarten(bussim::Config c = {})
    {
        c.dir = tmp.path();
        c.comNumber = 5;
        ASSERT_TRUE(sim.start(c)) << sim.lastError().toStdString();
    }
    // The dialog lives on the heap because it can end itself. The returned reference is good until
    // then, so a test that keeps it has to ask fertig() before using it in a wait. host.dialog is
    // set before anything is started, since FensterZeigen reads the check boxes through it.
    frmComInitFenster& oeffnen()
    {
        host.dialog = new frmComInitFenster(host);
        host.dialog->show();
        return *host.dialog;
    }
    // Asks by window name instead of through the dialog, so it can be called after the dialog is
    // gone.
    bool fertig() const { return !rux::Fenster::IsLoaded(QStringLiteral("frmComInit")); }

    QByteArray alterOrdner;
    ruxtest::TempFolder tmp;
    bussim::Simulator sim;
    rux::platform::SerialPort port;
    QTimer tick;
    clsComObject bus;
    std::vector<std::unique_ptr<clsTargetObject>> ziele;
    Host host;
};

TEST_F(ComInit, LoadCentresAndHoldsTheHostsMenus)
{
    frmComInitFenster& d = oeffnen();
    EXPECT_EQ(d.windowTitle(), QStringLiteral("Initialising the communication"));
    // The position is the screen centre less half of the dialog's own size, so the check holds for
    // whatever size the fonts give it.
    EXPECT_EQ(d.pos(), QPoint(640 - d.width() / 2, 512 - d.height() / 2));
    EXPECT_EQ(d.findChild<QLabel*>(QStringLiteral("lblShowAction"))->text(), QStringLiteral("Initialising connected modems"));
    EXPECT_TRUE(d.ForceFocus);
    EXPECT_FALSE(host.menus.at(QStringLiteral("mnuFile")));
    EXPECT_FALSE(host.menus.at(QStringLiteral("mnuTraining")));
    // Unloading by hand, without an initialisation, must also give the menus back.
    rux::Fenster::Unload(&d);
    EXPECT_TRUE(host.menus.at(QStringLiteral("mnuView")));
}

TEST_F(ComInit, FinishesAfterTheScanWhenNoUnitNeedsConfiguration)
{
    bussim::Config c;
    simStarten(c);
    // The single target does not answer the scan, which leaves nothing to configure and ends the
    // run early.
    sim.setSilent(1, true);
    ziel(1);
    // With text 1 set the dialog enables mnuTStart at the end; the next test leaves it out and
    // expects that menu untouched.
    host.texte[1] = QStringLiteral("Ergebnisse");
    oeffnen().StartInitialisation();
    // Online is reported within StartInitialisation itself, before a timer pass has run, so no
    // wait is needed.
    EXPECT_EQ(host.status[3], QStringLiteral("Online"));
    ASSERT_TRUE(ruxtest::WartenBis([this] { return fertig(); }, 10000));
    // The fourth row stays unticked because the run ended before the hit-location step.
    EXPECT_EQ(host.reihen, (QList<bool>{true, true, true, false}));
    EXPECT_EQ(sim.receivedCount(QStringLiteral("Cfg")), 0) << "no unit configured";
    EXPECT_TRUE(tick.isActive()) << "the com timer runs";
    EXPECT_EQ(host.fenster, (QList<int>{1, 2, 3}));
    EXPECT_FALSE(host.menus.at(QStringLiteral("mnuTGoOnline")));
    EXPECT_TRUE(host.menus.at(QStringLiteral("mnuTGoOffline")));
    EXPECT_TRUE(host.menus.at(QStringLiteral("mnuTStart")));
    EXPECT_TRUE(host.menus.at(QStringLiteral("mnuFile"))) << "given back";
    EXPECT_TRUE(host.vorheizen);
    EXPECT_TRUE(host.fokus);
    EXPECT_FALSE(host.gestapelt);
}

TEST_F(ComInit, FinishesAfterTheConfigurationWithoutHitLocationUnits)
{
    simStarten();
    clsTargetObject& t = ziel(1);
    ziel(2);
    host.sperrliste = 2;
    host.texte[2] = QStringLiteral("Werkzeuge");
    oeffnen().StartInitialisation();
    ASSERT_TRUE(ruxtest::WartenBis([this] { return fertig(); }, 10000));
    // Here the fourth row is ticked although no hit-location unit exists and no ZuzodCfg telegram
    // goes out: it says the step is done, not that something was sent.
    EXPECT_EQ(host.reihen, (QList<bool>{true, true, true, true}));
    EXPECT_TRUE(sim.configured(1) && sim.configured(2));
    EXPECT_EQ(sim.receivedCount(QStringLiteral("ZuzodCfg")), 0);
    EXPECT_EQ(host.sperrlisteNeu, 1);
    EXPECT_EQ(t.TotalHits(), 0);
    // Window 5 joins the list in this run, which has text 2 and a lock list of two entries; the
    // run above has neither and stops at 3.
    EXPECT_EQ(host.fenster, (QList<int>{1, 2, 3, 5}));
    EXPECT_TRUE(host.sichtbar.at(QStringLiteral("mnuVPrgCtrlTools")));
    EXPECT_TRUE(host.haken.at(QStringLiteral("mnuVPrgCtrlTools")));
    EXPECT_TRUE(host.gestapelt);
    // count is used because at would throw for a menu the dialog never touched.
    EXPECT_EQ(host.menus.count(QStringLiteral("mnuTStart")), 0u) << "no results text";
}

TEST_F(ComInit, ConfiguresTheHitLocationUnitsInItsLastStep)
{
    bussim::Config c;
    // The simulator's hit-location address must be the one of the target created with the Zuzod
    // flag below, here 2.
    c.zuzodAddresses = {2};
    simStarten(c);
    ziel(1);
    ziel(2, true);
    frmComInitFenster& d = oeffnen();
    d.StartInitialisation();
    bool zeile4 = false;
    ASSERT_TRUE(ruxtest::WartenBis([&] {
        // The action text of step 4 is visible just while that step runs, so it is sampled on the
        // way and remembered in zeile4. fertig() is tested first because d refers to a destroyed
        // dialog once the run has ended.
        if (!fertig() && d.Schritt() == 4)
            zeile4 = d.findChild<QLabel*>(QStringLiteral("lblShowAction"))->text()
                     == QStringLiteral("Send setting data to all connected FRUQT");
        return fertig();
    }, 10000, 5));
    EXPECT_TRUE(zeile4);
    EXPECT_EQ(host.reihen, (QList<bool>{true, true, true, true}));
    // One telegram for two targets: unit 1 has no Zuzod flag and must be passed over.
    EXPECT_EQ(sim.receivedCount(QStringLiteral("ZuzodCfg")), 1);
}

TEST_F(ComInit, CancelTakesEveryBusMasterOffline)
{
    simStarten();
    sim.setSilent(1, true);
    sim.setSilent(2, true);
    ziel(1);
    ziel(2);
    frmComInitFenster& d = oeffnen();
    d.StartInitialisation();
    // The click has to fall into a running initialisation with the port open, otherwise the
    // offline checks below would prove nothing.
    ASSERT_TRUE(ruxtest::WartenBis([&] { return d.Schritt() == 2; }, 5000));
    QTest::mouseClick(d.findChild<QPushButton*>(QStringLiteral("cmdCancel")), Qt::LeftButton);
    // mouseClick delivers the click directly, so the dialog has already ended here without a wait.
    EXPECT_TRUE(fertig());
    EXPECT_EQ(bus.ComState(), 0);
    EXPECT_FALSE(port.PortOpen());
    EXPECT_EQ(host.status[3], QStringLiteral("Offline"));
    EXPECT_TRUE(host.menus.at(QStringLiteral("mnuFile")));
    // A cancelled run must not hand over to the host's windows.
    EXPECT_TRUE(host.fenster.isEmpty());
}

TEST_F(ComInit, WithoutAPortTheSetupFails)
{
    // No simulator is started, so there is nothing to open on port 5 and StartInitialisation fails
    // before it returns.
    ziel(1);
    oeffnen().StartInitialisation();
    EXPECT_TRUE(fertig());
    ASSERT_EQ(host.meldungen.size(), 1);
    // The strings stand in the order in which Display packs them: text, icon number, title, line.
    EXPECT_EQ(host.meldungen[0], (QStringList{QStringLiteral("Communication setup failed!"), QStringLiteral("48"),
                                               QStringLiteral("Communication error"),
                                               QStringLiteral("No communication port has been opened")}));
}

TEST_F(ComInit, WithoutDevicesAfterTheModemStepNothingIsReachable)
{
    simStarten();
    ziel(1);
    frmComInitFenster& d = oeffnen();
    d.StartInitialisation();
    // The devices are taken away between the start and the next pass, which is then called by hand
    // so that the timer cannot get in between.
    bus.colComDevices().Clear();
    d.tmrComInit_Timer();
    EXPECT_TRUE(fertig());
    ASSERT_EQ(host.meldungen.size(), 1);
    EXPECT_EQ(host.meldungen[0].value(0), QStringLiteral("Initialisation failed!"));
    EXPECT_EQ(host.meldungen[0].value(3), QStringLiteral("No access to any device possible!"));
    EXPECT_EQ(host.status[3], QStringLiteral("Offline"));
    EXPECT_EQ(bus.ComState(), 0);
}

} // namespace
