#include "shots/Tabellen.h"

#include "config/Definitionen.h"
#include "config/Einstellungen.h"
#include "config/Hinweis.h"
#include "config/Tastatur.h"
#include "lang/Sprache.h"
#include "network/Netzwerk.h"
#include "panel/Anzeige.h"
#include "platform/vb.h"
#include "print/ZahlFormatieren.h"
#include "shots/AutoZoom.h"
#include "shots/Menu.h"
#include "shots/ProbeMatch.h"
#include "shots/SchussDaten.h"
#include "target/Scheibe.h"

#include <QPushButton>
#include <algorithm>

namespace rux {

namespace {

bool IstUniversal(int art)
{
    return art == 2000 || art == 2100 || art == 3000 || art == 3100;
}

// Whether shot i is listed under the target filter of a two-target programme: with a
// filter, only the shots tagged for the active target.
bool SchussGelistet(int i)
{
    if (ScheibenFilter == 0)
        return true;
    const QString& k = AktDaten.Kennung[i];
    if (k == QStringLiteral("^") || k == QStringLiteral("Å"))
        return AktScheibenIndex == 0;
    if (k == QStringLiteral("_") || k == QStringLiteral("Æ"))
        return AktScheibenIndex == 1;
    return false;
}

// The four texts of the row of shot i: number, value, position mark, shot time.
struct Zeile {
    QString Nummer, Ringe, Lage, Zeit;
};

Zeile ZeileVon(int i)
{
    const SchussDaten& d = AktDaten;
    Zeile z;
    z.Nummer = ZahlFormatieren(d.SchussNr[i], 1, 0, 1);
    QString marke;
    if (AktWettbewerb.BestenWertung > 0 && Gewertet[i] == 1)
        marke = QStringLiteral("X");
    QString kennung;
    if (!DefText(AktWettbewerb.DateiScheibe2).isEmpty())
        kennung = d.Kennung[i].trimmed();
    z.Lage = d.Lage[i] + kennung + marke;
    z.Zeit = vb::CStr(d.RelativeZeit[i]);
    z.Ringe = Anzeige().TrefferAnzeigeFormat(d.Ringwert[i]);
    return z;
}

// A whole-number field of the record (MarkSerie, SerienIndex) held to lo..hi; a value
// that is not a number gives lo.
int Feld(float v, int lo, int hi)
{
    if (!(v >= static_cast<float>(lo)))
        return lo;
    if (v > static_cast<float>(hi))
        return hi;
    return static_cast<int>(v);
}

void Zeigen(ListenFeld& l, BeschriftungsFeld& s, bool an)
{
    l.Visible = an;
    s.Visible = an;
}

} // namespace

void TabellenFuellen()
{
    AnzeigeForm& a = Anzeige();
    a.Tabelle_Nummern.Clear();
    a.Tabelle_Ringe.Clear();
    a.Tabelle_Lage.Clear();
    a.Tabelle_Zeit.Clear();
    const int letzter = AktDaten.LetzterIndex();
    for (int i = 0; i <= letzter; ++i) {
        if (!SchussGelistet(i))
            continue;
        const Zeile z = ZeileVon(i);
        a.Tabelle_Nummern.AddItem(z.Nummer);
        a.Tabelle_Lage.AddItem(z.Lage);
        a.Tabelle_Zeit.AddItem(z.Zeit);
        a.Tabelle_Ringe.AddItem(z.Ringe);
    }
}

void TabellenAnordnen()
{
    AnzeigeForm& a = Anzeige();
    const uint8_t modus = LinienEinstellungen.Modus;
    const bool liga = modus == 1 || modus == 2;
    const bool zeit = ZeitSpalteAnzeigen != 0;

    if (LinienEinstellungen.SerienAnzeige == 1) {
        Zeigen(a.Tabelle_Nummern, a.Schild_Nummern, false);
        Zeigen(a.Tabelle_Ringe, a.Schild_Ringe, false);
        Zeigen(a.Tabelle_Lage, a.Schild_Lage, false);
        Zeigen(a.Tabelle_Zeit, a.Schild_Zeit, false);
        Zeigen(a.Tab_Nr, a.Schild_TabNr, true);
        Zeigen(a.Tab_Rg, a.Schild_TabRg, true);
        Zeigen(a.Tab_Erg, a.Schild_Erg, true);
        Zeigen(a.Tab_SrNr, a.Schild_SrNr, true);
        Zeigen(a.Tab_Lg, a.Schild_TabLg, !zeit);
        Zeigen(a.Tab_Zt, a.Schild_TabZt, zeit);

        const SchussDaten& d = AktDaten;
        const int anzahl = d.SchussAnzahl();
        const int laenge = DefGanz(AktWettbewerb.Serienlaenge);
        if (anzahl > 0) {
            // The shots of one series: the marked one, or the newest while it is unfinished.
            int von = 0, bis = -1;
            const int markSerie = Feld(d.MarkSerie, 0, SchussDaten::MaxIndex);
            if (laenge >= 1) {
                if (int64_t(markSerie + 1) * laenge > anzahl) {
                    von = (d.LetzterIndex() / laenge) * laenge;
                    bis = d.LetzterIndex();
                } else {
                    von = markSerie * laenge;
                    bis = von + laenge - 1;
                }
            }
            bis = std::min(bis, d.LetzterIndex());

            for (ListenFeld* l : {&a.Tab_Nr, &a.Tab_Rg, &a.Tab_Lg, &a.Tab_Zt, &a.Tab_SrNr, &a.Tab_Erg})
                l->Clear();
            if (liga) {
                a.Treffer_Liste.Clear();
                a.Treffer_Liste.AddItem(Sprache.Anzeige_Treffer_Liste);
                a.Serien_Liste.Clear();
                a.Serien_Liste.AddItem(Sprache.Anzeige_Serien_Liste);
            } else if (modus == 4) {
                // The shown series replaces the list: appended on every refresh it would
                // repeat the series after each hit.
                a.Treffer_Liste.Clear();
            }

            // Rows built from the record itself, under the same target filter as the
            // full list, so each row is the shot it names.
            for (int r = std::max(von, 0); r <= bis; ++r) {
                if (!SchussGelistet(r))
                    continue;
                const Zeile z = ZeileVon(r);
                a.Tab_Nr.AddItem(z.Nummer);
                a.Tab_Rg.AddItem(z.Ringe);
                a.Tab_Lg.AddItem(z.Lage);
                a.Tab_Zt.AddItem(z.Zeit);
                if (liga || modus == 4)
                    a.Treffer_Liste.AddItem(z.Ringe);
            }

            const int serien = Feld(d.SerienIndex, 0, SchussDaten::MaxIndex);
            for (int s = 0; s <= serien; ++s) {
                a.Tab_SrNr.AddItem(vb::CStr(d.SerienNr[s]));
                a.Tab_Erg.AddItem(vb::CStr(d.SerienSumme[s]));
                if (liga)
                    a.Serien_Liste.AddItem(vb::CStr(d.SerienSumme[s]));
            }

            const int mark = Feld(d.MarkSerie, -1, SchussDaten::MaxIndex);
            a.Tab_SrNr.Auswaehlen(mark);
            a.Tab_Erg.Auswaehlen(mark);
            if (liga) {
                a.Serien_Liste.Auswaehlen(mark < 0 ? -1 : mark + 1);
                a.Treffer_Liste.Auswaehlen(a.Tab_Rg.ListIndex < 0 ? -1 : a.Tab_Rg.ListIndex + 1);
                a.Schild_Gesamt.Caption = vb::CStr(d.Summe);
            }
        }
    } else {
        Zeigen(a.Tabelle_Nummern, a.Schild_Nummern, true);
        Zeigen(a.Tabelle_Ringe, a.Schild_Ringe, true);
        Zeigen(a.Tabelle_Lage, a.Schild_Lage, !zeit);
        Zeigen(a.Tabelle_Zeit, a.Schild_Zeit, zeit);
        Zeigen(a.Tab_Nr, a.Schild_TabNr, false);
        Zeigen(a.Tab_Rg, a.Schild_TabRg, false);
        Zeigen(a.Tab_Lg, a.Schild_TabLg, false);
        Zeigen(a.Tab_Zt, a.Schild_TabZt, false);
        Zeigen(a.Tab_SrNr, a.Schild_SrNr, false);
        Zeigen(a.Tab_Erg, a.Schild_Erg, false);
    }
    a.azAnordnen();
}

void AnzeigeAktualisieren(int16_t NurAnzeige)
{
    AnzeigeForm& a = Anzeige();
    const SchussDaten& d = AktDaten;
    if (NurAnzeige == 0)
        TabellenFuellen();

    a.Tabelle_Nummern.Auswaehlen(a.Tabelle_Nummern.ListCount() - 1);
    a.Tabelle_Lage.Auswaehlen(a.Tabelle_Lage.ListCount() - 1);
    a.Tabelle_Ringe.Auswaehlen(a.Tabelle_Ringe.ListCount() - 1);

    // The newest shot and the mean exist only while the record holds a shot.
    if (!d.Leer()) {
        const int i = d.LetzterIndex();
        a.Nummer.Caption = vb::CStr(d.SchussNr[i]);
        a.Ringe.Caption = a.TrefferAnzeigeFormat(d.Ringwert[i]);
    }
    // The shown count stops at the programme's total in match.
    if (ProbeAktiv()
        || d.Anzahl <= DefZahl(AktWettbewerb.GesamtSchussZahl) + 10.0 * WertungsVariante)
        a.Anzahl.Caption = vb::CStr(d.Anzahl);
    a.Summe.Caption = vb::CStr(d.Summe);
    if (!d.Leer())
        a.DurchSchnitt.Caption = vb::CStr(d.Ringwert[d.SchussAnzahl()]);

    if (NurAnzeige != 0)
        return;

    TabellenAnordnen();

    const int art = DefGanz(AktScheibe.ScheibenArt);
    if (LinienEinstellungen.AutoZoom == 1 && (art == 0 || art == 4 || art == 5 || IstUniversal(art)))
        AutoZoomBerechnen(0);
    else
        Scheibe().Scheiben_Aufbau();

    if (WettkampfLaeuft == 0 && LinienEinstellungen.Modus == 0 && NetzOffline == 0
        && ProgrammGesperrt == -1)
        Hinweis().HinweisFenster(Sprache.HW_WettkNichtGestartet, 1, Sprache.HW_RUX, 2, 0);
}

void ScheibeWaehlenAusfuehren(int16_t Auswahl, int16_t Neuaufbau)
{
    if (AktWettbewerb.WertungsSchussZahl < 0)
        return;
    if (Auswahl == -1) {
        ScheibenFilter = static_cast<int16_t>(ScheibenFilter >= 2 ? 0 : ScheibenFilter + 1);
        if (WertungsBlockAktiv != 1) {
            if (ScheibenFilter == 1)
                AktScheibenIndex = 0;
            else if (ScheibenFilter == 2)
                AktScheibenIndex = 1;
        }
    } else if (Auswahl == 0) {
        ScheibenFilter = 1;
    } else if (Auswahl == 1) {
        ScheibenFilter = 2;
    }

    if (Neuaufbau == 1) {
        TabellenFuellen();
        TabellenAnordnen();
    }

    // Every universal kind takes this branch: the callers expect the universal target of
    // AktScheibenIndex to be listed and drawn after a choice.
    if (IstUniversal(DefGanz(AktScheibe.ScheibenArt))) {
        if (Neuaufbau != 1) {
            Scheibe().SetUniversalTargetLbxScheibe(AktScheibenIndex, 0);
        } else {
            Scheibe().SetUniversalTargetLbxScheibe(AktScheibenIndex, 1);
            Scheibe().UniversalTarget_darstellen(true);
            ZoomIndex = static_cast<int16_t>(ZoomIndex - 1);
            AutoZoomBerechnen(-1);
        }
    } else {
        Scheibe().Scheiben_Aufbau();
    }
}

uint32_t FarbCode(uint8_t Farbe)
{
    switch (Farbe) {
    case 1: return 0xFF0000u;   // blue
    case 2: return 0x00FFFFu;   // yellow
    case 3: return 0x000000u;   // black
    case 4: return 0xFFFFFFu;   // white
    case 5: return 0x00FF00u;   // green
    default: return 0x0000FFu;  // red, also for 0
    }
}

void MenuTastenSperren()
{
    MenuForm& m = Menu();
    if (m.LadeAlteDaten)
        m.LadeAlteDaten->setEnabled(false);
    if (m.ProgrammAuswahl)
        m.ProgrammAuswahl->setEnabled(ProgrammGesperrt == 0 && DefGanz(AktScheibe.ScheibenArt) == 4);
}

void MenuTastenFreigeben()
{
    MenuForm& m = Menu();
    if (m.LadeAlteDaten)
        m.LadeAlteDaten->setEnabled(true);
    if (m.ProgrammAuswahl)
        m.ProgrammAuswahl->setEnabled(true);
}

void ProgrammFreigeben()
{
    MenuTastenFreigeben();
    ProgrammGesperrt = 0;
}

} // namespace rux
