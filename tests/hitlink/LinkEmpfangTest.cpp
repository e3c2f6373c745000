// The receive state machine: every reply id of both generations, the faults that abandon
// a telegram, the repeat request, recovery after broken replies, and a long random stream.
#include "LinkTestHilfe.h"

#include <QRandomGenerator>

using namespace ruxtest;

namespace {

// Reply telegrams of unit 5, built by hand from the telegram tables (check byte = XOR of
// every byte before it).
struct Antwort {
    const char* name;
    const char* bytes;
};
const Antwort ersteGeneration[] = {
    {"ACK_ID", "55 05 08 58 aa"},
    {"CFG_DATA_ID", "55 05 19 fc 4d 00 00 09 0d 08 4f 53 fa 00 00 00 12 aa"},
    {"DET_HIT_DATA_ID", "55 05 1a 01 02 03 04 05 06 07 08 09 0a 0b 0c 0d 0e 0f 10 11 12 13 14 15 16 17 18 52 aa"},
    {"UPLOAD_DATA_ID", "55 05 1b 30 31 32 33 34 35 36 37 38 39 3a 3b 3c 3d 3e 3f 40 41 42 43 44 0f aa"},
    {"HIT_DATA_ID", "55 05 1d 00 00 01 00 ff ff ff 9c 00 00 00 64 4b aa"},
    {"XL_HIT_DATA_ID", "55 05 1f 60 61 62 63 64 65 66 67 68 69 6a 6b 6c 6d 6e 6f 70 71 72 73 74 75 76 77 4f aa"},
};
const Antwort zweiteGeneration[] = {
    {"ACK_ID_PII", "55 05 a1 f1 aa"},
    {"UPLOAD_ID_PII", "55 05 a2 07 32 19 02 00 ff f6 d5 aa"},
    {"DET_HIT_DATA_ID_PII", "55 05 a3 01 02 03 13 88 15 18 14 50 13 ec 00 28 f6 aa"},
};

} // namespace

class LinkEmpfang : public LinkFixture {
protected:
    void SetUp() override
    {
        LinkFixture::SetUp();
        link->NachAuswertung = [this](const rux::SerialLink& l) {
            QByteArray t;
            const int n = rux::Telegramm::EmpfangsLaenge(l.RxBuffer[2] & l.IdMask);
            for (int i = 0; i < n; ++i)
                t.append(char(l.RxBuffer[i]));
            ausgewertet.append(t);
        };
    }
    // Loads the link in the given generation with unit address 5, waiting for a reply.
    void bereit(int protokoll)
    {
        rux::LinienEinstellungen.Protokoll = uint8_t(protokoll);
        laden();
        link->LinkAddress = 5;
        link->AwaitingReply = 1;
        link->ReplyWait = 10;
    }
    // Feeds bytes and runs HandleReception until they are taken.
    void empfange(const QByteArray& bytes)
    {
        port->feed(bytes);
        for (int i = 0; i < 100000 && port->InBufferCount() > 0; ++i)
            link->HandleReception();
    }
    QList<QByteArray> ausgewertet;
};

TEST_F(LinkEmpfang, EveryFirstGenerationReplyIsDispatched)
{
    bereit(0);
    for (const Antwort& a : ersteGeneration) {
        ausgewertet.clear();
        link->AwaitingReply = 1;
        link->ReplyWait = 7;
        empfange(hexBytes(a.bytes));
        ASSERT_EQ(ausgewertet.size(), 1) << a.name;
        EXPECT_EQ(hexText(ausgewertet.first()), QString::fromLatin1(a.bytes));
        EXPECT_EQ(link->lblActReply2, QString::fromLatin1(a.name));
        EXPECT_EQ(link->LinkStatus, 2);
        EXPECT_EQ(link->AwaitingReply, 0);
        EXPECT_EQ(link->ReplyWait, 0);
        EXPECT_EQ(link->CmdPending, 0) << a.name;
        EXPECT_EQ(link->shpETX, rux::Lampe::Gruen);
        EXPECT_EQ(link->shpComOk, rux::Lampe::Gruen);
        EXPECT_EQ(link->LampColour, rux::Lampe::Gruen);
    }
    // The second generation's replies mask to unlisted ids in the first.
    for (const Antwort& a : zweiteGeneration) {
        ausgewertet.clear();
        empfange(hexBytes(a.bytes));
        EXPECT_TRUE(ausgewertet.isEmpty()) << a.name;
        EXPECT_EQ(link->shpID, rux::Lampe::Rot);
    }
}

