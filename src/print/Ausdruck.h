#pragma once
// Print action. Placeholder until printing is built: reports its calls.
#include "config/Platzhalter.h"

namespace rux {

// Prints for the current shooter what the print settings ask for.
void AusdruckStarten();

// Sets the face of the control panel's print button by the print settings.
// Placeholder.
inline void DruckKnopfAktualisieren()
{
    PlatzhalterGerufen("DruckKnopfAktualisieren");
}

// Prints the newest shot of the current record on the strip printer (print/Streifendrucker.h).
void SchussStreifenDrucken();

// Appends one line for the newest shot to the print log (print/DruckLog.h).
void DruckLogSchreiben();

} // namespace rux
