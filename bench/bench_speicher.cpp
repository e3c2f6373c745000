// Memory of the lane: the demo lane started in-process (Main on a copy of demo/, the serial
// link on the simulator's COM1) and its start-up completed, then every other window built
// once as the lane has it: loaded, shown and painted offscreen, and a dialog closed again
// as its buttons close it (unloaded, deleted from the outermost event loop). The main
// screen's windows (target, readout, control panel, title bar) stay shown, and so does
// what the lane itself keeps up (the advertising the card reader calls). The lane never
// has its dialogs open side by side: each is opened, used and closed. The counters give
// the process's resident size (VmRSS) after the walk and its peak (VmHWM) in MB. A
// second case checks the demo's operator code, as the code lock does, and gives the peak
// that check reaches. What is timed is only the window building and the check; the
// figures are the counters.
//
// With --xvfb the lane runs on a private Xvfb display (started here, ended with the run)
// instead of offscreen, as on a lane PC: the windows have native windows and backing
// stores on the X server; "Xvfb_VmRSS_MB" is then the X server's resident size after the
// walk. Without Xvfb installed the run says so and measures nothing.
#include "Anwendung.h"
#include "config/fenster/Fenster.h"
#include "app/Start.h"
#include "app/frmSplash.h"
#include "extras/fenster/frmKartenLeser.h"
#include "extras/fenster/frmPreisSchiessen.h"
#include "extras/fenster/frmPreisWCheck.h"
#include "extras/fenster/frmPreisschiessenEinstellung.h"
#include "extras/fenster/frmProjektor.h"
#include "extras/fenster/frmSchuetzeEingabe.h"
#include "extras/fenster/frmWerbung.h"
#include "devices/fenster/frmBarcodeScanner.h"
#include "devices/fenster/frmDZORM.h"
#include "hitlink/fenster/frmLoginZielAdresse.h"
#include "panel/fenster/AnzeigeFenster.h"
#include "panel/Bedienfeld.h"
#include "panel/Titelleiste.h"
#include "platform/Paths.h"
#include "platform/Profile.h"
#include "platform/Secret.h"
#include "print/fenster/Druckmenu.h"
#include "programme/fenster/LadenAlterDaten.h"
#include "programme/fenster/MultiEditor.h"
#include "programme/fenster/Options.h"
#include "programme/fenster/SchussSimulator.h"
#include "programme/fenster/frmDemoAnzeigen.h"
#include "programme/fenster/frmGeheimesMenu.h"
#include "programme/fenster/frmSchussZaehler.h"
#include "programme/fenster/frmTrefferDarstellung.h"
#include "settings/fenster/Netzwerk.h"
#include "shots/fenster/CodeSperre.h"
#include "shots/Menu.h"
#include "shots/fenster/MenuFenster.h"
#include "target/Scheibe.h"
#include "target/fenster/ScheibeFenster.h"
#include "targetbus/fenster/frmComCtrl.h"
#include "targetbus/fenster/frmDemo.h"
#include "unitsim/UnitSim.h"
#include "xvfb/XvfbStarten.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include "DemoOrdner.h"
#include "panel/fenster/BedienfeldFenster.h"
#include "panel/fenster/TitelleisteFenster.h"
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

namespace {

QApplication& App()
{
    return ruxbench::Anwendung("bench_speicher");
}

// The private X server of a run with --xvfb (-1: offscreen).
pid_t xvfbPid = -1;

// A line of /proc/<prozess>/status in MB (VmRSS, VmHWM).
double StatusMb(const char* name, const std::string& prozess = "self")
{
    std::ifstream f("/proc/" + prozess + "/status");
    const std::string kopf = std::string(name) + ":";
    for (std::string zeile; std::getline(f, zeile);)
        if (zeile.rfind(kopf, 0) == 0)
            return std::stod(zeile.substr(kopf.size())) / 1024.0;
    return 0;
}

// Starts the peak anew at the present resident size (Linux, since 4.0): the peak read
// after a step is that step's, not the start-up's. Where it is refused the peak stays the
// process's, an upper bound.
void SpitzeNeuBeginnen()
{
    std::ofstream("/proc/self/clear_refs") << "5";
}

using ruxbench::DemoOrdner;

// The lane in its outermost event loop for a while, as between a user's actions: what it
// does once it is idle (unloaded windows deleted, hidden windows giving back their pixels)
// is done before the counters are read.
void Ruhen(int ms = 200)
{
    QEventLoop schleife;
    QTimer::singleShot(ms, &schleife, &QEventLoop::quit);
    schleife.exec();
}

// The demo lane, started once for the process.
struct DemoLane {
    QTemporaryDir dir;
    unitsim::Simulator sim;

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
        // The start timer completes the start-up (splash and programme selection closed);
        // shortened from its 10 s, as the tests do.
        rux::StartZeitgeberIntervall = 1000;
        rux::Main();
        QElapsedTimer uhr;
        uhr.start();
        while (!rux::StartAbgeschlossen() && uhr.elapsed() < 20000)
            Ruhen(50);
    }
};

