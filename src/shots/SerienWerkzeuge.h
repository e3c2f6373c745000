#pragma once
// Small operations around the shot record that feed the hit processing with artificial
// hits or rework the record: series and scoring-key fillers, random test hits, the
// re-ordering of the newest series by shot time, and the taking over of stored records.
namespace rux {

// One series filler: TrefferZeit -1, XEingabe = YEingabe = -99990, SchussUebergeben.
void SerieLeerSchuss();
// One scoring-key filler: XEingabe = YEingabe = -99999, SchussUebergeben.
void WertungsTasteLeerSchuss();
// Fills the current record with series fillers up to GestarteteSerien x Serienlaenge
// shots; the master of a turning-target group in single operation then resets the
// slaves' series.
void SerieAuffuellen();
// One random test hit, X and Y each uniform in [-2000, 2001) (1/100 mm), then
// SchussUebergeben. The generator is seeded once.
void ZufallstrefferErzeugen();
// Re-orders the shots of the newest series ascending by shot time (value, mark,
// position, polar form and times move; shot numbers, tags and sums stay), then refreshes
// the panel. Works from a snapshot of the series.
void SerieNachZeitSortieren();
// Takes the stored records over into the lane after stored results were read.
void SerieLaden();

} // namespace rux
