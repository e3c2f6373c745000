#pragma once
// Programme selection. Placeholder until the programme selection is built: carries the
// quick-menu operations the key dispatcher calls and counts the calls.
#include <cstdint>

namespace rux {

// 1 while the programme selection window is the active window; 0 at start-up.
inline uint8_t ProgrammAuswahlAktiv = 0;

class ProgrammForm {
public:
    void QMAuswahlHoch() { ++QMAuswahlHochAufrufe; }       // quick menu one line up
    void QMAuswahlRunter() { ++QMAuswahlRunterAufrufe; }   // quick menu one line down
    void QMSchliessenKnopf() { ++QMSchliessenKnopfAufrufe; } // accept the quick-menu line
    void Show() { ++ShowAufrufe; }                          // load and show the window

    int QMAuswahlHochAufrufe = 0;
    int QMAuswahlRunterAufrufe = 0;
    int QMSchliessenKnopfAufrufe = 0;
    int ShowAufrufe = 0;
};

// The programme selection window; created on first use.
inline ProgrammForm& Programm()
{
    static ProgrammForm f;
    return f;
}

} // namespace rux
