// Bus master object: defaults, writes that do more than store, the counters and their
// captions, the timer binding, the counts over the devices and the keyed collection.
#include "config/Diagnose.h"
#include "platform/SerialPort.h"
#include "support/Zuruecksetzen.h"
#include "targetbus/FakeComCtrlFenster.h"
#include "targetbus/Fehlerbehandlung.h"
#include "targetbus/clsComObject.h"
#include "targetbus/clsTargetObject.h"

#include <QApplication>
#include <QMessageBox>
#include <QTimer>
#include <gtest/gtest.h>

#include <functional>

namespace {

using rux::ComLabel;
using rux::clsComObject;
using rux::clsTargetObject;
using ruxtest::FakeComCtrlFenster;

// Fixture that gives each test a bus master freshly created at index 1 on port 1. The error
// handler and the diagnostic log live outside the bus object, so the fixture has to clear them
// itself.
class ComObjectTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Resetting before Create as well as in TearDown keeps boxes and log lines left by earlier
        // code out of the counts made here.
        ruxtest::AllesZuruecksetzen();
        bus.Create(1, 1);
    }
    void TearDown() override { ruxtest::AllesZuruecksetzen(); }

    // Open error boxes showing text.
    static int offeneBoxen(const QString& text)
    {
        // Counts visible boxes whose text matches exactly. A box that was closed but still exists
        // among the top-level widgets is skipped, which lets a test tell closed from open.
        int n = 0;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* box = qobject_cast<QMessageBox*>(w); box && box->isVisible() && box->text() == text) {
                // Checked here so that each caller also verifies the title and that the box does
                // not block: a modal box would hold up the running bus.
                EXPECT_EQ(box->windowTitle(), QStringLiteral("Program error handler"));
                EXPECT_FALSE(box->isModal());
                ++n;
            }
        return n;
    }

    clsComObject bus;
};

TEST_F(ComObjectTest, CreateSetsTheDefaults)
{
    // These values depend only on Create(1, 1): index and port come from the arguments, the port
    // name is built from the port number, and the rest are fixed defaults.
    EXPECT_EQ(bus.Index(), 1);
    EXPECT_EQ(bus.ComPortNum(), 1);
    EXPECT_EQ(bus.ComPortName(), QStringLiteral("Com1"));
    EXPECT_EQ(bus.Baudrate(), 2400);
    EXPECT_EQ(bus.Channel(), -1);
    // Exact comparison is fine here, because 458.5 has an exact binary float representation.
    EXPECT_EQ(bus.BasicFrequency(), 458.5f);
    EXPECT_EQ(bus.RadioPower(), 10);
    EXPECT_EQ(bus.TickSpeed(), 1);
    EXPECT_EQ(bus.ControlMode(), 0);
    EXPECT_TRUE(bus.Enabled());
    EXPECT_FALSE(bus.Visible());
    EXPECT_FALSE(bus.SelectFlag());
    EXPECT_FALSE(bus.SimulationFlag());
    EXPECT_FALSE(bus.DeleteFlag());
    EXPECT_EQ(bus.Tag(), QStringLiteral("ComObject"));
    EXPECT_EQ(bus.ComState(), 0);
    EXPECT_EQ(bus.ComInitState(), 0);
    EXPECT_EQ(bus.DbgComCnt(), 0);
    EXPECT_FALSE(bus.IsConnectedToComCtrlForm());
    EXPECT_FALSE(bus.IsConnectedToComPort());
    EXPECT_FALSE(bus.IsConnectedToComTimer());
}

TEST_F(ComObjectTest, CreateWithAPortOutOfRangeReportsOnceAndKeepsOnlyTheIndex)
{
    // A separate object is used because the fixture's bus already went through a successful Create
    // and would show its defaults instead of untouched fields.
    clsComObject b;
    // 256 is one more than a byte can hold. The index is stored before the port is converted, so 7
    // survives while the port name and the baud rate keep their initial values.
    b.Create(7, 256);
    const QString text = QStringLiteral("ComObject.Create(): Error 6 has occured");
    EXPECT_EQ(b.Index(), 7);
    EXPECT_EQ(b.ComPortName(), QString());
    EXPECT_EQ(b.Baudrate(), 0);
    EXPECT_EQ(offeneBoxen(text), 1);
    // The same failure again: one more log line, no second box.
    b.Create(7, -1);
    EXPECT_EQ(offeneBoxen(text), 1);
    // The log is filtered by substring, so two matching lines mean that both failures were logged
    // although only the first one opened a box.
    EXPECT_EQ(rux::Diagnose().Zeilen.filter(text).size(), 2);
}

