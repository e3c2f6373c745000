// The simulated memory card's commands: reading to and past the end of its memory,
// writing, and the PIN that guards writing until the card is powered again.
#include "cardsim/KartenSim.h"

#include <gtest/gtest.h>

using cardsim::Karte;

namespace {

// The status word is the last two bytes of an answer, after any data. The answer must hold at
// least two bytes, otherwise end() - 2 points before its start.
std::vector<uint8_t> sw(const std::vector<uint8_t>& antwort)
{
    return {antwort.end() - 2, antwort.end()};
}

TEST(KartenSimTest, LesenBisZumEndeUndDahinter)
{
    Karte k(300);
    k.Laden({'A', 'B', 'C'});
    auto a = k.Apdu({0xFF, 0xB0, 0x00, 0x01, 0x02});
    EXPECT_EQ(a, (std::vector<uint8_t>{'B', 'C', 0x90, 0x00}));
    // The third and fourth bytes form the offset, high byte first: 0x01 0x00 is 256. Of the 255
    // bytes asked for, 300 - 256 = 44 come back, plus two status bytes, which makes 46.
    a = k.Apdu({0xFF, 0xB0, 0x01, 0x00, 0xFF});  // from 256: only 44 bytes are left
    EXPECT_EQ(a.size(), 46u);
    EXPECT_EQ(sw(a), (std::vector<uint8_t>{0x62, 0x82}));
    // 0x012C is 300, the first offset behind the memory, so the read is refused instead of being
    // shortened.
    EXPECT_EQ(sw(k.Apdu({0xFF, 0xB0, 0x01, 0x2C, 0x10})), (std::vector<uint8_t>{0x6B, 0x00}));
    EXPECT_EQ(k.Apdu({0xFF, 0xB0, 0x00, 0x00, 0x00}).size(), 258u) << "Le 0 asks for 256 bytes";
}

TEST(KartenSimTest, SchreibenNurNachDerPin)
{
    Karte k(64);
    EXPECT_EQ(sw(k.Apdu({0xFF, 0xD6, 0x00, 0x02, 0x01, 'x'})), (std::vector<uint8_t>{0x90, 0x00}));
    EXPECT_EQ(k.Speicher()[2], 'x');
    // 0x3F is 63, the last valid offset. Two bytes would reach 64, and a write that does not fit
    // is refused, whereas a read is cut short.
    EXPECT_EQ(sw(k.Apdu({0xFF, 0xD6, 0x00, 0x3F, 0x02, 'x', 'y'})), (std::vector<uint8_t>{0x6B, 0x00}));
    // The length byte announces two bytes but only one follows.
    EXPECT_EQ(sw(k.Apdu({0xFF, 0xD6, 0x00, 0x00, 0x02, 'x'})), (std::vector<uint8_t>{0x67, 0x00}));

    k.PinSetzen("12");
    EXPECT_EQ(sw(k.Apdu({0xFF, 0xD6, 0x00, 0x00, 0x01, 'z'})), (std::vector<uint8_t>{0x69, 0x82}));
    EXPECT_EQ(sw(k.Apdu({0xFF, 0x20, 0x00, 0x00, 0x02, '1', '3'})), (std::vector<uint8_t>{0x63, 0xC0}));
    EXPECT_EQ(k.LetzteZeile().find("13"), std::string::npos) << "the PIN is never logged";
    EXPECT_EQ(sw(k.Apdu({0xFF, 0x20, 0x00, 0x00, 0x02, '1', '2'})), (std::vector<uint8_t>{0x90, 0x00}));
    EXPECT_EQ(sw(k.Apdu({0xFF, 0xD6, 0x00, 0x00, 0x01, 'z'})), (std::vector<uint8_t>{0x90, 0x00}));
    // Power cycling drops the PIN's release but keeps both the PIN and the memory, so 'w' is
    // refused and the earlier 'z' is still there.
    k.Strom();
    EXPECT_EQ(sw(k.Apdu({0xFF, 0xD6, 0x00, 0x00, 0x01, 'w'})), (std::vector<uint8_t>{0x69, 0x82}));
    EXPECT_EQ(k.Speicher()[0], 'z');
}

TEST(KartenSimTest, DieAtrTraegtIhrePruefsumme)
{
    const std::vector<uint8_t> atr = Karte::Atr();
    uint8_t x = 0;
    // The first byte, 0x3B, is outside the checksum. XOR over the rest, including the check byte
    // itself, must give 0.
    for (size_t i = 1; i < atr.size(); ++i)
        x ^= atr[i];
    EXPECT_EQ(x, 0);
    EXPECT_EQ(atr.front(), 0x3B);
}

} // namespace
