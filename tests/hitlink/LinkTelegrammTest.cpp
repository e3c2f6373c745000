// The outgoing telegrams byte for byte, the frame helpers, and how a telegram leaves the
// port (send options, RTS switching, write failures).
#include "LinkTestHilfe.h"

#include "platform/vb.h"

#include "unitsim/UnitSim.h"

#include <functional>
#include <set>

using namespace ruxtest;

// Compares what the link's helpers and senders produce with values written out by hand. The first
// group needs no link: it checks the pure functions for bytes, check sum and telegram tables, the
// latter for each id from 0 to 255. The second group loads a link over an in-memory port, sets
// address, settings or clock, calls a sender, and then reads the bytes or the event list back from
// the port along with the link's own fields. Loading has to come first, because it also empties
// the port and stops the timers, so that only the sender under test writes.
TEST(LinkRahmen, GetByteGivesTwosComplementBytes)
{
    struct Fall {
        int32_t wert;
        int n;
        uint8_t erwartet;
    };
    // Byte 0 is the lowest: 0x12345678 gives 0x78 for 0 and 0x12 for 3. Negative values show their
    // two's complement pattern, so -256 (0xFFFFFF00) gives 0x00 and then 0xFF. Byte numbers
    // outside 0 to 3 give 0.
    const Fall faelle[] = {
        {-2, 3, 0xFF},          {-2, 0, 0xFE},          {131072, 2, 0x02},
        {0x12345678, 0, 0x78},  {0x12345678, 1, 0x56},  {0x12345678, 2, 0x34},
        {0x12345678, 3, 0x12},  {INT32_MIN, 3, 0x80},   {INT32_MIN, 0, 0x00},
        {-1, 1, 0xFF},          {-256, 0, 0x00},        {-256, 1, 0xFF},
        {0x7FFFFFFF, 3, 0x7F},  {5, 4, 0x00},           {5, -1, 0x00},
    };
    for (const Fall& f : faelle)
        EXPECT_EQ(rux::GetByte(f.wert, f.n), f.erwartet) << f.wert << " byte " << f.n;
}

TEST(LinkRahmen, GenChkSumIsXorOfTheFirstBytes)
{
    // The running XOR is 0x55, 0x50, 0x50, 0xC9. The count, not the array size, ends the sum, and
    // a count of 0 gives 0.
    const uint8_t b[] = {0x55, 0x05, 0x00, 0x99};
    EXPECT_EQ(rux::GenChkSum(0, b), 0);
    EXPECT_EQ(rux::GenChkSum(3, b), 0x50);
    EXPECT_EQ(rux::GenChkSum(4, b), 0xC9);
}

TEST(LinkRahmen, LengthTablesFollowTheIds)
{
    // Receive table: every listed reply id with its length, nothing else.
    const std::pair<int, int> empfang[] = {{8, 5},   {161, 5},  {25, 18}, {163, 18}, {26, 29},
                                           {31, 29}, {27, 26},  {29, 17}, {162, 12}, {164, 229}};
    int gelistet = 0;
    for (int id = 0; id < 256; ++id) {
        int erwartet = 0;
        for (auto [i, l] : empfang)
            if (i == id)
                erwartet = l;
        // Counts the ids that expect a length. An id entered twice in the list above would count
        // once and miss the ten checked at the end.
        gelistet += erwartet > 0;
        EXPECT_EQ(rux::Telegramm::EmpfangsLaenge(id), erwartet) << "id " << id;
    }
    EXPECT_EQ(gelistet, 10);
}

