// The double target-unit panel offscreen: its captions by mode, the pictures, mirror colours
// and buttons each operation leaves (checked on the rendered window), the lock of a side,
// the friend box, and the commands that reach the target objects of the host window.
#include "support/Doppelscheibe.h"
#include "support/Elemente.h"
#include "support/Sprachtexte.h"
#include "support/Zielbus.h"
#include "support/Zuruecksetzen.h"

#include "config/Einstellungen.h"
#include "config/fenster/Fenster.h"
#include "devices/fenster/frmDZORM.h"
#include "panel/Anzeige.h"
#include "panel/fenster/AnzeigeFenster.h"
#include "config/Layout.h"
#include "target/Farbe.h"
#include "targetbus/fenster/frmComCtrl.h"
#include "targetbus/fenster/frmDemo.h"

#include <QCheckBox>
#include <QImage>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace {

using rux::Form;
using rux::frmDZORMFenster;
using rux::TgtCmd;

// Drives the global panel that z() returns and checks it in three ways: its widgets found by name,
// pixels of the rendered window, and commands read back with ruxtest::BusBefehl. The reset on both
// sides of a test keeps line settings, pulses and windows from reaching the next one. Tests that
// depend on a side's mode write it to LinienEinstellungen before their first call of z(), so the
// panel comes up with it.
class Doppelscheibe : public ::testing::Test {
protected:
    void SetUp() override { ruxtest::AllesZuruecksetzen(); }
    void TearDown() override { ruxtest::AllesZuruecksetzen(); }

    static frmDZORMFenster& z() { return rux::frmDZORM(); }
    // Finds a control of one side by its base name and side number, so "Auf" and 1 look for
    // "Auf1". Callers dereference the result without a check.
    template <class W>
    static W* element(const char* name, int i)
    {
        return ruxtest::Element<W>(&z(), QString::fromLatin1(name) + QString::number(i));
    }
    // The colour of the rendered window at a point given in twips.
    static QColor punkt(double x, double y)
    {
        // grab() paints the widget without it being on screen, so tests that never call show() can
        // read colours too. The window is painted anew for each call, so the colour shows its
        // present state.
        const QImage bild = z().grab().toImage();
        return bild.pixelColor(Form::Tw(x), Form::Tw(y));
    }
    // A reference point that no picture covers: the left one spans 240 to 1455 twips and the right
    // one 3600 to 4815, so x = 3000 lies between them, and y = 3300 lies below the foot at 2860.
    static QColor hintergrund() { return punkt(3000, 3300); }
};

// ---- captions -----------------------------------------------------------------------------------

struct TextFall {
    // Becomes part of the test name, so it may hold only letters, digits and underscores and must
    // differ from case to case.
    const char* name;
    // 0 stands for popup, 1 for friend-foe; other values belong to neither.
    uint8_t modus0, modus1;
    // Per side: Auf, Nieder, Feind shown, friend box shown.
    const char *auf0, *nieder0;
    // The two are opposites in the cases below: friend-foe mode shows the foe button, the other
    // modes show the friend box.
    bool feind0, freund0;
    const char *auf1, *nieder1;
    bool feind1, freund1;
};

// GoogleTest finds this through the namespace of TextFall and prints the name in failure messages
// instead of the raw bytes of the struct.
void PrintTo(const TextFall& f, std::ostream* os)
{
    *os << f.name;
}

class DoppelscheibeTexte : public Doppelscheibe, public testing::WithParamInterface<TextFall> {};

