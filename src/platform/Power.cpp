#include "platform/Power.h"

#include "platform/Log.h"
#include "platform/Paths.h"

#include <QProcess>
#include <QRegularExpression>

namespace rux::platform {

namespace {

PowerBackend* installedBackend = nullptr;

const QString systemctl = QStringLiteral("/usr/bin/systemctl");
const QString loginctl = QStringLiteral("/usr/bin/loginctl");
const QString busctl = QStringLiteral("/usr/bin/busctl");

// Never wait for a password prompt: the lane ends right after it asks, and a refused
// action leaves the PC on, as a refused exit did before.
const QString noAsk = QStringLiteral("--no-ask-password");

int runWithQProcess(const PowerCommand& command, QByteArray* out)
{
    QProcess p;
    p.setProgram(command.program);
    p.setArguments(command.arguments);
    p.setStandardInputFile(QProcess::nullDevice());
    p.start();
    if (!p.waitForStarted(3000))
        return -1;
    if (!p.waitForFinished(15000))
        return -1;
    if (out)
        *out = p.readAllStandardOutput();
    if (p.exitStatus() != QProcess::NormalExit)
        return -1;
    return p.exitCode();
}

void logCommand(const PowerCommand& c, int result)
{
    Log(0, QStringLiteral("Power: ") + c.program + QLatin1Char(' ')
               + c.arguments.join(QLatin1Char(' ')) + QStringLiteral(" -> ")
               + QString::number(result));
}

} // namespace

PowerBackend& Power()
{
    if (installedBackend)
        return *installedBackend;
    static LogindPower logind;
    static NoPower none;
    // RUX_POWER_BACKEND overrides the installation (a test run sets "none").
    QString kind = qEnvironmentVariable("RUX_POWER_BACKEND");
    if (kind.isEmpty())
        kind = PlatformSetting(QStringLiteral("Power"), QStringLiteral("Backend"), QStringLiteral("logind"));
    if (kind.compare(QStringLiteral("none"), Qt::CaseInsensitive) == 0)
        return none;
    return logind;
}

void SetPowerBackend(PowerBackend* backend)
{
    installedBackend = backend;
}

// ---- logind ---------------------------------------------------------------------------

LogindPower::LogindPower()
    : run_(runWithQProcess)
{
}

LogindPower::LogindPower(Runner runner)
    : run_(std::move(runner))
{
}

PowerCommand LogindPower::PowerOffCommand()
{
    return {systemctl, {noAsk, QStringLiteral("poweroff")}};
}

PowerCommand LogindPower::RebootCommand()
{
    return {systemctl, {noAsk, QStringLiteral("reboot")}};
}

PowerCommand LogindPower::HibernateCommand()
{
    return {systemctl, {noAsk, QStringLiteral("hibernate")}};
}

PowerCommand LogindPower::SuspendCommand()
{
    return {systemctl, {noAsk, QStringLiteral("suspend")}};
}

PowerCommand LogindPower::LogOffCommand(const QString& sessionId)
{
    // The id comes from the environment: accept only a plain logind session id, so it
    // can never be read as an option.
    static const QRegularExpression plain(QStringLiteral("^[A-Za-z0-9_]{1,64}$"));
    if (!plain.match(sessionId).hasMatch())
        return {};
    return {loginctl, {noAsk, QStringLiteral("terminate-session"), sessionId}};
}

PowerCommand LogindPower::CanCommand(const QString& method)
{
    return {busctl,
            {QStringLiteral("--system"), QStringLiteral("call"), QStringLiteral("org.freedesktop.login1"),
             QStringLiteral("/org/freedesktop/login1"), QStringLiteral("org.freedesktop.login1.Manager"), method}};
}

bool LogindPower::CanAnswerAllows(const QByteArray& output)
{
    // busctl prints the reply as its signature and value: s "yes"
    static const QRegularExpression answer(QStringLiteral("^\\s*s\\s+\"([a-z-]*)\"\\s*$"));
    const QRegularExpressionMatch m = answer.match(QString::fromUtf8(output));
    if (!m.hasMatch())
        return false;
    const QString a = m.captured(1);
    return a == QLatin1String("yes") || a == QLatin1String("challenge");
}

void LogindPower::PowerOff()
{
    const PowerCommand c = PowerOffCommand();
    logCommand(c, run_(c, nullptr));
}

void LogindPower::Shutdown()
{
    // A PC shut down "to the point where it is safe to switch off" switches itself off
    // today; a halted Linux PC would only sit there with its fans running.
    const PowerCommand c = PowerOffCommand();
    logCommand(c, run_(c, nullptr));
}

void LogindPower::Reboot()
{
    const PowerCommand c = RebootCommand();
    logCommand(c, run_(c, nullptr));
}

void LogindPower::LogOff()
{
    const PowerCommand c = LogOffCommand(qEnvironmentVariable("XDG_SESSION_ID"));
    if (c.program.isEmpty()) {
        Log(0, QStringLiteral("Power: keine Sitzung zum Abmelden (XDG_SESSION_ID)"));
        return;
    }
    logCommand(c, run_(c, nullptr));
}

bool LogindPower::can(const QString& method)
{
    QByteArray out;
    const PowerCommand c = CanCommand(method);
    const int rc = run_(c, &out);
    return rc == 0 && CanAnswerAllows(out);
}

bool LogindPower::CanHibernate()
{
    return can(QStringLiteral("CanHibernate"));
}

bool LogindPower::CanSuspend()
{
    return can(QStringLiteral("CanSuspend"));
}

bool LogindPower::Hibernate()
{
    const PowerCommand c = HibernateCommand();
    const int rc = run_(c, nullptr);
    logCommand(c, rc);
    return rc == 0;
}

bool LogindPower::Suspend()
{
    const PowerCommand c = SuspendCommand();
    const int rc = run_(c, nullptr);
    logCommand(c, rc);
    return rc == 0;
}

// ---- none -----------------------------------------------------------------------------

void NoPower::PowerOff()
{
    Log(0, QStringLiteral("Power: Ausschalten (abgeschaltet in platform.ini)"));
}

void NoPower::Shutdown()
{
    Log(0, QStringLiteral("Power: Herunterfahren (abgeschaltet in platform.ini)"));
}

void NoPower::Reboot()
{
    Log(0, QStringLiteral("Power: Neustart (abgeschaltet in platform.ini)"));
}

void NoPower::LogOff()
{
    Log(0, QStringLiteral("Power: Abmelden (abgeschaltet in platform.ini)"));
}

} // namespace rux::platform
