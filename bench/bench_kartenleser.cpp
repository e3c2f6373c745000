// The card poll KLAbfrage without a card change, as it runs in every network polling tick
// on the user-interface thread: one status call to pcscd with a zero timeout. The
// benchmark starts its own pcscd with the virtual reader and rux-cardsim (stopped by their
// ids at the end); target: under 2 ms median. Two cases: no card, and a card in.
//
// Skipped with the reason when another pcscd holds the daemon's fixed socket.
#include "Anwendung.h"
#include "cardsim/PcscUmgebung.h"
#include "extras/fenster/frmKartenLeser.h"
#include "platform/KartenLeser.h"
#include "platform/Paths.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>

namespace {

void AnwendungSicherstellen()
{
    ruxbench::Anwendung("bench_kartenleser");
}

// The stack for the whole run.
cardsim::PcscUmgebung* Umgebung(std::string* grund)
{
    static std::unique_ptr<cardsim::PcscUmgebung> u;
    static std::string fehler;
    static bool versucht = false;
    if (!versucht) {
        versucht = true;
        auto neu = std::make_unique<cardsim::PcscUmgebung>(QStringLiteral(RUX_BINARY_DIR "/rux-cardsim"));
        QString g;
        bool belegt = false;
        if (neu->Starten(&g, &belegt))
            u = std::move(neu);
        else
            fehler = g.toStdString();
    }
    *grund = fehler;
    return u.get();
}

bool LeserDa()
{
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < 15000) {
        QByteArray a;
        rux::platform::SCardComand(0, "Device,List", 0, {}, 0, a, 200);
        if (rux::platform::KartenAntwortText(a).startsWith(QStringLiteral("COM1")))
            return true;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    }
    return false;
}

void Abfrage(benchmark::State& state, bool karteDrin)
{
    AnwendungSicherstellen();
    std::string grund;
    cardsim::PcscUmgebung* u = Umgebung(&grund);
    if (!u) {
        state.SkipWithError(("no PC/SC stack: " + grund).c_str());
        return;
    }
    static QTemporaryDir ordner;
    rux::platform::SetProgramFolder(ordner.path());
    if (!LeserDa()) {
        state.SkipWithError("the virtual reader does not appear");
        return;
    }
    rux::frmKartenLeserFenster& k = rux::frmKartenLeser();
    u->Karte(karteDrin ? QStringLiteral("insert") : QStringLiteral("remove"));
    // Until the state settled: the insertion or removal itself is not what is timed.
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < 15000) {
        k.KLAbfrage();
        k.Timer2.stop();
        if (k.mKartenStatus == 2)
            k.mKartenStatus = 0;
        if ((rux::KarteAktiv == 1) == karteDrin && k.mKartenStatus == (karteDrin ? 1 : 0))
            break;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    }
    for (auto _ : state)
        k.KLAbfrage();
    state.counters["card"] = rux::KarteAktiv;
}

void KLAbfrageOhneKarte(benchmark::State& state)
{
    Abfrage(state, false);
}
BENCHMARK(KLAbfrageOhneKarte)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

void KLAbfrageMitKarte(benchmark::State& state)
{
    Abfrage(state, true);
}
BENCHMARK(KLAbfrageMitKarte)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // The daemon and the card go before the application.
    std::string grund;
    if (cardsim::PcscUmgebung* u = Umgebung(&grund))
        u->Stoppen();
    return 0;
}
