#pragma once
// The status file's writes reported to the test run's call recorder in place of the file,
// for tests that check how often a routine rewrites it (Platzhalter().Anzahl("StatusLogSchreiben")).
// A fixture installs it after AllesZuruecksetzen.
#include "support/Platzhalter.h"
#include "network/AustauschDateien.h"

namespace ruxtest {

inline void StatusLogZaehlen()
{
    rux::StatusLogSchreibenErsatz = [] { Platzhalter().Gerufen("StatusLogSchreiben"); };
}

} // namespace ruxtest
