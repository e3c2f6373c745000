// Hits end to end: the measuring-unit simulator fires a shot on a real pseudo-terminal,
// the link receives it, decodes and solves it, and the hit processing receives the hit
// with the position and time the simulator stands for; a double unit's two telegrams
// become one hit; after the line went away and came back the next shot arrives once.
#include "support/Rechenbedarf.h"
#include "support/SchussUebergaben.h"
#include "support/TestUhr.h"
#include "hitlink/SimulatorFixture.h"
#include "hitlink/TrefferZustand.h"

#include "hitlink/Berechnung.h"
#include "hitlink/DoppelZuzod.h"
#include "hitlink/Link.h"
#include "hitlink/Loeser.h"
#include "hitlink/TrefferDekodierung.h"
#include "config/SchussDaten.h"
#include "shots/SchussVerarbeiten.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>
#include <cmath>
#include <memory>

namespace {

class TrefferEndeZuEnde : public ruxtest::SimulatorFixture, protected ruxtest::TrefferZustand {
protected:
    void SetUp() override
    {
        SimulatorFixture::SetUp();
        auto& E = rux::LinienEinstellungen;
        E.NachKommaStellen = 1;
        E.DoppelerUnterdrueckung = 1;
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

    void starten(unitsim::Config c)
    {
        if (c.baseAddress == 1)
            c.baseAddress = 5;
        ASSERT_NO_FATAL_FAILURE(simulatorStarten(sim, c));
        rux::LinienEinstellungen.Protokoll = uint8_t(c.generation);
        link = std::make_unique<rux::SerialLink>();
        link->Laden();
        ASSERT_TRUE(link->comSerial().PortOpen()) << link->comSerial().lastError().toStdString();
        // The same ticks, run faster: every wait of the link counts ticks, not time.
        link->tmrCom.setInterval(5);
        link->tmrCom.start();
        ASSERT_TRUE(bis([&] { return imPollBetrieb(); })) << sim.log().mid(std::max<qsizetype>(0, sim.log().size() - 40)).join('\n').toStdString();
    }

    // Lets the link and the simulator run for a while (a fixed number of poll cycles).
    void weiterLaufen(int zyklen)
    {
        const int ziel = sim.receivedCount(pollName()) + zyklen;
        bis([&] { return sim.receivedCount(pollName()) >= ziel; });
    }

    bool imPollBetrieb()
    {
        // A double unit without time synchronisation polls its first unit only until a
        // hit moves the link on: the second unit's configuration, and the upload request
        // queued behind it, wait for that.
        const auto& E = rux::LinienEinstellungen;
        const bool hochladen = !(E.DoppelRadero == 1 && E.ZeitSync != 1);
        return link->CfgPending == 0 && (link->UploadPending == 0 || !hochladen)
               && link->LinkStatus == 2 && sim.receivedCount(pollName()) >= 2;
    }

    static bool logEnthaelt(const QString& teil) { return logZeilen(teil) > 0; }

    std::unique_ptr<rux::SerialLink> link;
};

struct Schuss {
    int generation;
    unitsim::HitKind art;
    int id;
    double xMm, yMm;
    double temperatur;
    // Positions solved from sensor readings are exact to half a reading step (units of
    // 10^-1 mm): about 16 for the first generation's times, 3 for the second's counters.
    double toleranz;
};

void PrintTo(const Schuss& s, std::ostream* os)
{
    *os << "id " << s.id << " at (" << s.xMm << ", " << s.yMm << ") mm, " << s.temperatur << " C";
}

class TrefferJeTelegramm : public TrefferEndeZuEnde, public ::testing::WithParamInterface<Schuss> {};

TEST_P(TrefferJeTelegramm, AShotReachesTheHitProcessingWithItsPositionAndTime)
{
    const Schuss s = GetParam();
    unitsim::Config c;
    c.generation = s.generation;
    c.hitKind = s.art;
    c.temperature = s.temperatur;
    starten(c);

    const int gesendet = sim.sentCount(rux::Telegramm::Name(s.id));
    const int32_t tickBeimSchuss = link->GetSynchroniseTime();
    sim.fireShot(s.xMm, s.yMm);
    ASSERT_TRUE(bis([&] { return aufrufe() > 0; })) << link->lblActReply2.toStdString();
    weiterLaufen(3);
    ASSERT_EQ(aufrufe(), 1u);
    EXPECT_EQ(sim.sentCount(rux::Telegramm::Name(s.id)) - gesendet, 1);

    // The lane's 1/100 mm from the simulator's millimetres.
    const double toleranz = s.toleranz * 10.0;
    EXPECT_NEAR(letzter().XEingabe, s.xMm * 100.0, toleranz);
    EXPECT_NEAR(letzter().YEingabe, s.yMm * 100.0, toleranz);

    // Times: the unit's stamp in link ticks, and the time of day it stands for.
    const float basis = rux::AktDaten.SyncBasis;
    if (s.generation == 0) {
        const int latenz = s.id == 29 ? 4 : 8;
        EXPECT_NEAR(letzter().TrefferTick, tickBeimSchuss - latenz, 3);
    } else {
        // The unit's clock was set in whole seconds by the download.
        EXPECT_NEAR(letzter().TrefferTick, tickBeimSchuss, 12);
        EXPECT_EQ(link->CfgData.Temperatur, std::lround(s.temperatur));
    }
    EXPECT_NEAR(letzter().TrefferZeit, basis + letzter().TrefferTick * 0.055, 1.0);
    EXPECT_EQ(letzter().TrefferUhrzeit, rux::SekundenZuZeit(letzter().TrefferZeit));
}

INSTANTIATE_TEST_SUITE_P(
    Kennungen, TrefferJeTelegramm,
    ::testing::Values(Schuss{0, unitsim::HitKind::Hit29, 29, 12.3, -4.5, 20, 0.5},
                      Schuss{0, unitsim::HitKind::DetHit26, 26, 12.3, -4.5, 20, 16},
                      Schuss{0, unitsim::HitKind::XlHit31, 31, -30.2, 17.8, 20, 16},
                      Schuss{1, unitsim::HitKind::DetHitPII163, 163, 12.3, -4.5, 20, 3},
                      // Frost: the position is right only when the sign of the temperature is.
                      Schuss{1, unitsim::HitKind::DetHitPII163, 163, 60.0, -45.0, -5, 3}),
    [](const ::testing::TestParamInfo<Schuss>& i) {
        return "Id" + std::to_string(i.param.id) + "_" + std::to_string(i.index);
    });

TEST_F(TrefferEndeZuEnde, RawReadingsTelegramIsLoggedAndHandsOverNoHit)
{
    unitsim::Config c;
    c.generation = 1;
    c.hitKind = unitsim::HitKind::OutputPII164;
    starten(c);
    sim.fireShot(5, 5);
    ASSERT_TRUE(bis([&] { return link->lblActReply2 == QStringLiteral("DET_HIT_DATA_OUTPUT_ID_PII"); }));
    weiterLaufen(2);
    EXPECT_EQ(aufrufe(), 0u);
    EXPECT_TRUE(logEnthaelt(QStringLiteral("15 -> al: ")));
}

TEST_F(TrefferEndeZuEnde, AShotWithoutPositionArrivesAsTheNoValueMark)
{
    for (auto art : {unitsim::HitKind::Hit29, unitsim::HitKind::XlHit31}) {
        unitsim::Config c;
        c.hitKind = art;
        starten(c);
        // The competition's own decimals code does not hide the mark.
        rux::AktWettbewerb.NachKommaVorgabe = 3;
        sim.fireNoPosition();
        ASSERT_TRUE(bis([&] { return aufrufe() > 0; }));
        EXPECT_TRUE(rux::IstKeinWert(letzter().XEingabe, letzter().YEingabe, 1))
            << letzter().XEingabe << " / " << letzter().YEingabe;
        link->Entladen();
        link.reset();
        sim.stop();
        ruxtest::SchussUebergaben().clear();
        rux::AktWettbewerb = {};
    }
}

// A double unit: both units hear every shot and each sends its telegram; the pair becomes
// exactly one processed hit, with and without time synchronisation.
TEST_F(TrefferEndeZuEnde, ADoubleUnitsPairBecomesOneHit)
{
    for (uint8_t zeitSync : {1, 0}) {
        SCOPED_TRACE(int(zeitSync));
        auto& E = rux::LinienEinstellungen;
        E.DoppelRadero = 1;
        E.ZeitSync = zeitSync;
        E.DLXOffset = 0;
        E.DLZOffset = 50000;
        E.Zieladresse = 2;
        E.BaseAdress = 2;
        // With time synchronisation the pairing drops a kept hit whose tick is not below
        // the link's tick as a clock overflow. Here the link polls every 5 ms, so the first
        // check can come within the hit's own tick; the lane's clock runs ten times faster
        // than the units' so that a kept hit is always older than the link tick.
        if (zeitSync == 1) {
            QElapsedTimer uhr;
            uhr.start();
            ruxtest::Uhr().MsQuelle([uhr] { return uhr.elapsed() * 10; });
        } else {
            ruxtest::Uhr().MsQuelle({});
        }
        unitsim::Config c;
        c.baseAddress = 2;
        c.doubleUnit = true;
        c.hitKind = unitsim::HitKind::Hit29;
        starten(c);

        const int gesendet = sim.sentCount(QStringLiteral("HIT_DATA_ID"));
        sim.fireDouble(15.0, -7.5);
        ASSERT_TRUE(bis([&] { return aufrufe() > 0; }));
        // Both telegrams have been received and nothing more comes of them.
        ASSERT_TRUE(bis([&] { return sim.pendingHits(0) == 0 && sim.pendingHits(1) == 0; }));
        weiterLaufen(4);
        EXPECT_EQ(aufrufe(), 1u);
        EXPECT_EQ(sim.sentCount(QStringLiteral("HIT_DATA_ID")) - gesendet, 2);
        // Two views of the same shot combine to that shot.
        EXPECT_NEAR(letzter().XEingabe, 1500.0f, 1.0f);
        EXPECT_NEAR(letzter().YEingabe, -750.0f, 1.0f);
        EXPECT_TRUE(link->Doppel.ShotListHinten.Leer());
        EXPECT_TRUE(link->Doppel.ShotListVorne.Leer());

        link->Entladen();
        link.reset();
        sim.stop();
        ruxtest::SchussUebergaben().clear();
    }
}

// The serial line goes away under the polling link and comes back: the simulator ends
// (its pseudo-terminal closes) and starts again behind the same COM1. Meanwhile the link
// sends nothing, says so once and costs next to no CPU; once the port opens again it
// starts over as after its own start, and a shot fired then reaches the hit processing
// once.
struct Unterbrechung {
    int generation;
    unitsim::HitKind art;
    const char* anlauf;  // the first telegrams after the port is back
    double toleranz;     // of the solved position, 1/10 mm
};

void PrintTo(const Unterbrechung& u, std::ostream* os)
{
    *os << "generation " << u.generation + 1;
}

// Runs the event loop for ms milliseconds without adding work of its own (no polling
// loop), so that the CPU time this process gets meanwhile is the link's, beside what a
// thread that spins meanwhile gets (the spinning thread itself not counted).
ruxtest::SpinVergleich::Anteile anteileWaehrend(int ms)
{
    ruxtest::SpinVergleich vergleich;
    QEventLoop schleife;
    QTimer::singleShot(ms, &schleife, &QEventLoop::quit);
    schleife.exec();
    const auto anteile = vergleich.Lesen();
    EXPECT_TRUE(anteile.has_value()) << "no scheduler account of this process's threads";
    return anteile.value_or(ruxtest::SpinVergleich::Anteile{1, 1});
}

class LeitungUnterbrochen : public TrefferEndeZuEnde, public ::testing::WithParamInterface<Unterbrechung> {};

TEST_P(LeitungUnterbrochen, TheLinkWaitsQuietlyAndStartsOverOnTheSamePort)
{
    const Unterbrechung u = GetParam();
    unitsim::Config c;
    c.generation = u.generation;
    c.hitKind = u.art;
    c.baseAddress = 5;
    starten(c);

    sim.stop();
    ASSERT_TRUE(bis([&] { return logZeilen(QStringLiteral("verloren")) > 0; }));
    EXPECT_FALSE(link->comSerial().PortOpen());
    EXPECT_FALSE(link->tmrCom.isActive());
    EXPECT_EQ(link->shpComNo, rux::Lampe::Rot);
    EXPECT_EQ(link->shpComOk, rux::Lampe::Grau);
    EXPECT_EQ(link->LampColour, rux::Lampe::Rot);
    EXPECT_EQ(link->shpComDisplay, rux::Lampe::Rot);

    // While it is gone the link tries the port once a second and does nothing else.
    EXPECT_TRUE(link->tmrWiederOeffnen.isActive());
    EXPECT_EQ(link->tmrWiederOeffnen.interval(), 1000);
    // A link that spins gets about what a spinning thread gets, however busy the machine is.
    const auto anteile = anteileWaehrend(5000);
    EXPECT_LT(anteile.prozess, 0.5 * anteile.spinner) << "share of a core while the port is gone: the link "
                                                      << anteile.prozess << ", a spinning thread " << anteile.spinner;
    EXPECT_EQ(logZeilen(QStringLiteral("verloren")), 1);
    EXPECT_EQ(logZeilen(QStringLiteral("Senden fehlgeschlagen")), 0);
    EXPECT_FALSE(link->comSerial().PortOpen());

    // A new pseudo-terminal behind the same COM1: the next try, at the pace of one a second
    // (only the poll tick runs faster here, as everywhere in these tests), opens it and the
    // tries end.
    sim.clearLog();
    const int polls = sim.receivedCount(pollName());
    ASSERT_NO_FATAL_FAILURE(simulatorStarten(sim, c));
    ASSERT_TRUE(bis([&] { return sim.receivedCount(pollName()) > polls; })) << simEmpfangen().join(' ').toStdString();
    EXPECT_FALSE(link->tmrWiederOeffnen.isActive());
    EXPECT_EQ(logZeilen(QStringLiteral("wieder geoeffnet")), 1);
    // As after the link's start: configuration and upload before the first poll.
    const QStringList anlauf = QString::fromLatin1(u.anlauf).split(QLatin1Char(' '));
    EXPECT_EQ(simEmpfangen().mid(0, anlauf.size()), anlauf);
    ASSERT_TRUE(bis([&] { return link->LinkStatus == 2 && link->CfgPending == 0 && link->UploadPending == 0; }));

    sim.fireShot(12.3, -4.5);
    ASSERT_TRUE(bis([&] { return aufrufe() > 0; }));
    weiterLaufen(3);
    EXPECT_EQ(aufrufe(), 1u);
    EXPECT_NEAR(letzter().XEingabe, 1230.0, u.toleranz * 10.0);
    EXPECT_NEAR(letzter().YEingabe, -450.0, u.toleranz * 10.0);
}

INSTANTIATE_TEST_SUITE_P(
    Generationen, LeitungUnterbrochen,
    ::testing::Values(Unterbrechung{0, unitsim::HitKind::Hit29,
                                    "Synchronise-Telegram Configuration-Telegram Upload-Request-Telegram NOP-Telegram",
                                    0.5},
                      Unterbrechung{1, unitsim::HitKind::DetHitPII163, "DOWNLOAD_ID_PII UPLOAD_REQ_ID_PII NOP_ID_PII", 3}),
    [](const ::testing::TestParamInfo<Unterbrechung>& i) {
        return "Generation" + std::to_string(i.param.generation + 1);
    });

} // namespace
