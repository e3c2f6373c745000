/*
 * Plays the units of a target bus, or a falling-target controller, behind a pseudo-terminal that
 * another program opens like a serial port. pump() reads the line; bus bytes go through Parser to
 * handle(), while in falling-target mode they go to fallingFeed() and fallingCommand(). Whatever
 * is sent passes through writeLine(), which copies it to the optional tap port and queues it until
 * the line has room. All state sits in Impl and is used without locks, so everything belongs on
 * the thread of the event loop. start() has to come first, as it builds the units and opens the
 * ports.
 */
#include "bussim/BusSim.h"
#include "simpty/SimPty.h"

#include <QElapsedTimer>
#include <QHash>
#include <QRandomGenerator>
#include <QSocketNotifier>
#include <QTime>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <deque>
#include <optional>
#include <termios.h>
#include <unistd.h>
#include <vector>

namespace bussim {

namespace {

// One table serves both directions, name to fault and fault to name, so a new fault needs an entry
// here besides its handling in reply().
constexpr simpty::FaultInfo<Fault> kFaults[] = {
    {Fault::Silent, "silent"}, {Fault::CheckByte, "checkbyte"}, {Fault::Address, "address"},
    {Fault::NoLength, "nolength"}, {Fault::Cut, "cut"},
};

// Host telegram lengths by the type in the control byte's low three bits.
constexpr int kHostLength[8] = {4, 13, 10, 4, 12, 13, 8, 12};

// Reply types (status bits 3 to 1) and their lengths.
constexpr uint8_t kAck = 0, kOldStatus = 2, kZuzodHit = 4, kNewStatus = 6, kXxlStatus = 8;

// Log lines kept in memory; addLog() drops the oldest beyond that.
constexpr int kLogLimit = 20000;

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

bool statusKindFromName(const QString& name, StatusKind* out)
{
    // Case and surrounding blanks don't matter. For an unknown name the target is left as it was,
    // and a null target just tests the name.
    const QString n = name.trimmed().toLower();
    StatusKind k;
    if (n == QLatin1String("old"))
        k = StatusKind::Old;
    else if (n == QLatin1String("new"))
        k = StatusKind::New;
    else if (n == QLatin1String("xxl"))
        k = StatusKind::Xxl;
    else
        return false;
    if (out)
        *out = k;
    return true;
}

uint8_t checkByte(const QByteArray& bytes)
{
    // A CRC-8 with polynomial 0x07 and start value 0, which takes the data bits lowest first but
    // shifts the register to the left. The single byte 0x01 gives 0x89. Both directions use it,
    // over everything before the check byte, start byte included.
    uint8_t reg = 0;
    for (char c : bytes) {
        const auto b = uint8_t(c);
        for (int i = 0; i < 8; ++i) {
            // Needs the register's top bit from before the shift, so it has to be worked out
            // first.
            const int feedback = ((b >> i) ^ (reg >> 7)) & 1;
            reg = uint8_t(reg << 1);
            if (feedback)
                reg ^= 0x07;
        }
    }
    return reg;
}

int hostTelegramLength(uint8_t address, uint8_t control)
{
    // The address decides before the type: 255 and 0 have fixed lengths whatever the control byte
    // says. No result is below 4, so the parser can rely on a check byte after the control byte.
    if (address == 255)
        return 11;
    if (address == 0)
        return 13;
    return kHostLength[control & 7];
}

QString telegramName(const QByteArray& bytes)
{
    // Without a control byte there is no type to name.
    if (bytes.size() < 3)
        return QStringLiteral("?");
    const auto address = uint8_t(bytes.at(1));
    const int type = uint8_t(bytes.at(2)) & 7;
    if (address == 255)
        return QStringLiteral("ModemInit");
    if (address == 0)
        return QStringLiteral("Command");
    switch (type) {
    case 0: return QStringLiteral("NOP");
    case 3: return QStringLiteral("Init");
    case 4: return QStringLiteral("ZuzodCfg");
    case 7: return QStringLiteral("Cfg");
    // Types 1, 2, 5 and 6 have a length but no name, and appear as "Type5" and so on. These names
    // are also the keys of receivedCount().
    default: return QStringLiteral("Type%1").arg(type);
    }
}

bool remoteFromName(const QString& name, Remote* out)
{
    const QString n = name.trimmed().toLower();
    Remote r;
    if (n == QLatin1String("left"))
        r = Remote::Left;
    else if (n == QLatin1String("right"))
        r = Remote::Right;
    else if (n == QLatin1String("stand"))
        r = Remote::Stand;
    else if (n == QLatin1String("shutdown"))
        r = Remote::Shutdown;
    else
        return false;
    if (out)
        *out = r;
    return true;
}

uint8_t mirrorCode(int ks, bool up)
{
    // Zero can't be mistaken for a code, since the codes run from 0x81 to 0x8C. KS 3 gives 0x85
    // for up and 0x86 for down.
    if (ks < 1 || ks > 6)
        return 0;
    return uint8_t(0x81 + 2 * (ks - 1) + (up ? 0 : 1));
}

uint8_t laneByte(int lane)
{
    // Two decimal digits, one in each half of the byte: lane 42 becomes 0x42. Hundreds are lost,
    // which is why remote() refuses lanes above 99.
    return uint8_t(((lane / 10 % 10) << 4) | (lane % 10));
}

QString commandName(int code)
{
    // For the log only; command() acts on the number itself.
    switch (code) {
    case 0: return QStringLiteral("PauseOff");
    case 1: return QStringLiteral("Down");
    case 2: return QStringLiteral("Up");
    case 3: return QStringLiteral("ThermalOff");
    case 4: return QStringLiteral("Efs");
    case 6: return QStringLiteral("UpFriend");
    case 7: return QStringLiteral("ThermalOn");
    case 8: return QStringLiteral("PauseOn");
    case 9: return QStringLiteral("ResetError");
    case 0x10: return QStringLiteral("RemoteOff");
    case 0x20: return QStringLiteral("ResetHit");
    default: return QStringLiteral("Code%1").arg(code);
    }
}

// ---- parser -----------------------------------------------------------------------------

QList<Telegram> Parser::feed(const QByteArray& bytes)
{
    QList<Telegram> out;
    for (char c : bytes) {
        // With nothing buffered only 0xC3 can begin a telegram, and each other byte counts as an
        // error. The texts stop at 1000 entries until takeErrors() fetches them, while the count
        // goes on.
        if (buf_.isEmpty() && uint8_t(c) != 0xC3) {
            ++errors_;
            if (errorText_.size() < 1000)
                errorText_ << QStringLiteral("stray byte %1").arg(uint8_t(c), 2, 16, QLatin1Char('0'));
            continue;
        }
        buf_.append(c);
        // Settling after each byte keeps the buffer below one telegram, at most 12 bytes. What is
        // incomplete stays for the next call, so a telegram may be split over several reads.
        settle(out);
    }
    return out;
}

void Parser::settle(QList<Telegram>& out)
{
    // Goes round again after each removal, because the bytes left over may already hold another
    // telegram.
    for (;;) {
        const qsizetype start = buf_.indexOf(char(0xC3));
        // These bytes are the rest of a telegram whose failed check has been counted, so they go
        // without a further error.
        if (start < 0) {
            buf_.clear();
            return;
        }
        buf_.remove(0, start);
        // The length depends on the address and the control byte, so nothing can be decided before
        // three bytes are in.
        if (buf_.size() < 3)
            return;
        const int len = hostTelegramLength(uint8_t(buf_.at(1)), uint8_t(buf_.at(2)));
        if (buf_.size() < len)
            return;
        if (checkByte(buf_.left(len - 1)) != uint8_t(buf_.at(len - 1))) {
            ++errors_;
            if (errorText_.size() < 1000)
                errorText_ << QStringLiteral("wrong check byte in [%1]").arg(hex(buf_.left(len)));
            // Only the start byte goes. A real telegram may begin inside the broken one, and
            // removing the full length would swallow it.
            buf_.remove(0, 1);
            continue;
        }
        out.append(Telegram{buf_.left(len)});
        buf_.remove(0, len);
    }
}

QStringList Parser::takeErrors()
{
    QStringList l;
    // The swap hands over the texts and empties the list; errors_ keeps counting until reset().
    l.swap(errorText_);
    return l;
}

void Parser::reset()
{
    buf_.clear();
    errors_ = 0;
    errorText_.clear();
}

// ---- simulator --------------------------------------------------------------------------

struct Simulator::Unit {
    int address = 1;
    bool zuzod = false;
    StatusKind kind = StatusKind::New;
    bool silent = false;
    bool remoteOff = false;
    bool cfgDone = false;
    bool zuzodCfgDone = false;
    uint8_t exposure = 0;       // 0 down, 1 foe, 3 friend
    int hits = 0;               // modulo 64
    int friendHits = 0;         // modulo 64
    // Counted from the moment the unit is raised: it finds the first hit, whose time is recorded,
    // and decides when the unit falls. The ResetHit command leaves it alone.
    int hitsThisExposure = 0;
    uint8_t errors = 0;
    uint8_t timeUntilHit = 0;   // tenths of a second from raising to the first hit
    qint64 raisedAtMs = 0;
    // -1 stands for no telegram yet and equals neither toggle value, so the first one is not
    // logged as a repeat.
    int lastToggle = -1;
    QByteArray cfg, zuzodCfg;
    struct ZHit {
        int x, y, result;
    };
    // Waiting hits, handed out one for each NOP, oldest first.
    std::deque<ZHit> zuzodHits;

