#pragma once

namespace rux {

// Sets the face of the control panel's DRUCK button: new target when NeueScheibe is set,
// else inactive when printing is off, else the print menu or the print face.
void DruckKnopfAktualisieren();

} // namespace rux
