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

namespace {

// The true/false word of a field ("True", "False" in any case) or a number (not 0 is true).
std::optional<bool> wahrheit(const QString& text)
{
    const QString t = text.trimmed();
    if (t.compare(QStringLiteral("True"), Qt::CaseInsensitive) == 0)
        return true;
    if (t.compare(QStringLiteral("False"), Qt::CaseInsensitive) == 0)
        return false;
    if (const auto d = vb::CDbl(t))
        return *d != 0;
    return std::nullopt;
}

} // namespace

ProgrammZeileFelder ProgrammZeileLesen(const QString& Zeile)
{
    ProgrammZeileFelder f;
    // Each field is searched after the one before: the name touches its markers, so a name
    // that begins or ends with a marker letter ("Schnellfeuer", "BOSS") holds "N:S" or
    // "S:N", which a search from the start of the line would take for a marker.
    qsizetype ab = 0;
    auto feld = [&](QChar buchstabe) -> std::optional<QString> {
        const QString auf = QString(buchstabe) + QLatin1Char(':');
        const QString zu = QLatin1Char(':') + QString(buchstabe);
        const qsizetype a = Zeile.indexOf(auf, ab);
        if (a < 0)
            return std::nullopt;
        const qsizetype anfang = a + 2;
        const qsizetype e = Zeile.indexOf(zu, anfang);
        if (e < 0)
            return std::nullopt;
        ab = e + 2;
        return Zeile.mid(anfang, e - anfang);
    };

    const auto n = feld(QLatin1Char('N'));
    if (!n)
        return f;
    f.Bezeichnung = *n;
    f.Gelesen = 1;

    const auto s = feld(QLatin1Char('S'));
    const auto sWert = s ? vb::CDbl(*s) : std::nullopt;
    if (!sWert)
        return f;
    f.SchiessZeit = *sWert;
    f.Gelesen = 2;

    const auto p = feld(QLatin1Char('P'));
    const auto pWert = p ? vb::CDbl(*p) : std::nullopt;
    if (!pWert)
        return f;
    f.PauseZeit = *pWert;
    f.Gelesen = 3;

    const auto w = feld(QLatin1Char('W'));
    const auto wZahl = w ? vb::CDbl(*w) : std::nullopt;
    const auto wWert = wZahl ? vb::CInt(*wZahl) : std::nullopt;
    if (!wWert)
        return f;
    f.Wiederholungen = *wWert;
    f.Gelesen = 4;

    const auto b = feld(QLatin1Char('B'));
    const auto bZahl = b ? vb::CDbl(*b) : std::nullopt;
    const auto bWert = bZahl ? vb::CByte(*bZahl) : std::nullopt;
    if (!bWert)
        return f;
    f.Betrieb = *bWert;
    f.Gelesen = 5;

    const auto v = feld(QLatin1Char('V'));
    const auto vWert = v ? wahrheit(*v) : std::nullopt;
    if (!vWert)
        return f;
    f.Veraenderbar = *vWert;
    f.Gelesen = 6;

    // The master writes its delay as a real number; the slaves' scoring window is to be
    // the master's, so 0.5 stays 0.5. Only 0 becomes the default 0.2.
    const auto d = feld(QLatin1Char('D'));
    const auto dWert = d ? vb::CDbl(*d) : std::nullopt;
    if (!dWert)
        return f;
    f.Delay = *dWert == 0 ? 0.2 : *dWert;
    f.Gelesen = 7;
    return f;
}

} // namespace rux
