#pragma once
// New target. Placeholder until the lane control builds it: counts the calls.
namespace rux {

// Starts a new target for the current shooter (key F5, the middle mouse button).
void NeueScheibeStarten();
inline int NeueScheibeStartenAufrufe = 0;

} // namespace rux
