#pragma once
// The control panel: the borderless strip under the target view with the lane's four
// touch buttons START, ZOOM, DRUCK and Match.
//
// Bedienfeld() is the panel's module and lives for the whole run. Its only state is what
// each button shows (its face): picture, caption and caption colour, and the button layout
// made at load. The rest of the lane sets faces through the twelve named face setters and
// the two choosers (KnopfOberFlaechen_Laden, Druck_Knopf_Laden); no face flag is kept. The
// window (BedienfeldFenster) shows each face as the module reports it and hands the presses
// on its caption labels to BeschriftungGedrueckt.
#include "panel/LeistenLayout.h"
#include "panel/PanelModul.h"

#include <QString>
#include <array>
#include <cstdint>

class QPixmap;

namespace rux {

class BedienfeldForm : public PanelModul {
    Q_OBJECT
public:
    BedienfeldForm();

    // Height / width of a button picture in the panel's own units; the turning-target
    // controller gives its own Match button these proportions.
    double KnopfSeitenRelation = 0;

    // ---- faces -----------------------------------------------------------------------
    void Druck_Knopf_Laden();        // DRUCK face from the print settings
    void KnopfOberFlaechen_Laden();  // all four faces for the current target kind
    void Match_Knopf_Deaktiviert();
    void KST_Knopf();
    void dZORM_Knopf();
    void KX90PC_Knopf();
    void Match_Knopf();
    void Probe_Knopf();
    void Zoom_Knopf();
    void Start_Knopf();
    void Druck_Knopf();
    void Neue_Scheibe_Knopf();
    void DruckMenue_Knopf();
    void Druck_Knopf_Deaktiviert();

    // ---- actions ---------------------------------------------------------------------
    void StartKnopfDruecken();
    void ZoomKnopfdruecken();
    void DruckKnopfDruecken();
    // The sighting/match key: by the target kind it switches (asking first when the lane
    // is set to ask), opens the device window, or only refreshes the Match face.
    void MatchKnopfDruecken();

    // ---- what a button shows ---------------------------------------------------------
    enum Knopf { Start = 0, Zoom = 1, Druck = 2, Match = 3 };
    struct Flaeche {
        QString Bild;      // the picture file shown, empty when none
        QString Caption;
        uint32_t Farbe = 0xFF;  // caption colour, window colour number
    };
    Flaeche Gesicht(Knopf k) const { return gesicht_[k]; }

    // A press of button k's caption label with the mouse button taste (right and middle
    // belong to the mouse convention; START hides the camera for any button first).
    void BeschriftungGedrueckt(Knopf k, Qt::MouseButton taste);

    // The button layout made at load, for the panel's width (twips).
    const KnoepfeLayout& Anordnung() const { return layout_; }
    double Breite() const { return breite_; }

    // Puts the panel back as it was loaded (faces, captions, layout), for a new run.
    void Zuruecksetzen();

signals:
    // Button k shows a new face; bildNeu when its picture was read anew (a picture that
    // cannot be read leaves the one there).
    void GesichtGeaendert(int k, bool bildNeu);
    // The buttons were laid out anew.
    void Angeordnet();
    // Zuruecksetzen: the faces as at load, pictures gone, the design size.
    void Zurueckgesetzt();

    // The windows the buttons open, close or stop (answered where the windows are built):
    // the prize shooting's window shown or hidden, the manual target
    // lift loaded and shown, the dZORM panel shown (loaded when needed), the camera window
    // hidden, the barcode scanner's reading stopped.
    void PreisSchiessenZeigen();
    void PreisSchiessenVerbergen();
    void KSTZeigen();
    void DZORMZeigen();
    void KameraVerbergen();
    void BarcodeScannerStoppen();

public:
    // The load steps (layout for the work area, faces from the settings): the module runs
    // them when it is made, its window again when it loads.
    void Form_Load();

private:
    void KnoepfeAnordnen();
    void gesichtSetzen(Knopf k, bool aktiv, const QString& caption);

    std::array<Flaeche, 4> gesicht_{};
    KnoepfeLayout layout_;
    double breite_ = 7215;
};

// A button face picture of the program folder (QName.bmp, QNameAkt.bmp), read once per
// file version; a null picture when it cannot be read.
QPixmap FlaechenBild(const QString& datei);

// The control panel's module; made with its first use.
BedienfeldForm& Bedienfeld();

// Puts the panel back as loaded (for the tests' one reset).
void BedienfeldZuruecksetzen();

// The ZOOM, DRUCK and Match actions as their callers (key dispatcher, hit processing)
// reach them. The callers' tests put a fake here; while one is set, the panel hands these
// three actions to it instead of acting.
struct BedienfeldAktionen {
    virtual ~BedienfeldAktionen() = default;
    virtual void Zoom() = 0;
    virtual void Druck() = 0;
    virtual void Match() = 0;
};
inline BedienfeldAktionen* BedienfeldAktionenErsatz = nullptr;

} // namespace rux
