#include "shots/Zuruecksetzen.h"

#include "panel/Anzeige.h"
#include "platform/Uhr.h"
#include "platform/vb.h"
#include "config/SchussDaten.h"
#include "shots/SchussVerarbeiten.h"

#include <QLocale>

namespace rux {

void GespeicherteSerienLoeschen()
{
    KopieZuruecksetzen(ProbeDaten);
    KopieZuruecksetzen(ProbeDaten2);
    KopieZuruecksetzen(MatchDaten);
    KopieZuruecksetzen(MatchDaten2);
}

void AnzeigeTabellenLoeschen()
{
    AnzeigeForm& a = Anzeige();
    a.Tabelle_Nummern.Clear();
    a.Tabelle_Ringe.Clear();
    a.Tabelle_Lage.Clear();
    a.Tabelle_Zeit.Clear();
    // SerienIndex stays: only Index and Anzahl make a record empty.
    AktDaten.Leeren();
    for (ListenFeld* l : {&a.Tab_Nr, &a.Tab_Rg, &a.Tab_Lg, &a.Tab_Zt, &a.Tab_SrNr, &a.Tab_Erg,
                          &a.Treffer_Liste, &a.Serien_Liste})
        l->Clear();
    for (BeschriftungsFeld* b : {&a.Nummer, &a.Ringe, &a.Anzahl, &a.Summe, &a.Rang, &a.DurchSchnitt,
                                 &a.Schild_Gesamt})
        b->Caption.clear();
    a.Abgleichen();
}

void AlleSchuesseLoeschen()
{
    AnzeigeTabellenLoeschen();
    GespeicherteSerienLoeschen();
}

void ZeitStarten()
{
    const QDateTime jetzt = Jetzt();
    const QString datum = DatumText(jetzt.date());
    const QString uhrzeit = UhrzeitText(jetzt.time());
    const float timer = static_cast<float>(SekundenSeitMitternacht());
    for (SchussDaten* d : {&AktDaten, &ProbeDaten, &ProbeDaten2, &MatchDaten, &MatchDaten2}) {
        d->StartDatum = datum;
        d->StartUhrzeit = uhrzeit;
        d->StartTimer = timer;
    }
}

QDateTime Jetzt()
{
    return platform::Jetzt();
}

double SekundenSeitMitternacht()
{
    // One clock with the hit processing: shot times count from the stamps made here.
    return vb::Timer();
}

QString DatumText(const QDate& Datum)
{
    // The short date form of the station's regional settings.
    return QLocale::system().toString(Datum, QLocale::ShortFormat);
}

QString UhrzeitText(const QTime& Zeit)
{
    return Zeit.toString(QStringLiteral("HH:mm:ss"));
}

} // namespace rux
