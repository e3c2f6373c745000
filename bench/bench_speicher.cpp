// Memory of the lane: the demo lane started in-process (Main on a copy of demo/, the serial
// link on the simulator's COM1), then every other window built once (loaded, shown and
// painted offscreen); the counters give the process's resident size (VmRSS) and its peak
// (VmHWM) in MB after it. A second case checks the demo's operator code, as the code lock
// does, and gives the peak that check reaches. What is timed is only the window building
// and the check; the figures are the counters.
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
#include "panel/Anzeige.h"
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

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include "DemoOrdner.h"
#include "panel/fenster/BedienfeldFenster.h"
#include "panel/fenster/TitelleisteFenster.h"
#include <fstream>
#include <string>

namespace {

QApplication& App()
{
    static int argc = 1;
    static char name[] = "bench_speicher";
    static char* argv[] = {name, nullptr};
    static QApplication* app = [] {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        return new QApplication(argc, argv);
    }();
    return *app;
}

// A line of /proc/self/status in MB (VmRSS, VmHWM).
double StatusMb(const char* name)
{
    std::ifstream f("/proc/self/status");
    const std::string kopf = std::string(name) + ":";
    for (std::string zeile; std::getline(f, zeile);)
        if (zeile.rfind(kopf, 0) == 0)
            return std::stod(zeile.substr(kopf.size())) / 1024.0;
    return 0;
}

using ruxbench::DemoOrdner;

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
        rux::Main();
        QCoreApplication::processEvents();
    }
};

DemoLane& Lane()
{
    static DemoLane* lane = new DemoLane();  // lives to the end of the process
    return *lane;
}

// The lane back in its event loop for a moment, as after any handler: what it does once it
// is idle (hidden windows giving back their pixels) is done before the counters are read.
void Ruhen()
{
    QElapsedTimer uhr;
    uhr.start();
    while (uhr.elapsed() < 200)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
}

template <class F>
void Bauen()
{
    QWidget& w = rux::Fenster::Laden<F>();
    w.show();
    w.repaint();
}

void AlleFensterEinmal(benchmark::State& state)
{
    Lane();
    for (auto _ : state) {
        // The windows a lane can open besides those the start shows.
        using namespace rux;
        Bauen<ScheibeFenster>();
        Bauen<AnzeigeForm>();
        Bauen<BedienfeldFenster>();
        Bauen<TitelleisteFenster>();
        Bauen<MenuFenster>();
        Bauen<CodeSchlossForm>();
        Bauen<OptionsForm>();
        Bauen<MultiEditorForm>();
        Bauen<LadenAlterDatenForm>();
        Bauen<SchussSimulatorForm>();
        Bauen<frmDemoAnzeigenForm>();
        Bauen<frmGeheimesMenuForm>();
        Bauen<frmSchussZaehlerForm>();
        Bauen<frmTrefferDarstellungForm>();
        Bauen<DruckmenuForm>();
        Bauen<NetzwerkForm>();
        Bauen<frmLoginZielAdresseForm>();
        Bauen<frmDZORMForm>();
        Bauen<frmBarcodeScannerForm>();
        Bauen<frmComCtrlForm>();
        Bauen<frmDemoForm>();
        Bauen<frmWerbungForm>();
        Bauen<frmSchuetzeEingabeForm>();
        Bauen<frmPreisSchiessenForm>();
        Bauen<frmPreisWCheckForm>();
        Bauen<frmPreisschiessenEinstellungForm>();
        Bauen<frmProjektorForm>();
        Bauen<frmKartenLeserForm>();
        Bauen<frmSplashForm>();
        QCoreApplication::processEvents();
    }
    Ruhen();
    state.counters["VmRSS_MB"] = StatusMb("VmRSS");
    state.counters["VmHWM_MB"] = StatusMb("VmHWM");
}
BENCHMARK(AlleFensterEinmal)->Iterations(1)->Unit(benchmark::kMillisecond);

// The demo's operator code (4711) checked against its stored hash.
void BedienercodePruefen(benchmark::State& state)
{
    Lane();
    const rux::platform::ProfileFile ini(QDir(rux::platform::ProgramFolder()).filePath(QStringLiteral("platform.ini")));
    const QString gespeichert = ini.getString(QStringLiteral("Bediener"), QStringLiteral("SysOpCode"));
    bool richtig = true;
    for (auto _ : state)
        richtig = richtig && rux::platform::VerifySecret(gespeichert, QStringLiteral("4711"));
    if (!richtig)
        state.SkipWithError("the demo's code did not verify");
    state.counters["VmRSS_MB"] = StatusMb("VmRSS");
    state.counters["VmHWM_MB"] = StatusMb("VmHWM");
}
BENCHMARK(BedienercodePruefen)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
