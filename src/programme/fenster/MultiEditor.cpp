/*
 * Runs an on-screen editor: a file is picked from a list, its name and value pairs are stepped
 * through, and the result goes back to the program folder. The chosen kind sets the list's
 * pattern, and taking a name reads that file into inhalt_, which holds the pairs and the current
 * position. paarZeigen copies the current pair to the screen, so it has to follow a read or a
 * step. Keys type into the box aktivesFeld_ points to; a typed value reaches inhalt_ through key
 * 51, and key 48 then writes the file.
 */
#include "programme/fenster/MultiEditor.h"

#include "config/Einstellungen.h"
#include "config/Hinweis.h"
#include "extras/fenster/frmCamera.h"
#include "lang/fenster/TexteSetzen.h"
#include "platform/Paths.h"

#include <QEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <iterator>
#include <vector>

namespace rux {

namespace {

// The kinds of library file, in the order of the option buttons.
constexpr char kArten[] = {'s', 'w', 'k', 'd'};

// Design captions of the keys 0 to 51 (the language file may replace them).
const char* const kTasten[52] = {
    "A", "B", "C", "D", "E", "F", "G", "H", "I", "J", "K", "L", "M", "N", "O", "P", "Q", "R", "S", "T", "U",
    "V", "W", "X", "Y", "Z", "AE", "OE", "UE", "-", ",", ".", "_", "6", "2", "7", "5", "4", "1", "8", "3", "0",
    "9", " ", "Neu", "<=L", "Schliessen", "Laden", "Speichern", "Vorheriges", "Naechstes", "Eingabe",
};

// The keyboard's rows, as a German keyboard has them, with the deletion keys at the end.
const std::vector<std::vector<int>> kReihen = {
    {38, 34, 40, 37, 36, 33, 35, 39, 42, 41, 45},
    {16, 22, 4, 17, 19, 25, 20, 8, 14, 15, 28},
    {0, 18, 3, 5, 6, 7, 9, 10, 11, 27, 26},
    {24, 23, 2, 21, 1, 13, 12, 30, 31, 29, 32},
};
// The command keys in their column; "Laden" (47) is there but never shown.
constexpr int kBefehle[] = {49, 50, 51, 48, 46};

constexpr double kTasteB = 720, kTasteH = 600, kSchritt = 780, kSchrittY = 660;
// The frames above end at 2760. The fifth row starts at 2880 + 4 * 660 = 5520 and ends at 6120,
// inside the window height of 6300.
constexpr double kTastaturOben = 2880;

} // namespace

MultiEditorFenster::MultiEditorFenster()
    : Form(QString::fromLatin1(FormName))
{
    FensterBauer w(this);
    w.Groesse(11460, 6300);
    setWindowTitle(QStringLiteral("Multi-Editor"));

    QGroupBox* menu = w.Rahmen(QStringLiteral("Rahmen_Menu"), 120, 120, 3720, 2640, QStringLiteral("Menü"));
    FensterBauer m = w.In(menu);
    const char* const arten[] = {"Scheibe", "Waffe", "Klasse", "Disziplin"};
    for (int i = 0; i < 4; ++i) {
        // Two columns by two rows: i = 3 lands at 120 + 1740 = 1860 across and 300 + 360 = 660
        // down. i also indexes kArten, so both arrays must keep the same order.
        auto* o = m.Option(QStringLiteral("MenuPunkt%1").arg(i), 120 + (i % 2) * 1740, 300 + (i / 2) * 360, 1620,
                           300, QLatin1String(arten[i]));
        o->setFocusPolicy(Qt::NoFocus);
        connect(o, &QRadioButton::clicked, this, [this, i] { MenuPunkt_Click(i); });
    }
    DateiAnzeige = m.Liste(QStringLiteral("DateiAnzeige"), 120, 1020, 3480, 1500);
    connect(DateiAnzeige, &QListWidget::itemClicked, this, [this](QListWidgetItem* e) { dateiNehmen(e->text()); });

    QGroupBox* datei = w.Rahmen(QStringLiteral("Rahmen_Dateiname"), 3960, 120, 7380, 840, QStringLiteral("Dateiname"));
    DateiName = w.In(datei).Feld(QStringLiteral("DateiName"), 120, 330, 7140, 375);
    QGroupBox* arbeit =
        w.Rahmen(QStringLiteral("Rahmen_Arbeitsbereich"), 3960, 1080, 7380, 1680, QStringLiteral("Arbeitsbereich"));
    Schild_FeldInhalt = w.In(arbeit).Beschriftung(QStringLiteral("Schild_FeldInhalt"), 120, 330, 7140, 375);
    FeldInhalt = w.In(arbeit).Feld(QStringLiteral("FeldInhalt"), 120, 840, 7140, 495);
    for (QLineEdit* f : {DateiName, FeldInhalt})
        f->installEventFilter(this);

    for (int i = 0; i < 52; ++i) {
        auto* t = w.Knopf(QStringLiteral("Taste%1").arg(i), 0, 0, kTasteB, kTasteH, QLatin1String(kTasten[i]));
        // The keys must not take the focus from the box being edited.
        t->setFocusPolicy(Qt::NoFocus);
        connect(t, &QPushButton::clicked, this, [this, i] { Taste_Click(i); });
        Taste.append(t);
    }
    // z is the row and s the place in it: key 4, third in the second row, goes to 120 + 2 * 780 =
    // 1680 and 2880 + 660 = 3540.
    for (std::size_t z = 0; z < kReihen.size(); ++z)
        for (std::size_t s = 0; s < kReihen[z].size(); ++s)
            Taste[kReihen[z][s]]->setGeometry(
                TwRect(120 + double(s) * kSchritt, kTastaturOben + double(z) * kSchrittY, kTasteB, kTasteH));
    const double unten = kTastaturOben + 4 * kSchrittY;
    // A wide key spans its steps less one gap of 60, so it ends flush with the keys above: 2 * 780
    // - 60 = 1500 for key 44, 7 * 780 - 60 = 5400 for key 43.
    Taste[44]->setGeometry(TwRect(120, unten, 2 * kSchritt - 60, kTasteH));
    Taste[43]->setGeometry(TwRect(120 + 2 * kSchritt, unten, 7 * kSchritt - 60, kTasteH));
    const double rechts = 120 + 11 * kSchritt + 60;
    for (std::size_t k = 0; k < std::size(kBefehle); ++k)
        Taste[kBefehle[k]]->setGeometry(TwRect(rechts, kTastaturOben + double(k) * kSchrittY, 2460, kTasteH));
    Taste[47]->setGeometry(Taste[48]->geometry());
    Taste[47]->hide();

    // Opening: centred, the targets of the library, the first of them taken.
    ImArbeitsbereichZentrieren();
    // setChecked does not emit clicked, so MenuPunkt_Click does not run and the steps below do its
    // work.
    findChild<QRadioButton*>(QStringLiteral("MenuPunkt0"))->setChecked(true);
    art_ = QLatin1Char(kArten[0]);
    listeFuellen();
    dateiNehmen(DateiAnzeige->count() > 0 ? DateiAnzeige->item(0)->text() : QString());
    // Taste_Click reads this pointer, so it must be set before the window takes input.
    aktivesFeld_ = FeldInhalt;
    Texte_Setzen_MultiEditor();
}

void MultiEditorFenster::listeFuellen()
{
    DateiAnzeige->clear();
    DateiAnzeige->addItems(
        platform::ListNoCase(platform::ProgramFolder(), DefDateiMuster(LinienEinstellungen.SprachNr, art_)));
}

// Shows the name and loads the file's pairs. When the list is empty, just the name box is cleared
// and inhalt_ stays as it was.
void MultiEditorFenster::dateiNehmen(const QString& Name)
{
    if (DateiAnzeige->count() == 0) {
        DateiName->clear();
        return;
    }
    DateiName->setText(Name);
    // The list holds names of the program folder only; the join still refuses anything
    // that is not a bare name.
    inhalt_.Lesen(platform::SafeJoin(platform::ProgramFolder(), Name));
    paarZeigen();
}

// Nothing ties the boxes to inhalt_, so code that moves or reloads it must call this. Text in
// FeldInhalt that was not taken over with key 51 is replaced.
void MultiEditorFenster::paarZeigen()
{
    Schild_FeldInhalt->setText(inhalt_.Name());
    FeldInhalt->setText(inhalt_.Wert());
}

void MultiEditorFenster::MenuPunkt_Click(int Index)
{
    if (Index < 0 || Index >= int(std::size(kArten)))
        return;
    art_ = QLatin1Char(kArten[Index]);
    listeFuellen();
    dateiNehmen(DateiAnzeige->count() > 0 ? DateiAnzeige->item(0)->text() : QString());
}

void MultiEditorFenster::Taste_Click(int Index)
{
    if (Index < 0 || Index >= Taste.size())
        return;
    // Editing works at the end of the text, wherever the cursor stands. The caption itself is
    // typed, so key 26 adds the two letters AE, and a caption replaced by the language file
    // changes what is typed.
    QString text = aktivesFeld_->text();
    if (Index <= 43)
        text += Taste[Index]->text();
    else if (Index == 45)
        text.chop(1);
    else if (Index == 44)
        text.clear();

    if (Index <= 45) {
        aktivesFeld_->setText(text);
        return;
    }
    // A command key sends the keyboard back to the value box, so after a new name was typed and
    // saved the next keys edit the value.
    aktivesFeld_ = FeldInhalt;
    switch (Index) {
    case 46:
        hide();
        Fenster::Unload(this);
        return;
    case 47:
        laden();
        break;
    case 48:
        speichern();
        break;
    case 49:
        inhalt_.Vorheriges();
        paarZeigen();
        break;
    case 50:
        inhalt_.Naechstes();
        paarZeigen();
        break;
    case 51:
        if (!inhalt_.Eingabe(FeldInhalt->text()))
            hinweis(QStringLiteral("Die Datei kann nicht mehr als %1 Eintraege aufnehmen: der Wert wurde nicht uebernommen.")
                        .arg(DefEditorInhalt::MaxFelder));
        break;
    }
}

// Reads the file named in the box, not the one marked in the list. An empty name ends silently,
// another refused name with a message.
void MultiEditorFenster::laden()
{
    const QString name = DateiName->text();
    const QString pfad = platform::SafeJoin(platform::ProgramFolder(), name);
    if (pfad.isEmpty()) {
        if (!name.isEmpty())
            hinweis(QStringLiteral("\"%1\" ist kein Dateiname im Programmverzeichnis.").arg(name));
        return;
    }
    if (inhalt_.Lesen(pfad) == TextDateiErgebnis::NichtGeoeffnet)
        hinweis(QStringLiteral("Die Datei \"%1\" konnte nicht gelesen werden.").arg(name));
    paarZeigen();
}

// The checks run from the name to the content, and nothing is written until they have passed.
void MultiEditorFenster::speichern()
{
    const QString name = DateiName->text();
    if (name.isEmpty())
        return;
    const int sprache = LinienEinstellungen.SprachNr;
    const QString pfad = platform::SafeJoin(platform::ProgramFolder(), name);
    // A bare name with an empty path gets its own message, so this test must stand before the next
    // one, which would catch the empty path too.
    if (pfad.isEmpty() && platform::IsBareFileName(name)) {
        hinweis(QStringLiteral("\"%1\" wurde nicht gespeichert: der Name verweist auf eine andere Datei.").arg(name));
        return;
    }
    // Only the library is the editor's: the settings, the working definitions and the
    // result files are written by the lane itself.
    if (pfad.isEmpty() || !IstBibliotheksDatei(name, sprache)) {
        hinweis(QStringLiteral("\"%1\" wurde nicht gespeichert: nur Definitionsdateien der Bibliothek (%2, %3, %4, %5) "
                               "koennen gespeichert werden.")
                    .arg(name, DefDateiMuster(sprache, QLatin1Char('S')), DefDateiMuster(sprache, QLatin1Char('W')),
                         DefDateiMuster(sprache, QLatin1Char('K')), DefDateiMuster(sprache, QLatin1Char('D'))));
        return;
    }
    // Writing back a file with more than MaxFelder entries would drop the surplus, so it is
    // refused.
    if (inhalt_.ZuVieleFelder()) {
        hinweis(QStringLiteral("\"%1\" wurde nicht gespeichert: die gelesene Datei hat mehr als %2 Eintraege und "
                               "wuerde gekuerzt.")
                    .arg(name)
                    .arg(DefEditorInhalt::MaxFelder));
        return;
    }
    if (inhalt_.Schreiben(pfad) != TextDateiErgebnis::Ok) {
        hinweis(QStringLiteral("Die Datei \"%1\" konnte nicht geschrieben werden.").arg(name));
        return;
    }
    // After a write the editor returns to the first pair, and the list is read again because a new
    // name may have added a file.
    inhalt_.Anfang();
    paarZeigen();
    listeFuellen();
}

void MultiEditorFenster::hinweis(const QString& Text)
{
    Hinweis().HinweisFenster(Text, 1, windowTitle(), 5, 0);
}

bool MultiEditorFenster::Form_Unload()
{
    // The camera window gives way to the editor; it comes back when the editor goes.
    if (LinienEinstellungen.CamWin != 0) {
        platform::LetQueueRun();
        frmCamera().Show();
        platform::LetQueueRun();
    }
    return true;
}

bool MultiEditorFenster::event(QEvent* e)
{
    if (e->type() == QEvent::WindowActivate)
        Texte_Setzen_MultiEditor();
    return Form::event(e);
}

bool MultiEditorFenster::eventFilter(QObject* o, QEvent* e)
{
    // The press is noted and then passed on, so the box still places its cursor. The keyboard
    // follows mouse presses, not the focus: reaching a box with Tab does not redirect the keys.
    if (e->type() == QEvent::MouseButtonPress) {
        if (o == DateiName)
            aktivesFeld_ = DateiName;
        else if (o == FeldInhalt)
            aktivesFeld_ = FeldInhalt;
    }
    return Form::eventFilter(o, e);
}

} // namespace rux
