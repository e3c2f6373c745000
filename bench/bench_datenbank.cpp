// The shot record of the database mode: posted in every hit, on the user-interface thread,
// into the result-server folder (here a local one that already holds a day's stale files).
#include "config/Definitionen.h"
#include "config/Einstellungen.h"
#include "config/Netzwerk.h"
#include "platform/Paths.h"
#include "shots/ProbeMatch.h"
#include "config/SchussDaten.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

// Builds the whole scene untimed on each call, since the library may call this function several
// times with different iteration counts: folder, stale files, path mapping and a five-shot record.
// Only SchussSpeichern() in the loop at the end is measured.
void SchussSpeichernImTreffer(benchmark::State& state)
{
    static int argc = 1;
    static char name[] = "bench_datenbank";
    static char* argv[] = {name, nullptr};
    // Qt keeps references to argc and argv, so they are static like the application, which
    // repeated calls then share.
    static QCoreApplication* app = new QCoreApplication(argc, argv);  // lives to the end
    (void)app;
    QTemporaryDir dir;
    rux::platform::SetProgramFolder(dir.path());
    const QString erg = dir.path() + QStringLiteral("/erg");
    QDir().mkpath(erg);
    for (int n = 0; n < 10000; ++n) {
        QFile f(erg + QStringLiteral("/HTreff9MN%1.nrt").arg(n));
        f.open(QIODevice::WriteOnly);
        f.write("\"alt\"\r\n");
    }
    QFile ini(dir.path() + QStringLiteral("/platform.ini"));
    ini.open(QIODevice::WriteOnly);
    // The key has to stay the same text as NetzwerkPfad below, which names the folder by its drive
    // path.
    ini.write(QStringLiteral("[Pfade]\r\nN:\\ERG=%1\r\n").arg(erg).toUtf8());
    // QFile buffers its writes, and ini stays in scope to the end of the function; closing it here
    // puts the text on disk before the save runs.
    ini.close();

    rux::LinienEinstellungenTyp& e = rux::LinienEinstellungen;
    e.LinienNummer = 3;
    e.NetzOK = 1;
    e.NetzwerkPfad = e.NetzwerkPfad_Aktiv = QStringLiteral("N:\\ERG");
    rux::AktWettbewerb.KennNummer = QStringLiteral("12");
    rux::AktWettbewerb.DisziplinID = QStringLiteral("7");
    rux::Passnummer = QStringLiteral("345");
    rux::MannschaftID = QStringLiteral("2");
    rux::ProbeSetzenAuf(false);
    rux::SchussDaten& d = rux::AktDaten;
    d = rux::SchussDaten{};
    for (int i = 0; i < 5; ++i) {
        d.Ringwert[i] = 9.5f;
        d.Lage[i] = QStringLiteral("R");
        d.X_Pos[i] = 123.4f;
        d.Y_Pos[i] = -56.78f;
        d.R_Pos[i] = 135.72f;
        d.Phi_Pos[i] = 335.3f;
        d.RelativeZeit[i] = 61.9f;
    }
    // Index counts from 0 and Anzahl from 1, so five shots give 4 and 5.
    d.Index = 4;
    d.Anzahl = 5;
    // The 3 and the 5 match LinienNummer and Anzahl above; if either changes, this name must
    // follow, or the remove below finds nothing.
    const QString flag = erg + QStringLiteral("/HTreff3MN5.ctl");
    for (auto _ : state) {
        rux::SchussSpeichern();
        // Timing is paused so that deleting the flag does not count towards the save.
        state.PauseTiming();
        QFile::remove(flag);  // the partner fetched it
        state.ResumeTiming();
    }
}
BENCHMARK(SchussSpeichernImTreffer)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
