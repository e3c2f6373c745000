#pragma once
// Announcements of the current definitions and the shooter to the result displays and the
// range server. Placeholder until the network link is built: each call is recorded by its
// name, in order, so a caller can check what it announced.
#include <QString>
#include <QStringList>

namespace rux {

inline QStringList MeldenAufrufe;

// Writes the current competition / weapon / target as a file into the display-server
// folder and queues its announcement (codes 48, 49, 47).
inline void AktWettbewerbMelden() { MeldenAufrufe << QStringLiteral("AktWettbewerbMelden"); }
inline void AktWaffeMelden() { MeldenAufrufe << QStringLiteral("AktWaffeMelden"); }
inline void AktScheibeMelden() { MeldenAufrufe << QStringLiteral("AktScheibeMelden"); }
// Announces the shooter's name to the displays (code 4).
inline void SchuetzeMelden() { MeldenAufrufe << QStringLiteral("SchuetzeMelden"); }

} // namespace rux
