#pragma once
// The switch between sighting ("Probe") and match shots, and the faces of the control
// panel's Match button.
#include <cstdint>

namespace rux {

// Number of series started; the series filler fills the current record up to
// GestarteteSerien x Serienlaenge shots.
inline int16_t GestarteteSerien = 0;

// Toggles sighting and match: swaps AktDaten with the saved copy of the other mode,
// refuses a change back to sighting the competition does not allow, closes an unfinished
// position with series fillers, requests the band advance, refreshes panel and view and
// tells the range server and the result displays. A caller that wants a definite state
// sets the sighting flag to the opposite value first.
void ProbeMatchUmschalten();

// Sighting on, and the Match button gets its match face (start-up).
void ProbeSetzen();

// The Match button's face when it is not to offer a change.
void MatchKnopfSetzen();

// An active face for the Match button.
void MatchKnopfAktivieren();

// The sighting flag (a field of the target record: -1 sighting, 0 match).
bool ProbeAktiv();
void ProbeSetzenAuf(bool Probe);

// Puts the records of this module back to their start values (tests start from them).
void ProbeMatchZuruecksetzen();

} // namespace rux
