#pragma once
// The lane's windows as a user or the range server opens them, one row each: how the
// window is opened (a click on the control that opens it, by the window builder's control
// name, or the call a menu, a panel button or a server command makes), the form it shows
// (its registry name), and the buttons that close it (close, cancel, OK: control names).
// Whether Escape and the window's close box close it is part of the row as well; most of
// the lane's windows take no Escape, and there a pressed Escape must leave them working.
//
// A new window joins the walkers by one row here. The rows expect a lane started on the
// demo folder with the address login AdressLoginBenutzer / AdressLoginKennwort set up in
// its platform.ini (tests/app/fenstergang/FensterGangTest.cpp does so).
#include "config/fenster/DiagnoseProtokollFenster.h"
#include "config/fenster/Fenster.h"
#include "devices/fenster/KST.h"
#include "devices/KX90PC.h"
#include "devices/fenster/KX90PCSettings.h"
#include "devices/fenster/frmBarcodeScanner.h"
#include "devices/fenster/frmDZORM.h"
#include "devices/fenster/frmKSController.h"
#include "devices/fenster/frmSerialIn.h"
#include "extras/fenster/frmCamera.h"
#include "extras/fenster/frmKartenLeser.h"
#include "extras/fenster/frmPreisSchiessen.h"
#include "extras/fenster/frmPreisWCheck.h"
#include "extras/fenster/frmPreisschiessenEinstellung.h"
#include "extras/fenster/frmProjektor.h"
#include "extras/fenster/frmSchuetzeEingabe.h"
#include "extras/fenster/frmWerbung.h"
#include "hitlink/fenster/frmLoginZielAdresse.h"
#include "hitlink/fenster/frmMain.h"
#include "panel/Bedienfeld.h"
#include "print/fenster/Druckmenu.h"
#include "programme/fenster/MultiEditor.h"
#include "programme/fenster/Programm.h"
#include "programme/fenster/SchussSimulator.h"
#include "programme/fenster/frmDemoAnzeigen.h"
#include "programme/fenster/frmGeheimesMenu.h"
#include "programme/fenster/frmSchussZaehler.h"
#include "programme/fenster/frmTrefferDarstellung.h"
#include "settings/fenster/Netzwerk.h"
#include "settings/fenster/Steuerelemente.h"
#include "shots/fenster/CodeSperre.h"
#include "shots/Menu.h"
#include "shots/fenster/MenuFenster.h"
#include "targetbus/fenster/frmComCtrl.h"
#include "targetbus/fenster/frmDemo.h"
#include "support/Warten.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCoreApplication>
#include <QCursor>
#include <QDialogButtonBox>
#include <QPushButton>
#include <QGuiApplication>
#include <QProcess>
#include <QStandardPaths>
#include <QLabel>
#include <QLineEdit>
#include <QString>
#include <QStringList>
#include <QTest>
#include <QWindow>
#include <functional>
#include <vector>

namespace ruxtest {

// A click as a user gives it: the pointer moves onto the control and clicks. On an X
// display the click is the display's own (xdotool, as a mouse would give it): the handlers
// run as deep in Qt's delivery as on a screen, and without a window manager the keyboard
// focus follows the pointer, so windows are activated and deactivated on the way as they
// are for a user. Elsewhere the click goes through the window system interface to the
// control's window at the control's centre. The click may still be on its way on return.
inline bool FensterKlick(QWidget* w)
{
    if (!w || !w->isVisible() || !w->isEnabled())
        return false;
    QWidget* fenster = w->window();
    QWindow* h = fenster->windowHandle();
    if (!h)
        return false;
    const QPoint p = w->mapTo(fenster, w->rect().center());
    static const QString xdotool = QGuiApplication::platformName() == QLatin1String("xcb")
        ? QStandardPaths::findExecutable(QStringLiteral("xdotool"))
        : QString();
    if (!xdotool.isEmpty()) {
        // Under a window manager a shown window is on the screen only once the manager has
        // mapped it: a click before that lands on whatever is below.
        ruxtest::WartenBis([&] { return h->isExposed(); }, 30000);
        // The point is given in the window's own coordinates: xdotool places it from where
        // the window is on the display. Qt's idea of the position lags behind a window
        // manager, which places a new window and its frame after the map, and a click by
        // that position would land a title bar's height off the control.
        QProcess::execute(xdotool, {QStringLiteral("mousemove"), QStringLiteral("--window"), QString::number(h->winId()),
                                    QString::number(p.x()), QString::number(p.y())});
        // The click goes once the display shows the window under the pointer: a window
        // manager maps a new window in its stacking place and raises it to the front after.
        ruxtest::WartenBis([&] { return QGuiApplication::topLevelAt(QCursor::pos()) == h; }, 30000);
        QProcess::execute(xdotool, {QStringLiteral("click"), QStringLiteral("1")});
        return true;
    }
    QCursor::setPos(w->mapToGlobal(w->rect().center()));
    QTest::mouseClick(h, Qt::LeftButton, Qt::NoModifier, p);
    return true;
}

// The registry window of a form name (shown or not), nullptr when not loaded; else a shown
// dialog of Qt's own the lane runs (colour, file), by its control name or its class.
inline QWidget* FensterVon(const char* form)
{
    const QString name = QString::fromLatin1(form);
    if (QWidget* f = rux::Fenster::Suchen(name))
        return f;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible() && (w->objectName() == name || name == QLatin1String(w->metaObject()->className())))
            return w;
    return nullptr;
}

