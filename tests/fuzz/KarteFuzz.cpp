// The chip card's memory: any bytes behind the maker tag are read when the card goes in,
// decoded into the card's INI text and acted on; then the card comes out again. The text
// codec on its own: what is encoded decodes to a text of the same lines.
#include "fuzz/Fuzz.h"
#include "fuzz/Umgebung.h"

#include "support/KartenTreiberFake.h"

#include "config/Einstellungen.h"
#include "extras/KartenDaten.h"
#include "extras/fenster/frmKartenLeser.h"
#include "platform/CodePage.h"
#include "platform/KartenLeser.h"

namespace ruxfuzz {

int Karte(const uint8_t* daten, size_t groesse)
{
    if (groesse < 1)
        return 0;
    rux::platform::SetCodePage(CodeSeiteAus(daten[0]));
    const QByteArray speicher(reinterpret_cast<const char*>(daten) + 1, qsizetype(groesse - 1));

    // The codec alone: a decoded text encodes to two digits per character at most.
    const QString text = rux::KartenTextDekodieren(QString::fromLatin1(speicher));
    const QString wieder = rux::KartenTextKodieren(text);
    Pruefen(wieder.size() <= 2 * text.size(), "every character encodes to at most two digits");
    (void)rux::HexWert(QString::fromLatin1(speicher.left(64)));

    // The card in the reader.
    BahnUmgebung umgebung;
    ruxtest::KartenTreiberFake treiber;
    rux::platform::KartenTreiberEinsetzen(&treiber);
    rux::LinienEinstellungen.KartenLeser = 1;
    rux::frmKartenLeserFenster& k = rux::frmKartenLeser();
    k.KLAbfrage();
    treiber.KarteMit(speicher);
    k.KLAbfrage();
    k.KLAbfrage();
    treiber.KarteDrin = false;
    k.KLAbfrage();
    rux::KartenLeserEntladen();
    rux::platform::KartenTreiberEinsetzen(nullptr);
    return 0;
}

} // namespace ruxfuzz
