#pragma once
// Manual target-lift window. Placeholder until the lane devices are built: records
// whether it is loaded and shown, and lowers the target by locking the hits.
#include "config/Platzhalter.h"
#include "devices/FensterPlatzhalter.h"
#include "shots/SchussVerarbeiten.h"

namespace rux {

class KSTForm : public FensterPlatzhalter {
public:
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
