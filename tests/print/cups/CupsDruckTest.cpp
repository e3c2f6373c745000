// A target card printed on a CUPS queue of a private CUPS server. The server runs from a
// temporary folder with a raw queue whose backend copies each job into a folder; the test
// needs root (as CI runs) and cupsd, and runs in a process of its own, since libcups
// reads CUPS_SERVER once per process.
#include "support/Hinweise.h"
#include "../SeitenDruckHilfe.h"
#include "support/Warten.h"

#include "print/fenster/Ausdruck.h"

#include <QDir>
#include <QFile>
#include <QPrinterInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <unistd.h>

using namespace rux;

namespace {

// Sends one real print job through a private cupsd and checks the PDF that comes out at the far
// end. A file writer puts down the configuration and the backend script, and the server class
// builds the folder tree, starts the daemon and waits until its queue is visible. The test then
// names that queue in platform.ini, prints a target card and polls the job folder. The server has
// to be started before the print, because its start also sets CUPS_SERVER, which must be in place
// when libcups first looks for a server.
bool Schreiben(const QString& pfad, const QByteArray& inhalt, QFile::Permissions rechte = {})
{
    QFile f(pfad);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(inhalt) != inhalt.size())
        return false;
    f.close();
    return rechte == QFile::Permissions{} || f.setPermissions(rechte);
}

// Mode 0755. The script needs the execute bit to be run, and a folder needs it for another user to
// enter.
constexpr auto Offen = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadGroup
                       | QFile::ExeGroup | QFile::ReadOther | QFile::ExeOther;

// cupsd on a socket in its own folder, with one raw queue "rux" whose backend puts each
// job into the folder "auftraege" (writable for the backend's user lp).
class CupsServer {
public:
    // The body runs before the members are destroyed, so the daemon has ended before dir_ removes
    // the folder it works in. When Starten gave up before the launch, there is no process and
    // nothing to wait for.
    ~CupsServer()
    {
        if (cupsd_.state() != QProcess::NotRunning) {
            cupsd_.terminate();
            if (!cupsd_.waitForFinished(10000)) {
                cupsd_.kill();
                cupsd_.waitForFinished(5000);
            }
        }
    }

    // Empty when the server runs and shows the queue, else what went wrong.
    QString Starten()
    {
        const QString t = dir_.path();
        const QString sbin = QStringLiteral("/usr/sbin/cupsd");
        if (!QFile::exists(sbin))
            return QStringLiteral("no cupsd");
        // mkpath also makes missing parents: "server/backend" creates "server", where the daemon
        // link is placed below.
        for (const char* d : {"etc", "server/backend", "state", "cache", "spool", "tmp", "log", "auftraege"})
            if (!QDir().mkpath(t + QLatin1Char('/') + QLatin1String(d)))
                return QStringLiteral("no folder %1").arg(QLatin1String(d));
        // The backend runs as lp: it must reach the job folder.
        QFile(t).setPermissions(Offen);
        // Mode 0777, since lp both creates and renames files here.
        QFile(t + QStringLiteral("/auftraege")).setPermissions(Offen | QFile::WriteGroup | QFile::WriteOther);
        // The server's own programs beside the test backend.
        if (!QFile::link(QStringLiteral("/usr/lib/cups/daemon"), t + QStringLiteral("/server/daemon")))
            return QStringLiteral("no link to the daemon folder");
        // CUPS finds a backend by the scheme of the DeviceURI, so this file name must match
        // "rux-test:/" in printers.conf.
        const QString backend = t + QStringLiteral("/server/backend/rux-test");
        // CUPS passes the job id as $1 and, if there is one, the file as $6; otherwise the data
        // comes on standard input. Job 1 is written to "auftrag-1.teil" and renamed to
        // "auftrag-1.pdf" only after the copy succeeded, so a listing of *.pdf never shows a
        // half-written job.
        const QByteArray skript = "#!/bin/sh\n"
                                  "# Without arguments a backend names the devices it serves.\n"
                                  "[ $# -eq 0 ] && { echo 'direct rux-test \"rux test\" \"rux test\"'; exit 0; }\n"
                                  "ziel=\"" + (t + QStringLiteral("/auftraege/auftrag-")).toLocal8Bit() + "$1\"\n"
                                  "if [ -n \"$6\" ]; then cat \"$6\"; else cat; fi >\"$ziel.teil\" && mv \"$ziel.teil\" \"$ziel.pdf\"\n";
        if (!Schreiben(backend, skript, Offen))
            return QStringLiteral("no backend");
        socket_ = t + QStringLiteral("/cups.sock");
        const QByteArray T = t.toLocal8Bit();
        // The || chain stops at the first file that cannot be written. The folders named here are
        // those made above, and the queue has no PPD, so CUPS hands the data on unconverted.
        if (!Schreiben(t + QStringLiteral("/etc/cupsd.conf"),
                       "Listen " + socket_.toLocal8Bit() + "\nLogLevel warn\nBrowsing No\nDefaultAuthType None\n"
                       "<Location />\n  Order allow,deny\n  Allow all\n</Location>\n"
                       "<Policy default>\n  <Limit All>\n    Order deny,allow\n  </Limit>\n</Policy>\n")
            || !Schreiben(t + QStringLiteral("/etc/cups-files.conf"),
                          "ServerRoot " + T + "/etc\nServerBin " + T + "/server\nStateDir " + T + "/state\n"
                          "CacheDir " + T + "/cache\nRequestRoot " + T + "/spool\nTempDir " + T + "/tmp\n"
                          "AccessLog " + T + "/log/access_log\nErrorLog " + T + "/log/error_log\n"
                          "PageLog " + T + "/log/page_log\nUser lp\nGroup lp\nSystemGroup root\n")
            || !Schreiben(t + QStringLiteral("/etc/printers.conf"),
                          "<DefaultPrinter rux>\nInfo rux test\nDeviceURI rux-test:/\nState Idle\nType 4\n"
                          "Accepting Yes\nShared No\nJobSheets none none\nOpPolicy default\n"
                          "ErrorPolicy stop-printer\n</DefaultPrinter>\n"))
            return QStringLiteral("no configuration");
        // Brings cupsd's error output into readAll(), which the failure text below uses.
        cupsd_.setProcessChannelMode(QProcess::MergedChannels);
        // -f keeps cupsd in the foreground. Without it the started process would fork and exit,
        // and neither state() nor terminate() would reach the real daemon.
        cupsd_.start(sbin, {QStringLiteral("-f"), QStringLiteral("-c"), t + QStringLiteral("/etc/cupsd.conf"),
                            QStringLiteral("-s"), t + QStringLiteral("/etc/cups-files.conf")});
        if (!cupsd_.waitForStarted(10000))
            return QStringLiteral("cupsd does not start");
        // Must come before the QPrinterInfo query below, the first place here that makes libcups
        // look for a server.
        qputenv("CUPS_SERVER", socket_.toLocal8Bit());
        // The socket is checked before the queue, so libcups is not asked until there is something
        // to connect to. A daemon that dies early keeps the condition false.
        const bool bereit = ruxtest::WartenBis(
            [&] {
                return cupsd_.state() == QProcess::Running && QFile::exists(socket_)
                       && !QPrinterInfo::printerInfo(QStringLiteral("rux")).isNull();
            },
            30000, 100);
        if (!bereit)
            return QStringLiteral("the queue does not show: ") + QString::fromLocal8Bit(cupsd_.readAll())
                   + Fehlerprotokoll();
        return {};
    }