TEST_F(ComObjectTest, PortNumberAndBaudRateReachTheSerialControl)
{
    // Without a serial control only the fields change.
    ASSERT_EQ(bus.setComPortNum(3), 0);
    EXPECT_EQ(bus.ComPortNum(), 3);
    EXPECT_EQ(bus.ComPortName(), QStringLiteral("Com3"));

    rux::platform::SerialPort port;
    // The control starts at a port other than 0, since a control at port 0 does not count as
    // connected and would not receive the writes below.
    port.setCommPort(5);
    bus.setComPort(&port);
    EXPECT_TRUE(bus.IsConnectedToComPort());
    ASSERT_EQ(bus.setBaudrate(19200), 0);
    // Only the rate in front of the settings string comes from the bus; the rest of the string is
    // expected as a fixed tail.
    EXPECT_EQ(port.Settings(), QStringLiteral("19200,n,8,1"));
    // The port number is passed as text to show that the setter converts its argument: "4" arrives
    // at the control as 4 and in the name as Com4.
    ASSERT_EQ(bus.setComPortNum(QStringLiteral("4")), 0);
    EXPECT_EQ(port.CommPort(), 4);
    EXPECT_EQ(bus.ComPortName(), QStringLiteral("Com4"));

    // A rate beyond the 16-bit field fails and changes nothing.
    EXPECT_EQ(bus.setBaudrate(38400), rux::umwandlung::Overflow);
    // 38400 is above 32767, the top of a signed 16-bit field, while 19200 fits. The conversion
    // comes before any store, so neither the field nor the control sees the failed value.
    EXPECT_EQ(bus.Baudrate(), 19200);
    EXPECT_EQ(port.Settings(), QStringLiteral("19200,n,8,1"));

    // A control at port 0 counts as not connected.
    port.setCommPort(0);
    EXPECT_FALSE(bus.IsConnectedToComPort());
    ASSERT_EQ(bus.setComPortNum(2), 0);
    // The write itself succeeds with 0, but it is not passed on to a control that counts as
    // unconnected, so the control stays at port 0.
    EXPECT_EQ(port.CommPort(), 0);
}

// One counter under test: its name for the trace, the label array that shows it, and its setter
// and getter. The std::function members wrap member function pointers, so one loop can drive the
// six counters alike.
struct ZaehlerFall {
    const char* name;
    ComLabel label;
    std::function<int(clsComObject&, const QVariant&)> setzen;
    std::function<int32_t(const clsComObject&)> lesen;
};

TEST_F(ComObjectTest, DebugCountersStopBelowTwoBillionAndShowInTheirLabels)
{
    const ZaehlerFall faelle[] = {
        {"DbgComCnt", ComLabel::lblComCntVal, &clsComObject::setDbgComCnt, &clsComObject::DbgComCnt},
        {"DbgComErrCnt", ComLabel::lblComErrCntVal, &clsComObject::setDbgComErrCnt, &clsComObject::DbgComErrCnt},
        {"DbgComErrCnt1", ComLabel::lblComErrCnt1Val, &clsComObject::setDbgComErrCnt1, &clsComObject::DbgComErrCnt1},
        {"DbgComErrCnt2", ComLabel::lblComErrCnt2Val, &clsComObject::setDbgComErrCnt2, &clsComObject::DbgComErrCnt2},
        {"DbgComErrCnt3", ComLabel::lblComErrCnt3Val, &clsComObject::setDbgComErrCnt3, &clsComObject::DbgComErrCnt3},
        {"DbgComErrCnt4", ComLabel::lblComErrCnt4Val, &clsComObject::setDbgComErrCnt4, &clsComObject::DbgComErrCnt4},
    };
    for (const ZaehlerFall& f : faelle) {
        SCOPED_TRACE(f.name);
        // A new bus and a new window for each counter keep captions and values of the previous
        // case from satisfying the checks.
        clsComObject b;
        // Index 2 is chosen so that the label element of this bus differs from element 1, which is
        // checked to stay empty further down.
        b.Create(2, 1);
        FakeComCtrlFenster fenster;
        ASSERT_EQ(b.setComCtrlForm(&fenster), 0);

        // 1999999999 is the highest value that is kept.
        ASSERT_EQ(f.setzen(b, 1999999999), 0);
        EXPECT_EQ(fenster.Caption(f.label, 2), QStringLiteral("1999999999"));
        // Raised the way the bus raises them: read, plus one, write back.
        ASSERT_EQ(f.setzen(b, double(f.lesen(b)) + 1), 0);
        EXPECT_EQ(f.lesen(b), 1999999999);
        EXPECT_EQ(fenster.Caption(f.label, 2), QStringLiteral("1999999999"));
        // Writing 0 is the way out of the limit; a counter that has stopped can be restarted.
        ASSERT_EQ(f.setzen(b, 0), 0);
        EXPECT_EQ(f.lesen(b), 0);
        EXPECT_EQ(fenster.Caption(f.label, 2), QStringLiteral("0"));
        EXPECT_FALSE(fenster.HatCaption(f.label, 1));  // the element of this bus only

        // A disabled window is not written; the counter still counts.
        fenster.Aktiv = false;
        ASSERT_EQ(f.setzen(b, 5), 0);
        EXPECT_EQ(f.lesen(b), 5);
        EXPECT_EQ(fenster.Caption(f.label, 2), QStringLiteral("0"));
        // Text that is no number is reported as a type mismatch, and the 5 written before stays.
        EXPECT_EQ(f.setzen(b, QStringLiteral("viele")), rux::umwandlung::TypeMismatch);
        EXPECT_EQ(f.lesen(b), 5);
    }
}

