/*
 * Builds the settings window from code, fills it from the stored settings and carries out its
 * buttons. The constructor builds the controls by name, then the opening takes Kopie from
 * LinienEinstellungen and shows it row by row; later steps find each control again by its object
 * name, so a renamed control also needs its new name in the rows and in the lookups here.
 * Accepting writes Kopie and the dialogs back, cancelling drops them. Two flags guard the run:
 * oeffnung_ while the window is being filled, schliesst_ from the first way out on. The folder
 * lists keep a count of status changes, with which a late logon answer is recognised as out of
 * date.
 */
#include "settings/fenster/Netzwerk.h"

#include "config/Einstellungen.h"
#include "config/fenster/TexteEinpassen.h"
#include "extras/fenster/frmCamera.h"
#include "extras/fenster/frmPreisschiessenEinstellung.h"
#include "lang/Sprache.h"
#include "lang/fenster/TexteSetzen.h"
#include "config/Netzwerk.h"
#include "platform/Lookup.h"
#include "platform/Paths.h"
#include "platform/Secret.h"
#include "platform/vb.h"
#include "programme/fenster/frmDemoAnzeigen.h"
#include "programme/fenster/frmSchussZaehler.h"
#include "programme/fenster/frmTrefferDarstellung.h"
#include "settings/Zeilen.h"
#include "settings/fenster/Steuerelemente.h"
#include "settings/fenster/Uebernehmen.h"
#include "shots/Menu.h"
#include "target/Scheibe.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGroupBox>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QSignalBlocker>

namespace rux {

namespace {

// The creation steps run once per run.
bool erstellt = false;

// Tab rows of the tab control: three rows of five tabs.
constexpr int kZeilen = 3, kSpalten = 5;
constexpr double kReiterHoehe = 360;

// The keypad's place per tab: frame top, left, height, width; the selectors' tops;
// whether selector 3 shows; which remembered selector the tab uses.
struct TastenfeldPlatz {
    // Page number in the tab control, counted from 0; a page without an entry in kTastenfeld has
    // no keypad.
    int Tab;
    double Oben, Links, Hoehe, Breite;
    // Tops are counted from the keypad frame, not from the page, so that a selector stands beside
    // its value. On tab 5 the first one is at 1440 + 360 = 1800, level with the zoom stepper at
    // 1560 + 240. Moving a value frame therefore means changing its selector's entry as well.
    std::array<double, 4> AnwahlOben;
    bool Anwahl3;
    // Index into the window's Anwahl, which holds three entries (0 to 2). Each keypad tab has its
    // own number, so a choice on one tab leaves the others' choices alone.
    int Gemerkt;
};
// Each size must hold the keys that bauen places once for all tabs: the lowest row ends at 300 + 3
// * 600 + 540 = 2640 and the right column at 540 + 2 * 780 + 690 = 2790. The smallest frame here,
// 2775 high and 2895 wide, leaves little to spare.
constexpr std::array kTastenfeld = {
    // Tab 2's keypad stands level with the rotation frame and ends above the page's edge.
    TastenfeldPlatz{2, 2880, 6000, 3015, 3135, {480, 1680, 2520, 0}, false, 0},
    TastenfeldPlatz{5, 1440, 6120, 2775, 2895, {360, 1320, 2280, 0}, false, 1},
    TastenfeldPlatz{6, 1440, 6000, 3375, 3135, {480, 1200, 2040, 2880}, true, 2},
};

const TastenfeldPlatz* tastenfeldFuer(int tab)
{
    // Searches by tab number, since the entries are not indexed by it. Both callers have to handle
    // nullptr, which is the result for the tabs without a keypad.
    for (const TastenfeldPlatz& p : kTastenfeld)
        if (p.Tab == tab)
            return &p;
    return nullptr;
}

// Measuring-frame calculation types: name and default decimals.
struct BerechnungsArtTyp {
    const char* Name;
    // Written into Kopie.NachKommaStellen whenever the type is shown, so it replaces the number of
    // decimals that stood there.
    int Nachkomma;
};
// The position is the value of BerechnungsArt, 0 to 4, so reordering the entries would change the
// meaning of existing settings; a new type belongs at the end. Entry 0 also stands in for a value
// outside the table.
constexpr std::array kBerechnungsArten = {
    BerechnungsArtTyp{"RUX10,25,50,100", 3}, BerechnungsArtTyp{"RUX100J", 1}, BerechnungsArtTyp{"RUX300", 1},
    BerechnungsArtTyp{"RUXK4V", 2},          BerechnungsArtTyp{"test", 1},
};

// The three network folders: drive list, folder list and status line of each, in the
// order result server, display server, turning-target group.
struct OrdnerSteuerung {
    const char* Laufwerk;
    const char* Liste;
    // Either a text box or a label: the first two folders have a QLineEdit, the group has a
    // QLabel. Code that touches the status has to try both types.
    const char* Status;
};
// The position is the folder number used throughout: by ordnerKopie, by the handlers and by the
// arrays statusStand_, logonStand_ and logonGezeigt_. The names must be those given to the
// controls in bauen, which looks them up without a check.
constexpr std::array kOrdner = {
    OrdnerSteuerung{"Laufwerk", "Verzeichnis", "NetzStatus"},
    OrdnerSteuerung{"drvAnzeigeLaufwerk", "fbxAnzeigeVerzeichnis", "tbxAnzeigeStatus"},
    OrdnerSteuerung{"dbxQVLaufwerk", "dlbQVVerzeichnis", "lblStatus"},
};
// Position of the turning-target group in kOrdner; its drive list is treated differently when a
// drive cannot be opened.
constexpr int kGruppenOrdner = 2;

// Status lines are read-only, green on black.
void statusFarben(QWidget* w)
{
    // A text box paints its ground with Base and its text with Text, a label uses Window and
    // WindowText. Setting both pairs lets one function serve both kinds of status line.
    QPalette p = w->palette();
    for (QPalette::ColorRole rolle : {QPalette::Base, QPalette::Window})
        p.setColor(rolle, Qt::black);
    for (QPalette::ColorRole rolle : {QPalette::Text, QPalette::WindowText})
        p.setColor(rolle, QColor(0, 255, 0));
    w->setPalette(p);
    // A label does not paint a ground of its own; without this the green text would stand on the
    // page's colour.
    w->setAutoFillBackground(true);
}

QString zahl(double v)
{
    return vb::CStr(v);
}

// A stepper: minus ten, minus, value label, plus, plus ten (either ten may be left out).
void stepper(FensterBauer b, double breite, double oben, const char* minus10, const char* minus, const char* wert,
             const char* plus, const char* plus10)
{
    const double h = 360;
    const double knopf = 540, zehn = 660;
    // Left edge of the next control; it moves right past each button placed, so a missing
    // minus-ten button lets the rest close up to the left.
    double x = 120;
    if (minus10) {
        b.Knopf(QLatin1String(minus10), x, oben, zehn, h, QStringLiteral("-10"));
        x += zehn + 60;
    }
    b.Knopf(QLatin1String(minus), x, oben, knopf, h, QStringLiteral("-"));
    x += knopf + 60;
    // Left edge of the plus button, reckoned from the frame's right side; the label takes what is
    // left between. For width 5760 with both tens, x is 120 + 720 + 600 = 1440 and rechts is 5760
    // - 120 - 720 - 540 = 4380, so the label is 4380 - 60 - 1440 = 2880 wide and the plus-ten
    // button ends at 4980 + 660 = 5640, again 120 from the edge.
    const double rechts = breite - 120 - (plus10 ? zehn + 60 : 0) - knopf;
    auto* l = b.Beschriftung(QLatin1String(wert), x, oben, rechts - 60 - x, h);
    l->setAlignment(Qt::AlignCenter);
    l->setFrameShape(QFrame::Panel);
    l->setFrameShadow(QFrame::Sunken);
    x = rechts;
    b.Knopf(QLatin1String(plus), x, oben, knopf, h, QStringLiteral("+"));
    if (plus10)
        b.Knopf(QLatin1String(plus10), x + knopf + 60, oben, zehn, h, QStringLiteral("+10"));
}

// Options 0..n-1 of group name, one under the other.
void optionen(FensterBauer b, const char* name, int n, double links, double oben, double breite, double abstand = 300)
{
    // The index is simply appended to the name, and option() builds the same name to select a
    // choice. A group name that itself ends in a digit gives two digits: optZORM1 with n = 2 makes
    // optZORM10 and optZORM11. The captions stay empty for the localisation.
    for (int i = 0; i < n; ++i)
        b.Option(QString::fromLatin1(name) + QString::number(i), links, oben + i * abstand, breite, 255, QString());
}

// A server-folder frame: drive and folder lists on the left, a status line on the right; the
// frame's builder is returned for the boxes below the status.
struct OrdnerNamen { const char *rahmen, *lblLaufwerk, *laufwerk, *lblOrdner, *ordner, *lblStatus, *status; };
FensterBauer ordnerRahmen(FensterBauer s, const OrdnerNamen& n)
{
    // The status line ends at 555 + 315 = 870, so the boxes a caller adds on the right start at
    // 1000. Only tabs 0 and 4 use this layout; tab 9 arranges the same three controls in its own
    // way.
    FensterBauer b = s.In(s.Rahmen(QLatin1String(n.rahmen), 120, 1200, 9195, 3360, QString()));
    b.Beschriftung(QLatin1String(n.lblLaufwerk), 120, 300, 3000, 255);
    b.Element<LaufwerkListe>(QLatin1String(n.laufwerk), 120, 555, 3000, 315);
    b.Beschriftung(QLatin1String(n.lblOrdner), 120, 960, 3000, 255);
    b.Element<OrdnerListe>(QLatin1String(n.ordner), 120, 1215, 3000, 1980);
    b.Beschriftung(QLatin1String(n.lblStatus), 3360, 300, 5700, 255);
    b.Feld(QLatin1String(n.status), 3360, 555, 5700, 315);
    return b;
}

QScrollBar* rollbalkenBauen(FensterBauer b, const char* name, Qt::Orientation o, double links, double oben,
                            double breite, double hoehe, int min, int max)
{
    auto* s = b.Element<QScrollBar>(QLatin1String(name), links, oben, breite, hoehe, o);
    // The range has to be set while building, because rollbalken() compares a value with it before
    // showing it. With Qt's default of 0 to 99 a line number such as 200 would be refused.
    s->setRange(min, max);
    return s;
}

} // namespace

NetzwerkFenster::NetzwerkFenster()
    : Form(QString::fromLatin1(FormName))
{
    // CustomizeWindowHint restricts the frame to the parts listed: title, system menu and close
    // box, without buttons to minimise or maximise.
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint
                   | Qt::CustomizeWindowHint);
    setWindowTitle(QStringLiteral("Systemeinstellungen"));
    setFont(ArialSchrift(8.25));
    bauen();

