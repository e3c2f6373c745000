#pragma once
// Target view. Placeholder until the target view is built: carries the names and call
// forms the other subsystems use, without a window.
#include <QString>
#include <QStringList>
#include <QWidget>
#include <array>
#include <cstdint>
#include <optional>
#include <vector>

namespace rux {

class Form;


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
// the zoomed view moves by the entry times one fifth of the visible width. Filled by the
// start-up.
inline std::array<int16_t, 9> PanRichtungX{};
inline std::array<int16_t, 9> PanRichtungY{};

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

    // ---- window, scale, picture layers and universal lists ------------------------------

    // The target window itself (named "Scheibe"), loaded with its first use; the lane
    // layout moves and sizes it.
    Form& Fenster();

    // The screen-capture control: one whole capture of the target window (the start-up
    // triggers it once and uses no result). Placeholder: counts the calls.
    void Capture() { ++CaptureAufrufe; }
    int CaptureAufrufe = 0;

    // The drawing scale: one scale unit is 1/100 mm of the card whatever the window's size.
    double ScaleWidth = 0;
    double ScaleHeight = 0;

    // Places the statistics strip for the window size. Placeholder: counts the calls.
    void StatistikFensterBerechnen() { ++StatistikFensterBerechnenAufrufe; }
    int StatistikFensterBerechnenAufrufe = 0;

    // Picture layers of hit-zone targets, shown or hidden through their visibility.
    struct BildEbene {
        bool Visible = false;
    };
    BildEbene Zielbild, ZielBild_Darstellung, Hitzone;
    // Statistics strip of the turning-target programme (none until the view has one).
    QWidget* picStatistikZeit = nullptr;

    // Shows (1) the hit-zone target with its hits. Placeholder: records the calls.
    void TrefferZonenScheibe_darstellen(int16_t Zeigen)
    {
        ++TrefferZonenScheibe_darstellenAufrufe;
        LetztesTrefferZonenZeigen = Zeigen;
    }
    int TrefferZonenScheibe_darstellenAufrufe = 0;
    int16_t LetztesTrefferZonenZeigen = 0;

    // ---- scoring of hit-zone and universal targets ---------------------------------------

    // Zone value (0 to 12) of the hit at the stored shot's corrected position X, Y
    // (1/100 mm) on the zone map of a hit-zone picture target (kinds 1, 2, 6, 7), the
    // shot's index Index; lets the message queue run. Returns false when the hit cannot be
    // scored. Placeholder: records the call and answers HitDetectionWert (nullopt: the hit
    // cannot be scored).
    bool HitDetection(float& X, float& Y, int16_t Index, int16_t& Ergebnis)
    {
        AuswertungAufrufe.push_back({X, Y, Index, 0.0});
        if (!HitDetectionWert)
            return false;
        Ergebnis = *HitDetectionWert;
        return true;
    }
    std::optional<int16_t> HitDetectionWert = int16_t(0);

    // Value of the hit at X, Y on the universal target of AktScheibenIndex (kinds 2000,
    // 2100, 3000, 3100) with the scoring radius Radius. Returns false when the hit cannot be
    // scored. Placeholder: records the call and answers UniversalWert (nullopt: cannot).
    bool UniversalTarget_Auswerten(float& X, float& Y, double Radius, float& Ergebnis)
    {
        AuswertungAufrufe.push_back({X, Y, -1, Radius});
        if (!UniversalWert)
            return false;
        Ergebnis = *UniversalWert;
        return true;
    }
    std::optional<float> UniversalWert = 0.0f;

    struct AuswertungAufruf {
        float X = 0;
        float Y = 0;
        int16_t Index = -1;   // -1 for the universal target
        double Radius = 0;
    };
    std::vector<AuswertungAufruf> AuswertungAufrufe;

    // Loads the picture of AktScheibe.HinterGrundBildDatei and its zone map from the
    // folder given. Placeholder: records the calls with the folder.
    void TrefferZonenScheibe_Laden(const QString& Ordner)
    {
        ++TrefferZonenScheibe_LadenAufrufe;
        LetzterTrefferZonenOrdner = Ordner;
    }
    int TrefferZonenScheibe_LadenAufrufe = 0;
    QString LetzterTrefferZonenOrdner;

    // Applies the zoom step ZoomIndex to the picture of a hit-zone target.
    // Placeholder: counts the calls.
    void ZielbildZoomen() { ++ZielbildZoomenAufrufe; }
    int ZielbildZoomenAufrufe = 0;

    // Makes the lists of target pTargetIndex the active ones and applies their header.
    // Placeholder: records the calls.
    void SetUniversalTargetLbxScheibe(int16_t pTargetIndex, int16_t pScheibeZeigen)
    {
        ++SetUniversalTargetLbxScheibeAufrufe;
        LetztesSetUniversal = {pTargetIndex, pScheibeZeigen};
    }
    struct SetUniversalAufruf {
        int16_t pTargetIndex = 0;
        int16_t pScheibeZeigen = 0;
    };
    SetUniversalAufruf LetztesSetUniversal;
    int SetUniversalTargetLbxScheibeAufrufe = 0;

    // Draws the universal target of AktScheibenIndex. Placeholder: counts the calls.
    void UniversalTarget_darstellen(bool) { ++UniversalTarget_darstellenAufrufe; }
    int UniversalTarget_darstellenAufrufe = 0;

    // Zoom line pIndex of lbxZoomLevels of the active target ("A;x;y;range 1;range 2;
    // text;zoom"): centre, activation range, half the visible width (1/100 mm; for the
    // inch kinds 3000 and 3100 multiplied by 0.254), caption and rule code. A line beyond
    // the list or one that does not begin with "A" leaves the outputs unchanged.
    void UniversalTarget_ZoomLesen(int pIndex, double& pXPos, double& pYPos, double& pActRange,
                                   double& pDisRange, QString& pText, int16_t& pISSFZoom) const;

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

// Puts the records of this module back to their start values (tests start from them).
void ScheibeZuruecksetzen();

} // namespace rux
