#pragma once

namespace rux {

// Attaches the window side of the hit path to its core: the lane's serial link is the one
// the serial-link window drives (frmMain()), loaded and unloaded on the lane's request.
// Called once by FensterAnschliessen.
void SchussFensterAnschliessen();

} // namespace rux
