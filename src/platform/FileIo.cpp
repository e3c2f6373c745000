#include "platform/FileIo.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <utility>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace rux::platform {

bool WriteAll(int fd, const QByteArray& data)
{
    const char* p = data.constData();
    qsizetype rest = data.size();
    while (rest > 0) {
        const ssize_t n = ::write(fd, p, static_cast<size_t>(rest));
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        p += n;
        rest -= n;
    }
    return true;
}

bool ReadAll(int fd, QByteArray& data, qsizetype maxBytes)
{
    data.clear();
    char buffer[64 * 1024];
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        if (n == 0)
            return true;
        data.append(buffer, n);
        if (data.size() > maxBytes)
            return false;
    }
}

namespace {

// A new file beside target under a name nobody else uses; -1 when none could be made.
int neueDatei(const QByteArray& target, QByteArray& name)
{
    static const char zeichen[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    for (int versuch = 0; versuch < 16; ++versuch) {
        name = target + '.';
        for (int i = 0; i < 6; ++i)
            name += zeichen[QRandomGenerator::global()->bounded(static_cast<int>(sizeof zeichen - 1))];
        name += ".neu";
        const int fd = ::open(name.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0 || errno != EEXIST)
            return fd;
    }
    return -1;
}

// Syncs the folder that holds path, so that a name made or changed in it lasts.
bool ordnerSyncen(const QByteArray& path)
{
    const qsizetype schnitt = path.lastIndexOf('/');
    const QByteArray ordner = schnitt < 0 ? QByteArray(".") : schnitt == 0 ? QByteArray("/") : path.left(schnitt);
    const int fd = ::open(ordner.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return false;
    const bool ok = ::fsync(fd) == 0;
    const int fehler = errno;
    ::close(fd);
    errno = fehler;
    return ok;
}

// Runs f and keeps errno as f left it (the steps that clean up after a failure may change it).
template <typename F>
void errnoBehalten(F f)
{
    const int fehler = errno;
    f();
    errno = fehler;
}

} // namespace

FileReplacement::FileReplacement(const QString& path)
    : target_(QFile::encodeName(path))
{
    struct stat alt {};
    exists_ = ::lstat(target_.constData(), &alt) == 0;
    if (exists_ && S_ISLNK(alt.st_mode)) {
        const QString ziel = QFileInfo(path).canonicalFilePath();
        if (!ziel.isEmpty())
            target_ = QFile::encodeName(ziel);
        exists_ = ::stat(target_.constData(), &alt) == 0;
    }
    regular_ = exists_ && S_ISREG(alt.st_mode);
    mode_ = alt.st_mode & 07777;
    // A file the lane may not write is not replaced either.
    if (exists_ && ::access(target_.constData(), W_OK) != 0) {
        error_ = errno;
        return;
    }
    fd_ = neueDatei(target_, temp_);
    if (fd_ < 0)
        error_ = errno != 0 ? errno : EEXIST;
}

FileReplacement::~FileReplacement()
{
    if (fd_ >= 0) {
        ::close(fd_);
        ::unlink(temp_.constData());
    }
}

bool FileReplacement::Commit(const QByteArray& data, bool durable, QByteArray* oldVersion)
{
    if (oldVersion)
        oldVersion->clear();
    if (fd_ < 0) {
        errno = error_ != 0 ? error_ : EBADF;
        return false;
    }
    const int fd = std::exchange(fd_, -1);
    // Every step checked, and the first failure is the one reported: a write that fails
    // (a full disk, a file size limit) must never be followed by a rename.
    bool ok = WriteAll(fd, data);
    if (ok && regular_)
        ok = ::fchmod(fd, mode_) == 0;
    if (ok && durable)
        ok = ::fdatasync(fd) == 0;
    if (ok) {
        ok = ::close(fd) == 0;
    } else {
        errnoBehalten([fd] { ::close(fd); });
    }
    if (!ok) {
        errnoBehalten([this] { ::unlink(temp_.constData()); });
        return false;
    }
    // Exchanged, the old file stays whole under the new one's name until it is removed;
    // where the file system cannot exchange, or there is no old file, a plain rename.
    bool getauscht = false;
    if (regular_ && ::renameat2(AT_FDCWD, temp_.constData(), AT_FDCWD, target_.constData(), RENAME_EXCHANGE) == 0) {
        getauscht = true;
    } else if (::rename(temp_.constData(), target_.constData()) != 0) {
        errnoBehalten([this] { ::unlink(temp_.constData()); });
        return false;
    }
    // The new name lasts only once the folder is synced: until then a power cut can bring
    // back the old file, although the new one was in place.
    ok = !durable || ordnerSyncen(target_);
    if (getauscht) {
        if (oldVersion)
            *oldVersion = temp_;
        else
            errnoBehalten([this] { ::unlink(temp_.constData()); });
    }
    return ok;
}

bool ReplaceFile(const QString& path, const QByteArray& data, bool durable, QByteArray* oldVersion)
{
    FileReplacement neu(path);
    return neu.Commit(data, durable, oldVersion);
}

QList<QByteArray> ReplacementLeftovers(const QString& path)
{
    const QFileInfo info(path);
    const QFileInfo ziel(info.isSymLink() ? info.canonicalFilePath() : info.absoluteFilePath());
    const QString name = ziel.fileName();
    QList<QByteArray> reste;
    if (name.isEmpty())
        return reste;
    const QDir ordner = ziel.absoluteDir();
    for (const QString& rest : ordner.entryList({name + QStringLiteral(".??????.neu")}, QDir::Files | QDir::Hidden | QDir::System)) {
        const QStringView mitte = QStringView(rest).mid(name.size() + 1, 6);
        if (std::all_of(mitte.begin(), mitte.end(), [](QChar c) { return c.isLetterOrNumber() && c.unicode() < 128; }))
            reste.append(QFile::encodeName(ordner.filePath(rest)));
    }
    return reste;
}

void RemoveFile(const QByteArray& name)
{
    if (!name.isEmpty())
        ::unlink(name.constData());
}

bool RemoveFileDurably(const QString& path)
{
    const QByteArray name = QFile::encodeName(path);
    if (::unlink(name.constData()) != 0 && errno != ENOENT)
        return false;
    return ordnerSyncen(name);
}

bool RenameDurably(const QByteArray& from, const QByteArray& to)
{
    if (::rename(from.constData(), to.constData()) != 0)
        return false;
    return ordnerSyncen(to);
}

QString ErrorText(int error)
{
    return error != 0 ? qt_error_string(error) : QStringLiteral("unbekannter Fehler");
}

} // namespace rux::platform
