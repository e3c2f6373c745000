#pragma once
// Prize shooting (display mode 3): up to thirty prize competitions for walk-in shooters.
// Each competition has its own definition (named in the prize settings file) and its own
// result file of the current shooter, hp_ergw<i>.dat in the program folder; the next
// shooter starts with fresh files while the previous shooter's are kept once as
// hp_ergw<i>.alt. A partner system (QOR3100 or TAVIMO) can start shooters, book shots and
// start competitions through the range server.
//
// This module holds the process-wide prize state and the operations on it; the three prize
// windows (name keyboard, competition choice, competition buttons) call them and show what
// they leave.
#include <QString>
#include <array>
#include <cstdint>

namespace rux {

// ---- prize state ------------------------------------------------------------------------

// The competition being shot (1 to 30; 0 until the first start), the competitions the
// current shooter has finished and those ticked when the choice was confirmed last.
inline uint8_t PreisWettbewerbNr = 0;
inline int16_t PreisWettbewerbeFertig = 0;
inline uint8_t PreisWettbewerbeGewaehlt = 0;

// Slots 1 to 30 (slot 0 is unused): the result file of the current shooter and the
// previous shooter's copy. Empty until the names are built.
inline std::array<QString, 31> PreisErgebnisDatei;
inline std::array<QString, 31> PreisErgebnisDateiAlt;

// -1 while the next strip print of a shot is to start with the strip header, resp. with a
// rule and the competition name; the strip printer sets them back to 0.
inline int16_t PreisDruckKopfNeu = 0;
inline int16_t PreisDruckWettbewerbNeu = 0;

// -1 when the code lock was opened to end a shooter's prize shooting, 0 when it was
// opened by the competition window's system-operator button.
inline int16_t PreisEndeCodeAbfrage = 0;

// PreisTabelle(i, k): the shot budget of competition i (0 to 30, slot 0 holds none).
// Column 0 the budget in force (-1 none: the competition's own shot count applies; the
// hit processing takes it only when above 0), 1 the shots added by the last command 80,
// 2 the total added by commands 80, 3 the base count taken by the competition button in
// TAVIMO mode. An index outside the table reaches a scratch entry.
struct PreisTabelleTyp {
    static constexpr int Spalten = 4;
    std::array<std::array<int16_t, Spalten>, 31> Wert{};

    PreisTabelleTyp()
    {
        for (auto& zeile : Wert)
            zeile[0] = -1;
    }
    int16_t& operator()(int i, int k)
    {
        if (i >= 0 && i < 31 && k >= 0 && k < Spalten)
            return Wert[static_cast<std::size_t>(i)][static_cast<std::size_t>(k)];
        ausserhalb_ = 0;
        return ausserhalb_;
    }

private:
    static inline int16_t ausserhalb_ = 0;
};
inline PreisTabelleTyp PreisTabelle;

// PreisWettbewerbFreigabe[i], competitions 1 to 30: 1 = the server booked shots; the
// competition window enables that button at its next activation and clears the entry.
inline std::array<uint8_t, 31> PreisWettbewerbFreigabe{};

// The remote start of command 75: field 1 (not empty = the shooter was started by the
// partner system), field 4 (the remote number) and field 5 (the preselection text).
inline QString FernStartKennung;
inline int16_t FernStartNummer = 0;
inline QString FernVorauswahl;
// PreisStartModus[0]: the number of command 78; PreisStartModus[1]: the pass number of
// command 75.
inline std::array<int16_t, 2> PreisStartModus{};

// The two keys of section [Setting] of the prize settings file.
inline uint8_t Preselection = 0;
inline uint8_t RemoteInput = 0;

// A name or caption as a field of a line to the range server: a ";" becomes a blank, so
// the partner still reads the fields.
QString PreisFeldText(const QString& Text);

// ---- operations ---------------------------------------------------------------------------

// Builds both file-name lists for all thirty slots (program folder, hp_ergw<i>.dat/.alt).
void PreisDateiNamenBilden();

// Reads the prize settings file: Preselection, RemoteInput and, for every slot, the name
// on the competition button and the choice box, which of them show and which box is ticked.
void PreisIniLesen();

// Starts over for a new shooter: the previous shooter's files become the backups, every
// named competition button is enabled, the counters and records are cleared and the name
// keyboard shows. The hit lock stays as it is.
void PreisSchiessenNeustart();

// Makes competition i (1 to 30) the one being shot: continues it from its result file, or
// starts it afresh from its definition; hits are accepted afterwards.
void PreisWettbewerbStarten(int16_t i);

// Loads the definition of competition i into AktWettbewerb, selects its target and loads
// its weapon; hides the competition window.
void PreisDefinitionLaden(int16_t i);

// Swaps the current and the previous shooter's result files of every slot, counts the
// finished competitions of the files now current and shows the competition window.
void PreisAlteDatenLaden();

// Applies a preselection text: the digit at position i enables competition button i when
// it is above 0; any other character, a missing one or an empty caption disables it.
void PreisVorauswahlAnwenden(const QString& Vorauswahl);

// Prints the match shots of all competitions of the current shooter on the strip printer,
// each headed with its competition's name (the page printer's is PreisSeitenDrucken).
void PreisStreifenDrucken();
void PreisWettbewerbKopfStreifen();

// Reads the result file of competition slot i into the records; false (and nothing
// changed) when it is missing.
bool PreisErgebnisLesen(int i);

// Lifts the hit lock of an ended shooter (and a plain lock), never the 150-shot limit.
void PreisSperreAufheben();

// Puts the records of this module back to their start values (tests start from them).
void PreisSchiessenZuruecksetzen();

} // namespace rux