TEST_P(DoppelscheibeTexte, CaptionsAndVisibilityFollowEachSidesMode)
{
    const TextFall& f = GetParam();
    // Held in a named object until the end of the test, because the captions below are compared in
    // German.
    ruxtest::DeutscheSprache deutsch;
    rux::LinienEinstellungen.ZORM0Mode = f.modus0;
    rux::LinienEinstellungen.ZORM1Mode = f.modus1;
    // isVisible() is true only for a widget whose window is shown too, so without this line the
    // visibility checks for shown controls would fail.
    z().show();
    EXPECT_EQ(z().windowTitle(), QStringLiteral("dZORM-Handsteuerung"));
    EXPECT_EQ(element<QPushButton>("Auf", 0)->text(), QString::fromUtf8(f.auf0));
    EXPECT_EQ(element<QPushButton>("Nieder", 0)->text(), QString::fromUtf8(f.nieder0));
    EXPECT_EQ(element<QPushButton>("Feind", 0)->isVisible(), f.feind0);
    EXPECT_EQ(element<QCheckBox>("chkFreund", 0)->isVisible(), f.freund0);
    EXPECT_EQ(element<QPushButton>("Auf", 1)->text(), QString::fromUtf8(f.auf1));
    EXPECT_EQ(element<QPushButton>("Nieder", 1)->text(), QString::fromUtf8(f.nieder1));
    EXPECT_EQ(element<QPushButton>("Feind", 1)->isVisible(), f.feind1);
    EXPECT_EQ(element<QCheckBox>("chkFreund", 1)->isVisible(), f.freund1);
    EXPECT_EQ(z().findChild<QPushButton*>(QStringLiteral("Schliessen"))->text(), QStringLiteral("Schliessen"));
    // A side in friend-foe mode starts as if it were up as foe.
    EXPECT_EQ(element<QPushButton>("Auf", 0)->isEnabled(), f.modus0 != 1);
    EXPECT_EQ(element<QPushButton>("Auf", 1)->isEnabled(), f.modus1 != 1);
}

// The first two cases swap the modes between the sides, so a panel that applied one side's mode to
// both would fail: 0 and 1 expect "Auf" on the left and "Freund" on the right, 1 and 0 the
// reverse.
INSTANTIATE_TEST_SUITE_P(
    Faelle, DoppelscheibeTexte,
    testing::Values(TextFall{"popup_left_friendfoe_right", 0, 1, "Auf", "Nieder", false, true, "Freund", "Weg", true, false},
                    TextFall{"friendfoe_left_popup_right", 1, 0, "Freund", "Weg", true, false, "Auf", "Nieder", false, true},
                    // A mode that is neither keeps the design captions of that side.
                    TextFall{"other_mode_left_keeps_design", 2, 0, "Auf", "Nieder", false, true, "Auf", "Nieder", false, true}),
    [](const testing::TestParamInfo<TextFall>& i) { return std::string(i.param.name); });

// ---- operations ---------------------------------------------------------------------------------

enum class Op { Hoch, Runter, Freund, Feind, Weg };

// One operation on one side, with the state expected right after it.
struct OpFall {
    const char* name;
    // 0 is left, 1 is right; the bus counts units from 1, so side 0 is unit 1.
    int seite;
    Op op;
    Qt::CheckState freund;  // the friend box before the operation
    const char* bild;       // "up", "down" or "away"
    bool spiegelSichtbar;
    // Compared even when the mirror is hidden, since its colour number is kept regardless of
    // whether it is painted.
    uint32_t spiegel;
    // Whether each button is enabled afterwards, not whether it is visible.
    bool auf, nieder, feind;
    TgtCmd befehl;
};

void PrintTo(const OpFall& f, std::ostream* os)
{
    *os << f.name;
}

class DoppelscheibeOp : public Doppelscheibe, public testing::WithParamInterface<OpFall> {};

