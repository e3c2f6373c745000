#pragma once
// The dialogs of the lane besides the four main windows and the settings, each opened
// as the lane opens it (its accessor loads it and puts the language texts on it), for the
// picture and fit tests: the programme selection, the main menu, the print menu, the
// serial-link window and the dialogs the menu and the settings open. A test fixture that
// uses them answers the serial-link window's message boxes and points its ports at no
// device (platform.ini [Seriell]), and unloads them with DialogeEntladen.
#include "config/fenster/Fenster.h"
#include "devices/fenster/KX90PCSettings.h"
#include "extras/fenster/frmPreisschiessenEinstellung.h"
#include "extras/fenster/frmSchuetzeEingabe.h"
#include "hitlink/fenster/frmLoginZielAdresse.h"
#include "hitlink/fenster/frmMain.h"
#include "print/fenster/Druckmenu.h"
#include "programme/fenster/LadenAlterDaten.h"
#include "programme/fenster/MultiEditor.h"
#include "programme/fenster/Options.h"
#include "programme/fenster/Programm.h"
#include "programme/fenster/SchussSimulator.h"
#include "programme/fenster/frmDemoAnzeigen.h"
#include "programme/fenster/frmGeheimesMenu.h"
#include "programme/fenster/frmSchussZaehler.h"
#include "programme/fenster/frmTrefferDarstellung.h"
#include "shots/fenster/CodeSperre.h"
#include "shots/Menu.h"

#include <QCoreApplication>
#include <functional>
#include <vector>

namespace ruxtest {

struct LaneDialog {
    const char* form;               // registry name
    std::function<void()> oeffnen;  // as the lane opens it
};

inline const std::vector<LaneDialog>& LaneDialoge()
{
    using namespace rux;
    static const std::vector<LaneDialog> d = {
        {"Programm", [] { Programm().Fenster().show(); }},
        {"Menu", [] { Menu().show(); }},
        {"Druckmenu", [] { Druckmenu().show(); }},
        {"frmMain", [] { frmMain().Show(); }},
        {"Options", [] { Options().show(); }},
        {"CodeSchloss", [] { CodeSchloss().show(); }},
        {"LadenAlterDaten", [] { LadenAlterDaten().show(); }},
        {"SchussSimulator", [] { SchussSimulator().show(); }},
        {"MultiEditor", [] { MultiEditor().show(); }},
        {"frmSchussZaehler", [] { frmSchussZaehler().show(); }},
        {"frmTrefferDarstellung", [] { frmTrefferDarstellung().show(); }},
        {"frmDemoAnzeigen", [] { frmDemoAnzeigen().show(); }},
        {"frmPreisschiessenEinstellung", [] { frmPreisschiessenEinstellung().show(); }},
        {"frmSchuetzeEingabe", [] { frmSchuetzeEingabe().Show(); }},
        {"frmLoginZielAdresse", [] { frmLoginZielAdresse().Zeigen(); }},
        {"KX90PCSettings", [] { KX90PCSettings().Show(); }},
        {"frmGeheimesMenu", [] { frmGeheimesMenu().Show(); }},
    };
    return d;
}

// Opens dialog d and returns its window (nullptr when it did not load).
inline QWidget* DialogOeffnen(const LaneDialog& d)
{
    d.oeffnen();
    QCoreApplication::processEvents();
    QWidget* f = rux::Fenster::Suchen(QString::fromLatin1(d.form));
    if (f && !f->isVisible())
        f->show();
    return f;
}

// Unloads every dialog of the list and the serial link.
inline void DialogeEntladen()
{
    for (const LaneDialog& d : LaneDialoge())
        if (std::string(d.form) == "frmMain")
            rux::frmMain().Unload();
        else if (rux::Fenster::IsLoaded(QString::fromLatin1(d.form)))
            rux::Fenster::Unload(QString::fromLatin1(d.form));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

} // namespace ruxtest
