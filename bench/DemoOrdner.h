#pragma once
// The project's demo/ folder for the benchmarks that start the demo lane.
#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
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

// Copies a folder with its subfolders.
inline void OrdnerKopieren(const QString& von, const QString& nach)
{
    QDir quelle(von);
    QDirIterator it(von, QDir::Files | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString datei = it.next();
        const QString ziel = nach + QLatin1Char('/') + quelle.relativeFilePath(datei);
        QDir().mkpath(QFileInfo(ziel).path());
        QFile::copy(datei, ziel);
    }
}

} // namespace ruxbench
