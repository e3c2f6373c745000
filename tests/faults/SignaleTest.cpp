// SIGTERM, SIGINT and SIGHUP at random moments while a shot arrives every 0.2 s, against
// the real lane program: each signal ends the lane as its own end does, with exit code 0
// and no new file of the result-file writer left beside a result file; restarted, the
// lane goes on. At the end every shot fired is in exactly one result slot and reached the
// server exactly once, in order: none of those the unit had sent before a signal is lost
// (the unit keeps those not asked for yet until the lane polls again).
#include "Stand.h"

#include <QDirIterator>
#include <QElapsedTimer>
#include <QRandomGenerator>

#include <csignal>

namespace {

using ruxtest::Stand;

struct SignalFall {
    const char* name;
    int signal;
};

// Ends per scenario: three scenarios make 12 in one run of the suite.
constexpr int Enden = 4;

class Signale : public Stand, public ::testing::WithParamInterface<SignalFall> {
protected:
    // The result writer's new files (".neu") anywhere in the lane's folder.
    QStringList NeueDateien() const
    {
        QStringList r;
        QDirIterator it(l.Datei(QString()), {QStringLiteral("*.neu")}, QDir::Files | QDir::Hidden | QDir::System,
                        QDirIterator::Subdirectories);
        while (it.hasNext())
            r << it.next();
        return r;
    }
};

TEST_P(Signale, BeendenDieLinieWieIhrEigenesEnde)
{
    const SignalFall fall = GetParam();
    // Enough result slots that the restarts never come round to a slot in use.
    ASSERT_NO_FATAL_FAILURE(Einrichten({{QStringLiteral("ErgMax"), QStringLiteral("99")}}));
    ASSERT_NO_FATAL_FAILURE(Starten());
    ASSERT_NO_FATAL_FAILURE(StartAbwarten());
    QRandomGenerator zufall(QRandomGenerator::global()->generate());

    for (int ende = 0; ende < Enden; ++ende) {
        // The signal at a random moment after the (re)start, during the start-up or after
        // it; from a second before it on, a shot every 0.2 s until the lane has ended.
        const qint64 signalNach = 500 + zufall.bounded(12500);
        QElapsedTimer uhr;
        uhr.start();
        qint64 naechsterSchuss = std::max<qint64>(0, signalNach - 1000);
        bool gesendet = false;
        while (LaeuftNoch() && uhr.elapsed() < signalNach + 20000) {
            if (!gesendet && uhr.elapsed() >= signalNach) {
                ::kill(static_cast<pid_t>(l.lane.processId()), fall.signal);
                gesendet = true;
            }
            if (uhr.elapsed() >= naechsterSchuss) {
                Schuss();
                naechsterSchuss += 200;
            }
            const qint64 bis = gesendet ? naechsterSchuss : std::min(naechsterSchuss, signalNach);
            Warten([&] { return uhr.elapsed() >= bis || (gesendet && !LaeuftNoch()); }, 15000);
        }
        ASSERT_FALSE(LaeuftNoch()) << fall.name << " did not end the lane";
        EXPECT_EQ(l.lane.exitStatus(), QProcess::NormalExit) << fall.name << " ended the lane by the signal itself";
        EXPECT_EQ(l.lane.exitCode(), 0) << fall.name;
        EXPECT_EQ(NeueDateien(), QStringList()) << "left by the end " << ende + 1;
        ASSERT_NO_FATAL_FAILURE(LaneStarten());
    }
    Schuesse(3, 200);
    EXPECT_TRUE(Warten([&] { return AlleAmServer(); }, 60000));
    const std::string szenario = std::string(fall.name) + QStringLiteral(" x%1 while shooting").arg(Enden).toStdString();
    Zaehlen(szenario.c_str());
}

INSTANTIATE_TEST_SUITE_P(Enden, Signale,
                         ::testing::Values(SignalFall{"SIGTERM", SIGTERM}, SignalFall{"SIGINT", SIGINT},
                                           SignalFall{"SIGHUP", SIGHUP}),
                         [](const ::testing::TestParamInfo<SignalFall>& i) { return std::string(i.param.name); });

} // namespace
