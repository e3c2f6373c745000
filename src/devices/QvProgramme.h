#pragma once
// Turning-target programmes: the record, the lane's programme list and its editor copy,
// the programme file <lang>_KX90PC.ini in the program folder, and the choice of the
// current programme when the controller loads.
//
// The file:
//   [Main]         Anzahl, ProgrammIndex (list position of the selected programme, 0 for
//                  the first), Delay (seconds the scoring window stays open after the turn)
//   [Programm<n>]  Bezeichnung, PauseZeit, SchiessZeit, Wiederholungen, Betrieb,
//                  Veraenderbar, ManuellerStart
// Real numbers are written and read with the station's decimal separator; whole numbers
// are the leading number of their text, rounded half to even.
#include <QString>
#include <QStringList>
#include <array>
#include <cstdint>
#include <optional>

namespace rux {

struct QvProgramm {
    QString Bezeichnung;
    double PauseZeit = 0;        // seconds turned away before and after each visible phase
    double SchiessZeit = 0;      // seconds facing the shooter in each visible phase
    int16_t Wiederholungen = 0;  // visible phases
    uint8_t Betrieb = 0;         // 0 single mode, 1 joint mode
    bool Veraenderbar = false;   // the editor may change this programme
    uint8_t ManuellerStart = 0;  // 0 one press starts the run, 1 two presses

    bool operator==(const QvProgramm&) const = default;
};

// Programme n of the file is element n; element 0 is never filled from the file.
inline constexpr int QvProgrammeMax = 100;
inline std::array<QvProgramm, QvProgrammeMax> QvProgramme;
inline std::array<QvProgramm, QvProgrammeMax> QvProgrammeKopie;  // the editor's working copy
inline int16_t QvProgrammAnzahl = 0;
// After reading: the list position of the selected programme; the editor makes it the
// programme number (position + 1) and writes it back minus 1.
inline int16_t ProgrammIndex = 0;
// Seconds the scoring window stays open after the target has turned away.
inline double Delay = 0;
// The longest delay a programme may set: an hour. Beyond it the scoring window's end and
// the delay timer would no longer be whole numbers of ticks and milliseconds.
inline constexpr double DelayHoechstens = 3600;
// Whether a delay read from a programme file or a programme line is one to take: a number
// from 0 to DelayHoechstens.
inline bool DelayZulaessig(double d)
{
    return d >= 0 && d <= DelayHoechstens;
}
// The delay as the turn uses it: within 0 to DelayHoechstens whatever was set.
inline double DelayBegrenzt(double d)
{
    return d > 0 ? (d < DelayHoechstens ? d : DelayHoechstens) : 0.0;
}

// The current programme. Its times, repetitions and modes also go by their own names.
inline QvProgramm AktQvProgramm;
inline double& AktPauseZeit = AktQvProgramm.PauseZeit;
inline double& AktSchiessZeit = AktQvProgramm.SchiessZeit;
inline int16_t& Wiederholungen = AktQvProgramm.Wiederholungen;
inline uint8_t& Betrieb = AktQvProgramm.Betrieb;
inline bool& Veraenderbar = AktQvProgramm.Veraenderbar;

// The built-in programme "Duell": 7 s away, 3 s facing, 5 times, single mode.
QvProgramm EingebautesProgramm();

// The programme file of the lane's language (found without regard to case; the path of the
// upper-case name when there is none).
QString QvProgrammDatei();

// Reads the programme file Datei into QvProgramme, QvProgrammeKopie, QvProgrammAnzahl,
// ProgrammIndex and Delay. nullopt when the file does not exist (nothing changes);
// otherwise the names of the programmes 1 to 99 read, for the editor's list. A value that
// does not convert leaves the field as it was, and so does a Delay beyond its range
// (logged).
std::optional<QStringList> QvProgrammeLesen(const QString& Datei);

// Writes QvProgrammAnzahl, ProgrammIndex - 1, Delay and programmes 1 to 99 into the
// programme file Datei, leaving every other line as it was. A missing file is not created.
// False when nothing was written.
bool QvProgrammeSchreiben(const QString& Datei);

// The choice when the controller window loads: the built-in programme and a Delay of 0.2,
// on a master or stand-alone lane the programme file, then element ProgrammIndex + 1 in
// every role (an empty programme when it was never filled).
void AktQvProgrammWaehlen();

// Puts the records of this module back to their start values (tests start from them).
void QvProgrammeZuruecksetzen();

} // namespace rux
