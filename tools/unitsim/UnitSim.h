#pragma once
// Measuring-unit simulator: the far end of the lane's serial link to its acoustic
// measuring units. It opens a pseudo-terminal, publishes the slave side as
// <dir>/COM<n>, parses what the lane sends, models one unit or a front/back pair
// in either protocol generation and answers like the real units do.
//
// It is written from the telegram tables on its own (no lane code), so that the
// lane's link can be tested end to end against an independent implementation.
//
// Use inside a test process: create a Simulator, start() it, open slavePath() with
// the lane's serial port; the simulator answers from the event loop (a socket
// notifier on the pty master). Without an event loop call pump().
#include <QByteArray>
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <memory>

namespace unitsim {

// A fault the simulator puts into its next reply (or replies).
enum class Fault {
    RepeatRequest, // first generation: bit 7 set in the reply id (the lane repeats its last telegram)
    WrongAddress,  // reply carries an address other than the one polled
    BadCheckByte,  // check byte off by one bit
    BadEndByte,    // end byte not 0xAA
    UnknownId,     // reply with an id that is in no length table (frame otherwise correct)
    CutShort,      // reply stops after half its bytes
    NoiseBefore,   // a few bytes of line noise (no 0x55) ahead of the reply
    DoubleHit,     // the next hit is sent twice (same hit in two successive polls)
    Silence,       // no reply at all to the next telegram that wants one
};

// Fault by its command name ("repeat", "address", "checkbyte", "endbyte", "unknownid",
// "cutshort", "noise", "double", "silence"); false when unknown.
bool faultFromName(const QString& name, Fault* out);
QString faultName(Fault f);
QStringList faultNames();

// Hit telegram a unit sends. Auto, first generation, by the poll: HIT_DATA_ID (29,
// position computed in the unit) for NOP, XL_HIT_DATA_ID (31, sensor times) for NOP-XL,
// DET_HIT_DATA_ID (26, sensor times) for ServiceMode. Auto, second generation:
// DET_HIT_DATA_ID_PII (163). A kind of the other generation falls back to Auto.
enum class HitKind { Auto = 0, Hit29 = 29, DetHit26 = 26, XlHit31 = 31, DetHitPII163 = 163, OutputPII164 = 164 };

struct Config {
    QString dir;              // folder for the COM<n> symlink (created when missing)
    int comNumber = 1;        // link name COM<n>
    int generation = 0;       // protocol generation: 0 first, 1 second (_PII)
    int baseAddress = 1;      // back unit; the front unit of a double unit is baseAddress + 1
    bool doubleUnit = false;  // two units: back at baseAddress, front at baseAddress + 1
    int decimals = 1;         // positions in units of 10^-decimals mm
    double temperature = 20;  // air temperature reported by the units, degrees C
    HitKind hitKind = HitKind::Auto;
    // Sensor spacing the units start with. The first generation's configuration
    // telegram replaces it; the second generation never transmits it, so set it to
    // the DSensor the lane reads from its ruxdef.ini.
    int dSensor = 5990;
    int counterClock = 1;      // second generation: 0 counts with 3200, other values 6400
    bool tickLsbFirst = false; // HIT_DATA_ID tick least significant byte first (lane's ZeitSyncMode 1)
    uint8_t sensorState = 0x17; // UPLOAD_DATA_ID byte 23: four sensors working
    bool echoLog = false;     // also print each log line to stdout (the program sets it)
};

// One telegram as read from the line (already checked).
struct Telegram {
    uint8_t address = 0;
    uint8_t id = 0;          // id byte as received
    QByteArray bytes;        // the whole frame, start byte to end byte
    QByteArray data() const { return bytes.mid(3, bytes.size() - 5); }
};

// Name of a telegram id as the link shows it ("NOP-Telegram", "ACK_ID", ...); for an
// unknown id "unknown id <n>".
QString telegramName(int id);

// Total length of a telegram sent by the lane (the ids the units receive); 0 if unknown.
int laneTelegramLength(int id);
// Total length of a telegram sent by a unit; 0 if unknown.
int unitTelegramLength(int id);

// Receiver for the lane's telegrams: takes bytes one at a time, knows each frame's
// length from its id (never looks for the end byte), checks the check byte and the
// end byte, and after any fault resynchronises on the next start byte (the bytes of a
// broken frame after its start byte are scanned again, so a frame hidden in them is
// found). Padding bytes 0xFF between frames are skipped silently; any other stray
// bytes count as one noise error per run.
class Parser {
public:
    QList<Telegram> feed(const QByteArray& bytes);
    void push(uint8_t byte, QList<Telegram>& out);
    int errorCount() const { return errors_; }
    QStringList takeErrors();  // descriptions of the faults seen since the last call
    void reset();

private:
    void settle(QList<Telegram>& out);
    void fail(const QString& text);
    QByteArray buf_;
    int errors_ = 0;
    bool inNoise_ = false;
    QStringList errorText_;
};

class Simulator : public QObject {
    Q_OBJECT
public:
    explicit Simulator(QObject* parent = nullptr);
    ~Simulator() override;

