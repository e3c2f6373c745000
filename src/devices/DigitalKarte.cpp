/*
 * Passes the lane's bit operations on to the platform's digital I/O board and works out which bits
 * belong to a lane position.
 */
#include "devices/DigitalKarte.h"

#include "config/Einstellungen.h"
#include "platform/DigitalIO.h"

namespace rux {

void DigitalBitSetzen(int16_t Bit)
{
    platform::DigitalIOBoard().BitAusgeben(Bit, 1);
}

void DigitalBitLoeschen(int16_t Bit)
{
    platform::DigitalIOBoard().BitAusgeben(Bit, 0);
}

void DigitalPortLoeschen()
{
    platform::DigitalIOBoard().PortLoeschen();
}

int16_t DigitalBitLesen(int16_t Bit)
{
    if (LinienEinstellungen.AusgabeHardware != 1)
        return 0;
    int32_t wert = 0;
    platform::DigitalIOBoard().BitLesen(Bit, wert);
    // The low 16 bits of what the board delivered.
    return static_cast<int16_t>(static_cast<uint16_t>(static_cast<uint32_t>(wert) & 0xFFFFu));
}

// Outputs count up from 0 and inputs down from 6: position 1 has outputs 2 and 3 and inputs 4 and
// 5, position 4 has inputs -2 and -1.
DigitalBits DigitalBitsFuer(uint8_t AusgabePort)
{
    const int p = AusgabePort;
    return {static_cast<int16_t>(2 * p), static_cast<int16_t>(2 * p + 1), static_cast<int16_t>(6 - 2 * p),
            static_cast<int16_t>(7 - 2 * p)};
}

} // namespace rux
