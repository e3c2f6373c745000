#pragma once
// Holding the serial-link window up for a service or demonstration run (rux --link-window):
// while it is held, another window becoming active does not hide it, and a reload of the
// link (a programme applied, the settings accepted) shows it again. The operator's own
// closing of the window ends the hold.

namespace rux {

void LinkFensterFesthalten(bool an);
bool LinkFensterFestgehalten();

} // namespace rux
