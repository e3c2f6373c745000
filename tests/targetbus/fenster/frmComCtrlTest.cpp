// The communication control window: its tabs and pages for the bus masters, the labels a
// bus master writes (counters in decimal, telegram bytes in hexadecimal), the tick of a bus
// master and the speed measurement.
#include "hitlink/LinkFakePort.h"
#include "support/Zielbus.h"
#include "support/Zuruecksetzen.h"

#include "config/fenster/Fenster.h"
#include "targetbus/BusObjekte.h"
#include "targetbus/fenster/frmComCtrl.h"

#include <QFrame>
#include <QLabel>
#include <QPointer>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTabBar>
#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <vector>

namespace {

using rux::clsComObject;
using rux::frmComCtrlFenster;

// The bus masters belong to the fixture, while rux::ComObjects and the window only refer to them.
// That shapes the order of the clean-up and of the members.
class ComCtrl : public ::testing::Test {
protected:
    void SetUp() override { ruxtest::AllesZuruecksetzen(); }
    void TearDown() override
    {
        // The reset comes first, while the bus masters are still alive, because registered
        // pointers to them may still be in use. Clearing busse earlier would leave those pointers
        // dangling.
        ruxtest::AllesZuruecksetzen();
        busse.clear();
    }

    // A bus master with its index, filed in ComObjects, on an in-memory port.
    clsComObject& bus(int16_t Index)
    {
        auto b = std::make_unique<clsComObject>();
        b->Create(Index, Index);
        port.setCommPort(1);
        // All bus masters of a test share this one port. Opening it again for a second one does no
        // harm to the tests here.
        port.setPortOpen(true);
        b->setComPort(&port);
        b->setBaudrate(9600);
        rux::ComObjects.Add(b.get(), QString::number(Index));
        // Moving the unique_ptr does not move the object, so the pointer filed in ComObjects and
        // the returned reference stay valid when the vector grows.
        busse.push_back(std::move(b));
        return *busse.back();
    }
    static frmComCtrlFenster& w() { return rux::frmComCtrl(); }
    static QTabBar* tabs() { return w().findChild<QTabBar*>(QStringLiteral("tabComPort")); }
    static bool seiteSichtbar(int i)
    {
        // The window usually stays hidden in these tests, so isVisible() would be false for every
        // page. isVisibleTo asks whether the page would show if the window did. A missing page
        // counts as not visible.
        const auto* s = w().findChild<QFrame*>(QStringLiteral("fraComPort") + QString::number(i));
        return s && s->isVisibleTo(&w());
    }
    static QString label(const char* name, int i)
    {
        const auto* l = w().findChild<QLabel*>(QString::fromLatin1(name) + QString::number(i));
        // A missing label yields a marker text, so the comparison fails readably instead of
        // dereferencing null.
        return l ? l->text() : QStringLiteral("<none>");
    }

