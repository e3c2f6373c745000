#include "print/fenster/ScheibenBild.h"

#include "config/Definitionen.h"
#include "config/Einstellungen.h"
#include "platform/Paths.h"
#include "platform/drucker/Seitendrucker.h"
#include "print/fenster/Ausdruck.h"
#include "print/fenster/Druckmenu.h"
#include "print/fenster/Seiten.h"
#include "config/SchussDaten.h"
#include "target/Scheibe.h"

#include <QLabel>
#include <algorithm>
#include <cmath>

namespace rux {

using platform::Printer;

namespace {

bool RingOderUniversal(int art)
{
    switch (art) {
    case 0:
    case 4:
    case 5:
    case 2000:
    case 2100:
    case 3000:
    case 3100: return true;
    default: return false;
    }
}

// The printed size of the picture taken last (mm): its size in 1/100 mm scaled by
// DruckZoom / 14400. A DruckZoom of 0 becomes 1 in the settings.
bool DruckGroesse(double& Breite, double& Hoehe)
{
    uint8_t& zoom = LinienEinstellungen.DruckZoom;
    if (zoom == 0)
        zoom = 1;
    const ScheibeForm& s = Scheibe();
    Breite = s.CaptureBreite() * zoom / 14400.0;
    Hoehe = s.CaptureHoehe() * zoom / 14400.0;
    return !s.CaptureBild().isNull() && std::isfinite(Breite) && std::isfinite(Hoehe) && Breite > 0 && Hoehe > 0;
}

// Takes the rectangle of the hit-zone picture.
void ZielbildAufnehmen()
{
    ScheibeForm& s = Scheibe();
    const ScheibenElement& z = *s.ZielBild_Darstellung;
    s.Capture(s.LeftVon(z), s.TopVon(z), s.WidthVon(z), s.HeightVon(z));
}

// Back to the screen look.
void Bildschirmdarstellung()
{
    Scheibe().Ausdruck = false;
    Scheibe().Scheiben_Aufbau();
}

// The print ends here: what it has put into the document is dropped, so that it cannot
// end up on the page of the next print.
void Fehler()
{
    Printer().KillDoc();
    DruckerFehlerMelden();
    Bildschirmdarstellung();
}

} // namespace

void ScheibenBildDrucken()
{
    const LinienEinstellungenTyp& e = LinienEinstellungen;
    if (e.DruckEin != 1) {
        Druckmenu().show();
        return;
    }
    ScheibeForm& s = Scheibe();
    // The print look is taken at once, before another handler can redraw the view.
    const bool drucklook = e.Druckertyp == 1 || e.Druckertyp == 2;
    if (drucklook) {
        s.Ausdruck = true;
        s.Scheiben_Aufbau();
    }
    double b = 0, h = 0, y = 0;
    if (RingOderUniversal(DefGanz(AktScheibe.ScheibenArt))) {
        if (!drucklook)
            platform::LetQueueRun();
        s.Capture();
        platform::LetQueueRun();
        y = e.DruckYPos + 10;
    } else {
        ZielbildAufnehmen();
        y = e.DruckYPos + 25;
    }
    // The picture starts below the last title line the page heading printed.
    y = std::max(y, Printer().CurrentY);
    if (!DruckGroesse(b, h) || !Printer().PaintPicture(s.CaptureBild(), e.DruckXPos, y, b, h)
        || !Printer().EndDoc()) {
        Fehler();
        return;
    }
    Bildschirmdarstellung();
}

void ScheibeMitProtokollDrucken()
{
    const LinienEinstellungenTyp& e = LinienEinstellungen;
    if (e.DruckEin != 1) {
        Druckmenu().show();
        return;
    }
    ScheibeForm& s = Scheibe();
    s.Ausdruck = true;
    s.Scheiben_Aufbau();
    ZielbildAufnehmen();
    platform::LetQueueRun();
    double b = 0, h = 0;
    if (!DruckGroesse(b, h) || !Printer().PaintPicture(s.CaptureBild(), e.DruckXPos, e.DruckYPos + 5, b, h)) {
        Fehler();
        return;
    }
    Printer().CurrentX = e.DruckXPos;
    Printer().CurrentY = e.DruckYPos + h + 10;
    SeitenSchriftSetzen();
    if (!Printer().Print(QStringLiteral(" ")) || !Printer().Print(QStringLiteral(" ")) || !TitelZeilenDrucken()) {
        Fehler();
        return;
    }
    int letzter = MatchDaten.LetzterIndex();
    SchussTabelleDrucken(MatchDaten, 0, 0, letzter);
    if (!Printer().EndDoc()) {
        Fehler();
        return;
    }
    Bildschirmdarstellung();
}

} // namespace rux
