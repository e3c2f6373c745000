// The hit processing for the 150th hit of a record: stored, scored, evaluated, copied,
// written to the local result file, forwarded, noticed and shown, on a lane laid out for a
// 1280 x 1024 screen with the target view and the results panel shown (offscreen): the
// target is redrawn at its real size. Once with the real file write (temporary file,
// flushed to disk, put in place); there, between two hits, a bare write of the same bytes
// (write, fdatasync, rename, nothing else) is timed too, once the lane's writer is idle:
// once onto the name of the bare write before (its old file freed by the rename) and once
// onto a fresh name (no old file freed, as the lane's writer leaves its old file for
// later). The counter "verhaeltnis" is the median over the rounds of the hit's time over
// the bare write's, "verhaeltnis_neu" the same for the write onto a fresh name ("roh_us"
// and "roh_neu_us" the bare writes alone, their medians). The same again with the file
// system's pending commits flushed (not timed) before the hit and before each bare write,
// so none pays for what another left.
// Then with the write stubbed, and stubbed again on a lane with a display delay (the
// panel is refreshed by its timer, not inside the hit), on a lane showing the series view,
// and with the notice window closed before the hit (its first notice loads the window).
// Between two hits the event loop runs, as on a lane, and the target view of the 149 shots
// is drawn and painted (not timed): the hit starts from the picture a lane shows when it
// comes. The lane keeps its server queue on disk in its program folder, one for the whole
// run as on a lane; the server took each hit before the next (the queue waits empty).
// Timed is the hit's processing alone, from the call until it returns. Apart: the text of
// the result file of a full lane.
#include "app/FensterAnschluss.h"
#include "config/Definitionen.h"
#include "config/Diagnose.h"
#include "config/Einstellungen.h"
#include "config/Hinweis.h"
#include "hitlink/Berechnung.h"
#include "network/DutyList.h"
#include "network/ErgebnisDatei.h"
#include "config/Netzwerk.h"
#include "panel/Titelleiste.h"
#include "platform/Paths.h"
#include "config/Layout.h"
#include "shots/Menu.h"
#include "shots/Tabellen.h"
#include "panel/Anzeige.h"
#include "panel/fenster/AnzeigeFenster.h"
#include "target/Scheibe.h"
#include "target/fenster/ScheibeFenster.h"
#include "shots/Ringwert.h"
#include "config/SchussDaten.h"
#include "shots/SchussVerarbeiten.h"
#include "shots/Serien.h"

#include <QApplication>
#include <QFile>
#include <QStringList>
#include <QTemporaryDir>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdio>
#include <fcntl.h>
#include <unistd.h>
#include <vector>

