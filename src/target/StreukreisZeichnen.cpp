// The dispersion circle on the target view: the smallest circle about the shot centres of
// the current record, drawn inner, through the centres or outer, with its diameter in the
// readout's unit and a dot at its centre.
#include "config/Definitionen.h"
#include "config/Einstellungen.h"
#include "platform/vb.h"
#include "config/Layout.h"
#include "config/SchussDaten.h"
#include "target/Markenschuss.h"
#include "target/Masseinheit.h"
#include "target/Scheibe.h"
#include "target/Streukreis.h"

#include <array>
#include <cmath>

namespace rux {

void ScheibeForm::StreukreisZeichnen()
{
    const LinienEinstellungenTyp& e = LinienEinstellungen;
    SchussDaten& d = AktDaten;
    if (e.StreuKreis == 0 || d.LetzterIndex() <= 0)
        return;

    // Fillers and markers have no place on the target: one at -999.9 mm would make the
    // circle a metre wide.
    std::array<float, SchussDaten::Elemente> x{}, y{};
    int n = 0;
    const TastenFuellerOrt fueller = AktuellerTastenFuellerOrt();
    for (int i = 0; i <= d.LetzterIndex(); ++i) {
        if (IstMarkenSchuss(i, fueller))
            continue;
        x[static_cast<std::size_t>(n)] = d.X_Pos[static_cast<std::size_t>(i)];
        y[static_cast<std::size_t>(n)] = d.Y_Pos[static_cast<std::size_t>(i)];
        ++n;
    }
    if (n < 2)
        return;
    float rangeX = 0, rangeY = 0;
    CalcDispersionCircle(x.data(), y.data(), 0, n, rangeX, rangeY, d.StreukreisRadius, d.StreukreisX, d.StreukreisY);

    Zeichnung& z = Bild;
    z.DrawWidth = 2;
    z.ForeColor = 0xFF0000u;
    z.FillStyle = Zeichnung::Transparent;

    const double radius = d.StreukreisRadius;
    const double kaliber = DefZahl(AktWaffe.AnzeigeRadius);
    double R = 0;
    double D = 0;
    switch (e.StreuKreis) {
    case 1:
        R = radius - kaliber;
        D = 2 * vb::Int(radius - kaliber);
        break;
    case 2:
        R = radius;
        D = 2 * vb::Int(radius);
        break;
    case 3:
        R = radius + kaliber;
        D = 2 * vb::Int(radius + kaliber);
        break;
    default:
        break;
    }
    const double mx = ZentrumX + d.StreukreisX;
    const double my = ZentrumY - d.StreukreisY;
    if (R > 0)
        z.Circle(mx, my, R);

    // Below and to the right of the centre, just outside the circle through the centres.
    const double versatz = vb::Int(radius / (std::sqrt(2.0) * 0.95));
    z.CurrentX = mx + versatz;
    z.CurrentY = my + versatz;
    z.SetFontBold(true);
    const double groesse = z.FontSize();
    z.SetFontSize(12);

    QString einheit;
    D = InMassEinheit(D, e.MassEinheit, einheit);
    if (R > 0)
        z.Print(vb::CStr(D) + einheit);
    z.SetFontBold(false);
    z.SetFontSize(groesse);

    z.DrawWidth = 1;
    z.ForeColor = 0xFFFFu;
    z.FillStyle = Zeichnung::Voll;
    z.FillColor = 0xFF0000u;
    if (R > 0)
        z.Circle(mx, my, z.ScaleWidth / 100 * 0.5);
}

} // namespace rux