    // Creation steps, once per run.
    if (!erstellt) {
        // Set before the queue runs, so that a second window created from within it does not take
        // this step again. NetzwerkFensterZuruecksetzen clears the flag.
        erstellt = true;
        platform::LetQueueRun();
    }
    // Needs the finished controls: the opening uses many findChild results without testing them
    // for null.
    oeffnen();
}

NetzwerkFenster::~NetzwerkFenster() = default;

int* NetzwerkFenster::AnwahlVonTab(int Tab)
{
    // The pointer leads into Anwahl itself, so a caller can both read and change the tab's
    // remembered selector; tab 5 gives Anwahl[1], tab 0 gives nullptr. It is valid only as long as
    // the window exists.
    const TastenfeldPlatz* p = tastenfeldFuer(Tab);
    return p ? &Anwahl[size_t(p->Gemerkt)] : nullptr;
}

// ---- building -------------------------------------------------------------------------------

void NetzwerkFenster::bauen()
{
    // A builder places controls inside the widget it was made for, and In() gives one for a frame,
    // so positions count from that frame's corner. Where the caption is an empty QString, the text
    // is left to the localisation that the opening runs.
    FensterBauer w(this);
    w.Groesse(9615, 6855);

    // Three rows of five make the pages 0 to 14. The caption list in Texte_Setzen_Netzwerk has the
    // same fifteen entries in the same order; adding or moving a page means changing both, and
    // also the tab numbers in kTastenfeld.
    SystemKartei = w.Element<SystemKarteiWidget>(QStringLiteral("SystemKartei"), 120, 120, 9435, 6135, kZeilen,
                                                 kSpalten, kReiterHoehe);
    connect(SystemKartei, &SystemKarteiWidget::TabGewechselt, this, [this](int neu, int) { tabGewechselt(neu); });
    auto seite = [this](int n) { return FensterBauer(SystemKartei->Seite(n)); };

    const QFont gross = ArialSchrift(15.75, true);
    // The four buttons belong to the window and not to a page, so they stay in reach on every tab.
    // Their top, 6360, lies below the tab control, which ends at 120 + 6135 = 6255.
    Schliessen = w.Knopf(QStringLiteral("Schliessen"), 210, 6360, 1815, 450, QString());
    Abbrechen = w.Knopf(QStringLiteral("Abbrechen"), 2640, 6360, 1815, 450, QString());
    Reset = w.Knopf(QStringLiteral("Reset"), 5160, 6360, 1815, 450, QString());
    Logon = w.Knopf(QStringLiteral("Logon"), 7680, 6360, 1815, 450, QString());
    for (QPushButton* k : {Schliessen, Abbrechen, Reset, Logon})
        k->setFont(gross);
    connect(Schliessen, &QPushButton::clicked, this, &NetzwerkFenster::Schliessen_Click);
    connect(Abbrechen, &QPushButton::clicked, this, &NetzwerkFenster::Abbrechen_Click);
    connect(Reset, &QPushButton::clicked, this, &NetzwerkFenster::Reset_Click);
    connect(Logon, &QPushButton::clicked, this, &NetzwerkFenster::Logon_Click);
    // Only the interval is set here; Logon_Click starts the timer, and it polls the folder lookups
    // every 20 ms until logonPruefen stops it.
    tmrLogon.setInterval(20);
    connect(&tmrLogon, &QTimer::timeout, this, &NetzwerkFenster::logonPruefen);

    // Tab 0: result-server folder, connection type, result copy.
    {
        FensterBauer b = ordnerRahmen(seite(0), {"fraBuLi_Pelko", "lblLaufwerk", "Laufwerk", "lblVerzeichnis",
                                                 "Verzeichnis", "lblMeldung", "NetzStatus"});
        b.Kasten(QStringLiteral("chkServerSicherung"), 3360, 1000, 5700, 255, QString());
        QGroupBox* v = b.Rahmen(QStringLiteral("fraVerbindungsArt"), 3360, 1440, 3600, 1200, QString());
        optionen(b.In(v), "optVerbindungsArt", 3, 120, 300, 3360);
        // The TCP/IP transport is not offered.
        auto* tcp = v->findChild<QRadioButton*>(QStringLiteral("optVerbindungsArt2"));
        // The button is disabled and hidden but still exists, so option() finds it for a value of
        // 2 and selects it instead of leaving the group without a choice.
        tcp->setEnabled(false);
        tcp->hide();
    }
    // Tab 1: display mode, shot-counter and prize-shooting dialogs.
    {
        FensterBauer s = seite(1);
        QGroupBox* r = s.Rahmen(QStringLiteral("Rahmen_Modus"), 120, 1200, 5400, 1860, QString());
        optionen(s.In(r), "Modus", 5, 120, 300, 5160);
        cmdSchussZaehler = s.Knopf(QStringLiteral("cmdSchussZaehler"), 5760, 1320, 3480, 450, QString());
        s.Knopf(QStringLiteral("cmdEinstellungPreisschiessen"), 5760, 1920, 3480, 450, QString());
    }
    // Tab 2: measuring frame; the keypad sits right of the three value frames.
    {
        FensterBauer s = seite(2);
        QGroupBox* r = s.Rahmen(QStringLiteral("Rahmen_Berechnung"), 120, 1200, 2880, 780, QString());
        // The two nullptr leave out the ten-step buttons; the width passed must be the frame's
        // own, as the plus button is placed from the right edge.
        stepper(s.In(r), 2880, 300, nullptr, "BArtMinus", "BArt", "BArtPlus", nullptr);
        r = s.Rahmen(QStringLiteral("Rahmen_NachKommaStellen"), 3120, 1200, 2760, 780, QString());
        stepper(s.In(r), 2760, 300, nullptr, "NKSMinus", "NKStellen", "NKSPlus", nullptr);
        r = s.Rahmen(QStringLiteral("fraAutoSenor"), 120, 2100, 5760, 660, QString());
        s.In(r).Kasten(QStringLiteral("chxAutoSensor"), 120, 300, 5400, 255, QString());
        // The three lower frames close up under the sensor frame, so that the last one ends
        // above the page's edge.
        r = s.Rahmen(QStringLiteral("frmDrehung"), 120, 2880, 5760, 1260, QString());
        // The three frames follow each other with a gap of 60: 2880 to 4140, 4200 to 4920 and 4980
        // to 5700. Making one of them higher pushes against the next, and the tab's selector tops
        // in kTastenfeld have to follow.
        stepper(s.In(r), 5760, 330, "cmdDrehungMinus10", "cmdDrehungMinus", "lblDrehung", "cmdDrehungPlus",
                "cmdDrehungPlus10");
        s.In(r).Kasten(QStringLiteral("chkVertikaleSpiegelung"), 120, 840, 5400, 255, QString());
        r = s.Rahmen(QStringLiteral("Rahmen_XOffset"), 120, 4200, 5760, 720, QString());
        stepper(s.In(r), 5760, 270, "XOffsetMinus10", "XOffsetMinus", "XOffset", "XOffsetPlus", "XOffsetPlus10");
        r = s.Rahmen(QStringLiteral("Rahmen_YOffset"), 120, 4980, 5760, 720, QString());
        stepper(s.In(r), 5760, 300, "YOffsetMinus10", "YOffsetMinus", "YOffset", "YOffsetPlus", "YOffsetPlus10");
    }
    // Tab 3: double measuring unit, demos.
    {
        FensterBauer s = seite(3);
        s.Knopf(QStringLiteral("cmdDemos"), 120, 1200, 1800, 450, QStringLiteral("Demos"));
        QGroupBox* r = s.Rahmen(QStringLiteral("fraDoppelRoroz"), 120, 1800, 9195, 3300, QString());
        FensterBauer b = s.In(r);
        b.Kasten(QStringLiteral("chkDoppelRoroz"), 120, 300, 8800, 255, QString());
        // entwurf is the caption the frame starts with; nullptr starts it empty. The five frames
        // differ only in names, place and this text, so they share one loop.
        struct Feld { const char* rahmen; const char* feld; double x, y; const char* entwurf; };
        for (const Feld& f : {Feld{"fraBaseAdress", "txtBaseAdress", 120, 720, "Basisadresse"},
                              Feld{"fraXOffsetVordereMesseinheit", "tbxDLXOffset", 4680, 720, nullptr},
                              Feld{"fraYOffsetVordereMesseinheit", "tbxDLYOffset", 120, 1560, nullptr},
                              Feld{"fraZOffsetVordereMesseinheit", "tbxDLZOffset", 4680, 1560, nullptr},
                              Feld{"fraTOffsetVordereMesseinheit", "tbxDLTOffset", 120, 2400,
                                   "T-Offset der vorderen Messeinheit"}}) {
            QGroupBox* g = b.Rahmen(QLatin1String(f.rahmen), f.x, f.y, 4395, 720,
                                    f.entwurf ? QLatin1String(f.entwurf) : QString());
            b.In(g).Feld(QLatin1String(f.feld), 120, 300, 1800, 315);
        }
    }
    // Tab 4 ("Tests & Demos"): display-server folder.
    {
        FensterBauer b = ordnerRahmen(seite(4), {"fraAnzeige", "lblAnzeigeLaufwerk", "drvAnzeigeLaufwerk",
                                                 "lblAnzeigeVerzeichnis", "fbxAnzeigeVerzeichnis",
                                                 "lblAnzeigeStatus", "tbxAnzeigeStatus"});
        b.Kasten(QStringLiteral("cbxAnzeigeAktivieren"), 3360, 1000, 5700, 255, QString());
        b.Kasten(QStringLiteral("chkAnzeige2Aktivieren"), 3360, 1300, 5700, 255, QString());
    }
    // Tab 5: printing; the keypad sits right of the three value frames.
    {
        FensterBauer s = seite(5);
        // The frames run from 120 to 6000, just left of the keypad at 6120, and stand 960 apart;
        // the selectors for tab 5 in kTastenfeld have the same spacing (360, 1320, 2280).
        struct Wert { const char* rahmen; double oben; const char* m10; const char* m; const char* l; const char* p;
                      const char* p10; };
        for (const Wert& v : {Wert{"fraDruckZoom", 1560, "DruckZoomMinus10", "DruckZoomMinus", "lblDruckZoom",
                                   "DruckZoomPlus", "DruckZoomPlus10"},
                              Wert{"fraDruckXPos", 2520, "DruckXPosMinus10", "DruckXPosMinus", "lblDruckXPos",
                                   "DruckXPosPlus", "DruckXPosPlus10"},
                              Wert{"fraDruckYPos", 3480, "DruckYPosMinus10", "DruckYPosMinus", "lblDruckYPos",
                                   "DruckYPosPlus", "DruckYPosPlus10"}}) {
            QGroupBox* r = s.Rahmen(QLatin1String(v.rahmen), 120, v.oben, 5880, 780, QString());
            stepper(s.In(r), 5880, 240, v.m10, v.m, v.l, v.p, v.p10);
        }
        QGroupBox* r = s.Rahmen(QStringLiteral("fraDruckOpt"), 120, 4380, 9195, 1620, QString());
        FensterBauer b = s.In(r);
        // The first four names fill the left column, the last four the right one. chkORIS is
        // number 5, so it goes to x = 4680 and y = 300 + (5 % 4) * 300 = 600. The order decides
        // the place only; the controls are found by name.
        const char* kaesten[] = {"cbxDruckKopf", "cbxTiteldruck",  "cbxProtokoll",          "NetzwerkDrucker",
                                 "DruckerEin",   "chkORIS",        "chkLinienNrAusdrucken", "chkAusdruckNachMatch"};
        for (int i = 0; i < 8; ++i)
            b.Kasten(QLatin1String(kaesten[i]), i < 4 ? 120 : 4680, 300 + (i % 4) * 300, 4395, 255, QString());
    }
    // Tab 6: system; the keypad sits right of the four value frames.
    {
        FensterBauer s = seite(6);
        QGroupBox* r = s.Rahmen(QStringLiteral("Rahmen_Liniennummer"), 120, 1680, 2880, 660, QString());
        stepper(s.In(r), 2880, 240, nullptr, "Minus", "Nummer", "Plus", nullptr);
        r = s.Rahmen(QStringLiteral("fraStandNr"), 120, 2400, 2880, 660, QString());
        stepper(s.In(r), 2880, 240, nullptr, "MinusStand", "Standnummer", "PlusStand", nullptr);
        r = s.Rahmen(QStringLiteral("fraCode"), 120, 3240, 2880, 660, QString());
        // A plain label and no text box, because only a mask is ever put here: the operator code
        // itself must not be readable in the window.
        auto* code = s.In(r).Beschriftung(QStringLiteral("lblSysOpCode"), 120, 240, 2640, 360);
        code->setAlignment(Qt::AlignCenter);
        code->setFrameShape(QFrame::Panel);
        code->setFrameShadow(QFrame::Sunken);
        r = s.Rahmen(QStringLiteral("frmSlots"), 120, 4080, 2880, 660, QString());
        stepper(s.In(r), 2880, 240, nullptr, "cmdSlotsMinus", "lblSlots", "cmdSlotsPlus", nullptr);
        // The right-hand frames end at 3120 + 2760 = 5880, which leaves the space from 6000 on to
        // the keypad.
        r = s.Rahmen(QStringLiteral("fraZeitSync"), 3120, 1200, 2760, 1260, QString());
        s.In(r).Kasten(QStringLiteral("chkZeitSync"), 120, 300, 2520, 255, QString());
        optionen(s.In(r), "optZeitSyncMode", 2, 120, 600, 2520);
        r = s.Rahmen(QStringLiteral("fraScheibeBegrenzung"), 3120, 2580, 2760, 660, QString());
        s.In(r).Kasten(QStringLiteral("chkScheibenBegrenzung"), 60, 300, 2670, 255, QString());
        s.Kasten(QStringLiteral("chkBlockieren"), 3240, 3420, 2640, 255, QString());
    }
    // Tab 7: printer mode, camera, card reader, screen, shot sensor, barcode scanner.
    {
        FensterBauer s = seite(7);
        QGroupBox* r = s.Rahmen(QStringLiteral("PRahmen"), 120, 1200, 3000, 1260, QString());
        optionen(s.In(r), "optPrint", 3, 120, 300, 2760);
        // The three modes chose how a batch file was called; the strip printer's way (a
        // serial port or a program started without a shell) is the installation's, in
        // platform.ini. The stored value is shown and written back unchanged.
        r->setEnabled(false);
        r->setToolTip(QStringLiteral("Der Streifendrucker wird in platform.ini [Streifendrucker] eingerichtet "
                                     "(Port=COM<n> oder Programm=<Name>); diese Wahl wirkt nicht."));
        r = s.Rahmen(QStringLiteral("fraRUXCAM"), 3240, 1200, 6075, 2160, QString());
        FensterBauer b = s.In(r);
        b.Kasten(QStringLiteral("chkRuxCamEin"), 120, 300, 2700, 255, QString());
        b.Kasten(QStringLiteral("chkRuxCamAutomatik"), 2880, 300, 3075, 255, QString());
        b.Beschriftung(QStringLiteral("lblRuxCamRandBez"), 120, 840, 4560, 255);
        rollbalkenBauen(b, "vscRuxCamRand", Qt::Vertical, 4800, 660, 255, 600, 0, 101);
        b.Beschriftung(QStringLiteral("lblRuxCamRand"), 5160, 840, 720, 255);
        b.Beschriftung(QStringLiteral("lblRuxCamSizeBez"), 120, 1560, 4560, 255);
        rollbalkenBauen(b, "vscRuxCamSize", Qt::Vertical, 4800, 1380, 255, 600, 0, 101);
        b.Beschriftung(QStringLiteral("lblRuxCamSize"), 5160, 1560, 720, 255);
        r = s.Rahmen(QStringLiteral("fraKartenLeser"), 120, 2580, 3000, 660, QString());
        s.In(r).Kasten(QStringLiteral("chkKartenLeser"), 120, 300, 2760, 255, QString());
        r = s.Rahmen(QStringLiteral("FraBildSchirm"), 3240, 3480, 6075, 1260, QString());
        // From here on b builds into the screen frame instead of the camera frame. A control for
        // the camera has to be added above this line, or it lands in the wrong frame.
        b = s.In(r);
        b.Kasten(QStringLiteral("chkBildGroesseEinstellen"), 120, 300, 3000, 255, QString());
        b.Kasten(QStringLiteral("chkProjektor"), 3240, 300, 2715, 255, QString());
        // The letters complete the names lblL, tbxL and so on. Each pair takes 1480: the last
        // label starts at 120 + 3 * 1480 = 4560 and its text box runs from 4920 to 5820, inside
        // the frame's 6075.
        const char* namen[] = {"L", "T", "X", "Y"};
        for (int i = 0; i < 4; ++i) {
            b.Beschriftung(QStringLiteral("lbl") + QLatin1String(namen[i]), 120 + i * 1480, 780, 360, 255);
            b.Feld(QStringLiteral("tbx") + QLatin1String(namen[i]), 480 + i * 1480, 740, 900, 315);
        }
        r = s.Rahmen(QStringLiteral("fraSchussSensor"), 120, 3360, 3000, 660, QString());
        s.In(r).Kasten(QStringLiteral("chkSchussSensor"), 120, 300, 2760, 255, QString());
        r = s.Rahmen(QStringLiteral("fraBCS"), 120, 4140, 3000, 660, QStringLiteral("Barcodescanner"));
        s.In(r).Kasten(QStringLiteral("chkBCS"), 120, 300, 2760, 255, QStringLiteral("Barcodescanner aktiv"));
    }
    // Tab 8: language, a flag beside each choice.
    {
        FensterBauer s = seite(8);
        QGroupBox* r = s.Rahmen(QStringLiteral("fraSprachen"), 120, 1200, 9195, 2880, QString());
        FensterBauer b = s.In(r);
        for (int i = 0; i < 10; ++i) {
            // Two columns of five: choice 7 has column 7 / 5 = 1 and row 7 % 5 = 2, so x = 4680
            // and y = 1300. The number in the names ties a flag to its language choice.
            const double x = 120 + (i / 5) * 4560, y = 300 + (i % 5) * 500;
            auto* flagge = b.Beschriftung(QStringLiteral("Flage%1").arg(i), x, y, 480, 420);
            // The pixmap is stretched to the label, so an icon file that offers only other sizes
            // still fills the same space.
            flagge->setScaledContents(true);
            b.Option(QStringLiteral("optSprache%1").arg(i), x + 600, y + 80, 3720, 255, QString());
        }
    }
    // Tab 9: turning-target group.
    {
        FensterBauer s = seite(9);
        QGroupBox* r = s.Rahmen(QStringLiteral("fraHostOSlave"), 120, 1200, 2400, 1500, QString());
        optionen(s.In(r), "optHostOSlave", 3, 120, 300, 2160);
        s.In(r).Kasten(QStringLiteral("chkFreierSlave"), 120, 1200, 2160, 255, QString());
        r = s.Rahmen(QStringLiteral("fraGruppe"), 2640, 1200, 6675, 1620, QString());
        FensterBauer b = s.In(r);
        b.Beschriftung(QStringLiteral("lblQVLaufwerk"), 120, 300, 2400, 255);
        b.Element<LaufwerkListe>(QStringLiteral("dbxQVLaufwerk"), 120, 540, 2400, 315);
        b.Beschriftung(QStringLiteral("lblQVStatusMeldung"), 120, 960, 2400, 255);
        // This status is a label, unlike those of the other two folders, as the narrow column
        // needs wrapped text for error messages. statusZeigen and the end of bauen tell the two
        // kinds apart by their type.
        auto* status = b.Beschriftung(QStringLiteral("lblStatus"), 120, 1200, 2400, 390);
        status->setWordWrap(true);
        // The folder's first character stays off the black box's edge.
        status->setIndent(3);
        b.Beschriftung(QStringLiteral("lblQVVerzeichnis"), 2640, 300, 3900, 255);
        b.Element<OrdnerListe>(QStringLiteral("dlbQVVerzeichnis"), 2640, 540, 3900, 1020);
        for (int i = 0; i < 2; ++i) {
            r = s.Rahmen(QStringLiteral("fraWertungsCode%1").arg(i), 120 + i * 1260, 2820, 1230, 660, QString());
            s.In(r).Feld(QStringLiteral("txbWertungsCode%1").arg(i), 120, 270, 900, 315);
        }
        // The ranges are part of the behaviour, as rollbalken() refuses a value beyond them: the
        // two line bars accept 0 to 256, the port bar 0 to 8.
        struct Balken { const char* rahmen; const char* balken; const char* wert; double x, y; int min, max; };
        for (const Balken& v : {Balken{"fraErsteLinie", "hscErsteLinie", "lblErsteLinie", 2640, 3060, 0, 256},
                                Balken{"fraLetzteLinie", "hscLetzteLinie", "lblLetzteLinie", 4560, 3060, 0, 256},
                                Balken{"fraAusgangsNr", "hscAusgabePort", "lblAusgabePort", 2640, 3840, 0, 8}}) {
            r = s.Rahmen(QLatin1String(v.rahmen), v.x, v.y, 1800, 660, QString());
            // A page step of 10 is larger than the port bar's whole range, so one click beside its
            // slider goes straight to an end, while the line bars move by ten lines.
            rollbalkenBauen(s.In(r), v.balken, Qt::Horizontal, 120, 300, 1020, 255, v.min, v.max)->setPageStep(10);
            s.In(r).Beschriftung(QLatin1String(v.wert), 1200, 300, 480, 255);
        }
        r = s.Rahmen(QStringLiteral("fraHardwareOut"), 120, 3600, 2400, 1500, QString());
        optionen(s.In(r), "optHardwareOut", 4, 120, 300, 2160);
        // Needs the options built just before it. This choice gets its text here and not as an
        // empty caption like its three neighbours.
        r->findChild<QRadioButton*>(QStringLiteral("optHardwareOut3"))->setText(QStringLiteral("Remote Hardware"));
        r = s.Rahmen(QStringLiteral("fraMasterSync"), 6480, 3060, 2835, 2040, QString());
        b = s.In(r);
        optionen(b, "optMasterSync", 2, 120, 300, 2595);
        b.Kasten(QStringLiteral("chkSerialIn"), 120, 900, 2595, 255, QString());
        QGroupBox* seriell = b.Rahmen(QStringLiteral("fraSerialSync"), 120, 1200, 2595, 720, QString());
        FensterBauer c = b.In(seriell);
        c.Beschriftung(QStringLiteral("Schild_ComPort"), 120, 300, 840, 255);
        c.Knopf(QStringLiteral("ComPortTaste0"), 1000, 260, 360, 330, QStringLiteral("<"));
        c.Feld(QStringLiteral("Eingabe_ComNr"), 1400, 270, 540, 315);
        c.Knopf(QStringLiteral("ComPortTaste1"), 1980, 260, 360, 330, QStringLiteral(">"));
        c.Beschriftung(QStringLiteral("Schild_ComNr"), 2360, 300, 200, 255);
        // The frame starts hidden and takes its contents with it; they can still be found by name
        // and filled while nothing of them is seen.
        seriell->hide();
    }
    // Tab 10: control panel and menu keys.
    {
        FensterBauer s = seite(10);
        QGroupBox* r = s.Rahmen(QStringLiteral("fraBedienfeld"), 120, 1200, 5400, 3900, QString());
        FensterBauer b = s.In(r);
        QGroupBox* g = b.Rahmen(QStringLiteral("fraFarbe"), 120, 300, 5160, 720, QString());
        // The colour has no row among the settings rows: the localisation selects the stored one,
        // and Schliessen_Click reads the index from this list into Kopie.
        b.In(g).Auswahl(QStringLiteral("cmbFarbe"), 120, 300, 2400, 315);
        g = b.Rahmen(QStringLiteral("fraDruckknopf"), 120, 1080, 5160, 1740, QString());
        // These three options stand for two stored settings: 0 is Druckmenu, 1 is NeueScheibe, 2
        // is neither of them. If both are set, Druckmenu wins when the group is shown.
        optionen(b.In(g), "optDruckKnopfFunktion", 3, 120, 300, 4920);
        b.In(g).Knopf(QStringLiteral("cmdDruckEinstellung"), 120, 1200, 2400, 420, QString());
        g = b.Rahmen(QStringLiteral("fraOnlineAnzeige"), 120, 2940, 5160, 720, QString());
        b.In(g).Auswahl(QStringLiteral("cbxOnlineAnzeige"), 120, 300, 2400, 315);
        r = s.Rahmen(QStringLiteral("fraMenuTasten"), 5640, 1200, 3675, 3300, QString());
        // The positions matter beyond the layout: the loop leaves exactly the first and the last
        // entry enabled, so an inserted name shifts which keys the operator can switch.
        const char* tasten[] = {"chkOption",          "chkProgrammAuswahl", "chkLadenAlterDaten",
                                "chkCodeSchloss",     "chkSchussEditor",    "chkMultiEditor",
                                "chkRUXCommunicator", "chkSystemEinstellungen", "chkZurueckZuWindows",
                                "chkShutDown"};
        // The column starts below the frame's caption, as the other frames' first rows do.
        for (int i = 0; i < 10; ++i) {
            auto* k = s.In(r).Kasten(QLatin1String(tasten[i]), 120, 300 + i * 290, 3435, 255, QString());
            // The menu keys other than options and shut-down are always there.
            if (i != 0 && i != 9)
                k->setEnabled(false);
        }
    }
    // Tab 11: operation.
    {
        FensterBauer s = seite(11);
        QGroupBox* r = s.Rahmen(QStringLiteral("fraBedienung"), 120, 1200, 4560, 660, QString());
        s.In(r).Kasten(QStringLiteral("chkProbeMatchAbfrage"), 120, 300, 4320, 255, QString());
        r = s.Rahmen(QStringLiteral("frmNeustart"), 120, 1980, 4560, 960, QString());
        s.In(r).Kasten(QStringLiteral("cbxHDAktNeuStart"), 120, 300, 4320, 255, QString());
        s.In(r).Kasten(QStringLiteral("cbxHDAktNeuStartAbfrage"), 120, 600, 4320, 255, QString());
        r = s.Rahmen(QStringLiteral("fraExitWindows"), 120, 3060, 4560, 720, QString());
        s.In(r).Auswahl(QStringLiteral("cbxShutdown"), 120, 300, 3000, 315);
        r = s.Rahmen(QStringLiteral("fraMehrstellungskampf"), 4800, 1200, 4515, 660, QString());
        s.In(r).Kasten(QStringLiteral("chkAutoMatchProbe"), 120, 300, 4275, 255, QString());
        r = s.Rahmen(QStringLiteral("fraTastaturmodul"), 4800, 1980, 4515, 2160, QString());
        optionen(s.In(r), "optTastaturModul", 4, 120, 300, 4275);
        s.In(r).Kasten(QStringLiteral("chkQuickMenu"), 120, 1500, 4275, 255, QString());
        s.In(r).Kasten(QStringLiteral("chkShutDownStattDruck"), 120, 1800, 4275, 255, QString());
    }
    // Tab 12: target-control unit.
    {
        FensterBauer s = seite(12);
        QGroupBox* r = s.Rahmen(QStringLiteral("fraDZORM"), 120, 1200, 6000, 2160, QString());
        FensterBauer b = s.In(r);
        for (int i = 0; i < 2; ++i) {
            QGroupBox* g = b.Rahmen(QStringLiteral("fraZORM%1").arg(i), 120 + i * 2940, 300, 2760, 960, QString());
            // The prefix already holds the unit's number and the second digit is the choice, so
            // optZORM01 is choice 1 of the first unit and optZORM10 is choice 0 of the second.
            // Each pair has a frame of its own, which keeps the two choices independent: radio
            // buttons exclude each other within one parent.
            optionen(b.In(g), i == 0 ? "optZORM0" : "optZORM1", 2, 120, 300, 2520);
        }
        b.Beschriftung(QStringLiteral("lblDZORMComPort"), 120, 1560, 2640, 255);
        rollbalkenBauen(b, "hscDZORMComPortNr", Qt::Horizontal, 2880, 1560, 1800, 255, 0, 65);
        b.Beschriftung(QStringLiteral("lblDZORMComPortNr"), 4800, 1560, 600, 255);
    }
    // Tab 13: paper feed.
    {
        FensterBauer s = seite(13);
        QGroupBox* r = s.Rahmen(QStringLiteral("fraVorschubVerzoegerung"), 120, 1200, 3600, 780, QString());
        stepper(s.In(r), 3600, 300, nullptr, "cmdVVMinus", "lblVorschubVerzoegerung", "cmdVVPlus", nullptr);
        r = s.Rahmen(QStringLiteral("Rahmen_UmschaltenVorschub"), 120, 2100, 3600, 780, QString());
        stepper(s.In(r), 3600, 300, nullptr, "cmdUmSVMinus", "lblUmschaltVS", "cmdUmSVPlus", nullptr);
        r = s.Rahmen(QStringLiteral("Rahmen_Mikrofon"), 3960, 1200, 5355, 1380, QString());
        // Laid out by hand instead of with stepper(), because these buttons are wider and get
        // their captions from the localisation, where stepper() writes fixed signs.
        FensterBauer b = s.In(r);
        b.Knopf(QStringLiteral("MikroMinus"), 120, 300, 1080, 360, QString());
        auto* mikro = b.Beschriftung(QStringLiteral("Mikro"), 1320, 300, 1200, 360);
        mikro->setAlignment(Qt::AlignCenter);
        mikro->setFrameShape(QFrame::Panel);
        mikro->setFrameShadow(QFrame::Sunken);
        b.Knopf(QStringLiteral("MikroPlus"), 2640, 300, 1080, 360, QString());
        b.Kasten(QStringLiteral("cbxBandvorschub"), 120, 900, 5115, 255, QString());
    }
    // Tab 14: results table and target display.
    {
        FensterBauer s = seite(14);
        QGroupBox* r = s.Rahmen(QStringLiteral("fra_Einstellungen"), 120, 1200, 4500, 1860, QString());
        const char* links[] = {"cbxGrossAnzeige", "cbxISSFZehntel", "cbxZehntel", "cbxErgebnis", "chkAnzGross"};
        for (int i = 0; i < 5; ++i)
            s.In(r).Kasten(QLatin1String(links[i]), 120, 300 + i * 300, 4260, 255, QString());
        r = s.Rahmen(QStringLiteral("fraScheibenEinstellung"), 4740, 1200, 4575, 3120, QString());
        FensterBauer b = s.In(r);
        b.Knopf(QStringLiteral("cmdFarbTestProbeEcke"), 120, 300, 3000, 420, QString());
        // Shows a colour, not a text; zeileZeigen sets it through setBackColor for a row of the
        // kind Farbe.
        b.Element<Farbfeld>(QStringLiteral("shpFarbTestProbeEcke"), 3240, 300, 1095, 420);
        const char* rechts[] = {"cbxDisziplinAnzeige", "cbxWaffeAnzeige", "cbxScheibeAnzeige", "cbxProbeMatchAnzeige",
                                "cbxISSFTrefferPos"};
        for (int i = 0; i < 5; ++i)
            b.Kasten(QLatin1String(rechts[i]), 120, 840 + i * 300, 4335, 255, QString());
        b.Knopf(QStringLiteral("cmdTrefferDarstellung"), 120, 2460, 3000, 450, QString());
    }

    // The keypad floats over the pages of the tab control; placed per tab.
    FensterBauer k(SystemKartei);
    // One keypad serves three tabs, so it is a child of the tab control and not of a page. The
    // place and size given here are provisional: tabGewechselt sets them from kTastenfeld each
    // time.
    fraEingabe = k.Rahmen(QStringLiteral("fraEingabe"), 6000, 1440, 3135, 3375, QString());
    FensterBauer t = k.In(fraEingabe);
    for (int i = 0; i < 4; ++i)
        AnwahlKnopf[size_t(i)] = t.Option(QStringLiteral("Anwahl%1").arg(i), 120, 480 + i * 800, 300, 300, QString());
    // Keys 7 8 9 / 4 5 6 / 1 2 3 / CE 0 -.
    const int reihen[4][3] = {{7, 8, 9}, {4, 5, 6}, {1, 2, 3}, {10, 0, 11}};
    for (int z = 0; z < 4; ++z)
        for (int sp = 0; sp < 3; ++sp) {
            // The key number forms the name: Taste0 to Taste9 are the digits, Taste10 is CE and
            // Taste11 the minus sign. The bottom left key has z = 3 and sp = 0, hence n = 10 at x
            // = 540 and y = 2100.
            const int n = reihen[z][sp];
            const QString text = n <= 9 ? QString::number(n) : (n == 10 ? QStringLiteral("CE") : QStringLiteral("-"));
            t.Knopf(QStringLiteral("Taste%1").arg(n), 540 + sp * 780, 300 + z * 600, 690, 540, text);
        }
    fraEingabe->hide();
    fraEingabe->raise();

    // Comes after the last control has been built, since a handler can only be connected to a
    // control that exists.
    editorenVerbinden();

    // The folder handlers: a drive chosen by the operator, a folder shown by the list.
    for (int i = 0; i < int(kOrdner.size()); ++i) {
        const OrdnerSteuerung& o = kOrdner[size_t(i)];
        // activated comes only from a choice by the operator, not from setDrive in code, so
        // correcting the drive list does not start another folder change. The index is captured by
        // value because the loop variable is gone when the handler runs.
        connect(findChild<LaufwerkListe*>(QLatin1String(o.Laufwerk)), &QComboBox::activated, this,
                [this, i] { laufwerkGewechselt(i); });
        connect(findChild<OrdnerListe*>(QLatin1String(o.Liste)), &OrdnerListe::PathChanged, this,
                [this, i] { ordnerGewechselt(i); });
        QWidget* status = findChild<QWidget*>(QLatin1String(o.Status));
        // Only a text box could be typed into; the group's label needs no such lock.
        if (auto* feld = qobject_cast<QLineEdit*>(status))
            feld->setReadOnly(true);
        statusFarben(status);
    }
}

