#pragma once
// Target view: the borderless square window "Scheibe" on which the selected target is
// drawn with its hits, its margin with the eight arrow buttons, the margin captions and
// the coordinate readout of the selected shot, and the redraw dispatcher Scheiben_Aufbau
// that every part of the lane calls when the target must be drawn again.
//
// The window's scale is set by MassstabSetzen: 0 to SichtBreite in both directions, one
// unit 1/100 mm on the target. A target point (x, y), y upwards, lies at the window point
// (ZentrumX + x, ZentrumY - y). Controls are laid out in scale units and keep their place
// on the screen when the scale changes later.
#include "config/Fenster.h"
#include "target/Zeichnung.h"

#include <QImage>
#include <QPushButton>
#include <QString>
#include <QStringList>
#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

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

// A picture box of a window: its persistent drawing, shown as it is.
class BildBox : public QWidget {
public:
    explicit BildBox(QWidget* parent);
    Zeichnung Bild;
    // Brings the drawing to the box's size (a new size starts an empty drawing) and sets
    // its scale to the box's size in twips.
    void GroesseAngleichen();
    // Shows what has been drawn.
    void Refresh() { update(); }

protected:
    void paintEvent(QPaintEvent* event) override;
    // A press on the box stays with it: the readout and the strip are controls, and only a
    // press outside the controls undoes the pan (right and middle go to the lane windows'
    // mouse convention before the box sees them).
    void mousePressEvent(QMouseEvent* event) override;
};

// The image control that shows a picture stretched to its own size. A left press and a
// click call their handlers (the lane's mouse convention takes right and middle).
class BildAnzeige : public QWidget {
public:
    explicit BildAnzeige(QWidget* parent);
    void SetPicture(const QImage& Bild);
    const QImage& Picture() const { return bild_; }
    std::function<void()> BeiMausDruck;
    std::function<void()> BeiKlick;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    QImage bild_;
};

// A picture that is kept, never shown: the working pictures of the picture targets and
// the crop buffer. Its scale maps the whole picture.
struct BildAblage {
    QImage Picture;
    double ScaleWidth = 0;
    double ScaleHeight = 0;
    bool Visible = false;  // kept for the callers; a store shows nothing
};

class ScheibeForm : public Form {
public:
    static constexpr const char* FormName = "Scheibe";
    ScheibeForm();
    ~ScheibeForm() override;

    // One arrow button: Caption is the letter it stands for (data, see above); it shows
    // the letter as an arrow.
    class RichtungKnopf : public QPushButton {
    public:
        explicit RichtungKnopf(QWidget* parent = nullptr);
        QString Caption;
    };

    // Scheibe.Richtung(0..7); an index outside 0..7 reaches a scratch button.
    RichtungKnopf& Richtung(int i) { return (i >= 0 && i < 8) ? *richtung_[i] : *ausserhalb_; }
    const RichtungKnopf& Richtung(int i) const { return (i >= 0 && i < 8) ? *richtung_[i] : *ausserhalb_; }

    // The hidden lists of a universal target, one pair each, indexed by AktScheibenIndex:
    // header, drawing objects, scoring zones and zoom levels, each entry a line of the file.
    std::array<QStringList, 2> lbxScheibe;
    std::array<QStringList, 2> lbxObjekte;
    std::array<QStringList, 2> lbxAuswertung;
    std::array<QStringList, 2> lbxZoomLevels;

    // Print mode: the drawing uses its print colours while it is true.
    bool Ausdruck = false;
    // Zoom window of a picture target, in the units of Zielbild.
    double ZoomTop = 0, ZoomLeft = 0, ZoomWidth = 0, ZoomHeight = 0;
    // -1 makes the next redraw reload the target picture.
    int mZielbildNeuLaden = 0;
    // TrefferZone as the pictures were last reloaded with.
    uint8_t TrefferZoneGeladen = 0;

    // The window's persistent drawing and its scale (set by MassstabSetzen).
    Zeichnung Bild;
    double& ScaleWidth = Bild.ScaleWidth;
    double& ScaleHeight = Bild.ScaleHeight;

    // ---- controls ---------------------------------------------------------------------
    BildBox* pbxKoordinaten = nullptr;    // coordinate readout of the selected shot
    BildBox* picStatistikZeit = nullptr;  // statistics strip of the turning-target programme
    BildAnzeige* ZielBild_Darstellung = nullptr; // the cropped picture, stretched into the field
    BildAblage Zielbild, Hitzone, Zielbild1, Zielbild2, Hardcopy;

    // ---- operations -------------------------------------------------------------------

    // Redraws the whole view by the target kind, then the margin captions and the readout.
    void Scheiben_Aufbau();
    // Coordinate readout of the selected shot in pbxKoordinaten.
    void KoordinatenAusgabe();
    // Captions in the margin beside the arrow buttons.
    void Rand_Beschriftung();
    // Copies the window (X, Y, B, h) of Zielbild, in its units, into Hardcopy.
    void Hardcopy_CaptureClientRegion(double X, double Y, double B, double h);
    // Resets the view to the unzoomed card (the automatic zoom then picks the step and
    // redraws) and lays out the arrow buttons and the readout box.
    void KnoepfeBerrechnen();

