#pragma once
// The project's demo/ folder for the benchmarks that start the demo lane.
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QString>

namespace ruxbench {

// $RUX_DEMO_DIR, else the first demo/ with a rux.ini found going up from the benchmark
// program (the build folder lies inside the project).
inline QString DemoOrdner()
{
    const QString env = qEnvironmentVariable("RUX_DEMO_DIR");
    if (!env.isEmpty())
        return env;
    QDir d(QCoreApplication::applicationDirPath());
    do {
        if (QFile::exists(d.filePath(QStringLiteral("demo/rux.ini"))))
            return d.filePath(QStringLiteral("demo"));
    } while (d.cdUp());
    return QString();
}

} // namespace ruxbench
