#pragma once
// Redraws of the target view, seen on its drawing: every redraw of a drawn target begins
// by clearing the window, and the drawing's record keeps one entry per clear.
#include "support/Aufzeichnungen.h"
#include "target/Scheibe.h"

#include <algorithm>

namespace ruxtest {

inline int Neuzeichnungen()
{
    const auto& a = ruxtest::Aufzeichnung(rux::Scheibe().Bild);
    return static_cast<int>(std::count_if(a.begin(), a.end(), [](const rux::Zeichnung::Primitiv& p) {
        return p.art == rux::Zeichnung::Art::Cls;
    }));
}

// Starts counting from 0.
inline void NeuzeichnungenZuruecksetzen()
{
    ruxtest::Aufzeichnung(rux::Scheibe().Bild).clear();
}

} // namespace ruxtest
