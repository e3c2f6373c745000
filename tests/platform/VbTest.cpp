/*
 * Checks the rux::vb number helpers against tables of inputs and expected results: parsing,
 * rounding, range-checked narrowing, text output, random numbers and the clock. Number texts
 * depend on one decimal separator shared by the whole process, so a test that relies on it holds a
 * SeparatorPin for its scope. Conversions that can fail return an empty optional, while Val
 * answers 0 for text without a leading number. Expected values are mostly compared exactly,
 * because the edge between two neighbouring results is what these tables fix.
 */
#include "platform/vb.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>

namespace vb = rux::vb;

namespace {

// Pins the process-wide decimal separator for one test and restores it afterwards.
class SeparatorPin {
public:
    // The old separator is read in the initializer list, before the body replaces it. Pins may
    // nest, since each one restores what it found.
    explicit SeparatorPin(QChar sep) : old_(vb::DecimalSeparator()) { vb::SetDecimalSeparator(sep); }
    ~SeparatorPin() { vb::SetDecimalSeparator(old_); }

private:
    QChar old_;
};

} // namespace

TEST(PlatformVb, ValTakesTheLeadingNumber)
{
    struct Case { const char* text; double expected; };
    // Leading blanks and tabs are skipped, and reading stops at the first character that cannot
    // continue the number: "1.2.3" gives 1.2 and "0x10" gives 0. An exponent counts only when
    // digits follow it, so "12E" and "12e+" both stay 12.
    const Case cases[] = {
        {"12.5", 12.5}, {"  -3.25abc", -3.25}, {"+7", 7}, {"\t42", 42}, {"1e3", 1000},
        {"1.5E-2", 0.015}, {"2E+2x", 200}, {"12E", 12}, {"12e+", 12}, {"12,5", 12},
        {".5", 0.5}, {"-.5", -0.5}, {"3.", 3}, {"007", 7}, {"abc", 0}, {"", 0},
        {"-", 0}, {".", 0}, {"0x10", 0}, {"1.2.3", 1.2}, {"999900", 999900},
    };
    for (const Case& c : cases)
        EXPECT_DOUBLE_EQ(vb::Val(QString::fromLatin1(c.text)), c.expected) << c.text;
    // Out-of-range exponents are no error: too large becomes infinity, too small becomes zero.
    EXPECT_TRUE(std::isinf(vb::Val("1e400")));
    EXPECT_EQ(vb::Val("1e-400"), 0.0);
}

TEST(PlatformVb, RoundsHalvesToEven)
{
    struct Case { double v; double expected; };
    // A tie goes to the even neighbour, so 2.5 gives 2 but 3.5 gives 4, while 2.5000001 is no tie
    // and gives 3. The 1e300 row would break if the rounding went through an integer type.
    const Case cases[] = {
        {0.5, 0}, {1.5, 2}, {2.5, 2}, {3.5, 4}, {-0.5, 0}, {-1.5, -2}, {-2.5, -2},
        {2.4999, 2}, {2.5000001, 3}, {-2.6, -3}, {7, 7}, {1e300, 1e300},
    };
    for (const Case& c : cases)
        EXPECT_EQ(vb::RoundHalfEven(c.v), c.expected) << c.v;
    // Int goes down and Fix goes towards zero, so they differ only for negative numbers with a
    // fraction.
    EXPECT_EQ(vb::Int(-2.5), -3);
    EXPECT_EQ(vb::Fix(-2.5), -2);
    EXPECT_EQ(vb::Int(2.5), 2);
    EXPECT_EQ(vb::Fix(2.5), 2);
}

