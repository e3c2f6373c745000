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
    if (exists_ && ::access(target_.constData(), W_OK) != 0)
        return;
    fd_ = neueDatei(target_, temp_);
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
    if (fd_ < 0)
        return false;
    const int fd = std::exchange(fd_, -1);
    bool ok = WriteAll(fd, data);
    if (ok && regular_)
        ok = ::fchmod(fd, mode_) == 0;
    if (ok && durable)
        ok = ::fdatasync(fd) == 0;
    ok = ::close(fd) == 0 && ok;
    if (!ok) {
        ::unlink(temp_.constData());
        return false;
    }
    // Exchanged, the old file stays whole under the new one's name until it is removed;
    // where the file system cannot exchange, or there is no old file, a plain rename.
    if (regular_ && ::renameat2(AT_FDCWD, temp_.constData(), AT_FDCWD, target_.constData(), RENAME_EXCHANGE) == 0) {
        if (oldVersion)
            *oldVersion = temp_;
        else
            ::unlink(temp_.constData());
        return true;
    }
    if (::rename(temp_.constData(), target_.constData()) != 0) {
        ::unlink(temp_.constData());
        return false;
    }
    return true;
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

} // namespace rux::platform
