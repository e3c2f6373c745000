// Redraw of the target view after a hit: the built-in 10 m ring target with 150 hits at
// 911 x 911 pixels, with the hit display settings at their defaults, on screen and in
// print colours, and the shown window painted with it (offscreen: the paint into the
// window's backing store). It runs after every hit, so a telegram must reach the screen
// within a poll tick and a frame.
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

void Aufbau(benchmark::State& state, bool probe, bool ausdruck)
{
    Vorbereiten(probe);
    rux::ScheibeForm& f = rux::Scheibe();
    rux::ScheibeFenster& w = rux::ScheibeFensterLaden();
    f.Ausdruck = ausdruck;
    w.show();
    QCoreApplication::processEvents();
    for (auto _ : state) {
        f.Scheiben_Aufbau();
        w.repaint();
        benchmark::DoNotOptimize(f.Bild.Bild().constBits());
    }
    w.hide();
    f.Ausdruck = false;
}

} // namespace

BENCHMARK_CAPTURE(Aufbau, Match150, false, false)->Unit(benchmark::kMillisecond)->Repetitions(10)->ReportAggregatesOnly(true);
BENCHMARK_CAPTURE(Aufbau, Probe150, true, false)->Unit(benchmark::kMillisecond)->Repetitions(10)->ReportAggregatesOnly(true);
BENCHMARK_CAPTURE(Aufbau, Druck150, false, true)->Unit(benchmark::kMillisecond)->Repetitions(10)->ReportAggregatesOnly(true);

BENCHMARK_MAIN();
