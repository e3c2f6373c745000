#pragma once
// The one place that puts the lane's process-wide records back to their start values:
// every module's own reset, the diagnosis log, the queues for the server, the placeholder
// calls and hit hand-overs kept, the tests' clock and the answers the tests give in place
// of message boxes. Fixtures call it in SetUp and TearDown and then set only what their
// tests need. The core's modules are reset by the one core reset the core's test program
// uses too (KernModuleZuruecksetzen); the windows' steps that must come between its
// modules are handed to it.
#include "app/Start.h"
#include "app/Tastatur.h"
#include "devices/DigitalEingang.h"
#include "devices/fenster/KST.h"
#include "devices/KX90PC.h"
#include "devices/fenster/frmDZORM.h"
#include "extras/fenster/frmKartenLeser.h"
#include "extras/fenster/frmWerbung.h"
#include "extras/Kamera.h"
#include "extras/fenster/frmPreisSchiessen.h"
#include "extras/fenster/frmSchuetzeEingabe.h"
#include "hitlink/fenster/frmMain.h"
#include "platform/DigitalIO.h"
#include "platform/StreifenAusgabe.h"
#include "print/fenster/Ausdruck.h"
#include "programme/fenster/Programm.h"
#include "settings/fenster/Netzwerk.h"
#include "support/KartenTreiberFake.h"
#include "support/KernModuleZuruecksetzen.h"
#include "support/Geraetefenster.h"
#include "support/Platzhalter.h"
#include "target/fenster/ScheibeFenster.h"
#include "targetbus/Fehlerbehandlung.h"
#include "targetbus/fenster/frmDemo.h"

namespace ruxtest {

inline void AllesZuruecksetzen()
{
    // The lane's start first, so its timer cannot complete a start in the middle of the
    // reset; the keys' records.
    rux::StartZuruecksetzen();
    rux::TastaturZuruecksetzen();
    // The core's modules, with the windows' steps where the modules need them.
    KernModuleZuruecksetzen({
        .vorDemLink =
            [] {
                rux::frmMain().Unload();
                QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            },
        .nachDerScheibe = [] { rux::ScheibeFensterAnbinden(); },
    });
    // programme, devices, extras
    rux::ProgrammZuruecksetzen();
    rux::NetzwerkFensterZuruecksetzen();
    rux::KX90PCZuruecksetzen();
    rux::DigitalEingangZuruecksetzen();
    rux::platform::DigitalIOSchliessen();
    rux::KartenLeserZuruecksetzen();
    rux::WerbungZuruecksetzen();
    KartenTreiberZuruecksetzen();
    rux::PreisSchiessenZuruecksetzen();
    // the device windows with timers of their own go, so none acts in the next test
    BarcodeEntladen();
    rux::BCSGestoppt = 0;
    KameraEntladen();
    LiftFensterEntladen();
    rux::CamBildBreite = 0;
    rux::CamBildHoehe = 0;
    rux::AusdruckZuruecksetzen();
    // target bus
    rux::ZielbusZuruecksetzen();
    rux::FehlerbehandlungZuruecksetzen();
    // printing
    rux::platform::StreifenAusgabe().Zuruecksetzen();
    // what the tests keep of the calls, and what they put in place of the user and the clock
    Platzhalter().Leeren();
    ErsatzZuruecksetzen();
}

} // namespace ruxtest
