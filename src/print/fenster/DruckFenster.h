#pragma once

namespace rux {

// Attaches the printers to what the core asks of the printing (print/DruckAuftrag.h):
// each request runs the print routine directly, inside the step that asks for it.
void DruckFensterAnschliessen();

} // namespace rux
