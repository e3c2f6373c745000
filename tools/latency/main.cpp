// rux-latency: how long the lane takes from the last byte of a hit telegram on its serial
// line to the shot drawn on its target view.
//
//   rux-latency [--hits N] [--lane PROGRAM] [--demo FOLDER] [--pause MS] [--set KEY=VALUE] [--each]
//
// The lane (the built program on a copy of the demo folder) runs on a private Xvfb. The
// measuring-unit simulator answers its polls; between the two sits a relay of two
// pseudo-terminals that notes when it hands the last byte of a hit telegram to the lane.
// The X Damage events of the target view window (found by its window role "Scheibe") are
// noted on the same clock (CLOCK_MONOTONIC). A hit's latency runs from its last byte to
// the first damage of the target view after it. Prints the median, the 90th and the 99th
// percentile, and the largest. --set changes a setting of the lane's rux.ini (one it
// has), --each shows every hit with the damage that followed it. Exit code 0 with the
// figures, 77 when it cannot run here (the reason on standard output), 1 when the lane
// does not show the hits.
#include "simpty/SimPty.h"
#include "unitsim/UnitSim.h"
#include "xvfb/XvfbStarten.h"

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRandomGenerator>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/extensions/Xdamage.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <functional>
#include <fcntl.h>
#include <poll.h>
#include <string>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <termios.h>
#include <time.h>
#include <unistd.h>
#include <vector>

namespace {

constexpr int Ueberspringen = 77;

double jetztMs()
{
    timespec t{};
    ::clock_gettime(CLOCK_MONOTONIC, &t);
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}

void ordnerKopieren(const QString& von, const QString& nach)
{
    const QDir quelle(von);
    QDirIterator it(von, QDir::Files | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString datei = it.next();
        const QString ziel = nach + QLatin1Char('/') + quelle.relativeFilePath(datei);
        QDir().mkpath(QFileInfo(ziel).path());
        QFile::copy(datei, ziel);
    }
}

bool trefferTelegramm(int id)
{
    return id == 29 || id == 26 || id == 31 || id == 163 || id == 164;
}

// The relay between the simulator's terminal and the lane's. From the unit's side it
// follows the frames (start byte 0x55, address, id; the length by the id) and notes when
// it has handed the last byte of a hit telegram to the lane.
struct Relais {
    int unitFd = -1;  // the simulator's slave, opened as the lane would
    simpty::Pty lane; // published as the lane's COM1
    QByteArray rahmen;
    std::vector<double> trefferEnden;
    bool laneSpricht = false;

    QString oeffnen(const QString& simPfad, const QString& laneOrdner)
    {
        unitFd = ::open(QFile::encodeName(simPfad).constData(), O_RDWR | O_NOCTTY | O_NONBLOCK);
        if (unitFd < 0)
            return QStringLiteral("cannot open %1: %2").arg(simPfad, QString::fromLocal8Bit(std::strerror(errno)));
        termios t{};
        if (::tcgetattr(unitFd, &t) == 0) {
            ::cfmakeraw(&t);
            ::tcsetattr(unitFd, TCSANOW, &t);
        }
        return simpty::open(lane, laneOrdner, 1, "rux-latency");
    }

    void schliessen()
    {
        if (unitFd >= 0)
            ::close(unitFd);
        unitFd = -1;
        simpty::close(lane);
    }

    static void alles(int fd, const char* p, ssize_t n)
    {
        while (n > 0) {
            const ssize_t w = ::write(fd, p, static_cast<size_t>(n));
            if (w > 0) {
                p += w;
                n -= w;
            } else if (w < 0 && errno != EAGAIN && errno != EINTR) {
                return;
            } else {
                pollfd f{fd, POLLOUT, 0};
                ::poll(&f, 1, 10);
            }
        }
    }

    // Counts the hit telegrams that end in these bytes.
    int rahmenZaehlen(const char* p, ssize_t n)
    {
        int treffer = 0;
        for (ssize_t i = 0; i < n; ++i) {
            rahmen.append(p[i]);
            for (;;) {
                if (rahmen.isEmpty())
                    break;
                if (static_cast<uint8_t>(rahmen[0]) != 0x55) {
                    rahmen.remove(0, 1);
                    continue;
                }
                if (rahmen.size() < 3)
                    break;
                const int id = static_cast<uint8_t>(rahmen[2]);
                const int laenge = unitsim::unitTelegramLength(id & 0x7F);
                if (laenge <= 0) {
                    rahmen.remove(0, 1);
                    continue;
                }
                if (rahmen.size() < laenge)
                    break;
                if (trefferTelegramm(id & 0x7F))
                    ++treffer;
                rahmen.remove(0, laenge);
            }
        }
        return treffer;
    }

