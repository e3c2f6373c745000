// The target pictures of a protocol page: the target view is put into the wanted state
// (a series selected, or one target of a two-target programme shown alone), redrawn,
// taken as a picture and painted onto the page; then the view gets its state back.
#include "print/fenster/Seiten.h"

#include "config/Definitionen.h"
#include "config/Einstellungen.h"
#include "config/fenster/Fenster.h"
#include "platform/Paths.h"
#include "platform/drucker/Seitendrucker.h"
#include "print/fenster/Ausdruck.h"
#include "print/fenster/Druckmenu.h"
#include "config/SchussDaten.h"
#include "shots/Tabellen.h"
#include "target/Scheibe.h"

#include <algorithm>
#include <cmath>

namespace rux {

using platform::Printer;

namespace {

void BildSchrift()
{
    Printer().FontName = QStringLiteral("Courier New");
    Printer().FontSize = 10;
}

void DruckmenuVerbergen()
{
    if (Fenster::IsLoaded(QString::fromLatin1(DruckmenuFenster::FormName)))
        Druckmenu().hide();
    platform::LetQueueRun();
}

// The print look: black hits on white for a black-and-white printer.
void DruckDarstellung()
{
    Scheibe().Ausdruck = LinienEinstellungen.Druckertyp == 2;
}

void Bildschirmdarstellung()
{
    Scheibe().Ausdruck = false;
    Scheibe().Scheiben_Aufbau();
}

// The target window as drawn now, painted into the square at x, y of side a (mm).
bool BildDrucken(double x, double y, double a)
{
    ScheibeForm& s = Scheibe();
    s.Capture();
    platform::LetQueueRun();
    BildSchrift();
    if (!Printer().PaintPicture(s.CaptureBild(), x, y, a, a))
        return false;
    platform::LetQueueRun();
    return true;
}

// The pictures end here; the page itself goes on. The selection is not put back.
void Fehler()
{
    DruckerFehlerMelden();
    Bildschirmdarstellung();
}

} // namespace

void SerienBilderDrucken(int Erster, int Letzter)
{
    if (ScheibeDruckLayout == 1)
        ScheibenBilderLaufDrucken(Erster, Letzter);
    else
        SerienBilderNormalDrucken(Erster, Letzter);
}

void SerienBilderNormalDrucken(int Erster, int Letzter)
{
    DruckmenuVerbergen();
    const int serienlaenge = DefGanz(AktWettbewerb.Serienlaenge);
    if (serienlaenge == 0) {
        Fehler();
        return;
    }
    const int s1 = static_cast<int>(std::floor(static_cast<double>(Erster) / serienlaenge));
    const int s2 = static_cast<int>(std::floor(static_cast<double>(Letzter) / serienlaenge));
    // Measured in the font the table left: its mark font.
    const double lh = Printer().TextHeight(QStringLiteral("-"));
    double W = (serienlaenge + 2) * lh;
    // The column stands right of the widest row, one blank away: a row with its time of
    // day and hundredths is wider than the 63 columns the heading rules take. A picture
    // that would then run off the sheet gets narrower instead.
    const double zeilen = SchussZeilenBreite(AktDaten, Erster, Letzter);
    BildSchrift();
    const double blank = Printer().TextWidth(QStringLiteral(" "));
    const double x = LinienEinstellungen.DruckXPos + std::max(135.0, zeilen > 0 ? zeilen + blank : 0.0);
    const double frei = Printer().SeitenBreite() - x;
    if (frei < W && frei > 0)
        W = frei;
    const double D = W + 0.5 * lh;
    if (AktDaten.Leer())
        return;
    const float auswahl = AktDaten.MarkSerie;
    DruckDarstellung();
    for (int n = s1; n <= s2; ++n) {
        const double y = 40 + (n - s1) * D;
        AktDaten.MarkSerie = static_cast<float>(n);
        Scheibe().Scheiben_Aufbau();
        platform::LetQueueRun();
        if (!BildDrucken(x, y, W)) {
            Fehler();
            return;
        }
    }
    AktDaten.MarkSerie = auswahl;
    Bildschirmdarstellung();
}

void ScheibenBilderLaufDrucken(int Erster, int Letzter)
{
    (void)Erster;
    (void)Letzter;
    DruckmenuVerbergen();
    const double Y0 = Printer().CurrentY;
    const double lh = Printer().TextHeight(QStringLiteral("-"));
    const double S = 22 * lh;
    const double y = Y0 + 22.5 * lh;
    BildSchrift();
    if (AktDaten.Leer())
        return;
    const int16_t aktiv = AktScheibenIndex;
    DruckDarstellung();
    for (int16_t t = 0; t <= 1; ++t) {
        AktScheibenIndex = t;
        ScheibeWaehlen(t, 1);
        platform::LetQueueRun();
        if (!BildDrucken(LinienEinstellungen.DruckXPos + 90 * t, y, S)) {
            Fehler();
            return;
        }
    }
    AktScheibenIndex = aktiv;
    ScheibeWaehlen(aktiv, 1);
    platform::LetQueueRun();
    Bildschirmdarstellung();
}

} // namespace rux
