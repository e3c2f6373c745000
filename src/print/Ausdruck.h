#pragma once
// Print action. Placeholder until printing is built: counts the calls.
namespace rux {

// Prints for the current shooter what the print settings ask for.
void AusdruckStarten();
inline int AusdruckStartenAufrufe = 0;

// Sets the face of the control panel's print button by the print settings.
// Placeholder: counts the calls.
inline int DruckKnopfAktualisierenAufrufe = 0;
inline void DruckKnopfAktualisieren()
{
    ++DruckKnopfAktualisierenAufrufe;
}

// Prints the newest shot of the current record on the strip printer (print/Streifendrucker.h).
void SchussStreifenDrucken();

// Appends one line for the newest shot to the print log (print/DruckLog.h).
void DruckLogSchreiben();

} // namespace rux