// The link's telegram table against the simulator's own copy, id by id: the same names,
// the lane's send lengths are what the units expect, the receive lengths what they send.
// The ids are unique and each is either received or sent.
TEST(LinkRahmen, TelegramTableAgreesWithTheSimulator)
{
    std::set<int> ids;
    for (const rux::Telegramm::TelegrammArt& a : rux::Telegramm::Arten) {
        EXPECT_TRUE(ids.insert(a.Id).second) << a.Name;
        // The two comparisons must differ, so exactly one of the lengths is 0. An entry with both
        // lengths, or with neither, fails.
        EXPECT_NE(a.EmpfangsLaenge == 0, a.SendeLaenge == 0) << a.Name;
    }
    for (int id = 0; id < 256; ++id) {
        EXPECT_EQ(rux::Telegramm::SendeLaenge(id), unitsim::laneTelegramLength(id)) << "id " << id;
        EXPECT_EQ(rux::Telegramm::EmpfangsLaenge(id), unitsim::unitTelegramLength(id)) << "id " << id;
        // Lengths are compared for all 256 ids, listed or not, but an id outside the link's table
        // must have an empty name.
        if (ids.count(id))
            EXPECT_EQ(rux::Telegramm::Name(id), unitsim::telegramName(id)) << "id " << id;
        else
            EXPECT_TRUE(rux::Telegramm::Name(id).isEmpty()) << "id " << id;
    }
}

// Adds nothing to the fixture; it gives these tests a suite name of their own. Each test gets a
// fresh port and link.
class LinkSender : public LinkFixture {};

// Every telegram the lane sends, built by hand from the telegram tables: unit address 5,
// Zieladresse 12, 3 advance steps, link tick 0x01020304.
TEST_F(LinkSender, GoldenTelegrams)
{
    laden();
    link->LinkAddress = 5;
    rux::LinienEinstellungen.Zieladresse = 12;
    // Link tick 16909060 = 0x01020304: the clock reads 5.5 times as many 10 ms units.
    syncMs = int64_t(16909060) * 55;

    struct Fall {
        const char* name;
        std::function<void()> senden;
        const char* bytes;
        int cmdId;  // -1: CmdId stays
    };
    rux::SerialLink& l = *link;
    // The byte before aa is the XOR of all bytes before it: 55 ^ 05 ^ 17 ^ 03 = 44. The
    // Synchronise and WNAN rows carry address 00 although the link address is 5. Where a row
    // expects a CmdId, it equals the id byte, as in 0x13 = 19.
    const Fall faelle[] = {
        {"NOP-Telegram", [&] { l.SendNopTelegram(); }, "55 05 00 50 aa", 0},
        {"NOP-XL-Telegram", [&] { l.SendNopXLTelegram(); }, "55 05 03 53 aa", 3},
        {"Upload-Request-Telegram", [&] { l.SendUploadReqTelegram(); }, "55 05 13 00 43 aa", 19},
        {"ServiceMode-Telegram", [&] { l.SendServiceModeTelegram(); }, "55 05 15 01 44 aa", 21},
        {"Service-Telegram", [&] { l.SendServiceTelegram(); }, "55 05 16 46 aa", 22},
        {"PaperMove-Telegram", [&] { l.PaperMovement = 3; l.SendPaperMoveTelegram(); }, "55 05 17 03 44 aa", 23},
        {"Synchronise-Telegram", [&] { l.SendSynchroniseTelegram(); }, "55 00 20 01 02 03 04 71 aa", -1},
        {"WNAN-Telegram", [&] { l.SendWNANTelegram(); }, "55 00 21 0c 78 aa", 33},
        {"NOP_ID_PII", [&] { l.RUXII_SendNopTelegram(); }, "55 05 b1 e1 aa", 177},
        {"UPLOAD_REQ_ID_PII", [&] { l.RUXII_SendUploadReqTelegram(); }, "55 05 b3 e3 aa", 179},
        {"PII_WNAN_ID_PII", [&] { l.RUXII_SendWNANTelegram(); }, "55 00 b4 0c ed aa", 180},
        {"READ_HIT_DATA_ID_PII", [&] { l.RUXII_SendReadHitDataTelegram(); }, "55 05 b5 e5 aa", 181},
        {"PAPER_MOVE_ID_PII", [&] { l.PaperMovement = 3; l.RUXII_SendPaperMoveTelegram(); }, "55 05 b6 03 e5 aa", 182},
    };
    for (const Fall& f : faelle) {
        port->clearOutput();
        // 99 is not the id of any row, so it shows whether a sender set CmdId or left it.
        l.CmdId = 99;
        l.UploadPending = 1;
        f.senden();
        EXPECT_EQ(hexText(port->written()), QString::fromLatin1(f.bytes)) << f.name;
        EXPECT_EQ(l.lblActReply, QString::fromLatin1(f.name));
        EXPECT_EQ(l.CmdId, f.cmdId < 0 ? 99 : f.cmdId) << f.name;
    }
    // Read after the last row, so the senders that follow the synchronise telegram must leave the
    // count standing.
    EXPECT_EQ(l.lblSyncCount, 16909060);
}

