// One step of the target bus's polling cycle that reads, frames, checks and evaluates a
// 9-byte reply (an XXL status) of a target unit. Target: under 50 microseconds median, as
// the step runs every 10 ms on the user-interface thread beside the hit path.
#include "SpeicherPort.h"
#include "targetbus/clsComObject.h"
#include "targetbus/clsTargetObject.h"
#include "targetbus/dZormGlobal.h"

#include <QCoreApplication>
#include <QTimer>
#include <benchmark/benchmark.h>

namespace {

QCoreApplication& app()
{
    static int argc = 1;
    static char name[] = "bench_targetbus";
    static char* argv[] = {name, nullptr};
    static QCoreApplication a(argc, argv);
    return a;
}

void BM_AntwortSchritt(benchmark::State& state)
{
    app();
    ruxbench::SpeicherPort port;
    port.setPortOpen(false);
    port.setCommPort(1);
    QTimer timer;
    timer.setInterval(10);
    rux::clsComObject bus;
    bus.Create(1, 1);
    bus.setComPort(&port);
    bus.setComTimer(&timer);
    bus.setControlMode(3);
    rux::clsTargetObject t;
    t.Create(1, 1);
    t.setComAddr(1);
    t.setComIndex(1);
    t.setComControl(1);
    t.setComObject(&bus);
    rux::Sammlung<rux::ComGeraet> geraete;
    geraete.Add(&t, QStringLiteral("1"));
    bus.Initialise(geraete);
    t.setComState(1);
    t.setComInitState(true);
    t.setComFlags(0);
    bus.ActivateComTimer();
    timer.stop();

    // XXL status: up as foe, toggle, hit counter 5, battery 3, no error, 12 until the hit,
    // no friend hit.
    QByteArray antwort = QByteArray::fromHex("3C 01 58 05 03 00 0C 00");
    antwort.append(char(rux::ZormPruefbyte(reinterpret_cast<const uint8_t*>(antwort.constData()), 8)));

    for (auto _ : state) {
        state.PauseTiming();
        bus.HandleCommunication();  // opens the exchange: the poll goes out
        port.zufuehren(antwort);
        state.ResumeTiming();
        bus.HandleCommunication();  // reads, frames, checks and evaluates the reply
    }
    if (bus.DbgComErrCnt() != 0 || t.TotalHits() != 5)
        state.SkipWithError("the reply was not taken up");
}

} // namespace

BENCHMARK(BM_AntwortSchritt)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