TEST_P(DoppelscheibeOp, PictureMirrorButtonsAndBusCommand)
{
    const OpFall& f = GetParam();
    const auto i = static_cast<int16_t>(f.seite);
    // The left edge of the side's picture in twips. The sides lie 3360 apart, which gives 240 and
    // 3600.
    const double links = 240 + 3360 * f.seite;
    z().show();
    // Set before the operation because ScheibeHoch takes the mirror colour from it. The case
    // foe_red_no_friend ticks the box and still expects red, so ScheibeFeind must not follow it.
    element<QCheckBox>("chkFreund", i)->setCheckState(f.freund);
    // The operations are called directly, so the choice by mode that the buttons make plays no
    // part here.
    switch (f.op) {
    case Op::Hoch: z().ScheibeHoch(i); break;
    case Op::Runter: z().ScheibeRunter(i); break;
    case Op::Freund: z().ScheibeFreund(i); break;
    case Op::Feind: z().ScheibeFeind(i); break;
    case Op::Weg: z().ScheibeWeg(i); break;
    }

    // The picture, on the rendered window: a raised target fills its place, a lowered one
    // only a strip at the foot, a turned-away one only a strip down the middle.
    const QColor leer = hintergrund();
    const auto bedeckt = [&](double x, double y) { return punkt(x, y) != leer; };
    // A std::string, so that the comparisons below compare text and not pointers.
    const std::string bild = f.bild;
    // 100 twips in from the left edge is covered only by the full width of 1215; the turned-away
    // strip begins at 527.5.
    EXPECT_EQ(bedeckt(links + 100, 2000), bild == "up") << "left part of the target";
    EXPECT_EQ(bedeckt(links + 607, 2000), bild != "down") << "middle of the target";
    // Height 2740 lies in all three shapes: the raised and the turned-away picture reach 260 +
    // 2500 = 2760, the lowered one covers 2700 to 2860.
    EXPECT_TRUE(bedeckt(links + 607, 2740)) << "foot of the target";
    const QWidget* scheibe = element<QWidget>("Scheibe", i);
    // The turned-away strip is centred in the full width: (1215 - 160) / 2 = 527.5.
    EXPECT_EQ(scheibe->geometry(), bild == "up"     ? Form::TwRect(links, 260, 1215, 2500)
                                   : bild == "down" ? Form::TwRect(links, 2700, 1215, 160)
                                                    : Form::TwRect(links + 527.5, 260, 160, 2500));

    // The mirror: its colour is what the zone scoring reads.
    EXPECT_EQ(z().Spiegel(i).FillColor, f.spiegel);
    EXPECT_EQ(z().Spiegel(i).Visible, f.spiegelSichtbar);
    const QColor mitte = punkt(480 + 3360 * f.seite + 367, 840 + 307);
    // The mask drops the alpha byte, so only red, green and blue are compared. In the hidden cases
    // the mirror's colour number is white, so a point that is not white shows that the mirror is
    // not painted.
    if (f.spiegelSichtbar)
        EXPECT_EQ(mitte.rgb() & 0xFFFFFF, rux::FarbeAusNummer(f.spiegel).rgb() & 0xFFFFFF);
    else
        EXPECT_NE(mitte, QColor(Qt::white));
    // The lamp is red while the side is locked.
    EXPECT_EQ(punkt(480 + 3360 * f.seite + 367, 3127), QColor(Qt::red));
    EXPECT_TRUE(z().ImpulsLaeuft(i));
    // 1 - i is the other side, whose pulse must not start.
    EXPECT_FALSE(z().ImpulsLaeuft(static_cast<int16_t>(1 - i)));

    EXPECT_EQ(element<QPushButton>("Auf", i)->isEnabled(), f.auf);
    EXPECT_EQ(element<QPushButton>("Nieder", i)->isEnabled(), f.nieder);
    EXPECT_EQ(element<QPushButton>("Feind", i)->isEnabled(), f.feind);

    // The command reaches the host's target object of unit i + 1, and only that one.
    EXPECT_TRUE(ruxtest::BusBefehl(f.befehl, i + 1));
    // i + 1 is the unit of this side and 2 - i the other one: side 0 gives 1 and 2, side 1 gives 2
    // and 1. All three commands are tried on both, so a second command sent along with the right
    // one would fail the test.
    for (TgtCmd k : {TgtCmd::Up, TgtCmd::UpFriend, TgtCmd::Down}) {
        EXPECT_FALSE(ruxtest::BusBefehl(k, 2 - i)) << "the other unit";
        if (k != f.befehl) {
            EXPECT_FALSE(ruxtest::BusBefehl(k, i + 1));
        }
    }
}

// Short names that keep each case on one line. They hold colour numbers as FillColor does, not
// QColor values.
constexpr uint32_t R = frmDZORMFenster::Rot, G = frmDZORMFenster::Gruen, W = frmDZORMFenster::Weiss,
                   S = frmDZORMFenster::Schwarz;

