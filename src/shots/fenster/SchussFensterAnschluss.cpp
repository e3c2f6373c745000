#include "shots/fenster/SchussFensterAnschluss.h"

#include "hitlink/BahnLink.h"
#include "hitlink/fenster/frmMain.h"

namespace rux {

void SchussFensterAnschliessen()
{
    // Still created on first use, as before: naming the link opens no port.
    LinkZugriff = []() -> SerialLink* { return &frmMain(); };
    QObject::connect(&LinkMelder(), &BahnLinkMelder::LadenAngefordert, [] { frmMain().Load(); });
    QObject::connect(&LinkMelder(), &BahnLinkMelder::EntladenAngefordert, [] { frmMain().Unload(); });
}

} // namespace rux
