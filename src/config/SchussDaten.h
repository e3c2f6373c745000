#pragma once
// The shot record of one shooter's target in one mode (sighting or match), its five
// process-wide instances, the hit hand-over fields and the positions that are marks.
//
// Numeric fields are Single (float) because the stored result files print them with the
// Single text rules; the scoring arithmetic works in whole tenths (see Ringwert.h, Serien.h)
// and writes back to these fields only for storage and text.
#include <QString>
#include <array>
#include <cstdint>

namespace rux {

// The ten values one shot has in a record, taken out and put back together, so a step that
// moves shots between places (sorting, a hit dropped at the card limit) copies every field.
struct SchussPlatz {
    float SchussNr, Ringwert, X_Pos, Y_Pos, R_Pos, Phi_Pos, RelativeZeit;
    QString Lage, Kennung, Uhrzeit;
};

class SchussDaten {
public:
    // 150 shots (indices 0..149) plus the mean slot; element 150 is only ever the mean of a
    // full record.
    static constexpr int Elemente = 151;
    static constexpr int MaxSchuesse = 150;
    static constexpr int MaxIndex = MaxSchuesse - 1;

    using SingleFeld = std::array<float, Elemente>;
    using TextFeld = std::array<QString, Elemente>;

    float Index = -1;          // newest shot, from 0; -1 = no shot
    float Reserve1 = 0;        // travels with the record in the result data file
    float Anzahl = 0;          // number of shots = Index + 1
    float Summe = 0;           // total shown on the results panel
    float Summe1 = 0;          // total of the shots tagged for the first target
    float Summe2 = 0;          // total of the shots tagged for the second target
    float SummeAlle = 0;       // total of all counted shots
    SingleFeld SchussNr{};     // element i holds i + 1
    SingleFeld Ringwert{};     // value of shot i; element Anzahl holds the mean value
    TextFeld Lage;             // direction letter, "R", or "-", "+", ",", "¬"
    TextFeld Kennung;          // "^"/"Å" first target, "_"/"Æ" second target, else empty
    SingleFeld X_Pos{};        // corrected X in 1/100 mm; element Anzahl holds the mean X
    SingleFeld Y_Pos{};        // corrected Y (upwards); element Anzahl holds the mean Y
    SingleFeld R_Pos{};        // distance from the centre in 1/100 mm, two decimals
    SingleFeld Phi_Pos{};      // angle in degrees 0..360, counter-clockwise from +X
    float XEingabe = 0;        // hand-over X of the hit being processed
    float YEingabe = 0;        // hand-over Y of the hit being processed
    float MarkSchuss = 0;      // index of the marked shot
    SingleFeld SerienNr{};     // element s holds s + 1
    SingleFeld SerienSumme{};  // total of series s
    float SerienIndex = 0;     // newest series, from 0
    float MarkSerie = 0;       // index of the marked series
    QString StartDatum;        // date the shooting time started
    QString StartUhrzeit;      // time of day the shooting time started
    float StartTimer = 0;      // seconds since midnight at the start of the shooting time
    float SyncBasis = 0;       // seconds since midnight when the synchronisation clock started
    int32_t FensterStart = 0;  // tick (55 ms) at which the turning target's scoring window opens
    int32_t FensterEnde = 0;   // tick at which it closes
    int32_t TrefferTick = -1;  // hand-over tick; -1 = none
    QString TrefferUhrzeit;    // hand-over time-of-day text
    float TrefferZeit = 0;     // hand-over time in s; -1 = no time, 0 = take the current time
    TextFeld Uhrzeit;          // time-of-day text of shot i
    SingleFeld RelativeZeit{}; // shot time of shot i in s; -1 = no time
    float StreukreisRadius = 0;
    float StreukreisX = 0;
    float StreukreisY = 0;
    float MittelRingwert = 0;  // mean value, one decimal
    float MittelX = 0;         // mean X, whole number
    float MittelY = 0;         // mean Y, whole number
    int16_t ImFenster = 0;     // -1 = last timed turning-target hit was inside its window

    // ---- capacity guards -------------------------------------------------------------

    // Index as a whole number, held to the shots the arrays can hold: a negative or
    // non-numeric Index reads as -1 (empty), one beyond 149 (a damaged record) as 149, so
    // no reader ever takes the mean slot or memory past the arrays for a shot.
    int LetzterIndex() const
    {
        if (!(Index >= 0.0f))
            return -1;
        if (Index > static_cast<float>(MaxIndex))
            return MaxIndex;
        return static_cast<int>(Index);
    }
    // Number of valid shots (0..150), derived from Index so a damaged Anzahl cannot widen it.
    int SchussAnzahl() const { return LetzterIndex() + 1; }
    bool Leer() const { return LetzterIndex() < 0; }
    bool Voll() const { return LetzterIndex() >= MaxIndex; }

