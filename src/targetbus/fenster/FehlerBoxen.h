#pragma once
// The target bus's warning boxes: non-modal, one box per text while it is open.
namespace rux {

// Makes the bus's warnings show as boxes from now on (see targetbus/Fehlerbehandlung.h).
void FehlerBoxenAnschliessen();

} // namespace rux