// The control named name of window w; for Qt's own dialogs, whose buttons have no names,
// "Ok" and "Cancel" are the buttons of their button box.
inline QWidget* KnopfVon(QWidget* w, const QString& name)
{
    if (!w)
        return nullptr;
    if (QWidget* k = w->findChild<QWidget*>(name))
        return k;
    const QDialogButtonBox::StandardButton rolle = name == QLatin1String("Ok") ? QDialogButtonBox::Ok
        : name == QLatin1String("Cancel")                                     ? QDialogButtonBox::Cancel
                                                                              : QDialogButtonBox::NoButton;
    if (rolle != QDialogButtonBox::NoButton)
        for (auto* box : w->findChildren<QDialogButtonBox*>())
            if (QPushButton* k = box->button(rolle))
                return k;
    return nullptr;
}

// The button named name of the loaded window form.
inline QAbstractButton* KnopfIn(const char* form, const QString& name)
{
    QWidget* f = FensterVon(form);
    return f ? f->findChild<QAbstractButton*>(name) : nullptr;
}

// Clicks the control named name of the loaded window form.
inline bool KnopfKlicken(const char* form, const QString& name)
{
    QWidget* f = FensterVon(form);
    return f && FensterKlick(f->findChild<QWidget*>(name));
}

// The main menu opened by the control panel's START button.
inline void MenueOeffnen()
{
    if (!rux::Menu().isVisible())
        KnopfKlicken("Bedienfeld", QStringLiteral("Menueknopf_Start"));
    ruxtest::WartenBis([] { return rux::Menu().isVisible(); }, 30000);
}

// Opens a window through a button of the main menu: a click when the button is within the
// menu's shown height, else its action (the full menu's lower buttons).
inline void MenueKnopf(const QString& name, void (rux::MenuForm::*aktion)())
{
    MenueOeffnen();
    QWidget* k = rux::MenuAnsicht().findChild<QWidget*>(name);
    if (k && k->isVisible() && k->geometry().bottom() < rux::MenuAnsicht().height() && FensterKlick(k))
        return;
    (rux::Menu().*aktion)();
}

// The settings window on tab n.
inline void EinstellungenReiter(int n)
{
    MenueKnopf(QStringLiteral("Network"), &rux::MenuForm::Network_Click);
    ruxtest::WartenBis([] { return FensterVon("Netzwerk") && FensterVon("Netzwerk")->isVisible(); }, 30000);
    if (QWidget* f = FensterVon("Netzwerk"))
        if (auto* k = f->findChild<rux::SystemKarteiWidget*>(QStringLiteral("SystemKartei")))
            k->setTab(n);
}

// A button of a settings tab that opens another window.
inline void EinstellungenKnopf(int reiter, const QString& name)
{
    EinstellungenReiter(reiter);
    if (QWidget* f = FensterVon("Netzwerk"))
        if (auto* b = f->findChild<QAbstractButton*>(name))
            b->click();
}

// The login of the address assignment the walker's lane is set up with.
inline const QString AdressLoginBenutzer = QStringLiteral("bahnwart");
inline const QString AdressLoginKennwort = QStringLiteral("Zielscheibe-17");

// The address login as the serial-link window's "set address" button opens it, with the
// address 1 in the link's address box and the given login typed in.
inline void AdressLogin(const QString& benutzer, const QString& kennwort)
{
    if (QWidget* link = FensterVon("frmMain"))
        if (auto* adresse = link->findChild<QLineEdit*>(QStringLiteral("txtAddress")))
            adresse->setText(QStringLiteral("1"));
    rux::frmLoginZielAdresse().Zeigen();
    QWidget* f = FensterVon("frmLoginZielAdresse");
    if (!f)
        return;
    if (auto* b = f->findChild<QLineEdit*>(QStringLiteral("txtUserName")))
        b->setText(benutzer);
    if (auto* k = f->findChild<QLineEdit*>(QStringLiteral("txtPassword")))
        k->setText(kennwort);
}