TEST_F(ComObjectTest, ServedAddressShowsInItsLabel)
{
    FakeComCtrlFenster fenster;
    ASSERT_EQ(bus.setComCtrlForm(&fenster), 0);
    ASSERT_EQ(bus.setComAddr(17), 0);
    EXPECT_EQ(fenster.Caption(ComLabel::lblPollAddrData, 1), QStringLiteral("17"));
    // 256 does not fit the address byte. The caption is written only after a successful
    // conversion, so the label keeps showing 17.
    EXPECT_EQ(bus.setComAddr(256), rux::umwandlung::Overflow);
    EXPECT_EQ(fenster.Caption(ComLabel::lblPollAddrData, 1), QStringLiteral("17"));

    // Only a window that offers the label arrays can take the part.
    QObject keinFenster;
    EXPECT_EQ(bus.setComCtrlForm(&keinFenster), clsComObject::TypeMismatch);
    // A refused object does not replace the window set before; the bus stays connected to it.
    EXPECT_TRUE(bus.IsConnectedToComCtrlForm());
    ASSERT_EQ(bus.setComCtrlForm(nullptr), 0);
    EXPECT_FALSE(bus.IsConnectedToComCtrlForm());
    ASSERT_EQ(bus.setComAddr(18), 0);
    // The window still exists and still shows 17, which proves that the write of 18 no longer
    // reached it after the disconnect.
    EXPECT_EQ(fenster.Caption(ComLabel::lblPollAddrData, 1), QStringLiteral("17"));
}

TEST_F(ComObjectTest, WindowThatGoesAwayIsForgotten)
{
    // Created on the heap so that it can be destroyed while the bus still refers to it.
    auto* fenster = new FakeComCtrlFenster;
    ASSERT_EQ(bus.setComCtrlForm(fenster), 0);
    delete fenster;
    EXPECT_FALSE(bus.IsConnectedToComCtrlForm());
    // This setter normally writes a caption as well; here it has to notice that the window is gone
    // and store the counter only.
    EXPECT_EQ(bus.setDbgComCnt(3), 0);
}

TEST_F(ComObjectTest, AfterDeleteSelectionStaysOff)
{
    ASSERT_EQ(bus.setSelectFlag(true), 0);
    ASSERT_EQ(bus.setVisible(true), 0);
    // ObjUnload drops the selection without marking the object as deleted, in contrast to Delete,
    // which also sets the delete flag and hides it.
    bus.ObjUnload();
    EXPECT_FALSE(bus.SelectFlag());
    ASSERT_EQ(bus.setSelectFlag(true), 0);
    bus.Delete();
    EXPECT_TRUE(bus.DeleteFlag());
    EXPECT_FALSE(bus.SelectFlag());
    EXPECT_FALSE(bus.Visible());
    // The setter still returns 0 after Delete, so callers see no error; the value is simply not
    // taken.
    ASSERT_EQ(bus.setSelectFlag(true), 0);
    EXPECT_FALSE(bus.SelectFlag());
    bus.ObjUnload();
    EXPECT_FALSE(bus.SelectFlag());
}

