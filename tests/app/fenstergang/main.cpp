// The window walker's own program: the real lane in this process, with none of the test
// fakes of the other test programs, on the offscreen platform or (with --xvfb) on a private
// Xvfb display without a window manager, started here and ended with the run; --xvfb --wm
// puts a real window manager (openbox) on that display, which moves the focus, activates
// and decorates windows as on a lane PC. Without Xvfb (or openbox) installed the run skips
// every case and says why.
//
// Under AddressSanitizer and UndefinedBehaviorSanitizer (from the source folder):
//
//   cmake -S . -B build-san -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DRUX_SANITIZE=ON
//   cmake --build build-san -j3 --target rux_fenstergang_tests
//   build-san/rux_fenstergang_tests && build-san/rux_fenstergang_tests --xvfb
//
// Too slow for the regular test run. The sanitizer options default to what the walk needs
// (leaks checked, every finding ends the run with its stack); the environment's
// ASAN_OPTIONS, UBSAN_OPTIONS and LSAN_OPTIONS still win. The lane ends its process at once
// (ProzessBeenden) with its windows and records alive, so the leak check runs where the
// lane would end, right after the walk and before the application is taken down: what it
// finds is memory nothing refers to any more. lsan.supp next to this file holds the leaks
// of system libraries below Qt (sound, fonts), which are not ours.
#include "FensterGangUmgebung.h"

#include "app/FensterAnschluss.h"
#include "platform/Secret.h"
#include "xvfb/XvfbStarten.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <cstring>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>

extern "C" const char* __asan_default_options()
{
    return "detect_leaks=1:detect_stack_use_after_return=1:check_initialization_order=1";
}

extern "C" const char* __ubsan_default_options()
{
    return "print_stacktrace=1:halt_on_error=1";
}

extern "C" const char* __lsan_default_options()
{
    return "suppressions=" RUX_SOURCE_DIR "/tests/app/fenstergang/lsan.supp";
}
#endif

namespace {

// Starts the private display and makes it this program's.
pid_t xvfbStarten(std::string& grund)
{
    std::string display;
    const pid_t pid = ruxtools::XvfbStarten(display, grund);
    if (pid > 0)
        ::setenv("DISPLAY", display.c_str(), 1);
    return pid;
}

// Starts openbox on the private display and waits until it manages the screen (it runs
// its start-up command only then). -1 with the reason in grund when it can't.
pid_t fenstermanagerStarten(std::string& grund)
{
    const QString programm = QStandardPaths::findExecutable(QStringLiteral("openbox"));
    if (programm.isEmpty()) {
        grund = "openbox is not installed (Debian package openbox)";
        return -1;
    }
    const QString marke = QStringLiteral("%1/rux-fenstergang-wm-%2").arg(QDir::tempPath()).arg(::getpid());
    QFile::remove(marke);
    const pid_t pid = ruxtools::KindStarten(QFile::encodeName(programm),
                                            {"--sm-disable", "--startup", "/usr/bin/touch " + marke.toStdString()});
    if (pid < 0) {
        grund = "openbox did not start";
        return -1;
    }
    // A busy machine can take a while to start it; a minute is far beyond that.
    for (int i = 0; i < 1200 && !QFile::exists(marke); ++i)
        ::usleep(50 * 1000);
    if (!QFile::exists(marke)) {
        grund = "openbox did not take the screen within 60 s";
        ::kill(pid, SIGTERM);
        ::waitpid(pid, nullptr, 0);
        return -1;
    }
    QFile::remove(marke);
    return pid;
}

} // namespace

int main(int argc, char** argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    bool xvfb = false;
    bool wm = false;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--gtest_list_tests") == 0)
            return RUN_ALL_TESTS();
        if (std::strcmp(argv[i], "--xvfb") == 0)
            xvfb = true;
        if (std::strcmp(argv[i], "--wm") == 0)
            wm = true;
    }

    pid_t xvfbPid = -1;
    pid_t wmPid = -1;
    qputenv("QT_QPA_PLATFORM", "offscreen");
    if (xvfb) {
        std::string grund;
        xvfbPid = xvfbStarten(grund);
        if (xvfbPid > 0 && wm)
            wmPid = fenstermanagerStarten(grund);
        if (xvfbPid > 0 && wm && wmPid < 0) {
            ruxtest::FensterGangUeberspringen() = grund;
        } else if (xvfbPid > 0) {
            qputenv("QT_QPA_PLATFORM", "xcb");
            ruxtest::FensterGangPlattform() =
                wm ? "xcb on a private Xvfb with openbox" : "xcb on a private Xvfb, no window manager";
        } else {
            ruxtest::FensterGangUeberspringen() = grund;
        }
    } else {
        ruxtest::FensterGangPlattform() = "offscreen";
    }
    qputenv("RUX_POWER_BACKEND", "none");
    qunsetenv("RUX_PROGRAM_FOLDER");
    qunsetenv("RUX_SERIAL_DIR");
    rux::platform::SetSecretHashCost(rux::platform::SecretHashCost::Minimum);

    int ergebnis = 0;
    {
        QApplication app(argc, argv);
        rux::FensterAnschliessen();
        QApplication::setQuitOnLastWindowClosed(false);
        ergebnis = RUN_ALL_TESTS();
#if defined(__SANITIZE_ADDRESS__)
        // Ends the run with a report when something leaked (the check at exit does not run
        // after this one).
        __lsan_do_leak_check();
#endif
    }
    if (wmPid > 0) {
        ::kill(wmPid, SIGTERM);
        ::waitpid(wmPid, nullptr, 0);
    }
    if (xvfbPid > 0) {
        ::kill(xvfbPid, SIGTERM);
        ::waitpid(xvfbPid, nullptr, 0);
    }
    return ergebnis;
}
