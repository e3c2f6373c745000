// Target command buffers: where an address stands, the read-out for the broadcasts, the
// clears, and the pending flag over random sequences.
#include "targetbus/TgtCmdPuffer.h"
#include "targetbus/clsComObject.h"

#include <gtest/gtest.h>

#include <ostream>

#include <random>
#include <set>

namespace {

using rux::TelegrammPuffer;
using rux::TgtCmd;
using rux::TgtCmdPuffer;

struct AdressFall {
    const char* name;
    int adresse;
    bool hatPlatz;
    int gruppe, byte;
    uint8_t bit;
};

void PrintTo(const AdressFall& f, std::ostream* os)
{
    *os << f.name;
}

class Adressabbildung : public ::testing::TestWithParam<AdressFall> {};

TEST_P(Adressabbildung, SetsExactlyItsBitAndMask)
{
    const AdressFall& f = GetParam();
    TgtCmdPuffer p;
    p.Setzen(TgtCmd::Up, f.adresse);
    EXPECT_EQ(p.Pending(), f.hatPlatz);
    EXPECT_EQ(p.Grp(TgtCmd::Up), f.hatPlatz ? 1 << f.gruppe : 0);
    for (int g = 0; g < 4; ++g)
        for (int b = 0; b < 9; ++b) {
            const bool hier = f.hatPlatz && g == f.gruppe && b == f.byte;
            EXPECT_EQ(p.Buf(TgtCmd::Up)[g][b], hier ? f.bit : 0) << "group " << g << " byte " << b;
        }
    // The other kinds stay empty.
    EXPECT_EQ(p.Grp(TgtCmd::Down), 0);
}

INSTANTIATE_TEST_SUITE_P(
    TgtCmdPuffer, Adressabbildung,
    ::testing::Values(AdressFall{"Address1", 1, true, 0, 0, 0x01}, AdressFall{"Address64", 64, true, 0, 7, 0x80},
                      AdressFall{"Address65", 65, true, 1, 0, 0x01}, AdressFall{"Address129", 129, true, 2, 0, 0x01},
                      AdressFall{"Address150", 150, true, 2, 2, 0x20}, AdressFall{"Address0", 0, false, 0, 0, 0},
                      AdressFall{"Address151", 151, false, 0, 0, 0}),
    [](const ::testing::TestParamInfo<AdressFall>& i) { return std::string(i.param.name); });

// Byte 11 of each broadcast the buffers give, in order, until they are empty.
std::vector<int> auslesen(TgtCmdPuffer& p)
{
    std::vector<int> bytes;
    TelegrammPuffer txd{};
    while (p.Entnehmen(txd))
        bytes.push_back(txd[11]);
    return bytes;
}

TEST(TgtCmdPuffer, ReadOutTakesKindsByPriorityAndGroupsLowestFirst)
{
    TgtCmdPuffer p;
    p.Setzen(TgtCmd::Up, 3);
    p.Setzen(TgtCmd::Up, 70);
    TelegrammPuffer txd{};
    ASSERT_TRUE(p.Entnehmen(txd));
    EXPECT_EQ(txd[11], 2);
    EXPECT_EQ(txd[3], 0x04);  // address 3: bit 2 of byte 0
    for (int i = 4; i <= 10; ++i)
        EXPECT_EQ(txd[i], 0);
    EXPECT_EQ(p.Grp(TgtCmd::Up), 2);  // group 0 sent and cleared
    ASSERT_TRUE(p.Entnehmen(txd));
    EXPECT_EQ(txd[11], 66);
    EXPECT_EQ(txd[3], 0x20);  // address 70: n 69, byte 0 of group 1, bit 5
    EXPECT_FALSE(p.Pending());
    EXPECT_FALSE(p.Entnehmen(txd));

    // Up and Down for one address: Down first.
    p.Setzen(TgtCmd::Up, 5);
    p.Setzen(TgtCmd::Down, 5);
    EXPECT_EQ(auslesen(p), (std::vector<int>{1, 2}));

    p.Setzen(TgtCmd::Down, 140);
    p.Setzen(TgtCmd::PauseOff, 100);
    p.Setzen(TgtCmd::RemoteOff, 1);
    p.Setzen(TgtCmd::ResetError, 1);
    p.Setzen(TgtCmd::ResetHit, 150);
    EXPECT_EQ(auslesen(p), (std::vector<int>{16, 128 + 32, 64 + 0, 129, 9}));
}

TEST(TgtCmdPuffer, EveryKindCarriesItsCode)
{
    const std::pair<TgtCmd, int> codes[] = {
        {TgtCmd::RemoteOff, 16}, {TgtCmd::ResetHit, 32}, {TgtCmd::PauseOn, 8}, {TgtCmd::PauseOff, 0},
        {TgtCmd::Down, 1},       {TgtCmd::Up, 2},        {TgtCmd::UpFriend, 6}, {TgtCmd::Efs, 4},
        {TgtCmd::ThermalOn, 7},  {TgtCmd::ThermalOff, 3}, {TgtCmd::ResetError, 9},
    };
    for (const auto& [kind, code] : codes) {
        TgtCmdPuffer p;
        p.Setzen(kind, 65);
        EXPECT_EQ(auslesen(p), std::vector<int>{64 + code}) << code;
    }
}

TEST(TgtCmdPuffer, ClearsKeepMasksAndPendingInStep)
{
    TgtCmdPuffer p;
    p.Setzen(TgtCmd::Down, 10);
    p.Setzen(TgtCmd::Down, 11);
    p.Loeschen(TgtCmd::Down, 10);  // one of two: mask and pending stay
    EXPECT_EQ(p.Grp(TgtCmd::Down), 1);
    EXPECT_TRUE(p.Pending());
    p.Loeschen(TgtCmd::Down, 11);  // the last one of the group and of all kinds
    EXPECT_EQ(p.Grp(TgtCmd::Down), 0);
    EXPECT_FALSE(p.Pending());

    // Only ResetError left when another kind's last group is cleared: still pending.
    p.Setzen(TgtCmd::ResetError, 2);
    p.Setzen(TgtCmd::Up, 130);
    EXPECT_EQ(p.GruppeLoeschen(TgtCmd::Up, 2), 0);
    EXPECT_TRUE(p.Pending());
    TelegrammPuffer txd{};
    ASSERT_TRUE(p.Entnehmen(txd));
    EXPECT_EQ(txd[11], 9);

    // Group 3 holds no address but is a group; 4 is an error that changes nothing.
    p.Setzen(TgtCmd::Efs, 1);
    EXPECT_EQ(p.GruppeLoeschen(TgtCmd::Efs, 3), 0);
    EXPECT_EQ(p.GruppeLoeschen(TgtCmd::Efs, 4), 9);
    EXPECT_EQ(p.Grp(TgtCmd::Efs), 1);
    EXPECT_TRUE(p.Pending());
    // Out-of-place addresses are ignored by clears as by sets.
    p.Loeschen(TgtCmd::Efs, 0);
    p.Loeschen(TgtCmd::Efs, 151);
    EXPECT_EQ(p.Buf(TgtCmd::Efs)[0][0], 1);
}

TEST(TgtCmdPuffer, BusMasterResetAndEmptyReadOut)
{
    rux::clsComObject bus;
    bus.Create(1, 1);
    bus.setTgtCmdCount(80);
    bus.setTgtCmdRepeat(2);
    bus.SetTgtUpCmd(1);
    bus.SetTgtRemoteOffCmd(64);
    bus.InitialiseTgtCmdBuffer();
    EXPECT_EQ(bus.TgtCmdCount(), 16);
    EXPECT_EQ(bus.TgtCmdRepeat(), 0);
    EXPECT_FALSE(bus.TgtCmdPending());
    EXPECT_EQ(bus.TgtCmdBuffers().Grp(TgtCmd::Up), 0);

    // Nothing pending: the read-out resets the buffers and gives nothing.
    bus.setTgtCmdCount(48);
    TelegrammPuffer txd{};
    txd[11] = 0xAA;
    EXPECT_FALSE(bus.TgtCmdEntnehmen(txd));
    EXPECT_EQ(txd[11], 0xAA);
    EXPECT_EQ(bus.TgtCmdCount(), 16);

    bus.SetTgtThermalOffCmd(66);
    ASSERT_TRUE(bus.TgtCmdEntnehmen(txd));
    EXPECT_EQ(txd[11], 67);
    EXPECT_EQ(txd[3], 0x02);
}

// Random sets, clears, group clears and read-outs against a plain set of (kind, address):
// the bitmaps match it and the pending flag is set exactly while a group mask is.
TEST(TgtCmdPuffer, RandomSequencesKeepPendingExactlyWhileAMaskIsSet)
{
    std::mt19937 zufall(4711);
    TgtCmdPuffer p;
    std::set<std::pair<int, int>> modell;
    for (int schritt = 0; schritt < 5000; ++schritt) {
        const int k = static_cast<int>(zufall() % rux::TgtCmdAnzahl);
        const TgtCmd kind = static_cast<TgtCmd>(k);
        const int adresse = static_cast<int>(zufall() % 153);  // 0 and 151, 152 included
        switch (zufall() % 7) {
        case 0:
        case 1:
        case 2:
            p.Setzen(kind, adresse);
            if (adresse >= 1 && adresse <= 150)
                modell.insert({k, adresse});
            break;
        case 3:
        case 4:
            p.Loeschen(kind, adresse);
            modell.erase({k, adresse});
            break;
        case 5: {
            const int g = static_cast<int>(zufall() % 4);
            ASSERT_EQ(p.GruppeLoeschen(kind, g), 0);
            std::erase_if(modell, [&](const auto& e) { return e.first == k && (e.second - 1) / 64 == g; });
            break;
        }
        default: {
            TelegrammPuffer txd{};
            if (p.Entnehmen(txd)) {
                const int g = txd[11] >> 6;
                for (int i = 0; i < 8; ++i)
                    for (int b = 0; b < 8; ++b)
                        if (txd[3 + i] & (1 << b)) {
                            const int a = 64 * g + 8 * i + b + 1;
                            bool gefunden = false;
                            for (auto it = modell.begin(); it != modell.end(); ++it)
                                if (it->second == a && rux::TgtCmdCode(static_cast<TgtCmd>(it->first)) == (txd[11] & 0x3F)) {
                                    modell.erase(it);
                                    gefunden = true;
                                    break;
                                }
                            ASSERT_TRUE(gefunden) << "address " << a << " sent but not set";
                        }
            }
            break;
        }
        }
        bool maske = false;
        for (int kk = 0; kk < rux::TgtCmdAnzahl; ++kk)
            maske = maske || p.Grp(static_cast<TgtCmd>(kk)) != 0;
        ASSERT_EQ(p.Pending(), maske) << "step " << schritt;
        ASSERT_EQ(p.Pending(), !modell.empty()) << "step " << schritt;
        for (int kk = 0; kk < rux::TgtCmdAnzahl; ++kk)
            for (int a = 1; a <= 150; ++a) {
                int g = 0, byte = 0;
                uint8_t bit = 0;
                TgtCmdPuffer::AdresseAbbilden(a, g, byte, bit);
                const bool gesetzt = (p.Buf(static_cast<TgtCmd>(kk))[g][byte] & bit) != 0;
                ASSERT_EQ(gesetzt, modell.count({kk, a}) == 1) << "step " << schritt;
            }
    }
}

} // namespace
