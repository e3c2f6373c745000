#pragma once
// The panel's modules ask for their windows when one is wanted before it was loaded (a
// Show or Freigeben ahead of the start-up step that loads it): this answers them. Called
// once where the lane starts; later calls change nothing.
namespace rux {

void PanelFensterVerbinden();

} // namespace rux
