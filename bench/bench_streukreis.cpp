// Dispersion circle on the target view with 150 shots, as every redraw after a hit draws
// it: computed anew when a shot changed, from the last result when none did. The worst
// case puts every shot on one circle, where no triple can be left out; the exhaustive
// search shows what the circle would cost without leaving any out.
#include "Anwendung.h"
#include "config/Definitionen.h"
#include "config/Einstellungen.h"
#include "config/Layout.h"
#include "config/SchussDaten.h"
#include "target/Scheibe.h"
#include "target/Streukreis.h"

#include <QApplication>
#include <benchmark/benchmark.h>
#include <cmath>
#include <random>

namespace {

enum class Lage { Verteilt, AufKreis };

void Vorbereiten(Lage lage)
{
    using namespace rux;
    ruxbench::Anwendung("bench_streukreis");

    LinienEinstellungen = {};
    LinienEinstellungen.StreuKreis = 2;
    AktWaffe = {};
    AktWaffe.AnzeigeRadius = 225;

    std::mt19937 g(150);
    std::uniform_real_distribution<double> flaeche(-2500, 2500);
    std::uniform_real_distribution<double> winkel(0, 6.283185307179586);
    AktDaten = SchussDaten{};
    for (int i = 0; i < SchussDaten::MaxSchuesse; ++i) {
        AktDaten.NaechsterSchuss();
        double x = 0, y = 0;
        if (lage == Lage::Verteilt) {
            x = flaeche(g);
            y = flaeche(g);
        } else {
            const double w = winkel(g);
            x = 1500 * std::cos(w);
            y = 1500 * std::sin(w);
        }
        AktDaten.X_Pos[i] = static_cast<float>(std::round(x * 100) / 100);
        AktDaten.Y_Pos[i] = static_cast<float>(std::round(y * 100) / 100);
    }
    StreukreisSpeicherLeeren();

    ScheibeForm& f = Scheibe();
    f.resize(911, 911);
    SichtBreite = 17000;
    FlaecheProzent = 90;
    RandProzent = 5;
    MassstabSetzen();
    f.Bild.Groesse(f.size());
}

// Every iteration moves the newest shot by a hundredth and back, so the circle is found
// anew each time.
void NeuerSchuss(benchmark::State& state, Lage lage)
{
    Vorbereiten(lage);
    rux::ScheibeForm& f = rux::Scheibe();
    float& x = rux::AktDaten.X_Pos[rux::SchussDaten::MaxIndex];
    const float x0 = x;
    bool hin = false;
    for (auto _ : state) {
        x = hin ? x0 + 0.01f : x0;
        hin = !hin;
        f.StreukreisZeichnen();
        benchmark::DoNotOptimize(rux::AktDaten.StreukreisRadius);
    }
}

void UnveraenderteSchuesse(benchmark::State& state)
{
    Vorbereiten(Lage::Verteilt);
    rux::ScheibeForm& f = rux::Scheibe();
    f.StreukreisZeichnen();
    for (auto _ : state) {
        f.StreukreisZeichnen();
        benchmark::DoNotOptimize(rux::AktDaten.StreukreisRadius);
    }
}

void Erschoepfend(benchmark::State& state, Lage lage)
{
    Vorbereiten(lage);
    const rux::SchussDaten& d = rux::AktDaten;
    for (auto _ : state) {
        float rx = 0, ry = 0, r = 0, cx = 0, cy = 0;
        rux::CalcDispersionCircleExhaustive(d.X_Pos.data(), d.Y_Pos.data(), 0, rux::SchussDaten::MaxSchuesse, rx, ry,
                                            r, cx, cy);
        benchmark::DoNotOptimize(r);
    }
}

} // namespace

BENCHMARK_CAPTURE(NeuerSchuss, Verteilt150, Lage::Verteilt)->Unit(benchmark::kMicrosecond)->Repetitions(10)->ReportAggregatesOnly(true);
BENCHMARK(UnveraenderteSchuesse)->Unit(benchmark::kMicrosecond)->Repetitions(10)->ReportAggregatesOnly(true);
BENCHMARK_CAPTURE(NeuerSchuss, AufEinemKreis150, Lage::AufKreis)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK_CAPTURE(Erschoepfend, Verteilt150, Lage::Verteilt)->Unit(benchmark::kMillisecond)->Iterations(2);

BENCHMARK_MAIN();