    // A Zuzod unit needs both configurations and goes on asking until it has them.
    bool wantsConfig() const { return !cfgDone || (zuzod && !zuzodCfgDone); }
    // The third configuration byte. It counts as 0 before a configuration has come, and hit()
    // never lowers a unit at 0.
    uint8_t hitNumber() const { return cfg.size() > 2 ? uint8_t(cfg.at(2)) : 0; }
};

// Address 0 matches whichever unit replies next.
struct PendingFault {
    Fault fault;
    int address;
};

// A pty with what waits to be written to it.
struct Port {
    simpty::Pty ende;
    QSocketNotifier* readNotifier = nullptr;
    QSocketNotifier* writeNotifier = nullptr;
    // Bytes not yet taken by the terminal, in sending order. The write notifier is enabled only
    // while something is in here.
    QByteArray out;
};

struct Simulator::Impl {
    Config cfg;
    Port line, tap;
    QString error;
    Parser parser;
    std::vector<Unit> units;
    std::deque<PendingFault> faults;
    QElapsedTimer clock;
    // -1 matches no real counter, as those are multiples of 16 from 0 to 0xF0.
    int lastCommandCounter = -1;
    bool tapOverflowLogged = false;
    QStringList log;
    QHash<QString, int> rx, tx;
    // Falling-target controller.
    QByteArray ksIn;
    // 1 is up, 0 down and -1 not known yet. Entry 0 stays unused so that the KS number is the
    // index.
    int ks[7] = {-1, -1, -1, -1, -1, -1, -1};  // index 1 to 6
    QList<QByteArray> ksCommands;
};

namespace {

void closePort(Port& p)
{
    // The notifiers go before the descriptor is closed, since they must not watch a number that is
    // closed or reused. Clearing the pointers lets stop() be called repeatedly.
    delete p.readNotifier;
    p.readNotifier = nullptr;
    delete p.writeNotifier;
    p.writeNotifier = nullptr;
    simpty::close(p.ende);
    p.out.clear();
}

// Writes what the port holds for the other side; the rest waits for room.
void writeOut(Port& p)
{
    simpty::writeSome(p.ende, p.out);
    // A terminal with room is nearly always writable, so a notifier left enabled with nothing to
    // send would fire without pause.
    if (p.writeNotifier)
        p.writeNotifier->setEnabled(!p.out.isEmpty());
}

} // namespace

Simulator::Simulator(QObject* parent) : QObject(parent), d(new Impl) {}

Simulator::~Simulator()
{
    stop();
}

bool Simulator::start(const Config& config)
{
    // Closes the ports of an earlier run, so start() can also be used to restart. The log and the
    // telegram counts are not reset and carry on.
    stop();
    d->cfg = config;
    d->error.clear();
    d->parser.reset();
    d->faults.clear();
    d->lastCommandCounter = -1;
    d->tapOverflowLogged = false;
    d->clock.start();
    d->ksIn.clear();
    d->ksCommands.clear();
    std::fill(std::begin(d->ks), std::end(d->ks), -1);
    d->units.clear();
    for (int a : config.addresses) {
        Unit u;
        // The address is one byte on the line, so only the low eight bits count.
        u.address = a & 0xFF;
        u.zuzod = config.zuzodAddresses.contains(a);
        u.kind = config.kind;
        d->units.push_back(u);
    }

    QString fehler = simpty::open(d->line.ende, config.dir, config.comNumber, "bussim");
    if (fehler.isEmpty() && config.tapNumber > 0)
        fehler = simpty::open(d->tap.ende, config.dir, config.tapNumber, "bussim");
    if (!fehler.isEmpty()) {
        d->error = fehler;
        // Also closes the line port again when it was opened but the tap could not be.
        stop();
        return false;
    }

    if (config.fallingTargets) {
        // The controller's line speed (a pseudo-terminal carries it as a setting only).
        termios tio{};
        if (::tcgetattr(d->line.ende.slaveFd, &tio) == 0) {
            ::cfsetispeed(&tio, B19200);
            ::cfsetospeed(&tio, B19200);
            ::tcsetattr(d->line.ende.slaveFd, TCSANOW, &tio);
        }
    }

    d->line.readNotifier = new QSocketNotifier(d->line.ende.masterFd, QSocketNotifier::Read, this);
    connect(d->line.readNotifier, &QSocketNotifier::activated, this, [this] { pump(); });
    d->line.writeNotifier = new QSocketNotifier(d->line.ende.masterFd, QSocketNotifier::Write, this);
    // Stays off until writeOut() has bytes left over.
    d->line.writeNotifier->setEnabled(false);
    connect(d->line.writeNotifier, &QSocketNotifier::activated, this, [this] { writeOut(d->line); });
    // The tap only sends; it gets no read notifier, and pump() reads just the line.
    if (d->tap.ende.masterFd >= 0) {
        d->tap.writeNotifier = new QSocketNotifier(d->tap.ende.masterFd, QSocketNotifier::Write, this);
        d->tap.writeNotifier->setEnabled(false);
        connect(d->tap.writeNotifier, &QSocketNotifier::activated, this, [this] { writeOut(d->tap); });
    }

    if (config.fallingTargets) {
        addLog(QStringLiteral("falling-target controller on %1 -> %2, 19200 baud, KS 1-3 on controller 1, KS 4-6 on controller 2")
                   .arg(d->line.ende.link, d->line.ende.pty));
        return true;
    }
    QString units;
    for (const Unit& u : d->units)
        units += QStringLiteral(" %1%2").arg(u.address).arg(u.zuzod ? QStringLiteral("z") : QString());
    addLog(QStringLiteral("target-bus simulator on %1 -> %2, units%3%4%5")
               .arg(d->line.ende.link, d->line.ende.pty, units, config.modem ? QStringLiteral(", modem") : QString(),
                    d->tap.ende.link.isEmpty() ? QString() : QStringLiteral(", tap %1").arg(d->tap.ende.link)));
    return true;
}

void Simulator::stop()
{
    // Only the ports are closed. Units, log and counts stay readable until the next start().
    closePort(d->line);
    closePort(d->tap);
}

bool Simulator::isRunning() const { return d->line.ende.masterFd >= 0; }
QString Simulator::slavePath() const { return d->line.ende.link; }
QString Simulator::tapPath() const { return d->tap.ende.link; }
QString Simulator::lastError() const { return d->error; }
const Config& Simulator::config() const { return d->cfg; }

int Simulator::pump()
{
    if (d->line.ende.masterFd < 0)
        return 0;
    int total = 0;
    char buf[4096];
    // Reads until nothing more comes; an interrupted call is repeated, and any other error ends
    // the loop like an empty line. The total read is returned, so a caller can also drive the
    // simulator without the notifier.
    for (;;) {
        const ssize_t n = ::read(d->line.ende.masterFd, buf, sizeof buf);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            break;
        total += int(n);
        const QByteArray bytes(buf, int(n));
        // Copied before it is handled, so the tap shows each request ahead of its answer.
        tap(bytes);
        if (d->cfg.fallingTargets) {
            fallingFeed(bytes);
            continue;
        }
        const QList<Telegram> telegrams = d->parser.feed(bytes);
        // The errors of a chunk are logged ahead of its telegrams, whatever their order on the
        // line was.
        for (const QString& e : d->parser.takeErrors())
            addLog(QStringLiteral("RX error: ") + e);
        for (const Telegram& t : telegrams)
            handle(t);
    }
    // Another try for output that was held back, useful when pump() is called without an event
    // loop.
    writeOut(d->line);
    return total;
}

void Simulator::writeLine(const QByteArray& bytes)
{
    // Everything sent on the line comes through here, which is what makes the tap complete for
    // that direction. New bytes go behind those still waiting, so replies keep their order.
    tap(bytes);
    d->line.out += bytes;
    writeOut(d->line);
}

void Simulator::tap(const QByteArray& bytes)
{
    if (d->tap.ende.masterFd < 0)
        return;
    // Nobody may be listening: keep a bounded backlog and drop beyond it.
    if (d->tap.out.size() > 65536) {
        // Logged once for each start(), however often the backlog fills up. The limit is tested
        // before appending, so the backlog can pass it by one chunk.
        if (!d->tapOverflowLogged)
            addLog(QStringLiteral("tap: nobody reads, bytes dropped"));
        d->tapOverflowLogged = true;
        return;
    }
    d->tap.out += bytes;
    writeOut(d->tap);
}

void Simulator::addLog(const QString& line)
{
    const QString stamped = QTime::currentTime().toString(QStringLiteral("HH:mm:ss.zzz ")) + line;
    d->log << stamped;
    if (d->log.size() > kLogLimit)
        d->log.erase(d->log.begin(), d->log.begin() + (d->log.size() - kLogLimit));
    if (d->cfg.echoLog) {
        std::fprintf(stdout, "%s\n", stamped.toLocal8Bit().constData());
        // Flushed line by line, so a program reading the output through a pipe sees each line at
        // once.
        std::fflush(stdout);
    }
    emit logLine(stamped);
}

Simulator::Unit* Simulator::unit(int address)
{
    // With an address listed twice the first unit wins. The pointer leads into the vector and
    // holds until start() builds the units anew.
    for (Unit& u : d->units)
        if (u.address == address)
            return &u;
    return nullptr;
}

const Simulator::Unit* Simulator::unit(int address) const
{
    for (const Unit& u : d->units)
        if (u.address == address)
            return &u;
    return nullptr;
}

// ---- the units --------------------------------------------------------------------------

void Simulator::handle(const Telegram& t)
{
    const QString name = telegramName(t.bytes);
    // Counted before anything is decided, so telegrams to silent or absent units are included.
    d->rx[name] += 1;
    addLog(QStringLiteral("RX %1 a=%2 [%3]").arg(name).arg(t.address()).arg(hex(t.bytes)));

    // Commands are a broadcast, and no unit answers them.
    if (t.address() == 0) {
        command(t);
        return;
    }
    if (t.address() == 255) {
        if (!d->cfg.modem)
            return;
        // The modem echoes the control mode it was given.
        QByteArray r;
        r.append(char(0x3C)).append(char(0xFF)).append(char(0x00)).append(t.bytes.at(3));
        r.append(char(checkByte(r)));
        d->tx[QStringLiteral("ModemReply")] += 1;
        addLog(QStringLiteral("TX ModemReply a=255 [%1]").arg(hex(r)));
        writeLine(r);
        return;
    }
    Unit* u = unit(t.address());
    // Nobody at this address: the line stays quiet, as with a unit that isn't there.
    if (!u)
        return;
    const int type = t.control() & 7;
    // The low three bits are the type and bit 3 the toggle: control 0x0F is type 7 with toggle 1.
    const int toggle = (t.control() >> 3) & 1;
    if (type == 3) {
        // Init: the unit is (re)introduced and waits for its configuration again.
        u->cfgDone = false;
        u->zuzodCfgDone = false;
        if (u->remoteOff)
            addLog(QStringLiteral("   unit %1 back in remote operation").arg(u->address));
        u->remoteOff = false;
        u->lastToggle = -1;
    } else if (toggle == u->lastToggle) {
        addLog(QStringLiteral("   unit %1: repeated telegram (toggle %2)").arg(u->address).arg(toggle));
    }
    // Noted before the silent check, so a silent unit keeps track too. reply() derives the toggle
    // it hands back from this value, so it has to be set by then.
    u->lastToggle = toggle;
    // An Init has already cleared remoteOff by now, so that telegram is answered unless the unit
    // is silent.
    if (u->remoteOff || u->silent)
        return;
    if (type == 7) {
        // The eight bytes between the control byte and the check byte. hitNumber() reads the third
        // of them.
        u->cfg = t.bytes.mid(3, 8);
        u->cfgDone = true;
        addLog(QStringLiteral("   unit %1 configured [%2]").arg(u->address).arg(hex(u->cfg)));
    } else if (type == 4) {
        u->zuzodCfg = t.bytes.mid(3, 8);
        u->zuzodCfgDone = true;
        addLog(QStringLiteral("   unit %1 Zuzod configured [%2]").arg(u->address).arg(hex(u->zuzodCfg)));
    }
    // Every type other than NOP gets a bare acknowledge, those without an effect here included.
    if (type != 0) {
        reply(*u, kAck, {}, QStringLiteral("ACK"));
        return;
    }
    // Waiting Zuzod hits go ahead of the status, one for each NOP; the status returns once the
    // queue is empty.
    if (u->zuzod && !u->zuzodHits.empty()) {
        const Unit::ZHit h = u->zuzodHits.front();
        u->zuzodHits.pop_front();
        QByteArray p;
        // The result comes first, then x and y with 16 bits each, high byte first; negative values
        // are in two's complement, so -300 goes out as FE D4.
        p.append(char(h.result)).append(char((h.x >> 8) & 0xFF)).append(char(h.x & 0xFF));
        p.append(char((h.y >> 8) & 0xFF)).append(char(h.y & 0xFF));
        reply(*u, kZuzodHit, p, QStringLiteral("ZuzodHit"));
        return;
    }
    QByteArray p;
    // Each kind extends the one before: three bytes for the old status, a fourth with the time
    // until the hit for the new one, a fifth with the friend hits for XXL.
    p.append(char(u->hits & 63)).append(char(0x03)).append(char(u->errors));
    if (u->kind == StatusKind::Old) {
        reply(*u, kOldStatus, p, QStringLiteral("OldStatus"));
        return;
    }
    p.append(char(u->timeUntilHit));
    if (u->kind == StatusKind::New) {
        reply(*u, kNewStatus, p, QStringLiteral("NewStatus"));
        return;
    }
    p.append(char(u->friendHits & 63));
    reply(*u, kXxlStatus, p, QStringLiteral("XXLStatus"));
}

void Simulator::reply(Unit& u, uint8_t type, const QByteArray& payload, const QString& name)
{
    std::optional<Fault> fault;
    // Takes the oldest fault meant for this unit or for any, and leaves the others queued in
    // order. One reply uses up one fault.
    for (auto it = d->faults.begin(); it != d->faults.end(); ++it)
        if (it->address == 0 || it->address == u.address) {
            fault = it->fault;
            d->faults.erase(it);
            break;
        }
    // The type sits in bits 1 to 3, the exposure in bits 4 and 5. A new status (6) from a raised
    // unit (0x10) that wants its configuration (0x01) and last saw toggle 0 (0x40) gives 0x57.
    uint8_t status = uint8_t(type | (u.exposure << 4));
    if (u.wantsConfig())
        status |= 1;
    // The unit hands back the toggle the master is to use next.
    if (u.lastToggle == 0)
        status |= 0x40;
    // Puts a type in the status that is none of the five reply types. It happens before the check
    // byte is made, so the frame still checks out.
    if (fault == Fault::NoLength)
        status = uint8_t((status & ~0x0E) | 0x0A);
    // Leaves before the count and the TX line, so sentCount() does not include this reply.
    if (fault == Fault::Silent) {
        addLog(QStringLiteral("   unit %1 stays silent fault=silent").arg(u.address));
        return;
    }
    QByteArray r;
    r.append(char(0x3C)).append(char(fault == Fault::Address ? (u.address + 1) & 0xFF : u.address));
    r.append(char(status)).append(payload);
    // Computed after the address and status were changed, so those faults arrive with a matching
    // check byte. CheckByte and Cut have to come afterwards, or they would be covered up.
    r.append(char(checkByte(r)));
    if (fault == Fault::CheckByte)
        r[r.size() - 1] = char(uint8_t(r.at(r.size() - 1)) ^ 0x01);
    if (fault == Fault::Cut)
        r.truncate(r.size() / 2);
    d->tx[name] += 1;
    addLog(QStringLiteral("TX %1 a=%2 [%3]%4")
               .arg(name)
               .arg(u.address)
               .arg(hex(r), fault ? QStringLiteral(" fault=") + faultName(*fault) : QString()));
    writeLine(r);
}

void Simulator::command(const Telegram& t)
{
    // Byte 11 holds the group in its two top bits and the code in the other six; bytes 3 to 10 are
    // one bit for each of the group's 64 addresses.
    const auto b11 = uint8_t(t.bytes.at(11));
    const int group = b11 >> 6;
    const int code = b11 & 0x3F;
    const int counter = t.control() & 0xF0;
    QList<int> addresses;
    for (int i = 0; i < 8; ++i)
        for (int k = 0; k < 8; ++k)
            if (uint8_t(t.bytes.at(3 + i)) & (1 << k))
                addresses << 64 * group + 8 * i + k + 1;
    QStringList texts;
    for (int a : addresses)
        texts << QString::number(a);
    // The counter is the high half of the control byte. A repeat is marked in the log but carried
    // out like the first.
    const bool repeat = counter == d->lastCommandCounter;
    d->lastCommandCounter = counter;
    addLog(QStringLiteral("   %1 group %2 for %3%4")
               .arg(commandName(code))
               .arg(group)
               .arg(texts.join(QLatin1Char(' ')), repeat ? QStringLiteral(" (repeat)") : QString()));
    // Every command is applied each time it comes: applying it again changes nothing.
    for (int a : addresses) {
        Unit* u = unit(a);
        // A unit taken out of remote operation ignores all commands until an Init brings it back.
        if (!u || u->remoteOff)
            continue;
        switch (code) {
        case 1: u->exposure = 0; break;
        case 2:
        case 6: {
            const uint8_t e = code == 2 ? 1 : 3;
            // Only a real change starts a new exposure. A repeated Up must not clear the hits and
            // the time already recorded, while going from foe to friend does start afresh.
            if (u->exposure != e) {
                u->exposure = e;
                u->hitsThisExposure = 0;
                u->timeUntilHit = 0;
                u->raisedAtMs = d->clock.elapsed();
            }
            break;
        }
        case 9: u->errors = 0; break;
        case 0x10:
            u->remoteOff = true;
            // Leaving remote operation lowers the unit as well, and it can't be raised again by
            // command before the next Init.
            u->exposure = 0;
            break;
        case 0x20:
            u->hits = 0;
            u->friendHits = 0;
            break;
        default: break;
        }
    }
}

bool Simulator::hit(int address, int count)
{
    Unit* u = unit(address);
    if (!u)
        return false;
    // The counter wraps at 64, as the status sends six bits: 62 and 3 more give 1. It also counts
    // while the unit is down, but then no time is taken and nothing falls.
    u->hits = (u->hits + count) & 63;
    if (u->exposure != 0) {
        // Only the first hit of an exposure sets the time. It is in tenths of a second and stops
        // at 255 to fit its byte: 1240 ms gives 12, and anything from 25.5 s on gives 255.
        if (u->hitsThisExposure == 0)
            u->timeUntilHit = uint8_t(std::min<qint64>(255, (d->clock.elapsed() - u->raisedAtMs) / 100));
        u->hitsThisExposure += count;
        // The unit falls when it has taken the hits it was configured to take.
        if (u->hitNumber() > 0 && u->hitsThisExposure >= u->hitNumber())
            u->exposure = 0;
    }
    addLog(QStringLiteral("   unit %1 hit %2x, counter %3").arg(address).arg(count).arg(u->hits));
    return true;
}

bool Simulator::friendHit(int address, int count)
{
    Unit* u = unit(address);
    if (!u)
        return false;
    // Friend hits neither take the time nor make the unit fall, and only the XXL status carries
    // them.
    u->friendHits = (u->friendHits + count) & 63;
    addLog(QStringLiteral("   unit %1 friend hit %2x, counter %3").arg(address).arg(count).arg(u->friendHits));
    return true;
}

bool Simulator::zuzodHit(int address, int x, int y, int result)
{
    Unit* u = unit(address);
    if (!u || !u->zuzod)
        return false;
    // Held until a NOP fetches it; the ordinary hit counter is not touched.
    u->zuzodHits.push_back({x, y, result & 0xFF});
    addLog(QStringLiteral("   unit %1 Zuzod hit x=%2 y=%3 result %4").arg(address).arg(x).arg(y).arg(result));
    return true;
}

bool Simulator::setSilent(int address, bool silent)
{
    Unit* u = unit(address);
    if (!u)
        return false;
    // Only replies are held back. The unit still follows commands and can be hit.
    u->silent = silent;
    addLog(QStringLiteral("   unit %1 %2").arg(address).arg(silent ? QStringLiteral("silent") : QStringLiteral("talking")));
    return true;
}

bool Simulator::setKind(int address, StatusKind kind)
{
    Unit* u = unit(address);
    if (!u)
        return false;
    u->kind = kind;
    return true;
}

void Simulator::injectFault(Fault f, int count, int address)
{
    // One entry for each reply to be spoiled, so a count of 3 affects the next three matching
    // replies.
    for (int i = 0; i < count; ++i)
        d->faults.push_back({f, address});
}

int Simulator::pendingFaults() const { return int(d->faults.size()); }

void Simulator::randomHit()
{
    std::vector<Unit*> raised;
    for (Unit& u : d->units)
        if (u.exposure != 0 && !u.remoteOff)
            raised.push_back(&u);
    // Has to return here, because a random index needs at least one unit to choose from.
    if (raised.empty())
        return;
    Unit* u = raised[QRandomGenerator::global()->bounded(int(raised.size()))];
    if (u->exposure == 3)
        friendHit(u->address);
    else
        hit(u->address);
}

int Simulator::exposure(int address) const
{
    const Unit* u = unit(address);
    // -1 marks an unknown address, as 0 already means down.
    return u ? u->exposure : -1;
}

int Simulator::hitCounter(int address) const
{
    const Unit* u = unit(address);
    return u ? u->hits : -1;
}

bool Simulator::configured(int address) const
{
    const Unit* u = unit(address);
    return u && !u->wantsConfig();
}

bool Simulator::remoteOff(int address) const
{
    const Unit* u = unit(address);
    return u && u->remoteOff;
}

QByteArray Simulator::cfgData(int address) const
{
    const Unit* u = unit(address);
    return u ? u->cfg : QByteArray();
}

QByteArray Simulator::zuzodData(int address) const
{
    const Unit* u = unit(address);
    return u ? u->zuzodCfg : QByteArray();
}

QString Simulator::statusLine() const
{
    QStringList parts;
    if (d->cfg.fallingTargets) {
        for (int ks = 1; ks <= 6; ++ks)
            parts << QStringLiteral("KS %1 %2").arg(ks).arg(d->ks[ks] == 1 ? QStringLiteral("up") : d->ks[ks] == 0 ? QStringLiteral("down") : QStringLiteral("?"));
        return QStringLiteral("status: %1 falling targets [%2], %3 commands received")
            .arg(d->line.ende.link, parts.join(QStringLiteral(", ")))
            .arg(d->ksCommands.size());
    }
    for (const Unit& u : d->units)
        parts << QStringLiteral("%1:%2%3%4 hits %5/%6%7")
                     .arg(u.address)
                     .arg(u.exposure == 1 ? QStringLiteral("up") : u.exposure == 3 ? QStringLiteral("friend") : QStringLiteral("down"))
                     .arg(u.wantsConfig() ? QStringLiteral(" unconfigured") : QString())
                     .arg(u.silent ? QStringLiteral(" silent") : u.remoteOff ? QStringLiteral(" remote-off") : QString())
                     .arg(u.hits)
                     .arg(u.friendHits)
                     .arg(u.zuzod ? QStringLiteral(" zuzod") : QString());
    return QStringLiteral("status: %1 units [%2] pending faults %3 receive errors %4")
        .arg(d->line.ende.link, parts.join(QStringLiteral(", ")))
        .arg(d->faults.size())
        .arg(d->parser.errorCount());
}

// ---- the falling-target controller -------------------------------------------------------

void Simulator::fallingFeed(const QByteArray& bytes)
{
    // A reference to the stored buffer, so a command cut off at the end of one read is completed
    // by the next.
    QByteArray& in = d->ksIn;
    in += bytes;
    for (;;) {
        const qsizetype start = in.indexOf(char(0xC3));
        if (start < 0) {
            if (!in.isEmpty())
                addLog(QStringLiteral("RX error: stray bytes [%1]").arg(hex(in)));
            in.clear();
            return;
        }
        if (start > 0) {
            addLog(QStringLiteral("RX error: stray bytes [%1]").arg(hex(in.left(start))));
            in.remove(0, start);
        }
        // A command has five bytes: 0xC3, controller, code, pulse and check byte.
        if (in.size() < 5)
            return;
        const QByteArray t = in.left(5);
        if (checkByte(t.left(4)) != uint8_t(t.at(4))) {
            addLog(QStringLiteral("RX error: wrong check byte in [%1]").arg(hex(t)));
            // Drops just the start byte, so a command that begins inside the broken one is still
            // found.
            in.remove(0, 1);
            continue;
        }
        in.remove(0, 5);
        fallingCommand(t);
    }
}

void Simulator::fallingCommand(const QByteArray& t)
{
    const auto controller = uint8_t(t.at(1));
    const auto code = uint8_t(t.at(2));
    const auto pulse = uint8_t(t.at(3));
    // Recorded before the controller and code are looked at, so commands() also lists those that
    // match no target.
    d->ksCommands << t;
    d->rx[QStringLiteral("KsCommand")] += 1;
    if ((controller != 1 && controller != 2) || code < 0x81 || code > 0x86) {
        addLog(QStringLiteral("RX KsCommand [%1]").arg(hex(t)));
        addLog(QStringLiteral("   no falling target for controller %1 command %2").arg(controller).arg(code, 2, 16, QLatin1Char('0')));
        return;
    }
    // Each controller has three targets with two codes each, odd codes for up and even ones for
    // down. Controller 2 with 0x84 gives 3 + 1 + 1 = KS 5, down.
    const int ks = 3 * (controller - 1) + (code - 0x81) / 2 + 1;
    const bool up = (code - 0x81) % 2 == 0;
    addLog(QStringLiteral("RX KsCommand [%1] KS %2 %3 pulse %4").arg(hex(t)).arg(ks).arg(up ? QStringLiteral("up") : QStringLiteral("down")).arg(pulse));
    // Only a movement is reported: the lane that drives the target repeats the mirrored
    // command, and the repeat moves nothing.
    if (d->ks[ks] == (up ? 1 : 0)) {
        addLog(QStringLiteral("   KS %1 is %2 already: nothing to mirror").arg(ks).arg(up ? QStringLiteral("up") : QStringLiteral("down")));
        return;
    }
    // Starting from -1, the first command to a target counts as a movement and is mirrored
    // whichever way it goes.
    d->ks[ks] = up ? 1 : 0;
    QByteArray m;
    // The mirrored code is not the one received: it numbers all six targets in one row, so KS 5
    // down, received as 0x84, goes out as 0x8A. The pulse is passed on unchanged.
    m.append(char(0xC3)).append(char(0xFF)).append(char(mirrorCode(ks, up))).append(char(pulse));
    sendFalling(QStringLiteral("Mirror"), m, QStringLiteral("KS %1 %2").arg(ks).arg(up ? QStringLiteral("raised") : QStringLiteral("lowered")));
}

void Simulator::sendFalling(const QString& name, QByteArray bytes, const QString& detail)
{
    // Callers hand in the telegram without its check byte; the array is passed by value, so theirs
    // stays as it was.
    bytes.append(char(checkByte(bytes)));
    d->tx[name] += 1;
    addLog(QStringLiteral("TX %1 [%2] %3").arg(name, hex(bytes), detail));
    writeLine(bytes);
}

bool Simulator::mirror(int ks, bool up)
{
    const uint8_t c = mirrorCode(ks, up);
    if (c == 0)
        return false;
    // The new position is kept, so a command that repeats it is not mirrored again. Unlike
    // fallingCommand(), this sends even if the target is already there.
    d->ks[ks] = up ? 1 : 0;
    QByteArray m;
    m.append(char(0xC3)).append(char(0xFF)).append(char(c)).append(char(8));
    sendFalling(QStringLiteral("Mirror"), m,
                QStringLiteral("KS %1 %2 by another device").arg(ks).arg(up ? QStringLiteral("raised") : QStringLiteral("lowered")));
    return true;
}

bool Simulator::remote(int lane, Remote command)
{
    if (lane < 1 || lane > 99)
        return false;
    QByteArray r;
    // The enum's value is itself the command byte, so the values of Remote are part of the
    // telegram format.
    r.append(char(0x3C)).append(char(0xFB)).append(char(laneByte(lane))).append(char(uint8_t(command)));
    const char* what = command == Remote::Left    ? "running target left"
                       : command == Remote::Right ? "running target right"
                       : command == Remote::Stand ? "running target stands"
                                                  : "shut down";
    sendFalling(QStringLiteral("Remote"), r, QStringLiteral("lane %1 %2").arg(lane).arg(QLatin1String(what)));
    return true;
}

void Simulator::sendRaw(const QByteArray& bytes)
{
    // The bytes go out as given, with no check byte added and no pending fault used up, so
    // malformed telegrams can be sent too.
    d->tx[QStringLiteral("Raw")] += 1;
    addLog(QStringLiteral("TX Raw [%1]").arg(hex(bytes)));
    writeLine(bytes);
}

int Simulator::fallingTarget(int ks) const
{
    // -1 stands both for a number outside 1 to 6 and for a target whose position is not known yet.
    return ks >= 1 && ks <= 6 ? d->ks[ks] : -1;
}

QList<QByteArray> Simulator::commands() const { return d->ksCommands; }

QStringList Simulator::log() const { return d->log; }
void Simulator::clearLog() { d->log.clear(); }
// A name that has not occurred yet gives 0.
int Simulator::receivedCount(const QString& name) const { return d->rx.value(name); }
int Simulator::sentCount(const QString& name) const { return d->tx.value(name); }
int Simulator::errorCount() const { return d->parser.errorCount(); }

} // namespace bussim
