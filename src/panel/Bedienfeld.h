#pragma once
// Control panel. Placeholder until the control panel is built: carries the key actions
// other parts call, which report their calls (config/Platzhalter.h).
#include "config/Platzhalter.h"

#include <QString>
#include <cstdint>

namespace rux {

class Form;

class BedienfeldForm {
public:
    // ZOOM: next zoom level (or picture zoom step), then the target view is redrawn.
    void ZoomKnopfdruecken() { PlatzhalterGerufen("Bedienfeld.ZoomKnopfdruecken"); }
    // DRUCK: the print action or the print menu, by the printer settings.
    void DruckKnopfDruecken() { PlatzhalterGerufen("Bedienfeld.DruckKnopfDruecken"); }
    // MATCH: the sighting/match action of the current target kind.
    void MatchKnopfDruecken() { PlatzhalterGerufen("Bedienfeld.MatchKnopfDruecken"); }

    // ---- window and the faces of the Match button -------------------------------------

    // The control panel window itself (named "Bedienfeld"), loaded with its first use;
    // the lane layout moves and sizes it.
    Form& Fenster();

    // The Match button: its picture (a file of the program folder), caption and text
    // colour, and the face last given to it ("Match_Knopf", "Probe_Knopf", ...).
    struct MatchKnopfZustand {
        QString Gesicht;
        QString Bild;
        QString Caption;
        uint32_t ForeColor = 0;
    };
    MatchKnopfZustand MenueKnopf_Match;

    // The faces: picture "QNameAkt.bmp" (the inactive face "QName.bmp"), the caption and
    // the text colour FarbCode(BedienfeldFarbe).
    void Match_Knopf();              // match face, caption "Match"
    void Probe_Knopf();              // sighting face, caption "Probe"
    void Match_Knopf_Deaktiviert();  // inactive face, empty caption
    void KST_Knopf();                // manual target lift, caption "KST"
    void dZORM_Knopf();              // double target-control unit, caption "dZORM"
    void KX90PC_Knopf();             // turning-target controller, caption "KX90PC"

    // Loads the faces of all four buttons for the current target kind.
    // Placeholder.
    void KnopfOberFlaechen_Laden() { PlatzhalterGerufen("Bedienfeld.KnopfOberFlaechen_Laden"); }

private:
    void gesichtSetzen(const char* gesicht, const char* bild, const QString& caption);
};

// The control panel; created on first use.
inline BedienfeldForm& Bedienfeld()
{
    static BedienfeldForm f;
    return f;
}

} // namespace rux
