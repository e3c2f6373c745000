// The hit decoders of the link: golden telegrams of each hit id through the dispatcher,
// the scaling by the decimals codes, the hit times, the server position, the duplicate
// check, the shot sensor filter, the no-position mark and the failure paths.
#include "support/SchussUebergaben.h"
#include "hitlink/LinkTestHilfe.h"
#include "hitlink/TrefferZustand.h"

#include "config/Definitionen.h"
#include "hitlink/Antworten.h"
#include "hitlink/Berechnung.h"
#include "hitlink/DoppelZuzod.h"
#include "hitlink/Loeser.h"
#include "hitlink/TrefferDekodierung.h"
#include "platform/vb.h"
#include "config/SchussDaten.h"
#include "shots/SchussVerarbeiten.h"

#include <cmath>

namespace {

using ruxtest::hexBytes;

// A telegram as the units send it: start byte, address, id, payload, check byte, end byte
// (all written out; the decoders read the bytes from RxBuffer as the receiver left them).
const char* const Hit29 = "55 05 1d 00 00 00 64 00 00 04 ce ff ff fe 3e 23 aa";
const char* const DetHit26 =
    "55 05 1a 00 00 00 64 00 00 00 00 00 00 00 00 03 e8 04 4c 04 1a 03 fc 00 00 ff ff 6c aa";
const char* const XlHit31 =
    "55 05 1f 00 00 00 64 00 00 00 00 00 00 00 00 04 b0 03 e8 04 4c 04 7e 00 00 00 00 46 aa";
const char* const DetHit163 = "55 05 a3 36 f0 a6 13 88 15 18 14 50 13 ec 00 28 96 aa";

class Dekodierung : public ruxtest::LinkFixture, protected ruxtest::TrefferZustand {
protected:
    void SetUp() override
    {
        LinkFixture::SetUp();
        sperrenUndLeeren();
        trenner_ = rux::vb::DecimalSeparator();
        rux::vb::SetDecimalSeparator(QLatin1Char('.'));
        rux::AktDaten.SyncBasis = 36000;  // the clock started at 10:00:00
        rux::AktWaffe = {};
        rux::LinienEinstellungen.NachKommaStellen = 2;
        rux::LinienEinstellungen.SchallFaktor = 1;
        link->CfgData.DSensor = 2127;
        for (int g : {3, 16, 21, 22})
            rux::Diagnose().Auswaehlen(g, true);
    }

    void TearDown() override
    {
        wiederherstellen();
        rux::AktWaffe = {};
        rux::vb::SetDecimalSeparator(trenner_);
        LinkFixture::TearDown();
    }


