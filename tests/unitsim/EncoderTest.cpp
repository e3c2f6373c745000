// Telegrams the simulated units send, against bytes written out by hand from the
// units' telegram tables, and the sensor readings it computes back from a position.
#include "unitsim/Encoder.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace unitsim;

namespace {

// fromHex skips characters that are not hex digits, so the expected bytes can be written with
// spaces between them.
QByteArray hx(const char* text)
{
    return QByteArray::fromHex(QByteArray(text));
}

// The values are chosen to be recognisable in the telegrams: 2317 is 09 0D, 2127 is 08 4F, and the
// negative offsets -947 and -2 appear in two's complement as FC 4D and FF FE.
UnitSettings sampleSettings()
{
    UnitSettings s;
    s.gain = 0x53;
    s.timeout = 250;
    s.thPlus = 20;
    s.advance = 3;
    s.dDelta = 2317;
    s.dSensor = 2127;
    s.xCalOffset = -947;
    s.yCalOffset = 12;
    s.xSilOffset = 0x0C03;  // firmware 1.2, system 3
    s.ySilOffset = -2;
    return s;
}

struct Golden {
    const char* what;
    QByteArray built;
    const char* bytes;
};

} // namespace

TEST(UnitSimEncoder, RepliesMatchTheTelegramTables)
{
    const UnitSettings s = sampleSettings();
    const std::array<uint16_t, 4> t{1000, 1100, 1050, 1020};
    const std::array<uint16_t, 4> c{5000, 5400, 5200, 5100};
    // The last byte but one is the XOR of all bytes before it: 55, 01 and 08 give 5C in the first
    // row. Numbers go out with the high byte first, so 1000 becomes 03 E8. The row marked LSB
    // first turns the tick alone around: 16777474 is 01 00 01 02 and becomes 02 01 00 01.
    // Temperatures are passed in half degrees, so -10 means -5 C and is sent as FF F6.
    const Golden cases[] = {
        {"ACK_ID", encodeAck(1, 0), "55 01 08 5C AA"},
        {"ACK_ID_PII", encodeAck(1, 1), "55 01 A1 F5 AA"},
        {"CFG_DATA_ID", encodeCfgData(3, s), "55 03 19 FC 4D 00 0C 09 0D 08 4F 53 FA 14 03 00 0F AA"},
        {"UPLOAD_DATA_ID", encodeUploadData(3, s, 0x17),
         "55 03 1B 53 FA 14 03 09 0D 08 4F FC 4D 00 0C 00 00 00 00 0C 03 FF FE 17 14 AA"},
        {"UPLOAD_ID_PII -5 C", encodeUploadPII(3, s, 1, -10), "55 03 A2 53 FA 14 03 01 FF F6 42 AA"},
        {"UPLOAD_ID_PII 20.5 C", encodeUploadPII(3, s, 0, 41), "55 03 A2 53 FA 14 03 00 00 29 63 AA"},
        {"HIT_DATA_ID", encodeHit29(1, 16777474, -100, 250, false),
         "55 01 1D 01 00 01 02 FF FF FF 9C 00 00 00 FA D2 AA"},
        {"HIT_DATA_ID tick LSB first", encodeHit29(1, 16777474, -100, 250, true),
         "55 01 1D 02 01 00 01 FF FF FF 9C 00 00 00 FA D2 AA"},
        {"DET_HIT_DATA_ID", encodeDetHit(26, 1, 100, 12, -7, t),
         "55 01 1A 00 00 00 64 00 00 00 0C FF FF FF F9 03 E8 04 4C 04 1A 03 FC 00 00 00 00 62 AA"},
        {"XL_HIT_DATA_ID", encodeDetHit(31, 1, 100, 12, -7, t),
         "55 01 1F 00 00 00 64 00 00 00 0C FF FF FF F9 03 E8 04 4C 04 1A 03 FC 00 00 00 00 67 AA"},
        // A data byte 0xAA inside the frame: there is no escaping.
        {"DET_HIT_DATA_ID_PII", encodeDetHitPII(2, 4500000, c, 41),
         "55 02 A3 44 AA 20 13 88 15 18 14 50 13 EC 00 29 3E AA"},
    };
    // Both sides are brought to the same spaced capital hex, so a failure prints two readable
    // lines of bytes.
    for (const auto& g : cases)
        EXPECT_EQ(g.built.toHex(' ').toUpper(), hx(g.bytes).toHex(' ').toUpper()) << g.what;
}

TEST(UnitSimEncoder, OutputTelegramCarriesSixteenRecords)
{
    const std::array<uint16_t, 4> c{5000, 5400, 5200, 5100};
    const QByteArray b = encodeOutputPII(2, 4500000, c, -10);
    // 3 bytes of head, 16 records of 13 bytes, 16 zero bytes, the check byte and the end byte make
    // 229.
    ASSERT_EQ(b.size(), 229);
    EXPECT_EQ(b.left(3), hx("55 02 A4"));
    // A record is 3 bytes of time (4500000 is 44 AA 20), four readings of 2 bytes and 2 bytes of
    // temperature.
    const QByteArray record = hx("44 AA 20 13 88 15 18 14 50 13 EC FF F6");
    for (int r = 0; r < 16; ++r)
        EXPECT_EQ(b.mid(3 + 13 * r, 13), record) << "record " << r;
    EXPECT_EQ(b.mid(211, 16), QByteArray(16, '\0'));
    // Sixteen equal records cancel out in an XOR and zeros change nothing, so the head alone
    // remains: 55, 02 and A4 give F3.
    EXPECT_EQ(uint8_t(b.at(227)), 0xF3);  // XOR of bytes 0..226, worked out by hand
    EXPECT_EQ(uint8_t(b.at(228)), 0xAA);
}