    // Moves what waits on either side to the other.
    void pumpen()
    {
        char puffer[4096];
        for (;;) {
            const ssize_t n = ::read(unitFd, puffer, sizeof puffer);
            if (n <= 0)
                break;
            const int treffer = rahmenZaehlen(puffer, n);
            alles(lane.masterFd, puffer, n);
            if (treffer > 0) {
                const double t = jetztMs();
                for (int k = 0; k < treffer; ++k)
                    trefferEnden.push_back(t);
            }
        }
        for (;;) {
            const ssize_t n = ::read(lane.masterFd, puffer, sizeof puffer);
            if (n <= 0)
                break;
            laneSpricht = true;
            alles(unitFd, puffer, n);
        }
    }
};

// The top-level window with the window role.
Window fensterMitRolle(Display* d, const char* rolle)
{
    const Atom rollenAtom = XInternAtom(d, "WM_WINDOW_ROLE", False);
    Window wurzel = 0, eltern = 0;
    Window* kinder = nullptr;
    unsigned int anzahl = 0;
    Window gefunden = 0;
    if (!XQueryTree(d, DefaultRootWindow(d), &wurzel, &eltern, &kinder, &anzahl))
        return 0;
    for (unsigned int i = 0; i < anzahl && !gefunden; ++i) {
        Atom typ = 0;
        int format = 0;
        unsigned long n = 0, rest = 0;
        unsigned char* wert = nullptr;
        if (XGetWindowProperty(d, kinder[i], rollenAtom, 0, 64, False, AnyPropertyType, &typ, &format, &n, &rest,
                               &wert)
                == Success
            && wert) {
            if (format == 8 && std::strncmp(reinterpret_cast<const char*>(wert), rolle, n) == 0
                && std::strlen(rolle) == n) {
                XWindowAttributes a{};
                if (XGetWindowAttributes(d, kinder[i], &a) && a.map_state == IsViewable)
                    gefunden = kinder[i];
            }
            XFree(wert);
        }
    }
    if (kinder)
        XFree(kinder);
    return gefunden;
}

// The lane's windows come and go with their damage records: an error about one that is
// gone is no reason to stop.
int xFehler(Display*, XErrorEvent*)
{
    return 0;
}

double perzentil(std::vector<double> w, double p)
{
    std::sort(w.begin(), w.end());
    // Nearest rank.
    const auto rang = static_cast<std::size_t>(std::ceil(p / 100.0 * static_cast<double>(w.size())));
    return w[std::min(w.size(), std::max<std::size_t>(rang, 1)) - 1];
}

} // namespace

