// The network link on the user-interface thread: the polling tick runs between the 50 ms
// serial polls and the network check in every hit, so both must stay short also when the
// result-server folder has filled up with the data files of a long day (10,000 here).
#include "Anwendung.h"
#include "config/Einstellungen.h"
#include "network/DutyList.h"
#include "config/Netzwerk.h"
#include "network/NetzwerkAbfrage.h"
#include "platform/Paths.h"
#include "platform/vb.h"
#include "shots/Menu.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

void AnwendungSicherstellen()
{
    ruxbench::Anwendung("bench_network");
}

void schreiben(const QString& pfad, const QByteArray& daten)
{
    QFile::remove(pfad);  // as a peer on a share replaces it: no truncation on the local disk
    QFile f(pfad);
    f.open(QIODevice::WriteOnly | QIODevice::Truncate);
    f.write(daten);
}

// A lane online in a server mode with every phase armed; the server and display folders
// hold 10,000 stale data files.
struct Lane {
    // Declared first, so it exists before the constructor body fills it. It is deleted only after
    // the destructor body has reset the globals that point into it.
    QTemporaryDir dir;
    QString erg, anz;

    // The order matters: the application first, then the program folder, the files and
    // platform.ini, then the settings that use its paths, and the status call last, as it works on
    // all of these. Everything is built on each call of a benchmark function, outside the timed
    // loop.
    Lane()
    {
        AnwendungSicherstellen();
        rux::platform::SetProgramFolder(dir.path());
        erg = dir.path() + QStringLiteral("/erg");
        anz = dir.path() + QStringLiteral("/anz");
        QDir().mkpath(erg);
        QDir().mkpath(anz);
        for (int n = 0; n < 10000; ++n) {
            schreiben(erg + QStringLiteral("/HTreff7P%1.nrt").arg(n), "\"alt\"\r\n");
            // Only the turns n = 0 to 999 write here too, so the display folder gets 1,000 files
            // beside the 10,000 in the server folder.
            if (n < 1000)
                schreiben(anz + QStringLiteral("/AktV02HE%1.nrt").arg(n), "\"alt\"\r\n");
        }
        // Maps the two N: paths to the temporary folders. The keys must match the paths set in the
        // settings below, or the lane would look elsewhere.
        schreiben(dir.path() + QStringLiteral("/platform.ini"),
                  QStringLiteral("[Pfade]\r\nN:\\ERG=%1\r\nN:\\ANZ=%2\r\n").arg(erg, anz).toUtf8());
        rux::LinienEinstellungenTyp& e = rux::LinienEinstellungen;
        // Back to defaults first, so nothing set earlier in the process carries over.
        e = {};
        e.LinienNummer = 7;
        e.Standnummer = 1;
        e.NetzOK = 1;
        e.Modus = 1;
        e.AbfrageWiederh = 3;
        e.OnlineAnzeige = 3;
        e.AnzeigeAktivieren = 1;
        e.Anzeige2Aktivieren = 1;
        e.NetzwerkPfad = e.NetzwerkPfad_Aktiv = QStringLiteral("N:\\ERG");
        e.AnzeigeNetzwerkPfad = e.AnzeigeNetzwerkPfad_Aktiv = QStringLiteral("N:\\ANZ");
        // A real local path, which needs no entry in platform.ini.
        e.QVGruppenVerz = e.QVGruppenVerz_Aktiv = erg;
        rux::vb::SetDecimalSeparator(QLatin1Char(','));
        rux::StartPhase = 1;
        rux::NetzwerkStatusAnzeigen();
        // The benchmarks call the tick themselves. Stopping comes after the status call, so that a
        // timer started by it is stopped as well.
        rux::Menu().ServerAbfrage.stop();
        rux::Menu().Neuabfrage.stop();
    }
    // Settings, queues and connection state are globals that outlive the object; clearing them
    // lets the next repetition start from the same state.
    ~Lane()
    {
        rux::StartPhase = 0;
        rux::NetzwerkZuruecksetzen();
        rux::DutyList.Zuruecksetzen();
        rux::LinienEinstellungen = {};
    }
};

void BM_LeererTick(benchmark::State& state)
{
    Lane lane;
    // Tested before the loop, since a tick with a link down would be timed as if it were the
    // online one; -1 means connected.
    if (rux::NetzVerbunden != -1 || rux::AnzeigeVerbunden != -1 || rux::QvGruppeVerbunden != -1) {
        state.SkipWithError("lane not online");
        return;
    }
    for (auto _ : state)
        rux::ServerAbfrage_Timer();
}
BENCHMARK(BM_LeererTick)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

void BM_EinBefehlUndDreiSendungen(benchmark::State& state)
{
    Lane lane;
    const QByteArray befehl = "\"83 Befehl ohne Wirkung\"\r\n";
    for (auto _ : state) {
        // Only the tick is timed; laying out the command and filling the queues is not.
        state.PauseTiming();
        schreiben(lane.erg + QStringLiteral("/HServ7.nrt"), befehl);
        schreiben(lane.erg + QStringLiteral("/HServ7.ctl"), befehl);
        // Control files left by the previous pass are cleared, so every pass sends into the same
        // situation.
        for (const QString& f : {lane.erg + QStringLiteral("/RIvuv7.ctl"), lane.anz + QStringLiteral("/HCVS1L7.ctl"),
                                 lane.anz + QStringLiteral("/HCVS1L7-1.ctl")})
            QFile::remove(f);
        rux::DutyListAnfuegen(0, QStringLiteral("20LG 10m ; Herren ; 1 ; 7 ; Huber, Max ; Match ; 1 ; 5. ; 10,4"));
        rux::DutyListAnfuegen(1, QStringLiteral("a#1;s#1;l#7;b#4;n#Huber, Max"));
        rux::DutyListAnfuegen(4, QStringLiteral("a#1;s#1;l#7;b#4;n#Huber, Max"));
        state.ResumeTiming();
        rux::ServerAbfrage_Timer();
    }
    // Looked at once, after the last tick: the three lists filled in each pass must have nothing
    // left waiting, or the time would not cover the three sendings.
    if (!rux::DutyList(0).Leer() || !rux::DutyList(1).Leer() || !rux::DutyList(4).Leer())
        state.SkipWithError("items were not sent");
}
BENCHMARK(BM_EinBefehlUndDreiSendungen)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

void BM_NetzwerkStatusAnzeigen(benchmark::State& state)
{
    Lane lane;
    for (auto _ : state)
        rux::NetzwerkStatusAnzeigen();
    // Tested after the loop, so it covers the state the timed calls left behind and not just the
    // one the constructor reached.
    if (rux::NetzVerbunden != -1)
        state.SkipWithError("lane not online");
}
BENCHMARK(BM_NetzwerkStatusAnzeigen)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

} // namespace

BENCHMARK_MAIN();
