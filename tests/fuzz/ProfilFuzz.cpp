// Profile files: any bytes load; a write changes only the line of its key (or adds the key,
// and its section, as whole new lines) and leaves every other line byte for byte; what was
// written reads back from the saved file.
#include "fuzz/Fuzz.h"

#include "platform/CodePage.h"
#include "platform/Profile.h"

#include <QFile>
#include <QList>
#include <QTemporaryDir>

using rux::platform::ProfileFile;

namespace ruxfuzz {

namespace {

const QTemporaryDir& ordner()
{
    static QTemporaryDir dir;
    return dir;
}

bool schreiben(const QString& pfad, const QByteArray& daten)
{
    QFile f(pfad);
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(daten) == daten.size();
}

// Lines of the file as bytes, line end included (the last line may have none).
QList<QByteArray> zeilen(const QByteArray& b)
{
    QList<QByteArray> out;
    qsizetype start = 0;
    while (start < b.size()) {
        qsizetype nl = b.indexOf('\n', start);
        const qsizetype ende = nl < 0 ? b.size() : nl + 1;
        out << b.mid(start, ende - start);
        start = ende;
    }
    return out;
}

// vorher -> nachher changed at most one line, or inserted one or two whole lines in one
// place (the line before an insertion at the very end may gain the line end it lacked).
bool nurEineStelle(const QByteArray& vorher, const QByteArray& nachher)
{
    QList<QByteArray> a = zeilen(vorher);
    const QList<QByteArray> b = zeilen(nachher);
    const qsizetype d = b.size() - a.size();
    if (d < 0 || d > 2)
        return false;
    qsizetype i = 0;
    while (i < a.size() && a[i] == b[i])
        ++i;
    if (d == 0) {
        for (qsizetype k = i + 1; k < a.size(); ++k)
            if (a[k] != b[k])
                return false;
        return true;
    }
    if (i == a.size() - 1 && !a[i].endsWith('\n') && (b[i] == a[i] + "\n" || b[i] == a[i] + "\r\n")) {
        // The old last line got its line end; what follows is new.
        return true;
    }
    for (qsizetype k = i; k < a.size(); ++k)
        if (a[k] != b[k + d])
            return false;
    return true;
}

// A name survives the file form when the code page holds it and the form gives it no
// other meaning (a "]" ends a section name; "=" ends a key; ";" or "[" first make a key
// line a comment or a section).
bool darstellbar(const QString& name)
{
    return rux::platform::FromAnsi(rux::platform::ToAnsi(name)) == name;
}

QString teil(const QList<QByteArray>& teile, int i)
{
    return i < teile.size() ? rux::platform::FromAnsi(teile[i]) : QString();
}

} // namespace

int Profil(const uint8_t* daten, size_t groesse)
{
    if (groesse < 2 || !ordner().isValid())
        return 0;
    rux::platform::SetCodePage(CodeSeiteAus(daten[0]));
    const uint8_t art = daten[1];
    // File, then section, key and value, separated by NUL bytes.
    const QList<QByteArray> teile = QByteArray(reinterpret_cast<const char*>(daten) + 2, qsizetype(groesse - 2)).split('\0');
    const QByteArray datei = teile[0];
    const QString pfad = ordner().filePath(QStringLiteral("fuzz.ini"));
    if (!schreiben(pfad, datei))
        return 0;

    ProfileFile p;
    Pruefen(p.load(pfad), "a small file loads");
    Pruefen(p.bytes() == datei, "an unchanged profile gives its bytes back");
    const QStringList abschnitte = p.sections();
    for (const QString& a : abschnitte)
        for (const QString& k : p.keys(a)) {
            (void)p.getString(a, k);
            (void)p.getInt(a, k, 7);
        }

    // Names from the file itself or from the input.
    QString abschnitt = teil(teile, 1);
    QString schluessel = teil(teile, 2);
    const QString wert = teil(teile, 3);
    if ((art & 1) && !abschnitte.isEmpty()) {
        abschnitt = abschnitte.at((art >> 1) % abschnitte.size());
        const QStringList k = p.keys(abschnitt);
        if ((art & 2) && !k.isEmpty())
            schluessel = k.at((art >> 2) % k.size());
    }

    p.set(abschnitt, schluessel, wert);
    const QByteArray neu = p.bytes();
    Pruefen(nurEineStelle(datei, neu), "a write leaves every other line byte for byte");

    Pruefen(p.save(pfad), "the profile saves");
    ProfileFile wieder;
    Pruefen(wieder.load(pfad), "the saved profile loads");
    Pruefen(wieder.bytes() == neu, "the saved profile holds what was written");
    Pruefen(wieder.sections() == p.sections(), "the saved profile reads back with the same sections");

    const QString s = abschnitt.trimmed();
    const QString k = schluessel.trimmed();
    const bool formGerecht = !k.isEmpty() && !s.contains(QLatin1Char(']')) && !k.contains(QLatin1Char('='))
        && !k.startsWith(QLatin1Char(';')) && !k.startsWith(QLatin1Char('[')) && !s.contains(QChar(0))
        && !k.contains(QChar(0)) && !s.contains(QLatin1Char('\n')) && !s.contains(QLatin1Char('\r'))
        && !k.contains(QLatin1Char('\n')) && !k.contains(QLatin1Char('\r'));
    if (formGerecht && darstellbar(s) && darstellbar(k)) {
        Pruefen(wieder.hasKey(s, k), "a written key reads back");
        Pruefen(wieder.raw(s, k) == p.raw(s, k), "a written value reads back");
        if (darstellbar(wert) && !wert.contains(QLatin1Char('\n')) && !wert.contains(QLatin1Char('\r'))
            && !wert.contains(QChar(0)))
            Pruefen(wieder.raw(s, k) == wert.trimmed(), "a written value reads back as it was given");
    }
    return 0;
}

} // namespace ruxfuzz
