// rux-unitsim: a measuring unit (or a front/back pair) on a pseudo-terminal.
//
//   rux-unitsim --dir DIR --com 1 [--generation 0|1] [--address A] [--double]
//               [--demo SECONDS [--demo-after SECONDS]] [--decimals D] [--temperature T] [--dsensor N]
//
// The lane opens DIR/COM<n> as its serial port. Commands on standard input, one per
// line: shot X Y [UNIT] | double X Y | nopos [UNIT] | generation 0|1 | temperature T |
// decimals D | kind auto|29|26|31|163|164 | fault NAME [COUNT] | status | help | quit.
// Every telegram received and sent is logged to standard output with its name.
// Demo mode fires a random shot within 20 mm of the centre every SECONDS while the
// lane is polling.
// Without standard input (closed, /dev/null, a script) it runs until SIGTERM/SIGINT.
#include "unitsim/UnitSim.h"
#include "simpty/SimPty.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QLocale>
#include <QRandomGenerator>
#include <QSocketNotifier>
#include <QElapsedTimer>
#include <QTimer>

#include <cerrno>
#include <cmath>
#include <csignal>
#include <cstdio>
#include <fcntl.h>
#include <unistd.h>

namespace {

// Turns command-line options into a configuration, starts the simulator with it and then lets the
// Qt event loop drive everything. Three sources act on the one simulator object: typed commands
// that are split into lines and dispatched, an optional demo timer that fires random shots, and a
// stop timer that polls this flag. All of them run on the main thread, so they need no locking.
// The simulator must have started before its callbacks are connected, and it is stopped only after
// the loop has returned.
volatile std::sig_atomic_t g_stop = 0;

// Only sets a flag, because little else is allowed inside a signal handler; calling into Qt from
// here could deadlock or corrupt its state. The stop timer in main picks the flag up.
void onSignal(int)
{
    g_stop = 1;
}

using simpty::ensureStandardDescriptors;
using simpty::say;

// Parses a finite number independently of the system locale and writes it to out only on success,
// so a caller's default survives bad input. A decimal comma is retried as a point: "12,5" fails
// first and then reads as 12.5.
bool number(const QString& text, double* out)
{
    bool ok = false;
    double v = QLocale::c().toDouble(text, &ok);
    if (!ok)
        v = QLocale::c().toDouble(QString(text).replace(QLatin1Char(','), QLatin1Char('.')), &ok);
    if (ok && std::isfinite(v)) {
        *out = v;
        return true;
    }
    return false;
}

// Keep this in step with the branches of command(); nothing ties the two together.
const char* kHelp =
    "commands: shot X Y [UNIT] | double X Y | nopos [UNIT] | generation 0|1 | temperature T |\n"
    "          decimals D | kind auto|29|26|31|163|164 | fault NAME [COUNT] | status | help | quit\n"
    "faults:   repeat address checkbyte endbyte unknownid cutshort noise double silence";

// Returns false for quit.
bool command(unitsim::Simulator& sim, const QString& line)
{
    // Runs of spaces and tabs collapse here, so w[0] is the command and its arguments have fixed
    // positions.
    const QStringList w = line.simplified().split(QLatin1Char(' '), Qt::SkipEmptyParts);
    // Blank lines and lines starting with # are skipped silently, so a piped script can hold
    // remarks.
    if (w.isEmpty() || w[0].startsWith(QLatin1Char('#')))
        return true;
    const QString c = w[0].toLower();
    double a = 0, b = 0, u = 0;
    if (c == QLatin1String("quit") || c == QLatin1String("exit"))
        return false;
    // The argument checks are part of each branch's condition. A known command with missing or
    // malformed arguments therefore falls through to the "not understood" reply and changes
    // nothing.
    if ((c == QLatin1String("shot") || c == QLatin1String("double")) && w.size() >= 3 && number(w[1], &a)
        && number(w[2], &b)) {
        if (c == QLatin1String("double"))
            sim.fireDouble(a, b);
        else if (w.size() >= 4 && number(w[3], &u))
            sim.fireShot(a, b, int(u));
        else
            sim.fireShot(a, b);
    } else if (c == QLatin1String("nopos")) {
        // A missing or unreadable unit means unit 0.
        sim.fireNoPosition(w.size() >= 2 && number(w[1], &u) ? int(u) : 0);
    } else if (c == QLatin1String("generation") && w.size() >= 2 && (w[1] == QLatin1String("0") || w[1] == QLatin1String("1"))) {
        sim.setGeneration(w[1].toInt());
    } else if (c == QLatin1String("temperature") && w.size() >= 2 && number(w[1], &a)) {
        sim.setTemperature(a);
    } else if (c == QLatin1String("decimals") && w.size() >= 2 && number(w[1], &a) && a >= 0 && a <= 3) {
        // The range is checked before the fraction is cut off: 2.7 becomes 2, while 3.2 is
        // refused.
        sim.setDecimals(int(a));
    } else if (c == QLatin1String("kind") && w.size() >= 2) {
        const QString k = w[1].toLower();
        // toInt gives 0 for text that is not a number, which matches none of the accepted ids, so
        // "auto" and typing errors need no separate check.
        const int id = k.toInt();
        if (k == QLatin1String("auto"))
            sim.setHitKind(unitsim::HitKind::Auto);
        else if (id == 29 || id == 26 || id == 31 || id == 163 || id == 164)
            sim.setHitKind(unitsim::HitKind(id));
        else
            say(QStringLiteral("unknown hit telegram: %1").arg(w[1]));
    } else if (c == QLatin1String("fault") && w.size() >= 2) {
        unitsim::Fault f;
        if (!unitsim::faultFromName(w[1], &f)) {
            say(QStringLiteral("unknown fault: %1 (%2)").arg(w[1], unitsim::faultNames().join(QLatin1Char(' '))));
            return true;
        }
        // A count that is absent, unreadable or outside 1 to 1000 leaves this at 1: "fault noise
        // 5000" injects one fault.
        int count = 1;
        if (w.size() >= 3 && number(w[2], &a) && a >= 1 && a <= 1000)
            count = int(a);
        sim.injectFault(f, count);
    } else if (c == QLatin1String("status")) {
        const auto& cfg = sim.config();
        // Each single arg() fills the lowest marker still open, so the order of the calls must
        // follow the numbers. For a single unit the empty string is still needed, to use up %5;
        // without it every later value would move one place forward.
        say(QStringLiteral("status: %1 (%2) generation %3 address %4%5 decimals %6 temperature %7 "
                           "pending hits %8 pending faults %9 receive errors %10")
                .arg(sim.slavePath(), sim.ptyName())
                .arg(cfg.generation)
                .arg(sim.unitAddress(0))
                .arg(cfg.doubleUnit ? QStringLiteral("+%1").arg(sim.unitAddress(1)) : QString())
                .arg(cfg.decimals)
                .arg(cfg.temperature)
                .arg(sim.pendingHits(0) + (cfg.doubleUnit ? sim.pendingHits(1) : 0))
                .arg(sim.pendingFaults())
                .arg(sim.errorCount()));
    } else if (c == QLatin1String("help")) {
        say(QString::fromLatin1(kHelp));
    } else {
        say(QStringLiteral("not understood: %1 (try help)").arg(line.trimmed()));
    }
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    ensureStandardDescriptors();
    // With SIGPIPE ignored, writing to a pipe whose reader has gone returns an error instead of
    // ending the process.
    std::signal(SIGPIPE, SIG_IGN);
    std::signal(SIGINT, onSignal);
    std::signal(SIGTERM, onSignal);
    std::signal(SIGHUP, onSignal);

    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("rux-unitsim"));