TEST_F(LinkSender, SenderSideEffectsOnUploadPending)
{
    laden();
    struct Fall {
        std::function<void()> senden;
        int uploadPending;
    };
    rux::SerialLink& l = *link;
    const Fall faelle[] = {
        {[&] { l.SendNopTelegram(); }, 1},           {[&] { l.SendNopXLTelegram(); }, 1},
        {[&] { l.SendUploadReqTelegram(); }, 0},     {[&] { l.SendServiceModeTelegram(); }, 0},
        {[&] { l.SendServiceTelegram(); }, 0},       {[&] { l.SendPaperMoveTelegram(); }, 0},
        {[&] { l.SendWNANTelegram(); }, 1},          {[&] { l.SendSynchroniseTelegram(); }, 1},
        {[&] { l.RUXII_SendNopTelegram(); }, 1},     {[&] { l.RUXII_SendUploadReqTelegram(); }, 0},
        {[&] { l.RUXII_SendPaperMoveTelegram(); }, 0}, {[&] { l.RUXII_SendWNANTelegram(); }, 1},
    };
    for (size_t i = 0; i < std::size(faelle); ++i) {
        // Set again for each row, since a sender that clears the flag would otherwise make the
        // next row that expects 1 fail.
        l.UploadPending = 1;
        faelle[i].senden();
        EXPECT_EQ(l.UploadPending, faelle[i].uploadPending) << "sender " << i;
    }
}

TEST_F(LinkSender, SynchroniseCarriesANegativeTickAndLogsIt)
{
    laden();
    rux::Diagnose().Auswaehlen(1, true);
    // A clock that has wrapped: -11 units of 10 ms is link tick -2.
    syncMs = (int64_t(1) << 32) * 10 - 110;
    link->SendSynchroniseTelegram();
    EXPECT_EQ(hexText(port->written()), QStringLiteral("55 00 20 ff ff ff fe 74 aa"));
    EXPECT_TRUE(logEnthaelt(QStringLiteral("SyncTime : -2 - 255 , 255 , 255 , 254")));
}

TEST_F(LinkSender, SetSyncTimeCarriesThePcTimeOfDay)
{
    laden();
    link->LinkAddress = 5;
    // The real clock runs during this test, so the time sent is bracketed by a reading before and
    // one after instead of being compared with a fixed value.
    const double vorher = rux::vb::Timer();
    link->RUXII_SendSetSyncTimeTelegram();
    const double nachher = rux::vb::Timer();
    const QByteArray t = port->written();
    ASSERT_EQ(t.size(), 8);
    EXPECT_EQ(hexText(t.left(3)), QStringLiteral("55 05 b7"));
    // Seconds of the day go up to 86399 (0x01517F) and take three bytes, highest first. The casts
    // keep bytes from 0x80 upwards from being sign-extended where char is signed.
    const int h = (uint8_t(t[3]) << 16) | (uint8_t(t[4]) << 8) | uint8_t(t[5]);
    if (nachher >= vorher) {  // not across midnight
        // One second of slack on both sides allows for the fraction being cut or rounded.
        EXPECT_GE(h, int(vorher) - 1);
        EXPECT_LE(h, int(nachher) + 1);
    }
    // The time bytes are not known beforehand, so the check byte is worked out from the six bytes
    // received.
    uint8_t c = 0;
    for (int i = 0; i < 6; ++i)
        c ^= uint8_t(t[i]);
    EXPECT_EQ(uint8_t(t[6]), c);
    EXPECT_EQ(uint8_t(t[7]), 0xAA);
}