TEST_F(ComObjectTest, ActivateComTimerPutsDevicesAtLevelThreeAndStartsTheTimer)
{
    clsTargetObject a, b;
    a.Create(1, 1);
    b.Create(2, 1);
    for (clsTargetObject* t : {&a, &b}) {
        t->setComObject(&bus);
        // The collection holds plain pointers and the key is the device index as text.
        ASSERT_TRUE(bus.colComDevices().Add(t, QString::number(t->Index())));
    }
    // The bus must be running before levels are written, because level writes are not kept while
    // its state is 0.
    ASSERT_EQ(bus.setComState(1), 0);
    QTimer timer;
    // A nonzero interval is what makes the timer count as connected.
    timer.setInterval(10);
    bus.setComTimer(&timer);
    ASSERT_EQ(bus.setSimulationFlag(true), 0);
    bus.ActivateComTimer();
    EXPECT_EQ(a.ComLevel(), 3);
    EXPECT_EQ(b.ComLevel(), 3);
    EXPECT_EQ(bus.ComLevel3DevCnt(), 2);
    // Simulation still moves the devices to level 3 and counts them, but leaves the timer alone
    // since there is no bus to poll.
    EXPECT_FALSE(timer.isActive());

    ASSERT_EQ(bus.setSimulationFlag(false), 0);
    bus.ActivateComTimer();
    EXPECT_TRUE(timer.isActive());
    // A second activation finds both units already at level 3. The count has to stay 2 and not
    // grow to 4.
    EXPECT_EQ(bus.ComLevel3DevCnt(), 2);
    bus.DeactivateComTimer();
    EXPECT_FALSE(timer.isActive());

    // A timer with interval 0 is not connected: never started.
    timer.setInterval(0);
    bus.ActivateComTimer();
    EXPECT_FALSE(timer.isActive());
}

// A device of another kind than a target unit.
class AnderesGeraet : public clsTargetObject {
public:
    // The tag is the only thing that differs from a target unit, so a count that skips this device
    // can only have told it apart by its tag.
    QString Tag() const override { return QStringLiteral("MoverObject"); }
};

TEST_F(ComObjectTest, CountsOverTheDevices)
{
    // An empty collection gives 0 for each count.
    EXPECT_EQ(bus.ComDeviceNum(), 0);
    EXPECT_EQ(bus.ActiveComDeviceNum(), 0);
    EXPECT_EQ(bus.ComDeviceInitNum(), 0);
    EXPECT_EQ(bus.ComDeviceToCfgNum(), 0);
    EXPECT_EQ(bus.ComDeviceCfgNum(), 0);
    EXPECT_EQ(bus.ZuzodToCfgNum(), 0);
    EXPECT_EQ(bus.ZuzodCfgNum(), 0);
    EXPECT_EQ(bus.ComDevicesToShutDownNum(), 0);

    // ComState, initialised, configured, Zuzod flag, Zuzod configured
    struct Stand {
        // 0 is not heard yet, 1 is answering and 2 is given up; the rows below combine these
        // states with the flags that the counts look at.
        int state;
        bool init, cfg, zuzod, zuzodCfg;
    };
    const Stand staende[] = {
        {1, true, true, true, false},   // answering, configured, Zuzod still to do
        {1, true, false, false, false}, // answering, to configure
        {2, true, false, true, false},  // given up after its Init
        {2, false, false, false, false},// given up before its Init
        {0, false, false, false, false},// not heard yet
        {1, true, true, true, true},    // all done
    };
    // The vector owns the devices through unique_ptr, so their addresses stay the same when it
    // grows; the bus collection stores those raw addresses.
    std::vector<std::unique_ptr<clsTargetObject>> geraete;
    int16_t index = 1;
    for (const Stand& s : staende) {
        auto g = std::make_unique<clsTargetObject>();
        g->Create(index++, 1);
        g->setZuzodFlag(s.zuzod);
        g->setComState(s.state);
        g->setComInitState(s.init);
        g->setCfgState(s.cfg);
        g->setZuzodCfgState(s.zuzodCfg);
        ASSERT_TRUE(bus.colComDevices().Add(g.get(), QString::number(g->Index())));
        geraete.push_back(std::move(g));
    }
    AnderesGeraet anderes;
    // After six rows index has reached 7, which matches the key "7" used below.
    anderes.Create(index, 1);
    anderes.setComState(1);
    anderes.setComInitState(true);
    anderes.setZuzodFlag(true);
    ASSERT_TRUE(bus.colComDevices().Add(&anderes, QStringLiteral("7")));

    EXPECT_EQ(bus.ComDeviceNum(), 7);
    // The three table rows at state 1 plus the device with the other tag.
    EXPECT_EQ(bus.ActiveComDeviceNum(), 4);
    EXPECT_EQ(bus.ComDeviceInitNum(), 6);  // all but the one not heard yet
    // The three table rows at state 1. Counting the device with the other tag as well would give
    // 4.
    EXPECT_EQ(bus.ComDeviceToCfgNum(), 3);
    EXPECT_EQ(bus.ComDevicesToShutDownNum(), bus.ComDeviceToCfgNum());
    EXPECT_EQ(bus.ComDeviceCfgNum(), 3);   // configured twice, given up after Init once
    // The flag is set on rows one, three and six and on the other device; only rows one and six
    // are target units that still answer.
    EXPECT_EQ(bus.ZuzodToCfgNum(), 2);
    EXPECT_EQ(bus.ZuzodCfgNum(), 2);       // done once, given up after Init once
}

