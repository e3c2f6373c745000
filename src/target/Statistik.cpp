// Statistics strip of the turning-target programme: a time axis over one turning cycle
// across the bottom of the target field, the exposure as a light band, and for each shot
// of the selected series a bar from the previous shot (or the start of the exposure) to
// its own time, with the interval written on it.
#include "config/Definitionen.h"
#include "devices/QvProgramme.h"
#include "platform/vb.h"
#include "config/SchussDaten.h"
#include "target/Scheibe.h"

#include <cmath>
#include <cstdint>

namespace rux {

namespace {

constexpr uint32_t Rot = 0xFFu, Gruen = 0xFF00u, Blau = 0xFF0000u, Gelb = 0xFFFFu, Schwarz = 0;

// A box filled with a colour given for it alone: the line colour stays.
void Kasten(Zeichnung& z, double x1, double y1, double x2, double y2, uint32_t Farbe)
{
    const uint32_t vorher = z.ForeColor;
    z.ForeColor = Farbe;
    z.LineBF(x1, y1, x2, y2);
    z.ForeColor = vorher;
}

// An interval in seconds cut to hundredths, as text with a blank in front. The cut works
// on the decimal the Single stands for, so 1.29 (stored a little below) stays 1.29.
QString IntervallText(float d)
{
    const double dezimal = vb::Val(vb::CStrPoint(d));
    double hundertstel = dezimal * 100;
    const double ganz = std::round(hundertstel);
    if (std::fabs(hundertstel - ganz) <= 1e-9 * std::max(1.0, std::fabs(hundertstel)))
        hundertstel = ganz;
    return QStringLiteral(" ") + vb::CStr(vb::Int(hundertstel) / 100);
}

} // namespace

void ScheibeForm::StatistikFensterBerechnen()
{
    BildBox& box = *picStatistikZeit;
    const RichtungKnopf& r4 = Richtung(4);
    const RichtungKnopf& r5 = Richtung(5);
    const RichtungKnopf& r6 = Richtung(6);
    const double links = LeftVon(r6) + WidthVon(r5);
    const double breite = LeftVon(r6) + LeftVon(r4) - WidthVon(r6);
    platzieren(box, links, TopVon(r6) - HeightVon(r6), breite, HeightVon(r6));

    Zeichnung& z = box.Bild;
    z.SetFontName(QStringLiteral("Arial"));
    z.SetFontSize(10);
    box.GroesseAngleichen();
    // Two lines of text must fit: the bars take the first, the labels sit on them.
    if (2 * z.TextHeight(QStringLiteral("8,8")) > z.ScaleHeight)
        platzieren(box, links, TopVon(r6) - 1.5 * HeightVon(r6), breite, 1.5 * HeightVon(r6));
}

void ScheibeForm::StatistikOSPBerechnen()
{
    BildBox& box = *picStatistikZeit;
    Zeichnung& z = box.Bild;
    box.GroesseAngleichen();
    // Across: one turning cycle in seconds (half the pause, then the exposure); down: twips.
    const double unten = z.ScaleHeight;
    z.Skala(AktPauseZeit / 2 + AktSchiessZeit, unten);
    z.DrawWidth = 1;
    z.ForeColor = Blau;
    z.FillColor = Rot;
    z.BackColor = 0xC8DCFFu;  // RGB(255, 220, 200)
    z.Cls();
    // A cycle of no length has no scale: the background alone.
    Kasten(z, 0, 0, AktSchiessZeit, unten, 0xC0E0FFu);
    Kasten(z, AktSchiessZeit, 0, z.ScaleWidth, unten, 0xFF00FFu);  // RGB(255, 0, 255)
    box.Refresh();

    const SchussDaten& d = AktDaten;
    if (d.Leer())
        return;
    const int64_t laenge = DefGanz(AktWettbewerb.Serienlaenge);
    const int64_t serie = static_cast<int64_t>(d.MarkSerie);
    const int64_t erster = laenge * serie;
    const int64_t letzter = std::min<int64_t>(laenge * (serie + 1) - 1, d.LetzterIndex());
    const int neuester = d.LetzterIndex();
    const double h = z.TextHeight(QStringLiteral("8,8"));
    for (int64_t n = std::max<int64_t>(erster, 0); n <= letzter; ++n) {
        const int i = static_cast<int>(n);
        uint32_t balken = Gruen, text = Schwarz;
        if (i == neuester) {
            balken = Rot;
        } else if (static_cast<float>(i) == d.MarkSchuss) {
            balken = Blau;
            text = Gelb;
        }
        const float t = d.RelativeZeit[static_cast<std::size_t>(i)];
        float dauer = t;
        if (n == erster || i == 0) {
            Kasten(z, 0, 0, t, h, balken);
        } else {
            const float vorher = d.RelativeZeit[static_cast<std::size_t>(i - 1)];
            dauer = t - vorher;
            Kasten(z, vorher, 0, t, h, balken);
        }
        // Marker: a line 0.05 s wide over the full height, ending at the shot's time.
        Kasten(z, t - 0.05, 0, t, unten, balken);
        z.CurrentX = t - dauer;
        z.CurrentY = 0;
        z.ForeColor = text;
        z.Print(IntervallText(dauer));
    }
    box.Refresh();
}

} // namespace rux
