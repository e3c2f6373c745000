// Time of the language load on a full language file (every key of every section). The
// load runs on the user-interface thread without letting the message queue run, so it
// must stay well inside one 50 ms serial poll.
#include "lang/Sprache.h"
#include "lang/SpracheLaden.h"
#include "platform/Paths.h"

#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

void BM_Sprache_Laden(benchmark::State& state)
{
    QTemporaryDir dir;
    rux::platform::SetProgramFolder(dir.path());
    const QString pfad = dir.path() + QStringLiteral("/Sprache_0.ini");
    {
        QFile f(pfad);
        f.open(QIODevice::WriteOnly);
        f.write(rux::SprachDateiMuster());
    }
    for (auto _ : state) {
        QString p = pfad;
        rux::Sprache_Laden(p);
        benchmark::DoNotOptimize(rux::Sprache.Menu.Schliessen);
    }
}
BENCHMARK(BM_Sprache_Laden)->Unit(benchmark::kMillisecond)->Repetitions(10)->ReportAggregatesOnly(true);

} // namespace

BENCHMARK_MAIN();
