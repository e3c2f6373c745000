#include "platform/EndeSignale.h"

#include <QCoreApplication>
#include <QPointer>
#include <QSocketNotifier>

#include <array>
#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <unistd.h>

namespace rux::platform {

namespace {

constexpr std::array<int, 3> kSignale{SIGTERM, SIGINT, SIGHUP};

// Read end and write end of the pipe; -1 until it exists.
int lesen = -1;
volatile sig_atomic_t schreiben = -1;

std::function<void(int)>& empfaenger()
{
    static std::function<void(int)> e;
    return e;
}

// Only async-signal-safe calls here: write() of one byte, errno kept for the code the
// signal interrupted. A full pipe drops the byte: enough of them are waiting already.
void amSignal(int nummer)
{
    const int gesichert = errno;
    const int fd = schreiben;
    if (fd >= 0) {
        const char zeichen = static_cast<char>(nummer);
        [[maybe_unused]] const ssize_t n = ::write(fd, &zeichen, 1);
    }
    errno = gesichert;
}

void pipeLesen()
{
    char puffer[64];
    for (;;) {
        const ssize_t n = ::read(lesen, puffer, sizeof puffer);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return;
        for (ssize_t i = 0; i < n; ++i)
            if (const auto& e = empfaenger())
                e(static_cast<unsigned char>(puffer[i]));
    }
}

} // namespace

bool EndeSignaleAbfangen()
{
    if (lesen < 0) {
        int fds[2];
        if (::pipe2(fds, O_NONBLOCK | O_CLOEXEC) != 0)
            return false;
        lesen = fds[0];
        schreiben = fds[1];
    }
    bool ok = true;
    for (const int nummer : kSignale) {
        struct sigaction sa {};
        sa.sa_handler = amSignal;
        ::sigemptyset(&sa.sa_mask);
        // A call the signal interrupts goes on instead of failing with EINTR.
        sa.sa_flags = SA_RESTART;
        ok = ::sigaction(nummer, &sa, nullptr) == 0 && ok;
    }
    return ok;
}

void EndeSignaleEmpfangen(std::function<void(int Signal)> receiver)
{
    empfaenger() = std::move(receiver);
    static QPointer<QSocketNotifier> melder;
    if (melder || lesen < 0 || !QCoreApplication::instance())
        return;
    melder = new QSocketNotifier(lesen, QSocketNotifier::Read, QCoreApplication::instance());
    QObject::connect(melder, &QSocketNotifier::activated, melder, [] { pipeLesen(); });
    // What came before the receiver was set is waiting in the pipe already.
    QMetaObject::invokeMethod(melder, [] { pipeLesen(); }, Qt::QueuedConnection);
}

QString SignalName(int Signal)
{
    switch (Signal) {
    case SIGTERM: return QStringLiteral("SIGTERM");
    case SIGINT: return QStringLiteral("SIGINT");
    case SIGHUP: return QStringLiteral("SIGHUP");
    default: return QStringLiteral("signal %1").arg(Signal);
    }
}

} // namespace rux::platform
