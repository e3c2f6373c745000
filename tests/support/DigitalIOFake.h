#pragma once
// A digital I/O board that records every call as (operation, bit, value), in order, and
// answers reads from levels the test sets. Installed with Einsetzen, removed when it goes.
#include "platform/DigitalIO.h"

#include <map>
#include <ostream>
#include <vector>

namespace ruxtest {

struct DigitalRuf {
    char Art;        // 'A' output bit, 'L' port clear, 'E' input read
    int16_t Bit;     // 0 for the port clear
    int32_t Wert;    // the level written, or the level read (0 for the port clear)
    bool operator==(const DigitalRuf&) const = default;
    friend std::ostream& operator<<(std::ostream& os, const DigitalRuf& r)
    {
        return os << r.Art << '(' << r.Bit << ',' << r.Wert << ')';
    }
};

class DigitalIOFake : public rux::platform::DigitalIO {
public:
    DigitalIOFake() { rux::platform::SetDigitalIO(this); }
    ~DigitalIOFake() override { rux::platform::SetDigitalIO(nullptr); }

    void BitAusgeben(int16_t Bit, int Wert) override { Rufe.push_back({'A', Bit, Wert}); }
    void PortLoeschen() override { Rufe.push_back({'L', 0, 0}); }
    bool BitLesen(int16_t Bit, int32_t& Wert) override
    {
        const auto it = Eingaenge.find(Bit);
        const bool ok = Bit >= 0 && it != Eingaenge.end();
        if (ok)
            Wert = it->second;
        Rufe.push_back({'E', Bit, ok ? Wert : 0});
        return ok;
    }

    std::vector<DigitalRuf> Rufe;
    // Level of each readable input bit; a bit not listed fails to read.
    std::map<int16_t, int32_t> Eingaenge;
};

} // namespace ruxtest
