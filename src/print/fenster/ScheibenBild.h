#pragma once
// The target card on the page printer: the target view redrawn in its print look, taken
// as a picture and painted at the print position and scale of the settings (DruckXPos,
// DruckYPos, DruckZoom in 1/144 of natural size).
namespace rux {

// Paints the target picture and ends the document: ring and universal targets 10 mm,
// hit-zone pictures 25 mm below DruckYPos. With printing off it opens the print menu.
void ScheibenBildDrucken();

// Hit-zone picture targets (kinds 2 and 7): one page with the picture 5 mm below
// DruckYPos, the title lines and the shot table of the match record.
void ScheibeMitProtokollDrucken();

} // namespace rux
