#pragma once
// How much of a core a process wanted over a stretch of time, from the scheduler's own
// account (/proc/<pid>/task/*/schedstat: the time each thread ran and the time it waited,
// ready, for a core). A process that spins is ready all the time: its share comes near one
// core however busy the machine is, while the CPU time it gets alone falls with the load.
// A process that sleeps between its timers stays far below, also on a loaded machine.
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QString>
#include <optional>
#include <sys/types.h>

namespace ruxtest {

struct Rechenbedarf {
    double laufen = 0;  // seconds on a core, all threads
    double warten = 0;  // seconds ready but waiting for a core, all threads
    bool gelesen = false;
};

// The sums of the process's threads so far (pid 0: this process).
inline Rechenbedarf RechenbedarfVon(pid_t pid = 0)
{
    Rechenbedarf r;
    const QString ordner = pid == 0 ? QStringLiteral("/proc/self/task") : QStringLiteral("/proc/%1/task").arg(pid);
    for (const QString& tid : QDir(ordner).entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        QFile f(ordner + QLatin1Char('/') + tid + QStringLiteral("/schedstat"));
        if (!f.open(QIODevice::ReadOnly))
            continue;  // a thread that ended meanwhile
        const QList<QByteArray> felder = f.readAll().trimmed().split(' ');
        if (felder.size() < 2)
            continue;
        r.laufen += double(felder[0].toLongLong()) / 1e9;
        r.warten += double(felder[1].toLongLong()) / 1e9;
        r.gelesen = true;
    }
    return r;
}

// Measures a stretch: started at construction, read by Lesen.
class RechenbedarfMessung {
public:
    explicit RechenbedarfMessung(pid_t pid = 0) : pid_(pid), vorher_(RechenbedarfVon(pid)) { wand_.start(); }

    struct Anteile {
        double bedarf = 0;  // share of one core the process ran or was ready to run
        double laufen = 0;  // share of one core it actually ran (falls with the machine's load)
    };
    // Since the start; nullopt where the system keeps no such account.
    std::optional<Anteile> Lesen() const
    {
        const Rechenbedarf jetzt = RechenbedarfVon(pid_);
        if (!vorher_.gelesen || !jetzt.gelesen)
            return std::nullopt;
        const double sekunden = double(wand_.nsecsElapsed()) / 1e9;
        const double laufen = jetzt.laufen - vorher_.laufen;
        return Anteile{(laufen + jetzt.warten - vorher_.warten) / sekunden, laufen / sekunden};
    }

private:
    pid_t pid_;
    Rechenbedarf vorher_;
    QElapsedTimer wand_;
};

} // namespace ruxtest
