#include "extras/KartenDaten.h"

#include "platform/CodePage.h"

#include <cstdint>
#include <limits>

namespace rux {

int HexWert(const QString& Text)
{
    const QString t = Text.toUpper();
    // Summed in 64 bits: from the eighth digit on the places pass what an int holds. Once
    // a place is beyond the largest int, a digit there only decides whether the value is
    // too large.
    constexpr int64_t groesster = std::numeric_limits<int>::max();
    int64_t wert = 0;
    int64_t stelle = 1;
    for (qsizetype i = t.size() - 1; i >= 0; --i) {
        const QChar c = t.at(i);
        int ziffer = 0;
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9'))
            ziffer = c.unicode() - '0';
        else if (c >= QLatin1Char('A') && c <= QLatin1Char('F'))
            ziffer = c.unicode() - 'A' + 10;
        if (ziffer != 0) {
            if (stelle > groesster)
                return int(groesster);
            wert += ziffer * stelle;
            if (wert > groesster)
                return int(groesster);
        }
        if (stelle <= groesster)
            stelle *= 16;
    }
    return int(wert);
}

QString KartenTextDekodieren(const QString& Gespeichert)
{
    QByteArray bytes;
    QString text;
    // Characters are collected as bytes of the station's code page and converted in runs,
    // so a line end between them keeps its place.
    auto abschliessen = [&] {
        text += platform::FromAnsi(bytes);
        bytes.clear();
    };
    for (qsizetype i = 0; i < Gespeichert.size(); i += 2) {
        const int v = HexWert(Gespeichert.mid(i, 2));
        if (v == 0) {
            abschliessen();
            text += QStringLiteral("\r\n");
        } else {
            bytes.append(char(v));
        }
    }
    abschliessen();
    return text;
}

QString KartenTextKodieren(const QString& Text)
{
    QString gespeichert;
    gespeichert.reserve(Text.size() * 2);
    for (const QChar c : Text) {
        if (c.unicode() < 32) {
            gespeichert += c;
            continue;
        }
        const QByteArray ansi = platform::ToAnsi(QString(c));
        const unsigned char b = ansi.isEmpty() ? '?' : static_cast<unsigned char>(ansi.at(0));
        gespeichert += QStringLiteral("%1").arg(b, 2, 16, QLatin1Char('0')).toUpper();
    }
    return gespeichert;
}

} // namespace rux