    QCommandLineParser p;
    p.setApplicationDescription(QStringLiteral("Measuring-unit simulator on a pseudo-terminal."));
    p.addHelpOption();
    const QString envDir = qEnvironmentVariable("RUX_SERIAL_DIR");
    QCommandLineOption oDir(QStringLiteral("dir"), QStringLiteral("Folder for the COM<n> link (default $RUX_SERIAL_DIR or the working directory)."), QStringLiteral("DIR"), envDir.isEmpty() ? QStringLiteral(".") : envDir);
    QCommandLineOption oCom(QStringLiteral("com"), QStringLiteral("Port number n of COM<n>."), QStringLiteral("N"), QStringLiteral("1"));
    QCommandLineOption oGen(QStringLiteral("generation"), QStringLiteral("Protocol generation: 0 first, 1 second."), QStringLiteral("G"), QStringLiteral("0"));
    QCommandLineOption oAddr(QStringLiteral("address"), QStringLiteral("Unit address (back unit of a double unit)."), QStringLiteral("A"), QStringLiteral("1"));
    QCommandLineOption oDouble(QStringLiteral("double"), QStringLiteral("Two units: back at A, front at A+1."));
    QCommandLineOption oDemo(QStringLiteral("demo"), QStringLiteral("Fire a random shot every SECONDS."), QStringLiteral("SECONDS"));
    QCommandLineOption oDemoAfter(QStringLiteral("demo-after"), QStringLiteral("Fire the first demo shot no earlier than SECONDS after the start (a lane's start-up takes about 10 s)."), QStringLiteral("SECONDS"), QStringLiteral("0"));
    QCommandLineOption oDec(QStringLiteral("decimals"), QStringLiteral("Positions in units of 10^-D mm (0-3)."), QStringLiteral("D"), QStringLiteral("1"));
    QCommandLineOption oTemp(QStringLiteral("temperature"), QStringLiteral("Air temperature in degrees C."), QStringLiteral("T"), QStringLiteral("20"));
    QCommandLineOption oDs(QStringLiteral("dsensor"), QStringLiteral("Sensor spacing the units start with (the lane's DSensor)."), QStringLiteral("N"), QStringLiteral("5990"));
    QCommandLineOption oClock(QStringLiteral("counter-clock"), QStringLiteral("Second generation counter-clock code (0: 3200, else 6400)."), QStringLiteral("C"), QStringLiteral("1"));
    QCommandLineOption oKind(QStringLiteral("kind"), QStringLiteral("Hit telegram: auto, 29, 26, 31, 163, 164."), QStringLiteral("K"), QStringLiteral("auto"));
    QCommandLineOption oLsb(QStringLiteral("tick-lsb-first"), QStringLiteral("HIT_DATA_ID tick least significant byte first."));
    p.addOptions({oDir, oCom, oGen, oAddr, oDouble, oDemo, oDemoAfter, oDec, oTemp, oDs, oClock, oKind, oLsb});
    p.process(app);

