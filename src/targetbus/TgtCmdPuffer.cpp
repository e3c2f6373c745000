/*
 * Collects commands per kind as address bits and hands them out one broadcast at a time. Setzen
 * marks the address bit, the group mask and the pending flag together, and the clearing methods
 * take mask and flag back once nothing needs them, so a set mask bit stands for a group with at
 * least one address. Entnehmen depends on this: it searches the masks alone and clears what it has
 * copied.
 */
#include "targetbus/TgtCmdPuffer.h"

#include <algorithm>

namespace rux {

namespace {
constexpr int FehlerIndex = 9;  // subscript out of range
}

uint8_t TgtCmdCode(TgtCmd Kind)
{
    switch (Kind) {
    case TgtCmd::RemoteOff: return 0x10;
    case TgtCmd::ResetHit: return 0x20;
    case TgtCmd::PauseOn: return 8;
    case TgtCmd::PauseOff: return 0;
    case TgtCmd::Down: return 1;
    case TgtCmd::Up: return 2;
    case TgtCmd::UpFriend: return 6;
    case TgtCmd::Efs: return 4;
    case TgtCmd::ThermalOn: return 7;
    case TgtCmd::ThermalOff: return 3;
    case TgtCmd::ResetError: return 9;
    }
    return 0;
}

bool TgtCmdPuffer::AdresseAbbilden(int Address, int& Gruppe, int& Byte, uint8_t& Bit)
{
    if (Address < 1 || Address > 150)
        return false;
    const int n = Address - 1;
    // Address 150 gives n = 149, group 2, byte (149 - 128) / 8 = 2 and bit 1 << 5 = 32.
    Gruppe = n < 64 ? 0 : n < 128 ? 1 : 2;
    Byte = (n - 64 * Gruppe) / 8;
    Bit = static_cast<uint8_t>(1u << (n % 8));
    return true;
}

void TgtCmdPuffer::Initialisieren()
{
    pending_ = false;
    grp_.fill(0);
    for (Bitmap& b : buf_)
        for (auto& gruppe : b)
            gruppe.fill(0);
}

void TgtCmdPuffer::Setzen(TgtCmd Kind, int Address)
{
    int g = 0, byte = 0;
    uint8_t bit = 0;
    if (!AdresseAbbilden(Address, g, byte, bit))
        return;
    const int k = static_cast<int>(Kind);
    pending_ = true;
    grp_[k] |= static_cast<uint8_t>(1u << g);
    buf_[k][g][byte] |= bit;
}

void TgtCmdPuffer::Loeschen(TgtCmd Kind, int Address)
{
    int g = 0, byte = 0;
    uint8_t bit = 0;
    if (!AdresseAbbilden(Address, g, byte, bit))
        return;
    const int k = static_cast<int>(Kind);
    buf_[k][g][byte] &= static_cast<uint8_t>(~bit);
    const auto& gruppe = buf_[k][g];
    // The mask bit may go only with the group's last address; dropped earlier, the remaining ones
    // would be passed over by Entnehmen.
    if (std::all_of(gruppe.begin(), gruppe.begin() + 8, [](uint8_t b) { return b == 0; })) {
        grp_[k] &= static_cast<uint8_t>(~(1u << g));
        pendingNachrechnen();
    }
}

int TgtCmdPuffer::GruppeLoeschen(TgtCmd Kind, int AddrGrp)
{
    if (AddrGrp < 0 || AddrGrp > 3)
        return FehlerIndex;
    const int k = static_cast<int>(Kind);
    grp_[k] &= static_cast<uint8_t>(~(1u << AddrGrp));
    std::fill(buf_[k][AddrGrp].begin(), buf_[k][AddrGrp].begin() + 8, uint8_t(0));
    pendingNachrechnen();
    return 0;
}

bool TgtCmdPuffer::Entnehmen(TelegrammPuffer& Txd)
{
    for (int k = 0; k < TgtCmdAnzahl; ++k) {
        const uint8_t maske = grp_[k];
        if (maske == 0)
            continue;
        const int g = (maske & 1) ? 0 : (maske & 2) ? 1 : 2;
        const TgtCmd kind = static_cast<TgtCmd>(k);
        std::copy(buf_[k][g].begin(), buf_[k][g].begin() + 8, Txd.begin() + 3);
        // The codes stay below 64, so the group sits in the two upper bits: Down for addresses 65
        // and 70 gives 33 in byte 3 and 64 + 1 = 65 here.
        Txd[11] = static_cast<uint8_t>(64 * g + TgtCmdCode(kind));
        GruppeLoeschen(kind, g);
        return true;
    }
    return false;
}

void TgtCmdPuffer::pendingNachrechnen()
{
    if (std::all_of(grp_.begin(), grp_.end(), [](uint8_t m) { return m == 0; }))
        pending_ = false;
}

} // namespace rux
