#include "shots/Tabellen.h"

#include "config/Definitionen.h"
#include "config/Einstellungen.h"
#include "config/Hinweis.h"
#include "config/Ablauf.h"
#include "lang/Sprache.h"
#include "config/Netzwerk.h"
#include "panel/Anzeige.h"
#include "platform/vb.h"
#include "print/ZahlFormatieren.h"
#include "shots/AutoZoom.h"
#include "shots/Menu.h"
#include "shots/ProbeMatch.h"
#include "config/SchussDaten.h"
#include "target/Scheibe.h"

#include <algorithm>
#include <array>
#include <bit>
#include <vector>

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

// ---- what the rows of the full list were built from ------------------------------------------
//
// After a hit the full list gains one row, and under best-shot scoring a few earlier rows
// change their mark; rebuilding all 150 rows for that costs more than the rest of the hit.
// So the list remembers what each of its rows was made from, and the refresh after a hit
// rebuilds only the rows whose sources differ. A row is a function of its shot's own fields
// and of the few settings in ListenArt: when the settings are the same and the panel still
// shows exactly the rows written last, every row whose shot fields are unchanged is the row
// a full rebuild would write. Anything else (the panel emptied or filled by someone else,
// another number format or filter) takes the full rebuild.

// What every row depends on besides the fields of its own shot.
struct ListenArt {
    char16_t trenner = 0;        // the system's decimal separator
    bool besten = false;         // best-shot marks
    bool zweiScheiben = false;   // target tags of a two-target programme
    int16_t filter = 0;          // ScheibenFilter
    int16_t aktScheibe = 0;      // AktScheibenIndex
    // What the panel's value format (AnzeigeForm::TrefferAnzeigeFormat) reads.
    uint8_t issfZehntel = 0;
    uint8_t zehntelAnzeige = 0;
    int32_t wertung = 0;
    bool probe = false;

    bool operator==(const ListenArt&) const = default;
};

ListenArt ListenArtJetzt()
{
    ListenArt l;
    l.trenner = vb::DecimalSeparator().unicode();
    l.besten = AktWettbewerb.BestenWertung > 0;
    l.zweiScheiben = !DefText(AktWettbewerb.DateiScheibe2).isEmpty();
    l.filter = ScheibenFilter;
    l.aktScheibe = AktScheibenIndex;
    l.issfZehntel = LinienEinstellungen.ISSFZehntel;
    l.zehntelAnzeige = LinienEinstellungen.ZehntelAnzeige;
    l.wertung = DefGanz(AktWettbewerb.Wertung);
    l.probe = DefWahr(AktScheibe.Probe);
    return l;
}

// The row of shot i under the settings art.
Zeile ZeileVon(const AnzeigeForm& a, const ListenArt& art, int i)
{
    const SchussDaten& d = AktDaten;
    Zeile z;
    z.Nummer = ZahlFormatieren(d.SchussNr[i], 1, 0, 1);
    QString marke;
    if (art.besten && Gewertet[i] == 1)
        marke = QStringLiteral("X");
    QString kennung;
    if (art.zweiScheiben)
        kennung = d.Kennung[i].trimmed();
    z.Lage = d.Lage[i] + kennung + marke;
    z.Zeit = vb::CStr(d.RelativeZeit[i]);
    z.Ringe = a.TrefferAnzeigeFormat(d.Ringwert[i]);
    return z;
}

uint32_t Bits(float v)
{
    // Bit for bit: 0 and -0 are different texts.
    return std::bit_cast<uint32_t>(v);
}

// The fields of one shot that its row is made from.
struct ZeilenQuelle {
    int schuss = -1;
    uint32_t nummer = 0;
    uint32_t ringwert = 0;
    uint32_t zeit = 0;
    uint8_t gewertet = 0;
    QString lage;
    QString kennung;
};

ZeilenQuelle QuelleVon(int i)
{
    const SchussDaten& d = AktDaten;
    return {i, Bits(d.SchussNr[i]), Bits(d.Ringwert[i]), Bits(d.RelativeZeit[i]), Gewertet[i], d.Lage[i], d.Kennung[i]};
}

bool Unveraendert(const ZeilenQuelle& q, int i)
{
    const SchussDaten& d = AktDaten;
    return q.schuss == i && q.nummer == Bits(d.SchussNr[i]) && q.ringwert == Bits(d.Ringwert[i])
        && q.zeit == Bits(d.RelativeZeit[i]) && q.gewertet == Gewertet[i] && q.lage == d.Lage[i]
        && q.kennung == d.Kennung[i];
}

struct ListenStand {
    bool gueltig = false;
    ListenArt art;
    std::vector<ZeilenQuelle> quellen;                    // per row
    std::array<int16_t, SchussDaten::Elemente> zeileVon{};  // row of shot i, -1 not listed
    // The four lists as written last (shared with the panel's lists while nobody changes
    // them, so comparing them costs nothing).
    QStringList nummern, ringe, lage, zeit;
};

ListenStand& Stand()
{
    static ListenStand s;
    return s;
}

