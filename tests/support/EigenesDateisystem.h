#pragma once
// A folder on a file system of its own, for the faults of the disk a lane writes to (root
// only; each helper says why it cannot be made, and the test skips with that reason):
//   Ext4Abbild   an ext4 image mounted through a loop device, cut from its power as
//                file-system test suites do (EXT4_IOC_SHUTDOWN without flushing the log:
//                what was not yet committed is gone), then mounted again;
//   KleinesTmpfs a tmpfs of a few KiB, filled up with a filler file or remounted read-only
//                (both hold for root as well, a permission bit would not).
#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <fcntl.h>
#include <sys/ioctl.h>
#include <sys/mount.h>
#include <unistd.h>

namespace ruxtest {

namespace dateisystem {

inline QString fehler(const char* was)
{
    return QString::fromLatin1(was) + QStringLiteral(": ") + QString::fromLocal8Bit(std::strerror(errno));
}

// Runs a program with its arguments; empty when it succeeded, else what it said.
inline QString ausfuehren(const QString& programm, const QStringList& argumente)
{
    QProcess p;
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(programm, argumente);
    if (!p.waitForFinished(60000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0)
        return programm + QLatin1Char(' ') + argumente.join(QLatin1Char(' ')) + QStringLiteral(": ")
            + QString::fromLocal8Bit(p.readAll()).trimmed() + p.errorString();
    return {};
}

} // namespace dateisystem

class Ext4Abbild {
public:
    // An ext4 image of mib MiB, mounted on folder (made when missing). Empty when done.
    QString Einhaengen(const QString& folder, int mib = 64)
    {
        if (::geteuid() != 0)
            return QStringLiteral("a loop-mounted file system needs root");
        ordner_ = folder;
        QDir().mkpath(folder);
        abbild_ = platz_.filePath(QStringLiteral("platte.img"));
        {
            QFile f(abbild_);
            if (!f.open(QIODevice::WriteOnly) || !f.resize(qint64(mib) << 20))
                return QStringLiteral("cannot make the image ") + abbild_;
        }
        if (QString f = dateisystem::ausfuehren(QStringLiteral("mkfs.ext4"), {QStringLiteral("-q"), QStringLiteral("-F"), abbild_});
            !f.isEmpty())
            return f;
        return Wiedereinhaengen();
    }

    // Mounts the image again (after a cut and Aushaengen), through a loop device of its
    // own each time: a file system still held elsewhere is never mounted again in its
    // stopped state.
    QString Wiedereinhaengen()
    {
        QProcess losetup;
        losetup.start(QStringLiteral("losetup"), {QStringLiteral("--find"), QStringLiteral("--show"), abbild_});
        if (!losetup.waitForFinished(60000) || losetup.exitCode() != 0)
            return QStringLiteral("losetup: ") + QString::fromLocal8Bit(losetup.readAllStandardError()).trimmed();
        geraet_ = QString::fromLocal8Bit(losetup.readAllStandardOutput()).trimmed();
        if (::mount(QFile::encodeName(geraet_).constData(), QFile::encodeName(ordner_).constData(), "ext4", 0, nullptr)
            != 0) {
            const QString f = dateisystem::fehler("mount ext4");
            dateisystem::ausfuehren(QStringLiteral("losetup"), {QStringLiteral("-d"), geraet_});
            return f;
        }
        eingehaengt_ = true;
        return {};
    }

    // The power cut: the file system stops at once, and what its log had not committed is
    // lost. Every access to it fails from now on, until it is mounted again.
    bool Stromausfall()
    {
        const int fd = ::open(QFile::encodeName(ordner_).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (fd < 0)
            return false;
        // EXT4_IOC_SHUTDOWN, EXT4_GOING_FLAGS_NOLOGFLUSH (linux/ext4.h is not installed).
        uint32_t art = 2;
        const bool ok = ::ioctl(fd, _IOR('X', 125, uint32_t), &art) == 0;
        ::close(fd);
        return ok;
    }

    // Unmounts it (every process on it must have ended). False when it is still busy.
    bool Aushaengen()
    {
        if (!eingehaengt_)
            return true;
        for (int versuch = 0; versuch < 50; ++versuch) {
            if (::umount2(QFile::encodeName(ordner_).constData(), 0) == 0) {
                eingehaengt_ = false;
                dateisystem::ausfuehren(QStringLiteral("losetup"), {QStringLiteral("-d"), geraet_});
                return true;
            }
            if (errno != EBUSY)
                break;
            ::usleep(100000);
        }
        return false;
    }

    ~Ext4Abbild()
    {
        if (eingehaengt_ && !Aushaengen()) {
            ::umount2(QFile::encodeName(ordner_).constData(), MNT_DETACH);
            dateisystem::ausfuehren(QStringLiteral("losetup"), {QStringLiteral("-d"), geraet_});
        }
    }

    const QString& Ordner() const { return ordner_; }

private:
    QTemporaryDir platz_;
    QString abbild_;
    QString ordner_;
    QString geraet_;
    bool eingehaengt_ = false;
};

class KleinesTmpfs {
public:
    // A tmpfs of kib KiB on folder (made when missing). Empty when done.
    QString Einhaengen(const QString& folder, int kib = 256)
    {
        if (::geteuid() != 0)
            return QStringLiteral("a file system of its own needs root (mount)");
        ordner_ = folder;
        QDir().mkpath(folder);
        const QByteArray optionen = QStringLiteral("size=%1k,mode=0777").arg(kib).toLatin1();
        if (::mount("tmpfs", QFile::encodeName(folder).constData(), "tmpfs", 0, optionen.constData()) != 0)
            return dateisystem::fehler("mount tmpfs");
        eingehaengt_ = true;
        return {};
    }

    // Fills it until a write fails: from then on every write fails with ENOSPC, while
    // empty files and names can still be made, as on a full disk.
    bool Fuellen()
    {
        const int fd = ::open(QFile::encodeName(fueller()).constData(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600);
        if (fd < 0)
            return false;
        static const QByteArray block(4096, '\0');
        while (::write(fd, block.constData(), static_cast<size_t>(block.size())) > 0) {
        }
        const bool voll = errno == ENOSPC;
        char b = 0;
        while (::write(fd, &b, 1) > 0) {
        }
        ::close(fd);
        return voll;
    }
    bool Leeren() { return QFile::remove(fueller()); }

    // Read-only for everyone, root included, and back.
    bool NurLesen(bool an)
    {
        const unsigned long art = MS_REMOUNT | (an ? MS_RDONLY : 0);
        return ::mount("tmpfs", QFile::encodeName(ordner_).constData(), "tmpfs", art, nullptr) == 0;
    }

    ~KleinesTmpfs()
    {
        if (eingehaengt_)
            ::umount2(QFile::encodeName(ordner_).constData(), MNT_DETACH);
    }

    QString fueller() const { return ordner_ + QStringLiteral("/~fuellung.bin"); }

private:
    QString ordner_;
    bool eingehaengt_ = false;
};

} // namespace ruxtest