// ---- opening ----------------------------------------------------------------------------------

void NetzwerkFenster::oeffnen()
{
    // While this is set, an activation of the window does not set the texts again, and
    // listenFuellen takes its choices from the stored settings instead of from Kopie, which is not
    // filled yet. It has to stay set until the last step.
    oeffnung_ = true;
    auto& E = LinienEinstellungen;
    // The camera window gives way to the settings while they are open; every closing opens
    // it again.
    if (E.CamWin != 0) {
        // Hidden first and unloaded only after the queue has run; the second run lets the
        // unloading finish before the settings are filled.
        frmCamera().Hide();
        platform::LetQueueRun();
        frmCameraEntladen();
        platform::LetQueueRun();
    }
    SystemKartei->setTab(0);
    fraEingabe->hide();
    // Each keypad tab starts with its first selector; a choice from an earlier opening is not
    // carried over.
    Anwahl = {0, 0, 0};
    // Fills the three lists and selects the stored choices in them. arbeitskopienZeigen relies on
    // this, as zeileZeigen does nothing for a list.
    Texte_Setzen_Netzwerk();
    ImArbeitsbereichZentrieren();
    cmdSchussZaehler->setVisible(E.HitCounter == 1);
    for (int n = 0; n <= 9; ++n) {
        auto* flagge = findChild<QLabel*>(QStringLiteral("Flage%1").arg(n));
        flagge->setFrameShape(QFrame::NoFrame);
        // Flag n comes from FLG_n.ICO in the program folder. With a null icon the label is
        // emptied, and the language choice beside it can still be used.
        const QIcon icon(platform::FindNoCase(platform::ProgramFolder(), QStringLiteral("FLG_%1.ICO").arg(n)));
        flagge->setPixmap(icon.isNull() ? QPixmap() : icon.pixmap(flagge->size()));
    }
    // Replaces the whole set of copies and must precede the showing, which reads each row from
    // Kopie and runs handlers that may change it.
    Kopie = ArbeitskopienAusEinstellungen(E);
    arbeitskopienZeigen();
    dialogeLaden();
    oeffnung_ = false;
}

