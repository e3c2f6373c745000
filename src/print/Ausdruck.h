#pragma once
// Print action. Placeholder until printing is built: reports its calls.
#include "config/Platzhalter.h"

namespace rux {

// Prints for the current shooter what the print settings ask for.
void AusdruckStarten();

// Sets the face of the control panel's DRUCK button: new target when NeueScheibe is set,
// else inactive when printing is off, else the print menu or the print face.
void DruckKnopfAktualisieren();

// Prints the newest shot of the current record on the strip printer (print/Streifendrucker.h).
void SchussStreifenDrucken();

// Appends one line for the newest shot to the print log (print/DruckLog.h).
void DruckLogSchreiben();

} // namespace rux
