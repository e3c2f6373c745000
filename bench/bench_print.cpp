// The strip print and the print log of the 150th shot of a match record, as the hit
// processing runs them after every hit: rux_i.dat and rux_d.dat written and handed to the
// strip printer's serial output (a pseudo-terminal read empty by a thread of its own),
// then one line appended to the print log. Both run inside the hit's 5 ms.
#include "config/Definitionen.h"
#include "config/Einstellungen.h"
#include "config/Netzwerk.h"
#include "platform/Paths.h"
#include "platform/StreifenAusgabe.h"
#include "print/DruckLog.h"
#include "print/Streifendrucker.h"
#include "shots/ProbeMatch.h"
#include "config/SchussDaten.h"

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>
#include <atomic>
#include <benchmark/benchmark.h>
#include <thread>

#include <fcntl.h>
#include <poll.h>
#include <termios.h>
#include <unistd.h>

namespace {

void Record150()
{
    using namespace rux;
    SchussDaten& d = AktDaten;
    d.Leeren();
    for (int i = 0; i < SchussDaten::MaxSchuesse; ++i) {
        d.NaechsterSchuss();
        d.SchussNr[i] = float(i + 1);
        d.Ringwert[i] = 10.4f;
        d.Lage[i] = QStringLiteral("k");
        d.X_Pos[i] = 123;
        d.Y_Pos[i] = 456;
        d.R_Pos[i] = 472;
        d.Phi_Pos[i] = 75;
        d.Uhrzeit[i] = QStringLiteral("10:15:30");
        d.RelativeZeit[i] = 12.33f + float(i);
        d.SerienIndex = float(i / 10);
        d.SerienNr[i / 10] = float(i / 10 + 1);
        d.SerienSumme[i / 10] = 104;
    }
    d.Summe = 1560;
}

void StreifenUndLog150(benchmark::State& state)
{
    for (auto _ : state) {
        rux::SchussStreifenDrucken();
        rux::DruckLogSchreiben();
    }
}

} // namespace

BENCHMARK(StreifenUndLog150)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTemporaryDir ordner;
    rux::platform::SetProgramFolder(ordner.path());

    // The printer: a pseudo-terminal whose other side is read empty all the time.
    const int master = ::posix_openpt(O_RDWR | O_NOCTTY);
    if (master < 0 || ::grantpt(master) != 0 || ::unlockpt(master) != 0)
        return 2;
    char name[128] = {};
    ::ptsname_r(master, name, sizeof name);
    const int slave = ::open(name, O_RDWR | O_NOCTTY);
    termios tio{};
    ::tcgetattr(slave, &tio);
    ::cfmakeraw(&tio);
    ::tcsetattr(slave, TCSANOW, &tio);
    ::symlink(name, QFile::encodeName(ordner.path() + QStringLiteral("/COM9")).constData());
    std::atomic<bool> ende{false};
    std::thread leser([&] {
        char puffer[4096];
        while (!ende) {
            pollfd p{master, POLLIN, 0};
            if (::poll(&p, 1, 50) > 0 && ::read(master, puffer, sizeof puffer) < 0)
                ::usleep(1000);
        }
    });
    QFile ini(ordner.path() + QStringLiteral("/platform.ini"));
    ini.open(QIODevice::WriteOnly);
    ini.write("[Seriell]\r\nCOM9=COM9\r\n[Streifendrucker]\r\nPort=COM9\r\n"
              "[Hersteller]\r\nZeile1=RUX\r\nZeile2=Strasse 1\r\nZeile3=Tel 0\r\n");
    ini.close();

    rux::LinienEinstellungenTyp& e = rux::LinienEinstellungen;
    e.DruckEin = 1;
    e.Drucker_Protokoll = 1;
    e.Drucker_Netzwerk = 1;
    e.DruckKopf = 1;
    e.ORIS = 1;
    rux::AktWettbewerb.Bezeichnung = QStringLiteral("Luftgewehr");
    rux::AktWettbewerb.Wertung = 11;
    rux::AktWettbewerb.Serienlaenge = 10;
    rux::AktWettbewerb.SchussZahl = 150;
    rux::AktWettbewerb.GesamtSchussZahl = 150;
    rux::AktuellerSchuetze = QStringLiteral("Müller");
    rux::ProbeSetzenAuf(false);
    Record150();

    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();

    rux::platform::StreifenAusgabe().Abwarten(60000);
    ende = true;
    leser.join();
    ::close(slave);
    ::close(master);
    return 0;
}
