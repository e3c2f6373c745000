/*
 * Builds the dialog for choosing competition, target, weapon, class and shooter, and applies the
 * choice to the lane. ProgrammFenster fills its lists from definition files in the program folder
 * and edits a working copy, AuswahlWettbewerb, so browsing leaves AktWettbewerb alone. Row i of a
 * list stands for entry i of the file list beside it, so the two must be filled together and in
 * the same order. ProgrammForm::SchliessenKnopf takes a ProgrammWahl snapshot of the controls,
 * hides the window and passes the snapshot to vollAnwenden, or to nameUndWaffe when the main menu
 * entry is locked. vollAnwenden writes the global definitions in a fixed order, because later
 * steps read what earlier ones have set.
 */
#include "programme/fenster/Programm.h"

#include "config/Ablauf.h"
#include "config/ArbeitsSatz.h"
#include "config/DefMelden.h"
#include "config/Diagnose.h"
#include "config/Einstellungen.h"
#include "config/Hinweis.h"
#include "config/SeqDefDateien.h"
#include "devices/KX90Programm.h"
#include "devices/KX90PC.h"
#include "devices/fenster/KX90PCSettings.h"
#include "devices/fenster/frmDZORM.h"
#include "extras/fenster/frmCamera.h"
#include "extras/fenster/frmProjektor.h"
#include "hitlink/Konfiguration.h"
#include "hitlink/TrefferDekodierung.h"
#include "hitlink/fenster/frmMain.h"
#include "lang/Sprache.h"
#include "lang/fenster/TexteSetzen.h"
#include "network/Melden.h"
#include "network/NachrichtBauen.h"
#include "config/Netzwerk.h"
#include "network/NetzwerkAbfrage.h"
#include "panel/Anzeige.h"
#include "panel/Titelleiste.h"
#include "platform/Paths.h"
#include "platform/vb.h"
#include "programme/ProgrammRegeln.h"
#include "config/Layout.h"
#include "shots/MeldungZeigen.h"
#include "shots/NeueScheibe.h"
#include "shots/Menu.h"
#include "shots/ProbeMatch.h"
#include "config/SchussDaten.h"
#include "shots/SchussVerarbeiten.h"
#include "shots/Tabellen.h"
#include "shots/Zuruecksetzen.h"
#include "platform/drucker/Pfeile.h"
#include "target/Scheibe.h"
#include "targetbus/fenster/frmComCtrl.h"
#include "targetbus/fenster/frmDemo.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFont>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <exception>

