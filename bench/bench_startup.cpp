// Start-up time of the lane: Main on a copy of demo/ (settings, working definitions,
// turning-target programmes, every window, the serial link on the simulator's COM1), up to
// its return, before the ten-second start timer. The first start of a process creates all
// windows; later starts in the same process find them loaded, so both are timed.
#include "config/Diagnose.h"
#include "config/Definitionen.h"
#include "config/Einstellungen.h"
#include "config/Fenster.h"
#include "config/Hinweis.h"
#include "config/Start.h"
#include "hitlink/frmMain.h"
#include "platform/Paths.h"
#include "programme/Programm.h"
#include "shots/Menu.h"
#include "shots/SchussDaten.h"
#include "unitsim/UnitSim.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <memory>

namespace {

// One offscreen application for the whole run, made before the first benchmark.
QApplication& App()
{
    static int argc = 1;
    static char name[] = "bench_startup";
    static char* argv[] = {name, nullptr};
    static QApplication* app = [] {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        return new QApplication(argc, argv);
    }();
    return *app;
}

// The project's demo/ folder: $RUX_DEMO_DIR, else the first demo/ with a rux.ini found
// going up from the benchmark program (the build folder lies inside the project).
QString DemoOrdner()
{
    const QString env = qEnvironmentVariable("RUX_DEMO_DIR");
    if (!env.isEmpty())
        return env;
    QDir d(QCoreApplication::applicationDirPath());
    do {
        if (QFile::exists(d.filePath(QStringLiteral("demo/rux.ini"))))
            return d.filePath(QStringLiteral("demo"));
    } while (d.cdUp());
    return QString();
}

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
