#pragma once
// Bounded waits that keep the event loop running (timers, socket and pty notifiers).
#include <QCoreApplication>
#include <QElapsedTimer>
#include <functional>

namespace ruxtest {

// Lets the event loop run, in slices of scheibeMs, until fertig() holds; false once ms
// milliseconds have passed without it.
inline bool WartenBis(const std::function<bool()>& fertig, int ms, int scheibeMs = 20)
{
    QElapsedTimer t;
    t.start();
    while (!fertig()) {
        if (t.elapsed() > ms)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, scheibeMs);
    }
    return true;
}

} // namespace ruxtest
