// Scoring of the 150th shot of a full record: polar form, direction, ring value, series,
// totals and mean, as the hit processing runs them for every hit.
#include "config/Definitionen.h"
#include "config/Diagnose.h"
#include "config/Einstellungen.h"
#include "hitlink/Berechnung.h"
#include "shots/Ringwert.h"
#include "config/SchussDaten.h"
#include "shots/Serien.h"

#include <benchmark/benchmark.h>
#include <cmath>

namespace {

// Puts the global records into a known state and scores a full set of shots, so the timed loop
// starts with the record already filled; bestenWertung is the benchmark's argument.
void Vorbereiten(int bestenWertung)
{
    using namespace rux;
    // The records are globals shared by both argument runs in one process, so each is reset before
    // its fields are set.
    AktScheibe = ScheibenDef{};
    AktScheibe.ScheibenArt = 0;
    AktScheibe.ZehnerRadius = 25;
    AktScheibe.Ringbreite = 250;
    AktScheibe.RingAnzahl = 10;
    AktScheibe.RingMin = 1;
    AktScheibe.Probe = 0;
    AktWettbewerb = WettbewerbDef{};
    AktWettbewerb.WertungsRadius = 225;
    AktWettbewerb.Wertung = 1;
    AktWettbewerb.Serienlaenge = 10;
    AktWettbewerb.GesamtSchussZahl = 60;
    AktWettbewerb.BestenWertung = static_cast<int16_t>(bestenWertung);
    LinienEinstellungen.NachKommaStellen = 2;

    AktDaten = SchussDaten{};
    for (int i = 0; i < SchussDaten::MaxSchuesse; ++i) {
        AktDaten.NaechsterSchuss();
        // Spreads the shots repeatably over -450 to 449: i = 25 gives 925 % 900 - 450 = -425 for
        // X.
        AktDaten.X_Pos[i] = static_cast<float>((i * 37) % 900 - 450);
        AktDaten.Y_Pos[i] = static_cast<float>((i * 53) % 900 - 450);
        AktDaten.TrefferTick = 1000 + i;
        PolarWerteBerechnen();
        RichtungBestimmen();
        RingwertBerechnen();
    }
    // Series and mean are needed only once here, after the last shot; the timed loop runs them per
    // hit.
    SerienAuswerten();
    MittelwertBerechnen();
}

void Schuss150(benchmark::State& state)
{
    using namespace rux;
    Vorbereiten(static_cast<int>(state.range(0)));
    const int i = SchussDaten::MaxIndex;
    for (auto _ : state) {
        // NaechsterSchuss is not called here, so each pass rescores the same last shot and the
        // record does not grow.
        AktDaten.X_Pos[i] = 123.0f;
        AktDaten.Y_Pos[i] = -77.0f;
        PolarWerteBerechnen();
        RichtungBestimmen();
        RingwertBerechnen();
        SerienAuswerten();
        MittelwertBerechnen();
        // Keeps the compiler from discarding the results as unused.
        benchmark::DoNotOptimize(AktDaten.Summe);
        benchmark::DoNotOptimize(AktDaten.MittelRingwert);
    }
}

} // namespace

// Argument: best-shots scoring (0 off, 59 = the best 60 of 150 count).
BENCHMARK(Schuss150)->Arg(0)->Arg(59)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
