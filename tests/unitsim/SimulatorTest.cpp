// The unit simulator through a real pseudo-terminal: the test holds the lane's end of
// the line as a plain raw file descriptor and speaks the lane's telegrams to it.
#include "unitsim/Encoder.h"
#include "unitsim/UnitSim.h"

#include "support/TempFolder.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>

#include <gtest/gtest.h>

#include <fcntl.h>
#include <termios.h>
#include <unistd.h>

#include <cmath>
#include <csignal>
#include <functional>

using namespace unitsim;

namespace {

// QByteArray::fromHex skips characters that are not hex digits, so telegrams can be written as
// byte pairs with blanks between them.
QByteArray hx(const char* text)
{
    return QByteArray::fromHex(QByteArray(text));
}

// A lane telegram built from the frame rule, for values the golden tables don't fix.
QByteArray laneTelegram(uint8_t address, uint8_t id, const QByteArray& data = {})
{
    QByteArray b;
    b.append(char(0x55)).append(char(address)).append(char(id)).append(data);
    // The check byte is the XOR of everything before it, start byte included: for a NOP to address
    // 1, 0x55 ^ 0x01 ^ 0x00 = 0x54. XOR over a telegram without its end byte therefore gives 0,
    // which the tests below check with xorOf().
    uint8_t x = 0;
    for (char c : b)
        x ^= uint8_t(c);
    b.append(char(x)).append(char(0xAA));
    return b;
}

// Bounded wait that keeps the event loop (and with it the simulator) running.
bool waitUntil(const std::function<bool()>& done, int limitMs = 30000)
{
    // The condition is tested before the clock, so one that already holds returns true at once,
    // even with a limit of 0.
    QElapsedTimer t;
    t.start();
    while (!done()) {
        if (t.elapsed() > limitMs)
            return false;
        // In the UnitSimPty tests the simulator lives in this thread, and its socket notifier can
        // fire only while events are processed. Sleeping alone would wait for an answer that
        // cannot come.
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        ::usleep(500);
    }
    return true;
}

// The lane's end of the line.
class LaneEnd {
public:
    explicit LaneEnd(const QString& path) { open(path); }
    ~LaneEnd() { close(); }

