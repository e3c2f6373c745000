/*
 * Replaces umlauts or direction letters by printer codes or digits, with Code choosing the table
 * by mode. DruckTextWandeln returns the result as text, while DruckBytes puts the codes in as raw
 * bytes and encodes the stretches between them with ToAnsi.
 */
#include "print/DruckText.h"

#include "platform/CodePage.h"

namespace rux {

namespace {

struct Eintrag {
    char16_t zeichen;
    unsigned char code;
};

constexpr Eintrag Umlaute[] = {
    {u'Ä', 142}, {u'ä', 132}, {u'Ö', 153}, {u'ö', 148}, {u'Ü', 154}, {u'ü', 129},
};
constexpr Eintrag Pfeile[] = {
    {u'R', 197}, {u'g', 180}, {u'k', 191}, {u'h', 194}, {u'j', 218},
    {u'f', 195}, {u'l', 192}, {u'i', 193}, {u'm', 217},
};
constexpr Eintrag Ziffern[] = {
    {u'R', '0'}, {u'g', '1'}, {u'k', '2'}, {u'h', '3'}, {u'j', '4'},
    {u'f', '5'}, {u'l', '6'}, {u'i', '7'}, {u'm', '8'},
};

// The code of the character in the table of the mode; 0 when it is kept.
unsigned char Code(QChar c, int mode)
{
    auto suchen = [c](const auto& tabelle) -> unsigned char {
        for (const Eintrag& e : tabelle)
            if (c.unicode() == e.zeichen)
                return e.code;
        // 0 can mean "not found" because no table holds it as a code; the digit '0' has the value
        // 48.
        return 0;
    };
    switch (mode) {
    case 1: return suchen(Umlaute);
    case 2: return suchen(Pfeile);
    case 3: return suchen(Ziffern);
    default: return 0;
    }
}

} // namespace

QString DruckTextWandeln(const QString& text, int mode)
{
    QString aus;
    aus.reserve(text.size());
    for (QChar c : text) {
        const unsigned char code = Code(c, mode);
        aus.append(code ? QChar(char16_t(code)) : c);
    }
    return aus;
}

QByteArray DruckBytes(const QString& text, int mode)
{
    QByteArray aus;
    aus.reserve(text.size());
    qsizetype frei = 0; // start of the characters not yet encoded
    for (qsizetype i = 0; i < text.size(); ++i) {
        const unsigned char code = Code(text[i], mode);
        if (!code)
            continue;
        // Encodes what has gathered since the last code. For "aÄb" in mode 1 that is "a", then
        // byte 142 follows and frei moves to the "b", which is encoded after the loop.
        aus += platform::ToAnsi(text.mid(frei, i - frei));
        aus += char(code);
        frei = i + 1;
    }
    aus += platform::ToAnsi(text.mid(frei));
    return aus;
}

} // namespace rux
