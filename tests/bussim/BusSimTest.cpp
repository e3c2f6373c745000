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
    void SetUp() override
    {
        bussim::Config c;
        c.dir = tmp.path();
        c.addresses = {3};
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
    QByteArray frage(const QByteArray& t, int n, int ms = 2000)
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
    ASSERT_TRUE(ruxtest::WartenBis([&] { return sim.exposure(3) == 1; }, 2000));
    EXPECT_EQ(frage(mitPruefbyte(hex("C3 03 18")), 8).mid(2, 1), hex("16"));
    // Nobody answers for an address that has no unit.
    EXPECT_TRUE(frage(mitPruefbyte(hex("C3 04 10")), 4, 200).isEmpty());
}

} // namespace