    // Reads an integer option and ends the process with code 2 when it is malformed or outside lo
    // to hi. Both limits are allowed.
    auto intOpt = [&p](const QCommandLineOption& o, int lo, int hi) {
        bool ok = false;
        const int v = p.value(o).toInt(&ok);
        if (!ok || v < lo || v > hi) {
            std::fprintf(stderr, "rux-unitsim: --%s must be %d to %d\n", qPrintable(o.names().first()), lo, hi);
            std::exit(2);
        }
        return v;
    };

    unitsim::Config cfg;
    cfg.dir = p.value(oDir);
    cfg.comNumber = intOpt(oCom, 1, 255);
    cfg.generation = intOpt(oGen, 0, 1);
    // The limit is 254 rather than 255 because the front unit of a pair takes the next address:
    // 254 + 1 = 255 still fits in one byte.
    cfg.baseAddress = intOpt(oAddr, 1, 254);
    cfg.doubleUnit = p.isSet(oDouble);
    cfg.decimals = intOpt(oDec, 0, 3);
    cfg.dSensor = intOpt(oDs, 0, 65535);
    cfg.counterClock = intOpt(oClock, 0, 255);
    cfg.tickLsbFirst = p.isSet(oLsb);
    cfg.echoLog = true;
    double t = 20;
    if (!number(p.value(oTemp), &t) || t < -64 || t > 127) {
        std::fprintf(stderr, "rux-unitsim: --temperature must be -64 to 127\n");
        return 2;
    }
    cfg.temperature = t;
    const QString kind = p.value(oKind).toLower();
    if (kind != QLatin1String("auto")) {
        const int id = kind.toInt();
        if (id != 29 && id != 26 && id != 31 && id != 163 && id != 164) {
            std::fprintf(stderr, "rux-unitsim: --kind must be auto, 29, 26, 31, 163 or 164\n");
            return 2;
        }
        cfg.hitKind = unitsim::HitKind(id);
    }

    unitsim::Simulator sim;
    // A failed start exits with 1, whereas a bad option value exits with 2, so a calling script
    // can tell them apart.
    if (!sim.start(cfg)) {
        std::fprintf(stderr, "rux-unitsim: %s\n", qPrintable(sim.lastError()));
        return 1;
    }