TEST_F(LinkEmpfang, SecondGenerationAcceptsBothGenerationsWithoutRepeat)
{
    bereit(1);
    for (const auto* tabelle : {&zweiteGeneration[0], &ersteGeneration[0]}) {
        const int n = tabelle == &zweiteGeneration[0] ? int(std::size(zweiteGeneration)) : int(std::size(ersteGeneration));
        for (int i = 0; i < n; ++i) {
            ausgewertet.clear();
            empfange(hexBytes(tabelle[i].bytes));
            ASSERT_EQ(ausgewertet.size(), 1) << tabelle[i].name;
            EXPECT_EQ(link->lblActReply2, QString::fromLatin1(tabelle[i].name));
        }
    }
    // 0x88 is no repeat request here: it is an unlisted id.
    ausgewertet.clear();
    empfange(hexBytes("55 05 88 d8 aa"));
    EXPECT_TRUE(ausgewertet.isEmpty());
    EXPECT_EQ(link->CmdPending, 0);
}

TEST_F(LinkEmpfang, TheLongestTelegramTakesFiveTicks)
{
    bereit(1);
    QByteArray daten(224, '\0');
    for (int i = 0; i < daten.size(); ++i)
        daten[i] = char(i * 7);
    const QByteArray t = einheitTelegramm(5, 164, daten);
    ASSERT_EQ(t.size(), 229);
    port->feed(t);
    for (int tick = 1; tick <= 4; ++tick) {
        link->HandleReception();
        EXPECT_TRUE(ausgewertet.isEmpty()) << "tick " << tick;
        EXPECT_EQ(port->InBufferCount(), 229 - 50 * tick);
    }
    link->HandleReception();
    ASSERT_EQ(ausgewertet.size(), 1);
    EXPECT_EQ(ausgewertet.first(), t);
    EXPECT_EQ(link->lblActReply2, QStringLiteral("DET_HIT_DATA_OUTPUT_ID_PII"));
}

TEST_F(LinkEmpfang, RepeatRequestBitInTheFirstGeneration)
{
    bereit(0);
    empfange(hexBytes("55 05 88 d8 aa"));
    ASSERT_EQ(ausgewertet.size(), 1);
    EXPECT_EQ(link->lblActReply2, QStringLiteral("ACK_ID"));
    EXPECT_EQ(link->CmdPending, 1);
    EXPECT_TRUE(logEnthaelt(QStringLiteral("Wiederholung angefordert")));

    // Bit 6 is ignored and asks for nothing.
    link->CmdPending = 0;
    empfange(hexBytes("55 05 48 18 aa"));
    EXPECT_EQ(ausgewertet.size(), 2);
    EXPECT_EQ(link->CmdPending, 0);
}

// Each fault abandons the telegram at its own byte, lights that part's lamp red, marks the
// reception faulty, is logged, and dispatches nothing.
TEST_F(LinkEmpfang, FaultsAbandonTheTelegram)
{
    struct Fall {
        const char* was;
        const char* bytes;
        rux::Lampe rux::SerialLink::*lampe;
        const char* log;
    };
    const Fall faelle[] = {
        {"wrong address", "55 07 08 5a aa", &rux::SerialLink::shpAddr, "falsche Adresse 7"},
        {"unlisted id", "55 05 02 52 aa", &rux::SerialLink::shpID, "unbekannte Id 2"},
        {"check byte", "55 05 08 59 aa", &rux::SerialLink::shpChkSum, "Pruefbyte falsch (ACK_ID)"},
        {"end byte", "55 05 08 58 ab", &rux::SerialLink::shpETX, "Endbyte falsch (ACK_ID)"},
    };
    for (const Fall& f : faelle) {
        bereit(0);
        link->LinkStatus = 2;
        rux::Diagnose().Zuruecksetzen();
        ausgewertet.clear();
        empfange(hexBytes(f.bytes));
        EXPECT_TRUE(ausgewertet.isEmpty()) << f.was;
        EXPECT_EQ((*link).*(f.lampe), rux::Lampe::Rot) << f.was;
        EXPECT_EQ(link->LinkStatus, 1) << f.was;
        EXPECT_EQ(link->shpComErr, rux::Lampe::Gelb) << f.was;
        EXPECT_EQ(link->LampColour, rux::Lampe::Gelb) << f.was;
        EXPECT_EQ(link->RxActive, 0) << f.was;
        EXPECT_TRUE(logEnthaelt(QString::fromLatin1(f.log))) << f.was;
        // The reply wait runs on: the cycle ends when it runs out.
        EXPECT_EQ(link->AwaitingReply, 1) << f.was;
        EXPECT_EQ(link->ReplyWait, 5) << f.was;
    }
}