    // Ring target with its hits, dispersion circle and margin mask.
    void RingScheibeZeichnen();
    // Sighting mark in the top right corner of the target field (while sighting).
    void ProbeEckeZeichnen();
    // Margin mask and frame of the target field.
    void RahmenZeichnen();
    // Hits of AktDaten; ISSF 1 shows them at the positions of their decimal values.
    void TrefferZeichnen(const uint8_t& ISSF);
    // Display position of shot i at the distance of its decimal value (mark radius R).
    void ISSFPositionBerechnen(double& x, double& y, int i, double R);

    // The screen-capture control: the whole window, or a rectangle of it in scale units.
    // The last picture is kept with its size in 1/100 mm.
    void Capture();
    void Capture(double Links, double Oben, double Breite, double Hoehe);
    const QImage& CaptureBild() const { return capture_; }
    double CaptureBreite() const { return captureBreite_; }  // 1/100 mm
    double CaptureHoehe() const { return captureHoehe_; }    // 1/100 mm
    // Drops the pixels of the last picture (its size stays): for a capture nobody reads.
    void CaptureFreigeben() { capture_ = QImage(); }

    // The target window itself, for the layout.
    Form& Fenster() { return *this; }

    // Places the statistics strip above the bottom row of arrow buttons, between the
    // corner buttons (one and a half buttons high when two text lines need it).
    void StatistikFensterBerechnen();
    // Draws the statistics strip of the turning-target programme from the shot record.
    void StatistikOSPBerechnen();
    // Computes the dispersion circle of the current shots into the record and draws it.
    void StreukreisZeichnen();

    // Position of a control read back in the current scale.
    double LeftVon(const QWidget& w) const;
    double TopVon(const QWidget& w) const;
    double WidthVon(const QWidget& w) const;
    double HeightVon(const QWidget& w) const;

    // ---- picture targets (kinds 1, 2, 6, 7) --------------------------------------------

    // Makes the target of the file pDatei (kind pScheibenArt) the lane's current target:
    // reads it, shows or hides the picture stores, loads the companion window of the kind
    // and sets the Match button. For universal kinds it reads pDatei and, when given,
    // pDatei2 into the two sets of lists.
    void ScheibenSelection(const QString& pDatei, const QString& pDatei2, int32_t pScheibenArt);

    // Loads the target picture of AktScheibe.HinterGrundBildDatei from the folder pPfad
    // ("HZ_" picture while TrefferZone is on) and its zone map from the program folder,
    // fits the picture into the target field and resets the zoom window to the whole card.
    // A picture that cannot be loaded leaves its store empty and is logged; an empty name
    // changes nothing.
    void TrefferZonenScheibe_Laden(const QString& pPfad);

    // Shows the picture with its hits; pMode 1 (or a pending reload, or a changed
    // TrefferZone) loads the pictures again first.
    void TrefferZonenScheibe_darstellen(int16_t pMode);

    // Burns the markers of the shots 0 to N into the working picture (N once more on top,
    // in the newest-hit colours) and shows the current zoom step again.
    void TrefferAufZielbildZeichnen(int N);

    // Zone value of the hit X, Y (1/100 mm from the target centre) on the zone map, and the
    // effects of a hit on the lane devices of kinds 1 and 6; then redraws the markers.
    // Returns false, scoring nothing, when no zone map is loaded.
    bool HitDetection(float& X, float& Y, int16_t TrefferNummer, int16_t& Ergebnis);

    // Next zoom step of the picture: crop, display.
    void ZielbildZoomen();
    // Moves the zoom window a fifth of its size the way arrow button pVektorIndex points.
    void ZielbildRuecken(int16_t pVektorIndex);
    // Zoom level L from the range server: the next offered level after L - 1, the level's
    // flag forced on meanwhile. L must be a whole number (halves to even) from 0 to 25;
    // anything else is refused (false) and changes nothing.
    bool ExternalZoom(double& ZoomStufe);
    // Saves the displayed picture as "Bild<lane>.bmp" in the working result-server folder
    // (24-bit Windows bitmap, replaced whole). A failure is logged and returned.
    bool ZielbildSpeichern();

    // Action of the left button on arrow button Index: pan the picture or the drawing.
    void Richtung_MouseDown(int Index);

    // The window's own picture: the background of a universal target, shown under the
    // drawing and by every clear; a target selection removes it.
    QImage& Picture = Bild.Picture;

    // ---- universal targets (kinds 2000, 2100, 3000, 3100) --------------------------------
    // The lists of the active target are those of AktScheibenIndex (0 or 1).

