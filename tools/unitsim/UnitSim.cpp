/*
 * Plays one or two measuring units on a pseudo-terminal and answers the lane's telegrams as they
 * would. Bytes go from the read notifier through pump() to the Parser, whole telegrams to
 * handle(), and replies through send() into an output buffer that onWritable() drains. Shots are
 * queued per unit and leave only when the lane polls, so position, readings and temperature are
 * encoded at the poll while the hit times date from the shot. start() creates the units; before
 * it, commands that name a unit find none. Everything shares one Impl without locks, so calls
 * belong in the object's thread.
 */
#include "unitsim/UnitSim.h"
#include "unitsim/Encoder.h"
#include "simpty/SimPty.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QHash>
#include <QSocketNotifier>
#include <QTime>

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <fcntl.h>
#include <termios.h>
#include <unistd.h>
#include <vector>

namespace unitsim {

// ---- names and lengths ------------------------------------------------------------

namespace {

// The lookup lowers the typed name before comparing, so names in this table have to be lower case
// to be found.
constexpr simpty::FaultInfo<Fault> kFaults[] = {
    {Fault::RepeatRequest, "repeat"},   {Fault::WrongAddress, "address"}, {Fault::BadCheckByte, "checkbyte"},
    {Fault::BadEndByte, "endbyte"},     {Fault::UnknownId, "unknownid"},  {Fault::CutShort, "cutshort"},
    {Fault::NoiseBefore, "noise"},      {Fault::DoubleHit, "double"},     {Fault::Silence, "silence"},
};

// Every other id counts as second generation. That holds because the parser passes on only ids
// with an entry in laneTelegramLength(); a new first-generation id has to be added in both places.
bool isFirstGenerationLaneId(int id)
{
    switch (id) {
    case NOP: case NOP_XL: case UPLOAD_REQUEST: case CONFIGURATION: case SERVICE_MODE:
    case SERVICE: case PAPER_MOVE: case SYNCHRONISE: case WNAN:
        return true;
    default:
        return false;
    }
}

QString hex(const QByteArray& b)
{
    return QString::fromLatin1(b.toHex(' ').toUpper());
}

} // namespace

bool faultFromName(const QString& name, Fault* out)
{
    return simpty::faultFromName(kFaults, name, out);
}

QString faultName(Fault f)
{
    return simpty::faultName(kFaults, f);
}

QStringList faultNames()
{
    return simpty::faultNames(kFaults);
}

// These texts are also the keys of the rx and tx counters, so receivedCount() and sentCount() find
// a telegram only by the exact spelling used here.
QString telegramName(int id)
{
    switch (id) {
    case NOP: return QStringLiteral("NOP-Telegram");
    case NOP_XL: return QStringLiteral("NOP-XL-Telegram");
    case ACK_ID: return QStringLiteral("ACK_ID");
    case UPLOAD_REQUEST: return QStringLiteral("Upload-Request-Telegram");
    case CONFIGURATION: return QStringLiteral("Configuration-Telegram");
    case SERVICE_MODE: return QStringLiteral("ServiceMode-Telegram");
    case SERVICE: return QStringLiteral("Service-Telegram");
    case PAPER_MOVE: return QStringLiteral("PaperMove-Telegram");
    case CFG_DATA_ID: return QStringLiteral("CFG_DATA_ID");
    case DET_HIT_DATA_ID: return QStringLiteral("DET_HIT_DATA_ID");
    case UPLOAD_DATA_ID: return QStringLiteral("UPLOAD_DATA_ID");
    case HIT_DATA_ID: return QStringLiteral("HIT_DATA_ID");
    case XL_HIT_DATA_ID: return QStringLiteral("XL_HIT_DATA_ID");
    case SYNCHRONISE: return QStringLiteral("Synchronise-Telegram");
    case WNAN: return QStringLiteral("WNAN-Telegram");
    case ACK_ID_PII: return QStringLiteral("ACK_ID_PII");
    case UPLOAD_ID_PII: return QStringLiteral("UPLOAD_ID_PII");
    case DET_HIT_DATA_ID_PII: return QStringLiteral("DET_HIT_DATA_ID_PII");
    case DET_HIT_DATA_OUTPUT_ID_PII: return QStringLiteral("DET_HIT_DATA_OUTPUT_ID_PII");
    case NOP_ID_PII: return QStringLiteral("NOP_ID_PII");
    case DOWNLOAD_ID_PII: return QStringLiteral("DOWNLOAD_ID_PII");
    case UPLOAD_REQ_ID_PII: return QStringLiteral("UPLOAD_REQ_ID_PII");
    case PII_WNAN_ID_PII: return QStringLiteral("PII_WNAN_ID_PII");
    case READ_HIT_DATA_ID_PII: return QStringLiteral("READ_HIT_DATA_ID_PII");
    case PAPER_MOVE_ID_PII: return QStringLiteral("PAPER_MOVE_ID_PII");
    case SET_SYNC_TIME_ID_PII: return QStringLiteral("SET_SYNC_TIME_ID_PII");
    default: return QStringLiteral("unknown id %1").arg(id);
    }
}

// Length of the whole frame, including the five bytes around the data; 0 marks an unknown id.
// handle() reads its fields at fixed offsets without checking sizes and depends on these numbers:
// CONFIGURATION is read up to byte 18, then come check and end byte, which makes 21.
int laneTelegramLength(int id)
{
    switch (id) {
    case NOP: case NOP_XL: case SERVICE: return 5;
    case UPLOAD_REQUEST: case SERVICE_MODE: case PAPER_MOVE: case WNAN: return 6;
    case CONFIGURATION: return 21;
    case SYNCHRONISE: return 9;
    case NOP_ID_PII: case UPLOAD_REQ_ID_PII: case READ_HIT_DATA_ID_PII: return 5;
    case PII_WNAN_ID_PII: case PAPER_MOVE_ID_PII: return 6;
    case DOWNLOAD_ID_PII: return 12;
    case SET_SYNC_TIME_ID_PII: return 8;
    default: return 0;
    }
}

// Same counting for the replies, matching what the encoders build: the 229 of the output telegram
// are 16 records of 13 bytes, 16 spare bytes and 5 for the frame.
int unitTelegramLength(int id)
{
    switch (id) {
    case ACK_ID: case ACK_ID_PII: return 5;
    case CFG_DATA_ID: case DET_HIT_DATA_ID_PII: return 18;
    case DET_HIT_DATA_ID: case XL_HIT_DATA_ID: return 29;
    case UPLOAD_DATA_ID: return 26;
    case HIT_DATA_ID: return 17;
    case UPLOAD_ID_PII: return 12;
    case DET_HIT_DATA_OUTPUT_ID_PII: return 229;
    default: return 0;
    }
}

// ---- parser -----------------------------------------------------------------------

QList<Telegram> Parser::feed(const QByteArray& bytes)
{
    // A telegram may be split over several reads. Its first part waits in buf_ until a later call
    // brings the rest, so one call can return none or several.
    QList<Telegram> out;
    for (char c : bytes)
        push(static_cast<uint8_t>(c), out);
    return out;
}

// The count goes on after the list of texts is full, so it can exceed the number of texts
// takeErrors() hands out.
void Parser::fail(const QString& text)
{
    ++errors_;
    // Keep the descriptions bounded when nobody collects them.
    if (errorText_.size() < 1000)
        errorText_ << text;
}

void Parser::push(uint8_t byte, QList<Telegram>& out)
{
    // Between telegrams buf_ is empty and only a start byte opens a new one. Once it holds
    // something, every byte is appended and settle() decides.
    if (buf_.isEmpty()) {
        if (byte == 0x55) {
            buf_.append(char(byte));
        } else if (byte != 0xFF && !inNoise_) {
            // 0xFF is line padding around a telegram; anything else is noise. A run of
            // noise (or the tail of a broken frame) counts once.
            inNoise_ = true;
            fail(QStringLiteral("noise byte %1 outside a telegram").arg(byte, 2, 16, QLatin1Char('0')));
        }
        return;
    }
    buf_.append(char(byte));
    settle(out);
}

// Takes as many telegrams out of buf_ as it can. On return buf_ is empty or begins with 0x55 and
// waits for more bytes. After a failed check only the start byte is dropped, not the whole length,
// so a good telegram that begins inside a broken one is still found.
void Parser::settle(QList<Telegram>& out)
{
    for (;;) {
        // A broken frame's remaining bytes are searched for the next start byte.
        const qsizetype start = buf_.indexOf(char(0x55));
        if (start < 0) {
            buf_.clear();
            return;
        }
        if (start > 0)
            buf_.remove(0, start);
        // The id is the third byte; without it the length is unknown.
        if (buf_.size() < 3)
            return;
        const int id = static_cast<uint8_t>(buf_.at(2));
        const int len = laneTelegramLength(id);
        // With no length there is nothing to wait for, so the search goes on at the next start
        // byte.
        if (len == 0) {
            fail(QStringLiteral("unknown id %1").arg(id));
            inNoise_ = true;
            buf_.remove(0, 1);
            continue;
        }
        if (buf_.size() < len)
            return;
        // The check byte is included in the XOR, so a correct telegram gives 0: for 55 01 00 54 AA
        // it is 0x55 ^ 0x01 ^ 0x00 ^ 0x54.
        if (xorOf(buf_.left(len - 1)) != 0) {
            fail(QStringLiteral("wrong check byte in %1").arg(telegramName(id)));
            // Stray bytes left over from this frame then do not count as a second error in push().
            inNoise_ = true;
            buf_.remove(0, 1);
            continue;
        }
        if (static_cast<uint8_t>(buf_.at(len - 1)) != 0xAA) {
            fail(QStringLiteral("wrong end byte in %1").arg(telegramName(id)));
            inNoise_ = true;
            buf_.remove(0, 1);
            continue;
        }
        Telegram t;
        t.address = static_cast<uint8_t>(buf_.at(1));
        t.id = static_cast<uint8_t>(id);
        t.bytes = buf_.left(len);
        out.append(t);
        buf_.remove(0, len);
        // A good telegram ends the noisy stretch, so the next stray byte is reported again.
        inNoise_ = false;
    }
}

// The swap empties the list for the next round; the error count is left alone.
QStringList Parser::takeErrors()
{
    QStringList l;
    l.swap(errorText_);
    return l;
}

void Parser::reset()
{
    buf_.clear();
    errors_ = 0;
    inNoise_ = false;
    errorText_.clear();
}

// ---- simulator --------------------------------------------------------------------

struct Simulator::Hit {
    double xMm = 0, yMm = 0;
    bool noPosition = false;
    // Both time stamps are taken when the shot is queued, so a hit can still be sent in either
    // generation's form if the generation changes before the poll.
    uint32_t tick = 0;
    uint32_t hundredths = 0;
    // Deliveries still due before the hit leaves the queue. A double fault raises it once, and
    // doubled keeps the same hit from using up a second one.
    int sendsLeft = 1;
    bool doubled = false;
};

// Commands name a unit by its index in Impl::units, telegrams by its address. The lane can change
// the address, the index stays.
struct Simulator::Unit {
    int address = 1;
    UnitSettings settings;
    std::deque<Hit> hits;
    int paperSteps = 0;
    // Data of the last configuration or download telegram, empty until one arrives.
    QByteArray configData;
};

namespace {
// The oldest lines go once the log grows past this.
constexpr int kLogLimit = 20000;
// 24 * 3600 * 100, where the second generation's time of day wraps to 0.
constexpr uint32_t kHundredthsPerDay = 8640000;

} // namespace

struct Simulator::Impl {
    Config cfg;
    // Holds only 0 (first generation) or 1 (second); start() and setGeneration() turn other values
    // into 0.
    int generation = 0;
    double temperature = 20;
    simpty::Pty port;
    QString error;
    QSocketNotifier* readNotifier = nullptr;
    QSocketNotifier* writeNotifier = nullptr;
    // Bytes the master has not taken yet. They leave in order, so a new reply is appended behind
    // what still waits.
    QByteArray out;
    QByteArray lastSent;
    Parser parser;
    std::vector<Unit> units;
    // Used up one per reply, in the order armed, whatever kind of reply it is.
    std::deque<Fault> faults;
    // Kept apart from the queue because it waits for a delivered hit instead of the next reply.
    int doubleHits = 0;
    QElapsedTimer clock;
    // Meaningful only together with syncAtMs: currentTick() counts on from this value by the time
    // passed since that reading.
    int32_t syncTick = 0;      // Synchronise value received
    qint64 syncAtMs = 0;       // clock reading when it was received
    bool timeSet = false;
    uint32_t pcSeconds = 0;    // second-generation PC time received
    qint64 pcAtMs = 0;
    // -1 means no telegram since start().
    qint64 lastRxMs = -1;
    QStringList log;
    // Counters by telegram name. start() clears neither them nor the log, so they run on over a
    // restart.
    QHash<QString, int> rx, tx;
};

Simulator::Simulator(QObject* parent) : QObject(parent), d(new Impl) {}

// Takes the published link away and closes the port, so the lane does not keep a name that leads
// nowhere.
Simulator::~Simulator()
{
    stop();
}

// Can be called while running: the old port is closed first. Units are built anew, which drops
// queued hits, settings and addresses set by the lane. On failure lastError() tells why and
// nothing stays open.
bool Simulator::start(const Config& config)
{
    stop();
    d->cfg = config;
    d->generation = config.generation == 1 ? 1 : 0;
    d->temperature = config.temperature;
    d->error.clear();
    d->parser.reset();
    d->faults.clear();
    d->doubleHits = 0;
    d->timeSet = false;
    d->syncTick = 0;
    d->syncAtMs = 0;
    d->pcSeconds = 0;
    d->lastRxMs = -1;
    // Has to run before telegrams arrive, as sync time, PC time and telegram age are all measured
    // on this clock.
    d->clock.start();

    d->units.clear();
    const int n = config.doubleUnit ? 2 : 1;
    for (int i = 0; i < n; ++i) {
        Unit u;
        // A pair takes neighbouring addresses: base address 1 gives units 1 and 2.
        u.address = (config.baseAddress + i) & 0xFF;
        u.settings.dSensor = uint16_t(config.dSensor);
        d->units.push_back(u);
    }

    const QString fehler = simpty::open(d->port, config.dir, config.comNumber, "unitsim");
    if (!fehler.isEmpty()) {
        d->error = fehler;
        // open() may fail with handles already open; stop() releases them.
        stop();
        return false;
    }
    const QString link = d->port.link;

    d->readNotifier = new QSocketNotifier(d->port.masterFd, QSocketNotifier::Read, this);
    connect(d->readNotifier, &QSocketNotifier::activated, this, [this] { onReadable(); });
    d->writeNotifier = new QSocketNotifier(d->port.masterFd, QSocketNotifier::Write, this);
    // A terminal with room is writable nearly all the time, so an enabled notifier would fire
    // without pause. onWritable() turns it on only while bytes are left over.
    d->writeNotifier->setEnabled(false);
    connect(d->writeNotifier, &QSocketNotifier::activated, this, [this] { onWritable(); });

    QString units;
    for (const auto& u : d->units)
        units += QStringLiteral(" %1").arg(u.address);
    addLog(QStringLiteral("unit simulator on %1 -> %2, generation %3, unit address%4, decimals %5")
               .arg(link, d->port.pty)
               .arg(d->generation)
               .arg(units)
               .arg(d->cfg.decimals));
    return true;
}

// The notifiers go before the descriptor they watch is closed. Unsent bytes are dropped, while
// units and their hits remain readable until the next start(). Calling it twice does no harm,
// since pointers and handles are reset.
void Simulator::stop()
{
    delete d->readNotifier;
    d->readNotifier = nullptr;
    delete d->writeNotifier;
    d->writeNotifier = nullptr;
    simpty::close(d->port);
    d->out.clear();
}

// simpty::close() sets the handle back to -1, so this turns false after stop().
bool Simulator::isRunning() const { return d->port.masterFd >= 0; }
QString Simulator::slavePath() const { return d->port.link; }
QString Simulator::ptyName() const { return d->port.pty; }
QString Simulator::lastError() const { return d->error; }
const Config& Simulator::config() const { return d->cfg; }

void Simulator::onReadable()
{
    pump();
}

void Simulator::onWritable()
{
    // send() and pump() call this directly as well, not just the notifier, so the port may be
    // closed by then.
    if (d->port.masterFd < 0)
        return;
    // What the lane has not read yet waits for room.
    simpty::writeSome(d->port, d->out);
    if (d->writeNotifier)
        d->writeNotifier->setEnabled(!d->out.isEmpty());
}

// Reads until the master has nothing left and returns the number of bytes. It does not need the
// event loop, so a caller can drive the simulator by hand. The master is non-blocking, otherwise
// the last read would hang.
int Simulator::pump()
{
    if (d->port.masterFd < 0)
        return 0;
    int total = 0;
    char buf[4096];
    for (;;) {
        const ssize_t n = ::read(d->port.masterFd, buf, sizeof buf);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            break;  // EAGAIN: nothing more; EIO cannot happen while we hold the slave
        total += int(n);
        const QList<Telegram> telegrams = d->parser.feed(QByteArray(buf, int(n)));
        // Errors are logged ahead of the telegrams from the same read, whatever their order on the
        // line.
        const QStringList errors = d->parser.takeErrors();
        for (const QString& e : errors)
            addLog(QStringLiteral("RX error: ") + e);
        for (const Telegram& t : telegrams)
            handle(t);
    }
    onWritable();
    return total;
}

// ---- the unit model ---------------------------------------------------------------

void Simulator::addLog(const QString& line)
{
    const QString stamped = QTime::currentTime().toString(QStringLiteral("HH:mm:ss.zzz ")) + line;
    d->log << stamped;
    if (d->log.size() > kLogLimit)
        d->log.erase(d->log.begin(), d->log.begin() + (d->log.size() - kLogLimit));
    // The flush lets a program reading our output see each line at once.
    if (d->cfg.echoLog) {
        std::fprintf(stdout, "%s\n", stamped.toLocal8Bit().constData());
        std::fflush(stdout);
    }
    emit logLine(stamped);
}

// One tick per 55 ms since the last Synchronise: value 1000 received 550 ms ago gives 1010.
// Without one it counts from 0 at start(). The mask keeps 31 bits, so the tick wraps to 0 instead
// of turning negative.
uint32_t Simulator::currentTick() const
{
    const qint64 ms = d->clock.isValid() ? d->clock.elapsed() : 0;
    return uint32_t(int64_t(d->syncTick) + (ms - d->syncAtMs) / 55) & 0x7FFFFFFF;
}

uint32_t Simulator::currentHundredths() const
{
    // Until the lane has sent a time, the computer's own time of day serves.
    if (!d->timeSet)
        return uint32_t(QTime::currentTime().msecsSinceStartOfDay() / 10);
    const qint64 ms = d->clock.elapsed() - d->pcAtMs;
    // PC time 86399 s received 1500 ms ago is 8639900 + 150 = 8640050, which wraps to 50, half a
    // second past midnight.
    return uint32_t((uint64_t(d->pcSeconds) * 100 + uint64_t(ms / 10)) % kHundredthsPerDay);
}

// Counts and logs a telegram, sorts out those not meant for these units, applies it to each
// addressed unit and sends at most one reply. Telegrams that are then ignored still show in
// receivedCount() and in the telegram age.
void Simulator::handle(const Telegram& t)
{
    const QString name = telegramName(t.id);
    d->rx[name] += 1;
    d->lastRxMs = d->clock.elapsed();
    addLog(QStringLiteral("RX %1 a=%2 [%3]").arg(name).arg(t.address).arg(hex(t.bytes)));
    emit telegramReceived(name, t.address);

    const bool firstGen = isFirstGenerationLaneId(t.id);
    // Both sides are true for the first generation, so a difference means the lane speaks the
    // other protocol. No reply goes out then.
    if (firstGen != (d->generation == 0)) {
        addLog(QStringLiteral("   ignored: the units speak generation %1").arg(d->generation));
        return;
    }
    const QByteArray& b = t.bytes;

    // Telegrams every unit acts on and nobody answers.
    if (t.id == SYNCHRONISE) {
        // Data starts at byte 3, after start byte, address and id.
        d->syncTick = int32_t(get32(b, 3));
        d->syncAtMs = d->clock.elapsed();
        addLog(QStringLiteral("   sync time %1").arg(d->syncTick));
        return;
    }
    if (t.id == WNAN || t.id == PII_WNAN_ID_PII) {
        const int a = static_cast<uint8_t>(b.at(3));
        // 0 is the broadcast address; a unit holding it could never be polled on its own.
        if (a == 0) {
            addLog(QStringLiteral("   new address 0 refused"));
            return;
        }
        // The pair keeps its arrangement: back at the new address, front one above.
        for (size_t i = 0; i < d->units.size(); ++i)
            d->units[i].address = (a + int(i)) & 0xFF;
        addLog(QStringLiteral("   new unit address %1").arg(a));
        return;
    }

    // Address 0 selects every unit. The pointers hold because units are not added or removed while
    // the loop below runs.
    std::vector<Unit*> targets;
    for (auto& u : d->units)
        if (t.address == 0 || u.address == t.address)
            targets.push_back(&u);
    if (targets.empty()) {
        addLog(QStringLiteral("   not for these units"));
        return;
    }
    const bool broadcast = t.address == 0;

    for (Unit* u : targets) {
        // Each case fills reply; hit is set as well if the reply carries one, so send() knows what
        // to take off the queue.
        QByteArray reply;
        Hit* hit = nullptr;
        int hitId = 0;
        switch (t.id) {
        case CONFIGURATION: {
            UnitSettings& s = u->settings;
            s.gain = uint8_t(b.at(3));
            s.timeout = uint8_t(b.at(4));
            s.thPlus = uint8_t(b.at(5));
            s.advance = uint8_t(b.at(6));
            s.dDelta = get16(b, 7);
            // Hits already queued are affected too, since encodeHit() computes the readings from
            // this value at the poll.
            s.dSensor = get16(b, 9);
            s.xCalOffset = int16_t(get16(b, 11));
            s.yCalOffset = int16_t(get16(b, 13));
            s.xSilOffset = int16_t(get16(b, 15));
            s.ySilOffset = int16_t(get16(b, 17));
            u->configData = t.data();
            addLog(QStringLiteral("   configuration: gain %1 timeout %2 thplus %3 advance %4 ddelta %5 dsensor %6")
                       .arg(s.gain).arg(s.timeout).arg(s.thPlus).arg(s.advance).arg(s.dDelta).arg(s.dSensor));
            reply = encodeCfgData(uint8_t(u->address), s);
            break;
        }
        case DOWNLOAD_ID_PII: {
            UnitSettings& s = u->settings;
            s.gain = uint8_t(b.at(3));
            s.timeout = uint8_t(b.at(4));
            s.thPlus = uint8_t(b.at(5));
            s.advance = uint8_t(b.at(6));
            u->configData = t.data();
            // The time belongs to the simulator, not the unit. Download sets four sensor values
            // and leaves dSensor and the offsets as they were.
            d->pcSeconds = get24(b, 7);
            d->pcAtMs = d->clock.elapsed();
            d->timeSet = true;
            addLog(QStringLiteral("   download: gain %1 timeout %2 thplus %3 advance %4 pc time %5 s")
                       .arg(s.gain).arg(s.timeout).arg(s.thPlus).arg(s.advance).arg(d->pcSeconds));
            reply = encodeAck(uint8_t(u->address), 1);
            break;
        }
        case SET_SYNC_TIME_ID_PII:
            d->pcSeconds = get24(b, 3);
            d->pcAtMs = d->clock.elapsed();
            d->timeSet = true;
            addLog(QStringLiteral("   pc time %1 s").arg(d->pcSeconds));
            reply = encodeAck(uint8_t(u->address), 1);
            break;
        case UPLOAD_REQUEST:
            reply = encodeUploadData(uint8_t(u->address), u->settings, d->cfg.sensorState);
            break;
        case UPLOAD_REQ_ID_PII:
            // The telegram counts half degrees: 20.3 degrees are 40.6, sent as 41.
            reply = encodeUploadPII(uint8_t(u->address), u->settings, uint8_t(d->cfg.counterClock),
                                    int(std::lround(d->temperature * 2)));
            break;
        case PAPER_MOVE:
        case PAPER_MOVE_ID_PII:
            // A running total over all advance telegrams; one telegram adds 0 to 255.
            u->paperSteps += static_cast<uint8_t>(b.at(3));
            addLog(QStringLiteral("   paper advance %1 steps").arg(static_cast<uint8_t>(b.at(3))));
            reply = encodeAck(uint8_t(u->address), d->generation);
            break;
        case SERVICE:
            reply = encodeAck(uint8_t(u->address), 0);
            break;
        case NOP:
        case NOP_XL:
        case SERVICE_MODE:
        case NOP_ID_PII:
        case READ_HIT_DATA_ID_PII:
            // The hit is only looked at here and stays at the front. send() removes it, and only
            // if the reply goes out in a form that counts as delivered.
            if (!u->hits.empty()) {
                hit = &u->hits.front();
                hitId = hitIdFor(t.id);
                reply = encodeHit(*u, *hit, hitId);
            } else {
                reply = encodeAck(uint8_t(u->address), d->generation);
            }
            break;
        default:
            break;
        }
        // A broadcast takes effect on every unit but is not answered. As send() is skipped, a
        // broadcast poll uses up neither a hit nor an armed fault.
        if (broadcast || reply.isEmpty())
            continue;
        send(*u, reply, hit);
        // Only one unit can hold an address, so one answer at most.
        break;
    }
}

// The numeric values of HitKind are telegram ids. A kind that does not belong to the current
// generation is not an error: the second generation falls back to DET_HIT_DATA_ID_PII, the first
// to the choice by poll.
int Simulator::hitIdFor(int pollId) const
{
    const int k = int(d->cfg.hitKind);
    if (d->generation == 1)
        return k == DET_HIT_DATA_OUTPUT_ID_PII ? DET_HIT_DATA_OUTPUT_ID_PII : DET_HIT_DATA_ID_PII;
    if (k == HIT_DATA_ID || k == DET_HIT_DATA_ID || k == XL_HIT_DATA_ID)
        return k;
    // By the poll: the unit computes the position itself for NOP; for NOP-XL (position
    // computed in the PC) and ServiceMode (sensor test and position in the PC) it
    // reports its sensor times.
    if (pollId == NOP_XL)
        return XL_HIT_DATA_ID;
    if (pollId == SERVICE_MODE)
        return DET_HIT_DATA_ID;
    return HIT_DATA_ID;
}

// Turns a queued hit into a telegram with the decimals, temperature and sensor spacing valid now.
// It does not change the hit, so a repeated poll can encode the same one again.
QByteArray Simulator::encodeHit(const Unit& u, const Hit& h, int id)
{
    const uint8_t a = uint8_t(u.address);
    // A hit without position is marked twice: 999900 in both coordinates and 65535 in all four
    // readings. Second-generation telegrams carry just the readings.
    const int32_t x = h.noPosition ? NoPositionMark : toUnits(h.xMm, d->cfg.decimals);
    const int32_t y = h.noPosition ? NoPositionMark : toUnits(h.yMm, d->cfg.decimals);
    const std::array<uint16_t, 4> none{NoReading, NoReading, NoReading, NoReading};
    // Clamped here so that the temperature sent and the one behind the readings are the same.
    const int half = clampHalfDegrees(int(std::lround(d->temperature * 2)));
    QString detail = h.noPosition ? QStringLiteral("no position")
                                  : QStringLiteral("x=%1 y=%2 mm (%3, %4)").arg(h.xMm).arg(h.yMm).arg(x).arg(y);
    QByteArray out;
    if (id == HIT_DATA_ID) {
        out = encodeHit29(a, h.tick, x, y, d->cfg.tickLsbFirst);
        detail += QStringLiteral(" tick=%1").arg(h.tick);
    } else if (id == DET_HIT_DATA_ID || id == XL_HIT_DATA_ID) {
        Readings r;
        if (h.noPosition)
            r.value = none;
        else
            r = readingsFor(x, y, u.settings.dSensor, kFirstGeneration(), 0);
        out = encodeDetHit(uint8_t(id), a, h.tick, x, y, r.value);
        detail += QStringLiteral(" tick=%1 t=%2,%3,%4,%5")
                      .arg(h.tick).arg(r.value[0]).arg(r.value[1]).arg(r.value[2]).arg(r.value[3]);
        if (!h.noPosition)
            detail += QStringLiteral(" solver error %1,%2%3").arg(r.errorX).arg(r.errorY)
                          .arg(r.clamped ? QStringLiteral(" (readings clamped: hit beyond reach)") : QString());
    } else {
        Readings r;
        // The lane works with whole degrees, so the readings must too, or its solution would be
        // off: 20.5 degrees are 41 halves, and the factor is taken at 20.
        const int deg = wholeDegrees(half);
        if (h.noPosition)
            r.value = none;
        else
            r = readingsFor(x, y, u.settings.dSensor, kSecondGeneration(deg, d->cfg.counterClock), 1);
        // Both forms carry the same readings; the output telegram repeats them in 16 records.
        out = id == DET_HIT_DATA_OUTPUT_ID_PII ? encodeOutputPII(a, h.hundredths, r.value, half)
                                               : encodeDetHitPII(a, h.hundredths, r.value, half);
        detail += QStringLiteral(" time=%1 c=%2,%3,%4,%5 temp=%6")
                      .arg(h.hundredths).arg(r.value[0]).arg(r.value[1]).arg(r.value[2]).arg(r.value[3])
                      .arg(half * 0.5);
        if (!h.noPosition)
            detail += QStringLiteral(" solver error %1,%2%3").arg(r.errorX).arg(r.errorY)
                          .arg(r.clamped ? QStringLiteral(" (readings clamped: hit beyond reach)") : QString());
    }
    addLog(QStringLiteral("   hit %1").arg(detail));
    return out;
}

// Applies the next armed fault to the reply, settles whether the hit counts as delivered, and
// queues the bytes. A hit passed in must be the front of u.hits, because that is the one removed.
void Simulator::send(Unit& u, QByteArray reply, Hit* hit)
{
    // Read before any fault touches the reply: later byte 2 may hold another value, or the reply
    // may be empty.
    const int id = static_cast<uint8_t>(reply.at(2));
    const QString name = telegramName(id);
    bool delivered = true;
    QString note;
    if (!d->faults.empty()) {
        const Fault f = d->faults.front();
        d->faults.pop_front();
        const qsizetype n = reply.size();
        // Makes the check byte fit again after a change, so the lane meets just the intended fault
        // and not a wrong check byte as well. It uses the original length and is valid only while
        // that is unchanged.
        auto recheck = [&reply, n] { reply[n - 2] = char(xorOf(reply.left(n - 2))); };
        switch (f) {
        case Fault::RepeatRequest:
            // The top bit of the id is set, 8 becoming 0x88, and the hit still counts as
            // delivered. In generation 1 the fault is used up and the reply stays as it is.
            if (d->generation == 0) {
                reply[2] = char(id | 0x80);
                recheck();
            }
            break;
        case Fault::WrongAddress:
            // Unit 1 answers as 33. The frame is otherwise correct.
            reply[1] = char((u.address + 32) & 0xFF);
            recheck();
            delivered = false;
            break;
        case Fault::BadCheckByte:
            // One flipped bit is enough to make the XOR over the frame differ from 0.
            reply[n - 2] = char(reply.at(n - 2) ^ 0x01);
            delivered = false;
            break;
        case Fault::BadEndByte:
            reply[n - 1] = char(0xAB);
            delivered = false;
            break;
        case Fault::UnknownId:
            reply[2] = char(2);  // in no length table of either generation
            recheck();
            delivered = false;
            break;
        case Fault::CutShort:
            // A 17-byte hit telegram ends after 8 bytes, without check or end byte.
            reply.truncate(n / 2);
            delivered = false;
            break;
        case Fault::NoiseBefore:
            // None of these is the start byte 0x55. The telegram behind them is whole, so the hit
            // counts as delivered.
            reply.prepend(QByteArray::fromHex("13 00 F0 7E 2A"));
            break;
        case Fault::Silence:
            reply.clear();
            delivered = false;
            break;
        // injectFault() counts this one in doubleHits and never queues it; the case only completes
        // the switch.
        case Fault::DoubleHit:
            break;
        }
        note = QStringLiteral(" fault=") + faultName(f);
    }

    if (hit) {
        if (delivered) {
            // sendsLeft goes from 1 to 2 and back to 1 below, so the hit stays for one more poll;
            // the second delivery brings it to 0.
            if (d->doubleHits > 0 && !hit->doubled) {
                --d->doubleHits;
                hit->doubled = true;
                hit->sendsLeft += 1;
                note += QStringLiteral(" fault=double");
            }
            // After the removal hit points to nothing and must not be used further down.
            if (--hit->sendsLeft <= 0)
                u.hits.pop_front();
        } else {
            note += QStringLiteral(" (hit kept for the next poll)");
        }
    }

    // Counted under the intended name even when a fault changed the id or silenced the reply.
    d->tx[name] += 1;
    if (reply.isEmpty()) {
        addLog(QStringLiteral("TX (silence instead of %1) a=%2%3").arg(name).arg(u.address).arg(note));
        return;
    }
    addLog(QStringLiteral("TX %1 a=%2 [%3]%4").arg(name).arg(u.address).arg(hex(reply)).arg(note));
    d->lastSent = reply;
    d->out.append(reply);
    // Tries to write at once; what does not fit waits for the write notifier.
    onWritable();
    emit telegramSent(name, u.address);
}

// ---- commands ---------------------------------------------------------------------

void Simulator::queueHit(int unit, double xMm, double yMm, bool noPosition)
{
    if (unit < 0 || unit >= int(d->units.size())) {
        addLog(QStringLiteral("no unit %1").arg(unit));
        return;
    }
    Hit h;
    h.xMm = xMm;
    h.yMm = yMm;
    h.noPosition = noPosition;
    // Stamped now and not at the poll, so the lane learns when the shot fell however late it asks.
    h.tick = currentTick();
    h.hundredths = currentHundredths();
    auto& hits = d->units[size_t(unit)].hits;
    // A full store gives up its oldest hit, so the newest shots survive when the lane does not
    // poll.
    if (int(hits.size()) >= HitStoreSize) {
        hits.pop_front();
        addLog(QStringLiteral("hit store of unit %1 full: oldest hit dropped").arg(unit));
    }
    hits.push_back(h);
    addLog(noPosition ? QStringLiteral("shot without position queued on unit %1 (address %2)")
                            .arg(unit).arg(d->units[size_t(unit)].address)
                      : QStringLiteral("shot %1 %2 mm queued on unit %3 (address %4)")
                            .arg(xMm).arg(yMm).arg(unit).arg(d->units[size_t(unit)].address));
}

void Simulator::fireShot(double xMm, double yMm, int unit)
{
    queueHit(unit, xMm, yMm, false);
}

// Puts the same shot on every unit, each with its own copy, so each address reports it separately.
// With a single unit it equals fireShot().
void Simulator::fireDouble(double xMm, double yMm)
{
    for (int i = 0; i < int(d->units.size()); ++i)
        queueHit(i, xMm, yMm, false);
}

void Simulator::fireNoPosition(int unit)
{
    queueHit(unit, 0, 0, true);
}

int Simulator::pendingHits(int unit) const
{
    if (unit < 0 || unit >= int(d->units.size()))
        return 0;
    return int(d->units[size_t(unit)].hits.size());
}

// Queued hits stay and go out in the new generation's form at the next poll.
void Simulator::setGeneration(int generation)
{
    d->generation = generation == 1 ? 1 : 0;
    d->cfg.generation = d->generation;
    addLog(QStringLiteral("generation %1").arg(d->generation));
}

// Also changes hits already waiting, as their readings and temperature are worked out at the poll.
void Simulator::setTemperature(double celsius)
{
    d->temperature = celsius;
    d->cfg.temperature = celsius;
    addLog(QStringLiteral("temperature %1").arg(celsius));
}

void Simulator::setHitKind(HitKind kind)
{
    d->cfg.hitKind = kind;
    addLog(QStringLiteral("hit telegram %1").arg(kind == HitKind::Auto ? QStringLiteral("by poll")
                                                                        : telegramName(int(kind))));
}

void Simulator::setDecimals(int decimals)
{
    // Stored as given; toUnits() limits it to 0 to 3 when a hit is encoded.
    d->cfg.decimals = decimals;
    addLog(QStringLiteral("decimals %1").arg(decimals));
}

// Takes effect on later replies, count times. A count of 0 or less arms nothing.
void Simulator::injectFault(Fault f, int count)
{
    for (int i = 0; i < count; ++i) {
        if (f == Fault::DoubleHit)
            ++d->doubleHits;
        else
            d->faults.push_back(f);
    }
    addLog(QStringLiteral("fault %1 x%2 armed").arg(faultName(f)).arg(count));
}

int Simulator::pendingFaults() const
{
    // Faults waiting for any reply plus doubles waiting for a delivered hit.
    return int(d->faults.size()) + d->doubleHits;
}

int Simulator::unitAddress(int unit) const
{
    // 0 is also what an unknown unit gives.
    if (unit < 0 || unit >= int(d->units.size()))
        return 0;
    return d->units[size_t(unit)].address;
}

int32_t Simulator::syncTime() const { return d->syncTick; }
uint32_t Simulator::pcTimeSeconds() const { return d->pcSeconds; }

QByteArray Simulator::configData(int unit) const
{
    if (unit < 0 || unit >= int(d->units.size()))
        return {};
    return d->units[size_t(unit)].configData;
}

int Simulator::paperSteps(int unit) const
{
    if (unit < 0 || unit >= int(d->units.size()))
        return 0;
    return d->units[size_t(unit)].paperSteps;
}

// The bytes as they went out, with any fault in them. A silenced reply leaves the previous one
// here.
QByteArray Simulator::lastSent() const { return d->lastSent; }

qint64 Simulator::lastTelegramAgeMs() const
{
    // -1 says that nothing has arrived since start(), so 0 can mean just now.
    return d->lastRxMs < 0 ? -1 : d->clock.elapsed() - d->lastRxMs;
}
QStringList Simulator::log() const { return d->log; }
void Simulator::clearLog() { d->log.clear(); }
// Counts from the last start(), which resets the parser; clearLog() does not touch it.
int Simulator::errorCount() const { return d->parser.errorCount(); }
// A name never seen gives 0, and so does a misspelt one.
int Simulator::receivedCount(const QString& name) const { return d->rx.value(name); }
int Simulator::sentCount(const QString& name) const { return d->tx.value(name); }

} // namespace unitsim
