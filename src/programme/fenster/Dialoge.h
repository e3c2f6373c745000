#pragma once
// What the small dialogs of the main menu share when they close.
namespace rux {

// A dialog that covered the camera window brings it back: when CamWin is not 0, the
// message queue runs, the camera window is shown again and the queue runs once more.
void KameraWiederZeigen();

} // namespace rux