TEST_F(LinkSender, PaperMoveRaisedToFiveForTheTurningTarget)
{
    laden();
    link->LinkAddress = 5;
    rux::AktScheibe.ScheibenArt = 4;
    link->PaperMovement = 2;
    link->SendPaperMoveTelegram();
    EXPECT_EQ(hexText(port->written()), QStringLiteral("55 05 17 05 42 aa"));
    // Other kinds keep the steps asked for.
    rux::AktScheibe.ScheibenArt = 0;
    port->clearOutput();
    // Set again so that the second case starts from 2 whatever the first send left in the field.
    link->PaperMovement = 2;
    link->SendPaperMoveTelegram();
    EXPECT_EQ(uint8_t(port->written().at(3)), 2);
}

// How one telegram leaves the port for each combination of the send options.
TEST_F(LinkSender, SendOptionsShapeTheOutputAndSwitchRts)
{
    laden();
    link->LinkAddress = 5;
    struct Fall {
        uint8_t rs485, verzoegSer, funk;
        QStringList ereignisse;
    };
    const QString nop = QStringLiteral("55 05 00 50 aa");
    // Expected events when each byte is written by itself: "55 05" becomes "OUT 55", "OUT 05".
    auto einzeln = [](const QString& hex) {
        QStringList l;
        for (const QString& b : hex.split(' '))
            l << QStringLiteral("OUT ") + b;
        return l;
    };
    // With RS485 set, RTS goes on before the bytes and off after a drain; without it the levels
    // are reversed and there is no drain. VerzoegSer puts one ff before the telegram and two
    // behind it, outside the check sum. Funk turns the single-byte writes into one write of the
    // whole block.
    const Fall faelle[] = {
        {1, 0, 0, QStringList{"RTS 1"} + einzeln(nop) + QStringList{"DRAIN", "RTS 0"}},
        {0, 0, 0, QStringList{"RTS 0"} + einzeln(nop) + QStringList{"RTS 1"}},
        {1, 1, 0, QStringList{"RTS 1"} + einzeln("ff " + nop + " ff ff") + QStringList{"DRAIN", "RTS 0"}},
        {1, 1, 1, QStringList{"RTS 1", "OUT ff " + nop + " ff ff", "DRAIN", "RTS 0"}},
        {0, 0, 1, QStringList{"RTS 0", "OUT " + nop, "RTS 1"}},
    };
    for (const Fall& f : faelle) {
        auto& E = rux::LinienEinstellungen;
        E.RS485 = f.rs485;
        E.VerzoegSer = f.verzoegSer;
        E.Funk = f.funk;
        port->clearOutput();
        link->SendNopTelegram();
        // The whole list is compared, so an additional event or a changed order fails too. The
        // options are set after loading and must take effect with the next send.
        EXPECT_EQ(port->events, f.ereignisse)
            << "RS485 " << int(f.rs485) << " VerzoegSer " << int(f.verzoegSer) << " Funk " << int(f.funk);
    }
}

TEST_F(LinkSender, WriteFailureTurnsTheLampRedAndLeavesRtsAlone)
{
    laden();
    link->LinkAddress = 5;
    // Set after loading, so only the two sends below fail. The green lamp makes sure that the red
    // one comes from them.
    port->failOutput = true;
    link->shpComDisplay = rux::Lampe::Gruen;
    link->SendNopTelegram();
    link->SendNopTelegram();
    EXPECT_EQ(link->shpComDisplay, rux::Lampe::Rot);
    // RTS was switched on for the telegram and stays on; no drain, no switch back.
    EXPECT_EQ(port->events, QStringList({"RTS 1", "RTS 1"}));
    // One log line for the run of failures.
    int zeilen = 0;
    for (const QString& z : rux::Diagnose().Zeilen)
        zeilen += z.contains(QStringLiteral("Senden fehlgeschlagen"));
    EXPECT_EQ(zeilen, 1);
    // The cycle goes on as if the telegram had been sent.
    EXPECT_EQ(link->CmdId, 0);
    EXPECT_EQ(link->lblActReply, QStringLiteral("NOP-Telegram"));
}
