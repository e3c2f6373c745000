// The replies of the units: configuration, upload and acknowledge of both generations,
// golden telegrams into CfgData and the window, the sensor lamps, the temperature and the
// acknowledge that brings a double unit back to its first unit.
#include "hitlink/LinkTestHilfe.h"

#include "config/fenster/DiagnoseProtokollFenster.h"
#include "hitlink/Antworten.h"
#include "hitlink/Loeser.h"
#include "platform/vb.h"

#include <QPalette>
#include <set>

namespace {

using ruxtest::hexBytes;

// Hands telegrams to the link's decoder and compares the fields and labels they leave behind.
// Labels are compared as text, so the decimal separator is fixed to a point for the test.
// ZaehlerTakt is process-wide and can be overwritten by an upload, so it is set to 1 before and
// after each test.
class Antworten : public ruxtest::LinkFixture {
protected:
    void SetUp() override
    {
        LinkFixture::SetUp();
        trenner_ = rux::vb::DecimalSeparator();
        rux::vb::SetDecimalSeparator(QLatin1Char('.'));
        rux::ZaehlerTakt = 1;
    }
    void TearDown() override
    {
        rux::ZaehlerTakt = 1;
        rux::vb::SetDecimalSeparator(trenner_);
        LinkFixture::TearDown();
    }

