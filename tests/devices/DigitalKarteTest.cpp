// The board operations of the lane's target controllers: the bits of each lane position,
// the calls in order, and reads that only the board output mode makes.
#include "support/DigitalIOFake.h"
#include "support/KernZuruecksetzen.h"

#include "config/Einstellungen.h"
#include "devices/DigitalKarte.h"

#include <gtest/gtest.h>

using namespace rux;
using ruxtest::DigitalRuf;

namespace {

class DigitalKarte : public ::testing::Test {
protected:
    void SetUp() override
    {
        ruxtest::KernZuruecksetzen();
        LinienEinstellungen.AusgabeHardware = 1;
    }
    void TearDown() override { ruxtest::KernZuruecksetzen(); }
    ruxtest::DigitalIOFake board;
};

struct PortFall {
    const char* name;
    uint8_t port;
    int16_t zumSchuetzen, weggedreht, start, stop;
};

class DigitalBitTabelle : public DigitalKarte, public ::testing::WithParamInterface<PortFall> {};

// Turning to the shooter and away again, then reading start and stop, as the controller
// does: the bit that goes off first, then the one that goes on.
TEST_P(DigitalBitTabelle, APositionUsesItsTwoOutputsAndTwoInputs)
{
    const PortFall& f = GetParam();
    LinienEinstellungen.AusgabePort = f.port;
    const DigitalBits b = DigitalBitsFuer(LinienEinstellungen.AusgabePort);
    board.Eingaenge = {{f.start, 1}, {f.stop, 0}};
    DigitalBitLoeschen(b.Weggedreht);
    DigitalBitSetzen(b.ZumSchuetzen);
    DigitalBitLoeschen(b.ZumSchuetzen);
    DigitalBitSetzen(b.Weggedreht);
    const int16_t start = DigitalBitLesen(b.Start);
    const int16_t stop = DigitalBitLesen(b.Stop);
    DigitalPortLoeschen();
    EXPECT_EQ(board.Rufe, (std::vector<DigitalRuf>{{'A', f.weggedreht, 0},
                                                   {'A', f.zumSchuetzen, 1},
                                                   {'A', f.zumSchuetzen, 0},
                                                   {'A', f.weggedreht, 1},
                                                   {'E', f.start, f.start >= 0 ? 1 : 0},
                                                   {'E', f.stop, 0},
                                                   {'L', 0, 0}}));
    EXPECT_EQ(start, f.start >= 0 ? 1 : 0) << "a negative input bit never reads active";
    EXPECT_EQ(stop, 0);
}

INSTANTIATE_TEST_SUITE_P(Ports, DigitalBitTabelle,
                         ::testing::Values(PortFall{"Port0", 0, 0, 1, 6, 7}, PortFall{"Port3", 3, 6, 7, 0, 1},
                                           PortFall{"Port4", 4, 8, 9, -2, -1}, PortFall{"Port7", 7, 14, 15, -8, -7}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(DigitalKarte, ReadsAskTheBoardOnlyInTheBoardOutputMode)
{
    board.Eingaenge = {{6, 1}};
    for (const uint8_t art : {0, 2, 3}) {
        LinienEinstellungen.AusgabeHardware = art;
        EXPECT_EQ(DigitalBitLesen(6), 0) << int(art);
    }
    EXPECT_TRUE(board.Rufe.empty());
    // The outputs do not look at the mode: the controller clears the port on every unload.
    LinienEinstellungen.AusgabeHardware = 0;
    DigitalPortLoeschen();
    EXPECT_EQ(board.Rufe, (std::vector<DigitalRuf>{{'L', 0, 0}}));
}

TEST_F(DigitalKarte, OnlyTheLevelOneIsActiveAndAFailedReadIsZero)
{
    board.Eingaenge = {{0, 1}, {1, 0x10002}, {2, -1}};
    EXPECT_EQ(DigitalBitLesen(0), 1);
    EXPECT_EQ(DigitalBitLesen(1), 2) << "the low 16 bits of what the board gave";
    EXPECT_EQ(DigitalBitLesen(2), -1);
    EXPECT_EQ(DigitalBitLesen(3), 0) << "a bit that cannot be read";
}

} // namespace
