// The serial line goes away under a polling link and comes back: the measuring-unit
// simulator ends (its pseudo-terminal closes) and starts again behind the same COM1.
// While the port is gone the link sends nothing, says so once and costs next to no CPU;
// once the port opens again it starts over as after its own start, and a shot fired
// then reaches the hit processing once.
#include "hitlink/SimulatorFixture.h"
#include "hitlink/TrefferZustand.h"

#include "hitlink/Link.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QRegularExpression>
#include <QTimer>
#include <ctime>
#include <memory>

namespace {

// CPU time this process has used, in seconds (all threads).
double prozessCpuSekunden()
{
    timespec ts{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &ts);
    return double(ts.tv_sec) + double(ts.tv_nsec) / 1e9;
}

class PortVerlust : public ruxtest::SimulatorFixture, protected ruxtest::TrefferZustand {
protected:
    void SetUp() override
    {
        SimulatorFixture::SetUp();
        rux::LinienEinstellungen.NachKommaStellen = 1;
        sperrenUndLeeren();
    }

    void TearDown() override
    {
        if (link)
            link->Entladen();
        link.reset();
        wiederherstellen();
        SimulatorFixture::TearDown();
    }

    void simulatorAn(int generation)
    {
        unitsim::Config c;
        c.generation = generation;
        c.baseAddress = 5;
        c.hitKind = generation == 0 ? unitsim::HitKind::Hit29 : unitsim::HitKind::DetHitPII163;
        ASSERT_NO_FATAL_FAILURE(simulatorStarten(sim, c));
    }

    bool imPollBetrieb(int pollsVorher)
    {
        return link->CfgPending == 0 && link->UploadPending == 0 && link->LinkStatus == 2
               && sim.receivedCount(pollName()) >= pollsVorher + 2;
    }

    // Names of the telegrams the simulator received since its log was cleared.
    QStringList simEmpfangen() const
    {
        static const QRegularExpression rx(QStringLiteral("\\bRX (\\S+) a="));
        QStringList namen;
        for (const QString& z : sim.log()) {
            const auto m = rx.match(z);
            if (m.hasMatch())
                namen << m.captured(1);
        }
        return namen;
    }

    // Runs the event loop for ms milliseconds without adding work of its own (no polling
    // loop), so that the CPU time used meanwhile is the link's. Returns that CPU time as a
    // share of one core.
    static double cpuAnteilWaehrend(int ms)
    {
        QEventLoop schleife;
        QTimer::singleShot(ms, &schleife, &QEventLoop::quit);
        QElapsedTimer wand;
        wand.start();
        const double vorher = prozessCpuSekunden();
        schleife.exec();
        return (prozessCpuSekunden() - vorher) / (double(wand.nsecsElapsed()) / 1e9);
    }

    std::unique_ptr<rux::SerialLink> link;
};

struct Fall {
    int generation;
    const char* anlauf;  // the first telegrams after the port is back
    float toleranz;      // of the solved position, 1/100 mm
};

void PrintTo(const Fall& f, std::ostream* os)
{
    *os << "generation " << f.generation + 1;
}

class PortVerlustJeGeneration : public PortVerlust, public ::testing::WithParamInterface<Fall> {};

TEST_P(PortVerlustJeGeneration, TheLinkWaitsQuietlyAndStartsOverOnTheSamePort)
{
    const Fall f = GetParam();
    rux::LinienEinstellungen.Protokoll = uint8_t(f.generation);
    ASSERT_NO_FATAL_FAILURE(simulatorAn(f.generation));
    link = std::make_unique<rux::SerialLink>();
    link->Laden();
    ASSERT_TRUE(link->comSerial().PortOpen()) << link->comSerial().lastError().toStdString();
    // The same ticks, run faster: every wait of the link counts ticks, not time. Opening
    // the port again keeps its own pace of once a second.
    link->tmrCom.setInterval(5);
    link->tmrCom.start();
    ASSERT_TRUE(bis([&] { return imPollBetrieb(0); }));

    // The unit's side closes.
    sim.stop();
    ASSERT_TRUE(bis([&] { return logZeilen(QStringLiteral("verloren")) > 0; }, 3000));
    EXPECT_FALSE(link->comSerial().PortOpen());
    EXPECT_EQ(link->shpComNo, rux::Lampe::Rot);
    EXPECT_EQ(link->shpComOk, rux::Lampe::Grau);
    EXPECT_EQ(link->LampColour, rux::Lampe::Rot);
    EXPECT_EQ(link->shpComDisplay, rux::Lampe::Rot);
    EXPECT_FALSE(link->tmrCom.isActive());

    // While it is gone the link tries the port once a second and does nothing else.
    const double anteil = cpuAnteilWaehrend(2500);
    EXPECT_LT(anteil, 0.05) << "share of a core while the port is gone";
    EXPECT_EQ(logZeilen(QStringLiteral("verloren")), 1);
    EXPECT_EQ(logZeilen(QStringLiteral("Senden fehlgeschlagen")), 0);
    EXPECT_FALSE(link->comSerial().PortOpen());

    // A new pseudo-terminal behind the same COM1.
    sim.clearLog();
    const int pollsVorher = sim.receivedCount(pollName());
    ASSERT_NO_FATAL_FAILURE(simulatorAn(f.generation));
    QElapsedTimer seitNeustart;
    seitNeustart.start();
    ASSERT_TRUE(bis([&] { return sim.receivedCount(pollName()) > pollsVorher; }, 2000))
        << simEmpfangen().join(' ').toStdString();
    EXPECT_LE(seitNeustart.elapsed(), 2000);
    EXPECT_EQ(logZeilen(QStringLiteral("wieder geoeffnet")), 1);
    // As after the link's start: configuration and upload before the first poll.
    const QStringList anlauf = QString::fromLatin1(f.anlauf).split(' ');
    EXPECT_EQ(simEmpfangen().mid(0, anlauf.size()), anlauf);
    ASSERT_TRUE(bis([&] { return imPollBetrieb(pollsVorher); }));
    EXPECT_EQ(link->LampColour, rux::Lampe::Gruen);

    sim.fireShot(12.3, -4.5);
    ASSERT_TRUE(bis([&] { return aufrufe() > 0; }));
    const int ziel = sim.receivedCount(pollName()) + 3;
    ASSERT_TRUE(bis([&] { return sim.receivedCount(pollName()) >= ziel; }));
    EXPECT_EQ(aufrufe(), 1u);
    EXPECT_NEAR(letzter().XEingabe, 1230.0f, f.toleranz);
    EXPECT_NEAR(letzter().YEingabe, -450.0f, f.toleranz);
}

INSTANTIATE_TEST_SUITE_P(
    Generationen, PortVerlustJeGeneration,
    ::testing::Values(Fall{0, "Synchronise-Telegram Configuration-Telegram Upload-Request-Telegram NOP-Telegram", 5},
                      Fall{1, "DOWNLOAD_ID_PII UPLOAD_REQ_ID_PII NOP_ID_PII", 30}),
    [](const ::testing::TestParamInfo<Fall>& i) { return "Generation" + std::to_string(i.param.generation + 1); });

} // namespace
