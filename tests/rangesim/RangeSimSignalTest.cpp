// The range-server program ends on Ctrl-C and SIGTERM also while a posted command waits for
// a lane that does not take it: its script's first command lies in the slot, the second
// waits, the signal comes, and the program ends without posting the second.
#include "support/TempFolder.h"
#include "support/Warten.h"

#include <QFile>
#include <QProcess>
#include <gtest/gtest.h>
#include <signal.h>

namespace {

struct SignalFall {
    const char* name;
    int signal;
};

void PrintTo(const SignalFall& f, std::ostream* os)
{
    *os << f.name;
}

class RangeSimSignal : public ::testing::TestWithParam<SignalFall> {};

TEST_P(RangeSimSignal, EndsWhileAPostedCommandWaitsForTheLane)
{
    const QString programm = QStringLiteral(RUX_BINARY_DIR "/rux-rangesim");
    ASSERT_TRUE(QFile::exists(programm)) << "build rux-rangesim first";
    ruxtest::TempFolder tmp;
    tmp.write(QStringLiteral("skript.txt"), "03\n04\n");
    QProcess sim;
    sim.setProcessChannelMode(QProcess::SeparateChannels);
    QByteArray ausgabe;
    QObject::connect(&sim, &QProcess::readyReadStandardOutput, &sim, [&] { ausgabe += sim.readAllStandardOutput(); });
    sim.start(programm, {QStringLiteral("--folder"), tmp.path(), QStringLiteral("--lane"), QStringLiteral("1"),
                         QStringLiteral("--script"), tmp.file(QStringLiteral("skript.txt"))});
    ASSERT_TRUE(sim.waitForStarted(5000));
    // Nobody fetches the first command, so the second waits for the slot.
    ASSERT_TRUE(ruxtest::WartenBis([&] { return ausgabe.contains("> 03"); }, 10000)) << ausgabe.toStdString();
    ASSERT_TRUE(tmp.exists(QStringLiteral("HServ1.ctl")));

    ::kill(static_cast<pid_t>(sim.processId()), GetParam().signal);
    const bool geendet = ruxtest::WartenBis([&] { return sim.state() == QProcess::NotRunning; }, 10000);
    if (!geendet) {
        sim.kill();
        sim.waitForFinished(3000);
    }
    ASSERT_TRUE(geendet) << "the program kept waiting for the lane";
    EXPECT_EQ(sim.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(sim.exitCode(), 0);
    EXPECT_FALSE(ausgabe.contains("> 04")) << ausgabe.toStdString();
    // The command in the slot stays the one posted first.
    EXPECT_EQ(tmp.read(QStringLiteral("HServ1.ctl")), QByteArray("\"03\"\r\n"));
}

INSTANTIATE_TEST_SUITE_P(Signale, RangeSimSignal,
                         ::testing::Values(SignalFall{"SIGINT", SIGINT}, SignalFall{"SIGTERM", SIGTERM}),
                         [](const auto& i) { return std::string(i.param.name); });

} // namespace
