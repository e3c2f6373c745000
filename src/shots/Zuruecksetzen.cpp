#include "shots/Zuruecksetzen.h"

#include "panel/Anzeige.h"
#include "platform/Uhr.h"
#include "platform/vb.h"
#include "config/SchussDaten.h"
#include "shots/SchussVerarbeiten.h"

#include <QLocale>

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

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

namespace {

// Where the monotonic clock stood at the start of a record, by its start stamp. A few are
// kept: the sighting and match records and their second copies may hold different stamps.
struct ZeitAnker {
    float start = 0;
    int64_t ms = 0;
    bool gesetzt = false;
};
std::array<ZeitAnker, 8> anker;
std::size_t naechsterAnker = 0;
// Start stamps of records read from an earlier run's file.
std::vector<float> geladen;

void ankern(float start, int64_t ms)
{
    for (ZeitAnker& a : anker)
        if (a.gesetzt && a.start == start) {
            a.ms = ms;
            return;
        }
    anker[naechsterAnker] = {start, ms, true};
    naechsterAnker = (naechsterAnker + 1) % anker.size();
}

} // namespace

void ZeitStarten()
{
    const QDateTime jetzt = Jetzt();
    const QString datum = DatumText(jetzt.date());
    const QString uhrzeit = UhrzeitText(jetzt.time());
    const float timer = static_cast<float>(SekundenSeitMitternacht());
    ankern(timer, platform::MonotonMs());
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

double SchussZeitSeitStart(const SchussDaten& d, int i)
{
    const int64_t jetzt = platform::MonotonMs();
    for (const ZeitAnker& a : anker)
        if (a.gesetzt && a.start == d.StartTimer && jetzt >= a.ms)
            return static_cast<double>(jetzt - a.ms) / 1000.0;
    double relativ = SekundenSeitMitternacht() - d.StartTimer;
    // The shooting time started before midnight.
    if (relativ < 0)
        relativ += 86400.0;
    if (std::find(geladen.begin(), geladen.end(), d.StartTimer) != geladen.end()) {
        const float letzte = i > 0 && i - 1 <= d.MaxIndex ? d.RelativeZeit[i - 1] : -1.0f;
        if (letzte >= 0.0f && relativ < letzte)
            relativ = letzte;
    }
    ankern(d.StartTimer, jetzt - std::llround(relativ * 1000.0));
    return relativ;
}

void SchussZeitenZuruecksetzen()
{
    anker = {};
    naechsterAnker = 0;
    geladen.clear();
}

void SchussZeitenGeladen()
{
    geladen.clear();
    for (const SchussDaten* d : {&AktDaten, &ProbeDaten, &ProbeDaten2, &MatchDaten, &MatchDaten2})
        geladen.push_back(d->StartTimer);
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
