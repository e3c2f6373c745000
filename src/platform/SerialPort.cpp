#include "platform/SerialPort.h"

#include "platform/Log.h"
#include "platform/Paths.h"

#include <QDir>
#include <QElapsedTimer>
#include <QStringList>
#include <QThread>
#include <QTimer>

#include <poll.h>
#include <sys/ioctl.h>

namespace rux::platform {

namespace {

// Log group that is always written: a serial line that misbehaves must be visible
// whatever the operator has selected in the diagnosis window.
constexpr int LogGruppe = 0;

} // namespace

std::optional<SerialSettings> ParseSerialSettings(const QString& text)
{
    const QStringList parts = text.split(QLatin1Char(','));
    if (parts.size() != 4)
        return std::nullopt;
    SerialSettings s;

    bool ok = false;
    const qlonglong baud = parts[0].trimmed().toLongLong(&ok);
    if (!ok || baud <= 0 || baud > 4000000)
        return std::nullopt;
    s.baud = static_cast<qint32>(baud);

    const QString parity = parts[1].trimmed().toLower();
    if (parity == QLatin1String("n"))
        s.parity = QSerialPort::NoParity;
    else if (parity == QLatin1String("e"))
        s.parity = QSerialPort::EvenParity;
    else if (parity == QLatin1String("o"))
        s.parity = QSerialPort::OddParity;
    else if (parity == QLatin1String("m"))
        s.parity = QSerialPort::MarkParity;
    else if (parity == QLatin1String("s"))
        s.parity = QSerialPort::SpaceParity;
    else
        return std::nullopt;

    const QString data = parts[2].trimmed();
    if (data == QLatin1String("5"))
        s.dataBits = QSerialPort::Data5;
    else if (data == QLatin1String("6"))
        s.dataBits = QSerialPort::Data6;
    else if (data == QLatin1String("7"))
        s.dataBits = QSerialPort::Data7;
    else if (data == QLatin1String("8"))
        s.dataBits = QSerialPort::Data8;
    else
        return std::nullopt;

    const QString stop = parts[3].trimmed();
    if (stop == QLatin1String("1"))
        s.stopBits = QSerialPort::OneStop;
    else if (stop == QLatin1String("1.5"))
        s.stopBits = QSerialPort::OneAndHalfStop;
    else if (stop == QLatin1String("2"))
        s.stopBits = QSerialPort::TwoStop;
    else
        return std::nullopt;
    return s;
}

QString SerialDevicePath(int portNumber)
{
    if (portNumber < 1)
        return QString();
    const QString name = QStringLiteral("COM%1").arg(portNumber);

    QString mapped = PlatformSetting(QStringLiteral("Seriell"), name).trimmed();
    if (!mapped.isEmpty()) {
        // A relative entry names a device or link inside the program folder.
        if (QDir::isRelativePath(mapped))
            mapped = InProgramFolder(mapped);
        return QDir::cleanPath(mapped);
    }

    const QString dir = qEnvironmentVariable("RUX_SERIAL_DIR");
    if (!dir.isEmpty())
        return QDir::cleanPath(dir + QLatin1Char('/') + name);

    return QStringLiteral("/dev/ttyS%1").arg(portNumber - 1);
}

bool SerialControl::setSettings(const QString& text)
{
    const auto parsed = ParseSerialSettings(text);
    if (!parsed) {
        lastError_ = QStringLiteral("ungueltige Einstellung \"%1\"").arg(text);
        return false;
    }
    settings_ = *parsed;
    settingsText_ = text.trimmed();
    applySettings();
    return true;
}

// ---- SerialPort -----------------------------------------------------------------------

SerialPort::SerialPort()
{
    QObject::connect(&port_, &QSerialPort::errorOccurred, &port_,
                     [this](QSerialPort::SerialPortError fehler) { fehlerAufgetreten(fehler); });
    // readyRead also comes from inside a read of this control (pullWaiting): the report
    // goes out from the event loop, once for however many chunks came meanwhile.
    QObject::connect(&port_, &QSerialPort::readyRead, &port_, [this] {
        if (!eingangGemeldet_ || eingangAngesagt_)
            return;
        eingangAngesagt_ = true;
        QMetaObject::invokeMethod(
            &port_,
            [this] {
                eingangAngesagt_ = false;
                if (eingangGemeldet_ && offen())
                    eingangGemeldet_();
            },
            Qt::QueuedConnection);
    });
}

SerialPort::~SerialPort()
{
    schliessen();
}

void SerialPort::schliessen()
{
    // Closing a device that went away fails in places (restoring its settings); that is no
    // new loss.
    schliesst_ = true;
    if (port_.isOpen())
        port_.close();
    port_.clearError();
    schliesst_ = false;
    openPath_.clear();
}

void SerialPort::fehlerAufgetreten(QSerialPort::SerialPortError fehler)
{
    if (schliesst_ || verloren_ || !port_.isOpen())
        return;
    if (fehler != QSerialPort::ResourceError && fehler != QSerialPort::WriteError && fehler != QSerialPort::ReadError)
        return;
    // Only a device that is gone counts as lost: its descriptor reports a hang-up or an
    // error. A read or write that merely could not go on now (a full output queue) is
    // tried again by QSerialPort itself.
    pollfd p{port_.handle(), POLLIN | POLLOUT, 0};
    if (::poll(&p, 1, 0) < 0 || (p.revents & (POLLHUP | POLLERR | POLLNVAL)) == 0)
        return;
    // Left open, a dead descriptor keeps its notifiers firing and every write failing:
    // the port is closed, and the caller decides when to open it again.
    verloren_ = true;
    lastError_ = QStringLiteral("%1: %2").arg(openPath_, port_.errorString());
    // Not closed from inside QSerialPort's own notification: right after it, from the
    // event loop, or by the next call of this control, whichever comes first.
    QTimer::singleShot(0, &port_, [this] {
        if (verloren_)
            schliessen();
    });
}

bool SerialPort::offen()
{
    if (verloren_ && port_.isOpen())
        schliessen();
    return port_.isOpen();
}

bool SerialPort::setPortOpen(bool open)
{
    offen();
    verloren_ = false;
    if (!open) {
        schliessen();
        return true;
    }
    if (port_.isOpen())
        return true;

    const QString path = SerialDevicePath(commPort_);
    if (path.isEmpty()) {
        lastError_ = QStringLiteral("Com-Port %1 gibt es nicht").arg(commPort_);
        lastErrorNumber_ = 8002;
        return false;
    }
    port_.setPortName(path);
    if (!port_.open(QIODevice::ReadWrite)) {
        lastError_ = QStringLiteral("%1: %2").arg(path, port_.errorString());
        switch (port_.error()) {
        case QSerialPort::DeviceNotFoundError:
            lastErrorNumber_ = 8002;
            break;
        case QSerialPort::PermissionError:
        case QSerialPort::OpenError:
            lastErrorNumber_ = 8005;
            break;
        default:
            lastErrorNumber_ = 8010;
            break;
        }
        port_.clearError();
        return false;
    }
    lastErrorNumber_ = 0;
    openPath_ = path;
    linesUnsupported_ = false;
    applySettings();
    port_.setFlowControl(QSerialPort::NoFlowControl);
    port_.clearError();
    applyLines();
    return true;
}

bool SerialPort::PortOpen() const
{
    return port_.isOpen() && !verloren_;
}

void SerialPort::applySettings()
{
    if (!offen())
        return;
    bool ok = port_.setBaudRate(settings_.baud);
    ok = port_.setParity(settings_.parity) && ok;
    ok = port_.setDataBits(settings_.dataBits) && ok;
    ok = port_.setStopBits(settings_.stopBits) && ok;
    if (!ok)
        lastError_ = QStringLiteral("%1: %2").arg(openPath_, port_.errorString());
    port_.clearError();
}

void SerialPort::applyLines()
{
    if (!offen() || linesUnsupported_)
        return;
    if (!port_.setDataTerminalReady(dtr_)) {
        lineFailed("DTR");
        return;
    }
    if (!port_.setRequestToSend(rts_))
        lineFailed("RTS");
}

void SerialPort::lineFailed(const char* line)
{
    if (verloren_)
        return;  // the device is gone, not a line the device lacks
    // A pseudo-terminal (the simulator, a USB adapter without modem lines) cannot switch
    // the lines; the data path works all the same, so say it once and go on without them.
    linesUnsupported_ = true;
    const QString why = port_.errorString();
    port_.clearError();
    if (linesReportedFor_ == openPath_)
        return;
    linesReportedFor_ = openPath_;
    Log(LogGruppe, QStringLiteral("Com-Port %1 (%2): %3 laesst sich nicht schalten (%4), "
                                  "weiter ohne Steuerleitungen")
                       .arg(commPort_)
                       .arg(openPath_, QString::fromLatin1(line), why));
}

void SerialPort::pullWaiting()
{
    // Without a running event loop QSerialPort's buffer does not fill by itself: take what
    // the device holds now, without waiting.
    if (!offen())
        return;
    int waiting = 0;
    if (::ioctl(port_.handle(), FIONREAD, &waiting) == 0 && waiting > 0)
        port_.waitForReadyRead(0);
    port_.clearError();
}

int SerialPort::InBufferCount()
{
    if (!offen())
        return 0;
    pullWaiting();
    const qint64 n = port_.bytesAvailable();
    return n > 0x7fffffff ? 0x7fffffff : static_cast<int>(n);
}

QByteArray SerialPort::Input()
{
    if (!offen())
        return {};
    if (inputLen_ == 0) {
        pullWaiting();
        return port_.readAll();
    }
    if (port_.bytesAvailable() < inputLen_)
        pullWaiting();
    return port_.read(inputLen_);
}

QByteArray SerialPort::Vorschau()
{
    if (!offen())
        return {};
    pullWaiting();
    return port_.peek(port_.bytesAvailable());
}

bool SerialPort::Output(const QByteArray& bytes)
{
    if (!offen()) {
        if (!verloren_)
            lastError_ = QStringLiteral("Com-Port %1 ist nicht geoeffnet").arg(commPort_);
        return false;
    }
    if (port_.write(bytes) != bytes.size()) {
        lastError_ = QStringLiteral("%1: %2").arg(openPath_, port_.errorString());
        port_.clearError();
        return false;
    }
    // Hand the bytes to the device now; what it cannot take yet follows from the event
    // loop or from Drain. write() only fills QSerialPort's buffer, so a device that is
    // gone shows here, when the bytes are handed over.
    port_.flush();
    const QSerialPort::SerialPortError fehler = port_.error();
    if (fehler == QSerialPort::ResourceError || fehler == QSerialPort::WriteError) {
        if (!verloren_)
            lastError_ = QStringLiteral("%1: %2").arg(openPath_, port_.errorString());
        port_.clearError();
        offen();
        return false;
    }
    port_.clearError();
    return true;
}

bool SerialPort::Drain(int timeoutMs)
{
    if (!offen())
        return false;
    QElapsedTimer clock;
    clock.start();
    for (;;) {
        if (port_.bytesToWrite() > 0)
            port_.flush();
        if (!offen())
            return false;
        int queued = 0;
        if (::ioctl(port_.handle(), TIOCOUTQ, &queued) != 0)
            queued = 0;
        if (port_.bytesToWrite() == 0 && queued <= 0) {
            port_.clearError();
            return true;
        }
        if (clock.elapsed() >= timeoutMs) {
            lastError_ = QStringLiteral("%1: Ausgabe nicht in %2 ms gesendet").arg(openPath_).arg(timeoutMs);
            port_.clearError();
            return false;
        }
        QThread::usleep(200);
    }
}

void SerialPort::setRTSEnable(bool on)
{
    rts_ = on;
    if (!offen() || linesUnsupported_)
        return;
    if (!port_.setRequestToSend(on))
        lineFailed("RTS");
}

void SerialPort::setDTREnable(bool on)
{
    dtr_ = on;
    if (!offen() || linesUnsupported_)
        return;
    if (!port_.setDataTerminalReady(on))
        lineFailed("DTR");
}

bool SerialPort::pinout(QSerialPort::PinoutSignal signal)
{
    if (!offen())
        return false;
    const QSerialPort::PinoutSignals s = port_.pinoutSignals();
    port_.clearError();
    return s.testFlag(signal);
}

bool SerialPort::CTSHolding()
{
    return pinout(QSerialPort::ClearToSendSignal);
}

bool SerialPort::DSRHolding()
{
    return pinout(QSerialPort::DataSetReadySignal);
}

bool SerialPort::CDHolding()
{
    return pinout(QSerialPort::DataCarrierDetectSignal);
}

// ---- the maker ------------------------------------------------------------------------

namespace {

std::function<std::unique_ptr<SerialControl>()>& macher()
{
    static std::function<std::unique_ptr<SerialControl>()> m;
    return m;
}

} // namespace

std::unique_ptr<SerialControl> NeueSerialControl()
{
    if (macher())
        if (auto c = macher()())
            return c;
    return std::make_unique<SerialPort>();
}

void SetSerialControlMacher(std::function<std::unique_ptr<SerialControl>()> m)
{
    macher() = std::move(m);
}

} // namespace rux::platform
