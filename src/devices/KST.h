#pragma once
// Manual target-lift window. Placeholder until the lane devices are built: records
// whether it is loaded and shown, and locks the hits while the target is down.
#include "config/Platzhalter.h"
#include "devices/FensterPlatzhalter.h"
#include "shots/SchussVerarbeiten.h"

namespace rux {

class KSTForm : public FensterPlatzhalter {
public:
    // Raises the target: hits are taken again.
    void ScheibeHoch()
    {
        PlatzhalterGerufen("KST.ScheibeHoch");
        SchussSperre.Aufheben(Sperrgrund::ScheibeUnten);
    }
    // Lowers the target: while it is down further hits are only counted.
    void ScheibeRunter()
    {
        PlatzhalterGerufen("KST.ScheibeRunter");
        SchussSperre.Setzen(Sperrgrund::ScheibeUnten);
    }
};

// The manual target-lift window.
inline KSTForm& KST()
{
    static KSTForm f;
    return f;
}

} // namespace rux