    QChar trenner_;
};

// 32-bit two's complement, most significant byte first.
QByteArray be32(int32_t v)
{
    QByteArray b;
    for (int s = 24; s >= 0; s -= 8)
        b.append(char((uint32_t(v) >> s) & 0xFF));
    return b;
}

QByteArray be16(int v)
{
    QByteArray b;
    b.append(char((v >> 8) & 0xFF));
    b.append(char(v & 0xFF));
    return b;
}

QByteArray hit29(int32_t tick, int32_t x, int32_t y)
{
    return ruxtest::einheitTelegramm(5, 29, be32(tick) + be32(x) + be32(y));
}

QByteArray detHit(uint8_t id, int32_t tick, int32_t x, int32_t y, std::array<int, 4> t)
{
    QByteArray d = be32(tick) + be32(x) + be32(y);
    for (int v : t)
        d += be16(v);
    d += be16(0) + be16(0);
    return ruxtest::einheitTelegramm(5, id, d);
}

QByteArray detHit163(int32_t hundertstel, std::array<int, 4> c, int vorzeichen, int temperatur)
{
    QByteArray d;
    d.append(char((hundertstel >> 16) & 0xFF));
    d.append(char((hundertstel >> 8) & 0xFF));
    d.append(char(hundertstel & 0xFF));
    for (int v : c)
        d += be16(v);
    d.append(char(vorzeichen));
    d.append(char(temperatur));
    return ruxtest::einheitTelegramm(5, 163, d);
}

// ---- golden telegrams ------------------------------------------------------------------

TEST_F(Dekodierung, HitDataIdGoldenBytes)
{
    dekodieren(Hit29);
    ASSERT_EQ(aufrufe(), 1u);
    EXPECT_EQ(letzter().XEingabe, 1230.0f);
    EXPECT_EQ(letzter().YEingabe, -450.0f);
    // Tick 100 less the 200 ms reply latency: 96; 96 ticks are 5.28 s, whole 5 s.
    EXPECT_EQ(letzter().TrefferTick, 96);
    EXPECT_EQ(letzter().TrefferZeit, 36005.0f);
    EXPECT_EQ(letzter().TrefferUhrzeit, QStringLiteral("10:00:05"));
    EXPECT_EQ(link->txtHitX, QStringLiteral("12.3"));
    EXPECT_EQ(link->txtHitY, QStringLiteral("-4.5"));
    EXPECT_EQ(link->lblActReply2, QStringLiteral("HIT_DATA_ID"));
    EXPECT_TRUE(logEnthaelt(QStringLiteral("SaveHitDataTelegram : 100 ; 0 , 0 , 0 , 100 ; 100 ; 5")));
    EXPECT_TRUE(logEnthaelt(QStringLiteral("HDT : X:1230, Y:-450, T-A:10:00:05, T-R:36005, T-T:96")));
    EXPECT_TRUE(logEnthaelt(QStringLiteral("HDT : 12.3 ; -4.5")));
    EXPECT_GT(rux::LetzterTrefferTimer, 0.0);
}

TEST_F(Dekodierung, DetHitDataIdGoldenBytes)
{
    dekodieren(DetHit26);
    ASSERT_EQ(aufrufe(), 1u);
    // The lane's own solution of the four sensor times.
    EXPECT_EQ(letzter().XEingabe, -1507.0f);
    EXPECT_EQ(letzter().YEingabe, 454.0f);
    EXPECT_EQ(letzter().TrefferTick, 92);  // the latency is taken off twice
    EXPECT_EQ(letzter().TrefferZeit, 36005.0f);
    EXPECT_EQ(link->lblActReply2, QStringLiteral("DET_HIT_DATA_ID"));
    EXPECT_EQ(link->txtHitX, QStringLiteral("-15.07"));
    // Group 21: the computed position kept, then the position, the times and the factor.
    EXPECT_TRUE(logEnthaelt(QStringLiteral(" -1507 ; 454 ; -1507 ; 454 ; 1000 ; 1100 ; 1050 ; 1020 ; 1 ")));
}

TEST_F(Dekodierung, XlHitDataIdGoldenBytes)
{
    dekodieren(XlHit31);
    ASSERT_EQ(aufrufe(), 1u);
    EXPECT_EQ(letzter().XEingabe, 3049.0f);
    EXPECT_EQ(letzter().YEingabe, -757.0f);
    EXPECT_EQ(letzter().TrefferTick, 92);
    EXPECT_EQ(link->lblActReply2, QStringLiteral("XL_HIT_DATA_ID"));
    // Group 22: the unit's own position kept, then the lane's.
    EXPECT_TRUE(logEnthaelt(QStringLiteral(" 0 ; 0 ; 3049 ; -757 ; 1200 ; 1000 ; 1100 ; 1150 ; 1 ")));
}

TEST_F(Dekodierung, DetHitDataIdPiiGoldenBytes)
{
    rux::ZaehlerTakt = 0;
    dekodieren(DetHit163);
    ASSERT_EQ(aufrufe(), 1u);
    EXPECT_EQ(letzter().XEingabe, static_cast<float>(-2136.474));
    EXPECT_EQ(letzter().YEingabe, static_cast<float>(536.827));
    EXPECT_EQ(link->CfgData.Temperatur, 20);
    // 3600550 hundredths are 10:00:05.50; with the clock started at 10:00:00 that is link
    // tick 100, which the hit processing compares with its ticks.
    EXPECT_EQ(letzter().TrefferZeit, 36005.5f);
    EXPECT_EQ(letzter().TrefferTick, 100);
    EXPECT_EQ(letzter().TrefferTick, rux::TickAusHundertstel(3600550, 36000));
    EXPECT_EQ(letzter().TrefferUhrzeit, QStringLiteral("10:00:06"));
    EXPECT_EQ(link->lblActReply2, QStringLiteral("DET_HIT_DATA_ID_PII"));
    EXPECT_EQ(link->txtHitX, QStringLiteral("-21.36474"));
}

TEST_F(Dekodierung, DetHitDataIdPiiIgnoresTheCompetitionsDecimals)
{
    rux::ZaehlerTakt = 0;
    rux::AktWettbewerb.NachKommaVorgabe = 3;
    dekodieren(DetHit163);
    ASSERT_EQ(aufrufe(), 1u);
    EXPECT_EQ(letzter().XEingabe, static_cast<float>(-2136.474));
    rux::LinienEinstellungen.NachKommaStellen = 3;
    rux::LetzterTrefferX = rux::KeinLetzterTreffer;
    dekodieren(DetHit163);
    ASSERT_EQ(aufrufe(), 2u);
    EXPECT_EQ(letzter().XEingabe, static_cast<float>(-213.6474));
}

// ---- times and scaling -----------------------------------------------------------------

TEST_F(Dekodierung, HitTickByteOrderFollowsZeitSyncMode)
{
    struct Fall {
        uint8_t modus;
        const char* bytes;
    };
    for (const Fall& f : {Fall{0, "81 00 01 02"}, Fall{1, "02 01 00 81"}}) {
        SCOPED_TRACE(f.modus);
        rux::LinienEinstellungen.ZeitSyncMode = f.modus;
        rux::LetzterTrefferX = rux::KeinLetzterTreffer;
        dekodieren(ruxtest::einheitTelegramm(5, 29, hexBytes(f.bytes) + be32(10) + be32(20)));
        ASSERT_FALSE(ruxtest::SchussUebergaben().empty());
        // Top bit cleared: bytes 1, 0, 1, 2 = 16777474; less the latency 4.
        EXPECT_EQ(letzter().TrefferTick, 16777470);
        EXPECT_TRUE(logEnthaelt(QStringLiteral("SaveHitDataTelegram : 16777474 ; 1 , 0 , 1 , 2 ; 16777474")));
    }
}

TEST_F(Dekodierung, LatencyCorrectionOncePerSimpleAndTwicePerDetailedTelegram)
{
    struct Fall {
        uint8_t id;
        int32_t tick;
        int32_t erwartet;
    };
    const Fall faelle[] = {
        {29, 0, -4}, {29, 100, 96}, {29, 3, -1},
        {26, 0, -5}, {26, 100, 92}, {31, 0, -5}, {31, 100, 92},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(testing::Message() << "id " << int(f.id) << " tick " << f.tick);
        ruxtest::SchussUebergaben().clear();
        rux::LetzterTrefferX = rux::KeinLetzterTreffer;
        if (f.id == 29)
            dekodieren(hit29(f.tick, 10, 20));
        else
            dekodieren(detHit(f.id, f.tick, 0, 0, {1000, 1000, 1000, 1000}));
        ASSERT_EQ(aufrufe(), 1u);
        EXPECT_EQ(letzter().TrefferTick, f.erwartet);
        EXPECT_EQ(letzter().TrefferUhrzeit, rux::SekundenZuZeit(letzter().TrefferZeit));
    }
}

TEST_F(Dekodierung, PositionScalesByTheDecimalsCodes)
{
    struct Fall {
        uint8_t stellen;
        uint8_t vorgabe;
        float x;
        const char* monitor;  // the hit monitor follows the station's code only
    };
    const Fall faelle[] = {
        {2, 0, -100, "-1"}, {3, 0, -10, "-0.1"}, {1, 0, -1000, "-10"}, {0, 0, -10000, "-100"},
        {7, 0, -100, "-1"}, {2, 3, -10, "-1"},   {3, 2, -100, "-0.1"}, {2, 1, -1000, "-1"},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(testing::Message() << "stellen " << int(f.stellen) << " vorgabe " << int(f.vorgabe));
        ruxtest::SchussUebergaben().clear();
        rux::LetzterTrefferX = rux::KeinLetzterTreffer;
        rux::LinienEinstellungen.NachKommaStellen = f.stellen;
        rux::AktWettbewerb.NachKommaVorgabe = f.vorgabe;
        // X bytes FF FF FF 9C: -100 in the unit's decimals.
        dekodieren(ruxtest::einheitTelegramm(5, 29, be32(100) + hexBytes("ff ff ff 9c") + be32(0)));
        ASSERT_EQ(aufrufe(), 1u);
        EXPECT_EQ(letzter().XEingabe, f.x);
        EXPECT_EQ(link->txtHitX, QString::fromLatin1(f.monitor));
    }
}

// ---- the no-position mark ----------------------------------------------------------------

TEST_F(Dekodierung, HitWithoutPositionIsHandedOverAsTheNoValueMarkWhateverTheDecimals)
{
    struct Fall {
        uint8_t stellen;
        uint8_t vorgabe;
    };
    const Fall faelle[] = {{2, 0}, {2, 3}, {2, 1}, {1, 3}, {3, 1}, {0, 2}, {5, 0}, {2, 9}};
    const std::array<int, 4> keinMesswert{65535, 65535, 65535, 65535};
    for (const Fall& f : faelle) {
        rux::LinienEinstellungen.NachKommaStellen = f.stellen;
        rux::AktWettbewerb.NachKommaVorgabe = f.vorgabe;
        const QByteArray telegramme[] = {
            hit29(100, 999900, 999900),
            detHit(26, 100, 999900, 999900, keinMesswert),
            detHit(31, 100, 999900, 999900, keinMesswert),
            detHit163(3600550, keinMesswert, 0, 40),
        };
        for (const QByteArray& t : telegramme) {
            SCOPED_TRACE(testing::Message() << "id " << int(uint8_t(t.at(2))) << " stellen "
                                            << int(f.stellen) << " vorgabe " << int(f.vorgabe));
            ruxtest::SchussUebergaben().clear();
            rux::LetzterTrefferX = rux::KeinLetzterTreffer;
            dekodieren(t);
            ASSERT_EQ(aufrufe(), 1u);
            EXPECT_TRUE(rux::IstKeinWert(letzter().XEingabe, letzter().YEingabe, f.stellen))
                << letzter().XEingabe << " / " << letzter().YEingabe;
        }
    }
}

TEST_F(Dekodierung, SensorTimesWithoutReadingNeverSolveToTheCentre)
{
    // A unit that heard the shot at no sensor: four equal readings would solve to (0, 0),
    // a perfect shot. The hit is one without position.
    dekodieren(detHit(26, 100, 0, 0, {65535, 65535, 65535, 65535}));
    ASSERT_EQ(aufrufe(), 1u);
    EXPECT_TRUE(rux::IstKeinWert(letzter().XEingabe, letzter().YEingabe, 2));
}

// ---- temperature ---------------------------------------------------------------------------

TEST_F(Dekodierung, SecondGenerationTemperatureKeepsItsSignAndSteersTheSolver)
{
    struct Fall {
        int vorzeichen, wert;
        int16_t grad;
    };
    const Fall faelle[] = {{255, 246, -5}, {0, 41, 20}, {7, 0, 20}, {0, 45, 22}, {0, 47, 24},
                           {255, 255, 0}, {255, 0, -128}, {0, 255, 128}};
    const std::array<int, 4> c{5000, 5400, 5200, 5100};
    for (const Fall& f : faelle) {
        SCOPED_TRACE(testing::Message() << f.vorzeichen << ", " << f.wert);
        ruxtest::SchussUebergaben().clear();
        rux::LetzterTrefferX = rux::KeinLetzterTreffer;
        dekodieren(detHit163(3600550, c, f.vorzeichen, f.wert));
        EXPECT_EQ(link->CfgData.Temperatur, f.grad);
        ASSERT_EQ(aufrufe(), 1u);
        double x = 0, y = 0;
        rux::TrefferLage4Sensoren(x, y, c[0], c[1], c[2], c[3], 0, 0, 2127, f.grad);
        EXPECT_EQ(letzter().XEingabe, static_cast<float>(x));
        EXPECT_EQ(letzter().YEingabe, static_cast<float>(y));
    }
    // Frost read as warm air would move the hit.
    double warmX = 0, warmY = 0, kaltX = 0, kaltY = 0;
    rux::TrefferLage4Sensoren(warmX, warmY, c[0], c[1], c[2], c[3], 0, 0, 2127, 5);
    rux::TrefferLage4Sensoren(kaltX, kaltY, c[0], c[1], c[2], c[3], 0, 0, 2127, -5);
    EXPECT_GT(std::fabs(warmX - kaltX), 10.0);
}

// ---- server position, duplicates, filters --------------------------------------------------

TEST_F(Dekodierung, ServerPositionReplacesTheMeasuredOneOnlyWithBothCoordinates)
{
    rux::NetzTrefferX = 1234;
    rux::NetzTrefferY = -567;
    dekodieren(Hit29);
    ASSERT_EQ(aufrufe(), 1u);
    EXPECT_EQ(letzter().XEingabe, 1234.0f);
    EXPECT_EQ(letzter().YEingabe, -567.0f);
    EXPECT_EQ(rux::NetzTrefferX, 0.0f);
    EXPECT_EQ(rux::NetzTrefferY, 0.0f);

    // One coordinate 0: the measured position counts; both are cleared all the same.
    rux::NetzTrefferX = 500;
    rux::NetzTrefferY = 0;
    rux::LetzterTrefferX = rux::KeinLetzterTreffer;
    dekodieren(Hit29);
    ASSERT_EQ(aufrufe(), 2u);
    EXPECT_EQ(letzter().XEingabe, 1230.0f);
    EXPECT_EQ(rux::NetzTrefferX, 0.0f);

    // The server position is in the units' decimals, like the measured one.
    rux::LinienEinstellungen.NachKommaStellen = 3;
    rux::NetzTrefferX = 1234;
    rux::NetzTrefferY = -567;
    dekodieren(DetHit163);
    ASSERT_EQ(aufrufe(), 3u);
    EXPECT_EQ(letzter().XEingabe, 123.4f);
}

TEST_F(Dekodierung, RepeatedPositionIsProcessedOnceWhereTheIdChecksForIt)
{
    struct Fall {
        const char* telegramm;
        uint8_t unterdrueckung;
        size_t erwartet;
    };
    const Fall faelle[] = {
        {Hit29, 1, 1},     {Hit29, 0, 2},     {DetHit26, 1, 1},  {DetHit26, 0, 2},
        {XlHit31, 1, 2},  // the XL telegram has no duplicate check
        {DetHit163, 1, 1}, {DetHit163, 0, 2},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(testing::Message() << f.telegramm << " / " << int(f.unterdrueckung));
        ruxtest::SchussUebergaben().clear();
        rux::LetzterTrefferX = rux::LetzterTrefferY = rux::KeinLetzterTreffer;
        rux::LinienEinstellungen.DoppelerUnterdrueckung = f.unterdrueckung;
        dekodieren(f.telegramm);
        link->txtHitX.clear();
        rux::NetzTrefferX = 500;  // not used (Y is 0), but cleared by the second telegram
        dekodieren(f.telegramm);
        EXPECT_EQ(aufrufe(), f.erwartet);
        // Not processed, but shown and closed.
        EXPECT_FALSE(link->txtHitX.isEmpty());
        EXPECT_EQ(rux::NetzTrefferX, 0.0f);
    }
}

TEST_F(Dekodierung, ShotSensorFilter)
{
    auto& E = rux::LinienEinstellungen;
    E.SchussSensor = 1;

    // No shot yet: the filter is skipped.
    dekodieren(Hit29);
    EXPECT_EQ(aufrufe(), 1u);

    // The newest shot lies far after this hit: a stale telegram, dropped without a trace.
    rux::AktDaten.Index = 0;
    rux::AktDaten.RelativeZeit[0] = 1.0e6f;
    rux::LetzterTrefferX = rux::KeinLetzterTreffer;
    rux::NetzTrefferX = 11;
    rux::NetzTrefferY = 22;
    link->txtHitX.clear();
    link->lblActReply2.clear();
    for (const char* t : {Hit29, DetHit26, XlHit31}) {
        dekodieren(t);
        EXPECT_EQ(aufrufe(), 1u) << t;
    }
    EXPECT_EQ(rux::NetzTrefferX, 11.0f);
    EXPECT_TRUE(link->txtHitX.isEmpty());
    EXPECT_TRUE(link->lblActReply2.isEmpty());
    EXPECT_TRUE(logEnthaelt(QStringLiteral("HDT -Dif :  Shot:")));
    rux::NetzTrefferX = rux::NetzTrefferY = 0;

    // A hit without position and without time is dropped; with a time it passes as such.
    rux::AktDaten.RelativeZeit[0] = 0;
    dekodieren(hit29(0, 999900, 999900));
    EXPECT_EQ(aufrufe(), 1u);
    rux::LetzterTrefferTimer = 1;
    dekodieren(hit29(100, 999900, 999900));
    ASSERT_EQ(aufrufe(), 2u);
    EXPECT_TRUE(rux::IstKeinWert(letzter().XEingabe, letzter().YEingabe, 2));
    // An accepted telegram restarts the filter's timer.
    EXPECT_GT(rux::LetzterTrefferTimer, 1.0);
}

TEST_F(Dekodierung, FirstGenerationHitsStartTheDelayedPaperAdvance)
{
    rux::LinienEinstellungen.VorschubVerzoegerung = 3;
    for (const char* t : {Hit29, DetHit26, XlHit31}) {
        link->tmrVorschubVerzoegerung.stop();
        dekodieren(t);
        EXPECT_TRUE(link->tmrVorschubVerzoegerung.isActive()) << t;
        EXPECT_EQ(link->tmrVorschubVerzoegerung.interval(), 300);
    }
    link->tmrVorschubVerzoegerung.stop();
    dekodieren(DetHit163);
    EXPECT_FALSE(link->tmrVorschubVerzoegerung.isActive());
    link->tmrVorschubVerzoegerung.stop();
}

// ---- double unit -----------------------------------------------------------------------------

TEST_F(Dekodierung, DoubleUnitHitsGoToThePairing)
{
    auto& E = rux::LinienEinstellungen;
    E.DoppelRadero = 1;
    E.ZeitSync = 0;
    E.DLZOffset = 50000;
    link->CfgData.FirstAddress = link->CfgData.UnitAddress = link->LinkAddress = 2;
    link->CfgData.SecondAddress = 3;

    // Back unit: kept, the link turns to the front unit.
    dekodieren(hit29(100, 1230, -450));
    EXPECT_EQ(aufrufe(), 0u);
    EXPECT_EQ(link->CfgData.UnitAddress, 3);
    EXPECT_EQ(link->lblActReply2, QStringLiteral("HIT_DATA_ID"));
    // Front unit with the same view: one hit (no duplicate check between the two).
    dekodieren(hit29(101, 1230, -450));
    ASSERT_EQ(aufrufe(), 1u);
    EXPECT_EQ(letzter().XEingabe, 1230.0f);
    EXPECT_EQ(link->CfgData.UnitAddress, 2);

    // The detailed telegrams: the back hit is kept, the front hit completes the pair.
    dekodieren(DetHit26);
    EXPECT_EQ(aufrufe(), 1u);
    dekodieren(DetHit26);
    EXPECT_EQ(aufrufe(), 2u);

    // The second generation has no double-unit branch.
    dekodieren(DetHit163);
    EXPECT_EQ(aufrufe(), 3u);
}

// ---- failure paths ---------------------------------------------------------------------------

TEST_F(Dekodierung, FailuresEndTheDecoderWithTheirLogLine)
{
    struct Fall {
        QByteArray telegramm;
        const char* zeile;
    };
    const Fall faelle[] = {
        // A tick with a top byte of 128 or more overflows the signed tick.
        {detHit(26, int32_t(0x80000064u), 0, 0, {1000, 1100, 1050, 1020}),
         "Error in SaveDetHitDataTelegram() - Err.Number=6"},
        {detHit(31, int32_t(0xFF000000u), 0, 0, {1000, 1100, 1050, 1020}),
         "Error in SaveXLHitDataTelegram() - Err.Number=6"},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.zeile);
        link->lblActReply2.clear();
        dekodieren(f.telegramm);
        EXPECT_EQ(aufrufe(), 0u);
        EXPECT_TRUE(logEnthaelt(QString::fromLatin1(f.zeile)));
        EXPECT_TRUE(link->lblActReply2.isEmpty());
    }

