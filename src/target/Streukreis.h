#pragma once
// Dispersion circle (module mdlDispersion): the smallest circle that encloses a group of
// shot centres, found by an exhaustive search over the farthest pair and every triple.
//
// The arithmetic is single precision on purpose (coordinates, differences, squared
// distances, centres and radii are float; only square roots are taken in double), with a
// tolerance of 0.01 (1/10000 mm): a point counts as inside a circle unless its distance
// from the centre exceeds the radius by more than 0.01. The result depends on these
// rules to the last bit, and on the loop order and the strict comparisons that decide
// between equal candidates, so the routines below keep them exactly.
#include <cstdint>

namespace rux {

// A line as the search holds it: kind 1 is x = m*y + b; kind 0 is the horizontal line
// y = b, with m set to -1.
struct StreuLinie {
    int16_t Art = 0;
    float m = 0;
    float b = 0;
};

struct StreuPunkt {
    float x = 0;
    float y = 0;
};

// Smallest and largest element of a[first..last]: both start at the first element; a
// further element smaller than the smallest replaces it, otherwise one larger than the
// largest replaces that.
void GetMinMax(const float* a, int first, int last, float& Min, float& Max);

// True when P lies no more than 0.01 outside the circle (C, r).
bool PunktImKreis(float Px, float Py, float Cx, float Cy, float r);

// Clears Valid when a point of first..last lies more than 0.01 outside the circle.
void AllPointsInCircle(float Cx, float Cy, float r, const float* X, const float* Y, int first, int last,
                       bool& Valid);

// The circle whose diameter is the farthest pair of first..last (of equal pairs the first
// in the order i < j); clears Valid when a point lies more than 0.01 outside it.
void CircleFromFarthestPair(const float* X, const float* Y, int first, int last, float& Cx, float& Cy,
                            float& r, bool& Valid);

StreuLinie LineThroughPoints(StreuPunkt a, StreuPunkt c);
StreuPunkt MidPoint(StreuPunkt a, StreuPunkt c);
StreuLinie PerpendicularLine(StreuPunkt M, StreuLinie L);
StreuPunkt IntersectLines(StreuLinie L1, StreuLinie L2);

// Centre of the circle through points i, j and k; clears Valid when two of them coincide
// or the three are collinear (their bisectors are parallel).
void CircleFromThreePoints(const float* X, const float* Y, int i, int j, int k, float& Cx, float& Cy,
                           bool& Valid);

// Smallest enclosing circle of the points First..First+Count-1 (Count at least 1), with
// the ranges of X and Y. It gives the result of the exhaustive search bit for bit, but
// tries only the triples that can decide it, and answers a repeated question about the
// same points from the last result.
void CalcDispersionCircle(const float* X, const float* Y, int First, int Count, float& RangeX, float& RangeY,
                          float& Radius, float& CenterX, float& CenterY);

// The exhaustive search itself: every triple, every point tested. The reference of the
// one above; far too slow for a redraw with many shots.
void CalcDispersionCircleExhaustive(const float* X, const float* Y, int First, int Count, float& RangeX,
                                    float& RangeY, float& Radius, float& CenterX, float& CenterY);

// Forgets the last result (tests start from an empty memory).
void StreukreisSpeicherLeeren();

// Has the triple search take four lanes, as on a processor without AVX2, where it would
// take eight (tests compare both; the result is the same).
void StreukreisVierSpuren(bool ja);

} // namespace rux
