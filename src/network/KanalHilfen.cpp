#include "network/KanalHilfen.h"

#include "config/Diagnose.h"

namespace rux {

void kanal::Log(int Gruppe, const QString& Text)
{
    Diagnose().Eintragen(Gruppe, Text);
}

} // namespace rux
