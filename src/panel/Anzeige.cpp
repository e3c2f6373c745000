#include "panel/Anzeige.h"
#include "panel/SchriftEinpassen.h"

#include "config/Definitionen.h"
#include "config/Diagnose.h"
#include "config/Einstellungen.h"
#include "app/Tastatur.h"
#include "lang/Sprache.h"
#include "config/Netzwerk.h"
#include "platform/Paths.h"
#include "platform/vb.h"
#include "print/ZahlFormatieren.h"
#include "shots/AutoZoom.h"
#include "config/Layout.h"
#include "shots/fenster/MausKonvention.h"
#include "shots/Ringwert.h"
#include "config/SchussDaten.h"
#include "shots/Tabellen.h"
#include "target/Farbe.h"
#include "platform/drucker/Pfeile.h"
#include "target/Scheibe.h"

#include <QFile>
#include <QGroupBox>
#include <QHash>
#include <QLabel>
#include <QListWidget>
#include <QMouseEvent>
#include <QPixmap>
#include <QScrollBar>
#include <QStyle>
#include <QFontMetrics>
#include <algorithm>
#include <cmath>

namespace rux {

using platform::PfeilSchrift;
using platform::PfeilText;

using anzeige::E;

namespace {

enum class Art { Rahmen, Schild, Liste, Bild };

struct Bauplan {
    E e;
    Art art;
    E container;  // E::Anzahl_ = the window
};

constexpr E Fenster_ = E::Anzahl_;

// Containers and kinds as the form definition has them, in creation order (later ones lie
// on top of earlier ones).
constexpr Bauplan Plan[] = {
    {E::fraBisley, Art::Rahmen, Fenster_},
    {E::Aktueller_Schuss, Art::Rahmen, Fenster_},
    {E::Rahmen_Nummer, Art::Rahmen, E::Aktueller_Schuss},
    {E::Nummer, Art::Schild, E::Rahmen_Nummer},
    {E::Rahmen_Ringe, Art::Rahmen, E::Aktueller_Schuss},
    {E::Ringe, Art::Schild, E::Rahmen_Ringe},
    {E::Ergebnis_Rahmen, Art::Rahmen, Fenster_},
    {E::Schild_Nummern, Art::Schild, E::Ergebnis_Rahmen},
    {E::Tabelle_Nummern, Art::Liste, E::Ergebnis_Rahmen},
    {E::Schild_Ringe, Art::Schild, E::Ergebnis_Rahmen},
    {E::Tabelle_Ringe, Art::Liste, E::Ergebnis_Rahmen},
    {E::Schild_Lage, Art::Schild, E::Ergebnis_Rahmen},
    {E::Tabelle_Lage, Art::Liste, E::Ergebnis_Rahmen},
    {E::Schild_Zeit, Art::Schild, E::Ergebnis_Rahmen},
    {E::Tabelle_Zeit, Art::Liste, E::Ergebnis_Rahmen},
    {E::Schild_TabNr, Art::Schild, E::Ergebnis_Rahmen},
    {E::Tab_Nr, Art::Liste, E::Ergebnis_Rahmen},
    {E::Schild_TabRg, Art::Schild, E::Ergebnis_Rahmen},
    {E::Tab_Rg, Art::Liste, E::Ergebnis_Rahmen},
    {E::Schild_TabLg, Art::Schild, E::Ergebnis_Rahmen},
    {E::Tab_Lg, Art::Liste, E::Ergebnis_Rahmen},
    {E::Schild_TabZt, Art::Schild, E::Ergebnis_Rahmen},
    {E::Tab_Zt, Art::Liste, E::Ergebnis_Rahmen},
    {E::Schild_SrNr, Art::Schild, E::Ergebnis_Rahmen},
    {E::Tab_SrNr, Art::Liste, E::Ergebnis_Rahmen},
    {E::Schild_Erg, Art::Schild, E::Ergebnis_Rahmen},
    {E::Tab_Erg, Art::Liste, E::Ergebnis_Rahmen},
    {E::Gesamt_Ergebnis, Art::Rahmen, Fenster_},
    {E::Rahmen_Anzahl, Art::Rahmen, E::Gesamt_Ergebnis},
    {E::Anzahl, Art::Schild, E::Rahmen_Anzahl},
    {E::Rahmen_Summe, Art::Rahmen, E::Gesamt_Ergebnis},
    {E::Summe, Art::Schild, E::Rahmen_Summe},
    {E::Rahmen_Rang, Art::Rahmen, E::Gesamt_Ergebnis},
    {E::Rang, Art::Schild, E::Rahmen_Rang},
    {E::Rahmen_DurchSchnitt, Art::Rahmen, E::Gesamt_Ergebnis},
    {E::DurchSchnitt, Art::Schild, E::Rahmen_DurchSchnitt},
    {E::Treffer_Liste, Art::Liste, Fenster_},
    {E::Serien_Liste, Art::Liste, Fenster_},
    {E::Rahmen_Gesamt, Art::Rahmen, Fenster_},
    {E::Schild_Gesamt, Art::Schild, E::Rahmen_Gesamt},
    {E::Bild_Firma, Art::Bild, Fenster_},
    {E::RangAnzeige, Art::Schild, Fenster_},
    {E::Rahmen_LSchuss, Art::Rahmen, Fenster_},
    {E::LSchuss, Art::Schild, E::Rahmen_LSchuss},
    {E::Rahmen_LTeiler, Art::Rahmen, Fenster_},
    {E::LTeiler, Art::Schild, E::Rahmen_LTeiler},
};

bool IstWertSchild(E e)
{
    return e == E::Nummer || e == E::Ringe || e == E::Anzahl || e == E::Summe || e == E::Rang
        || e == E::DurchSchnitt;
}

bool IstPfeilListe(E e)
{
    return e == E::Tabelle_Lage || e == E::Tab_Lg;
}

// Labels whose value must be read whole: their font shrinks from the layout's size until
// the text fits the box.
bool IstEingepasst(E e)
{
    return IstWertSchild(e) || e == E::LSchuss || e == E::LTeiler || e == E::Schild_Gesamt
        || e == E::RangAnzeige;
}


bool IstUniversal(int art)
{
    return art == 2000 || art == 2100 || art == 3000 || art == 3100;
}

// The frame captions and headers: the design's caption at load, the language text of
// section Anzeige once a language file was read. "Schild_Zeit" and "fraBisley" have no
// key and keep their design captions.
struct Beschriftung {
    E e;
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

// Points to pixels of the screen (20 twips to the point).
int PunktPixel(double punkte)
{
    const double tpp = TwipsProPixelX > 0 ? TwipsProPixelX : 15;
    return std::max(1, static_cast<int>(std::lround(punkte * 20 / tpp)));
}

int Px(double twips)
{
    const double tpp = TwipsProPixelX > 0 ? TwipsProPixelX : 15;
    return static_cast<int>(std::lround(twips / tpp));
}

void Farben(QWidget* w, QPalette::ColorRole hinten, uint32_t hintergrund, uint32_t text)
{
    QPalette p = w->palette();
    p.setColor(hinten, FarbeAusNummer(hintergrund));
    p.setColor(QPalette::WindowText, FarbeAusNummer(text));
    p.setColor(QPalette::Text, FarbeAusNummer(text));
    w->setPalette(p);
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

// What a list widget shows of its model: the rows last written, for updating only the rows
// that changed.
struct AnzeigeForm::ListenBindung {
    ListenFeld* m = nullptr;
    QListWidget* w = nullptr;
    E e = E::Anzahl_;
    bool pfeile = false;
    QStringList gezeigt;
};

struct AnzeigeForm::SchildBindung {
    BeschriftungsFeld* m = nullptr;
    QWidget* w = nullptr;
    E e = E::Anzahl_;
    bool rahmen = false;  // a frame: only its visibility follows the model
    QString gezeigt;
    bool gezeigtDa = false;
};

AnzeigeForm::AnzeigeForm()
    : Form(QString::fromLatin1(FormName))
{
    setWindowFlag(Qt::FramelessWindowHint);
    setWindowTitle(QStringLiteral("Anzeige"));
    setAutoFillBackground(true);
    Farben(this, QPalette::Window, SystemFarbeKnopf, SystemFarbeFensterText);
    anordnung_ = anzeige::FormDefinition();

    for (const Bauplan& b : Plan) {
        QWidget* eltern = b.container == Fenster_ ? static_cast<QWidget*>(this) : w_[static_cast<int>(b.container)];
        FensterBauer bauer(eltern);
        const QString name = QString::fromLatin1(anzeige::Steuerelementname(b.e));
        const anzeige::Element& g = anordnung_[b.e];
        QWidget* w = nullptr;
        switch (b.art) {
        case Art::Rahmen:
            w = bauer.Rahmen(name, g.Left, g.Top, g.Width, g.Height, QString());
            // Frames are opaque: the last-shot frames cover what lies below them.
            w->setAutoFillBackground(true);
            break;
        case Art::Schild: {
            QLabel* l = bauer.Beschriftung(name, g.Left, g.Top, g.Width, g.Height);
            if (IstWertSchild(b.e) || b.e == E::LSchuss || b.e == E::LTeiler || b.e == E::Schild_Gesamt
                || b.e == E::RangAnzeige)
                l->setAlignment(Qt::AlignCenter);
            if (IstWertSchild(b.e)) {
                l->setFrameShape(QFrame::Box);
                l->setAutoFillBackground(true);
                Farben(l, QPalette::Window, SystemFarbeInfoHintergrund, SystemFarbeInfoText);
            }
            if (b.e == E::RangAnzeige)
                Farben(l, QPalette::Window, SystemFarbeKnopf, SystemFarbeFensterText);
            w = l;
            break;
        }
        case Art::Liste: {
            QListWidget* l = bauer.Liste(name, g.Left, g.Top, g.Width, g.Height);
            l->setSelectionMode(QAbstractItemView::SingleSelection);
            l->setFocusPolicy(Qt::NoFocus);
            l->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
            l->setUniformItemSizes(true);
            if (b.e == E::Treffer_Liste || b.e == E::Serien_Liste)
                Farben(l, QPalette::Base, SystemFarbeKnopf, 0x000000u);
            else
                Farben(l, QPalette::Base, SystemFarbeInfoHintergrund, SystemFarbeInfoText);
            l->viewport()->installEventFilter(this);
            w = l;
            break;
        }
        case Art::Bild: {
            QLabel* l = bauer.Beschriftung(name, g.Left, g.Top, g.Width, g.Height);
            l->setScaledContents(true);
            l->setEnabled(false);
            // Presses on the logo reach the window.
            l->setAttribute(Qt::WA_TransparentForMouseEvents);
            w = l;
            break;
        }
        }
        w_[static_cast<int>(b.e)] = w;
    }

    // Header clicks.
    for (E e : {E::Schild_Lage, E::Schild_TabLg, E::Schild_Zeit, E::Schild_TabZt, E::Schild_Nummern, E::Schild_TabNr})
        Steuerelement(e)->installEventFilter(this);

    // The model of each list and label, with the form definition's visibility.
    const std::pair<E, ListenFeld*> listen[] = {
        {E::Tabelle_Nummern, &Tabelle_Nummern}, {E::Tabelle_Ringe, &Tabelle_Ringe},
        {E::Tabelle_Lage, &Tabelle_Lage}, {E::Tabelle_Zeit, &Tabelle_Zeit},
        {E::Tab_Nr, &Tab_Nr}, {E::Tab_Rg, &Tab_Rg}, {E::Tab_Lg, &Tab_Lg}, {E::Tab_Zt, &Tab_Zt},
        {E::Tab_SrNr, &Tab_SrNr}, {E::Tab_Erg, &Tab_Erg},
        {E::Treffer_Liste, &Treffer_Liste}, {E::Serien_Liste, &Serien_Liste}};
    for (const auto& [e, m] : listen) {
        auto* b = new ListenBindung;
        b->m = m;
        b->w = static_cast<QListWidget*>(Steuerelement(e));
        b->e = e;
        b->pfeile = IstPfeilListe(e);
        listen_.push_back(b);
    }
    for (ListenFeld* l : {&Tab_Nr, &Tab_Rg, &Tab_Lg, &Tab_Zt, &Tab_SrNr, &Tab_Erg, &Treffer_Liste, &Serien_Liste})
        l->Visible = false;

    const std::pair<E, BeschriftungsFeld*> schilder[] = {
        {E::Schild_Nummern, &Schild_Nummern}, {E::Schild_Ringe, &Schild_Ringe}, {E::Schild_Lage, &Schild_Lage},
        {E::Schild_Zeit, &Schild_Zeit}, {E::Schild_TabNr, &Schild_TabNr}, {E::Schild_TabRg, &Schild_TabRg},
        {E::Schild_TabLg, &Schild_TabLg}, {E::Schild_TabZt, &Schild_TabZt}, {E::Schild_SrNr, &Schild_SrNr},
        {E::Schild_Erg, &Schild_Erg}, {E::Nummer, &Nummer}, {E::Ringe, &Ringe}, {E::Anzahl, &Anzahl},
        {E::Summe, &Summe}, {E::Rang, &Rang}, {E::DurchSchnitt, &DurchSchnitt},
        {E::Schild_Gesamt, &Schild_Gesamt}, {E::LSchuss, &LSchuss}, {E::LTeiler, &LTeiler},
        {E::RangAnzeige, &RangAnzeige}, {E::Rahmen_LSchuss, &Rahmen_LSchuss},
        {E::Rahmen_LTeiler, &Rahmen_LTeiler}};
    for (const auto& [e, m] : schilder) {
        auto* b = new SchildBindung;
        b->m = m;
        b->w = Steuerelement(e);
        b->e = e;
        b->rahmen = qobject_cast<QGroupBox*>(b->w) != nullptr;
        schilder_.push_back(b);
    }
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
    Steuerelement(E::fraBisley)->hide();
    Steuerelement(E::Bild_Firma)->hide();
    Steuerelement(E::Rahmen_Gesamt)->hide();

    // The four columns of the full list scroll as one.
    for (E e : {E::Tabelle_Nummern, E::Tabelle_Ringe, E::Tabelle_Lage, E::Tabelle_Zeit}) {
        auto* l = static_cast<QListWidget*>(Steuerelement(e));
        connect(l->verticalScrollBar(), &QScrollBar::valueChanged, this, [this, l](int wert) { rollen(l, wert); });
    }

    AnzeigeZeit.setInterval(10000);
    AnzeigeZeit.setSingleShot(false);
    AnzeigeZeit.setTimerType(Qt::PreciseTimer);
    connect(&AnzeigeZeit, &QTimer::timeout, this, [this] {
        Rahmen_LSchuss.Visible = false;
        Rahmen_LTeiler.Visible = false;
        AnzeigeZeit.stop();
        Abgleichen();
    });

    beschriftungenSetzen(true);
    geometrieAnwenden();
    MausKonventionInstallieren(this);
    TastaturInstallieren();

    // Load: the full lists empty, the control set for the mode, the start logo.
    for (ListenFeld* l : {&Tabelle_Nummern, &Tabelle_Ringe, &Tabelle_Lage, &Tabelle_Zeit})
        l->Clear();
    azUmschalten();
    azBildWechsel(2);  // "qnamesg.gif"; names are found without regard to case
}

AnzeigeForm::~AnzeigeForm()
{
    for (ListenBindung* b : listen_)
        delete b;
    for (SchildBindung* b : schilder_)
        delete b;
}

void AnzeigeForm::TexteSetzen()
{
    beschriftungenSetzen(false);
}

void AnzeigeForm::beschriftungenSetzen(bool entwurf)
{
    for (const Beschriftung& b : Beschriftungen) {
        if (!entwurf && !b.text)
            continue;
        // A loaded text is shown as it stands, an empty one too.
        const QString text = entwurf ? QString::fromUtf8(b.deutsch) : Sprache.Anzeige.*b.text;
        QWidget* w = Steuerelement(b.e);
        if (auto* g = qobject_cast<QGroupBox*>(w))
            g->setTitle(text);
        for (SchildBindung* s : schilder_)
            if (s->w == w && !s->rahmen)
                s->m->Caption = text;
    }
    Abgleichen();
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
    return vb::CStr(GanzerTeil(pWert));
}

void AnzeigeForm::Abgleichen()
{
    for (ListenBindung* b : listen_) {
        ListenFeld& m = *b->m;
        QListWidget* w = b->w;
        if (!m.Zeilen.isSharedWith(b->gezeigt)) {
            const int n = m.ListCount();
            while (w->count() > n)
                delete w->takeItem(w->count() - 1);
            for (int i = 0; i < n; ++i) {
                const QString& soll = m.Zeilen[i];
                if (i < b->gezeigt.size() && i < w->count()) {
                    if (b->gezeigt[i] != soll)
                        w->item(i)->setText(b->pfeile ? PfeilText(soll) : soll);
                } else {
                    w->addItem(b->pfeile ? PfeilText(soll) : soll);
                }
            }
            b->gezeigt = m.Zeilen;
            schriftEinpassen(b->e);
        }
        const int soll = (m.ListIndex >= 0 && m.ListIndex < w->count()) ? m.ListIndex : -1;
        if (w->currentRow() != soll || (soll >= 0 && !w->item(soll)->isSelected())) {
            if (soll < 0) {
                w->clearSelection();
                w->setCurrentItem(nullptr);
            } else {
                w->setCurrentRow(soll);
                w->scrollToItem(w->item(soll));
            }
        }
        if (w->isHidden() == m.Visible) {
            w->setVisible(m.Visible);
            schriftEinpassen(b->e);
            if (m.Visible)
                vollListeAusrichten(w);
        }
    }
    for (SchildBindung* b : schilder_) {
        if (!b->rahmen && (!b->gezeigtDa || b->gezeigt != b->m->Caption)) {
            static_cast<QLabel*>(b->w)->setText(b->m->Caption);
            b->gezeigt = b->m->Caption;
            b->gezeigtDa = true;
            schriftEinpassen(b->e);
        }
        if (b->w->isHidden() == b->m->Visible)
            b->w->setVisible(b->m->Visible);
    }
}

anzeige::Eingaben AnzeigeForm::eingaben() const
{
    anzeige::Eingaben in;
    const double tpp = TwipsProPixelX > 0 ? TwipsProPixelX : 15;
    if (AnzeigeLayout.Breite > 0 && AnzeigeLayout.Hoehe > 0) {
        in.Fw = AnzeigeLayout.Breite;
        in.Fh = AnzeigeLayout.Hoehe;
    } else {
        in.Fw = width() * tpp;
        in.Fh = height() * tpp;
    }
    in.ArbeitsBreite = ArbeitsBreite;
    in.TwipsProPixel = tpp;
    in.Modus = LinienEinstellungen.Modus;
    in.Ergebnis = LinienEinstellungen.Ergebnis;
    in.ErgebnisAnzGross = LinienEinstellungen.ErgebnisAnzGross;
    return in;
}

void AnzeigeForm::geometrieAnwenden()
{
    for (int i = 0; i < anzeige::ElementZahl; ++i) {
        const anzeige::Element& el = anordnung_.e[i];
        QWidget* w = w_[i];
        if (!w || el.Width < 0 || el.Height < 0)
            continue;
        const int l = Px(el.Left), t = Px(el.Top);
        const QRect r(l, t, Px(el.Left + el.Width) - l, Px(el.Top + el.Height) - t);
        if (w->geometry() != r)
            w->setGeometry(r);
        const E e = static_cast<E>(i);
        if (e == E::Bild_Firma)
            continue;
        schriftEinpassen(e);
    }
}

QFont AnzeigeForm::regelSchrift(E e) const
{
    const anzeige::Element& el = anordnung_[e];
    QFont f = IstPfeilListe(e) ? PfeilSchrift(el.Schrift, el.Fett) : QFont(QStringLiteral("Arial"));
    f.setPixelSize(PunktPixel(el.Schrift));
    f.setBold(el.Fett);
    return f;
}

namespace {

// The pixel size at which every row of a list fits its room: each row fitted in turn, from
// the size the rows before left. Kept per list with what it was found for: every list of a
// group is fitted once per member of the group and once per label refresh, while its rows
// change only with a hit; a list of 150 rows would otherwise be looked up row by row each
// time.
int listenPixel(const QListWidget* liste, const QFont& regel, const QSize& platz, const QStringList& zeilen)
{
    struct Gefunden {
        QFont regel;
        QSize platz;
        QStringList zeilen;  // shared with the rows it was found for
        int pixel = 0;
    };
    static QHash<const QListWidget*, Gefunden> gefunden;
    auto it = gefunden.find(liste);
    if (it != gefunden.end() && it->zeilen.isSharedWith(zeilen) && it->platz == platz && it->regel == regel)
        return it->pixel;
    QFont passend = regel;
    for (const QString& z : zeilen)
        passend = EingepassteSchrift(passend, z, platz);
    if (gefunden.size() >= 64)
        gefunden.clear();
    gefunden.insert(liste, {regel, platz, zeilen, passend.pixelSize()});
    return passend.pixelSize();
}

} // namespace

void AnzeigeForm::schriftEinpassen(E e)
{
    QWidget* w = Steuerelement(e);
    if (!w || e == E::Bild_Firma)
        return;
    QFont f = regelSchrift(e);
    if (auto* l = qobject_cast<QLabel*>(w); l && IstEingepasst(e)) {
        f = EingepassteSchrift(f, l->text(), l->contentsRect().size());
    } else if (qobject_cast<QListWidget*>(w)) {
        // Lists that stand side by side row for row keep one scale, so that their rows stay
        // level: the scale at which the widest row of each fits.
        static const std::vector<std::vector<E>> gruppen = {
            {E::Tabelle_Nummern, E::Tabelle_Ringe, E::Tabelle_Lage, E::Tabelle_Zeit},
            {E::Tab_Nr, E::Tab_Rg, E::Tab_Lg, E::Tab_Zt},
            {E::Tab_SrNr, E::Tab_Erg},
        };
        std::vector<E> gruppe{e};
        for (const auto& g : gruppen)
            if (std::find(g.begin(), g.end(), e) != g.end())
                gruppe = g;
        // The full list scrolls through every shot: its scroll bar takes room.
        const bool rollt = gruppe.front() == E::Tabelle_Nummern;
        double mass = 1;
        for (E m : gruppe) {
            // A hidden column (the times while the directions show) does not count.
            auto* liste = qobject_cast<QListWidget*>(Steuerelement(m));
            if (!liste || IstPfeilListe(m) || liste->isHidden())
                continue;
            QStringList zeilen;
            for (ListenBindung* b : listen_)
                if (b->w == liste)
                    zeilen = b->gezeigt;
            const QStyle* st = liste->style();
            const int rand = 2 * liste->frameWidth() + 2 * (st->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, liste) + 1)
                + 2 + (rollt ? st->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, liste) : 0);
            const QSize platz(liste->width() - rand, liste->height());
            const QFont regel = regelSchrift(m);
            if (regel.pixelSize() > 0)
                mass = std::min(mass, static_cast<double>(listenPixel(liste, regel, platz, zeilen)) / regel.pixelSize());
        }
        for (E m : gruppe) {
            QWidget* ziel = Steuerelement(m);
            if (!ziel)
                continue;
            QFont g = regelSchrift(m);
            if (mass < 1 && g.pixelSize() > 0)
                g.setPixelSize(std::max(1, static_cast<int>(std::floor(g.pixelSize() * mass))));
            if (ziel->font() != g)
                ziel->setFont(g);
        }
        return;
    }
    if (w->font() != f)
        w->setFont(f);
}

void AnzeigeForm::azAnordnen()
{
    Abgleichen();
    anzeige::Anordnen(eingaben(), anordnung_);
    geometrieAnwenden();
}

void AnzeigeForm::azUmschalten()
{
    const anzeige::Satz s = anzeige::SatzWaehlen(LinienEinstellungen.Modus, LinienEinstellungen.Ergebnis);
    for (E e : {E::Aktueller_Schuss, E::Ergebnis_Rahmen, E::Gesamt_Ergebnis})
        Steuerelement(e)->setVisible(s.Standard);
    RangAnzeige.Visible = false;
    Treffer_Liste.Visible = s.Liga;
    Serien_Liste.Visible = s.Liga;
    Steuerelement(E::Rahmen_Gesamt)->setVisible(s.Liga);
    Steuerelement(E::Bild_Firma)->setVisible(s.Logo);
    anzeige::LogoPlatzieren(eingaben(), anordnung_);
    azAnordnen();
}

void AnzeigeForm::Refresh()
{
    update();
}

void AnzeigeForm::resizeEvent(QResizeEvent* event)
{
    Form::resizeEvent(event);
    azAnordnen();
}

void AnzeigeForm::azZeitTabelle(uint8_t Anzeigen)
{
    if (Anzeigen > 1)
        return;
    const bool zeit = Anzeigen == 1;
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
    if (ScheibenElement* strip = Scheibe().picStatistikZeit)
        strip->setVisible(zeit);
    Abgleichen();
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
    QPixmap bild;
    if (!QFile::exists(datei) || !bild.load(datei)) {
        Diagnose().Eintragen(0, QStringLiteral("Anzeige: Logo %1 fehlt oder ist nicht lesbar").arg(QString::fromLatin1(name)));
        return false;
    }
    logoDatei_ = datei;
    static_cast<QLabel*>(Steuerelement(E::Bild_Firma))->setPixmap(bild);
    return true;
}

void AnzeigeForm::azRangAnzeige()
{
    auto* badge = static_cast<QLabel*>(Steuerelement(E::RangAnzeige));
    if (RangPlatz == 0) {
        // A missing logo is logged by the change; the rank still changes.
        azBildWechsel(2);
        RangAnzeige.Caption.clear();
        RangAnzeige.Visible = false;
        Rang.Caption = RangAnzeige.Caption;
    } else if (RangPlatz >= 1 && RangPlatz <= 8) {
        azBildWechsel(3);
        QPalette p = badge->palette();
        p.setColor(QPalette::WindowText, QColor(0, 0, 0));
        badge->setPalette(p);
        RangAnzeige.Caption = QLatin1Char(' ') + QString::number(RangPlatz) + QLatin1Char('.');
        RangAnzeige.Visible = true;
        Rang.Caption = RangAnzeige.Caption;
    } else {
        return;
    }
    Abgleichen();
}

bool AnzeigeForm::SchussZeigen(double Index)
{
    const double r = std::nearbyint(Index);
    if (!(r >= 0) || r > AktDaten.LetzterIndex())
        return false;
    const int i = static_cast<int>(r);
    Nummer.Caption = vb::CStr(AktDaten.SchussNr[i]);
    Ringe.Caption = TrefferAnzeigeFormat(AktDaten.Ringwert[i]);
    return true;
}

void AnzeigeForm::AnzeigeLoeschen()
{
    for (ListenFeld* l : {&Tabelle_Nummern, &Tabelle_Ringe, &Tabelle_Lage, &Tabelle_Zeit, &Tab_Nr, &Tab_Rg, &Tab_Lg,
                          &Tab_Zt, &Tab_SrNr, &Tab_Erg, &Treffer_Liste, &Serien_Liste})
        l->Clear();
    for (BeschriftungsFeld* b : {&Nummer, &Ringe, &Anzahl, &Summe, &Rang, &DurchSchnitt, &Schild_Gesamt})
        b->Caption.clear();
    Abgleichen();
}

// ---- mouse, scrolling ---------------------------------------------------------------------

bool AnzeigeForm::eventFilter(QObject* objekt, QEvent* ereignis)
{
    const QEvent::Type typ = ereignis->type();
    if (typ != QEvent::MouseButtonPress && typ != QEvent::MouseButtonDblClick && typ != QEvent::MouseButtonRelease
        && typ != QEvent::MouseMove)
        return Form::eventFilter(objekt, ereignis);
    const auto* maus = static_cast<QMouseEvent*>(ereignis);
    auto* liste = objekt->parent() ? qobject_cast<QListWidget*>(objekt->parent()) : nullptr;
    if (liste && liste->viewport() != objekt)
        liste = nullptr;
    const bool links = maus->button() == Qt::LeftButton;
    const bool druck = typ == QEvent::MouseButtonPress || typ == QEvent::MouseButtonDblClick;
    if (liste) {
        // Only a left press selects, and the panel selects itself: the list sees no press.
        if (druck && links) {
            const int zeile = liste->indexAt(maus->position().toPoint()).row();
            for (ListenBindung* b : listen_)
                if (b->w == liste && zeile >= 0)
                    b->m->Auswaehlen(zeile);
            listeGeklickt(liste);
            Abgleichen();
            return true;
        }
        if (typ == QEvent::MouseMove)
            return (maus->buttons() & Qt::LeftButton) != 0;
        return links;  // right and middle go on to the mouse convention
    }
    if (auto* schild = qobject_cast<QLabel*>(objekt); schild && druck && links) {
        schildGeklickt(schild);
        Abgleichen();
    }
    return false;
}

void AnzeigeForm::rollen(QListWidget* quelle, int wert)
{
    if (rollt_)
        return;
    rollt_ = true;
    for (E e : {E::Tabelle_Nummern, E::Tabelle_Ringe, E::Tabelle_Lage, E::Tabelle_Zeit}) {
        auto* l = static_cast<QListWidget*>(Steuerelement(e));
        if (l != quelle)
            l->verticalScrollBar()->setValue(wert);
    }
    rollt_ = false;
}

void AnzeigeForm::vollListeAusrichten(QListWidget* w)
{
    // A full-list column shown again takes the top row of the columns that scrolled while
    // it was hidden.
    const E voll[] = {E::Tabelle_Nummern, E::Tabelle_Ringe, E::Tabelle_Lage, E::Tabelle_Zeit};
    if (std::find_if(std::begin(voll), std::end(voll), [&](E e) { return Steuerelement(e) == w; }) == std::end(voll))
        return;
    for (E e : voll) {
        auto* l = static_cast<QListWidget*>(Steuerelement(e));
        if (l == w || l->isHidden())
            continue;
        w->doItemsLayout();
        const bool vorher = rollt_;
        rollt_ = true;
        w->verticalScrollBar()->setValue(l->verticalScrollBar()->value());
        rollt_ = vorher;
        return;
    }
}

void AnzeigeForm::schildGeklickt(QLabel* l)
{
    const int art = DefGanz(AktScheibe.ScheibenArt);
    const QString& n = l->objectName();
    if (n == QLatin1String("Schild_Lage") || n == QLatin1String("Schild_TabLg")) {
        if (art == 4)
            azZeitTabelle(1);
    } else if (n == QLatin1String("Schild_Zeit") || n == QLatin1String("Schild_TabZt")) {
        if (art == 4)
            azZeitTabelle(0);
    } else if (n == QLatin1String("Schild_Nummern") || n == QLatin1String("Schild_TabNr")) {
        if (IstUniversal(art))
            ScheibeWaehlen(-1, 1);
    }
}

void AnzeigeForm::listeGeklickt(QListWidget* w)
{
    for (ListenBindung* b : listen_) {
        if (b->w != w)
            continue;
        ListenFeld* m = b->m;
        if (m == &Tabelle_Nummern || m == &Tabelle_Ringe || m == &Tabelle_Lage || m == &Tabelle_Zeit)
            vollTabelleGeklickt(*m);
        else if (m == &Tab_Nr || m == &Tab_Rg || m == &Tab_Lg || m == &Tab_Zt)
            serienSchussGeklickt(*m);
        else if (m == &Tab_SrNr || m == &Tab_Erg)
            serieGeklickt(*m);
        else if (m == &Serien_Liste)
            serienListeGeklickt();
        else if (m == &Treffer_Liste)
            trefferListeGeklickt();
        return;
    }
}

void AnzeigeForm::schussNeuZeichnen()
{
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
        const double schuss = Zahl(Tabelle_Nummern, r) - 1;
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
    if (r >= 0 && (&quelle != &Tab_Nr || (Tab_SrNr.ListIndex >= 0 && zeile))) {
        if (laenge != 0) {
            const int serie = static_cast<int>(std::floor((n - 1) / laenge));
            WennDa(Tab_SrNr, serie);
            WennDa(Tab_Erg, serie);
        }
        SchussZeigen(n - 1);
    }
    if ((AktDaten.Summe > 0 || AktDaten.Index >= 0) && zeile)
        AktDaten.MarkSchuss = static_cast<float>(n - 1);
    schussNeuZeichnen();
}

void AnzeigeForm::serieGeklickt(ListenFeld& quelle)
{
    ListenFeld& andere = &quelle == &Tab_SrNr ? Tab_Erg : Tab_SrNr;
    const int s = quelle.ListIndex;
    if (s < 0 || s >= andere.ListCount())
        return;
    andere.ListIndex = s;
    AktDaten.MarkSerie = static_cast<float>(s);
    AktDaten.MarkSchuss = AktDaten.Index + 1;
    TabellenAnordnen();
    Scheibe().Scheiben_Aufbau();
}

void AnzeigeForm::serienListeGeklickt()
{
    const int k = Serien_Liste.ListIndex;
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
    if (k == 0) {
        Tab_Rg.ListIndex = -1;
        Tab_Nr.ListIndex = -1;
    } else {
        WennDa(Tab_Rg, k - 1);
        WennDa(Tab_Nr, k - 1);
    }
    const int laenge = DefGanz(AktWettbewerb.Serienlaenge);
    const bool zeile = k >= 1 && !Tab_Nr.List(k - 1).isEmpty();
    const double n = Zahl(Tab_Nr, k - 1);
    if (zeile && laenge != 0) {
        const int serie = static_cast<int>(std::floor((n - 1) / laenge));
        WennDa(Tab_SrNr, serie);
        WennDa(Tab_Erg, serie);
    }
    if (Tab_Rg.ListIndex < 0)
        Tab_Lg.ListIndex = -1;
    else
        WennDa(Tab_Lg, Tab_Rg.ListIndex);
    if (AktDaten.Summe > 0 && zeile)
        AktDaten.MarkSchuss = static_cast<float>(n - 1);
    schussNeuZeichnen();
}

void AnzeigeZuruecksetzen()
{
    ZeitSpalteAnzeigen = 0;
}

} // namespace rux
