// The poll scheduler: the order of telegrams at link start and in the poll cycle of both
// generations, the reply waits, repeat requests, the public requests, the address
// take-over, the link's timers, port failure and the tick that must not overlap itself.
#include "LinkTestHilfe.h"

#include "config/Hinweis.h"
#include "platform/Profile.h"
#include "config/SchussDaten.h"

#include <QCoreApplication>
#include <vector>

using namespace ruxtest;

namespace {

QString name(const QByteArray& t)
{
    if (t.isEmpty())
        return QStringLiteral("-");
    const QString n = rux::Telegramm::Name(uint8_t(t.at(2)));
    return QStringLiteral("%1@%2").arg(n).arg(uint8_t(t.at(1)));
}

} // namespace

class LinkScheduler : public LinkFixture {
protected:
    // A unit at each given address that answers every addressed telegram: ACK, or its
    // upload data for an upload request. Returns the names of the telegrams of n cycles.
    QStringList zyklen(int n, bool antworten = true)
    {
        QStringList namen;
        for (int i = 0; i < n; ++i) {
            const QByteArray t = naechsterZyklus();
            namen << name(t);
            if (!antworten || t.isEmpty() || uint8_t(t.at(1)) == 0)
                continue;
            const uint8_t a = uint8_t(t.at(1));
            const uint8_t id = uint8_t(t.at(2));
            if (id == 19)
                port->feed(einheitTelegramm(a, 27, QByteArray(21, '\0')));
            else if (id == 179)
                port->feed(einheitTelegramm(a, 162, QByteArray(7, '\0')));
            else
                port->feed(einheitTelegramm(a, id >= 128 ? 161 : 8, {}));
        }
        return namen;
    }
};

TEST_F(LinkScheduler, FirstGenerationStartSequence)
{
    struct Fall {
        uint8_t interne;
        const char* standard;
    };
    const Fall faelle[] = {{0, "NOP-Telegram@5"}, {1, "ServiceMode-Telegram@5"}, {2, "NOP-XL-Telegram@5"}};
    for (const Fall& f : faelle) {
        rux::LinienEinstellungen.InterneLageberechnung = f.interne;
        laden();
        const QString s = QString::fromLatin1(f.standard);
        EXPECT_EQ(zyklen(6), QStringList({"Synchronise-Telegram@0", "Configuration-Telegram@5",
                                          "Upload-Request-Telegram@5", s, s, s}))
            << "InterneLageberechnung " << int(f.interne);
        EXPECT_EQ(link->lblActReply, s.section('@', 0, 0));
    }
}

TEST_F(LinkScheduler, SecondGenerationStartSequence)
{
    rux::LinienEinstellungen.Protokoll = 1;
    laden();
    EXPECT_EQ(link->IdMask, 0xFF);
    // The first cycle sends nothing (the synchronisation request is dropped).
    EXPECT_EQ(zyklen(5), QStringList({"-", "DOWNLOAD_ID_PII@5", "UPLOAD_REQ_ID_PII@5", "NOP_ID_PII@5", "NOP_ID_PII@5"}));

    // With the position computed in the PC every cycle asks for the upload.
    rux::LinienEinstellungen.InterneLageberechnung = 1;
    laden();
    EXPECT_EQ(zyklen(4), QStringList({"UPLOAD_REQ_ID_PII@5", "UPLOAD_REQ_ID_PII@5", "UPLOAD_REQ_ID_PII@5",
                                      "UPLOAD_REQ_ID_PII@5"}));
}

