#include "panel/LeistenLayout.h"

#include <algorithm>
#include <cmath>

namespace rux {

TwipRechteck KnoepfeLayout::Bild(int i) const
{
    return {Links[i] * TwipsProEinheitX, T * TwipsProEinheitY, W * TwipsProEinheitX, H * TwipsProEinheitY};
}

TwipRechteck KnoepfeLayout::Beschriftung(int i) const
{
    TwipRechteck b = Bild(i);
    b.Oben = (T + Versatz) * TwipsProEinheitY;
    return b;
}

KnoepfeLayout KnoepfeAnordnen(double fensterBreite, double fensterHoehe, double labelHoehe)
{
    KnoepfeLayout k;
    if (!(fensterHoehe > 0) || !(fensterBreite > 0))
        return k;
    constexpr int n = 4;
    k.SkalaHoehe = 100;
    k.SkalaBreite = std::floor(fensterBreite * 100 / fensterHoehe);
    if (!(k.SkalaBreite > 0))
        return k;
    k.TwipsProEinheitX = fensterBreite / k.SkalaBreite;
    k.TwipsProEinheitY = fensterHoehe / k.SkalaHoehe;
    k.L = k.SkalaBreite / 100;
    k.T = k.SkalaHoehe / 100;
    k.W = k.SkalaBreite / (n + (n + 1) / 25.0);
    k.H = (100 - 42 * k.T) * k.SkalaHoehe / 100;
    k.Links[0] = k.L;
    for (int i = 1; i < n; ++i)
        k.Links[i] = k.L + k.Links[i - 1] + k.W;
    k.KnopfSeitenRelation = k.H / k.W;
    k.LabelHoehe = labelHoehe / k.TwipsProEinheitY;
    // Rounded as the system rounds: halves to even.
    k.Ziel = static_cast<int>(std::nearbyint(k.LabelHoehe / 100 * 85));
    k.Versatz = k.LabelHoehe / 100 * 13;
    return k;
}

int SchriftGroesseAnpassen(int ziel, const std::function<double(int)>& textHoehe88,
                           const std::function<int(int)>& groesse)
{
    // Each size measured is a font loaded through fontconfig. A font's height grows in
    // proportion to its size (to within a pixel), so the measurement at 60 tells where the
    // first size below the target lies: the search measures one above that, steps down
    // from there while it does not fit and up while the next one does, and so finds the
    // size a search from 60 down finds, in three or four measurements instead of up to
    // sixty.
    constexpr int oben = 60;
    if (ziel <= 0)
        return 0;
    const auto passt = [&](int s) { return textHoehe88(s) / 1.44 < ziel; };
    const double hoehe = textHoehe88(oben);
    int s = oben;
    if (!(hoehe / 1.44 < ziel)) {
        s = oben - 1;
        if (hoehe > 0)
            s = std::clamp(static_cast<int>(std::ceil(ziel * 1.44 * oben / hoehe)), 1, oben - 1);
        if (passt(s)) {
            while (s + 1 < oben && passt(s + 1))
                ++s;
        } else {
            do
                --s;
            while (s >= 1 && !passt(s));
            if (s < 1)
                return 0;
        }
    }
    return groesse ? groesse(s) : s;
}

TitelleistenLayout TLBerechnen(int modus, double H, double Wt, double S, double A)
{
    TitelleistenLayout t;
    if (modus == 1 || modus == 2) {
        t.a = 7.5;
        t.Hintergrund = modus == 1 ? 0xFFFF00u : 0xFFFFu;
        t.Text = 0;
    }
    const double a = t.a;
    t.LabelOben = a * H / 100;
    t.LabelHoehe = (100 - 2 * a) * H / 100;
    t.Schriftgroesse = static_cast<int>(std::floor(12 * t.LabelHoehe / 300));
    if (t.Schriftgroesse < 1)
        t.Schriftgroesse = 1;
    t.q = S / 4;
    t.r = t.LabelHoehe / 100;
    const double r = t.r, q = t.q;
    t.shpComDisplay = {20 * r, 20 * r, 60 * r, 60 * r};
    t.shpOnlineDisplay = {Wt - 60 * r - 20 * r, 20 * r, 60 * r, 60 * r};
    const double o = t.LabelOben, h = t.LabelHoehe;
    t.Uhr = {80 * r, o, std::fabs(q - 4 * a), h};
    t.Linie = {1.1 * q, o, 2.1 * q, h};
    t.CountDown = {3 * q, o, q, h};
    t.Schuetze = {S - 6 * a, o, A - 60 * r - 20 * r, h};
    return t;
}

} // namespace rux
