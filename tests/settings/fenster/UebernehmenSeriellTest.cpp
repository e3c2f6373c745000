// Accepting the settings restarts the serial link: the measuring-unit simulator on a real
// pseudo-terminal is polled before, the link stops with the accept and comes back with the
// new settings, and a shot fired afterwards reaches the hit processing.
#include "hitlink/SimulatorFixture.h"
#include "hitlink/TrefferZustand.h"

#include "config/fenster/Fenster.h"
#include "config/Hinweis.h"
#include "hitlink/fenster/frmMain.h"
#include "print/fenster/Druckmenu.h"
#include "settings/fenster/Netzwerk.h"
#include "config/Layout.h"
#include "support/Elemente.h"
#include "support/Sprachtexte.h"

#include <QFile>
#include <QPushButton>
#include <functional>

namespace {

// Joins the simulator fixture with the guard for the hit state, which is set up after the
// simulator side and restored before it is torn down.
class UebernehmenSeriellTest : public ruxtest::SimulatorFixture, protected ruxtest::TrefferZustand {
protected:
    void SetUp() override
    {
        SimulatorFixture::SetUp();
        rux::ArbeitsBreite = 1280 * 15;
        rux::ArbeitsHoehe = 1024 * 15;
        sperrenUndLeeren();
    }

    void TearDown() override
    {
        rux::Fenster::Unload(QStringLiteral("Netzwerk"));
        rux::frmMain().Unload();
        if (rux::Hinweis().IsLoaded()) {
            rux::Hinweis().HinweisMeldung = 0;
            rux::Hinweis().Unload();
        }
        // Unloaded windows are deleted through deferred events, which do not run by themselves
        // without an event loop. Sending them here ends the windows while the state and the
        // simulator they use still exist.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        wiederherstellen();
        SimulatorFixture::TearDown();
    }

    // Opens the settings window, changes its working copy and accepts it.
    static void annehmen(const std::function<void(rux::NetzwerkFenster&)>& aendern)
    {
        rux::NetzwerkFenster& w = rux::Netzwerk();
        w.show();
        aendern(w);
        ruxtest::Element<QPushButton>(&w, "Schliessen")->click();
        // The accept replaces the link window; flushing the deferred deletes removes the old one
        // before the test looks at the new one.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // The link has configured the unit and polls it again.
    bool wirdAbgefragt()
    {
        // Counts from the polls already received and asks for two more, so a single poll that was
        // under way when the count was read is not enough.
        const int ziel = sim.receivedCount(pollName()) + 2;
        rux::frmMainForm& link = rux::frmMain();
        // Both pending counters have to be down to zero as well, since polls alone do not show
        // that the configuration was finished.
        return bis([&] {
            return link.CfgPending == 0 && link.UploadPending == 0 && link.LinkStatus == 2
                   && sim.receivedCount(pollName()) >= ziel;
        });
    }
};

TEST_F(UebernehmenSeriellTest, NachDemAnnehmenFragtDieVerbindungWiederAbUndEinSchussKommtAn)
{
    unitsim::Config c;
    c.baseAddress = 5;
    ASSERT_NO_FATAL_FAILURE(simulatorStarten(sim, c));
    rux::frmMain().Load();
    ASSERT_TRUE(rux::frmMain().comSerial().PortOpen());
    ASSERT_TRUE(wirdAbgefragt());
    sim.fireShot(3, 4);
    // The counter is cumulative: this shot brings it to 1 and the one after the restart must bring
    // it to 2.
    ASSERT_TRUE(bis([&] { return aufrufe() == 1; }));

    // A setting the link reads when it is loaded: the decimals of the unit coordinates.
    annehmen([](rux::NetzwerkFenster& w) { w.Kopie.NachKommaStellen = 2; });

    EXPECT_EQ(rux::LinienEinstellungen.NachKommaStellen, 2);
    ASSERT_TRUE(rux::frmMain().IsLoaded());
    // A loaded window is not enough: the port has to have been opened again too, or the wait for
    // polls would just time out.
    ASSERT_TRUE(rux::frmMain().comSerial().PortOpen());
    ASSERT_TRUE(wirdAbgefragt());
    sim.fireShot(12, -7);
    ASSERT_TRUE(bis([&] { return aufrufe() == 2; }));
}

TEST_F(UebernehmenSeriellTest, EineNeueSpracheErreichtDasVerbindungsfensterVorDemZeigenUndDasDruckmenue)
{
    ruxtest::DeutscheSprache deutsch;
    QFile russisch(QStringLiteral(RUX_SOURCE_DIR "/tests/lang/data/Sprache_3.ini"));
    ASSERT_TRUE(russisch.open(QIODevice::ReadOnly));
    // The Russian texts are stored under number 1, so choosing language 1 in the window picks them
    // up.
    tmp.write(QStringLiteral("Sprache_1.ini"), russisch.readAll());
    unitsim::Config c;
    ASSERT_NO_FATAL_FAILURE(simulatorStarten(sim, c));
    rux::frmMain().Load();
    // Fixes the title before the change; without it the Russian title further down would not prove
    // that a loaded window was relabelled.
    ASSERT_EQ(rux::frmMainFensterWennGeladen()->windowTitle(), QStringLiteral("RUX-Communicator"));

    annehmen([](rux::NetzwerkFenster& w) { w.Kopie.SprachNr = 1; });

    ASSERT_EQ(rux::LinienEinstellungen.SprachNr, 1);
    rux::frmMainFenster* f = rux::frmMainFensterWennGeladen();
    ASSERT_NE(f, nullptr);
    // The texts are checked while the window is hidden, so they must be set on loading and not
    // when it is first shown.
    EXPECT_FALSE(f->isVisible());
    EXPECT_EQ(f->windowTitle(), QString::fromUtf8("RUX-Коммуникатор"));
    EXPECT_EQ(ruxtest::Beschriftung(*f, QStringLiteral("cmdHitSim")), QString::fromUtf8("Отправить"));
    EXPECT_EQ(ruxtest::Beschriftung(*f, QStringLiteral("fraIOMon")), QString::fromUtf8("Монитор связи"));

    rux::DruckmenuFenster& d = rux::Druckmenu();
    EXPECT_EQ(d.windowTitle(), QString::fromUtf8("Меню печати"));
    EXPECT_EQ(ruxtest::Beschriftung(d, QStringLiteral("cmdDrucken")), QString::fromUtf8("Печать"));
    // TearDown does not unload this window, so the test that opened it closes it.
    rux::Fenster::Unload(&d);
}

} // namespace
