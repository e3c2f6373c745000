#pragma once
// Telegrams a measuring unit sends, built byte by byte from the unit's telegram
// tables, and the arithmetic that turns a shot position into what a unit reports:
// a position in 10^-d mm, four sensor times (first generation) or four counter
// readings with the air temperature (second generation).
//
// Frame: 0x55, address, id, data (most significant byte first), XOR check byte over
// every byte before it, 0xAA.
#include <QByteArray>
#include <array>
#include <cstdint>

namespace unitsim {

// Reply ids of the units.
enum UnitId : uint8_t {
    ACK_ID = 8,
    CFG_DATA_ID = 25,
    DET_HIT_DATA_ID = 26,
    UPLOAD_DATA_ID = 27,
    HIT_DATA_ID = 29,
    XL_HIT_DATA_ID = 31,
    ACK_ID_PII = 161,
    UPLOAD_ID_PII = 162,
    DET_HIT_DATA_ID_PII = 163,
    DET_HIT_DATA_OUTPUT_ID_PII = 164,
};

// Telegram ids the lane sends.
enum LaneId : uint8_t {
    NOP = 0,
    NOP_XL = 3,
    UPLOAD_REQUEST = 19,
    CONFIGURATION = 20,
    SERVICE_MODE = 21,
    SERVICE = 22,
    PAPER_MOVE = 23,
    SYNCHRONISE = 32,
    WNAN = 33,
    NOP_ID_PII = 177,
    DOWNLOAD_ID_PII = 178,
    UPLOAD_REQ_ID_PII = 179,
    PII_WNAN_ID_PII = 180,
    READ_HIT_DATA_ID_PII = 181,
    PAPER_MOVE_ID_PII = 182,
    SET_SYNC_TIME_ID_PII = 183,
};

// The no-position mark a unit reports in both coordinates.
constexpr int32_t NoPositionMark = 999900;
// A counter that saw no sound (second generation).
constexpr uint16_t NoReading = 65535;

uint8_t xorOf(const QByteArray& bytes);
// A complete frame around the data bytes.
QByteArray frame(uint8_t address, uint8_t id, const QByteArray& data);

// Big-endian pieces.
void put16(QByteArray& out, uint16_t v);
void put24(QByteArray& out, uint32_t v);
void put32(QByteArray& out, uint32_t v);
uint16_t get16(const QByteArray& b, int at);
uint32_t get24(const QByteArray& b, int at);
uint32_t get32(const QByteArray& b, int at);

// A unit's sensor settings, as the lane's configuration sets them and its uploads
// report them. Power-on values are those of the unit model KK50m.
struct UnitSettings {
    uint8_t gain = 5;
    uint8_t timeout = 250;
    uint8_t thPlus = 20;
    uint8_t advance = 2;      // paper-advance count (sent in the ThMinus place)
    uint16_t dDelta = 6525;
    uint16_t dSensor = 5990;  // sensor spacing in the solver's length unit
    int16_t xCalOffset = 0;
    int16_t yCalOffset = 0;
    int16_t xSilOffset = 22248; // high byte doubles as firmware version, low 3 bits system number
    int16_t ySilOffset = 400;
};

// Replies without hits.
QByteArray encodeAck(uint8_t address, int generation);
QByteArray encodeCfgData(uint8_t address, const UnitSettings& s);
QByteArray encodeUploadData(uint8_t address, const UnitSettings& s, uint8_t sensorState);
QByteArray encodeUploadPII(uint8_t address, const UnitSettings& s, uint8_t counterClock, int halfDegrees);

// Temperature in half degrees as a signed 16-bit number split into the sign byte
// (0 or 255) and the low byte; clamped to what the two bytes can carry.
int clampHalfDegrees(int halfDegrees);
// Whole degrees the receiver derives from half degrees (nearest, halves to even).
int wholeDegrees(int halfDegrees);

// Hit telegrams. Positions x, y in 10^-d mm (two's complement); tick is the unit's
// 55 ms synchronisation tick; hundredths the second generation's hit time.
// tickLsbFirst: id 29 with the tick least significant byte first.
QByteArray encodeHit29(uint8_t address, uint32_t tick, int32_t x, int32_t y, bool tickLsbFirst);
QByteArray encodeDetHit(uint8_t id /*26 or 31*/, uint8_t address, uint32_t tick, int32_t x, int32_t y,
                        const std::array<uint16_t, 4>& t, uint16_t t5 = 0, int16_t t6 = 0);
QByteArray encodeDetHitPII(uint8_t address, uint32_t hundredths, const std::array<uint16_t, 4>& c, int halfDegrees);
QByteArray encodeOutputPII(uint8_t address, uint32_t hundredths, const std::array<uint16_t, 4>& c, int halfDegrees);

// ---- sensor geometry --------------------------------------------------------------
// Four sensors on the sides of a square frame: 1 at (+S, 0), 2 at (-S, 0), 3 at
// (0, +S), 4 at (0, -S), Y up. A reading falls by 1/k per unit of distance from the
// hit to its sensor. The lane's solver gives 100 times the position in the unit of S,
// and the lane reads that as a position in 10^-d mm.

// Conversion factor of the first generation's sensor times.
double kFirstGeneration();
// Conversion factor of the second generation's counters: speed of sound at the given
// whole degrees over the counter clock (3200 for code 0, 6400 otherwise).
double kSecondGeneration(int degrees, int counterClockCode);

// The closed-form solution the lane applies to four readings; returns the tenfold
// X1, Y1 cut to three decimals (X2, Y2).
void solveCore(const std::array<double, 4>& s, double S, double k, double* x2, double* y2);
// What the lane ends up with: first generation rounds to whole numbers, the second
// keeps three decimals.
void solveAsLane(const std::array<uint16_t, 4>& s, double S, double k, int generation, double* x, double* y);

struct Readings {
    std::array<uint16_t, 4> value{};
    bool clamped = false;  // the hit lies too far out for 16-bit readings
    double errorX = 0, errorY = 0; // what the lane will compute minus the wanted position (10^-d mm)
};
// Readings for a hit at (xUnits, yUnits) in 10^-d mm, rounded to whole numbers. Among
// a few fractional offsets of the common base it takes the one whose solution comes
// closest to the wanted position. maxReading: 65535 (first) or 65534 (second generation).
Readings readingsFor(double xUnits, double yUnits, double dSensor, double k, int generation);

// Millimetres to units of 10^-decimals mm, to the nearest whole number.
int32_t toUnits(double mm, int decimals);

} // namespace unitsim
