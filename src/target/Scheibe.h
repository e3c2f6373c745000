#pragma once
// Target view: the square view on which the selected target is drawn with its hits, its
// margin with the eight arrow buttons, the margin captions and the coordinate readout of
// the selected shot, and the redraw dispatcher Scheiben_Aufbau that every part of the lane
// calls when the target must be drawn again. This module draws into the view's image; the
// window (target/fenster/ScheibeFenster.h) shows it and follows the module's signals.
//
// The view's scale is set by MassstabSetzen: 0 to SichtBreite in both directions, one
// unit 1/100 mm on the target. A target point (x, y), y upwards, lies at the view point
// (ZentrumX + x, ZentrumY - y). Controls are laid out in scale units and keep their place
// on the screen when the scale changes later.
#include "target/Ansicht.h"
#include "target/Zeichnung.h"

#include <QImage>
#include <QObject>
#include <QRect>
#include <QString>
#include <QStringList>
#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

namespace rux {

class ScheibeForm;

// A control of the target view as the module keeps it: its place in window pixels and
// whether it shows. The window's control follows every change (Geaendert).
class ScheibenElement : public QObject {
    Q_OBJECT
public:
    explicit ScheibenElement(ScheibeForm& Modul);

    QRect geometry() const { return geometrie_; }
    QPoint pos() const { return geometrie_.topLeft(); }
    QSize size() const { return geometrie_.size(); }
    int x() const { return geometrie_.x(); }
    int y() const { return geometrie_.y(); }
    int width() const { return geometrie_.width(); }
    int height() const { return geometrie_.height(); }
    void setGeometry(const QRect& r);
    void setGeometry(int x, int y, int w, int h) { setGeometry(QRect(x, y, w, h)); }

    bool isHidden() const { return verborgen_; }
    void setVisible(bool sichtbar);
    void show() { setVisible(true); }
    void hide() { setVisible(false); }

signals:
    // Place, visibility or content changed: the window shows it as it now is.
    void Geaendert();

protected:
    ScheibeForm& modul_;

private:
    QRect geometrie_;
    bool verborgen_ = true;
};

// A picture box of the view: its persistent drawing, shown as it is.
class BildBox : public ScheibenElement {
    Q_OBJECT
public:
    using ScheibenElement::ScheibenElement;
    Zeichnung Bild;
    // Brings the drawing to the box's size (a new size starts an empty drawing) and sets
    // its scale to the box's size in twips.
    void GroesseAngleichen();
    // Shows what has been drawn.
    void Refresh() { emit Geaendert(); }
};

// The image control that shows a picture stretched to its own size; a left press or click
// on it shows the current zoom step again (ZoomStufeAuffrischen).
class BildFeld : public ScheibenElement {
    Q_OBJECT
public:
    using ScheibenElement::ScheibenElement;
    void SetPicture(const QImage& Bild);
    const QImage& Picture() const { return bild_; }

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

// The target view's module: the lists and pictures of the current target, the scoring on
// them and the drawing of the view into its persistent image. The window (its arrow
// buttons, picture boxes, painting and mouse) follows its signals and keeps its size and
// resolution current here.
class ScheibeForm : public QObject {
    Q_OBJECT
public:
    static constexpr const char* FormName = "Scheibe";
    ScheibeForm();
    ~ScheibeForm() override;

    // One arrow button: Caption is the letter it stands for (data, see above); the window
    // shows the letter as an arrow.
    class RichtungKnopf : public ScheibenElement {
    public:
        using ScheibenElement::ScheibenElement;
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
    BildFeld* ZielBild_Darstellung = nullptr; // the cropped picture, stretched into the field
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
    // The ring target of kind Art (0, 3, 4, 5) redrawn in layers: on a redraw that only
    // adds hits, the target and the older hits are not drawn again.
    void EbenenZeichnen(int Art);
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

    // ---- the window's place and resolution, kept current by the window ----------------
    // Size of the window in pixels (a window not yet placed has 640 x 480) and its logical
    // dots per inch.
    int width() const { return geometrie_.width(); }
    int height() const { return geometrie_.height(); }
    QSize size() const { return geometrie_.size(); }
    QRect geometry() const { return geometrie_; }
    int logicalDpiX() const { return dpiX_; }
    int logicalDpiY() const { return dpiY_; }
    // Moves and sizes the window (the layout, a test).
    void GeometrieSetzen(const QRect& r);
    void resize(int w, int h) { GeometrieSetzen(QRect(geometrie_.topLeft(), QSize(w, h))); }
    // What the window reports after its size or screen changed.
    void FensterGemeldet(const QRect& Geometrie, int DpiX, int DpiY);
    // Shows, hides and enables the window; a window not yet there is loaded first.
    void Zeigen();
    void Verbergen();
    void Freigeben(bool An);
    // The image has changed: the window paints it again.
    void Auffrischen() { emit BildGeaendert(); }
    // The window paints the image now, not on the next turn of the event loop.
    void SofortMalen() { emit SofortMalenAngefordert(); }

    // The window's controls as the module keeps them, in their order from bottom to top.
    std::vector<const ScheibenElement*> Elemente() const;

    // Shows the current zoom step again, with the hits drawn since.
    void ZoomStufeAuffrischen();

