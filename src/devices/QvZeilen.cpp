#include "devices/QvZeilen.h"

#include "platform/vb.h"

#include <optional>

namespace rux {

QString ProgrammZeile()
{
    QString name = AktQvProgramm.Bezeichnung;
    name.replace(QLatin1Char(':'), QLatin1Char(' '));
    return QStringLiteral("11  ") + QStringLiteral("# N:") + name + QStringLiteral(":N ") + QStringLiteral("# S:")
           + vb::CStr(AktSchiessZeit) + QStringLiteral(":S ") + QStringLiteral("# P:") + vb::CStr(AktPauseZeit)
           + QStringLiteral(":P ") + QStringLiteral("# W:") + QString::number(Wiederholungen) + QStringLiteral(":W ")
           + QStringLiteral("# B:") + QString::number(Betrieb) + QStringLiteral(":B ") + QStringLiteral("# V:")
           + (Veraenderbar ? QStringLiteral("True") : QStringLiteral("False")) + QStringLiteral(":V ")
           + QStringLiteral("# D:") + vb::CStr(Delay) + QStringLiteral(":D ") + QStringLiteral("# END");
}

std::optional<bool> WahrheitLesen(const QString& Text)
{
    const QString t = Text.trimmed();
    if (t.compare(QStringLiteral("True"), Qt::CaseInsensitive) == 0)
        return true;
    if (t.compare(QStringLiteral("False"), Qt::CaseInsensitive) == 0)
        return false;
    if (const auto d = vb::CDbl(t))
        return *d != 0;
    return std::nullopt;
}

namespace {

// Stores the converted text in its field; false when it does not convert.
template <class T, class W>
bool setzen(T& feld, const std::optional<W>& wert)
{
    if (!wert)
        return false;
    feld = static_cast<T>(*wert);
    return true;
}

template <class Ganz>
std::optional<Ganz> ganz(const QString& text, std::optional<Ganz> (*runden)(double))
{
    const auto d = vb::CDbl(text);
    return d ? runden(*d) : std::nullopt;
}

using Wandler = bool (*)(const QString&, ProgrammZeileFelder&);

struct Feld {
    char buchstabe;
    Wandler wandeln;
};

// The fields in the order of the line.
const Feld Felder[ProgrammZeileFelder::Alle] = {
    {'N', [](const QString& t, ProgrammZeileFelder& f) { return setzen(f.Bezeichnung, std::optional<QString>(t)); }},
    {'S', [](const QString& t, ProgrammZeileFelder& f) { return setzen(f.SchiessZeit, vb::CDbl(t)); }},
    {'P', [](const QString& t, ProgrammZeileFelder& f) { return setzen(f.PauseZeit, vb::CDbl(t)); }},
    {'W', [](const QString& t, ProgrammZeileFelder& f) { return setzen(f.Wiederholungen, ganz<int16_t>(t, vb::CInt)); }},
    {'B', [](const QString& t, ProgrammZeileFelder& f) { return setzen(f.Betrieb, ganz<uint8_t>(t, vb::CByte)); }},
    {'V', [](const QString& t, ProgrammZeileFelder& f) { return setzen(f.Veraenderbar, WahrheitLesen(t)); }},
    // The master writes its delay as a real number; the slaves' scoring window is to be
    // the master's, so 0.5 stays 0.5. Only 0 becomes the default 0.2; a delay beyond its
    // range makes the field wrong.
    {'D', [](const QString& t, ProgrammZeileFelder& f) {
         const auto d = vb::CDbl(t);
         if (d && !DelayZulaessig(*d))
             return false;
         return setzen(f.Delay, d && *d == 0 ? std::optional<double>(0.2) : d);
     }},
};

} // namespace

ProgrammZeileFelder ProgrammZeileLesen(const QString& Zeile)
{
    ProgrammZeileFelder f;
    // Each field is searched after the one before: the name touches its markers, so a name
    // that begins or ends with a marker letter ("Schnellfeuer", "BOSS") holds "N:S" or
    // "S:N", which a search from the start of the line would take for a marker.
    qsizetype ab = 0;
    for (const Feld& feld : Felder) {
        const QString auf = QLatin1Char(feld.buchstabe) + QStringLiteral(":");
        const QString zu = QStringLiteral(":") + QLatin1Char(feld.buchstabe);
        const qsizetype a = Zeile.indexOf(auf, ab);
        const qsizetype e = a < 0 ? -1 : Zeile.indexOf(zu, a + 2);
        if (e < 0 || !feld.wandeln(Zeile.mid(a + 2, e - a - 2), f))
            break;
        ab = e + 2;
        ++f.Gelesen;
    }
    return f;
}

} // namespace rux
