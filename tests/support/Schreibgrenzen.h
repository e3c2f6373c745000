#pragma once
// The two ways a write of the lane runs out of room, made for a test: a small file system
// of its own (tmpfs, mounted by the test as root) filled to the last byte, and a limit on
// the size of any file this process writes (RLIMIT_FSIZE, with SIGXFSZ ignored so that the
// write fails with EFBIG instead of ending the process). Both are undone when they end.
#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <unistd.h>

namespace ruxtest {

class KleinesDateisystem {
public:
    // A tmpfs of kib KiB on folder (created when missing); Fehlt() tells why there is none.
    KleinesDateisystem(const QString& folder, int kib) : ordner_(folder)
    {
        QDir().mkpath(folder);
        if (::geteuid() != 0) {
            fehlt_ = QStringLiteral("a file system of its own needs root (mount)");
            return;
        }
        const QByteArray optionen = QStringLiteral("size=%1k,mode=0777").arg(kib).toLatin1();
        if (::mount("tmpfs", QFile::encodeName(folder).constData(), "tmpfs", 0, optionen.constData()) != 0) {
            fehlt_ = QStringLiteral("mount tmpfs failed: %1").arg(QString::fromLocal8Bit(std::strerror(errno)));
            return;
        }
        gemountet_ = true;
    }
    ~KleinesDateisystem()
    {
        if (gemountet_)
            ::umount2(QFile::encodeName(ordner_).constData(), MNT_DETACH);
    }
    KleinesDateisystem(const KleinesDateisystem&) = delete;
    KleinesDateisystem& operator=(const KleinesDateisystem&) = delete;

    const QString& Fehlt() const { return fehlt_; }

    // Fills the file system to its last byte with a file of its own; true once a write
    // met ENOSPC.
    bool Fuellen()
    {
        const QByteArray pfad = QFile::encodeName(ordner_ + QStringLiteral("/~fuellung.bin"));
        const int fd = ::open(pfad.constData(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0666);
        if (fd < 0)
            return false;
        const QByteArray block(4096, '\0');
        for (qsizetype stueck : {block.size(), qsizetype(1)}) {
            for (;;) {
                const ssize_t w = ::write(fd, block.constData(), static_cast<size_t>(stueck));
                if (w < 0 && errno == EINTR)
                    continue;
                if (w <= 0)
                    break;
            }
        }
        const int fehler = errno;
        ::close(fd);
        return fehler == ENOSPC;
    }
    // Frees what Fuellen took.
    void Freigeben() { ::unlink(QFile::encodeName(ordner_ + QStringLiteral("/~fuellung.bin")).constData()); }

private:
    QString ordner_;
    QString fehlt_;
    bool gemountet_ = false;
};

// While it lives, no file this process writes may grow beyond bytes.
class DateiGroessenGrenze {
public:
    explicit DateiGroessenGrenze(rlim_t bytes)
    {
        altesSignal_ = std::signal(SIGXFSZ, SIG_IGN);
        ::getrlimit(RLIMIT_FSIZE, &alt_);
        rlimit neu = alt_;
        neu.rlim_cur = bytes;
        gesetzt_ = ::setrlimit(RLIMIT_FSIZE, &neu) == 0;
    }
    ~DateiGroessenGrenze()
    {
        if (gesetzt_)
            ::setrlimit(RLIMIT_FSIZE, &alt_);
        std::signal(SIGXFSZ, altesSignal_);
    }
    DateiGroessenGrenze(const DateiGroessenGrenze&) = delete;
    DateiGroessenGrenze& operator=(const DateiGroessenGrenze&) = delete;

    bool Gesetzt() const { return gesetzt_; }

private:
    rlimit alt_{};
    bool gesetzt_ = false;
    void (*altesSignal_)(int) = SIG_DFL;
};

// Where a write of the lane runs out of room.
enum class Schreibgrenze { VollesDateisystem, Dateigroesse };

inline const char* Name(Schreibgrenze g)
{
    return g == Schreibgrenze::VollesDateisystem ? "VollesDateisystem" : "Dateigroesse";
}

// The names of a folder's files, for "nothing was left beside the file".
inline QStringList DateienIn(const QString& ordner)
{
    return QDir(ordner).entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
}

} // namespace ruxtest
