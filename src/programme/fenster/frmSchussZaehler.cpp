/*
 * Shows the shot counter's settings and raises the current limit on request. The constructor fills
 * the controls from LinienEinstellungen and takes over the multiple pSchussZVielfachesNr;
 * freigeben opens or locks the fields as the tick box changes. cmdErhoehen_Click works on the two
 * limit fields and the multiple and leaves the settings unchanged, so a raised limit stands only
 * in the window until it is read back.
 */
#include "programme/fenster/frmSchussZaehler.h"

#include "config/Einstellungen.h"
#include "lang/fenster/TexteSetzen.h"
#include "platform/vb.h"
#include "settings/fenster/Uebernehmen.h"

#include <QCheckBox>
#include <QEvent>
#include <QGroupBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <algorithm>
#include <cstdint>

namespace rux {

frmSchussZaehlerFenster::frmSchussZaehlerFenster()
    : Form(QString::fromLatin1(FormName))
{
    FensterBauer w(this);
    w.Groesse(5160, 4380);
    setWindowTitle(QStringLiteral("SchussZaehler"));
    const auto& E = LinienEinstellungen;

    chkSchussZaehler =
        w.Kasten(QStringLiteral("chkSchussZaehler"), 120, 120, 4920, 255, QStringLiteral("SchussZahler aktivieren"));
    QGroupBox* r = w.Rahmen(QStringLiteral("fraSchussZGrenze"), 120, 480, 4920, 1200, QStringLiteral("SchussGrenze"));
    FensterBauer b = w.In(r);
    tbxSchussZGrenze = b.Feld(QStringLiteral("tbxSchussZGrenze"), 120, 300, 2280, 315, vb::CStr(E.SchussZGrenze));
    tbxSchussZGrenzeAkt =
        b.Feld(QStringLiteral("tbxSchussZGrenzeAkt"), 2520, 300, 2280, 315, vb::CStr(E.SchussZGrenzeakt));
    tbxSchussZGrenzeAkt->setReadOnly(true);
    auto* erhoehen = b.Knopf(QStringLiteral("cmdErhoehen"), 120, 720, 4680, 390, QStringLiteral("Erhoehen"));
    connect(erhoehen, &QPushButton::clicked, this, &frmSchussZaehlerFenster::cmdErhoehen_Click);
    // Several lines, wrapped at the box's width; a line break typed into it is stored as a
    // blank, since a value of the settings file holds no line break.
    r = w.Rahmen(QStringLiteral("fraSchussZMeldung"), 120, 1800, 4920, 780, QStringLiteral("Meldung"));
    auto* meldung = w.In(r).Element<QPlainTextEdit>(QStringLiteral("tbxSchussZMeldung"), 120, 300, 4680, 420);
    meldung->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    meldung->setPlainText(E.SchussZMeldung);
    r = w.Rahmen(QStringLiteral("fraSchussZStand"), 120, 2700, 4920, 780, QStringLiteral("ZaehlerStand"));
    w.In(r).Feld(QStringLiteral("tbxZaehlerStand"), 120, 300, 2280, 375, vb::CStr(E.SchussZStand))->setReadOnly(true);
    auto* ok = w.Knopf(QStringLiteral("cmdSchussZaehlerOk"), 3240, 3660, 1800, 480, QStringLiteral("OK"));
    connect(ok, &QPushButton::clicked, this, &QWidget::hide);

    chkSchussZaehler->setChecked(E.SchussZaehler != 0);
    pSchussZVielfachesNr = E.SchussZVielfachesNr;
    // Called directly because the signal is connected only on the next line, and setChecked would
    // not fire it for an unchanged state. It must follow the creation of the controls, which
    // freigeben finds by name.
    freigeben(chkSchussZaehler->isChecked());
    connect(chkSchussZaehler, &QCheckBox::toggled, this, &frmSchussZaehlerFenster::freigeben);
}

void frmSchussZaehlerFenster::SchussZaehlerFreigeben()
{
    freigeben(true);
}

void frmSchussZaehlerFenster::SchussZaehlerSperren()
{
    freigeben(false);
}

void frmSchussZaehlerFenster::freigeben(bool an)
{
    // The tick box is not in the list, so it can still be used to open the locked fields again.
    for (const char* name : {"fraSchussZGrenze", "fraSchussZMeldung", "fraSchussZStand", "tbxSchussZGrenze",
                             "tbxSchussZGrenzeAkt", "tbxSchussZMeldung", "tbxZaehlerStand", "cmdErhoehen"})
        if (QWidget* w = findChild<QWidget*>(QLatin1String(name)))
            w->setEnabled(an);
}

void frmSchussZaehlerFenster::cmdErhoehen_Click()
{
    // A limit that is no number raises nothing: read as 0 it would set the limit to 1.
    const std::optional<double> aktuell = ZahlAusText(tbxSchussZGrenzeAkt->text());
    const std::optional<double> schritt = ZahlAusText(tbxSchussZGrenze->text());
    if (!aktuell || !schritt)
        return;
    // A counter equal to the limit counts as having reached it.
    if (*aktuell > LinienEinstellungen.SchussZStand)
        return;
    // One more step would overflow the int16_t multiple.
    if (pSchussZVielfachesNr == INT16_MAX)
        return;
    ++pSchussZVielfachesNr;
    // With a step of 50, a multiple of 1, a current limit of 50 and a counter of 130, the first
    // click gives 2 * 50 = 100 and the second 150; a third does nothing, since 150 is above 130. A
    // step of 0 or less gives 1.
    const double grenze = std::max(1.0, pSchussZVielfachesNr * *schritt);
    tbxSchussZGrenzeAkt->setText(vb::CStr(grenze));
}

bool frmSchussZaehlerFenster::event(QEvent* e)
{
    if (e->type() == QEvent::WindowActivate)
        Texte_Setzen_frmSchussZaehler();
    return Form::event(e);
}

} // namespace rux
