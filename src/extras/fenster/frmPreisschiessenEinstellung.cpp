/*
 * Builds the prize-shooting settings dialog from the current settings and holds what the user
 * picks until other code reads it. Nothing here writes to LinienEinstellungen: the code lock's
 * state stays in its tick box and the connection in mVerbindung.
 */
#include "extras/fenster/frmPreisschiessenEinstellung.h"

#include "config/Einstellungen.h"
#include "lang/fenster/TexteSetzen.h"

#include <QCheckBox>
#include <QEvent>
#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>

namespace rux {

namespace {
constexpr int kLader = 26;  // section loader of this window's texts
}

frmPreisschiessenEinstellungFenster::frmPreisschiessenEinstellungFenster()
    : Form(QString::fromLatin1(FormName))
{
    FensterBauer w(this);
    w.Groesse(5400, 2760);
    const auto& E = LinienEinstellungen;
    QGroupBox* r = w.Rahmen(QStringLiteral("fraPreisSchiessen"), 120, 120, 5160, 1860, QString());
    FensterBauer b = w.In(r);
    b.Kasten(QStringLiteral("chkPreisCode"), 120, 300, 4920, 255, QString())->setChecked(E.PreisCode != 0);
    for (int i = 0; i < 3; ++i) {
        auto* o = b.Option(QStringLiteral("optVerbinden%1").arg(i), 120, 720 + i * 330, 4920, 255, QString());
        // toggled fires for the option switched off as well as for the one switched on; only the
        // latter may write its number.
        connect(o, &QRadioButton::toggled, this, [this, i](bool an) {
            if (an)
                mVerbindung = static_cast<uint8_t>(i);
        });
    }
    // Set directly as well, so the value is kept even if it is not 0 to 2 and findChild finds no
    // option to mark.
    mVerbindung = E.QOR3100Verbindung;
    if (auto* o = findChild<QRadioButton*>(QStringLiteral("optVerbinden%1").arg(E.QOR3100Verbindung)))
        o->setChecked(true);
    auto* ok = w.Knopf(QStringLiteral("cmdOK"), 3480, 2160, 1800, 480, QString());
    // Hides and does not unload, so the controls keep their state for reading back.
    connect(ok, &QPushButton::clicked, this, &QWidget::hide);

    TexteAufSteuerelemente(*this, kLader, true);
    ImArbeitsbereichZentrieren();
}

bool frmPreisschiessenEinstellungFenster::event(QEvent* e)
{
    if (e->type() == QEvent::WindowActivate)
        Texte_Setzen_frmPreisschiessenEinstellung();
    return Form::event(e);
}

} // namespace rux
