// Code pages: any bytes decode and any text encodes; after one round through a code page a
// text goes through it again unchanged; a double-byte character never ends a section name.
#include "fuzz/Fuzz.h"

#include "platform/CodePage.h"

namespace ruxfuzz {

int CodeSeiten(const uint8_t* daten, size_t groesse)
{
    if (groesse < 1)
        return 0;
    const QString codeSeite = CodeSeiteAus(daten[0]);
    const QByteArray bytes(reinterpret_cast<const char*>(daten) + 1, qsizetype(groesse - 1));

    const QString text = rux::platform::FromCodePage(bytes, codeSeite);
    const QByteArray einmal = rux::platform::ToCodePage(text, codeSeite);
    const QString wieder = rux::platform::FromCodePage(einmal, codeSeite);
    Pruefen(rux::platform::ToCodePage(wieder, codeSeite) == einmal, "a decoded text encodes the same way twice");

    // The same bytes as UTF-16 text (unpaired surrogates included) into the code page.
    const QString roh(reinterpret_cast<const QChar*>(bytes.constData()), bytes.size() / 2);
    const QByteArray kodiert = rux::platform::ToCodePage(roh, codeSeite);
    (void)rux::platform::FromCodePage(kodiert, codeSeite);

    // Walking a valid text by characters: a lead byte is never the last byte.
    const QByteArray gueltig = rux::platform::ToCodePage(wieder, codeSeite);
    for (qsizetype i = 0; i < gueltig.size(); ++i)
        if (rux::platform::IsLeadByte(gueltig.at(i), codeSeite)) {
            Pruefen(i + 1 < gueltig.size(), "an encoded text never ends in a lead byte");
            ++i;
        }
    return 0;
}

} // namespace ruxfuzz
