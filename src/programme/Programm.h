#pragma once
// Programme selection. Placeholder until the programme selection is built: carries the
// quick-menu operations the key dispatcher calls and counts the calls.
#include <QTimer>
#include <cstdint>

namespace rux {

class Form;

// 1 while the programme selection window is the active window; 0 at start-up.
inline uint8_t ProgrammAuswahlAktiv = 0;

// Start index of the weapon-kind list and the current index; 0 from the start-up.
inline int16_t WaffenartIndexStart = 0;
inline int16_t WaffenartIndex = 0;
// Start weapon-kind number and the current one; 11 from the start-up.
inline int16_t WaffenartNrStart = 0;
inline int16_t WaffenartNr = 0;
// Single-training option of the turning-target programme; 0 at start-up.
inline uint8_t Kx90EinzelTraining = 0;
// 1 while the programme selection updates the projector picture; 0 at start-up.
inline uint8_t ProjektorBildAktiv = 0;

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

    // ---- window and start timer ------------------------------------------------------

    // The programme-selection window itself (named "Programm"), loaded with its first use;
    // found among the loaded windows by that name.
    Form& Fenster();

    // Applies the selected programme and closes (unloads) the window. Placeholder: counts
    // the calls and unloads the window; no programme is applied.
    void SchliessenKnopf();
    int SchliessenKnopfAufrufe = 0;

    // The start timer: disabled at design; the start-up sets its interval and enables it,
    // and its one tick completes the start-up. It outlives an unload of the window, so an
    // early unload cannot leave the start-up uncompleted.
    QTimer tmrInitProg;
};

// The programme selection window; created on first use.
inline ProgrammForm& Programm()
{
    static ProgrammForm f;
    return f;
}

// Puts the records of this module back to their start values (tests start from them).
void ProgrammZuruecksetzen();

} // namespace rux
