// The printers' text rules: the number fields and the character conversion.
#include "platform/CodePage.h"
#include "platform/vb.h"
#include "print/DruckText.h"
#include "print/ZahlFormatieren.h"

#include <gtest/gtest.h>

using namespace rux;

namespace {

// Sets the decimal point for one test and restores the old separator. The two aliases below let
// one fixture serve two suites with separate names.
class PunktTrenner : public ::testing::Test {
protected:
    void SetUp() override
    {
        alt_ = vb::DecimalSeparator();
        vb::SetDecimalSeparator(QLatin1Char('.'));
    }
    void TearDown() override { vb::SetDecimalSeparator(alt_); }

private:
    QChar alt_;
};

using ZahlFormat = PunktTrenner;
using DruckText = PunktTrenner;

} // namespace

TEST_F(ZahlFormat, FieldsCutTheDecimalValueAndPadToWidthPlusOne)
{
    struct Fall {
        double wert;
        int breite, stellen;
        double teiler;
        const char* text;
    };
    // The value is divided by teiler, where 0 acts like 1, then cut downwards: 9.75 gives 9.7, but
    // -0.05 gives -0.1. The field is padded to breite + 1, so 5 with width 3 takes four
    // characters; longer text is kept whole. With stellen 0 the point remains, -1 writes the
    // number as it is, and 9 leaves the whole part only.
    const Fall faelle[] = {
        {5, 1, 0, 1, "5."},         {5, 3, -1, 1, "   5"},      {9.75, 2, 1, 1, "9.7"},
        {0.29, 4, 2, 1, " 0.29"},   {-0.05, 1, 1, 1, "-0.1"},   {1234.5, 1, 1, 1, "1,234.5"},
        {1234.5, 1, 3, 10, "123.450"}, {7.9, 0, 9, 1, "7"},     {7, 1, 1, 0, "7.0"},
        // the printers' column cases
        {1, 3, 0, 0, "  1."},       {10, 3, 0, 0, " 10."},      {-1234, 7, 2, 100, "  -12.34"},
        {9876, 3, 2, 100, "98.76"}, {123, 3, -1, 0, " 123"},    {123.5, 3, -1, 0, "123.5"},
        {9.87, 4, 9, 0, "    9"},   {-12.345, 7, 2, 0, "  -12.35"}, {12.349, 7, 2, 0, "   12.34"},
        {10.4, 4, 1, 0, " 10.4"},   {1234567, 9, 3, 0, "1,234,567.000"},
    };
    for (const Fall& f : faelle)
        EXPECT_EQ(ZahlFormatieren(f.wert, f.breite, f.stellen, f.teiler), QString::fromLatin1(f.text))
            << f.wert << " " << f.breite << " " << f.stellen << " " << f.teiler;
    // Every tenth of a Single cut to one decimal keeps its tenth.
    for (int z = 0; z <= 109; ++z) {
        // 0.7f is about 0.69999999 as a double, so cutting the binary value would give 0.6.
        const float wert = z / 10.0f;
        EXPECT_EQ(ZahlFormatieren(wert, 0, 1, 1), QString::number(z / 10) + "." + QString::number(z % 10)) << z;
    }
}

TEST_F(ZahlFormat, TheSystemDecimalSeparatorIsUsed)
{
    // The grouping mark changes along with the separator: 1234.5 becomes "1.234,5", not "1,234,5".
    vb::SetDecimalSeparator(QLatin1Char(','));
    EXPECT_EQ(ZahlFormatieren(9876.0, 3, 2, 100), QStringLiteral("98,76"));
    EXPECT_EQ(ZahlFormatieren(123.5, 3, -1, 0), QStringLiteral("123,5"));
    EXPECT_EQ(ZahlFormatieren(1234.5, 1, 1, 1), QStringLiteral("1.234,5"));
}

TEST_F(DruckText, ModesConvertTheirTableAndKeepTheRest)
{
    struct Fall {
        const char16_t* text;
        int modus;
        const char16_t* ergebnis;
    };
    // Mode 1 maps umlauts and leaves ß alone. Modes 2 and 3 map the nine letters "Rgkhjflim" to
    // symbol codes or to their position in that row, so "jm" gives "48". Case matters, as "r"
    // stays. Mode 5 changes nothing.
    const Fall faelle[] = {
        {u"", 1, u""}, {u"", 2, u""}, {u"", 3, u""}, {u"", 5, u""},
        {u"Müller", 1, u"M\u0081ller"},
        {u"ÄäÖöÜüß", 1, u"\u008E\u0084\u0099\u0094\u009A\u0081ß"},
        {u"Rgkhjflim", 1, u"Rgkhjflim"},
        {u"R", 2, u"\u00C5"}, {u"x", 2, u"x"},
        {u"Rgkhjflim", 2, u"\u00C5\u00B4\u00BF\u00C2\u00DA\u00C3\u00C0\u00C1\u00D9"},
        {u"jm", 3, u"48"}, {u"Rgkhjflim-", 3, u"012345678-"}, {u"r", 3, u"r"},
        {u"Müller R", 5, u"Müller R"}, {u"ü", 2, u"ü"}, {u"R", 1, u"R"},
    };
    for (const Fall& f : faelle)
        EXPECT_EQ(DruckTextWandeln(QString::fromUtf16(f.text), f.modus), QString::fromUtf16(f.ergebnis))
            << QString::fromUtf16(f.text).toStdString() << " mode " << f.modus;
}

TEST_F(DruckText, BytesCarryTableCodesAndTheCodePageForTheRest)
{
    // Characters outside the mode's table are encoded with this page, so ß becomes DF and é
    // becomes E9.
    platform::SetCodePage(QStringLiteral("windows-1252"));
    EXPECT_EQ(DruckBytes(QStringLiteral("Müller"), 1), QByteArray("M\x81ller"));
    // Table codes must bypass the code page: Ä becomes byte 8E, which windows-1252 itself uses for
    // Ž.
    EXPECT_EQ(DruckBytes(QStringLiteral("Äß é"), 1), QByteArray("\x8E\xDF \xE9"));
    // without conversion the umlaut is the code page's own byte
    EXPECT_EQ(DruckBytes(QStringLiteral("Müller"), 5), QByteArray("M\xFCller"));
    EXPECT_EQ(DruckBytes(QStringLiteral("R"), 2), QByteArray("\xC5"));
    EXPECT_EQ(DruckBytes(QStringLiteral("i"), 2), QByteArray("\xC1"));
    // A null string gives an empty byte array.
    EXPECT_EQ(DruckBytes(QString(), 1), QByteArray());
}
