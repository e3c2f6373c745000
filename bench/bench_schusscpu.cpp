// The lane's CPU time per shot: the real program (build/rux) started offscreen on a copy of
// demo/, with the measuring-unit simulator (in this process) on its COM1. After a few shots
// to warm it up, N shots arrive one after another, each once the lane has taken the one
// before from the unit and a pause (a shot a second: the hit's scoring, storing, panel and
// target view, and the writer's deferred work, fall within it) has passed;
// the lane's own CPU time (user and system, all its threads, from /proc/<pid>/stat) over the
// N shots divided by N is the figure (the benchmark's time column). The idle polling over
// the same wall time, measured before the shots, is given as a counter beside it.
//
// RUX_BENCH_VERGLEICH=<path of another rux>: that program runs beside this one on its own
// copy of the same folder, shot for shot alternately with the same positions, and the
// counters give its CPU per shot and the ratio of this lane's to it, per round and as the
// median of the rounds' ratios (both lanes see the same machine load at the same time).
#include "Anwendung.h"
#include "DemoOrdner.h"

#include "unitsim/UnitSim.h"

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTimer>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <signal.h>
#include <unistd.h>
#include <vector>

namespace {

bool WartenBis(const std::function<bool()>& fertig, int ms, int scheibeMs = 10)
{
    // The event loop sleeps between the looks: this process's own CPU stays off the
    // machine the lanes share.
    QElapsedTimer t;
    t.start();
    while (!fertig()) {
        if (t.elapsed() > ms)
            return false;
        QEventLoop schleife;
        QTimer::singleShot(scheibeMs, &schleife, &QEventLoop::quit);
        schleife.exec();
    }
    return true;
}

// One lane program on its own copy of the demo folder, its unit simulated in this process.
class Lane {
public:
    explicit Lane(const QString& programm) : programm_(programm) {}
    ~Lane()
    {
        if (prozess_.state() != QProcess::NotRunning) {
            const qint64 pid = prozess_.processId();
            ::kill(static_cast<pid_t>(pid), SIGTERM);
            if (!prozess_.waitForFinished(10000)) {
                ::kill(static_cast<pid_t>(pid), SIGKILL);
                prozess_.waitForFinished(5000);
            }
        }
        sim_.stop();
    }

    // Empty when the lane is up and polling its unit, else what went wrong.
    QString Starten()
    {
        if (!QFile::exists(programm_))
            return QStringLiteral("no lane program at ") + programm_;
        const QString demo = ruxbench::DemoOrdner();
        if (demo.isEmpty())
            return QStringLiteral("no demo folder");
        ruxbench::OrdnerKopieren(demo, dir_.path());
        QDir(dir_.path()).mkpath(QStringLiteral("serial"));
        QDir(dir_.path()).mkpath(QStringLiteral("erg"));
        unitsim::Config c;
        c.dir = dir_.filePath(QStringLiteral("serial"));
        c.comNumber = 1;
        if (!sim_.start(c))
            return sim_.lastError();
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        env.insert(QStringLiteral("RUX_POWER_BACKEND"), QStringLiteral("none"));
        env.remove(QStringLiteral("RUX_SERIAL_DIR"));
        prozess_.setProcessEnvironment(env);
        prozess_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        prozess_.setStandardOutputFile(QProcess::nullDevice());
        prozess_.start(programm_, {QStringLiteral("--program-folder"), dir_.path()});
        if (!prozess_.waitForStarted(10000))
            return QStringLiteral("the lane did not start");
        if (!WartenBis([&] { return sim_.receivedCount(QStringLiteral("NOP-Telegram")) > 0; }, 60000))
            return QStringLiteral("the lane did not poll its unit within a minute");
        return QString();
    }

    void Schiessen(double x, double y) { sim_.fireShot(x, y); }

    // The unit has sent every hit it heard: the lane has polled them.
    bool Abgeholt() const { return sim_.pendingHits() == 0; }

    bool Laeuft() const { return prozess_.state() == QProcess::Running; }
    const QString& Programm() const { return programm_; }

