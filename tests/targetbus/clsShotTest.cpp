// Shot object: stored types, conversions on setting, and the X/DblX, Y/DblY couplings.
#include "platform/vb.h"
#include "targetbus/clsShot.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>

namespace {

using rux::clsShot;

// Each test builds its own clsShot, passes values through setters that take a QVariant and return
// an error code, 0 for success, and then reads the typed getters back. The refused calls check the
// code and also the field, because a failed conversion to a whole number, a single or a truth
// value must leave the old value standing. setDblX and setDblY are the exception: they can report
// Overflow and still store their own value. The whole-number properties share one table and one
// loop, while the couplings and the text conversions have tests of their own.
TEST(clsShot, NewObjectIsEmptyAndCalcXYChangesNothing)
{
    clsShot s;
    s.CalcXY();
    EXPECT_EQ(s.Index(), 0);
    EXPECT_EQ(s.HitNumber(), 0);
    EXPECT_EQ(s.X(), 0.0f);
    EXPECT_EQ(s.Y(), 0.0f);
    EXPECT_EQ(s.XZuzod(), 0.0f);
    EXPECT_EQ(s.YZuzod(), 0.0f);
    EXPECT_EQ(s.Result(), 0);
    EXPECT_EQ(s.ShotTime(), 0);
    EXPECT_EQ(s.HitTime(), 0);
    EXPECT_TRUE(s.SystemTime().isEmpty());
    EXPECT_EQ(s.Error(), 0);
    EXPECT_EQ(s.Speed(), 0);
    EXPECT_EQ(s.Position(), 0);
    EXPECT_EQ(s.PositionID(), 0);
    EXPECT_EQ(s.TargetID(), 0);
    EXPECT_FALSE(s.EnableFlag());
    EXPECT_EQ(s.SerieIndex(), 0);
    // OR keeps any set bit, so the result is 0 exactly when all six values are 0.
    EXPECT_EQ(s.TAL() | s.TBL() | s.TCL() | s.TAR() | s.TBR() | s.TCR(), 0);
    EXPECT_EQ(s.DblX(), 0.0);
    EXPECT_EQ(s.DblY(), 0.0);
}

// One whole-number property: its setter, its getter and the range of its stored type.
struct GanzEigenschaft {
    const char* name;
    // A member function pointer fits here because std::function passes the first argument as the
    // object to call it on.
    std::function<int(clsShot&, const QVariant&)> setzen;
    // Reading as double gives the byte, 16-bit and 32-bit fields one common type, and double holds
    // all of their values exactly.
    std::function<double(const clsShot&)> lesen;
    // Held as double so that the test can form max + 0.5 or min - 1 without integer overflow.
    double min, max;
};

// Ties each setter to its getter and to the limits of the stored type. The ranges are 0 to 255,
// -32768 to 32767 and -2147483648 to 2147483647, and a new whole-number property needs a row here
// to be covered by the loop.
std::vector<GanzEigenschaft> ganzEigenschaften()
{
    // As a double, -L - 1 gives -2147483648 without leaving the range of int on the way.
    constexpr double L = 2147483647.0;
    constexpr double I = 32767.0;
    return {
        {"Index", &clsShot::setIndex, [](const clsShot& s) { return double(s.Index()); }, -L - 1, L},
        {"HitNumber", &clsShot::setHitNumber, [](const clsShot& s) { return double(s.HitNumber()); }, -I - 1, I},
        {"Result", &clsShot::setResult, [](const clsShot& s) { return double(s.Result()); }, 0, 255},
        {"ShotTime", &clsShot::setShotTime, [](const clsShot& s) { return double(s.ShotTime()); }, -L - 1, L},
        {"HitTime", &clsShot::setHitTime, [](const clsShot& s) { return double(s.HitTime()); }, -L - 1, L},
        {"Error", &clsShot::setError, [](const clsShot& s) { return double(s.Error()); }, 0, 255},
        {"Speed", &clsShot::setSpeed, [](const clsShot& s) { return double(s.Speed()); }, 0, 255},
        {"Position", &clsShot::setPosition, [](const clsShot& s) { return double(s.Position()); }, -I - 1, I},
        {"PositionID", &clsShot::setPositionID, [](const clsShot& s) { return double(s.PositionID()); }, 0, 255},
        {"TargetID", &clsShot::setTargetID, [](const clsShot& s) { return double(s.TargetID()); }, 0, 255},
        {"SerieIndex", &clsShot::setSerieIndex, [](const clsShot& s) { return double(s.SerieIndex()); }, -I - 1, I},
        {"TAL", &clsShot::setTAL, [](const clsShot& s) { return double(s.TAL()); }, -L - 1, L},
        {"TBL", &clsShot::setTBL, [](const clsShot& s) { return double(s.TBL()); }, -L - 1, L},
        {"TCL", &clsShot::setTCL, [](const clsShot& s) { return double(s.TCL()); }, -L - 1, L},
        {"TAR", &clsShot::setTAR, [](const clsShot& s) { return double(s.TAR()); }, -L - 1, L},
        {"TBR", &clsShot::setTBR, [](const clsShot& s) { return double(s.TBR()); }, -L - 1, L},
        {"TCR", &clsShot::setTCR, [](const clsShot& s) { return double(s.TCR()); }, -L - 1, L},
    };
}

TEST(clsShot, WholeNumberPropertiesRoundHalvesToEvenAndGuardTheirRange)
{
    for (const auto& e : ganzEigenschaften()) {
        SCOPED_TRACE(e.name);
        // A new object for each property keeps a value left by one row from hiding a fault in the
        // next.
        clsShot s;
        // Two ties are needed to pin the rule: 10.5 goes down to 10 and 11.5 goes up to 12, while
        // rounding halves upwards would give 11 for the first.
        ASSERT_EQ(e.setzen(s, 10.5), 0);
        EXPECT_EQ(e.lesen(s), 10);
        ASSERT_EQ(e.setzen(s, 11.5), 0);
        EXPECT_EQ(e.lesen(s), 12);
        ASSERT_EQ(e.setzen(s, 11.4999), 0);
        EXPECT_EQ(e.lesen(s), 11);
        // Blanks around a number in a text are ignored.
        ASSERT_EQ(e.setzen(s, QStringLiteral(" 42 ")), 0);
        EXPECT_EQ(e.lesen(s), 42);

        // The edges of the stored type, and half a step beyond them.
        ASSERT_EQ(e.setzen(s, e.max + 0.4), 0);
        EXPECT_EQ(e.lesen(s), e.max);
        // The range is checked after rounding: -0.4 becomes 0 for a byte field, and -32768.4
        // becomes -32768 for a 16-bit one.
        ASSERT_EQ(e.setzen(s, e.min - 0.4), 0);
        EXPECT_EQ(e.lesen(s), e.min);
        // The 7 is a marker for the failing calls that follow; it has to be set before them so
        // that an unwanted write shows up.
        ASSERT_EQ(e.setzen(s, 7), 0);
        // Every maximum is odd: half a step above rounds to the even neighbour beyond it.
        EXPECT_EQ(e.setzen(s, e.max + 0.5), clsShot::Overflow);
        // A whole step is needed here, because every minimum is even: -0.5 would round to 0 and
        // -32768.5 to -32768, and both would be accepted.
        EXPECT_EQ(e.setzen(s, e.min - 1), clsShot::Overflow);
        EXPECT_EQ(e.setzen(s, std::numeric_limits<double>::infinity()), clsShot::Overflow);
        EXPECT_EQ(e.setzen(s, QStringLiteral("zehn")), clsShot::TypeMismatch);
        // A list is no number, even when its single entry is a text that would convert.
        EXPECT_EQ(e.setzen(s, QVariant::fromValue(QStringList{"1"})), clsShot::TypeMismatch);
        EXPECT_EQ(e.lesen(s), 7); // failures leave the field as it was

        // Truth values: True is -1, False 0.
        ASSERT_EQ(e.setzen(s, false), 0);
        EXPECT_EQ(e.lesen(s), 0);
        // True converts to -1, which does not fit a field that starts at 0. Such a field reports
        // Overflow and keeps the 0 that False has just stored.
        EXPECT_EQ(e.setzen(s, true), e.min < 0 ? 0 : clsShot::Overflow);
        EXPECT_EQ(e.lesen(s), e.min < 0 ? -1 : 0);
    }
}

TEST(clsShot, WorkedConversions)
{
    clsShot s;
    EXPECT_EQ(s.setHitNumber(-10.5), 0);
    EXPECT_EQ(s.HitNumber(), -10);
    // 255.5 lies between 255 and 256 and goes to the even 256, one too many for a byte; 254.5 goes
    // to 254 and fits.
    EXPECT_EQ(s.setResult(255.5), clsShot::Overflow);
    EXPECT_EQ(s.Result(), 0);
    EXPECT_EQ(s.setResult(254.5), 0);
    EXPECT_EQ(s.Result(), 254);
    EXPECT_EQ(s.setHitTime(2147483647.4), 0);
    EXPECT_EQ(s.HitTime(), 2147483647);
    EXPECT_EQ(s.setHitTime(2147483647.5), clsShot::Overflow);
    EXPECT_EQ(s.HitTime(), 2147483647);
    EXPECT_EQ(s.setIndex(7), 0);
    // The key is the Index written as decimal text, so it follows setIndex.
    EXPECT_EQ(s.Schluessel(), QStringLiteral("7"));
}

// setX fills two fields from one value: X gets the nearest single, DblX the unrounded double. For
// 10.7 the single widens back to 10.699999809265137, so comparing X with 10.7 directly would fail.
TEST(clsShot, SettingXKeepsFullPrecisionInDblX)
{
    clsShot s;
    ASSERT_EQ(s.setX(10.7), 0);
    EXPECT_EQ(double(s.X()), 10.699999809265137);
    EXPECT_EQ(s.DblX(), 10.7);
    ASSERT_EQ(s.setY(1234.5678), 0);
    EXPECT_EQ(double(s.Y()), 1234.5677490234375);
    EXPECT_EQ(s.DblY(), 1234.5678);
    EXPECT_EQ(s.DblX(), 10.7); // the couplings stay apart

    // 1e39 is above the largest single, about 3.4e38. The conversion fails before either field is
    // written, so DblX still holds 10.7.
    EXPECT_EQ(s.setX(1e39), clsShot::Overflow);
    EXPECT_EQ(s.DblX(), 10.7);
    EXPECT_EQ(s.setY(QStringLiteral("nah")), clsShot::TypeMismatch);
    EXPECT_EQ(s.DblY(), 1234.5678);
}

struct DblFall {
    double wert;
    float x;
};

// This direction of the coupling differs from setX: DblX keeps the value as given, but X receives
// it rounded to a whole number, with halves going to the even neighbour.
TEST(clsShot, SettingDblXRoundsXToAWholeNumber)
{
    const DblFall faelle[] = {{150.5, 150}, {151.5, 152}, {-0.5, 0}, {-1.5, -2}, {2.4999, 2}};
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.wert);
        clsShot s;
        ASSERT_EQ(s.setDblX(f.wert), 0);
        EXPECT_EQ(s.X(), f.x);
        // A comparison treats -0.0 and 0.0 as equal, so the sign bit has to be checked separately.
        if (f.x == 0) {
            EXPECT_FALSE(std::signbit(s.X())); // -0.5 reads as a plain 0
        }
        EXPECT_EQ(s.DblX(), f.wert);
        ASSERT_EQ(s.setDblY(f.wert), 0);
        EXPECT_EQ(s.Y(), f.x);
        EXPECT_EQ(s.DblY(), f.wert);
    }
}

