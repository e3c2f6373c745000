/*
 * Passes the channels' log lines to the diagnosis and their warnings to the notice window.
 */
#include "network/KanalHilfen.h"

#include "config/Diagnose.h"
#include "config/Hinweis.h"

namespace rux {

void kanal::Log(int Gruppe, const QString& Text)
{
    Diagnose().Eintragen(Gruppe, Text);
}

void kanal::Warnung(const QString& Text, const QString& Titel)
{
    Hinweis().HinweisFenster(Text, 1, Titel, 1, 0);
}

} // namespace rux
