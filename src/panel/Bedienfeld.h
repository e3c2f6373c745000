#pragma once
// Control panel. Placeholder until the control panel is built: carries the key actions
// other parts call and counts the calls.
namespace rux {

class BedienfeldForm {
public:
    // ZOOM: next zoom level (or picture zoom step), then the target view is redrawn.
    void ZoomKnopfdruecken() { ++ZoomAufrufe; }
    // DRUCK: the print action or the print menu, by the printer settings.
    void DruckKnopfDruecken() { ++DruckAufrufe; }
    // MATCH: the sighting/match action of the current target kind.
    void MatchKnopfDruecken() { ++MatchAufrufe; }

    int ZoomAufrufe = 0;
    int DruckAufrufe = 0;
    int MatchAufrufe = 0;
};

// The control panel; created on first use.
inline BedienfeldForm& Bedienfeld()
{
    static BedienfeldForm f;
    return f;
}

} // namespace rux