void NetzwerkFenster::kasten(const char* name, int wert)
{
    // A check box takes 0 clear, 1 ticked, 2 greyed; any other value is refused.
    auto* k = findChild<QCheckBox*>(QLatin1String(name));
    // An unknown name is ignored as well, so a misspelt name in a row leaves the box as built,
    // without any message.
    if (!k || wert < 0 || wert > 2)
        return;
    // The box stays in three-state mode afterwards: further clicks go through clear, greyed and
    // ticked.
    if (wert == 2)
        k->setTristate(true);
    k->setCheckState(wert == 0 ? Qt::Unchecked : wert == 1 ? Qt::Checked : Qt::PartiallyChecked);
}

void NetzwerkFenster::option(const char* name, int wert)
{
    // The option whose index is the value; no such option: nothing is selected.
    if (auto* o = findChild<QRadioButton*>(QLatin1String(name) + QString::number(wert)))
        o->setChecked(true);
}

void NetzwerkFenster::text(const char* name, const QString& wert)
{
    // Finds text boxes only, just as beschriftung finds labels only. Using the wrong one of the
    // two for a control shows nothing and reports nothing.
    if (auto* f = findChild<QLineEdit*>(QLatin1String(name)))
        f->setText(wert);
}

void NetzwerkFenster::beschriftung(const char* name, const QString& wert)
{
    if (auto* l = findChild<QLabel*>(QLatin1String(name)))
        l->setText(wert);
}

