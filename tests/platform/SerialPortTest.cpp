// The polled serial control over a real pseudo-terminal: device path of a port number,
// the settings text, bytes both ways one at a time, the control lines a pty cannot
// switch, the lock of an open port, a port whose other side goes away.
#include "support/Pty.h"
#include "support/TempFolder.h"

#include "platform/Log.h"
#include "platform/Paths.h"
#include "platform/SerialPort.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QThread>
#include <gtest/gtest.h>
#include <memory>

#include <cerrno>
#include <fcntl.h>
#include <termios.h>
#include <unistd.h>

namespace {

using ruxtest::Pty;

class SerialPortTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        rux::platform::SetProgramFolder(tmp.path());
        qputenv("RUX_SERIAL_DIR", tmp.path().toLocal8Bit());
        vorher = rux::platform::SetLogSink([this](int, const QString& Text) { log << Text; });
    }
    void TearDown() override
    {
        qunsetenv("RUX_SERIAL_DIR");
        rux::platform::SetLogSink(vorher);
    }
    // What the port reported for the lane's log.
    QStringList log;
    rux::platform::LogSink vorher;
    // Waits until the port reports at least n waiting bytes (the pty hands them over
    // asynchronously).
    static int warteAuf(rux::platform::SerialPort& port, int n)
    {
        QElapsedTimer t;
        t.start();
        int c = port.InBufferCount();
        while (c < n && t.elapsed() < 30000) {
            QThread::usleep(500);
            c = port.InBufferCount();
        }
        return c;
    }
    ruxtest::TempFolder tmp;
};

} // namespace

TEST_F(SerialPortTest, DevicePathOfAPortNumber)
{
    // RUX_SERIAL_DIR, else the system's serial devices.
    EXPECT_EQ(rux::platform::SerialDevicePath(2), tmp.path() + QStringLiteral("/COM2"));
    qunsetenv("RUX_SERIAL_DIR");
    EXPECT_EQ(rux::platform::SerialDevicePath(1), QStringLiteral("/dev/ttyS0"));
    EXPECT_EQ(rux::platform::SerialDevicePath(5), QStringLiteral("/dev/ttyS4"));
    EXPECT_EQ(rux::platform::SerialDevicePath(0), QString());

    // platform.ini comes first; a relative entry lies in the program folder.
    tmp.write("platform.ini", "[Seriell]\r\nCOM3=/dev/ttyUSB7\r\ncom4 = geraete/unit\r\n");
    qputenv("RUX_SERIAL_DIR", "/elsewhere");
    EXPECT_EQ(rux::platform::SerialDevicePath(3), QStringLiteral("/dev/ttyUSB7"));
    EXPECT_EQ(rux::platform::SerialDevicePath(4), tmp.path() + QStringLiteral("/geraete/unit"));
    EXPECT_EQ(rux::platform::SerialDevicePath(6), QStringLiteral("/elsewhere/COM6"));
}

TEST_F(SerialPortTest, SettingsText)
{
    struct Fall {
        const char* text;
        bool gueltig;
        qint32 baud;
        QSerialPort::Parity parity;
        QSerialPort::DataBits data;
        QSerialPort::StopBits stop;
    };
    const Fall faelle[] = {
        {"9600,n,8,1", true, 9600, QSerialPort::NoParity, QSerialPort::Data8, QSerialPort::OneStop},
        {"19200,E,7,2", true, 19200, QSerialPort::EvenParity, QSerialPort::Data7, QSerialPort::TwoStop},
        {" 1200 , o , 5 , 1.5 ", true, 1200, QSerialPort::OddParity, QSerialPort::Data5, QSerialPort::OneAndHalfStop},
        {"4800,m,6,1", true, 4800, QSerialPort::MarkParity, QSerialPort::Data6, QSerialPort::OneStop},
        {"4800,s,8,1", true, 4800, QSerialPort::SpaceParity, QSerialPort::Data8, QSerialPort::OneStop},
        {"9600,n,8", false, 0, {}, {}, {}},
        {"9600,x,8,1", false, 0, {}, {}, {}},
        {"9600,n,9,1", false, 0, {}, {}, {}},
        {"9600,n,8,3", false, 0, {}, {}, {}},
        {"0,n,8,1", false, 0, {}, {}, {}},
        {"abc,n,8,1", false, 0, {}, {}, {}},
        {"", false, 0, {}, {}, {}},
    };
    for (const Fall& f : faelle) {
        const auto s = rux::platform::ParseSerialSettings(QString::fromLatin1(f.text));
        ASSERT_EQ(s.has_value(), f.gueltig) << f.text;
        if (!s)
            continue;
        EXPECT_EQ(s->baud, f.baud) << f.text;
        EXPECT_EQ(s->parity, f.parity) << f.text;
        EXPECT_EQ(s->dataBits, f.data) << f.text;
        EXPECT_EQ(s->stopBits, f.stop) << f.text;
    }
    rux::platform::SerialPort port;
    EXPECT_FALSE(port.setSettings(QStringLiteral("9600,q,8,1")));
    EXPECT_EQ(port.Settings(), QStringLiteral("9600,n,8,1"));
    EXPECT_TRUE(port.setSettings(QStringLiteral("2400,e,7,2")));
    EXPECT_EQ(port.Settings(), QStringLiteral("2400,e,7,2"));
}