// DblX is stored although the call reports Overflow, because the limit applies to the whole number
// meant for X. A caller that sees the error must therefore expect DblX and X to disagree
// afterwards.
TEST(clsShot, DblXBeyondTheLongRangeIsStoredButXKeepsItsValue)
{
    clsShot s;
    ASSERT_EQ(s.setX(12), 0);
    EXPECT_EQ(s.setDblX(3000000000.0), clsShot::Overflow);
    EXPECT_EQ(s.DblX(), 3000000000.0);
    EXPECT_EQ(s.X(), 12.0f);
    ASSERT_EQ(s.setY(-5), 0);
    // This is one below the smallest 32-bit value, -2147483648, so DblY takes it and Y stays at
    // -5.
    EXPECT_EQ(s.setDblY(-2147483649.0), clsShot::Overflow);
    EXPECT_EQ(s.DblY(), -2147483649.0);
    EXPECT_EQ(s.Y(), -5.0f);
}

TEST(clsShot, TargetUnitPositionsAreSingles)
{
    clsShot s;
    ASSERT_EQ(s.setXZuzod(-32768), 0);
    // True arrives as -1 in a single as well, not as 1.
    ASSERT_EQ(s.setYZuzod(true), 0);
    EXPECT_EQ(s.XZuzod(), -32768.0f);
    EXPECT_EQ(s.YZuzod(), -1.0f);
    EXPECT_EQ(s.setXZuzod(-1e300), clsShot::Overflow);
    EXPECT_EQ(s.XZuzod(), -32768.0f);
    EXPECT_EQ(s.DblX(), 0.0); // no coupling here
}

