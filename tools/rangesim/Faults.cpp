/*
 * Makes a share folder misbehave on demand by renaming, remounting or filling it, and plants
 * messages in faulty states. A message is a base path with two files: the data goes to .nrt first
 * and the flag to .ctl last, and a flag already there makes both post functions return Busy before
 * they touch anything. Text passes through one encoder that adds quotes and CRLF, so sizes here
 * count those bytes too.
 */
#include "rangesim/Faults.h"

#include <QFile>
#include <QStringEncoder>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

namespace rangesim {

namespace {

QByteArray local(const QString& path)
{
    return QFile::encodeName(path);
}

QByteArray line(const QString& text)
{
    QStringEncoder e("windows-1252");
    return QByteArray(e.encode(QLatin1Char('"') + text + QLatin1Char('"'))) + "\r\n";
}

// Loops because write may take only part of the bytes; EINTR repeats the call, and a return of 0
// ends the loop as a failure. The caller adds O_TRUNC to replace the file or O_APPEND to extend
// it.
bool writeBytes(const QString& path, const QByteArray& bytes, int flags)
{
    const int fd = ::open(local(path).constData(), O_WRONLY | O_CREAT | O_CLOEXEC | flags, 0666);
    if (fd < 0)
        return false;
    const char* p = bytes.constData();
    qsizetype n = bytes.size();
    bool ok = true;
    while (ok && n > 0) {
        const ssize_t w = ::write(fd, p, static_cast<size_t>(n));
        if (w < 0 && errno == EINTR)
            continue;
        ok = w > 0;
        if (ok) {
            p += w;
            n -= w;
        }
    }
    // Close stands first so that it runs even after a failed write; its own error counts as well.
    return ::close(fd) == 0 && ok;
}

bool flagSet(const QString& base)
{
    struct stat st {};
    return ::stat(local(base + QStringLiteral(".ctl")).constData(), &st) == 0;
}

QString aside(const QString& folder)
{
    return folder + QStringLiteral(".weg");
}

} // namespace

bool ShareFaults::outageBegin()
{
    return ::rename(local(folder_).constData(), local(aside(folder_)).constData()) == 0;
}

bool ShareFaults::outageEnd()
{
    return ::rename(local(aside(folder_)).constData(), local(folder_).constData()) == 0;
}

bool ShareFaults::readOnly(bool on)
{
    const unsigned long flags = on ? (MS_REMOUNT | MS_RDONLY) : static_cast<unsigned long>(MS_REMOUNT);
    return ::mount(nullptr, local(folder_).constData(), nullptr, flags, nullptr) == 0;
}

bool ShareFaults::fill()
{
    const QByteArray path = local(folder_ + QStringLiteral("/~fuellung.bin"));
    const int fd = ::open(path.constData(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0666);
    if (fd < 0)
        return false;
    const QByteArray block(4096, '\0');
    for (;;) {
        const ssize_t w = ::write(fd, block.constData(), static_cast<size_t>(block.size()));
        if (w < 0 && errno == EINTR)
            continue;
        if (w <= 0)
            break;
    }
    // The last pieces smaller than a block.
    for (;;) {
        const ssize_t w = ::write(fd, block.constData(), 1);
        if (w < 0 && errno == EINTR)
            continue;
        if (w <= 0)
            break;
    }
    // Saved before close, which may overwrite errno. Only ENOSPC means the share is full; another
    // write error gives false.
    const int fehler = errno;
    ::close(fd);
    return fehler == ENOSPC;
}

bool ShareFaults::unfill()
{
    // A missing filler counts as success, so this may be called without a fill before it.
    return ::unlink(local(folder_ + QStringLiteral("/~fuellung.bin")).constData()) == 0 || errno == ENOENT;
}

QString mountSmallShare(const QString& folder, int kib)
{
    if (::geteuid() != 0)
        return QStringLiteral("a share of its own needs root (mount)");
    const QByteArray options = QStringLiteral("size=%1k,mode=0777").arg(kib).toLatin1();
    if (::mount("tmpfs", local(folder).constData(), "tmpfs", 0, options.constData()) != 0)
        return QStringLiteral("mount tmpfs failed: %1").arg(QString::fromLocal8Bit(std::strerror(errno)));
    return {};
}

void unmountShare(const QString& folder)
{
    ::umount2(local(folder).constData(), MNT_DETACH);
}

Result postHalfWritten(const QString& base, const QString& text, int bytes)
{
    if (flagSet(base))
        return Result::Busy;
    // For the text 04Gross the line has 11 bytes. With bytes = 5 the data file gets "04Gr while
    // the flag file holds all 11.
    const QByteArray all = line(text);
    if (!writeBytes(base + QStringLiteral(".nrt"), all.left(bytes), O_TRUNC))
        return Result::Failed;
    if (!writeBytes(base + QStringLiteral(".ctl"), all, O_TRUNC))
        return Result::Failed;
    return Result::Done;
}

bool finishHalfWritten(const QString& base, const QString& text)
{
    QFile data(base + QStringLiteral(".nrt"));
    // The size on disk tells where to go on, so text must be the one given to postHalfWritten:
    // with 5 of 11 bytes there, the last 6 are appended.
    const qint64 have = data.size();
    return writeBytes(base + QStringLiteral(".nrt"), line(text).mid(have), O_APPEND);
}

Result postBigFile(const QString& base, qint64 bytes)
{
    if (flagSet(base))
        return Result::Busy;
    const QByteArray path = local(base + QStringLiteral(".nrt"));
    const int fd = ::open(path.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    if (fd < 0)
        return Result::Failed;
    const QByteArray start = line(QStringLiteral("04Gross"));
    // ftruncate sets the exact length. Past the 11 bytes of start the file reads as zeros that
    // were never written, so a huge size takes little time.
    const bool ok = ::write(fd, start.constData(), static_cast<size_t>(start.size())) == start.size()
        && ::ftruncate(fd, bytes) == 0;
    if (::close(fd) != 0 || !ok)
        return Result::Failed;
    if (!writeBytes(base + QStringLiteral(".ctl"), start, O_TRUNC))
        return Result::Failed;
    return Result::Done;
}

} // namespace rangesim
