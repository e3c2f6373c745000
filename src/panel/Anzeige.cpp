#include "panel/Anzeige.h"

#include "config/Definitionen.h"
#include "config/Einstellungen.h"
#include "platform/vb.h"
#include "print/ZahlFormatieren.h"
#include "shots/Ringwert.h"

namespace rux {

AnzeigeForm::AnzeigeForm()
    : Form(QString::fromLatin1(FormName))
{
    setWindowFlag(Qt::FramelessWindowHint);
    AnzeigeZeit.setSingleShot(false);
}

QString AnzeigeForm::TrefferAnzeigeFormat(float pWert) const
{
    bool zehntel;
    if (LinienEinstellungen.ISSFZehntel == 1) {
        const int wertung = DefGanz(AktWettbewerb.Wertung);
        zehntel = DefWahr(AktScheibe.Probe) || wertung == 1 || wertung == 11;
    } else {
        zehntel = LinienEinstellungen.ZehntelAnzeige == 1;
    }
    if (zehntel)
        return ZahlFormatieren(pWert, 2, 1, 1);
    // The whole part of the value the Single stands for (10.9 stored as 10.8999996 is 10).
    return vb::CStr(static_cast<int64_t>(GanzDiv(SingleZuZehntel(pWert), 10)));
}

void AnzeigeZuruecksetzen()
{
    ZeitSpalteAnzeigen = 0;
}

} // namespace rux