    // Declared before busse and therefore destroyed after it, so the port outlives the bus masters
    // that point to it.
    ruxtest::FakePort port;
    std::vector<std::unique_ptr<clsComObject>> busse;
};

TEST_F(ComCtrl, LoadsHiddenWithTheTemplateTab)
{
    EXPECT_FALSE(w().isVisible());
    EXPECT_EQ(w().windowTitle(), QStringLiteral("Communication control"));
    ASSERT_EQ(tabs()->count(), 1);
    EXPECT_EQ(tabs()->tabText(0), QStringLiteral("Com0"));
    EXPECT_TRUE(seiteSichtbar(0));
    // The window takes its width from the tab strip, with 10 pixels added.
    EXPECT_EQ(w().width(), tabs()->width() + 10);
}

// Tabs count from 0 but pages carry the index of their bus master, so bus master 1 has tab 0 and
// page 1. Page 0 is the template, which is shown only while no controls are loaded.
TEST_F(ComCtrl, LoadControlsWithOneBusMasterGivesOneTabAndPageOne)
{
    bus(1).setComPortName(QStringLiteral("Com7"));
    w().LoadControls();
    ASSERT_EQ(tabs()->count(), 1);
    EXPECT_EQ(tabs()->tabText(0), QStringLiteral("Com7"));
    EXPECT_EQ(w().SeiteAufAnzeige(), 1);
    EXPECT_TRUE(seiteSichtbar(1));
    EXPECT_FALSE(seiteSichtbar(0));
    EXPECT_EQ(label("lblPollAddr", 1), QStringLiteral("Address:"));
    EXPECT_EQ(label("lblComErrCnt4", 1), QStringLiteral("Checksum-Error:"));

    // A click on the tab on show changes nothing.
    w().tabComPort_Click();
    EXPECT_EQ(w().SeiteAufAnzeige(), 1);
    EXPECT_TRUE(seiteSichtbar(1));

    // Unloading the controls brings back the state of a freshly loaded window: template tab,
    // template page.
    w().UnloadControls();
    ASSERT_EQ(tabs()->count(), 1);
    EXPECT_EQ(tabs()->tabText(0), QStringLiteral("Com0"));
    EXPECT_TRUE(seiteSichtbar(0));
    EXPECT_FALSE(seiteSichtbar(1));
}

// Every page the window made, the template and one per bus master, goes with the window
// when it is unloaded, whether or not its controls were unloaded first.
TEST_F(ComCtrl, PagesAreFreedWithTheWindow)
{
    bus(1);
    bus(2);
    w().LoadControls();
    w().UnloadControls();
    // Loading a second time must not pile up pages: the count below is still 3, the template plus
    // two bus masters.
    w().LoadControls();
    // A QPointer turns null when its object is destroyed, so the pages can be checked after the
    // unload without reading freed memory.
    QList<QPointer<QObject>> seiten;
    for (QObject* o : w().findChildren<QObject*>(QRegularExpression(QStringLiteral("^Seite\\d+$"))))
        seiten << o;
    ASSERT_EQ(seiten.size(), 3) << "the template and one page per bus master";
    ASSERT_TRUE(rux::Fenster::Unload(&w()));
    // Objects released with deleteLater are freed only when their deferred event is handled. No
    // event loop runs here, so the events are delivered by hand before the check.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    for (const QPointer<QObject>& s : seiten)
        EXPECT_TRUE(s.isNull()) << "a page outlived its window";
}

TEST_F(ComCtrl, TwoBusMastersSwitchPagesByTab)
{
    bus(1);
    bus(2);
    w().LoadControls();
    ASSERT_EQ(tabs()->count(), 2);
    // Changing the tab is enough to switch the page, with no click handler called by the test. Tab
    // 1 leads to page 2.
    tabs()->setCurrentIndex(1);
    EXPECT_EQ(w().SeiteAufAnzeige(), 2);
    EXPECT_TRUE(seiteSichtbar(2));
    EXPECT_FALSE(seiteSichtbar(1));
}

// The indices of the bus masters to register before loading, and the error number the message must
// contain.
struct FehlerFall {
    const char* name;
    std::vector<int16_t> busse;
    int nummer;
};

void PrintTo(const FehlerFall& f, std::ostream* os)
{
    *os << f.name;
}

class ComCtrlFehler : public ComCtrl, public testing::WithParamInterface<FehlerFall> {};

// LoadControls reports its error in a message box, which is looked up by its full text. The
// wording, including its spelling, is therefore part of what is tested.
TEST_P(ComCtrlFehler, LoadControlsReportsItsError)
{
    for (int16_t i : GetParam().busse)
        bus(i);
    w().LoadControls();
    const QString text = QStringLiteral("frmComCtrl.LoadControls(): Error ") + QString::number(GetParam().nummer)
        + QStringLiteral(" has occured");
    QMessageBox* box = ruxtest::BusWarnung(text);
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->windowTitle(), QStringLiteral("Program error handler"));
}

// In the second case a single bus master has index 3. One bus master gives one tab, so its index
// lies beyond the tabs even though the count is fine.
INSTANTIATE_TEST_SUITE_P(Faelle, ComCtrlFehler,
                         testing::Values(FehlerFall{"no_bus_master_no_tab", {}, frmComCtrlFenster::ObjektFehlt},
                                         FehlerFall{"index_beyond_the_tabs", {3}, frmComCtrlFenster::IndexAusserhalb}),
                         [](const testing::TestParamInfo<FehlerFall>& i) { return std::string(i.param.name); });

TEST_F(ComCtrl, BusMasterWritesCountersInDecimalAndBytesInHex)
{
    clsComObject& b = bus(1);
    // The bus master needs the window before it can write to it, and LoadControls has to create
    // the labels of page 1 before the first value arrives.
    ASSERT_EQ(b.setComCtrlForm(&w()), 0);
    w().LoadControls();
    b.setDbgComCnt(1234);
    b.setDbgComErrCnt3(7);
    b.setComAddr(12);
    EXPECT_EQ(label("lblComCntVal", 1), QStringLiteral("1234"));
    EXPECT_EQ(label("lblComErrCnt3Val", 1), QStringLiteral("7"));
    EXPECT_EQ(label("lblPollAddrData", 1), QStringLiteral("12"));

    // Each byte sent is shown as two upper-case hex digits followed by a space, also after the
    // last one. The received bytes below end without that space.
    b.TxdBuf = {0x05, 0x0A, 0xC3};
    b.SendTelegram(3);
    EXPECT_EQ(label("lblSendData", 1), QStringLiteral("05 0A C3 "));

    // A frame start restarts the received bytes.
    port.input = QByteArray::fromHex("053c0a");
    b.HandleReception();
    // The 05 came before the frame start 3C, so the display drops it and begins again at 3C.
    EXPECT_EQ(label("lblReceiveData", 1), QStringLiteral("3C 0A"));

    // A disabled window takes nothing.
    w().setEnabled(false);
    b.setDbgComCnt(99);
    EXPECT_EQ(label("lblComCntVal", 1), QStringLiteral("1234"));
}