// The turning-target controller's settings as its Einstellung button opens them.
inline void KX90PCEinstellungKnopf()
{
    rux::KX90PC().Show();
    ruxtest::WartenBis([] { return FensterVon("KX90PC") && FensterVon("KX90PC")->isVisible(); }, 30000);
    KnopfKlicken("KX90PC", QStringLiteral("Einstellung"));
}

struct FensterZeile {
    std::string fall;              // readable case name
    const char* form;              // registry name of the window it shows
    std::function<void()> oeffnen; // as a user or the server opens it
    QStringList knoepfe;           // buttons that close it, by control name
    bool escape = false;           // Escape closes it (else it must leave the window open)
    bool schliessfeld = true;      // the window's close box closes it
    // The close box unloads the serial link with the window (the serial-link window is the
    // link's host): the walker starts the link again as the start-up does.
    bool schliessfeldEndetLink = false;
    // Buttons that must leave the window open and say why in a message box (an OK with a
    // wrong entry): the walker answers the message and closes the window by its first
    // button of knoepfe.
    QStringList bleibtOffen = {};
    // A telegram the measuring unit receives once the first button of knoepfe has closed
    // the window (what the OK has to carry out), by the part of its name; none if empty.
    const char* telegrammNachErstemKnopf = nullptr;
    // For a dialog the lane runs in a loop of its own (exec): oeffnen prepares its parent,
    // and this gives the button whose click runs the dialog.
    std::function<QAbstractButton*()> modalKnopf = {};
};