TEST(PlatformVb, CheckedConversions)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // Rounding comes before the range check. -0.5 rounds to 0 and 255.4 to 255, which fit; 255.5
    // rounds to 256 and -0.6 to -1, which do not.
    EXPECT_EQ(vb::CByte(-0.5), std::optional<uint8_t>(0));
    EXPECT_EQ(vb::CByte(254.5), std::optional<uint8_t>(254));
    EXPECT_EQ(vb::CByte(255.4), std::optional<uint8_t>(255));
    EXPECT_FALSE(vb::CByte(255.5).has_value());
    EXPECT_FALSE(vb::CByte(-0.6).has_value());
    EXPECT_FALSE(vb::CByte(300).has_value());
    // NaN compares false with both bounds, so a test for "below minimum or above maximum" alone
    // would let it through.
    EXPECT_FALSE(vb::CByte(nan).has_value());

    // Half to even decides at both ends: 32766.5 drops to 32766, 32767.5 rises to 32768 and is
    // refused, and -32768.5 returns to -32768, which still fits.
    EXPECT_EQ(vb::CInt(32766.5), std::optional<int16_t>(32766));
    EXPECT_FALSE(vb::CInt(32767.5).has_value());
    EXPECT_EQ(vb::CInt(-32768.5), std::optional<int16_t>(-32768));
    EXPECT_FALSE(vb::CInt(-32769).has_value());
    EXPECT_FALSE(vb::CInt(1e10).has_value());
    EXPECT_FALSE(vb::CInt(std::numeric_limits<double>::infinity()).has_value());
    EXPECT_FALSE(vb::CInt(nan).has_value());

    EXPECT_EQ(vb::CLng(2147483647.0), std::optional<int32_t>(2147483647));
    EXPECT_FALSE(vb::CLng(2147483647.5).has_value());
    // The minimum is written as a subtraction because 2147483648 does not fit a 32-bit int
    // literal.
    EXPECT_EQ(vb::CLng(-2147483648.0), std::optional<int32_t>(-2147483647 - 1));
    EXPECT_FALSE(vb::CLng(-2147483649.0).has_value());
}

TEST(PlatformVb, RegionalNumbersConvertWholeOrNotAtAll)
{
    struct Fall {
        QChar trenner;
        const char* text;
        std::optional<double> wert;
    };
    // Unlike Val, CDbl needs the whole text to be one number with the current separator. Outer
    // blanks are allowed; the other separator, an inner blank, a trailing character, an unfinished
    // exponent or an overflow gives no value.
    const Fall faelle[] = {
        {',', "12,5", 12.5},      {',', " -0,25 ", -0.25}, {',', "7", 7.0},        {',', "1,5E2", 150.0},
        {',', "+3,", 3.0},        {',', ",5", 0.5},         {'.', "12.5", 12.5},    {',', "12.5", std::nullopt},
        {'.', "12,5", std::nullopt}, {',', "", std::nullopt}, {',', "  ", std::nullopt}, {',', "x", std::nullopt},
        {',', "1 2", std::nullopt}, {',', "1,2,3", std::nullopt}, {',', "5;", std::nullopt}, {',', "1E", std::nullopt},
        {',', "1E400", std::nullopt},
    };
    for (const Fall& f : faelle) {
        const SeparatorPin pin(f.trenner);
        EXPECT_EQ(vb::CDbl(QString::fromLatin1(f.text)), f.wert) << f.text << " with " << char(f.trenner.unicode());
    }
    // The pins of the loop ended with their iterations, so the Single cases need a comma of their
    // own.
    const SeparatorPin pin(',');
    EXPECT_EQ(vb::CSng(QStringLiteral("9,8")), 9.8f);
    EXPECT_EQ(vb::CSng(QStringLiteral("1E39")), std::nullopt);  // beyond a Single
}

TEST(PlatformVb, SingleTenthsPrintAsOneDecimal)
{
    for (QChar sep : {QChar('.'), QChar(',')}) {
        SeparatorPin pin(sep);
        for (int i = 0; i <= 109; ++i) {
            // Tenths are rarely exact in binary: 0.1f widened to double is about 0.10000000149.
            // The text must therefore come from the precision of a Single.
            const float v = float(i) / 10.0f;
            // Whole numbers carry no separator: 30 expects "3", 109 expects "10.9".
            const QString expected = i % 10 == 0 ? QString::number(i / 10)
                                                 : QString::number(i / 10) + sep + QString::number(i % 10);
            EXPECT_EQ(vb::CStr(v), expected) << i;
            EXPECT_EQ(vb::CStrPoint(v), QString(expected).replace(sep, QChar('.'))) << i;
        }
    }
}

