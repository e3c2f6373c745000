#pragma once
// The status file's writes reported to the placeholder observer in place of the file, for
// tests that check how often a routine rewrites it (Platzhalter().Anzahl("StatusLogSchreiben")).
// A fixture installs it after AllesZuruecksetzen.
#include "config/Platzhalter.h"
#include "network/AustauschDateien.h"

namespace ruxtest {

inline void StatusLogZaehlen()
{
    rux::StatusLogSchreibenErsatz = [] { rux::PlatzhalterGerufen("StatusLogSchreiben"); };
}

} // namespace ruxtest
