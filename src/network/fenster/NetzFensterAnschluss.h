#pragma once

namespace rux {

// Wires the network loop's, the server commands' and the target units' requests to the
// windows that answer them. Called once per run at start-up.
void NetzFensterAnschliessen();

} // namespace rux
