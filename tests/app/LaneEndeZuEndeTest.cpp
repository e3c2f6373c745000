// The lane program end to end: the program built from src/app starts offscreen on a
// temporary copy of demo/, the measuring-unit simulator (the rux-unitsim program) serves
// its COM1 on a pseudo-terminal, shots fired in the simulator reach the lane over the
// serial line and are found scored in the lane's stored result file of its current slot.
#include "LaneProzess.h"
#include "support/TempFolder.h"
#include "support/Zuruecksetzen.h"
#include "support/Rechenbedarf.h"
#include "support/Warten.h"

#include "config/Definitionen.h"
#include "config/Einstellungen.h"
#include "platform/Paths.h"
#include "config/SchussDaten.h"

#include "network/ErgebnisDatei.h"
#include "config/Netzwerk.h"

#include <QEventLoop>
#include <QFile>
#include <QRegularExpression>
#include <QTimer>
#include <cmath>
#include <functional>
#include <gtest/gtest.h>

namespace {

bool warten(const std::function<bool()>& fertig, int ms)
{
    return ruxtest::WartenBis(fertig, ms, 50);
}

class LaneEndeZuEnde : public ::testing::Test {
protected:
    void SetUp() override { vorher_ = rux::platform::ProgramFolder(); }
    void TearDown() override
    {
        ruxtest::LaneProzess::Beenden(lane);
        ruxtest::LaneProzess::Beenden(sim);
        rux::platform::SetProgramFolder(vorher_);
        // Reading the lanes' result files set the records and lane flags of this process.
        ruxtest::AllesZuruecksetzen();
    }

    void starten(QProcess::ProcessChannelMode laneKanaele)
    {
        ASSERT_NO_FATAL_FAILURE(l.Einrichten());
        ASSERT_NO_FATAL_FAILURE(l.SimStarten());
        ASSERT_NO_FATAL_FAILURE(l.LaneStarten(laneKanaele));
    }
    void simStarten() { l.SimStarten(); }
    void schiessen(double x, double y) { l.Schiessen(x, y); }

    // Shots stored in the current slot's file (read into the sighting record); -1 without a file.
    int gespeichert()
    {
        const QString datei = l.ErgebnisDatei();
        if (!QFile::exists(datei))
            return -1;
        rux::ProbeDaten = {};
        rux::ErgebnisLesen(datei);
        return rux::ProbeDaten.SchussAnzahl();
    }

    ruxtest::TempFolder tmp;
    ruxtest::LaneProzess l{tmp.path()};
    QProcess& sim = l.sim;
    QProcess& lane = l.lane;
    QByteArray& simAusgabe = l.simAusgabe;

private:
    QString vorher_;
};

TEST_F(LaneEndeZuEnde, SchuesseDesSimulatorsStehenGewertetInDerErgebnisDatei)
{
    ASSERT_NO_FATAL_FAILURE(starten(QProcess::ForwardedErrorChannel));

    // The lane is up once it polls the unit.
    ASSERT_TRUE(warten([&] { return simAusgabe.contains("RX NOP-Telegram"); }, 30000)) << simAusgabe.toStdString();

    struct Schuss {
        double x, y;   // mm
        float wert;    // ring value on the 10 m air rifle target with a 4.5 mm pellet
    } schuesse[] = {
        {1.2, 1.6, 10.2f},   // 2.00 mm from the centre
        {0.0, 0.0, 10.9f},
        {-10.0, 5.0, 6.5f},  // 11.18 mm
    };
    for (const Schuss& s : schuesse)
        schiessen(s.x, s.y);
    ASSERT_TRUE(warten([&] { return gespeichert() == 3; }, 30000))
        << "stored shots: " << gespeichert() << "\n" << simAusgabe.right(4000).toStdString();

    // The lane starts in sighting: the shots are the sighting record's.
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_NEAR(rux::ProbeDaten.Ringwert[i], schuesse[i].wert, 0.001);
        EXPECT_NEAR(rux::ProbeDaten.X_Pos[i], schuesse[i].x * 100, 1.0);
        EXPECT_NEAR(rux::ProbeDaten.Y_Pos[i], schuesse[i].y * 100, 1.0);
    }
    EXPECT_EQ(rux::ProbeDaten.Lage[1], QStringLiteral("R"));

    ruxtest::LaneProzess::Beenden(lane);
    ruxtest::LaneProzess::Beenden(sim);
    EXPECT_EQ(lane.state(), QProcess::NotRunning);
    EXPECT_EQ(sim.state(), QProcess::NotRunning);
}

