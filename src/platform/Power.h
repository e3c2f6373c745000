#pragma once
// Power actions of the lane PC: power off, shut down, restart, log off, hibernate and
// suspend.
//
// The lane asks systemd-logind for them through its command-line clients, started with
// an absolute path and an argument list (never through a shell). Tests install the
// recording fake with SetPowerBackend, so no test can ever switch a machine off.
//
// platform.ini [Power] Backend = logind (default) or none (the actions are only logged);
// the environment variable RUX_POWER_BACKEND, when set, overrides it.
#include <QString>
#include <QStringList>
#include <functional>

namespace rux::platform {

class PowerBackend {
public:
    virtual ~PowerBackend() = default;

    // Each starts the action and returns; the result is not examined by the lane.
    virtual void PowerOff() = 0;
    virtual void Shutdown() = 0;
    virtual void Reboot() = 0;
    virtual void LogOff() = 0;

    // Whether the PC may hibernate / suspend at all.
    virtual bool CanHibernate() = 0;
    virtual bool CanSuspend() = 0;
    // Puts the PC to sleep; false when the request was refused.
    virtual bool Hibernate() = 0;
    virtual bool Suspend() = 0;
};

// The backend in use: the one set by SetPowerBackend, else the installation's backend
// (platform.ini [Power] Backend).
PowerBackend& Power();
// Installs a backend for the process (tests); nullptr returns to the installation's one.
// The caller keeps ownership.
void SetPowerBackend(PowerBackend* backend);

// One program call: absolute program path and its arguments.
struct PowerCommand {
    QString program;
    QStringList arguments;
};

// systemd-logind through systemctl, loginctl and busctl.
class LogindPower : public PowerBackend {
public:
    // Runs a command and returns its exit code (-1 when it could not run), with the
    // standard output in *out when out is given. The default runs it with QProcess and a
    // time limit.
    using Runner = std::function<int(const PowerCommand& command, QByteArray* out)>;

    LogindPower();
    explicit LogindPower(Runner runner);

    void PowerOff() override;
    void Shutdown() override;
    void Reboot() override;
    void LogOff() override;
    bool CanHibernate() override;
    bool CanSuspend() override;
    bool Hibernate() override;
    bool Suspend() override;

    // The commands used (also for tests). LogOffCommand is empty (no program) when the
    // session id in XDG_SESSION_ID is missing or not a plain session id.
    static PowerCommand PowerOffCommand();
    static PowerCommand RebootCommand();
    static PowerCommand HibernateCommand();
    static PowerCommand SuspendCommand();
    static PowerCommand LogOffCommand(const QString& sessionId);
    static PowerCommand CanCommand(const QString& method);  // CanHibernate, CanSuspend
    // Reads the answer of a logind Can* call ("s \"yes\"" and the like): yes or challenge.
    static bool CanAnswerAllows(const QByteArray& busctlOutput);

private:
    bool can(const QString& method);
    Runner run_;
};

// Does nothing but log in the diagnosis log (platform.ini [Power] Backend = none).
class NoPower : public PowerBackend {
public:
    void PowerOff() override;
    void Shutdown() override;
    void Reboot() override;
    void LogOff() override;
    bool CanHibernate() override { return false; }
    bool CanSuspend() override { return false; }
    bool Hibernate() override { return false; }
    bool Suspend() override { return false; }
};

// Records every call; the answers of the Can* and sleep calls are set by the test.
class FakePower : public PowerBackend {
public:
    void PowerOff() override { calls << QStringLiteral("PowerOff"); }
    void Shutdown() override { calls << QStringLiteral("Shutdown"); }
    void Reboot() override { calls << QStringLiteral("Reboot"); }
    void LogOff() override { calls << QStringLiteral("LogOff"); }
    bool CanHibernate() override
    {
        calls << QStringLiteral("CanHibernate");
        return hibernateAllowed;
    }
    bool CanSuspend() override
    {
        calls << QStringLiteral("CanSuspend");
        return suspendAllowed;
    }
    bool Hibernate() override
    {
        calls << QStringLiteral("Hibernate");
        return sleepSucceeds;
    }
    bool Suspend() override
    {
        calls << QStringLiteral("Suspend");
        return sleepSucceeds;
    }

    QStringList calls;
    bool hibernateAllowed = true;
    bool suspendAllowed = true;
    bool sleepSucceeds = true;
};

} // namespace rux::platform