TEST_F(LinkScheduler, DoubleUnitWithTimeSyncPollsBothUnitsInTurn)
{
    auto& E = rux::LinienEinstellungen;
    E.DoppelRadero = 1;
    E.ZeitSync = 1;
    E.BaseAdress = 2;
    laden();
    EXPECT_EQ(E.Zieladresse, 2);
    EXPECT_EQ(zyklen(7), QStringList({"Synchronise-Telegram@0", "Configuration-Telegram@2",
                                      "Configuration-Telegram@3", "Upload-Request-Telegram@2", "NOP-Telegram@3",
                                      "NOP-Telegram@2", "NOP-Telegram@3"}));
    // A cycle with a pending command polls the first unit even when the second was due.
    ASSERT_EQ(link->CfgData.UnitAddress, 3);
    link->PaperMovement = 1;
    EXPECT_EQ(zyklen(2), QStringList({"PaperMove-Telegram@2", "NOP-Telegram@3"}));
}

TEST_F(LinkScheduler, SecondUnitWithoutDoubleUnitGetsNoConfiguration)
{
    // CfgPending2 left over with DoppelRadero off: NOP instead of the configuration.
    laden();
    link->CfgPending2 = 1;
    EXPECT_EQ(zyklen(5), QStringList({"Synchronise-Telegram@0", "Configuration-Telegram@5", "NOP-Telegram@5",
                                      "NOP-Telegram@5", "NOP-Telegram@5"}));
}

TEST_F(LinkScheduler, ReplyWaits)
{
    laden();
    int ticks = 0;
    // After the Synchronise (no reply): three listening ticks, the fourth sends.
    ASSERT_EQ(name(naechsterZyklus(&ticks)), QStringLiteral("Synchronise-Telegram@0"));
    ASSERT_EQ(name(naechsterZyklus(&ticks)), QStringLiteral("Configuration-Telegram@5"));
    EXPECT_EQ(ticks, 4);
    // No reply: nine listening ticks, the tenth sends the next telegram.
    ASSERT_EQ(name(naechsterZyklus(&ticks)), QStringLiteral("Upload-Request-Telegram@5"));
    EXPECT_EQ(ticks, 10);
    EXPECT_TRUE(logEnthaelt(QStringLiteral("Keine Antwort auf Configuration-Telegram")));
    // A dispatched reply: the next tick starts the next cycle.
    port->feed(hexBytes("55 05 08 58 aa"));
    ASSERT_EQ(name(naechsterZyklus(&ticks)), QStringLiteral("NOP-Telegram@5"));
    EXPECT_EQ(ticks, 2);
    // Every received byte restarts a wait of five ticks.
    tick();
    port->feed(hexBytes("55 05"));
    tick();
    tick();
    port->feed(hexBytes("08"));
    ASSERT_EQ(name(naechsterZyklus(&ticks)), QStringLiteral("NOP-Telegram@5"));
    EXPECT_EQ(ticks, 6);
    // A wait given up on broadcasts logs no missing reply.
    rux::Diagnose().Zuruecksetzen();
    link->SyncRequest = -1;
    naechsterZyklus();
    naechsterZyklus();
    EXPECT_FALSE(logEnthaelt(QStringLiteral("Keine Antwort auf Synchronise")));
}

TEST_F(LinkScheduler, RepeatRequestSendsTheLastTelegramAgain)
{
    rux::LinienEinstellungen.InterneLageberechnung = 2;
    laden();
    zyklen(3);
    ASSERT_EQ(name(naechsterZyklus()), QStringLiteral("NOP-XL-Telegram@5"));
    port->feed(hexBytes("55 05 88 d8 aa"));
    EXPECT_EQ(name(naechsterZyklus()), QStringLiteral("NOP-XL-Telegram@5"));

    // Answering a Synchronise, it repeats the telegram sent before the Synchronise.
    link->SyncRequest = -1;
    EXPECT_EQ(name(naechsterZyklus()), QStringLiteral("Synchronise-Telegram@0"));
    port->feed(hexBytes("55 05 88 d8 aa"));
    EXPECT_EQ(name(naechsterZyklus()), QStringLiteral("NOP-XL-Telegram@5"));
    // The repeat is served once.
    port->feed(hexBytes("55 05 08 58 aa"));
    EXPECT_EQ(name(naechsterZyklus()), QStringLiteral("NOP-XL-Telegram@5"));
}

