#pragma once
// Chip-card reader and credit booking. Placeholder until the card reader is built: the
// booking state the start-up clears and the hit processing books against, and the reader
// window's load state.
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

class frmKartenLeserForm {
public:
    // Load (create) and unload the window. Placeholder: records the state.
    void Laden() { Geladen = true; }
    void Unload() { Geladen = false; }
    bool Geladen = false;
};

// The card-reader window's module; the window itself is loaded with Laden.
inline frmKartenLeserForm& frmKartenLeser()
{
    static frmKartenLeserForm f;
    return f;
}

// Puts the records of this module back to their start values (tests start from them).
inline void KartenLeserZuruecksetzen()
{
    KarteAktiv = 0;
    BuchungsArt = 0;
    Guthaben = 0;
    GuthabenAnfang = 0;
    BuchungsPreis = 0;
    BuchungsSchuesse = 0;
}

} // namespace rux
