#pragma once
// Redraws of the target view, seen on its drawing: every redraw of a drawn target begins
// by clearing the window, and the drawing's record keeps one entry per clear.
#include "target/Scheibe.h"

#include <algorithm>

namespace ruxtest {

inline int Neuzeichnungen()
{
    const auto& a = rux::Scheibe().Bild.Aufzeichnung;
    return static_cast<int>(std::count_if(a.begin(), a.end(), [](const rux::Zeichnung::Primitiv& p) {
        return p.art == rux::Zeichnung::Art::Cls;
    }));
}

// Starts counting from 0.
inline void NeuzeichnungenZuruecksetzen()
{
    rux::Scheibe().Bild.Aufzeichnung.clear();
}

} // namespace ruxtest
