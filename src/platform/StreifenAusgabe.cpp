#include "platform/StreifenAusgabe.h"

#include "platform/Log.h"
#include "platform/Paths.h"
#include "platform/SerialPort.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMetaObject>
#include <QProcess>

#include <chrono>
#include <memory>

namespace rux::platform {

namespace {

const QString Abschnitt = QStringLiteral("Streifendrucker");

// Log group that is always written: a print that goes nowhere must be visible.
constexpr int LogGruppe = 0;

// Time the printer gets to take one job; a thermal strip printer at 9600 baud prints a
// full record (some 8 KB) in well under a minute.
constexpr int SendeZeitMs = 60000;

// The port number of "COM<n>"; 0 for anything else.
int PortNummer(const QString& text)
{
    const QString t = text.trimmed();
    if (!t.startsWith(QLatin1String("COM"), Qt::CaseInsensitive))
        return 0;
    bool ok = false;
    const int n = t.mid(3).toInt(&ok);
    return ok && n > 0 ? n : 0;
}

} // namespace

StreifenAusgabeModul::StreifenAusgabeModul() : thread_(QThread::create([this] { arbeiten(); }))
{
    thread_->start();
}

StreifenAusgabeModul::~StreifenAusgabeModul()
{
    {
        std::lock_guard lock(mutex_);
        ende_ = true;
        jobs_.clear();
    }
    wach_.notify_all();
    thread_->wait();
    delete thread_;
}

void StreifenAusgabeModul::melden(const QString& text)
{
    // From the sending thread the line travels through this object's event loop, so the
    // log always hears from the thread it lives on.
    QMetaObject::invokeMethod(this, [text] { Log(LogGruppe, text); }, Qt::QueuedConnection);
}

void StreifenAusgabeModul::Auftrag(const QString& ZeichensatzDatei, const QString& DruckDatei)
{
    const int port = PortNummer(PlatformSetting(Abschnitt, QStringLiteral("Port")));
    if (port > 0) {
        Job job;
        job.Port = port;
        job.Einstellung = PlatformSetting(Abschnitt, QStringLiteral("Einstellung")).trimmed();
        if (job.Einstellung.isEmpty())
            job.Einstellung = QStringLiteral("9600,n,8,1");
        for (const QString& pfad : {ZeichensatzDatei, DruckDatei}) {
            QFile f(pfad);
            if (!f.open(QIODevice::ReadOnly)) {
                melden(QStringLiteral("Streifendrucker: %1 nicht lesbar, nichts gesendet").arg(pfad));
                return;
            }
            job.Bytes += f.readAll();
        }
        {
            std::lock_guard lock(mutex_);
            jobs_.push_back(std::move(job));
        }
        wach_.notify_one();
        return;
    }

    const QString name = PlatformSetting(Abschnitt, QStringLiteral("Programm")).trimmed();
    if (!name.isEmpty()) {
        // Only a program of the installation's own folder, never one found on PATH or
        // named by a path.
        const QString programm = SafeJoin(ProgramFolder(), name);
        const QFileInfo info(programm);
        if (programm.isEmpty() || !info.isFile() || !info.isExecutable()) {
            melden(QStringLiteral("Streifendrucker: Programm \"%1\" nicht im Programmordner").arg(name));
            return;
        }
        const QStringList argumente{QFileInfo(ZeichensatzDatei).absoluteFilePath(),
                                    QFileInfo(DruckDatei).absoluteFilePath()};
        if (!QProcess::startDetached(info.absoluteFilePath(), argumente, ProgramFolder()))
            melden(QStringLiteral("Streifendrucker: Programm %1 nicht gestartet").arg(info.absoluteFilePath()));
        return;
    }

    melden(QStringLiteral("Streifendrucker: weder Port noch Programm in platform.ini [Streifendrucker], "
                          "nichts gesendet"));
}

void StreifenAusgabeModul::arbeiten()
{
    // One control for every job, made on this thread: a device that cannot switch its
    // modem lines (a USB adapter, a pseudo-terminal) is reported once, not with every print.
    std::unique_ptr<SerialPort> port;
    for (;;) {
        Job job;
        {
            std::unique_lock lock(mutex_);
            wach_.wait(lock, [this] { return ende_ || !jobs_.empty(); });
            if (ende_)
                return;
            job = std::move(jobs_.front());
            jobs_.pop_front();
            beschaeftigt_ = true;
        }
        if (!port)
            port = std::make_unique<SerialPort>();
        if (port->PortOpen() && (port->CommPort() != job.Port || port->Settings() != job.Einstellung))
            port->setPortOpen(false);
        port->setCommPort(job.Port);
        if (!port->setSettings(job.Einstellung)) {
            melden(QStringLiteral("Streifendrucker: Einstellung \"%1\" ungueltig, Druck verworfen")
                       .arg(job.Einstellung));
        } else if (!port->PortOpen() && !port->setPortOpen(true)) {
            melden(QStringLiteral("Streifendrucker: Com-Port %1 nicht zu oeffnen (%2), Druck verworfen")
                       .arg(job.Port)
                       .arg(port->lastError()));
        } else if (!port->Output(job.Bytes) || !port->Drain(SendeZeitMs)) {
            melden(QStringLiteral("Streifendrucker: Com-Port %1: %2").arg(job.Port).arg(port->lastError()));
            port->setPortOpen(false);
        }
        {
            std::lock_guard lock(mutex_);
            beschaeftigt_ = false;
            // The port stays open only while jobs follow each other.
            if (jobs_.empty() && port->PortOpen())
                port->setPortOpen(false);
        }
        leer_.notify_all();
    }
}

bool StreifenAusgabeModul::Abwarten(int timeoutMs)
{
    std::unique_lock lock(mutex_);
    return leer_.wait_for(lock, std::chrono::milliseconds(timeoutMs),
                          [this] { return jobs_.empty() && !beschaeftigt_; });
}

void StreifenAusgabeModul::Zuruecksetzen()
{
    std::lock_guard lock(mutex_);
    jobs_.clear();
}

StreifenAusgabeModul& StreifenAusgabe()
{
    static StreifenAusgabeModul modul;
    return modul;
}

} // namespace rux::platform
