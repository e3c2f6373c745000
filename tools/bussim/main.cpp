// rux-bussim: pop-up target units (and a radio modem) on a pseudo-terminal, or the
// controller of six falling targets.
//
//   rux-bussim --dir DIR --com 1 [--units 1,2] [--zuzod 2] [--modem] [--kind old|new|xxl]
//              [--tap 2] [--demo SECONDS]
//   rux-bussim --dir DIR --com 1 --falling
//
// With --falling the line runs at 19200 baud; each command telegram of a lane that moves a
// target is answered with its mirrored command. Commands: mirror KS up|down (another
// device moved the target) | remote LANE left|right|stand|shutdown | raw HEX... | status |
// help | quit.
//
// The lane opens DIR/COM<n> as its target-bus port. Commands on standard input, one per
// line: hit ADDR [N] | friendhit ADDR [N] | zuzod ADDR X Y [RESULT] | silent ADDR on|off |
// kind ADDR old|new|xxl | fault NAME [COUNT] [ADDR] | status | help | quit.
// Every telegram received and sent is logged to standard output with its bytes.
// Demo mode hits a raised unit at random every SECONDS.
// Without standard input (closed, /dev/null, a script) it runs until SIGTERM/SIGINT.
#include "bussim/BusSim.h"
#include "simpty/SimPty.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QSocketNotifier>
#include <QTimer>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <fcntl.h>
#include <unistd.h>

namespace {

volatile std::sig_atomic_t g_stop = 0;

void onSignal(int)
{
    g_stop = 1;
}

using simpty::ensureStandardDescriptors;
using simpty::say;

bool whole(const QString& text, int* out, int min, int max)
{
    bool ok = false;
    const int v = text.toInt(&ok);
    if (!ok || v < min || v > max)
        return false;
    *out = v;
    return true;
}

QList<int> addressList(const QString& text, bool* ok)
{
    QList<int> out;
    *ok = true;
    for (const QString& part : text.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        int a = 0;
        if (!whole(part.trimmed(), &a, 1, 254))
            *ok = false;
        else
            out << a;
    }
    return out;
}

const char* kHelp =
    "commands: hit ADDR [N] | friendhit ADDR [N] | zuzod ADDR X Y [RESULT] | silent ADDR on|off |\n"
    "          kind ADDR old|new|xxl | fault NAME [COUNT] [ADDR] | status | help | quit\n"
    "faults:   silent checkbyte address nolength cut";

const char* kFallingHelp =
    "commands: mirror KS up|down | remote LANE left|right|stand|shutdown | raw HEX... | status | help | quit";

// The falling-target controller's commands; returns false for quit.
bool fallingCommand(bussim::Simulator& sim, const QString& line)
{
    const QStringList w = line.simplified().split(QLatin1Char(' '), Qt::SkipEmptyParts);
    if (w.isEmpty() || w[0].startsWith(QLatin1Char('#')))
        return true;
    const QString c = w[0].toLower();
    int a = 0;
    bool done = true;
    if (c == QLatin1String("quit") || c == QLatin1String("exit"))
        return false;
    if (c == QLatin1String("mirror") && w.size() == 3 && whole(w[1], &a, 1, 6)
        && (w[2] == QLatin1String("up") || w[2] == QLatin1String("down"))) {
        done = sim.mirror(a, w[2] == QLatin1String("up"));
    } else if (c == QLatin1String("remote") && w.size() == 3 && whole(w[1], &a, 1, 99)) {
        bussim::Remote r;
        done = bussim::remoteFromName(w[2], &r) && sim.remote(a, r);
    } else if (c == QLatin1String("raw") && w.size() >= 2) {
        const QByteArray bytes = QByteArray::fromHex(w.mid(1).join(QString()).toLatin1());
        done = !bytes.isEmpty();
        if (done)
            sim.sendRaw(bytes);
    } else if (c == QLatin1String("status")) {
        say(sim.statusLine());
    } else if (c == QLatin1String("help")) {
        say(QString::fromLatin1(kFallingHelp));
    } else {
        done = false;
    }
    if (!done)
        say(QStringLiteral("not understood: %1 (try help)").arg(line.trimmed()));
    return true;
}

// Returns false for quit.
bool command(bussim::Simulator& sim, const QString& line)
{
    if (sim.config().fallingTargets)
        return fallingCommand(sim, line);
    const QStringList w = line.simplified().split(QLatin1Char(' '), Qt::SkipEmptyParts);
    if (w.isEmpty() || w[0].startsWith(QLatin1Char('#')))
        return true;
    const QString c = w[0].toLower();
    int a = 0, n = 1, x = 0, y = 0, r = 0;
    bool done = true;
    if (c == QLatin1String("quit") || c == QLatin1String("exit"))
        return false;
    if ((c == QLatin1String("hit") || c == QLatin1String("friendhit")) && w.size() >= 2 && whole(w[1], &a, 1, 254)
        && (w.size() < 3 || whole(w[2], &n, 1, 63))) {
        done = c == QLatin1String("hit") ? sim.hit(a, n) : sim.friendHit(a, n);
    } else if (c == QLatin1String("zuzod") && w.size() >= 4 && whole(w[1], &a, 1, 254) && whole(w[2], &x, -32768, 32767)
               && whole(w[3], &y, -32768, 32767) && (w.size() < 5 || whole(w[4], &r, 0, 255))) {
        done = sim.zuzodHit(a, x, y, r);
    } else if (c == QLatin1String("silent") && w.size() >= 3 && whole(w[1], &a, 1, 254)
               && (w[2] == QLatin1String("on") || w[2] == QLatin1String("off"))) {
        done = sim.setSilent(a, w[2] == QLatin1String("on"));
    } else if (c == QLatin1String("kind") && w.size() >= 3 && whole(w[1], &a, 1, 254)) {
        bussim::StatusKind k;
        done = bussim::statusKindFromName(w[2], &k) && sim.setKind(a, k);
    } else if (c == QLatin1String("fault") && w.size() >= 2) {
        bussim::Fault f;
        if (!bussim::faultFromName(w[1], &f)) {
            say(QStringLiteral("unknown fault: %1 (%2)").arg(w[1], bussim::faultNames().join(QLatin1Char(' '))));
            return true;
        }
        if ((w.size() >= 3 && !whole(w[2], &n, 1, 1000)) || (w.size() >= 4 && !whole(w[3], &a, 1, 254)))
            done = false;
        else
            sim.injectFault(f, n, a);
    } else if (c == QLatin1String("status")) {
        say(sim.statusLine());
    } else if (c == QLatin1String("help")) {
        say(QString::fromLatin1(kHelp));
    } else {
        done = false;
    }
    if (!done)
        say(QStringLiteral("not understood: %1 (try help)").arg(line.trimmed()));
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    ensureStandardDescriptors();
    std::signal(SIGPIPE, SIG_IGN);
    std::signal(SIGINT, onSignal);
    std::signal(SIGTERM, onSignal);

    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("rux-bussim"));
    QCommandLineParser p;
    p.setApplicationDescription(QStringLiteral("Target-bus units on a pseudo-terminal"));
    p.addHelpOption();
    p.addOption({QStringLiteral("dir"), QStringLiteral("folder for the COM<n> links"), QStringLiteral("DIR"), QStringLiteral(".")});
    p.addOption({QStringLiteral("com"), QStringLiteral("port number n of COM<n>"), QStringLiteral("N"), QStringLiteral("1")});
    p.addOption({QStringLiteral("units"), QStringLiteral("unit addresses, comma separated"), QStringLiteral("LIST"), QStringLiteral("1,2")});
    p.addOption({QStringLiteral("zuzod"), QStringLiteral("units with a Zuzod module"), QStringLiteral("LIST")});
    p.addOption({QStringLiteral("modem"), QStringLiteral("a radio modem answers at address 255")});
    p.addOption({QStringLiteral("kind"), QStringLiteral("status replies: old, new or xxl"), QStringLiteral("KIND"), QStringLiteral("new")});
    p.addOption({QStringLiteral("tap"), QStringLiteral("copy of the line as COM<n> for a listener"), QStringLiteral("N")});
    p.addOption({QStringLiteral("demo"), QStringLiteral("hit a raised unit at random every SECONDS"), QStringLiteral("SECONDS")});
    p.addOption({QStringLiteral("falling"), QStringLiteral("the falling-target controller at 19200 baud instead of target units")});
    p.process(app);

