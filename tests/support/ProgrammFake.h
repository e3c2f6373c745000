#pragma once
// A stand-in for the programme selection module: counts what the key dispatcher and the
// main menu ask of it, without a window. A test installs it with rux::ProgrammErsetzen and
// takes it away again with rux::ProgrammErsetzen(nullptr) (AllesZuruecksetzen does too).
#include "programme/fenster/Programm.h"

namespace ruxtest {

struct ProgrammFake : rux::ProgrammForm {
    void Show() override { ++ShowAufrufe; }
    void QMAuswahlHoch() override { ++QMAuswahlHochAufrufe; }
    void QMAuswahlRunter() override { ++QMAuswahlRunterAufrufe; }
    void QMSchliessenKnopf() override { ++QMSchliessenKnopfAufrufe; }

    int ShowAufrufe = 0;
    int QMAuswahlHochAufrufe = 0;
    int QMAuswahlRunterAufrufe = 0;
    int QMSchliessenKnopfAufrufe = 0;
};

// The one stand-in of a test run.
inline ProgrammFake& ProgrammStandIn()
{
    static ProgrammFake f;
    return f;
}

} // namespace ruxtest
