#pragma once
// The lane's start-up as far as the core goes.
//
// A step of the start-up runs through StartSchritt: a step that fails is skipped and the
// next one runs; the start-up shows no message of its own, but a failure is noted in the
// diagnosis log so a lane that started incompletely can be examined.
#include "config/Diagnose.h"

#include <QLatin1String>
#include <QString>
#include <exception>
#include <functional>

namespace rux {

// Called with the name of every step of the start-up once it has run, failed or not
// (tests follow the order of the steps); unset in the lane.
inline std::function<void(const char* Name)> StartSchrittGelaufen;

// Runs one step of the start-up under its name.
template <class F>
void StartSchritt(const char* name, F&& schritt)
{
    try {
        schritt();
    } catch (const std::exception& e) {
        Diagnose().Eintragen(0, QStringLiteral("Start: Schritt %1 fehlgeschlagen: %2")
                                    .arg(QLatin1String(name), QString::fromLocal8Bit(e.what())));
    } catch (...) {
        Diagnose().Eintragen(0, QStringLiteral("Start: Schritt %1 fehlgeschlagen").arg(QLatin1String(name)));
    }
    if (StartSchrittGelaufen)
        StartSchrittGelaufen(name);
}

} // namespace rux
