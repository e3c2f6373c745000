/*
 * Shows an on-screen keyboard for the shooter's name and passes the name on. Key clicks meet in
 * Taste_Click, which edits the text field; a number block in a frame can be laid over the letter
 * rows. With connection 1 the OK button only queues the name for the partner system, otherwise
 * OkKnopf takes the name over, unloads the keyboard and opens the competition choice. An event
 * filter on the window and its child widgets catches Enter, drops and the clicks that have a
 * special meaning. With the scanner off, the keyboard comes back when it loses the focus, unless
 * mDeaktivieren was set beforehand.
 */
#include "extras/fenster/frmSchuetzeEingabe.h"

#include "config/Ablauf.h"
#include "config/fenster/Aktivierung.h"
#include "config/Einstellungen.h"
#include "config/fenster/Anwendung.h"
#include "devices/fenster/frmBarcodeScanner.h"
#include "extras/PreisDateien.h"
#include "extras/PreisSchiessen.h"
#include "extras/fenster/frmPreisWCheck.h"
#include "lang/fenster/TexteSetzen.h"
#include "network/DutyList.h"
#include "network/NachrichtBauen.h"
#include "config/Netzwerk.h"
#include "panel/Titelleiste.h"
#include "platform/drucker/Pfeile.h"
#include "shots/Menu.h"

#include <QCloseEvent>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFont>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>

