// Start-up time of the lane. BM_ProzessBisErstesByte: the real program (build/rux) started
// on a copy of demo/ (offscreen), from the start of the process to the first byte it sends
// on its serial line, a pseudo-terminal published as the demo's COM1; each iteration a new
// process, stopped once the byte has come. Then, in-process: Main on a copy of demo/
// (settings, working definitions, turning-target programmes, every window, the serial link
// on the simulator's COM1), up to its return, before the ten-second start timer. The first
// start of a process creates all windows; later starts in the same process find them
// loaded, so both are timed.
#include "Anwendung.h"
#include "config/Diagnose.h"
#include "config/Definitionen.h"
#include "config/Einstellungen.h"
#include "config/fenster/Fenster.h"
#include "config/Hinweis.h"
#include "app/Start.h"
#include "hitlink/fenster/frmMain.h"
#include "platform/Paths.h"
#include "programme/fenster/Programm.h"
#include "shots/Menu.h"
#include "config/SchussDaten.h"
#include "simpty/SimPty.h"
#include "unitsim/UnitSim.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QDirIterator>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include "DemoOrdner.h"
#include <chrono>
#include <memory>
#include <poll.h>
#include <unistd.h>

namespace {

// One offscreen application for the whole run, made before the first benchmark.
QApplication& App()
{
    return ruxbench::Anwendung("bench_startup");
}

using ruxbench::DemoOrdner;

// A copy of demo/ with the simulator serving its COM1.
struct DemoLane {
    QTemporaryDir dir;
    unitsim::Simulator sim;
    QString vorher = QDir::currentPath();

    DemoLane()
    {
        App();
        const QDir demo(DemoOrdner());
        for (const QString& name : demo.entryList(QDir::Files))
            QFile::copy(demo.filePath(name), dir.filePath(name));
        QDir(dir.path()).mkpath(QStringLiteral("serial"));
        unitsim::Config c;
        c.dir = dir.filePath(QStringLiteral("serial"));
        c.comNumber = 1;
        sim.start(c);
        rux::platform::SetProgramFolder(dir.path());
    }
    ~DemoLane()
    {
        QDir::setCurrent(vorher);
        sim.stop();
    }
};

// Takes down what a start-up leaves behind, so the next Main starts as far as possible
// from the same state (the windows that are never unloaded stay loaded).
void Abbauen()
{
    rux::frmMain().Unload();
    rux::Programm().tmrInitProg.stop();
    rux::ProgrammFensterEntladen();
    rux::Fenster::Unload(QStringLiteral("frmSplash"));
    if (rux::Fenster::IsLoaded(QStringLiteral("Menu")))
        rux::Menu().ServerAbfrage.stop();
    rux::StartZuruecksetzen();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
    rux::LinienEinstellungen = {};
    rux::AktWettbewerb = {};
    rux::AktScheibe = {};
    rux::AktWaffe = {};
    rux::AktKlasse = {};
    rux::AktDaten = {};
    rux::Diagnose().Zuruecksetzen();
}

// Each iteration a start-up of the lane; what it leaves behind is taken down untimed.
void MainMessen(benchmark::State& state)
{
    DemoLane lane;
    for (auto _ : state) {
        rux::Main();
        state.PauseTiming();
        Abbauen();
        state.ResumeTiming();
    }
}

void BM_ProzessBisErstesByte(benchmark::State& state)
{
    App();
    const QString programm = QStringLiteral(RUX_BINARY_DIR "/rux");
    QTemporaryDir dir;
    ruxbench::OrdnerKopieren(DemoOrdner(), dir.path());
    QDir(dir.path()).mkpath(QStringLiteral("serial"));
    QProcessEnvironment umgebung = QProcessEnvironment::systemEnvironment();
    umgebung.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    for (auto _ : state) {
        simpty::Pty pty;
        const QString fehler = simpty::open(pty, dir.filePath(QStringLiteral("serial")), 1, "bench_startup");
        if (!fehler.isEmpty()) {
            state.SkipWithError(fehler.toStdString().c_str());
            simpty::close(pty);
            break;
        }
        QProcess lane;
        lane.setProcessEnvironment(umgebung);
        lane.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        lane.setStandardOutputFile(QProcess::nullDevice());
        const auto start = std::chrono::steady_clock::now();
        lane.start(programm, {QStringLiteral("--program-folder"), dir.path()});
        pollfd p{pty.masterFd, POLLIN, 0};
        const bool gekommen = lane.waitForStarted(10000) && ::poll(&p, 1, 60000) == 1 && (p.revents & POLLIN);
        const auto ende = std::chrono::steady_clock::now();
        state.SetIterationTime(std::chrono::duration<double>(ende - start).count());
        lane.kill();
        lane.waitForFinished(10000);
        simpty::close(pty);
        if (!gekommen) {
            state.SkipWithError("no byte on the serial line within a minute");
            break;
        }
    }
}
BENCHMARK(BM_ProzessBisErstesByte)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);

void BM_MainErsterStart(benchmark::State& state)
{
    MainMessen(state);
}
// The first start of the process is what a lane does once; one iteration measures it.
BENCHMARK(BM_MainErsterStart)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_MainWiederholt(benchmark::State& state)
{
    MainMessen(state);
}
BENCHMARK(BM_MainWiederholt)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