// The panel still shows the rows written last, under the same settings.
bool StandPasst(const AnzeigeForm& a, const ListenArt& art)
{
    const ListenStand& s = Stand();
    return s.gueltig && s.art == art && a.Tabelle_Nummern.Zeilen == s.nummern && a.Tabelle_Ringe.Zeilen == s.ringe
        && a.Tabelle_Lage.Zeilen == s.lage && a.Tabelle_Zeit.Zeilen == s.zeit;
}

// Lets go of the copies before the panel's lists are changed, so changing them copies
// nothing.
void StandLoesen()
{
    ListenStand& s = Stand();
    s.gueltig = false;
    s.nummern = {};
    s.ringe = {};
    s.lage = {};
    s.zeit = {};
}

void StandMerken(const AnzeigeForm& a, const ListenArt& art)
{
    ListenStand& s = Stand();
    s.art = art;
    s.nummern = a.Tabelle_Nummern.Zeilen;
    s.ringe = a.Tabelle_Ringe.Zeilen;
    s.lage = a.Tabelle_Lage.Zeilen;
    s.zeit = a.Tabelle_Zeit.Zeilen;
    s.gueltig = true;
}

void ZeileSetzen(ListenFeld& l, qsizetype p, const QString& text)
{
    if (p < l.Zeilen.size())
        l.Zeilen[p] = text;
    else
        l.Zeilen.append(text);
}

// The full list brought up to AktDaten: only the rows whose shot fields changed are made
// again; the result is row for row what TabellenFuellen writes.
void TabellenNachfuehren()
{
    AnzeigeForm& a = Anzeige();
    const ListenArt art = ListenArtJetzt();
    if (!StandPasst(a, art)) {
        TabellenFuellen();
        return;
    }
    StandLoesen();
    ListenStand& s = Stand();
    s.zeileVon.fill(-1);
    const int letzter = AktDaten.LetzterIndex();
    qsizetype p = 0;
    for (int i = 0; i <= letzter; ++i) {
        if (!SchussGelistet(i))
            continue;
        s.zeileVon[i] = static_cast<int16_t>(p);
        if (p < static_cast<qsizetype>(s.quellen.size()) && Unveraendert(s.quellen[p], i)) {
            ++p;
            continue;
        }
        const Zeile z = ZeileVon(a, art, i);
        ZeileSetzen(a.Tabelle_Nummern, p, z.Nummer);
        ZeileSetzen(a.Tabelle_Lage, p, z.Lage);
        ZeileSetzen(a.Tabelle_Zeit, p, z.Zeit);
        ZeileSetzen(a.Tabelle_Ringe, p, z.Ringe);
        if (p < static_cast<qsizetype>(s.quellen.size()))
            s.quellen[p] = QuelleVon(i);
        else
            s.quellen.push_back(QuelleVon(i));
        ++p;
    }
    for (ListenFeld* l : {&a.Tabelle_Nummern, &a.Tabelle_Ringe, &a.Tabelle_Lage, &a.Tabelle_Zeit}) {
        if (l->Zeilen.size() > p)
            l->Zeilen.resize(p);
        l->ListIndex = -1;  // as emptied and refilled
    }
    s.quellen.resize(static_cast<std::size_t>(p));
    StandMerken(a, art);
}

// Row r of the series view: the full list's row of shot r when the list holds it made from
// the same fields, else made anew.
Zeile SerienZeile(const AnzeigeForm& a, const ListenArt& art, bool standGilt, int r)
{
    if (standGilt) {
        const ListenStand& s = Stand();
        const int p = s.zeileVon[r];
        if (p >= 0 && p < static_cast<int>(s.quellen.size()) && Unveraendert(s.quellen[p], r))
            return {s.nummern[p], s.ringe[p], s.lage[p], s.zeit[p]};
    }
    return ZeileVon(a, art, r);
}

// The text of a series number or sum, kept per series: the series view is refilled after
// every hit, and the same value in the same number format is the same text.
struct GemerkterText {
    bool da = false;
    uint32_t bits = 0;
    char16_t trenner = 0;
    QString text;
};

const QString& SerienText(GemerkterText& g, float v)
{
    const uint32_t b = Bits(v);
    const char16_t t = vb::DecimalSeparator().unicode();
    if (!g.da || g.bits != b || g.trenner != t)
        g = {true, b, t, vb::CStr(v)};
    return g.text;
}

std::array<GemerkterText, SchussDaten::Elemente>& SerienNrTexte()
{
    static std::array<GemerkterText, SchussDaten::Elemente> t;
    return t;
}

