// The hit processing for the 150th hit of a record: stored, scored, evaluated, copied,
// written to the local result file, forwarded, noticed and shown; once with the real file
// write (temporary file, flushed to disk, renamed), once with the write stubbed, and once
// more stubbed on a lane with a display delay (the panel is refreshed by its timer, not
// inside the hit). Apart: the text of the result file of a full lane.
#include "config/Definitionen.h"
#include "config/Diagnose.h"
#include "config/Einstellungen.h"
#include "config/Hinweis.h"
#include "hitlink/Berechnung.h"
#include "network/ErgebnisDatei.h"
#include "network/Netzwerk.h"
#include "panel/Titelleiste.h"
#include "platform/Paths.h"
#include "shots/Menu.h"
#include "shots/Ringwert.h"
#include "shots/SchussDaten.h"
#include "shots/SchussVerarbeiten.h"
#include "shots/Serien.h"

#include <QApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

void AnwendungSicherstellen()
{
    static QApplication* app = [] {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        static int argc = 1;
        static char name[] = "bench_hits";
        static char* argv[] = {name, nullptr};
        return new QApplication(argc, argv);  // lives to the end of the process
    }();
    (void)app;
}

// A lane on a 10 m ring target with 149 shots stored in match.
rux::SchussDaten Vorbereiten(const QString& ordner)
{
    using namespace rux;
    platform::SetProgramFolder(ordner);
    LinienEinstellungen = {};
    LinienEinstellungen.LinienNummer = 5;
    LinienEinstellungen.SpeicherNummer = 1;
    LinienEinstellungen.ErgMax = 9;
    LinienEinstellungen.NachKommaStellen = 2;

    AktScheibe = ScheibenDef{};
    AktScheibe.Bezeichnung = QStringLiteral("Luftgewehr 10m");
    AktScheibe.ScheibenArt = 0;
    AktScheibe.ZehnerRadius = 25;
    AktScheibe.Ringbreite = 250;
    AktScheibe.RingAnzahl = 10;
    AktScheibe.RingMin = 1;
    AktScheibe.KartonBreite = 17000;
    AktScheibe.KartonHoehe = 17000;
    AktScheibe.Probe = 0;
    AktWaffe = WaffenDef{};
    AktWaffe.AnzeigeRadius = 225;
    AktWettbewerb = WettbewerbDef{};
    AktWettbewerb.Bezeichnung = QStringLiteral("LG 150");
    AktWettbewerb.WertungsRadius = 225;
    AktWettbewerb.Wertung = 1;
    AktWettbewerb.SchussZahl = 150;
    AktWettbewerb.Serienlaenge = 10;
    AktWettbewerb.SchiessPosition = 1;
    AktWettbewerb.StellungsAnzahl = 1;
    AktWettbewerb.GesamtSchussZahl = 150;
    AktWettbewerb.ProbeSchuesse = -1;
    AktuellerSchuetze = QStringLiteral("Linie 5");
    Titelleiste().Schuetze.Caption = AktuellerSchuetze;

    AktDaten = SchussDaten{};
    for (int i = 0; i < SchussDaten::MaxIndex; ++i) {
        AktDaten.NaechsterSchuss();
        AktDaten.SchussNr[i] = static_cast<float>(i + 1);
        AktDaten.X_Pos[i] = static_cast<float>((i * 37) % 900 - 450);
        AktDaten.Y_Pos[i] = static_cast<float>((i * 53) % 900 - 450);
        AktDaten.Uhrzeit[i] = QStringLiteral("10:00:00");
        AktDaten.RelativeZeit[i] = static_cast<float>(i) * 1.5f;
        AktDaten.TrefferTick = 1000 + i;
        PolarWerteBerechnen();
        RichtungBestimmen();
        RingwertBerechnen();
    }
    SerienAuswerten();
    MittelwertBerechnen();
    MatchDaten = AktDaten;
    Diagnose().Zuruecksetzen();
    return AktDaten;
}

void Schuss150(benchmark::State& state, bool mitDatei, int16_t verzoegerung = 0)
{
    using namespace rux;
    AnwendungSicherstellen();
    QTemporaryDir ordner;
    const SchussDaten vorher = Vorbereiten(ordner.path());
    LinienEinstellungen.Verzoegerung = verzoegerung;
    ErgebnisSpeichernErsatz = mitDatei ? nullptr : +[](const QString&, ErgebnisAblage) {};

    for (auto _ : state) {
        state.PauseTiming();
        AktDaten = vorher;
        MatchDaten = vorher;
        SchussSperre.AllesAufheben();
        Hinweis().HinweisMeldung = 0;
        AktDaten.XEingabe = 123.0f;
        AktDaten.YEingabe = -77.0f;
        AktDaten.TrefferTick = 5000;
        state.ResumeTiming();

        SchussVerarbeiten();
    }
    if (AktDaten.Index != static_cast<float>(SchussDaten::MaxIndex))
        state.SkipWithError("the 150th hit was not stored");
    ErgebnisSpeichernErsatz = nullptr;
    Hinweis().HinweisMeldung = 0;
    Hinweis().Unload();
    Menu().AnzeigeVerzug.stop();
    SchussSperre = SchussSperreTyp{Sperrgrund::VorStart};
}

void Schuss150MitDatei(benchmark::State& state) { Schuss150(state, true); }
void Schuss150OhneDatei(benchmark::State& state) { Schuss150(state, false); }
void Schuss150OhneDateiAnzeigeVerzoegert(benchmark::State& state) { Schuss150(state, false, 1); }

void ErgebnisDaten150(benchmark::State& state)
{
    using namespace rux;
    AnwendungSicherstellen();
    QTemporaryDir ordner;
    Vorbereiten(ordner.path());
    AktDaten.NaechsterSchuss();
    MatchDaten = AktDaten;
    ProbeDaten = AktDaten;
    for (auto _ : state)
        benchmark::DoNotOptimize(ErgebnisDaten());
}

} // namespace

BENCHMARK(Schuss150MitDatei)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(Schuss150OhneDatei)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(Schuss150OhneDateiAnzeigeVerzoegert)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(ErgebnisDaten150)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