    // Opens the pty and publishes <dir>/COM<n> (an existing symlink there is replaced,
    // anything else is left alone and start fails). False (see lastError()) on failure.
    bool start(const Config& config);
    void stop();                // closes the pty and removes the symlink
    bool isRunning() const;
    QString slavePath() const;  // <dir>/COM<n>
    QString ptyName() const;    // /dev/pts/N
    QString lastError() const;
    const Config& config() const;

    // Reads every waiting byte from the pty and answers. A socket notifier calls it from
    // the event loop; without an event loop call it directly. Returns the bytes read.
    int pump();

    // Queue a hit at (x, y) millimetres (target centre 0,0; y up) on a unit:
    // 0 = back unit (baseAddress), 1 = front unit (baseAddress + 1). The hit is stamped
    // with the unit's clock now and sent as the reply to the unit's next poll.
    void fireShot(double xMm, double yMm, int unit = 0);
    // Both units of a double unit hear the same shot (one unit: the same as fireShot).
    void fireDouble(double xMm, double yMm);
    // The unit heard a shot but has no position (999900 / no sensor readings).
    void fireNoPosition(int unit = 0);
    int pendingHits(int unit = 0) const;
    static constexpr int HitStoreSize = 100;  // a unit keeps at most this many unsent hits (oldest dropped)

    void setGeneration(int generation);  // 0 first, 1 second
    void setTemperature(double celsius);
    void setHitKind(HitKind kind);
    void setDecimals(int decimals);

    // Fault for the next reply, count replies in a row (DoubleHit: the next count hits).
    // A reply carrying a hit that the fault garbles or suppresses (wrong address, check
    // byte, end byte, unknown id, cut short, silence) leaves the hit queued: the unit
    // sends it again at the next poll.
    void injectFault(Fault f, int count = 1);
    int pendingFaults() const;

    // Unit state, as the lane last set it.
    int unitAddress(int unit = 0) const;
    int32_t syncTime() const;               // last Synchronise tick received (first generation)
    uint32_t pcTimeSeconds() const;         // last PC time received (second generation)
    uint32_t currentTick() const;           // the units' 55 ms tick now
    uint32_t currentHundredths() const;     // the units' second-generation time now
    QByteArray configData(int unit = 0) const; // data bytes of the last configuration/download
    int paperSteps(int unit = 0) const;     // sum of paper-advance steps received
    QByteArray lastSent() const;            // bytes of the last reply written
    qint64 lastTelegramAgeMs() const;       // since the last correct telegram from the lane; -1 none yet

    // Log lines, each "HH:mm:ss.zzz " and then one of
    //   "RX <name> a=<address> [<hex bytes>]"   a telegram received, e.g. "RX NOP-Telegram a=1 [55 01 00 54 AA]"
    //   "TX <name> a=<address> [<hex bytes>]"   a reply sent, with " fault=<name>" when one was applied
    //   "RX error: <what>"                        a receive fault (noise, check byte, end byte, unknown id)
    //   "   <detail>"                            what the unit made of the telegram (sync time, hit ...)
    // The newest 20000 lines are kept.
    QStringList log() const;
    void clearLog();
    int errorCount() const;                 // receive faults (check byte, end byte, unknown id, noise)
    int receivedCount(const QString& name) const; // by telegram name, e.g. "NOP-Telegram"
    int sentCount(const QString& name) const;     // by telegram name, e.g. "HIT_DATA_ID"

signals:
    void telegramReceived(const QString& name, int address);
    void telegramSent(const QString& name, int address);
    void logLine(const QString& line);

private:
    struct Impl;
    struct Unit;
    struct Hit;
    std::unique_ptr<Impl> d;
    void onReadable();
    void onWritable();
    void addLog(const QString& line);
    void handle(const Telegram& t);
    int hitIdFor(int pollId) const;
    QByteArray encodeHit(const Unit& u, const Hit& h, int id);
    void send(Unit& u, QByteArray reply, Hit* hit);
    void queueHit(int unit, double xMm, double yMm, bool noPosition);
};

} // namespace unitsim
