// The results panel's part of the refresh after the 150th hit: the full list brought up
// to the record, the labels, the series view and the widgets updated to show them, with
// the font fit of every label and list whose text changed (the panel is shown offscreen
// and not painted). Each hit brings a total (and a series sum) the panel has not shown
// before, as a hit in the lane does, so the labels' fonts are fitted to new values, not
// found again. The target view's redraw, which the refresh runs after the panel's part,
// is not timed (bench_scheibe times it). Ordinary layout of a 5100 x 10245 panel, once
// with the full list and once with the series view.
#include "Anwendung.h"
#include "config/Definitionen.h"
#include "config/Einstellungen.h"
#include "config/Netzwerk.h"
#include "panel/Anzeige.h"
#include "panel/fenster/AnzeigeFenster.h"
#include "platform/vb.h"
#include "config/Layout.h"
#include "config/SchussDaten.h"
#include "shots/Tabellen.h"

#include <QApplication>
#include <benchmark/benchmark.h>

namespace {

void AnwendungSicherstellen()
{
    ruxbench::Anwendung("bench_anzeige");
}

// Added to the total and the last series sum of each new hit: a value not shown before.
float Versatz = 0;

void SchussAnhaengen(int i)
{
    rux::SchussDaten& d = rux::AktDaten;
    d.NaechsterSchuss();
    d.SchussNr[i] = static_cast<float>(i + 1);
    d.Ringwert[i] = 9.0f + static_cast<float>(i % 10) / 10.0f;
    d.Lage[i] = QStringLiteral("fghijklm").mid(i % 8, 1);
    d.RelativeZeit[i] = -1;
    const int s = i / 10;
    d.SerienNr[s] = static_cast<float>(s + 1);
    d.SerienSumme[s] += d.Ringwert[i] + Versatz;
    d.SerienIndex = static_cast<float>(s);
    d.MarkSerie = d.SerienIndex;
    d.MarkSchuss = static_cast<float>(i);
    d.Summe += d.Ringwert[i] + Versatz;
    d.Ringwert[i + 1] = d.Summe / static_cast<float>(i + 1);
}

void SchussEntfernen(int i)
{
    rux::SchussDaten& d = rux::AktDaten;
    d.Summe -= d.Ringwert[i] + Versatz;
    d.SerienSumme[i / 10] -= d.Ringwert[i] + Versatz;
    d.Index = static_cast<float>(i - 1);
    d.Anzahl = static_cast<float>(i);
    d.SerienIndex = static_cast<float>((i - 1) / 10);
    d.MarkSerie = d.SerienIndex;
}

void PanelNach150Treffern(benchmark::State& state)
{
    AnwendungSicherstellen();
    using namespace rux;
    LinienEinstellungen = {};
    LinienEinstellungen.Ergebnis = 1;
    LinienEinstellungen.SerienAnzeige = static_cast<uint8_t>(state.range(0));
    AktWettbewerb = {};
    AktWettbewerb.Serienlaenge = 10;
    AktWettbewerb.GesamtSchussZahl = 150;
    AktScheibe = {};
    AktScheibe.ScheibenArt = 0;
    WettkampfLaeuft = 1;
    vb::SetDecimalSeparator(QLatin1Char('.'));
    ArbeitsBreite = 1280 * 15;
    TwipsProPixelX = 15;
    AnzeigeLayout = {14100, 0, 5100, 10245};
    AktDaten = {};
    AnzeigeForm& a = Anzeige();
    AnzeigeFenster& fenster = AnzeigeFensterLaden();
    fenster.resize(340, 683);
    a.azUmschalten();
    fenster.show();
    for (int i = 0; i < 149; ++i)
        SchussAnhaengen(i);
    AnzeigeAktualisieren(0);
    QCoreApplication::processEvents();

    for (auto _ : state) {
        Versatz += 0.1f;
        SchussAnhaengen(149);
        AnzeigeTeilAktualisieren(0);
        state.PauseTiming();
        SchussEntfernen(149);
        AnzeigeAktualisieren(0);
        QCoreApplication::processEvents();
        state.ResumeTiming();
    }
    fenster.hide();
}
BENCHMARK(PanelNach150Treffern)
    ->Arg(0)
    ->Arg(1)
    ->ArgName("SerienAnzeige")
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

} // namespace

BENCHMARK_MAIN();
