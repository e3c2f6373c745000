#include "config/Layout.h"

#include "config/Einstellungen.h"
#include "panel/Anzeige.h"
#include "panel/Titelleiste.h"
#include "target/Scheibe.h"

#include <QGuiApplication>
#include <QScreen>
#include <algorithm>
#include <climits>
#include <cmath>
#include <limits>

namespace rux {

namespace {

int32_t Begrenzt(int64_t v)
{
    return static_cast<int32_t>(std::clamp<int64_t>(v, std::numeric_limits<int32_t>::min(),
                                                    std::numeric_limits<int32_t>::max()));
}

// Whole part (rounded down) of a twip figure, for non-negative and negative values alike.
int64_t Ganz(int64_t zaehler, int64_t nenner)
{
    const int64_t q = zaehler / nenner;
    return (zaehler % nenner != 0 && (zaehler < 0) != (nenner < 0)) ? q - 1 : q;
}

// A twip position as the nearest pixel edge (half a pixel up).
int64_t PixelKante(int64_t twips, int32_t twipsProPixel)
{
    return Ganz(2 * twips + twipsProPixel, 2 * int64_t(twipsProPixel));
}

// A window's rectangle in pixels: its layout rectangle shifted by the work area's top and
// left. The edges are converted to pixels and each size is the distance between its edges, so windows that
// share an edge in twips share it in pixels: converting the sizes on their own rounded
// each window down apart and left rows and columns of pixels uncovered. The nearest edge
// also takes up the twip or two the whole-part shares leave below the control panel.
QRect PixelRechteck(const LayoutRechteck& r)
{
    const int32_t tx = std::max<int32_t>(1, TwipsProPixelX);
    const int32_t ty = std::max<int32_t>(1, TwipsProPixelY);
    const int64_t links = int64_t(r.Links) + ArbeitsLinks;
    const int64_t oben = int64_t(r.Oben) + ArbeitsOben;
    const int64_t l = PixelKante(links, tx);
    const int64_t o = PixelKante(oben, ty);
    const int64_t re = PixelKante(links + std::max<int32_t>(0, r.Breite), tx);
    const int64_t u = PixelKante(oben + std::max<int32_t>(0, r.Hoehe), ty);
    return QRect(static_cast<int>(std::clamp<int64_t>(l, INT_MIN / 2, INT_MAX / 2)),
                 static_cast<int>(std::clamp<int64_t>(o, INT_MIN / 2, INT_MAX / 2)),
                 static_cast<int>(std::clamp<int64_t>(re - l, 0, INT_MAX / 2)),
                 static_cast<int>(std::clamp<int64_t>(u - o, 0, INT_MAX / 2)));
}

// Moves a panel window to its rectangle.
void Platzieren(LayoutFenster f, const LayoutRechteck& r)
{
    if (FensterPlatzieren)
        FensterPlatzieren(f, PixelRechteck(r));
}

} // namespace

Bildschirm BildschirmMessen()
{
    Bildschirm b;
    if (const QScreen* s = QGuiApplication::primaryScreen()) {
        const QRect g = s->geometry();
        b.BreitePixel = g.width();
        b.HoehePixel = g.height();
        const auto tpp = [](double dpi) {
            return dpi > 0 ? std::max<int32_t>(1, static_cast<int32_t>(std::lround(1440.0 / dpi))) : 15;
        };
        b.TwipsProPixelX = tpp(s->logicalDotsPerInchX());
        b.TwipsProPixelY = tpp(s->logicalDotsPerInchY());
    }
    return b;
}

void ArbeitsbereichSetzen()
{
    ArbeitsbereichSetzen(BildschirmMessen());
}

void ArbeitsbereichSetzen(const Bildschirm& Schirm)
{
    const int32_t tx = std::max<int32_t>(1, Schirm.TwipsProPixelX);
    const int32_t ty = std::max<int32_t>(1, Schirm.TwipsProPixelY);
    const LinienEinstellungenTyp& e = LinienEinstellungen;
    if (e.BildGroesseEinstellen == 1) {
        ArbeitsOben = Begrenzt(int64_t(e.BildSchirmPixOben) * ty);
        ArbeitsLinks = Begrenzt(int64_t(e.BildSchirmPixLinks) * tx);
        ArbeitsHoehe = Begrenzt(int64_t(e.BildSchirmPixHoehe) * ty);
        ArbeitsBreite = Begrenzt(int64_t(e.BildSchirmPixBreite) * tx);
    } else {
        ArbeitsOben = 0;
        ArbeitsLinks = 0;
        ArbeitsHoehe = Begrenzt(int64_t(Schirm.HoehePixel) * ty);
        ArbeitsBreite = Begrenzt(int64_t(Schirm.BreitePixel) * tx);
    }
    ArbeitsBreitePixel = ArbeitsBreite / tx;
    ArbeitsHoehePixel = ArbeitsHoehe / ty;
    TwipsProPixelX = tx;
    TwipsProPixelY = ty;
}

void LayoutBerechnen()
{
    // Shares in tenths of a per cent, so 6.5 % is exact.
    const int64_t t10 = (LinienEinstellungen.Modus == 1 || LinienEinstellungen.Modus == 2) ? 65 : 40;
    const int64_t p10 = 70;
    const int64_t s10 = 1000 - t10 - p10;
    const int64_t H = ArbeitsHoehe;
    const int64_t W = ArbeitsBreite;

    const int32_t T = Begrenzt(Ganz(t10 * H, 1000));
    const int32_t P = Begrenzt(Ganz(p10 * H, 1000));
    const int32_t S = Begrenzt(Ganz(s10 * H, 1000));

    TitelleisteLayout = {0, 0, Begrenzt(W), T};
    ScheibeLayout = {0, T, S, S};
    AnzeigeLayout = {S, T, Begrenzt(W - S), S};
    BedienfeldLayout = {0, Begrenzt(int64_t(S) + T), Begrenzt(W), P};

    if (std::isfinite(SichtBreite))
        MittelPunkt = Begrenzt(static_cast<int64_t>(std::floor(std::clamp(SichtBreite / 2, -2e9, 2e9))));
}

void LayoutAnwenden()
{
    // The target view gets height and width S: a square.
    Scheibe().GeometrieSetzen(PixelRechteck(ScheibeLayout));
    Platzieren(LayoutFenster::Bedienfeld, BedienfeldLayout);
    Platzieren(LayoutFenster::Anzeige, AnzeigeLayout);
    Platzieren(LayoutFenster::Titelleiste, TitelleisteLayout);

    Scheibe().KnoepfeBerrechnen();
    Scheibe().StatistikFensterBerechnen();
    Titelleiste().TLInitialisieren();
    Anzeige().azUmschalten();
    Anzeige().Refresh();
}

void MassstabSetzen()
{
    const double b = SichtBreite;
    if (!std::isfinite(b) || !(b > 0) || b > 2e9)
        return;
    RandBreite = static_cast<int32_t>(std::floor(RandProzent * b / 100));
    ScheibenFeld = static_cast<int32_t>(std::floor(FlaecheProzent * b / 100));
    MittelPunkt = static_cast<int32_t>(std::floor(b / 2));
    ZentrumX = MittelPunkt;
    ZentrumY = MittelPunkt;
    PanSchritt = static_cast<int32_t>(std::floor((MittelPunkt / 5.0) * 2));
    Scheibe().ScaleHeight = b;
    Scheibe().ScaleWidth = b;
}

void LayoutZuruecksetzen()
{
    ArbeitsOben = 0;
    ArbeitsLinks = 0;
    ArbeitsHoehe = 0;
    ArbeitsBreite = 0;
    ArbeitsBreitePixel = 0;
    ArbeitsHoehePixel = 0;
    TwipsProPixelX = 15;
    TwipsProPixelY = 15;
    TitelleisteLayout = LayoutRechteck{};
    ScheibeLayout = LayoutRechteck{};
    AnzeigeLayout = LayoutRechteck{};
    BedienfeldLayout = LayoutRechteck{};
    RandBreite = 0;
    PanSchritt = 0;
    ScheibenFeld = 0;
    MittelPunkt = 0;
    ZentrumX = 0;
    ZentrumY = 0;
}

} // namespace rux
