/*
 * Builds a window of demonstration choices and puts its language texts on it. The constructor lays
 * out two groups of option buttons, a tick box and a closing button with fixed captions. The event
 * handler and the free function at the end run the same text step, one on activation, the other on
 * request for a window that the lookup finds.
 */
#include "programme/fenster/frmDemoAnzeigen.h"

#include "lang/fenster/TexteSetzen.h"

#include <QCheckBox>
#include <QEvent>
#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>

namespace rux {

namespace {
constexpr int kLader = 16;  // section loader of this window's texts
}

frmDemoAnzeigenFenster::frmDemoAnzeigenFenster()
    : Form(QString::fromLatin1(FormName))
{
    FensterBauer w(this);
    w.Groesse(7200, 4320);
    setWindowTitle(QStringLiteral("Demos"));
    // Design captions; the language texts replace them at every activation.
    QGroupBox* r = w.Rahmen(QStringLiteral("fraRangDemo"), 120, 120, 6960, 1020,
                            QStringLiteral("Demo zur Führung in der Bundesliga-Einstellung"));
    const char* const plaetze[] = {"Führungsposition im Bundesligamodus anzeigen",
                                   "Verfolger- oder Normalposition anzeigen"};
    for (int i = 1; i <= 2; ++i)
        w.In(r).Option(QStringLiteral("Platz%1").arg(i), 120, 300 + (i - 1) * 300, 6720, 255,
                       QString::fromUtf8(plaetze[i - 1]));
    r = w.Rahmen(QStringLiteral("fraRangliste"), 120, 1260, 6960, 1500,
                 QStringLiteral("Demo zur Ranganzeige des Finales im BuLi-Mode"));
    const char* const positionen[] = {"Platzierung im Finale löschen", "Ersten Platz im Finale anzeigen",
                                      "Zweiten Platz im Finale anzeigen", "Dritten Platz im Finale anzeigen"};
    // The number in the name also picks the caption, but not the row: Position1 to Position3 stand
    // at 300, 600 and 900, and the clearing choice Position0 comes last at 300 + 3 * 300 = 1200.
    for (int i : {1, 2, 3, 0})
        w.In(r).Option(QStringLiteral("Position%1").arg(i), 120, 300 + (i == 0 ? 3 : i - 1) * 300, 6720, 255,
                       QString::fromUtf8(positionen[i]));
    r = w.Rahmen(QStringLiteral("fraWerbung"), 120, 2880, 6960, 660, QStringLiteral("Demo für Werbeanzeigen einblenden"));
    w.In(r).Kasten(QStringLiteral("cbxWerbung"), 120, 300, 6720, 255, QStringLiteral("Werbeanzeige einblenden"));
    auto* ok = w.Knopf(QStringLiteral("cmdOK"), 5280, 3660, 1800, 480, QStringLiteral("Schliessen"));
    connect(ok, &QPushButton::clicked, this, &QWidget::hide);
    // Like every window of the settings window, it keeps the place the system gives it.
}

bool frmDemoAnzeigenFenster::event(QEvent* e)
{
    // The texts go on before the base class handles the event, which is passed on in either case.
    if (e->type() == QEvent::WindowActivate)
        TexteAufSteuerelemente(*this, kLader);
    return Form::event(e);
}

void Texte_Setzen_frmDemoAnzeigen()
{
    // With no window found there is nothing to caption, and the call does nothing.
    if (Form* f = Fenster::Suchen(QString::fromLatin1(frmDemoAnzeigenFenster::FormName)))
        TexteAufSteuerelemente(*f, kLader);
}

} // namespace rux
