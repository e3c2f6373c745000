// Target device object, its data and settings: defaults, device type, selection, bus
// assignment, position in twips, icon state, heat level, labels and conversion errors.
#include "config/Layout.h"
#include "support/Zuruecksetzen.h"
#include "targetbus/clsTargetObject.h"

#include <QLabel>
#include <QWidget>
#include <gtest/gtest.h>

#include <ostream>

#include <functional>

namespace {

using rux::clsTargetObject;
namespace uw = rux::umwandlung;

// The reset helper runs before and after each test because tests here write process-wide values
// such as rux::TwipsProPixelX. A test that relies on a global value should still set it itself, as
// the conversion test does.
class TargetObjectTest : public ::testing::Test {
protected:
    void SetUp() override { ruxtest::AllesZuruecksetzen(); }
    void TearDown() override { ruxtest::AllesZuruecksetzen(); }
};

// Pins the state a unit has right after Create, whose arguments are the index and the device ID. A
// changed default has to be changed here as well, on purpose.
TEST_F(TargetObjectTest, CreateSetsTheDefaults)
{
    clsTargetObject t;
    t.Create(2, 1);
    EXPECT_EQ(t.Index(), 2);
    EXPECT_EQ(t.DevID(), 1);
    EXPECT_EQ(t.DevType(), QStringLiteral("ZORM"));
    EXPECT_EQ(t.Tag(), QStringLiteral("TargetObject"));
    EXPECT_TRUE(t.Enabled());
    EXPECT_TRUE(t.Visible());
    // The flags are joined with ||, so a single set flag fails the line without telling which one
    // it was.
    EXPECT_FALSE(t.DeleteFlag() || t.LockFlag() || t.SimulationFlag() || t.SelectFlag() || t.ComCfgFlag());
    EXPECT_EQ(t.SupplyType(), 1);
    // A bitwise OR is 0 only if every operand is 0, so one line checks five numbers, negative ones
    // included.
    EXPECT_EQ(t.ComIndex() | t.ComAddr() | t.ComControl() | t.RadioChannel() | t.ComPortNum(), 0);
    EXPECT_TRUE(t.Name().isEmpty() && t.KeyCode().isEmpty());
    EXPECT_EQ(t.IconFlags(), 0);
    EXPECT_EQ(t.IconID(), 0);
    EXPECT_FALSE(t.PopupAutoFlag() || t.ZuzodFlag() || t.ThermalFlag() || t.LightFlag() || t.EfsAutoFlag()
                 || t.HitSimFlag());
    EXPECT_EQ(t.UpTime(), 0);
    EXPECT_EQ(t.DownTime(), 0);
    EXPECT_EQ(t.HitNumber(), 0);
    EXPECT_EQ(t.Sensitivity(), 7);
    EXPECT_EQ(t.Brightness(), 1);
    EXPECT_EQ(t.LampMode(), 0);
    EXPECT_EQ(t.SwivelMode(), 0);
    EXPECT_EQ(t.Temperature(), 4);
    // Agrees with the default temperature of 4, which still lies in the first heat step.
    EXPECT_EQ(t.HeatLevel(), 1.0);
    EXPECT_EQ(t.HeatingTime(), 60);
    EXPECT_EQ(t.EfsDelay(), 1);
    EXPECT_EQ(t.FlashNumber(), 1);
    EXPECT_EQ(t.Weapon(), 1);
    EXPECT_EQ(t.Silhouette(), 0);
    EXPECT_EQ(t.Gain(), 9);
    EXPECT_EQ(t.Threshold(), 45);
    EXPECT_EQ(t.Timeout(), 100);
    EXPECT_EQ(t.XOffset(), 0);
    EXPECT_EQ(t.YOffset(), 0);
    EXPECT_EQ(t.PointsPerHit(), 0);
    EXPECT_EQ(t.PointsPerKill(), 0);
    EXPECT_EQ(t.NumberOfRounds(), 1);
    EXPECT_EQ(t.Distance(), 1000.0);
    // The bookkeeping starts empty.
    EXPECT_EQ(t.PopupState() | t.ThermalState() | t.Kills() | t.KillsFriend() | t.BatteryState() | t.ComLevel()
                  | t.ComState() | t.ComFlags() | t.CmdFlags() | t.ComErrCnt(),
              0);
    EXPECT_EQ(t.Hits() | t.HitsFriend() | t.TotalHits() | t.TotalHitsFriend() | t.Points() | t.ExposureCount()
                  | t.Errors() | t.TimeUntilHit(),
              0);
    EXPECT_TRUE(t.TimeToKillList().isEmpty());

    // Device ID 4 has no type name. Create accepts it all the same, keeps the ID and leaves the
    // name empty.
    clsTargetObject fremd;
    fremd.Create(3, 4);
    EXPECT_EQ(fremd.DevID(), 4);
    EXPECT_TRUE(fremd.DevType().isEmpty());
}

// Loading the defaults resets settings but not what identifies the unit. The weapon name is kept,
// while the silhouette name is cleared.
TEST_F(TargetObjectTest, LoadDefaultSettingsKeepsTheWeaponName)
{
    clsTargetObject t;
    t.Create(1, 1);
    t.setWeaponName(QStringLiteral("LG"));
    t.setSilhouetteName(QStringLiteral("Fuchs"));
    // Gain and ZuzodFlag get values other than their defaults of 9 and false, otherwise a reset
    // that did nothing would pass.
    t.setGain(3);
    t.setZuzodFlag(true);
    t.setName(QStringLiteral("T1"));
    t.LoadDefaultSettings();
    EXPECT_EQ(t.WeaponName(), QStringLiteral("LG"));
    EXPECT_TRUE(t.SilhouetteName().isEmpty());
    EXPECT_EQ(t.Gain(), 9);
    EXPECT_FALSE(t.ZuzodFlag());
    EXPECT_EQ(t.Name(), QStringLiteral("T1"));
}

// One write to a unit created with device ID startTyp, and the ID and name expected afterwards.
// The callable returns the setter's error code, where 0 means accepted.
struct TypFall {
    const char* name;
    int startTyp;
    std::function<int(clsTargetObject&)> schreiben;
    int devID;
    const char* devType;
};

// GoogleTest finds this overload by argument-dependent lookup, so it has to stay in the namespace
// of its type. Without it a failing case would be printed as raw bytes.
void PrintTo(const TypFall& f, std::ostream* os)
{
    *os << f.name;
}

class Geraetetyp : public ::testing::TestWithParam<TypFall> {};

// Writing the ID or the name updates the other one only if the value is in the known pairing.
// Otherwise the write is still accepted and the other one keeps its old value.
TEST_P(Geraetetyp, IdAndNameFollowEachOtherForKnownTypes)
{
    const TypFall& f = GetParam();
    clsTargetObject t;
    t.Create(1, static_cast<uint8_t>(f.startTyp));
    ASSERT_EQ(f.schreiben(t), 0);
    EXPECT_EQ(t.DevID(), f.devID);
    EXPECT_EQ(t.DevType(), QString::fromLatin1(f.devType));
}

// DWT moves the ID from 1 to 2 and GZV moves it from 4 to 3. The match is case-sensitive: dwt is
// stored as written, but the ID stays 1. ID 7 has no name, so ZORM from the start ID 1 remains.
// The suffixes returned by the last lambda must be unique and made of letters, digits or
// underscores.
INSTANTIATE_TEST_SUITE_P(
    TargetObject, Geraetetyp,
    ::testing::Values(
        TypFall{"TypeNameDWT", 1, [](clsTargetObject& t) { return t.setDevType(QStringLiteral("DWT")); }, 2, "DWT"},
        TypFall{"TypeNameLowerCase", 1, [](clsTargetObject& t) { return t.setDevType(QStringLiteral("dwt")); }, 1, "dwt"},
        TypFall{"TypeNameUnknown", 3, [](clsTargetObject& t) { return t.setDevType(QStringLiteral("XYZ")); }, 3, "XYZ"},
        TypFall{"TypeNameGZV", 4, [](clsTargetObject& t) { return t.setDevType(QStringLiteral("GZV")); }, 3, "GZV"},
        TypFall{"IdThree", 1, [](clsTargetObject& t) { return t.setDevID(3); }, 3, "GZV"},
        TypFall{"IdSeven", 1, [](clsTargetObject& t) { return t.setDevID(7); }, 7, "ZORM"},
        TypFall{"IdUnchanged", 4, [](clsTargetObject& t) { return t.setDevID(4); }, 4, ""}),
    [](const ::testing::TestParamInfo<TypFall>& i) { return std::string(i.param.name); });

// setSelectFlag returns 0 even when it refuses the selection, so a caller has to read SelectFlag
// to learn the outcome.
TEST_F(TargetObjectTest, SelectionNeedsAVisibleUndeletedUnit)
{
    clsTargetObject t;
    t.Create(1, 1);
    ASSERT_EQ(t.setSelectFlag(true), 0);
    EXPECT_TRUE(t.SelectFlag());
    // Unloading drops a selection that was already made; the caller need not clear it first.
    t.ObjUnload();
    EXPECT_FALSE(t.SelectFlag());
    t.setVisible(false);
    ASSERT_EQ(t.setSelectFlag(true), 0);
    EXPECT_FALSE(t.SelectFlag());
    t.setVisible(true);
    // Selects again first, so that the check after Delete shows a selection being removed and not
    // one that was never there.
    t.setSelectFlag(true);
    t.Delete();
    EXPECT_TRUE(t.DeleteFlag());
    EXPECT_FALSE(t.Visible());
    EXPECT_FALSE(t.SelectFlag());
    // Asking for visibility again does not make a deleted unit selectable: the next selection is
    // refused too.
    t.setVisible(true);
    ASSERT_EQ(t.setSelectFlag(true), 0);
    EXPECT_FALSE(t.SelectFlag());
}

// A value other than 0 assigns the unit only if both bus index and address are set, and 0 takes
// the assignment away. The setter returns 0 in each case, so only ComCfgFlag shows whether the
// assignment took place.
TEST_F(TargetObjectTest, ComControlAssignsOnlyAUnitWithBusAndAddress)
{
    clsTargetObject t;
    t.Create(1, 1);
    ASSERT_EQ(t.setComControl(1), 0);
    EXPECT_FALSE(t.ComCfgFlag());  // no bus, no address yet
    t.setComIndex(1);
    ASSERT_EQ(t.setComControl(2), 0);
    EXPECT_FALSE(t.ComCfgFlag());  // address still 0
    t.setComAddr(5);
    ASSERT_EQ(t.setComControl(1), 0);
    EXPECT_TRUE(t.ComCfgFlag());
    ASSERT_EQ(t.setComControl(0), 0);
    EXPECT_FALSE(t.ComCfgFlag());
    // Assigned directly, as the host does, and kept by a value other than 0.
    t.setComCfgFlag(true);
    // With address 0 the next write could not set the flag by itself, as shown above. That it is
    // still true proves that a nonzero value leaves an existing assignment alone.
    t.setComAddr(0);
    ASSERT_EQ(t.setComControl(3), 0);
    EXPECT_TRUE(t.ComCfgFlag());
}

// The callable writes twips, while the four expected values are pixels. One scale serves both
// axes, and typ is the device ID passed to Create, which decides whether corner and reference
// point are coupled.
struct PositionsFall {
    const char* name;
    int typ;
    int twipsProPixel;
    std::function<void(clsTargetObject&)> schreiben;
    int32_t xPos, yPos, left, top;
};

void PrintTo(const PositionsFall& f, std::ostream* os)
{
    *os << f.name;
}

// Needs its own fixture because a parameterized test derives from TestWithParam. The reset on both
// sides matters here since each case overwrites the global twips scale.
class Position : public ::testing::TestWithParam<PositionsFall> {
protected:
    void SetUp() override { ruxtest::AllesZuruecksetzen(); }
    void TearDown() override { ruxtest::AllesZuruecksetzen(); }
};

TEST_P(Position, TwipsBecomePixelsAndTheCornerFollowsTheReferencePoint)
{
    const PositionsFall& f = GetParam();
    // The scale has to be in place before the first write, because the setters take twips and the
    // getters answer in pixels.
    rux::TwipsProPixelX = f.twipsProPixel;
    rux::TwipsProPixelY = f.twipsProPixel;
    clsTargetObject t;
    t.Create(1, static_cast<uint8_t>(f.typ));
    // The size comes before the position because the corner is worked out from it. With 40 by 60
    // pixels the reference point lies 20 pixels right of the left edge, half the width, and 45
    // below the top, three quarters of the height.
    ASSERT_EQ(t.setWidth(40 * f.twipsProPixel), 0);
    ASSERT_EQ(t.setHeight(60 * f.twipsProPixel), 0);
    EXPECT_EQ(t.Width(), 40);
    EXPECT_EQ(t.Height(), 60);
    f.schreiben(t);
    EXPECT_EQ(t.XPos(), f.xPos);
    EXPECT_EQ(t.YPos(), f.yPos);
    EXPECT_EQ(t.Left(), f.left);
    EXPECT_EQ(t.Top(), f.top);
}

// For type 1, 1500 twips / 15 = 100 pixels, and 100 - 20 gives Left 80. For type 2, 3000 / 15 =
// 200, and 200 - 45 gives Top 155. It works backwards too: Left 300 / 15 = 20 puts XPos at 40, and
// Top 150 / 15 = 10 puts YPos at 55. For type 3 a write changes only its own value and the partner
// stays 0.
INSTANTIATE_TEST_SUITE_P(
    TargetObject, Position,
    ::testing::Values(
        PositionsFall{"XPosMovesLeftType1", 1, 15, [](clsTargetObject& t) { t.setXPos(1500); }, 100, 0, 80, 0},
        PositionsFall{"XPosAloneType3", 3, 15, [](clsTargetObject& t) { t.setXPos(1500); }, 100, 0, 0, 0},
        PositionsFall{"YPosMovesTopType2", 2, 15, [](clsTargetObject& t) { t.setYPos(3000); }, 0, 200, 0, 155},
        PositionsFall{"LeftMovesXPos", 1, 15, [](clsTargetObject& t) { t.setLeft(300); }, 40, 0, 20, 0},
        PositionsFall{"TopMovesYPos", 1, 15, [](clsTargetObject& t) { t.setTop(150); }, 0, 55, 0, 10},
        // 22.5 and 23.5 pixels: halves to the even neighbour.
        PositionsFall{"HalfPixelDown", 3, 15, [](clsTargetObject& t) { t.setXPos(337.5); }, 22, 0, 0, 0},
        PositionsFall{"HalfPixelUp", 3, 15, [](clsTargetObject& t) { t.setLeft(352.5); }, 0, 0, 24, 0},
        PositionsFall{"TwelveTwipsPerPixel", 1, 12, [](clsTargetObject& t) { t.setXPos(1200); }, 100, 0, 80, 0}),
    [](const ::testing::TestParamInfo<PositionsFall>& i) { return std::string(i.param.name); });

// IconID copies the flags as long as no state icon is set. The cases use 12 as an ID that flags
// may replace and 65 as one that they may not.
TEST_F(TargetObjectTest, IconIdFollowsTheFlagsUntilAStateIcon)
{
    clsTargetObject t;
    t.Create(1, 1);
    ASSERT_EQ(t.setIconFlags(5), 0);
    EXPECT_EQ(t.IconID(), 5);
    ASSERT_EQ(t.setIconID(65), 0);
    ASSERT_EQ(t.setIconFlags(3), 0);
    EXPECT_EQ(t.IconFlags(), 3);
    EXPECT_EQ(t.IconID(), 65);  // the state icon stays
    // Writing 0 does not store 0. It goes back to the current flags, here the 3 that was written
    // while icon 65 held its place.
    ASSERT_EQ(t.setIconID(0), 0);
    EXPECT_EQ(t.IconID(), 3);
    // 12 is taken over as given but does not hold like 65: the next flag write replaces it with 1.
    ASSERT_EQ(t.setIconID(12), 0);
    EXPECT_EQ(t.IconID(), 12);
    ASSERT_EQ(t.setIconFlags(1), 0);
    EXPECT_EQ(t.IconID(), 1);
}

// The level rises by one for every five degrees: temperature / 5 without remainder, plus 1. So 4
// gives 0 + 1 = 1, 5 gives 1 + 1 = 2, and 255 gives 51 + 1 = 52.
TEST_F(TargetObjectTest, HeatLevelFollowsTheTemperature)
{
    // The pairs sit on both sides of the steps at 5 and 10, plus the two ends 0 and 255.
    const std::pair<int, double> faelle[] = {{0, 1}, {4, 1}, {5, 2}, {9, 2}, {10, 3}, {255, 52}};
    clsTargetObject t;
    t.Create(1, 1);
    for (const auto& [temperatur, stufe] : faelle) {
        ASSERT_EQ(t.setTemperature(temperatur), 0);
        EXPECT_EQ(t.HeatLevel(), stufe) << temperatur;
    }
}

TEST_F(TargetObjectTest, NameShowsInTheNameLabelUnlessItIsHidden)
{
    // With the parent never shown, isVisible() is false for the label from the start. The
    // connection still counts as present, so it must depend on the label's own hidden state.
    QWidget fenster;  // the host window is loaded hidden
    auto* name = new QLabel(&fenster);
    clsTargetObject t;
    t.Create(1, 1);
    EXPECT_FALSE(t.IsConnectedToTgtLabel());
    t.setTgtLabel(name);
    EXPECT_TRUE(t.IsConnectedToTgtLabel());
    ASSERT_EQ(t.setName(QStringLiteral("T1")), 0);
    EXPECT_EQ(name->text(), QStringLiteral("T1"));
    // From here on a new name is stored in the object, but the label keeps the last text it was
    // given.
    name->hide();
    EXPECT_FALSE(t.IsConnectedToTgtLabel());
    ASSERT_EQ(t.setName(QStringLiteral("T9")), 0);
    EXPECT_EQ(t.Name(), QStringLiteral("T9"));
    EXPECT_EQ(name->text(), QStringLiteral("T1"));
    // The label goes away without the object being told. The object has to notice this by itself,
    // and the next setName must succeed without touching the freed widget.
    delete name;
    EXPECT_FALSE(t.IsConnectedToTgtLabel());
    ASSERT_EQ(t.setName(QStringLiteral("T2")), 0);
}

// One setter and getter pair with the limits of its range, in the unit the setter takes. All
// getters are read as double so that one table can hold different integer types.
struct UmwandlungsFall {
    const char* name;
    std::function<int(clsTargetObject&, const QVariant&)> setzen;
    std::function<double(const clsTargetObject&)> lesen;
    double min, max;
};

// A refused write returns an error code and leaves the old value in place; nothing is clamped or
// wrapped.
TEST_F(TargetObjectTest, WritesConvertAndRefuseWhatDoesNotFit)
{
    const UmwandlungsFall faelle[] = {
        {"Sensitivity", &clsTargetObject::setSensitivity, [](const clsTargetObject& t) { return t.Sensitivity(); }, 0, 255},
        {"UpTime", &clsTargetObject::setUpTime, [](const clsTargetObject& t) { return t.UpTime(); }, 0, 255},
        {"Gain", &clsTargetObject::setGain, [](const clsTargetObject& t) { return t.Gain(); }, 0, 255},
        {"ComAddr", &clsTargetObject::setComAddr, [](const clsTargetObject& t) { return t.ComAddr(); }, -32768, 32767},
        {"XOffset", &clsTargetObject::setXOffset, [](const clsTargetObject& t) { return t.XOffset(); }, -32768, 32767},
        {"ExposureCount", &clsTargetObject::setExposureCount, [](const clsTargetObject& t) { return t.ExposureCount(); }, -32768, 32767},
        {"ComFlags", &clsTargetObject::setComFlags, [](const clsTargetObject& t) { return t.ComFlags(); }, 0, 255},
        {"XPos", &clsTargetObject::setXPos, [](const clsTargetObject& t) { return t.XPos(); }, -2147483648.0 * 15, 2147483647.0 * 15},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.name);
        clsTargetObject t;
        t.Create(1, 3);
        rux::TwipsProPixelX = 15;
        // XPos is written in twips and read in pixels, so its inputs are scaled by 15: 6.5 pixels
        // are 97.5 twips. The other rows use the value as it is.
        const double s = std::string(f.name) == "XPos" ? 15 : 1;
        // 6.5 becomes 6 and 7.5 becomes 8, so halves go to the even neighbour. Truncation would
        // give 7 for the second, and rounding halves up would give 7 for the first. The second
        // value also arrives as text with spaces around it.
        ASSERT_EQ(f.setzen(t, 6.5 * s), 0);
        EXPECT_EQ(f.lesen(t), 6);
        ASSERT_EQ(f.setzen(t, QStringLiteral(" %1 ").arg(7.5 * s)), 0);
        EXPECT_EQ(f.lesen(t), 8);
        // One unit beyond either end is refused: 256 and -1 for a byte, 32768 and -32769 for a
        // 16-bit value.
        EXPECT_EQ(f.setzen(t, f.max + s), uw::Overflow);
        EXPECT_EQ(f.setzen(t, f.min - s), uw::Overflow);
        EXPECT_EQ(f.setzen(t, QStringLiteral("sieben")), uw::TypeMismatch);
        // Still the 8 from the last accepted write, after three refused ones.
        EXPECT_EQ(f.lesen(t), 8);
    }
    clsTargetObject t;
    t.Create(1, 1);
    // Distance keeps its fraction, unlike the integer fields above.
    EXPECT_EQ(t.setDistance(QStringLiteral("12.25")), 0);
    EXPECT_EQ(t.Distance(), 12.25);
    EXPECT_EQ(t.setLockFlag(QStringLiteral("vielleicht")), uw::TypeMismatch);
    EXPECT_FALSE(t.LockFlag());
    // A number written to a text field is converted to its digits and not refused.
    EXPECT_EQ(t.setName(42), 0);
    EXPECT_EQ(t.Name(), QStringLiteral("42"));
}

} // namespace