    // A sensor spacing of 0 puts the solved position beyond 32 bits.
    link->CfgData.DSensor = 0;
    dekodieren(DetHit26);
    EXPECT_EQ(aufrufe(), 0u);

    // The projection of a double unit divides by the units' distance.
    link->CfgData.DSensor = 2127;
    rux::Diagnose().Zuruecksetzen();
    rux::Diagnose().Auswaehlen(3, true);
    rux::LinienEinstellungen.DoppelRadero = 1;
    rux::LinienEinstellungen.DLZOffset = 0;
    link->CfgData.FirstAddress = 2;
    link->CfgData.SecondAddress = link->CfgData.UnitAddress = 3;
    dekodieren(XlHit31);
    EXPECT_EQ(aufrufe(), 0u);
    EXPECT_TRUE(logEnthaelt(QStringLiteral("Error in SaveXLHitDataTelegram() - Err.Number=")));
}

// ---- raw readings ----------------------------------------------------------------------------

TEST_F(Dekodierung, OutputTelegramLogsSixteenRecordsAndHandsOverNoHit)
{
    QByteArray d;
    for (int r = 0; r < 16; ++r) {
        QByteArray rec(13, '\0');
        if (r == 0) {
            rec[0] = char(0x36), rec[1] = char(0xf0), rec[2] = char(0xa6);  // 10:00:05.50
        }
        rec[3] = char(0x01), rec[4] = char(r);      // al = 256 + r
        rec[5] = char(0x02), rec[6] = char(r);      // bl
        rec[7] = char(0x03), rec[8] = char(r);      // cl
        rec[9] = char(0x04), rec[10] = char(r);     // ar
        rec[11] = char(r == 15 ? 255 : 0);
        rec[12] = char(r == 15 ? 246 : 40);
        d += rec;
    }
    d += QByteArray(16, '\0');
    const QByteArray t = ruxtest::einheitTelegramm(5, 164, d);
    ASSERT_EQ(t.size(), 229);
    rux::Diagnose().Zuruecksetzen();
    dekodieren(t);
    EXPECT_EQ(aufrufe(), 0u);
    EXPECT_EQ(link->lblActReply2, QStringLiteral("DET_HIT_DATA_OUTPUT_ID_PII"));
    EXPECT_EQ(link->CfgData.Temperatur, -5);
    EXPECT_EQ(rux::AktDaten.TrefferTick, 100);
    ASSERT_EQ(rux::Diagnose().Zeilen.size(), 16);
    EXPECT_TRUE(rux::Diagnose().Zeilen[0].endsWith(
        QStringLiteral("0 -> al: 256 - bl: 512 - cl: 768 - ar: 1024 - br: 0 - cr: 0 - T: 20")));
    EXPECT_TRUE(rux::Diagnose().Zeilen[15].endsWith(
        QStringLiteral("15 -> al: 271 - bl: 527 - cl: 783 - ar: 1039 - br: 0 - cr: 0 - T: -5")));
}

// ---- through the receiver ------------------------------------------------------------------

TEST_F(Dekodierung, GoldenTelegramsThroughTheReceiver)
{
    struct Fall {
        uint8_t protokoll;
        const char* telegramm;
        const char* name;
    };
    const Fall faelle[] = {{0, Hit29, "HIT_DATA_ID"},
                           {0, DetHit26, "DET_HIT_DATA_ID"},
                           {0, XlHit31, "XL_HIT_DATA_ID"},
                           {1, DetHit163, "DET_HIT_DATA_ID_PII"}};
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        rux::LinienEinstellungen.Protokoll = f.protokoll;
        laden();
        link->CfgData.DSensor = 2127;
        ruxtest::SchussUebergaben().clear();
        rux::LetzterTrefferX = rux::KeinLetzterTreffer;
        // Noise, then the telegram in two pieces.
        const QByteArray t = hexBytes(f.telegramm);
        port->feed(hexBytes("00 13") + t.left(7));
        link->HandleReception();
        port->feed(t.mid(7));
        link->HandleReception();
        EXPECT_EQ(link->lblActReply2, QString::fromLatin1(f.name));
        EXPECT_EQ(aufrufe(), 1u);
        link->Entladen();
    }
}

} // namespace