    // The zone setting of the last picture load before any load (the setting is 0 or 1).
    static constexpr uint8_t KeineTrefferZoneGeladen = 0xFF;
    // Place and size of the coordinate readout as the view is made (3000 x 600 twips); the
    // margin layout moves it later.
    static QRect KoordinatenAnfang();

    // Undoes the pan at the same zoom step and redraws (a press on the window outside its
    // controls).
    void PanZuruecksetzen();

    // Places the statistics strip above the bottom row of arrow buttons, between the
    // corner buttons (one and a half buttons high when two text lines need it).
    void StatistikFensterBerechnen();
    // Draws the statistics strip of the turning-target programme from the shot record.
    void StatistikOSPBerechnen();
    // Computes the dispersion circle of the current shots into the record and draws it.
    void StreukreisZeichnen();

    // Position of a control read back in the current scale.
    double LeftVon(const ScheibenElement& w) const;
    double TopVon(const ScheibenElement& w) const;
    double WidthVon(const ScheibenElement& w) const;
    double HeightVon(const ScheibenElement& w) const;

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

signals:
    // The window's image changed: paint it again.
    void BildGeaendert();
    void SofortMalenAngefordert();
    // The window is to be loaded (answered at start-up where the windows are built).
    void LadenAngefordert();
    // The window is to take this place, to show or hide, to take input or not.
    void GeometrieAngefordert(const QRect& Geometrie);
    void ZeigenAngefordert(bool Sichtbar);
    void FreigabeAngefordert(bool An);
    // The companion windows of the target kinds 1 and 6 (answered where the windows are
    // built): the manual target lift or the dZORM panel loaded, shown and hidden again as
    // the target selection leaves them; the lift's target lowered and a dZORM side's target
    // lowered or turned away after a hit (each loads its window when needed).
    void KSTVerborgenLaden();
    void DZORMVerborgenLaden();
    void KSTScheibeRunter();
    void DZORMScheibeRunter(int16_t Seite);
    void DZORMScheibeWeg(int16_t Seite);

private:
    // Brings the drawing to the window's pixel size.
    void bildAngleichen();
    // Places a control at a rectangle given in scale units.
    void platzieren(ScheibenElement& w, double Links, double Oben, double Breite, double Hoehe);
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

    // The background of a universal target from the crop window as it stands.
    void universalHintergrundSetzen();
    // What a universal target draws over its objects: hits, group circle, frame, margin.
    void universalTrefferUndRahmen();
    // Fits the display into the target field by the proportions w x h.
    void darstellungEinpassen(double w, double h);
    // The folder the pictures are reloaded from.
    QString zielbildOrdner() const;

    QRect geometrie_{0, 0, 640, 480};
    int dpiX_ = 96;
    int dpiY_ = 96;
    std::array<RichtungKnopf*, 8> richtung_{};
    // Draws the markers into the working picture, which it holds only while it draws.
    Zeichnung zielbildMaler_;

    RichtungKnopf* ausserhalb_ = nullptr;
    QImage capture_;
    double captureBreite_ = 0;
    double captureHoehe_ = 0;
    bool ringNummernPassen_ = true;
};

// The target view's module, made with its first use and kept for the whole run.
ScheibeForm& Scheibe();

// The fill colour of the dZORM panel's mirror on side Seite (0 left, 1 right) as the zone
// scoring reads it (the panel loaded when needed); 0 while no window side answers.
inline std::function<uint32_t(int16_t Seite)> DZORMSpiegelFarbe;

// The largest target picture or zone map the lane takes: a side of at most 4096 pixels and
// at most 8 million pixels (a camera picture of 8 megapixels, 32 MB as the working picture).
constexpr int ZielbildMaxSeite = 4096;
constexpr qint64 ZielbildMaxPixel = 8LL * 1024 * 1024;
bool ZielbildGroesseZulaessig(QSize Groesse);

// Reads a picture file within the bound above. The header alone sets a picture's size: a
// file of a few dozen bytes may claim millions of pixels, and the reader fills what the
// file lacks. A picture beyond the bound is refused by its header before it is read (zuGross,
// with the size the header gave), and a reader that cannot tell the size beforehand stops
// at the same bound. With InhaltEntscheidet the format is taken from the file's bytes, not
// its name. An unreadable file gives an empty picture and the reader's reason.
struct BegrenztesBild {
    QImage bild;
    bool zuGross = false;
    QSize angegeben;
    QString fehler;
};
BegrenztesBild BildBegrenztLesen(const QString& Pfad, bool InhaltEntscheidet = false);

// Reads a picture file of the folder by its bare name (found without regard to case). A
// name that is not a bare name, a missing or unreadable file, or a picture larger than the
// bound above (by its header, before any pixel is read) gives an empty picture and a
// diagnosis line.
QImage ZielbildDateiLesen(const QString& Ordner, const QString& Name);

// Puts the records of this module back to their start values (tests start from them).
void ScheibeZuruecksetzen();

// Forgets the layers of the universal target's objects and its backgrounds kept for the
// next redraws: the next drawing scales the background and draws every object.
void UniversalObjektEbeneVergessen();

} // namespace rux