// Every window the walkers open.
inline const std::vector<FensterZeile>& FensterTabelle()
{
    static const std::vector<FensterZeile> zeilen = [] {
        std::vector<FensterZeile> z = {
            {"Hauptmenue", "Menu", [] { MenueOeffnen(); }, {}, false, true},
            {"Optionen", "Options", [] { MenueKnopf(QStringLiteral("Optionen"), &rux::MenuForm::Optionen_Click); },
             {QStringLiteral("OptionSchliessen")}},
            {"Programmauswahl", "Programm",
             [] { MenueKnopf(QStringLiteral("ProgrammAuswahl"), &rux::MenuForm::ProgrammAuswahl_Click); },
             {QStringLiteral("Schliessen"), QStringLiteral("Abrechen")}},
            {"LadenAlterDaten", "LadenAlterDaten",
             [] { MenueKnopf(QStringLiteral("LadeAlteDaten"), &rux::MenuForm::LadeAlteDaten_Click); },
             {QStringLiteral("AbbrechenKnopf")}},
            {"CodeSchloss", "CodeSchloss", [] { MenueKnopf(QStringLiteral("SysOp"), &rux::MenuForm::SysOp_Click); },
             {QStringLiteral("Taste_10")}},
            {"SchussEditor", "SchussSimulator",
             [] { MenueKnopf(QStringLiteral("Schuss_Editor"), &rux::MenuForm::Schuss_Editor_Click); }, {}},
            {"DefinitionsEditor", "MultiEditor",
             [] { MenueKnopf(QStringLiteral("MultiEditorTaste"), &rux::MenuForm::MultiEditorTaste_Click); }, {}},
            {"SeriellerLink", "frmMain", [] { MenueKnopf(QStringLiteral("RUX_COM"), &rux::MenuForm::RUX_COM_Click); },
             {}, false, true, true},
            {"Druckmenue", "Druckmenu", [] { KnopfKlicken("Bedienfeld", QStringLiteral("MenueKnopf_Druck")); },
             {QStringLiteral("cmbSchliessen")}},
            {"DruckeinstellungAusEinstellungen", "Druckmenu",
             [] { EinstellungenKnopf(10, QStringLiteral("cmdDruckEinstellung")); }, {QStringLiteral("cmbSchliessen")}},
            // Colour choices: the settings' test-corner colour and a colour of the hit display.
            {"FarbauswahlEinstellungen", "cdlFarbauswahl", [] { EinstellungenReiter(14); },
             {QStringLiteral("Ok"), QStringLiteral("Cancel")}, true, true, false, {}, nullptr,
             [] { return KnopfIn("Netzwerk", QStringLiteral("cmdFarbTestProbeEcke")); }},
            {"FarbauswahlTrefferDarstellung", "cdlTrefferFarbe",
             [] {
                 EinstellungenKnopf(13, QStringLiteral("cmdTrefferDarstellung"));
                 ruxtest::WartenBis(
                     [] { return KnopfIn("frmTrefferDarstellung", QStringLiteral("cmdMarkierterTreffer")) != nullptr; },
                     30000);
             },
             {QStringLiteral("Ok"), QStringLiteral("Cancel")}, true, true, false, {}, nullptr,
             [] { return KnopfIn("frmTrefferDarstellung", QStringLiteral("cmdMarkierterTreffer")); }},
            // The diagnosis window's "save the monitor" asks for a file name.
            {"DiagnoseSpeichern", "QFileDialog", [] { rux::DiagnoseFenster().show(); }, {QStringLiteral("Cancel")}, true,
             true, false, {}, nullptr, [] { return KnopfIn("Diagnose", QStringLiteral("cmdSpeichern")); }},
            {"TrefferDarstellung", "frmTrefferDarstellung",
             [] { EinstellungenKnopf(13, QStringLiteral("cmdTrefferDarstellung")); }, {QStringLiteral("cmdOK")}},
            {"SchussZaehler", "frmSchussZaehler", [] { EinstellungenKnopf(0, QStringLiteral("cmdSchussZaehler")); },
             {QStringLiteral("cmdSchussZaehlerOk")}},
            {"DemoAnzeigen", "frmDemoAnzeigen", [] { EinstellungenKnopf(1, QStringLiteral("cmdDemos")); },
             {QStringLiteral("cmdOK")}},
            {"GeheimesMenue", "frmGeheimesMenu", [] { rux::frmGeheimesMenu().Show(); },
             {QStringLiteral("cmdSchliessen"), QStringLiteral("cmdAbbruch")}},
            {"Diagnose", "Diagnose", [] { rux::DiagnoseFenster().show(); }, {}},
            {"SerialIn", "frmSerialIn", [] { rux::frmSerialIn().Show(); }, {QStringLiteral("cmdExit")}},
            {"KSController", "frmKSController", [] { rux::frmKSController().Show(); }, {}},
            // Its OK takes the address over with the right login (the link restarts and
            // broadcasts it); with a wrong one it says so and stays.
            {"AdressLogin", "frmLoginZielAdresse", [] { AdressLogin(AdressLoginBenutzer, AdressLoginKennwort); },
             {QStringLiteral("cmdOK"), QStringLiteral("cmdCancel")}, true, true, false, {}, "WNAN"},
            {"AdressLoginFalsch", "frmLoginZielAdresse",
             [] { AdressLogin(AdressLoginBenutzer, QStringLiteral("falsch")); }, {QStringLiteral("cmdCancel")}, true,
             true, false, {QStringLiteral("cmdOK")}},
            {"KX90PC", "KX90PC", [] { rux::KX90PC().Show(); }, {}},
            {"KX90PCEinstellungen", "KX90PCSettings", [] { rux::KX90PCSettings().Show(); },
             {QStringLiteral("Schliessen"), QStringLiteral("Abbrechen")}},
            {"KX90PCEinstellungenAusKX90PC", "KX90PCSettings", [] { KX90PCEinstellungKnopf(); },
             {QStringLiteral("Schliessen"), QStringLiteral("Abbrechen")}},
            {"KST", "KST", [] { rux::KST().Show(); }, {QStringLiteral("Schliessen")}},
            {"DZORM", "frmDZORM", [] { rux::frmDZORM().show(); }, {QStringLiteral("Schliessen")}},
            {"BusDemo", "frmDemo", [] { rux::frmDemo().show(); }, {QStringLiteral("cmdExit")}},
            {"BusSteuerung", "frmComCtrl", [] { rux::frmComCtrl().show(); }, {QStringLiteral("cmdHide")}},
            {"PreisSchiessen", "frmPreisSchiessen", [] { rux::frmPreisSchiessen().Show(); }, {}},
            // The shooter cannot close the choice nor the name keyboard but by their OK.
            {"PreisWettbewerbe", "frmPreisWCheck", [] { rux::frmPreisWCheck().Show(); }, {QStringLiteral("butOk")},
             false, false},
            {"PreisEinstellung", "frmPreisschiessenEinstellung", [] { rux::frmPreisschiessenEinstellung().show(); },
             {QStringLiteral("cmdOK")}},
            {"SchuetzenName", "frmSchuetzeEingabe", [] { rux::frmSchuetzeEingabe().Show(); }, {QStringLiteral("butOk")},
             false, false},
            {"KartenLeser", "frmKartenLeser", [] { rux::frmKartenLeser().show(); }, {}, true},
            {"Werbung", "frmWerbung", [] { rux::frmWerbung().show(); }, {}},
            {"Kamera", "frmCamera", [] { rux::frmCamera().Show(); }, {}},
            {"Projektor", "frmProjektor", [] { rux::frmProjektor().Show(); }, {}},
            {"BarcodeScanner", "frmBarcodeScanner", [] { rux::frmBarcodeScanner().Show(); }, {}},
        };
        // The settings window, once on each of its tabs.
        for (int n = 0; n < 15; ++n)
            z.push_back({"Einstellungen_Reiter" + std::to_string(n), "Netzwerk", [n] { EinstellungenReiter(n); },
                         {QStringLiteral("Schliessen"), QStringLiteral("Abbrechen")}});
        return z;
    }();
    return zeilen;
}

} // namespace ruxtest
