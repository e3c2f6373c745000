// The link core against the measuring-unit simulator over a real pseudo-terminal: the
// simulator publishes COM1 in a temporary folder, the link opens it through SerialPort
// (RUX_SERIAL_DIR), runs its start sequence and polls; injected faults are logged by the
// lane and the link carries on.
#include "hitlink/SimulatorFixture.h"

#include "hitlink/Link.h"

#include <memory>

namespace {

class LinkEndeZuEnde : public ruxtest::SimulatorFixture {
protected:
    void SetUp() override
    {
        SimulatorFixture::SetUp();
        auto& E = rux::LinienEinstellungen;
        E.RS485 = 1;
        E.VerzoegSer = 1;
        E.VerzoegUSB = 1;
        E.Papiervorschub = 1;
    }

    void TearDown() override
    {
        if (link)
            link->Entladen();
        link.reset();
        SimulatorFixture::TearDown();
    }

    void starten(int generation)
    {
        unitsim::Config c;
        c.generation = generation;
        c.baseAddress = 5;
        ASSERT_NO_FATAL_FAILURE(simulatorStarten(sim, c));
        rux::LinienEinstellungen.Protokoll = uint8_t(generation);
        link = std::make_unique<rux::SerialLink>();
        link->NachAuswertung = [this](const rux::SerialLink& l) { empfangen << (l.RxBuffer[2] & l.IdMask); };
        link->Laden();
        ASSERT_TRUE(link->comSerial().PortOpen()) << link->comSerial().lastError().toStdString();
        // The same ticks, run faster: every wait of the link counts ticks, not time.
        link->tmrCom.setInterval(5);
        link->tmrCom.start();
    }

    bool imPollBetrieb()
    {
        return link->CfgPending == 0 && link->UploadPending == 0 && link->LinkStatus == 2
               && sim.receivedCount(pollName()) >= 2;
    }

    std::unique_ptr<rux::SerialLink> link;
    QList<int> empfangen;
};

} // namespace

TEST_F(LinkEndeZuEnde, FirstGenerationStartsAndPolls)
{
    starten(0);
    ASSERT_TRUE(bis([&] { return imPollBetrieb(); })) << simEmpfangen().join(' ').toStdString();
    EXPECT_EQ(simEmpfangen().mid(0, 5), QStringList({"Synchronise-Telegram", "Configuration-Telegram",
                                                     "Upload-Request-Telegram", "NOP-Telegram", "NOP-Telegram"}));
    EXPECT_EQ(sim.errorCount(), 0);
    // The unit took the configuration the lane sent (section KK50m, paper advance 1).
    const QByteArray cfg = sim.configData(0);
    ASSERT_EQ(cfg.size(), 16);
    EXPECT_EQ(uint8_t(cfg.at(0)), 5);    // gain
    EXPECT_EQ(uint8_t(cfg.at(1)), 250);  // time-out
    EXPECT_EQ(uint8_t(cfg.at(3)), 1);    // advance
    // The replies were dispatched in order.
    EXPECT_EQ(empfangen.mid(0, 3), QList<int>({25, 27, 8}));
    EXPECT_EQ(link->lblActReply, QStringLiteral("NOP-Telegram"));
    EXPECT_EQ(link->lblActReply2, QStringLiteral("ACK_ID"));
    EXPECT_EQ(link->LampColour, rux::Lampe::Gruen);
    // RTS and DTR cannot be switched on a pseudo-terminal: said once, and the link runs.
    EXPECT_EQ(logZeilen(QStringLiteral("laesst sich nicht schalten")), 1);
}

TEST_F(LinkEndeZuEnde, SecondGenerationStartsAndPolls)
{
    starten(1);
    ASSERT_TRUE(bis([&] { return imPollBetrieb(); })) << simEmpfangen().join(' ').toStdString();
    EXPECT_EQ(simEmpfangen().mid(0, 4),
              QStringList({"DOWNLOAD_ID_PII", "UPLOAD_REQ_ID_PII", "NOP_ID_PII", "NOP_ID_PII"}));
    EXPECT_EQ(sim.errorCount(), 0);
    EXPECT_EQ(empfangen.mid(0, 3), QList<int>({161, 162, 161}));
}

