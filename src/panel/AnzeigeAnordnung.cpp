/*
 * Computes position, size and font of the panel's controls in twips, working on a table indexed by
 * element and touching no window. MasseBerechnen turns the panel's size into margins and usable
 * area; Anordnen then places the league controls in modes 1 and 2, or scales the standard set from
 * the form definition in modes 0, 3 and 4. The league arrangement reads the logo's rectangle from
 * the table, so LogoPlatzieren has to run before it with the same inputs. Controls inside a frame
 * are placed relative to that frame, not to the panel.
 */
#include "panel/AnzeigeAnordnung.h"

#include <cmath>

namespace rux::anzeige {

namespace {

// Indexed by the value of E, so the order must be that of the enumeration; a name left out would
// shift those after it and leave a null pointer at the end.
constexpr const char* Namen[ElementZahl] = {
    "Aktueller_Schuss", "Rahmen_Nummer", "Nummer", "Rahmen_Ringe", "Ringe",
    "Ergebnis_Rahmen",
    "Schild_Nummern", "Tabelle_Nummern", "Schild_Ringe", "Tabelle_Ringe", "Schild_Lage", "Tabelle_Lage",
    "Schild_Zeit", "Tabelle_Zeit",
    "Schild_TabNr", "Tab_Nr", "Schild_TabRg", "Tab_Rg", "Schild_TabLg", "Tab_Lg", "Schild_TabZt", "Tab_Zt",
    "Schild_SrNr", "Tab_SrNr", "Schild_Erg", "Tab_Erg",
    "Gesamt_Ergebnis", "Rahmen_Anzahl", "Anzahl", "Rahmen_Summe", "Summe", "Rahmen_Rang", "Rang",
    "Rahmen_DurchSchnitt", "DurchSchnitt",
    "Rahmen_LSchuss", "LSchuss", "Rahmen_LTeiler", "LTeiler",
    "Treffer_Liste", "Serien_Liste", "Rahmen_Gesamt", "Schild_Gesamt", "RangAnzeige", "Bild_Firma",
    "fraBisley",
};

Anordnung FormDefinitionBauen()
{
    Anordnung a;
    // Font 8.25 and not bold unless given. Left and top count from the surrounding frame: Nummer
    // at 120, 240 lies inside Rahmen_Nummer, which lies inside Aktueller_Schuss.
    auto s = [&a](E x, double l, double t, double w, double h, double font = 8.25, bool fett = false) {
        a[x] = {l, t, w, h, font, fett};
    };
    constexpr double wert = 20.25;  // the value labels
    s(E::Aktueller_Schuss, 120, 120, 3015, 1215);
    s(E::Rahmen_Nummer, 120, 240, 1095, 855);
    s(E::Nummer, 120, 240, 855, 540, wert);
    s(E::Rahmen_Ringe, 1320, 240, 1575, 855);
    s(E::Ringe, 120, 240, 1335, 540, wert);
    s(E::Ergebnis_Rahmen, 120, 1320, 3015, 3015);
    s(E::Schild_Nummern, 120, 240, 735, 375, 12, true);
    s(E::Tabelle_Nummern, 120, 600, 735, 2310, 9);
    s(E::Schild_Ringe, 1080, 240, 975, 375, 12, true);
    s(E::Tabelle_Ringe, 1080, 600, 855, 2310, 9);
    s(E::Schild_Lage, 2160, 240, 615, 375, 12, true);
    s(E::Tabelle_Lage, 2160, 600, 615, 2310, 9.75);
    // Same rectangle as the direction heading: only one of the two columns is shown at a time,
    // here and in the series view.
    s(E::Schild_Zeit, 2160, 240, 615, 375, 12, true);
    s(E::Tabelle_Zeit, 2160, 600, 615, 2310, 9);
    s(E::Schild_TabNr, 120, 240, 495, 375, 12, true);
    s(E::Tab_Nr, 120, 600, 375, 2310, 9);
    s(E::Schild_TabRg, 600, 240, 615, 375, 12, true);
    s(E::Tab_Rg, 600, 600, 495, 2310, 9);
    s(E::Schild_TabLg, 1200, 240, 375, 375, 12, true);
    s(E::Tab_Lg, 1200, 600, 495, 2310, 9.75);
    s(E::Schild_TabZt, 1200, 240, 375, 375, 12, true);
    // Starts lower than its neighbours, 2085 against 2310; the standard pass gives it the height
    // of Tab_Nr.
    s(E::Tab_Zt, 1200, 600, 495, 2085, 9);
    s(E::Schild_SrNr, 1800, 240, 375, 375, 12, true);
    s(E::Tab_SrNr, 1800, 600, 375, 2310, 9);
    s(E::Schild_Erg, 2280, 240, 495, 375, 12, true);
    s(E::Tab_Erg, 2280, 600, 615, 2310, 9);
    s(E::Gesamt_Ergebnis, 120, 4320, 3015, 2055);
    s(E::Rahmen_Anzahl, 120, 240, 975, 855);
    s(E::Anzahl, 120, 240, 765, 540, wert);
    s(E::Rahmen_Summe, 1200, 240, 1695, 855);
    s(E::Summe, 120, 240, 1455, 540, wert);
    s(E::Rahmen_Rang, 120, 1080, 975, 855);
    s(E::Rang, 120, 240, 765, 540, wert);
    s(E::Rahmen_DurchSchnitt, 1200, 1080, 1695, 855);
    s(E::DurchSchnitt, 120, 240, 1455, 540, wert);
    s(E::Rahmen_LSchuss, 3240, 4800, 975, 855);
    s(E::LSchuss, 120, 240, 735, 495, 8.25, true);
    s(E::Rahmen_LTeiler, 3240, 6360, 975, 855);
    s(E::LTeiler, 120, 240, 735, 495, 8.25, true);
    s(E::Treffer_Liste, 3240, 480, 855, 765, 15.75, true);
    s(E::Serien_Liste, 3240, 1560, 855, 780, 15.75, true);
    s(E::Rahmen_Gesamt, 3240, 2520, 855, 855, 9.75);
    s(E::Schild_Gesamt, 120, 240, 615, 495, 15.75, true);
    s(E::RangAnzeige, 3255, 4320, 945, 720, 15.75, true);
    s(E::Bild_Firma, 3240, 3720, 4410, 675);
    s(E::fraBisley, 1680, 120, 1935, 6855);
    return a;
}

// The controls of the standard set that the standard pass sets; each pass starts them
// from the form definition.
constexpr E StandardSatz[] = {
    E::Aktueller_Schuss, E::Rahmen_Nummer, E::Nummer, E::Rahmen_Ringe, E::Ringe, E::Ergebnis_Rahmen,
    E::Schild_Nummern, E::Tabelle_Nummern, E::Schild_Ringe, E::Tabelle_Ringe, E::Schild_Lage,
    E::Tabelle_Lage, E::Schild_Zeit, E::Tabelle_Zeit, E::Schild_TabNr, E::Tab_Nr, E::Schild_TabRg,
    E::Tab_Rg, E::Schild_TabLg, E::Tab_Lg, E::Schild_TabZt, E::Tab_Zt, E::Schild_SrNr, E::Tab_SrNr,
    E::Schild_Erg, E::Tab_Erg, E::Gesamt_Ergebnis, E::Rahmen_Anzahl, E::Anzahl, E::Rahmen_Summe,
    E::Summe, E::Rahmen_Rang, E::Rang, E::Rahmen_DurchSchnitt, E::DurchSchnitt,
};

// The edge counts in the coordinates of the frame around x, so it may only place controls of that
// same frame.
double Rechts(const Element& x)
{
    return x.Left + x.Width;
}

double Unten(const Element& x)
{
    return x.Top + x.Height;
}

// Scales the design to the usable area. A design width w becomes Wi * w / 3015, and the three main
// frames share the height as 1215 + 3015 + 2055 = 6285 parts. Later controls read the sizes of
// earlier ones, so the order of the blocks matters. fall800 chooses the smaller list font and bold
// type.
void StandardPass(const Masse& g, bool fall800, Anordnung& a)
{
    const Anordnung& fd = FormDefinition();
    // Starting from the design each time keeps a second pass from scaling values that are already
    // scaled, and takes back the bold type of an earlier fall800 pass.
    for (E x : StandardSatz)
        a[x] = fd[x];
    const double Wi = g.Wi, Hi = g.Hi;

    // Current shot and the result frame.
    Element& as = a[E::Aktueller_Schuss];
    as.Width = Wi;
    // An area 12570 high, twice the design, gives 2430 here, then 2070 for Rahmen_Nummer and 1590
    // for the number in it.
    as.Height = Hi * 1215 / 6285;
    as.Schrift = fd[E::Aktueller_Schuss].Schrift * 1.3;
    a[E::Gesamt_Ergebnis].Width = Wi;

    Element& rn = a[E::Rahmen_Nummer];
    rn.Width = Wi * 1095 / 3015;
    rn.Height = as.Height - 360;
    rn.Schrift = as.Schrift;

    Element& nr = a[E::Nummer];
    // Font size per twip of label height, 20.25 / 540 = 0.0375, so a label 1590 high gets a font
    // of about 59.6.
    const double wertVerhaeltnis = fd[E::Nummer].Schrift / fd[E::Nummer].Height;
    nr.Width = rn.Width - 240;
    nr.Height = rn.Height - 480;
    // Lower than the design's 240, as the frame titles are now 1.3 times as large. With 480 taken
    // off the height, 120 twips remain below the label.
    nr.Top = 360;
    nr.Schrift = nr.Height * wertVerhaeltnis;

    Element& rr = a[E::Rahmen_Ringe];
    rr.Left = rn.Left + rn.Width + as.Left;
    rr.Width = Wi * 1575 / 3015;
    rr.Height = rn.Height;
    rr.Schrift = rn.Schrift;

    Element& ri = a[E::Ringe];
    ri.Top = nr.Top;
    ri.Width = rr.Width - 240;
    ri.Height = nr.Height;
    ri.Schrift = nr.Schrift;

    Element& er = a[E::Ergebnis_Rahmen];
    er.Top = Unten(as);
    er.Width = as.Width;
    er.Height = Hi * 3015 / 6285;
    er.Schrift = as.Schrift;

    // The lists inside the result frame: series view, then the full list.
    Element& tnr = a[E::Tab_Nr];
    tnr.Schrift = fall800 ? 1.5 * 9 : 2 * 9;
    if (fall800) {
        tnr.Height = er.Height - 600 / 1.5;
        tnr.Top = 600 - 50;
    } else {
        // Top still holds the design's 600, so the list reaches exactly to the lower edge of the
        // frame.
        tnr.Height = er.Height - tnr.Top;
    }
    for (E x : {E::Tab_Rg, E::Tab_Lg, E::Tab_SrNr, E::Tab_Erg, E::Tab_Zt}) {
        a[x].Top = tnr.Top;
        a[x].Height = tnr.Height;
        a[x].Schrift = tnr.Schrift;
    }
    // The direction column is one point smaller than the others, 17 against 18, except in the 800
    // case, where all have 13.5.
    a[E::Tab_Lg].Schrift = fall800 ? tnr.Schrift : tnr.Schrift - 1;
    if (fall800) {
        for (E x : {E::Nummer, E::Ringe, E::Anzahl, E::Summe, E::Rang, E::DurchSchnitt, E::Tab_Nr, E::Tab_Rg,
                    E::Tab_Lg, E::Tab_SrNr, E::Tab_Erg, E::Tab_Zt})
            a[x].Fett = true;
    }

    // 105 twips, the design's distance from the number to the value column. It stays fixed while
    // the widths grow, and each column starts from the right edge of the one before, so they must
    // be set from left to right.
    constexpr double luecke = 600 - 120 - 375;  // between the series-view columns
    tnr.Width = Wi * 375 / 3015;
    Element& trg = a[E::Tab_Rg];
    trg.Width = Wi * 495 / 3015;
    trg.Left = Rechts(tnr) + luecke;
    Element& tlg = a[E::Tab_Lg];
    tlg.Width = Wi * 495 / 3015;
    tlg.Left = Rechts(trg) + luecke;
    Element& tzt = a[E::Tab_Zt];
    tzt.Width = tlg.Width;
    // The time column lies over the direction column, in the series view as in the full list
    // below.
    tzt.Left = tlg.Left;
    Element& tsr = a[E::Tab_SrNr];
    tsr.Width = Wi * 375 / 3015;
    tsr.Left = Rechts(tlg) + luecke;
    Element& ter = a[E::Tab_Erg];
    ter.Width = Wi * 615 / 3015;
    ter.Left = Rechts(tsr) + luecke;

    const std::pair<E, E> kopf[] = {{E::Schild_TabNr, E::Tab_Nr}, {E::Schild_TabRg, E::Tab_Rg},
                                    {E::Schild_TabLg, E::Tab_Lg}, {E::Schild_TabZt, E::Tab_Zt},
                                    {E::Schild_SrNr, E::Tab_SrNr}, {E::Schild_Erg, E::Tab_Erg}};
    // Headings take their left edge from the finished lists, so this loop must follow the column
    // placement. Their width, height and font stay those of the design.
    for (const auto& [schild, liste] : kopf) {
        a[schild].Left = a[liste].Left;
        a[schild].Top = a[E::Schild_TabNr].Top;
    }

    // 345: the form definition's gap before the ring column, taken before widths change.
    constexpr double abstand = 1080 - 735;
    // Copies font, height and top only. Width and left differ for each full list and are set after
    // the call, and bold type is not passed on. The series lists must be finished first.
    auto wie = [&a](E ziel, E quelle) {
        a[ziel].Schrift = a[quelle].Schrift;
        a[ziel].Height = a[quelle].Height;
        a[ziel].Top = a[quelle].Top;
    };
    Element& tn = a[E::Tabelle_Nummern];
    wie(E::Tabelle_Nummern, E::Tab_Nr);
    tn.Width = er.Width * 735 / 3015;
    Element& tr = a[E::Tabelle_Ringe];
    wie(E::Tabelle_Ringe, E::Tab_Rg);
    tr.Width = er.Width * 855 / 3015;
    // Counted from the column's width, as in the design, where 345 + 735 gives 1080; at twice the
    // width it is 345 + 1470 = 1815.
    tr.Left = abstand + tn.Width;
    Element& tl = a[E::Tabelle_Lage];
    wie(E::Tabelle_Lage, E::Tab_Lg);
    tl.Width = er.Width * 615 / 3015;
    tl.Left = abstand + Rechts(tr);
    Element& tz = a[E::Tabelle_Zeit];
    wie(E::Tabelle_Zeit, E::Tab_Zt);
    tz.Width = tl.Width;
    tz.Left = tl.Left;
    a[E::Schild_Ringe].Left = tr.Left;
    a[E::Schild_Lage].Left = tl.Left;
    a[E::Schild_Zeit].Left = tz.Left;

    // Totals.
    Element& ge = a[E::Gesamt_Ergebnis];
    ge.Top = Unten(er);
    ge.Height = Hi * 2055 / 6285;
    ge.Schrift = as.Schrift;

    Element& ra = a[E::Rahmen_Anzahl];
    ra.Width = Wi * 975 / 3015;
    // Each row of small frames keeps its share of the total frame, 855 of 2055: a frame 4110 high
    // gives 1710.
    ra.Height = ge.Height * fd[E::Rahmen_Anzahl].Height / fd[E::Gesamt_Ergebnis].Height;
    ra.Schrift = as.Schrift;
    Element& an = a[E::Anzahl];
    an.Width = ra.Width - 240;
    // The label keeps its design top of 240, so 360 less than the frame leaves 120 twips below it.
    an.Height = ra.Height - 360;
    an.Schrift = nr.Schrift;

    Element& rs = a[E::Rahmen_Summe];
    // The gap between the two columns is the left margin of the current-shot frame. The remaining
    // total frames are derived from this one and the count frame.
    rs.Left = ra.Left + ra.Width + as.Left;
    rs.Top = ra.Top;
    rs.Width = Wi * 1695 / 3015;
    rs.Height = ra.Height;
    rs.Schrift = ra.Schrift;
    Element& su = a[E::Summe];
    su.Top = an.Top;
    su.Width = rs.Width - 240;
    su.Height = an.Height;
    su.Schrift = an.Schrift;

    Element& rg = a[E::Rahmen_Rang];
    // The second row starts where the first ends, without a gap: with a frame height of 1710 at
    // 240 + 1710 = 1950.
    rg.Top = Unten(ra);
    rg.Width = ra.Width;
    rg.Height = ra.Height;
    rg.Schrift = ra.Schrift;
    Element& rang = a[E::Rang];
    rang.Width = an.Width;
    rang.Height = an.Height;
    rang.Schrift = an.Schrift;

    Element& rd = a[E::Rahmen_DurchSchnitt];
    rd.Left = rs.Left;
    rd.Top = rg.Top;
    rd.Width = rs.Width;
    rd.Height = rs.Height;
    rd.Schrift = rs.Schrift;
    Element& ds = a[E::DurchSchnitt];
    ds.Top = rang.Top;
    ds.Width = su.Width;
    ds.Height = su.Height;
    ds.Schrift = su.Schrift;
}

// The last-shot frames over the current-shot frame and below it.
void LetzterSchussPlatzieren(Anordnung& a)
{
    const Element& as = a[E::Aktueller_Schuss];
    const Element& rn = a[E::Rahmen_Nummer];
    Element& rls = a[E::Rahmen_LSchuss];
    // Covers the current-shot frame exactly, so that frame must have its final size before this
    // runs.
    rls.Left = as.Left;
    rls.Top = as.Top;
    rls.Width = as.Width;
    rls.Height = as.Height;
    Element& ls = a[E::LSchuss];
    ls.Left = rn.Left;
    ls.Top = rn.Top;
    ls.Width = rls.Width - 2 * rn.Left;
    ls.Height = rn.Height;
    // The font grows with the label: a height of 2070 gives 2070 * 170 / 4455, about 79.
    ls.Schrift = ls.Height * 170 / 4455;
    Element& rlt = a[E::Rahmen_LTeiler];
    rlt.Left = rls.Left;
    rlt.Top = Unten(rls);
    rlt.Width = rls.Width;
    rlt.Height = rls.Height;
    Element& lt = a[E::LTeiler];
    lt.Left = rn.Left;
    lt.Top = rn.Top;
    lt.Width = rls.Width - 2 * ls.Left;
    // Same height as the label above, so both numbers come out in the same font.
    lt.Height = rn.Height;
    lt.Schrift = ls.Height * 170 / 4455;
}

// Two columns of width Wh, starting at 2m and at Wh + 4m, with one margin left on the right. With
// Fw 9600, m is 192 and Wh 4320: the columns run from 384 to 4704 and from 5088 to 9408.
void LigaPass(const Masse& g, Anordnung& a)
{
    const double m = g.m, Wh = g.Wh;
    const Element& logo = a[E::Bild_Firma];
    // What the logo leaves of the usable height; a logo not yet placed would give lists of the
    // wrong height.
    const double Hl = Naechste(g.Hi - logo.Height);

    Element& tl = a[E::Treffer_Liste];
    tl.Left = 2 * m;
    tl.Top = m;
    tl.Width = Wh;
    tl.Height = Hl;
    tl.Schrift = tl.Height * 16 / 4455;
    Element& sl = a[E::Serien_Liste];
    sl.Left = Wh + 4 * m;
    sl.Top = m;
    sl.Width = Wh;
    sl.Height = Hl / 4 * 3;
    sl.Schrift = tl.Schrift;
    Element& rg = a[E::Rahmen_Gesamt];
    rg.Left = sl.Left;
    // The total box fills the last quarter less the gap of 2m, so it ends level with the shot
    // list. With Hl 4347 and m 192 both end at 4539.
    rg.Top = Unten(sl) + 2 * m;
    rg.Width = Wh;
    rg.Height = Hl / 4 - 2 * m;
    Element& sg = a[E::Schild_Gesamt];
    // Sizes inside the box are percentages of the box, since its height varies with the logo and
    // the margins.
    sg.Left = rg.Width / 100 * 4;
    sg.Top = rg.Height / 100 * 25;
    sg.Width = rg.Width / 100 * 94;
    sg.Height = rg.Height / 100 * 65;
    sg.Schrift = 1.5 * tl.Schrift;
    Element& badge = a[E::RangAnzeige];
    // The badge takes the logo's rectangle, so it covers the logo while visible.
    badge.Left = logo.Left;
    badge.Top = logo.Top;
    badge.Width = logo.Width;
    badge.Height = logo.Height;
    badge.Fett = true;
    badge.Schrift = 1.5 * sg.Schrift;

    Element& rls = a[E::Rahmen_LSchuss];
    rls.Left = tl.Left;
    rls.Top = tl.Top;
    // Spans both columns: 2 * 4320 + 2 * 192 = 9024 from 384 on, up to the right edge of the
    // series list. While shown, the frame lies over the lists.
    rls.Width = 2 * tl.Width + 2 * m;
    rls.Height = 1.2 * tl.Width + 2 * m;
    Element& ls = a[E::LSchuss];
    ls.Left = m;
    ls.Top = 4 * m;
    ls.Width = 2 * Wh;
    ls.Height = 1.2 * Wh - 4 * m;
    ls.Schrift = ls.Height * 170 / 4455;
    Element& rlt = a[E::Rahmen_LTeiler];
    rlt.Left = tl.Left;
    rlt.Top = tl.Top + rls.Height;
    rlt.Width = 2 * tl.Width + 2 * m;
    rlt.Height = (1.2 * tl.Width + 2 * m) / 1.8;
    Element& lt = a[E::LTeiler];
    lt.Left = m;
    lt.Top = 4 * m;
    lt.Width = 2 * Wh;
    // Half the height of the shot label, which also halves the font derived from it; the frame
    // around it is lower by the factor 1.8.
    lt.Height = (1.2 * Wh - 4 * m) / 2;
    lt.Schrift = lt.Height * 170 / 4455;
}

} // namespace

const char* Steuerelementname(E e)
{
    const int i = static_cast<int>(e);
    // An id outside the table gives an empty name, not a null pointer, so the result can be used
    // as a string without a test.
    return (i >= 0 && i < ElementZahl) ? Namen[i] : "";
}

const Anordnung& FormDefinition()
{
    // Built at the first call and shared from then on; callers copy from it and cannot change it.
    static const Anordnung a = FormDefinitionBauen();
    return a;
}

double Naechste(double x)
{
    return std::nearbyint(x);  // the default rounding mode rounds a half to even
}

Masse MasseBerechnen(const Eingaben& in)
{
    Masse g;
    // Two percent of the width, used for the vertical margins too: 9600 gives 192, and with a
    // height of 7200 the usable area is 9216 by 6816.
    g.m = Naechste(in.Fw / 100 * 2);
    g.Wi = Naechste(in.Fw - 2 * g.m);
    g.Hi = Naechste(in.Fh - 2 * g.m);
    // Rounded down, so that two columns and five margins never exceed the panel's width.
    g.Wh = std::floor((in.Fw - 5 * g.m) / 2);
    // The working width in pixels: 12000 twips at 15 give 800. Without a usable scale it is 0,
    // which meets neither width test in Anordnen.
    g.P = in.TwipsProPixel > 0 ? Naechste(in.ArbeitsBreite / in.TwipsProPixel) : 0;
    return g;
}

Satz SatzWaehlen(int Modus, int Ergebnis)
{
    Satz s;
    const bool liga = Modus == 1 || Modus == 2;
    // With Ergebnis other than 1 neither set is chosen; the logo depends on the mode alone and
    // stays in the league modes.
    s.Standard = !liga && Ergebnis == 1;
    s.Liga = liga && Ergebnis == 1;
    s.Logo = liga;
    return s;
}

void LogoPlatzieren(const Eingaben& in, Anordnung& a)
{
    // In other modes the logo keeps the rectangle it had.
    if (in.Modus != 1 && in.Modus != 2)
        return;
    Element& logo = a[E::Bild_Firma];
    logo.Width = in.Fw / 100 * 90;
    logo.Height = logo.Width / 3.5;
    // Leaves a twentieth of the logo's height free below it. For 9600 by 7200 the logo is 8640
    // wide and about 2469 high, and its top is at 4608.
    logo.Top = in.Fh - 1.05 * logo.Height;
    logo.Left = in.Fw / 100 * 5;
}

// True only when the standard set was scaled anew; false does not mean the table is unchanged, as
// the league and last-shot controls may have been placed.
bool Anordnen(const Eingaben& in, Anordnung& a)
{
    const Masse g = MasseBerechnen(in);
    if (in.Modus == 1 || in.Modus == 2) {
        LigaPass(g, a);
        return false;
    }
    // An unknown mode leaves the whole table as it was, the last-shot frames included.
    if (in.Modus != 0 && in.Modus != 3 && in.Modus != 4)
        return false;
    bool lief = false;
    // The exact comparison works because the pass stores Wi itself as this width, so an equal
    // value means the set already has it. Scaling also needs a working width above 800 pixels or
    // ErgebnisAnzGross set.
    if (a[E::Aktueller_Schuss].Width != g.Wi && (g.P > 800 || in.ErgebnisAnzGross != 0)) {
        StandardPass(g, g.P == 800 && in.ErgebnisAnzGross != 0, a);
        lief = true;
    }
    // Runs even when the scaling was skipped: after a league mode these frames still lie where
    // LigaPass put them.
    LetzterSchussPlatzieren(a);
    return lief;
}

} // namespace rux::anzeige