    QString Fehlerprotokoll() const
    {
        // A log that does not exist yet gives an empty string, so this can be used in any failure
        // message.
        QFile f(dir_.path() + QStringLiteral("/log/error_log"));
        return f.open(QIODevice::ReadOnly) ? QString::fromLocal8Bit(f.readAll()) : QString();
    }
    QStringList Auftraege() const
    {
        return QDir(dir_.path() + QStringLiteral("/auftraege")).entryList({QStringLiteral("*.pdf")}, QDir::Files);
    }
    QString Auftrag(const QString& name) const { return dir_.path() + QStringLiteral("/auftraege/") + name; }

private:
    // Declared before cupsd_, so it is destroyed after it. The short prefix matters too: a Unix
    // socket path holds only about a hundred bytes, and cups.sock lies in this folder.
    QTemporaryDir dir_{QStringLiteral("/tmp/rux-cups-XXXXXX")};
    QProcess cupsd_;
    QString socket_;
};

class CupsDruck : public ruxtest::SeitenDruckTest {};

TEST_F(CupsDruck, TargetCardArrivesAsAPdfWhosePageRenders)
{
    if (geteuid() != 0)
        GTEST_SKIP() << "a private CUPS server needs root";
    CupsServer server;
    const QString fehler = server.Starten();
    ASSERT_TRUE(fehler.isEmpty()) << fehler.toStdString();

    // The same queue name as in printers.conf.
    tmp.write(QStringLiteral("platform.ini"), "[Seitendrucker]\r\nWarteschlange=rux\r\n");
    LinienEinstellungen.DruckZoom = 72;
    ScheibenausdruckDrucken();
    // The document is closed as soon as the call returns, even if cupsd is still working on the
    // job.
    EXPECT_FALSE(platform::Printer().DokumentOffen());
    EXPECT_NE(ruxtest::LetzterHinweis().Text, QStringLiteral("Druckerfehler!"));

    // Spooling and the backend run in other processes after the print call has returned, hence the
    // wait.
    ASSERT_TRUE(ruxtest::WartenBis([&] { return !server.Auftraege().isEmpty(); }, 60000, 100))
        << server.Fehlerprotokoll().toStdString();
    ASSERT_EQ(server.Auftraege().size(), 1);
    const QString auftrag = server.Auftrag(server.Auftraege().first());
    QFile f(auftrag);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // The PDF signature shows that the queue passed the file through as it was.
    EXPECT_TRUE(f.read(5) == "%PDF-");
    const QImage seite = ruxtest::PdfSeite(auftrag);
    ASSERT_FALSE(seite.isNull());
    // The target's frame, about 120 mm wide.
    const QRect r = ruxtest::Umriss(seite, ruxtest::Tinte);
    // Pixels divided by pixels per mm give mm. The limit of 100 leaves room below the nominal 120
    // for the way the outline is measured.
    EXPECT_GT(r.width() / ruxtest::PdfPixelProMm, 100);
    EXPECT_TRUE(ruxtest::PdfText(auftrag).contains(QStringLiteral("* 1/1")));
}

} // namespace