    bussim::Config cfg;
    cfg.dir = p.value(QStringLiteral("dir"));
    cfg.echoLog = true;
    bool ok = whole(p.value(QStringLiteral("com")), &cfg.comNumber, 1, 255);
    bool listOk = true;
    cfg.addresses = addressList(p.value(QStringLiteral("units")), &listOk);
    ok = ok && listOk && !cfg.addresses.isEmpty();
    if (p.isSet(QStringLiteral("zuzod"))) {
        cfg.zuzodAddresses = addressList(p.value(QStringLiteral("zuzod")), &listOk);
        ok = ok && listOk;
    }
    cfg.modem = p.isSet(QStringLiteral("modem"));
    cfg.fallingTargets = p.isSet(QStringLiteral("falling"));
    ok = ok && bussim::statusKindFromName(p.value(QStringLiteral("kind")), &cfg.kind);
    if (p.isSet(QStringLiteral("tap")))
        ok = ok && whole(p.value(QStringLiteral("tap")), &cfg.tapNumber, 1, 255) && cfg.tapNumber != cfg.comNumber;
    int demo = 0;
    if (p.isSet(QStringLiteral("demo")))
        ok = ok && whole(p.value(QStringLiteral("demo")), &demo, 1, 3600);
    if (!ok) {
        std::fprintf(stderr, "rux-bussim: invalid arguments (see --help)\n");
        return 2;
    }

    bussim::Simulator sim;
    if (!sim.start(cfg)) {
        std::fprintf(stderr, "rux-bussim: %s\n", sim.lastError().toLocal8Bit().constData());
        return 1;
    }

    QTimer demoTimer;
    if (demo > 0) {
        QObject::connect(&demoTimer, &QTimer::timeout, &sim, [&sim] { sim.randomHit(); });
        demoTimer.start(demo * 1000);
    }

    QTimer stopCheck;
    QObject::connect(&stopCheck, &QTimer::timeout, &app, [] {
        if (g_stop)
            QCoreApplication::quit();
    });
    stopCheck.start(100);

    // Commands on standard input, when there is one that can be read.
    QByteArray pending;
    QSocketNotifier input(STDIN_FILENO, QSocketNotifier::Read);
    QObject::connect(&input, &QSocketNotifier::activated, &app, [&] {
        char buf[1024];
        const ssize_t n = ::read(STDIN_FILENO, buf, sizeof buf);
        if (n <= 0) {
            input.setEnabled(false);  // end of input: keep running until a signal
            return;
        }
        pending.append(buf, int(n));
        for (qsizetype nl; (nl = pending.indexOf('\n')) >= 0;) {
            const QString line = QString::fromLocal8Bit(pending.left(nl));
            pending.remove(0, nl + 1);
            if (!command(sim, line)) {
                QCoreApplication::quit();
                return;
            }
        }
    });

    const int rc = app.exec();
    sim.stop();
    return rc;
}