    // Takes the next slot for a new shot: Index + 1, Anzahl = Index + 1. Refuses (false, the
    // record unchanged) when 150 shots are stored, whatever the hit lock says, so element 150
    // stays the mean slot and nothing is written past the arrays.
    bool NaechsterSchuss()
    {
        if (Voll())
            return false;
        const int i = LetzterIndex() + 1;
        Index = static_cast<float>(i);
        Anzahl = static_cast<float>(i + 1);
        return true;
    }

    // True for an index that names a stored shot (0..Index).
    bool GueltigerSchuss(int i) const { return i >= 0 && i <= LetzterIndex(); }
    // True for any element index of the arrays (0..150).
    static bool GueltigesElement(int i) { return i >= 0 && i < Elemente; }

    // Guarded reads of the newest shot: an empty record (Index -1) gives the neutral value.
    float LetzterRingwert() const { return Leer() ? 0.0f : Ringwert[LetzterIndex()]; }
    float LetztesX() const { return Leer() ? 0.0f : X_Pos[LetzterIndex()]; }
    float LetztesY() const { return Leer() ? 0.0f : Y_Pos[LetzterIndex()]; }
    QString LetzteLage() const { return Leer() ? QString() : Lage[LetzterIndex()]; }
    QString LetzteKennung() const { return Leer() ? QString() : Kennung[LetzterIndex()]; }
    QString LetzteUhrzeit() const { return Leer() ? QString() : Uhrzeit[LetzterIndex()]; }
    float LetzteRelativeZeit() const { return Leer() ? -1.0f : RelativeZeit[LetzterIndex()]; }

    // The ten values of element i (a valid element, 0..150).
    SchussPlatz Platz(int i) const
    {
        return {SchussNr[i], Ringwert[i], X_Pos[i], Y_Pos[i], R_Pos[i], Phi_Pos[i], RelativeZeit[i],
                Lage[i],     Kennung[i],  Uhrzeit[i]};
    }
    void PlatzSetzen(int i, const SchussPlatz& p)
    {
        SchussNr[i] = p.SchussNr;
        Ringwert[i] = p.Ringwert;
        X_Pos[i] = p.X_Pos;
        Y_Pos[i] = p.Y_Pos;
        R_Pos[i] = p.R_Pos;
        Phi_Pos[i] = p.Phi_Pos;
        RelativeZeit[i] = p.RelativeZeit;
        Lage[i] = p.Lage;
        Kennung[i] = p.Kennung;
        Uhrzeit[i] = p.Uhrzeit;
    }

    // Reset of a new target or a new shooter: only Index and Anzahl, every other field keeps
    // its content (the saved copies also set SerienIndex = 0: KopieZuruecksetzen).
    void Leeren()
    {
        Index = -1;
        Anzahl = 0;
    }
};

// ---- the five records ----------------------------------------------------------------
inline SchussDaten AktDaten;    // current shots of the current mode
inline SchussDaten ProbeDaten;  // saved copy of the sighting shots
inline SchussDaten MatchDaten;  // saved copy of the match shots
inline SchussDaten ProbeDaten2; // spare, reset with the copies and given the start time
inline SchussDaten MatchDaten2; // spare, reset with the copies and given the start time

// ---- companions (not copied with the record) -------------------------------------------
// 1 = shot i of AktDaten counts in best-shots scoring; the results panel marks it "X".
inline std::array<uint8_t, SchussDaten::Elemente> Gewertet{};
// Projected result of the current record (mean value times 40, whole number), for the
// server report "2 ".
inline QString Hochrechnung;

// ---- positions that are marks rather than hits -------------------------------------------
// No value: 99990000 / 10^NachKommaStellen in both coordinates (99990000, 9999000, 999900,
// 99990 for 0..3 decimals), compared as Single.
float KeinWertMarke(int NachKommaStellen);
// True when both hand-over coordinates carry the no-value mark of that many decimals.
bool IstKeinWert(float X, float Y, int NachKommaStellen);
// Series filler: XEingabe = YEingabe = -99990 with TrefferZeit = -1.
inline constexpr float SerienFuellerMarke = -99990.0f;
// Scoring-key filler: XEingabe = YEingabe = -99999.
inline constexpr float TastenFuellerMarke = -99999.0f;
// Marker shot: corrected X_Pos = Y_Pos = -9999999.
inline constexpr float MarkerMarke = -9999999.0f;

// Resets of the copies: Index -1, Anzahl 0 and SerienIndex 0.
inline void KopieZuruecksetzen(SchussDaten& d)
{
    d.Leeren();
    d.SerienIndex = 0;
}

// Puts the records of this module back to their start values (tests start from them).
void SchussDatenZuruecksetzen();

} // namespace rux
