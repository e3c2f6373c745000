// Exit and power-off: every NTShutDown value reaches its call of the (recording) power
// backend and then the end of the process; refused hibernation or suspension shows the
// power-management message first. No test touches a real power action or ends the test
// program: the backend is the fake and the end of the process is replaced.
#include "config/BeendenSchutz.h"
#include "config/Ablauf.h"
#include "config/Einstellungen.h"
#include "platform/Power.h"

#include <QApplication>
#include <QAbstractButton>
#include <QMessageBox>
#include <QPointer>
#include <QTimer>
#include <gtest/gtest.h>

using namespace rux;

namespace {

// For the whole test program, before any test runs.
const bool schutz = [] {
    // The lambda runs for its side effects alone; the bool it returns only gives the static
    // something to store.
    qputenv("RUX_POWER_BACKEND", "none");
    ruxtest::ProzessEndeSchuetzen();
    return true;
}();

// Two recorders work together here: power.calls lists what was asked of the power backend, and
// ende gets one entry for each end of the process. Comparing the two shows the order of action and
// end, which neither list could show alone.
class BeendenTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The settings are one global record, so an NTShutDown value left by an earlier test would
        // otherwise choose the action here.
        LinienEinstellungen = {};
        platform::SetPowerBackend(&power);
        // The replacement returns to its caller, so a test can go on after the "end" and check
        // what happened. It captures this and must not stay installed longer than the fixture
        // lives.
        SetzeProzessEnde([this] {
            ende << power.calls.size();  // what had been asked of the system by then
        });
    }
    void TearDown() override
    {
        // Takes out the lambda that points into this fixture before the fixture is destroyed.
        ruxtest::ProzessEndeSchuetzen();
        // The fake is a member of the fixture, so the platform must let go of its address here.
        platform::SetPowerBackend(nullptr);
        LinienEinstellungen = {};
    }

    // The next message box: its title, text and icon; it is answered with OK.
    struct Box {
        QString titel, text;
        QMessageBox::Icon icon = QMessageBox::NoIcon;
        int anzahl = 0;
    };
    Box box;
    void boxBeantworten()
    {
        // ProgrammBeenden blocks inside the modal box, so the answer has to come from the box's
        // own event loop. A timer polling every millisecond does that.
        auto* t = new QTimer(qApp);
        t->setInterval(1);
        QObject::connect(t, &QTimer::timeout, t, [this, t] {
            auto* m = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            // No box is up yet; the timer keeps running and looks again at the next tick.
            if (!m)
                return;
            // The properties are copied before the click, because the click closes the box and
            // lets the blocked caller go on.
            box.titel = m->windowTitle();
            box.text = m->text();
            box.icon = m->icon();
            ++box.anzahl;
            m->button(QMessageBox::Ok)->click();
            // The timer is inside its own timeout signal here, so it is deleted later and not at
            // once. One watcher answers one box.
            t->deleteLater();
        });
        t->start();
        waechter_ = t;
    }
    void boxWaechterStoppen()
    {
        // If no box came, the timer is still polling and would answer a box of a later test
        // through a stale this. After an answered box the QPointer turns null once the timer is
        // gone, so nothing is deleted twice.
        if (waechter_)
            delete waechter_.data();
    }

    platform::FakePower power;
    QList<qsizetype> ende;

private:
    QPointer<QTimer> waechter_;
};

TEST_F(BeendenTest, EveryNTShutDownValueReachesItsPowerCallThenTheProcessEnds)
{
    struct Fall {
        uint8_t wert;
        QStringList aufrufe;
    };
    // Values 4 and 5 ask for permission before they act, hence two calls. Values 6, 7 and 255 ask
    // nothing of the backend, yet the process still has to end.
    const Fall faelle[] = {
        {0, {QStringLiteral("PowerOff")}},
        {1, {QStringLiteral("Shutdown")}},
        {2, {QStringLiteral("Reboot")}},
        {3, {QStringLiteral("LogOff")}},
        {4, {QStringLiteral("CanHibernate"), QStringLiteral("Hibernate")}},
        {5, {QStringLiteral("CanSuspend"), QStringLiteral("Suspend")}},
        {6, {}},
        {7, {}},
        {255, {}},
    };
    for (const Fall& f : faelle) {
        power.calls.clear();
        ende.clear();
        LinienEinstellungen.NTShutDown = f.wert;
        ProgrammBeenden();
        EXPECT_EQ(power.calls, f.aufrufe) << int(f.wert);
        // ASSERT, because ende[0] below needs an entry.
        ASSERT_EQ(ende.size(), 1) << int(f.wert);
        // For value 4 the entry must be 2: both CanHibernate and Hibernate were recorded before
        // the end. A smaller number would mean that the process ended too early.
        EXPECT_EQ(ende[0], f.aufrufe.size()) << "the process ends after the action";
    }
}

