#include "app/GeheimnisBefehl.h"

#include "platform/Secret.h"

#include <QString>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <string>
#include <termios.h>
#include <unistd.h>

namespace rux {

namespace {

// A secret entry never stays in memory longer than needed.
void wischen(std::string& s)
{
    explicit_bzero(s.data(), s.size());
    s.clear();
}

// Terminal state while the echo is off, so that an interrupt gives the echo back.
termios altesTerminal{};
volatile std::sig_atomic_t echoAus = 0;

void echoZurueck()
{
    if (echoAus) {
        tcsetattr(STDIN_FILENO, TCSAFLUSH, &altesTerminal);
        echoAus = 0;
    }
}

extern "C" void unterbrochen(int sig)
{
    if (echoAus)
        tcsetattr(STDIN_FILENO, TCSAFLUSH, &altesTerminal);
    std::signal(sig, SIG_DFL);
    std::raise(sig);
}

// One line of standard input without its line end, read byte by byte so that no part of
// the secret waits in a buffer. False at the end of the input before any byte, or for a
// line too long for a secret.
bool zeileLesen(std::string& zeile)
{
    zeile.clear();
    for (;;) {
        char c = 0;
        const ssize_t n = ::read(STDIN_FILENO, &c, 1);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return !zeile.empty();
        if (c == '\n')
            break;
        zeile.push_back(c);
        if (zeile.size() > 1024)
            return false;
    }
    if (!zeile.empty() && zeile.back() == '\r')
        zeile.pop_back();
    return true;
}

// Asks on the terminal with the echo off (switched off before the question appears, so
// nothing typed after it is shown).
bool verdecktLesen(const char* frage, std::string& zeile)
{
    if (tcgetattr(STDIN_FILENO, &altesTerminal) != 0)
        return false;
    termios ohneEcho = altesTerminal;
    ohneEcho.c_lflag &= ~tcflag_t(ECHO);
    ohneEcho.c_lflag |= ECHONL;
    echoAus = 1;
    if (tcsetattr(STDIN_FILENO, TCSAFLUSH, &ohneEcho) != 0) {
        echoAus = 0;
        return false;
    }
    std::fputs(frage, stderr);
    std::fflush(stderr);
    const bool ok = zeileLesen(zeile);
    echoZurueck();
    return ok;
}

} // namespace

int GeheimnisHashAusgeben()
{
    std::string geheimnis;
    if (isatty(STDIN_FILENO)) {
        std::signal(SIGINT, unterbrochen);
        std::signal(SIGTERM, unterbrochen);
        std::signal(SIGHUP, unterbrochen);
        std::string nochmal;
        const bool gelesen = verdecktLesen("Secret: ", geheimnis) && verdecktLesen("Again: ", nochmal);
        const bool gleich = gelesen && geheimnis == nochmal;
        wischen(nochmal);
        if (!gelesen) {
            wischen(geheimnis);
            std::fputs("rux: no secret read\n", stderr);
            return 1;
        }
        if (!gleich) {
            wischen(geheimnis);
            std::fputs("rux: the two entries differ\n", stderr);
            return 1;
        }
    } else if (!zeileLesen(geheimnis)) {
        wischen(geheimnis);
        std::fputs("rux: no secret read from standard input\n", stderr);
        return 1;
    }
    if (geheimnis.empty()) {
        std::fputs("rux: an empty secret is not stored\n", stderr);
        return 1;
    }

    QString klar = QString::fromUtf8(geheimnis.data(), qsizetype(geheimnis.size()));
    wischen(geheimnis);
    const QString hash = platform::HashSecret(klar);
    klar.fill(QLatin1Char('0'));
    if (hash.isEmpty()) {
        std::fputs("rux: the secret could not be hashed (out of memory)\n", stderr);
        return 1;
    }
    std::fprintf(stdout, "%s\n", hash.toLatin1().constData());
    return std::fflush(stdout) == 0 ? 0 : 1;
}

} // namespace rux
