#include "shots/SerienWerkzeuge.h"

#include "config/Definitionen.h"
#include "config/Einstellungen.h"
#include "devices/KX90PC.h"
#include "config/Netzwerk.h"
#include "panel/Bedienfeld.h"
#include "panel/Titelleiste.h"
#include "platform/vb.h"
#include "shots/AutoZoom.h"
#include "shots/Menu.h"
#include "shots/ProbeMatch.h"
#include "shots/Ringwert.h"
#include "config/SchussDaten.h"
#include "shots/SchussMeldungen.h"
#include "shots/SchussVerarbeiten.h"
#include "shots/Serien.h"
#include "shots/Tabellen.h"
#include "shots/Zuruecksetzen.h"
#include "target/Scheibe.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <vector>

namespace rux {

namespace {

void BildEbenenZeigen(bool an)
{
    ScheibeForm& s = Scheibe();
    s.Zielbild.Visible = an;
    s.ZielBild_Darstellung->setVisible(an);
    s.Hitzone.Visible = an;
}

} // namespace

void SerieLeerSchuss()
{
    AktDaten.TrefferZeit = -1;
    AktDaten.XEingabe = SerienFuellerMarke;
    AktDaten.YEingabe = SerienFuellerMarke;
    SchussUebergeben();
}

void WertungsTasteLeerSchuss()
{
    AktDaten.XEingabe = TastenFuellerMarke;
    AktDaten.YEingabe = TastenFuellerMarke;
    SchussUebergeben();
}

void SerieAuffuellen()
{
    const int64_t ziel = int64_t(GestarteteSerien) * DefGanz(AktWettbewerb.Serienlaenge);
    const int64_t anzahl = AktDaten.SchussAnzahl();
    if (anzahl < ziel) {
        // The count is fixed before the first filler; a record never holds more than 150
        // shots, so no more fillers than that can be stored.
        const int64_t fehlend = std::min<int64_t>(ziel - anzahl, SchussDaten::MaxSchuesse - anzahl);
        for (int64_t k = 0; k < fehlend; ++k)
            SerieLeerSchuss();
    }
    if (LinienEinstellungen.Rechnerfunktion == 0 && Betrieb == 0
        && DefGanz(AktScheibe.ScheibenArt) == 4)
        KX90PC().SerieNullen2Slaves();
}

void ZufallstrefferErzeugen()
{
    // One generator, seeded from the clock once: two quick calls give two different hits.
    static const bool geseedet = (vb::Randomize(), true);
    (void)geseedet;
    const double r1 = vb::Rnd();
    const double r2 = vb::Rnd();
    // Each coordinate passes through its Single text (seven significant digits).
    AktDaten.XEingabe = static_cast<float>(vb::Val(vb::CStrPoint(static_cast<float>(r1 * 4001 - 2000))));
    AktDaten.YEingabe = static_cast<float>(vb::Val(vb::CStrPoint(static_cast<float>(r2 * 4001 - 2000))));
    SchussUebergeben();
}

void SerieNachZeitSortieren()
{
    SchussDaten& d = AktDaten;
    const int laenge = DefGanz(AktWettbewerb.Serienlaenge);
    if (laenge < 1 || d.Leer())
        return;
    const double serie = vb::RoundHalfEven(d.SerienIndex);
    if (!(serie >= 0) || serie > SchussDaten::MaxIndex)
        return;
    const int a = static_cast<int>(serie) * laenge;
    const int e = d.LetzterIndex();
    if (!(a < e && e < a + laenge))
        return;

    // A snapshot of the series: every shot is copied from its old place, never from a
    // place an earlier copy has already overwritten.
    std::vector<SchussPlatz> alt;
    std::vector<int> folge;
    for (int i = a; i <= e; ++i) {
        alt.push_back(d.Platz(i));
        folge.push_back(i - a);
    }
    // Ascending by time; shots of equal time keep their order.
    // A time that is not a number (a damaged stored file) sorts first, so the order stays
    // a strict one.
    const auto zeit = [&](int x) {
        const float t = alt[x].RelativeZeit;
        return std::isnan(t) ? -std::numeric_limits<float>::infinity() : t;
    };
    std::stable_sort(folge.begin(), folge.end(), [&](int x, int y) { return zeit(x) < zeit(y); });
    for (int k = 0; k <= e - a; ++k) {
        // The shots change places; each place keeps its number and target tag.
        const int i = a + k;
        SchussPlatz s = alt[folge[k]];
        s.SchussNr = d.SchussNr[i];
        s.Kennung = d.Kennung[i];
        d.PlatzSetzen(i, s);
    }
    AnzeigeAktualisieren(0);
}

void SerieLaden()
{
    const LinienEinstellungenTyp& e = LinienEinstellungen;
    SichtBreite = DefZahl(AktScheibe.KartonBreite);
    SichtBreiteBasis = SichtBreite;

    if (MatchDaten.Anzahl > 0) {
        AktDaten = MatchDaten;
        ProbeSetzenAuf(false);
    } else {
        AktDaten = ProbeDaten;
        ProbeSetzenAuf(true);
    }
    ProbeMatchUmschalten();

    switch (DefGanz(AktScheibe.ScheibenArt)) {
    case 0:
    case 5:
        BildEbenenZeigen(false);
        emit SchussMelder().KSTEntladen();
        break;
    case 1:
        BildEbenenZeigen(true);
        emit SchussMelder().KSTZeigen();
        Bedienfeld().KST_Knopf();
        Scheibe().TrefferZonenScheibe_darstellen(1);
        break;
    case 2:
    case 7:
        BildEbenenZeigen(true);
        Scheibe().TrefferZonenScheibe_darstellen(1);
        break;
    case 4:
        BildEbenenZeigen(false);
        emit SchussMelder().KSTEntladen();
        if (e.Rechnerfunktion == 0 || e.Rechnerfunktion == 2)
            KX90PC().Show();
        break;
    case 6:
        BildEbenenZeigen(true);
        emit SchussMelder().DZORMZeigen();
        Bedienfeld().dZORM_Knopf();
        Scheibe().TrefferZonenScheibe_darstellen(1);
        break;
    default:
        break;
    }

    if (AktDaten.Anzahl > 0) {
        MittelwertBerechnen();
        AnzeigeAktualisieren(0);
    }
    AutoZoomBerechnen(e.AutoZoom == 1 ? 0 : -1);
    NeueSpeicherNummer = 1;

    if (!AktDaten.Leer()) {
        // The shooting went on from the newest stored shot: shot times of further hits
        // continue from the stored ones, also when the stored shooting started before
        // midnight.
        const double d = SekundenSeitMitternacht() - AktDaten.RelativeZeit[AktDaten.LetzterIndex()];
        const float start = static_cast<float>(d > 0 ? d : d + 86400);
        for (SchussDaten* r : {&AktDaten, &ProbeDaten, &ProbeDaten2, &MatchDaten, &MatchDaten2})
            r->StartTimer = start;
    }
    SchiesszeitMeldung = 1;

    if (NetzOffline == 0 && ProgrammGesperrt == -1) {
        MenuForm& m = Menu();
        if (m.LadeAlteDaten)
            m.LadeAlteDaten->setEnabled(false);
        if (m.ProgrammAuswahl)
            m.ProgrammAuswahl->setEnabled(e.Rechnerfunktion == 0
                                          || (e.Rechnerfunktion == 1 && e.FreierSlave == 1));
    }

    Titelleiste().Schuetze.Caption = AktuellerSchuetze;
    Titelleiste().Abgleichen();
    Scheibe().Scheiben_Aufbau();
}

} // namespace rux
