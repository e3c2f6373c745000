#pragma once
// Target-bus simulator: the far end of the lane's target bus. It opens a pseudo-terminal,
// publishes the slave side as <dir>/COM<n>, frames what the bus master sends by the
// telegram length tables, and answers as pop-up target units (and optionally a radio
// modem at address 255) would. In its other mode it is the controller of six falling
// targets on the same framing (see the falling-target section below).
//
// It is written from the telegram tables on its own (its own check byte, no lane code), so
// that the lane's bus master can be tested end to end against an independent
// implementation.
//
// Optionally a second pseudo-terminal (the tap, <dir>/COM<tap>) carries a copy of every
// byte on the line in both directions, as a listener on a multi-drop bus hears it.
//
// Use inside a test process: create a Simulator, start() it, open slavePath() with the
// lane's serial port; it answers from the event loop (a socket notifier on the pty
// master). Without an event loop call pump().
#include <QByteArray>
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <memory>

namespace bussim {

// A fault the simulator puts into its next reply (or replies).
enum class Fault {
    Silent,     // no reply at all
    CheckByte,  // the check byte off by one bit
    Address,    // the reply carries another address than the one polled
    NoLength,   // a status type that has no length (status And 0x0E = 10)
    Cut,        // the reply stops after its first half
};

// Fault by its command name ("silent", "checkbyte", "address", "nolength", "cut").
bool faultFromName(const QString& name, Fault* out);
QString faultName(Fault f);
QStringList faultNames();

// The status reply a unit sends to a plain poll.
enum class StatusKind { Old, New, Xxl };
bool statusKindFromName(const QString& name, StatusKind* out);  // "old", "new", "xxl"

struct Config {
    QString dir;                   // folder for the COM<n> symlinks (created when missing)
    int comNumber = 1;             // the line: COM<n>
    int tapNumber = 0;             // a listener's copy of the line: COM<tap>; 0 none
    QList<int> addresses{1, 2};    // target units
    QList<int> zuzodAddresses;     // units among them with a Zuzod hit-location module
    bool modem = false;            // a radio modem answers at address 255
    StatusKind kind = StatusKind::New;
    bool echoLog = false;          // also print each log line to stdout (the program sets it)
    // Falling-target controller in place of the units: the line runs at 19200 baud and
    // carries five-byte command telegrams for KS 1 to 6 (see Simulator).
    bool fallingTargets = false;
};

// The check byte of the bus over the bytes: a register from 0 takes each byte's bits
// least significant first; feedback = bit xor register bit 7; shift left; xor 0x07 on
// feedback.
uint8_t checkByte(const QByteArray& bytes);

// Length of a telegram the bus master sends, from its address and control byte; 0 for a
// type that has no telegram.
int hostTelegramLength(uint8_t address, uint8_t control);

// One telegram from the bus master, framed and checked.
struct Telegram {
    QByteArray bytes;
    uint8_t address() const { return uint8_t(bytes.at(1)); }
    uint8_t control() const { return uint8_t(bytes.at(2)); }
};

// Receiver for the bus master's telegrams: takes bytes one at a time, frames each by its
// length, checks the check byte, and after a fault resynchronises on the next start byte
// (the bytes of a broken frame are searched again).
class Parser {
public:
    QList<Telegram> feed(const QByteArray& bytes);
    QStringList takeErrors();
    int errorCount() const { return errors_; }
    void reset();

private:
    void settle(QList<Telegram>& out);
    QByteArray buf_;
    int errors_ = 0;
    QStringList errorText_;
};

// ---- falling-target controller ----------------------------------------------------------
// The lane sends C3 <controller 1|2> <command> <pulse> <check>: command 0x81 + 2(k-1)
// raises the k-th target of the controller, 0x82 + 2(k-1) lowers it (KS 1 to 3 on
// controller 1, KS 4 to 6 on controller 2). A target that moves is reported to every lane
// as the mirrored command C3 FF <c> <pulse> <check>, c = 0x81 + 2(KS-1) (raised) or
// 0x82 + 2(KS-1) (lowered). Remote telegrams to a lane are 3C FB <lane as BCD> <command>
// <check>: 01 running target left, 02 right, 03 stands, 10 shut the lane down.
enum class Remote { Left = 0x01, Right = 0x02, Stand = 0x03, Shutdown = 0x10 };
bool remoteFromName(const QString& name, Remote* out);  // "left", "right", "stand", "shutdown"
// The mirrored-command code for KS 1 to 6 raised or lowered; 0 for another target.
uint8_t mirrorCode(int ks, bool up);
// The lane number as the remote telegram carries it (two decimal digits, 1 to 99).
uint8_t laneByte(int lane);

// Name of a host telegram ("NOP", "Init", "Cfg", "ZuzodCfg", "Command", "ModemInit",
// "Type<n>").
QString telegramName(const QByteArray& bytes);
// Name of a command code ("Down", "Up", ..., "Code<n>").
QString commandName(int code);

class Simulator : public QObject {
    Q_OBJECT
public:
    explicit Simulator(QObject* parent = nullptr);
    ~Simulator() override;