TEST(UnitSimEncoder, TemperatureKeepsItsSignAndRoundsHalvesToEven)
{
    struct Case { int half; int degrees; };
    // 41 halves are 20.5 and go to the even 20, while 47 are 23.5 and go to 24; -11 is -5.5 and
    // goes to -6. Beyond the ends the result is held at 128 and -128, as for 999 and -999.
    const Case cases[] = {{41, 20}, {45, 22}, {47, 24}, {-10, -5}, {-11, -6}, {-9, -4}, {0, 0},
                          {255, 128}, {999, 128}, {-256, -128}, {-999, -128}};
    for (const auto& c : cases)
        EXPECT_EQ(wholeDegrees(c.half), c.degrees) << c.half;
}

TEST(UnitSimEncoder, OwnSolverMatchesTheWorkedCases)
{
    // The simulator computes sensor readings back through its own copy of the solver;
    // these are the worked figures of the units' position arithmetic.
    double x = 0, y = 0;
    // The readings stand in the order +x, -x, +y, -y. A smaller reading means a greater distance,
    // so 1000 against 1100 puts the hit on the negative x side.
    solveAsLane({1000, 1100, 1050, 1020}, 2127 / 2.0, kFirstGeneration(), 0, &x, &y);
    EXPECT_EQ(x, -1507);
    EXPECT_EQ(y, 454);
    solveAsLane({1200, 1000, 1100, 1150}, 2127 / 2.0, kFirstGeneration(), 0, &x, &y);
    EXPECT_EQ(x, 3049);
    EXPECT_EQ(y, -757);
    solveAsLane({5000, 5400, 5200, 5100}, 2127 / 2.0, kSecondGeneration(20, 0), 1, &x, &y);
    EXPECT_NEAR(x, -2136.474, 0.0015);
    EXPECT_NEAR(y, 536.827, 0.0015);
    // Four equal readings mean equal distances, which is the exact centre.
    solveAsLane({1000, 1000, 1000, 1000}, 2127 / 2.0, kFirstGeneration(), 0, &x, &y);
    EXPECT_EQ(x, 0);
    EXPECT_EQ(y, 0);
    // Without a single reading both axes carry the mark, so a missing position cannot be mistaken
    // for the centre.
    solveAsLane({NoReading, NoReading, NoReading, NoReading}, 1000, kSecondGeneration(20, 1), 1, &x, &y);
    EXPECT_EQ(x, NoPositionMark);
    EXPECT_EQ(y, NoPositionMark);

    // Exact readings of a hit at (12.3, -32.1) by k * s_i + d_i = constant.
    const double S = 1063.5, k = kFirstGeneration();
    // The four sensors lie on the axes, each at S from the centre, which is half the sensor
    // distance of 2127.
    const double sx[4] = {S, -S, 0, 0}, sy[4] = {0, 0, S, -S};
    std::array<double, 4> s{};
    for (int i = 0; i < 4; ++i)
        s[i] = (5000 - std::hypot(12.3 - sx[i], -32.1 - sy[i])) / k;
    double x2 = 0, y2 = 0;
    solveCore(s, S, k, &x2, &y2);
    // The solver gives positions in hundredths, so 12.3 comes back as 1230.
    EXPECT_NEAR(x2, 1230, 0.002);
    EXPECT_NEAR(y2, -3210, 0.002);
}

TEST(UnitSimEncoder, ReadingsSolveBackWithinOneReadingStep)
{
    // Position -> whole-number readings -> solver -> position. One reading step moves
    // a distance by k, i.e. 100 k position units; the readings are chosen to land
    // within half of that.
    struct Case { double dSensor; int generation; double k; double range; };
    const Case cases[] = {
        {2127, 0, kFirstGeneration(), 4000},
        {140, 0, kFirstGeneration(), 200},
        {5990, 1, kSecondGeneration(20, 1), 4000},
        {2127, 1, kSecondGeneration(-5, 0), 2000},
        {5990, 0, kFirstGeneration(), 45000},
    };
    for (const auto& c : cases) {
        for (int i = -4; i <= 4; ++i) {
            for (int j = -4; j <= 4; ++j) {
                // Nine steps per axis cover the range on both sides of the centre. The 0.37 keeps
                // y off whole numbers, so rounding is exercised at each point.
                const double x = c.range * i / 4, y = c.range * j / 4 + 0.37;
                const Readings r = readingsFor(x, y, c.dSensor, c.k, c.generation);
                // A clamped reading could not keep the bound below, so the ranges must stay within
                // what the readings can express.
                EXPECT_FALSE(r.clamped);
                double sx = 0, sy = 0;
                solveAsLane(r.value, c.dSensor / 2, c.k, c.generation, &sx, &sy);
                EXPECT_LE(std::fabs(sx - x), 50 * c.k) << c.dSensor << " " << x << "," << y;
                EXPECT_LE(std::fabs(sy - y), 50 * c.k) << c.dSensor << " " << x << "," << y;
                // The error reported by readingsFor is the solved position less the wanted one,
                // and must agree with a separate solve in sign as well.
                EXPECT_DOUBLE_EQ(sx - x, r.errorX);
                EXPECT_DOUBLE_EQ(sy - y, r.errorY);
            }
        }
    }
}

TEST(UnitSimEncoder, MillimetresToUnitPositions)
{
    // The second argument is the number of decimal places kept: 12.34 with 2 gives 1234. What is
    // left over is rounded and not cut off, so 1.26 with 1 becomes 13.
    EXPECT_EQ(toUnits(12.34, 2), 1234);
    EXPECT_EQ(toUnits(-1.0, 3), -1000);
    EXPECT_EQ(toUnits(1.26, 1), 13);
    EXPECT_EQ(toUnits(7.6, 0), 8);
}
