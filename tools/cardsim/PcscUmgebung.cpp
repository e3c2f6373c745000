/*
 * Brings up pcscd and the card simulator as child processes and drives the simulator through its
 * standard input and output. Starten goes in a fixed order: check that the socket is free, pick a
 * port, write the reader configuration, start the daemon, wait until its socket answers, then
 * start the simulator on the same port and wait for its ready line. The simulator's output gathers
 * in simAusgabe_, which Karte searches for the answer to its command and KartenLog returns as the
 * log. Stoppen ends the simulator before the daemon and also cleans up after a start that failed
 * halfway.
 */
#include "cardsim/PcscUmgebung.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QThread>

#include <netinet/in.h>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <csignal>
#include <cstring>

namespace cardsim {

namespace {

// A TCP port on the loopback that nobody uses now.
uint16_t freierPort()
{
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return 0;
    // The port stays 0 in the address, which lets the kernel choose a free one; getsockname then
    // tells which. A return of 0 means that none was found.
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t l = sizeof a;
    uint16_t port = 0;
    if (::bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0
        && ::getsockname(fd, reinterpret_cast<sockaddr*>(&a), &l) == 0)
        port = ntohs(a.sin_port);
    ::close(fd);
    return port;
}

// A child started here ends with the process that started it, even when that one crashes:
// no daemon is left holding the fixed socket.
std::unique_ptr<QProcess> kind()
{
    auto p = std::make_unique<QProcess>();
    // Runs in the child between fork and exec, so it may do no more than a plain system call. The
    // setting outlasts the exec and thus holds for the started program.
    p->setChildProcessModifier([] { ::prctl(PR_SET_PDEATHSIG, SIGTERM); });
    return p;
}

// Accepts an empty pointer and leaves one behind, so a second call does nothing.
void beenden(std::unique_ptr<QProcess>& p)
{
    if (!p)
        return;
    if (p->state() != QProcess::NotRunning) {
        // By its own id: terminate, then kill when it does not end in time.
        p->terminate();
        if (!p->waitForFinished(5000)) {
            p->kill();
            p->waitForFinished(5000);
        }
    }
    p.reset();
}

} // namespace

PcscUmgebung::PcscUmgebung(QString simProgramm) : simProgramm_(std::move(simProgramm)) {}

PcscUmgebung::~PcscUmgebung()
{
    // Runs before the members are destroyed, so the children end while dir_ with their
    // configuration and log still exists.
    Stoppen();
}

bool PcscUmgebung::SocketBelegt()
{
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return false;
    sockaddr_un a{};
    a.sun_family = AF_UNIX;
    std::strncpy(a.sun_path, Socket, sizeof a.sun_path - 1);
    // Connecting asks for a live listener. A socket file left by a daemon that is gone refuses the
    // connection and counts as free.
    const bool belegt = ::connect(fd, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0;
    ::close(fd);
    return belegt;
}

// Both pointers are written without a check and must be valid. Once the daemon has been launched,
// each failure goes through Stoppen, so a false return leaves no child running. After success the
// card is not inserted yet: that takes Karte("insert").
bool PcscUmgebung::Starten(QString* grund, bool* belegt)
{
    *belegt = false;
    if (SocketBelegt()) {
        *belegt = true;
        *grund = QStringLiteral("another pcscd holds %1 (one card stack at a time)").arg(QLatin1String(Socket));
        return false;
    }
    if (!QFile::exists(QStringLiteral("/usr/sbin/pcscd")) || !QFile::exists(QStringLiteral("/usr/lib/pcsc/drivers/serial/libifdvpcd.so"))) {
        *grund = QStringLiteral("pcscd or the vpcd driver is not installed");
        return false;
    }
    port_ = freierPort();
    if (port_ == 0) {
        *grund = QStringLiteral("no free port");
        return false;
    }
    const QString konf = dir_.path() + QStringLiteral("/reader.conf.d");
    QDir().mkpath(konf);
    QFile f(konf + QStringLiteral("/vpcd"));
    if (!f.open(QIODevice::WriteOnly)) {
        *grund = QStringLiteral("cannot write the reader configuration");
        return false;
    }
    // One arg call fills both places marked %1. With port 40000 the lines read /dev/null:40000 and
    // CHANNELID 40000, so the driver listens where the simulator will connect.
    f.write(QStringLiteral("FRIENDLYNAME \"Virtual PCD\"\nDEVICENAME /dev/null:%1\n"
                           "LIBPATH /usr/lib/pcsc/drivers/serial/libifdvpcd.so\nCHANNELID %1\n")
                .arg(port_)
                .toLatin1());
    // Closing writes out the buffered text; the daemon started next must find the file complete.
    f.close();

    daemon_ = kind();
    daemon_->setProcessChannelMode(QProcess::MergedChannels);
    // A file instead of a pipe needs nobody to read it while the daemon runs, and DaemonLog can
    // still open it after the daemon has ended.
    daemon_->setStandardOutputFile(dir_.path() + QStringLiteral("/pcscd.log"));
    daemon_->start(QStringLiteral("/usr/sbin/pcscd"), {QStringLiteral("-f"), QStringLiteral("-c"), konf});
    if (!daemon_->waitForStarted(5000)) {
        *grund = QStringLiteral("pcscd does not start");
        Stoppen();
        return false;
    }
    // A started process does not accept clients at once, so the socket is tried every 20 ms until
    // it answers.
    const QDeadlineTimer frist(15000);
    while (!SocketBelegt()) {
        if (daemon_->state() == QProcess::NotRunning) {
            const QString log = DaemonLog();
            // Two stacks started at the same moment: the other one has the socket.
            *belegt = log.contains(QStringLiteral("already")) || SocketBelegt();
            *grund = QStringLiteral("pcscd ended: ") + log.right(400);
            Stoppen();
            return false;
        }
        if (frist.hasExpired()) {
            *grund = QStringLiteral("pcscd does not answer: ") + DaemonLog().right(400);
            Stoppen();
            return false;
        }
        QThread::msleep(20);
    }

    sim_ = kind();
    sim_->setProcessChannelMode(QProcess::MergedChannels);
    sim_->start(simProgramm_, {QStringLiteral("--port"), QString::number(port_)});
    if (!sim_->waitForStarted(5000)) {
        *grund = QStringLiteral("cannot start ") + simProgramm_;
        Stoppen();
        return false;
    }
    const QDeadlineTimer simFrist(10000);
    // The simulator prints "ready port N" once its options are accepted and just before it begins
    // to read commands.
    while (!simAusgabe_.contains("ready")) {
        sim_->waitForReadyRead(200);
        if (simFrist.hasExpired() || sim_->state() == QProcess::NotRunning) {
            *grund = QStringLiteral("the card simulator does not start: ") + QString::fromLocal8Bit(simAusgabe_);
            Stoppen();
            return false;
        }
        simAusgabe_ += sim_->readAll();
    }
    return true;
}

void PcscUmgebung::Stoppen()
{
    // On "quit" the simulator leaves its main function, which closes the connection to the driver,
    // so the card is removed while the daemon still runs. If nothing reacts, the waits add up: 2 s
    // here and up to 10 s for each child, 22 s together.
    if (sim_ && sim_->state() == QProcess::Running) {
        sim_->write("quit\n");
        sim_->waitForFinished(2000);
    }
    beenden(sim_);
    beenden(daemon_);
}

bool PcscUmgebung::Karte(const QString& befehl, QString* antwort)
{
    // Without a running simulator the call fails at once and leaves *antwort untouched.
    if (!sim_ || sim_->state() != QProcess::Running)
        return false;
    simAusgabe_ += sim_->readAll();
    // Only output from this position on counts as the answer. Otherwise a second "insert" would be
    // satisfied by the "ok insert" of the first.
    const qsizetype ab = simAusgabe_.size();
    sim_->write(befehl.toUtf8() + '\n');
    sim_->waitForBytesWritten(2000);
    // The simulator repeats a command in its answer but leaves out the PIN, so "pin 1234" is
    // answered by "ok pin".
    const QString gezeigt = befehl.startsWith(QStringLiteral("pin")) ? QStringLiteral("pin") : befehl;
    // The line end belongs to the search: without it "load a" would accept "ok load ab". An error
    // goes on with a colon and the reason, so that pattern has no line end.
    const QByteArray ok = "ok " + gezeigt.toUtf8() + '\n';
    const QByteArray fehler = "error " + gezeigt.toUtf8();
    const QDeadlineTimer frist(10000);
    for (;;) {
        // Taken anew from the same position on each turn, so an answer that arrives in two pieces
        // is still found.
        const QByteArray neu = simAusgabe_.mid(ab);
        if (neu.contains(ok))
            return true;
        if (neu.contains(fehler) || frist.hasExpired() || sim_->state() != QProcess::Running) {
            // Holds everything printed since the command, log lines included, and not just the
            // error line. After a timeout it may be empty.
            if (antwort)
                *antwort = QString::fromLocal8Bit(neu);
            return false;
        }
        // Keeps the lane's event loop running as well (the card answers the daemon on its own).
        QCoreApplication::processEvents();
        sim_->waitForReadyRead(50);
        simAusgabe_ += sim_->readAll();
    }
}

QString PcscUmgebung::KartenLog()
{
    // A command's answer comes after every line logged before it: one round trip brings
    // them all.
    if (sim_ && sim_->state() == QProcess::Running)
        Karte(QStringLiteral("log"));
    // Stoppen does not clear the collected output, so what was read before can still be fetched
    // afterwards.
    return QString::fromLocal8Bit(simAusgabe_);
}

QString PcscUmgebung::DaemonLog() const
{
    QFile f(dir_.path() + QStringLiteral("/pcscd.log"));
    // A missing file, as before the first start, gives an empty log and no error.
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return QString::fromLocal8Bit(f.readAll());
}

} // namespace cardsim
