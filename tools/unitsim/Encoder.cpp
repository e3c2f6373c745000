/*
 * Builds the reply telegrams of both unit generations and finds sensor readings that lead the
 * lane's solver back to a wanted position. The encode functions collect data bytes with the put
 * functions and hand them to frame(), which adds the five framing bytes. readingsFor() inverts the
 * geometry, then tries nearby whole-number readings through solveAsLane(), which wraps
 * solveCore(). Nothing here keeps state between calls; a generation of 1 means the second
 * generation, other values the first.
 */
#include "unitsim/Encoder.h"

#include <algorithm>
#include <cmath>

namespace unitsim {

// Over a frame up to and including its check byte the result is 0, which is how the parser tests a
// telegram.
uint8_t xorOf(const QByteArray& bytes)
{
    uint8_t x = 0;
    for (char c : bytes)
        x ^= static_cast<uint8_t>(c);
    return x;
}

// An acknowledgement (id 8) from address 1 has no data and becomes 55 01 08 5C AA, as 0x55 ^ 0x01
// ^ 0x08 is 0x5C. The end byte goes in after the check byte is taken and is not covered by it.
QByteArray frame(uint8_t address, uint8_t id, const QByteArray& data)
{
    QByteArray out;
    out.reserve(data.size() + 5);
    out.append(char(0x55));
    out.append(char(address));
    out.append(char(id));
    out.append(data);
    out.append(char(xorOf(out)));
    out.append(char(0xAA));
    return out;
}

void put16(QByteArray& out, uint16_t v)
{
    out.append(char(v >> 8));
    out.append(char(v & 0xFF));
}

void put24(QByteArray& out, uint32_t v)
{
    out.append(char((v >> 16) & 0xFF));
    out.append(char((v >> 8) & 0xFF));
    out.append(char(v & 0xFF));
}

void put32(QByteArray& out, uint32_t v)
{
    out.append(char(v >> 24));
    put24(out, v & 0xFFFFFF);
}

// Going through uint8_t keeps a byte such as 0xFF from being sign-extended where char is signed.
// The index has to lie inside b.
static inline uint32_t ub(const QByteArray& b, int at) { return static_cast<uint8_t>(b.at(at)); }

uint16_t get16(const QByteArray& b, int at) { return uint16_t(ub(b, at) << 8 | ub(b, at + 1)); }
uint32_t get24(const QByteArray& b, int at) { return ub(b, at) << 16 | ub(b, at + 1) << 8 | ub(b, at + 2); }
uint32_t get32(const QByteArray& b, int at) { return ub(b, at) << 24 | get24(b, at + 1); }

QByteArray encodeAck(uint8_t address, int generation)
{
    return frame(address, generation == 1 ? ACK_ID_PII : ACK_ID, {});
}

// 13 data bytes, 18 with the frame. The order differs from encodeUploadData(): offsets, dDelta and
// dSensor come first here.
QByteArray encodeCfgData(uint8_t address, const UnitSettings& s)
{
    QByteArray d;
    put16(d, uint16_t(s.xCalOffset));
    put16(d, uint16_t(s.yCalOffset));
    put16(d, s.dDelta);
    put16(d, s.dSensor);
    d.append(char(s.gain));
    d.append(char(s.timeout));
    // Bytes the receiver does not evaluate: threshold, advance and a spare.
    d.append(char(s.thPlus));
    d.append(char(s.advance));
    d.append(char(0));
    return frame(address, CFG_DATA_ID, d);
}

QByteArray encodeUploadData(uint8_t address, const UnitSettings& s, uint8_t sensorState)
{
    QByteArray d;
    d.append(char(s.gain));
    d.append(char(s.timeout));
    d.append(char(s.thPlus));
    d.append(char(s.advance));
    put16(d, s.dDelta);
    put16(d, s.dSensor);
    put16(d, uint16_t(s.xCalOffset));
    put16(d, uint16_t(s.yCalOffset));
    d.append(QByteArray(4, '\0'));  // bytes 15-18: not evaluated
    put16(d, uint16_t(s.xSilOffset));
    put16(d, uint16_t(s.ySilOffset));
    d.append(char(sensorState));
    return frame(address, UPLOAD_DATA_ID, d);
}

int clampHalfDegrees(int halfDegrees)
{
    // Sign byte 0 carries 0..255, sign byte 255 carries -256..-1.
    return std::clamp(halfDegrees, -256, 255);
}

// 41 half degrees are 20.5 and give 20; 43 are 21.5 and give 22.
int wholeDegrees(int halfDegrees)
{
    const int h = clampHalfDegrees(halfDegrees);
    // h / 2 to the nearest whole number, halves to the even neighbour.
    double v = h * 0.5;
    double r = std::nearbyint(v); // default rounding mode: to nearest, ties to even
    return int(r);
}

static void putTemperature(QByteArray& d, int halfDegrees)
{
    // -3 becomes 0xFFFD and is sent as 255, 253; 41 is sent as 0, 41. The clamp is what keeps the
    // first byte at 0 or 255.
    const uint16_t t = uint16_t(int16_t(clampHalfDegrees(halfDegrees)));
    d.append(char(t >> 8));   // 0 or 255
    d.append(char(t & 0xFF));
}

QByteArray encodeUploadPII(uint8_t address, const UnitSettings& s, uint8_t counterClock, int halfDegrees)
{
    QByteArray d;
    d.append(char(s.gain));
    d.append(char(s.timeout));
    d.append(char(s.thPlus));
    d.append(char(s.advance));
    d.append(char(counterClock));
    putTemperature(d, halfDegrees);
    return frame(address, UPLOAD_ID_PII, d);
}

QByteArray encodeHit29(uint8_t address, uint32_t tick, int32_t x, int32_t y, bool tickLsbFirst)
{
    QByteArray d;
    // Only 31 bits are kept, so the most significant byte stays below 128.
    tick &= 0x7FFFFFFF;
    if (tickLsbFirst) {
        for (int i = 0; i < 4; ++i)
            d.append(char((tick >> (8 * i)) & 0xFF));
    } else {
        put32(d, tick);
    }
    put32(d, uint32_t(x));
    put32(d, uint32_t(y));
    return frame(address, HIT_DATA_ID, d);
}

QByteArray encodeDetHit(uint8_t id, uint8_t address, uint32_t tick, int32_t x, int32_t y,
                        const std::array<uint16_t, 4>& t, uint16_t t5, int16_t t6)
{
    QByteArray d;
    put32(d, tick & 0x7FFFFFFF);  // the receiver rejects a first byte of 128 or more
    put32(d, uint32_t(x));
    put32(d, uint32_t(y));
    for (uint16_t v : t)
        put16(d, v);
    put16(d, t5);
    put16(d, uint16_t(t6));
    return frame(address, id, d);
}

QByteArray encodeDetHitPII(uint8_t address, uint32_t hundredths, const std::array<uint16_t, 4>& c, int halfDegrees)
{
    QByteArray d;
    put24(d, hundredths & 0xFFFFFF);
    for (uint16_t v : c)
        put16(d, v);
    putTemperature(d, halfDegrees);
    return frame(address, DET_HIT_DATA_ID_PII, d);
}

QByteArray encodeOutputPII(uint8_t address, uint32_t hundredths, const std::array<uint16_t, 4>& c, int halfDegrees)
{
    // 16 records of 13 bytes: hit time, counters al, bl, cl, ar, temperature; then
    // 16 spare bytes. The unit repeats its four counters in every record.
    QByteArray d;
    for (int r = 0; r < 16; ++r) {
        put24(d, hundredths & 0xFFFFFF);
        for (uint16_t v : c)
            put16(d, v);
        putTemperature(d, halfDegrees);
    }
    d.append(QByteArray(16, '\0'));
    return frame(address, DET_HIT_DATA_OUTPUT_ID_PII, d);
}

// ---- geometry ---------------------------------------------------------------------

double kFirstGeneration()
{
    return std::sqrt(1.07321984) * 0.2071805 * 1.41;
}

double kSecondGeneration(int degrees, int counterClockCode)
{
    // At 20 degrees v is 343.5, so k is about 0.1073 for code 0 and 0.0537 otherwise.
    const double v = 331.5 + 0.6 * degrees;
    const double f = counterClockCode == 0 ? 3200.0 : 6400.0;
    return v / f;
}

void solveCore(const std::array<double, 4>& s, double S, double k, double* x2, double* y2)
{
    // Scaled by k, reading differences become distance differences against the third sensor: A for
    // the second, B for the fourth, C for the first. The common base of the readings cancels out.
    const double A = k * (s[2] - s[1]);
    const double B = k * (s[2] - s[3]);
    const double C = k * (s[2] - s[0]);
    const double S2 = S * S;
    const double m = A * A - 2 * A * C + B * B + C * C;
    double N = 2 * (4 * S2 - m);
    if (N == 0)
        N = 1e-10;
    const double A2 = A * A, A3 = A2 * A, A4 = A2 * A2;
    const double B2 = B * B, B3 = B2 * B;
    const double C2 = C * C, C3 = C2 * C, C4 = C2 * C2;
    const double P = 16 * S2 * S2 - 4 * S2 * m + A4 - 2 * A3 * B + A2 * (B2 + 2 * B * C - 2 * C2)
        - 2 * A * B * C * (B - C) + B2 * C2 - 2 * B * C3 + C4;
    const double Q = (4 * S2 - B2) * P;
    // r is the distance to the third sensor. Four equal readings make A, B and C 0, N is then 8 *
    // S2 and r comes out as S, the centre. fabs keeps the root real when Q drops below 0.
    const double r = (std::sqrt(std::fabs(Q)) + A3 - A2 * C - A * C2 + B3 + C3 - 4 * S2 * B) / N;
    double D = 4 * S;
    if (D == 0)
        D = 1e-10;
    // X1 and Y1 are ten times the position; the floor step multiplies by ten again and cuts
    // downward at three decimals.
    const double X1 = 10 * (2 * r * (A - C) + A2 - C2) / D;
    const double Y1 = 10 * B * (2 * r + B) / D;
    *x2 = std::floor(X1 * 10000) / 1000;
    *y2 = std::floor(Y1 * 10000) / 1000;
}

void solveAsLane(const std::array<uint16_t, 4>& s, double S, double k, int generation, double* x, double* y)
{
    double x2 = 0, y2 = 0;
    solveCore({double(s[0]), double(s[1]), double(s[2]), double(s[3])}, S, k, &x2, &y2);
    // Generation 1 telegrams carry no position, so four NoReading values stand for a hit without
    // one. The other branch rounds halves upward: -2.5 becomes -2.
    if (generation == 1) {
        if (s[0] == NoReading && s[1] == NoReading && s[2] == NoReading && s[3] == NoReading) {
            *x = *y = NoPositionMark;
            return;
        }
        *x = x2;
        *y = y2;
    } else {
        *x = std::floor(x2 + 0.5);
        *y = std::floor(y2 + 0.5);
    }
}

Readings readingsFor(double xUnits, double yUnits, double dSensor, double k, int generation)
{
    Readings best;
    const double S = dSensor / 2;
    const double px = xUnits / 100.0, py = yUnits / 100.0;  // position in the unit of S
    const double sx[4] = {S, -S, 0, 0};
    const double sy[4] = {0, 0, S, -S};
    double d[4];
    for (int i = 0; i < 4; ++i)
        d[i] = std::hypot(px - sx[i], py - sy[i]);
    const double dMax = *std::max_element(d, d + 4);
    // 65535 is NoReading in generation 1, so a real reading stops one below it.
    const int maxReading = generation == 1 ? 65534 : 65535;
    if (S <= 0 || k <= 0) {
        // No geometry to work with: equal readings solve to the centre.
        best.value = {1000, 1000, 1000, 1000};
        best.errorX = -xUnits;
        best.errorY = -yUnits;
        return best;
    }
    // Farthest sensor reads about 1000; nearer sensors read more.
    const double base = 1000;
    double bestErr = -1;
    // Whole-number readings shift the solution a little. 16 offsets times 81 step combinations
    // give 1296 candidates to choose from.
    constexpr int Offsets = 16;
    for (int o = 0; o < Offsets; ++o) {
        double ideal[4];
        long centre[4];
        for (int i = 0; i < 4; ++i) {
            ideal[i] = base + double(o) / Offsets + (dMax - d[i]) / k;
            centre[i] = std::lround(ideal[i]);
        }
        // Each reading may go one step either way from its nearest whole number.
        for (int combo = 0; combo < 81; ++combo) {
            std::array<uint16_t, 4> v{};
            bool clamped = false;
            int c = combo;
            for (int i = 0; i < 4; ++i) {
                // The base-3 digits of combo pick -1, 0 or +1 for each sensor; combo 40 has four
                // digits of 1 and leaves the centres as they are.
                long r = centre[i] + (c % 3) - 1;
                c /= 3;
                // Two distances can differ by as much as dSensor: 5990 at k 0.0537 is about 111600
                // counts, more than 16 bits hold.
                if (r < 0 || r > maxReading) {
                    clamped = true;
                    r = std::clamp<long>(r, 0, maxReading);
                }
                v[i] = uint16_t(r);
            }
            double x = 0, y = 0;
            solveAsLane(v, S, k, generation, &x, &y);
            const double err = std::max(std::fabs(x - xUnits), std::fabs(y - yUnits));
            // On a tie the earlier candidate stays: a hit at the centre gets 999 four times, from
            // the very first combination.
            if (bestErr < 0 || err < bestErr) {
                bestErr = err;
                best.value = v;
                best.clamped = clamped;
                best.errorX = x - xUnits;
                best.errorY = y - yUnits;
            }
        }
    }
    return best;
}

// 12.34 mm with 2 decimals gives 1234. Decimals outside 0 to 3 are pulled into that range, and the
// result stops at plus or minus 2147483647.
int32_t toUnits(double mm, int decimals)
{
    const double v = mm * std::pow(10.0, std::clamp(decimals, 0, 3));
    return int32_t(std::clamp(std::llround(v), -2147483647LL, 2147483647LL));
}

} // namespace unitsim
