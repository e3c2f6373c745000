#pragma once
// The one place that puts the lane's process-wide records back to their start values:
// every module's own reset, the diagnosis log, the queues for the server, the placeholder
// calls and hit hand-overs kept, the tests' clock and the answers the tests give in place
// of message boxes. Fixtures call it in SetUp and TearDown and then set only what their
// tests need. The modules are reset by the one core reset the core's test program uses too
// (KernModuleZuruecksetzen); this adds the lane's start and keys and the windows' own
// state, handed to it as the steps that must come between its modules. It sets no record
// itself: each module and window resets its own.
#include "app/Start.h"
#include "app/Tastatur.h"
#include "devices/fenster/KST.h"
#include "devices/fenster/frmBarcodeScanner.h"
#include "devices/fenster/frmDZORM.h"
#include "extras/fenster/frmKartenLeser.h"
#include "extras/fenster/frmPreisSchiessen.h"
#include "extras/fenster/frmSchuetzeEingabe.h"
#include "extras/fenster/frmWerbung.h"
#include "hitlink/fenster/frmMain.h"
#include "print/fenster/Ausdruck.h"
#include "programme/fenster/Programm.h"
#include "settings/fenster/Netzwerk.h"
#include "support/KernModuleZuruecksetzen.h"
#include "support/Geraetefenster.h"
#include "target/fenster/ScheibeFenster.h"
#include "targetbus/fenster/frmDemo.h"

namespace ruxtest {

inline void AllesZuruecksetzen()
{
    // The lane's start first, so its timer cannot complete a start in the middle of the
    // reset; the keys' records.
    rux::StartZuruecksetzen();
    rux::TastaturZuruecksetzen();
    // The modules, with the windows' steps where the modules need them.
    KernModuleZuruecksetzen({
        .vorDemLink =
            [] {
                rux::frmMain().Unload();
                QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            },
        .nachDerScheibe = [] { rux::ScheibeFensterAnbinden(); },
        .vorDenGeraeten =
            [] {
                rux::ProgrammZuruecksetzen();
                rux::NetzwerkFensterZuruecksetzen();
                rux::KartenLeserZuruecksetzen();
                rux::WerbungZuruecksetzen();
                // the device windows with timers of their own go, so none acts in the next
                // test
                BarcodeEntladen();
                rux::BarcodeScannerZuruecksetzen();
                KameraEntladen();
                LiftFensterEntladen();
                rux::AusdruckZuruecksetzen();
                rux::ZielbusZuruecksetzen();
            },
    });
    // what the tests put in place of the user and the clock
    ErsatzZuruecksetzen();
}

} // namespace ruxtest
