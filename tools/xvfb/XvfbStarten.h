#pragma once
// A private X display for the programs that look at the lane's windows on a screen (the
// latency tool, the window walker).
#include <QByteArray>
#include <QFile>
#include <QStandardPaths>
#include <QString>
#include <fcntl.h>
#include <signal.h>
#include <string>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

namespace ruxtools {

// Starts Xvfb (1280 x 1024) on a free display, which it reports on a pipe: its process id
// and the display (":N"), or -1 with the reason in grund.
inline pid_t XvfbStarten(std::string& display, std::string& grund)
{
    const QString programm = QStandardPaths::findExecutable(QStringLiteral("Xvfb"));
    if (programm.isEmpty()) {
        grund = "Xvfb is not installed (Debian package xvfb)";
        return -1;
    }
    int rohr[2];
    if (::pipe(rohr) != 0) {
        grund = "no pipe for Xvfb";
        return -1;
    }
    const QByteArray p = QFile::encodeName(programm);
    const std::string fd = std::to_string(rohr[1]);
    const pid_t pid = ::fork();
    if (pid < 0) {
        grund = "Xvfb did not start";
        ::close(rohr[0]);
        ::close(rohr[1]);
        return -1;
    }
    if (pid == 0) {
        // The display ends with the program that started it, also when that one crashes;
        // its output stays out of the program's.
        ::prctl(PR_SET_PDEATHSIG, SIGTERM);
        const int null = ::open("/dev/null", O_WRONLY);
        ::dup2(null, 1);
        ::dup2(null, 2);
        ::close(rohr[0]);
        ::execl(p.constData(), p.constData(), "-displayfd", fd.c_str(), "-screen", "0", "1280x1024x24", "-nolisten",
                "tcp", static_cast<char*>(nullptr));
        ::_exit(127);
    }
    ::close(rohr[1]);
    std::string nummer;
    char c;
    while (::read(rohr[0], &c, 1) == 1 && c != '\n')
        nummer += c;
    ::close(rohr[0]);
    if (nummer.empty()) {
        grund = "Xvfb reported no display";
        ::kill(pid, SIGTERM);
        ::waitpid(pid, nullptr, 0);
        return -1;
    }
    display = ":" + nummer;
    return pid;
}

} // namespace ruxtools
