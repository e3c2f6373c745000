#pragma once
// Window of the double target-control unit. Placeholder until the lane devices are built:
// records whether it is loaded and shown, and the state of its two targets as the fill
// colour of their aiming marks.
#include "config/Platzhalter.h"
#include "devices/FensterPlatzhalter.h"

#include <array>
#include <cstdint>

namespace rux {

class frmDZORMForm : public FensterPlatzhalter {
public:
    // The aiming mark of a target: green (&HFF00) a friend target shows, red (&HFF) a foe
    // target, white (&HFFFFFF) the target is lowered or turned away.
    // A unit that has reported nothing yet shows foe targets.
    struct Marke {
        uint32_t FillColor = 0xFFu;
    };
    static constexpr uint32_t Weiss = 0xFFFFFFu;

    // Spiegel(0) left, Spiegel(1) right; any other index reaches a scratch mark.
    Marke& Spiegel(int i) { return (i == 0 || i == 1) ? spiegel_[static_cast<std::size_t>(i)] : ausserhalb_; }

    // Lowers target Index (0 left, 1 right), or turns it away.
    void ScheibeRunter(int16_t Index)
    {
        PlatzhalterGerufen("frmDZORM.ScheibeRunter", Index);
        Spiegel(Index).FillColor = Weiss;
    }
    void ScheibeWeg(int16_t Index)
    {
        PlatzhalterGerufen("frmDZORM.ScheibeWeg", Index);
        Spiegel(Index).FillColor = Weiss;
    }

private:
    std::array<Marke, 2> spiegel_{};
    Marke ausserhalb_{};
};

// The double target-control unit window.
inline frmDZORMForm& frmDZORM()
{
    static frmDZORMForm f;
    return f;
}

} // namespace rux
