// The unit configuration: ruxdef.ini into CfgData (sections, defaults, values that do not
// fit), the unit addresses, the two configuration telegrams byte for byte, and what the
// serial-link window shows of the set.
#include "hitlink/LinkTestHilfe.h"

#include "hitlink/Konfiguration.h"
#include "platform/vb.h"

#include <QTime>
#include <cstring>
#include <ostream>

namespace {

using ruxtest::hexBytes;
using ruxtest::hexText;

// Plain int copy of the thirteen configuration fields the tests check together, so that one
// EXPECT_EQ compares a whole set and prints it on failure. The order of the members is a contract:
// felder() and the expected rows fill them by position, and a row that is too short silently
// leaves its last members at 0. A new field therefore has to be added here, in felder(), in the
// output operator and in the expected rows.
struct Feldwerte {
    int Gain, Timeout, ThPlus, XCalOffset, YCalOffset, XSilOffset, YSilOffset, DDelta, DSensor;
    int XTargetSizePos, YTargetSizePos, XTargetSizeNeg, YTargetSizeNeg;
};

Feldwerte felder(const rux::CfgDataTyp& c)
{
    return {c.Gain,       c.Timeout,    c.ThPlus, c.XCalOffset, c.YCalOffset,
            c.XSilOffset, c.YSilOffset, c.DDelta, c.DSensor,    c.XTargetSizePos,
            c.YTargetSizePos, c.XTargetSizeNeg, c.YTargetSizeNeg};
}

bool operator==(const Feldwerte& a, const Feldwerte& b)
{
    // Comparing raw bytes works only because all members are int and leave no padding. A member of
    // another type would need a comparison field by field.
    return std::memcmp(&a, &b, sizeof a) == 0;
}

std::ostream& operator<<(std::ostream& os, const Feldwerte& f)
{
    // GoogleTest prints a failed comparison through this operator. The values come in member
    // order, so they can be laid beside an expected row.
    return os << f.Gain << ',' << f.Timeout << ',' << f.ThPlus << ',' << f.XCalOffset << ','
              << f.YCalOffset << ',' << f.XSilOffset << ',' << f.YSilOffset << ',' << f.DDelta
              << ',' << f.DSensor << ',' << f.XTargetSizePos << ',' << f.YTargetSizePos << ','
              << f.XTargetSizeNeg << ',' << f.YTargetSizeNeg;
}

// Fixture that puts the global weapon back to its empty state before and after each test, because
// a section name left in AktWaffe could steer which part of ruxdef.ini a later test reads. The
// diagnosis is reset too, so that log checks refer to the running test.
class Konfiguration : public ruxtest::LinkFixture {
protected:
    void SetUp() override
    {
        LinkFixture::SetUp();
        rux::AktWaffe = {};
        rux::Diagnose().Zuruecksetzen();
    }
    void TearDown() override
    {
        rux::AktWaffe = {};
        LinkFixture::TearDown();
    }

    // Has to run before SetCfgData() or laden(), since that is when the values are taken from the
    // file.
    void ruxdef(const char* text) { tmp.write(QStringLiteral("ruxdef.ini"), QByteArray(text)); }

