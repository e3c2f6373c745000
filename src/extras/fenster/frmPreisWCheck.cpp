/*
 * Lets the shooter tick competitions and turns the ticks into the state of the competition
 * window's buttons. Confirming, by the OK button or by the preselection timer, ends in butOkKnopf,
 * which counts the ticks, starts the first ticked competition and changes over to the other
 * window. Because the choice brings itself back when it loses the focus, okbutclick has to be set
 * before an intended hide. With Preselection 1 an activation hides the window and starts the
 * timer, which then confirms in place of the shooter.
 */
#include "extras/fenster/frmPreisWCheck.h"

#include "config/fenster/Aktivierung.h"
#include "extras/PreisSchiessen.h"
#include "extras/fenster/frmPreisSchiessen.h"
#include "config/Einstellungen.h"
#include "lang/fenster/TexteSetzen.h"
#include "platform/Paths.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QFont>
#include <QGroupBox>
#include <QPushButton>

namespace rux {

namespace {

// A column is wide enough for every name that fits on a competition button (3000 twips at
// 9.75 points): the boxes' 12-point captions need a quarter more, plus the tick box.
constexpr int kRand = 120, kSpalte = 4200, kZeile = 420;

} // namespace

frmPreisWCheckFenster::frmPreisWCheckFenster()
    : Form(QString::fromLatin1(FormName))
{
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setWindowTitle(QStringLiteral("Preisschießen"));
    FensterBauer b(this);
    const int rahmenBreite = 3 * kSpalte + 120, rahmenHoehe = 10 * kZeile + 480;
    b.Groesse(rahmenBreite + 2 * kRand, rahmenHoehe + 840);
    QGroupBox* rahmen = b.Rahmen(QStringLiteral("Frame1"), kRand, kRand, rahmenBreite, rahmenHoehe,
                                 QStringLiteral("Wettbewerbe auswählen"));
    FensterBauer r = b.In(rahmen);
    const QFont schrift = ArialSchrift(12, true);
    for (int i = 1; i <= 30; ++i) {
        const int spalte = (i - 1) / 10, zeile = (i - 1) % 10;
        QCheckBox* k = r.Kasten(QStringLiteral("chkW%1").arg(i), 120 + spalte * kSpalte, 360 + zeile * kZeile,
                                kSpalte - 120, 360, QString());
        k->setFont(schrift);
        // clicked comes from the user's click and not from setChecked, so ticks set by code or by
        // "Alle" do not run chkW_Click.
        connect(k, &QCheckBox::clicked, this, [this, i] { chkW_Click(i); });
        chkW_[static_cast<std::size_t>(i)] = k;
    }
    // Below the frame: 120 + 4680 + 180 = 4980. The OK button starts 60 higher because it is
    // taller than the tick box.
    const int unten = kRand + rahmenHoehe + 180;
    chkWAlle = b.Kasten(QStringLiteral("chkWAlle"), kRand + 120, unten, 2400, 360, QStringLiteral("Alle"));
    chkWAlle->setFont(schrift);
    connect(chkWAlle, &QCheckBox::clicked, this, [this] { chkWAlle_Click(); });
    auto* ok = b.Knopf(QStringLiteral("butOk"), kRand + rahmenBreite - 1800, unten - 60, 1800, 495,
                       QStringLiteral("OK"));
    connect(ok, &QPushButton::clicked, this, [this] { butOk_Click(); });

    tmrPeselection.setParent(this);
    tmrPeselection.setObjectName(QStringLiteral("tmrPeselection"));
    tmrPeselection.setInterval(500);
    connect(&tmrPeselection, &QTimer::timeout, this, [this] { tmrPeselection_Timer(); });

    // Load: centred, texts, then the prize settings (captions, ticks and the preselection).
    ImArbeitsbereichZentrieren();
    okbutclick = false;
    Texte_Setzen_frmPreisWCheck();
    PreisIniLesen();
}

void frmPreisWCheckFenster::Show()
{
    show();
    raise();
    activateWindow();
}

void frmPreisWCheckFenster::Hide()
{
    hide();
}

QCheckBox* frmPreisWCheckFenster::chkW(int i) const
{
    return i >= 1 && i <= 30 ? chkW_[static_cast<std::size_t>(i)] : nullptr;
}

void frmPreisWCheckFenster::KastenTextSetzen(int i, const QString& Text)
{
    if (QCheckBox* k = chkW(i))
        k->setText(Text);
}

void frmPreisWCheckFenster::KastenSichtbarSetzen(int i, bool Sichtbar)
{
    if (QCheckBox* k = chkW(i))
        k->setVisible(Sichtbar);
}

void frmPreisWCheckFenster::KastenHakenSetzen(int i, bool Haken)
{
    if (QCheckBox* k = chkW(i))
        k->setChecked(Haken);
}

bool frmPreisWCheckFenster::event(QEvent* e)
{
    AktivierungVerfolgen(*this, e, aktiv_, [this] { Form_Activate(); }, [this] { Form_Deactivate(); });
    return Form::event(e);
}

void frmPreisWCheckFenster::closeEvent(QCloseEvent* e)
{
    // The shooter cannot close the choice; only its OK does.
    e->ignore();
}

void frmPreisWCheckFenster::Form_Activate()
{
    Texte_Setzen_frmPreisWCheck();
    if (Preselection == 1) {
        Hide();
        // Stopped before the queue runs, so that a timer still going from an earlier activation
        // cannot fire in there; the 500 ms then start afresh.
        tmrPeselection.stop();
        platform::LetQueueRun();
        tmrPeselection.start();
    }
}

// Decides whether losing the focus brings the choice back. A window no longer found in the
// registry under its name is being unloaded and must not be shown again.
void frmPreisWCheckFenster::Form_Deactivate()
{
    if (Fenster::Suchen(Name()) != this)
        return;
    // The flag covers a single loss of focus. It is cleared here, so the next one, without an OK,
    // brings the choice back.
    if (okbutclick) {
        okbutclick = false;
        return;
    }
    // Form_Activate has hidden the window itself in this case; showing it again would activate it
    // and start the same round anew.
    if (Preselection == 1)
        return;
    Show();
}

// Unticking one box takes the tick off "Alle", which would no longer be true. Ticking the last
// open box does not set it.
void frmPreisWCheckFenster::chkW_Click(int i)
{
    if (QCheckBox* k = chkW(i); k && !k->isChecked())
        chkWAlle->setChecked(false);
}

void frmPreisWCheckFenster::chkWAlle_Click()
{
    // Unticking "Alle" leaves the single boxes as they are.
    if (!chkWAlle->isChecked())
        return;
    for (std::size_t i = 1; i <= 30; ++i)
        if (chkW_[i]->isVisibleTo(this))
            chkW_[i]->setChecked(true);
}

void frmPreisWCheckFenster::butOk_Click()
{
    butOkKnopf();
}

void frmPreisWCheckFenster::butOkKnopf()
{
    PreisWettbewerbeGewaehlt = 0;
    // Naming the competition window loads it if need be, so its buttons exist before the loop sets
    // them.
    frmPreisSchiessenFenster& fenster = frmPreisSchiessen();
    const bool tavimo = LinienEinstellungen.QOR3100Verbindung == 2;
    int erster = 0;
    for (int i = 1; i <= 30; ++i) {
        // With boxes 4, 7 and 9 ticked, the count ends at 3 and erster at 4. Buttons of unticked
        // competitions are disabled, and with connection 2 also hidden, which undoes the state
        // left by an earlier choice.
        const bool an = chkW(i)->isChecked();
        fenster.KnopfFreiSetzen(i, an);
        if (tavimo)
            fenster.KnopfSichtbarSetzen(i, an);
        if (an) {
            ++PreisWettbewerbeGewaehlt;
            if (erster == 0)
                erster = i;
        }
    }
    // Without a tick nothing is loaded or started and the lock is not lifted here; the competition
    // window still opens, with its thirty buttons disabled.
    if (erster != 0) {
        PreisDefinitionLaden(static_cast<int16_t>(erster));
        PreisWettbewerbStarten(static_cast<int16_t>(erster));
        PreisSperreAufheben();
    }
    // Before Hide, because hiding takes the focus away and Form_Deactivate would otherwise show
    // the choice again.
    okbutclick = true;
    Hide();
    fenster.Show();
}

void frmPreisWCheckFenster::tmrPeselection_Timer()
{
    okbutclick = true;
    butOkKnopf();
    // The timer repeats until stopped; left running it would start the first competition again
    // every 500 ms.
    tmrPeselection.stop();
    setEnabled(true);
    Hide();
    frmPreisSchiessen().Show();
    // Comes last, since butOkKnopf has by then rewritten the enabled state of all thirty buttons.
    PreisVorauswahlAnwenden(FernVorauswahl);
}

} // namespace rux
