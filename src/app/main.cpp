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
#include <QList>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <utility>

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

// -platform NAME on the command line chooses the window system for Qt.
bool platformAngegeben(int argc, char** argv)
{
    for (int i = 1; i < argc; ++i)
        if (std::strcmp(argv[i], "-platform") == 0 || std::strncmp(argv[i], "-platform=", 10) == 0)
            return true;
    return false;
}

QtMessageHandler vorherigeAusgabe = nullptr;

// What Qt said while the application object was made: passed on once it stands, or, when
// the window system could not start, folded into the one line the lane ends with.
struct ZurueckgehalteneMeldung {
    QtMsgType typ;
    int zeile;
    QByteArray datei, funktion, kategorie;
    QString text;
};
QList<ZurueckgehalteneMeldung>& zurueckgehalten()
{
    static QList<ZurueckgehalteneMeldung> l;
    return l;
}

// While the application object is made: a fatal message means the window system could not
// start. The process ends at once with one line and a failure instead of the abort Qt would
// make; the cause is the first thing Qt complained about (a display it could not reach, a
// plugin it could not find).
void fensterSystemFehlt(QtMsgType typ, const QMessageLogContext& kontext, const QString& text)
{
    if (typ != QtFatalMsg) {
        zurueckgehalten().append({typ, kontext.line, kontext.file, kontext.function, kontext.category, text});
        return;
    }
    const QString grund = zurueckgehalten().isEmpty() ? text.section(QLatin1Char('\n'), 0, 0).trimmed()
                                                      : zurueckgehalten().first().text.trimmed();
    std::fprintf(stderr, "rux: the window system could not be started: %s\n", qPrintable(grund));
    std::fflush(stderr);
    std::_Exit(1);
}

// The application object stands: what Qt said meanwhile goes out as it would have.
void meldungenWeitergeben()
{
    qInstallMessageHandler(vorherigeAusgabe);
    for (const ZurueckgehalteneMeldung& m : std::exchange(zurueckgehalten(), {})) {
        const QMessageLogContext kontext(m.datei.constData(), m.zeile, m.funktion.constData(),
                                         m.kategorie.constData());
        vorherigeAusgabe(m.typ, kontext, m.text);
    }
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

    // Without a display the window system cannot start and Qt aborts the process after its
    // message; a lane started that way ends with one line and a plain failure instead.
    if (!platformAngegeben(argc, argv) && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")
        && qEnvironmentVariableIsEmpty("DISPLAY") && qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY")) {
        std::fputs("rux: no display (DISPLAY and WAYLAND_DISPLAY are not set); start the lane on a display, "
                   "or with QT_QPA_PLATFORM=offscreen\n",
                   stderr);
        return 1;
    }
    // A display that is set but cannot be reached, or a platform that cannot be loaded, ends
    // the same way: Qt's fatal message during the start of the window system.
    vorherigeAusgabe = qInstallMessageHandler(fensterSystemFehlt);
    // From here on SIGTERM, SIGINT and SIGHUP end the lane as its own end does; one that
    // comes during the start-up is taken once the event loop runs.
    rux::SignalEndeAbfangen();
    QApplication app(argc, argv);
    meldungenWeitergeben();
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