TEST_F(LinkEndeZuEnde, AHitArrivesAsTheReplyToAPoll)
{
    for (int generation : {0, 1}) {
        SCOPED_TRACE(generation);
        starten(generation);
        ASSERT_TRUE(bis([&] { return imPollBetrieb(); }));
        empfangen.clear();
        sim.fireShot(1.5, -2.0);
        const int treffer = generation == 0 ? 29 : 163;
        ASSERT_TRUE(bis([&] { return empfangen.contains(treffer); }));
        EXPECT_EQ(link->lblActReply2, generation == 0 ? QStringLiteral("HIT_DATA_ID") : QStringLiteral("DET_HIT_DATA_ID_PII"));
        link->Entladen();
        link.reset();
        sim.stop();
    }
}

TEST_F(LinkEndeZuEnde, PaperAdvanceAndAddressBroadcastReachTheUnit)
{
    starten(0);
    ASSERT_TRUE(bis([&] { return imPollBetrieb(); }));
    link->PaperMovement = 3;
    ASSERT_TRUE(bis([&] { return sim.paperSteps(0) == 3; }));
    // The address login: Zieladresse 9, then the broadcast; the link follows the unit.
    rux::LinienEinstellungen.Zieladresse = 9;
    rux::WNANAnforderung = 1;
    ASSERT_TRUE(bis([&] { return sim.unitAddress(0) == 9; }));
    EXPECT_EQ(rux::WNANAnforderung, 0);
    link->Adresse = 9;
    const int vorher = empfangen.size();
    ASSERT_TRUE(bis([&] { return link->LinkAddress == 9 && empfangen.size() > vorher + 1; }));
    EXPECT_EQ(link->lblActReply2, QStringLiteral("ACK_ID"));
}

// Every fault the simulator can put into a reply is logged by the lane, and the link
// carries on: the next replies are received and dispatched.
TEST_F(LinkEndeZuEnde, InjectedFaultsAreLoggedAndTheLinkCarriesOn)
{
    struct Fall {
        unitsim::Fault fehler;
        const char* log;
    };
    const Fall faelle[] = {
        {unitsim::Fault::RepeatRequest, "Wiederholung angefordert"},
        {unitsim::Fault::WrongAddress, "falsche Adresse"},
        {unitsim::Fault::BadCheckByte, "Pruefbyte falsch"},
        {unitsim::Fault::BadEndByte, "Endbyte falsch"},
        {unitsim::Fault::UnknownId, "unbekannte Id"},
        {unitsim::Fault::CutShort, "unvollstaendig"},
        {unitsim::Fault::NoiseBefore, "ausserhalb eines Telegramms verworfen"},
        {unitsim::Fault::Silence, "Keine Antwort auf"},
    };
    starten(0);
    ASSERT_TRUE(bis([&] { return imPollBetrieb(); }));
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.log);
        rux::Diagnose().Zuruecksetzen();
        sim.injectFault(f.fehler);
        ASSERT_TRUE(bis([&] { return logZeilen(QString::fromLatin1(f.log)) > 0; }));
        // The link carries on: two more correct replies are dispatched.
        const int vorher = empfangen.size();
        ASSERT_TRUE(bis([&] { return empfangen.size() >= vorher + 2 && link->LinkStatus == 2; }));
    }
}

// A hit reply cut short costs nothing: the unit keeps the hit and the next poll gets it.
TEST_F(LinkEndeZuEnde, AHitCutShortArrivesWithTheNextPoll)
{
    starten(0);
    ASSERT_TRUE(bis([&] { return imPollBetrieb(); }));
    empfangen.clear();
    sim.injectFault(unitsim::Fault::CutShort);
    sim.fireShot(10.0, 20.0);
    ASSERT_TRUE(bis([&] { return empfangen.contains(29); }));
    EXPECT_EQ(empfangen.count(29), 1);
    EXPECT_EQ(logZeilen(QStringLiteral("HIT_DATA_ID unvollstaendig")), 1);
    EXPECT_EQ(sim.pendingHits(0), 0);
}

TEST_F(LinkEndeZuEnde, TheLinkRestartsOnTheSamePort)
{
    starten(0);
    ASSERT_TRUE(bis([&] { return imPollBetrieb(); }));
    link->Entladen();
    EXPECT_FALSE(link->comSerial().PortOpen());
    sim.clearLog();
    link->Laden();
    ASSERT_TRUE(link->comSerial().PortOpen());
    link->tmrCom.setInterval(5);
    link->tmrCom.start();
    ASSERT_TRUE(bis([&] { return simEmpfangen().count(QStringLiteral("NOP-Telegram")) >= 1 && link->LinkStatus == 2; }));
    EXPECT_EQ(simEmpfangen().mid(0, 4), QStringList({"Synchronise-Telegram", "Configuration-Telegram",
                                                     "Upload-Request-Telegram", "NOP-Telegram"}));
}
