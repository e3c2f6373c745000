#pragma once
// Direction mark and decimal ring value of the newest shot of AktDaten, and the exact
// number forms the scoring works in.
//
// Values are stored as Single, but a Single such as 10.9 is 10.8999996: cut in double
// precision it would lose a tenth. The scoring therefore turns each stored value into
// whole tenths or hundredths first, does every cut, sum and mean in integers, and turns
// the result back into a Single only to store it.
#include <QString>
#include <cstdint>
#include <optional>

namespace rux {

// ---- exact number forms ------------------------------------------------------------------

// Floor division for b > 0 (rounds towards minus infinity, also for negative a).
inline int64_t GanzDiv(int64_t a, int64_t b)
{
    const int64_t q = a / b;
    return (a % b != 0 && a < 0) ? q - 1 : q;
}

// A stored Single as whole tenths / hundredths (nearest; a non-number counts as 0, and
// magnitudes beyond any position or value the lane stores are held at the limit).
int64_t SingleZuZehntel(float v);
int64_t SingleZuHundertstel(float v);
// Whole tenths / hundredths as the nearest Single.
float ZehntelZuSingle(int64_t z);
float HundertstelZuSingle(int64_t h);
// The whole part of the value a stored Single stands for, read in its seven significant
// digits and cut, never rounded: 10.9 stored as 10.8999996 is 10, 9.99 is 9, 10.96 is 10.
int64_t GanzerTeil(float v);

// ---- ring formula ------------------------------------------------------------------------

// Button of the target view's direction buttons (0..7) for an angle in degrees: sectors of
// 45 degrees centred on 0, 45, 90, ..., each including its upper bound; -1 outside
// (-22.5, 382.5].
int RichtungsKnopf(double Phi);

// Decimal ring value in tenths of a shot at distance R from the centre, for ten radius Z,
// ring width B, scoring radius r (all 1/100 mm), RingAnzahl rings and the lowest scoring
// ring RingMin: RingAnzahl.9 minus one tenth per tenth of a ring width beyond the ten
// (inside a ten wider than a ring, per tenth of the ten's own radius); 0 below RingMin.
// Lengths are taken to 1/1000 of their unit, so the cut at a ring line is exact.
// nullopt when the target has no ring geometry to score against (B <= 0).
std::optional<int64_t> RingwertZehntel(double R, double Z, double B, double r,
                                       double RingAnzahl, double RingMin);

// ---- the two routines of the hit processing ----------------------------------------------

// Lage of the newest shot: the direction letter of its angle, or "R" within half a ring
// width (+1) of the centre. Does nothing on an empty record.
void RichtungBestimmen();

// Ringwert of the newest shot by the ring formula, the turning-target scoring window
// (kind 4), and the marks of no-value hits ("+"), series fillers (",") and marker shots
// ("¬"). Does nothing on an empty record.
void RingwertBerechnen();

} // namespace rux
