#pragma once
// What the hit sources handed to the hit processing: the test run's receiver keeps each
// hand-over as it stood at the call and passes it on to the hit processing. The test main
// installs it; the one reset clears the list.
#include "config/SchussDaten.h"
#include "shots/SchussVerarbeiten.h"

#include <vector>

namespace ruxtest {

inline std::vector<rux::SchussUebergabe>& SchussUebergaben()
{
    static std::vector<rux::SchussUebergabe> u;
    return u;
}

inline void SchussUebergabeAufzeichnen()
{
    const rux::SchussDaten& d = rux::AktDaten;
    SchussUebergaben().push_back(
        {d.XEingabe, d.YEingabe, d.TrefferTick, d.TrefferZeit, d.TrefferUhrzeit, d.ImFenster, rux::KorrekturLaeuft});
    rux::SchussVerarbeiten();
}

} // namespace ruxtest