void NetzwerkFenster::rollbalken(const char* name, int wert)
{
    // A value outside the bar's range is refused, as the bar would refuse it.
    auto* s = findChild<QScrollBar*>(QLatin1String(name));
    // For the first-line bar (0 to 256) a value of 300 is dropped instead of being cut to 256, so
    // the bar stays put and no handler writes 256 into the copy.
    if (s && wert >= s->minimum() && wert <= s->maximum())
        s->setValue(wert);
}

void NetzwerkFenster::BerechnungsArtZeigen(int Art)
{
    // A value outside 0 to 4 is shown as the first type, but Kopie.BerechnungsArt is left as it
    // was.
    const BerechnungsArtTyp& t = Art >= 0 && Art < int(kBerechnungsArten.size()) ? kBerechnungsArten[size_t(Art)]
                                                                                 : kBerechnungsArten[0];
    beschriftung("BArt", QLatin1String(t.Name));
    // Choosing a type also resets the decimals to its default: type 0 sets 3, type 3 sets 2.
    // During the opening this overwrites the stored number, which is why a row can ask to be read
    // again before it is shown.
    Kopie.NachKommaStellen = t.Nachkomma;
    beschriftung("NKStellen", zahl(t.Nachkomma));
}

void NetzwerkFenster::zeileZeigen(const NetzwerkZeile& Z)
{
    // All kinds of copy come as a double, which holds every 32-bit whole number exactly; the casts
    // below therefore lose nothing for controls that take whole numbers.
    const double wert = KopieLesen(Z, Kopie);
    switch (Z.Art) {
    case Steuerart::Kasten:
        kasten(Z.Steuerelement, static_cast<int>(wert));
        break;
    case Steuerart::Option:
        option(Z.Steuerelement, static_cast<int>(wert));
        break;
    case Steuerart::Liste:
        // The localisation filled the list with the (corrected) stored choice selected.
        break;
    // The three kinds of text box differ in how an entry is checked and taken over, not in how
    // they are shown; the row's Darstellung decides the form of the number.
    case Steuerart::Zahlenfeld:
    case Steuerart::Ganzzahlfeld:
    case Steuerart::Codefeld:
        text(Z.Steuerelement, ZeilenText(Z.Anzeige, wert));
        break;
    case Steuerart::Rollbalken:
        // The label is set before the bar, because moving the bar can run its handler; whatever
        // that writes into the label must come last.
        if (Z.Beschriftung)
            beschriftung(Z.Beschriftung, ZeilenText(Z.Anzeige, wert));
        rollbalken(Z.Steuerelement, static_cast<int>(wert));
        break;
    case Steuerart::Wert:
        beschriftung(Z.Steuerelement, ZeilenText(Z.Anzeige, wert));
        break;
    case Steuerart::Farbe:
        if (auto* f = findChild<Farbfeld*>(QLatin1String(Z.Steuerelement)))
            f->setBackColor(static_cast<int32_t>(wert));
        break;
    }
}

