#pragma once
// The window side of loading a definition: the readers (config/Definitionen.h,
// config/SeqDefDateien.h) only report what happened; their callers show it here.
#include "config/Definitionen.h"

namespace rux {

// Shows the missing-file notice of a reader that did not find its file: its text, the
// warning picture, title "Wettbewerbsdaten laden", the OK button, no printout. Returns at
// once; shows nothing for any other result.
void DefHinweisZeigen(const DefLesung& Lesung);

// Lets the target view follow a target reader: the auto zoom and the direction buttons
// (the target picture reloaded first for hit-zone targets), or for a universal target the
// target selection. Does nothing when the reader left the view alone.
void ScheibeZeigen(const DefLesung& Lesung);

} // namespace rux
