// Scoring of a hit on a picture target by its zone map: the 150th hit on a 2000 x 2000
// map, with the markers of all 150 hits burnt into the working picture again and the zoom
// window cropped, in the full view and one zoom step in. It runs inside the hit
// processing for every hit on a picture target.
#include "Anwendung.h"
#include "config/Definitionen.h"
#include "config/Einstellungen.h"
#include "platform/Paths.h"
#include "config/Layout.h"
#include "config/SchussDaten.h"
#include "target/Scheibe.h"
#include "Trefferbild.h"

#include <QApplication>
#include <QPainter>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

// A card of 50 x 50 cm on a 2000 x 2000 map: rings of the twelve zone colours.
void BilderSchreiben(const QString& ordner)
{
    QImage karte(2000, 2000, QImage::Format_RGB32);
    karte.fill(Qt::white);
    QPainter p(&karte);
    p.setPen(Qt::NoPen);
    const QColor farben[12] = {{255, 0, 0},   {0, 128, 128}, {0, 0, 255},   {0, 128, 0},
                               {255, 255, 0}, {128, 128, 0}, {128, 0, 0},   {255, 0, 255},
                               {0, 255, 255}, {0, 255, 0},   {0, 0, 128},   {128, 0, 128}};
    for (int v = 1; v <= 12; ++v) {
        p.setBrush(farben[v - 1]);
        const double r = 80.0 * (13 - v);
        p.drawEllipse(QPointF(1000, 1000), r, r);
    }
    p.end();
    karte.save(ordner + QStringLiteral("/HZ_wild.bmp"), "BMP");
}

void Vorbereiten(int zoomSchritte)
{
    using namespace rux;
    ruxbench::Anwendung("bench_zielbild");
    static QTemporaryDir ordner;
    static const bool geschrieben = [] {
        BilderSchreiben(ordner.path());
        return true;
    }();
    (void)geschrieben;
    platform::SetProgramFolder(ordner.path());

    LinienEinstellungenTyp& e = LinienEinstellungen;
    e = {};
    e.TrefferZone = 1;
    ruxbench::TrefferFarbenSetzen(e);

    AktScheibe = {};
    AktScheibe.Bezeichnung = QStringLiteral("Wild");
    AktScheibe.ScheibenArt = 2;
    AktScheibe.HinterGrundBildDatei = QStringLiteral("wild.bmp");
    AktScheibe.KartonBreite = 50000;
    AktScheibe.KartonHoehe = 50000;
    AktScheibe.ZoomLevels = 4;
    AktWaffe = {};
    AktWaffe.AnzeigeRadius = 225;
    AktWettbewerb = {};
    AktWettbewerb.WertungsRadius = 100;

    ruxbench::TrefferSpirale(800.0);

    ScheibeForm& f = Scheibe();
    f.resize(911, 911);
    SichtBreite = 50000;
    FlaecheProzent = 90;
    RandProzent = 5;
    MassstabSetzen();
    f.TrefferZonenScheibe_Laden(platform::ProgramFolder());
    for (int i = 0; i <= zoomSchritte; ++i)
        f.ZielbildZoomen();
}

void HitDetection150(benchmark::State& state)
{
    using namespace rux;
    Vorbereiten(static_cast<int>(state.range(0)));
    ScheibeForm& f = Scheibe();
    const auto i = static_cast<std::size_t>(AktDaten.Index);
    float x = AktDaten.X_Pos[i];
    float y = AktDaten.Y_Pos[i];
    int16_t wert = 0;
    for (auto _ : state) {
        f.HitDetection(x, y, static_cast<int16_t>(i), wert);
        benchmark::DoNotOptimize(wert);
    }
}
// 0: the whole card; 1: one zoom step in (a crop of 3/5 of the side).
BENCHMARK(HitDetection150)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

} // namespace

BENCHMARK_MAIN();
