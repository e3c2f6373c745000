#include "target/Streukreis.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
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

// Every point inside, stopping at the first that is not (the answer is the same as that
// of AllPointsInCircle, which tests them all).
bool AlleImKreis(float Cx, float Cy, float r, const float* X, const float* Y, int first, int last)
{
    for (int p = first; p <= last; ++p)
        if (!PunktImKreis(X[p], Y[p], Cx, Cy, r))
            return false;
    return true;
}

// The triple search over the given point indexes (ascending, so the triples come in the
// order of the full search), starting from the radius Best and the centre (Cx, Cy).
// Validity is tested only for a circle that would be better: the outcome is that of
// testing first and comparing after, as the test changes nothing.
void DreierSuche(const float* X, const float* Y, int first, int last, const std::vector<int>& Punkte, float& Best,
                 float& Cx, float& Cy)
{
    const int n = static_cast<int>(Punkte.size());
    for (int a = 0; a < n - 2; ++a) {
        const int i = Punkte[static_cast<std::size_t>(a)];
        for (int b = a + 1; b < n - 1; ++b) {
            const int j = Punkte[static_cast<std::size_t>(b)];
            for (int c = b + 1; c < n; ++c) {
                const int k = Punkte[static_cast<std::size_t>(c)];
                float mx = 0, my = 0;
                bool gueltig = true;
                CircleFromThreePoints(X, Y, i, j, k, mx, my, gueltig);
                if (!gueltig)
                    continue;
                const float r = KreisRadius(X[i], Y[i], mx, my);
                if (r < Best && AlleImKreis(mx, my, r, X, Y, first, last)) {
                    Best = r;
                    Cx = mx;
                    Cy = my;
                }
            }
        }
    }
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

} // namespace rux