TEST_F(LinkScheduler, ARepeatedPaperMoveCarriesTheSameSteps)
{
    laden();
    zyklen(3);
    link->PaperMovement = 3;
    EXPECT_EQ(hexText(naechsterZyklus()), QStringLiteral("55 05 17 03 44 aa"));
    EXPECT_EQ(link->PaperMovement, 0);
    port->feed(hexBytes("55 05 88 d8 aa"));
    EXPECT_EQ(hexText(naechsterZyklus()), QStringLiteral("55 05 17 03 44 aa"));
}

TEST_F(LinkScheduler, RequestPrecedenceFirstGeneration)
{
    laden();
    zyklen(3);
    // The address login stored the address a unit is to be given.
    rux::LinienEinstellungen.Zieladresse = 12;
    // Paper advance and WNAN in the same cycle: the advance first, WNAN one cycle later.
    link->PaperMovement = 3;
    rux::WNANAnforderung = 1;
    EXPECT_EQ(zyklen(3), QStringList({"PaperMove-Telegram@5", "WNAN-Telegram@0", "NOP-Telegram@5"}));
    EXPECT_EQ(rux::WNANAnforderung, 0);
    EXPECT_EQ(link->PaperMovement, 0);

    // "Refresh" wins over both, and stays until the upload reply arrives.
    link->UploadButton = -1;
    link->PaperMovement = 2;
    rux::WNANAnforderung = 1;
    EXPECT_EQ(zyklen(4, false), QStringList({"Upload-Request-Telegram@5", "Upload-Request-Telegram@5",
                                             "Upload-Request-Telegram@5", "Upload-Request-Telegram@5"}));
    EXPECT_EQ(zyklen(3), QStringList({"Upload-Request-Telegram@5", "PaperMove-Telegram@5", "WNAN-Telegram@0"}));
    EXPECT_EQ(link->UploadButton, 0);
}

TEST_F(LinkScheduler, RequestPrecedenceSecondGeneration)
{
    rux::LinienEinstellungen.Protokoll = 1;
    laden();
    zyklen(3);
    rux::LinienEinstellungen.Zieladresse = 12;
    link->PaperMovement = 3;
    rux::WNANAnforderung = 1;
    const QByteArray vorschub = naechsterZyklus();
    EXPECT_EQ(hexText(vorschub), QStringLiteral("55 05 b6 03 e5 aa"));
    port->feed(hexBytes("55 05 a1 f1 aa"));
    EXPECT_EQ(hexText(naechsterZyklus()), QStringLiteral("55 00 b4 0c ed aa"));
    EXPECT_EQ(rux::WNANAnforderung, 0);
    // The second generation leaves Adresse alone.
    link->Adresse = 9;
    naechsterZyklus();
    EXPECT_EQ(link->Adresse, 9);
    EXPECT_EQ(link->LinkAddress, 5);
}

TEST_F(LinkScheduler, AddressRequestIsTakenOverByTheNextCycle)
{
    laden();
    zyklen(3);
    link->Adresse = 7;
    EXPECT_EQ(name(naechsterZyklus()), QStringLiteral("NOP-Telegram@7"));
    EXPECT_EQ(link->Adresse, 0);
    EXPECT_EQ(link->CfgData.UnitAddress, 7);
    EXPECT_EQ(link->lblVAddress, QStringLiteral("7"));
    EXPECT_EQ(rux::LinienEinstellungen.Zieladresse, 7);
    // ... and saved.
    EXPECT_EQ(rux::platform::GetProfileInt(tmp.file("rux.ini"), "LinieX", "Zieladresse", 0), 7);

    // Outside 1 to 63: refused, the request is cleared all the same.
    link->Adresse = 70;
    EXPECT_EQ(name(naechsterZyklus()), QStringLiteral("NOP-Telegram@7"));
    EXPECT_EQ(link->Adresse, 0);
    EXPECT_EQ(rux::LinienEinstellungen.Zieladresse, 7);
}