namespace rux {

using platform::PfeilSchrift;
using platform::PfeilText;

namespace {

// Not owned: whoever installs an instance through ProgrammErsetzen must keep it alive until it is
// replaced or ProgrammZuruecksetzen runs. While it is null, Programm() hands out its own static
// instance.
ProgrammForm* ersatz = nullptr;

// A step of the apply or of the load steps that fails is skipped and the next one runs;
// the diagnosis log notes it, so an incomplete apply can be examined.
template <class F>
void schritt(const char* name, F&& f)
{
    // A return inside f ends that step alone, not the calling method. After an exception,
    // variables captured by reference keep whatever was written before the throw, so callers give
    // them a usable value before the step.
    try {
        f();
    } catch (const std::exception& e) {
        Diagnose().Eintragen(0, QStringLiteral("Programmauswahl %1: %2")
                                    .arg(QLatin1String(name), QString::fromLocal8Bit(e.what())));
    } catch (...) {
        // An exception of another type carries no text that could be read here, so just the step
        // name is logged.
        Diagnose().Eintragen(0, QStringLiteral("Programmauswahl %1: Fehler").arg(QLatin1String(name)));
    }
}

// Gives the language prefix of the definition file names: with SprachNr 1 the class search pattern
// becomes "1_HK_*.DEF".
QString sprachNr()
{
    return QString::number(LinienEinstellungen.SprachNr);
}

QString programmOrdner()
{
    return platform::ProgramFolder();
}

// File i of a file list in its folder; empty when i is no entry.
QString listenPfad(const QString& ordner, const QStringList& dateien, int i)
{
    // The index usually comes from a combo box, which reports -1 when nothing is selected. With
    // three files the indexes 0 to 2 give a path; -1 and 3 give the empty string, which callers
    // such as waffeLesen take as "keep the current definition".
    if (i < 0 || i >= dateien.size())
        return QString();
    return ordner + QLatin1Char('/') + dateien[i];
}

// A name read from a definition file, joined to the program folder. A name that is no
// bare file name counts as a missing file: its missing-file notice is shown, the log notes
// the refusal, and the result is empty.
QString fremderName(const QString& ordner, const QString& name)
{
    const QString pfad = platform::SafeJoin(ordner, name);
    if (pfad.isEmpty()) {
        Diagnose().Eintragen(0, QStringLiteral("Programmauswahl: Dateiname abgelehnt: ") + name);
        DefHinweisZeigen(DefFehlt(name));
    }
    return pfad;
}

// Key 35 and 36 show the arrow of the symbol font's character 200.
const QString kNummernPfeil = QStringLiteral("\u21D2");

// Captions of the name keyboard, keys 0 to 34 and 37 to 48 (35 and 36 are arrows).
QString tastenText(int i)
{
    // The caption is also input: Taste_Click hands the button's text to NamenTaste, so changing a
    // caption changes what a key press passes on.
    static const char* const buchstaben[] = {"A", "B", "C", "D", "E", "F", "G", "H", "I", "J", "K", "L", "M",
                                             "N", "O", "P", "Q", "R", "S", "T", "U", "V", "W", "X", "Y", "Z"};
    if (i >= 0 && i <= 25)
        return QString::fromLatin1(buchstaben[i]);
    switch (i) {
    case 26:
        return QStringLiteral("Ä");
    case 27:
        return QStringLiteral("Ö");
    case 28:
        return QStringLiteral("Ü");
    case 29:
        return QStringLiteral("-");
    case 30:
        return QStringLiteral(",");
    case 31:
        return QStringLiteral(".");
    case 32:
    case 37:
        return QStringLiteral("<=L");
    case 33:
    case 48:
        return QStringLiteral("Neu");
    case 34:
        return QString();
    case 35:
    case 36:
        return kNummernPfeil;
    default:
        break;
    }
    // The digits of the number block.
    static const char* const ziffern[] = {"8", "7", "9", "0", "1", "3", "5", "6", "2", "4"};
    // The table is in key order, not in numeric order: key 38 is "8", key 41 is "0" and key 47 is
    // "4". The grid in aufbauen puts the keys into their usual places.
    if (i >= 38 && i <= 47)
        return QString::fromLatin1(ziffern[i - 38]);
    return QString();
}

void setzeListenEintraege(QComboBox* liste, const QStringList& dateien)
{
    // Each load starts with empty lists: the entries are appended.
    for (const QString& datei : dateien) {
        // Each file adds exactly one row, which keeps the row number equal to the file index that
        // listenPfad and DateiIndex work with. The number goes in as item data; Wahl() reads it
        // back as the target kind.
        const DefEintrag e = ListenEintrag(programmOrdner(), datei);
        liste->addItem(e.Text, e.Nummer);
    }
}

QStringList eintragsTexte(const QComboBox* liste)
{
    // The texts are copied in row order, so an index found in the result can be used directly as a
    // row of the list.
    QStringList t;
    for (int i = 0; i < liste->count(); ++i)
        t << liste->itemText(i);
    return t;
}

} // namespace

// ---- window ------------------------------------------------------------------------------

ProgrammFenster::ProgrammFenster()
    : Form(QString::fromLatin1(FormName))
{
    // The constructor creates the controls and their connections and nothing more. Lists, texts
    // and preselection come from Form_Load, which ProgrammForm::Fenster() calls straight after
    // construction.
    aufbauen();
}

void ProgrammFenster::aufbauen()
{
    setWindowTitle(QStringLiteral("Programmauswahl"));
    // The layout in twips is made for the 8-point type of the lane's dialogs.
    setFont(QFont(QStringLiteral("Arial"), 8));
    FensterBauer b(this);
    // The window is laid out at full height. HoeheAnpassen later shortens it, which cuts off the
    // name keyboard at the bottom without hiding its buttons one by one.
    b.Groesse(9600, HoeheVoll);

    // Competition with its choices, the scoring and the two buttons.
    Rahmen_Wettbewerb = b.Rahmen(QStringLiteral("Rahmen_Wettbewerb"), 120, 60, 5520, 3540, QStringLiteral("Wettbewerb"));
    FensterBauer w = b.In(Rahmen_Wettbewerb);
    Wettbewerb = w.Auswahl(QStringLiteral("Wettbewerb"), 120, 270, 5280, 315);
    Schild_SpeicherStelle = w.Beschriftung(QStringLiteral("Schild_SpeicherStelle"), 120, 690, 1500, 255,
                                           QStringLiteral("Speicherstelle :"));
    SpeicherStelle = w.Beschriftung(QStringLiteral("SpeicherStelle"), 1650, 690, 900, 255);
    auto auswahlRahmen = [&](QGroupBox*& rahmen, QComboBox*& liste, const char* rName, const char* lName, double links,
                             double oben, double breite, const char* titel) {
        rahmen = w.Rahmen(QString::fromLatin1(rName), links, oben, breite, 660, QString::fromUtf8(titel));
        // The list is 240 twips narrower than its frame, 120 on either side: a frame of 1700 holds
        // a list of 1460.
        liste = w.In(rahmen).Auswahl(QString::fromLatin1(lName), 120, 240, breite - 240, 315);
    };
    auswahlRahmen(Rahmen_SchussAnzahl, SchussAnzahl, "Rahmen_SchussAnzahl", "SchussAnzahl", 120, 1020, 1700,
                  "Schussanzahl");
    auswahlRahmen(Rahmen_SchiessZeit, SchiessZeit, "Rahmen_SchiessZeit", "SchiessZeit", 1910, 1020, 1700,
                  "Schiesszeit");
    auswahlRahmen(Rahmen_Position, Position, "Rahmen_Position", "Position", 3700, 1020, 1700, "Position");
    auswahlRahmen(Rahmen_SerieGroesse, Serie, "Rahmen_SerieGroesse", "Serie", 120, 1770, 1700, "Seriengröße");
    auswahlRahmen(Rahmen_Klasse, Klasse, "Rahmen_Klasse", "Klasse", 1910, 1770, 3490, "Klasse");
    // These four accept typed values, so Wahl() takes their text and not their index. Wettbewerb,
    // Klasse, Waffenart and Beschuss must stay pure selections, because their index picks a file.
    for (QComboBox* c : {SchussAnzahl, SchiessZeit, Position, Serie})
        c->setEditable(true);
    cbxKx90EinzelTraining = w.Kasten(QStringLiteral("cbxKx90EinzelTraining"), 120, 2580, 2500, 255,
                                     QStringLiteral("Einzeltraining"));

    frmWertung = b.Rahmen(QStringLiteral("frmWertung"), 120, 3690, 2700, 660, QStringLiteral("Wertung"));
    cbxZehntel = b.In(frmWertung).Kasten(QStringLiteral("cbxZehntel"), 120, 270, 1200, 255, QStringLiteral("Zehntel"));
    cbxTeiler = b.In(frmWertung).Kasten(QStringLiteral("cbxTeiler"), 1400, 270, 1200, 255, QStringLiteral("Teiler"));
    Schliessen = b.Knopf(QStringLiteral("Schliessen"), 2940, 3780, 1300, 480, QStringLiteral("Schließen"));
    Abrechen = b.Knopf(QStringLiteral("Abrechen"), 4340, 3780, 1300, 480, QStringLiteral("Abbrechen"));

    // Target, weapon, shooter.
    Rahmen_Beschuss = b.Rahmen(QStringLiteral("Rahmen_Beschuss"), 5760, 60, 3720, 660, QStringLiteral("Scheibe"));
    Beschuss = b.In(Rahmen_Beschuss).Auswahl(QStringLiteral("Beschuss"), 120, 240, 3480, 315);
    Rahmen_Waffenart = b.Rahmen(QStringLiteral("Rahmen_Waffenart"), 5760, 780, 3720, 660, QStringLiteral("Waffenart"));
    Waffenart = b.In(Rahmen_Waffenart).Auswahl(QStringLiteral("Waffenart"), 120, 240, 3480, 315);
    Rahmen_Schuetze = b.Rahmen(QStringLiteral("Rahmen_Schuetze"), 5760, 1500, 3720, 1440, QStringLiteral("Schütze"));
    FensterBauer s = b.In(Rahmen_Schuetze);
    Eingeben = s.Kasten(QStringLiteral("Eingeben"), 120, 270, 3480, 255, QStringLiteral("Schütze eingeben"));
    SchuetzenName = s.Feld(QStringLiteral("SchuetzenName"), 120, 600, 3480, 330);
    Geschlecht[0] = s.Option(QStringLiteral("Geschlecht0"), 120, 1020, 1600, 255, QStringLiteral("männlich"));
    Geschlecht[1] = s.Option(QStringLiteral("Geschlecht1"), 1800, 1020, 1600, 255, QStringLiteral("weiblich"));
    Geschlecht[0]->setChecked(true);

    // Quick menu, over the shooter frame (the quick menu never asks for a name).
    fraQuickMenu = b.Rahmen(QStringLiteral("fraQuickMenu"), 5760, 1500, 3720, 2850, QStringLiteral("Quick-Menu"));
    // The frame occupies the same spot as Rahmen_Schuetze. Without a filled background of its own,
    // the covered name controls would show through.
    fraQuickMenu->setAutoFillBackground(true);
    FensterBauer q = b.In(fraQuickMenu);
    lstQuickList = q.Liste(QStringLiteral("lstQuickList"), 120, 240, 3480, 1260);
    auto tastenZeile = [&](QLabel*& taste, QLabel*& bez, const char* tName, const char* bName, double oben,
                           const QString& symbol, const char* text) {
        taste = q.Beschriftung(QString::fromLatin1(tName), 120, oben, 360, 270, symbol);
        // The symbols come from PfeilText and need the font from PfeilSchrift to appear as arrows,
        // so font and text must be changed together.
        taste->setFont(PfeilSchrift(10));
        taste->setAlignment(Qt::AlignCenter);
        taste->setFrameShape(QFrame::Box);
        bez = q.Beschriftung(QString::fromLatin1(bName), 600, oben, 3000, 270, QString::fromUtf8(text));
    };
    tastenZeile(lblHochTaste, lblHochTasteBez, "lblHochTaste", "lblHochTasteBez", 1620, PfeilText(QStringLiteral("h")),
                "Auswahbalken nach oben bewegen");
    tastenZeile(lblRunterTaste, lblRunterTasteBez, "lblRunterTaste", "lblRunterTasteBez", 1920,
                PfeilText(QStringLiteral("i")), "Auswahlbalken nach unten bewegen");
    tastenZeile(lblEnterTaste, lblEnterTasteBez, "lblEnterTaste", "lblEnterTasteBez", 2220, QStringLiteral("\u21B5"),
                "Auswahl der Diziplin/Funktion");
    tastenZeile(lblShutDownTaste, lblShutDownTasteBez, "lblShutDownTaste", "lblShutDownTasteBez", 2520,
                PfeilText(QStringLiteral("R")), "PC herunterfahren");
    fraQuickMenu->raise();

    // The name keyboard below the cut of the short height.
    auto taste = [&](FensterBauer& ort, int i, double links, double oben, double breite, double hoehe) {
        Taste[i] = ort.Knopf(QStringLiteral("Taste%1").arg(i), links, oben, breite, hoehe, tastenText(i));
        // A click on a key must not take the keyboard focus away from the control that has it.
        Taste[i]->setFocusPolicy(Qt::NoFocus);
        if (i == 35 || i == 36)
            Taste[i]->setFont(PfeilSchrift(10));
        // The key number is captured by value, because the connection outlives the call that
        // created the button.
        connect(Taste[i], &QPushButton::clicked, this, [this, i] { Taste_Click(i); });
    };
    const double tB = 600, tH = 450, schritt = 660, zeile = 510, oben0 = 5040;
    // Ten keys to a row: key 13 lands in column 3 of row 1, at left 120 + 3 * 660 = 2100 and top
    // 5040 + 510 = 5550.
    for (int i = 0; i <= 29; ++i)
        taste(b, i, 120 + (i % 10) * schritt, oben0 + (i / 10) * zeile, tB, tH);
    const double oben3 = oben0 + 3 * zeile;
    taste(b, 30, 120, oben3, tB, tH);
    taste(b, 31, 120 + schritt, oben3, tB, tH);
    // The blank key spans four columns: 4 * 660 - 60 = 2580 twips, where 60 is the gap between two
    // keys (660 - 600). Key 33 spans two columns in the same way, 1260 twips.
    taste(b, 34, 120 + 2 * schritt, oben3, 4 * schritt - 60, tH);
    taste(b, 32, 120 + 6 * schritt, oben3, tB, tH);
    taste(b, 33, 120 + 7 * schritt, oben3, 2 * schritt - 60, tH);
    taste(b, 35, 120 + 9 * schritt, oben3, tB, tH);

    fraNummernBlock = b.Rahmen(QStringLiteral("fraNummernBlock"), 6780, 4995, 2700, 2160, QStringLiteral("Nummernblock"));
    FensterBauer n = b.In(fraNummernBlock);
    const double nB = 500, nH = 420, nX = 540, nY = 480;
    // 7 8 9 / 4 5 6 / 1 2 3 / 0, and beside them hide, delete and clear.
    const int raster[3][3] = {{39, 38, 40}, {47, 44, 45}, {42, 46, 43}};
    // The grid holds key numbers, not digits: 39, 38 and 40 in the first row carry the captions 7,
    // 8 and 9.
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c)
            taste(n, raster[r][c], 120 + c * nX, 240 + r * nY, nB, nH);
    // The zero key covers two columns, 500 + 540 = 1040 twips.
    taste(n, 41, 120, 240 + 3 * nY, nB + nX, nH);
    taste(n, 36, 120 + 3 * nX + 60, 240, nB, nH);
    taste(n, 37, 120 + 3 * nX + 60, 240 + nY, nB, nH);
    taste(n, 48, 120 + 3 * nX + 60, 240 + 2 * nY, nB, nH);
    // Hidden until Form_Load applies the stored NummernBlock setting.
    fraNummernBlock->hide();

