#pragma once
// The command table of the range server: every code the dispatcher NetzBefehlAusfuehren
// (network/NetzwerkAbfrage.h) knows, with the routine that runs it.
//
// A command first converts its whole payload (locale numbers through vb::CDbl with the
// regional separator, its ";" fields, file names through platform::SafeJoin in the working
// result-server folder); only then does it act. A payload that does not convert changes
// nothing: the command is refused.
#include <QString>
#include <span>

namespace rux {

// Which group of commands a code belongs to.
enum class NetzBefehlArt {
    Definition,   // definitions, display settings, programme
    Linie,        // lane control: sighting and match, new target, shot values, countdown, end
    Schuetze,     // shooter, competition state, reports
    Anzeige,      // displays, printing and lane devices
    Preis,        // prize shooting
    Leer,         // accepted, no action (83)
};

struct NetzBefehl {
    int Code;
    NetzBefehlArt Art;
    const char* Name;
    // Runs the command on the whole message text; throws NetzBefehlAbgelehnt before it
    // changes anything when the payload does not convert.
    void (*Ausfuehren)(const QString& Text);
};

// A payload the command cannot take; what() says what failed.
struct NetzBefehlAbgelehnt {
    QString Grund;
};

// When set, the dispatcher hands the entry it chose and the message to it instead of
// running the command (tests of the dispatch alone).
inline void (*NetzBefehlErsatz)(const NetzBefehl& Befehl, const QString& Text) = nullptr;

// One random test hit when ZufallsTreffer is 1; otherwise the setting becomes 0 and the
// random-hit timer stops (server command 68, the partner's command 6).
void ZufallstrefferAufAnforderung();

// A target or weapon file of the older format made the lane's own: the serial link goes
// down while it is read and comes up again with it; a new target is redrawn with the lane
// windows, its band feed and sighting or match; the displays are told. The file is the
// caller's safe path (server commands 17 and 19, the barcode scanner).
void ScheibeAltUebernehmen(const QString& pfad);
void WaffeAltUebernehmen(const QString& pfad);
// The values the competition's programme derives: at least one position, the total shot
// count of all positions, the first position.
void ProgrammWerteAbleiten();

// The table, in ascending order of the codes (01 to 28, 30 to 87, 98, 99).
std::span<const NetzBefehl> NetzBefehlTabelle();
// The entry of a code; nullptr for an undefined code (29, 88 to 97, 0, negative ...).
const NetzBefehl* NetzBefehlSuchen(int Code);

} // namespace rux