std::array<GemerkterText, SchussDaten::Elemente>& SerienSummenTexte()
{
    static std::array<GemerkterText, SchussDaten::Elemente> t;
    return t;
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
    const ListenArt art = ListenArtJetzt();
    StandLoesen();
    ListenStand& s = Stand();
    s.quellen.clear();
    s.zeileVon.fill(-1);
    a.Tabelle_Nummern.Clear();
    a.Tabelle_Ringe.Clear();
    a.Tabelle_Lage.Clear();
    a.Tabelle_Zeit.Clear();
    const int letzter = AktDaten.LetzterIndex();
    for (int i = 0; i <= letzter; ++i) {
        if (!SchussGelistet(i))
            continue;
        const Zeile z = ZeileVon(a, art, i);
        s.zeileVon[i] = static_cast<int16_t>(s.quellen.size());
        s.quellen.push_back(QuelleVon(i));
        a.Tabelle_Nummern.AddItem(z.Nummer);
        a.Tabelle_Lage.AddItem(z.Lage);
        a.Tabelle_Zeit.AddItem(z.Zeit);
        a.Tabelle_Ringe.AddItem(z.Ringe);
    }
    StandMerken(a, art);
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
                a.Treffer_Liste.AddItem(Sprache.Anzeige.Treffer_Liste);
                a.Serien_Liste.Clear();
                a.Serien_Liste.AddItem(Sprache.Anzeige.Serien_Liste);
            } else if (modus == 4) {
                // The shown series replaces the list: appended on every refresh it would
                // repeat the series after each hit.
                a.Treffer_Liste.Clear();
            }

            // Rows built from the record itself, under the same target filter as the
            // full list, so each row is the shot it names.
            const ListenArt art = ListenArtJetzt();
            const bool standGilt = StandPasst(a, art);
            for (int r = std::max(von, 0); r <= bis; ++r) {
                if (!SchussGelistet(r))
                    continue;
                const Zeile z = SerienZeile(a, art, standGilt, r);
                a.Tab_Nr.AddItem(z.Nummer);
                a.Tab_Rg.AddItem(z.Ringe);
                a.Tab_Lg.AddItem(z.Lage);
                a.Tab_Zt.AddItem(z.Zeit);
                if (liga || modus == 4)
                    a.Treffer_Liste.AddItem(z.Ringe);
            }

            const int serien = Feld(d.SerienIndex, 0, SchussDaten::MaxIndex);
            auto& nrTexte = SerienNrTexte();
            auto& summenTexte = SerienSummenTexte();
            for (int s = 0; s <= serien; ++s) {
                a.Tab_SrNr.AddItem(SerienText(nrTexte[s], d.SerienNr[s]));
                const QString& summe = SerienText(summenTexte[s], d.SerienSumme[s]);
                a.Tab_Erg.AddItem(summe);
                if (liga)
                    a.Serien_Liste.AddItem(summe);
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

void AnzeigeTeilAktualisieren(int16_t NurAnzeige)
{
    AnzeigeForm& a = Anzeige();
    const SchussDaten& d = AktDaten;
    if (NurAnzeige == 0)
        TabellenNachfuehren();

    a.Tabelle_Nummern.Auswaehlen(a.Tabelle_Nummern.ListCount() - 1);
    a.Tabelle_Lage.Auswaehlen(a.Tabelle_Lage.ListCount() - 1);
    a.Tabelle_Ringe.Auswaehlen(a.Tabelle_Ringe.ListCount() - 1);

    // The newest shot and the mean exist only while the record holds a shot.
    if (!d.Leer()) {
        const int i = d.LetzterIndex();
        a.Nummer.Caption = vb::CStr(d.SchussNr[i]);
        a.Ringe.Caption = a.TrefferAnzeigeFormat(d.Ringwert[i]);
    }
    // The shown count stops at the programme's total in match. It shows that total, not
    // whatever the label held before: after a print that passed through the other record
    // the old text would be that record's count beside this record's sum.
    const double grenze = DefZahl(AktWettbewerb.GesamtSchussZahl) + 10.0 * WertungsVariante;
    if (ProbeAktiv() || d.Anzahl <= grenze)
        a.Anzahl.Caption = vb::CStr(d.Anzahl);
    else
        a.Anzahl.Caption = vb::CStr(grenze);
    a.Summe.Caption = vb::CStr(d.Summe);
    if (!d.Leer())
        a.DurchSchnitt.Caption = vb::CStr(d.Ringwert[d.SchussAnzahl()]);

    if (NurAnzeige != 0) {
        a.Abgleichen();
        return;
    }

    TabellenAnordnen();
}

void ScheibeAktualisieren()
{
    const int art = DefGanz(AktScheibe.ScheibenArt);
    if (LinienEinstellungen.AutoZoom == 1 && (art == 0 || art == 4 || art == 5 || IstUniversal(art)))
        AutoZoomBerechnen(0);
    else
        Scheibe().Scheiben_Aufbau();
}

void StartHinweisPruefen()
{
    if (WettkampfLaeuft == 0 && LinienEinstellungen.Modus == 0 && NetzOffline == 0
        && ProgrammGesperrt == -1)
        Hinweis().HinweisFenster(Sprache.Hinweis.HW_WettkNichtGestartet, 1, Sprache.Hinweis.HW_RUX, 2, 0);
}

void AnzeigeAktualisieren(int16_t NurAnzeige)
{
    AnzeigeTeilAktualisieren(NurAnzeige);
    if (NurAnzeige != 0)
        return;
    ScheibeAktualisieren();
    StartHinweisPruefen();
}

void ScheibeWaehlen(int16_t Auswahl, int16_t Neuaufbau)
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
            Scheibe().UniversalTarget_darstellen(-1);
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

void TabellenZuruecksetzen()
{
    ScheibenFilter = 0;
}

} // namespace rux