    // Applies the header lines of the active target to AktScheibe: name, kind, card size,
    // hit offsets, print layout and the background picture, which goes to the store of
    // target pTargetIndex (Zielbild1 or Zielbild2). Then the view is reset to the card
    // width; with pScheibeZeigen 1 the automatic zoom picks the step and redraws, and the
    // arrow buttons are laid out. An S line without its height, an L value that is no whole
    // byte and a picture that cannot be loaded are logged; the picture's store is emptied.
    void SetUniversalTargetLbxScheibe(int16_t pTargetIndex, int16_t pScheibeZeigen);

    // Draws the active universal target: its background (Index 0 to 7, the arrow button
    // that has just panned the view, moves it with the pan; any other value fits it to the
    // zoom), the object lines, the hits, the dispersion circle, the frame and the margin
    // captions. Without object lines nothing at all is drawn.
    void UniversalTarget_darstellen(int16_t Index);

    // The window's background picture for the current zoom, or after a pan: the crop of
    // Zielbild fitted into the target field on the back colour. A crop that cannot be
    // computed leaves the old background.
    void UniversalTargetBackgroundZoomen();
    void UniversalTargetBackgroundRuecken();

    // Value of the hit at pXTreffer, pYTreffer (1/100 mm, corrected) with the scoring radius
    // pWertungsRadius on the zones of the active target; 0 without zones. A scoring-key
    // filler scores 0 with the position text "¬" and no zone test. Nothing (logged) when
    // a zone line cannot score it.
    std::optional<double> UniversalTarget_Auswerten(float& pXTreffer, float& pYTreffer, double pWertungsRadius);

    // Zoom line pIndex of the active target ("A;x;y;actRange;disRange;text;class"): centre
    // and half side of the activation square and half the visible width (1/100 mm; the inch
    // kinds 3000 and 3100 are converted), the level's text, its class and the kind letter
    // "A". A line beyond the list or one that does not begin with "A" leaves every output
    // unchanged; a field that a short line lacks leaves its own output unchanged.
    void UniversalTarget_ZoomLesen(int pIndex, double& pXPos, double& pYPos, double& pActRange,
                                   double& pDisRange, QString& pText, double& pISSFZoom, QString& pMode) const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    // Brings the drawing to the window's pixel size.
    void bildAngleichen();
    // Places a control at a rectangle given in scale units.
    void platzieren(QWidget& w, double Links, double Oben, double Breite, double Hoehe);
    // Prints a number centred (0.45 of its width left of x, half its height above y).
    void zahlDrucken(const QString& Text, double x, double y);
    // Prints number n at the four number positions of ring radius r.
    void ringNummernDrucken(int n, double r, double Ringbreite, double Winkel);
    // Enlargement disc of a hit (k = 3 for the hits of the view, 5 for the newest and the
    // selected hit), with the outline colour B and the fill colour F already set.
    void vergroesserung(double sx, double sy, double E, double k);
    // Dot in the result colour of shot i.
    void ergebnisPunkt(int i, double sx, double sy, double R);
    // Calibre mark over a hit drawn smaller than the calibre.
    void kaliberMarke(double sx, double sy);
    // A cross of half-length a.
    void kreuz(double sx, double sy, double a);
    // Display position of shot i by the ISSF flag.
    void trefferPosition(const uint8_t& ISSF, int i, double R, double& x, double& y);

    // Shows the current zoom step again, with the hits drawn since.
    void ZoomStufeAuffrischen();
    // The background of a universal target from the crop window as it stands.
    void universalHintergrundSetzen();
    // What a universal target draws over its objects: hits, group circle, frame, margin.
    void universalTrefferUndRahmen();
    // Fits the display into the target field by the proportions w x h.
    void darstellungEinpassen(double w, double h);
    // The folder the pictures are reloaded from.
    QString zielbildOrdner() const;

    std::array<RichtungKnopf*, 8> richtung_{};
    // Draws the markers into the working picture, which it holds only while it draws.
    Zeichnung zielbildMaler_;

    RichtungKnopf* ausserhalb_ = nullptr;
    QImage capture_;
    double captureBreite_ = 0;
    double captureHoehe_ = 0;
    bool ringNummernPassen_ = true;
};

// The target window; loaded with its first use and kept until it is unloaded.
inline ScheibeForm& Scheibe()
{
    return Fenster::Laden<ScheibeForm>();
}

// The largest target picture or zone map the lane takes: a side of at most 4096 pixels and
// at most 8 million pixels (a camera picture of 8 megapixels, 32 MB as the working picture).
constexpr int ZielbildMaxSeite = 4096;
constexpr qint64 ZielbildMaxPixel = 8LL * 1024 * 1024;
bool ZielbildGroesseZulaessig(QSize Groesse);

// Reads a picture file of the folder by its bare name (found without regard to case). A
// name that is not a bare name, a missing or unreadable file, or a picture larger than the
// bound above (by its header, before any pixel is read) gives an empty picture and a
// diagnosis line.
QImage ZielbildDateiLesen(const QString& Ordner, const QString& Name);

// Puts the records of this module back to their start values (tests start from them).
void ScheibeZuruecksetzen();

// Forgets the layer of the universal target's objects kept for the next redraw: the next
// drawing draws every object.
void UniversalObjektEbeneVergessen();

} // namespace rux
