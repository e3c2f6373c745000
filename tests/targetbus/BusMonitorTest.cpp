// The listening mode on an in-memory serial control: framing host and device telegrams by
// their tables, dropping foreign addresses, the tick count-down, the display, and the
// device lookup.
#include "targetbus/BusFixture.h"
#include "targetbus/FakeComCtrlFenster.h"

#include <gtest/gtest.h>

namespace {

using ruxtest::Antwort;
using ruxtest::Hex;
using rux::ComLabel;

class BusMonitor : public ruxtest::BusFixture {
protected:
    void hoeren()
    {
        ASSERT_TRUE(bus.Initialise(sammlung));
        port.clearOutput();
        // The count-down starts at 0: the first tick drops and starts it.
        tick();
    }
    // Feeds the bytes and runs one tick.
    void tick(const QByteArray& bytes = {})
    {
        port.feed(bytes);
        jetzt += 10;
        bus.MonitorCommunication();
    }
};

TEST_F(BusMonitor, ABroadcastIsFramedAs13BytesAndShownOnly)
{
    geraet(1);
    hoeren();
    const QByteArray rundruf = Hex("C3 00 11 03 00 00 00 00 00 00 00 01 00");
    tick(rundruf.left(12));
    EXPECT_TRUE(bus.RxActive());
    EXPECT_EQ(bus.RxLength(), 13);
    tick(rundruf.right(1));
    EXPECT_FALSE(bus.RxActive());
    EXPECT_EQ(bus.DbgComErrCnt(), 0);
    EXPECT_TRUE(port.written().isEmpty());
}

TEST_F(BusMonitor, ANewStatusCompletesAfterEightBytesAlsoWithAConfigurationRequest)
{
    auto& t = geraet(5);
    hoeren();
    for (uint8_t status : {0x06, 0x07}) {
        const QByteArray r = Antwort(5, status, Hex("04 03 00 00"));
        tick(r.left(3));
        EXPECT_EQ(bus.RxLength(), 8) << int(status);
        tick(r.mid(3));
        EXPECT_EQ(bus.RxIndex(), 0);
    }
    EXPECT_EQ(t.TotalHits(), 4);
    EXPECT_EQ(t.ComState(), 1);
    EXPECT_EQ(bus.CurComDevice(), &t);
}

TEST_F(BusMonitor, AHostTelegramIsFramedByItsTypeWhateverTheToggle)
{
    auto& t = geraet(5);
    hoeren();
    // A Cfg with the toggle set: type 7 gives 12 bytes.
    tick(Hex("C3 05 1F"));
    EXPECT_EQ(bus.RxLength(), 12);
    tick(QByteArray(9, '\0'));
    EXPECT_FALSE(bus.RxActive());
    // Host telegrams are not taken as reports of the unit.
    EXPECT_EQ(t.ComState(), 0);
    EXPECT_EQ(bus.DbgComErrCnt(), 0);
}

TEST_F(BusMonitor, TelegramsOfForeignAddressesAreDroppedUpToTheNextStartByte)
{
    auto& t = geraet(5);
    hoeren();
    tick(Hex("3C 09"));
    EXPECT_FALSE(bus.RxActive());
    EXPECT_EQ(bus.RxIndex(), 0);
    // A device telegram from the broadcast address is foreign as well.
    tick(Hex("06 00 00 3C 00 06 01 02 03 04"));
    EXPECT_FALSE(bus.RxActive());
    tick(Antwort(5, 0x02, Hex("02 03 00")));
    EXPECT_EQ(t.TotalHits(), 2);
}

TEST_F(BusMonitor, AWrongCheckByteIsCountedAndNotTakenUp)
{
    auto& t = geraet(5);
    hoeren();
    QByteArray r = Antwort(5, 0x02, Hex("02 03 00"));
    r[6] = char(r[6] ^ 0x40);
    tick(r);
    EXPECT_EQ(bus.DbgComErrCnt4(), 1);
    EXPECT_EQ(t.TotalHits(), 0);
    EXPECT_EQ(t.ComErrCnt(), 1);
}

TEST_F(BusMonitor, TwoTelegramsInOneTickAreBothEvaluatedInOrder)
{
    auto& a = geraet(5);
    auto& b = geraet(6);
    hoeren();
    tick(Hex("C3 05 10") + char(0) + Antwort(5, 0x02, Hex("01 03 00")) + Antwort(6, 0x02, Hex("03 03 00")));
    EXPECT_EQ(a.TotalHits(), 1);
    EXPECT_EQ(b.TotalHits(), 3);
}

TEST_F(BusMonitor, AnUnfinishedTelegramIsDroppedAfterTheCountDown)
{
    geraet(5);
    bus.setTickSpeed(2);
    hoeren();
    tick(Antwort(5, 0x02, Hex("02 03 00")));  // a complete telegram starts the count-down
    EXPECT_EQ(bus.TimeoutTicks(), 28);
    tick(Hex("3C 05 02"));
    for (int i = 0; i < 26; ++i)
        tick();
    EXPECT_TRUE(bus.RxActive());
    tick();  // the 28th tick drops it
    EXPECT_FALSE(bus.RxActive());
    EXPECT_EQ(bus.TimeoutTicks(), 28);
}

TEST_F(BusMonitor, TheWindowShowsEachDeviceTelegramAfreshWithWhatFollows)
{
    geraet(5);
    ruxtest::FakeComCtrlFenster fenster;
    bus.setComCtrlForm(&fenster);
    hoeren();
    tick(Hex("0A") + Antwort(5, 0x00) + Hex("C3 05 10"));
    EXPECT_EQ(fenster.Caption(ComLabel::lblReceiveData, 1),
              QStringLiteral("3C 05 00 ") + QString::fromLatin1(Antwort(5, 0x00).right(1).toHex().toUpper())
                  + QStringLiteral(" C3 05 10"));
}

TEST_F(BusMonitor, LookupFindsTheFirstDeviceOfAnAddress)
{
    auto& erster = geraet(5);
    geraet(5);
    hoeren();
    EXPECT_TRUE(bus.FindComDeviceByAddress(5));
    EXPECT_EQ(bus.CurComDevice(), &erster);
    EXPECT_EQ(bus.ComAddrFeld(), 5);
    EXPECT_FALSE(bus.FindComDeviceByAddress(7));
    EXPECT_EQ(bus.CurComDevice(), &erster);
}

TEST_F(BusMonitor, SendByteWritesOnlyOnAnOpenPort)
{
    geraet(5);
    hoeren();
    bus.SendByte();
    EXPECT_EQ(port.written(), QByteArray("x"));
    port.clearOutput();
    port.setPortOpen(false);
    bus.SendByte();
    EXPECT_TRUE(port.written().isEmpty());
}

} // namespace