TEST(clsShot, EnableFlagTakesNumbersAndTruthValues)
{
    clsShot s;
    ASSERT_EQ(s.setEnableFlag(5), 0);
    EXPECT_TRUE(s.EnableFlag());
    ASSERT_EQ(s.setEnableFlag(0.0), 0);
    EXPECT_FALSE(s.EnableFlag());
    ASSERT_EQ(s.setEnableFlag(true), 0);
    EXPECT_TRUE(s.EnableFlag());
    ASSERT_EQ(s.setEnableFlag(QStringLiteral("False")), 0);
    EXPECT_FALSE(s.EnableFlag());
    // Any value other than 0 counts as true. Rounding to a whole number first would turn -0.25
    // into 0 and the flag into false.
    ASSERT_EQ(s.setEnableFlag(-0.25), 0);
    EXPECT_TRUE(s.EnableFlag());
    EXPECT_EQ(s.setEnableFlag(QStringLiteral("ja")), clsShot::TypeMismatch);
    EXPECT_TRUE(s.EnableFlag());
}

TEST(clsShot, SystemTimeTakesTextAndNumbers)
{
    // The separator is not part of the shot object and outlasts it, so the old one is kept and put
    // back at the end for the tests that run later.
    const QChar sep = rux::vb::DecimalSeparator();
    rux::vb::SetDecimalSeparator(QLatin1Char(','));
    clsShot s;
    ASSERT_EQ(s.setSystemTime(QStringLiteral("12:34:56")), 0);
    EXPECT_EQ(s.SystemTime(), QStringLiteral("12:34:56"));
    ASSERT_EQ(s.setSystemTime(12.5), 0);
    // The number becomes text with the current separator, which is why the comma has to be set
    // before this step.
    EXPECT_EQ(s.SystemTime(), QStringLiteral("12,5"));
    ASSERT_EQ(s.setSystemTime(-7), 0);
    EXPECT_EQ(s.SystemTime(), QStringLiteral("-7"));
    // A text with the system's separator is a number for the numeric properties.
    ASSERT_EQ(s.setHitTime(QStringLiteral("3,5")), 0);
    EXPECT_EQ(s.HitTime(), 4);
    rux::vb::SetDecimalSeparator(sep);
}

} // namespace
