#pragma once
// Turning-target controller. Placeholder until the controller window is built: carries the
// names the lane control reads and queues the group master's lines, without a window.
#include "devices/QvProgramme.h"

#include <QString>
#include <cstdint>

namespace rux {

class KX90PCForm {
public:
    // Phases the running programme has executed; 0 before the first.
    int32_t AusgefuehrteWiederholungen = 0;
    // True while a scoring window opened by the scoring key runs (set by the key
    // dispatcher and the group commands, read by the controller's countdown).
    bool PositionWertungsTaste = false;

    // The face of the controller's own Match button ("Match_Knopf_Remote",
    // "Match_Knopf_Remote_Probe", "Match_Knopf_Remote_Deaktiviert"). Placeholder: records
    // the face last given.
    void Match_Knopf_Remote() { Knopf_Match_Remote_Gesicht = "Match_Knopf_Remote"; }
    void Match_Knopf_Remote_Probe() { Knopf_Match_Remote_Gesicht = "Match_Knopf_Remote_Probe"; }
    void Match_Knopf_Remote_Deaktiviert() { Knopf_Match_Remote_Gesicht = "Match_Knopf_Remote_Deaktiviert"; }
    const char* Knopf_Match_Remote_Gesicht = "";

    // Lines of a group master to the other lanes of its group (ErsteLinie to LetzteLinie),
    // each appended to the lane's queue DutyList(10 + n); the queues of the whole range are
    // created on the way. The own lane gets no line.
    void Einzel2Slaves();       // "7  Einzelner Betrieb"
    void Gemeinsam2Slaves();    // "8  Gemeinsamer Betrieb"
    void Betrieb2Slaves();      // 7 or 8 by Betrieb (0 or 1), nothing for another value
    void Data2Slaves();         // "0  NOP", then "1  HD,HS,HK,HW laden"
    void Program2Slaves();      // the programme line of the current programme
    void Entsperren2Slaves();   // "2  Slaves entsperren"
    void Match2Slaves();        // "3  Match"
    void Probe2Slaves();        // "4  Probe"
    void Bandvorschub2Slaves(); // "5  Bandvorschub"; the own lane in the range advances its band
    void SerieNullen2Slaves();  // "6  " and GestarteteSerien - 1

    // Shows the controller window. Placeholder: records it.
    void Show() { Sichtbar = true; }
    // Makes the controller window visible (which loads it) or hides it.
    void SetVisible(bool v)
    {
        if (v)
            Geladen = true;
        Sichtbar = v;
    }
    void Hide() { Sichtbar = false; }
    bool Sichtbar = false;

    // Loads (creates) and unloads the controller window. Placeholder: records the state.
    void Load() { Geladen = true; }
    void Unload()
    {
        Geladen = false;
        Sichtbar = false;
    }
    bool Geladen = false;
};

// The controller window; created on first use.
inline KX90PCForm& KX90PC()
{
    static KX90PCForm f;
    return f;
}

// Puts the records of this module back to their start values (tests start from them).
inline void KX90PCZuruecksetzen()
{
    QvProgrammeZuruecksetzen();
}

} // namespace rux
