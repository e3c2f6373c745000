#pragma once
// The view values of the target view that the records and the scoring share with the
// window: zoom step, visible width, drawing area, the two-target index, the first stage's
// picture and the eight direction buttons' steps and captions.
#include <QString>
#include <array>
#include <cstdint>

namespace rux {

// ---- process-wide view values of the target view ----------------------------------------
inline int16_t ZoomIndex = 0;          // current zoom step, 0 = unzoomed
inline double SichtBreite = 0;         // visible card width in 1/100 mm
inline double SichtBreiteBasis = 0;    // unzoomed visible width
inline double BezugsRingFaktor = 0;    // 225 for ring targets, else from a universal header
inline int16_t FlaecheProzent = 0;     // per cent of the window used for drawing (90)
inline int16_t RandProzent = 0;        // margin per cent (5)
inline uint8_t ScheibeDruckLayout = 0; // 1 = wide shot-table print layout of universal targets
inline int16_t AktScheibenIndex = 0;   // target 0 or 1 of a two-target programme

// Picture of the first stage of a staged hit-zone target (kind 7), set by the target
// selection; the later stages' pictures are named after it ("<name>-<stage>.BMP").
inline QString ZielbildBasisDatei;

// Step of the eight direction buttons and a ninth entry that does not move (index 0 to 8);
// filled by the start-up.
inline std::array<int16_t, 9> PanRichtungX{};
inline std::array<int16_t, 9> PanRichtungY{};

// Captions of the eight direction buttons around the target (0 top left, 1 top middle,
// 2 top right, 3 middle right, 4 bottom right, 5 bottom middle, 6 bottom left, 7 middle
// left). They are data: the direction mark of a shot is the last character of a caption;
// the buttons show them as arrows.
inline const std::array<QString, 8> RichtungBeschriftungen = {
    QStringLiteral("j"), QStringLiteral("h"), QStringLiteral("k"), QStringLiteral("g"),
    QStringLiteral("m"), QStringLiteral("i"), QStringLiteral("l"), QStringLiteral("f")};

} // namespace rux