    connect(Wettbewerb, &QComboBox::currentIndexChanged, this, [this] {
        // Adding the first entry to an empty combo box already changes its index and fires this
        // signal. Without the check, loading would run Wettbewerb_Click for that entry and move
        // the weapon and target lists off the definitions in force.
        if (!laden_)
            Wettbewerb_Click();
    });
    // toggled also fires when code sets the box, so wertungGeklickt runs during WettbewerbAnzeigen
    // too, which therefore writes the score value once more afterwards.
    connect(cbxZehntel, &QCheckBox::toggled, this, [this] { wertungGeklickt(); });
    connect(cbxTeiler, &QCheckBox::toggled, this, [this] { wertungGeklickt(); });
    // clicked fires for the user alone. Code that calls setChecked on this box has to call
    // HoeheAnpassen itself, as Form_Load and Form_Activate do.
    connect(Eingeben, &QCheckBox::clicked, this, [this] { HoeheAnpassen(); });
    // The call goes through Programm() and not to a fixed object, so an instance installed with
    // ProgrammErsetzen receives the button as well.
    connect(Schliessen, &QPushButton::clicked, this, [] { Programm().SchliessenKnopf(); });
    connect(Abrechen, &QPushButton::clicked, this, [] { Programm().AbbrechenKnopf(); });
    connect(lstQuickList, &QListWidget::itemClicked, this, [this] { QMAuswahlUebernehmen(); });
    // A double click also delivers itemClicked first. Taking the row over a second time does
    // nothing more, since setting a combo box to the index it already has emits no change.
    connect(lstQuickList, &QListWidget::itemDoubleClicked, this, [this] {
        QMAuswahlUebernehmen();
        QMSchliessenKnopf();
    });
    // The key labels of the quick menu act on a left click.
    for (QLabel* l : {lblHochTaste, lblRunterTaste, lblEnterTaste, lblShutDownTaste})
        l->installEventFilter(this);
}

// Turns activation changes of the window into Form_Activate and Form_Deactivate. The deactivation
// branch does not ask for isEnabled, so a window that was disabled after its activation still
// clears ProgrammAuswahlAktiv.
bool ProgrammFenster::event(QEvent* e)
{
    // A disabled window (the start-up shows it so) takes no activation, as on the system
    // the lane was made for: the key dispatcher must not send keys to it then.
    if (e->type() == QEvent::WindowActivate && isVisible() && isEnabled())
        Form_Activate();
    else if (e->type() == QEvent::WindowDeactivate && isVisible())
        Form_Deactivate();
    return Form::event(e);
}

bool ProgrammFenster::eventFilter(QObject* o, QEvent* e)
{
    if (e->type() == QEvent::MouseButtonPress && static_cast<QMouseEvent*>(e)->button() == Qt::LeftButton) {
        auto* w = qobject_cast<QWidget*>(o);
        // An event filter sees the press before a disabled widget discards it. The check is what
        // keeps the shut-down label without effect when TastenSperre has disabled it.
        if (w && w->isEnabled()) {
            if (o == lblHochTaste)
                QMAuswahlHoch();
            else if (o == lblRunterTaste)
                QMAuswahlRunter();
            else if (o == lblEnterTaste)
                QMSchliessenKnopf();
            else if (o == lblShutDownTaste)
                ComputerAbschalten();
        }
    }
    return Form::eventFilter(o, e);
}

void ProgrammFenster::showEvent(QShowEvent* e)
{
    Form::showEvent(e);
    HoeheAnpassen();
}

// ---- lists (filled from the definition files of the program folder) ------------------------

void ProgrammFenster::LadeWettbewerbsMenu()
{
    setzeListenEintraege(Wettbewerb, WettbewerbsListe);
}

void ProgrammFenster::LadeScheibenMenu()
{
    // Filling the target list also resets the shared zoom step, so opening the window is enough to
    // bring ZoomIndex back to 0; SchliessenKnopf resets it again.
    ZoomIndex = 0;
    setzeListenEintraege(Beschuss, ScheibenListe);
}

void ProgrammFenster::LadeWaffenMenu()
{
    setzeListenEintraege(Waffenart, WaffenListe);
}

void ProgrammFenster::TUW_Laden(const QString& Datei)
{
    // A file that yields no list leaves lbxKlassenListe with its previous content.
    if (const auto l = KlassenListeLesen(Datei))
        lbxKlassenListe = *l;
}

int ProgrammFenster::klassenAnzahl() const
{
    // Counts the list that is in force: the general class files when the competition names no
    // class list, otherwise the competition's own list. LadeKlassenMenu must make the same choice.
    return DefText(AuswahlWettbewerb.KlassenListe).isEmpty() ? KlassenListe.size() : lbxKlassenListe.size();
}

