#include "platform/Lookup.h"

#include <QFile>

#include <cerrno>
#include <cstring>
#include <dirent.h>
#include <strings.h>
#include <sys/stat.h>

namespace rux::platform {

namespace {

// ENOENT and ENOTDIR say the name is not there; every other error says the lookup itself
// could not be done.
Lookup fromErrno(int e)
{
    return (e == ENOENT || e == ENOTDIR) ? Lookup::Missing : Lookup::Failed;
}

Lookup lookup(const QString& path, bool folder)
{
    if (path.isEmpty())
        return Lookup::Missing;
    const QByteArray name = QFile::encodeName(path);
    struct stat st {};
    if (::stat(name.constData(), &st) != 0)
        return fromErrno(errno);
    const bool passt = folder ? S_ISDIR(st.st_mode) : S_ISREG(st.st_mode);
    return passt ? Lookup::Found : Lookup::Missing;
}

} // namespace

Lookup LookupFolder(const QString& path)
{
    return lookup(path, true);
}

Lookup LookupFile(const QString& path)
{
    return lookup(path, false);
}

Lookup LookupFileAnyCase(const QString& folder, const QString& name, QString* storedName)
{
    const Lookup exact = LookupFile(folder + QLatin1Char('/') + name);
    if (exact != Lookup::Missing) {
        if (exact == Lookup::Found && storedName)
            *storedName = name;
        return exact;
    }
    const QByteArray ordner = QFile::encodeName(folder);
    DIR* d = ::opendir(ordner.constData());
    if (!d)
        return fromErrno(errno);
    const QByteArray gesucht = QFile::encodeName(name);
    Lookup result = Lookup::Missing;
    for (;;) {
        errno = 0;
        const dirent* e = ::readdir(d);
        if (!e) {
            if (errno != 0)
                result = Lookup::Failed;
            break;
        }
        if (::strcasecmp(e->d_name, gesucht.constData()) != 0)
            continue;
        const QString found = QFile::decodeName(e->d_name);
        if (LookupFile(folder + QLatin1Char('/') + found) == Lookup::Found) {
            if (storedName)
                *storedName = found;
            result = Lookup::Found;
            break;
        }
    }
    ::closedir(d);
    return result;
}

} // namespace rux::platform
