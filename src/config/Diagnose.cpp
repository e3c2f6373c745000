#include "config/Diagnose.h"

#include "platform/CodePage.h"
#include "platform/Log.h"
#include "platform/Uhr.h"

#include <QDateTime>
#include <QFile>
#include <cstdio>

namespace rux {

// A line break or another control character inside a line (a received telegram, a file
// name from outside) is escaped, so one log line stays one line of the journal and cannot
// fake another.
QByteArray DiagnoseAusgabeZeile(const QDateTime& zeit, const QString& zeile)
{
    QString text;
    text.reserve(zeile.size() + 32);
    text += zeit.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz "));
    for (const QChar c : zeile) {
        const char16_t u = c.unicode();
        if ((u < 0x20 && u != u'\t') || u == 0x7F || (u >= 0x80 && u < 0xA0) || u == 0x2028 || u == 0x2029)
            text += QStringLiteral("\\x%1").arg(int(u), 2, 16, QLatin1Char('0'));
        else
            text += c;
    }
    QByteArray bytes = text.toUtf8();
    bytes += '\n';
    return bytes;
}

const QList<DiagnoseGruppe>& DiagnoseGruppen()
{
    static const QList<DiagnoseGruppe> gruppen = {
        {1, "aktuellerZeitSync", 0},
        {2, "Wertungstasten", 0},
        {3, "Trefferzeiten", 0},
        {4, "Zaehlerstande", 0},
        {5, "Netz, empfangen", 1},
        {6, "Kartenl., empfangen", 1},
        {7, "Kartenl., versendet", 1},
        {8, "QV, empfangen", 1},
        {9, "QV, versendet", 1},
        {10, "PELKO, empfangen", 1},
        {11, "PELKO, versendet", 1},
        {12, "Netz, versendet", 1},
        {13, "Anzeige, empfangen", 1},
        {14, "Anzeige, versendet", 1},
        {15, "Serververbindung", 0},
        {16, "Doppel Zuzod", 0},
        {21, "SaveDetHitTelegram", 2},
        {22, "SaveHitTelegram", 2},
    };
    return gruppen;
}

bool DiagnoseLog::HatAuswahl(int Gruppe)
{
    for (const DiagnoseGruppe& g : DiagnoseGruppen())
        if (g.Gruppe == Gruppe)
            return true;
    return false;
}

bool DiagnoseLog::Ausgewaehlt(int Gruppe) const
{
    return ausgewaehlt_.contains(Gruppe);
}

void DiagnoseLog::Auswaehlen(int Gruppe, bool an)
{
    if (!HatAuswahl(Gruppe) || Ausgewaehlt(Gruppe) == an)
        return;
    if (an)
        ausgewaehlt_.insert(Gruppe);
    else
        ausgewaehlt_.remove(Gruppe);
    emit AuswahlGeaendert(Gruppe, an);
}

void DiagnoseLog::Eintragen(int Gruppe, const QString& Text)
{
    if (HatAuswahl(Gruppe) && !Ausgewaehlt(Gruppe))
        return;
    bool ersteEntfernt = false;
    while (Zeilen.size() >= MaxZeilen) {
        Zeilen.removeFirst();
        ersteEntfernt = true;
    }
    Zeilen.append(QString::number(nummer_) + QStringLiteral("\t :  ") + Text);
    ++nummer_;
    // Also to standard error, so that a fault leaves a trace after a crash or on a lane no
    // one watches (under systemd it lands in the journal). One write per line, so lines of
    // several lanes sharing one output do not interleave.
    const QByteArray zeile = DiagnoseAusgabeZeile(platform::Jetzt(), Zeilen.last());
    std::fwrite(zeile.constData(), 1, static_cast<size_t>(zeile.size()), stderr);
    emit Angefuegt(ersteEntfernt);
}

bool DiagnoseLog::Speichern(const QString& Datei) const
{
    if (Datei.isEmpty() || Zeilen.isEmpty())
        return true;
    QFile f(Datei);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Append))
        return false;
    QByteArray bytes;
    for (const QString& z : Zeilen)
        bytes += '"' + platform::ToAnsi(z) + "\"\r\n";
    const bool ok = f.write(bytes) == bytes.size();
    f.close();
    return ok && f.error() == QFileDevice::NoError;
}

void DiagnoseLog::Zuruecksetzen()
{
    Zeilen.clear();
    nummer_ = 1;
    const QSet<int> vorher = ausgewaehlt_;
    ausgewaehlt_.clear();
    for (int g : vorher)
        emit AuswahlGeaendert(g, false);
    emit Zurueckgesetzt();
}

DiagnoseLog& Diagnose()
{
    static DiagnoseLog log;
    return log;
}

namespace {
// The platform's reports (serial lines, power commands) go into the log from the start of
// the program: the sink is in place before main runs.
[[maybe_unused]] const bool plattformMeldetHierher = [] {
    platform::SetLogSink([](int Gruppe, const QString& Text) { Diagnose().Eintragen(Gruppe, Text); });
    return true;
}();
} // namespace

} // namespace rux