void ProgrammFenster::LadeKlassenMenu()
{
    const bool ausListe = !AuswahlWettbewerb.KlassenListe.isEmpty();
    if (ausListe) {
        // The list's name was read from a competition file, so it goes through fremderName before
        // it becomes a path. An empty result has already shown its notice, and the load is left
        // out.
        const QString datei = fremderName(programmOrdner(), AuswahlWettbewerb.KlassenListe);
        if (!datei.isEmpty())
            TUW_Laden(datei);
    }
    const int anzahl = klassenAnzahl();
    // The check stands before the clearing: when there are no classes the combo box keeps its
    // former entries.
    if (anzahl <= 0)
        return;
    // Needed because setzeListenEintraege only appends and this method runs again with every
    // competition shown; otherwise the rows would double and no longer match the file indexes.
    Klasse->clear();
    setzeListenEintraege(Klasse, ausListe ? lbxKlassenListe : KlassenListe);
}

void ProgrammFenster::vorwaehlen(QComboBox* liste, const QString& Name)
{
    // An empty list has no row to select. In a filled one the row is found by its visible text,
    // and selecting it fires the list's change signal, which for Wettbewerb is held back by laden_
    // during loading.
    if (liste->count() > 0)
        liste->setCurrentIndex(VorwahlIndex(eintragsTexte(liste), Name));
}

void ProgrammFenster::klasseVorwaehlen()
{
    // Must come before LadeKlassenMenu, which falls back on this list when the competition names
    // none.
    KlassenListe = platform::ListNoCase(programmOrdner(), sprachNr() + QStringLiteral("_HK_*.DEF"));
    LadeKlassenMenu();
    // The start class named by the competition wins; if it names none, the class now in force is
    // looked for, so a change of competition keeps the class where possible.
    const QString gesucht =
        AuswahlWettbewerb.AnfangsKlasse.isEmpty() ? DefText(AktKlasse.Bezeichnung) : AuswahlWettbewerb.AnfangsKlasse;
    if (klassenAnzahl() <= 0)
        return;
    vorwaehlen(Klasse, gesucht);
}

void ProgrammFenster::WettbewerbAnzeigen()
{
    const WettbewerbDef& a = AuswahlWettbewerb;
    const int16_t slot = LinienEinstellungen.SpeicherNummer;
    // Zero and positive numbers get a leading space in place of a sign: 3 is shown as " 3", -1 as
    // "-1".
    SpeicherStelle->setText(slot >= 0 ? QStringLiteral(" ") + QString::number(slot) : QString::number(slot));

    auto fuellen = [](QComboBox* liste, const QVariant& anzahl, const Feld1bis4<QVariant>& wahl, const QVariant& text) {
        // A count below 1 leaves the old rows in the list and changes its text alone. The count
        // comes from the file and is cut to 4 because the choices exist for the indexes 1 to 4: a
        // count of 7 fills four rows.
        int n = DefGanz(anzahl);
        if (n >= 1) {
            n = std::min(n, 4);
            liste->clear();
            for (int i = 1; i <= n; ++i)
                liste->addItem(DefText(wahl[i]));
        }
        // Comes last, because clearing and filling change the text as well. The lists are
        // editable, so the value appears even when it is not among the choices.
        liste->setCurrentText(DefText(text));
    };
    fuellen(Serie, a.SerienAnzahl, a.Serien, a.Serienlaenge);
    fuellen(SchussAnzahl, a.SchussAnzahl, a.SchussZahlen, a.SchussZahl);
    fuellen(SchiessZeit, a.ZeitenAnzahl, a.Zeit, a.SchiessZeit);
    fuellen(Position, a.PositionsAnzahl, a.Position, a.SchiessPosition);

    const WertungsKaesten k = KaestenVonWertung(DefGanz(a.Wertung));
    cbxZehntel->setChecked(k.Zehntel);
    cbxTeiler->setChecked(k.Teiler);
    // Set after both boxes, because each setChecked that changes a box runs wertungGeklickt, which
    // computes a value from a pair that may be only half set.
    AuswahlWettbewerb.Wertung = k.Wertung;

    // Runs after the competition has been read, since both the class list and the start class are
    // taken from AuswahlWettbewerb.
    klasseVorwaehlen();
}

void ProgrammFenster::wertungGeklickt()
{
    // The reverse of KaestenVonWertung in WettbewerbAnzeigen: the two boxes together give one
    // score value in the working copy. vollAnwenden carries it into AktWettbewerb in step 22.
    AuswahlWettbewerb.Wertung = WertungVonKaesten(cbxZehntel->isChecked(), cbxTeiler->isChecked());
}

void ProgrammFenster::Wettbewerb_Click()
{
    const int i = Wettbewerb->currentIndex();
    // Clearing the list reports index -1, which stands for no file.
    if (WettbewerbsListe.isEmpty() || i < 0 || i >= WettbewerbsListe.size())
        return;
    // The file is read into the working copy; the competition in force changes only when the
    // window is closed with the apply button.
    DefHinweisZeigen(WettbewerbAltLesen(listenPfad(programmOrdner(), WettbewerbsListe, i), AuswahlWettbewerb));
    WettbewerbAnzeigen();
    // The competition names its weapon and target by file. A name that is not in the list gives a
    // negative index, and the selection made before stays.
    const int waffe = DateiIndex(WaffenListe, DefText(AuswahlWettbewerb.DateiWaffe));
    if (waffe >= 0)
        Waffenart->setCurrentIndex(waffe);
    const int scheibe = DateiIndex(ScheibenListe, DefText(AuswahlWettbewerb.DateiScheibe1));
    if (scheibe >= 0)
        Beschuss->setCurrentIndex(scheibe);
    // A visible window takes back the activation and the keyboard focus from the list just used. A
    // hidden one must not push itself to the front.
    if (isVisible()) {
        activateWindow();
        setFocus();
    }
}

// ---- life cycle ----------------------------------------------------------------------------