TEST_F(LaneEndeZuEnde, DiagnoseZeilenStehenMitUhrzeitAufDerFehlerausgabe)
{
    ASSERT_NO_FATAL_FAILURE(starten(QProcess::SeparateChannels));
    QByteArray fehler;
    QObject sammler;  // collects only while the test runs
    QObject::connect(&lane, &QProcess::readyReadStandardError, &sammler,
                     [&] { fehler += lane.readAllStandardError(); });
    // Date and time to the millisecond, then the log line: its number, a tab, " :  ".
    const QString anfang = QStringLiteral("^\\d{4}-\\d\\d-\\d\\d \\d\\d:\\d\\d:\\d\\d\\.\\d{3} \\d+\t :  ");
    // A pseudo-terminal has no modem lines: the serial link notes that in the diagnosis log
    // as soon as it opens the port.
    const QRegularExpression linkZeile(anfang + QStringLiteral("Com-Port 1 "), QRegularExpression::MultilineOption);
    ASSERT_TRUE(warten([&] { return linkZeile.match(QString::fromUtf8(fehler)).hasMatch(); }, 30000))
        << fehler.toStdString();
    // Every log line is one line of the output.
    const QRegularExpression logZeile(anfang);
    for (const QByteArray& z : fehler.split('\n')) {
        if (z.contains("\t :  ")) {
            EXPECT_TRUE(logZeile.match(QString::fromUtf8(z)).hasMatch()) << z.toStdString();
        }
    }
}

// The measuring unit's line goes away under the running lane (the simulator ends, its
// pseudo-terminal closes) and a new one appears behind the same COM1: the lane notices,
// waits for it without spinning, then polls again from the start and scores the next shot
// once.
TEST_F(LaneEndeZuEnde, NachEinerUnterbrechungDerLeitungWirdWiederGewertet)
{
    ASSERT_NO_FATAL_FAILURE(starten(QProcess::SeparateChannels));
    QByteArray fehler;
    // Collects only while the test runs: the lane still writes while it is ended afterwards.
    QObject sammler;
    QObject::connect(&lane, &QProcess::readyReadStandardError, &sammler, [&] { fehler += lane.readAllStandardError(); });
    ASSERT_TRUE(warten([&] { return simAusgabe.contains("RX NOP-Telegram"); }, 30000)) << simAusgabe.toStdString();
    schiessen(1.2, 1.6);
    ASSERT_TRUE(warten([&] { return gespeichert() == 1; }, 30000)) << simAusgabe.right(4000).toStdString();

    ruxtest::LaneProzess::Beenden(sim);
    // The lane says so once it has noticed.
    ASSERT_TRUE(warten([&] { return fehler.contains("Com-Port 1 verloren"); }, 30000)) << fehler.toStdString();
    // Then it tries the port once a second and does nothing else: beside a thread that
    // spins meanwhile, it gets a small part of what that thread gets of a core. A lane that
    // spins on the dead line gets about as much, however busy the machine is (on a loaded
    // machine both get far less than a core, and a bound on the lane's share alone would
    // either miss it there or fail a lane that only redraws its lamps).
    ruxtest::SpinVergleich vergleich(static_cast<pid_t>(lane.processId()));
    {
        QEventLoop schleife;  // reads the lane's output meanwhile, so its writes never block
        QTimer::singleShot(8000, &schleife, &QEventLoop::quit);
        schleife.exec();
    }
    const auto anteile = vergleich.Lesen();
    ASSERT_TRUE(anteile.has_value()) << "no scheduler account of the lane's threads";
    EXPECT_LT(anteile->prozess, 0.5 * anteile->spinner)
        << "share of a core while the line is gone: the lane " << anteile->prozess << ", a spinning thread "
        << anteile->spinner;
    EXPECT_EQ(fehler.count("Com-Port 1 verloren"), 1) << fehler.toStdString();
    ASSERT_EQ(lane.state(), QProcess::Running);

    ASSERT_NO_FATAL_FAILURE(simStarten());
    ASSERT_TRUE(warten([&] { return simAusgabe.contains("RX NOP-Telegram"); }, 30000)) << simAusgabe.toStdString();
    // As after the lane's start: the unit is configured before it is polled.
    EXPECT_LT(simAusgabe.indexOf("RX Configuration-Telegram"), simAusgabe.indexOf("RX NOP-Telegram"));
    EXPECT_GE(simAusgabe.indexOf("RX Configuration-Telegram"), 0);

    schiessen(0.0, 0.0);
    ASSERT_TRUE(warten([&] { return gespeichert() == 2; }, 30000))
        << "stored shots: " << gespeichert() << "\n" << simAusgabe.right(4000).toStdString();
    // Scored once: some polls later the file still holds two shots.
    const qsizetype polls = simAusgabe.count("RX NOP-Telegram");
    ASSERT_TRUE(warten([&] { return simAusgabe.count("RX NOP-Telegram") >= polls + 5; }, 30000));
    EXPECT_EQ(gespeichert(), 2);
    EXPECT_NEAR(rux::ProbeDaten.Ringwert[1], 10.9f, 0.001);
}

} // namespace