int main(int argc, char** argv)
{
    simpty::ensureStandardDescriptors();
    std::signal(SIGPIPE, SIG_IGN);
    QCoreApplication app(argc, argv);
    int trefferAnzahl = 100;
    double pauseMs = 400;
    bool jeder = false;
    QStringList einstellungen;
    QString lanePfad = QStringLiteral(RUX_BINARY_DIR "/rux");
    QString demo = qEnvironmentVariable("RUX_DEMO_DIR", QStringLiteral(RUX_SOURCE_DIR "/demo"));
    const QStringList a = app.arguments();
    for (int i = 1; i < a.size(); ++i) {
        const bool wert = i + 1 < a.size();
        if (a[i] == QLatin1String("--hits") && wert)
            trefferAnzahl = std::max(1, a[++i].toInt());
        else if (a[i] == QLatin1String("--lane") && wert)
            lanePfad = a[++i];
        else if (a[i] == QLatin1String("--demo") && wert)
            demo = a[++i];
        else if (a[i] == QLatin1String("--pause") && wert)
            pauseMs = std::max(0.0, a[++i].toDouble());
        else if (a[i] == QLatin1String("--set") && wert && a[i + 1].contains(QLatin1Char('=')))
            einstellungen.append(a[++i]);
        else if (a[i] == QLatin1String("--each"))
            jeder = true;
        else {
            std::printf("usage: rux-latency [--hits N] [--lane PROGRAM] [--demo FOLDER] [--pause MS] [--set KEY=VALUE] [--each]\n");
            return 2;
        }
    }
    if (!QFileInfo(lanePfad).isExecutable()) {
        std::printf("SKIP: no lane program at %s\n", qPrintable(lanePfad));
        return Ueberspringen;
    }
    if (!QFile::exists(demo + QStringLiteral("/rux.ini"))) {
        std::printf("SKIP: no demo folder at %s\n", qPrintable(demo));
        return Ueberspringen;
    }

    std::string display, grund;
    const pid_t xvfb = ruxtools::XvfbStarten(display, grund);
    if (xvfb < 0) {
        std::printf("SKIP: %s\n", grund.c_str());
        return Ueberspringen;
    }
    int ergebnis = 0;
    XSetErrorHandler(xFehler);
    Display* x = XOpenDisplay(display.c_str());
    int damageEreignis = 0, damageFehler = 0;
    QProcess lane;
    QTemporaryDir tmp;
    unitsim::Simulator sim;
    Relais relais;
    const auto ende = [&](int code) {
        if (lane.state() != QProcess::NotRunning) {
            lane.terminate();
            if (!lane.waitForFinished(5000)) {
                lane.kill();
                lane.waitForFinished(5000);
            }
        }
        relais.schliessen();
        sim.stop();
        if (x)
            XCloseDisplay(x);
        ::kill(xvfb, SIGTERM);
        ::waitpid(xvfb, nullptr, 0);
        return code;
    };
    if (!x) {
        std::printf("SKIP: cannot open the display %s\n", display.c_str());
        return ende(Ueberspringen);
    }
    if (!XDamageQueryExtension(x, &damageEreignis, &damageFehler)) {
        std::printf("SKIP: the X server has no Damage extension\n");
        return ende(Ueberspringen);
    }

    // The lane on a copy of the demo; the simulator in a folder of its own, the relay
    // publishing the lane's COM1.
    const QString laneOrdner = tmp.filePath(QStringLiteral("lane"));
    ordnerKopieren(demo, laneOrdner);
    // The demo waits a second before it shows a hit (its display delay, a setting): the
    // copy shows it at once, so that what is measured is the lane's own time. --set
    // changes further settings of the copy.
    einstellungen.prepend(QStringLiteral("Verzoegerung=0"));
    {
        QFile ini(laneOrdner + QStringLiteral("/rux.ini"));
        if (ini.open(QIODevice::ReadOnly)) {
            QList<QByteArray> zeilen = ini.readAll().split('\n');
            ini.close();
            for (const QString& e : einstellungen) {
                const QByteArray schluessel = e.section(QLatin1Char('='), 0, 0).toLatin1() + '=';
                for (QByteArray& z : zeilen)
                    if (z.startsWith(schluessel))
                        z = e.toLatin1() + (z.endsWith('\r') ? "\r" : "");
            }
            if (ini.open(QIODevice::WriteOnly | QIODevice::Truncate))
                ini.write(zeilen.join('\n'));
        }
    }
    QDir().mkpath(laneOrdner + QStringLiteral("/serial"));
    unitsim::Config c;
    c.dir = tmp.filePath(QStringLiteral("sim"));
    c.comNumber = 1;
    if (!sim.start(c)) {
        std::printf("simulator: %s\n", qPrintable(sim.lastError()));
        return ende(1);
    }
    const QString fehler = relais.oeffnen(sim.slavePath(), laneOrdner + QStringLiteral("/serial"));
    if (!fehler.isEmpty()) {
        std::printf("relay: %s\n", qPrintable(fehler));
        return ende(1);
    }
    QProcessEnvironment umgebung = QProcessEnvironment::systemEnvironment();
    umgebung.insert(QStringLiteral("DISPLAY"), QString::fromStdString(display));
    umgebung.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    umgebung.remove(QStringLiteral("RUX_SERIAL_DIR"));
    umgebung.remove(QStringLiteral("RUX_PROGRAM_FOLDER"));
    lane.setProcessEnvironment(umgebung);
    lane.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    lane.setStandardOutputFile(QProcess::nullDevice());
    lane.start(lanePfad, {QStringLiteral("--program-folder"), laneOrdner});
    if (!lane.waitForStarted(10000)) {
        std::printf("the lane did not start: %s\n", qPrintable(lane.errorString()));
        return ende(1);
    }

    // Damage stamps of the target view, taken as the events are read.
    std::vector<double> schaeden;
    Window scheibe = 0;
    Damage damage = 0;
    const auto ereignisseLesen = [&] {
        while (XPending(x) > 0) {
            XEvent e;
            XNextEvent(x, &e);
            if (e.type == damageEreignis + XDamageNotify) {
                schaeden.push_back(jetztMs());
                if (getenv("RUX_LATENCY_RECTS")) {
                    const auto* n = reinterpret_cast<const XDamageNotifyEvent*>(&e);
                    std::printf("  damage %.1f %d,%d %dx%d\n", schaeden.back(), n->area.x, n->area.y, n->area.width, n->area.height);
                }
            }
        }
    };
    // Runs the relay, the simulator and the X connection for up to ms milliseconds, or
    // until fertig says so.
    const auto laufen = [&](double ms, const std::function<bool()>& fertig) {
        const double bis = jetztMs() + ms;
        while (jetztMs() < bis) {
            pollfd f[3] = {{relais.unitFd, POLLIN, 0}, {relais.lane.masterFd, POLLIN, 0}, {ConnectionNumber(x), POLLIN, 0}};
            ::poll(f, 3, 1);
            relais.pumpen();
            sim.pump();
            relais.pumpen();
            ereignisseLesen();
            QCoreApplication::processEvents();
            if (fertig && fertig())
                return true;
            if (lane.state() == QProcess::NotRunning)
                return false;
        }
        return false;
    };

    // Ready: the lane polls and shows its target view; then its start-up drawing settles.
    const bool bereit = laufen(60000, [&] {
        if (!scheibe)
            scheibe = fensterMitRolle(x, "Scheibe");
        return relais.laneSpricht && scheibe;
    });
    if (!bereit) {
        std::printf("the lane did not come up (polling: %s, target view: %s)\n", relais.laneSpricht ? "yes" : "no",
                    scheibe ? "yes" : "no");
        return ende(1);
    }
    damage = XDamageCreate(x, scheibe, XDamageReportRawRectangles);
    XFlush(x);
    laufen(3000, {});

    std::vector<double> latenzen;
    QRandomGenerator zufall(20261217u);
    int fehlend = 0;
    for (int i = 0; i < trefferAnzahl; ++i) {
        // A quiet target view before the shot: no damage for a while.
        laufen(5000, [&] { return schaeden.empty() || jetztMs() - schaeden.back() > pauseMs; });
        const std::size_t vorher = relais.trefferEnden.size();
        const double w = zufall.generateDouble() * 2 * M_PI, r = zufall.generateDouble() * 20;
        sim.fireShot(r * std::cos(w), r * std::sin(w));
        if (!laufen(10000, [&] { return relais.trefferEnden.size() > vorher; })) {
            std::printf("hit %d: no hit telegram within 10 s\n", i + 1);
            ++fehlend;
            continue;
        }
        const double t0 = relais.trefferEnden[vorher];
        if (getenv("RUX_LATENCY_RECTS"))
            std::printf("hit end %.1f\n", t0);
        const auto nachher = [&] {
            return std::find_if(schaeden.begin(), schaeden.end(), [t0](double t) { return t >= t0; });
        };
        if (!laufen(5000, [&] { return nachher() != schaeden.end(); })) {
            std::printf("hit %d: the target view was not redrawn within 5 s\n", i + 1);
            ++fehlend;
            continue;
        }
        latenzen.push_back(*nachher() - t0);
        if (jeder) {
            // The hit and the damage that followed within a second.
            laufen(1000, {});
            std::printf("hit %d: %.1f ms; damage at", i + 1, latenzen.back());
            for (auto t = nachher(); t != schaeden.end() && *t - t0 < 1000; ++t)
                std::printf(" %.1f", *t - t0);
            std::printf("\n");
        }
    }
    if (damage)
        XDamageDestroy(x, damage);
    if (latenzen.empty()) {
        std::printf("no hit measured\n");
        return ende(1);
    }
    std::printf("hits %zu of %d: last telegram byte -> target view damaged, ms: median %.1f  p90 %.1f  p99 %.1f  "
                "max %.1f\n",
                latenzen.size(), trefferAnzahl, perzentil(latenzen, 50), perzentil(latenzen, 90),
                perzentil(latenzen, 99), *std::max_element(latenzen.begin(), latenzen.end()));
    std::fflush(stdout);
    ergebnis = fehlend > 0 ? 1 : 0;
    return ende(ergebnis);
}
