/*
 * Lets the operator pick and edit a turning programme in a working copy and hands the result to
 * the controller on closing. Loading builds the dialog, reads the programme file and fills the
 * list; selecting a row sets the shared ProgrammIndex and fills the fields from QvProgrammeKopie.
 * Keypad and typed keys change a field's text first and then store the fields in that copy.
 * QvProgramme, the programme file and the controller are touched in Schliessen_Click, not before.
 */
#include "devices/fenster/KX90PCSettings.h"

#include "devices/KX90PC.h"
#include "devices/QvProgramme.h"
#include "lang/fenster/TexteSetzen.h"
#include "panel/Anzeige.h"
#include "platform/vb.h"

#include <QComboBox>
#include <QEvent>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <algorithm>

namespace rux {

namespace {

// The keypad index equals the digit for 0 to 9; these two follow, and TastePunkt is also the
// highest index Taste_Click accepts.
constexpr int TasteCE = 10;
constexpr int TastePunkt = 11;

// Gives a pointer into the working copy, so writing through it edits the programme directly. An
// index outside the array gives nullptr, which callers have to test.
QvProgramm* gewaehlt()
{
    const int i = ProgrammIndex;
    return i >= 0 && i < QvProgrammeMax ? &QvProgrammeKopie[size_t(i)] : nullptr;
}

// The leading number of a time field: the point and the station's decimal separator both
// separate the decimals; reading stops at the first character that is no part of the
// number, and an empty text is 0.
double FeldLesen(const QString& text)
{
    // With a decimal comma, "5,5" becomes "5.5" before Val reads it; without the replacement
    // reading would stop at the comma and give 5.
    QString t = text;
    t.replace(vb::DecimalSeparator(), QLatin1Char('.'));
    return vb::Val(t);
}

} // namespace

// ---- the programme lists ----------------------------------------------------------------------

void KX90PCSettingsForm::ProgIniLoad(bool Setup, const QString& Datei)
{
    // The file is read before the dialog is looked for, so the lists are loaded in Setup mode or
    // with no dialog open as well.
    const auto namen = QvProgrammeLesen(Datei);
    if (!namen)
        return;
    KX90PCSettingsFenster* f = Setup ? nullptr : Fenster();
    if (!f)
        return;
    QListWidget* liste = f->KX90ProgrammListe;
    // Clearing may report row -1 as the new current row; the click handler ignores it and
    // ProgrammIndex survives.
    liste->clear();
    liste->addItems(*namen);
    // Selecting runs the list's click: ProgrammIndex becomes the position + 1.
    if (ProgrammIndex >= 0 && ProgrammIndex < liste->count())
        liste->setCurrentRow(ProgrammIndex);
}

KX90PCSettingsFenster* KX90PCSettingsForm::Fenster() const
{
    // The pointer covers a deleted dialog, the search by name one that is already unloaded but not
    // yet deleted. Load can thus build a new dialog while the old one still waits.
    KX90PCSettingsFenster* f = fenster_.data();
    return f && ::rux::Fenster::Suchen(QString::fromLatin1(KX90PCSettingsFenster::FormName)) == f ? f : nullptr;
}

void KX90PCSettingsForm::Load()
{
    if (Fenster())
        return;
    auto* f = new KX90PCSettingsFenster();
    // Must be set before Form_Load, which calls ProgIniLoad; that finds the dialog through
    // fenster_ and would leave the list empty otherwise.
    fenster_ = f;
    f->Form_Load();
}

void KX90PCSettingsForm::Show()
{
    // An open dialog is just brought to the front; the file is not read again, so edits in
    // progress stay.
    Load();
    if (KX90PCSettingsFenster* f = Fenster()) {
        f->show();
        f->raise();
        f->activateWindow();
    }
}

void KX90PCSettingsForm::Unload()
{
    if (KX90PCSettingsFenster* f = Fenster())
        ::rux::Fenster::Unload(f);
}

KX90PCSettingsForm& KX90PCSettings()
{
    static KX90PCSettingsForm f;
    return f;
}

// ---- the dialog -------------------------------------------------------------------------------

KX90PCSettingsFenster::KX90PCSettingsFenster()
    : Form(QString::fromLatin1(FormName))
{
    aufbauen();
}

KX90PCSettingsFenster::~KX90PCSettingsFenster() = default;

void KX90PCSettingsFenster::aufbauen()
{
    setWindowTitle(QStringLiteral("TOLVAN - KX90PC - EINSTELLUNG"));
    FensterBauer b(this);
    b.Groesse(6960, 5160);

    KX90ProgrammListe = b.Liste(QStringLiteral("KX90ProgrammListe"), 120, 120, 2520, 4080);
    QFont gross = KX90ProgrammListe->font();
    gross.setPointSize(12);
    KX90ProgrammListe->setFont(gross);

    // The three time fields, each in its frame, in the order of their index.
    const char* rahmenNamen[3] = {"fraSchiesszeit", "fraVorlaufZeit", "fraAblaeufe"};
    const char* rahmenTexte[3] = {"Schiesszeit", "Vorlaufzeit", "Ablaeufe"};
    for (int i = 0; i < 3; ++i) {
        // One index links frame, field, AktivesFeld and the value stored by zeitenSpeichern. The
        // frames are 840 twips apart, at 120, 960 and 1800.
        rahmen_[size_t(i)] = b.Rahmen(QString::fromLatin1(rahmenNamen[i]), 2760, 120 + 840 * i, 1920, 780,
                                      QString::fromLatin1(rahmenTexte[i]));
        QLineEdit* feld = b.In(rahmen_[size_t(i)]).Feld(QStringLiteral("ZeitEingabe%1").arg(i), 120, 300, 1680, 375);
        // Read-only because the text is built by the key handlers; the line edit must not insert
        // characters on its own.
        feld->setReadOnly(true);
        feld->setAlignment(Qt::AlignRight);
        feld->setFont(gross);
        feld->installEventFilter(this);
        ZeitEingabe[size_t(i)] = feld;
    }
    fraBetrieb = b.Rahmen(QStringLiteral("fraBetrieb"), 2760, 2640, 1920, 780, QStringLiteral("Betrieb"));
    cmbBetrieb = b.In(fraBetrieb).Auswahl(QStringLiteral("cmbBetrieb"), 120, 300, 1680, 375);
    fraStarts = b.Rahmen(QStringLiteral("fraStarts"), 2760, 3480, 1920, 780, QStringLiteral("Starts"));
    cmbStarts = b.In(fraStarts).Auswahl(QStringLiteral("cmbStarts"), 120, 300, 1680, 375);

    // The keypad: 7 8 9 / 4 5 6 / 1 2 3 / 0 . CE.
    const int reihen[12][2] = {{3, 0}, {2, 0}, {2, 1}, {2, 2}, {1, 0}, {1, 1}, {1, 2}, {0, 0}, {0, 1}, {0, 2}, {3, 2}, {3, 1}};
    // Each pair in reihen is row and column. Key 8 has {0, 1} and sits at left 4800 + 690 = 5490,
    // top 200; CE has {3, 2} and sits at left 6180, top 2270.
    for (int i = 0; i < 12; ++i) {
        const QString text = i < 10 ? QString::number(i) : (i == TasteCE ? QStringLiteral("CE") : QStringLiteral("."));
        QPushButton* t = b.Knopf(QStringLiteral("Taste%1").arg(i), 4800 + 690 * reihen[i][1], 200 + 690 * reihen[i][0], 630,
                                 630, text);
        t->setFont(gross);
        // Without focus the keypad leaves the keyboard focus where the operator had it.
        t->setFocusPolicy(Qt::NoFocus);
        connect(t, &QPushButton::clicked, this, [this, i] { Taste_Click(i); });
        Taste[size_t(i)] = t;
    }

    Schliessen = b.Knopf(QStringLiteral("Schliessen"), 120, 4380, 2520, 600, QStringLiteral("Schliessen"));
    Abbrechen = b.Knopf(QStringLiteral("Abbrechen"), 2760, 4380, 1920, 600, QStringLiteral("Abbrechen"));

    // The row change covers keyboard and program selection, itemClicked a click on the row that is
    // already current. A click on a new row runs the handler twice, which merely loads the same
    // values again.
    connect(KX90ProgrammListe, &QListWidget::currentRowChanged, this, [this](int) { KX90ProgrammListe_Click(); });
    connect(KX90ProgrammListe, &QListWidget::itemClicked, this, [this] { KX90ProgrammListe_Click(); });
    // activated fires for a choice by the user and not for setCurrentIndex, so filling the boxes
    // from a programme does not write back into it.
    connect(cmbBetrieb, &QComboBox::activated, this, [this] { cmbBetrieb_Click(); });
    connect(cmbStarts, &QComboBox::activated, this, [this] { cmbStarts_Click(); });
    connect(Schliessen, &QPushButton::clicked, this, [this] { Schliessen_Click(); });
    connect(Abbrechen, &QPushButton::clicked, this, [this] { Abbrechen_Click(); });

    // Every typed character goes to the dialog, none to its controls.
    installEventFilter(this);
    // Key presses reach the focused control first, so the filter has to sit on every child.
    // Installing it again on the time fields does not make it run twice.
    for (QWidget* w : findChildren<QWidget*>())
        w->installEventFilter(this);
}

void KX90PCSettingsFenster::Form_Load()
{
    ImArbeitsbereichZentrieren();
    AktivesFeld = 0;
    Texte_Setzen_KX90PCSettings();
    KX90PCSettings().ProgIniLoad(false, QvProgrammDatei());
    const int vorher = ProgrammIndex - 1;
    if (vorher >= 0 && vorher < KX90ProgrammListe->count())
        KX90ProgrammListe->setCurrentRow(vorher);
}

bool KX90PCSettingsFenster::eventFilter(QObject* o, QEvent* e)
{
    // Keys without text, such as the arrows, pass on to the control. Returning true ends the
    // event, so the parent, which has the same filter, does not count the character a second time.
    if (e->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(e);
        const QString text = k->text();
        // Tab keeps moving the focus; every other character is the dialog's.
        if (!text.isEmpty() && k->key() != Qt::Key_Tab && k->key() != Qt::Key_Backtab) {
            Form_KeyPress(text.at(0).unicode());
            return true;
        }
    }
    // The press is noted but not consumed; the field still handles it in the usual way.
    if (e->type() == QEvent::MouseButtonPress) {
        for (int i = 0; i < 3; ++i)
            if (o == ZeitEingabe[size_t(i)] && ZeitEingabe[size_t(i)]->isEnabled())
                ZeitEingabe_Click(i);
    }
    return Form::eventFilter(o, e);
}

bool KX90PCSettingsFenster::veraenderbar() const
{
    const QvProgramm* p = gewaehlt();
    return p && p->Veraenderbar;
}

void KX90PCSettingsFenster::KX90ProgrammListe_Click()
{
    const int pos = KX90ProgrammListe->currentRow();
    if (pos < 0)
        return;
    // Programmes count from 1 and rows from 0: the first row is element 1, and element 0 does not
    // appear in the list.
    ProgrammIndex = int16_t(pos + 1);
    const QvProgramm* p = gewaehlt();
    if (!p)
        return;
    ZeitEingabe[0]->setText(vb::CStr(p->SchiessZeit));
    ZeitEingabe[1]->setText(vb::CStr(p->PauseZeit));
    ZeitEingabe[2]->setText(QString::number(p->Wiederholungen));
    // A stored number beyond the box's entries shows no choice. The matching click handler ignores
    // -1, so the stored number is kept.
    cmbBetrieb->setCurrentIndex(p->Betrieb < cmbBetrieb->count() ? p->Betrieb : -1);
    cmbStarts->setCurrentIndex(p->ManuellerStart < cmbStarts->count() ? p->ManuellerStart : -1);
    const bool frei = p->Veraenderbar;
    for (QLineEdit* f : ZeitEingabe)
        f->setEnabled(frei);
    cmbBetrieb->setEnabled(frei);
    cmbStarts->setEnabled(frei);
}

void KX90PCSettingsFenster::ZeitEingabe_Click(int Index)
{
    AktivesFeld = Index;
}

void KX90PCSettingsFenster::zifferAnhaengen(QChar Ziffer, bool Grenze60)
{
    // The digit is appended to the text and the whole is read as a number, which drops a leading
    // zero: "0" and 7 give 7, "5." and 5 give 5.5.
    QLineEdit* feld = ZeitEingabe[size_t(AktivesFeld)];
    const double wert = FeldLesen(feld->text() + Ziffer);
    // The limit concerns field 1 alone: "6" followed by 5 would be 65 and becomes 60.
    if (Grenze60 && AktivesFeld == 1 && wert > 60)
        feld->setText(QStringLiteral("60"));
    else
        feld->setText(vb::CStr(wert));
}

void KX90PCSettingsFenster::zeitenSpeichern()
{
    // Stores all three fields, not just the active one. The third has to pass both CDbl and CInt;
    // if either fails, the old number stays.
    QvProgramm* p = gewaehlt();
    if (!p)
        return;
    // A field whose text does not convert leaves its value.
    if (const auto v = vb::CDbl(ZeitEingabe[0]->text()))
        p->SchiessZeit = *v;
    if (const auto v = vb::CDbl(ZeitEingabe[1]->text()))
        p->PauseZeit = *v;
    if (const auto v = vb::CDbl(ZeitEingabe[2]->text()))
        if (const auto w = vb::CInt(*v))
            p->Wiederholungen = *w;
}

void KX90PCSettingsFenster::Taste_Click(int Index)
{
    // A programme that is not changeable, or none selected, makes the keypad do nothing.
    if (!veraenderbar() || Index < 0 || Index > TastePunkt)
        return;
    QLineEdit* feld = ZeitEingabe[size_t(AktivesFeld)];
    if (Index < 10)
        zifferAnhaengen(QChar(u'0' + Index), true);
    else if (Index == TasteCE)
        feld->setText(QStringLiteral("0"));
    else
        feld->setText(feld->text() + QLatin1Char('.'));
    zeitenSpeichern();
    // The keypad also stores what the two boxes show; typed keys store the time fields alone.
    cmbBetrieb_Click();
    cmbStarts_Click();
}

void KX90PCSettingsFenster::Form_KeyPress(int KeyAscii)
{
    if (!veraenderbar())
        return;
    QLineEdit* feld = ZeitEingabe[size_t(AktivesFeld)];
    // Backspace and 12 reset the field to 0 instead of removing one character. Any other
    // character, a comma included, returns before anything is stored.
    if (KeyAscii >= '0' && KeyAscii <= '9')
        zifferAnhaengen(QChar(KeyAscii), false);
    else if (KeyAscii == 8 || KeyAscii == 12)
        feld->setText(QStringLiteral("0"));
    else if (KeyAscii == '.')
        feld->setText(feld->text() + QLatin1Char('.'));
    else
        return;
    zeitenSpeichern();
}

void KX90PCSettingsFenster::cmbBetrieb_Click()
{
    QvProgramm* p = gewaehlt();
    // The test keeps an empty selection out of the programme; -1 converted to uint8_t would be
    // stored as 255.
    if (p && cmbBetrieb->currentIndex() >= 0)
        p->Betrieb = uint8_t(cmbBetrieb->currentIndex());
}

void KX90PCSettingsFenster::cmbStarts_Click()
{
    QvProgramm* p = gewaehlt();
    if (p && cmbStarts->currentIndex() >= 0)
        p->ManuellerStart = uint8_t(cmbStarts->currentIndex());
}

void KX90PCSettingsFenster::Schliessen_Click()
{
    // The upper bound is the smaller of the programme count and the last array index. Element 0 is
    // not copied.
    const int bis = std::min<int>(QvProgrammAnzahl, QvProgrammeMax - 1);
    for (int n = 1; n <= bis; ++n)
        QvProgramme[size_t(n)] = QvProgrammeKopie[size_t(n)];
    // With no entry selected this is element 0, an empty programme.
    AktQvProgramm = QvProgramme[size_t(std::max(0, KX90ProgrammListe->currentRow() + 1))];
    // The current programme is set before these calls, since Program2Slaves and Betrieb2Slaves are
    // not given one as an argument.
    KX90PCForm& steuerung = KX90PC();
    steuerung.ProgrammZeigen(AktQvProgramm.Bezeichnung);
    QvProgrammeSchreiben(QvProgrammDatei());
    steuerung.Program2Slaves();
    steuerung.Betrieb2Slaves();
    steuerung.StartStopFreigeben(true);
    // Betrieb is not the field of the chosen programme here; that would be AktQvProgramm.Betrieb.
    Anzeige().azZeitTabelle(Betrieb == 1 ? 1 : 0);
    Fenster::Unload(this);
}

void KX90PCSettingsFenster::Abbrechen_Click()
{
    // QvProgramme and the file stay as they were, but ProgrammIndex keeps the row selected last.
    Fenster::Unload(this);
}

} // namespace rux
