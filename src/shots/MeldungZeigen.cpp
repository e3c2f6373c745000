#include "shots/MeldungZeigen.h"

#include "config/Hinweis.h"
#include "platform/Paths.h"
#include "shots/SchussVerarbeiten.h"

#include <QCoreApplication>
#include <QEventLoop>

#include <optional>

namespace rux {

int MeldungZeigen()
{
    HinweisModul& h = Hinweis();
    const uint64_t nummer = h.HinweisNummer();
    // Inside a running hit the wait is one of its queue runs: a hit that arrives from a
    // timer, the link or the network meanwhile comes from outside and is held back until
    // the running hit has ended, then processed once. Outside a hit this marks nothing.
    std::optional<SchussWarteschlangenLauf> lauf;
    if (h.HinweisMeldung >= 9)
        lauf.emplace();
    while (h.HinweisMeldung >= 9) {
        if (h.HinweisNummer() != nummer)
            return 0;
        if (!h.IsLoaded()) {
            // The window was unloaded without an answer: nothing can answer any more.
            h.HinweisMeldung = 0;
            return 0;
        }
        h.Show();
        const platform::QueueRunScope warten;
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }
    if (h.HinweisNummer() != nummer)
        return 0;
    const int antwort = h.HinweisMeldung;
    h.HinweisMeldung = 0;
    return antwort;
}

} // namespace rux