void ProgrammFenster::Form_Load()
{
    // Holds back Wettbewerb_Click until the window is filled. The steps below swallow their
    // exceptions, so one that fails does not leave the flag set.
    laden_ = true;
    const LinienEinstellungenTyp& e = LinienEinstellungen;
    const QString ordner = programmOrdner();
    schritt("Laden 1", [this] { ImArbeitsbereichZentrieren(); });
    schritt("Laden 3", [&] {
        // Remembers the text that was offered as a default. Form_Activate and schuetzenNameText
        // compare against it to tell an untouched default from a typed name; it is empty when a
        // shooter is already known.
        namensVorgabe_ = AktuellerSchuetze.isEmpty() ? LinienBeschriftung() : QString();
        SchuetzenName->setText(AktuellerSchuetze.isEmpty() ? namensVorgabe_ : AktuellerSchuetze);
    });
    schritt("Laden 4", [&] {
        fraNummernBlock->setVisible(e.NummernBlock != 0);
        Eingeben->setChecked(e.LinieX_Schuetze == 1);
    });
    // 5: the lists of the program folder, preselected by the lane's current definitions.
    schritt("Laden 5 Waffen", [&] {
        WaffenListe = platform::ListNoCase(ordner, sprachNr() + QStringLiteral("_HW_*.DEF"));
        LadeWaffenMenu();
        vorwaehlen(Waffenart, DefText(AktWaffe.Bezeichnung));
    });
    schritt("Laden 5 Scheiben", [&] {
        ScheibenListe = platform::ListNoCase(ordner, sprachNr() + QStringLiteral("_HS_*.DEF"));
        LadeScheibenMenu();
        // Searches by the copy of the name that vollAnwenden takes in step 16, right after the
        // target has been selected.
        vorwaehlen(Beschuss, DefText(AktScheibe.BezeichnungKopie));
    });
    // Runs before a competition has been read. WettbewerbAnzeigen repeats the preselection with
    // the competition's own class; without any competition files this pass is the one that stands.
    schritt("Laden 5 Klassen", [this] { klasseVorwaehlen(); });
    schritt("Laden 5 Wettbewerbe", [&] {
        WettbewerbsListe = platform::ListNoCase(ordner, sprachNr() + QStringLiteral("_HD_*.DEF"));
        LadeWettbewerbsMenu();
        if (WettbewerbsListe.isEmpty())
            return;
        // The window shows the competition applied now, with its weapon and target as
        // they are: the list's click reaction does not run here.
        vorwaehlen(Wettbewerb, DefText(AktWettbewerb.Bezeichnung));
        // The file supplies the base, with all its choices. The five values below are then laid
        // over it from the competition in force: if the file says 40 shots but 60 were applied,
        // the window opens with 60.
        DefHinweisZeigen(
            WettbewerbAltLesen(listenPfad(ordner, WettbewerbsListe, Wettbewerb->currentIndex()), AuswahlWettbewerb));
        AuswahlWettbewerb.SchiessPosition = AktWettbewerb.SchiessPosition;
        AuswahlWettbewerb.Serienlaenge = AktWettbewerb.Serienlaenge;
        AuswahlWettbewerb.SchussZahl = AktWettbewerb.SchussZahl;
        AuswahlWettbewerb.SchiessZeit = AktWettbewerb.SchiessZeit;
        AuswahlWettbewerb.Wertung = AktWettbewerb.Wertung;
        WettbewerbAnzeigen();
    });
    schritt("Laden 6", [&] {
        if (e.ModeProgrammAuswahl == 0) {
            fraQuickMenu->hide();
            return;
        }
        fraQuickMenu->show();
        lstQuickList->clear();
        // The quick list repeats the competitions row by row and adds the cancel entry at the end:
        // with five competitions, rows 0 to 4 select one and row 5 cancels. QMAuswahlUebernehmen
        // and QMSchliessenKnopf depend on this order.
        if (Wettbewerb->count() > 0) {
            lstQuickList->addItems(eintragsTexte(Wettbewerb));
            lstQuickList->addItem(Sprache.ProgrammAuswahl.AbbrechenText);
            lstQuickList->setCurrentRow(Wettbewerb->currentIndex());
        }
    });
    // Handed to NamenTaste with every key press, so typing in a new window must start with it
    // empty.
    LeerzeichenVorsatz.clear();
    schritt("Laden 8", [] { Texte_Setzen_Programm(); });
    HoeheAnpassen();
    laden_ = false;
}

void ProgrammFenster::Form_Activate()
{
    schritt("Aktivieren 1", [this] {
        Texte_Setzen_Programm();
        // A default the user has not touched follows the lane's current label. Any other text
        // counts as typed and stays.
        if (!namensVorgabe_.isEmpty() && SchuetzenName->text() == namensVorgabe_) {
            namensVorgabe_ = LinienBeschriftung();
            SchuetzenName->setText(namensVorgabe_);
        }
    });
    schritt("Aktivieren 2", [this] { TastenSperre(); });
    // Stands outside the steps, so the flag is set even when one of them fails.
    ProgrammAuswahlAktiv = 1;
    if (LinienEinstellungen.ModeProgrammAuswahl != 0) {
        fraQuickMenu->show();
        // Clears both the tick and the stored setting. A later return to the full window therefore
        // starts with name entry switched off.
        Eingeben->setChecked(false);
        LinienEinstellungen.LinieX_Schuetze = 0;
    } else {
        fraQuickMenu->hide();
    }
    HoeheAnpassen();
}

void ProgrammFenster::Form_Deactivate()
{
    // After the start-up the window hides itself without applying anything; while the
    // start timer runs it stays.
    schritt("Deaktivieren 1", [this] {
        // The window is hidden and not unloaded: Form_Load runs only for a new window, so the next
        // Show finds the selections as they were left.
        if (!Programm().tmrInitProg.isActive()) {
            hide();
            Scheibe().Scheiben_Aufbau();
        }
    });
    ProgrammAuswahlAktiv = 0;
}

bool ProgrammFenster::Form_Unload()
{
    // Unloading happens after cancelling as well as after applying, so the camera window and the
    // target picture are restored in both cases. The queue runs before and after Show so that
    // pending window events are handled around it.
    schritt("Entladen 1", [] {
        if (LinienEinstellungen.CamWin != 0) {
            platform::LetQueueRun();
            frmCamera().Show();
            platform::LetQueueRun();
        }
    });
    ProgrammAuswahlAktiv = 0;
    schritt("Entladen 3", [] { Scheibe().Scheiben_Aufbau(); });
    return true;
}

void ProgrammFenster::HoeheAnpassen()
{
    // One condition drives both the height and the input state: the keyboard is visible exactly
    // when the name can be edited. The quick menu rules it out, whatever the tick says.
    const bool mitName = LinienEinstellungen.ModeProgrammAuswahl == 0 && Eingeben->isChecked();
    setFixedHeight(Tw(mitName ? HoeheVoll : HoeheKurz));
    SchuetzenName->setEnabled(mitName);
    Geschlecht[0]->setEnabled(mitName);
    Geschlecht[1]->setEnabled(mitName);
}

void ProgrammFenster::TastenSperre()
{
    // The choices follow the main menu's stored-results button, which the main menu
    // disables while the programme is set from outside; weapon, name and buttons stay.
    const bool frei = Menu().LadeAlteDaten && Menu().LadeAlteDaten->isEnabled();
    // If the menu has no such button yet, frei is false and the choices are locked. The frames are
    // listed along with their lists, so captions look disabled too.
    for (QWidget* w : std::initializer_list<QWidget*>{
             Rahmen_Wettbewerb, Wettbewerb, Rahmen_SchussAnzahl, SchussAnzahl, Rahmen_SchiessZeit, SchiessZeit,
             Rahmen_Position, Position, Rahmen_SerieGroesse, Serie, Rahmen_Klasse, Klasse, Rahmen_Beschuss, Beschuss,
             frmWertung, cbxTeiler, cbxZehntel})
        w->setEnabled(frei);
    // Only the value 1 enables the label. Disabling it also stops the mouse, because eventFilter
    // ignores disabled labels.
    const bool abschalten = LinienEinstellungen.ShutDownTaste == 1;
    lblShutDownTaste->setEnabled(abschalten);
    lblShutDownTasteBez->setEnabled(abschalten);
}

void ProgrammFenster::Taste_Click(int Index)
{
    if (Index < 0 || Index >= static_cast<int>(Taste.size()))
        return;
    // The new name is worked out from the old text, the key number and the caption. Keys 35 and 36
    // pass through here too, before they switch the number block.
    SchuetzenName->setText(NamenTaste(SchuetzenName->text(), LeerzeichenVorsatz, Index, Taste[Index]->text()));
    // Key 36 sits inside the number block and hides it, key 35 sits in the main keyboard and shows
    // it. The state goes into the settings, where Form_Load finds it the next time.
    if (Index == 36) {
        fraNummernBlock->hide();
        LinienEinstellungen.NummernBlock = 0;
    } else if (Index == 35) {
        fraNummernBlock->show();
        LinienEinstellungen.NummernBlock = 1;
    }
}

void ProgrammFenster::QMAuswahlHoch()
{
    // Moving the row by code does not raise itemClicked, so the selection has to be taken over
    // explicitly afterwards.
    lstQuickList->setCurrentRow(QMHochIndex(lstQuickList->currentRow()));
    QMAuswahlUebernehmen();
}

void ProgrammFenster::QMAuswahlRunter()
{
    // The lower end depends on the number of rows, which is why the count is passed along here and
    // not when moving up.
    lstQuickList->setCurrentRow(QMRunterIndex(lstQuickList->currentRow(), lstQuickList->count()));
    QMAuswahlUebernehmen();
}

