// The turning target's timetable on the real event loop: a programme of one phase (1 s
// turned away, 1 s facing, 1 s turned away) runs from its start to the rest state, and
// each turn's output is timed against its planned moment. The shooter is timed by the
// visible time, so every turn must come within 20 ms of its plan.
//
// Counters (milliseconds, the largest deviation over all runs): abweichung_sichtbar (the
// turn to the shooter, planned at 1000 ms), abweichung_weg (away, 2000 ms),
// abweichung_ruhe (rest, 3000 ms), abweichung_max (the largest of the three).
#include "Anwendung.h"
#include "config/Einstellungen.h"
#include "devices/KX90PC.h"
#include "devices/fenster/KX90PCFenster.h"
#include "devices/QvProgramme.h"
#include "panel/Titelleiste.h"
#include "platform/DigitalIO.h"
#include "platform/Paths.h"
#include "panel/fenster/TitelleisteFenster.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cmath>
#include <vector>

namespace {

void AnwendungSicherstellen()
{
    ruxbench::Anwendung("bench_kx90pc");
}

// A board that notes when each output call arrives.
class Zeitnehmer : public rux::platform::DigitalIO {
public:
    explicit Zeitnehmer(const QElapsedTimer& uhr) : uhr_(uhr) {}
    void BitAusgeben(int16_t, int) override { zeiten.push_back(uhr_.nsecsElapsed() / 1e6); }
    void PortLoeschen() override {}
    bool BitLesen(int16_t, int32_t&) override { return false; }
    std::vector<double> zeiten;

private:
    const QElapsedTimer& uhr_;
};

void WendezeitenEinerPhase(benchmark::State& state)
{
    AnwendungSicherstellen();
    QTemporaryDir ordner;
    rux::platform::SetProgramFolder(ordner.path());
    rux::LinienEinstellungen.AusgabeHardware = 1;
    rux::LinienEinstellungen.AusgabePort = 0;
    rux::LinienEinstellungen.Rechnerfunktion = 2;
    rux::LinienEinstellungen.CountDown = 1;
    rux::TitelleisteFensterLaden();
    QElapsedTimer uhr;
    uhr.start();
    Zeitnehmer board(uhr);
    rux::platform::SetDigitalIO(&board);
    rux::KX90PCFensterBereitstellen();
    rux::KX90PCForm& k = rux::KX90PC();
    k.Load();

    double sichtbar = 0, weg = 0, ruhe = 0;
    for (auto _ : state) {
        rux::AktQvProgramm = rux::EingebautesProgramm();
        rux::AktPauseZeit = 1;
        rux::AktSchiessZeit = 1;
        rux::Wiederholungen = 1;
        board.zeiten.clear();
        const double start = uhr.nsecsElapsed() / 1e6;
        k.ProgrammStart();
        while (k.tmrProgramm.isActive())
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        // Each turn is two output calls: the second one completes it.
        if (board.zeiten.size() < 8) {
            state.SkipWithError("the run made too few turns");
            break;
        }
        sichtbar = std::max(sichtbar, std::abs(board.zeiten[3] - start - 1000));
        weg = std::max(weg, std::abs(board.zeiten[5] - start - 2000));
        ruhe = std::max(ruhe, std::abs(board.zeiten[7] - start - 3000));
        k.tmrSerieErgaenzen.stop();
    }
    k.Unload();
    rux::platform::SetDigitalIO(nullptr);
    state.counters["abweichung_sichtbar"] = sichtbar;
    state.counters["abweichung_weg"] = weg;
    state.counters["abweichung_ruhe"] = ruhe;
    state.counters["abweichung_max"] = std::max({sichtbar, weg, ruhe});
}
BENCHMARK(WendezeitenEinerPhase)->Iterations(5)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