    void open(const QString& path)
    {
        // O_NONBLOCK is what lets read() below drain the line and come back instead of hanging.
        // O_NOCTTY keeps the pseudo-terminal from becoming the test's controlling terminal, and
        // O_CLOEXEC keeps the descriptor out of programs started later.
        fd_ = ::open(QFile::encodeName(path).constData(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
        if (fd_ >= 0) {
            // Without raw mode the terminal driver would echo the simulator's replies back to it
            // and act on data bytes that happen to be control characters, such as 0x03 or 0x13.
            termios tio{};
            ::tcgetattr(fd_, &tio);
            ::cfmakeraw(&tio);
            ::tcsetattr(fd_, TCSANOW, &tio);
        }
    }
    void close()
    {
        if (fd_ >= 0)
            ::close(fd_);
        // With -1 here a later close(), such as the destructor's, does nothing.
        fd_ = -1;
    }
    bool isOpen() const { return fd_ >= 0; }

    // A short write counts as a failure too. The ASSERT needs a void function and leaves only this
    // one; the calling test goes on.
    void send(const QByteArray& b) { ASSERT_EQ(::write(fd_, b.constData(), size_t(b.size())), b.size()); }

    // Everything that arrives until n bytes are in (or the bound runs out).
    QByteArray read(int n, int limitMs = 30000)
    {
        // Each pass drains the descriptor, so the result may be longer than n, and it is shorter
        // when time runs out. Callers that compare the whole array thus also notice surplus bytes
        // that came in the same pass.
        QByteArray got;
        waitUntil([&] {
            char buf[512];
            ssize_t k;
            // With nothing to read, the non-blocking call returns -1 and ends this inner loop;
            // waitUntil() then runs the event loop and tries again.
            while ((k = ::read(fd_, buf, sizeof buf)) > 0)
                got.append(buf, int(k));
            return got.size() >= n;
        }, limitMs);
        return got;
    }

    // Sends a telegram and returns the reply of the expected length.
    QByteArray ask(const QByteArray& telegram, int replyLength)
    {
        // The reply is whatever arrives next. Bytes left unread from an earlier exchange would be
        // taken for its beginning, so each reply has to be read in full before the next question.
        send(telegram);
        return read(replyLength);
    }

private:
    int fd_ = -1;
};

// Each test gets its own folder and simulator. Members are destroyed in reverse order, so the
// simulator goes first, while the folder holding its link still exists.
struct UnitSimPty : ::testing::Test {
    ruxtest::TempFolder tmp;
    Simulator sim;

    bool startSim(Config c = {})
    {
        // The caller's folder is overwritten here, so every link a test creates lands in the
        // temporary folder.
        c.dir = tmp.path();
        return sim.start(c);
    }
    // Sends a telegram that must not be answered and waits until the simulator took it.
    void tell(LaneEnd& lane, const QByteArray& telegram, const QString& name)
    {
        // Both values are taken before sending, because the name may have been counted before and
        // an earlier reply may already be the last one sent.
        const int before = sim.receivedCount(name);
        const QByteArray last = sim.lastSent();
        lane.send(telegram);
        ASSERT_TRUE(waitUntil([&] { return sim.receivedCount(name) > before; })) << name.toStdString();
        EXPECT_EQ(sim.lastSent(), last) << name.toStdString() << " was answered";
    }
};

// get32() yields an unsigned value; the cast brings back the sign, so 0xFFFFFFE9 reads as -23.
int32_t s32(const QByteArray& b, int at)
{
    return int32_t(get32(b, at));
}

} // namespace

// A default configuration publishes COM1 and answers at address 1. The link, not the pty's own
// name, is what the lane opens.
TEST_F(UnitSimPty, PublishesTheSlaveAndAnswersAPoll)
{
    ASSERT_TRUE(startSim()) << sim.lastError().toStdString();
    EXPECT_EQ(sim.slavePath(), tmp.file("COM1"));
    EXPECT_EQ(QFileInfo(sim.slavePath()).symLinkTarget(), sim.ptyName());

    LaneEnd lane(sim.slavePath());
    ASSERT_TRUE(lane.isOpen());
    // Answered from the event loop alone (socket notifier), no explicit pump.
    EXPECT_EQ(lane.ask(hx("55 01 00 54 AA"), 5), hx("55 01 08 5C AA"));
    EXPECT_EQ(sim.receivedCount("NOP-Telegram"), 1);
    EXPECT_EQ(sim.sentCount("ACK_ID"), 1);
    EXPECT_TRUE(sim.log().filter("RX NOP-Telegram").size() == 1);
    EXPECT_TRUE(sim.log().filter("TX ACK_ID").size() == 1);
}

// Walks through one session in the lane's order: synchronise, configure, read back, poll, hit. The
// later checks depend on the earlier telegrams, so the steps can't be reordered freely.
TEST_F(UnitSimPty, FirstGenerationStartSequenceAndHit)
{
    ASSERT_TRUE(startSim());
    LaneEnd lane(sim.slavePath());

    tell(lane, hx("55 00 20 00 00 03 E8 9E AA"), "Synchronise-Telegram");  // tick 1000
    EXPECT_EQ(sim.syncTime(), 1000);

    // The reply returns the configured values in another order: FC 4D (-947) and 00 0C (12) come
    // first, then 09 0D (2317), 08 4F (2127), and last 53 FA. configData() keeps the 16 bytes as
    // they were sent.
    const QByteArray cfg = lane.ask(hx("55 01 14 53 FA 14 03 09 0D 08 4F FC 4D 00 0C 0C 03 FF FE 0E AA"), 18);
    ASSERT_EQ(cfg.size(), 18);
    EXPECT_EQ(cfg.left(3), hx("55 01 19"));  // CFG_DATA_ID
    EXPECT_EQ(cfg.mid(3, 10), hx("FC 4D 00 0C 09 0D 08 4F 53 FA"));
    EXPECT_EQ(xorOf(cfg.left(17)), 0);
    EXPECT_EQ(uint8_t(cfg.at(17)), 0xAA);
    EXPECT_EQ(sim.configData(0), hx("53 FA 14 03 09 0D 08 4F FC 4D 00 0C 0C 03 FF FE"));

    // The upload gives the first twelve configuration bytes in their sent order, and the last four
    // again from byte 19 on. Bytes 15 to 18 are not checked here.
    const QByteArray up = lane.ask(hx("55 01 13 00 47 AA"), 26);
    ASSERT_EQ(up.size(), 26);
    EXPECT_EQ(up.left(3), hx("55 01 1B"));
    EXPECT_EQ(up.mid(3, 12), hx("53 FA 14 03 09 0D 08 4F FC 4D 00 0C"));
    EXPECT_EQ(up.mid(19, 5), hx("0C 03 FF FE 17"));

    EXPECT_EQ(lane.ask(hx("55 01 00 54 AA"), 5), hx("55 01 08 5C AA"));

    sim.fireShot(1.5, -2.3);
    // Read after the shot, this is the upper bound for the tick in the hit; the 1000 set by the
    // Synchronise telegram is the lower one. An exact value would depend on how fast the test
    // runs.
    const uint32_t tickAfter = sim.currentTick();
    EXPECT_EQ(sim.pendingHits(), 1);
    const QByteArray hit = lane.ask(hx("55 01 00 54 AA"), 17);
    ASSERT_EQ(hit.size(), 17);
    EXPECT_EQ(hit.left(3), hx("55 01 1D"));
    const uint32_t tick = get32(hit, 3);
    EXPECT_GE(tick, 1000u);
    EXPECT_LE(tick, tickAfter);
    EXPECT_EQ(s32(hit, 7), 15);   // 1.5 mm in tenths
    EXPECT_EQ(s32(hit, 11), -23);
    EXPECT_EQ(xorOf(hit.left(16)), 0);
    // Delivering the hit took it out of the store, so the same poll now brings a plain
    // acknowledge.
    EXPECT_EQ(sim.pendingHits(), 0);
    EXPECT_EQ(lane.ask(hx("55 01 00 54 AA"), 5), hx("55 01 08 5C AA"));

    // No position: the mark in both coordinates.
    sim.fireNoPosition();
    const QByteArray none = lane.ask(hx("55 01 00 54 AA"), 17);
    EXPECT_EQ(s32(none, 7), NoPositionMark);
    EXPECT_EQ(s32(none, 11), NoPositionMark);

    EXPECT_EQ(lane.ask(hx("55 01 17 05 46 AA"), 5), hx("55 01 08 5C AA"));
    EXPECT_EQ(sim.paperSteps(), 5);
    EXPECT_EQ(lane.ask(hx("55 01 16 42 AA"), 5), hx("55 01 08 5C AA"));
    EXPECT_EQ(sim.errorCount(), 0);
}

// The position and the four sensor times in one telegram must agree: solving the times the way the
// lane does has to lead back to the coordinates beside them.
TEST_F(UnitSimPty, SensorTimeHitsSolveBackToTheShot)
{
    Config c;
    c.decimals = 2;
    ASSERT_TRUE(startSim(c));
    LaneEnd lane(sim.slavePath());
    // Configuration with DSensor 2127.
    ASSERT_EQ(lane.ask(hx("55 01 14 53 FA 14 03 09 0D 08 4F FC 4D 00 0C 0C 03 FF FE 0E AA"), 18).size(), 18);

    // The kind of poll picks the kind of hit. Both replies are 29 bytes long and carry coordinates
    // and times at the same places, so one set of checks serves both.
    struct Case { const char* poll; int id; };
    const Case cases[] = {{"55 01 03 57 AA", XL_HIT_DATA_ID}, {"55 01 15 01 40 AA", DET_HIT_DATA_ID}};
    for (const auto& cs : cases) {
        sim.fireShot(-12.34, 7.5);
        const QByteArray b = lane.ask(hx(cs.poll), 29);
        ASSERT_EQ(b.size(), 29);
        EXPECT_EQ(uint8_t(b.at(2)), cs.id);
        // With two decimals -12.34 mm travels as -1234.
        EXPECT_EQ(s32(b, 7), -1234);
        EXPECT_EQ(s32(b, 11), 750);
        const std::array<uint16_t, 4> t{get16(b, 15), get16(b, 17), get16(b, 19), get16(b, 21)};
        double x = 0, y = 0;
        // The solver gets half of the 2127 sent in the configuration above, 1063.5, which is why
        // that telegram has to come before the shots.
        solveAsLane(t, 2127 / 2.0, kFirstGeneration(), 0, &x, &y);
        EXPECT_LE(std::fabs(x - -1234), 50 * kFirstGeneration());
        EXPECT_LE(std::fabs(y - 750), 50 * kFirstGeneration());
    }
    // A fixed kind overrides the poll's.
    sim.setHitKind(HitKind::Hit29);
    sim.fireShot(1, 1);
    EXPECT_EQ(lane.ask(hx("55 01 03 57 AA"), 17).left(3), hx("55 01 1D"));
}

// These units send four counter values and no coordinates, so the position can be checked only by
// solving the counts. Time comes from the PC time in the download telegram instead of a
// synchronise tick.
TEST_F(UnitSimPty, SecondGeneration)
{
    Config c;
    c.generation = 1;
    c.baseAddress = 1;
    c.decimals = 2;
    c.dSensor = 2127;
    c.counterClock = 0;
    c.temperature = -5;
    ASSERT_TRUE(startSim(c));
    LaneEnd lane(sim.slavePath());

    // A first-generation poll means nothing to these units.
    tell(lane, hx("55 01 00 54 AA"), "NOP-Telegram");

    // The last three data bytes, 00 AF C8, are 45000 seconds, high byte first.
    EXPECT_EQ(lane.ask(hx("55 01 B2 53 FA 14 03 00 AF C8 3F AA"), 5), hx("55 01 A1 F5 AA"));
    EXPECT_EQ(sim.pcTimeSeconds(), 45000u);
    EXPECT_EQ(sim.configData(0), hx("53 FA 14 03 00 AF C8"));
    EXPECT_EQ(lane.ask(hx("55 01 B3 E7 AA"), 12), hx("55 01 A2 53 FA 14 03 00 FF F6 41 AA"));
    EXPECT_EQ(lane.ask(hx("55 01 B1 E5 AA"), 5), hx("55 01 A1 F5 AA"));

    sim.fireShot(20.5, -3.25);
    const QByteArray b = lane.ask(hx("55 01 B1 E5 AA"), 18);
    ASSERT_EQ(b.size(), 18);
    EXPECT_EQ(b.left(3), hx("55 01 A3"));
    // The time is in hundredths of a second: 45000 s gives 4500000. The upper bound allows five
    // seconds between the download and the shot.
    const uint32_t time = get24(b, 3);
    EXPECT_GE(time, 4500000u);
    EXPECT_LT(time, 4500000u + 500);
    EXPECT_EQ(b.mid(14, 2), hx("FF F6"));  // -5 degrees in half degrees
    const std::array<uint16_t, 4> cnt{get16(b, 6), get16(b, 8), get16(b, 10), get16(b, 12)};
    // The factor depends on the temperature and counter clock given in the configuration, so both
    // must be the same values here or the solved position shifts.
    const double k = kSecondGeneration(-5, 0);
    double x = 0, y = 0;
    solveAsLane(cnt, 2127 / 2.0, k, 1, &x, &y);
    EXPECT_LE(std::fabs(x - 2050), 50 * k);
    EXPECT_LE(std::fabs(y - -325), 50 * k);

    sim.fireNoPosition();
    // Without a position all four counts are 0xFFFF.
    EXPECT_EQ(lane.ask(hx("55 01 B5 E1 AA"), 18).mid(6, 8), hx("FF FF FF FF FF FF FF FF"));

    sim.setHitKind(HitKind::OutputPII164);
    sim.fireShot(0, 0);
    const QByteArray out = lane.ask(hx("55 01 B1 E5 AA"), 229);
    ASSERT_EQ(out.size(), 229);
    EXPECT_EQ(uint8_t(out.at(2)), 164);
    EXPECT_EQ(xorOf(out.left(228)), 0);

    EXPECT_EQ(lane.ask(hx("55 01 B6 02 E0 AA"), 5), hx("55 01 A1 F5 AA"));
    EXPECT_EQ(sim.paperSteps(), 2);
    EXPECT_EQ(lane.ask(hx("55 01 B7 00 AF C9 85 AA"), 5), hx("55 01 A1 F5 AA"));
    EXPECT_EQ(sim.pcTimeSeconds(), 45001u);

    // After the broadcast the unit answers at its new address, so the next poll has to go to 9.
    tell(lane, hx("55 00 B4 09 E8 AA"), "PII_WNAN_ID_PII");
    EXPECT_EQ(sim.unitAddress(), 9);
    EXPECT_EQ(lane.ask(laneTelegram(9, NOP_ID_PII), 5), laneTelegram(9, ACK_ID_PII));
}

// A double unit takes two neighbouring addresses, the back one at the base address and the front
// one above it, and each keeps its own hit.
TEST_F(UnitSimPty, AddressesAndBroadcasts)
{
    Config c;
    c.baseAddress = 2;
    c.doubleUnit = true;
    ASSERT_TRUE(startSim(c));
    LaneEnd lane(sim.slavePath());
    EXPECT_EQ(sim.unitAddress(0), 2);
    EXPECT_EQ(sim.unitAddress(1), 3);

    tell(lane, laneTelegram(1, NOP), "NOP-Telegram");  // nobody at address 1

    sim.fireDouble(4, 5);
    const QByteArray back = lane.ask(laneTelegram(2, NOP), 17);
    const QByteArray front = lane.ask(laneTelegram(3, NOP), 17);
    EXPECT_EQ(back.left(3), hx("55 02 1D"));
    EXPECT_EQ(front.left(3), hx("55 03 1D"));
    // Bytes 3 to 14 hold the tick and both coordinates, four bytes each.
    EXPECT_EQ(back.mid(3, 12), front.mid(3, 12));  // same shot, same tick and position

    // A configuration to every unit is taken and not answered.
    const QByteArray cfgAll = laneTelegram(0, CONFIGURATION, hx("07 32 19 02 01 E5 01 22 00 00 00 00 00 00 00 00"));
    tell(lane, cfgAll, "Configuration-Telegram");
    EXPECT_EQ(sim.configData(0), cfgAll.mid(3, 16));
    EXPECT_EQ(sim.configData(1), cfgAll.mid(3, 16));

    // WNAN moves the pair: back at the new address, front one above.
    tell(lane, hx("55 00 21 07 73 AA"), "WNAN-Telegram");
    EXPECT_EQ(sim.unitAddress(0), 7);
    EXPECT_EQ(sim.unitAddress(1), 8);
    EXPECT_EQ(lane.ask(laneTelegram(8, NOP), 5), laneTelegram(8, ACK_ID));
}

// Each case fires one hit, spoils its reply and then polls again, so it shows both what reaches
// the line and whether the hit is still held.
TEST_F(UnitSimPty, Faults)
{
    ASSERT_TRUE(startSim());
    LaneEnd lane(sim.slavePath());
    const QByteArray nop = hx("55 01 00 54 AA");

    struct Case {
        Fault fault;
        int arrives;      // bytes the faulty reply puts on the line
        bool hitKept;     // the hit is sent again at the next poll
        std::function<void(const QByteArray&)> check;
    };
    const Case cases[] = {
        {Fault::RepeatRequest, 17, false, [](const QByteArray& b) {
             // 0x9D is the hit id 0x1D with its top bit set; the frame itself stays valid.
             EXPECT_EQ(uint8_t(b.at(2)), 0x9D);
             EXPECT_EQ(xorOf(b.left(16)), 0);
         }},
        {Fault::WrongAddress, 17, true, [](const QByteArray& b) {
             EXPECT_NE(uint8_t(b.at(1)), 1);
             EXPECT_EQ(xorOf(b.left(16)), 0);
         }},
        {Fault::BadCheckByte, 17, true, [](const QByteArray& b) { EXPECT_NE(xorOf(b.left(16)), 0); }},
        {Fault::BadEndByte, 17, true, [](const QByteArray& b) {
             EXPECT_NE(uint8_t(b.at(16)), 0xAA);
             EXPECT_EQ(xorOf(b.left(16)), 0);
         }},
        {Fault::UnknownId, 17, true, [](const QByteArray& b) {
             // The id must also be unknown once its two top bits are masked off. Otherwise it
             // could pass for a marked known one, as 0x9D & 0x3F gives 0x1D.
             EXPECT_EQ(unitTelegramLength(uint8_t(b.at(2))), 0);
             EXPECT_EQ(unitTelegramLength(uint8_t(b.at(2)) & 0x3F), 0);
         }},
        {Fault::CutShort, 8, true, [](const QByteArray& b) { EXPECT_EQ(b.left(3), hx("55 01 1D")); }},
        {Fault::NoiseBefore, 22, false, [](const QByteArray& b) {
             // The five noise bytes hold no 0x55, so the first start byte on the line belongs to
             // the telegram: 5 + 17 = 22 bytes.
             EXPECT_EQ(b.left(5).indexOf(char(0x55)), -1);
             EXPECT_EQ(b.mid(5, 3), hx("55 01 1D"));
         }},
        {Fault::Silence, 0, true, [](const QByteArray& b) { EXPECT_TRUE(b.isEmpty()); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(faultName(c.fault).toStdString());
        sim.fireShot(1, 2);
        sim.injectFault(c.fault);
        // The count goes up even for a reply that is kept off the line, which gives the Silence
        // case something to wait for.
        const int sent = sim.sentCount("HIT_DATA_ID");
        lane.send(nop);
        ASSERT_TRUE(waitUntil([&] { return sim.sentCount("HIT_DATA_ID") > sent; }));
        // For silence, look a little while for any byte at all.
        const QByteArray b = c.arrives == 0 ? lane.read(1, 100) : lane.read(c.arrives);
        EXPECT_EQ(b.size(), c.arrives);
        c.check(b);
        EXPECT_EQ(sim.pendingHits(), c.hitKept ? 1 : 0);
        if (c.hitKept) {
            const QByteArray again = lane.ask(nop, 17);
            EXPECT_EQ(again.left(3), hx("55 01 1D"));
            EXPECT_EQ(xorOf(again.left(16)), 0);
        }
        // Empty in every case by now: the hit went out either with the faulty reply or with the
        // repeat just asked for.
        EXPECT_EQ(sim.pendingHits(), 0);
        EXPECT_EQ(lane.ask(nop, 5), hx("55 01 08 5C AA"));
    }

    // The same hit twice, then the acknowledge.
    sim.fireShot(3, 4);
    // The doubled hit uses up two polls; only the third gets the acknowledge.
    sim.injectFault(Fault::DoubleHit);
    const QByteArray first = lane.ask(nop, 17);
    const QByteArray second = lane.ask(nop, 17);
    EXPECT_EQ(first.left(3), hx("55 01 1D"));
    EXPECT_EQ(first, second);
    EXPECT_EQ(lane.ask(nop, 5), hx("55 01 08 5C AA"));

    // A fault hits acknowledges as well; two in a row.
    sim.injectFault(Fault::BadCheckByte, 2);
    EXPECT_NE(lane.ask(nop, 5), hx("55 01 08 5C AA"));
    EXPECT_NE(lane.ask(nop, 5), hx("55 01 08 5C AA"));
    EXPECT_EQ(lane.ask(nop, 5), hx("55 01 08 5C AA"));
    EXPECT_EQ(sim.pendingFaults(), 0);
}

TEST_F(UnitSimPty, LineNoiseAndReopenedPort)
{
    ASSERT_TRUE(startSim());
    {
        // The inner scope closes the lane's descriptor before the port is opened again below.
        LaneEnd lane(sim.slavePath());
        // Noise, a broken telegram and padding ahead of a poll: the poll is answered.
        EXPECT_EQ(lane.ask(hx("13 37 55 01 00 99 AA FF 55 01 00 54 AA FF FF"), 5), hx("55 01 08 5C AA"));
        EXPECT_GE(sim.errorCount(), 2);
        EXPECT_FALSE(sim.log().filter("RX error").isEmpty());
    }
    // The lane closed the port; the simulator keeps running and answers the reopened one.
    for (int i = 0; i < 20; ++i)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    LaneEnd again(sim.slavePath());
    ASSERT_TRUE(again.isOpen());
    EXPECT_EQ(again.ask(hx("55 01 00 54 AA"), 5), hx("55 01 08 5C AA"));
}

// A dangling link may be replaced, since nothing is lost with it. A regular file under the same
// name makes start() fail with an error text, and its content must survive.
TEST_F(UnitSimPty, LinkLifetime)
{
    // A stale link from an earlier run is replaced; a real file is not touched.
    ASSERT_TRUE(QFile::link("/nonexistent/pts", tmp.file("COM2")));
    Config c;
    c.comNumber = 2;
    ASSERT_TRUE(startSim(c)) << sim.lastError().toStdString();
    EXPECT_EQ(QFileInfo(tmp.file("COM2")).symLinkTarget(), sim.ptyName());
    sim.stop();
    EXPECT_FALSE(QFileInfo(tmp.file("COM2")).isSymLink());
    EXPECT_FALSE(sim.isRunning());

    tmp.write("COM3", "keep me");
    c.comNumber = 3;
    EXPECT_FALSE(startSim(c));
    EXPECT_FALSE(sim.lastError().isEmpty());
    EXPECT_EQ(tmp.read("COM3"), QByteArray("keep me"));
}

TEST_F(UnitSimPty, HitStoreKeepsTheNewest)
{
    Config c;
    c.decimals = 0;
    ASSERT_TRUE(startSim(c));
    EXPECT_EQ(sim.lastTelegramAgeMs(), -1);
    // One shot more than the store holds. With no decimals, x in the telegram equals the shot's
    // number, so the first hit delivered shows which shot was dropped.
    for (int i = 0; i <= Simulator::HitStoreSize; ++i)
        sim.fireShot(i, 0);
    EXPECT_EQ(sim.pendingHits(), Simulator::HitStoreSize);
    LaneEnd lane(sim.slavePath());
    EXPECT_EQ(s32(lane.ask(hx("55 01 00 54 AA"), 17), 7), 1);  // shot 0 was dropped
    EXPECT_GE(sim.lastTelegramAgeMs(), 0);
}

// ---- the program --------------------------------------------------------------------

namespace {

QString programPath()
{
    return QStringLiteral(RUX_BINARY_DIR "/rux-unitsim");
}

} // namespace

TEST(UnitSimProgram, DemoRunsWithoutStandardInputAndStopsOnTerminate)
{
    if (!QFileInfo(programPath()).isExecutable())
        GTEST_SKIP() << "rux-unitsim not built";
    ruxtest::TempFolder tmp;
    QProcess p;
    // Standard input is at its end from the start; the program must keep running all the same.
    p.setStandardInputFile(QProcess::nullDevice());
    p.start(programPath(), {"--dir", tmp.path(), "--com", "4", "--demo", "0.05"});
    ASSERT_TRUE(p.waitForStarted());
    // The link is the sign that the program's port can be opened.
    ASSERT_TRUE(waitUntil([&] { return QFileInfo(tmp.file("COM4")).isSymLink(); }));
    LaneEnd lane(tmp.file("COM4"));
    ASSERT_TRUE(lane.isOpen());
    QByteArray got;
    ASSERT_TRUE(waitUntil([&] {
        got = lane.ask(hx("55 01 00 54 AA"), 5);
        // An acknowledge has 5 bytes and a hit 17. The id in byte 2 tells which one has begun, and
        // only for a hit is the remainder fetched.
        if (got.size() >= 3 && uint8_t(got.at(2)) == HIT_DATA_ID)
            got += lane.read(17 - int(got.size()));
        return got.size() >= 3 && uint8_t(got.at(2)) == HIT_DATA_ID;
    }));
    ASSERT_EQ(got.size(), 17);
    const int x = s32(got, 7), y = s32(got, 11);
    EXPECT_LE(std::hypot(x, y), 200.5);  // within 20 mm, in tenths

    ::kill(pid_t(p.processId()), SIGTERM);
    ASSERT_TRUE(p.waitForFinished(30000));
    // Exit code 0 and the vanished link show that SIGTERM led to an orderly end and did not just
    // kill the process.
    EXPECT_EQ(p.exitCode(), 0);
    EXPECT_FALSE(QFileInfo(tmp.file("COM4")).isSymLink());
    const QString out = QString::fromLocal8Bit(p.readAllStandardOutput());
    EXPECT_TRUE(out.contains("RX NOP-Telegram"));
    EXPECT_TRUE(out.contains("TX HIT_DATA_ID"));
    EXPECT_TRUE(out.contains("demo shot"));
}

TEST(UnitSimProgram, CommandsOnStandardInput)
{
    if (!QFileInfo(programPath()).isExecutable())
        GTEST_SKIP() << "rux-unitsim not built";
    ruxtest::TempFolder tmp;
    QProcess p;
    p.start(programPath(), {"--dir", tmp.path(), "--com", "5", "--address", "4", "--decimals", "2"});
    ASSERT_TRUE(p.waitForStarted());
    ASSERT_TRUE(waitUntil([&] { return QFileInfo(tmp.file("COM5")).isSymLink(); }));
    LaneEnd lane(tmp.file("COM5"));
    // Both commands go in one write. Waiting for the second one to show up in the output makes
    // sure that both were taken before the poll.
    p.write("shot 12.5 -3\nfault noise\n");
    QByteArray out;
    ASSERT_TRUE(waitUntil([&] {
        out += p.readAllStandardOutput();
        return out.contains("fault noise");
    }));
    // Noise of 5 bytes precedes the 17-byte hit, hence the offset of 5 in the checks below.
    const QByteArray b = lane.ask(laneTelegram(4, NOP), 22);
    ASSERT_EQ(b.size(), 22);
    EXPECT_EQ(b.mid(5, 3), hx("55 04 1D"));
    EXPECT_EQ(s32(b, 5 + 7), 1250);
    EXPECT_EQ(s32(b, 5 + 11), -300);
    p.write("quit\n");
    ASSERT_TRUE(p.waitForFinished(30000));
    EXPECT_EQ(p.exitCode(), 0);
    EXPECT_FALSE(QFileInfo(tmp.file("COM5")).isSymLink());
}
