/*
 * Shows the camera window again between two runs of the message queue, unless CamWin is 0.
 */
#include "programme/fenster/Dialoge.h"

#include "config/Einstellungen.h"
#include "extras/fenster/frmCamera.h"
#include "platform/Paths.h"

namespace rux {

void KameraWiederZeigen()
{
    if (LinienEinstellungen.CamWin == 0)
        return;
    platform::LetQueueRun();
    frmCamera().Show();
    platform::LetQueueRun();
}

} // namespace rux
