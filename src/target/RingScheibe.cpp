// Ring target drawing: background, aiming area, lead marks, inner ten and ten ring, the
// rings with their numbers, the sighting mark and the margin mask.
#include "config/Definitionen.h"
#include "config/Einstellungen.h"
#include "hitlink/Berechnung.h"
#include "platform/vb.h"
#include "config/Layout.h"
#include "shots/ProbeMatch.h"
#include "target/Farbe.h"
#include "target/Scheibe.h"

#include <optional>
#include <tuple>
#include <utility>


namespace rux {

namespace {

constexpr uint32_t Weiss = 0xFFFFFFu;
constexpr uint32_t Schwarz = 0;

// Colour of the aiming area by the target id: "#" and a two-character colour code.
uint32_t SpiegelFarbe(const QVariant& KennNummer)
{
    const QString kenn = DefText(KennNummer);
    if (!kenn.startsWith(QLatin1Char('#')))
        return Schwarz;
    const QString code = kenn.mid(1, 2);
    // Val reads the leading digits, so "#4", "#04" and "#4x" all give 4, while "#12" gives 12 and
    // ends in the default, black. A code that does not start with a digit counts as 0, also black.
    const double wert = (!code.isEmpty() && code.at(0).isDigit()) ? vb::Val(code) : 0;
    switch (static_cast<int>(wert)) {
    case 1: return 0x0000FFu;
    case 2: return 0x00FF00u;
    case 3: return 0x00FFFFu;
    case 4: return 0xFF0000u;
    case 5: return 0xFF00FFu;
    case 6: return 0xFFFF00u;
    case 7: return Weiss;
    default: return Schwarz;
    }
}

// What the size of the ring numbers depends on: ring width, scale, pixel size, dots per
// inch, font name and boldness.
using NummernGroesse = std::tuple<double, double, double, QSize, double, QString, bool>;

} // namespace

void ScheibeForm::zahlDrucken(const QString& Text, double x, double y)
{
    Bild.CurrentX = x - 0.45 * Bild.TextWidth(Text);
    Bild.CurrentY = y - 0.5 * Bild.TextHeight(Text);
    Bild.Print(Text);
}

void ScheibeForm::ringNummernDrucken(int n, double r, double Ringbreite, double Winkel)
{
    // The number stands in the middle of the band outside r: with r 1000 and Ringbreite 800 its
    // distance from the centre is 1400.
    const double d = r + Ringbreite / 2;
    const QString text = vb::CStr(n);
    for (int i = 0; i < 4; ++i) {
        double px = 0, py = 0;
        // The point (d, 0) is turned in steps of 90 degrees, so a Winkel of 45 puts the number at
        // 45, 135, 225 and 315 degrees.
        PunktDrehen(d, 0, px, py, Winkel + 90.0 * i);
        // Added, not subtracted: on the screen the numbers turn clockwise.
        zahlDrucken(text, ZentrumX + px, ZentrumY + py);
    }
}

void ScheibeForm::RingScheibeZeichnen()
{
    Zielbild.Visible = false;
    Hitzone.Visible = false;
    ZielBild_Darstellung->hide();

    const ScheibenDef& s = AktScheibe;
    const LinienEinstellungenTyp& e = LinienEinstellungen;
    const int art = DefGanz(s.ScheibenArt);
    const double aussen = DefZahl(s.AussenRadius);
    const double spiegel = DefZahl(s.SpiegelRadius);
    const double zehner = DefZahl(s.ZehnerRadius);
    const double ringbreite = DefZahl(s.Ringbreite);
    const int ringe = DefGanz(s.RingAnzahl);
    const int ringMin = DefGanz(s.RingMin);
    const int ringMax = DefGanz(s.RingMax);
    const double winkel = DefZahl(s.RingNummerWinkel);
    const uint32_t L = Ausdruck ? Weiss : SystemFarbeInfoHintergrund;
    Zeichnung& z = Bild;

    // Background of the target field.
    z.ForeColor = L;
    z.LineBF(RandBreite, RandBreite, ScheibenFeld + RandBreite, ScheibenFeld + RandBreite);

    // The largest number size at which "88" fits into a ring. Found again only when what
    // it depends on changed: every hit redraws the view, and the search measures up to 60
    // sizes.
    NummernGroesse schluessel{ringbreite, z.ScaleWidth, z.ScaleHeight, z.Pixel(), z.Dpi(), z.FontName(), z.FontBold()};
    static std::optional<std::pair<NummernGroesse, double>> gefunden;
    double groesse = -1;
    if (gefunden && gefunden->first == schluessel) {
        groesse = gefunden->second;
    } else {
        for (int pt = 60; pt >= 1; --pt) {
            z.SetFontSize(pt);
            if (z.TextHeight(QStringLiteral("88")) < ringbreite && z.TextWidth(QStringLiteral("88")) < ringbreite) {
                groesse = z.FontSize();
                break;
            }
        }
        // A size of -1 is stored as well: it says that no size fits, and saves repeating the
        // search for a ring that is too narrow.
        gefunden.emplace(std::move(schluessel), groesse);
    }
    ringNummernPassen_ = groesse > 0;
    // When nothing fits, the size is set to 60 but no ring number is printed, because nummeriert
    // and the number in the centre both depend on ringNummernPassen_.
    z.SetFontSize(ringNummernPassen_ ? groesse : 60);
    const auto nummeriert = [&](int n) { return ringNummernPassen_ && ringMin <= n && n <= ringMax; };

    z.DrawWidth = 1;
    z.FillStyle = Zeichnung::Voll;
    // Kind 5 has the colours reversed: a black disc out to AussenRadius with a light aiming area
    // on it, whatever KennNummer says. The disc must come first, or it would cover the aiming
    // area.
    if (art == 5) {
        z.ForeColor = z.FillColor = Schwarz;
        z.Circle(ZentrumX, ZentrumY, aussen);
    }

    const uint32_t A = art == 5 ? L : SpiegelFarbe(s.KennNummer);
    z.ForeColor = z.FillColor = A;
    z.FillStyle = Zeichnung::Voll;
    z.Circle(ZentrumX, ZentrumY, spiegel);

    const double vorhalteRadius = DefZahl(s.VorhalteSpiegelRadius);
    if (vorhalteRadius > 0) {
        const double abstand = DefZahl(s.VorhalteAbstand);
        z.Circle(ZentrumX - abstand, ZentrumY, vorhalteRadius);
        z.Circle(ZentrumX + abstand, ZentrumY, vorhalteRadius);
    }

    const uint32_t C = art == 5 ? Schwarz : L;
    const double innenZehner = DefZahl(s.InnenZehnerRadius);
    if (innenZehner > 0) {
        z.ForeColor = z.FillColor = C;
        z.FillStyle = DefGanz(s.InnenZehnerRingStyle);
        z.Circle(ZentrumX, ZentrumY, innenZehner);
    }

    ProbeEckeZeichnen();

    // ProbeEckeZeichnen may have changed ForeColor, so it is set again. The mark is drawn before
    // the rings and hits so that they stay visible on top of it.
    z.ForeColor = z.FillColor = C;
    z.FillStyle = DefGanz(s.ZehnerRingStyle);
    z.Circle(ZentrumX, ZentrumY, zehner);

    // Rings inside the aiming area.
    z.ForeColor = z.FillColor = C;
    if (Ausdruck) {
        z.DrawWidth = 2;
        z.SetFontBold(true);
    } else {
        z.DrawWidth = (e.Modus == 1 || e.Modus == 2) ? 2 : 1;
        z.SetFontBold(false);
    }
    z.FillStyle = Zeichnung::Transparent;
    for (int k = ringe - 1; k >= 0; --k) {
        const double r = zehner + k * ringbreite;
        // With ZehnerRadius 200, Ringbreite 800, ten rings and SpiegelRadius 3400, the radii 200
        // to 3400 are drawn here, 4200 no longer. The band outside radius 200 gets n = 9, the one
        // outside 3400 gets 5.
        if (r < spiegel + ringbreite) {
            z.Circle(ZentrumX, ZentrumY, r);
            const int n = ringe - 1 - k;
            if (nummeriert(n))
                ringNummernDrucken(n, r, ringbreite, winkel);
        }
    }
    if (!Ausdruck)
        z.DrawWidth = 1;

    // Rings outside it; the band whose inner circle is the aiming area's edge is numbered
    // again, so its numbers show in the outer colour.
    const uint32_t D = art == 5 ? L : Schwarz;
    z.ForeColor = z.FillColor = D;
    z.FillStyle = Zeichnung::Transparent;
    const int innenStil = DefGanz(s.InnenZehnerRingStyle);
    for (int k = ringe; k >= 0; --k) {
        const double r = zehner + (k - 1) * ringbreite;
        const int n = ringe - k;
        // For the same k, r is one ring width smaller than in the loop above, and n still names
        // the band outside r. In that example 3400 gets its 5 again but no second circle; 4200, if
        // within AussenRadius, is circled and numbered 4.
        if (spiegel - ringbreite < r && r <= aussen) {
            if (r > spiegel)
                z.Circle(ZentrumX, ZentrumY, r);
            if (nummeriert(n))
                ringNummernDrucken(n, r, ringbreite, winkel);
        } else if (innenStil == 1 && ringe == ringMax && n == ringMax) {
            // Reached only in the last step, k = 0, so the changed colour and pen touch no further
            // ring. The centre number must contrast with its ground: on a ten ring filled in C it
            // takes the opposite colour, on an unfilled one C itself.
            const bool zehnGefuellt = DefGanz(s.ZehnerRingStyle) == 0;
            if (Ausdruck) {
                z.ForeColor = art == 5 ? (zehnGefuellt ? Weiss : Schwarz) : (zehnGefuellt ? Schwarz : Weiss);
                z.DrawWidth = 2;
                z.SetFontBold(true);
            } else if (art == 5) {
                z.ForeColor = zehnGefuellt ? SystemFarbeInfoHintergrund : Schwarz;
            } else {
                z.ForeColor = zehnGefuellt ? Schwarz : SystemFarbeInfoHintergrund;
            }
            if (ringNummernPassen_)
                zahlDrucken(vb::CStr(n), ZentrumX, ZentrumY);
        }
    }

    const uint8_t issf = e.ISSFTrefferPosition;
    TrefferZeichnen(issf);
    StreukreisZeichnen();
    // The frame and what follows it are drawn alike on every redraw of the same view.
    z.ObereEbeneBeginnen();
    // The mask comes after hits and circles because it paints over whatever they and the sighting
    // mark drew into the margin.
    RahmenZeichnen();
}

void ScheibeForm::ProbeEckeZeichnen()
{
    if (!ProbeAktiv())
        return;
    Zeichnung& z = Bild;
    z.ForeColor = FarbNummer(LinienEinstellungen.FarbeDerProbeEcke);
    z.DrawWidth = 25;
    const double fuenftel = ScheibenFeld / 5.0;
    const double schenkel = vb::Int(fuenftel);
    // Upright strokes side by side fill a triangle with its right angle in the corner: with
    // ScheibenFeld 10000 they stand from 8000 to 10000 across the field, and their length grows
    // from 0 to 2000.
    for (double i = 0; i <= schenkel; i += z.DrawWidth) {
        const double x = vb::Int(i + 4 * fuenftel + RandBreite);
        z.Line(x, RandBreite, x, RandBreite + i);
    }
    // One slanting stroke covers the stepped lower ends. It runs 50 units past the triangle at
    // both ends; what enters the margin is covered later by RahmenZeichnen.
    const double rand = 2.0 * z.DrawWidth;
    z.Line(vb::Int(RandBreite + 4 * fuenftel - rand), RandBreite - rand, ScheibenFeld + RandBreite + rand,
           RandBreite + schenkel + rand);
    // The ten ring is the next thing RingScheibeZeichnen draws, and it does not set the width
    // itself: without this line it would come out 25 wide.
    z.DrawWidth = 1;
}

void ScheibeForm::RahmenZeichnen()
{
    Zeichnung& z = Bild;
    z.DrawWidth = 1;
    const uint32_t M = Ausdruck ? Weiss : SystemFarbeKnopf;
    z.ForeColor = z.FillColor = M;
    z.FillStyle = Zeichnung::Voll;
    const double W = ScaleWidth;
    const double H = ScaleHeight;
    z.LineBF(0, 0, RandBreite, H);
    z.LineBF(0, 0, W, RandBreite);
    z.LineBF(SichtBreite - RandBreite, 0, W, H);
    z.LineBF(0, SichtBreite - RandBreite, W, H);

    z.ForeColor = Schwarz;
    z.FillColor = M;
    // The frame is only outlined; a filled box here would wipe out the target with its hits.
    z.FillStyle = Zeichnung::Transparent;
    z.LineB(RandBreite, RandBreite, SichtBreite - RandBreite, SichtBreite - RandBreite);
    if (Ausdruck)
        z.LineB(0, 0, SichtBreite, SichtBreite);
}

} // namespace rux
