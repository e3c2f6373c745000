/*
 * Cuts definition lines into fields, scores hits on zone lines and computes which part of the
 * background picture is shown. The cutter notes the separators once, and the scoring reads its
 * numbers through it, checking the separator count before it uses a field. The crop functions
 * return a window that UniversalEinpassen then fits into the drawing square. Missing fields and
 * unusable sizes come back as an empty optional, so callers can tell them from a real 0.
 */
#include "target/Universal.h"

#include "hitlink/Berechnung.h"
#include "platform/vb.h"

#include <algorithm>
#include <cmath>

namespace rux {

// ---- line cutter -----------------------------------------------------------------------------

UniversalZeile::UniversalZeile(const QString& Zeile)
    : zeile_(Zeile)
{
    if (!zeile_.isEmpty())
        buchstabe_ = zeile_.at(0).toUpper();
    trenner_.fill(-1);
    for (qsizetype i = zeile_.indexOf(QLatin1Char(';')); i >= 0; i = zeile_.indexOf(QLatin1Char(';'), i + 1)) {
        // Positions beyond the array are dropped but still counted, so Trenner() stays exact for
        // long lines.
        if (anzahl_ < kGemerkt)
            trenner_[static_cast<std::size_t>(anzahl_)] = i;
        ++anzahl_;
    }
}

qsizetype UniversalZeile::trenner(int k) const
{
    if (k < 1 || k > anzahl_)
        return -1;
    if (k <= kGemerkt)
        return trenner_[static_cast<std::size_t>(k - 1)];
    // Not needed by any kind; found the slow way.
    qsizetype i = trenner_[kGemerkt - 1];
    for (int n = kGemerkt; n < k; ++n)
        i = zeile_.indexOf(QLatin1Char(';'), i + 1);
    return i;
}

std::optional<QString> UniversalZeile::Feld(int k, int n) const
{
    const qsizetype von = trenner(k);
    if (von < 0)
        return std::nullopt;
    // The last field needs no closing separator. In "C;1;2;3;5" field 4 of 4 is "5", while field 4
    // of 5 is missing. So n separators are enough for all n fields.
    if (k >= n)
        return zeile_.mid(von + 1);
    const qsizetype bis = trenner(k + 1);
    if (bis < 0)
        return std::nullopt;
    return zeile_.mid(von + 1, bis - von - 1);
}

std::optional<double> UniversalZeile::Zahl(int k, int n) const
{
    const std::optional<QString> f = Feld(k, n);
    if (!f)
        return std::nullopt;
    return vb::Val(*f);
}

QString UniversalZeile::Wert() const
{
    const qsizetype von = trenner(1);
    // Unlike Feld(1, 1), this never fails: a line without a separator yields itself.
    return von < 0 ? zeile_ : zeile_.mid(von + 1);
}

// ---- scoring -----------------------------------------------------------------------------------

std::optional<double> UniversalZonenWert(const QStringList& Zonen, double X, double Y, double W, bool Zoll,
                                         UniversalWertungsFehler* Fehler)
{
    const auto fehler = [&](int zeile, const QString& grund) -> std::optional<double> {
        if (Fehler)
            *Fehler = {zeile, grund};
        return std::nullopt;
    };
    // Applied to zone geometry alone; the hit, W and the zone's value are used as they come.
    const auto mass = [Zoll](double v) { return Zoll ? MalZollFaktor(v) : v; };

    double ergebnis = 0;
    for (int i = 0; i < Zonen.size(); ++i) {
        const UniversalZeile z(Zonen[i]);
        const QChar b = z.Buchstabe();
        bool drin = false;
        if (b == QLatin1Char('C')) {
            // This check is what allows the unchecked dereferences below.
            if (z.Trenner() < 4)
                return fehler(i, QStringLiteral("Kreiszone mit zu wenigen Feldern"));
            const double cx = mass(*z.Zahl(1, 4));
            const double cy = mass(*z.Zahl(2, 4));
            const double r = mass(*z.Zahl(3, 4));
            // The hit counts when its scoring circle touches the zone: with r = 500 and W = 20, a
            // distance of 515 is in, 521 is out.
            drin = std::hypot(X - cx, Y - cy) <= r + W;
            // No early exit, because a later zone overrides an earlier one even with a lower
            // value.
            if (drin)
                ergebnis = *z.Zahl(4, 4);
        } else if (b == QLatin1Char('R') || b == QLatin1Char('U') || b == QLatin1Char('D')) {
            if (z.Trenner() < 5)
                return fehler(i, QStringLiteral("Zone mit zu wenigen Feldern"));
            const double x1 = mass(*z.Zahl(1, 5));
            const double y1 = mass(*z.Zahl(2, 5));
            const double x2 = mass(*z.Zahl(3, 5));
            const double y2 = mass(*z.Zahl(4, 5));
            // The corners may come in either order. The sorted copies serve the box tests, while
            // the slope below needs the original pairs to keep the diagonal's direction.
            const double xmin = std::min(x1, x2);
            const double xmax = std::max(x1, x2);
            const double ymin = std::min(y1, y2);
            const double ymax = std::max(y1, y2);
            const bool beruehrt = xmin <= X + W && xmax >= X - W && ymin <= Y + W && ymax >= Y - W;
            if (!beruehrt)
                continue;
            if (b == QLatin1Char('R')) {
                // Past the box test, one coordinate within its range is enough. For a square from
                // 0 to 100 and W = 20, (110, 50) counts, but (110, 110) lies off the corner and
                // does not.
                drin = (xmin <= X && X <= xmax) || (ymin <= Y && Y <= ymax);
            } else {
                // A vertical line has no height at X: the zone cannot say where it lies.
                if (x1 == x2)
                    return fehler(i, QStringLiteral("schraege Zone ohne Breite (x1 = x2)"));
                // A diagonal from (0, 0) to (100, 50) has height 30 at X = 60. W plays no part
                // here, and a hit exactly on the line belongs to both U and D.
                const double hoehe = y1 + (y2 - y1) / (x2 - x1) * (X - x1);
                drin = b == QLatin1Char('U') ? Y >= hoehe : Y <= hoehe;
            }
            if (drin)
                ergebnis = *z.Zahl(5, 5);
        }
    }
    return ergebnis;
}

// ---- background crop ---------------------------------------------------------------------------

std::optional<ZoomFensterMass> UniversalZoomFenster(const UniversalAnsicht& A)
{
    ZoomFensterMass f;
    if (A.ZoomIndex <= 0) {
        f.Width = A.FensterBreite;
        f.Height = A.FensterHoehe;
        f.Left = A.ZentrumX - A.SichtBreite / 2;
        f.Top = A.ZentrumY - A.SichtBreite / 2;
    } else if (A.BildBreite > A.BildHoehe) {
        // Guards the division below; the other two branches do not read ZoomLevels.
        if (A.ZoomLevels <= 0)
            return std::nullopt;
        // A card of 3000 x 2000 at step 3 of 4 gives a square of 1500 at left 750, top 250. The
        // pan is not used here.
        f.Height = vb::Int(A.ZoomIndex * A.BildHoehe / A.ZoomLevels);
        f.Top = vb::Int((A.BildHoehe - f.Height) / 2);
        f.Width = f.Height;
        f.Left = vb::Int((A.BildBreite - f.Height) / 2);
    } else {
        f.Width = A.FensterBreite;
        // With a picture 2000 wide, a view of 1000 and ZentrumX 600, the centred left edge 500
        // moves to 400.
        f.Left = vb::Int((A.BildBreite - f.Width) / 2) - (A.ZentrumX - A.SichtBreite / 2);
        f.Height = f.Width;
        f.Top = vb::Int((A.BildHoehe - f.Height) / 2) - (A.ZentrumY - A.SichtBreite / 2);
    }
    return f;
}

ZoomFensterMass UniversalRueckFenster(ZoomFensterMass Letztes, const UniversalAnsicht& A)
{
    ZoomFensterMass f = Letztes;
    f.Left = A.ZentrumX + A.SichtBreite / 2;
    f.Top = A.SichtBreite / 2 - A.ZentrumY;
    if (f.Top < 1) {
        // Must come before the top is reset, since it needs the negative value: SichtBreite 1000
        // and ZentrumY 700 give top -200, hence height 1200. Otherwise the height of the last
        // window stays.
        f.Height = A.SichtBreite - f.Top;
        f.Top = 1;
    }
    if (f.Left <= 1)
        f.Left = 1;
    if (f.Left + f.Width >= A.BildBreite)
        f.Left = A.BildBreite - f.Width - 1;
    return f;
}

std::optional<QRectF> UniversalEinpassen(double Feld, double Rand, const ZoomFensterMass& Fenster)
{
    // Einpassen would fill the whole square for an empty crop; returning nothing lets the caller
    // hide the picture instead. Infinite sizes are refused too, as their ratio is not a usable
    // number.
    if (!(Fenster.Width > 0) || !(Fenster.Height > 0) || !std::isfinite(Fenster.Width)
        || !std::isfinite(Fenster.Height))
        return std::nullopt;
    return Einpassen(Feld, Rand, Fenster.Width, Fenster.Height);
}

} // namespace rux
