#include "shots/MeldungZeigen.h"

#include "config/Hinweis.h"

#include <QCoreApplication>
#include <QEventLoop>

namespace rux {

int MeldungZeigen()
{
    HinweisModul& h = Hinweis();
    const uint64_t nummer = h.HinweisNummer();
    while (h.HinweisMeldung >= 9) {
        if (h.HinweisNummer() != nummer)
            return 0;
        if (!h.IsLoaded()) {
            // The window was unloaded without an answer: nothing can answer any more.
            h.HinweisMeldung = 0;
            return 0;
        }
        h.Show();
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }
    if (h.HinweisNummer() != nummer)
        return 0;
    const int antwort = h.HinweisMeldung;
    h.HinweisMeldung = 0;
    return antwort;
}

} // namespace rux