TEST_F(BeendenTest, ExitFlagsMapToTheForcedActions)
{
    struct Fall {
        uint32_t flags;
        QString aufruf;
    };
    // EWX_FORCE added to a flag must not change which call is made, and 16 alone must lead to no
    // call, written as an empty name.
    const Fall faelle[] = {
        {EWX_POWEROFF, QStringLiteral("PowerOff")},
        {EWX_SHUTDOWN, QStringLiteral("Shutdown")},
        {EWX_REBOOT, QStringLiteral("Reboot")},
        {EWX_LOGOFF, QStringLiteral("LogOff")},
        {EWX_POWEROFF | EWX_FORCE, QStringLiteral("PowerOff")},
        {EWX_LOGOFF | EWX_FORCE, QStringLiteral("LogOff")},
        {16, QString()},
    };
    for (const Fall& f : faelle) {
        power.calls.clear();
        cls_ExitWindows().ExitWindows(f.flags);
        EXPECT_EQ(power.calls, f.aufruf.isEmpty() ? QStringList() : QStringList{f.aufruf}) << f.flags;
    }
    EXPECT_TRUE(ende.isEmpty()) << "the exit request itself does not end the program";
}

TEST_F(BeendenTest, RefusedHibernationOrSuspensionShowsThePowerManagementError)
{
    struct Fall {
        uint8_t wert;
        bool erlaubt;
        bool gelingt;
        QString titel;
        QString text;
        QMessageBox::Icon icon;
        QStringList aufrufe;
    };
    // A refused permission stops after the query, so one call is recorded and the icon is Warning.
    // A permitted action that fails records both calls and shows Critical.
    const Fall faelle[] = {
        {4, false, true, QStringLiteral("Info"), QStringLiteral("System can not hibernate!"), QMessageBox::Warning,
         {QStringLiteral("CanHibernate")}},
        {4, true, false, QStringLiteral("Error"), QStringLiteral("Error occurs while hibernating the system!"),
         QMessageBox::Critical, {QStringLiteral("CanHibernate"), QStringLiteral("Hibernate")}},
        {5, false, true, QStringLiteral("Info"), QStringLiteral("System can not suspend!"), QMessageBox::Warning,
         {QStringLiteral("CanSuspend")}},
        {5, true, false, QStringLiteral("Error"), QStringLiteral("Error occurs while suspending the system!"),
         QMessageBox::Critical, {QStringLiteral("CanSuspend"), QStringLiteral("Suspend")}},
    };
    for (const Fall& f : faelle) {
        power.calls.clear();
        ende.clear();
        box = {};
        // Both permissions get the same value; NTShutDown decides which of them is asked.
        power.hibernateAllowed = power.suspendAllowed = f.erlaubt;
        power.sleepSucceeds = f.gelingt;
        LinienEinstellungen.NTShutDown = f.wert;
        // Has to start before ProgrammBeenden, which does not return until the box is answered.
        boxBeantworten();
        ProgrammBeenden();
        boxWaechterStoppen();
        EXPECT_EQ(box.anzahl, 1) << f.text.toStdString();
        EXPECT_EQ(box.titel, f.titel);
        EXPECT_EQ(box.text, f.text);
        EXPECT_EQ(box.icon, f.icon) << f.text.toStdString();
        EXPECT_EQ(power.calls, f.aufrufe) << f.text.toStdString();
        EXPECT_EQ(ende.size(), 1) << "after OK the program ends: " << f.text.toStdString();
    }
}

TEST_F(BeendenTest, SuccessfulSleepShowsNothing)
{
    for (uint8_t wert : {uint8_t(4), uint8_t(5)}) {
        box = {};
        LinienEinstellungen.NTShutDown = wert;
        boxBeantworten();
        ProgrammBeenden();
        // Gives the timer a chance to fire, so that a box opened without blocking would be counted
        // too.
        QCoreApplication::processEvents();
        boxWaechterStoppen();
        EXPECT_EQ(box.anzahl, 0) << int(wert);
    }
    // ende is not cleared between the two values, so it holds one entry for each.
    EXPECT_EQ(ende.size(), 2);
}

TEST_F(BeendenTest, ProcessEndAloneDoesNoPowerAction)
{
    ProzessBeenden();
    EXPECT_TRUE(power.calls.isEmpty());
    EXPECT_EQ(ende.size(), 1);
}

} // namespace
