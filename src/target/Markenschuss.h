#pragma once
// Shots of the current record that are stored at a mark position instead of where a shot
// hit: fillers and markers carry a value but no place on the target.

namespace rux {

// Scoring-key filler of AktDaten: handed over at -99999, stored less the target offset, so
// it lies at -99999 - OffsetX or -99999 - OffsetY (compared as Single).
bool IstTastenFueller(int i);

// Any mark: a scoring-key filler, a series filler (both coordinates SerienFuellerMarke) or
// a marker shot (both coordinates MarkerMarke).
bool IstMarkenSchuss(int i);

// The filler position of the current target, for loops over many shots: the offsets are
// read from the definition once instead of once per shot.
struct TastenFuellerOrt {
    float x, y;
};
TastenFuellerOrt AktuellerTastenFuellerOrt();
bool IstMarkenSchuss(int i, const TastenFuellerOrt& fueller);

} // namespace rux
