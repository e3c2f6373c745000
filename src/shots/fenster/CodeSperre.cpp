#include "shots/fenster/CodeSperre.h"

#include "config/Einstellungen.h"
#include "extras/fenster/frmPreisSchiessen.h"
#include "lang/fenster/TexteSetzen.h"
#include "platform/Secret.h"
#include "shots/Menu.h"
#include "shots/fenster/MenuFenster.h"

#include <QEvent>
#include <QLabel>
#include <QPushButton>

namespace rux {

CodeErgebnis CodeAuswerten(const QString& CodeNummer)
{
    QString& gespeichert = LinienEinstellungen.SysOpCode;
    const bool richtig = platform::VerifySecret(gespeichert, CodeNummer);
    if (richtig && platform::SecretNeedsRehash(gespeichert)) {
        // A code of an older file (clear, or the fast hash) is replaced now that its
        // digits are at hand; the next save of the settings writes the new hash.
        const QString neu = platform::HashSecret(CodeNummer);
        if (!neu.isEmpty())
            gespeichert = neu;
    }
    const bool preisModus = LinienEinstellungen.Modus == 3;
    if (richtig) {
        if (!preisModus || PreisEndeCodeAbfrage == 0)
            return CodeErgebnis::MenuVoll;
        if (PreisEndeCodeAbfrage == -1)
            return CodeErgebnis::PreisNeustart;
        return CodeErgebnis::Nichts;
    }
    return preisModus ? CodeErgebnis::MenuKurzPreisFenster : CodeErgebnis::MenuKurz;
}

namespace {

// Shows the main menu and brings it to the front.
void menuZeigen()
{
    MenuForm& m = Menu();
    m.show();
    m.raise();
    MenuAnsicht().activateWindow();
    m.Form_Activate();
}

} // namespace

CodeSchlossFenster::CodeSchlossFenster()
    : Form(QString::fromLatin1(FormName))
{
    // Fixed dialog border, no minimise or maximise button.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setWindowTitle(QStringLiteral("Code-Schloß"));
    FensterBauer b(this);
    // Room for the keypad's lowest row below the display.
    b.Groesse(2325, 3000 + 615 + 120);

    Code = b.Beschriftung(QStringLiteral("Code"), 240, 120, 1815, 495);
    Code->setAlignment(Qt::AlignCenter);
    Code->setFont(ArialSchrift(18, true));
    Code->setAutoFillBackground(true);
    QPalette p = Code->palette();
    p.setColor(QPalette::Window, Qt::black);
    p.setColor(QPalette::WindowText, Qt::green);
    Code->setPalette(p);

    // Keypad (the control array "Taste", 0..9 the digits, 10 ENTER): 7 8 9 / 4 5 6 / 1 2 3 / 0 ENTER.
    const int spalte[3] = {120, 840, 1560};
    const int zeile[4] = {840, 1560, 2280, 3000};
    for (int i = 0; i <= 10; ++i) {
        int links;
        int oben;
        int breite = 615;
        if (i == 0) {
            links = spalte[0];
            oben = zeile[3];
        } else if (i == 10) {
            links = spalte[1];
            oben = zeile[3];
            breite = 1335;
        } else {
            links = spalte[(i - 1) % 3];
            oben = zeile[2 - (i - 1) / 3];
        }
        QPushButton* k = b.Knopf(QStringLiteral("Taste_%1").arg(i), links, oben, breite, 615,
                                 i == 10 ? QStringLiteral("ENTER") : QString::number(i));
        k->setFont(ArialSchrift(i == 10 ? 15.75 : 18, true));
        k->setFocusPolicy(Qt::NoFocus);
        QObject::connect(k, &QPushButton::clicked, this, [this, i] { Taste_Click(i); });
    }

    ImArbeitsbereichZentrieren();
    CodeNummer.clear();
    Texte_Setzen_CodeSchloss();
}

CodeSchlossFenster::~CodeSchlossFenster()
{
    // The digits do not outlive the window.
    CodeNummer.fill(QLatin1Char('0'));
    CodeNummer.clear();
}

void CodeSchlossFenster::Taste_Click(int i)
{
    if (entladen_ || i < 0 || i > 10)
        return;
    if (i < 10) {
        CodeNummer += QString::number(i);
        Code->setText(Code->text() + QLatin1Char('#'));
        return;
    }

    // ENTER: decide, then the lock goes; its deactivation must not bring it back.
    entladen_ = true;
    const CodeErgebnis ergebnis = CodeAuswerten(CodeNummer);
    CodeNummer.fill(QLatin1Char('0'));
    CodeNummer.clear();
    Code->clear();
    switch (ergebnis) {
    case CodeErgebnis::MenuVoll:
        Menu().SetHeight(MenueHoeheVoll);
        frmPreisSchiessen().Hide();
        menuZeigen();
        break;
    case CodeErgebnis::PreisNeustart:
        PreisSchiessenNeustart();
        break;
    case CodeErgebnis::MenuKurz:
        Menu().SetHeight(MenueHoeheKurz);
        menuZeigen();
        break;
    case CodeErgebnis::MenuKurzPreisFenster:
        Menu().SetHeight(MenueHoeheKurz);
        frmPreisSchiessen().Show();
        break;
    case CodeErgebnis::Nichts:
        break;
    }
    Fenster::Unload(this);
}

void CodeSchlossFenster::Form_Deactivate()
{
    if (entladen_)
        return;
    if (PreisEndeCodeAbfrage != 0) {
        // A prize shooting is being ended: the lock cannot be left without a code.
        show();
        raise();
        activateWindow();
        Texte_Setzen_CodeSchloss();
        return;
    }
    // Operator access abandoned: the menu keeps its height.
    entladen_ = true;
    Fenster::Unload(this);
}

bool CodeSchlossFenster::Form_Unload()
{
    if (!entladen_ && PreisEndeCodeAbfrage != 0)
        return false;
    entladen_ = true;
    return true;
}

bool CodeSchlossFenster::event(QEvent* e)
{
    if (e->type() == QEvent::WindowDeactivate && isVisible())
        Form_Deactivate();
    return Form::event(e);
}

} // namespace rux