void NetzwerkFenster::arbeitskopienZeigen()
{
    const auto& E = LinienEinstellungen;
    NetzwerkArbeitskopien& K = Kopie;
    // Setting a control runs its handler as a click does, and some handlers change other
    // controls or copies: the rows are shown in their order.
    for (const NetzwerkZeile& z : NetzwerkZeilen()) {
        // The fresh value comes from the record, not from Kopie, and passes through the row's
        // conversion: with PlusEins a stored 4 becomes 5 again. This undoes what an earlier row's
        // handler left in the copy, such as the default decimals set by BerechnungsArtZeigen.
        if (z.Sonderfall & VorDemZeigenNeuLesen)
            if (const std::optional<double> gespeichert = GespeichertLesen(z, E))
                KopieSetzen(z, K, ArbeitswertAus(z.Um, *gespeichert));
        // The flag leads to this one call whichever row carries it. A second row with
        // EigeneAnzeige would need a distinction here, or it would show the calculation type
        // again.
        if (z.Sonderfall & EigeneAnzeige)
            BerechnungsArtZeigen(static_cast<int>(K.BerechnungsArt));  // the one such row: BArt
        else
            zeileZeigen(z);
    }
    // What no row shows; none of it runs a handler that touches another control.
    // The operator code is never shown: a mask per character of a clear code, a fixed mask
    // for a stored hash (whose length says nothing about the code).
    beschriftung("lblSysOpCode", K.SysOpCode.isEmpty() ? QString()
                                 : platform::IsHashedSecret(K.SysOpCode) ? QStringLiteral("****")
                                                                         : QString(K.SysOpCode.size(), QLatin1Char('*')));
    // Two stored settings make one option group.
    option("optDruckKnopfFunktion", K.Druckmenu ? 0 : K.NeueScheibe ? 1 : 2);
    // BedienfeldFarbe: the localisation selected it in the colour list.
    // The three folders: list, drive and status line show one folder; the drive list's
    // change handling is held back, or it would move the folder list to another folder.
    auto ordner = [this](const char* liste, const char* laufwerk, const QString& pfad) {
        // The lists work with the local form of the path, the status lines show the kept Windows
        // form. pfad refers to a member of Kopie, which a change signalled by the folder list
        // rewrites through ordnerGewechselt; the local form is therefore taken first and used for
        // both lists.
        const QString lokal = platform::MapPath(pfad);
        findChild<OrdnerListe*>(QLatin1String(liste))->setPath(lokal);
        auto* lw = findChild<LaufwerkListe*>(QLatin1String(laufwerk));
        // Blocks the signals of the drive list only until the end of this lambda; the operator's
        // later choices get through.
        const QSignalBlocker still(lw);
        lw->setDrive(lokal);
    };
    // The lists are set before the status text, so the text shows the copy as it stands after any
    // change the folder list has made to it.
    ordner("Verzeichnis", "Laufwerk", K.NetzwerkPfad);
    text("NetzStatus", K.NetzwerkPfad);
    ordner("fbxAnzeigeVerzeichnis", "drvAnzeigeLaufwerk", K.AnzeigeNetzwerkPfad);
    text("tbxAnzeigeStatus", K.AnzeigeNetzwerkPfad);
    ordner("dlbQVVerzeichnis", "dbxQVLaufwerk", K.QVGruppenVerz);
    beschriftung("lblStatus", K.QVGruppenVerz);
    BeschriftungEinpassen(findChild<QLabel*>(QStringLiteral("lblStatus")));
    // Forced by the keyboard module: the operator cannot switch it.
    findChild<QCheckBox*>(QStringLiteral("chkQuickMenu"))->setEnabled(K.ModeProgrammAuswahl != 2);
}

