// Universal targets: the scoring of a hit by 100 zone lines (parsed anew for every hit, in
// the hit processing), and the drawing of a target of 100 object lines with 150 hits over a
// background picture, unzoomed and one step in; and a real zoom step, in or out, with the
// redraw it makes: back to a view seen before, and to a view not seen before (a new scale:
// the objects and the background picture's part drawn anew).
#include "Anwendung.h"
#include "config/Definitionen.h"
#include "config/Einstellungen.h"
#include "platform/Paths.h"
#include "config/Layout.h"
#include "config/SchussDaten.h"
#include "shots/AutoZoom.h"
#include "target/Scheibe.h"
#include "Trefferbild.h"

#include <QApplication>
#include <QPainter>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

void Vorbereiten()
{
    using namespace rux;
    ruxbench::Anwendung("bench_universal");
    static QTemporaryDir ordner;
    static const bool geschrieben = [] {
        QImage bild(1000, 1000, QImage::Format_RGB32);
        bild.fill(QColor(230, 220, 200));
        QPainter p(&bild);
        for (int i = 0; i < 1000; i += 50)
            p.drawLine(i, 0, i, 999);
        p.end();
        bild.save(ordner.path() + QStringLiteral("/hinten.bmp"), "BMP");
        return true;
    }();
    (void)geschrieben;
    platform::SetProgramFolder(ordner.path());

    LinienEinstellungenTyp& e = LinienEinstellungen;
    e = {};
    ruxbench::TrefferFarbenSetzen(e);
    e.TrefferKreise = 1;
    e.UITZoom = 1;

    AktScheibe = {};
    AktScheibe.ScheibenArt = 2100;
    AktWaffe = {};
    AktWaffe.AnzeigeRadius = 225;
    AktWettbewerb = {};
    AktWettbewerb.WertungsRadius = 100;
    AktScheibenIndex = 0;

    // 100 zones and 100 objects: rings, boxes, slanted halves, lines and texts.
    ScheibeForm& f = Scheibe();
    QStringList zonen, objekte;
    for (int i = 0; i < 100; ++i) {
        const int r = 8000 - 75 * i;
        switch (i % 4) {
        case 0:
            zonen << QStringLiteral("C;0;0;%1;%2").arg(r).arg(i % 11);
            objekte << QStringLiteral("C;0;0;%1;%2;1;1").arg(r).arg(i * 1000);
            break;
        case 1:
            zonen << QStringLiteral("R;-%1;%1;%1;-%1;%2").arg(r / 2).arg(i % 11);
            objekte << QStringLiteral("R;-%1;%1;%1;-%1;%2;%3;1").arg(r / 2).arg(i * 1000).arg(i % 8);
            break;
        case 2:
            zonen << QStringLiteral("U;-%1;-%1;%1;%1;%2").arg(r / 3).arg(i % 11);
            objekte << QStringLiteral("U;-%1;-%1;%1;%1;255;2").arg(r / 3);
            break;
        default:
            zonen << QStringLiteral("D;-%1;-%1;%1;%1;%2").arg(r / 3).arg(i % 11);
            objekte << QStringLiteral("T;-%1;%1;Feld %2;0;300").arg(r / 2).arg(i);
            break;
        }
    }
    f.lbxAuswertung[0] = zonen;
    f.lbxObjekte[0] = objekte;
    f.lbxScheibe[0] = {QStringLiteral("N;Bank"), QStringLiteral("S;17000;17000"), QStringLiteral("P;hinten.bmp")};
    f.lbxZoomLevels[0] = {QStringLiteral("A;0;0;0;8500;Ganz;2"), QStringLiteral("A;0;0;0;4250;Mitte;2")};

    ruxbench::TrefferSpirale(250.0);

    f.resize(911, 911);
    FlaecheProzent = 90;
    RandProzent = 5;
    f.SetUniversalTargetLbxScheibe(0, 0);
}

void UniversalTarget_Auswerten100(benchmark::State& state)
{
    using namespace rux;
    Vorbereiten();
    ScheibeForm& f = Scheibe();
    float x = 1234;
    float y = -567;
    for (auto _ : state) {
        const std::optional<double> wert = f.UniversalTarget_Auswerten(x, y, 100);
        benchmark::DoNotOptimize(wert);
    }
}
BENCHMARK(UniversalTarget_Auswerten100)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

void UniversalTarget_darstellen100(benchmark::State& state)
{
    using namespace rux;
    Vorbereiten();
    ScheibeForm& f = Scheibe();
    // 0: the whole card; 1: one zoom step in.
    ZoomIndex = static_cast<int16_t>(state.range(0));
    SichtBreite = state.range(0) == 0 ? 17000 : 8500;
    MassstabSetzen();
    f.Scheiben_Aufbau();  // brings the drawing to the window's size
    for (auto _ : state) {
        f.Bild.Cls();
        f.UniversalTarget_darstellen(-1);
        benchmark::DoNotOptimize(f.Bild.Bild());
    }
}
BENCHMARK(UniversalTarget_darstellen100)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

void UniversalTarget_Zoomschritt100(benchmark::State& state)
{
    using namespace rux;
    Vorbereiten();
    ScheibeForm& f = Scheibe();
    // 1: from the whole card one step in; 0: from that step out to the whole card. The
    // step as the zoom key makes it: the next zoom line, its scale and the redraw. With
    // range(1) 1 onto a view not seen before: what the drawing keeps of the views before
    // (the scaled background, the objects) is forgotten first.
    const int ziel = static_cast<int>(state.range(0));
    const bool neu = state.range(1) == 1;
    ZoomIndex = 0;
    SichtBreite = 17000;
    MassstabSetzen();
    f.Scheiben_Aufbau();
    for (auto _ : state) {
        if (ZoomIndex == ziel) {
            state.PauseTiming();
            AutoZoomBerechnen(1);
            state.ResumeTiming();
        }
        if (neu) {
            state.PauseTiming();
            UniversalObjektEbeneVergessen();
            state.ResumeTiming();
        }
        AutoZoomBerechnen(1);
        benchmark::DoNotOptimize(f.Bild.Bild());
    }
    if (ZoomIndex != ziel)
        state.SkipWithError("the zoom step did not reach its line");
}
BENCHMARK(UniversalTarget_Zoomschritt100)->Args({1, 0})->Args({0, 0})->Args({1, 1})->Args({0, 1})->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

} // namespace

BENCHMARK_MAIN();
