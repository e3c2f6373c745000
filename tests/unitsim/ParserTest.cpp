// The simulator's receiver for the lane's telegrams: every telegram the lane sends,
// written out by hand from the lane's telegram tables, and its resynchronisation.
#include "unitsim/Encoder.h"
#include "unitsim/UnitSim.h"

#include <gtest/gtest.h>

#include <random>

using namespace unitsim;

namespace {

QByteArray hx(const char* text)
{
    return QByteArray::fromHex(QByteArray(text));
}

struct LaneGolden {
    const char* bytes;
    const char* name;
    int address;
};

// Configuration values: gain 0x53, time-out 250, ThPlus 20, advance 3, DDelta 2317,
// DSensor 2127, XCalOffset -947, YCalOffset 12, XSilOffset 0x0C03, YSilOffset -2.
// PC time 45000 s = 12:30:00. Synchronise tick -2.
const LaneGolden kLane[] = {
    {"55 01 00 54 AA", "NOP-Telegram", 1},
    {"55 01 03 57 AA", "NOP-XL-Telegram", 1},
    {"55 01 13 00 47 AA", "Upload-Request-Telegram", 1},
    {"55 01 14 53 FA 14 03 09 0D 08 4F FC 4D 00 0C 0C 03 FF FE 0E AA", "Configuration-Telegram", 1},
    {"55 01 15 01 40 AA", "ServiceMode-Telegram", 1},
    {"55 01 16 42 AA", "Service-Telegram", 1},
    {"55 01 17 05 46 AA", "PaperMove-Telegram", 1},
    {"55 00 20 FF FF FF FE 74 AA", "Synchronise-Telegram", 0},
    {"55 00 21 07 73 AA", "WNAN-Telegram", 0},
    {"55 01 B1 E5 AA", "NOP_ID_PII", 1},
    {"55 01 B2 53 FA 14 03 00 AF C8 3F AA", "DOWNLOAD_ID_PII", 1},
    {"55 01 B3 E7 AA", "UPLOAD_REQ_ID_PII", 1},
    {"55 00 B4 09 E8 AA", "PII_WNAN_ID_PII", 0},
    {"55 01 B5 E1 AA", "READ_HIT_DATA_ID_PII", 1},
    {"55 01 B6 02 E0 AA", "PAPER_MOVE_ID_PII", 1},
    {"55 01 B7 00 AF C8 84 AA", "SET_SYNC_TIME_ID_PII", 1},
};

QStringList names(const QList<Telegram>& ts)
{
    QStringList l;
    for (const auto& t : ts)
        l << telegramName(t.id);
    return l;
}

} // namespace

TEST(UnitSimParser, ReadsEveryLaneTelegram)
{
    for (const auto& g : kLane) {
        Parser p;
        const QList<Telegram> ts = p.feed(hx(g.bytes));
        ASSERT_EQ(ts.size(), 1) << g.name;
        EXPECT_EQ(telegramName(ts[0].id), QString::fromLatin1(g.name));
        EXPECT_EQ(ts[0].address, g.address) << g.name;
        EXPECT_EQ(ts[0].bytes, hx(g.bytes)) << g.name;
        EXPECT_EQ(laneTelegramLength(ts[0].id), ts[0].bytes.size()) << g.name;
        EXPECT_EQ(p.errorCount(), 0) << g.name;
    }
}

TEST(UnitSimParser, PaddedBackToBackTelegramsAllArrive)
{
    // The lane's delayed form: 0xFF, telegram, 0xFF, 0xFF; padding is no error.
    QByteArray line;
    QStringList expected;
    for (const auto& g : kLane) {
        line += char(0xFF) + hx(g.bytes) + QByteArray(2, char(0xFF));
        expected << QString::fromLatin1(g.name);
    }
    Parser p;
    EXPECT_EQ(names(p.feed(line)), expected);
    EXPECT_EQ(p.errorCount(), 0);

    // Fed one byte at a time gives the same.
    Parser q;
    QList<Telegram> one;
    for (char c : line)
        q.push(uint8_t(c), one);
    EXPECT_EQ(names(one), expected);
}

TEST(UnitSimParser, ResynchronisesAfterEveryKindOfFault)
{
    const QByteArray nop = hx("55 01 00 54 AA");
    const QByteArray sync = hx("55 00 20 FF FF FF FE 74 AA");
    struct Case {
        const char* what;
        QByteArray line;
        QStringList expected;
        int errors;
    };
    const Case cases[] = {
        {"noise before a frame", hx("13 00 F0 7E") + nop, {"NOP-Telegram"}, 1},
        {"noise holding a start byte", hx("13 55 F0") + nop, {"NOP-Telegram"}, 2},
        {"wrong check byte", hx("55 01 00 56 AA") + nop, {"NOP-Telegram"}, 1},
        // A start byte inside a broken frame is tried as a frame of its own.
        {"wrong check byte 0x55", hx("55 01 00 55 AA") + nop, {"NOP-Telegram"}, 2},
        {"wrong end byte", hx("55 01 00 54 AB") + nop, {"NOP-Telegram"}, 1},
        {"unknown id", hx("55 01 3E 6A AA") + nop, {"NOP-Telegram"}, 1},
        // A Synchronise cut short: the next telegram's bytes complete its length and
        // fail its check; the telegram hidden inside is found all the same.
        {"cut short", sync.left(5) + nop + nop, {"NOP-Telegram", "NOP-Telegram"}, 1},
        // A Configuration (21 bytes) cut after its id swallows the next three NOPs;
        // after its check fails they are scanned again.
        {"long frame cut short", hx("55 01 14 53") + nop + nop + nop + sync,
         {"NOP-Telegram", "NOP-Telegram", "NOP-Telegram", "Synchronise-Telegram"}, 1},
        {"lone start byte", hx("55") + nop, {"NOP-Telegram"}, 1},
    };
    for (const auto& c : cases) {
        Parser p;
        EXPECT_EQ(names(p.feed(c.line)), c.expected) << c.what;
        EXPECT_EQ(p.errorCount(), c.errors) << c.what << ": " << p.takeErrors().join("; ").toStdString();
    }
}

TEST(UnitSimParser, RandomBytesNeverDispatchABrokenFrame)
{
    std::mt19937 rng(4711);
    QByteArray junk(1 << 20, '\0');
    for (char& c : junk)
        c = char(rng() & 0xFF);
    // Sprinkle start bytes and known ids so that many candidate frames are tried.
    const uint8_t ids[] = {0, 3, 19, 20, 21, 22, 23, 32, 33, 177, 178, 179, 180, 181, 182, 183};
    for (int i = 0; i + 3 < junk.size(); i += 97) {
        junk[i] = char(0x55);
        junk[i + 2] = char(ids[rng() % std::size(ids)]);
    }
    Parser p;
    const QList<Telegram> ts = p.feed(junk);
    for (const auto& t : ts) {
        ASSERT_EQ(t.bytes.size(), laneTelegramLength(t.id));
        EXPECT_EQ(uint8_t(t.bytes.at(0)), 0x55);
        EXPECT_EQ(xorOf(t.bytes.left(t.bytes.size() - 1)), 0);
        EXPECT_EQ(uint8_t(t.bytes.back()), 0xAA);
    }
    EXPECT_GT(p.errorCount(), 1000);
    // And the parser is still ready for the next real telegram.
    const QList<Telegram> after = p.feed(QByteArray(30, char(0x00)) + hx("55 01 00 54 AA"));
    ASSERT_FALSE(after.isEmpty());
    EXPECT_EQ(telegramName(after.back().id), "NOP-Telegram");
}
