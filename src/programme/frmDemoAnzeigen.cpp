/*
 * Builds a small dialog with two groups of radio buttons, a check box and a closing button, and
 * labels it by language. The constructor only lays out the controls; the texts come with each
 * activation of the window, or through the free function at the end while the window is loaded.
 * Closing just hides it, so the choices made in it survive until the next showing.
 */
#include "programme/frmDemoAnzeigen.h"

#include "lang/TexteSetzen.h"

#include <QCheckBox>
#include <QEvent>
#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>

namespace rux {

namespace {
constexpr int kLader = 16;  // section loader of this window's texts
}

frmDemoAnzeigenForm::frmDemoAnzeigenForm()
    : Form(QString::fromLatin1(FormName))
{
    FensterBauer w(this);
    w.Groesse(7200, 4320);
    setWindowTitle(QStringLiteral("Demos"));
    QGroupBox* r = w.Rahmen(QStringLiteral("fraRangDemo"), 120, 120, 6960, 1020, QString());
    for (int i = 1; i <= 2; ++i)
        w.In(r).Option(QStringLiteral("Platz%1").arg(i), 120, 300 + (i - 1) * 300, 6720, 255, QString());
    r = w.Rahmen(QStringLiteral("fraRangliste"), 120, 1260, 6960, 1500, QString());
    // Position0 comes last: it takes place 3 at y = 300 + 3 * 300 = 1200, while 1 to 3 stand at
    // 300, 600 and 900.
    for (int i : {1, 2, 3, 0})
        w.In(r).Option(QStringLiteral("Position%1").arg(i), 120, 300 + (i == 0 ? 3 : i - 1) * 300, 6720, 255, QString());
    r = w.Rahmen(QStringLiteral("fraWerbung"), 120, 2880, 6960, 660, QString());
    w.In(r).Kasten(QStringLiteral("cbxWerbung"), 120, 300, 6720, 255, QString());
    auto* ok = w.Knopf(QStringLiteral("cmdOK"), 5280, 3660, 1800, 480, QStringLiteral("Schliessen"));
    connect(ok, &QPushButton::clicked, this, &QWidget::hide);
    ImArbeitsbereichZentrieren();
}

bool frmDemoAnzeigenForm::event(QEvent* e)
{
    if (e->type() == QEvent::WindowActivate)
        TexteAufSteuerelemente(*this, kLader);
    return Form::event(e);
}

void Texte_Setzen_frmDemoAnzeigen()
{
    // Without a loaded window there is nothing to label and the call does nothing.
    if (Form* f = Fenster::Suchen(QString::fromLatin1(frmDemoAnzeigenForm::FormName)))
        TexteAufSteuerelemente(*f, kLader);
}

} // namespace rux