TEST(PlatformVb, NumberTexts)
{
    SeparatorPin pin('.');
    struct FloatCase { float v; const char* expected; };
    // A Single shows at most seven significant digits. Negative zero loses its sign, and an
    // exponent is written with a sign and at least two digits.
    const FloatCase floats[] = {
        {12.5f, "12.5"}, {0.1f, "0.1"}, {1e7f, "10000000"}, {10.9f, "10.9"}, {-12.5f, "-12.5"},
        {0.0f, "0"}, {-0.0f, "0"}, {1.0f / 3.0f, "0.3333333"}, {123456.7f, "123456.7"},
        {2.0f / 3.0f, "0.6666667"}, {1e16f, "1E+16"}, {1e-6f, "1E-06"}, {0.00001f, "0.00001"},
    };
    for (const FloatCase& c : floats)
        EXPECT_EQ(vb::CStr(c.v), QString::fromLatin1(c.expected)) << c.expected;

    struct DoubleCase { double v; const char* expected; };
    // A Double shows at most 15 significant digits, which turns 0.1 + 0.2 into "0.3". A whole
    // number of 15 digits stays plain, while 1e15 needs 16 and switches to the exponent form.
    const DoubleCase doubles[] = {
        {65280, "65280"}, {16711680, "16711680"}, {0.1, "0.1"}, {0.1 + 0.2, "0.3"},
        {1.0 / 3.0, "0.333333333333333"}, {123456789012345.0, "123456789012345"},
        {1e15, "1E+15"}, {1.5e16, "1.5E+16"}, {1e-5, "0.00001"}, {1.25e-7, "1.25E-07"},
        {-2.5, "-2.5"}, {1034, "1034"}, {-0.0, "0"},
    };
    for (const DoubleCase& c : doubles)
        EXPECT_EQ(vb::CStr(c.v), QString::fromLatin1(c.expected)) << c.expected;

    // Each integer type must reach a numeric conversion: uint8_t must not print as a character,
    // and 4000000000 must not wrap to a negative int.
    EXPECT_EQ(vb::CStr(-5), QStringLiteral("-5"));
    EXPECT_EQ(vb::CStr(int64_t(250000)), QStringLiteral("250000"));
    EXPECT_EQ(vb::CStr(int16_t(-7)), QStringLiteral("-7"));
    EXPECT_EQ(vb::CStr(uint8_t(255)), QStringLiteral("255"));
    EXPECT_EQ(vb::CStr(qint64(-1)), QStringLiteral("-1"));
    EXPECT_EQ(vb::CStr(quint32(4000000000u)), QStringLiteral("4000000000"));
    EXPECT_EQ(vb::CStr(size_t(12)), QStringLiteral("12"));
}

TEST(PlatformVb, SeparatorIsProcessWide)
{
    SeparatorPin pin(',');
    EXPECT_EQ(vb::DecimalSeparator(), QChar(','));
    EXPECT_EQ(vb::CStr(12.5f), QStringLiteral("12,5"));
    EXPECT_EQ(vb::CStr(-12.5), QStringLiteral("-12,5"));
    EXPECT_EQ(vb::CStr(1.5e16), QStringLiteral("1,5E+16"));
    EXPECT_EQ(vb::CStrPoint(12.5f), QStringLiteral("12.5"));
    // Reading is not affected: Val takes a point only.
    EXPECT_EQ(vb::Val("12,5"), 12.0);
}

TEST(PlatformVb, RndIsRepeatableAfterSeedAndInRange)
{
    vb::Randomize(42);
    double first[5];
    for (double& v : first) {
        v = vb::Rnd();
        EXPECT_GE(v, 0.0);
        EXPECT_LT(v, 1.0);
    }
    vb::Randomize(42);
    // The same seed must replay the same sequence exactly, so no tolerance is used.
    for (double v : first)
        EXPECT_EQ(vb::Rnd(), v);
    vb::Randomize();
}

TEST(PlatformVb, TimerIsWithinTheDay)
{
    // A day has 86400 seconds; the upper bound is excluded because midnight counts as 0 of the
    // next day.
    const double t = vb::Timer();
    EXPECT_GE(t, 0.0);
    EXPECT_LT(t, 86400.0);
}

TEST(PlatformVb, StrPutsABlankBeforeANumberThatIsNotNegative)
{
    // The comma is pinned to show that Str writes a point regardless. Str also drops the zero
    // before the point, so 0.5 becomes " .5" and -0.25 becomes "-.25".
    SeparatorPin pin(QLatin1Char(','));
    EXPECT_EQ(vb::Str(1.0), QStringLiteral(" 1"));
    EXPECT_EQ(vb::Str(0.0), QStringLiteral(" 0"));
    EXPECT_EQ(vb::Str(-2.5), QStringLiteral("-2.5"));
    EXPECT_EQ(vb::Str(1234.5), QStringLiteral(" 1234.5"));
    EXPECT_EQ(vb::Str(96.3f), QStringLiteral(" 96.3"));
    EXPECT_EQ(vb::Str(0.5), QStringLiteral(" .5"));
    EXPECT_EQ(vb::Str(-0.25), QStringLiteral("-.25"));
}
