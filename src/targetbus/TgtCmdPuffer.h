#pragma once
// The target command buffers of a bus master. Commands to the targets (raise, lower,
// reset hits ...) are collected per command kind in a bitmap of three groups of 64
// addresses, and the polling cycle sends one broadcast per kind and group that carries
// the group's bitmap. This class holds the buffers and their read-out; the bus master
// owns one and offers its operations under their own names.
#include "targetbus/ComSchnittstellen.h"

#include <array>
#include <cstdint>

namespace rux {

// The command kinds in the order the sender serves them.
enum class TgtCmd : uint8_t {
    RemoteOff,
    ResetHit,
    PauseOn,
    PauseOff,
    Down,
    Up,
    UpFriend,
    Efs,
    ThermalOn,
    ThermalOff,
    ResetError,
};
inline constexpr int TgtCmdAnzahl = 11;

// The code of a kind in the broadcast telegram.
uint8_t TgtCmdCode(TgtCmd Kind);

class TgtCmdPuffer {
public:
    // Bytes indexed by group (0 to 3) and byte number (0 to 8); groups 0 to 2 with bytes
    // 0 to 7 carry the addresses.
    using Bitmap = std::array<std::array<uint8_t, 9>, 4>;

    // Where an address stands: group, byte, bit value. False for 0 and above 150.
    static bool AdresseAbbilden(int Address, int& Gruppe, int& Byte, uint8_t& Bit);

    // Nothing pending, every mask and bitmap 0.
    void Initialisieren();

    // One address of one kind; addresses 0 and above 150 are ignored.
    void Setzen(TgtCmd Kind, int Address);
    void Loeschen(TgtCmd Kind, int Address);
    // A whole group (0 to 3) of one kind; a group of 4 or more is an error (9, nothing
    // changes); 0 otherwise.
    int GruppeLoeschen(TgtCmd Kind, int AddrGrp);

    // The next command for a broadcast: the first kind in priority order with a pending
    // group, its lowest group; its bitmap goes into bytes 3 to 10 of Txd, group × 64 +
    // code into byte 11, and that group of that kind is cleared. False (Txd untouched)
    // when nothing is pending.
    bool Entnehmen(TelegrammPuffer& Txd);

    // True exactly while a group mask is set.
    bool Pending() const { return pending_; }
    uint8_t Grp(TgtCmd Kind) const { return grp_[static_cast<int>(Kind)]; }
    const Bitmap& Buf(TgtCmd Kind) const { return buf_[static_cast<int>(Kind)]; }

private:
    void pendingNachrechnen();

    bool pending_ = false;
    std::array<uint8_t, TgtCmdAnzahl> grp_{};
    std::array<Bitmap, TgtCmdAnzahl> buf_{};
};

} // namespace rux
