// The reply framing fed a megabyte of random line bytes, with real replies mixed in, in
// the polling cycle and the listening mode: the checks of the fuzz harness hold for all of
// it (built with the sanitizers, nothing is read or written outside a buffer).
#include "fuzz/Fuzz.h"

#include "support/KernZuruecksetzen.h"
#include "targetbus/dZormGlobal.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

namespace {

struct Art {
    const char* name;
    uint8_t wahl;  // the harness's first byte: bit 0 listening, bit 1 other device kind, bit 2 tick speed 2, bits 3 to 7 the step in ms - 1
};

void PrintTo(const Art& a, std::ostream* os)
{
    *os << a.name;
}

class BusRahmenZufall : public ::testing::TestWithParam<Art> {
protected:
    void SetUp() override
    {
        ruxtest::KernZuruecksetzen();
        ruxfuzz::Fehlschlag = [](const char* was) { ADD_FAILURE() << was; };
    }
    void TearDown() override
    {
        ruxfuzz::Fehlschlag = nullptr;
        ruxtest::KernZuruecksetzen();
    }
};

// A quarter megabyte of noise for each of four settings; every so often a telegram with
// the right check byte for one of the harness's devices (addresses 1, 0x3C and 0xC3).
TEST_P(BusRahmenZufall, AQuarterMegabyteOfNoiseKeepsEveryCheck)
{
    std::mt19937 zufall(0x5EED + GetParam().wahl);
    std::vector<uint8_t> daten;
    daten.reserve(256 * 1024 + 64);
    daten.push_back(GetParam().wahl);
    const uint8_t adressen[] = {0x01, 0x3C, 0xC3, 0x00, 0x07};
    while (daten.size() < 256 * 1024) {
        if (zufall() % 3 == 0) {
            // A telegram of the length its status asks for, with the check byte of a target
            // unit (over the start byte) or of another device kind (without it).
            const uint8_t start = zufall() % 4 ? 0x3C : 0xC3;
            const uint8_t status = uint8_t(zufall());
            const bool zielRegel = zufall() % 2 != 0;
            static constexpr int tgt[] = {4, 4, 7, 0, 9, 0, 8, 0, 9, 4, 4, 4, 4, 4, 4, 4};
            static constexpr int dev[] = {4, 7, 9, 15, 5, 4, 4, 4};
            const int n = zielRegel ? tgt[status & 0x0E] : dev[status & 7];
            std::vector<uint8_t> t = {start, adressen[zufall() % 5], status};
            while (int(t.size()) < n - 1)
                t.push_back(uint8_t(zufall()));
            t.push_back(zielRegel ? rux::ZormPruefbyte(t.data(), t.size()) : rux::ZormPruefbyte(t.data() + 1, t.size() - 1));
            daten.insert(daten.end(), t.begin(), t.end());
        } else {
            const int n = 1 + int(zufall() % 24);
            for (int i = 0; i < n; ++i)
                daten.push_back(uint8_t(zufall()));
        }
    }
    ruxfuzz::Busrahmen(daten.data(), daten.size());
}

INSTANTIATE_TEST_SUITE_P(Arten, BusRahmenZufall,
                         ::testing::Values(Art{"PollingTargets", 0x48}, Art{"PollingOtherKind", 0x4A},
                                           Art{"ListeningTargets", 0x4D}, Art{"ListeningOtherKind", 0x4B}),
                         [](const auto& i) { return std::string(i.param.name); });

} // namespace
