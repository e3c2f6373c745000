// Shot plot: the hits of the current shot record on a drawn target.
#include "config/Definitionen.h"
#include "config/Einstellungen.h"
#include "platform/vb.h"
#include "config/Layout.h"
#include "config/SchussDaten.h"
#include "shots/Tabellen.h"
#include "target/Farbe.h"
#include "target/Markenschuss.h"
#include "target/Scheibe.h"

#include <cmath>
#include <optional>

namespace rux {

namespace {

// Draws the hits of the current record as discs or crosses, in layers from the lasting picture up
// to the marks that change. TrefferZeichnen drives it: trefferPosition gives a hit's place on the
// target, a lambda turns that into view coordinates, and small helpers paint onto the shared Bild.
// The helpers communicate through the pen state of Bild (colours, fill style, width), so the order
// of assignments and calls decides what appears. Older hits come first and end with
// EbeneAbschliessen; the newest hit, the selected hit and the mean position follow on top.
constexpr uint32_t Weiss = 0xFFFFFFu;
constexpr uint32_t Schwarz = 0;

// The result colour of shot i: FarbeErgMarke of the whole part of its value; a value
// whose whole part lies outside 0 to 12 has none.
std::optional<uint32_t> ErgebnisFarbe(int i)
{
    // A value of 10.9 gives 10 and so entry 10 of the colour table.
    const double n = vb::Int(AktDaten.Ringwert[static_cast<std::size_t>(i)]);
    // Written as a negated range so that NaN is turned away too; the whole part is used as an
    // array index below.
    if (!(n >= 0 && n <= 12))
        return std::nullopt;
    return FarbNummer(LinienEinstellungen.FarbeErgMarke[static_cast<int>(n)]);
}

// Hits of the active target of a two-target programme; every hit with one target.
bool ImFilter(int i)
{
    // The mark stored with the shot tells which target it belongs to. While the filter is on, a
    // shot with none of these four marks is left out on both targets.
    const QString& k = AktDaten.Kennung[static_cast<std::size_t>(i)];
    return ScheibenFilter == 0
        || (AktScheibenIndex == 0 && (k == QStringLiteral("^") || k == QStringLiteral("Å")))
        || (AktScheibenIndex == 1 && (k == QStringLiteral("_") || k == QStringLiteral("Æ")));
}

} // namespace

// Two crossing bars with arms of length a, drawn with whatever colour and width Bild holds at the
// call. The caller has to set both first.
void ScheibeForm::kreuz(double sx, double sy, double a)
{
    Bild.LineBF(sx - a, sy, sx + a, sy);
    Bild.LineBF(sx, sy - a, sx, sy + a);
}

// Takes its colours from Bild: ForeColor for the outer rim, FillColor for the ring and the cross.
// Both are back at their old values on return, so the caller can go on to draw the hit itself in
// them; the fill style is then Voll and the width 1. With E = 20 and k = 5 the outer circle has
// radius 29.
void ScheibeForm::vergroesserung(double sx, double sy, double E, double k)
{
    Zeichnung& z = Bild;
    const uint32_t B = z.ForeColor;
    const uint32_t F = z.FillColor;
    z.DrawWidth = 3;
    z.FillStyle = Zeichnung::Transparent;
    z.ForeColor = F;
    z.Circle(sx, sy, E + 1);
    z.FillStyle = Zeichnung::Voll;
    z.DrawWidth = 3;
    kreuz(sx, sy, E);
    z.ForeColor = B;
    z.DrawWidth = 1;
    z.Circle(sx, sy, 1.2 * E + k);
}

// Does nothing when the shot has no result colour. Otherwise it changes both colours, which later
// drawing must set anew. The dot stays inside the hit's disc: for R = 10 its radius is 7 against
// 11, so the disc's rim remains visible.
void ScheibeForm::ergebnisPunkt(int i, double sx, double sy, double R)
{
    const auto farbe = ErgebnisFarbe(i);
    if (!farbe)
        return;
    Zeichnung& z = Bild;
    z.ForeColor = z.FillColor = *farbe;
    z.FillStyle = Zeichnung::Voll;
    z.DrawWidth = 1;
    z.Circle(sx, sy, 0.6 * R + 1);
}

// Shows the display radius around a hit that was drawn smaller than it. It leaves the fill style
// Transparent and both colours changed, so a filled shape drawn afterwards needs its own settings.
void ScheibeForm::kaliberMarke(double sx, double sy)
{
    Zeichnung& z = Bild;
    const double anzeige = DefZahl(AktWaffe.AnzeigeRadius);
    z.DrawWidth = 1;
    z.FillStyle = Zeichnung::Voll;
    z.ForeColor = z.FillColor = FarbNummer(LinienEinstellungen.FarbeAllerTreffer);
    kreuz(sx, sy, anzeige);
    z.FillStyle = Zeichnung::Transparent;
    z.Circle(sx, sy, anzeige + 1);
}

// The measured position is stored first because ISSFPositionBerechnen leaves x and y untouched for
// values it doesn't place; such a hit then stays where it was measured.
void ScheibeForm::trefferPosition(const uint8_t& ISSF, int i, double R, double& x, double& y)
{
    x = AktDaten.X_Pos[static_cast<std::size_t>(i)];
    y = AktDaten.Y_Pos[static_cast<std::size_t>(i)];
    if (ISSF == 1)
        ISSFPositionBerechnen(x, y, i, R);
}

// Keeps the measured angle but derives the distance from the centre from the ring value, so that
// the drawn hit agrees with its score to the tenth.
void ScheibeForm::ISSFPositionBerechnen(double& x, double& y, int i, double R)
{
    const auto si = static_cast<std::size_t>(i);
    const ScheibenDef& s = AktScheibe;
    const double v = AktDaten.Ringwert[si];
    const double n = vb::Int(v);
    const double phi = AktDaten.Phi_Pos[si] * M_PI / 180.0;
    const double ringe = DefZahl(s.RingAnzahl);
    const double ringbreite = DefZahl(s.Ringbreite);
    const double zehner = DefZahl(s.ZehnerRadius);
    double b = ringbreite / 10;
    // Tenths below the highest ring. The 0.01 keeps binary rounding from losing one: with 10 rings
    // and 9.3, the bare difference times ten is just under 7 and would round down to 6, while here
    // 7.1 gives 7. Above the full ring count t is negative: 10.9 gives -9.
    const double t = vb::Int(10 * (ringe - v + 0.01));
    double d = 0;
    if (n >= 1 && n <= ringe - 1) {
        // With a ten radius of 50, R = 22, ring width 80 and the value 9.3, this is 50 + 22 + 8 *
        // 7 = 128.
        d = zehner + R + b * t;
    } else if (n == 0) {
        // A miss is placed just beyond the outer radius, unless it was measured at least that far
        // out; then its real position is kept.
        d = DefZahl(s.AussenRadius) + b + R;
        if (!(AktDaten.R_Pos[si] < d)) {
            x = AktDaten.X_Pos[si];
            y = AktDaten.Y_Pos[si];
            return;
        }
    } else if (n == ringe) {
        // When the ten is wider than a ring, its tenths are spread over the whole way to the
        // centre. For a ten radius of 60, ring width 50 and R = 20, b becomes 8 and 10.9 lands at
        // 80 - 72 = 8; with b = 5 it would stay out at 35.
        if (zehner > ringbreite)
            b = (zehner + R) / 10;
        d = zehner + R + b * t;
    } else {
        return;
    }
    x = d * std::cos(phi);
    y = d * std::sin(phi);
}

void ScheibeForm::TrefferZeichnen(const uint8_t& ISSF)
{
    const LinienEinstellungenTyp& e = LinienEinstellungen;
    const SchussDaten& d = AktDaten;
    Zeichnung& z = Bild;

    const double wertung = DefZahl(AktWettbewerb.WertungsRadius);
    const double anzeige = DefZahl(AktWaffe.AnzeigeRadius);
    // A negative scoring radius means that the display radius stands in for it; zero is used as it
    // is.
    const double R = wertung >= 0 ? wertung : anzeige;
    const double E = e.TrefferVergroessern == 1 ? ScaleWidth * e.TrefferVergFaktor / 10000 : 0;
    // The layer is closed on this path as well, so an empty record still ends the lasting part of
    // the picture.
    if (!(d.Anzahl > 0)) {
        z.EbeneAbschliessen();
        return;
    }

    const int index = static_cast<int>(d.Index);
    const int anzahl = static_cast<int>(d.Anzahl);
    const int auswahlSchuss = static_cast<int>(d.MarkSchuss);
    const int auswahlSerie = static_cast<int>(d.MarkSerie);
    const int serienlaenge = DefGanz(AktWettbewerb.Serienlaenge);
    const bool kreise = e.TrefferKreise == 1;
    const uint32_t alle = FarbNummer(e.FarbeAllerTreffer);
    const uint32_t raender = FarbNummer(e.FarbeAllerTrefferRaender);
    const uint32_t mark = FarbNummer(e.FarbeMarkTreffer);
    // Target coordinates grow upwards and view coordinates downwards, hence the minus for y.
    const auto schirmpunkt = [](double x, double y, double& sx, double& sy) {
        sx = ZentrumX + x;
        sy = ZentrumY - y;
    };
    const auto nummer = [&](int i, double sx, double sy) {
        z.CurrentX = kreise ? sx + R : sx + R / 5;
        z.CurrentY = sy - R;
        if (!Ausdruck) {
            // Readable across a ring number or another hit, and on a disc of its colour.
            z.TextUmrandung = true;
            z.Print(QLatin1Char(' ') + vb::CStr(i + 1));
            z.TextUmrandung = false;
        }
    };

    // The range of the view: the selected series, or every shot. Computed also when the
    // hits of the view are not drawn, for the test of the selected hit.
    int start = 0;
    int ende = index;
    if (e.SerienAnzeige == 1) {
        start = auswahlSerie * serienlaenge;
        // With series of 10, series 2 and 25 shots, 20 + 10 exceeds 25 and the range ends at the
        // newest shot; with 30 shots it ends at 29.
        ende = start + serienlaenge > anzahl ? index : start + serienlaenge - 1;
    }

    if (e.TrefferKreuze == 1) {
        z.SetFontBold(true);
        // The bounds keep i a valid subscript even if the selected series is negative or the index
        // lies beyond the record.
        for (int i = std::max(start, 0); i <= ende && i < SchussDaten::MaxSchuesse; ++i) {
            if (!ImFilter(i) || IstTastenFueller(i))
                continue;
            double x = 0, y = 0, sx = 0, sy = 0;
            trefferPosition(ISSF, i, R, x, y);
            schirmpunkt(x, y, sx, sy);
            // A highlighted newest hit must not enter the lasting layer, or its special look would
            // remain there once the next hit arrives.
            if (i == index && e.AktTrefferHerausheben != 0)
                continue;

            const auto erg = ErgebnisFarbe(i);
            // A shot without a result colour falls back to the common colour; erg has to be tested
            // before it is dereferenced.
            const uint32_t F = (e.TrefferAlsErgMarke == 1 && e.AktTrefferAlsErgMarke == 0 && erg) ? *erg : alle;
            if (e.TrefferVergroessern == 1) {
                z.ForeColor = raender;
                z.FillColor = F;
                vergroesserung(sx, sy, E, 3);
            }
            if (kreise) {
                if (Ausdruck) {
                    z.ForeColor = Schwarz;
                    z.FillColor = Weiss;
                } else {
                    z.ForeColor = raender;
                    z.FillColor = F;
                }
                z.FillStyle = Zeichnung::Voll;
                z.DrawWidth = 1;
                z.Circle(sx, sy, R + 1);
                if (!Ausdruck && e.ErgMarkeZeigen == 1 && e.AktTrefferAlsErgMarke == 0)
                    ergebnisPunkt(i, sx, sy, R);
                if (R < anzeige)
                    kaliberMarke(sx, sy);
            } else {
                if (Ausdruck) {
                    // The printed cross is drawn twice, black at width 7 and then white at width
                    // 5, which leaves a black edge of 1 on both sides.
                    z.ForeColor = Schwarz;
                    z.DrawWidth = 7;
                    kreuz(sx, sy, R);
                    z.ForeColor = Weiss;
                    z.FillColor = Schwarz;
                    z.DrawWidth = 5;
                } else {
                    z.ForeColor = z.FillColor = alle;
                    z.FillStyle = Zeichnung::Voll;
                    z.DrawWidth = 3;
                }
                kreuz(sx, sy, R);
                if (wertung < anzeige)
                    kaliberMarke(sx, sy);
            }
            if (e.NummerierteTreffer == 1) {
                // The result dot and the calibre mark may have changed the colours, so the number
                // sets its own again.
                if (!Ausdruck)
                    z.ForeColor = z.FillColor = alle;
                nummer(i, sx, sy);
            }
        }
        z.DrawWidth = 1;
        z.SetFontBold(false);
    }
    // The target and the hits drawn so far are the lasting part of a layered redraw: the
    // next hit adds to it. What follows changes with every hit (the newest, the selected,
    // the mean position).
    z.EbeneAbschliessen();

    // The newest hit on top, in its own colours.
    const bool andereSerie = e.SerienAnzeige != 0 && auswahlSerie != static_cast<int>(d.SerienIndex);
    if (index >= 0 && index < SchussDaten::MaxSchuesse && e.AktTrefferHerausheben == 1 && !andereSerie
        && ImFilter(index) && !IstTastenFueller(index)) {
        double x = 0, y = 0, sx = 0, sy = 0;
        trefferPosition(ISSF, index, R, x, y);
        schirmpunkt(x, y, sx, sy);
        if (Ausdruck) {
            z.ForeColor = Schwarz;
            z.FillColor = Weiss;
            z.FillStyle = Zeichnung::Voll;
            // The white disc is the ground for the hatched circle of the same radius drawn further
            // down.
            z.Circle(sx, sy, anzeige + 1);
            z.FillColor = Schwarz;
            z.FillStyle = Zeichnung::DiagonalKreuz;
        } else {
            const auto erg = ErgebnisFarbe(index);
            z.ForeColor = FarbNummer(e.FarbeAktTrefferRand);
            z.FillColor = (e.AktTrefferAlsErgMarke == 1 && e.TrefferAlsErgMarke == 1 && erg)
                ? *erg
                : FarbNummer(e.FarbeAktTreffer);
            z.FillStyle = Zeichnung::Voll;
        }
        if (e.TrefferVergroessern == 1)
            vergroesserung(sx, sy, E, 5);
        z.Circle(sx, sy, anzeige + 1);
        if (!Ausdruck && e.ErgMarkeZeigen == 1 && e.AktTrefferAlsErgMarke == 1)
            ergebnisPunkt(index, sx, sy, R);
        // Where the scoring radius exceeds the display radius, an unfilled outline shows how far
        // the hit counts: with 28 and 22, a line at 29 around the disc of 23.
        if (wertung > anzeige) {
            z.DrawWidth = 1;
            z.FillStyle = Zeichnung::Transparent;
            z.ForeColor = 0xFFFF00u;
            z.Circle(sx, sy, wertung + 1);
        }
    }

    // The selected hit on top of that.
    if (start <= auswahlSchuss && auswahlSchuss <= ende && auswahlSchuss >= 0
        && auswahlSchuss < SchussDaten::MaxSchuesse && (auswahlSchuss != index || e.AktTrefferHerausheben == 0)) {
        // A selected shot that is also the highlighted newest one does not get here and so keeps
        // the colours of the newest.
        double x = 0, y = 0, sx = 0, sy = 0;
        trefferPosition(ISSF, auswahlSchuss, R, x, y);
        schirmpunkt(x, y, sx, sy);
        const auto erg = ErgebnisFarbe(auswahlSchuss);
        if (kreise) {
            z.DrawWidth = 1;
            if (Ausdruck) {
                z.ForeColor = Schwarz;
                z.FillColor = Weiss;
                z.FillStyle = Zeichnung::Voll;
                z.Circle(sx, sy, R + 1);
                z.ForeColor = Schwarz;
                z.FillColor = Schwarz;
                z.FillStyle = Zeichnung::Kreuz;
            } else {
                z.ForeColor = FarbNummer(e.FarbeMarkTrefferRand);
                z.FillColor = (e.TrefferAlsErgMarke == 1 && e.AktTrefferAlsErgMarke == 0 && erg) ? *erg : mark;
                z.FillStyle = Zeichnung::Voll;
            }
            if (e.TrefferVergroessern == 1)
                vergroesserung(sx, sy, E, 5);
            z.Circle(sx, sy, R + 1);
        } else {
            if (Ausdruck) {
                z.ForeColor = Weiss;
                z.FillColor = Schwarz;
                z.FillStyle = Zeichnung::Kreuz;
                z.DrawWidth = 5;
            } else {
                z.ForeColor = z.FillColor = mark;
                z.FillStyle = Zeichnung::Voll;
                z.DrawWidth = 3;
            }
            if (e.TrefferVergroessern == 1)
                vergroesserung(sx, sy, E, 5);
            kreuz(sx, sy, R);
        }
        if (!Ausdruck && e.ErgMarkeZeigen == 1 && e.AktTrefferAlsErgMarke == 0)
            ergebnisPunkt(auswahlSchuss, sx, sy, R);
        if (e.NummerierteTreffer == 1) {
            z.SetFontBold(true);
            // Set after the result dot, which may have left its own colour in both.
            z.ForeColor = z.FillColor = mark;
            nummer(auswahlSchuss, sx, sy);
        }
        z.SetFontBold(false);
        z.DrawWidth = 1;
    }

    // The mean hit position (two shots or more), always at the measured mean.
    if (index > 0 && e.MittlereTrefferLage == 1 && SchussDaten::GueltigesElement(anzahl)) {
        double sx = 0, sy = 0;
        // The mean is stored in the element after the last shot: with 10 shots in 0 to 9, it is
        // element 10. That is why anzahl is checked as a subscript above.
        schirmpunkt(d.X_Pos[static_cast<std::size_t>(anzahl)], d.Y_Pos[static_cast<std::size_t>(anzahl)], sx, sy);
        // The mark is sized by the view, not by the calibre: a width of 1000 gives a radius of 15.
        const double rho = 1.5 * ScaleWidth / 100;
        if (Ausdruck) {
            z.ForeColor = Schwarz;
            z.FillColor = Weiss;
            z.FillStyle = Zeichnung::Voll;
            z.Circle(sx, sy, rho);
            z.FillColor = Schwarz;
            z.FillStyle = Zeichnung::AufwaertsDiagonal;
            z.Circle(sx, sy, rho);
        } else {
            z.ForeColor = 0xFF0000u;
            z.FillColor = 0x00FFFFu;
            z.FillStyle = Zeichnung::Voll;
            z.Circle(sx, sy, rho);
        }
    }
}

} // namespace rux
