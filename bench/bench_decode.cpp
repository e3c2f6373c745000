// Hit telegram to handed-over hit: the bytes of a unit's reply go through the link's
// receiver (frame, address, id, check byte, end byte), the decoder for its id (with the
// position solver for the sensor readings) and the hand-over to the hit processing.
// Target: under 50 microseconds per hit.
#include "config/Diagnose.h"
#include "config/Einstellungen.h"
#include "hitlink/Link.h"
#include "hitlink/Loeser.h"
#include "hitlink/TrefferDekodierung.h"
#include "platform/SerialPort.h"
#include "SpeicherPort.h"
#include "config/SchussDaten.h"
#include "shots/SchussVerarbeiten.h"

#include <QCoreApplication>
#include <benchmark/benchmark.h>
#include <memory>

namespace {

using ruxbench::SpeicherPort;

QCoreApplication& app()
{
    static int argc = 1;
    static char name[] = "bench_decode";
    static char* argv[] = {name, nullptr};
    static QCoreApplication a(argc, argv);
    return a;
}

QByteArray telegramm(uint8_t id, const QByteArray& daten)
{
    QByteArray t;
    t.append(char(0x55));
    t.append(char(5));
    t.append(char(id));
    t += daten;
    uint8_t c = 0;
    for (char b : t)
        c ^= uint8_t(b);
    t.append(char(c));
    t.append(char(0xAA));
    return t;
}

// A hit telegram of each kind, as the units send it (payload bytes).
QByteArray hitTelegramm(int id)
{
    switch (id) {
    case 29:  // tick 100, X 1230, Y -450
        return telegramm(29, QByteArray::fromHex("00 00 00 64 00 00 04 ce ff ff fe 3e"));
    case 26:  // sensor times 1000, 1100, 1050, 1020
    case 31:
        return telegramm(uint8_t(id), QByteArray::fromHex("00 00 00 64 00 00 00 00 00 00 00 00"
                                                          " 03 e8 04 4c 04 1a 03 fc 00 00 ff ff"));
    default:  // counters 5000, 5400, 5200, 5100 at 20 degrees
        return telegramm(163, QByteArray::fromHex("36 f0 a6 13 88 15 18 14 50 13 ec 00 28"));
    }
}

void BM_TelegrammZuTreffer(benchmark::State& state)
{
    app();
    const int id = static_cast<int>(state.range(0));
    auto& E = rux::LinienEinstellungen;
    E = {};
    E.Protokoll = id == 163 ? 1 : 0;
    E.NachKommaStellen = 2;
    // Every telegram is handed over (no duplicate check against the repeated bytes).
    E.DoppelerUnterdrueckung = 0;
    rux::SchussSperre = -1;  // the hit processing only takes the hit in
    rux::AktDaten = {};
    rux::AktDaten.SyncBasis = 36000;

    auto p = std::make_unique<SpeicherPort>();
    SpeicherPort* port = p.get();
    rux::SerialLink link(std::move(p));
    link.LinkAddress = 5;
    link.IdMask = id == 163 ? 0xFF : 0x3F;
    link.CfgData.DSensor = 2127;

    // Hits handed over, counted on their way to the hit processing.
    static int uebergaben;
    uebergaben = 0;
    rux::SchussEmpfaenger = [] {
        ++uebergaben;
        rux::SchussVerarbeiten();
    };

    const QByteArray t = hitTelegramm(id);
    for (auto _ : state) {
        port->zufuehren(t);
        link.HandleReception();
        benchmark::DoNotOptimize(rux::AktDaten.XEingabe);
    }
    rux::SchussEmpfaenger = &rux::SchussVerarbeiten;
    if (uebergaben == 0 || link.lblActReply2.isEmpty())
        state.SkipWithError("no hit was handed over");
    state.SetLabel(link.lblActReply2.toStdString());
}
BENCHMARK(BM_TelegrammZuTreffer)->Arg(29)->Arg(26)->Arg(31)->Arg(163)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
