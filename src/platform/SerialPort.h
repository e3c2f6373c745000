#pragma once
// Polled serial control: the lane's links (measuring units, falling-target controller,
// target bus, status lines) read and write their serial lines through this interface,
// which keeps the shape of the Windows communications control the lane was designed
// around: a port number, a settings text ("9600,n,8,1"), the count of waiting input
// bytes, a read of InputLen bytes, an output, and the RTS/DTR/CTS/DSR/CD lines.
// The links poll from their own timers; a link may also ask to be told when input arrives
// and look at it without taking it (it still reads it on its own schedule).
//
// Port n is the device named by platform.ini [Seriell] COM<n>, else $RUX_SERIAL_DIR/COM<n>
// when that variable is set, else /dev/ttyS<n-1>.
#include <QByteArray>
#include <QSerialPort>
#include <QString>
#include <functional>
#include <memory>
#include <optional>

namespace rux::platform {

// The line parameters of a settings text "baud,parity,data bits,stop bits".
struct SerialSettings {
    qint32 baud = 9600;
    QSerialPort::Parity parity = QSerialPort::NoParity;
    QSerialPort::DataBits dataBits = QSerialPort::Data8;
    QSerialPort::StopBits stopBits = QSerialPort::OneStop;
};

// Parses "9600,n,8,1": a positive baud rate; parity n, e, o, m or s (either case); data
// bits 5 to 8; stop bits 1, 1.5 or 2. Blanks around the parts are ignored. nullopt for
// anything else.
std::optional<SerialSettings> ParseSerialSettings(const QString& text);

// Device path of port number n (see above); empty for n < 1.
QString SerialDevicePath(int portNumber);

// The control as the links use it. Errors never throw: a failing call returns false
// (or 0 / an empty array) and leaves a text in lastError().
class SerialControl {
public:
    virtual ~SerialControl() = default;

    // Port number; takes effect at the next open.
    void setCommPort(int n) { commPort_ = n; }
    int CommPort() const { return commPort_; }

    // Line settings; false (settings unchanged) for a text ParseSerialSettings refuses.
    // Applied at once when the port is open.
    bool setSettings(const QString& text);
    QString Settings() const { return settingsText_; }

    // Bytes returned by one Input(): 0 = everything waiting.
    void setInputLen(int n) { inputLen_ = n < 0 ? 0 : n; }
    int InputLen() const { return inputLen_; }
    // 0 text input, 1 binary input. The bytes are the same either way; the caller decides
    // how it reads them.
    void setInputMode(int m) { inputMode_ = m; }
    int InputMode() const { return inputMode_; }

    // Opens or closes the port. Opening an open port or closing a closed one does nothing.
    virtual bool setPortOpen(bool open) = 0;
    virtual bool PortOpen() const = 0;
    // True when the open port was lost (the device went away, the other side of a
    // pseudo-terminal closed, a read or write failed for good): the port has been closed
    // then and reads and writes fail until the caller opens it again. Any setPortOpen
    // clears it.
    bool Verloren() const { return verloren_; }

    // Count of input bytes waiting.
    virtual int InBufferCount() = 0;
    // Takes InputLen bytes (fewer when fewer are waiting; all when InputLen is 0).
    virtual QByteArray Input() = 0;
    // The waiting input bytes, left waiting. A control that cannot look ahead returns none.
    virtual QByteArray Vorschau() { return {}; }
    // Called from the event loop when new input has arrived (never from inside a call of
    // this control). A control that cannot tell never calls it.
    void setEingangGemeldet(std::function<void()> f) { eingangGemeldet_ = std::move(f); }
    // Queues the bytes for sending and starts sending them. False when the port is closed
    // or the write fails.
    virtual bool Output(const QByteArray& bytes) = 0;
    // Waits until every byte given to Output has left the port, at most timeoutMs.
    virtual bool Drain(int timeoutMs) = 0;

    // RTS and DTR: the value is remembered and applied while the port is open (and at
    // each open). A line the device cannot switch (a pseudo-terminal) is reported once in
    // the diagnosis log and otherwise ignored.
    virtual void setRTSEnable(bool on) = 0;
    bool RTSEnable() const { return rts_; }
    virtual void setDTREnable(bool on) = 0;
    bool DTREnable() const { return dtr_; }

    // Input lines; false when the device cannot report them.
    virtual bool CTSHolding() = 0;
    virtual bool DSRHolding() = 0;
    virtual bool CDHolding() = 0;

    QString lastError() const { return lastError_; }
    // Number of the last failed open, in the serial control's numbering: 8002 the port
    // cannot be used (no such device), 8005 it is held already (another program, or no
    // access), 8010 the device failed otherwise; 0 after a successful open.
    int lastErrorNumber() const { return lastErrorNumber_; }

protected:
    virtual void applySettings() {}

    int commPort_ = 1;
    QString settingsText_ = QStringLiteral("9600,n,8,1");
    SerialSettings settings_;
    int inputLen_ = 0;
    int inputMode_ = 0;
    bool rts_ = false;
    bool dtr_ = true;  // the measuring-unit link runs with DTR on
    bool verloren_ = false;
    std::function<void()> eingangGemeldet_;
    QString lastError_;
    int lastErrorNumber_ = 0;
};

// The control over a real device (QSerialPort).
class SerialPort : public SerialControl {
public:
    SerialPort();
    ~SerialPort() override;

    bool setPortOpen(bool open) override;
    bool PortOpen() const override;
    int InBufferCount() override;
    QByteArray Input() override;
    QByteArray Vorschau() override;
    bool Output(const QByteArray& bytes) override;
    bool Drain(int timeoutMs) override;
    void setRTSEnable(bool on) override;
    void setDTREnable(bool on) override;
    bool CTSHolding() override;
    bool DSRHolding() override;
    bool CDHolding() override;

    // Device path of the open port (empty when closed).
    QString devicePath() const { return openPath_; }

protected:
    void applySettings() override;

private:
    void fehlerAufgetreten(QSerialPort::SerialPortError fehler);
    void schliessen();
    // False when the port is closed; closes it first when it was lost.
    bool offen();
    void pullWaiting();
    void applyLines();
    void lineFailed(const char* line);
    bool pinout(QSerialPort::PinoutSignal signal);

    QSerialPort port_;
    QString openPath_;
    // Device on which a control line failed and was reported; reported once per device.
    QString linesReportedFor_;
    bool linesUnsupported_ = false;
    bool schliesst_ = false;
    bool eingangAngesagt_ = false;  // a report of new input is on its way
};

// A new control for a window that owns its serial line: a SerialPort, or what the
// installed maker gives (tests put a control in place whose lines they set).
std::unique_ptr<SerialControl> NeueSerialControl();
// Installs the maker (an empty function returns to SerialPort).
void SetSerialControlMacher(std::function<std::unique_ptr<SerialControl>()> macher);

} // namespace rux::platform
