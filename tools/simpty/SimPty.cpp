/*
 * Creates a raw pseudo-terminal, publishes its slave side as a COM link and takes both down again.
 * open() fills the Pty step by step, and close() can release a half-filled one because unset
 * handles are -1 and an unset link is empty. writeSome() relies on the non-blocking master that
 * open() sets up. ensureStandardDescriptors() has to run before open(), or the pty may land on
 * descriptors 0 to 2.
 */
#include "simpty/SimPty.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <termios.h>
#include <unistd.h>

namespace simpty {

QString open(Pty& p, const QString& dir, int number, const char* owner)
{
    auto failed = [](const QString& what) {
        return what + QStringLiteral(": ") + QString::fromLocal8Bit(std::strerror(errno));
    };
    p.masterFd = ::posix_openpt(O_RDWR | O_NOCTTY);
    if (p.masterFd < 0)
        return failed(QStringLiteral("posix_openpt"));
    if (::grantpt(p.masterFd) != 0)
        return failed(QStringLiteral("grantpt"));
    if (::unlockpt(p.masterFd) != 0)
        return failed(QStringLiteral("unlockpt"));
    char name[128] = {};
    if (::ptsname_r(p.masterFd, name, sizeof name) != 0)
        return failed(QStringLiteral("ptsname"));
    p.pty = QString::fromLocal8Bit(name);
    ::fcntl(p.masterFd, F_SETFD, FD_CLOEXEC);
    ::fcntl(p.masterFd, F_SETFL, ::fcntl(p.masterFd, F_GETFL) | O_NONBLOCK);
    p.slaveFd = ::open(name, O_RDWR | O_NOCTTY | O_CLOEXEC);
    if (p.slaveFd < 0)
        return failed(QStringLiteral("open ") + p.pty);
    termios tio{};
    if (::tcgetattr(p.slaveFd, &tio) != 0)
        return failed(QStringLiteral("tcgetattr"));
    ::cfmakeraw(&tio);
    ::cfsetispeed(&tio, B9600);
    ::cfsetospeed(&tio, B9600);
    if (::tcsetattr(p.slaveFd, TCSANOW, &tio) != 0)
        return failed(QStringLiteral("tcsetattr"));

    const QString folder = dir.isEmpty() ? QDir::currentPath() : dir;
    if (!QDir().mkpath(folder))
        return QStringLiteral("cannot create folder ") + folder;
    const QString link = QDir(folder).absoluteFilePath(QStringLiteral("COM%1").arg(number));
    const QFileInfo existing(link);
    // exists() follows links and is false for a dangling one, so isSymLink() is asked as well;
    // what remains to be refused is a real file or folder.
    if ((existing.exists() || existing.isSymLink()) && !existing.isSymLink())
        return link + QStringLiteral(" exists and is not a symlink; not replaced");
    // The new link is made under a name of its own, from owner and process id, and then renamed
    // over the old one, so COM<n> is never missing in between.
    const QByteArray tmp = QFile::encodeName(link + QStringLiteral(".%1-%2").arg(QLatin1String(owner)).arg(::getpid()));
    ::unlink(tmp.constData());
    if (::symlink(name, tmp.constData()) != 0)
        return failed(QStringLiteral("symlink"));
    if (::rename(tmp.constData(), QFile::encodeName(link).constData()) != 0) {
        ::unlink(tmp.constData());
        return failed(QStringLiteral("rename ") + link);
    }
    p.link = link;
    return {};
}

void close(Pty& p)
{
    if (!p.link.isEmpty()) {
        const QByteArray l = QFile::encodeName(p.link);
        char target[256] = {};
        // readlink() adds no terminator, so n gives the length. A link that by now points
        // elsewhere is not ours and stays.
        const ssize_t n = ::readlink(l.constData(), target, sizeof target - 1);
        if (n > 0 && QString::fromLocal8Bit(target, int(n)) == p.pty)
            ::unlink(l.constData());
        p.link.clear();
    }
    if (p.slaveFd >= 0)
        ::close(p.slaveFd);
    if (p.masterFd >= 0)
        ::close(p.masterFd);
    p.slaveFd = p.masterFd = -1;
}

void writeSome(Pty& p, QByteArray& out)
{
    while (!out.isEmpty() && p.masterFd >= 0) {
        const ssize_t n = ::write(p.masterFd, out.constData(), size_t(out.size()));
        if (n > 0) {
            // A short write leaves the unsent tail at the front for the next round.
            out.remove(0, int(n));
            continue;
        }
        if (n < 0 && errno == EINTR)
            continue;
        break;  // EAGAIN: the other side has not read yet
    }
}

void ensureStandardDescriptors()
{
    // open() returns the lowest free number, so going upward normally fills the gap directly; dup2
    // covers the other case.
    for (int fd = 0; fd <= 2; ++fd) {
        if (::fcntl(fd, F_GETFD) == -1 && errno == EBADF) {
            const int n = ::open("/dev/null", fd == 0 ? O_RDONLY : O_WRONLY);
            if (n >= 0 && n != fd) {
                ::dup2(n, fd);
                ::close(n);
            }
        }
    }
}

void say(const QString& line)
{
    std::fprintf(stdout, "%s\n", line.toLocal8Bit().constData());
    std::fflush(stdout);
}

} // namespace simpty
