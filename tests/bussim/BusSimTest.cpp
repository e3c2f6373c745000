// The target-bus simulator on its own: its check byte, its framing of the bus master's
// telegrams, and the units' answers on the pseudo-terminal.
#include "support/TempFolder.h"
#include "support/Warten.h"

#include "bussim/BusSim.h"

#include <QFile>
#include <gtest/gtest.h>

#include <fcntl.h>
#include <termios.h>
#include <unistd.h>

namespace {

QByteArray hex(const char* t)
{
    return QByteArray::fromHex(QByteArray(t).replace(' ', ""));
}

QByteArray mitPruefbyte(const QByteArray& b)
{
    return b + char(bussim::checkByte(b));
}

TEST(BusSimParser, FramesEachTelegramByItsLengthAndResynchronisesAfterAWrongCheckByte)
{
    EXPECT_EQ(bussim::checkByte(hex("C3 01 10")), 0xBE);
    EXPECT_EQ(bussim::checkByte(hex("01")), 0x89);
    bussim::Parser p;
    const QByteArray nop = hex("C3 01 10 BE");
    const QByteArray cfg = mitPruefbyte(hex("C3 02 17 07 F0 00 00 00 00 00 00"));
    const QByteArray befehl = mitPruefbyte(hex("C3 00 11 03 00 00 00 00 00 00 00 01"));
    const QByteArray modem = mitPruefbyte(hex("C3 FF 00 03 00 00 00 00 00 00"));
    QByteArray kaputt = nop;
    kaputt[3] = char(0xBF);
    const QList<bussim::Telegram> t = p.feed(hex("55") + kaputt + nop + cfg + befehl + modem);
    ASSERT_EQ(t.size(), 4);
    EXPECT_EQ(t[0].bytes, nop);
    EXPECT_EQ(t[1].bytes, cfg);
    EXPECT_EQ(t[2].bytes, befehl);
    EXPECT_EQ(t[3].bytes, modem);
    EXPECT_EQ(p.errorCount(), 2);
    EXPECT_EQ(bussim::telegramName(cfg), QStringLiteral("Cfg"));
    EXPECT_EQ(bussim::telegramName(befehl), QStringLiteral("Command"));
}

class BusSimPty : public ::testing::Test {
protected:
    // The simulator as the test wants it: one unit at address 3.
    virtual bussim::Config konfiguration()
    {
        bussim::Config c;
        c.addresses = {3};
        return c;
    }
    void SetUp() override
    {
        bussim::Config c = konfiguration();
        c.dir = tmp.path();
        ASSERT_TRUE(sim.start(c)) << sim.lastError().toStdString();
        fd = ::open(QFile::encodeName(sim.slavePath()).constData(), O_RDWR | O_NOCTTY | O_NONBLOCK);
        ASSERT_GE(fd, 0);
        termios tio{};
        ::tcgetattr(fd, &tio);
        ::cfmakeraw(&tio);
        ::tcsetattr(fd, TCSANOW, &tio);
    }
    void TearDown() override
    {
        if (fd >= 0)
            ::close(fd);
        sim.stop();
    }
    // Sends a telegram and returns the reply (n bytes, or what came in time).
    QByteArray frage(const QByteArray& t, int n, int ms = 30000)
    {
        EXPECT_EQ(::write(fd, t.constData(), size_t(t.size())), t.size());
        QByteArray r;
        ruxtest::WartenBis([&] {
            char buf[64];
            const ssize_t k = ::read(fd, buf, sizeof buf);
            if (k > 0)
                r.append(buf, int(k));
            return r.size() >= n;
        }, ms, 5);
        return r;
    }

    ruxtest::TempFolder tmp;
    bussim::Simulator sim;
    int fd = -1;
};

TEST_F(BusSimPty, AUnitAsksForItsConfigurationUntilItCameAndThenReportsItsStatus)
{
    EXPECT_EQ(frage(mitPruefbyte(hex("C3 03 13")), 4), mitPruefbyte(hex("3C 03 41")));
    EXPECT_FALSE(sim.configured(3));
    EXPECT_EQ(frage(mitPruefbyte(hex("C3 03 1F 07 F0 02 00 00 00 00 00")), 4), mitPruefbyte(hex("3C 03 00")));
    EXPECT_TRUE(sim.configured(3));
    sim.hit(3, 2);
    EXPECT_EQ(frage(mitPruefbyte(hex("C3 03 10")), 8), mitPruefbyte(hex("3C 03 46 02 03 00 00")));
    // A broadcast raises the unit; it is not answered.
    frage(mitPruefbyte(hex("C3 00 21 04 00 00 00 00 00 00 00 02")), 0);
    ASSERT_TRUE(ruxtest::WartenBis([&] { return sim.exposure(3) == 1; }, 30000));
    EXPECT_EQ(frage(mitPruefbyte(hex("C3 03 18")), 8).mid(2, 1), hex("16"));
    // Nobody answers for an address that has no unit.
    EXPECT_TRUE(frage(mitPruefbyte(hex("C3 04 10")), 4, 200).isEmpty());
}

// ---- the falling-target controller --------------------------------------------------------

class BusSimFallscheiben : public BusSimPty {
protected:
    bussim::Config konfiguration() override
    {
        bussim::Config c;
        c.fallingTargets = true;
        return c;
    }
};

TEST_F(BusSimFallscheiben, AMovementIsMirroredOnceAndRemoteTelegramsGoOutOnCommand)
{
    termios tio{};
    ASSERT_EQ(::tcgetattr(fd, &tio), 0);
    EXPECT_EQ(::cfgetospeed(&tio), speed_t(B19200));

    // KS 4 (controller 2, first target) up: reported to the lanes as C3 FF 87.
    EXPECT_EQ(frage(hex("C3 02 81 08 C5"), 5), mitPruefbyte(hex("C3 FF 87 08")));
    EXPECT_EQ(sim.fallingTarget(4), 1);
    // The same command again moves nothing and is not mirrored.
    EXPECT_TRUE(frage(hex("C3 02 81 08 C5"), 5, 200).isEmpty());
    // KS 3 down, after a stray byte and a telegram with a wrong check byte.
    EXPECT_EQ(frage(hex("55 C3 01 86 08 00") + mitPruefbyte(hex("C3 01 86 05")), 5), mitPruefbyte(hex("C3 FF 86 05")));
    EXPECT_EQ(sim.fallingTarget(3), 0);
    EXPECT_EQ(sim.commands(), (QList<QByteArray>{hex("C3 02 81 08 C5"), hex("C3 02 81 08 C5"),
                                                  mitPruefbyte(hex("C3 01 86 05"))}));

    // Commands of the operator: another device moves KS 6, and remote telegrams.
    sim.mirror(6, false);
    sim.remote(12, bussim::Remote::Right);
    sim.remote(7, bussim::Remote::Shutdown);
    EXPECT_EQ(frage({}, 15), mitPruefbyte(hex("C3 FF 8C 08")) + mitPruefbyte(hex("3C FB 12 02"))
                                 + mitPruefbyte(hex("3C FB 07 10")));
    EXPECT_FALSE(sim.mirror(7, true));
    EXPECT_FALSE(sim.remote(100, bussim::Remote::Left));
    const QString log = sim.log().join(QLatin1Char('\n'));
    EXPECT_TRUE(log.contains(QStringLiteral("RX KsCommand [C3 02 81 08 C5] KS 4 up pulse 8")));
    EXPECT_TRUE(log.contains(QStringLiteral("TX Remote [3C FB 12 02")));
    EXPECT_TRUE(log.contains(QStringLiteral("RX error: wrong check byte")));
}

} // namespace