void ProgrammFenster::QMAuswahlUebernehmen()
{
    const int i = lstQuickList->currentRow();
    // The last row is the cancel entry and no competition: of six rows, 0 to 4 are passed on and 5
    // leaves the selection alone. Setting the index fires Wettbewerb_Click, which reads the
    // competition file.
    if (i >= 0 && i < lstQuickList->count() - 1)
        Wettbewerb->setCurrentIndex(i);
}

void ProgrammFenster::QMSchliessenKnopf()
{
    const int n = lstQuickList->count();
    // Row 5 of 6 gives 5 + 1 == 6 and cancels; any other row applies. An empty list has no cancel
    // entry, so the call then applies too.
    if (n > 0 && lstQuickList->currentRow() + 1 == n)
        Programm().AbbrechenKnopf();
    else
        Programm().SchliessenKnopf();
}

ProgrammWahl ProgrammFenster::Wahl() const
{
    // Everything is copied by value, so the apply can go on after the window has been hidden or
    // unloaded and while queued events run in between.
    ProgrammWahl w;
    w.Ordner = programmOrdner();
    w.WettbewerbsDateien = WettbewerbsListe;
    w.ScheibenDateien = ScheibenListe;
    w.WaffenDateien = WaffenListe;
    w.KlassenDateien = KlassenListe;
    w.KlassenListe = lbxKlassenListe;
    // The indexes have a meaning only together with the file lists copied above; they must be
    // taken in the same snapshot.
    w.Wettbewerb = Wettbewerb->currentIndex();
    w.Beschuss = Beschuss->currentIndex();
    w.Waffenart = Waffenart->currentIndex();
    w.Klasse = Klasse->currentIndex();
    // Without a selection there is no item data to read, and the kind is 0.
    w.ScheibenArt = w.Beschuss >= 0 ? Beschuss->itemData(w.Beschuss).toInt() : 0;
    w.Serie = Serie->currentText();
    w.SchussAnzahl = SchussAnzahl->currentText();
    w.SchiessZeit = SchiessZeit->currentText();
    w.Position = Position->currentText();
    // Carries what has no text field of its own, such as the score value and the sighting shots.
    w.Auswahl = AuswahlWettbewerb;
    w.Eingeben = Eingeben->isChecked();
    w.Name = schuetzenNameText();
    return w;
}

QString ProgrammFenster::schuetzenNameText() const
{
    const QString text = SchuetzenName->text();
    // An untouched default is not returned as it stands in the field but formed afresh, so a lane
    // label that changed in the meantime is used.
    if (namensVorgabe_.isEmpty() || text != namensVorgabe_)
        return text;
    return LinienBeschriftung();
}

// ---- module ----------------------------------------------------------------------------

ProgrammFenster* ProgrammForm::Geladen() const
{
    // Null when the window is not loaded or the one found under this name is of another type. The
    // full qualification is needed because the method Fenster() hides the class of the same name.
    return dynamic_cast<ProgrammFenster*>(::rux::Fenster::Suchen(QString::fromLatin1(ProgrammFenster::FormName)));
}

ProgrammFenster& ProgrammForm::Fenster()
{
    // A window already loaded is returned as it is. Only a new one runs Form_Load, which would
    // otherwise overwrite the user's selections.
    if (ProgrammFenster* f = Geladen())
        return *f;
    auto* f = new ProgrammFenster();
    f->Form_Load();
    return *f;
}

void ProgrammForm::Show()
{
    ProgrammFenster& f = Fenster();
    // Showing a window that is already visible does not bring it forward, hence raise and
    // activateWindow as well.
    f.show();
    f.raise();
    f.activateWindow();
}

void ProgrammForm::QMAuswahlHoch()
{
    // Asks Geladen() and not Fenster(), so a key press while no window is loaded does nothing
    // instead of creating one. The other quick-menu calls and the cancel button work the same way.
    if (ProgrammFenster* f = Geladen())
        f->QMAuswahlHoch();
}

void ProgrammForm::QMAuswahlRunter()
{
    if (ProgrammFenster* f = Geladen())
        f->QMAuswahlRunter();
}

void ProgrammForm::QMSchliessenKnopf()
{
    if (ProgrammFenster* f = Geladen())
        f->QMSchliessenKnopf();
}

void ProgrammForm::AbbrechenKnopf()
{
    // The working copy goes unused: nothing is read from the controls and no definition is
    // applied. Form_Unload still runs and rebuilds the target picture.
    if (ProgrammFenster* f = Geladen())
        ::rux::Fenster::Unload(f);
}