void NetzwerkFenster::dialogeLaden()
{
    // A dialog still loaded from an earlier opening keeps its controls as they are.
    Fenster::Laden<frmTrefferDarstellungFenster>().hide();
    Fenster::Laden<frmPreisschiessenEinstellungFenster>().hide();
    Fenster::Laden<frmSchussZaehlerFenster>().hide();
    Fenster::Laden<frmDemoAnzeigenFenster>().hide();
}

// ---- localisation ----------------------------------------------------------------------------

void NetzwerkFenster::Texte_Setzen_Netzwerk()
{
    setWindowTitle(Sprache.Netzwerk.Form_Caption);
    // The position is the page number in the tab control, so the order must follow the pages built
    // in bauen and not the alphabet or the language file.
    const QStringList reiter = {
        Sprache.Netzwerk.Tab_Netzwerk,       Sprache.Netzwerk.Tab_AnzeigeModi,    Sprache.Netzwerk.Tab_Messrahmen,
        Sprache.Netzwerk.Tab_Diverses,       Sprache.Netzwerk.Tab_TestsUDemos,    Sprache.Netzwerk.Tab_Druck,
        Sprache.Netzwerk.Tab_System,         Sprache.Netzwerk.Tab_Seiko,          Sprache.Netzwerk.Tab_Sprache,
        Sprache.Netzwerk.Tab_KX40_90,        Sprache.Netzwerk.Tab_MenuBedienfeld, Sprache.Netzwerk.Tab_Bedienung,
        Sprache.Netzwerk.Tab_DrehKlapp,      Sprache.Netzwerk.Tab_BandKontrolle,  Sprache.Netzwerk.Tab_TabelleScheibe};
    for (int n = 0; n < reiter.size(); ++n)
        SystemKartei->setTabCaption(n, reiter[n]);
    TexteAufSteuerelemente(*this, 15);
    // The flag decides where the selections come from: the stored settings during the opening, the
    // operator's current choices at each later call.
    listenFuellen(oeffnung_);
}

void NetzwerkFenster::listenFuellen(bool Oeffnung)
{
    const auto& E = LinienEinstellungen;
    auto* shutdown = findChild<QComboBox*>(QStringLiteral("cbxShutdown"));
    auto* farbe = findChild<QComboBox*>(QStringLiteral("cmbFarbe"));
    auto* online = findChild<QComboBox*>(QStringLiteral("cbxOnlineAnzeige"));
    // All three choices are read before the first list is refilled, because refilling replaces the
    // entries and would lose the current index.
    int wahlShutdown, wahlFarbe, wahlOnline;
    if (Oeffnung) {
        // The stored settings, shown corrected when beyond their lists; the record keeps
        // them until an accept.
        wahlShutdown = ShutdownImBereich(E.NTShutDown);
        wahlFarbe = E.BedienfeldFarbe;
        wahlOnline = OnlineAnzeigeImBereich(E.OnlineAnzeige);
    } else {
        // Coming back to the window keeps what the operator picked.
        wahlShutdown = Kopie.pNTShutdown;
        // Until the accept the chosen colour exists only in the list itself; Kopie.BedienfeldFarbe
        // is brought up to date first in Schliessen_Click, so taking it here would undo the
        // operator's choice.
        wahlFarbe = farbe->currentIndex();
        wahlOnline = Kopie.OnlineAnzeige;
    }
    ListeNeuFuellen(*shutdown, ListenTexte("Netzwerk", "cbxShutdown"), wahlShutdown);
    ListeNeuFuellen(*farbe, ListenTexte("Netzwerk", "cmbFarbe"), wahlFarbe);
    ListeNeuFuellen(*online, ListenTexte("Netzwerk", "cbxOnlineAnzeige"), wahlOnline);
}

bool NetzwerkFenster::event(QEvent* e)
{
    // Coming back to the window renews its texts and lists. During the opening the copies are not
    // ready yet, and during closing the queue still runs and can deliver an activation, so both
    // are left out. The base class gets the event in either case.
    if (e->type() == QEvent::WindowActivate && !oeffnung_ && !schliesst_)
        Texte_Setzen_Netzwerk();
    return Form::event(e);
}

// ---- tabs ------------------------------------------------------------------------------------

void NetzwerkFenster::tabGewechselt(int neu)
{
    const TastenfeldPlatz* p = tastenfeldFuer(neu);
    // Covers every tab without an entry, which also takes the keypad away when the operator leaves
    // a tab that has one.
    if (!p) {
        fraEingabe->hide();
        return;
    }
    // The table lists top, left, height, width, but TwRect takes left, top, width, height; the
    // arguments are deliberately not in the order of the struct.
    fraEingabe->setGeometry(Form::TwRect(p->Links, p->Oben, p->Breite, p->Hoehe));
    for (int i = 0; i < 3; ++i)
        AnwahlKnopf[size_t(i)]->move(AnwahlKnopf[size_t(i)]->x(), Form::Tw(p->AnwahlOben[size_t(i)]));
    // Also moved where it stays hidden (its top is 0 there); the next line decides whether it can
    // be seen.
    AnwahlKnopf[3]->move(AnwahlKnopf[3]->x(), Form::Tw(p->AnwahlOben[3]));
    AnwahlKnopf[3]->setVisible(p->Anwahl3);
    // The number remembered for this tab, so returning to it finds the same value selected as
    // before. The range test below guards the array access, because AnwahlVonTab hands out the
    // entry for writing.
    const int gemerkt = Anwahl[size_t(p->Gemerkt)];
    if (gemerkt >= 0 && gemerkt < 4)
        AnwahlKnopf[size_t(gemerkt)]->setChecked(true);
    fraEingabe->show();
    // Keypad and pages share one parent; raising puts the keypad above the page that has just come
    // to the front.
    fraEingabe->raise();
}

// ---- buttons ---------------------------------------------------------------------------------

void NetzwerkFenster::Abbrechen_Click()
{
    if (schliesst_)
        return;
    // From the first click on, neither way out runs again while the queue runs.
    schliesst_ = true;
    // The flag already stops a second run; disabling the buttons shows it to the operator while
    // the queue is still being worked off.
    Schliessen->setEnabled(false);
    Abbrechen->setEnabled(false);
    hide();
    platform::LetQueueRun();
    // The dialogs go too: a cancelled edit in one of them must not be written by a later
    // accept; the next opening loads them afresh from the settings.
    Fenster::Unload(QString::fromLatin1(frmTrefferDarstellungFenster::FormName));
    Fenster::Unload(QString::fromLatin1(frmDemoAnzeigenFenster::FormName));
    Fenster::Unload(QString::fromLatin1(frmPreisschiessenEinstellungFenster::FormName));
    Fenster::Unload(QString::fromLatin1(frmSchussZaehlerFenster::FormName));
    platform::LetQueueRun();
    // Read before the window is unloaded. After Unload(this) the object may no longer exist, so
    // the rest uses only this local value and functions outside the window.
    const uint8_t camWin = LinienEinstellungen.CamWin;
    Fenster::Unload(this);
    if (camWin != 0) {
        platform::LetQueueRun();
        frmCamera().Show();
        platform::LetQueueRun();
    }
}

