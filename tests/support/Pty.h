#pragma once
// A pseudo-terminal standing in for a serial device.
#include <QByteArray>
#include <QElapsedTimer>
#include <QFile>
#include <QString>
#include <QThread>
#include <gtest/gtest.h>

#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <termios.h>
#include <unistd.h>

namespace ruxtest {

// A pseudo-terminal published as <dir>/COM<n>; the test holds the master side (and a
// handle on the slave side, so the master never reads EIO while the port is closed).
class Pty {
public:
    Pty(const QString& dir, int n)
    {
        master = ::posix_openpt(O_RDWR | O_NOCTTY);
        if (master < 0 || ::grantpt(master) != 0 || ::unlockpt(master) != 0)
            return;
        char name[128] = {};
        ::ptsname_r(master, name, sizeof name);
        slave = ::open(name, O_RDWR | O_NOCTTY);
        termios tio{};
        ::tcgetattr(slave, &tio);
        ::cfmakeraw(&tio);
        ::tcsetattr(slave, TCSANOW, &tio);
        ::fcntl(master, F_SETFL, ::fcntl(master, F_GETFL) | O_NONBLOCK);
        path = dir + QStringLiteral("/COM%1").arg(n);
        ::symlink(name, QFile::encodeName(path).constData());
    }
    ~Pty() { schliessen(); }
    // The other side goes away: both handles closed, the link removed.
    void schliessen()
    {
        if (!path.isEmpty())
            ::unlink(QFile::encodeName(path).constData());
        path.clear();
        if (slave >= 0)
            ::close(slave);
        if (master >= 0)
            ::close(master);
        slave = master = -1;
    }
    bool ok() const { return master >= 0 && slave >= 0; }
    void write(const QByteArray& b) const { ASSERT_EQ(::write(master, b.constData(), size_t(b.size())), b.size()); }
    // Reads what the port sent, waiting up to timeoutMs for want bytes.
    QByteArray read(int want, int timeoutMs = 30000) const
    {
        QByteArray out;
        QElapsedTimer t;
        t.start();
        while (out.size() < want && t.elapsed() < timeoutMs) {
            char buf[512];
            const ssize_t n = ::read(master, buf, sizeof buf);
            if (n > 0)
                out.append(buf, int(n));
            else
                QThread::usleep(500);
        }
        return out;
    }

    int master = -1;
    int slave = -1;
    QString path;
};

} // namespace ruxtest
