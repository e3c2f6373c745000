#pragma once
// The lane's process-wide records back to their start values for a test that builds no
// window. In the program with the windows this is the one full reset (AllesZuruecksetzen);
// in the core's own program, where no window header can be included, it resets the core's
// modules: settings, definitions, the hit link, the shot records and their processing, the
// panel and target modules, the network state and the queues, the tests' clock.
#include "support/Aufzeichnungen.h"
#include "support/SchussUebergaben.h"
#include "support/TestUhr.h"

#if RUX_TESTS_WIDGETS
#include "support/Zuruecksetzen.h"
#else
#include "config/ArbeitsSatz.h"
#include "config/Definitionen.h"
#include "config/Diagnose.h"
#include "config/Einstellungen.h"
#include "config/Hinweis.h"
#include "config/Layout.h"
#include "config/Netzwerk.h"
#include "config/SchussDaten.h"
#include "hitlink/Konfiguration.h"
#include "hitlink/Link.h"
#include "hitlink/Loeser.h"
#include "hitlink/TrefferDekodierung.h"
#include "lang/SpracheLaden.h"
#include "network/AustauschDateien.h"
#include "network/Datenbank.h"
#include "network/DutyList.h"
#include "network/ErgebnisDatei.h"
#include "network/NetzwerkAbfrage.h"
#include "panel/Anzeige.h"
#include "panel/Bedienfeld.h"
#include "shots/Menu.h"
#include "shots/ProbeMatch.h"
#include "shots/SchussVerarbeiten.h"
#include "shots/Tabellen.h"
#include "target/Scheibe.h"
#endif

namespace ruxtest {

inline void KernZuruecksetzen()
{
#if RUX_TESTS_WIDGETS
    AllesZuruecksetzen();
#else
    rux::EinstellungenZuruecksetzen();
    rux::DefinitionenZuruecksetzen();
    rux::ArbeitsSatzZuruecksetzen();
    rux::HinweisZuruecksetzen();
    rux::Diagnose().Zuruecksetzen();
    rux::SpracheLadenZuruecksetzen();
    rux::LinkZuruecksetzen();
    rux::LoeserZuruecksetzen();
    rux::KonfigurationZuruecksetzen();
    rux::TrefferDekodierungZuruecksetzen();
    rux::SchussDatenZuruecksetzen();
    rux::SchussVerarbeitenZuruecksetzen();
    rux::ProbeMatchZuruecksetzen();
    rux::TabellenZuruecksetzen();
    rux::MenuZuruecksetzen();
    rux::LayoutZuruecksetzen();
    rux::ScheibeZuruecksetzen();
    // The target view's record starts afresh with it.
    Aufzeichnung(rux::Scheibe().Bild).clear();
    rux::AnzeigeZuruecksetzen();
    rux::BedienfeldZuruecksetzen();
    rux::NetzwerkZuruecksetzen();
    rux::DatenbankZuruecksetzen();
    rux::NetzBefehleZuruecksetzen();
    rux::DutyList.Zuruecksetzen();
    SchussUebergaben().clear();
    Uhr().Zuruecksetzen();
    rux::ErgebnisSpeichernErsatz = nullptr;
    rux::StatusLogSchreibenErsatz = nullptr;
#endif
}

} // namespace ruxtest