    // What the sender wrote for one telegram.
    QByteArray gesendet(void (rux::SerialLink::*sender)())
    {
        // Emptied first so that the result holds this one telegram and nothing sent earlier. The
        // member pointer lets the senders of both generations share this helper.
        port->clearOutput();
        (link.get()->*sender)();
        return port->written();
    }
};

// ---- reading ruxdef.ini --------------------------------------------------------------------

TEST_F(Konfiguration, MissingFileGivesTheDefaultsOfTheFrameType)
{
    struct Fall {
        uint8_t art;
        Feldwerte erwartet;
    };
    // Rows follow the member order of Feldwerte. Type 7 has no values of its own and gets those of
    // type 0. It must stay the last row, because the section name checked after the loop depends
    // on it.
    const Fall faelle[] = {
        {0, {5, 250, 20, 0, 0, 22248, 400, 6525, 5990, 32766, 32766, -32766, -32766}},
        {1, {3, 50, 63, 0, -947, 0, 0, 270, 140, 32766, 32766, -32766, -32766}},
        {2, {7, 50, 25, 0, -947, 0, 0, 485, 290, 32766, 32766, -32766, -32766}},
        {3, {236, 250, 20, 0, 0, 0, 0, 5914, 5914, 32766, 32766, -32766, -32766}},
        {4, {7, 50, 25, 0, 0, 0, 0, 106, 140, 32766, 32766, -32766, -32766}},
        {7, {5, 250, 20, 0, 0, 22248, 400, 6525, 5990, 32766, 32766, -32766, -32766}},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(int(f.art));
        rux::LinienEinstellungen.BerechnungsArt = f.art;
        rux::LinienEinstellungen.Papiervorschub_Aktiv = 4;
        link->SetCfgData();
        EXPECT_EQ(felder(link->CfgData), f.erwartet);
        EXPECT_EQ(link->CfgData.ThMinus, 4);
        // The gain is split into nibbles without shifting the upper one: 236 is 0xEC, which gives
        // GainLow 12 and GainHigh 224.
        EXPECT_EQ(link->CfgData.GainLow, f.erwartet.Gain & 0x0F);
        EXPECT_EQ(link->CfgData.GainHigh, f.erwartet.Gain & 0xF0);
    }
    EXPECT_EQ(rux::RuxDefAbschnitt(), QStringLiteral("KK50m"));  // BerechnungsArt 7
}

TEST_F(Konfiguration, FileValuesOfTheChosenSectionAndDefaultsForMissingKeys)
{
    // The Gain=99 of the other section must not leak in. The chosen header and its keys vary in
    // case and blanks, and one number is followed by a comment, yet all of them have to be found.
    // YCalOffset is absent and so falls back to -947, the default for type 1.
    ruxdef("[KK50m]\r\nGain=99\r\n"
           "[ 100M ]\r\n"
           "  gain = 83 \r\n"
           "TIMEOUT=60\r\n"
           "ThPlus=30 ; comment after the number\r\n"
           "ThMinus=9\r\n"
           "XCalOffset=-12\r\n"
           "dsensor=333\r\n"
           "XTargetSizeNeg=-100000\r\n");
    rux::LinienEinstellungen.BerechnungsArt = 1;
    rux::LinienEinstellungen.Papiervorschub_Aktiv = 3;
    link->SetCfgData();
    const Feldwerte erwartet{83, 60, 30, -12, -947, 0, 0, 270, 333, 32766, 32766, -100000, -32766};
    EXPECT_EQ(felder(link->CfgData), erwartet);
    EXPECT_EQ(link->CfgData.GainLow, 3);
    EXPECT_EQ(link->CfgData.GainHigh, 80);
    // The file's ThMinus has no effect: the station's paper advance goes to the unit.
    EXPECT_EQ(link->CfgData.ThMinus, 3);
}

TEST_F(Konfiguration, ValueThatDoesNotFitItsFieldLeavesTheFieldAsItWas)
{
    // Every value lies outside its field: 300 and 256 exceed a byte, -32769 is one below the
    // 16-bit minimum, and -2147483649 is one below the 32-bit minimum.
    ruxdef("[100m]\nGain=300\nTimeout=-1\nThPlus=256\nXCalOffset=40000\nYCalOffset=-32769\n"
           "DDelta=70000\nXTargetSizePos=3000000000\nYTargetSizeNeg=-2147483649\n");
    rux::LinienEinstellungen.BerechnungsArt = 1;
    auto& c = link->CfgData;
    // Distinct presets, none equal to a default or a file value, show that each field was left
    // alone rather than truncated, clamped or defaulted.
    c.Gain = 17;
    c.Timeout = 18;
    c.ThPlus = 19;
    c.XCalOffset = 20;
    c.YCalOffset = 21;
    c.DDelta = 22;
    c.XTargetSizePos = 23;
    c.YTargetSizeNeg = 24;
    link->SetCfgData();
    // Keys missing from the file still take their defaults, such as 140 for DSensor. Only the
    // rejected ones keep 17 to 24.
    const Feldwerte erwartet{17, 18, 19, 20, 21, 0, 0, 22, 140, 23, 32766, -32766, 24};
    EXPECT_EQ(felder(c), erwartet);
}

TEST_F(Konfiguration, NegativeSensorDistanceTakesTheSectionsValue)
{
    // Unlike an oversized number, a negative distance does not keep the old field value: it is
    // replaced by the section's default, and the DSensor value is logged.
    ruxdef("[KK50m]\nDSensor=-5\nDDelta=-1\n");
    rux::LinienEinstellungen.BerechnungsArt = 0;
    link->SetCfgData();
    EXPECT_EQ(link->CfgData.DSensor, 5990);
    EXPECT_EQ(link->CfgData.DDelta, 6525);
    EXPECT_TRUE(logEnthaelt(QStringLiteral("DSensor=-5")));
}

TEST_F(Konfiguration, AutoSensorReadsTheWeaponsSection)
{
    // Both sections exist, so DSensor tells which one was read: 1111 comes from the weapon's
    // section, 4444 would mean that BerechnungsArt 0 had still decided.
    ruxdef("[LG10]\nDSensor=1111\nGain=9\n[KK50m]\nDSensor=4444\n");
    rux::LinienEinstellungen.AutoSensor = 1;
    rux::LinienEinstellungen.BerechnungsArt = 0;
    rux::AktWaffe.MikrofonEinstellung = QStringLiteral("LG10");
    link->SetCfgData();
    EXPECT_EQ(link->CfgData.DSensor, 1111);
    EXPECT_EQ(link->CfgData.Gain, 9);
    EXPECT_EQ(link->CfgData.DDelta, 2317);  // weapon-section default
    EXPECT_EQ(link->CfgData.XSilOffset, 7900);

    // A weapon whose section the file lacks: the weapon-section defaults.
    rux::AktWaffe.MikrofonEinstellung = QStringLiteral("Pistole");
    // The second load must not keep 1111 or 9 from the first. Both go back to the weapon defaults,
    // 2127 and 5.
    link->SetCfgData();
    const Feldwerte erwartet{5, 250, 20, 0, 0, 7900, 400, 2317, 2127, 32766, 32766, -32766, -32766};
    EXPECT_EQ(felder(link->CfgData), erwartet);
}

TEST_F(Konfiguration, UnitAddresses)
{
    auto& E = rux::LinienEinstellungen;
    E.Zieladresse = 5;
    E.BaseAdress = 2;
    link->SetCfgData();
    EXPECT_EQ(link->CfgData.UnitAddress, 5);
    EXPECT_EQ(link->LinkAddress, 5);
    EXPECT_EQ(link->CfgData.FirstAddress, 5);
    EXPECT_EQ(link->CfgData.SecondAddress, 6);

    // A double unit starts with its back unit at BaseAdress.
    E.DoppelRadero = 1;
    link->SetCfgData();
    EXPECT_EQ(link->CfgData.UnitAddress, 2);
    EXPECT_EQ(link->LinkAddress, 2);
    EXPECT_EQ(link->CfgData.FirstAddress, 2);
    EXPECT_EQ(link->CfgData.SecondAddress, 3);
    // The setting itself is overwritten, from 5 to 2, not just the link's copy.
    EXPECT_EQ(E.Zieladresse, 2);
}

// ---- the configuration telegrams -----------------------------------------------------------

TEST_F(Konfiguration, FirstGenerationConfigurationGoldenBytes)
{
    rux::LinienEinstellungen.BerechnungsArt = 1;
    rux::LinienEinstellungen.Papiervorschub_Aktiv = 1;
    link->SetCfgData();
    // After start byte, address and id 20 (0x14) come gain 3, time-out 50 (0x32), ThPlus 63 (0x3f)
    // and the advance 1. The 16-bit values follow high byte first: 01 0e is 270, 00 8c is 140, and
    // fc 4d is -947 in two's complement. The byte before the closing aa is the XOR of everything
    // ahead of it, here 79.
    EXPECT_EQ(hexText(gesendet(&rux::SerialLink::SendDownloadTelegram)),
              QStringLiteral("55 05 14 03 32 3f 01 01 0e 00 8c 00 00 fc 4d 00 00 00 00 79 aa"));
    EXPECT_EQ(link->CmdId, 20);
    EXPECT_EQ(link->lblActReply, QStringLiteral("Configuration-Telegram"));

    rux::LinienEinstellungen.BerechnungsArt = 0;
    link->SetCfgData();
    EXPECT_EQ(hexText(gesendet(&rux::SerialLink::SendDownloadTelegram)),
              QStringLiteral("55 05 14 05 fa 14 01 19 7d 17 66 00 00 00 00 56 e8 01 90 94 aa"));

    // The ring target of the turning-target programme: time-out 100, no advance.
    rux::AktScheibe.ScheibenArt = 4;
    // SetCfgData() is not called again, so the target type takes effect at sending. Only the
    // time-out (fa to 64), the advance (01 to 00) and hence the check byte differ from the
    // telegram above.
    EXPECT_EQ(hexText(gesendet(&rux::SerialLink::SendDownloadTelegram)),
              QStringLiteral("55 05 14 05 64 14 00 19 7d 17 66 00 00 00 00 56 e8 01 90 0b aa"));
}

TEST_F(Konfiguration, AdvanceCountOfTheConfiguration)
{
    struct Fall {
        int art;
        uint8_t verzoegerung;
        uint8_t band;
        int erste;   // byte 6 of the first generation's Configuration
        int zweite;  // byte 6 of DOWNLOAD_ID_PII
    };
    // A delay of 2 zeroes the count in the first generation only. With the band advance on, the
    // target's 7 replaces the station's 3, and target type 4 sends 0 in both generations whatever
    // the band setting.
    const Fall faelle[] = {
        {0, 0, 0, 3, 3}, {0, 2, 0, 0, 3}, {0, 0, 1, 7, 7}, {0, 2, 1, 0, 7}, {4, 0, 1, 0, 0},
    };
    // A 9 in byte 6 would reveal that the file's ThMinus had reached the unit.
    ruxdef("[100m]\nThMinus=9\n");
    rux::LinienEinstellungen.BerechnungsArt = 1;
    rux::LinienEinstellungen.Papiervorschub_Aktiv = 3;
    link->SetCfgData();
    for (const Fall& f : faelle) {
        SCOPED_TRACE(testing::Message() << f.art << "/" << int(f.verzoegerung) << "/" << int(f.band));
        rux::AktScheibe.ScheibenArt = f.art;
        rux::AktScheibe.BandVorschub = 7;
        rux::LinienEinstellungen.VorschubVerzoegerung = f.verzoegerung;
        rux::LinienEinstellungen.Bandvorschub = f.band;
        EXPECT_EQ(uint8_t(gesendet(&rux::SerialLink::SendDownloadTelegram).at(6)), f.erste);
        EXPECT_EQ(uint8_t(gesendet(&rux::SerialLink::RUXII_SendDownloadTelegram).at(6)), f.zweite);
    }
}

TEST_F(Konfiguration, ConfigurationClearsThePendingFlagOfTheUnitItGoesTo)
{
    rux::LinienEinstellungen.DoppelRadero = 1;
    link->SetCfgData();
    // Both flags are raised so that sending to the second unit can be seen to clear its own flag
    // and leave the first unit's standing.
    link->CfgPending = link->CfgPending2 = 1;
    link->EinheitWaehlen(link->CfgData.SecondAddress);
    gesendet(&rux::SerialLink::SendDownloadTelegram);
    EXPECT_EQ(link->CfgPending, 1);
    EXPECT_EQ(link->CfgPending2, 0);
    link->EinheitWaehlen(link->CfgData.FirstAddress);
    gesendet(&rux::SerialLink::SendDownloadTelegram);
    EXPECT_EQ(link->CfgPending, 0);
}

TEST_F(Konfiguration, SecondGenerationDownloadCarriesThePcTime)
{
    rux::LinienEinstellungen.BerechnungsArt = 1;
    rux::LinienEinstellungen.Papiervorschub_Aktiv = 2;
    link->SetCfgData();
    link->CfgPending = 1;
    const QByteArray t = gesendet(&rux::SerialLink::RUXII_SendDownloadTelegram);
    const int jetzt = QTime::currentTime().msecsSinceStartOfDay() / 1000;
    ASSERT_EQ(t.size(), 12);
    EXPECT_EQ(hexText(t.left(7)), QStringLiteral("55 05 b2 03 32 3f 02"));
    // Seconds since midnight in three bytes, high byte first: noon is 43200, or 00 a8 c0. The
    // casts keep bytes from 0x80 up from being sign-extended.
    const int sekunden = (uint8_t(t[7]) << 16) | (uint8_t(t[8]) << 8) | uint8_t(t[9]);
    const int abstand = std::abs(sekunden - jetzt);
    // The clock is read after sending, so two seconds of difference are allowed. The second
    // condition covers midnight: 86399 sent and 0 read differ by 86399.
    EXPECT_TRUE(abstand <= 2 || abstand >= 86398) << sekunden << " / " << jetzt;
    uint8_t c = 0;
    for (int i = 0; i < 10; ++i)
        c ^= uint8_t(t[i]);
    EXPECT_EQ(uint8_t(t[10]), c);
    EXPECT_EQ(uint8_t(t[11]), 0xAA);
    EXPECT_EQ(link->CfgPending, 0);
    EXPECT_EQ(link->CmdId, 178);
    EXPECT_EQ(link->lblActReply, QStringLiteral("DOWNLOAD_ID_PII"));
}

TEST_F(Konfiguration, TheStartedLinkSendsTheFilesValues)
{
    ruxdef("[300m]\nGain=21\nDSensor=777\nXCalOffset=-947\n");
    rux::LinienEinstellungen.BerechnungsArt = 2;
    // File and frame type must be in place before this call, as the label already shows the file's
    // 777 right after it.
    laden();
    EXPECT_EQ(link->lblVDSensor, QStringLiteral("777"));
    // The first cycle synchronises, the second configures the unit.
    naechsterZyklus();
    const QByteArray t = naechsterZyklus();
    ASSERT_EQ(t.size(), 21) << hexText(t).toStdString();
    // Gain 21 is 15, DSensor 777 is 03 09, and XCalOffset -947 is fc 4d. The keys not in the file
    // keep the type 2 defaults: 32 is 50, 19 is 25 and 01 e5 is 485.
    EXPECT_EQ(hexText(t.left(13)), QStringLiteral("55 05 14 15 32 19 01 01 e5 03 09 fc 4d"));
}

// ---- display -------------------------------------------------------------------------------

TEST_F(Konfiguration, ShownSet)
{
    struct Fall {
        uint8_t gain;
        const char* rechnung;
        uint8_t gainHigh;
    };
    // The shown product is upper nibble times lower nibble: 236 is 0xEC, so 14 x 12 = 168.
    const Fall faelle[] = {
        {236, "14 x 12 = 168  ( 236 ) ", 224},
        {0x53, "5 x 3 = 15  ( 83 ) ", 80},
        // No high nibble: the unit works with 80, and the set keeps it.
        {3, "5 x 3 = 15  ( 83 ) ", 80},
    };
    for (const Fall& f : faelle) {
        link->CfgData.Gain = f.gain;
        // Gain is set directly here, bypassing SetCfgData(), so the nibbles have to be split again
        // before the display uses them.
        link->CfgData.SystemByteZerlegen();
        link->InitPemoCfgDisplay();
        // This label keeps the raw gain, so for 3 it reads 3 while the calculation beside it shows
        // 83.
        EXPECT_EQ(link->lblVGain, QString::number(f.gain));
        EXPECT_EQ(link->lblGainCalc, QString::fromLatin1(f.rechnung));
        EXPECT_EQ(link->CfgData.GainHigh, f.gainHigh);
    }
    link->CfgData.XCalOffset = -947;
    link->CfgData.UnitAddress = 7;
    link->CfgData.DSensor = 5990;
    link->InitPemoCfgDisplay();
    EXPECT_EQ(link->lblVXOffset, QStringLiteral("-947"));
    EXPECT_EQ(link->lblVDSensor, QStringLiteral("5990"));
    EXPECT_EQ(link->lblVAddress, QStringLiteral("7"));
    EXPECT_EQ(link->txtAddress, QStringLiteral("7"));

    link->InitPemoHitDisplay();
    EXPECT_TRUE(link->linLine[1].Visible);
    EXPECT_EQ(link->linLine[1].X1, -3500);
    EXPECT_EQ(link->linLine[1].X2, 3500);
    EXPECT_EQ(link->linLine[2].Y1, -3500);
    EXPECT_EQ(link->linLine[2].Y2, 3500);
    EXPECT_TRUE(link->shpSilVisible[1]);
}

} // namespace
