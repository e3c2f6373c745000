#pragma once
// Turning-target controller. Placeholder until the controller is built: carries the names
// the lane control reads, without a window.
#include "config/Platzhalter.h"

#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>

namespace rux {

// Values of the current turning-target programme (seconds).
inline double AktPauseZeit = 0;   // the target stays turned away
inline double AktSchiessZeit = 0; // the target stays visible
inline double Delay = 0;          // the scoring window stays open after the target turns away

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

    // Tells the slaves of the group to reset their series.
    void SerieNullen2Slaves() { PlatzhalterGerufen("KX90PC.SerieNullen2Slaves"); }

    // Messages of the group master to its slaves: the operation (single or joint, by
    // Betrieb), unlock, single operation, and "reload the four working definitions from
    // the group folder". Placeholders: each records its name in SlavesNachrichten, in
    // order; Data2Slaves also runs Data2SlavesBeobachter when one is set (a test looks at
    // the group folder at that moment).
    void Betrieb2Slaves() { SlavesNachrichten << QStringLiteral("Betrieb2Slaves"); }
    void Entsperren2Slaves() { SlavesNachrichten << QStringLiteral("Entsperren2Slaves"); }
    void Einzel2Slaves() { SlavesNachrichten << QStringLiteral("Einzel2Slaves"); }
    void Data2Slaves()
    {
        SlavesNachrichten << QStringLiteral("Data2Slaves");
        if (Data2SlavesBeobachter)
            Data2SlavesBeobachter();
    }
    QStringList SlavesNachrichten;
    std::function<void()> Data2SlavesBeobachter;

    // Shows the controller window. Placeholder: records it.
    void Show() { Sichtbar = true; }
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

// Operation of the current turning-target programme: 0 single, 1 joint.
inline uint8_t Betrieb = 0;

// The controller window; created on first use.
inline KX90PCForm& KX90PC()
{
    static KX90PCForm f;
    return f;
}

// Puts the records of this module back to their start values (tests start from them).
inline void KX90PCZuruecksetzen()
{
    AktPauseZeit = 0;
    AktSchiessZeit = 0;
    Delay = 0;
    Betrieb = 0;
    KX90PC().SlavesNachrichten.clear();
    KX90PC().Data2SlavesBeobachter = nullptr;
}

} // namespace rux