TEST_F(LinkScheduler, AddressRequestSurvivesARestartOfTheLink)
{
    // A new shooter asks for the competition's unit address and restarts the link before
    // a poll tick took the request over: the restarted link configures and polls that unit.
    laden();
    link->Adresse = 9;
    link->Entladen();
    laden();
    EXPECT_EQ(link->Adresse, 0);
    EXPECT_EQ(rux::LinienEinstellungen.Zieladresse, 9);
    EXPECT_EQ(zyklen(4), QStringList({"Synchronise-Telegram@0", "Configuration-Telegram@9",
                                      "Upload-Request-Telegram@9", "NOP-Telegram@9"}));
}

TEST_F(LinkScheduler, TimerTicks)
{
    laden();
    auto& E = rux::LinienEinstellungen;
    link->SyncRequest = 0;
    E.ZeitSync = 0;
    link->tmrSyncTimer_Timer();
    EXPECT_EQ(link->SyncRequest, 0);
    E.ZeitSync = 1;
    link->tmrSyncTimer_Timer();
    EXPECT_EQ(link->SyncRequest, -1);

    const int32_t vorher = link->HitTicks;
    link->tmrHitTimer_Timer();
    link->tmrHitTimer_Timer();
    EXPECT_EQ(link->HitTicks, vorher + 2);

    // Delayed paper advance: the working paper advance, or the target's band advance.
    E.VorschubVerzoegerung = 3;
    E.Papiervorschub_Aktiv = 4;
    link->VorschubVerzoegerungStarten();
    EXPECT_TRUE(link->tmrVorschubVerzoegerung.isActive());
    EXPECT_EQ(link->tmrVorschubVerzoegerung.interval(), 300);
    link->tmrVorschubVerzoegerung_Timer();
    EXPECT_EQ(link->PaperMovement, 4);
    EXPECT_FALSE(link->tmrVorschubVerzoegerung.isActive());
    E.Bandvorschub = 1;
    rux::AktScheibe.BandVorschub = 6;
    link->tmrVorschubVerzoegerung_Timer();
    EXPECT_EQ(link->PaperMovement, 6);
}

TEST_F(LinkScheduler, LoadingStartsTheLinkAsTheWindowDoes)
{
    auto& E = rux::LinienEinstellungen;
    E.ComPort = 70;
    E.ComMode = 1;
    syncMs = 5000;
    link->Laden();
    EXPECT_EQ(E.ComPort, 1);
    EXPECT_EQ(port->CommPort(), 1);
    EXPECT_EQ(port->InputMode(), 1);
    EXPECT_TRUE(port->PortOpen());
    EXPECT_TRUE(port->DTREnable());
    EXPECT_EQ(port->Settings(), QStringLiteral("9600,n,8,1"));
    EXPECT_TRUE(link->tmrCom.isActive());
    EXPECT_EQ(link->tmrCom.interval(), 50);
    EXPECT_TRUE(link->tmrSyncTimer.isActive());
    EXPECT_TRUE(link->tmrHitTimer.isActive());
    EXPECT_FALSE(link->tmrZeigen.isActive());
    EXPECT_EQ(link->SyncRequest, -1);
    EXPECT_EQ(link->CmdId, 8);
    EXPECT_EQ(link->LampColour, rux::Lampe::Rot);
    EXPECT_EQ(link->IdMask, 0x3F);
    // The clock starts again at 0 with the link.
    EXPECT_EQ(link->GetSynchroniseTime(), 0);
    syncMs += 550;
    EXPECT_EQ(link->GetSynchroniseTime(), 10);

    link->Entladen();
    EXPECT_FALSE(port->PortOpen());
    EXPECT_FALSE(link->tmrCom.isActive());
    EXPECT_EQ(link->shpComDisplay, rux::Lampe::Schwarz);
}