    // Opens the pty (and the tap) and publishes <dir>/COM<n>; an existing symlink there is
    // replaced, anything else is left alone and start fails.
    bool start(const Config& config);
    void stop();
    bool isRunning() const;
    QString slavePath() const;
    QString tapPath() const;
    QString lastError() const;
    const Config& config() const;

    // Reads every waiting byte and answers. The event loop calls it; without one call it
    // directly. Returns the bytes read.
    int pump();

    // ---- what happens at the units -------------------------------------------------------
    // Foe or friend hits on a unit (counted modulo 64); false for an unknown address.
    bool hit(int address, int count = 1);
    bool friendHit(int address, int count = 1);
    // A hit located by the unit's Zuzod module, reported in place of its next status.
    bool zuzodHit(int address, int x, int y, int result = 0);
    // A silent unit answers nothing until it is set talking again.
    bool setSilent(int address, bool silent);
    bool setKind(int address, StatusKind kind);
    // A fault for the next count replies (of one unit, or of any with address 0).
    void injectFault(Fault f, int count = 1, int address = 0);
    int pendingFaults() const;
    // Hits a raised unit at random (the demo).
    void randomHit();

    // ---- the falling-target controller (Config::fallingTargets) ---------------------------
    // KS (1 to 6) moved by another device: its state is set and the mirrored command goes
    // out to the lanes; false for another target.
    bool mirror(int ks, bool up);
    // A remote telegram for lane (1 to 99).
    bool remote(int lane, Remote command);
    // Bytes sent as they are (split or broken telegrams).
    void sendRaw(const QByteArray& bytes);
    // 1 up, 0 down, -1 never commanded.
    int fallingTarget(int ks) const;
    // Command telegrams received from the lane, in order.
    QList<QByteArray> commands() const;

    // ---- unit state as the bus master left it --------------------------------------------
    // 0 down, 1 up as foe, 3 up as friend; -1 for an unknown address.
    int exposure(int address) const;
    int hitCounter(int address) const;
    bool configured(int address) const;      // Cfg (and the Zuzod configuration) came
    bool remoteOff(int address) const;
    QByteArray cfgData(int address) const;   // bytes 3 to 10 of the last Cfg
    QByteArray zuzodData(int address) const; // bytes 3 to 10 of the last Zuzod configuration
    QString statusLine() const;

    // Log lines, each "HH:mm:ss.zzz " and then
    //   "RX <name> a=<address> [<hex bytes>]"   a telegram from the bus master
    //   "TX <name> a=<address> [<hex bytes>]"   a reply, " fault=<name>" when one was applied
    //   "RX error: <what>"                        a receive fault
    //   "   <detail>"                            what the units made of it
    // The newest 20000 lines are kept.
    QStringList log() const;
    void clearLog();
    int receivedCount(const QString& name) const;
    int sentCount(const QString& name) const;
    int errorCount() const;

signals:
    void logLine(const QString& line);

private:
    struct Impl;
    struct Unit;
    std::unique_ptr<Impl> d;
    void addLog(const QString& line);
    void handle(const Telegram& t);
    void fallingFeed(const QByteArray& bytes);
    void fallingCommand(const QByteArray& t);
    void sendFalling(const QString& name, QByteArray bytes, const QString& detail);
    void command(const Telegram& t);
    void reply(Unit& u, uint8_t type, const QByteArray& payload, const QString& name);
    void writeLine(const QByteArray& bytes);
    void tap(const QByteArray& bytes);
    Unit* unit(int address);
    const Unit* unit(int address) const;
};

} // namespace bussim
