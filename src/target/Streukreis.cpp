#include "target/Streukreis.h"

#include <algorithm>
#include <array>
#include <bit>
#include <limits>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <vector>

// This file must be compiled without contracting a*b+c into one fused operation: every
// product and sum is rounded to float on its own (see src/CMakeLists.txt).

namespace rux {

namespace {

constexpr double Toleranz = 0.01;

// Squared distance, each step rounded to float.
inline float Abstand2(float ax, float ay, float bx, float by)
{
    const float dx = ax - bx;
    const float dy = ay - by;
    const float dx2 = dx * dx;
    const float dy2 = dy * dy;
    return dx2 + dy2;
}

// Radius of a circle through point (px, py) about (cx, cy): the root in double, stored as
// float.
inline float KreisRadius(float px, float py, float cx, float cy)
{
    return static_cast<float>(std::sqrt(static_cast<double>(Abstand2(px, py, cx, cy))));
}

// The smallest squared distance whose radius, float(sqrt(double(d2))), is not below r:
// as the radius grows with d2, "radius < r" is "d2 < the bound", and the search need take
// a root only for a circle that would be better. (NaN compares false either way.)
float QuadratGrenze(float r)
{
    if (!(r > 0))
        return 0;
    const auto radius = [](uint32_t bits) {
        return static_cast<float>(std::sqrt(static_cast<double>(std::bit_cast<float>(bits))));
    };
    uint32_t lo = 0, hi = std::bit_cast<uint32_t>(std::numeric_limits<float>::infinity());
    if (!(radius(hi) >= r))
        return std::numeric_limits<float>::infinity();
    // radius(lo) < r <= radius(hi): halve the non-negative floats in bit order.
    while (hi - lo > 1) {
        const uint32_t mitte = lo + (hi - lo) / 2;
        if (radius(mitte) >= r)
            hi = mitte;
        else
            lo = mitte;
    }
    return std::bit_cast<float>(hi);
}

// A bound K on the difference of two squared distances w2 - d2 from a centre, for a circle
// whose squared radius d2 is below g: when w2 - d2 (in float) exceeds K, the point at w2
// lies more than the tolerance outside the circle as PunktImKreis decides it. For d2 < g
// the radius D = sqrt(d2) is below sqrt(g), and the distance W = sqrt(w2) exceeds D + t
// when w2 exceeds (D + t)^2, which w2 - d2 > 2 t sqrt(g) + t^2 ensures. PunktImKreis
// takes the radius rounded to float (within 2^-24 D) and the distance as a root in double:
// t is the tolerance plus three times that rounding. K is rounded up to a float, so the
// float difference (rounded to nearest, which keeps order) exceeds it only when the exact
// one exceeds the bound.
float DraussenGrenze(float g)
{
    if (!(g > 0) || !std::isfinite(g))
        return std::numeric_limits<float>::infinity();
    const double s = std::sqrt(static_cast<double>(g));
    const double t = Toleranz + 2e-7 * (s + 1);
    const double k = (2 * t * s + t * t) * (1 + 1e-6);
    float kf = static_cast<float>(k);
    if (static_cast<double>(kf) < k)
        kf = std::nextafter(kf, std::numeric_limits<float>::infinity());
    return kf;
}

// W floats and W masks (all bits set for true) as comparisons of them give; the
// operations on them are those on each float alone, so a centre computed in a lane is the
// one the same operations give on a single float.
template <int W>
struct Lanes {
    typedef float F __attribute__((vector_size(4 * W)));
    typedef int32_t I __attribute__((vector_size(4 * W)));
};

template <int W>
[[gnu::always_inline]] inline bool Irgendeine(const typename Lanes<W>::I& v)
{
    uint64_t w[W / 2];
    std::memcpy(w, &v, sizeof w);
    uint64_t o = 0;
    for (int l = 0; l < W / 2; ++l)
        o |= w[l];
    return o != 0;
}

// The working tables of the triple search.
struct Tabellen {
    std::vector<float> px, py, M, B;
    std::vector<int32_t> Art, Gleich, Schraeg;
    void groesse(std::size_t felder, std::size_t breite)
    {
        for (auto* v : {&px, &py})
            if (v->size() < breite)
                v->resize(breite);
        for (auto* v : {&M, &B})
            if (v->size() < felder)
                v->resize(felder);
        for (auto* v : {&Art, &Gleich, &Schraeg})
            if (v->size() < felder)
                v->resize(felder);
    }
};

Tabellen& tabellen()
{
    thread_local Tabellen t;
    return t;
}

// The triple search over the given point indexes (ascending, so the triples come in the
// order of the full search), starting from the radius Best and the centre (Cx, Cy).
// Validity is tested only for a circle that would be better: the outcome is that of
// testing first and comparing after, as the test changes nothing.
//
// Each triple computes what CircleFromThreePoints computes, in the same operations: the
// perpendicular bisector of the later and the earlier point of each pair is the same for
// every triple that holds the pair, so it is made once per pair (and whether the two
// points coincide). For one pair (i, j) the centres with every later k are computed in one
// pass without branches, W at a time, in the form of IntersectLines that two slanted lines
// take (the usual case); the triples that are not of that form take IntersectLines itself.
//
// When the shots lie on one circle nearly every triple gives nearly the same circle, and a
// quarter of them one smaller than the best so far that leaves a shot out. The pass rejects
// most of those itself, without a root: the last few shots that left a circle out stand
// guard (the shots a little outside the others leave out most circles), and a triple one
// of them is clearly outside of is closed (see DraussenGrenze). Whether every shot is
// inside does not depend on the order they are tested in, nor on which shot proves one
// outside, so only the triples no guard closes are tested against every shot.
template <int W>
[[gnu::always_inline]] inline void DreierSucheIn(const float* X, const float* Y, int first, int last,
                                                  const std::vector<int>& Punkte, float& Best, float& Cx, float& Cy)
{
    using F = typename Lanes<W>::F;
    using I = typename Lanes<W>::I;
    const int n = static_cast<int>(Punkte.size());
    if (n < 3)
        return;
    const auto un = static_cast<std::size_t>(n);
    // Rows padded to whole groups of lanes beyond the last point (the passes compute the
    // padding and ignore it).
    constexpr std::size_t Gruppe = W;
    const std::size_t breite = (un + Gruppe - 1) / Gruppe * Gruppe + Gruppe;
    // The tables stay from one search to the next (a redraw after every hit searches
    // again): every entry a search reads it writes first.
    Tabellen& t = tabellen();
    t.groesse(un * breite, breite);
    std::vector<float>& px = t.px;
    std::vector<float>& py = t.py;
    for (std::size_t a = 0; a < un; ++a) {
        px[a] = X[Punkte[a]];
        py[a] = Y[Punkte[a]];
    }
    // Row a, column b > a: the bisector of point b (later) and point a (earlier), as
    // PerpendicularLine(MidPoint(pb, pa), LineThroughPoints(pb, pa)) makes it: each of its
    // cases computed in the lanes, the one that applies taken. Art is 0 or 1; Gleich and
    // Schraeg are masks (all bits set for true), as the lanes take them.
    std::vector<float>& M = t.M;
    std::vector<float>& B = t.B;
    std::vector<int32_t>& Art = t.Art;
    std::vector<int32_t>& Gleich = t.Gleich;
    std::vector<int32_t>& Schraeg = t.Schraeg;
    for (std::size_t a = 0; a < un; ++a) {
        const float ax = px[a], ay = py[a];
        for (std::size_t b0 = a + 1; b0 < un; b0 += Gruppe) {
            F bx, by;
            std::memcpy(&bx, &px[b0], sizeof bx);
            std::memcpy(&by, &py[b0], sizeof by);
            // The line through both: horizontal, or of slope lm (its offset is not needed).
            const I waagrecht = by == ay;
            const F lm = (bx - ax) / (by - ay);
            const F sx = bx + ax, sy = by + ay;
            const F mx = sx / 2, my = sy / 2;
            // Its perpendicular through the middle: vertical to a horizontal line,
            // horizontal to a vertical one, else slanted.
            const I senkrecht = (lm == 0) & ~waagrecht;
            const F sm = -1.0f / lm;
            const F smy = sm * my;
            const F sb = mx - smy;
            const F m = waagrecht ? F{} : (senkrecht ? F{} - 1.0f : sm);
            const F bb = waagrecht ? mx : (senkrecht ? my : sb);
            const I art = senkrecht ? I{} : I{} + 1;
            const I gleich = (bx == ax) & (by == ay);
            const I schraeg = ~waagrecht & ~senkrecht & (sm != 0);
            const std::size_t e = a * breite + b0;
            std::memcpy(&M[e], &m, sizeof m);
            std::memcpy(&B[e], &bb, sizeof bb);
            std::memcpy(&Art[e], &art, sizeof art);
            std::memcpy(&Gleich[e], &gleich, sizeof gleich);
            std::memcpy(&Schraeg[e], &schraeg, sizeof schraeg);
        }
        // The padding counts as coinciding points: never open, no other form.
        for (std::size_t c = un; c < breite; ++c) {
            Gleich[a * breite + c] = -1;
            Schraeg[a * breite + c] = -1;
        }
    }
    // The guards: the shots that left out a circle last, the latest one tested first by
    // the full test too. They start as the shots farthest from the mean.
    constexpr int Wachen = 3;
    std::array<int, Wachen> wache;
    {
        double sx = 0, sy = 0;
        for (int p = first; p <= last; ++p) {
            sx += X[p];
            sy += Y[p];
        }
        sx /= last - first + 1;
        sy /= last - first + 1;
        std::vector<std::pair<double, int>> fern;
        for (int p = first; p <= last; ++p)
            fern.push_back({-std::hypot(X[p] - sx, Y[p] - sy), p});
        const auto w = std::min<std::size_t>(Wachen, fern.size());
        std::partial_sort(fern.begin(), fern.begin() + static_cast<std::ptrdiff_t>(w), fern.end());
        wache.fill(fern[0].second);
        for (std::size_t q = 0; q < w; ++q)
            wache[q] = fern[q].second;
    }
    int zeuge = wache[0];
    int naechsteWache = 1 % Wachen;
    float grenze = QuadratGrenze(Best);
    float draussen = DraussenGrenze(grenze);
    const auto alleImKreis = [&](float mx, float my, float r) {
        if (!PunktImKreis(X[zeuge], Y[zeuge], mx, my, r))
            return false;
        for (int p = first; p <= last; ++p)
            if (!PunktImKreis(X[p], Y[p], mx, my, r)) {
                zeuge = p;
                if (std::find(wache.begin(), wache.end(), p) == wache.end()) {
                    wache[static_cast<std::size_t>(naechsteWache)] = p;
                    naechsteWache = (naechsteWache + 1) % Wachen;
                }
                return false;
            }
        return true;
    };
    // The centre of a triple, if it is open, and whether it is a better circle. A triple
    // the pass below has not computed (one of the bisectors not slanted) takes
    // IntersectLines.
    const auto pruefen = [&](std::size_t a, std::size_t b, std::size_t c, const StreuLinie& h1, bool ausDemDurchgang,
                             float mx, float my) {
        const int i = Punkte[a];
        const float xi = X[i], yi = Y[i];
        StreuPunkt m{mx, my};
        if (!ausDemDurchgang) {
            const std::size_t e2 = b * breite + c;
            if (Gleich[e2] || Gleich[a * breite + c])
                return;
            if (h1.Art == Art[e2] && h1.m == M[e2])
                return;
            m = IntersectLines(h1, {static_cast<int16_t>(Art[e2]), M[e2], B[e2]});
        }
        if (!(Abstand2(xi, yi, m.x, m.y) < grenze))
            return;
        const float r = KreisRadius(xi, yi, m.x, m.y);
        if (r < Best && alleImKreis(m.x, m.y, r)) {
            Best = r;
            Cx = m.x;
            Cy = m.y;
            grenze = QuadratGrenze(Best);
            draussen = DraussenGrenze(grenze);
        }
    };
    for (std::size_t a = 0; a + 2 < un; ++a) {
        const int i = Punkte[a];
        const float xi = X[i], yi = Y[i];
        const int32_t* gleichA = &Gleich[a * breite];
        for (std::size_t b = a + 1; b + 1 < un; ++b) {
            const std::size_t e1 = a * breite + b;
            if (Gleich[e1])
                continue;
            const StreuLinie h1{static_cast<int16_t>(Art[e1]), M[e1], B[e1]};
            if (!Schraeg[e1]) {
                for (std::size_t c = b + 1; c < un; ++c)
                    pruefen(a, b, c, h1, false, 0, 0);
                continue;
            }
            // The later points k in groups of eight: the centre, and whether the triple is
            // open: its radius below the best (squared distance below the bound), and no
            // guard clearly outside. A group with no open triple and none of another form
            // (the usual case) is done.
            const float* m2 = &M[b * breite];
            const float* b2 = &B[b * breite];
            const int32_t* gleich2 = &Gleich[b * breite];
            const int32_t* schraeg2 = &Schraeg[b * breite];
            const float m1 = h1.m, b1 = h1.b;
            for (std::size_t c0 = b + 1; c0 < un; c0 += Gruppe) {
                const float g = grenze, k = draussen;
                F mv, bv;
                std::memcpy(&mv, m2 + c0, sizeof mv);
                std::memcpy(&bv, b2 + c0, sizeof bv);
                const F nenner = mv - m1;
                const F y = (b1 - bv) / nenner;
                const F z1 = b1 * mv;
                const F z2 = m1 * bv;
                const F x = (z1 - z2) / nenner;
                const F dx = xi - x, dy = yi - y;
                const F dx2 = dx * dx, dy2 = dy * dy;
                const F d2 = dx2 + dy2;
                I raus = {};
                for (std::size_t q = 0; q < Wachen; ++q) {
                    const F ex = X[wache[q]] - x, ey = Y[wache[q]] - y;
                    const F ex2 = ex * ex, ey2 = ey * ey;
                    const F w2 = ex2 + ey2;
                    raus |= w2 - d2 > k;
                }
                I schraeg, gleich2v, gleichAv;
                std::memcpy(&schraeg, schraeg2 + c0, sizeof schraeg);
                std::memcpy(&gleich2v, gleich2 + c0, sizeof gleich2v);
                std::memcpy(&gleichAv, gleichA + c0, sizeof gleichAv);
                // Parallel bisectors have no centre; coinciding points neither.
                const I frei = (d2 < g) & ~raus & (mv != m1) & schraeg & ~gleich2v & ~gleichAv;
                const I besuch = frei | ~schraeg;
                if (!Irgendeine<W>(besuch))
                    continue;
                for (std::size_t l = 0; l < Gruppe && c0 + l < un; ++l)
                    if (besuch[l])
                        pruefen(a, b, c0 + l, h1, schraeg[l] != 0, x[l], y[l]);
            }
        }
    }
}

bool nurVierSpuren = false;

// The search in lanes as wide as the processor takes: eight with AVX2, four otherwise. The
// lanes do not change a single operation, so both give the same result.
#if defined(__x86_64__) && defined(__GNUC__)
[[gnu::target("avx2")]] void DreierSucheAvx2(const float* X, const float* Y, int first, int last,
                                            const std::vector<int>& Punkte, float& Best, float& Cx, float& Cy)
{
    DreierSucheIn<8>(X, Y, first, last, Punkte, Best, Cx, Cy);
}
#endif

void DreierSuche(const float* X, const float* Y, int first, int last, const std::vector<int>& Punkte, float& Best,
                 float& Cx, float& Cy)
{
#if defined(__x86_64__) && defined(__GNUC__)
    static const bool avx2 = __builtin_cpu_supports("avx2");
    if (avx2 && !nurVierSpuren) {
        DreierSucheAvx2(X, Y, first, last, Punkte, Best, Cx, Cy);
        return;
    }
#endif
    DreierSucheIn<4>(X, Y, first, last, Punkte, Best, Cx, Cy);
}

// ---- smallest enclosing circle in double, to find the points that can decide the search ----

struct Kreis {
    double x = 0, y = 0, r = 0;
};

Kreis KreisAusZwei(double ax, double ay, double bx, double by)
{
    const double mx = (ax + bx) / 2, my = (ay + by) / 2;
    return {mx, my, std::hypot(ax - mx, ay - my)};
}

Kreis KreisAusDrei(double ax, double ay, double bx, double by, double cx, double cy)
{
    const double bxr = bx - ax, byr = by - ay, cxr = cx - ax, cyr = cy - ay;
    const double d = 2 * (bxr * cyr - byr * cxr);
    const double b2 = bxr * bxr + byr * byr, c2 = cxr * cxr + cyr * cyr;
    if (d == 0) {
        // Collinear: the circle of the widest of the three pairs.
        Kreis k = KreisAusZwei(ax, ay, bx, by);
        for (const Kreis& w : {KreisAusZwei(ax, ay, cx, cy), KreisAusZwei(bx, by, cx, cy)})
            if (w.r > k.r)
                k = w;
        return k;
    }
    const double ux = (cyr * b2 - byr * c2) / d, uy = (bxr * c2 - cxr * b2) / d;
    return {ax + ux, ay + uy, std::hypot(ux, uy)};
}

// Incremental construction over a fixed shuffle of the points (expected linear time).
Kreis KleinsterKreis(const float* X, const float* Y, int first, int last, double Spiel)
{
    std::vector<int> o;
    for (int p = first; p <= last; ++p)
        o.push_back(p);
    uint32_t s = 0x9E3779B9u;
    for (std::size_t a = o.size(); a > 1; --a) {
        s = s * 1664525u + 1013904223u;
        std::swap(o[a - 1], o[(s >> 8) % a]);
    }
    const auto drin = [&](const Kreis& k, int p) { return std::hypot(X[p] - k.x, Y[p] - k.y) <= k.r + Spiel; };
    Kreis k{X[o[0]], Y[o[0]], 0};
    for (std::size_t a = 1; a < o.size(); ++a) {
        const int i = o[a];
        if (drin(k, i))
            continue;
        k = {X[i], Y[i], 0};
        for (std::size_t b = 0; b < a; ++b) {
            const int j = o[b];
            if (drin(k, j))
                continue;
            k = KreisAusZwei(X[i], Y[i], X[j], Y[j]);
            for (std::size_t c = 0; c < b; ++c) {
                const int m = o[c];
                if (!drin(k, m))
                    k = KreisAusDrei(X[i], Y[i], X[j], Y[j], X[m], Y[m]);
            }
        }
    }
    return k;
}

// The last question and its answer: a redraw with the same shots asks again.
struct Speicher {
    bool gueltig = false;
    std::vector<float> x, y;
    float RangeX = 0, RangeY = 0, Radius = 0, CenterX = 0, CenterY = 0;
};
Speicher& letzter()
{
    static Speicher s;
    return s;
}

} // namespace

void GetMinMax(const float* a, int first, int last, float& Min, float& Max)
{
    Min = a[first];
    Max = a[first];
    for (int p = first + 1; p <= last; ++p) {
        if (a[p] < Min)
            Min = a[p];
        else if (a[p] > Max)
            Max = a[p];
    }
}

bool PunktImKreis(float Px, float Py, float Cx, float Cy, float r)
{
    return !(std::sqrt(static_cast<double>(Abstand2(Px, Py, Cx, Cy))) - r > Toleranz);
}

void AllPointsInCircle(float Cx, float Cy, float r, const float* X, const float* Y, int first, int last, bool& Valid)
{
    for (int p = first; p <= last; ++p)
        if (!PunktImKreis(X[p], Y[p], Cx, Cy, r))
            Valid = false;
}

void CircleFromFarthestPair(const float* X, const float* Y, int first, int last, float& Cx, float& Cy, float& r,
                            bool& Valid)
{
    float best = -1;
    int bi = first, bj = first;
    for (int i = first; i <= last - 1; ++i)
        for (int j = i + 1; j <= last; ++j) {
            const float d2 = Abstand2(X[i], Y[i], X[j], Y[j]);
            if (d2 > best) {
                best = d2;
                bi = i;
                bj = j;
            }
        }
    const StreuPunkt m = MidPoint({X[bi], Y[bi]}, {X[bj], Y[bj]});
    Cx = m.x;
    Cy = m.y;
    r = static_cast<float>(std::sqrt(static_cast<double>(best)) / 2);
    AllPointsInCircle(Cx, Cy, r, X, Y, first, last, Valid);
}

StreuLinie LineThroughPoints(StreuPunkt a, StreuPunkt c)
{
    StreuLinie l;
    if (a.y != c.y) {
        l.Art = 1;
        l.m = (a.x - c.x) / (a.y - c.y);
        const float my = l.m * c.y;
        l.b = c.x - my;
    } else {
        l.Art = 0;
        l.m = -1;
        l.b = a.y;
    }
    return l;
}

StreuPunkt MidPoint(StreuPunkt a, StreuPunkt c)
{
    const float sx = a.x + c.x;
    const float sy = a.y + c.y;
    return {sx / 2, sy / 2};
}

StreuLinie PerpendicularLine(StreuPunkt M, StreuLinie L)
{
    StreuLinie s;
    if (L.Art == 0) {
        s.Art = 1;
        s.m = 0;
        s.b = M.x;
    } else if (L.m == 0) {
        s.Art = 0;
        s.m = -1;
        s.b = M.y;
    } else {
        s.Art = 1;
        s.m = -1 / L.m;
        const float my = s.m * M.y;
        s.b = M.x - my;
    }
    return s;
}

StreuPunkt IntersectLines(StreuLinie L1, StreuLinie L2)
{
    const float m1 = L1.m, b1 = L1.b, m2 = L2.m, b2 = L2.b;
    StreuPunkt p;
    if (L1.Art == 1 && L2.Art == 1 && m1 != 0 && m2 != 0) {
        const float n = m2 - m1;
        p.y = (b1 - b2) / n;
        const float z1 = b1 * m2;
        const float z2 = m1 * b2;
        p.x = (z1 - z2) / n;
        return p;
    }
    // Each later rule overrides an earlier one.
    if (L1.Art == 0) {
        p.y = -b1 / m1;
        const float ym = p.y * m2;
        p.x = ym + b2;
    }
    if (L2.Art == 0) {
        p.y = -b2 / m2;
        const float ym = p.y * m1;
        p.x = ym + b1;
    }
    if (L1.Art == 1 && m2 == 0) {
        p.x = b2;
        p.y = (b2 - b1) / m1;
    }
    if (m1 == 0 && L2.Art == 1) {
        p.x = b1;
        p.y = (b1 - b2) / m2;
    }
    return p;
}

void CircleFromThreePoints(const float* X, const float* Y, int i, int j, int k, float& Cx, float& Cy, bool& Valid)
{
    const StreuPunkt pi{X[i], Y[i]}, pj{X[j], Y[j]}, pk{X[k], Y[k]};
    const auto gleich = [](StreuPunkt a, StreuPunkt b) { return a.x == b.x && a.y == b.y; };
    if (gleich(pi, pj) || gleich(pk, pj) || gleich(pk, pi)) {
        Valid = false;
        return;
    }
    const StreuLinie h1 = PerpendicularLine(MidPoint(pj, pi), LineThroughPoints(pj, pi));
    const StreuLinie h2 = PerpendicularLine(MidPoint(pk, pj), LineThroughPoints(pk, pj));
    if (h1.Art == h2.Art && h1.m == h2.m) {
        Valid = false;
        return;
    }
    const StreuPunkt c = IntersectLines(h1, h2);
    Cx = c.x;
    Cy = c.y;
}

namespace {

// The steps before the triple search: the ranges, all points at one place, the farthest
// pair. True when they decide the circle; otherwise Start is the radius the triple
// search starts from (half the diagonal of the ranges).
bool Vorstufen(const float* X, const float* Y, int first, int last, float& RangeX, float& RangeY, float& Radius,
               float& CenterX, float& CenterY, float& Start)
{
    float minX = 0, maxX = 0, minY = 0, maxY = 0;
    GetMinMax(X, first, last, minX, maxX);
    GetMinMax(Y, first, last, minY, maxY);
    RangeX = maxX - minX;
    RangeY = maxY - minY;
    if (RangeX == 0 && RangeY == 0) {
        CenterX = minX;
        CenterY = minY;
        Radius = 0;
        return true;
    }
    bool gueltig = true;
    CircleFromFarthestPair(X, Y, first, last, CenterX, CenterY, Radius, gueltig);
    if (gueltig)
        return true;
    const float rx2 = RangeX * RangeX;
    const float ry2 = RangeY * RangeY;
    Start = static_cast<float>(std::sqrt(static_cast<double>(rx2 + ry2)) / 2);
    return false;
}

} // namespace

void CalcDispersionCircleExhaustive(const float* X, const float* Y, int First, int Count, float& RangeX,
                                    float& RangeY, float& Radius, float& CenterX, float& CenterY)
{
    if (Count < 1)
        return;
    const int last = First + Count - 1;
    float best = 0;
    if (Vorstufen(X, Y, First, last, RangeX, RangeY, Radius, CenterX, CenterY, best))
        return;
    float bx = 0, by = 0;
    for (int i = First; i <= last - 2; ++i)
        for (int j = i + 1; j <= last - 1; ++j)
            for (int k = j + 1; k <= last; ++k) {
                float cx = 0, cy = 0;
                bool ok = true;
                CircleFromThreePoints(X, Y, i, j, k, cx, cy, ok);
                if (!ok)
                    continue;
                const float r = KreisRadius(X[i], Y[i], cx, cy);
                AllPointsInCircle(cx, cy, r, X, Y, First, last, ok);
                if (ok && r < best) {
                    best = r;
                    bx = cx;
                    by = cy;
                }
            }
    Radius = best;
    CenterX = bx;
    CenterY = by;
}

void CalcDispersionCircle(const float* X, const float* Y, int First, int Count, float& RangeX, float& RangeY,
                          float& Radius, float& CenterX, float& CenterY)
{
    if (Count < 1)
        return;
    const int last = First + Count - 1;
    Speicher& sp = letzter();
    const std::size_t n = static_cast<std::size_t>(Count);
    if (sp.gueltig && sp.x.size() == n && std::equal(X + First, X + First + Count, sp.x.begin())
        && std::equal(Y + First, Y + First + Count, sp.y.begin())) {
        RangeX = sp.RangeX;
        RangeY = sp.RangeY;
        Radius = sp.Radius;
        CenterX = sp.CenterX;
        CenterY = sp.CenterY;
        return;
    }
    const auto merken = [&] {
        sp.x.assign(X + First, X + First + Count);
        sp.y.assign(Y + First, Y + First + Count);
        sp.RangeX = RangeX;
        sp.RangeY = RangeY;
        sp.Radius = Radius;
        sp.CenterX = CenterX;
        sp.CenterY = CenterY;
        sp.gueltig = true;
    };

    float start = 0;
    if (Vorstufen(X, Y, First, last, RangeX, RangeY, Radius, CenterX, CenterY, start)) {
        merken();
        return;
    }

    // Which triples can decide the search. A circle that passes the test, enlarged by the
    // tolerance, encloses every point, so it is no smaller than the smallest enclosing
    // circle (c, R), and when its radius is at most R plus a margin its centre lies within
    // d of c (the points on the smallest circle are not all on one side). A triple through
    // such a centre has its three points on a ring R - band .. R about c; the points
    // inside that ring are left out. The margin and the band hold the float rounding of
    // coordinates this large many times over. If no tested triple comes within the margin
    // (something this reasoning does not cover), the whole search runs.
    double gross = 0;
    bool endlich = true;
    for (int p = First; p <= last; ++p) {
        endlich = endlich && std::isfinite(X[p]) && std::isfinite(Y[p]);
        gross = std::max({gross, std::fabs(double(X[p])), std::fabs(double(Y[p]))});
    }
    float best = start, bx = 0, by = 0;
    bool entschieden = false;
    if (endlich) {
        const double fehler = 1e-6 * (gross + 1);
        const Kreis k = KleinsterKreis(X, Y, First, last, 1e-9 * (gross + 1));
        const double grenze = k.r + 0.05 + 10 * fehler;
        const double aussen = grenze + Toleranz + fehler;
        const double d = std::sqrt(std::max(0.0, aussen * aussen - k.r * k.r));
        const double band = Toleranz + d + 2.0 + 100 * fehler;
        std::vector<int> kandidaten;
        for (int p = First; p <= last; ++p)
            if (std::hypot(X[p] - k.x, Y[p] - k.y) >= k.r - band)
                kandidaten.push_back(p);
        DreierSuche(X, Y, First, last, kandidaten, best, bx, by);
        entschieden = best < start && best <= grenze;
    }
    if (!entschieden) {
        std::vector<int> alle;
        for (int p = First; p <= last; ++p)
            alle.push_back(p);
        best = start;
        bx = by = 0;
        DreierSuche(X, Y, First, last, alle, best, bx, by);
    }
    Radius = best;
    CenterX = bx;
    CenterY = by;
    merken();
}

void StreukreisSpeicherLeeren()
{
    letzter() = Speicher{};
}

void StreukreisVierSpuren(bool ja)
{
    nurVierSpuren = ja;
}

} // namespace rux
