// rux: the lane program of one shooting lane.
//
//   rux [--program-folder DIR] [--link-window]
//   rux --hash-secret
//
// The program folder holds the lane's settings (rux.ini, platform.ini), its working
// definitions and its result files. Without the option it is $RUX_PROGRAM_FOLDER, else
// the working directory. --hash-secret prints the stored form of a secret read from
// standard input (see GeheimnisBefehl.h) and ends.
#include "app/GeheimnisBefehl.h"
#include "app/SignalEnde.h"
#include "app/Start.h"
#include "hitlink/LinkFensterHalten.h"
#include "hitlink/fenster/frmMain.h"
#include "platform/Paths.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <cstdio>
#include <cstring>

namespace {

void hilfe()
{
    std::fputs("usage: rux [--program-folder DIR] [--link-window]\n"
               "       rux --hash-secret\n"
               "  --program-folder DIR  the lane's program folder (default $RUX_PROGRAM_FOLDER,\n"
               "                        else the working directory)\n"
               "  --link-window         show the serial-link window until the operator closes it\n"
               "  --hash-secret         read a secret (login password, operator code) from standard\n"
               "                        input without echo and print the hash to store in platform.ini\n",
               stdout);
}

} // namespace

int main(int argc, char** argv)
{
    // The options are read before the application object exists, so that --help works
    // without a display.
    QString ordner;
    bool linkFenster = false;
    for (int i = 1; i < argc; ++i) {
        const char* a = argv[i];
        if (std::strcmp(a, "--help") == 0 || std::strcmp(a, "-h") == 0) {
            hilfe();
            return 0;
        }
        if (std::strcmp(a, "--hash-secret") == 0)
            return rux::GeheimnisHashAusgeben();
        if (std::strcmp(a, "--link-window") == 0) {
            linkFenster = true;
        } else if (std::strcmp(a, "--program-folder") == 0 && i + 1 < argc) {
            ordner = QString::fromLocal8Bit(argv[++i]);
        } else if (std::strncmp(a, "--program-folder=", 17) == 0) {
            ordner = QString::fromLocal8Bit(a + 17);
        } else if (a[0] == '-' && a[1] == '-') {
            std::fprintf(stderr, "rux: unknown option %s\n", a);
            hilfe();
            return 2;
        }
        // Anything else belongs to Qt (-platform, -display ...).
    }
    if (!ordner.isEmpty()) {
        const QFileInfo info(ordner);
        if (!info.isDir()) {
            std::fprintf(stderr, "rux: program folder %s does not exist\n", qPrintable(ordner));
            return 2;
        }
        rux::platform::SetProgramFolder(info.absoluteFilePath());
    } else if (!qEnvironmentVariableIsEmpty("RUX_PROGRAM_FOLDER")) {
        // Fixed as an absolute path now: the start-up makes the program folder the current
        // directory, after which a relative name would point elsewhere.
        rux::platform::SetProgramFolder(QFileInfo(qEnvironmentVariable("RUX_PROGRAM_FOLDER")).absoluteFilePath());
    } else {
        rux::platform::SetProgramFolder(QDir::currentPath());
    }

    // From here on SIGTERM, SIGINT and SIGHUP end the lane as its own end does; one that
    // comes during the start-up is taken once the event loop runs.
    rux::SignalEndeAbfangen();
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("rux"));
    rux::SignalEndeVerbinden();
    // The lane's windows are shown and hidden, never closed for good: the program ends
    // only through its own exit paths.
    QApplication::setQuitOnLastWindowClosed(false);

    rux::Main();
    // For service and demonstration: the serial-link window in front, as the main
    // menu's "RUX-Communicator" button shows it, and kept up (the start-up's notices and
    // the link's restarts would hide it) until the operator closes it.
    if (linkFenster) {
        rux::LinkFensterFesthalten(true);
        rux::frmMain().Show();
    }
    return app.exec();
}