TEST_F(ComCtrl, TickRunsItsBusMasterOrOnlyBeeps)
{
    clsComObject& b = bus(1);
    // The beep is observable as a signal that carries the index of the tick, so the test can count
    // it without any sound.
    QSignalSpy piep(&w(), &frmComCtrlFenster::TickOhneBusMaster);
    QTimer* t1 = w().LoadComTimer(1);
    EXPECT_EQ(t1->interval(), 10);
    EXPECT_EQ(t1->timerType(), Qt::PreciseTimer);
    // The timer is handed out configured but stopped. The ticks below are called directly and do
    // not depend on time passing.
    EXPECT_FALSE(t1->isActive());

    b.setDbgComCnt(0);
    // Only index 1 is registered, so tick 2 finds no bus master and emits the signal with its
    // index.
    w().tmrComTimer_Timer(2);
    ASSERT_EQ(piep.count(), 1);
    EXPECT_EQ(piep.at(0).at(0).value<int16_t>(), 2);
    // The tick of index 1 reaches its bus master: a polling step sends nothing on a bus that
    // has not started, and beeps nothing.
    w().tmrComTimer_Timer(1);
    EXPECT_EQ(piep.count(), 1);
}

// The number of ticks counted in the measuring interval and the speed class expected from it.
struct SpeedFall {
    const char* name;
    int zaehler;
    uint8_t klasse;
};

void PrintTo(const SpeedFall& f, std::ostream* os)
{
    *os << f.name;
}

class ComCtrlSpeed : public ComCtrl, public testing::WithParamInterface<SpeedFall> {};

// The first handler counts one tick per call; the second ends the measurement, turns the count
// into a class and passes it on to the bus master. Calling both by hand replaces a real second
// with an exact count.
TEST_P(ComCtrlSpeed, TheCountOfOneSecondGivesTheClassToEveryBusMaster)
{
    clsComObject& b = bus(1);
    EXPECT_EQ(w().gbytTickSpeed, 0);
    for (int n = 0; n < GetParam().zaehler; ++n)
        w().tmrSpeedCheck1_Timer();
    w().tmrSpeedCheck2_Timer();
    EXPECT_EQ(w().gbytTickSpeed, GetParam().klasse);
    EXPECT_EQ(b.TickSpeed(), GetParam().klasse);
    // The static function must give the same class for the bare count as the measured path does.
    EXPECT_EQ(frmComCtrlFenster::TickSpeedKlasse(GetParam().zaehler), GetParam().klasse);
}

// The counts sit on both sides of each limit: up to 19 gives class 1, 20 to 90 gives class 2, and
// 91 gives class 5.
INSTANTIATE_TEST_SUITE_P(Faelle, ComCtrlSpeed,
                         testing::Values(SpeedFall{"count19_class1", 19, 1}, SpeedFall{"count20_class2", 20, 2},
                                         SpeedFall{"count90_class2", 90, 2}, SpeedFall{"count91_class5", 91, 5}),
                         [](const testing::TestParamInfo<SpeedFall>& i) { return std::string(i.param.name); });

TEST_F(ComCtrl, HideKeepsTheWindowLoadedUnloadLetsTheBusMastersGoOfTheirPorts)
{
    clsComObject& b = bus(1);
    rux::platform::SerialControl* p = w().LoadComPort(1);
    // Port and timer come from the window, and the bus master only points to them. Unloading must
    // therefore set both pointers to null, or they would outlive what they refer to.
    b.setComPort(p);
    b.setComTimer(w().LoadComTimer(1));
    w().show();
    // Hiding only takes the window off the screen. It stays loaded, so the bus master keeps its
    // port and timer until the unload.
    w().cmdHide_Click();
    EXPECT_FALSE(w().isVisible());
    EXPECT_TRUE(rux::Fenster::IsLoaded(QStringLiteral("frmComCtrl")));
    rux::Fenster::Unload(QStringLiteral("frmComCtrl"));
    EXPECT_EQ(b.comPort(), nullptr);
    EXPECT_EQ(b.ComTimer(), nullptr);
    EXPECT_EQ(b.ComState(), 0);
}

} // namespace
