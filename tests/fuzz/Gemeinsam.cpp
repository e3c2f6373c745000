/*
 * Gives the harnesses their property check and the code-page list, whose order and length decide
 * which page an input byte selects.
 */
#include "fuzz/Fuzz.h"

#include "platform/CodePage.h"

#include <cstdio>
#include <cstdlib>

namespace ruxfuzz {

void Pruefen(bool gilt, const char* was)
{
    if (gilt)
        return;
    if (Fehlschlag) {
        Fehlschlag(was);
        // If the handler returns, the harness runs on past the failed property.
        return;
    }
    std::fprintf(stderr, "fuzz: property failed: %s\n", was);
    std::abort();
}

const QStringList& CodeSeitenListe()
{
    static const QStringList liste = [] {
        QStringList l;
        for (int zeichensatz : {0, 128, 129, 134, 136, 161, 162, 163, 177, 178, 186, 204, 222, 238}) {
            const QString name = rux::platform::CodePageOfCharset(zeichensatz);
            // The first name always goes in, so the remainder in CodeSeiteAus never divides by
            // zero.
            if (!l.contains(name))
                l << name;
        }
        return l;
    }();
    return liste;
}

} // namespace ruxfuzz