void NetzwerkFenster::Schliessen_Click()
{
    if (schliesst_)
        return;
    schliesst_ = true;
    Schliessen->setEnabled(false);
    Abbrechen->setEnabled(false);
    // The logon poll would otherwise go on writing into the status lines whenever the queue runs
    // below.
    tmrLogon.stop();
    // The colour is the one choice fetched from its control at the accept, so this must come
    // before the copies are written back.
    Kopie.BedienfeldFarbe = findChild<QComboBox*>(QStringLiteral("cmbFarbe"))->currentIndex();
    // Returns the mode that was in force before the writing. It has to be caught here, since the
    // record holds the new mode afterwards and UebernahmeAnwenden needs the old one too. Copies
    // and dialogs are both written before anything is applied.
    const uint8_t alterModus = ArbeitskopienZurueckschreiben(Kopie);
    DialogeZurueckschreiben();
    UebernahmeAnwenden(alterModus);
    platform::LetQueueRun();
    hide();
    platform::LetQueueRun();
    Fenster::Unload(this);
    platform::LetQueueRun();
    // The window is gone: what follows touches none of it.
    UebernahmeAbschliessen();
}

void NetzwerkFenster::Reset_Click()
{
    // Works directly on the lane's running state and not on Kopie, so it takes effect at once and
    // cancelling the window does not bring the old state back.
    StartDatenOK = 0;
    WettkampfLaeuft = 0;
    WettkampfBeendet = 0;
    LinieAngemeldet = 0;
    ProgrammGesperrt = 0;
    // The two menu keys are enabled again only if the menu is loaded at the moment.
    if (Fenster::IsLoaded(QString::fromLatin1(MenuForm::FormName))) {
        Menu().LadeAlteDaten->setEnabled(true);
        Menu().ProgrammAuswahl->setEnabled(true);
    }
}

// ---- network folders and logon -----------------------------------------------------------

QString& NetzwerkFenster::ordnerKopie(int Ordner)
{
    // Returns a reference, so the handlers can assign through it. The numbers are those of
    // kOrdner; anything other than 0 or 1 means the group folder.
    return Ordner == 0 ? Kopie.NetzwerkPfad : Ordner == 1 ? Kopie.AnzeigeNetzwerkPfad : Kopie.QVGruppenVerz;
}

void NetzwerkFenster::statusZeigen(int Ordner, const QString& text)
{
    // Counts every change of this status line. Logon_Click remembers the count and logonPruefen
    // compares it: if it was 4 at the click and a new folder has made it 5, the answer belongs to
    // the old folder and is not shown.
    ++statusStand_[size_t(Ordner)];
    QWidget* status = findChild<QWidget*>(QLatin1String(kOrdner[size_t(Ordner)].Status));
    if (auto* feld = qobject_cast<QLineEdit*>(status))
        feld->setText(text);
    else if (auto* label = qobject_cast<QLabel*>(status)) {
        // A folder path has no blank to wrap at: a long one gets a smaller font.
        label->setText(text);
        BeschriftungEinpassen(label);
    }
}

void NetzwerkFenster::ordnerGewechselt(int Ordner)
{
    // A folder under a mapped prefix is kept in its Windows form, as the peers name it.
    const auto* liste = findChild<OrdnerListe*>(QLatin1String(kOrdner[size_t(Ordner)].Liste));
    ordnerKopie(Ordner) = platform::UnmapPath(liste->Path());
    statusZeigen(Ordner, ordnerKopie(Ordner));
}

void NetzwerkFenster::laufwerkGewechselt(int Ordner)
{
    const OrdnerSteuerung& o = kOrdner[size_t(Ordner)];
    auto* laufwerk = findChild<LaufwerkListe*>(QLatin1String(o.Laufwerk));
    auto* liste = findChild<OrdnerListe*>(QLatin1String(o.Liste));
    // The root of the chosen drive is tested before the folder list gets it, so a drive that
    // cannot be read does not reach the list.
    const QString wurzel = LaufwerkListe::Wurzel(laufwerk->Drive());
    QString fehlerText;
    const int fehler = platform::FolderOpenError(wurzel, &fehlerText);
    if (fehler == 0) {
        liste->setPath(wurzel);
        // Read back from the list instead of taken from wurzel, so the copy holds the folder the
        // list really shows, in its Windows form.
        ordnerKopie(Ordner) = platform::UnmapPath(liste->Path());
        statusZeigen(Ordner, ordnerKopie(Ordner));
        return;
    }
    // Back to the program folder, so the operator can choose again at once; the drive list
    // keeps the failed drive in sight, except the group's, which follows its folder.
    const QString programm = platform::ProgramFolder();
    liste->setPath(programm);
    if (Ordner == kGruppenOrdner)
        laufwerk->setDrive(programm);
    ordnerKopie(Ordner) = platform::UnmapPath(liste->Path());
    // Written last, after the list has moved: a change it signals puts the folder name into the
    // status line and would cover the error. The line then shows number and text of the error,
    // while the copy already holds the program folder.
    statusZeigen(Ordner, QString::number(fehler) + QStringLiteral(": ") + fehlerText);
}

// The six functions from here on name one control each and pass a fixed folder number, 0 to 2 in
// the order of kOrdner. The connections made in bauen do not use them but call the shared handlers
// directly, so a change in behaviour belongs there.
void NetzwerkFenster::Laufwerk_Change()
{
    laufwerkGewechselt(0);
}

void NetzwerkFenster::drvAnzeigeLaufwerk_Change()
{
    laufwerkGewechselt(1);
}

void NetzwerkFenster::dbxQVLaufwerk_Change()
{
    laufwerkGewechselt(2);
}

void NetzwerkFenster::Verzeichnis_Change()
{
    ordnerGewechselt(0);
}

void NetzwerkFenster::fbxAnzeigeVerzeichnis_Change()
{
    ordnerGewechselt(1);
}

void NetzwerkFenster::dlbQVVerzeichnis_Change()
{
    ordnerGewechselt(2);
}

void NetzwerkFenster::Logon_Click()
{
    // The folders are looked up off this thread: a share that hangs must not stop the
    // lane's timers. No credential is asked for: share logins belong to the mounts.
    QStringList pfade;
    for (size_t i = 0; i < kOrdner.size(); ++i) {
        // The local path from the list is looked up, not the Windows form in Kopie. The order of
        // the list is the folder number by which logonPruefen asks for the results.
        pfade << findChild<OrdnerListe*>(QLatin1String(kOrdner[i].Liste))->Path();
        logonStand_[i] = statusStand_[i];
        logonGezeigt_[i] = false;
    }
    // A second click replaces the lookups of the first; the counts, the shown marks and the time
    // limit start over with it, so no answer of the earlier run is shown.
    logon_ = std::make_unique<platform::FolderLookups>(pfade);
    logonZeit_.start();
    tmrLogon.start();
    // The network link reconnects at its next tick, with the folders in force for it.
    Menu().Neuabfrage.start();
}

void NetzwerkFenster::logonPruefen()
{
    if (!logon_)
        return;
    // Past this limit a folder without an answer counts as offline. This also ends the polling,
    // because from then on no folder can stay open.
    const bool abgelaufen = logonZeit_.elapsed() >= LogonGrenzeMs;
    bool offen = false;
    for (size_t i = 0; i < kOrdner.size(); ++i) {
        if (logonGezeigt_[i])
            continue;
        // Empty as long as the lookup is still running. Before the limit such a folder keeps the
        // timer going while the others are already shown; one slow share does not delay the rest.
        const std::optional<platform::Lookup> r = logon_->Result(int(i));
        if (!r && !abgelaufen) {
            offen = true;
            continue;
        }
        // Marked before the comparison below, so an answer that is out of date is settled too and
        // not looked at again on the next tick.
        logonGezeigt_[i] = true;
        // A list changed since the click: its status line shows the new folder.
        if (statusStand_[i] != logonStand_[i])
            continue;
        const bool online = r && *r == platform::Lookup::Found;
        // The addition goes into the status line only; the copy keeps the bare path that the
        // accept writes back. If the limit passed without an answer, r is empty and the line says
        // offline.
        statusZeigen(int(i), ordnerKopie(int(i)) + (online ? QStringLiteral(" (Online)") : QStringLiteral(" (Offline)")));
    }
    // Reached with every folder settled, either answered or timed out; dropping the lookups makes
    // a tick that still arrives return at once.
    if (!offen) {
        tmrLogon.stop();
        logon_.reset();
    }
}

bool NetzwerkFenster::Form_Unload()
{
    // Accept and cancel set schliesst_ before they unload, so only a close from outside, such as
    // the close box, comes in here without it. Once it is set, an unload goes on to the rebuilding
    // below instead of cancelling a second time.
    if (!schliesst_) {
        // The close box: the same as cancelling, which unloads the window.
        Abbrechen_Click();
        return true;
    }
    // Builds the target again after either way out, so that its display follows the settings now
    // in force.
    Scheibe().Scheiben_Aufbau();
    return true;
}

// ---- module ----------------------------------------------------------------------------------

void Texte_Setzen_Netzwerk()
{
    // Searches for the window and does not create it: without an open settings window nothing
    // happens, and the next opening sets the texts anyway.
    if (Form* f = Fenster::Suchen(QString::fromLatin1(NetzwerkFenster::FormName)))
        if (auto* n = qobject_cast<NetzwerkFenster*>(f))
            n->Texte_Setzen_Netzwerk();
}

void NetzwerkFensterZuruecksetzen()
{
    // Makes the next window run the creation steps again, as at the start of the program.
    erstellt = false;
}

} // namespace rux
