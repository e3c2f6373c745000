#pragma once
// Hit processing: every hit source writes one hit into the hand-over fields of AktDaten
// (XEingabe, YEingabe, TrefferTick, TrefferZeit, TrefferUhrzeit) and then calls
// SchussVerarbeiten on the user-interface thread.
//
// Placeholder until the hit processing is built: it records each call with the hand-over
// fields as they stood at the call, so the hit sources can be run and checked.
#include "shots/SchussDaten.h"

#include <QString>
#include <cstdint>
#include <vector>

namespace rux {

// The hand-over fields of one call.
struct SchussUebergabe {
    float XEingabe = 0;
    float YEingabe = 0;
    int32_t TrefferTick = -1;
    float TrefferZeit = 0;
    QString TrefferUhrzeit;
};

// Calls recorded by the placeholder, oldest first.
inline std::vector<SchussUebergabe> SchussVerarbeitenAufrufe;

inline void SchussVerarbeiten()
{
    SchussVerarbeitenAufrufe.push_back({AktDaten.XEingabe, AktDaten.YEingabe,
                                        AktDaten.TrefferTick, AktDaten.TrefferZeit,
                                        AktDaten.TrefferUhrzeit});
}

} // namespace rux
