#pragma once
// The card credit booking state that the chip-card reader shares with the hit processing
// and the network link.
#include <cstdint>

namespace rux {

// 1 = shooting enabled (the card reader may clear it); 1 from the start-up.
inline uint8_t KarteAktiv = 0;
// 0 no booking, 1 per shot, 2 per second.
inline int16_t BuchungsArt = 0;
// Remaining credit, credit at the start of the booking, price per shot or per second.
inline double Guthaben = 0;
inline double GuthabenAnfang = 0;
inline double BuchungsPreis = 0;
// Hits since the booking started.
inline int16_t BuchungsSchuesse = 0;
// The same counter under the name the card-reader channel uses.
inline int16_t& GebuchteSchuesse = BuchungsSchuesse;

// The booking state back to its start values (tests start from them).
inline void KartenBuchungZuruecksetzen()
{
    KarteAktiv = 0;
    BuchungsArt = 0;
    Guthaben = 0;
    GuthabenAnfang = 0;
    BuchungsPreis = 0;
    BuchungsSchuesse = 0;
}

} // namespace rux
