// The real lane program started where no window system can be had: no display at all, a
// display that nobody serves, a window-system plugin that does not exist. It ends with one
// line that says so and exit status 1, never with an abort.
#include "support/TempFolder.h"

#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <cstring>
#include <gtest/gtest.h>

namespace {

struct OhneAnzeige {
    const char* fall;
    const char* display;     // DISPLAY, or nullptr for unset
    const char* plattform;   // QT_QPA_PLATFORM, or nullptr for unset
};

void PrintTo(const OhneAnzeige& f, std::ostream* os)
{
    *os << f.fall;
}

// A display number no X server serves on this machine.
QString freiesDisplay()
{
    for (int n = 917; n < 999; ++n)
        if (!QFile::exists(QStringLiteral("/tmp/.X11-unix/X%1").arg(n))
            && !QFile::exists(QStringLiteral("/tmp/.X%1-lock").arg(n)))
            return QStringLiteral(":%1").arg(n);
    return QStringLiteral(":999");
}

class LaneOhneAnzeige : public ::testing::TestWithParam<OhneAnzeige> {};

TEST_P(LaneOhneAnzeige, EndetMitEinerZeileUndStatusEins)
{
    const OhneAnzeige& f = GetParam();
    ruxtest::TempFolder ordner;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM", "RUX_PROGRAM_FOLDER"})
        env.remove(QString::fromLatin1(name));
    if (f.display)
        env.insert(QStringLiteral("DISPLAY"), std::strcmp(f.display, "frei") == 0 ? freiesDisplay()
                                                                                  : QString::fromLatin1(f.display));
    if (f.plattform)
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QString::fromLatin1(f.plattform));
    env.insert(QStringLiteral("RUX_POWER_BACKEND"), QStringLiteral("none"));

    QProcess lane;
    lane.setProcessEnvironment(env);
    lane.start(QStringLiteral(RUX_BINARY_DIR "/rux"), {QStringLiteral("--program-folder"), ordner.path()});
    ASSERT_TRUE(lane.waitForStarted(5000));
    ASSERT_TRUE(lane.waitForFinished(60000)) << "the lane runs on without a display";
    const QByteArray fehler = lane.readAllStandardError();

    EXPECT_EQ(lane.exitStatus(), QProcess::NormalExit) << "it aborted:\n" << fehler.toStdString();
    EXPECT_EQ(lane.exitCode(), 1) << fehler.toStdString();
    // The last line is the lane's own, one line naming the cause.
    const QList<QByteArray> zeilen = fehler.trimmed().split('\n');
    ASSERT_FALSE(zeilen.isEmpty());
    EXPECT_TRUE(zeilen.last().startsWith("rux: ")) << fehler.toStdString();
    EXPECT_FALSE(fehler.contains("Aborted")) << fehler.toStdString();
    EXPECT_FALSE(fehler.contains("Available platform plugins")) << "Qt's list of plugins says nothing to a range officer:\n"
                                                                << fehler.toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    Faelle, LaneOhneAnzeige,
    ::testing::Values(OhneAnzeige{"KeinDisplay", nullptr, nullptr},
                      OhneAnzeige{"DisplayOhneServer", "frei", nullptr},
                      OhneAnzeige{"UnbekannteFensterOberflaeche", nullptr, "gibtsnicht"}),
    [](const auto& i) { return std::string(i.param.fall); });

} // namespace
