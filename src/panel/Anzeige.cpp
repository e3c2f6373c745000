/*
 * Keeps the state of the results panel and answers its clicks: it changes list and label models
 * and then emits signals, on which a window can follow. The constructor fills two tables from
 * element id to model, and the load, the captions and the clicks work through them. A press on a
 * list sets its selection and goes to the handler for that group of lists, which aligns the
 * sibling lists, moves the marks in AktDaten and has the target redrawn. The layout is computed in
 * AnzeigeAnordnung on anordnung_, which carries over from one pass to the next. Settings,
 * competition and shot data are globals, read afresh at each call.
 */
#include "panel/Anzeige.h"

#include "config/Definitionen.h"
#include "config/Diagnose.h"
#include "config/Einstellungen.h"
#include "config/Layout.h"
#include "config/Netzwerk.h"
#include "config/SchussDaten.h"
#include "lang/Sprache.h"
#include "platform/Paths.h"
#include "platform/vb.h"
#include "print/ZahlFormatieren.h"
#include "shots/AutoZoom.h"
#include "shots/Ringwert.h"
#include "shots/Tabellen.h"
#include "target/Scheibe.h"

#include <QFile>
#include <algorithm>
#include <cmath>

namespace rux {

using anzeige::E;

namespace {

// The four ScheibenArt codes for which a press on the number heading goes on to ScheibeWaehlen;
// for other kinds that heading does nothing.
bool IstUniversal(int art)
{
    return art == 2000 || art == 2100 || art == 3000 || art == 3100;
}

// The frame captions and headers: the design's caption at load, the language text of
// section Anzeige once a language file was read. "Schild_Zeit" and "fraBisley" have no
// key and keep their design captions.
struct Beschriftung {
    E e;
    // A pointer to member, not a string: the text is read from Sprache at each call, so a language
    // loaded later takes effect with the next TexteSetzen.
    QString Texte_Anzeige::*text;
    const char* deutsch;
};
const Beschriftung Beschriftungen[] = {
    {E::Aktueller_Schuss, &Texte_Anzeige::Aktueller_Schuss, "Aktueller Schuss"},
    {E::Rahmen_Nummer, &Texte_Anzeige::Rahmen_Nummer, "Nummer"},
    {E::Rahmen_Ringe, &Texte_Anzeige::Rahmen_Ringe, "Ringe"},
    {E::Ergebnis_Rahmen, &Texte_Anzeige::Ergebnis_Rahmen, "Ergebnisse"},
    {E::Gesamt_Ergebnis, &Texte_Anzeige::Gesamt_Ergebnis, "GesamtErgebnis"},
    {E::Rahmen_Anzahl, &Texte_Anzeige::Rahmen_Anzahl, "Anzahl"},
    {E::Rahmen_Summe, &Texte_Anzeige::Rahmen_Summe, "RingSumme"},
    {E::Rahmen_Rang, &Texte_Anzeige::Rahmen_Rang, "Rang"},
    {E::Rahmen_DurchSchnitt, &Texte_Anzeige::Rahmen_Durchschnitt, "Durchschnitt"},
    {E::Rahmen_LSchuss, &Texte_Anzeige::Rahmen_LSchuss, "Letzter Schuss"},
    {E::Rahmen_LTeiler, &Texte_Anzeige::Rahmen_LTeiler, "Letzter Teiler"},
    {E::Rahmen_Gesamt, &Texte_Anzeige::Rahmen_Gesamt, "Gesamt"},
    {E::Schild_TabNr, &Texte_Anzeige::Schild_TabNr, "Nr."},
    {E::Schild_TabRg, &Texte_Anzeige::Schild_TabRg, "Rng."},
    {E::Schild_TabLg, &Texte_Anzeige::Schild_TabLg, "Lg."},
    {E::Schild_TabZt, &Texte_Anzeige::Schild_TabZt, "Zt."},
    {E::Schild_SrNr, &Texte_Anzeige::Schild_SrNr, "S."},
    {E::Schild_Erg, &Texte_Anzeige::Schild_Erg, "Erg."},
    {E::Schild_Ringe, &Texte_Anzeige::Schild_Ringe, "Ringe"},
    {E::Schild_Nummern, &Texte_Anzeige::Schild_Nummern, "Nr."},
    {E::Schild_Lage, &Texte_Anzeige::Schild_Lage, "Lage"},
    {E::Schild_Zeit, nullptr, "Zeit"},
    {E::fraBisley, nullptr, "Bisley Style"},
};

// The frames among the controls: only their visibility follows a model, their caption is
// the frame's title.
bool IstRahmen(E e)
{
    switch (e) {
    case E::fraBisley:
    case E::Aktueller_Schuss:
    case E::Rahmen_Nummer:
    case E::Rahmen_Ringe:
    case E::Ergebnis_Rahmen:
    case E::Gesamt_Ergebnis:
    case E::Rahmen_Anzahl:
    case E::Rahmen_Summe:
    case E::Rahmen_Rang:
    case E::Rahmen_DurchSchnitt:
    case E::Rahmen_Gesamt:
    case E::Rahmen_LSchuss:
    case E::Rahmen_LTeiler:
        return true;
    default:
        return false;
    }
}

// The number a number list shows in a row ("12." is 12); 0 for an empty row.
double Zahl(const ListenFeld& l, int r)
{
    return vb::Val(l.List(r));
}

// Selects row r in a list that has it; a list without row r keeps its selection.
void WennDa(ListenFeld& l, int r)
{
    if (r >= 0 && r < l.ListCount())
        l.ListIndex = r;
}

} // namespace

AnzeigeForm::AnzeigeForm()
{
    // Elements missing from both lists, such as Bild_Firma, keep the null pointer the tables start
    // with, which is why each loop over a table tests its entries.
    const std::pair<E, ListenFeld*> listen[] = {
        {E::Tabelle_Nummern, &Tabelle_Nummern}, {E::Tabelle_Ringe, &Tabelle_Ringe},
        {E::Tabelle_Lage, &Tabelle_Lage}, {E::Tabelle_Zeit, &Tabelle_Zeit},
        {E::Tab_Nr, &Tab_Nr}, {E::Tab_Rg, &Tab_Rg}, {E::Tab_Lg, &Tab_Lg}, {E::Tab_Zt, &Tab_Zt},
        {E::Tab_SrNr, &Tab_SrNr}, {E::Tab_Erg, &Tab_Erg},
        {E::Treffer_Liste, &Treffer_Liste}, {E::Serien_Liste, &Serien_Liste}};
    for (const auto& [e, m] : listen)
        listen_[static_cast<int>(e)] = m;
    const std::pair<E, BeschriftungsFeld*> schilder[] = {
        {E::Schild_Nummern, &Schild_Nummern}, {E::Schild_Ringe, &Schild_Ringe}, {E::Schild_Lage, &Schild_Lage},
        {E::Schild_Zeit, &Schild_Zeit}, {E::Schild_TabNr, &Schild_TabNr}, {E::Schild_TabRg, &Schild_TabRg},
        {E::Schild_TabLg, &Schild_TabLg}, {E::Schild_TabZt, &Schild_TabZt}, {E::Schild_SrNr, &Schild_SrNr},
        {E::Schild_Erg, &Schild_Erg}, {E::Nummer, &Nummer}, {E::Ringe, &Ringe}, {E::Anzahl, &Anzahl},
        {E::Summe, &Summe}, {E::Rang, &Rang}, {E::DurchSchnitt, &DurchSchnitt},
        {E::Schild_Gesamt, &Schild_Gesamt}, {E::LSchuss, &LSchuss}, {E::LTeiler, &LTeiler},
        {E::RangAnzeige, &RangAnzeige}, {E::Rahmen_LSchuss, &Rahmen_LSchuss},
        {E::Rahmen_LTeiler, &Rahmen_LTeiler}};
    for (const auto& [e, m] : schilder)
        schilder_[static_cast<int>(e)] = m;

    // The two last-shot frames go ten seconds after the timer is started. It is a repeating timer,
    // so the handler stops it itself; otherwise it would hide and report again every ten seconds.
    AnzeigeZeit.setInterval(10000);
    AnzeigeZeit.setSingleShot(false);
    AnzeigeZeit.setTimerType(Qt::PreciseTimer);
    connect(&AnzeigeZeit, &QTimer::timeout, this, [this] {
        Rahmen_LSchuss.Visible = false;
        Rahmen_LTeiler.Visible = false;
        AnzeigeZeit.stop();
        emit Abgleichen();
    });
    instanz_ = this;
    Laden(groesse_);
}

AnzeigeForm::~AnzeigeForm()
{
    // Another panel may have registered since; its entry must outlive this one.
    if (instanz_ == this)
        instanz_ = nullptr;
}

// An element without a list gives nullptr just as an id outside the table does, so a caller needs
// one test only.
ListenFeld* AnzeigeForm::Liste(E e)
{
    const int i = static_cast<int>(e);
    return i >= 0 && i < anzeige::ElementZahl ? listen_[i] : nullptr;
}

BeschriftungsFeld* AnzeigeForm::Schild(E e)
{
    const int i = static_cast<int>(e);
    return i >= 0 && i < anzeige::ElementZahl ? schilder_[i] : nullptr;
}

void AnzeigeForm::Laden(QSize groesse)
{
    groesse_ = groesse;
    // A countdown begun before the load would otherwise run on and hide the last-shot frames of
    // the fresh panel.
    AnzeigeZeit.stop();
    // The fresh copy also brings back the design width of Aktueller_Schuss, which Anordnen
    // compares to decide whether the standard set has to be scaled.
    anordnung_ = anzeige::FormDefinition();
    satz_ = anzeige::Satz{};
    rangSchwarz_ = false;
    for (ListenFeld* l : listen_)
        if (l)
            *l = ListenFeld{};
    for (BeschriftungsFeld* b : schilder_)
        if (b)
            *b = BeschriftungsFeld{};
    for (QString& t : rahmenTitel_)
        t.clear();

    // The form definition's visibility and captions.
    for (ListenFeld* l : {&Tab_Nr, &Tab_Rg, &Tab_Lg, &Tab_Zt, &Tab_SrNr, &Tab_Erg, &Treffer_Liste, &Serien_Liste})
        l->Visible = false;
    Nummer.Caption = QStringLiteral("0");
    Ringe.Caption = QStringLiteral("0");
    Anzahl.Caption = QStringLiteral("0");
    Summe.Caption = QStringLiteral("0");
    DurchSchnitt.Caption = QStringLiteral("0");
    LSchuss.Caption = QStringLiteral("88,8");
    LTeiler.Caption = QStringLiteral("88,8");
    for (BeschriftungsFeld* b : {&Schild_Zeit, &Schild_TabNr, &Schild_TabRg, &Schild_TabLg, &Schild_TabZt,
                                 &Schild_SrNr, &Schild_Erg, &Rahmen_LSchuss, &Rahmen_LTeiler, &RangAnzeige})
        b->Visible = false;

    // The German design captions go in even when a language is loaded; TexteSetzen puts the
    // language texts over them again.
    beschriftungenSetzen(true);
    emit Angeordnet();

    // Load: the full lists empty, the control set for the mode, the start logo.
    for (ListenFeld* l : {&Tabelle_Nummern, &Tabelle_Ringe, &Tabelle_Lage, &Tabelle_Zeit})
        l->Clear();
    // Must follow the hiding above, because in the league set it makes Treffer_Liste and
    // Serien_Liste visible again.
    azUmschalten();
    azBildWechsel(2);  // "qnamesg.gif"; names are found without regard to case
}

void AnzeigeForm::TexteSetzen()
{
    beschriftungenSetzen(false);
}

void AnzeigeForm::beschriftungenSetzen(bool entwurf)
{
    for (const Beschriftung& b : Beschriftungen) {
        // Without this test a null member pointer would be applied to Sprache.Anzeige below. The
        // design run reads deutsch instead and takes in every entry.
        if (!entwurf && !b.text)
            continue;
        // A loaded text is shown as it stands, an empty one too.
        const QString text = entwurf ? QString::fromUtf8(b.deutsch) : Sprache.Anzeige.*b.text;
        // Frames are asked for first: Rahmen_LSchuss and Rahmen_LTeiler have a label model too,
        // which carries their visibility, but their text belongs in rahmenTitel_.
        if (IstRahmen(b.e))
            rahmenTitel_[static_cast<int>(b.e)] = text;
        else if (BeschriftungsFeld* s = Schild(b.e))
            s->Caption = text;
    }
    emit Abgleichen();
}

QString AnzeigeForm::TrefferAnzeigeFormat(float pWert) const
{
    bool zehntel;
    // With ISSFZehntel 1 the ZehntelAnzeige setting has no say: 10.9 keeps its decimal under
    // Wertung 1, but shows as 10 under Wertung 2 once Probe is off.
    if (LinienEinstellungen.ISSFZehntel == 1) {
        const int wertung = DefGanz(AktWettbewerb.Wertung);
        zehntel = DefWahr(AktScheibe.Probe) || wertung == 1 || wertung == 11;
    } else {
        zehntel = LinienEinstellungen.ZehntelAnzeige == 1;
    }
    if (zehntel)
        return ZahlFormatieren(pWert, 2, 1, 1);
    return vb::CStr(GanzerTeil(pWert));
}

anzeige::Eingaben AnzeigeForm::eingaben() const
{
    anzeige::Eingaben in;
    const double tpp = TwipsProPixelX > 0 ? TwipsProPixelX : 15;
    // The layout's size counts only when both sides are positive. Otherwise the window's pixels
    // are converted: 640 by 480 at 15 twips a pixel gives 9600 by 7200.
    if (AnzeigeLayout.Breite > 0 && AnzeigeLayout.Hoehe > 0) {
        in.Fw = AnzeigeLayout.Breite;
        in.Fh = AnzeigeLayout.Hoehe;
    } else {
        in.Fw = groesse_.width() * tpp;
        in.Fh = groesse_.height() * tpp;
    }
    in.ArbeitsBreite = ArbeitsBreite;
    in.TwipsProPixel = tpp;
    in.Modus = LinienEinstellungen.Modus;
    in.Ergebnis = LinienEinstellungen.Ergebnis;
    in.ErgebnisAnzGross = LinienEinstellungen.ErgebnisAnzGross;
    return in;
}

void AnzeigeForm::azAnordnen()
{
    emit Abgleichen();
    // Reads anordnung_ as well as writing it, so the previous layout must still be there. The
    // result is dropped: even without a standard pass other controls may have moved, so Angeordnet
    // goes out in either case.
    anzeige::Anordnen(eingaben(), anordnung_);
    emit Angeordnet();
}

void AnzeigeForm::azUmschalten()
{
    satz_ = anzeige::SatzWaehlen(LinienEinstellungen.Modus, LinienEinstellungen.Ergebnis);
    emit Umgeschaltet();
    // A switch of the mode takes the badge away; it stays hidden until azRangAnzeige is called
    // with a rank from 1 to 8.
    RangAnzeige.Visible = false;
    Treffer_Liste.Visible = satz_.Liga;
    Serien_Liste.Visible = satz_.Liga;
    // Has to come before azAnordnen: the league arrangement takes the height left for the lists,
    // and the badge's rectangle, from the logo.
    anzeige::LogoPlatzieren(eingaben(), anordnung_);
    azAnordnen();
}

void AnzeigeForm::azZeitTabelle(uint8_t Anzeigen)
{
    if (Anzeigen > 1)
        return;
    const bool zeit = Anzeigen == 1;
    // Only the view that SerienAnzeige selects is switched. The columns of the other view keep
    // their visibility, although ZeitSpalteAnzeigen is one value for both.
    if (LinienEinstellungen.SerienAnzeige == 1) {
        Schild_TabZt.Visible = zeit;
        Tab_Zt.Visible = zeit;
        Schild_TabLg.Visible = !zeit;
        Tab_Lg.Visible = !zeit;
    } else {
        Schild_Zeit.Visible = zeit;
        Tabelle_Zeit.Visible = zeit;
        Schild_Lage.Visible = !zeit;
        Tabelle_Lage.Visible = !zeit;
    }
    ZeitSpalteAnzeigen = Anzeigen;
    // The target may have no time strip, hence the null test; where there is one it is shown and
    // hidden together with the time column.
    if (ScheibenElement* strip = Scheibe().picStatistikZeit)
        strip->setVisible(zeit);
    emit Abgleichen();
}

bool AnzeigeForm::azBildWechsel(int Wert)
{
    const char* name = nullptr;
    switch (Wert) {
    case 1: name = "Qnamesgr.gif"; break;
    case 2: name = "Qnamesg.gif"; break;
    case 3: name = "Qnamegrgr.bmp"; break;
    default: return true;
    }
    const QString datei = platform::FindNoCase(platform::ProgramFolder(), QString::fromLatin1(name));
    // Loaded into a local picture first, so that a failed read leaves file name and picture as a
    // matching pair and sends no LogoGeaendert.
    QImage bild;
    if (!QFile::exists(datei) || !bild.load(datei)) {
        Diagnose().Eintragen(0, QStringLiteral("Anzeige: Logo %1 fehlt oder ist nicht lesbar").arg(QString::fromLatin1(name)));
        return false;
    }
    logoDatei_ = datei;
    logoBild_ = bild;
    emit LogoGeaendert();
    return true;
}

void AnzeigeForm::azRangAnzeige()
{
    if (RangPlatz == 0) {
        // A missing logo is logged by the change; the rank still changes.
        azBildWechsel(2);
        RangAnzeige.Caption.clear();
        RangAnzeige.Visible = false;
        Rang.Caption = RangAnzeige.Caption;
    } else if (RangPlatz >= 1 && RangPlatz <= 8) {
        azBildWechsel(3);
        // Stays set when the rank later returns to 0; only Laden clears it.
        rangSchwarz_ = true;
        // Rank 3 becomes " 3." with a leading blank, and the same text goes into the Rang label of
        // the standard set.
        RangAnzeige.Caption = QLatin1Char(' ') + QString::number(RangPlatz) + QLatin1Char('.');
        RangAnzeige.Visible = true;
        Rang.Caption = RangAnzeige.Caption;
    } else {
        return;
    }
    emit Abgleichen();
}

bool AnzeigeForm::SchussZeigen(double Index)
{
    const double r = std::nearbyint(Index);
    // Written as a negation so that NaN is refused too. The range is tested on the double, before
    // the cast, so a huge number cannot overflow the int. An Index of -0.4 rounds to zero and
    // shows the first shot; -1, which an empty row gives, is refused.
    if (!(r >= 0) || r > AktDaten.LetzterIndex())
        return false;
    const int i = static_cast<int>(r);
    Nummer.Caption = vb::CStr(AktDaten.SchussNr[i]);
    Ringe.Caption = TrefferAnzeigeFormat(AktDaten.Ringwert[i]);
    return true;
}

// The last-shot labels, the rank badge and the marks in AktDaten are left as they are, and so is
// the visibility of every control.
void AnzeigeForm::AnzeigeLoeschen()
{
    for (ListenFeld* l : {&Tabelle_Nummern, &Tabelle_Ringe, &Tabelle_Lage, &Tabelle_Zeit, &Tab_Nr, &Tab_Rg, &Tab_Lg,
                          &Tab_Zt, &Tab_SrNr, &Tab_Erg, &Treffer_Liste, &Serien_Liste})
        l->Clear();
    for (BeschriftungsFeld* b : {&Nummer, &Ringe, &Anzahl, &Summe, &Rang, &DurchSchnitt, &Schild_Gesamt})
        b->Caption.clear();
    emit Abgleichen();
}

// ---- clicks -------------------------------------------------------------------------------

void AnzeigeForm::ListeGedrueckt(E e, int zeile)
{
    ListenFeld* m = Liste(e);
    if (!m)
        return;
    // Only a left press selects, and the panel selects itself.
    if (zeile >= 0)
        m->Auswaehlen(zeile);
    // A press below the rows still gets here and works with the selection the list already had.
    listeGeklickt(*m);
    emit Abgleichen();
}

void AnzeigeForm::SchildGedrueckt(E e)
{
    // The direction and time headings lie on the same place, and each switches to the other
    // column, so repeated presses go back and forth. This works for target kind 4 only.
    const int art = DefGanz(AktScheibe.ScheibenArt);
    if (e == E::Schild_Lage || e == E::Schild_TabLg) {
        if (art == 4)
            azZeitTabelle(1);
    } else if (e == E::Schild_Zeit || e == E::Schild_TabZt) {
        if (art == 4)
            azZeitTabelle(0);
    } else if (e == E::Schild_Nummern || e == E::Schild_TabNr) {
        if (IstUniversal(art))
            ScheibeWaehlen(-1, 1);
    }
    emit Abgleichen();
}

void AnzeigeForm::listeGeklickt(ListenFeld& m)
{
    // The handlers get the model without its element id, so the group is found by comparing
    // addresses; this needs the members themselves, not copies.
    if (&m == &Tabelle_Nummern || &m == &Tabelle_Ringe || &m == &Tabelle_Lage || &m == &Tabelle_Zeit)
        vollTabelleGeklickt(m);
    else if (&m == &Tab_Nr || &m == &Tab_Rg || &m == &Tab_Lg || &m == &Tab_Zt)
        serienSchussGeklickt(m);
    else if (&m == &Tab_SrNr || &m == &Tab_Erg)
        serieGeklickt(m);
    else if (&m == &Serien_Liste)
        serienListeGeklickt();
    else if (&m == &Treffer_Liste)
        trefferListeGeklickt();
}

void AnzeigeForm::schussNeuZeichnen()
{
    // One of the two runs, not both. The shot handlers call this last, after they have moved
    // MarkSchuss.
    if (LinienEinstellungen.AutoZoom == 1)
        AutoZoomBerechnen(0);
    else
        Scheibe().Scheiben_Aufbau();
}

void AnzeigeForm::vollTabelleGeklickt(ListenFeld& quelle)
{
    const int r = quelle.ListIndex;
    for (ListenFeld* l : {&Tabelle_Nummern, &Tabelle_Ringe, &Tabelle_Lage, &Tabelle_Zeit})
        if (l != &quelle)
            WennDa(*l, r);
    // The row's own number names the shot: with the two-target filter on, rows are not
    // shot indices.
    if (!Tabelle_Nummern.List(r).isEmpty()) {
        // Rows show numbers from 1 while the record counts from 0: the row "12." stands for index
        // 11.
        const double schuss = Zahl(Tabelle_Nummern, r) - 1;
        // The mark moves only to a shot the record holds; a number outside it leaves label and
        // mark alone.
        if (SchussZeigen(schuss))
            AktDaten.MarkSchuss = static_cast<float>(schuss);
    }
    schussNeuZeichnen();
}

void AnzeigeForm::serienSchussGeklickt(ListenFeld& quelle)
{
    const int r = quelle.ListIndex;
    for (ListenFeld* l : {&Tab_Nr, &Tab_Rg, &Tab_Lg, &Tab_Zt})
        if (l != &quelle)
            WennDa(*l, r);
    const int laenge = DefGanz(AktWettbewerb.Serienlaenge);
    const bool zeile = !Tab_Nr.List(r).isEmpty();
    const double n = Zahl(Tab_Nr, r);
    // A press in the number column needs a selected series and a filled row; the other three
    // columns need only a selected row. If that row is empty n is 0, the series comes out negative
    // and the shot index is -1, and both are ignored further down.
    if (r >= 0 && (&quelle != &Tab_Nr || (Tab_SrNr.ListIndex >= 0 && zeile))) {
        // A series length of 0 means there is no series to select, and dividing by it would give
        // no usable row.
        if (laenge != 0) {
            // Shot 23 with series of 10 gives floor(22 / 10) = 2, the third row; shot 20 gives
            // floor(19 / 10) = 1 and still belongs to the second.
            const int serie = static_cast<int>(std::floor((n - 1) / laenge));
            WennDa(Tab_SrNr, serie);
            WennDa(Tab_Erg, serie);
        }
        SchussZeigen(n - 1);
    }
    // The mark needs a filled row and a record in use, shown by a positive sum or an index from 0
    // up.
    if ((AktDaten.Summe > 0 || AktDaten.Index >= 0) && zeile)
        AktDaten.MarkSchuss = static_cast<float>(n - 1);
    schussNeuZeichnen();
}

void AnzeigeForm::serieGeklickt(ListenFeld& quelle)
{
    ListenFeld& andere = &quelle == &Tab_SrNr ? Tab_Erg : Tab_SrNr;
    const int s = quelle.ListIndex;
    // A series counts only when both lists have its row; otherwise neither selection nor mark
    // changes.
    if (s < 0 || s >= andere.ListCount())
        return;
    andere.ListIndex = s;
    AktDaten.MarkSerie = static_cast<float>(s);
    // Takes the mark off the shot clicked before and puts it one past Index: with Index 29 it
    // becomes 30.
    AktDaten.MarkSchuss = AktDaten.Index + 1;
    TabellenAnordnen();
    Scheibe().Scheiben_Aufbau();
}

void AnzeigeForm::serienListeGeklickt()
{
    const int k = Serien_Liste.ListIndex;
    // Row 0 is no series, so row 3 of this list stands for index 2 in the series tables. The shot
    // mark is not touched here.
    if (k < 1)
        return;
    WennDa(Tab_Erg, k - 1);
    WennDa(Tab_SrNr, k - 1);
    AktDaten.MarkSerie = static_cast<float>(k - 1);
    TabellenAnordnen();
    Scheibe().Scheiben_Aufbau();
}

void AnzeigeForm::trefferListeGeklickt()
{
    const int k = Treffer_Liste.ListIndex;
    if (k < 0)
        return;
    // Row 0 deselects: the value and number lists lose their selection here and the direction list
    // follows below. Row k otherwise stands for row k - 1 of the series view.
    if (k == 0) {
        Tab_Rg.ListIndex = -1;
        Tab_Nr.ListIndex = -1;
    } else {
        WennDa(Tab_Rg, k - 1);
        WennDa(Tab_Nr, k - 1);
    }
    const int laenge = DefGanz(AktWettbewerb.Serienlaenge);
    // Guards every use of n: for row 0 there is no number to read, and neither series nor mark may
    // change.
    const bool zeile = k >= 1 && !Tab_Nr.List(k - 1).isEmpty();
    const double n = Zahl(Tab_Nr, k - 1);
    if (zeile && laenge != 0) {
        const int serie = static_cast<int>(std::floor((n - 1) / laenge));
        WennDa(Tab_SrNr, serie);
        WennDa(Tab_Erg, serie);
    }
    // The direction list follows what the value list really has selected, which is the older row
    // when row k - 1 does not exist there.
    if (Tab_Rg.ListIndex < 0)
        Tab_Lg.ListIndex = -1;
    else
        WennDa(Tab_Lg, Tab_Rg.ListIndex);
    if (AktDaten.Summe > 0 && zeile)
        AktDaten.MarkSchuss = static_cast<float>(n - 1);
    schussNeuZeichnen();
}

void AnzeigeForm::LadenWennEntladen()
{
    if (!neuLaden_)
        return;
    // Cleared before the load: Laden emits signals, and a slot that calls Anzeige() would come
    // back here and start the load again without end.
    neuLaden_ = false;
    Laden(NeueGroesse);
}

AnzeigeForm& Anzeige()
{
    // Made with new and not deleted here, so the panel and its QTimer are not torn down among the
    // static objects at program exit. WennGeladen returns the same panel but does not make a
    // pending load.
    static AnzeigeForm* modul = new AnzeigeForm;
    modul->LadenWennEntladen();
    return *modul;
}

void AnzeigeZuruecksetzen()
{
    // Resets the remembered choice only; the columns keep their visibility until the next
    // azZeitTabelle.
    ZeitSpalteAnzeigen = 0;
}

} // namespace rux
