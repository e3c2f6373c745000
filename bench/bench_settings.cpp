// Time of saving the full station settings record: the hit path saves the settings
// after advancing the result slot and after each counted shot.
#include "config/Einstellungen.h"
#include "config/EinstellungenTabelle.h"
#include "platform/Profile.h"
#include "platform/Paths.h"
#include "platform/vb.h"

#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

void BM_EinstellungenSpeichern(benchmark::State& state)
{
    QTemporaryDir dir;
    rux::platform::SetProgramFolder(dir.path());
    rux::vb::SetDecimalSeparator(QLatin1Char(','));

    // A full record: every key with its default, as a lane has it after start-up.
    {
        QFile f(dir.path() + "/rux.ini");
        f.open(QIODevice::WriteOnly);
        f.write("; Station\r\n[LinieX]\r\nBezeichnung=Linie 7\r\n[Drucker]\r\nDruckEin=1\r\n");
    }
    QString pfad = dir.path() + "/rux.ini";
    rux::EinstellungenLesen(pfad);
    rux::LinienEinstellungen.XOffset = 12.5f;
    rux::EinstellungenSpeichern(); // warm: file complete, operator code hashed

    double stand = 0;
    for (auto _ : state) {
        rux::LinienEinstellungen.SchussZStand = ++stand;
        rux::EinstellungenSpeichern();
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_EinstellungenSpeichern)->Unit(benchmark::kMicrosecond);

// The same without the file system: load the file, set every key, build the bytes.
// The difference to the full save is the atomic replacement on disk.
void BM_EinstellungenOhneErsetzen(benchmark::State& state)
{
    QTemporaryDir dir;
    rux::platform::SetProgramFolder(dir.path());
    rux::LinienEinstellungen = {};
    rux::EinstellungenSpeichern();
    const QString pfad = dir.path() + "/rux.ini";
    for (auto _ : state) {
        rux::platform::ProfileFile datei(pfad);
        for (const rux::EinstellungsSchluessel& s : rux::EinstellungenTabelle())
            if (s.Geschrieben)
                datei.set(s.Abschnitt, s.Schluessel, rux::FeldText(rux::LinienEinstellungen, s));
        benchmark::DoNotOptimize(datei.bytes());
    }
}
BENCHMARK(BM_EinstellungenOhneErsetzen)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