    // CPU time the lane has used so far, in seconds: user and system time of all its
    // threads, ended ones included.
    double CpuSekunden() const
    {
        QFile stat(QStringLiteral("/proc/%1/stat").arg(prozess_.processId()));
        if (!stat.open(QIODevice::ReadOnly))
            return -1;
        const QByteArray zeile = stat.readAll();
        const QList<QByteArray> felder = zeile.mid(zeile.lastIndexOf(')') + 2).split(' ');
        if (felder.size() < 13)
            return -1;
        return double(felder[11].toLongLong() + felder[12].toLongLong()) / double(::sysconf(_SC_CLK_TCK));
    }

private:
    QString programm_;
    QTemporaryDir dir_;
    unitsim::Simulator sim_;
    QProcess prozess_;
};

struct Position {
    double x, y;
};

// Positions within 10 mm of the centre (on the target of every competition, so that every
// lane scores and stores each), the same for every lane and run.
std::vector<Position> Positionen(int n)
{
    QRandomGenerator zufall(75);
    std::vector<Position> p;
    for (int i = 0; i < n; ++i) {
        const double r = 10 * std::sqrt(zufall.generateDouble());
        const double w = 2 * M_PI * zufall.generateDouble();
        p.push_back({r * std::cos(w), r * std::sin(w)});
    }
    return p;
}

double Median(std::vector<double> v)
{
    if (v.empty())
        return 0;
    std::sort(v.begin(), v.end());
    const size_t m = v.size() / 2;
    return v.size() % 2 ? v[m] : (v[m - 1] + v[m]) / 2;
}

// Shots per round, the pause after each stored shot (ms), rounds.
void BM_LaneCpuProSchuss(benchmark::State& state)
{
    ruxbench::Anwendung("bench_schusscpu");
    const int schuesse = static_cast<int>(state.range(0));
    const int pauseMs = static_cast<int>(state.range(1));
    const QString vergleich = qEnvironmentVariable("RUX_BENCH_VERGLEICH");

    std::vector<std::unique_ptr<Lane>> lanes;
    lanes.push_back(std::make_unique<Lane>(QStringLiteral(RUX_BINARY_DIR "/rux")));
    if (!vergleich.isEmpty())
        lanes.push_back(std::make_unique<Lane>(vergleich));
    for (auto& l : lanes) {
        const QString fehler = l->Starten();
        if (!fehler.isEmpty()) {
            state.SkipWithError(fehler.toStdString().c_str());
            return;
        }
    }

    // One shot to lane l, then until it is stored and the pause has passed.
    const std::vector<Position> positionen = Positionen(150);
    std::vector<int> abgegeben(lanes.size(), 0);
    QString fehler;
    auto schuss = [&](size_t l) {
        const Position& p = positionen[static_cast<size_t>(abgegeben[l]) % positionen.size()];
        lanes[l]->Schiessen(p.x, p.y);
        ++abgegeben[l];
        const bool da = WartenBis([&] { return lanes[l]->Abgeholt(); }, 30000);
        if (!da)
            fehler = QStringLiteral("shot %1 was not taken from the unit by %2 within 30 s")
                         .arg(abgegeben[l])
                         .arg(lanes[l]->Programm());
        QElapsedTimer t;
        t.start();
        WartenBis([&] { return t.elapsed() >= pauseMs; }, pauseMs + 1000);
        return da;
    };

    // A few shots that load what the first shot of a run loads (fonts, pictures, the slot).
    for (int i = 0; i < 3; ++i)
        for (size_t l = 0; l < lanes.size(); ++l)
            if (!schuss(l)) {
                state.SkipWithError(fehler.toStdString().c_str());
                return;
            }

    // The idle polling over as long as a round takes, roughly.
    std::vector<double> leerlauf(lanes.size(), 0);
    {
        std::vector<double> vorher;
        for (auto& l : lanes)
            vorher.push_back(l->CpuSekunden());
        QElapsedTimer t;
        t.start();
        WartenBis([&] { return t.elapsed() >= 2000; }, 3000, 20);
        const double s = t.elapsed() / 1000.0;
        for (size_t l = 0; l < lanes.size(); ++l)
            leerlauf[l] = (lanes[l]->CpuSekunden() - vorher[l]) / s;
    }

    std::vector<double> summe(lanes.size(), 0), verhaeltnisse;
    int runden = 0;
    // A record holds 150 shots.
    if (3 + state.max_iterations * schuesse > 150) {
        state.SkipWithError("more shots than one record holds: fewer shots or rounds");
        return;
    }
    for (auto _ : state) {
        std::vector<double> vorher;
        for (auto& l : lanes)
            vorher.push_back(l->CpuSekunden());
        for (int i = 0; i < schuesse; ++i)
            for (size_t l = 0; l < lanes.size(); ++l)
                if (!schuss(l)) {
                    state.SkipWithError(fehler.toStdString().c_str());
                    return;
                }
        std::vector<double> jeSchuss;
        for (size_t l = 0; l < lanes.size(); ++l) {
            jeSchuss.push_back((lanes[l]->CpuSekunden() - vorher[l]) / schuesse);
            summe[l] += jeSchuss.back();
        }
        state.SetIterationTime(jeSchuss[0]);
        if (lanes.size() > 1 && jeSchuss[1] > 0)
            verhaeltnisse.push_back(jeSchuss[0] / jeSchuss[1]);
        ++runden;
    }
    for (auto& l : lanes)
        if (!l->Laeuft())
            state.SkipWithError("a lane ended during the run");
    state.counters["cpu_ms_je_schuss"] = 1000 * summe[0] / std::max(runden, 1);
    state.counters["leerlauf_cpu_ms_je_s"] = 1000 * leerlauf[0];
    if (lanes.size() > 1) {
        state.counters["vergleich_cpu_ms_je_schuss"] = 1000 * summe[1] / std::max(runden, 1);
        state.counters["vergleich_leerlauf_cpu_ms_je_s"] = 1000 * leerlauf[1];
        state.counters["verhaeltnis_median"] = Median(verhaeltnisse);
    }
}
// A shot a second, as a shooter fires at most: 15 shots a round, 3 rounds.
BENCHMARK(BM_LaneCpuProSchuss)
    ->Args({15, 1000})
    ->ArgNames({"Schuesse", "PauseMs"})
    ->Iterations(3)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
