#include "panel/fenster/AnzeigeFenster.h"
#include "config/fenster/Anwendung.h"
#include "panel/SchriftEinpassen.h"

#include "config/Einstellungen.h"
#include "config/Layout.h"
#include "panel/fenster/BedienfeldFenster.h"
#include "panel/fenster/TitelleisteFenster.h"
#include "platform/drucker/Pfeile.h"
#include "shots/fenster/MausKonvention.h"
#include "target/Farbe.h"

#include <QGroupBox>
#include <QHash>
#include <QLabel>
#include <QListWidget>
#include <QMouseEvent>
#include <QPixmap>
#include <QScrollBar>
#include <QStyle>
#include <QAbstractItemDelegate>
#include <QStyleOptionViewItem>
#include <QFontMetrics>
#include <algorithm>
#include <cmath>
#include <map>
#include <tuple>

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

} // namespace

// What a list widget shows of its model: the rows last written, for updating only the rows
// that changed.
struct AnzeigeFenster::ListenBindung {
    ListenFeld* m = nullptr;
    QListWidget* w = nullptr;
    E e = E::Anzahl_;
    bool pfeile = false;
    QStringList gezeigt;
};

struct AnzeigeFenster::SchildBindung {
    BeschriftungsFeld* m = nullptr;
    QWidget* w = nullptr;
    E e = E::Anzahl_;
    bool rahmen = false;  // a frame: only its visibility follows the model
    QString gezeigt;
    bool gezeigtDa = false;
};

AnzeigeFenster::AnzeigeFenster()
    : PanelFenster(QString::fromLatin1(FormName), Anzeige())
    , modul_(Anzeige())
{
    setWindowFlag(Qt::FramelessWindowHint);
    setWindowTitle(QStringLiteral("Anzeige"));
    setAutoFillBackground(true);
    Farben(this, QPalette::Window, SystemFarbeKnopf, SystemFarbeFensterText);
    const anzeige::Anordnung& entwurf = anzeige::FormDefinition();

    for (const Bauplan& b : Plan) {
        QWidget* eltern = b.container == Fenster_ ? static_cast<QWidget*>(this) : w_[static_cast<int>(b.container)];
        FensterBauer bauer(eltern);
        const QString name = QString::fromLatin1(anzeige::Steuerelementname(b.e));
        const anzeige::Element& g = entwurf[b.e];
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

    // The model of each list and label.
    for (int i = 0; i < anzeige::ElementZahl; ++i) {
        const E e = static_cast<E>(i);
        if (ListenFeld* m = modul_.Liste(e)) {
            auto* b = new ListenBindung;
            b->m = m;
            b->w = static_cast<QListWidget*>(Steuerelement(e));
            b->e = e;
            b->pfeile = IstPfeilListe(e);
            listen_.push_back(b);
        }
    }
    for (int i = 0; i < anzeige::ElementZahl; ++i) {
        const E e = static_cast<E>(i);
        if (BeschriftungsFeld* m = modul_.Schild(e)) {
            auto* b = new SchildBindung;
            b->m = m;
            b->w = Steuerelement(e);
            b->e = e;
            b->rahmen = qobject_cast<QGroupBox*>(b->w) != nullptr;
            schilder_.push_back(b);
        }
    }
    Steuerelement(E::fraBisley)->hide();
    Steuerelement(E::Bild_Firma)->hide();
    Steuerelement(E::Rahmen_Gesamt)->hide();

    // The four columns of the full list scroll as one.
    for (E e : {E::Tabelle_Nummern, E::Tabelle_Ringe, E::Tabelle_Lage, E::Tabelle_Zeit}) {
        auto* l = static_cast<QListWidget*>(Steuerelement(e));
        connect(l->verticalScrollBar(), &QScrollBar::valueChanged, this, [this, l](int wert) { rollen(l, wert); });
    }

    connect(&modul_, &AnzeigeForm::Abgleichen, this, [this] { abgleichen(); });
    connect(&modul_, &AnzeigeForm::Umgeschaltet, this, [this] { umschalten(); });
    connect(&modul_, &AnzeigeForm::Angeordnet, this, [this] { geometrieAnwenden(); });
    connect(&modul_, &AnzeigeForm::LogoGeaendert, this, [this] { logoZeigen(); });
    connect(&modul_, &AnzeigeForm::NeuZeichnen, this, [this] { update(); });
    modulFolgen();
    MausKonventionInstallieren(this);
    TastaturInstallieren();

    // Load: the module is as the panel's load leaves it (made just now, or made anew by its
    // first use after the last window went) or as the lane wrote it since; the window takes
    // it over as it stands.
    umschalten();
    abgleichen();
    geometrieAnwenden();
    logoZeigen();
    if (modul_.Groesse() != size()) {
        modul_.GroesseMelden(size());
        modul_.azAnordnen();
    }
    freigabeUebernehmen();
}

AnzeigeFenster::~AnzeigeFenster()
{
    if (!entladen_)
        modul_.FensterEntladen();
    for (ListenBindung* b : listen_)
        delete b;
    for (SchildBindung* b : schilder_)
        delete b;
}

bool AnzeigeFenster::Form_Unload()
{
    if (!PanelFenster::Form_Unload())
        return false;
    // The window is deleted later; from now on the module has none, and its next use finds
    // the panel as a new load leaves it.
    entladen_ = true;
    modul_.FensterEntladen();
    return true;
}

void AnzeigeFenster::abgleichen()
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
    for (int i = 0; i < anzeige::ElementZahl; ++i)
        if (auto* g = qobject_cast<QGroupBox*>(w_[i]); g && g->title() != modul_.RahmenTitel(static_cast<E>(i)))
            g->setTitle(modul_.RahmenTitel(static_cast<E>(i)));
    // A rank shown once leaves the badge's text black.
    if (modul_.RangSchwarz() && !rangSchwarz_) {
        QWidget* badge = Steuerelement(E::RangAnzeige);
        QPalette p = badge->palette();
        p.setColor(QPalette::WindowText, QColor(0, 0, 0));
        badge->setPalette(p);
        rangSchwarz_ = true;
    } else if (!modul_.RangSchwarz() && rangSchwarz_) {
        Farben(Steuerelement(E::RangAnzeige), QPalette::Window, SystemFarbeKnopf, SystemFarbeFensterText);
        rangSchwarz_ = false;
    }
}

