#pragma once
// The programme line a turning-target group master sends its slave lanes (code 11):
//   "11  # N:<name>:N # S:<facing s>:S # P:<away s>:P # W:<phases>:W # B:<mode>:B
//    # V:<True|False>:V # D:<delay s>:D # END"   (one line)
// Times are written with the station's decimal separator; the lanes of a group share one.
#include "devices/QvProgramme.h"

#include <QString>
#include <optional>

namespace rux {

// The line of the current programme (AktQvProgramm) and Delay. A colon in the name becomes
// a blank: the line has no escaping, and a colon would make a marker.
QString ProgrammZeile();

// What a receiver finds in a programme line.
struct ProgrammZeileFelder {
    // Fields read, in the order N, S, P, W, B, V, D; 7 when the whole line was read. The
    // fields from the first one missing or not converting on keep their start values.
    int Gelesen = 0;
    QString Bezeichnung;         // N
    double SchiessZeit = 0;      // S, seconds
    double PauseZeit = 0;        // P, seconds
    int16_t Wiederholungen = 0;  // W
    uint8_t Betrieb = 0;         // B
    bool Veraenderbar = false;   // V
    double Delay = 0;            // D, seconds; a delay of 0 is 0.2

    static constexpr int Alle = 7;
    bool Vollstaendig() const { return Gelesen == Alle; }
};

// A truth value of a group line: "True" or "False" in any letter case, or a number (not 0
// is true), blanks around it allowed; nullopt for anything else.
std::optional<bool> WahrheitLesen(const QString& Text);

// Reads the fields of a programme line in their order, each one after the one before: the
// text between "X:" and the next ":X". Numbers in the station's regional form.
ProgrammZeileFelder ProgrammZeileLesen(const QString& Zeile);

} // namespace rux