// With ScheibeHoch the friend box changes only the mirror: clear gives red, ticked green, greyed
// black, while the command stays Up. UpFriend comes from ScheibeFreund alone. Lowering and turning
// away send the same Down and differ in the picture.
INSTANTIATE_TEST_SUITE_P(
    Faelle, DoppelscheibeOp,
    testing::Values(OpFall{"up_friend_box_clear_red", 0, Op::Hoch, Qt::Unchecked, "up", true, R, true, true, true, TgtCmd::Up},
                    OpFall{"up_friend_box_ticked_green_raised_as_foe", 1, Op::Hoch, Qt::Checked, "up", true, G, true, true, true, TgtCmd::Up},
                    OpFall{"up_friend_box_greyed_black", 0, Op::Hoch, Qt::PartiallyChecked, "up", true, S, true, true, true, TgtCmd::Up},
                    OpFall{"down_white_hidden", 1, Op::Runter, Qt::Unchecked, "down", false, W, true, true, true, TgtCmd::Down},
                    OpFall{"friend_green_no_foe", 0, Op::Freund, Qt::Unchecked, "up", true, G, true, true, false, TgtCmd::UpFriend},
                    OpFall{"foe_red_no_friend", 1, Op::Feind, Qt::Checked, "up", true, R, false, true, true, TgtCmd::Up},
                    OpFall{"away_white_narrow_strip", 0, Op::Weg, Qt::Unchecked, "away", false, W, true, true, true, TgtCmd::Down}),
    [](const testing::TestParamInfo<OpFall>& i) { return std::string(i.param.name); });

// ---- lock, friend box, modes ----------------------------------------------------------------------

TEST_F(Doppelscheibe, LoadColoursLampsAndMirrorsRedAndLoadsTheHostHidden)
{
    z().show();
    for (int16_t i : {0, 1}) {
        EXPECT_EQ(z().Spiegel(i).FillColor, frmDZORMFenster::Rot);
        EXPECT_EQ(punkt(480 + 3360 * i + 367, 3127), QColor(Qt::red));
        // The lamps are red here without a running pulse, so a red lamp alone does not prove that
        // a side is locked.
        EXPECT_FALSE(z().ImpulsLaeuft(i));
    }
    // Loading the panel also loads both host windows and creates two target objects, one for each
    // side.
    ASSERT_TRUE(rux::Fenster::IsLoaded(QStringLiteral("frmDemo")));
    EXPECT_FALSE(rux::frmDemo().isVisible());
    EXPECT_TRUE(rux::Fenster::IsLoaded(QStringLiteral("frmComCtrl")));
    EXPECT_EQ(rux::TargetObjects.Count(), 2);
}

// The panel opens beside the results panel, moved inside the work area where that place
// would cut off its right edge.
TEST_F(Doppelscheibe, ThePanelOpensInsideTheWorkArea)
{
    struct Fall {
        const char* name;
        int breite, hoehe;
    };
    const Fall faelle[] = {{"1024 x 768", 1024, 768}, {"1280 x 1024", 1280, 1024}};
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        // Each pass starts from the reset state, so the second screen is not judged by a panel
        // that was placed for the first.
        ruxtest::AllesZuruecksetzen();
        rux::ArbeitsLinks = 0;
        rux::ArbeitsOben = 0;
        // The work area is held in twips at 15 to the pixel: 1024 x 768 becomes 15360 x 11520.
        rux::ArbeitsBreite = f.breite * 15;
        rux::ArbeitsHoehe = f.hoehe * 15;
        rux::TwipsProPixelX = 15;
        rux::TwipsProPixelY = 15;
        // The results panel at the right of the screen, a quarter of its width.
        rux::AnzeigeFensterLaden().move(f.breite * 3 / 4, 40);
        // The first use of the panel in this pass. The work area and the results panel are in
        // place by now, as the opening position depends on both.
        frmDZORMFenster& panel = z();
        const QRect a = Form::Arbeitsbereich();
        // QRect::right() is the last column inside, so 1 is added to get the edge: a width of 1024
        // from 0 gives 1023 + 1.
        EXPECT_LE(panel.x() + panel.width(), a.right() + 1);
        EXPECT_GE(panel.x(), a.left());
        EXPECT_LE(panel.y() + panel.height(), a.bottom() + 1);
    }
}