namespace {

// The shooter label: the typed name when Eingeben is ticked, else "Linie" and the lane.
void schuetzeBeschriften(const ProgrammWahl& w)
{
    // A typed name is cleaned where it enters, as every shooter's name.
    const QString text = w.Eingeben
        ? AusgangText(w.Name, true)
        : LinienBeschriftung();
    // The same text goes to the title bar, the current shooter and the lane settings. Form_Load
    // offers AktuellerSchuetze as the name when the window is next loaded.
    Titelleiste().Schuetze.Caption = text;
    AktuellerSchuetze = text;
    LinienEinstellungen.Bezeichnung = text;
}

void waffeLesen(const ProgrammWahl& w)
{
    // With no weapon selected the path is empty: the current weapon stays and nothing is reported.
    const QString pfad = listenPfad(w.Ordner, w.WaffenDateien, w.Waffenart);
    if (pfad.isEmpty())
        return;
    DefHinweisZeigen(WaffeAltLesen(pfad));
    AktWaffeMelden();
}

// Step 13: the shown texts of the editable lists. A series size or shot count that is no
// whole number 1 to 150, or a shooting time that is no number of 0 or more, keeps the
// value of the competition file; one notice names the fields.
void auswahlUebernehmen(const ProgrammWahl& w)
{
    QStringList falsch;
    // A refused text leaves the value that step 11 read from the file, so this function must run
    // after that step. For example, "10" is taken over, while "200" lies above 150 and puts the
    // caption of the field into the notice.
    if (const auto n = SchussZahlEingabe(w.Serie))
        AktWettbewerb.Serienlaenge = *n;
    else
        falsch << Sprache.ProgrammAuswahl.Rahmen_SerienGroesse;
    if (const auto z = SchiessZeitEingabe(w.SchiessZeit))
        AktWettbewerb.SchiessZeit = *z;
    else
        falsch << Sprache.ProgrammAuswahl.Rahmen_SchiessZeit;
    if (const auto n = SchussZahlEingabe(w.SchussAnzahl))
        AktWettbewerb.SchussZahl = *n;
    else
        falsch << Sprache.ProgrammAuswahl.Rahmen_SchussAnzahl;
    // Any text is accepted here; step 14 takes the number of positions from it.
    AktWettbewerb.SchiessPosition = w.Position;
    AktWettbewerb.ProbeSchuesse = w.Auswahl.ProbeSchuesse;
    if (!falsch.isEmpty())
        Hinweis().HinweisFenster(Sprache.Hinweis.HW_UngueltigeEingabe + QChar(13)
                                     + falsch.join(QStringLiteral(", ")),
                                 1, Sprache.Hinweis.HW_Hinweis, 1, 0);
}

// Step 27: a turning-target group master puts the four definitions and the turning
// programme into the group folder before it tells its slaves to reload them.
void gruppenOrdnerSchreiben()
{
    const LinienEinstellungenTyp& e = LinienEinstellungen;
    // Both conditions must hold: target kind 4 and Rechnerfunktion 0. In every other case nothing
    // is written or sent.
    if (DefGanz(AktScheibe.ScheibenArt) != 4 || e.Rechnerfunktion != 0)
        return;
    const QString ordner = platform::MapPath(e.QVGruppenVerz_Aktiv);
    const QString n = sprachNr();
    // Each file is a step of its own, so one failed write does not stop the others. With SprachNr
    // 1 this one is named "1_HD-AKT.DEF".
    schritt("27 HD", [&] { WettbewerbSchreiben(ordner + QLatin1Char('/') + n + QStringLiteral("_HD-AKT.DEF")); });
    schritt("27 HS", [&] { ScheibeSchreiben(ordner + QLatin1Char('/') + n + QStringLiteral("_HS-AKT.DEF")); });
    schritt("27 HW", [&] { WaffeSchreiben(ordner + QLatin1Char('/') + n + QStringLiteral("_HW-AKT.DEF")); });
    schritt("27 HK", [&] { KlasseSchreiben(ordner + QLatin1Char('/') + n + QStringLiteral("_HK-AKT.DEF")); });
    schritt("27 KX90", [&] { KX90ProgrammKopieren(ordner); });
    platform::LetQueueRun();
    // Must stay last: the slaves reload on this message and would otherwise read the previous
    // definitions.
    schritt("27 Data2Slaves", [] { KX90PC().Data2Slaves(); });
}

// The full apply from step 7 on.
void vollAnwenden(const ProgrammWahl& w, int32_t altArt, bool neuerSlot)
{
    LinienEinstellungenTyp& e = LinienEinstellungen;
    // 7, 8
    schritt("7", [] {
        // Zoom centre and offset belong to the old target and must not shift the picture of the
        // new one.
        LetzterTrefferTimer = 0;
        AktScheibe.ZoomZentrumX = 0;
        AktScheibe.ZoomZentrumY = 0;
        AktScheibe.OffsetX = 0;
        AktScheibe.OffsetY = 0;
    });
    schritt("8", [] {
        AnzeigeTabellenLoeschen();
        GespeicherteSerienLoeschen();
        SchussSperre = 0;
    });
    // The stored shots stay in their slot; the next shot goes into the next one. The slot
    // moves on only now that the records are empty (so no shot is carried into it) and is
    // saved at once (so a restart never writes over it).
    if (neuerSlot)
        schritt("5 Speicherstelle", [] { NaechsteSpeicherNummer(); });
    // 9
    schritt("9", [&] { schuetzeBeschriften(w); });
    // 10: no competition files: the competition and the target stay.
    if (w.WettbewerbsDateien.isEmpty()) {
        // By now the records are cleared and the shooter is set. Class, weapon, saving and the
        // restart of the serial link are left out on this path; only the group folder is still
        // served.
        schritt("ohne Wettbewerb", [] {
            Hinweis().HinweisFenster(Sprache.Hinweis.HW_ProgFalScheibe, 1, Sprache.Hinweis.HW_Hinweis, 1, 0);
        });
        gruppenOrdnerSchreiben();
        return;
    }
    // 11 to 15: the competition file with the chosen values.
    schritt("11", [&] {
        // The file is read afresh and the working copy is not simply taken over. Steps 13 and 22
        // then lay the values from the window over it, so they have to come later.
        DefHinweisZeigen(WettbewerbAltLesen(listenPfad(w.Ordner, w.WettbewerbsDateien, w.Wettbewerb), AktWettbewerb));
    });
    schritt("12", [] {
        // A value of 0 leaves the present address alone.
        if (AktWettbewerb.AdresseVorgabe != 0)
            frmMain().Adresse = AktWettbewerb.AdresseVorgabe;
    });
    schritt("13", [&] { auswahlUebernehmen(w); });
    schritt("14", [] {
        // Zero or more sighting shots switch to sighting, a negative number goes straight to the
        // match.
        ProbeSetzenAuf(DefZahl(AktWettbewerb.ProbeSchuesse) >= 0);
        // The number at the start of the position text counts; text without one gives 0 and is
        // raised to 1. A text beginning with 3 and 40 shots make a total of 3 * 40 = 120. The shot
        // count must already come from step 13.
        double stellungen = vb::Val(DefText(AktWettbewerb.SchiessPosition));
        if (stellungen <= 0)
            stellungen = 1;
        AktWettbewerb.StellungsAnzahl = stellungen;
        AktWettbewerb.GesamtSchussZahl = stellungen * DefZahl(AktWettbewerb.SchussZahl);
        AktWettbewerb.Stellung = 0;
    });
    schritt("15", [] { AktWettbewerbMelden(); });
    // 16: the target, with the competition's second target file when it names one.
    schritt("16", [&] {
        // Without a selected target the path is empty and the current target stays; the second
        // file is used only together with the first.
        const QString datei1 = listenPfad(w.Ordner, w.ScheibenDateien, w.Beschuss);
        const QString name2 = DefText(AktWettbewerb.DateiScheibe2);
        const QString datei2 = name2.isEmpty() ? QString() : fremderName(w.Ordner, name2);
        if (!datei1.isEmpty())
            Scheibe().ScheibenSelection(datei1, datei2, w.ScheibenArt);
        AktScheibe.BezeichnungKopie = AktScheibe.Bezeichnung;
    });
    // Read only after step 16, which can replace the target. altArt was taken before it by
    // SchliessenKnopf, and the steps below compare the two.
    const int32_t neueArt = DefGanz(AktScheibe.ScheibenArt);
    // 17: turning targets.
    schritt("17", [&] {
        if (neueArt == 4) {
            if (e.Rechnerfunktion == 0) {
                KX90PC().Betrieb2Slaves();
                KX90PC().Entsperren2Slaves();
            }
            Anzeige().azZeitTabelle(Betrieb == 1 ? 1 : 0);
            platform::LetQueueRun();
            KX90PCSettings().Unload();
            KX90PC().Unload();
        } else {
            Anzeige().azZeitTabelle(0);
            // Only a change away from kind 4 has to be told; between other kinds there is nothing
            // to take back.
            if (altArt == 4) {
                KX90PC().Einzel2Slaves();
                KX90PC().Entsperren2Slaves();
            }
        }
    });
    schritt("18", [] { AktScheibeMelden(); });
    // 19: the class, from the competition's class list when it names one.
    schritt("19", [&] {
        // w.Klasse is a row of whichever list LadeKlassenMenu had shown, so the same case must be
        // chosen here. Names from the competition's list come out of a file and pass through
        // fremderName; those of the general list were found in the folder itself. An empty path
        // keeps the class.
        QString datei;
        if (!AktWettbewerb.KlassenListe.isEmpty()) {
            if (w.Klasse >= 0 && w.Klasse < w.KlassenListe.size())
                datei = fremderName(w.Ordner, w.KlassenListe[w.Klasse]);
        } else {
            datei = listenPfad(w.Ordner, w.KlassenDateien, w.Klasse);
        }
        if (!datei.isEmpty())
            DefHinweisZeigen(KlasseAltLesen(datei));
    });
    schritt("20", [&] { waffeLesen(w); });
    schritt("21", [&] { e.LinieX_Schuetze = w.Eingeben ? 1 : 0; });
    schritt("22", [&] {
        // Step 11 has put the file's score value into AktWettbewerb; the one from the check boxes
        // replaces it here.
        AktWettbewerb.Wertung = w.Auswahl.Wertung;
        const int wertung = DefGanz(AktWettbewerb.Wertung);
        // The values 0 and 10 leave the tenths display as it was; they do not switch it off.
        if (wertung != 0 && wertung != 10)
            e.ZehntelAnzeige = 1;
    });
    // Saving waits until competition, target, class and weapon are all in place. Definitions and
    // settings are separate steps, so a failure in one does not prevent the other.
    schritt("23 Definitionen", [] { AktiveDefinitionenSpeichern(); });
    schritt("23 Einstellungen", [] { EinstellungenSpeichern(); });
    schritt("23 Zeit", [] { ZeitStarten(); });
    schritt("24", [&] {
        if (e.NetzOK == 0)
            SchiesszeitMeldung = 1;
        platform::LetQueueRun();
        NetzwerkStatusAnzeigen();
        platform::LetQueueRun();
    });
    schritt("25", [&] {
        if (neueArt == 1 || neueArt == 2 || neueArt == 6 || neueArt == 7)
            Scheibe().ZielbildZoomen();
    });
    // 26: the serial link takes a new target kind, microphone setting or band advance only
    // when it starts, so it is restarted for them.
    schritt("26", [&] {
        // Compares the settings in use with those the new weapon and target ask for, so steps 16
        // and 20 must have run before. When no restart is needed the link keeps running without
        // interruption.
        NeustartLage l;
        l.AltArt = altArt;
        l.NeuArt = neueArt;
        l.AutoSensor = e.AutoSensor;
        l.Sensor = SensorEinstellung;
        l.Mikrofon = DefZahl(AktWaffe.MikrofonEinstellung);
        l.Bandvorschub = e.Bandvorschub;
        l.PapierAktiv = e.Papiervorschub_Aktiv;
        l.ScheibeBand = DefZahl(AktScheibe.BandVorschub);
        if (!SeriellNeustartNoetig(l))
            return;
        // The order matters: close the link, let queued events finish, change the settings, then
        // load it again, since it picks them up at its start.
        frmMain().Unload();
        platform::LetQueueRun();
        // A value that does not fit into a byte gives no result, and the present setting stays:
        // 300 would change nothing. The band advance below is treated the same way.
        if (e.AutoSensor == 1)
            if (const auto b = vb::CByte(l.Mikrofon))
                SensorEinstellung = *b;
        if (e.Bandvorschub == 1) {
            if (const auto b = vb::CByte(l.ScheibeBand))
                e.Papiervorschub_Aktiv = *b;
        } else {
            // Without automatic band advance the lane's own paper-feed setting applies, not the
            // one of the target.
            e.Papiervorschub_Aktiv = e.Papiervorschub;
        }
        platform::LetQueueRun();
        frmMain().Load();
        platform::LetQueueRun();
    });
    gruppenOrdnerSchreiben();
}

// The name-and-weapon path of a programme locked from outside.
void nameUndWaffe(const ProgrammWahl& w)
{
    // Only shooter and weapon change on this path: the stored shots and their slot, the
    // competition, the target and the class are not touched.
    schritt("Name", [&] { schuetzeBeschriften(w); });
    schritt("Waffe", [&] { waffeLesen(w); });
}

void fensterVerstecken()
{
    if (ProgrammFenster* f = Programm().Geladen())
        f->hide();
}

} // namespace

