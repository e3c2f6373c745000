#pragma once
// The digital I/O board as the turning-target controller and the manual target lift use
// it: board 0, its auxiliary port, output bits that hold their level and input bits that
// are polled. The board itself is the platform's (platform/DigitalIO.h); a board that is
// missing or fails leaves the outputs as they were and reads 0.
#include <cstdint>

namespace rux {

// Output bit on / off.
void DigitalBitSetzen(int16_t Bit);
void DigitalBitLoeschen(int16_t Bit);
// Every output bit of the port off.
void DigitalPortLoeschen();
// Input bit: 1 for an active input, 0 otherwise. Only with AusgabeHardware 1 (the board)
// is the board asked; in every other output mode the result is 0 at once.
int16_t DigitalBitLesen(int16_t Bit);

// The bits of one lane position (AusgabePort 0 to 7). The inputs of positions 4 to 7 are
// negative and never read active.
struct DigitalBits {
    int16_t ZumSchuetzen;  // output: target to the shooter (controller), target up (lift)
    int16_t Weggedreht;    // output: target turned away (controller), target down (lift)
    int16_t Start;         // input: start (controller), raise (lift)
    int16_t Stop;          // input: stop (controller), lower (lift)
};
DigitalBits DigitalBitsFuer(uint8_t AusgabePort);

} // namespace rux