TEST_F(LinkScheduler, APortThatCannotBeOpenedStopsThePollAndShowsTheNotice)
{
    port->failOpen = true;
    rux::LinienEinstellungen.ComPort = 4;
    const uint64_t hinweise = rux::Hinweis().HinweisNummer();
    link->Laden();
    EXPECT_FALSE(link->tmrCom.isActive());
    EXPECT_TRUE(link->tmrZeigen.isActive());
    EXPECT_EQ(rux::Hinweis().HinweisNummer(), hinweise + 1);
    EXPECT_TRUE(logEnthaelt(QStringLiteral("Com-Port 4 nicht geoeffnet")));
    link->tmrZeigen_Timer();
    EXPECT_EQ(link->fensterGezeigt, 1);
    rux::Hinweis().Unload();
    link->Entladen();
}

TEST_F(LinkScheduler, ATickNeverRunsInsideATick)
{
    laden();
    int innen = 0;
    // The queue runs while a telegram is written: a poll tick that fires then is skipped.
    port->whileOutput = [&] {
        ++innen;
        link->tmrCom_Timer();
    };
    port->clearOutput();
    link->tmrCom_Timer();
    EXPECT_GT(innen, 0);
    EXPECT_EQ(name(port->written()), QStringLiteral("Synchronise-Telegram@0"));
    EXPECT_EQ(link->ReplyWait, 4);
}

TEST_F(LinkScheduler, EnteredHitsAreKeptUpToAHundred)
{
    laden();
    link->HitTicks = 42;
    for (int i = 0; i < 105; ++i)
        link->AddHitToBuffer(float(i), float(-i));
    EXPECT_EQ(link->SimHitCount, 100);
    EXPECT_EQ(link->HitBufferAnzahl, 100);
    EXPECT_EQ(link->HitBuffer[99].X, 99.0f);
    EXPECT_EQ(link->HitBuffer[99].Y, -99.0f);
    EXPECT_EQ(link->HitBuffer[99].Ticks, 42);
    link->InitHitBuffer();
    link->SimHitCount = 0;
    link->AddHitToBuffer(1, 2);
    EXPECT_EQ(link->SimHitCount, 1);
    EXPECT_EQ(link->HitBuffer[0].X, 1.0f);
}

// A reply reported by the port between two ticks: when the waiting bytes complete it, the
// tick that would read it runs at once and the timer tick after it is left out, so the
// next poll goes out on the same tick as before. Anything the tick would treat otherwise
// (a broken or incomplete frame, a reply on the last tick of the wait, stray bytes) is
// left untouched for the tick.
struct EingangFall {
    const char* name;
    std::vector<const char*> teile;  // bytes fed, each followed by the port's report
    int leereTicks;                  // listening ticks before the reply
    bool sofort;                     // dispatched at the report
    bool gueltig;                    // dispatched by the next tick at the latest
};

class LinkEingang : public LinkScheduler, public ::testing::WithParamInterface<EingangFall> {};

TEST_P(LinkEingang, ACompleteReplyIsHandledAtOnceAndThePollKeepsItsTick)
{
    const EingangFall& f = GetParam();
    laden();
    // The timer runs (the link is working) but never fires by itself here.
    link->tmrCom.start(3600 * 1000);
    ASSERT_EQ(name(naechsterZyklus()), QStringLiteral("Synchronise-Telegram@0"));
    ASSERT_EQ(name(naechsterZyklus()), QStringLiteral("Configuration-Telegram@5"));
    for (int i = 0; i < f.leereTicks; ++i)
        ASSERT_EQ(tick(), QByteArray());
    int ausgewertet = 0;
    link->NachAuswertung = [&](const rux::SerialLink&) { ++ausgewertet; };

    for (const char* teil : f.teile) {
        const qsizetype genommen = port->pos;
        const uint8_t wartet = link->ReplyWait;
        port->feed(hexBytes(teil));
        link->EingangGemeldet();
        if (ausgewertet == 0) {
            // Untouched: nothing taken, no wait counted.
            EXPECT_EQ(port->pos, genommen);
            EXPECT_EQ(link->ReplyWait, wartet);
        }
    }
    EXPECT_EQ(ausgewertet, f.sofort ? 1 : 0);
    if (!f.gueltig)
        return;
    // The tick after: the reply is handled (by it, or ahead of it); nothing is sent.
    EXPECT_EQ(tick(), QByteArray());
    EXPECT_EQ(ausgewertet, 1);
    EXPECT_EQ(link->AwaitingReply, 0);
    // The tick after that sends the next poll, as without the report.
    EXPECT_EQ(name(tick()), QStringLiteral("Upload-Request-Telegram@5"));
    EXPECT_EQ(ausgewertet, 1);
}

