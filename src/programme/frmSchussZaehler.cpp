/*
 * Shows the shot-counter settings in a dialog and lets its main check box enable or disable the
 * three groups below it. The settings are read once, in the constructor, so a later change to them
 * does not reach a window that is already built. Nothing here writes a setting: the controls and
 * the public multiple hold the values until they are read back.
 */
#include "programme/frmSchussZaehler.h"

#include "config/Einstellungen.h"
#include "lang/TexteSetzen.h"
#include "platform/vb.h"

#include <QCheckBox>
#include <QEvent>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>

namespace rux {

namespace {
constexpr int kLader = 25;  // section loader of this window's texts
}

frmSchussZaehlerForm::frmSchussZaehlerForm()
    : Form(QString::fromLatin1(FormName))
{
    FensterBauer w(this);
    w.Groesse(5160, 4260);
    const auto& E = LinienEinstellungen;

    auto* an = w.Kasten(QStringLiteral("chkSchussZaehler"), 120, 120, 4920, 255, QString());
    QGroupBox* r = w.Rahmen(QStringLiteral("fraSchussZGrenze"), 120, 480, 4920, 1140, QString());
    FensterBauer b = w.In(r);
    b.Feld(QStringLiteral("tbxSchussZGrenze"), 120, 300, 1800, 315, vb::CStr(E.SchussZGrenze));
    // Read-only like the counter reading further down; only the limit and the message can be
    // typed.
    b.Feld(QStringLiteral("tbxSchussZGrenzeAkt"), 2040, 300, 1800, 315, vb::CStr(E.SchussZGrenzeakt))->setReadOnly(true);
    b.Knopf(QStringLiteral("cmdErhoehen"), 120, 690, 3720, 360, QString());
    r = w.Rahmen(QStringLiteral("fraSchussZMeldung"), 120, 1740, 4920, 720, QString());
    w.In(r).Feld(QStringLiteral("tbxSchussZMeldung"), 120, 300, 4680, 315, E.SchussZMeldung);
    r = w.Rahmen(QStringLiteral("fraSchussZStand"), 120, 2580, 4920, 720, QString());
    w.In(r).Feld(QStringLiteral("tbxZaehlerStand"), 120, 300, 1800, 315, vb::CStr(E.SchussZStand))->setReadOnly(true);
    auto* ok = w.Knopf(QStringLiteral("cmdSchussZaehlerOk"), 3240, 3480, 1800, 480, QString());
    // The multiple has no control of its own, so it travels in this member.
    pSchussZVielfachesNr = E.SchussZVielfachesNr;

    an->setChecked(E.SchussZaehler != 0);
    // The box was set before toggled is connected, so this call gives the groups their first
    // state; without it they would start enabled even with the counter off.
    FelderFreigeben();
    connect(an, &QCheckBox::toggled, this, &frmSchussZaehlerForm::FelderFreigeben);
    connect(ok, &QPushButton::clicked, this, &QWidget::hide);

    TexteAufSteuerelemente(*this, kLader, true);
    ImArbeitsbereichZentrieren();
}

bool frmSchussZaehlerForm::event(QEvent* e)
{
    if (e->type() == QEvent::WindowActivate)
        Texte_Setzen_frmSchussZaehler();
    return Form::event(e);
}

void frmSchussZaehlerForm::FelderFreigeben()
{
    // The controls are found by name, so a name changed in the constructor must change here too.
    const bool an = findChild<QCheckBox*>(QStringLiteral("chkSchussZaehler"))->isChecked();
    for (const char* name : {"fraSchussZGrenze", "fraSchussZMeldung", "fraSchussZStand"})
        findChild<QGroupBox*>(QLatin1String(name))->setEnabled(an);
}

} // namespace rux
