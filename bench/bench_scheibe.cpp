// Redraw of the target view: the built-in 10 m ring target with 150 hits at 911 x 911
// pixels, with the hit display settings at their defaults, on screen and in print colours,
// each with the paint of the shown window that follows it (offscreen: the paint into the
// window's backing store, of what the redraw changed, as the lane asks for it).
// - Treffer: the redraw after the 150th hit, the view as the 149th left it. It runs after
//   every hit, so a telegram must reach the screen within a poll tick and a frame.
// - Voll: a full redraw, the view panned by one step (a zoom step or a new target draws the
//   same way), every time to the other side.
#include "Anwendung.h"
#include "config/Definitionen.h"
#include "config/Einstellungen.h"
#include "config/Layout.h"
#include "config/SchussDaten.h"
#include "target/Scheibe.h"
#include "target/fenster/ScheibeFenster.h"
#include "Trefferbild.h"

#include <QApplication>
#include <benchmark/benchmark.h>

namespace {

void Vorbereiten(bool probe)
{
    using namespace rux;
    ruxbench::Anwendung("bench_scheibe");

    LinienEinstellungenTyp& e = LinienEinstellungen;
    e = {};
    e.SerienAnzeige = 0;
    ruxbench::TrefferFarbenSetzen(e);
    e.TrefferKreuze = 1;
    e.TrefferKreise = 1;
    e.TrefferVergFaktor = 200;
    e.Modus = 1;
    e.DisziplinAnzeige = e.ProbeMatchAnzeige = e.ScheibeAnzeige = e.WaffenAnzeige = 1;
    e.Koordinaten = 1;

    AktScheibe = {};
    AktScheibe.Bezeichnung = QStringLiteral("LG 10m");
    AktScheibe.AussenRadius = 2275;
    AktScheibe.SpiegelRadius = 1525;
    AktScheibe.ZehnerRadius = 25;
    AktScheibe.Ringbreite = 250;
    AktScheibe.RingMin = 1;
    AktScheibe.RingMax = 8;
    AktScheibe.RingAnzahl = 10;
    AktScheibe.KartonBreite = 17000;
    AktScheibe.Probe = probe ? -1 : 0;
    AktWaffe = {};
    AktWaffe.Bezeichnung = QStringLiteral("Luftgewehr");
    AktWaffe.AnzeigeRadius = 225;
    AktWettbewerb = {};
    AktWettbewerb.Bezeichnung = QStringLiteral("LG 150");
    AktWettbewerb.WertungsRadius = 1;
    AktWettbewerb.Serienlaenge = 10;

    ruxbench::TrefferSpirale(60.0);

    ScheibeForm& f = Scheibe();
    f.resize(911, 911);
    SichtBreite = 17000;
    FlaecheProzent = 90;
    RandProzent = 5;
    MassstabSetzen();
}

// The redraw and the paint of what it changed, as after a hit.
void ZeichnenUndMalen(rux::ScheibeForm& f)
{
    f.Scheiben_Aufbau();
    f.SofortMalen();
}

// The target view shown, as the lane shows it, for as long as it lives (in a printout's
// mode when asked).
struct GezeigteScheibe {
    rux::ScheibeForm& f;
    rux::ScheibeFenster& w;

    // The records are prepared before the window is loaded, as the lane does.
    GezeigteScheibe(bool probe, bool ausdruck)
        : f((Vorbereiten(probe), rux::Scheibe())), w(rux::ScheibeFensterLaden())
    {
        f.Ausdruck = ausdruck;
        w.show();
        QCoreApplication::processEvents();
    }
    ~GezeigteScheibe()
    {
        w.hide();
        f.Ausdruck = false;
    }
};

void Treffer(benchmark::State& state, bool probe, bool ausdruck)
{
    GezeigteScheibe ansicht(probe, ausdruck);
    rux::ScheibeForm& f = ansicht.f;
    const rux::SchussDaten mit150 = rux::AktDaten;
    ruxbench::TrefferSpirale(60.0, rux::SchussDaten::MaxSchuesse - 1);
    const rux::SchussDaten mit149 = rux::AktDaten;
    for (auto _ : state) {
        state.PauseTiming();
        rux::AktDaten = mit149;
        ZeichnenUndMalen(f);
        rux::AktDaten = mit150;
        state.ResumeTiming();
        ZeichnenUndMalen(f);
        benchmark::DoNotOptimize(f.Bild.Bild().constBits());
    }
}

void Voll(benchmark::State& state, bool probe, bool ausdruck)
{
    GezeigteScheibe ansicht(probe, ausdruck);
    rux::ScheibeForm& f = ansicht.f;
    const double mitte = rux::ZentrumX;
    ZeichnenUndMalen(f);
    bool gerueckt = false;
    for (auto _ : state) {
        gerueckt = !gerueckt;
        rux::ZentrumX = gerueckt ? mitte + rux::PanSchritt : mitte;
        ZeichnenUndMalen(f);
        benchmark::DoNotOptimize(f.Bild.Bild().constBits());
    }
    rux::ZentrumX = mitte;
}

} // namespace

BENCHMARK_CAPTURE(Treffer, Match150, false, false)->Unit(benchmark::kMillisecond)->Repetitions(10)->ReportAggregatesOnly(true);
BENCHMARK_CAPTURE(Treffer, Probe150, true, false)->Unit(benchmark::kMillisecond)->Repetitions(10)->ReportAggregatesOnly(true);
BENCHMARK_CAPTURE(Treffer, Druck150, false, true)->Unit(benchmark::kMillisecond)->Repetitions(10)->ReportAggregatesOnly(true);
BENCHMARK_CAPTURE(Voll, Match150, false, false)->Unit(benchmark::kMillisecond)->Repetitions(10)->ReportAggregatesOnly(true);
BENCHMARK_CAPTURE(Voll, Probe150, true, false)->Unit(benchmark::kMillisecond)->Repetitions(10)->ReportAggregatesOnly(true);
BENCHMARK_CAPTURE(Voll, Druck150, false, true)->Unit(benchmark::kMillisecond)->Repetitions(10)->ReportAggregatesOnly(true);

BENCHMARK_MAIN();