void AnzeigeFenster::umschalten()
{
    const anzeige::Satz& s = modul_.Satz();
    for (E e : {E::Aktueller_Schuss, E::Ergebnis_Rahmen, E::Gesamt_Ergebnis})
        Steuerelement(e)->setVisible(s.Standard);
    Steuerelement(E::Rahmen_Gesamt)->setVisible(s.Liga);
    Steuerelement(E::Bild_Firma)->setVisible(s.Logo);
}

void AnzeigeFenster::logoZeigen()
{
    if (!modul_.LogoBild().isNull())
        static_cast<QLabel*>(Steuerelement(E::Bild_Firma))->setPixmap(QPixmap::fromImage(modul_.LogoBild()));
}

void AnzeigeFenster::geometrieAnwenden()
{
    for (int i = 0; i < anzeige::ElementZahl; ++i) {
        const anzeige::Element& el = modul_.Anordnung().e[i];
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

QFont AnzeigeFenster::regelSchrift(E e) const
{
    const anzeige::Element& el = modul_.Anordnung()[e];
    const bool pfeile = IstPfeilListe(e);
    const int pixel = PunktPixel(el.Schrift);
    // A few fonts, asked for by every control on every refresh: each made once.
    static std::map<std::tuple<bool, double, bool, int>, QFont> gemacht;
    const auto schluessel = std::make_tuple(pfeile, static_cast<double>(el.Schrift), static_cast<bool>(el.Fett), pixel);
    if (const auto it = gemacht.find(schluessel); it != gemacht.end())
        return it->second;
    QFont f = pfeile ? PfeilSchrift(el.Schrift, el.Fett) : QFont(QStringLiteral("Arial"));
    f.setPixelSize(pixel);
    f.setBold(el.Fett);
    if (gemacht.size() >= 256)
        gemacht.clear();
    gemacht.emplace(schluessel, f);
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
    // By list and width: a list fitted beside its scroll bar is fitted in its whole width
    // first.
    static QHash<std::pair<const QListWidget*, int>, Gefunden> gefunden;
    const std::pair<const QListWidget*, int> schluessel(liste, platz.width());
    auto it = gefunden.find(schluessel);
    if (it != gefunden.end() && it->zeilen.isSharedWith(zeilen) && it->platz == platz && it->regel == regel)
        return it->pixel;
    QFont passend = regel;
    for (const QString& z : zeilen)
        passend = EingepassteSchrift(passend, z, platz);
    if (gefunden.size() >= 64)
        gefunden.clear();
    gefunden.insert(schluessel, {regel, platz, zeilen, passend.pixelSize()});
    return passend.pixelSize();
}

// The height of a row of the list in font f, as the list lays out its rows (all of one
// height).
int ZeilenHoehe(const QListWidget* liste, const QFont& f)
{
    // The list's own options for its rows (protected, reached through a member pointer).
    struct Zugang : QListWidget {
        using QListWidget::initViewItemOption;
    };
    QStyleOptionViewItem o;
    (liste->*&Zugang::initViewItemOption)(&o);
    o.font = f;
    o.fontMetrics = QFontMetrics(f);
    return liste->itemDelegate()->sizeHint(o, liste->model()->index(0, 0)).height() + 2 * liste->spacing();
}

} // namespace

void AnzeigeFenster::schriftEinpassen(E e)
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
        // The scale at which every row fits beside a scroll bar (balken) or in the list's
        // whole width.
        const auto masstab = [&](bool balken) {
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
                const int rand = 2 * liste->frameWidth()
                    + 2 * (st->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, liste) + 1) + 2
                    + (balken ? st->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, liste) : 0);
                const QSize platz(liste->width() - rand, liste->height());
                const QFont regel = regelSchrift(m);
                if (regel.pixelSize() > 0)
                    mass = std::min(mass, static_cast<double>(listenPixel(liste, regel, platz, zeilen)) / regel.pixelSize());
            }
            return mass;
        };
        // The font of list m at that scale.
        const auto schrift = [&](E m, double mass) {
            QFont g = regelSchrift(m);
            if (mass < 1 && g.pixelSize() > 0)
                g.setPixelSize(std::max(1, static_cast<int>(std::floor(g.pixelSize() * mass))));
            return g;
        };
        // The full list scrolls through every shot: its scroll bar takes room.
        const bool rollt = gruppe.front() == E::Tabelle_Nummern;
        double mass = masstab(rollt);
        if (!rollt) {
            // A list whose rows reach below its bottom at that size shows a scroll bar,
            // which takes its room from the rows: then they fit beside it.
            for (E m : gruppe) {
                auto* liste = qobject_cast<QListWidget*>(Steuerelement(m));
                if (liste && !liste->isHidden() && liste->count() > 0
                    && liste->count() * static_cast<qint64>(ZeilenHoehe(liste, schrift(m, mass)))
                           > liste->height() - 2 * liste->frameWidth()) {
                    mass = masstab(true);
                    break;
                }
            }
        }
        for (E m : gruppe) {
            QWidget* ziel = Steuerelement(m);
            if (!ziel)
                continue;
            const QFont g = schrift(m, mass);
            if (ziel->font() != g)
                ziel->setFont(g);
        }
        return;
    }
    if (w->font() != f)
        w->setFont(f);
}

