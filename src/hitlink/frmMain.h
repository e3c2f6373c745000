#pragma once
// Serial-link window. Placeholder until the window is built: carries the public requests
// that other parts write and the next poll cycle serves.
#include "hitlink/SyncClock.h"

#include <cstdint>

namespace rux {

class frmMainForm {
public:
    // A new measuring-unit address; non-zero makes the next cycle take it over.
    uint8_t Adresse = 0;
    // Paper advance steps requested.
    int16_t PaperMovement = 0;
    // The link tick (55 ms steps of the synchronisation clock).
    int32_t GetSynchroniseTime() const { return rux::GetSynchroniseTime(); }
};

// The serial-link window; created on first use.
inline frmMainForm& frmMain()
{
    static frmMainForm f;
    return f;
}

} // namespace rux
