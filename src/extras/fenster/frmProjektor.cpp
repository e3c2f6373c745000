/*
 * Copies the drawn target into the projector window and works out where the picture goes.
 * BildZeigen measures the window in twips, lets ProjektorBildLage scale the card from the
 * projection area to the window, and keeps the result in lage_ for imgZielLage.
 */
#include "extras/fenster/frmProjektor.h"

#include "config/Definitionen.h"
#include "config/Einstellungen.h"
#include "platform/vb.h"
#include "target/Scheibe.h"
#include "target/fenster/ScheibeFenster.h"

#include <QPalette>
#include <QWidget>

namespace rux {

namespace {

// Integer division of two values each rounded to a whole number first, the quotient cut
// towards zero.
int64_t ganzzahlDivision(double a, double b)
{
    // b must not round to 0; the calls below pass 2. A difference of -3 gives -1, not -2.
    return static_cast<int64_t>(vb::RoundHalfEven(a)) / static_cast<int64_t>(vb::RoundHalfEven(b));
}

} // namespace

TwipRechteck ProjektorBildLage(double fensterB, double fensterH, double virtB, double virtH, double kartonB,
                               double kartonH, double faktor)
{
    // Height and width have their own scale, so a window with other proportions than the
    // projection area stretches the card. Example across with faktor 1: window 15000, area 20000,
    // card 10000 give sh 0.75, ox 5000, Links 3750 and Breite 7500, which leaves 3750 free on the
    // right too. With faktor 0.5 Links is 1875 and Breite 3750. A card larger than the area gets a
    // negative offset and sticks out on both sides.
    const double sv = faktor * (fensterH / virtH);
    const double sh = faktor * (fensterB / virtB);
    const int64_t oy = ganzzahlDivision(virtH - kartonH, 2);
    const int64_t ox = ganzzahlDivision(virtB - kartonB, 2);
    TwipRechteck r;
    r.Oben = vb::RoundHalfEven(sv * static_cast<double>(oy));
    r.Links = vb::RoundHalfEven(sh * static_cast<double>(ox));
    r.Hoehe = vb::RoundHalfEven(sv * kartonH);
    r.Breite = vb::RoundHalfEven(sh * kartonB);
    return r;
}

frmProjektorFenster::frmProjektorFenster()
    : Form(QString::fromLatin1(FormName))
{
    setWindowFlags(Qt::Window | Qt::FramelessWindowHint | Qt::Tool);
    setWindowTitle(QStringLiteral("Projektor"));
    FensterBauer b(this);
    imgZiel_ = b.Element<BildAnzeige>(QStringLiteral("imgZiel"), 0, 0, 1500, 1500);
    b.Element<QWidget>(QStringLiteral("pbxBild"), 0, 0, 1500, 1500)->hide();
    // Load: a black background.
    setAutoFillBackground(true);
    QPalette p = palette();
    p.setColor(QPalette::Window, Qt::black);
    setPalette(p);
}

void frmProjektorFenster::Move(int32_t Left, int32_t Top, int32_t Width, int32_t Height)
{
    setGeometry(TwRect(Left, Top, Width, Height));
}

void frmProjektorFenster::BildZeigen()
{
    const auto& E = LinienEinstellungen;
    const int art = DefGanz(AktScheibe.ScheibenArt);
    const bool trefferzonenBild = art == 1 || art == 2 || art == 6 || art == 7;
    // These four kinds are shown at full size; the others shrink by FlaecheProzent, so 80 gives
    // 0.8.
    const double f = trefferzonenBild ? 1.0 : FlaecheProzent / 100.0;
    // 1440 twips make an inch: at 96 dpi a pixel is 15 twips. The lower bound of 1 avoids a
    // division by zero.
    const double twipsProPixelX = 1440.0 / std::max(1, logicalDpiX());
    const double twipsProPixelY = 1440.0 / std::max(1, logicalDpiY());
    lage_ = ProjektorBildLage(width() * twipsProPixelX, height() * twipsProPixelY, E.ProjektorVirtB, E.ProjektorVirtH,
                              DefZahl(AktScheibe.KartonBreite), DefZahl(AktScheibe.KartonHoehe), f);

    // The target window's drawing from 5 % of its size, 89.9 % wide and high (its units).
    ScheibeForm& s = Scheibe();
    // Must run before CaptureBild, which hands over the picture taken here.
    s.Capture(0.05 * s.ScaleWidth, 0.05 * s.ScaleHeight, 0.899 * s.ScaleWidth, 0.899 * s.ScaleHeight);
    imgZiel_->SetPicture(s.CaptureBild());
    imgZiel_->setGeometry(TwRect(lage_.Links, lage_.Oben, lage_.Breite, lage_.Hoehe));
}

} // namespace rux
