#pragma once
// The control panel: the borderless strip under the target view with the lane's four
// touch buttons START, ZOOM, DRUCK and Match. Each button is a stretched picture with a
// transparent caption label on top; the caption label takes the mouse.
//
// The panel's only state is what each button shows (its face): picture, caption and
// caption colour. The rest of the lane sets faces through the twelve named face setters
// and the two choosers (KnopfOberFlaechen_Laden, Druck_Knopf_Laden); no face flag is kept.
#include "config/fenster/Fenster.h"
#include "panel/LeistenLayout.h"

#include <QString>
#include <array>
#include <cstdint>
#include <functional>

class QLabel;
class QPixmap;

namespace rux {

class BedienfeldForm : public Form {
    Q_OBJECT
public:
    static constexpr const char* FormName = "Bedienfeld";
    BedienfeldForm();

    // The panel is its own window; kept for the callers that place it.
    Form& Fenster() { return *this; }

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
    Flaeche Gesicht(Knopf k) const;

    // The button layout made at load.
    const KnoepfeLayout& Anordnung() const { return layout_; }

    // Puts the panel back as it was loaded (faces, captions, layout), for a new run.
    void Zuruecksetzen();

protected:
    bool eventFilter(QObject* obj, QEvent* ev) override;

private:
    void Form_Load();
    void KnoepfeAnordnen();
    int SchriftGroesseAnpassen(int ziel);
    void gesichtSetzen(Knopf k, bool aktiv, const QString& caption);
    void beschriftungGedrueckt(Knopf k, Qt::MouseButton taste);

    std::array<QLabel*, 4> bilder_{};
    std::array<QLabel*, 4> beschriftungen_{};
    std::array<QString, 4> bildDatei_{};
    KnoepfeLayout layout_;
};

// A button face picture of the program folder (QName.bmp, QNameAkt.bmp), read once per
// file version; a null picture when it cannot be read.
QPixmap FlaechenBild(const QString& datei);

// The control panel; loaded with its first use.
inline BedienfeldForm& Bedienfeld()
{
    return Fenster::Laden<BedienfeldForm>();
}

// Puts the panel back as loaded when it is loaded (for the tests' one reset).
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
