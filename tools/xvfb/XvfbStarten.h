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
#include <vector>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

namespace ruxtools {

// Starts a helper program of the display (Xvfb, a window manager) with its arguments. It
// ends with the program that started it, also when that one crashes, and its output stays
// out of the program's; schliessen (when not -1) is a descriptor the child closes first.
// Its process id, or -1 when it could not be forked.
inline pid_t KindStarten(const QByteArray& programm, const std::vector<std::string>& argumente, int schliessen = -1)
{
    std::vector<char*> argv;
    argv.push_back(const_cast<char*>(programm.constData()));
    for (const std::string& a : argumente)
        argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    const pid_t pid = ::fork();
    if (pid != 0)
        return pid;
    ::prctl(PR_SET_PDEATHSIG, SIGTERM);
    const int null = ::open("/dev/null", O_WRONLY);
    ::dup2(null, 1);
    ::dup2(null, 2);
    if (schliessen != -1)
        ::close(schliessen);
    ::execv(argv[0], argv.data());
    ::_exit(127);
}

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
    const std::string fd = std::to_string(rohr[1]);
    const pid_t pid = KindStarten(QFile::encodeName(programm),
                                  {"-displayfd", fd, "-screen", "0", "1280x1024x24", "-nolisten", "tcp"}, rohr[0]);
    if (pid < 0) {
        grund = "Xvfb did not start";
        ::close(rohr[0]);
        ::close(rohr[1]);
        return -1;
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
