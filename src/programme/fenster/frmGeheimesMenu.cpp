/*
 * Edits four settings on copies and stores them together when confirmed. The constructor reads the
 * current values into members and controls; three settings then follow their controls through
 * signal handlers, while the ballistic one is read from its tick box only on confirmation.
 * cmdSchliessen_Click moves the result into the shared LinienEinstellungen, saves it and unloads
 * the window; the cancel button unloads without touching the settings.
 */
#include "programme/fenster/frmGeheimesMenu.h"

#include "config/Einstellungen.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>

namespace rux {

frmGeheimesMenuFenster::frmGeheimesMenuFenster()
    : Form(QString::fromLatin1(FormName))
{
    // Fixed texts: the window is for the service technician, not for the shooter.
    FensterBauer w(this);
    w.Groesse(6360, 3720);
    setWindowTitle(QStringLiteral("Versteckte Einstellungen"));
    const auto& E = LinienEinstellungen;

    QGroupBox* r = w.Rahmen(QStringLiteral("fraProtokol"), 120, 120, 6120, 1020, QStringLiteral("Protokoll"));
    const char* const protokolle[] = {"Protokoll fuer RUX", "Protokoll fuer QX-4400 "};
    // The copy does not depend on the buttons: a stored value other than 0 or 1 ticks neither
    // option, and confirming writes it back unchanged unless an option was chosen.
    protokoll_ = E.Protokoll;
    for (int i = 0; i < 2; ++i) {
        auto* o = w.In(r).Option(QStringLiteral("optProtokoll%1").arg(i), 120, 300 + i * 330, 5880, 255,
                                 QLatin1String(protokolle[i]));
        o->setChecked(i == E.Protokoll);
        connect(o, &QRadioButton::toggled, this, [this, i](bool an) {
            // Switching fires toggled on both buttons; only the one that went on may set the copy.
            if (an)
                protokoll_ = static_cast<uint8_t>(i);
        });
    }

    chkBallistikPatch = w.Kasten(QStringLiteral("chkBallistikPatch"), 120, 1320, 6120, 255,
                                 QStringLiteral("Ballistische Optionen freischalten"));
    chkBallistikPatch->setChecked(E.Ballistics == 1);
    auto* doppelt = w.Kasten(QStringLiteral("chkDoppelerUnterdueckung"), 120, 1680, 6120, 255,
                             QStringLiteral("Unterdrueckung von doppelter Uebertragung von Schuessen"));
    doppelerUnterdrueckung_ = E.DoppelerUnterdrueckung;
    doppelt->setChecked(E.DoppelerUnterdrueckung == 1);
    connect(doppelt, &QCheckBox::toggled, this, [this](bool an) { doppelerUnterdrueckung_ = an ? 1 : 0; });
    auto* zaehler =
        w.Kasten(QStringLiteral("chkSchussZaehler"), 120, 2040, 6120, 255, QStringLiteral("Schusszaehler aktivieren"));
    hitCounter_ = E.HitCounter;
    zaehler->setChecked(E.HitCounter == 1);
    connect(zaehler, &QCheckBox::toggled, this, [this](bool an) { hitCounter_ = an ? 1 : 0; });

    auto* ok = w.Knopf(QStringLiteral("cmdSchliessen"), 2520, 2760, 1800, 480, QStringLiteral("Ok"));
    connect(ok, &QPushButton::clicked, this, &frmGeheimesMenuFenster::cmdSchliessen_Click);
    // "Abbruch" leaves like the close box: nothing is stored.
    auto* abbruch = w.Knopf(QStringLiteral("cmdAbbruch"), 4440, 2760, 1800, 480, QStringLiteral("Abbruch"));
    connect(abbruch, &QPushButton::clicked, this, [this] { Fenster::Unload(this); });
}

void frmGeheimesMenuFenster::Show()
{
    show();
}

void frmGeheimesMenuFenster::cmdSchliessen_Click()
{
    auto& E = LinienEinstellungen;
    // Unlike the copied settings, this one becomes 0 or 1 on confirmation, whatever value it had
    // before.
    E.Ballistics = chkBallistikPatch->isChecked() ? 1 : 0;
    E.Protokoll = protokoll_;
    E.DoppelerUnterdrueckung = doppelerUnterdrueckung_;
    E.HitCounter = hitCounter_;
    // Saving comes after the four assignments, so that the complete set is stored.
    EinstellungenSpeichern();
    hide();
    // Unload stands last: nothing here uses the window after it.
    Fenster::Unload(this);
}

} // namespace rux
