#pragma once
// The print action: what the DRUCK key, the print menu, a notice asking for the print
// after the match and the range server start. It prints for the current shooter by the
// print settings (DruckArt: 0 target card, 1 protocol, 2 both; Druckertyp: 1 the strip
// printer, 2 and 3 the page printer) and ends with the notice "Ausdruck beendet!".
#include "print/DruckKnopf.h"
#include <cstdint>

namespace rux {

// 1 while the print action runs (a second start then does nothing), else 0.
inline uint8_t AusdruckAktiv = 0;

// Prints for the current shooter what the print settings ask for.
void AusdruckStarten();

// The three print kinds of DruckArt 0, 1 and 2.
void ScheibenausdruckDrucken();
void ProtokollDrucken();
void ScheibeUndProtokollDrucken();

// Prints the sighting record (scope 0), the match record (1) or both (2, sighting first)
// on the page printer, each through the current record: the record is brought into
// AktDaten, printed as pages and the current record brought back. Hits arriving meanwhile
// are processed after the swap back; a call made while a hit or another such print runs
// is run after it.
void ProbeMatchDrucken(int scope, bool mitSerienbildern);

// Prints the match shots of all competitions of the current shooter on the page printer,
// each headed with its competition's name.
void PreisSeitenDrucken();
void PreisWettbewerbKopfSeite();

// A print routine ended on a printer error: the notice "Druckerfehler!" under "Achtung!".
// While the print action runs, its closing notice says so instead of "Ausdruck beendet!".
void DruckerFehlerMelden();
// A print routine ended on a printer error it does not show itself: while the print
// action runs, its closing notice says "Druckerfehler!"; otherwise nothing is shown.
void DruckerFehlerVermerken();

// Puts the records of this module back to their start values (tests start from them).
void AusdruckZuruecksetzen();

} // namespace rux