TEST_F(SerialPortTest, BytesBothWaysOverAPseudoTerminal)
{
    Pty pty(tmp.path(), 1);
    ASSERT_TRUE(pty.ok());
    rux::platform::SerialPort port;
    port.setCommPort(1);
    ASSERT_TRUE(port.setPortOpen(true)) << port.lastError().toStdString();
    EXPECT_TRUE(port.PortOpen());
    EXPECT_EQ(port.devicePath(), pty.path);

    // Every byte value, unchanged, in order, one byte per read.
    QByteArray alle;
    for (int i = 0; i < 256; ++i)
        alle.append(char(i));
    pty.write(alle);
    ASSERT_EQ(warteAuf(port, 256), 256);
    port.setInputLen(1);
    QByteArray gelesen;
    for (int i = 0; i < 256; ++i) {
        const QByteArray b = port.Input();
        ASSERT_EQ(b.size(), 1);
        gelesen += b;
    }
    EXPECT_EQ(gelesen, alle);
    EXPECT_EQ(port.InBufferCount(), 0);
    EXPECT_TRUE(port.Input().isEmpty());

    // InputLen 0 takes everything waiting.
    pty.write("abc");
    ASSERT_EQ(warteAuf(port, 3), 3);
    port.setInputLen(0);
    EXPECT_EQ(port.Input(), QByteArray("abc"));

    // Output arrives as written, also byte by byte.
    ASSERT_TRUE(port.Output(alle));
    for (char c : QByteArray::fromHex("55 05 00 50 aa"))
        ASSERT_TRUE(port.Output(QByteArray(1, c)));
    EXPECT_TRUE(port.Drain(1000));
    EXPECT_EQ(pty.read(261), alle + QByteArray::fromHex("55 05 00 50 aa"));

    // Closed: nothing waiting, nothing written.
    port.setPortOpen(false);
    EXPECT_FALSE(port.PortOpen());
    EXPECT_EQ(port.InBufferCount(), 0);
    EXPECT_FALSE(port.Output("x"));
    // Reopened: works again.
    ASSERT_TRUE(port.setPortOpen(true));
    pty.write("z");
    EXPECT_EQ(warteAuf(port, 1), 1);
}

