/*
 * Translates paths between the Windows form of the settings and local folders, looks up names
 * without regard to letter case, and counts nested runs of the event queue. The path mapping and
 * the settings share one program folder and one cached platform.ini, both guarded by pathsMutex.
 * They reach the file through withPlatformIni, which reloads it after a change and holds the lock
 * while its callback runs. The queue depth is separate state, changed through QueueRunScope.
 */
#include "platform/Paths.h"

#include "platform/Profile.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QMutex>
#include <QRegularExpression>
#include <algorithm>

namespace rux::platform {

namespace {

// Not recursive: code that already holds it must use programFolderLocked, since ProgramFolder
// would lock again and hang.
QMutex& pathsMutex()
{
    static QMutex m;
    return m;
}

QString& programFolderSetting()
{
    static QString folder;
    return folder;
}

// platform.ini of the program folder, read again when the folder or the file changes.
struct PlatformIni {
    // Path, modified and size form the stamp of the last load; size -1 stands for a file that was
    // not there, so its absence is cached too.
    QString path;
    QDateTime modified;
    qint64 size = -1;
    bool loaded = false;
    ProfileFile profile;
};

PlatformIni& platformIni()
{
    static PlatformIni ini;
    return ini;
}

// The caller holds pathsMutex. While no folder is set, the environment and the working directory
// are read on each call.
QString programFolderLocked()
{
    const QString& set = programFolderSetting();
    if (!set.isEmpty())
        return set;
    const QString env = qEnvironmentVariable("RUX_PROGRAM_FOLDER");
    if (!env.isEmpty())
        return QDir::cleanPath(env);
    return QDir::currentPath();
}

// Runs f on the current platform.ini under the lock.
template <typename F>
auto withPlatformIni(F f)
{
    QMutexLocker lock(&pathsMutex());
    const QString path = programFolderLocked() + QStringLiteral("/platform.ini");
    const QFileInfo info(path);
    const QDateTime modified = info.exists() ? info.lastModified() : QDateTime();
    const qint64 size = info.exists() ? info.size() : -1;
    PlatformIni& ini = platformIni();
    // The stamp is taken before the load, so a write in between that alters it is picked up at the
    // next call. load drops its old lines first, so a deleted file leaves an empty profile.
    if (!ini.loaded || ini.path != path || ini.modified != modified || ini.size != size) {
        ini.profile.load(path);
        ini.path = path;
        ini.modified = modified;
        ini.size = size;
        ini.loaded = true;
    }
    return f(ini.profile);
}

bool isSeparator(QChar c)
{
    return c == QLatin1Char('\\') || c == QLatin1Char('/');
}

QString toSlashes(QString path)
{
    path.replace(QLatin1Char('\\'), QLatin1Char('/'));
    return path;
}

// Name of an entry of folder matching name without regard to case (the exact name first).
QString entryNoCase(const QString& folder, const QString& name)
{
    if (QFileInfo::exists(folder + QLatin1Char('/') + name))
        return name;
    const QDir dir(folder);
    const QStringList entries =
        dir.entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    for (const QString& entry : entries)
        if (entry.compare(name, Qt::CaseInsensitive) == 0)
            return entry;
    return QString();
}

} // namespace

QString ProgramFolder()
{
    QMutexLocker lock(&pathsMutex());
    return programFolderLocked();
}

void SetProgramFolder(const QString& folder)
{
    QMutexLocker lock(&pathsMutex());
    programFolderSetting() = folder.isEmpty() ? QString() : QDir::cleanPath(folder);
    platformIni().loaded = false;
}

QString InProgramFolder(const QString& name)
{
    return ProgramFolder() + QLatin1Char('/') + name;
}

QString MapPath(const QString& windowsPath)
{
    const QString path = windowsPath.trimmed();
    // One leading slash marks a local path; "//srv" is a share and still goes through the mapping.
    if (path.startsWith(QLatin1Char('/')) && !path.startsWith(QLatin1String("//")))
        return path;

    QString bestPrefix;
    QString bestTarget;
    withPlatformIni([&](const ProfileFile& ini) {
        const QStringList keys = ini.keys(QStringLiteral("Pfade"));
        for (const QString& key : keys) {
            // Compare in one separator form: "\\SRV\ERG" and "//srv/erg" are the same prefix.
            QString prefix = toSlashes(key);
            // Without its trailing slash "N:\ERG\" also matches "N:\ERG" itself; a drive root such
            // as "C:/" keeps it.
            while (prefix.size() > 1 && prefix.endsWith(QLatin1Char('/')) && !prefix.endsWith(QLatin1String(":/")))
                prefix.chop(1);
            const QString candidate = toSlashes(path);
            if (!candidate.startsWith(prefix, Qt::CaseInsensitive))
                continue;
            // Only whole path components: "N:\ERG" does not map "N:\ERGEBNIS".
            if (candidate.size() > prefix.size() && !prefix.endsWith(QLatin1Char('/'))
                && !isSeparator(candidate.at(prefix.size())))
                continue;
            // "N:/ERG/SUB" (10 characters) beats "N:/ERG" (6) in either order; of two equally long
            // prefixes the first in the file stays.
            if (prefix.size() > bestPrefix.size()) {
                bestPrefix = prefix;
                bestTarget = ini.getString(QStringLiteral("Pfade"), key);
                // A relative entry lies in the program folder, as a serial entry does.
                if (!bestTarget.isEmpty() && !QDir::isAbsolutePath(toSlashes(bestTarget)))
                    bestTarget = programFolderLocked() + QLatin1Char('/') + bestTarget;
            }
        }
        return 0;
    });

    if (bestPrefix.isEmpty())
        return toSlashes(path);
    // toSlashes swaps one character for one, so the prefix length still fits. "N:\ERG\a.txt" under
    // "N:\ERG" leaves "/a.txt"; "C:\tmp" under "C:\" leaves "tmp", which may need the slash added
    // below.
    const QString rest = toSlashes(path).mid(bestPrefix.size());
    QString mapped = toSlashes(bestTarget);
    if (!rest.isEmpty()) {
        if (!mapped.endsWith(QLatin1Char('/')) && !rest.startsWith(QLatin1Char('/')))
            mapped += QLatin1Char('/');
        mapped += rest;
    }
    // Collapse doubled separators from the join, keeping a leading "//" of a share.
    const bool share = mapped.startsWith(QLatin1String("//"));
    while (mapped.indexOf(QLatin1String("//"), share ? 2 : 0) >= 0)
        mapped.replace(mapped.indexOf(QLatin1String("//"), share ? 2 : 0), 2, QStringLiteral("/"));
    return mapped;
}

QStringList MappedPrefixes()
{
    return withPlatformIni([](const ProfileFile& ini) { return ini.keys(QStringLiteral("Pfade")); });
}

QString UnmapPath(const QString& localPath)
{
    const QString lokal = QDir::cleanPath(toSlashes(localPath));
    QString bestKey;
    int bestLength = -1;
    QString bestRest;
    withPlatformIni([&](const ProfileFile& ini) {
        for (const QString& key : ini.keys(QStringLiteral("Pfade"))) {
            QString ziel = ini.getString(QStringLiteral("Pfade"), key);
            // An empty value would otherwise become the program folder itself in the next step.
            if (ziel.isEmpty())
                continue;
            if (!QDir::isAbsolutePath(toSlashes(ziel)))
                ziel = programFolderLocked() + QLatin1Char('/') + ziel;
            const QString basis = QDir::cleanPath(toSlashes(ziel));
            QString rest;
            // Case counts here, unlike for the Windows prefixes, and the added slash keeps
            // "/srv/ergebnis" out of "/srv/erg". The root needs its own test because "/" plus "/"
            // would not match "/tmp".
            if (lokal == basis)
                rest.clear();
            else if (lokal.startsWith(basis + QLatin1Char('/')) || (basis == QLatin1String("/") && lokal.size() > 1))
                rest = lokal.mid(basis == QLatin1String("/") ? 1 : basis.size() + 1);
            else
                continue;
            if (basis.size() > bestLength) {
                bestLength = int(basis.size());
                bestKey = key;
                bestRest = rest;
            }
        }
        return 0;
    });
    if (bestLength < 0)
        return localPath;
    if (bestRest.isEmpty())
        return bestKey;
    QString windows = bestKey;
    // The key "C:\" loses its backslash here, so that the join does not double it: "C:" and
    // "tmp/a" give "C:\tmp\a".
    while (!windows.isEmpty() && isSeparator(windows.back()))
        windows.chop(1);
    QString rest = bestRest;
    rest.replace(QLatin1Char('/'), QLatin1Char('\\'));
    return windows + QLatin1Char('\\') + rest;
}

QString FindNoCase(const QString& folder, const QString& name)
{
    const QString direct = folder + QLatin1Char('/') + name;
    if (name.isEmpty() || QFileInfo::exists(direct))
        return direct;
    // Look up each component, so "Sprache/DEUTSCH.INI" also finds "sprache/Deutsch.ini".
    const QStringList parts = toSlashes(name).split(QLatin1Char('/'), Qt::SkipEmptyParts);
    QString current = folder;
    for (const QString& part : parts) {
        const QString found = entryNoCase(current, part);
        // One component without a match ends the search, and the caller gets the name as it was
        // given, which also serves for a file yet to be created.
        if (found.isEmpty())
            return direct;
        current += QLatin1Char('/') + found;
    }
    return current;
}

QStringList ListNoCase(const QString& folder, const QString& pattern)
{
    if (folder.isEmpty() || pattern.isEmpty())
        return {};
    const QRegularExpression ganz(QRegularExpression::wildcardToRegularExpression(pattern),
                                  QRegularExpression::CaseInsensitiveOption);
    const QDir dir(folder);
    QStringList namen;
    for (const QString& name : dir.entryList(QDir::Files | QDir::Hidden | QDir::System))
        if (ganz.match(name).hasMatch())
            namen << name;
    std::sort(namen.begin(), namen.end(), [](const QString& a, const QString& b) {
        // Names that differ only in case need the second comparison, else their order could vary
        // with the directory listing; "A.INI" comes before "a.ini".
        const int c = a.compare(b, Qt::CaseInsensitive);
        return c != 0 ? c < 0 : a < b;
    });
    return namen;
}

bool IsBareFileName(const QString& name)
{
    if (name.isEmpty() || name == QLatin1String(".") || name == QLatin1String(".."))
        return false;
    // The limit counts bytes, not characters: 128 times "ä" is 256 bytes in UTF-8 and is refused.
    if (name.toUtf8().size() > 255)
        return false;
    for (const QChar c : name) {
        if (c == QLatin1Char('/') || c == QLatin1Char('\\') || c == QLatin1Char(':'))
            return false;
        if (c.unicode() < 0x20 || c.unicode() == 0x7f || c.category() == QChar::Other_Control)
            return false;
    }
    return true;
}

QString SafeJoin(const QString& folder, const QString& name)
{
    if (!IsBareFileName(name))
        return QString();
    // The link test needs the entry as found, whose case may differ from name. A missing file
    // still gives a path, so a result does not prove that the file exists.
    const QString pfad = FindNoCase(folder, name);
    // A symbolic link names another file than the one in the folder, possibly outside it
    // (or the lane's own settings): a name whose entry is a link is refused like "../".
    if (QFileInfo(pfad).isSymLink())
        return QString();
    return pfad;
}

namespace {
// A count and not a flag, because runs nest: when an inner run ends, 2 falls to 1 and the outer
// one still shows as active. No lock guards it.
int queueRunDepth = 0;
}

int QueueRunDepth()
{
    return queueRunDepth;
}

QueueRunScope::QueueRunScope()
{
    ++queueRunDepth;
}

QueueRunScope::~QueueRunScope()
{
    --queueRunDepth;
}

void LetQueueRun()
{
    if (!QCoreApplication::instance())
        return;
    // Outlives the processEvents call, so handlers run from there see a depth of at least 1.
    const QueueRunScope lauf;
    QCoreApplication::processEvents();
}

// def stands in only for a missing key; a key with nothing after "=" gives an empty string. Values
// come back without outer quotes and cut to 254 characters.
QString PlatformSetting(const QString& section, const QString& key, const QString& def)
{
    return withPlatformIni([&](const ProfileFile& ini) { return ini.getString(section, key, def); });
}

} // namespace rux::platform
