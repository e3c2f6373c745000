#pragma once
// The objects of the target bus that the whole lane shares: the target device objects, the
// bus masters and the targets selected for commands, each keyed by the decimal text of the
// object's Index. The host window fills them when it loads and empties them when it
// unloads; the objects themselves belong to the host window.
#include "targetbus/Sammlung.h"
#include "targetbus/clsComObject.h"
#include "targetbus/clsTargetObject.h"

namespace rux {

inline Sammlung<clsTargetObject> TargetObjects;
inline Sammlung<clsComObject> ComObjects;
inline Sammlung<clsTargetObject> SelectedTargets;

// The three collections emptied (the host window's unloading does it in the lane; tests
// start from empty ones).
inline void BusObjekteZuruecksetzen()
{
    SelectedTargets.Clear();
    TargetObjects.Clear();
    ComObjects.Clear();
}

// The target device objects as the devices a bus master takes up (Initialise).
inline Sammlung<ComGeraet> AlsGeraete(const Sammlung<clsTargetObject>& Ziele)
{
    Sammlung<ComGeraet> g;
    for (int n = 1; n <= Ziele.Count(); ++n) {
        clsTargetObject* t = Ziele.Position(n);
        g.Add(t, QString::number(t->Index()));
    }
    return g;
}

} // namespace rux
