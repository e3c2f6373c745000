// One receive tick of the falling-target controller link with 64 bytes waiting on the
// line: read, search at every byte, act. Target: under 20 microseconds median, as the
// tick runs every 50 ms on the user-interface thread.
//
// "quiet": remote telegrams for other lanes and stray bytes, nothing acts. "busy": two
// mirrored commands for targets of other lanes among them, each listed in the window.
#include "Anwendung.h"
#include "SpeicherPort.h"

#include "config/Einstellungen.h"
#include "devices/fenster/frmKSController.h"
#include "platform/SerialPort.h"
#include "targetbus/dZormGlobal.h"

#include <QApplication>
#include <QListWidget>
#include <QTimer>
#include <benchmark/benchmark.h>

namespace {

void AnwendungSicherstellen()
{
    ruxbench::Anwendung("bench_kscontroller");
}

QByteArray telegramm(std::initializer_list<uint8_t> b)
{
    QByteArray t;
    for (uint8_t x : b)
        t.append(char(x));
    t.append(char(rux::ZormPruefbyte(reinterpret_cast<const uint8_t*>(t.constData()), size_t(t.size()))));
    return t;
}

// 64 bytes as the line carries them in 50 ms.
QByteArray zeile(bool gespiegelt)
{
    QByteArray z;
    if (gespiegelt) {
        z += telegramm({0xC3, 0xFF, 0x83, 0x08});  // KS 2 raised: another lane's target
        z += telegramm({0xC3, 0xFF, 0x8A, 0x08});  // KS 5 lowered
    }
    for (int lane = 11; z.size() + 5 <= 60; ++lane)
        z += telegramm({0x3C, 0xFB, uint8_t(((lane / 10) << 4) | (lane % 10)), 0x01});
    while (z.size() < 64)
        z.append(char(0x55));
    return z;
}

void EmpfangsTakt(benchmark::State& state)
{
    AnwendungSicherstellen();
    ruxbench::SpeicherPort* port = nullptr;
    rux::platform::SetSerialControlMacher([&port] {
        auto p = std::make_unique<ruxbench::SpeicherPort>();
        port = p.get();
        return p;
    });
    auto& e = rux::LinienEinstellungen;
    e.LinienNummer = 5;
    e.SerialSyncComPort = 1;
    e.AusgabeHardware = 3;
    e.AusgabePort = 0;
    e.ImpulsLaenge = 8;
    rux::frmKSController().Load();
    rux::frmKSControllerFenster& k = *rux::frmKSController().Fenster();
    k.findChild<QTimer*>(QStringLiteral("Timer1"))->stop();
    auto* liste = k.findChild<QListWidget*>(QStringLiteral("lst_empfang"));

    const QByteArray bytes = zeile(state.range(0) == 1);
    if (bytes.size() != 64)
        state.SkipWithError("not 64 bytes");
    int64_t gelistet = 0;
    for (auto _ : state) {
        state.PauseTiming();
        port->zufuehren(bytes);
        if (liste->count() > 1000) {
            gelistet += liste->count();
            liste->clear();
        }
        state.ResumeTiming();
        k.Timer1_Timer();
    }
    gelistet += liste->count();
    if (state.range(0) == 1 && gelistet < state.iterations() * 2)
        state.SkipWithError("the mirrored commands were not listed");
    if (state.range(0) == 0 && gelistet != 0)
        state.SkipWithError("a quiet line listed something");
    rux::frmKSController().Unload();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    rux::platform::SetSerialControlMacher({});
}

} // namespace

BENCHMARK(EmpfangsTakt)
    ->Arg(0)
    ->Arg(1)
    ->ArgName("gespiegelt")
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

BENCHMARK_MAIN();