    QChar trenner_;
};

// An upload with everything of the golden telegram but the bytes given.
QByteArray upload(uint8_t b19, uint8_t b20, uint8_t sensoren)
{
    // The three bytes before the data (start, address, command) shift the positions: d[16] is byte
    // 19 of the telegram and d[17] is byte 20, which the parameter names count from 0. The check
    // byte has to be built after the changes, so the telegram is put together last.
    QByteArray d = hexBytes("53 fa 14 03 19 7d 17 66 fc 4d 00 0c 00 00 00 00 00 00 01 90 00");
    d[16] = char(b19);
    d[17] = char(b20);
    d[20] = char(sensoren);
    return ruxtest::einheitTelegramm(5, 27, d);
}

TEST_F(Antworten, CfgDataIdGoldenBytes)
{
    // XCalOffset -947, YCalOffset -300, DDelta 6525, DSensor 5990, gain 0xEC, time-out 250.
    dekodieren("55 05 19 fc 4d fe d4 19 7d 17 66 ec fa 00 00 00 d1 aa");
    const auto& c = link->CfgData;
    // Words arrive high byte first and the offsets are signed: FC 4D is 64589, less 65536 gives
    // -947, and FE D4 gives -300.
    EXPECT_EQ(c.XCalOffset, -947);
    EXPECT_EQ(c.YCalOffset, -300);
    EXPECT_EQ(c.DDelta, 6525);
    EXPECT_EQ(c.DSensor, 5990);
    EXPECT_EQ(c.Gain, 236);
    // The gain byte is kept whole and in two halves, the upper one still in its place: EC gives 0C
    // = 12 and E0 = 224. The label multiplies the plain nibbles, 14 x 12 = 168.
    EXPECT_EQ(c.GainLow, 12);
    EXPECT_EQ(c.GainHigh, 224);
    EXPECT_EQ(c.Timeout, 250);
    EXPECT_EQ(link->lblActReply2, QStringLiteral("CFG_DATA_ID"));
    EXPECT_EQ(link->lblGainCalc, QStringLiteral("14 x 12 = 168  ( 236 ) "));
    EXPECT_EQ(link->lblVDSensor, QStringLiteral("5990"));
}

TEST_F(Antworten, UploadDataIdGoldenBytes)
{
    // -1 marks an upload as requested; the reply has to set it back to 0.
    link->UploadButton = -1;
    dekodieren("55 05 1b 53 fa 14 03 19 7d 17 66 fc 4d 00 0c 00 00 00 00 0c 03 01 90 0f cc aa");
    const auto& c = link->CfgData;
    EXPECT_EQ(c.Gain, 0x53);
    EXPECT_EQ(c.GainLow, 3);
    EXPECT_EQ(c.GainHigh, 80);
    EXPECT_EQ(c.Timeout, 250);
    EXPECT_EQ(c.ThPlus, 20);
    EXPECT_EQ(c.ThMinus, 3);
    EXPECT_EQ(c.DDelta, 6525);
    EXPECT_EQ(c.DSensor, 5990);
    EXPECT_EQ(c.XCalOffset, -947);
    EXPECT_EQ(c.YCalOffset, 12);
    // The same two bytes are read twice: 0C 03 as one word is XSilOffset, and separately 0C = 12
    // gives version 1.2 and 03 gives S3.
    EXPECT_EQ(c.XSilOffset, 0x0C03);
    EXPECT_EQ(c.YSilOffset, 400);
    EXPECT_EQ(link->lblVSystem, QStringLiteral("V 1.2-S3"));
    EXPECT_EQ(link->lblActReply2, QStringLiteral("UPLOAD_DATA_ID"));
    EXPECT_EQ(link->lblVThMinus, QStringLiteral("3"));
    EXPECT_EQ(link->UploadButton, 0);
}

TEST_F(Antworten, UploadVersionAndSystemNumber)
{
    dekodieren(upload(0x00, 0x0B, 0));
    // The system number fits the low three bits of its byte: 0B gives 3 and FF gives 7, while
    // XSilOffset still takes the full byte.
    EXPECT_EQ(link->CfgData.XSilOffset, 11);
    EXPECT_EQ(link->lblVSystem, QStringLiteral("V 0.0-S3"));
    dekodieren(upload(123, 0xFF, 0));
    EXPECT_EQ(link->lblVSystem, QStringLiteral("V12.3-S7"));
    EXPECT_EQ(link->CfgData.XSilOffset, 123 * 256 + 255);
}

TEST_F(Antworten, SensorDistanceAboveSixteenBitsSignedKeepsTheField)
{
    link->CfgData.DSensor = 5990;
    link->CfgData.DDelta = 6525;
    // DDelta 0x8000, DSensor 0x9C40 (40000).
    dekodieren(ruxtest::einheitTelegramm(5, 25, hexBytes("00 00 00 00 80 00 9c 40 05 fa 00 00 00")));
    // Both distances exceed 32767, the limit of a signed 16-bit value, so the earlier ones stay.
    // The rest of the telegram still counts: the gain is taken over as 5.
    EXPECT_EQ(link->CfgData.DSensor, 5990);
    EXPECT_EQ(link->CfgData.DDelta, 6525);
    EXPECT_EQ(link->CfgData.Gain, 5);
}

TEST_F(Antworten, SensorLampsFollowTheUploadsSensorByte)
{
    rux::DiagnoseProtokollFenster& f = rux::DiagnoseFenster();
    const QColor gruen(0, 192, 0);
    const QColor text = f.palette().color(QPalette::WindowText);
    const int alle[] = {0, 1, 2, 3, 10, 11, 12, 13, 20, 21, 22, 23, 24, 25, 30, 31, 32};
    struct Fall {
        uint8_t byte;
        std::set<int> gruen;
    };
    // Each row names the shapes that must be green. Bits 0 to 2 light one sensor in all four
    // frames, bit 4 lights shapes 3, 13 and 23, and bits 5 and 6 light 24 and 25. 0x88 sets just
    // bits 3 and 7 and must leave everything dark.
    const Fall faelle[] = {
        // Sensors 1 to 3 of every frame; bit 3 is not shown, so sensor 4 stays dark.
        {0x0F, {0, 10, 20, 30, 1, 11, 21, 31, 2, 12, 22, 32}},
        {0x10, {3, 13, 23}},
        {0x20, {24}},
        {0x40, {25}},
        {0x88, {}},
        {0x77, {0, 10, 20, 30, 1, 11, 21, 31, 2, 12, 22, 32, 3, 13, 23, 24, 25}},
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(int(fall.byte));
        dekodieren(upload(12, 3, fall.byte));
        // Every shape is checked for every byte, so a lamp left green by the previous upload is
        // noticed.
        for (int s : alle) {
            auto* lampe = f.findChild<rux::SensorShape*>(QStringLiteral("shpSensor_") + QString::number(s));
            ASSERT_NE(lampe, nullptr) << s;
            EXPECT_EQ(lampe->fillColor(), fall.gruen.count(s) ? gruen : text) << "shape " << s;
        }
    }
}

TEST_F(Antworten, AcknowledgeBringsADoubleUnitBackToItsFirstUnit)
{
    struct Fall {
        uint8_t zeitSync;
        uint8_t doppel;
        uint8_t einheit;
        uint8_t erwartet;
    };
    // The return to the first unit, 2, happens with DoppelRadero set and ZeitSync clear, even from
    // 4, which is neither of the pair. With ZeitSync set or DoppelRadero clear, unit 3 stays
    // selected.
    const Fall faelle[] = {
        {0, 1, 3, 2}, {0, 1, 4, 2}, {0, 1, 2, 2}, {1, 1, 3, 3}, {0, 0, 3, 3},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(testing::Message() << int(f.zeitSync) << "/" << int(f.doppel) << "/" << int(f.einheit));
        auto& E = rux::LinienEinstellungen;
        E.ZeitSync = f.zeitSync;
        E.DoppelRadero = f.doppel;
        E.Zieladresse = f.einheit;
        link->CfgData.FirstAddress = 2;
        link->CfgData.SecondAddress = 3;
        link->EinheitWaehlen(f.einheit);
        // The acknowledge carries address 5 in all cases, so the result comes from the settings
        // and not from the sender.
        dekodieren("55 05 08 58 aa");
        EXPECT_EQ(link->lblActReply2, QStringLiteral("ACK_ID"));
        EXPECT_EQ(link->CfgData.UnitAddress, f.erwartet);
        EXPECT_EQ(link->LinkAddress, f.erwartet);
        EXPECT_EQ(link->lblVAddress, QString::number(f.erwartet));
        EXPECT_EQ(E.Zieladresse, f.erwartet);
    }
}

TEST_F(Antworten, SecondGenerationUploadGoldenBytes)
{
    // Values the telegram cannot produce by itself: splitting its gain byte 05 would put 5 into
    // GainLow instead of 9.
    link->CfgData.GainLow = 9;
    link->CfgData.GainHigh = 0x30;
    dekodieren("55 05 a2 05 fa 14 02 01 ff f6 13 aa");
    const auto& c = link->CfgData;
    EXPECT_EQ(c.Gain, 5);
    // This generation's gain byte is not split.
    EXPECT_EQ(c.GainLow, 9);
    EXPECT_EQ(c.Timeout, 250);
    EXPECT_EQ(c.ThPlus, 20);
    EXPECT_EQ(c.ThMinus, 2);
    EXPECT_EQ(c.ZaehlerTakt, 1);
    EXPECT_EQ(rux::ZaehlerTakt, 1);
    EXPECT_EQ(c.Temperatur, -5);
    EXPECT_EQ(link->lblActReply2, QStringLiteral("UPLOAD_ID_PII"));

    // The counter-clock code reaches the solver.
    dekodieren(ruxtest::einheitTelegramm(5, 162, hexBytes("05 fa 14 02 00 00 28")));
    // SetUp and the first telegram both leave the clock code at 1, so this 0 is what shows that
    // the byte reaches the global value too.
    EXPECT_EQ(link->CfgData.ZaehlerTakt, 0);
    EXPECT_EQ(rux::ZaehlerTakt, 0);
}

TEST_F(Antworten, SecondGenerationUploadTemperature)
{
    struct Fall {
        int vorzeichen, wert;
        int16_t grad;
    };
    // Sign byte and value count half degrees: 255 and 246 give (246 - 256) / 2 = -5. Halves round
    // to the even number, so 41 gives 20 and 45 gives 22, but 47 gives 24. Sign byte 1 yields 20
    // and not 256 / 2 = 128.
    const Fall faelle[] = {
        {255, 246, -5}, {0, 41, 20}, {0, 45, 22}, {0, 47, 24}, {1, 0, 20}, {0, 0, 0}, {255, 200, -28},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(testing::Message() << f.vorzeichen << ", " << f.wert);
        QByteArray d = hexBytes("05 fa 14 02 01");
        d.append(char(f.vorzeichen));
        d.append(char(f.wert));
        dekodieren(ruxtest::einheitTelegramm(5, 162, d));
        EXPECT_EQ(link->CfgData.Temperatur, f.grad);
        EXPECT_EQ(rux::TemperaturAusBytes(f.vorzeichen, f.wert), f.grad);
    }
}

TEST_F(Antworten, SecondGenerationAcknowledgeOnlyShowsItsName)
{
    // A double unit on its second address. Unlike the first generation's acknowledge, this one
    // must not switch it back to the first unit.
    link->EinheitWaehlen(3);
    rux::LinienEinstellungen.DoppelRadero = 1;
    link->CfgData.FirstAddress = 2;
    link->CfgData.SecondAddress = 3;
    dekodieren("55 05 a1 f1 aa");
    EXPECT_EQ(link->lblActReply2, QStringLiteral("ACK_ID_PII"));
    EXPECT_EQ(link->CfgData.UnitAddress, 3);
}

TEST_F(Antworten, RepliesThroughTheReceiver)
{
    // The simulator's upload of a first-generation unit and its acknowledge, as bytes on
    // the line.
    laden();
    port->feed(hexBytes("55 05 1b 53 fa 14 03 19 7d 17 66 fc 4d 00 0c 00 00 00 00 0c 03 01 90 0f cc aa"
                        " 55 05 08 58 aa"));
    // Both telegrams lie in the buffer, and one call has to work through them in order: the sensor
    // distance comes from the upload, and the label shows the acknowledge that followed it.
    link->HandleReception();
    EXPECT_EQ(link->CfgData.DSensor, 5990);
    EXPECT_EQ(link->lblActReply2, QStringLiteral("ACK_ID"));
    link->Entladen();
}

} // namespace