namespace {

// The offscreen platform warns on every raise() and lower() of a window (each notice
// raises its window): that warning alone would write a line to the terminal per notice,
// which a lane on a real display never does. Every other message passes.
QtMessageHandler vorigerHandler = nullptr;

void Meldungen(QtMsgType typ, const QMessageLogContext& kontext, const QString& text)
{
    if (typ == QtWarningMsg
        && (text == QLatin1String("This plugin does not support raise()")
            || text == QLatin1String("This plugin does not support lower()")))
        return;
    if (vorigerHandler)
        vorigerHandler(typ, kontext, text);
}

void AnwendungSicherstellen()
{
    static QApplication* app = [] {
        vorigerHandler = qInstallMessageHandler(Meldungen);
        qputenv("QT_QPA_PLATFORM", "offscreen");
        static int argc = 1;
        static char name[] = "bench_hits";
        static char* argv[] = {name, nullptr};
        auto* a = new QApplication(argc, argv);  // lives to the end of the process
        rux::FensterAnschliessen();
        return a;
    }();
    (void)app;
}

// The lane's program folder, the same for the whole run: the server queue is kept in the
// folder the lane started on.
QString ProgrammOrdner()
{
    static QTemporaryDir ordner;
    return ordner.path();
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

    // The windows as a lane on a 1280 x 1024 screen places them, target and panel shown.
    ArbeitsbereichSetzen(Bildschirm{1280, 1024, 15, 15});
    LayoutBerechnen();
    LayoutAnwenden();
    SichtBreite = 17000;
    FlaecheProzent = 90;
    RandProzent = 5;
    MassstabSetzen();
    ScheibeFensterLaden().show();
    Anzeige().show();
    AnzeigeAktualisieren(0);
    QCoreApplication::processEvents();
    return AktDaten;
}

// Commits what the file system still holds of earlier writes, so that a timed write does
// not pay for them: as on a lane, whose file system commits on its own between two hits
// seconds apart.
void PlatteAbschliessen(const QString& ordner)
{
    const int fd = ::open(QFile::encodeName(ordner).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::syncfs(fd);
        ::close(fd);
    }
}

// The bare write of the same bytes: a temporary file written, synced and renamed into
// place in the same folder, under the given name. Returns the seconds it took.
double RohSchreiben(const QString& ordner, const QByteArray& daten, const QString& name = QStringLiteral("roh.dat"))
{
    const QByteArray tmp = QFile::encodeName(ordner + QStringLiteral("/roh.tmp"));
    const QByteArray ziel = QFile::encodeName(ordner + QLatin1Char('/') + name);
    const auto start = std::chrono::steady_clock::now();
    const int fd = ::open(tmp.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    bool ok = fd >= 0;
    if (ok) {
        ok = ::write(fd, daten.constData(), static_cast<size_t>(daten.size())) == daten.size();
        ok = ::fdatasync(fd) == 0 && ok;
        ok = ::close(fd) == 0 && ok;
        ok = ::rename(tmp.constData(), ziel.constData()) == 0 && ok;
    }
    const auto ende = std::chrono::steady_clock::now();
    return ok ? std::chrono::duration<double>(ende - start).count() : -1.0;
}

double Median(std::vector<double> werte)
{
    if (werte.empty())
        return 0;
    const auto mitte = werte.begin() + static_cast<std::ptrdiff_t>(werte.size() / 2);
    std::nth_element(werte.begin(), mitte, werte.end());
    if (werte.size() % 2 == 1)
        return *mitte;
    return (*mitte + *std::max_element(werte.begin(), mitte)) / 2;
}

struct Variante {
    bool mitDatei = true;
    int16_t verzoegerung = 0;
    uint8_t serienAnzeige = 0;
    bool hinweisEntladen = false;
    bool ruhigePlatte = false;
};

void Schuss150(benchmark::State& state, Variante v)
{
    using namespace rux;
    AnwendungSicherstellen();
    const QString ordner = ProgrammOrdner();
    const SchussDaten vorher = Vorbereiten(ordner);
    LinienEinstellungen.Verzoegerung = v.verzoegerung;
    LinienEinstellungen.SerienAnzeige = v.serienAnzeige;
    ErgebnisSpeichernErsatz = v.mitDatei ? nullptr : +[](const QString&, ErgebnisAblage) {};
    const QString datei = ErgebnisDateiName(LinienEinstellungen.SpeicherNummer);
    // Per round: the hit's time over each bare write's, and the bare writes' times.
    std::vector<double> verhaeltnisse, verhaeltnisseNeu, rohZeiten, rohNeuZeiten;
    bool rohOk = true;
    // The fresh names of this run, removed at its end (not timed).
    QStringList frischeNamen;

    for (auto _ : state) {
        state.PauseTiming();
        AktDaten = vorher;
        MatchDaten = vorher;
        SchussSperre.AllesAufheben();
        Hinweis().HinweisMeldung = 0;
        // The range server took the hit before.
        DutyList(0).Clear();
        if (v.hinweisEntladen) {
            // As on a lane, where the notice of the hit before has long been closed.
            Hinweis().Unload();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
        // The view as the lane shows it before the hit: the 149 shots drawn, then painted.
        Scheibe().Scheiben_Aufbau();
        // Between two hits the lane's event loop runs: what the hit before posted (repaints,
        // window events) is not still waiting when the next hit posts its own.
        QCoreApplication::processEvents();
        if (v.ruhigePlatte)
            PlatteAbschliessen(ordner);
        AktDaten.XEingabe = 123.0f;
        AktDaten.YEingabe = -77.0f;
        AktDaten.TrefferTick = 5000;
        state.ResumeTiming();

        const auto start = std::chrono::steady_clock::now();
        SchussVerarbeiten();
        const double treffer = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();

        if (v.mitDatei) {
            state.PauseTiming();
            // The lane's writer has removed the old file before the bare write starts, so
            // the two do not share the disk.
            ErgebnisSpeichernFertig();
            QFile f(datei);
            const QByteArray daten = f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
            if (v.ruhigePlatte)
                PlatteAbschliessen(ordner);
            const double roh = daten.isEmpty() ? -1.0 : RohSchreiben(ordner, daten);
            if (v.ruhigePlatte)
                PlatteAbschliessen(ordner);
            frischeNamen << QStringLiteral("roh_neu_%1.dat").arg(frischeNamen.size());
            const double rohNeu = daten.isEmpty() ? -1.0 : RohSchreiben(ordner, daten, frischeNamen.back());
            rohOk = rohOk && roh > 0 && rohNeu > 0;
            if (roh > 0 && rohNeu > 0) {
                verhaeltnisse.push_back(treffer / roh);
                verhaeltnisseNeu.push_back(treffer / rohNeu);
                rohZeiten.push_back(roh);
                rohNeuZeiten.push_back(rohNeu);
            }
            state.ResumeTiming();
        }
    }
    for (const QString& name : frischeNamen)
        QFile::remove(ordner + QLatin1Char('/') + name);
    if (v.mitDatei && state.iterations() > 0) {
        if (!rohOk)
            state.SkipWithError("the result file or the bare write failed");
        state.counters["roh_us"] = benchmark::Counter(Median(rohZeiten) * 1e6);
        state.counters["roh_neu_us"] = benchmark::Counter(Median(rohNeuZeiten) * 1e6);
        state.counters["verhaeltnis"] = benchmark::Counter(Median(verhaeltnisse));
        state.counters["verhaeltnis_neu"] = benchmark::Counter(Median(verhaeltnisseNeu));
    }
    if (AktDaten.Index != static_cast<float>(SchussDaten::MaxIndex))
        state.SkipWithError("the 150th hit was not stored");
    ErgebnisSpeichernErsatz = nullptr;
    Hinweis().HinweisMeldung = 0;
    Hinweis().Unload();
    Menu().AnzeigeVerzug.stop();
    SchussSperre = SchussSperreTyp{Sperrgrund::VorStart};
    ScheibeFensterLaden().hide();
    AnzeigeFensterLaden().hide();
}

void Schuss150MitDatei(benchmark::State& state) { Schuss150(state, {}); }
// The hit and the bare write each from a settled disk.
void Schuss150MitDateiRuhigePlatte(benchmark::State& state) { Schuss150(state, {.ruhigePlatte = true}); }
void Schuss150OhneDatei(benchmark::State& state) { Schuss150(state, {.mitDatei = false}); }
void Schuss150OhneDateiAnzeigeVerzoegert(benchmark::State& state)
{
    Schuss150(state, {.mitDatei = false, .verzoegerung = 1});
}
// The series view refilled after the hit.
void Schuss150OhneDateiSerienAnsicht(benchmark::State& state)
{
    Schuss150(state, {.mitDatei = false, .serienAnzeige = 1});
}
// The notice window loaded anew by the hit's first notice.
void Schuss150OhneDateiHinweisFensterNeu(benchmark::State& state)
{
    Schuss150(state, {.mitDatei = false, .hinweisEntladen = true});
}

void ErgebnisDaten150(benchmark::State& state)
{
    using namespace rux;
    AnwendungSicherstellen();
    Vorbereiten(ProgrammOrdner());
    AktDaten.NaechsterSchuss();
    MatchDaten = AktDaten;
    ProbeDaten = AktDaten;
    for (auto _ : state)
        benchmark::DoNotOptimize(ErgebnisDaten());
}

} // namespace

BENCHMARK(Schuss150MitDatei)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(Schuss150MitDateiRuhigePlatte)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(Schuss150OhneDatei)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(Schuss150OhneDateiAnzeigeVerzoegert)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(Schuss150OhneDateiSerienAnsicht)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(Schuss150OhneDateiHinweisFensterNeu)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(ErgebnisDaten150)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
