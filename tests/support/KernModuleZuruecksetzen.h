#pragma once
// The one reset of the core's modules, shared by the core's test program
// (KernZuruecksetzen) and the one full reset of the program with the windows
// (AllesZuruecksetzen): settings, definitions, the hit link, the shot records and their
// processing, the panel and target modules, the network state and the queues, the core's
// start-up, the devices, extras, target bus and strip printer modules and the calls the
// stand-ins kept. No window header: what the windows must do in between comes in as steps of the
// caller (KernFensterSchritte), run exactly where the order of the modules needs them.
#include "support/Aufzeichnungen.h"
#include "support/KartenTreiberFake.h"
#include "support/Platzhalter.h"
#include "support/SchussUebergaben.h"
#include "support/TestUhr.h"

#include "config/ArbeitsSatz.h"
#include "config/Definitionen.h"
#include "config/Diagnose.h"
#include "config/Einstellungen.h"
#include "config/Hinweis.h"
#include "start/KernStart.h"
#include "config/Layout.h"
#include "config/Netzwerk.h"
#include "config/SchussDaten.h"
#include "devices/DigitalEingang.h"
#include "devices/KX90PC.h"
#include "extras/Kamera.h"
#include "extras/KartenBuchung.h"
#include "extras/PreisSchiessen.h"
#include "extras/WerbeBilder.h"
#include "hitlink/Konfiguration.h"
#include "hitlink/Link.h"
#include "hitlink/Loeser.h"
#include "hitlink/MsgBox.h"
#include "hitlink/TrefferDekodierung.h"
#include "lang/SpracheLaden.h"
#include "network/AustauschDateien.h"
#include "network/Datenbank.h"
#include "network/DutyList.h"
#include "network/ErgebnisDatei.h"
#include "network/NetzwerkAbfrage.h"
#include "panel/Anzeige.h"
#include "panel/Bedienfeld.h"
#include "platform/DigitalIO.h"
#include "platform/StreifenAusgabe.h"
#include "shots/Menu.h"
#include "shots/ProbeMatch.h"
#include "shots/SchussVerarbeiten.h"
#include "shots/Tabellen.h"
#include "target/Scheibe.h"
#include "targetbus/BusObjekte.h"
#include "targetbus/Fehlerbehandlung.h"

#include <functional>

namespace ruxtest {

// The windows' part of the reset, where the modules need it.
struct KernFensterSchritte {
    // Before the link's reset: a link window a test left loaded would keep its port and
    // settings, and the next test's load would find it and do nothing.
    std::function<void()> vorDemLink;
    // After the target's reset: the target module loads its window when it shows it, as at
    // start-up.
    std::function<void()> nachDerScheibe;
    // Before the devices' and extras' modules: their windows go first, so that none acts on
    // a module already reset.
    std::function<void()> vorDenGeraeten;
};

inline void KernModuleZuruecksetzen(const KernFensterSchritte& fenster = {})
{
    // config
    rux::EinstellungenZuruecksetzen();
    rux::DefinitionenZuruecksetzen();
    rux::ArbeitsSatzZuruecksetzen();
    rux::HinweisZuruecksetzen();
    rux::Diagnose().Zuruecksetzen();
    rux::SpracheLadenZuruecksetzen();
    // hit link
    if (fenster.vorDemLink)
        fenster.vorDemLink();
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
    if (fenster.nachDerScheibe)
        fenster.nachDerScheibe();
    rux::AnzeigeZuruecksetzen();
    rux::BedienfeldZuruecksetzen();
    // network
    rux::NetzwerkZuruecksetzen();
    rux::DatenbankZuruecksetzen();
    rux::NetzBefehleZuruecksetzen();
    rux::DutyList.Zuruecksetzen();
    // the core's start-up
    rux::KernStartZuruecksetzen();
    if (fenster.vorDenGeraeten)
        fenster.vorDenGeraeten();
    // devices, extras
    rux::KX90PCZuruecksetzen();
    rux::DigitalEingangZuruecksetzen();
    rux::platform::DigitalIOSchliessen();
    rux::KartenBuchungZuruecksetzen();
    rux::WerbeBilderZuruecksetzen();
    KartenTreiberZuruecksetzen();
    rux::PreisSchiessenZuruecksetzen();
    rux::KameraZuruecksetzen();
    // target bus
    rux::BusObjekteZuruecksetzen();
    rux::FehlerbehandlungZuruecksetzen();
    // printing
    rux::platform::StreifenAusgabe().Zuruecksetzen();
    // what the tests keep of the calls
    Platzhalter().Leeren();
}

// What the tests put in place of the user, the clock and the files, and what they keep of
// the hit hand-overs: cleared last, after every module that might still use them.
inline void ErsatzZuruecksetzen()
{
    SchussUebergaben().clear();
    Uhr().Zuruecksetzen();
    rux::MsgBoxAntwort = {};
    rux::ErgebnisSpeichernErsatz = nullptr;
    rux::StatusLogSchreibenErsatz = nullptr;
    rux::StartSchrittGelaufen = nullptr;
}

} // namespace ruxtest