INSTANTIATE_TEST_SUITE_P(
    Faelle, LinkEingang,
    ::testing::Values(EingangFall{"Ganz", {"55 05 08 58 aa"}, 0, true, true},
                      EingangFall{"InZweiTeilen", {"55 05", "08 58 aa"}, 0, true, true},
                      EingangFall{"OhneEndbyte", {"55 05 08 58"}, 0, false, false},
                      EingangFall{"PruefbyteFalsch", {"55 05 08 00 aa"}, 0, false, false},
                      EingangFall{"FremdeAdresse", {"55 06 08 5b aa"}, 0, false, false},
                      EingangFall{"FremdesByteDavor", {"00 55 05 08 58 aa"}, 0, false, true},
                      EingangFall{"VorletzterWarteTick", {"55 05 08 58 aa"}, 8, true, true},
                      EingangFall{"LetzterWarteTick", {"55 05 08 58 aa"}, 9, false, false}),
    [](const ::testing::TestParamInfo<EingangFall>& i) { return std::string(i.param.name); });

TEST_F(LinkScheduler, AReportWhileTheLinkIsStoppedChangesNothing)
{
    laden();
    ASSERT_EQ(name(naechsterZyklus()), QStringLiteral("Synchronise-Telegram@0"));
    ASSERT_EQ(name(naechsterZyklus()), QStringLiteral("Configuration-Telegram@5"));
    int ausgewertet = 0;
    link->NachAuswertung = [&](const rux::SerialLink&) { ++ausgewertet; };
    port->feed(hexBytes("55 05 08 58 aa"));
    link->EingangGemeldet();  // the poll timer is stopped
    EXPECT_EQ(ausgewertet, 0);
    EXPECT_EQ(port->pos, 0);
    EXPECT_EQ(tick(), QByteArray());
    EXPECT_EQ(ausgewertet, 1);
}

TEST_F(LinkScheduler, InputReportedWhileATickRunsIsLookedAtAfterIt)
{
    laden();
    link->tmrCom.start(3600 * 1000);
    ASSERT_EQ(name(naechsterZyklus()), QStringLiteral("Synchronise-Telegram@0"));
    int ausgewertet = 0;
    link->NachAuswertung = [&](const rux::SerialLink&) { ++ausgewertet; };
    // The whole reply comes, and is reported, while the tick that sends the poll runs.
    bool gekommen = false;
    port->whileOutput = [&] {
        if (gekommen)
            return;
        gekommen = true;
        port->feed(hexBytes("55 05 08 58 aa"));
        link->EingangGemeldet();
    };
    ASSERT_EQ(name(naechsterZyklus()), QStringLiteral("Configuration-Telegram@5"));
    port->whileOutput = nullptr;
    EXPECT_EQ(ausgewertet, 0);
    QCoreApplication::processEvents();
    EXPECT_EQ(ausgewertet, 1);
    EXPECT_EQ(tick(), QByteArray());
    EXPECT_EQ(name(tick()), QStringLiteral("Upload-Request-Telegram@5"));
}
