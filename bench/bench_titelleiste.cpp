// The title bar's serial-link lamp on the link's poll tick (20 times a second): the link
// tells its listeners after every tick, the lamp takes the link's state. With the state
// unchanged the tick must cost next to nothing and queue no repaint; the counter
// "repaints" reports the paints the unchanged ticks caused (0 expected).
#include "Anwendung.h"
#include "hitlink/fenster/frmMain.h"
#include "panel/Titelleiste.h"
#include "panel/fenster/TitelleisteFenster.h"

#include <QApplication>
#include <QEvent>
#include <benchmark/benchmark.h>

namespace {

void AnwendungSicherstellen()
{
    ruxbench::Anwendung("bench_titelleiste");
}

struct MalZaehler : QObject {
    int malen = 0;
    bool eventFilter(QObject*, QEvent* e) override
    {
        if (e->type() == QEvent::Paint)
            ++malen;
        return false;
    }
};

// One tick with an unchanged state, as the link delivers it (its signal to the bar).
void LampeUnveraendertAmTakt(benchmark::State& state)
{
    AnwendungSicherstellen();
    rux::TitelleisteFenster& t = rux::TitelleisteFensterLaden();
    t.show();
    rux::frmMain().shpComDisplay = rux::Lampe::Gruen;
    emit rux::frmMain().AnzeigeGeaendert();
    QCoreApplication::processEvents();
    MalZaehler zaehler;
    t.findChild<QWidget*>(QStringLiteral("shpComDisplay"))->installEventFilter(&zaehler);
    for (auto _ : state)
        emit rux::frmMain().AnzeigeGeaendert();
    QCoreApplication::processEvents();
    state.counters["repaints"] = zaehler.malen;
}
BENCHMARK(LampeUnveraendertAmTakt);

// The bar's own entry alone.
void ComLampeZeigenUnveraendert(benchmark::State& state)
{
    AnwendungSicherstellen();
    rux::TitelleisteForm& t = rux::Titelleiste();
    rux::TitelleisteFenster& fenster = rux::TitelleisteFensterLaden();
    fenster.show();
    t.ComLampeZeigen(rux::Lampe::Gruen);
    QCoreApplication::processEvents();
    MalZaehler zaehler;
    fenster.findChild<QWidget*>(QStringLiteral("shpComDisplay"))->installEventFilter(&zaehler);
    for (auto _ : state)
        t.ComLampeZeigen(rux::Lampe::Gruen);
    QCoreApplication::processEvents();
    state.counters["repaints"] = zaehler.malen;
}
BENCHMARK(ComLampeZeigenUnveraendert);

} // namespace

BENCHMARK_MAIN();
