#pragma once
// The one place that puts the lane's process-wide records back to their start values:
// every module's own reset, the diagnosis log, the queues for the server, the placeholder
// calls and hit hand-overs kept, the tests' clock and the answers the tests give in place
// of message boxes. Fixtures call it in SetUp and TearDown and then set only what their
// tests need.
#include "config/ArbeitsSatz.h"
#include "config/Definitionen.h"
#include "config/Diagnose.h"
#include "config/Einstellungen.h"
#include "config/Hinweis.h"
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
#include "hitlink/Konfiguration.h"
#include "hitlink/Link.h"
#include "hitlink/Loeser.h"
#include "hitlink/TrefferDekodierung.h"
#include "hitlink/fenster/frmMain.h"
#include "lang/SpracheLaden.h"
#include "network/Datenbank.h"
#include "network/DutyList.h"
#include "network/ErgebnisDatei.h"
#include "config/Netzwerk.h"
#include "network/NetzwerkAbfrage.h"
#include "panel/Anzeige.h"
#include "panel/Bedienfeld.h"
#include "platform/DigitalIO.h"
#include "platform/StreifenAusgabe.h"
#include "print/fenster/Ausdruck.h"
#include "programme/fenster/Programm.h"
#include "settings/fenster/Netzwerk.h"
#include "config/Layout.h"
#include "shots/Menu.h"
#include "shots/ProbeMatch.h"
#include "config/SchussDaten.h"
#include "shots/SchussVerarbeiten.h"
#include "shots/Tabellen.h"
#include "support/Aufzeichnungen.h"
#include "support/KartenTreiberFake.h"
#include "support/Geraetefenster.h"
#include "support/Platzhalter.h"
#include "support/SchussUebergaben.h"
#include "support/TestUhr.h"
#include "target/Scheibe.h"
#include "target/fenster/ScheibeFenster.h"
#include "targetbus/Fehlerbehandlung.h"
#include "targetbus/fenster/frmDemo.h"

namespace ruxtest {

inline void AllesZuruecksetzen()
{
    // config
    rux::EinstellungenZuruecksetzen();
    rux::DefinitionenZuruecksetzen();
    rux::ArbeitsSatzZuruecksetzen();
    rux::StartZuruecksetzen();
    rux::HinweisZuruecksetzen();
    rux::TastaturZuruecksetzen();
    rux::Diagnose().Zuruecksetzen();
    rux::SpracheLadenZuruecksetzen();
    // hit link: a link a test left loaded would keep its port and settings, and the next
    // test's load would find it and do nothing
    rux::frmMain().Unload();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    rux::LinkZuruecksetzen();
    rux::LoeserZuruecksetzen();
    rux::KonfigurationZuruecksetzen();
    rux::TrefferDekodierungZuruecksetzen();
    // shots, target, panel
    rux::SchussDatenZuruecksetzen();
    rux::SchussVerarbeitenZuruecksetzen();
    rux::ProbeMatchZuruecksetzen();
    rux::TabellenZuruecksetzen();
    rux::MenuZuruecksetzen();
    rux::LayoutZuruecksetzen();
    rux::ScheibeZuruecksetzen();
    // The target view's record starts afresh with it.
    Aufzeichnung(rux::Scheibe().Bild).clear();
    // The target module loads its window when it shows it, as at start-up.
    rux::ScheibeFensterAnbinden();
    rux::AnzeigeZuruecksetzen();
    rux::BedienfeldZuruecksetzen();
    // network, programme, devices, extras
    rux::NetzwerkZuruecksetzen();
    rux::DatenbankZuruecksetzen();
    rux::NetzBefehleZuruecksetzen();
    rux::DutyList.Zuruecksetzen();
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
    SchussUebergaben().clear();
    Uhr().Zuruecksetzen();
    rux::MsgBoxAntwort = {};
    rux::ErgebnisSpeichernErsatz = nullptr;
    rux::StatusLogSchreibenErsatz = nullptr;
}

} // namespace ruxtest