namespace rux {

namespace {

// Keys: A to Z 0 to 25, Ä 26, Ö 27, Ü 28, "-" 29, "," 30, "." 31, delete 32, "Neu" 33,
// space 34, number block on 35; in the number block: off 36, delete 37, digits 38 to 47,
// "Neu" 48.
constexpr int kTaste = 720, kSchritt = 750, kLinks = 120;
// The rows lie 750 apart, the same step as between keys in a row.
constexpr int kReihe1 = 1080, kReihe2 = 1830, kReihe3 = 2580;
constexpr int kBreit = 1080;

// Place of one key: Links counts steps of kSchritt, while Oben and Breite are twips. Without a
// Text the key is created blank and gets its arrow afterwards.
struct Platz {
    int Index;
    int Links, Oben, Breite;
    const char* Text;
};

// The three letter rows of a German keyboard.
constexpr Platz kBuchstaben[] = {
    {16, 0, kReihe1, kTaste, "Q"},  {22, 1, kReihe1, kTaste, "W"}, {4, 2, kReihe1, kTaste, "E"},
    {17, 3, kReihe1, kTaste, "R"},  {19, 4, kReihe1, kTaste, "T"}, {25, 5, kReihe1, kTaste, "Z"},
    {20, 6, kReihe1, kTaste, "U"},  {8, 7, kReihe1, kTaste, "I"},  {14, 8, kReihe1, kTaste, "O"},
    {15, 9, kReihe1, kTaste, "P"},  {28, 10, kReihe1, kTaste, "Ü"}, {32, 11, kReihe1, kBreit, "<=L"},
    {0, 0, kReihe2, kTaste, "A"},   {18, 1, kReihe2, kTaste, "S"}, {3, 2, kReihe2, kTaste, "D"},
    {5, 3, kReihe2, kTaste, "F"},   {6, 4, kReihe2, kTaste, "G"},  {7, 5, kReihe2, kTaste, "H"},
    {9, 6, kReihe2, kTaste, "J"},   {10, 7, kReihe2, kTaste, "K"}, {11, 8, kReihe2, kTaste, "L"},
    {27, 9, kReihe2, kTaste, "Ö"},  {26, 10, kReihe2, kTaste, "Ä"}, {34, 11, kReihe2, kBreit, ""},
    {35, 0, kReihe3, kTaste, nullptr}, {24, 1, kReihe3, kTaste, "Y"}, {23, 2, kReihe3, kTaste, "X"},
    {2, 3, kReihe3, kTaste, "C"},   {21, 4, kReihe3, kTaste, "V"}, {1, 5, kReihe3, kTaste, "B"},
    {13, 6, kReihe3, kTaste, "N"},  {12, 7, kReihe3, kTaste, "M"}, {30, 8, kReihe3, kTaste, ","},
    {31, 9, kReihe3, kTaste, "."},  {29, 10, kReihe3, kTaste, "-"}, {33, 11, kReihe3, kBreit, "Neu"},
};

// The window's client height (twips).
constexpr int kHoehe = 4455;

// The number block, in the frame's own coordinates. The frame lies over the letter rows,
// from just below the OK button and the partner's name (it must not cut them off) to just
// below the third row; its keys stand where the letter rows are.
constexpr int kBlockLinks = 3000;
constexpr int kBlockOben = 1035;
// 1080 - 1035 = 45: at this height inside the frame a digit key stands level with the first letter
// row.
constexpr int kBlockReihe1 = kReihe1 - kBlockOben;
// Index does not follow the digit, for instance 39 is "7" and 41 is "0". This does no harm because
// Taste_Click types the key's caption; only the range 38 to 47 matters. Oben counts from the
// block's first row, so "5" stands at 3750, 795 in the frame.
constexpr Platz kZiffern[] = {
    {39, 0, 0, kTaste, "7"},   {38, 1, 0, kTaste, "8"},   {40, 2, 0, kTaste, "9"},   {37, 3, 0, kBreit, "<=L"},
    {47, 0, 750, kTaste, "4"}, {44, 1, 750, kTaste, "5"}, {45, 2, 750, kTaste, "6"}, {48, 3, 750, kBreit, "Neu"},
    {42, 0, 1500, kTaste, "1"}, {46, 1, 1500, kTaste, "2"}, {43, 2, 1500, kTaste, "3"}, {41, 3, 1500, kBreit, "0"},
};

} // namespace

frmSchuetzeEingabeFenster* frmSchuetzeEingabeWennGeladen()
{
    return dynamic_cast<frmSchuetzeEingabeFenster*>(Fenster::Suchen(QString::fromLatin1(frmSchuetzeEingabeFenster::FormName)));
}

frmSchuetzeEingabeFenster::frmSchuetzeEingabeFenster()
    : Form(QString::fromLatin1(FormName))
{
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setWindowTitle(QStringLiteral("Schuetzen eingeben"));
    FensterBauer b(this);
    b.Groesse(9630, kHoehe);

    auto* lblName = b.Beschriftung(QStringLiteral("lblName"), kLinks, 180, 1200, 375, QStringLiteral("Schütze:"));
    lblName->setFont(ArialSchrift(12, true));
    SchuetzenName = b.Feld(QStringLiteral("SchuetzenName"), 1380, 120, 5880, 495);
    SchuetzenName->setFont(ArialSchrift(15.75, true));
    QPalette p = SchuetzenName->palette();
    p.setColor(QPalette::Base, p.color(QPalette::ToolTipBase));
    p.setColor(QPalette::Text, p.color(QPalette::ToolTipText));
    SchuetzenName->setPalette(p);
    lblSchuetzenName = b.Beschriftung(QStringLiteral("lblSchuetzenName"), 1380, 660, 5880, 375);
    lblSchuetzenName->setFont(ArialSchrift(12, true));
    lblSchuetzenName->setAlignment(Qt::AlignCenter);
    auto* ok = b.Knopf(QStringLiteral("butOk"), 7500, 120, 1950, 915, QStringLiteral("OK"));
    ok->setFont(ArialSchrift(15.75, true));
    connect(ok, &QPushButton::clicked, this, [this] { butOk_Click(); });

    // Creates one key, links it to Taste_Click by its Index and files it in taste_ under the same
    // number. Both keyboards go through here, so an Index must not occur twice.
    const auto taste = [this](FensterBauer& in, const Platz& t, int links, int oben) {
        QPushButton* k = in.Knopf(QStringLiteral("Taste%1").arg(t.Index), links, oben, t.Breite, kTaste,
                                  t.Text ? QString::fromUtf8(t.Text) : QString());
        k->setFont(ArialSchrift(20.25, true));
        // The keys never take the focus, so it stays in the name field while the shooter taps.
        k->setFocusPolicy(Qt::NoFocus);
        connect(k, &QPushButton::clicked, this, [this, i = t.Index] { Taste_Click(i); });
        taste_[static_cast<std::size_t>(t.Index)] = k;
        return k;
    };
    for (const Platz& t : kBuchstaben)
        taste(b, t, kLinks + t.Links * kSchritt, t.Oben);
    // The number-block key shows an arrow of the arrow font.
    taste_[35]->setText(platform::PfeilText(QStringLiteral("k")));
    taste_[35]->setFont(platform::PfeilSchrift(20.25));

    // A captioned frame: the language gives it a caption (one blank).
    fraNummernBlock = b.Rahmen(QStringLiteral("fraNummernBlock"), kLinks - 60, kBlockOben, 9390,
                               kReihe3 + kTaste + 60 - kBlockOben, QStringLiteral(" "));
    fraNummernBlock->setAutoFillBackground(true);
    // A drop on the number block stops the barcode input, as a click on the name does.
    fraNummernBlock->setAcceptDrops(true);
    FensterBauer block = b.In(fraNummernBlock);
    // The frame starts at 60, so this key lies at 120, 2580 in the window, exactly over key 35:
    // the same spot switches the block on and off.
    taste(block, {36, 0, 0, kTaste, nullptr}, 60, kReihe3 - kBlockOben);
    taste_[36]->setText(platform::PfeilText(QStringLiteral("j")));
    taste_[36]->setFont(platform::PfeilSchrift(20.25));
    for (const Platz& t : kZiffern)
        taste(block, t, kBlockLinks + t.Links * kSchritt, kBlockReihe1 + t.Oben);
    fraNummernBlock->hide();

    b.Beschriftung(QStringLiteral("lblOsterei"), 0, kHoehe - 615, 615, 615);

    // Has to follow the creation of the controls, since findChildren returns just those that exist
    // by now. The children need the filter too, because a key press goes first to the widget with
    // the focus.
    installEventFilter(this);
    for (QWidget* w : findChildren<QWidget*>())
        w->installEventFilter(this);

    Form_Load();
}

// Runs once at the end of the constructor, when the controls it fills exist. The restart follows
// the reading of the prize settings, and the number block appears as it was last left in
// PreisNumLock.
void frmSchuetzeEingabeFenster::Form_Load()
{
    mDeaktivieren = 0;
    ImArbeitsbereichZentrieren();
    Texte_Setzen_frmSchuetzeEingabe();
    PreisIniLesen();
    PreisSchiessenNeustart();
    fraNummernBlock->setVisible(LinienEinstellungen.PreisNumLock != 0);
}

void frmSchuetzeEingabeFenster::Show()
{
    show();
    raise();
    activateWindow();
}

void frmSchuetzeEingabeFenster::Hide()
{
    hide();
}

void frmSchuetzeEingabeFenster::Unload()
{
    Fenster::Unload(this);
}

void frmSchuetzeEingabeFenster::NameSetzen(const QString& Name)
{
    SchuetzenName->setText(Name);
}

void frmSchuetzeEingabeFenster::PartnerNameSetzen(const QString& Name)
{
    lblSchuetzenName->setText(Name);
}

QPushButton* frmSchuetzeEingabeFenster::Taste(int i) const
{
    return i >= 0 && i <= 48 ? taste_[static_cast<std::size_t>(i)] : nullptr;
}

bool frmSchuetzeEingabeFenster::event(QEvent* e)
{
    AktivierungVerfolgen(*this, e, aktiv_, [this] { Form_Activate(); }, [this] { Form_Deactivate(); });
    return Form::event(e);
}

void frmSchuetzeEingabeFenster::closeEvent(QCloseEvent* e)
{
    // The shooter cannot close the keyboard; the lane unloads it through the registry.
    e->ignore();
}

void frmSchuetzeEingabeFenster::Form_Activate()
{
    const LinienEinstellungenTyp& e = LinienEinstellungen;
    // The same condition as in the competition window: a scanner that was stopped stays off when
    // the keyboard comes to the front.
    if (e.Modus == 3 && e.BarCodeScanner == 1 && BCSGestoppt == 0)
        frmBarcodeScanner().BCSStarten();
    Texte_Setzen_frmSchuetzeEingabe();
    lblSchuetzenName->setVisible(PreisPartnerVerbunden());
}

// Brings the keyboard back when another window takes the focus. It stays away while the scanner is
// on or once the registry no longer holds this window, as after Unload.
void frmSchuetzeEingabeFenster::Form_Deactivate()
{
    if (LinienEinstellungen.BarCodeScanner != 0 || Fenster::Suchen(Name()) != this)
        return;
    // The permission to disappear holds for one loss of focus and is used up here.
    if (mDeaktivieren) {
        mDeaktivieren = 0;
        return;
    }
    // Unlike Show, this does not call activateWindow: the keyboard becomes visible again without
    // asking for the focus.
    show();
    raise();
    Texte_Setzen_frmSchuetzeEingabe();
}

// Handles a key of either keyboard by its number. Typing by hand ends the barcode input, so the
// scanner is stopped before anything else.
void frmSchuetzeEingabeFenster::Taste_Click(int i)
{
    BarcodeScannerStoppen();
    QPushButton* k = Taste(i);
    if (!k)
        return;
    QString name = SchuetzenName->text();
    // Numbers below 32 and 38 to 47 type their caption, so whatever text a key shows is what
    // enters the name. On an empty name the delete keys do nothing.
    if (i < 32 || (i >= 38 && i <= 47)) {
        name += leerzeichen_ + k->text();
    } else if ((i == 32 || i == 37) && !name.isEmpty()) {
        name.chop(1);
    } else if (i == 33 || i == 48) {
        name.clear();
    }
    SchuetzenName->setText(name);
    // The space key does not change the field; its blanks wait in leerzeichen_ and go in front of
    // the next character typed, so a name never ends in blanks from this key. "A", space, "B"
    // shows "A" until the "B" arrives. Each key press sets the waiting text anew.
    leerzeichen_ = i == 34 ? QStringLiteral("  ") : QString();
    if (i == 36) {
        fraNummernBlock->hide();
        // Remembered in the settings so that Form_Load opens the next keyboard in the same state.
        LinienEinstellungen.PreisNumLock = 0;
    } else if (i == 35) {
        fraNummernBlock->show();
        LinienEinstellungen.PreisNumLock = 1;
    }
}

void frmSchuetzeEingabeFenster::butOk_Click()
{
    BarcodeScannerStoppen();
    // With connection 1 the keyboard stays open after sending and OkKnopf is not run from here.
    if (LinienEinstellungen.QOR3100Verbindung == 1)
        nameSenden();
    else
        OkKnopf();
}

void frmSchuetzeEingabeFenster::nameSenden()
{
    // The partner system answers with its command 75.
    DutyListAnfuegen(0, QStringLiteral("75") + PreisFeldText(SchuetzenName->text()));
}

// Makes the name the current one in the title bar, in AktuellerSchuetze and in the settings'
// Bezeichnung, which must agree. With a connection the name already stands in AktuellerSchuetze
// and replaces what was typed; without one the typed text is the source.
void frmSchuetzeEingabeFenster::OkKnopf()
{
    TitelleisteForm& t = Titelleiste();
    if (LinienEinstellungen.QOR3100Verbindung != 0) {
        SchuetzenName->setText(AktuellerSchuetze);
        LinienEinstellungen.Bezeichnung = AktuellerSchuetze;
        t.Schuetze.Caption = AktuellerSchuetze;
    } else {
        // Cleaned where it enters, as every shooter's name.
        t.Schuetze.Caption = AusgangText(SchuetzenName->text(), true);
        AktuellerSchuetze = t.Schuetze.Caption;
        LinienEinstellungen.Bezeichnung = t.Schuetze.Caption;
    }
    // Only after the caption is set, so that the title bar is brought up to date with the new
    // name.
    t.Abgleichen();
    // From here on no member of this window is used, as it may be gone; the choice is opened
    // through its own function.
    Unload();
    frmPreisWCheck().Show();
}

bool frmSchuetzeEingabeFenster::TasteNichtVerteilen(int16_t KeyCode) const
{
    // Enter is left to eventFilter, which sends the name.
    return KeyCode == vk::Enter;
}

bool frmSchuetzeEingabeFenster::eventFilter(QObject* o, QEvent* e)
{
    if (e->type() == QEvent::KeyPress) {
        const int taste = static_cast<QKeyEvent*>(e)->key();
        if (taste == Qt::Key_Return || taste == Qt::Key_Enter) {
            nameSenden();
            // Consuming the key keeps it from travelling on to the parent, whose filter would send
            // the name a second time. The release is swallowed below for the same key.
            return true;
        }
    } else if (e->type() == QEvent::KeyRelease) {
        const int taste = static_cast<QKeyEvent*>(e)->key();
        if (taste == Qt::Key_Return || taste == Qt::Key_Enter)
            return true;
    } else if (o == fraNummernBlock && e->type() == QEvent::DragEnter) {
        // Qt delivers a drop only to a widget that has accepted the drag on entering.
        static_cast<QDragEnterEvent*>(e)->acceptProposedAction();
        return true;
    } else if (o == fraNummernBlock && e->type() == QEvent::Drop) {
        static_cast<QDropEvent*>(e)->acceptProposedAction();
        BarcodeScannerStoppen();
        return true;
    } else if (e->type() == QEvent::MouseButtonPress) {
        // The press is not consumed, so the field still gets its cursor. lblName is recognised by
        // its object name because no member points to it.
        if (o == SchuetzenName || o->objectName() == QLatin1String("lblName")) {
            BarcodeScannerStoppen();
        } else if (o->objectName() == QLatin1String("lblOsterei")) {
            const auto* m = static_cast<QMouseEvent*>(e);
            const Qt::KeyboardModifiers beide = Qt::ShiftModifier | Qt::ControlModifier;
            // Both keys must be held, further modifiers do not matter; a plain click on this label
            // does nothing here.
            if ((m->modifiers() & beide) == beide) {
                // The operator's way out: the keyboard must not come back when it loses
                // the focus to the menu.
                mDeaktivieren = 1;
                Hide();
                Menu().show();
                Menu().raise();
            }
        }
    }
    return Form::eventFilter(o, e);
}

} // namespace rux