TEST_F(Doppelscheibe, ASideIsLockedAfterACommandAndTheOtherSideIsNot)
{
    z().ScheibeHoch(0);
    // Kept to show that the ignored command leaves the picture alone as well as the mirror and the
    // bus.
    const QRect oben = element<QWidget>("Scheibe", 0)->geometry();
    ASSERT_TRUE(ruxtest::BusBefehl(TgtCmd::Up, 1));

    // Within the lock the next command on that side is ignored whole.
    z().ScheibeRunter(0);
    EXPECT_EQ(element<QWidget>("Scheibe", 0)->geometry(), oben);
    EXPECT_EQ(z().Spiegel(0).FillColor, frmDZORMFenster::Rot);
    EXPECT_FALSE(ruxtest::BusBefehl(TgtCmd::Down, 1));

    // The other side is free.
    z().ScheibeRunter(1);
    EXPECT_TRUE(ruxtest::BusBefehl(TgtCmd::Down, 2));
    EXPECT_EQ(z().Spiegel(1).FillColor, frmDZORMFenster::Weiss);

    // The end of the pulse frees the side and turns its lamp green.
    z().ImpulsZeit_Timer(0);
    // The timer handler was called by hand, which spares the test the wait of ImpulsMs. Each side
    // has its own pulse, so side 1 stays locked.
    EXPECT_FALSE(z().ImpulsLaeuft(0));
    EXPECT_TRUE(z().ImpulsLaeuft(1));
    EXPECT_EQ(punkt(480 + 367, 3127), QColor(Qt::green));
    z().ScheibeRunter(0);
    EXPECT_TRUE(ruxtest::BusBefehl(TgtCmd::Down, 1));
    // Pins the length of the lock, as nothing else in this test depends on it.
    EXPECT_EQ(frmDZORMFenster::ImpulsMs, 700);
}

TEST_F(Doppelscheibe, FriendBoxColoursTheMirrorAtOnceEvenWhileLockedOrDown)
{
    z().show();
    QCheckBox* box = element<QCheckBox>("chkFreund", 1);
    // Leaves side 1 lowered, locked and with a white mirror, so the green after the click can come
    // only from the box.
    z().ScheibeRunter(1);
    box->click();
    EXPECT_EQ(z().Spiegel(1).FillColor, frmDZORMFenster::Gruen);
    box->click();
    EXPECT_EQ(z().Spiegel(1).FillColor, frmDZORMFenster::Rot);
    // Set directly because a click on this box moves only between ticked and clear. The red of the
    // last click stays, whereas ScheibeHoch with a greyed box turns the mirror black.
    box->setCheckState(Qt::PartiallyChecked);
    EXPECT_EQ(z().Spiegel(1).FillColor, frmDZORMFenster::Rot) << "greyed changes nothing";
    EXPECT_EQ(z().Spiegel(0).FillColor, frmDZORMFenster::Rot) << "the other side";
}

struct KnopfFall {
    const char* name;
    uint8_t modus;
    // The name without the side number; the test uses side 1.
    const char* knopf;
    // Must be "", "Up", "UpFriend" or "Down". Any other text would expect a pulse with no command
    // to match it.
    const char* wirkung;  // "" nothing, else the bus command's kind
};

void PrintTo(const KnopfFall& f, std::ostream* os)
{
    *os << f.name;
}

class DoppelscheibeKnopf : public Doppelscheibe, public testing::WithParamInterface<KnopfFall> {};

