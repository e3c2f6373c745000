// Core part of the address take-over (see AdressVergabe.h).
#include "hitlink/AdressVergabe.h"

#include "config/Einstellungen.h"
#include "platform/Paths.h"
#include "platform/vb.h"

namespace rux {

bool SerialLink::AddrOK_Knopf()
{
    const auto wert = vb::CByte(vb::Val(txtAddress));
    if (!wert || *wert == 0 || *wert > 63)
        return false;
    EinheitWaehlen(*wert);
    lblVAddress = txtAddress;
    LinienEinstellungen.Zieladresse = *wert;
    EinstellungenSpeichern();
    platform::LetQueueRun();
    return true;
}

} // namespace rux
