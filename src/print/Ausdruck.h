#pragma once
// Print action. Placeholder until printing is built: counts the calls.
namespace rux {

// Prints for the current shooter what the print settings ask for.
void AusdruckStarten();
inline int AusdruckStartenAufrufe = 0;

} // namespace rux