TEST_P(DoppelscheibeKnopf, ButtonsActByMode)
{
    const KnopfFall& f = GetParam();
    rux::LinienEinstellungen.ZORM1Mode = f.modus;
    z().show();
    QPushButton* k = element<QPushButton>(f.knopf, 1);
    // Clicked as the operator would, enabled and shown or not.
    k->setEnabled(true);
    // Mode 1 loads with Auf disabled, and a disabled button takes no click, so friendfoe_friend
    // would not reach its handler without the forced state. Feind is hidden in mode 0, and there
    // the handler itself has to do nothing.
    k->show();
    QTest::mouseClick(k, Qt::LeftButton);
    const std::string w = f.wirkung;
    // A pulse runs exactly when a command went out, so an ignored click must not lock the side.
    EXPECT_EQ(z().ImpulsLaeuft(1), !w.empty());
    EXPECT_EQ(ruxtest::BusBefehl(TgtCmd::Up, 2), w == "Up");
    EXPECT_EQ(ruxtest::BusBefehl(TgtCmd::UpFriend, 2), w == "UpFriend");
    EXPECT_EQ(ruxtest::BusBefehl(TgtCmd::Down, 2), w == "Down");
    EXPECT_FALSE(z().ImpulsLaeuft(0));
}

// The same button means different things by mode: Auf sends Up in mode 0, UpFriend in mode 1 and
// nothing in mode 2. In mode 1 the plain Up belongs to Feind.
INSTANTIATE_TEST_SUITE_P(
    Faelle, DoppelscheibeKnopf,
    testing::Values(KnopfFall{"popup_up", 0, "Auf", "Up"}, KnopfFall{"popup_down", 0, "Nieder", "Down"},
                    KnopfFall{"popup_foe_nothing", 0, "Feind", ""}, KnopfFall{"friendfoe_friend", 1, "Auf", "UpFriend"},
                    KnopfFall{"friendfoe_away", 1, "Nieder", "Down"}, KnopfFall{"friendfoe_foe", 1, "Feind", "Up"},
                    KnopfFall{"other_mode_up_nothing", 2, "Auf", ""}, KnopfFall{"other_mode_down_nothing", 2, "Nieder", ""},
                    KnopfFall{"other_mode_foe_nothing", 7, "Feind", ""}),
    [](const testing::TestParamInfo<KnopfFall>& i) { return std::string(i.param.name); });

TEST_F(Doppelscheibe, FriendFoeSideCannotSwitchFriendToFoeWithoutTurningAway)
{
    rux::LinienEinstellungen.ZORM0Mode = 1;
    EXPECT_FALSE(element<QPushButton>("Auf", 0)->isEnabled()) << "after load as if up as foe";
    z().ScheibeWeg(0);
    // Ends the lock by hand after each operation; otherwise the next one would be ignored and the
    // button states would not change.
    z().ImpulsZeit_Timer(0);
    EXPECT_TRUE(element<QPushButton>("Auf", 0)->isEnabled());
    z().ScheibeFreund(0);
    z().ImpulsZeit_Timer(0);
    // Up as friend blocks Feind, just as up as foe blocks Auf. ScheibeWeg between them is what
    // enables both again.
    EXPECT_FALSE(element<QPushButton>("Feind", 0)->isEnabled());
    z().ScheibeWeg(0);
    z().ImpulsZeit_Timer(0);
    EXPECT_TRUE(element<QPushButton>("Feind", 0)->isEnabled());
    EXPECT_TRUE(element<QPushButton>("Auf", 0)->isEnabled());
}

TEST_F(Doppelscheibe, CloseHidesUnloadTakesTheBusWindowsWithIt)
{
    z().show();
    QTest::mouseClick(z().findChild<QPushButton*>(QStringLiteral("Schliessen")), Qt::LeftButton);
    // Closing only hides the panel; the Unload that follows is what removes the host windows and
    // empties both object collections.
    EXPECT_STREQ(ruxtest::DzormZustand(), "h");
    rux::Fenster::Unload(QStringLiteral("frmDZORM"));
    EXPECT_FALSE(rux::Fenster::IsLoaded(QStringLiteral("frmDemo")));
    EXPECT_FALSE(rux::Fenster::IsLoaded(QStringLiteral("frmComCtrl")));
    EXPECT_EQ(rux::TargetObjects.Count(), 0);
    EXPECT_EQ(rux::ComObjects.Count(), 0);
}

} // namespace
