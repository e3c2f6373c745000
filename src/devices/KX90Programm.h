#pragma once
// The working copy of the turning-target programme file, made at start-up and for a group
// master's folder.
#include <QString>

namespace rux {

// Step 16: copies <SprachNr>_KX90PC.INI over <SprachNr>_KX90PC-AKT.INI in the program
// folder (both found without regard to letter case). A missing source copies nothing
// and leaves an existing copy. False when nothing was copied.
bool KX90ProgrammeKopieren();
// The same copy of <SprachNr>_KX90PC.INI of the program folder as <SprachNr>_KX90PC-AKT.INI
// into ZielOrdner (the group folder of a turning-target master).
bool KX90ProgrammKopieren(const QString& ZielOrdner);

} // namespace rux
