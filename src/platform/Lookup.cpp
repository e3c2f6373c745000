/*
 * Answers whether files and folders exist, keeping "not there" apart from "could not be
 * determined". The single lookups share one stat-based check and block until the system answers.
 * FolderLookups runs the folder check for several paths at once, each in a detached thread, and
 * its caller polls the shared slots for results.
 */
#include "platform/Lookup.h"

#include <QFile>

#include <atomic>
#include <thread>
#include <vector>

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

// stat follows symbolic links, so the target's kind counts. A name of the other kind, such as a
// folder where a file is wanted, is Missing and not Failed.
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

// Tries the exact spelling first, which saves reading the folder. Otherwise the first regular file
// in folder order that differs only in case wins, and storedName is set only when one is found.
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
        // readdir returns null both at the end and on an error, and only errno tells them apart.
        // It is cleared in each round because the LookupFile below may have changed it.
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

// Returns 0 only when the folder can be opened and its first entry read, as opening alone does not
// show a read error.
int FolderOpenError(const QString& path, QString* text)
{
    const QByteArray name = QFile::encodeName(path);
    errno = 0;
    DIR* d = path.isEmpty() ? nullptr : ::opendir(name.constData());
    int fehler = path.isEmpty() ? ENOENT : errno;
    if (d) {
        errno = 0;
        if (!::readdir(d) && errno != 0)
            fehler = errno;
        else
            fehler = 0;
        ::closedir(d);
    }
    if (fehler != 0 && text)
        *text = QString::fromLocal8Bit(std::strerror(fehler));
    return fehler;
}

// One slot per lookup: -1 while it runs, else the Lookup value. Shared with the threads, so
// it outlives a caller that stopped waiting.
struct FolderLookups::State {
    explicit State(int n)
        : results(size_t(n))
    {
        for (auto& r : results)
            r.store(-1);
    }
    std::vector<std::atomic<int>> results;
};

FolderLookups::FolderLookups(const QStringList& paths)
    : state_(std::make_shared<State>(int(paths.size())))
{
    for (int i = 0; i < paths.size(); ++i) {
        // The thread holds its own share of the state and a copy of the path, so it can finish
        // after the FolderLookups object is gone.
        std::thread([state = state_, i, path = paths[i]] {
            state->results[size_t(i)].store(int(LookupFolder(path)));
        }).detach();
    }
}

// nullopt means either still running or an index outside the list.
std::optional<Lookup> FolderLookups::Result(int i) const
{
    if (i < 0 || size_t(i) >= state_->results.size())
        return std::nullopt;
    const int r = state_->results[size_t(i)].load();
    return r < 0 ? std::nullopt : std::optional<Lookup>(static_cast<Lookup>(r));
}

// True at once for an empty list; each slot is written once by its thread, so true stays true.
bool FolderLookups::Done() const
{
    for (const auto& r : state_->results)
        if (r.load() < 0)
            return false;
    return true;
}

} // namespace rux::platform
