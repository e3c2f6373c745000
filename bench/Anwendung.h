#pragma once
// The one offscreen application of a benchmark program, made on first use and kept to the
// end of the process (windows and timers made by the benchmarks outlive every benchmark).
#include <QApplication>
#include <QByteArray>

namespace ruxbench {

// The platform the application is made on: offscreen, unless a program chose another
// (a display of its own) before its first use.
inline QByteArray& Plattform()
{
    static QByteArray plattform("offscreen");
    return plattform;
}

inline QApplication& Anwendung(const char* name)
{
    static int argc = 1;
    static QByteArray programm(name);
    static char* argv[] = {programm.data(), nullptr};
    static QApplication* app = [] {
        qputenv("QT_QPA_PLATFORM", Plattform());
        return new QApplication(argc, argv);
    }();
    return *app;
}

} // namespace ruxbench