void ProgrammForm::SchliessenKnopf()
{
    // The apply lets the event queue run several times, so a further click or key can arrive here
    // before it has finished. A second pass would work on half-changed definitions.
    if (anwenden_) {
        Diagnose().Eintragen(0, QStringLiteral("Programmauswahl: Übernahme läuft, weiterer Aufruf übergangen"));
        return;
    }
    anwenden_ = true;
    // Clears the flag on every way out of the method; if it stayed set, no later call would be
    // carried out.
    struct Ende {
        bool& b;
        ~Ende() { b = false; }
    } ende{anwenden_};

    LinienEinstellungenTyp& e = LinienEinstellungen;
    ProgrammWahl w;
    // Must come first, while the controls still hold the choice. If no window is loaded, Fenster()
    // loads one, and the snapshot then consists of the preselected values.
    schritt("Wahl", [&] { w = Fenster().Wahl(); });

    // 1, 2
    schritt("1", [] {
        // Unloading by name does not create a window just to close it.
        rux::Fenster::Unload(QString::fromLatin1(frmDZORMFenster::FormName));
        rux::Fenster::Unload(QString::fromLatin1(frmDemoFenster::FormName));
        rux::Fenster::Unload(QString::fromLatin1(frmComCtrlFenster::FormName));
    });
    schritt("2", [] { fensterVerstecken(); });
    // Lets the hiding take effect on screen before the longer work begins.
    platform::LetQueueRun();

    // 3
    const bool frei = Menu().ProgrammAuswahl && Menu().ProgrammAuswahl->isEnabled();
    // A disabled menu entry, or none at all, means that the programme is not to be changed here.
    if (!frei) {
        nameUndWaffe(w);
    } else {
        // 4 to 6
        GestarteteSerien = 0;
        SchussSperre = 0;
        // Has to be read before vollAnwenden replaces the target: the turning-target step and the
        // serial restart need the kind in force until now.
        const int32_t altArt = DefGanz(AktScheibe.ScheibenArt);
        ZoomIndex = 0;
        int antwort = 1;
        // An index of 0 or more means that at least one shot is stored; -1 is an empty record.
        // Without stored shots there is no question, and antwort keeps its 1, which applies the
        // choice.
        const bool gespeichert = ProbeDaten.Index >= 0 || MatchDaten.Index >= 0;
        if (gespeichert) {
            schritt("5", [&] {
                Hinweis().HinweisMeldung = 10;
                Hinweis().HinweisFenster(Sprache.Hinweis.HW_ProgWechsel1 + QChar(13) + Sprache.Hinweis.HW_ProgWechsel2,
                                         1, Sprache.Hinweis.HW_Vexlan_Achtung, 2, 0);
                Hinweis().HinweisMeldung = 10;
                antwort = MeldungZeigen();
            });
        }
        // A declined or unanswered question keeps the records, and with them their slot:
        // a new slot would receive the kept shots a second time with the next hit.
        if (antwort == 1)
            vollAnwenden(w, altArt, gespeichert);
    }

    // Common end.
    schritt("Ende 1", [] { WertungsBlockStart = static_cast<int16_t>(AktDaten.Index); });
    schritt("Ende 2", [] {
        fensterVerstecken();
        ScheibenFilter = 0;
        WertungsBlockAktiv = 0;
        WertungsBlockScheibe = AktScheibenIndex;
    });
    schritt("Ende 3", [] {
        SchuetzeMelden();
        Scheibe().Scheiben_Aufbau();
        platform::LetQueueRun();
    });
    schritt("Ende 4", [this] {
        // The window was only hidden so far. Unloading it now runs Form_Unload, and the next use
        // starts with a fresh Form_Load.
        if (ProgrammFenster* f = Geladen())
            ::rux::Fenster::Unload(f);
    });
    schritt("Ende 5", [] { StatusLogSchreiben(); });
    schritt("Ende 6", [&] {
        if (e.Projektor != 1)
            return;
        // The left edge is set to the width of the work area, so the projector window begins where
        // the lane's picture ends, for example on a second screen to its right.
        frmProjektor().Move(ArbeitsBreite, ArbeitsOben, ArbeitsBreite, ArbeitsHoehe);
        frmProjektor().Show();
        ProjektorBildAktiv = 1;
        frmProjektor().BildZeigen();
    });
}

ProgrammForm& Programm()
{
    // Created on the first call and kept until the program ends, so references to it stay valid. A
    // reference obtained before ProgrammErsetzen still points to the previous instance, so callers
    // should ask anew each time.
    static ProgrammForm f;
    return ersatz ? *ersatz : f;
}

void ProgrammErsetzen(ProgrammForm* Ersatz)
{
    ersatz = Ersatz;
}

void ProgrammZuruecksetzen()
{
    // Puts the shared variables back to their start values and returns to the built-in instance. A
    // loaded window is not closed by this.
    ProgrammAuswahlAktiv = 0;
    WaffenartIndexStart = 0;
    WaffenartIndex = 0;
    WaffenartNrStart = 0;
    WaffenartNr = 0;
    Kx90EinzelTraining = 0;
    ProjektorBildAktiv = 0;
    ersatz = nullptr;
}

} // namespace rux