TEST_F(LinkEmpfang, AStartByteAmongAbandonedBytesStartsTheNextTelegram)
{
    bereit(0);
    // Wrong address, and the real reply right behind it.
    empfange(hexBytes("55 07 55 05 08 58 aa"));
    ASSERT_EQ(ausgewertet.size(), 1);
    EXPECT_EQ(hexText(ausgewertet.first()), QStringLiteral("55 05 08 58 aa"));

    // A stray start byte in the noise ahead of a reply swallows the reply's own start byte
    // as its address; the reply is still found.
    ausgewertet.clear();
    empfange(hexBytes("13 55 55 05 1d 00 00 01 00 ff ff ff 9c 00 00 00 64 4b aa"));
    ASSERT_EQ(ausgewertet.size(), 1);
    EXPECT_EQ(link->lblActReply2, QStringLiteral("HIT_DATA_ID"));
    EXPECT_TRUE(logEnthaelt(QStringLiteral("1 Bytes ausserhalb eines Telegramms verworfen")));

    // A reply whose check byte fails, with a whole reply inside its data.
    ausgewertet.clear();
    empfange(hexBytes("55 05 1d 00 55 05 08 58 aa 00 00 00 00 00 00 00 aa"));
    ASSERT_EQ(ausgewertet.size(), 1);
    EXPECT_EQ(hexText(ausgewertet.first()), QStringLiteral("55 05 08 58 aa"));
}

// A reply cut short must not cost the next reply, which may carry a hit.
TEST_F(LinkEmpfang, ACutShortReplyDoesNotCostTheNextOne)
{
    rux::LinienEinstellungen.Protokoll = 0;
    laden();
    // Start sequence done: the link polls unit 5 with NOP.
    link->LinkAddress = 5;
    link->CfgPending = link->UploadPending = 0;
    link->SyncRequest = 0;
    ASSERT_EQ(hexText(naechsterZyklus()), QStringLiteral("55 05 00 50 aa"));

    // Half a hit telegram arrives, then nothing more.
    const QByteArray treffer = hexBytes("55 05 1d 00 00 01 00 ff ff ff 9c 00 00 00 64 4b aa");
    port->feed(treffer.left(8));
    int ticks = 0;
    ASSERT_EQ(hexText(naechsterZyklus(&ticks)), QStringLiteral("55 05 00 50 aa"));
    // The wait ended five ticks after the last byte; the broken telegram was dropped.
    EXPECT_EQ(ticks, 6);
    EXPECT_EQ(link->RxActive, 0);
    EXPECT_TRUE(logEnthaelt(QStringLiteral("HIT_DATA_ID unvollstaendig (8 von 17 Bytes)")));

    // The unit sends the hit again in reply to the next poll: it is received whole.
    port->feed(treffer);
    tick();
    ASSERT_EQ(ausgewertet.size(), 1);
    EXPECT_EQ(ausgewertet.first(), treffer);
    EXPECT_EQ(link->AwaitingReply, 0);
}

TEST_F(LinkEmpfang, BytesBehindADispatchedReplyDoNotSpillIntoTheNextCycle)
{
    rux::LinienEinstellungen.Protokoll = 0;
    laden();
    link->LinkAddress = 5;
    link->CfgPending = link->UploadPending = 0;
    link->SyncRequest = 0;
    naechsterZyklus();
    // A reply, followed in the same burst by the start of a telegram that never ends.
    port->feed(hexBytes("55 05 08 58 aa 55 05 1d 00"));
    tick();
    EXPECT_EQ(ausgewertet.size(), 1);
    EXPECT_EQ(link->RxActive, 1);
    // The next cycle starts at once; the reply to its poll is received whole.
    ASSERT_EQ(hexText(tick()), QStringLiteral("55 05 00 50 aa"));
    port->feed(hexBytes("55 05 08 58 aa"));
    tick();
    EXPECT_EQ(ausgewertet.size(), 2);
}

TEST_F(LinkEmpfang, AnEmptyInputTickBlackensTheLamps)
{
    bereit(0);
    empfange(hexBytes("55 05 08 58 aa"));
    EXPECT_EQ(link->shpComDisplay, rux::Lampe::Gruen);
    link->HandleReception();
    EXPECT_EQ(link->shpComDisplay, rux::Lampe::Schwarz);
    EXPECT_EQ(link->shpSTX, rux::Lampe::Schwarz);
    EXPECT_EQ(link->shpETX, rux::Lampe::Schwarz);
    // The link status lamps keep the last state.
    EXPECT_EQ(link->shpComOk, rux::Lampe::Gruen);
}