void AnzeigeFenster::resizeEvent(QResizeEvent* event)
{
    PanelFenster::resizeEvent(event);
    modul_.GroesseMelden(size());
    modul_.azAnordnen();
}

bool AnzeigeFenster::eventFilter(QObject* objekt, QEvent* ereignis)
{
    const QEvent::Type typ = ereignis->type();
    if (typ != QEvent::MouseButtonPress && typ != QEvent::MouseButtonDblClick && typ != QEvent::MouseButtonRelease
        && typ != QEvent::MouseMove)
        return PanelFenster::eventFilter(objekt, ereignis);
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
                if (b->w == liste)
                    modul_.ListeGedrueckt(b->e, zeile);
            return true;
        }
        if (typ == QEvent::MouseMove)
            return (maus->buttons() & Qt::LeftButton) != 0;
        return links;  // right and middle go on to the mouse convention
    }
    if (auto* schild = qobject_cast<QLabel*>(objekt); schild && druck && links) {
        for (int i = 0; i < anzeige::ElementZahl; ++i)
            if (w_[i] == schild)
                modul_.SchildGedrueckt(static_cast<E>(i));
    }
    return false;
}

void AnzeigeFenster::rollen(QListWidget* quelle, int wert)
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

void AnzeigeFenster::vollListeAusrichten(QListWidget* w)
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

void AnzeigeFensterAnschliessen()
{
    // A Show or Freigeben ahead of the start-up step that loads the window loads it.
    QObject::connect(&Anzeige(), &PanelModul::LadenAngefordert, [] { AnzeigeFensterLaden(); });
    // The lane layout places the panels' windows, each loaded with its place.
    FensterPlatzieren = [](LayoutFenster f, const QRect& r) {
        QWidget* w = nullptr;
        switch (f) {
        case LayoutFenster::Bedienfeld: w = &BedienfeldFensterLaden(); break;
        case LayoutFenster::Anzeige: w = &AnzeigeFensterLaden(); break;
        case LayoutFenster::Titelleiste: w = &TitelleisteFensterLaden(); break;
        }
        w->setGeometry(r);
    };
}

} // namespace rux