    // Commands on standard input; end of input leaves the simulator running.
    QByteArray pending;
    QSocketNotifier* in = nullptr;
    // F_GETFD fails when descriptor 0 is not open; in that case no notifier is created and the
    // program runs without commands.
    if (::fcntl(0, F_GETFD) != -1) {
        ::fcntl(0, F_SETFL, ::fcntl(0, F_GETFL) | O_NONBLOCK);
        in = new QSocketNotifier(0, QSocketNotifier::Read, &app);
        // The lambda holds references to locals of main. That works because it is only called from
        // app.exec(), while they all still exist.
        QObject::connect(in, &QSocketNotifier::activated, &app, [&] {
            char buf[1024];
            // Reads until the descriptor has nothing left. This relies on O_NONBLOCK: on a
            // blocking descriptor the last read would wait and hold up the whole event loop.
            for (;;) {
                const ssize_t n = ::read(0, buf, sizeof buf);
                if (n > 0) {
                    pending.append(buf, int(n));
                    if (pending.size() > 65536)
                        pending.clear();  // a line that long is not a command
                    continue;
                }
                if (n < 0 && errno == EINTR)
                    continue;
                if (n == 0 || (n < 0 && errno != EAGAIN && errno != EWOULDBLOCK)) {
                    // A descriptor at end of input stays readable, so an enabled notifier would
                    // fire again and again and use a full processor core.
                    in->setEnabled(false);  // end of input (or closed): keep answering the lane
                    // Completes a last line that came without a newline, so that input ending in
                    // "shot 1 2" still fires.
                    if (!pending.isEmpty())
                        pending.append('\n');
                }
                break;
            }
            qsizetype nl;
            // One read may bring several commands or only part of one. Complete lines are run in
            // order, and the rest stays in pending until more arrives.
            while ((nl = pending.indexOf('\n')) >= 0) {
                const QString line = QString::fromLocal8Bit(pending.left(nl));
                pending.remove(0, nl + 1);
                if (!command(sim, line)) {
                    // Lines behind a quit are not run.
                    QCoreApplication::quit();
                    return;
                }
            }
        });
    }

    // Declared outside the if so that the timer lives until the event loop has ended.
    QTimer demo;
    if (p.isSet(oDemo)) {
        double seconds = 0;
        if (!number(p.value(oDemo), &seconds) || seconds < 0.05 || seconds > 86400) {
            std::fprintf(stderr, "rux-unitsim: --demo must be 0.05 to 86400 seconds\n");
            return 2;
        }
        double after = 0;
        if (!number(p.value(oDemoAfter), &after) || after < 0 || after > 86400) {
            std::fprintf(stderr, "rux-unitsim: --demo-after must be 0 to 86400 seconds\n");
            return 2;
        }
        // The accepted range gives 50 to 86,400,000 ms, which fits an int.
        demo.setInterval(int(seconds * 1000));
        QElapsedTimer seitStart;
        seitStart.start();
        const qint64 ersterSchussMs = qint64(after * 1000);
        // The elapsed timer is copied because the original goes out of scope with this block; the
        // copy keeps the same starting point.
        QObject::connect(&demo, &QTimer::timeout, &app, [&sim, &cfg, seitStart, ersterSchussMs] {
            // The timer ticks from the start and early ticks are dropped, so the first shot comes
            // on a multiple of the interval: with --demo 4 --demo-after 10 the ticks at 4 s and 8
            // s do nothing and the one at 12 s may fire.
            if (seitStart.elapsed() < ersterSchussMs)
                return;
            // Shots only while a lane polls, so that a lane that starts late is not
            // flooded with old hits.
            const qint64 age = sim.lastTelegramAgeMs();
            // Skipped ticks are not made up later.
            if (age < 0 || age > 3000)
                return;
            // Uniform over the 20 mm radius the lane's 10 m air-rifle target shows.
            auto* rng = QRandomGenerator::global();
            // The square root spreads shots evenly over the area. A random value of 0.25 gives r =
            // 10, so a quarter of the shots fall within half the radius, which is a quarter of the
            // disc. Without it they would crowd the centre.
            const double r = 20.0 * std::sqrt(rng->generateDouble());
            const double phi = 2 * M_PI * rng->generateDouble();
            // Rounds to hundredths of a millimetre, so the logged position equals the one fired:
            // 7.0711 becomes 7.07.
            const double x = std::round(r * std::cos(phi) * 100) / 100;
            const double y = std::round(r * std::sin(phi) * 100) / 100;
            say(QStringLiteral("demo shot %1 %2").arg(x).arg(y));
            if (cfg.doubleUnit)
                sim.fireDouble(x, y);
            else
                sim.fireShot(x, y);
        });
        demo.start();
    }

    QTimer stopCheck;
    // A signal takes effect within about 100 ms. One that arrives before the loop runs is not
    // lost, because the flag stays set until the first tick.
    stopCheck.setInterval(100);
    QObject::connect(&stopCheck, &QTimer::timeout, &app, [] {
        if (g_stop)
            QCoreApplication::quit();
    });
    stopCheck.start();

    const int rc = app.exec();
    // Reached after quit as well as after a signal, so both end through the same orderly stop.
    sim.stop();
    say(QStringLiteral("unit simulator stopped"));
    return rc;
}
