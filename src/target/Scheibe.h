#pragma once
// Target view. Placeholder until the target view is built: carries the names and call
// forms the other subsystems use, without a window.
#include <QString>
#include <QStringList>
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

// Captions of the eight direction buttons around the target, in the arrow font
// "Wingdings 3" (0 top left, 1 top middle, 2 top right, 3 middle right, 4 bottom right,
// 5 bottom middle, 6 bottom left, 7 middle left). They are data: the direction mark of a
// shot is the last character of a caption, so the window captions its buttons from here.
inline const std::array<QString, 8> RichtungBeschriftungen = {
    QStringLiteral("j"), QStringLiteral("h"), QStringLiteral("k"), QStringLiteral("g"),
    QStringLiteral("m"), QStringLiteral("i"), QStringLiteral("l"), QStringLiteral("f")};

class ScheibeForm {
public:
    // One direction button; the window's button offers the same Caption.
    struct RichtungKnopf {
        QString Caption;
    };

    ScheibeForm()
    {
        for (int i = 0; i < 8; ++i)
            richtung_[i].Caption = RichtungBeschriftungen[i];
    }

    // Scheibe.Richtung(0..7); an index outside 0..7 reaches a scratch button.
    RichtungKnopf& Richtung(int i) { return (i >= 0 && i < 8) ? richtung_[i] : ausserhalb_; }

    // The hidden lists of a universal target, one pair each, indexed by AktScheibenIndex:
    // header, drawing objects, scoring zones and zoom levels, each entry a text of the file.
    std::array<QStringList, 2> lbxScheibe;
    std::array<QStringList, 2> lbxObjekte;
    std::array<QStringList, 2> lbxAuswertung;
    std::array<QStringList, 2> lbxZoomLevels;

    // -1 makes the next redraw reload the target picture.
    int mZielbildNeuLaden = 0;

    // Redraws the whole target view with the hits of AktDaten. Placeholder: counts the calls.
    void Scheiben_Aufbau() { ++Scheiben_AufbauAufrufe; }
    int Scheiben_AufbauAufrufe = 0;

    // Resets the view to the unzoomed card and lays out the direction buttons.
    // Placeholder: counts the calls.
    void KnoepfeBerrechnen() { ++KnoepfeBerrechnenAufrufe; }
    int KnoepfeBerrechnenAufrufe = 0;

    // Selects the target of the programme (for universal kinds: reads file1 and file2 into
    // the lists). Placeholder: records the arguments.
    void ScheibenSelection(const QString& Datei1, const QString& Datei2, int32_t Art)
    {
        LetzteSelection = {Datei1, Datei2, Art};
        ++ScheibenSelectionAufrufe;
    }
    struct SelectionAufruf {
        QString Datei1, Datei2;
        int32_t Art = 0;
    };
    SelectionAufruf LetzteSelection;
    int ScheibenSelectionAufrufe = 0;

private:
    std::array<RichtungKnopf, 8> richtung_;
    RichtungKnopf ausserhalb_;
};

// The target window; created on first use, as the form is loaded when first named.
inline ScheibeForm& Scheibe()
{
    static ScheibeForm f;
    return f;
}

} // namespace rux