TEST_F(ComObjectTest, DeviceCollectionKeepsTheOrderAndRefusesATakenKey)
{
    clsTargetObject a, b, c;
    a.Create(3, 1);
    b.Create(1, 1);
    // c shares index 3 with a but is a different object, so the refusal below depends on the key
    // and not on the pointer.
    c.Create(3, 2);
    auto& col = bus.colComDevices();
    ASSERT_TRUE(col.Add(&a, QStringLiteral("3")));
    ASSERT_TRUE(col.Add(&b, QStringLiteral("1")));
    EXPECT_FALSE(col.Add(&c, QStringLiteral("3")));
    EXPECT_EQ(col.Count(), 2);
    EXPECT_EQ(col.Item(QStringLiteral("3")), &a);
    EXPECT_EQ(col.Position(1), &a);
    EXPECT_EQ(col.Position(2), &b);
    // Positions start at 1, and a position past the end gives a null pointer instead of an error.
    EXPECT_EQ(col.Position(3), nullptr);
    std::vector<rux::ComGeraet*> reihe;
    for (rux::ComGeraet* g : col)
        reihe.push_back(g);
    EXPECT_EQ(reihe, (std::vector<rux::ComGeraet*>{&a, &b}));
    EXPECT_TRUE(col.Remove(QStringLiteral("3")));
    EXPECT_FALSE(col.Remove(QStringLiteral("3")));
    ASSERT_TRUE(col.Add(&c, QStringLiteral("3")));
    // Removal closed the gap, so b moved to position 1; the freed key is accepted again and c goes
    // to the end, not to the place a had.
    EXPECT_EQ(col.Position(2), &c);
}

TEST_F(ComObjectTest, ConversionErrorsLeaveTheFields)
{
    // Halves round to the even neighbour, so 2.5 becomes 2 and not 3.
    EXPECT_EQ(bus.setTickSpeed(2.5), 0);
    EXPECT_EQ(bus.TickSpeed(), 2);
    EXPECT_EQ(bus.setControlMode(-1), rux::umwandlung::Overflow);
    EXPECT_EQ(bus.setControlMode(QStringLiteral("drei")), rux::umwandlung::TypeMismatch);
    EXPECT_EQ(bus.ControlMode(), 0);
    // Spaces around a number in text are ignored.
    EXPECT_EQ(bus.setChannel(QStringLiteral(" 12 ")), 0);
    EXPECT_EQ(bus.Channel(), 12);
    // 255.5 rounds to the even 256 before the range check and so overflows, although the unrounded
    // value looks close enough to a byte.
    EXPECT_EQ(bus.setRadioPower(255.5), rux::umwandlung::Overflow);
    EXPECT_EQ(bus.RadioPower(), 10);
    EXPECT_EQ(bus.setEnabled(QStringLiteral("False")), 0);
    EXPECT_FALSE(bus.Enabled());
}

TEST_F(ComObjectTest, ErrorReportOpensAgainAfterItsBoxWasClosed)
{
    const QString text = rux::ProgrammFehlerText(QStringLiteral("ComObject"), QStringLiteral("HandleCommunication"), 5);
    EXPECT_EQ(text, QStringLiteral("ComObject.HandleCommunication(): Error 5 has occured"));
    // Twenty reports of one text stand for an error repeating on each timer tick: every one is
    // logged, but the open box suppresses further boxes.
    for (int tick = 0; tick < 20; ++tick)
        rux::ProgrammFehlerMelden(text);
    EXPECT_EQ(offeneBoxen(text), 1);
    EXPECT_EQ(rux::Diagnose().Zeilen.filter(text).size(), 20);
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* box = qobject_cast<QMessageBox*>(w); box && box->text() == text)
            box->close();
    // Gives events queued by closing a chance to run before the boxes are counted again.
    QCoreApplication::processEvents();
    EXPECT_EQ(offeneBoxen(text), 0);
    rux::ProgrammFehlerMelden(text);
    EXPECT_EQ(offeneBoxen(text), 1);
    // The reset also takes away boxes that are still open, which is what the fixture relies on
    // between tests.
    rux::FehlerbehandlungZuruecksetzen();
    EXPECT_EQ(offeneBoxen(text), 0);
}

} // namespace