DemoLane& Lane()
{
    static DemoLane* lane = new DemoLane();  // lives to the end of the process
    return *lane;
}

// A window of the main screen: loaded, shown and painted; it stays.
template <class F>
void Zeigen()
{
    QWidget& w = rux::Fenster::Laden<F>();
    w.show();
    w.repaint();
}

// A dialog: loaded, shown and painted, then closed as its buttons close it (a window that
// refuses the unload hides itself); the lane deletes it once back in its event loop.
template <class F>
void Bauen(benchmark::State& state)
{
    F& w = rux::Fenster::Laden<F>();
    w.show();
    w.repaint();
    rux::Fenster::Unload(&w);
    state.PauseTiming();
    Ruhen(20);
    state.ResumeTiming();
}

void AlleFensterEinmal(benchmark::State& state)
{
    Lane();
    if (!rux::StartAbgeschlossen()) {
        state.SkipWithError("the demo lane did not complete its start-up");
        return;
    }
    for (auto _ : state) {
        // The windows a lane can open besides those the start shows.
        using namespace rux;
        Zeigen<ScheibeFenster>();
        Zeigen<AnzeigeFenster>();
        Zeigen<BedienfeldFenster>();
        Zeigen<TitelleisteFenster>();
        Bauen<MenuFenster>(state);
        Bauen<CodeSchlossFenster>(state);
        Bauen<OptionsFenster>(state);
        Bauen<MultiEditorFenster>(state);
        Bauen<LadenAlterDatenFenster>(state);
        Bauen<SchussSimulatorFenster>(state);
        Bauen<frmDemoAnzeigenFenster>(state);
        Bauen<frmGeheimesMenuFenster>(state);
        Bauen<frmSchussZaehlerFenster>(state);
        Bauen<frmTrefferDarstellungFenster>(state);
        Bauen<DruckmenuFenster>(state);
        Bauen<NetzwerkFenster>(state);
        Bauen<frmLoginZielAdresseFenster>(state);
        Bauen<frmDZORMFenster>(state);
        Bauen<frmBarcodeScannerFenster>(state);
        Bauen<frmComCtrlFenster>(state);
        Bauen<frmDemoFenster>(state);
        Bauen<frmWerbungFenster>(state);
        Bauen<frmSchuetzeEingabeFenster>(state);
        Bauen<frmPreisSchiessenFenster>(state);
        Bauen<frmPreisWCheckFenster>(state);
        Bauen<frmPreisschiessenEinstellungFenster>(state);
        Bauen<frmProjektorFenster>(state);
        Bauen<frmKartenLeserFenster>(state);
        Bauen<frmSplashFenster>(state);
    }
    Ruhen();
    state.counters["VmRSS_MB"] = StatusMb("VmRSS");
    state.counters["VmHWM_MB"] = StatusMb("VmHWM");
    if (xvfbPid > 0)
        state.counters["Xvfb_VmRSS_MB"] = StatusMb("VmRSS", std::to_string(xvfbPid));
}
BENCHMARK(AlleFensterEinmal)->Iterations(1)->Unit(benchmark::kMillisecond);

// The demo's operator code (4711) checked against its stored hash; the peak is the check's.
void BedienercodePruefen(benchmark::State& state)
{
    Lane();
    const rux::platform::ProfileFile ini(QDir(rux::platform::ProgramFolder()).filePath(QStringLiteral("platform.ini")));
    const QString gespeichert = ini.getString(QStringLiteral("Bediener"), QStringLiteral("SysOpCode"));
    bool richtig = true;
    SpitzeNeuBeginnen();
    for (auto _ : state)
        richtig = richtig && rux::platform::VerifySecret(gespeichert, QStringLiteral("4711"));
    if (!richtig)
        state.SkipWithError("the demo's code did not verify");
    state.counters["VmRSS_MB"] = StatusMb("VmRSS");
    state.counters["VmHWM_MB"] = StatusMb("VmHWM");
}
BENCHMARK(BedienercodePruefen)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    // --xvfb is this program's own: taken out before the benchmark library reads the rest.
    bool xvfb = false;
    std::vector<char*> argumente;
    for (int i = 0; i < argc; ++i) {
        if (i > 0 && std::strcmp(argv[i], "--xvfb") == 0)
            xvfb = true;
        else
            argumente.push_back(argv[i]);
    }
    int anzahl = static_cast<int>(argumente.size());
    argumente.push_back(nullptr);
    if (xvfb) {
        std::string display, grund;
        xvfbPid = ruxtools::XvfbStarten(display, grund);
        if (xvfbPid < 0) {
            std::fprintf(stderr, "bench_speicher --xvfb: %s\n", grund.c_str());
            return 0;
        }
        ::setenv("DISPLAY", display.c_str(), 1);
        ruxbench::Plattform() = "xcb";
    }
    benchmark::Initialize(&anzahl, argumente.data());
    if (benchmark::ReportUnrecognizedArguments(anzahl, argumente.data()))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    if (xvfbPid > 0) {
        ::kill(xvfbPid, SIGTERM);
        ::waitpid(xvfbPid, nullptr, 0);
    }
    return 0;
}