TEST_F(SerialPortTest, ControlLinesOfAPseudoTerminalAreReportedOnce)
{
    Pty pty(tmp.path(), 2);
    ASSERT_TRUE(pty.ok());
    rux::platform::SerialPort port;
    port.setCommPort(2);
    ASSERT_TRUE(port.setPortOpen(true));
    for (int i = 0; i < 5; ++i) {
        port.setRTSEnable(i % 2 == 0);
        port.setDTREnable(i % 2 == 1);
    }
    EXPECT_TRUE(port.RTSEnable());
    EXPECT_FALSE(port.DTREnable());
    int zeilen = 0;
    for (const QString& z : log)
        zeilen += z.contains(QStringLiteral("laesst sich nicht schalten"));
    EXPECT_EQ(zeilen, 1);
    // The input lines read as off; the data path still works.
    EXPECT_FALSE(port.CTSHolding());
    EXPECT_FALSE(port.DSRHolding());
    EXPECT_FALSE(port.CDHolding());
    ASSERT_TRUE(port.Output("ok"));
    EXPECT_TRUE(port.Drain(1000));
    EXPECT_EQ(pty.read(2), QByteArray("ok"));
    // Reopening the same device does not report it again.
    port.setPortOpen(false);
    ASSERT_TRUE(port.setPortOpen(true));
    port.setRTSEnable(true);
    zeilen = 0;
    for (const QString& z : log)
        zeilen += z.contains(QStringLiteral("laesst sich nicht schalten"));
    EXPECT_EQ(zeilen, 1);
}

TEST_F(SerialPortTest, APortOpenElsewhereOrMissingDoesNotOpen)
{
    Pty pty(tmp.path(), 3);
    ASSERT_TRUE(pty.ok());
    rux::platform::SerialPort erster;
    erster.setCommPort(3);
    ASSERT_TRUE(erster.setPortOpen(true));
    rux::platform::SerialPort zweiter;
    zweiter.setCommPort(3);
    EXPECT_FALSE(zweiter.setPortOpen(true));
    EXPECT_FALSE(zweiter.PortOpen());
    EXPECT_FALSE(zweiter.lastError().isEmpty());
    EXPECT_EQ(zweiter.lastErrorNumber(), 8005) << "held already";
    EXPECT_EQ(erster.lastErrorNumber(), 0);

    rux::platform::SerialPort fehlt;
    fehlt.setCommPort(9);
    EXPECT_FALSE(fehlt.setPortOpen(true));
    EXPECT_TRUE(fehlt.lastError().contains(QStringLiteral("COM9")));
    EXPECT_EQ(fehlt.lastErrorNumber(), 8002) << "no such port";
}

// The other side of the line goes away (the unit's pseudo-terminal closes, an adapter is
// unplugged): the port is taken as lost, whether a write or the event loop notices it
// first, it is closed, and the same port number opens again once a device is back.
TEST_F(SerialPortTest, APortWhoseOtherSideGoesAwayIsLostAndOpensAgain)
{
    for (const bool durchSchreiben : {true, false}) {
        SCOPED_TRACE(durchSchreiben ? "noticed by a write" : "noticed by the event loop");
        auto pty = std::make_unique<Pty>(tmp.path(), 4);
        ASSERT_TRUE(pty->ok());
        rux::platform::SerialPort port;
        port.setCommPort(4);
        ASSERT_TRUE(port.setPortOpen(true));
        ASSERT_TRUE(port.Output("a"));
        EXPECT_FALSE(port.Verloren());

        pty->schliessen();
        if (durchSchreiben) {
            // QSerialPort only buffers a write; the failure must still reach the caller.
            EXPECT_FALSE(port.Output("b"));
        } else {
            QElapsedTimer t;
            t.start();
            while (!port.Verloren() && t.elapsed() < 30000)
                QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        }
        EXPECT_TRUE(port.Verloren());
        EXPECT_FALSE(port.PortOpen());
        EXPECT_TRUE(port.devicePath().isEmpty());
        EXPECT_FALSE(port.lastError().isEmpty());
        EXPECT_FALSE(port.Output("c"));
        EXPECT_EQ(port.InBufferCount(), 0);
        EXPECT_FALSE(port.Drain(100));

        // Nothing behind COM4 yet; then a new device appears under the same name.
        EXPECT_FALSE(port.setPortOpen(true));
        EXPECT_FALSE(port.Verloren());
        pty = std::make_unique<Pty>(tmp.path(), 4);
        ASSERT_TRUE(pty->ok());
        ASSERT_TRUE(port.setPortOpen(true)) << port.lastError().toStdString();
        ASSERT_TRUE(port.Output("ok"));
        EXPECT_TRUE(port.Drain(1000));
        EXPECT_EQ(pty->read(2), QByteArray("ok"));
        pty->write("z");
        EXPECT_EQ(warteAuf(port, 1), 1);
        port.setPortOpen(false);
    }
}
