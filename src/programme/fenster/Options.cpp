/*
 * Shows the lane's display settings and writes most changes to LinienEinstellungen at the click.
 * The delay is the exception: it is counted in a working copy and applied by the Close button,
 * which also saves the settings. The widgets are built first and then filled from the settings and
 * the current target, which decide what is visible. After a change regelnAnwenden adjusts the
 * controls that depend on it, and the zoom list is redrawn from its flags instead of keeping a
 * selection of its own. Activating another window closes this one without saving.
 */
#include "programme/fenster/Options.h"

#include "config/Definitionen.h"
#include "config/Einstellungen.h"
#include "lang/Sprache.h"
#include "lang/fenster/TexteSetzen.h"
#include "panel/Titelleiste.h"
#include "platform/vb.h"
#include "print/fenster/Ausdruck.h"
#include "programme/fenster/Dialoge.h"
#include "shots/Tabellen.h"
#include "target/Scheibe.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFont>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <algorithm>

namespace rux {

namespace {

constexpr int kZoomFlaggen = 26;  // ZoomStufe0 .. ZoomStufe25

enum class ScheibenGruppe { Ring, Zonen, Universal };

// Sorts a target kind into its group: 4 gives Ring, 6 gives Zonen, and a number outside 0 to 7,
// such as 9, falls to Universal.
ScheibenGruppe gruppe(int32_t art)
{
    switch (art) {
    case 0: case 3: case 4: case 5:
        return ScheibenGruppe::Ring;
    case 1: case 2: case 6: case 7:
        return ScheibenGruppe::Zonen;
    default:
        return ScheibenGruppe::Universal;
    }
}

// The box shows the setting: ticked exactly when it is 1.
void zeigen(QCheckBox* k, int wert)
{
    // With grey switched off, a stored 2 appears as not ticked.
    k->setTristate(false);
    k->setChecked(wert == 1);
}

// The box takes the stored value as its state: 2 shows the grey third state.
void zustandZeigen(QCheckBox* k, int wert)
{
    k->setTristate(wert == 2);
    k->setCheckState(wert == 2 ? Qt::PartiallyChecked : wert == 1 ? Qt::Checked : Qt::Unchecked);
}

// The check state as the setting stores it: 0 clear, 1 ticked, 2 grey.
uint8_t zustand(const QCheckBox* k)
{
    return static_cast<uint8_t>(k->checkState() == Qt::Checked ? 1 : k->checkState() == Qt::PartiallyChecked ? 2 : 0);
}

} // namespace

OptionsFenster::OptionsFenster()
    : Form(QString::fromLatin1(FormName))
{
    aufbauen();
    Form_Load();
}

// Creates and connects the widgets before Form_Load fills them. The handlers hang on clicked and
// activated, which Qt does not emit for setChecked or setCurrentIndex, so filling the window
// writes nothing back through them.
void OptionsFenster::aufbauen()
{
    setWindowTitle(QStringLiteral("Optionen"));
    setFont(QFont(QStringLiteral("Arial"), 8));
    FensterBauer b(this);
    b.Groesse(BreiteBallistik, 6060);

    // Left column: zoom and the time displays.
    Rahmen_Zoom = b.Rahmen(QStringLiteral("Rahmen_Zoom"), 120, 60, 3000, 4140, QStringLiteral("Zoom"));
    FensterBauer z = b.In(Rahmen_Zoom);
    ZoomStufen = z.Liste(QStringLiteral("ZoomStufen"), 120, 270, 2760, 3000);
    ZoomStufen->setSelectionMode(QAbstractItemView::MultiSelection);
    // Mouse events of an item view arrive at its viewport, so the filter has to sit there and not
    // on the list.
    ZoomStufen->viewport()->installEventFilter(this);
    UIT_Zoom = z.Kasten(QStringLiteral("UIT_Zoom"), 120, 3390, 2760, 255, QStringLiteral("UIT-Zoomstufen"));
    AutoZoom = z.Kasten(QStringLiteral("AutoZoom"), 120, 3720, 2760, 255, QStringLiteral("Autozoom"));

    Rahmen_Zeitanzeigen = b.Rahmen(QStringLiteral("Rahmen_Zeitanzeigen"), 120, 4260, 3000, 1020,
                                   QStringLiteral("Zeitanzeigen"));
    FensterBauer t = b.In(Rahmen_Zeitanzeigen);
    Uhr = t.Kasten(QStringLiteral("Uhr"), 120, 300, 2760, 255, QStringLiteral("Uhr in der Titelleiste"));
    CountDown = t.Kasten(QStringLiteral("CountDown"), 120, 630, 2760, 255, QStringLiteral("Countdown "));

    OptionSchliessen = b.Knopf(QStringLiteral("OptionSchliessen"), 120, 5400, 3000, 540, QStringLiteral("Schliessen"));

    // The display frame: hit marks on the left, the ballistic half on the right.
    Rahmen_Anzeige = b.Rahmen(QStringLiteral("Rahmen_Anzeige"), 3240, 60, AnzeigeBreiteBallistik, 5880,
                              QStringLiteral("Anzeige"));
    FensterBauer a = b.In(Rahmen_Anzeige);
    TrefferKreuz = a.Kasten(QStringLiteral("TrefferKreuz"), 120, 300, 2760, 255, QStringLiteral("Trefferkreuze"));
    Nummerierung = a.Kasten(QStringLiteral("Nummerierung"), 120, 630, 2760, 255,
                            QStringLiteral("Trefferkreuze nummerieren"));
    Zoomangaben = a.Beschriftung(QStringLiteral("Zoomangaben"), 120, 960, 2760, 255);
    MittlereTrefferLage = a.Kasten(QStringLiteral("MittlereTrefferLage"), 120, 1290, 2760, 255,
                                   QStringLiteral("Durchschnittliche Trefferlage"));
    // Shares its place with MittlereTrefferLage; Form_Load shows one of the two, depending on the
    // target group.
    TrefferZone = a.Kasten(QStringLiteral("TrefferZone"), 120, 1290, 2760, 255, QStringLiteral("Trefferzone einblenden"));
    chkTrefferKreise = a.Kasten(QStringLiteral("chkTrefferKreise"), 120, 1620, 2760, 255,
                                QStringLiteral("Kreise statt Kreuze"));
    chkTrefferVergroessern = a.Kasten(QStringLiteral("chkTrefferVergroessern"), 120, 1950, 2760, 255,
                                      QStringLiteral("Treffer vergrossern"));
    Zehner_Serie = a.Kasten(QStringLiteral("Zehner_Serie"), 120, 2280, 2760, 255, QStringLiteral("Serien-Darstellung"));
    Rahmen_Verzoegerung = a.Rahmen(QStringLiteral("Rahmen_Verzoegerung"), 120, 2700, 2760, 1020,
                                   QString::fromUtf8("Anzeigeverzögerung"));
    FensterBauer v = a.In(Rahmen_Verzoegerung);
    Minus = v.Knopf(QStringLiteral("Minus"), 120, 330, 720, 540, QStringLiteral("-"));
    lblVerzoegerung = v.Beschriftung(QStringLiteral("Verzoegerung"), 960, 420, 840, 360);
    lblVerzoegerung->setAlignment(Qt::AlignCenter);
    lblVerzoegerung->setFont(QFont(QStringLiteral("Arial"), 12, QFont::Bold));
    Plus = v.Knopf(QStringLiteral("Plus"), 1920, 330, 720, 540, QStringLiteral("+"));

    chkKoordinaten = a.Kasten(QStringLiteral("chkKoordinaten"), 3135, 300, 2880, 255,
                              QStringLiteral("Koordinaten anzeigen"));
    const char* einheiten[] = {"mm", "inch", "MOA", "cm"};
    // The index is the value stored in MassEinheit, so the order of the names matters:
    // regelnAnwenden ties the distance frame to 2, MOA.
    for (int i = 0; i < 4; ++i)
        optMassEinheit[i] = a.Option(QStringLiteral("optMassEinheit%1").arg(i), 3255 + (i % 2) * 1380,
                                     630 + (i / 2) * 330, 1260, 255, QString::fromLatin1(einheiten[i]));
    fraRefDist = a.Rahmen(QStringLiteral("fraRefDist"), 3135, 1380, 2880, 1260, QStringLiteral("ReferenzDistanz"));
    FensterBauer r = a.In(fraRefDist);
    // Thousands on the left, units on the right.
    for (int k = 3; k >= 0; --k) {
        // k is the power of ten the box stands for: k = 3 sits at 120, k = 0 at 120 + 3 * 675 =
        // 2145. Form_Load and refDistGewaehlt rely on this numbering.
        QComboBox* c = r.Auswahl(QStringLiteral("RefDistStelle%1").arg(k), 120 + (3 - k) * 675, 300, 600, 315);
        for (int d = 0; d <= 9; ++d)
            c->addItem(QString::number(d));
        RefDistStelle[k] = c;
        connect(c, &QComboBox::activated, this, [this] { refDistGewaehlt(); });
    }
    optRefDistEinheit[0] = r.Option(QStringLiteral("optRefDistEinheit0"), 120, 780, 1260, 255, QStringLiteral("meter"));
    optRefDistEinheit[1] = r.Option(QStringLiteral("optRefDistEinheit1"), 1440, 780, 1260, 255, QStringLiteral("yards"));
    fraRefDist->hide();
    Rahmen_Streukreis = a.Rahmen(QStringLiteral("Rahmen_Streukreis"), 3135, 2760, 2880, 720, QStringLiteral("Streukreis"));
    StreuKreis = b.In(Rahmen_Streukreis).Auswahl(QStringLiteral("StreuKreis"), 120, 270, 2640, 315);
    StreuKreis->addItems({QStringLiteral("-keinen-"), QStringLiteral("-innen-"), QStringLiteral("-mitte-"),
                          QStringLiteral("-aussen-")});

    // ---- reactions --------------------------------------------------------------------------
    auto& E = LinienEinstellungen;
    connect(TrefferKreuz, &QCheckBox::clicked, this, [this] {
        E.TrefferKreuze = TrefferKreuz->isChecked() ? 1 : 0;
        regelnAnwenden();
    });
    connect(Nummerierung, &QCheckBox::clicked, this, [this] {
        if (Nummerierung->isChecked()) {
            E.NummerierteTreffer = 1;
            return;
        }
        // Numbers are burnt into the hit-zone picture: it must be loaded afresh without them.
        if (E.NummerierteTreffer == 1)
            Scheibe().mZielbildNeuLaden = -1;
        E.NummerierteTreffer = 0;
    });
    // The lambda keeps a reference to the setting, so the setting must outlive the window, as the
    // members of LinienEinstellungen do. Qt moves a grey box on to ticked, so a stored 2 becomes 1
    // at the first click and then alternates between 0 and 1.
    auto nachZustand = [this](QCheckBox* k, uint8_t& setting) {
        connect(k, &QCheckBox::clicked, this, [k, &setting] {
            // Once clicked, the grey state is left behind.
            k->setTristate(false);
            setting = zustand(k);
        });
    };
    auto nullEins = [this](QCheckBox* k, uint8_t& setting) {
        connect(k, &QCheckBox::clicked, this, [k, &setting] { setting = k->isChecked() ? 1 : 0; });
    };
    nachZustand(chkTrefferKreise, E.TrefferKreise);
    nachZustand(chkTrefferVergroessern, E.TrefferVergroessern);
    nachZustand(TrefferZone, E.TrefferZone);
    nachZustand(Uhr, E.Uhr);
    nullEins(MittlereTrefferLage, E.MittlereTrefferLage);
    nullEins(AutoZoom, E.AutoZoom);
    nullEins(CountDown, E.CountDown);
    connect(Zehner_Serie, &QCheckBox::clicked, this, [this] {
        E.SerienAnzeige = zustand(Zehner_Serie);
        TabellenAnordnen();
    });
    // The list is filled again because its marks come either from the fixed steps or from the
    // stored flags.
    connect(UIT_Zoom, &QCheckBox::clicked, this, [this] {
        E.UITZoom = zustand(UIT_Zoom);
        ZoomListeFuellen();
    });
    connect(chkKoordinaten, &QCheckBox::clicked, this, [this] {
        // Grey is settled before regelnAnwenden, which leaves the unit buttons alone while the box
        // is grey.
        chkKoordinaten->setTristate(false);
        E.Koordinaten = zustand(chkKoordinaten);
        regelnAnwenden();
        Scheibe().pbxKoordinaten->setVisible(E.Koordinaten == 1);
    });
    for (int i = 0; i < 4; ++i)
        connect(optMassEinheit[i], &QRadioButton::clicked, this, [this, i] {
            E.MassEinheit = static_cast<uint8_t>(i);
            regelnAnwenden();
        });
    for (int i = 0; i < 2; ++i)
        connect(optRefDistEinheit[i], &QRadioButton::clicked, this, [this, i] {
            E.RefDistEinheit = static_cast<uint8_t>(i);
            RefDistBeschriftung();
        });
    connect(StreuKreis, &QComboBox::activated, this, [](int i) {
        if (i >= 0 && i <= 3)
            E.StreuKreis = static_cast<uint8_t>(i);
    });
    // Minus stops at 0 and Plus at 9; both change the working copy, and the setting waits for the
    // Close button.
    connect(Minus, &QPushButton::clicked, this, [this] {
        VerzoegerungArbeit = static_cast<int16_t>(std::max(0, VerzoegerungArbeit - 1));
        lblVerzoegerung->setText(vb::Str(double(VerzoegerungArbeit)));
    });
    connect(Plus, &QPushButton::clicked, this, [this] {
        VerzoegerungArbeit = static_cast<int16_t>(std::min(9, VerzoegerungArbeit + 1));
        lblVerzoegerung->setText(vb::Str(double(VerzoegerungArbeit)));
    });
    connect(OptionSchliessen, &QPushButton::clicked, this, [this] { OptionSchliessen_Click(); });
}

void OptionsFenster::Form_Load()
{
    auto& E = LinienEinstellungen;
    // Without ballistics the two settings are set to 0 in LinienEinstellungen itself, so they stay
    // off after the window closes.
    if (E.Ballistics == 0) {
        E.StreuKreis = 0;
        E.Koordinaten = 0;
        Rahmen_Anzeige->setFixedWidth(Tw(AnzeigeBreiteSchmal));
        setFixedWidth(Tw(BreiteSchmal));
    } else {
        Rahmen_Anzeige->setFixedWidth(Tw(AnzeigeBreiteBallistik));
        setFixedWidth(Tw(BreiteBallistik));
    }
    // Centring follows the width, since it has to place the window by its final size.
    ImArbeitsbereichZentrieren();
    VerzoegerungArbeit = E.Verzoegerung;
    lblVerzoegerung->setText(vb::Str(double(VerzoegerungArbeit)));

    // Two of these boxes can show grey. For the others a stored 2 looks unticked but stays stored
    // until the box is clicked.
    zeigen(TrefferKreuz, E.TrefferKreuze);
    zeigen(Nummerierung, E.NummerierteTreffer);
    zustandZeigen(chkTrefferKreise, E.TrefferKreise);
    zeigen(chkTrefferVergroessern, E.TrefferVergroessern);
    zeigen(MittlereTrefferLage, E.MittlereTrefferLage);
    zeigen(TrefferZone, E.TrefferZone);
    zeigen(Zehner_Serie, E.SerienAnzeige);
    zeigen(UIT_Zoom, E.UITZoom);
    zeigen(AutoZoom, E.AutoZoom);
    zeigen(Uhr, E.Uhr);
    zeigen(CountDown, E.CountDown);
    zustandZeigen(chkKoordinaten, E.Koordinaten);
    // The distance split into its digits, thousands first.
    int rest = E.RefDist;
    // 1250 gives 1, rest 250, then 2, rest 50, then 5, rest 0, so ziffern becomes {0, 5, 2, 1},
    // units first to match RefDistStelle.
    const int tausender = static_cast<int>(vb::Int(rest / 1000.0));
    rest -= tausender * 1000;
    const int hunderter = static_cast<int>(vb::Int(rest / 100.0));
    rest -= hunderter * 100;
    const int zehner = static_cast<int>(vb::Int(rest / 10.0));
    rest -= zehner * 10;
    const int ziffern[4] = {rest, zehner, hunderter, tausender};
    for (int k = 0; k < 4; ++k) {
        // A stored distance beyond 9999 (or below 0) shows what its digit is; the box offers
        // only 0 to 9, so such a digit shows as text without a list entry.
        const int i = RefDistStelle[k]->findText(QString::number(ziffern[k]));
        // For 12500 the thousands are 12, findText returns -1 and the box has no current entry,
        // which lets the placeholder show.
        RefDistStelle[k]->setCurrentIndex(i);
        if (i < 0)
            RefDistStelle[k]->setPlaceholderText(QString::number(ziffern[k]));
    }
    // The tests keep the index inside the button arrays; a stored value beyond them leaves the
    // group without a choice.
    if (E.RefDistEinheit <= 1)
        optRefDistEinheit[E.RefDistEinheit]->setChecked(true);
    if (E.MassEinheit <= 3)
        optMassEinheit[E.MassEinheit]->setChecked(true);
    StreuKreis->setCurrentIndex(E.StreuKreis <= 3 ? E.StreuKreis : -1);
    // Runs after the boxes are set, since it reads their check states.
    regelnAnwenden();

    ZoomListeFuellen();

    const ScheibenGruppe g = gruppe(DefGanz(AktScheibe.ScheibenArt));
    const bool zonen = g == ScheibenGruppe::Zonen;
    // For the Zonen group the zoom frame and these boxes go, and Zoomangaben and TrefferZone
    // appear instead; numbering stays for every group.
    for (QWidget* w : std::initializer_list<QWidget*>{Rahmen_Zoom, TrefferKreuz, chkTrefferKreise,
                                                       chkTrefferVergroessern, MittlereTrefferLage})
        w->setVisible(!zonen);
    Nummerierung->show();
    Zoomangaben->setVisible(zonen);
    TrefferZone->setVisible(zonen);
    if (zonen)
        Zoomangaben->setText(QStringLiteral(" ") + DefText(AktScheibe.ZoomLevels) + QStringLiteral(" ")
                             + Sprache.Options.OPT_ZoomStufen);

    Texte_Setzen_Options();
}

// Brings the dependent controls in line after loading and after a change that affects others.
// Numbers and circles need the crosses. The distance frame depends on the unit alone, whether or
// not the coordinates are shown.
void OptionsFenster::regelnAnwenden()
{
    const auto& E = LinienEinstellungen;
    const bool kreuze = TrefferKreuz->isChecked();
    Nummerierung->setEnabled(kreuze);
    chkTrefferKreise->setEnabled(kreuze);
    // The grey state changes neither way.
    if (chkKoordinaten->checkState() != Qt::PartiallyChecked)
        for (QRadioButton* o : optMassEinheit)
            o->setEnabled(chkKoordinaten->isChecked());
    fraRefDist->setVisible(E.MassEinheit == 2);
    RefDistBeschriftung();
}

void OptionsFenster::RefDistBeschriftung()
{
    const auto& E = LinienEinstellungen;
    // The unit is the caption its button carries now.
    const QString einheit = E.RefDistEinheit <= 1 ? optRefDistEinheit[E.RefDistEinheit]->text() : QString();
    // With 300 stored and the button caption "meter", the title ends in " : 300meter"; a unit
    // value above 1 leaves the number without a unit.
    fraRefDist->setTitle(Sprache.Options.fraRefDist + QStringLiteral(" : ") + QString::number(E.RefDist) + einheit);
}

void OptionsFenster::refDistGewaehlt()
{
    int wert = 0;
    // Builds the number from the thousands down: the digits 0, 3, 0, 0 run through 0, 3, 30 and
    // 300. Four digits reach 9999 at most, which fits int16_t.
    for (int k = 3; k >= 0; --k)
        wert = wert * 10 + static_cast<int>(vb::RoundHalfEven(vb::Val(RefDistStelle[k]->currentText())));
    LinienEinstellungen.RefDist = static_cast<int16_t>(wert);
    RefDistBeschriftung();
}

// Rebuilds the list from the settings and the current target; the selection displays the marks and
// is not read back. With UITZoom at 1 the fixed steps are marked and the stored flags stay
// untouched, so they show again when it is switched off.
void OptionsFenster::ZoomListeFuellen()
{
    const auto& E = LinienEinstellungen;
    const int32_t art = DefGanz(AktScheibe.ScheibenArt);
    const bool uit = E.UITZoom == 1;
    const QSignalBlocker sperre(ZoomStufen);
    ZoomStufen->clear();
    if (IstUniversalArt(art)) {
        const int ziel = AktScheibenIndex == 1 ? 1 : 0;
        const int n = static_cast<int>(Scheibe().lbxZoomLevels[ziel].size());
        for (int i = 0; i < n; ++i) {
            double x = 0, y = 0, aktiv = 0, sicht = 0, issf = 0;
            QString text, modus;
            Scheibe().UniversalTarget_ZoomLesen(i, x, y, aktiv, sicht, text, issf, modus);
            // Passing the list to the constructor adds the item at once, which setSelected needs
            // to have an effect.
            auto* eintrag = new QListWidgetItem(text, ZoomStufen);
            // The target's issf value of 1 or 2 marks a fixed step. Otherwise the flag decides,
            // and testing i first keeps the access inside the array, so entries from 26 on stay
            // unmarked.
            eintrag->setSelected(uit ? (issf == 1 || issf == 2) : (i < kZoomFlaggen && E.ZoomStufe[i] == 1));
        }
        return;
    }
    const int ringe = DefGanz(AktScheibe.RingAnzahl);
    // Ring 0 has an entry too: 10 rings give the entries 0 to 10, eleven altogether.
    for (int i = 0; i <= ringe; ++i) {
        auto* eintrag = new QListWidgetItem(Sprache.Options.OPT_Ring + QStringLiteral(" ") + vb::Str(double(i)),
                                            ZoomStufen);
        eintrag->setSelected(uit ? (i == 1 || i == 6 || i == 8) : (i < kZoomFlaggen && E.ZoomStufe[i] == 1));
    }
}

// Turns a 0 flag into 1 and any other value into 0, then redraws the list. k is -1 when there is
// no current entry; the flags then stay as they are.
void OptionsFenster::zoomListeGedrueckt(int k)
{
    auto& E = LinienEinstellungen;
    // Flags exist for the entries 0 to 25 only; the fixed ISSF steps take no press.
    if (!UIT_Zoom->isChecked() && k >= 0 && k < kZoomFlaggen && k < ZoomStufen->count())
        E.ZoomStufe[k] = E.ZoomStufe[k] == 0 ? 1 : 0;
    ZoomListeFuellen();
    // Refilling drops the current row, which eventFilter falls back on for a press beside the
    // entries. NoUpdate puts it back without touching the marks.
    if (k >= 0 && k < ZoomStufen->count())
        ZoomStufen->setCurrentRow(k, QItemSelectionModel::NoUpdate);
}

bool OptionsFenster::eventFilter(QObject* o, QEvent* e)
{
    // The list's own press handling is left out: a press toggles the flag of the entry
    // under the mouse (else of the current entry) and the list shows the flags again.
    if (o == ZoomStufen->viewport()
        && (e->type() == QEvent::MouseButtonPress || e->type() == QEvent::MouseButtonDblClick)) {
        // A quick second press arrives as a double click and has to toggle as well. Returning true
        // keeps the press from the list, whose own selection would then differ from the flags.
        const QModelIndex i = ZoomStufen->indexAt(static_cast<QMouseEvent*>(e)->position().toPoint());
        zoomListeGedrueckt(i.isValid() ? i.row() : ZoomStufen->currentRow());
        return true;
    }
    if (o == ZoomStufen->viewport() && e->type() == QEvent::MouseButtonRelease)
        return true;
    return Form::eventFilter(o, e);
}

void OptionsFenster::OptionSchliessen_Click()
{
    // The delay must be copied before saving, or the file would keep the old one.
    LinienEinstellungen.Verzoegerung = VerzoegerungArbeit;
    EinstellungenSpeichern();
    DruckKnopfAktualisieren();
    // The clock timer fills them again while they are switched on.
    Titelleiste().Uhr.Caption = QString();
    Titelleiste().CountDown.Caption = QString();
    Titelleiste().Abgleichen();
    Scheibe().Scheiben_Aufbau();
    // Once hidden, the window fails the isVisible test in event, so losing the activation does not
    // start a second unload.
    hide();
    Fenster::Unload(this);
}

bool OptionsFenster::event(QEvent* e)
{
    // Once schliessen_ is set, activation changes are ignored: unloading lets the message queue
    // run, and a deactivation arriving then would unload again.
    if (!schliessen_ && e->type() == QEvent::WindowActivate && isVisible())
        Form_Activate();
    else if (!schliessen_ && e->type() == QEvent::WindowDeactivate && isVisible())
        Form_Deactivate();
    return Form::event(e);
}

void OptionsFenster::Form_Activate()
{
    Texte_Setzen_Options();
}

// Changes made by clicks are already in LinienEinstellungen and remain there; just the working
// copy of the delay is dropped.
void OptionsFenster::Form_Deactivate()
{
    // Another window was clicked: close without applying the delay or writing the file.
    Fenster::Unload(this);
}

bool OptionsFenster::Form_Unload()
{
    // Set before hide and before the queue runs, since both can deliver the deactivation that
    // event must ignore.
    schliessen_ = true;
    hide();
    KameraWiederZeigen();
    // The Close button has rebuilt the target already; after a deactivation this is the rebuild
    // that shows the changed settings.
    Scheibe().Scheiben_Aufbau();
    return true;
}

} // namespace rux
