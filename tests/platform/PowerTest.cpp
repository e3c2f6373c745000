// Power backends: the commands of the logind backend (run through a recording runner,
// never for real), the answers of logind's Can* calls, the backend chosen by platform.ini,
// and the recording fake.
#include "platform/Paths.h"
#include "platform/Power.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

using namespace rux::platform;

namespace {

// Stands in for the process start: it notes each command and answers with the exit code and output
// set in its fields. The runner holds a pointer to this object, so the object must outlive the
// backend and stay where it is; in return, fields changed later count for the next call.
struct Aufzeichnung {
    QList<PowerCommand> befehle;
    int ergebnis = 0;
    QByteArray ausgabe;
    LogindPower::Runner runner()
    {
        return [this](const PowerCommand& c, QByteArray* out) {
            befehle << c;
            // A caller that does not want the output passes no buffer.
            if (out)
                *out = ausgabe;
            return ergebnis;
        };
    }
    // Joins each command into one line for comparing; the borders between arguments are lost in
    // it.
    QStringList zeilen() const
    {
        QStringList z;
        for (const PowerCommand& c : befehle)
            z << c.program + QLatin1Char(' ') + c.arguments.join(QLatin1Char(' '));
        return z;
    }
};

TEST(PowerTest, LogindActionsRunSystemctlWithAnArgumentList)
{
    Aufzeichnung a;
    LogindPower p(a.runner());
    p.PowerOff();
    p.Shutdown();
    p.Reboot();
    EXPECT_TRUE(p.Hibernate());
    EXPECT_TRUE(p.Suspend());
    // PowerOff and Shutdown are two calls with the same command, hence the first line twice.
    EXPECT_EQ(a.zeilen(), (QStringList{
                              QStringLiteral("/usr/bin/systemctl --no-ask-password poweroff"),
                              QStringLiteral("/usr/bin/systemctl --no-ask-password poweroff"),
                              QStringLiteral("/usr/bin/systemctl --no-ask-password reboot"),
                              QStringLiteral("/usr/bin/systemctl --no-ask-password hibernate"),
                              QStringLiteral("/usr/bin/systemctl --no-ask-password suspend"),
                          }));
    for (const PowerCommand& c : a.befehle)
        EXPECT_TRUE(c.program.startsWith(QLatin1Char('/'))) << "absolute path, no shell";

    // A refused or failed sleep request is reported as such.
    a.ergebnis = 1;
    // The backend sees the new exit code without being built again. Both a positive and a negative
    // code count as failure.
    EXPECT_FALSE(p.Hibernate());
    a.ergebnis = -1;
    EXPECT_FALSE(p.Suspend());
}

TEST(PowerTest, LogOffEndsTheSessionOfXdgSessionIdOnlyWhenItIsAPlainId)
{
    struct Fall {
        QString id;
        bool befehl;
    };
    // The id becomes an argument of loginctl, so one starting with a dash would be read as an
    // option. Letters and digits pass; blanks, semicolons, dots and slashes do not.
    const Fall faelle[] = {
        {QStringLiteral("2"), true},       {QStringLiteral("c12"), true},
        {QString(), false},                 {QStringLiteral("-h"), false},
        {QStringLiteral("2;poweroff"), false}, {QStringLiteral("../1"), false},
        {QStringLiteral("2 3"), false},
    };
    for (const Fall& f : faelle) {
        const PowerCommand c = LogindPower::LogOffCommand(f.id);
        if (f.befehl) {
            EXPECT_EQ(c.program, QStringLiteral("/usr/bin/loginctl")) << f.id.toStdString();
            EXPECT_EQ(c.arguments, (QStringList{QStringLiteral("--no-ask-password"),
                                                QStringLiteral("terminate-session"), f.id}));
        } else {
            // An empty program means there is no command to run.
            EXPECT_TRUE(c.program.isEmpty()) << f.id.toStdString();
        }
    }

    const QByteArray vorher = qgetenv("XDG_SESSION_ID");
    // Asked separately because qgetenv gives an empty array both for an unset variable and for an
    // empty one, and the two are restored differently below.
    const bool hatte = qEnvironmentVariableIsSet("XDG_SESSION_ID");
    Aufzeichnung a;
    LogindPower p(a.runner());
    qputenv("XDG_SESSION_ID", "c7");
    p.LogOff();
    qputenv("XDG_SESSION_ID", "--all");
    // The variable is read at each LogOff, so the same backend meets the bad id now. It must not
    // reach the runner: the record still holds the one line for c7.
    p.LogOff();
    EXPECT_EQ(a.zeilen(), QStringList{QStringLiteral("/usr/bin/loginctl --no-ask-password terminate-session c7")});
    if (hatte)
        qputenv("XDG_SESSION_ID", vorher);
    else
        qunsetenv("XDG_SESSION_ID");
}

TEST(PowerTest, CanAnswersOfLogind)
{
    struct Fall {
        QByteArray ausgabe;
        int ergebnis;
        bool erlaubt;
    };
    // "challenge" counts as allowed, since logind gives it when the action is possible after
    // authentication. The exit code comes first: "yes" with code 1 is a no, as is output that
    // cannot be understood.
    const Fall faelle[] = {
        {"s \"yes\"\n", 0, true},  {"s \"challenge\"\n", 0, true}, {"s \"no\"\n", 0, false},
        {"s \"na\"\n", 0, false},  {"s \"yes\"\n", 1, false},      {"", 0, false},
        {"garbage", 0, false},
    };
    for (const Fall& f : faelle) {
        // A new record for each case, so that the list below holds exactly the two queries of this
        // case.
        Aufzeichnung a;
        a.ausgabe = f.ausgabe;
        a.ergebnis = f.ergebnis;
        LogindPower p(a.runner());
        EXPECT_EQ(p.CanHibernate(), f.erlaubt) << f.ausgabe.constData();
        EXPECT_EQ(p.CanSuspend(), f.erlaubt) << f.ausgabe.constData();
        EXPECT_EQ(a.zeilen(),
                  (QStringList{QStringLiteral("/usr/bin/busctl --system call org.freedesktop.login1 "
                                              "/org/freedesktop/login1 org.freedesktop.login1.Manager CanHibernate"),
                               QStringLiteral("/usr/bin/busctl --system call org.freedesktop.login1 "
                                              "/org/freedesktop/login1 org.freedesktop.login1.Manager CanSuspend")}));
    }
}

TEST(PowerTest, BackendIsChosenByPlatformIniUnlessATestInstalledOne)
{
    ruxtest::TempFolder tmp;
    const QString vorher = ProgramFolder();
    SetProgramFolder(tmp.path());
    // Takes away any installed backend, which would otherwise hide the choice made by environment
    // and file.
    SetPowerBackend(nullptr);

    const QByteArray umgebung = qgetenv("RUX_POWER_BACKEND");
    // A value from outside would decide the first check; it is kept above and put back at the end.
    qunsetenv("RUX_POWER_BACKEND");
    // The folder has no platform.ini yet, so this is the default. The cast gives null for another
    // backend type. Power() chooses anew when the settings change, so no reset is needed between
    // these checks.
    EXPECT_NE(dynamic_cast<LogindPower*>(&Power()), nullptr) << "logind by default";
    qputenv("RUX_POWER_BACKEND", "none");
    EXPECT_NE(dynamic_cast<NoPower*>(&Power()), nullptr) << "the environment overrides";
    // Has to go before the file is written, or the next check would pass because of the
    // environment alone.
    qunsetenv("RUX_POWER_BACKEND");
    tmp.write(QStringLiteral("platform.ini"), "[Power]\r\nBackend = None\r\n");
    EXPECT_NE(dynamic_cast<NoPower*>(&Power()), nullptr);
    // The "none" backend only logs; it is safe to call.
    Power().PowerOff();
    EXPECT_FALSE(Power().CanHibernate());

    FakePower fake;
    // The file still says "None" here, so this also shows that an installed backend goes before
    // it.
    SetPowerBackend(&fake);
    EXPECT_EQ(&Power(), &fake);
    Power().Reboot();
    EXPECT_EQ(fake.calls, QStringList{QStringLiteral("Reboot")});
    // The fake lives on this test's stack and is used by its address, so it must be taken out
    // before the test ends.
    SetPowerBackend(nullptr);
    SetProgramFolder(vorher);
    if (!umgebung.isEmpty())
        qputenv("RUX_POWER_BACKEND", umgebung);
}

} // namespace
