#pragma once
// Whether a process spins, on a machine that may be busy with other work: the CPU time it
// got over a stretch beside the CPU time a thread that spins got over the same stretch.
// A spinning process gets about what the spinning thread gets, whatever the load; one that
// sleeps between its timers gets a small part of it. The kernel's account of each thread
// (/proc/<pid>/task/<tid>/schedstat, its first field: nanoseconds on a core) is read.
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QString>
#include <atomic>
#include <optional>
#include <sys/syscall.h>
#include <sys/types.h>
#include <thread>
#include <unistd.h>

namespace ruxtest {

// Seconds on a core of the process's threads so far (pid 0: this process), without the
// thread ohne; nullopt where the system keeps no such account.
inline std::optional<double> LaufzeitVon(pid_t pid = 0, pid_t ohne = 0)
{
    const QString ordner = pid == 0 ? QStringLiteral("/proc/self/task") : QStringLiteral("/proc/%1/task").arg(pid);
    std::optional<double> summe;
    for (const QString& tid : QDir(ordner).entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        if (ohne != 0 && tid.toInt() == ohne)
            continue;
        QFile f(ordner + QLatin1Char('/') + tid + QStringLiteral("/schedstat"));
        if (!f.open(QIODevice::ReadOnly))
            continue;  // a thread that ended meanwhile
        const QList<QByteArray> felder = f.readAll().trimmed().split(' ');
        if (felder.isEmpty())
            continue;
        summe = summe.value_or(0) + double(felder[0].toLongLong()) / 1e9;
    }
    return summe;
}

// Measures a stretch: a thread of this process spins from construction to Lesen.
class SpinVergleich {
public:
    explicit SpinVergleich(pid_t pid = 0) : pid_(pid)
    {
        faden_ = std::thread([this] {
            tid_ = static_cast<pid_t>(::syscall(SYS_gettid));
            bereit_ = true;
            while (!ende_.load(std::memory_order_relaxed)) {
            }
        });
        while (!bereit_)
            std::this_thread::yield();
        spinnerVorher_ = faden();
        vorher_ = LaufzeitVon(pid_, tid_);
        wand_.start();
    }
    ~SpinVergleich() { anhalten(); }
    SpinVergleich(const SpinVergleich&) = delete;
    SpinVergleich& operator=(const SpinVergleich&) = delete;

    struct Anteile {
        double prozess = 0;  // share of a core the measured process got
        double spinner = 0;  // share of a core the spinning thread got meanwhile
    };
    // Since the construction; ends the spinning thread.
    std::optional<Anteile> Lesen()
    {
        const std::optional<double> nachher = LaufzeitVon(pid_, tid_);
        const std::optional<double> spinner = faden();
        const double sekunden = double(wand_.nsecsElapsed()) / 1e9;
        anhalten();
        if (!vorher_ || !nachher || !spinnerVorher_ || !spinner)
            return std::nullopt;
        return Anteile{(*nachher - *vorher_) / sekunden, (*spinner - *spinnerVorher_) / sekunden};
    }

private:
    std::optional<double> faden() const
    {
        QFile f(QStringLiteral("/proc/self/task/%1/schedstat").arg(tid_));
        if (!f.open(QIODevice::ReadOnly))
            return std::nullopt;
        return double(f.readAll().trimmed().split(' ').value(0).toLongLong()) / 1e9;
    }
    void anhalten()
    {
        ende_ = true;
        if (faden_.joinable())
            faden_.join();
    }

    pid_t pid_;
    std::atomic<bool> ende_{false};
    std::atomic<bool> bereit_{false};
    std::atomic<pid_t> tid_{0};
    std::thread faden_;
    std::optional<double> spinnerVorher_, vorher_;
    QElapsedTimer wand_;
};

} // namespace ruxtest