TEST_F(LinkEmpfang, TheFirstByteEverMarksTheReceptionFaulty)
{
    bereit(0);
    EXPECT_EQ(link->LinkStatus, 0);
    empfange(hexBytes("00"));
    EXPECT_EQ(link->LinkStatus, 1);
    EXPECT_EQ(link->LampColour, rux::Lampe::Gelb);
    EXPECT_EQ(link->ReplyWait, 5);
}

TEST_F(LinkEmpfang, AClosedPortIsNotRead)
{
    bereit(0);
    port->feed(hexBytes("55 05 08 58 aa"));
    port->setPortOpen(false);
    link->HandleReception();
    EXPECT_TRUE(ausgewertet.isEmpty());
    port->setPortOpen(true);
    link->HandleReception();
    EXPECT_EQ(ausgewertet.size(), 1);
}

// One megabyte of random bytes, with correct replies mixed in: no crash, no hang, nothing
// dispatched that fails the frame checks, and the correct replies are found.
TEST_F(LinkEmpfang, RandomStreamNeverDispatchesABrokenTelegram)
{
    for (int protokoll : {0, 1}) {
        bereit(protokoll);
        ausgewertet.clear();
        QRandomGenerator zufall(4711u + unsigned(protokoll));
        QByteArray strom;
        strom.reserve(1 << 20);
        const QByteArray ack = protokoll == 0 ? hexBytes("55 05 08 58 aa") : hexBytes("55 05 a1 f1 aa");
        int eingestreut = 0;
        while (strom.size() < (1 << 20)) {
            for (int i = 0; i < 1000; ++i)
                strom.append(char(zufall.bounded(256)));
            // Some runs carry the link's own address behind a start byte, so that many
            // frames get as far as the check byte.
            strom.append(char(0x55));
            strom.append(char(5));
            strom += ack;
            ++eingestreut;
        }
        int gefunden = 0;
        link->NachAuswertung = [&](const rux::SerialLink& l) {
            const int n = rux::Telegramm::EmpfangsLaenge(l.RxBuffer[2] & l.IdMask);
            ASSERT_GT(n, 0);
            uint8_t c = 0;
            for (int i = 0; i < n - 1; ++i)
                c ^= uint8_t(l.RxBuffer[i]);
            EXPECT_EQ(c, 0) << "check byte";
            EXPECT_EQ(l.RxBuffer[0], 0x55);
            EXPECT_EQ(l.RxBuffer[1], 5);
            EXPECT_EQ(l.RxBuffer[n - 1], 0xAA);
            QByteArray t;
            for (int i = 0; i < n; ++i)
                t.append(char(l.RxBuffer[i]));
            gefunden += t == ack;
        };
        port->feed(strom);
        int aufrufe = 0;
        while (port->InBufferCount() > 0 && aufrufe < 30000) {
            link->HandleReception();
            ++aufrufe;
        }
        EXPECT_EQ(port->InBufferCount(), 0) << "generation " << protokoll;
        EXPECT_LE(aufrufe, (1 << 20) / 50 + 200);
        // A correct reply is lost only when random bytes ahead of it happen to form the
        // beginning of a frame that passes its own checks up to its check byte.
        EXPECT_GE(gefunden, eingestreut * 95 / 100) << "generation " << protokoll;
    }
}

// A line that echoes the lane's own telegrams (a two-wire RS485 adapter) produces the same
// faults in every cycle: each is logged once, and how often it came again is logged with
// the summary every hundred poll cycles.
TEST_F(LinkEmpfang, ARepeatingFaultIsLoggedOnce)
{
    rux::LinienEinstellungen.Protokoll = 0;
    laden();
    link->CfgPending = link->UploadPending = 0;
    link->SyncRequest = 0;
    for (int i = 0; i < 99; ++i) {
        const QByteArray nop = naechsterZyklus();
        ASSERT_EQ(hexText(nop), QStringLiteral("55 05 00 50 aa"));
        port->feed(nop);                     // the echo
        port->feed(hexBytes("55 05 08 58 aa"));  // the unit's reply
    }
    naechsterZyklus();
    EXPECT_EQ(ausgewertet.size(), 99);
    auto zaehle = [](const QString& teil) {
        int n = 0;
        for (const QString& z : rux::Diagnose().Zeilen)
            n += z.contains(teil);
        return n;
    };
    EXPECT_EQ(zaehle(QStringLiteral("unbekannte Id 0")), 2);
    EXPECT_TRUE(logEnthaelt(QStringLiteral("(98 mal wiederholt: Empfang verworfen: unbekannte Id 0)")));
    EXPECT_TRUE(logEnthaelt(QStringLiteral("(98 mal wiederholt: Empfang: 2 Bytes ausserhalb eines Telegramms verworfen)")));
    EXPECT_LT(rux::Diagnose().Zeilen.size(), 10);
}
