// Main menu: its buttons and what each opens, the short and the full height, the refused
// unload, the two exit questions with their power action, and the lane timers on the
// menu window (clock, countdown and time-over notice, display delay, scoring-window
// countdown, scoring-key block end, random test hits).
#include "support/Platzhalter.h"
#include "shots/fenster/MenuFenster.h"
#include "support/Hinweise.h"
#include "support/SchussUebergaben.h"
#include "shots/MenuTestHilfe.h"
#include "support/Neuzeichnungen.h"

#include "programme/fenster/Programm.h"
#include "shots/Tabellen.h"

#include <QPushButton>

using namespace rux;
using namespace ruxtest;

namespace {

// No additions to the fixture; the class gives the menu tests their own suite name.
class MenuTest : public MenuFixture {};

// The expected design of one button. Left edge, width and height are the same for all and appear
// in the test itself.
struct KnopfDesign {
    const char* name;
    int oben;  // twips
    const char* caption;
};

// The order runs from top to bottom. The short menu ends below cmdShutDown, the full one below
// Schliessen, so the tops 2760 and 6000 return in the height formulas.
const KnopfDesign kKnoepfe[] = {
    {"Optionen", 120, "Optionen"},
    {"ProgrammAuswahl", 720, "Programmauswahl"},
    {"LadeAlteDaten", 1320, "Laden alter Daten"},
    {"SysOp", 2040, "System-Operator"},
    {"cmdShutDown", 2760, "Computer abschalten"},
    {"Schuss_Editor", 3480, "Schusseditor"},
    {"MultiEditorTaste", 4080, "Multi-Editor"},
    {"RUX_COM", 4680, "RUX-Communicator"},
    {"Network", 5280, "Systemeinstellungen"},
    {"Schliessen", 6000, "Zurueck zu Windows"},
};

// Searches the window, not the module behind Menu(). The result is null for an unknown name, and
// many callers click it unchecked.
QPushButton* knopf(const char* name)
{
    return MenuAnsicht().findChild<QPushButton*>(QString::fromLatin1(name));
}

// Buttons whose whole height lies inside the window's client area.
int erreichbareKnoepfe()
{
    // bottom() is the last pixel row of a button, so it must be smaller than the client height,
    // not equal to it.
    int n = 0;
    for (const KnopfDesign& k : kKnoepfe)
        if (knopf(k.name)->geometry().bottom() < MenuAnsicht().height())
            ++n;
    return n;
}

} // namespace

TEST_F(MenuTest, TenButtonsInOneColumnWithTheirLanguageCaptions)
{
    // One text is changed and the others stay, which shows that Texte_Setzen_Menu() takes the
    // captions from Sprache and does not keep those of the design.
    Sprache.Menu.Schliessen = QStringLiteral("Exit to desktop");
    Texte_Setzen_Menu();
    for (const KnopfDesign& k : kKnoepfe) {
        QPushButton* b = knopf(k.name);
        ASSERT_NE(b, nullptr) << k.name;
        EXPECT_EQ(b->geometry(), Form::TwRect(120, k.oben, 6135, 540)) << k.name;
        const QString erwartet = QString::fromLatin1(k.name) == QLatin1String("Schliessen")
                                     ? QStringLiteral("Exit to desktop")
                                     : QString::fromLatin1(k.caption);
        EXPECT_EQ(b->text(), erwartet) << k.name;
    }
    EXPECT_EQ(MenuAnsicht().windowTitle(), QStringLiteral("Menu"));
}

TEST_F(MenuTest, ShortHeightReachesFiveButtonsFullHeightAllTen)
{
    LinienEinstellungen.ShutDownTaste = 1;
    LinienEinstellungen.OptionTaste = 1;
    MenueHoehenBerechnen();
    const int32_t h0 = Menu().RahmenHoehe();
    // Top of the last button plus its height and two margins: 6000 + 540 + 240 = 6780, on top of
    // twice the frame height. The short menu counts the frame once: 2760 + 540 + 120 = 3420.
    EXPECT_EQ(MenueHoeheVoll, 2 * h0 + 6000 + 540 + 2 * 120);
    EXPECT_EQ(MenueHoeheKurz, h0 + 2760 + 540 + 120);
    // The start-up leaves the short menu.
    EXPECT_EQ(Menu().Height(), MenueHoeheKurz);
    // With 3420 twips inside the frame, the fifth button ends at 3300 and is reachable, while the
    // sixth begins at 3480.
    EXPECT_EQ(erreichbareKnoepfe(), 5);

    Menu().SetHeight(MenueHoeheVoll);
    EXPECT_EQ(Menu().Height(), MenueHoeheVoll);
    EXPECT_EQ(erreichbareKnoepfe(), 10);
    Menu().SetHeight(MenueHoeheKurz);
}

// The window follows the module: what the lane sets on Menu() shows on the window, and what
// the window does (shown, hidden, closed, resized) is what the module reports.
TEST_F(MenuTest, TheWindowFollowsTheMenuModule)
{
    // m is the module that the lane code uses, w the window on the screen. The test changes one
    // side and reads the other, in both directions.
    MenuForm& m = Menu();
    MenuFenster& w = MenuAnsicht();
    ASSERT_TRUE(m.FensterAngebunden());
    QPushButton* laden = knopf("LadeAlteDaten");
    ASSERT_NE(laden, nullptr);

    m.LadeAlteDaten->setEnabled(false);
    EXPECT_FALSE(laden->isEnabled());
    m.LadeAlteDaten->setEnabled(true);
    EXPECT_TRUE(laden->isEnabled());

    m.show();
    EXPECT_TRUE(w.isVisible());
    EXPECT_TRUE(m.isVisible());
    w.hide();
    EXPECT_FALSE(m.isVisible()) << "the window reports its own hiding";
    w.show();
    EXPECT_TRUE(m.isVisible());
    m.hide();
    EXPECT_FALSE(w.isVisible());

    // This test does not compute the heights itself, so 7000 twips stand in when MenueHoeheVoll is
    // still 0.
    m.SetHeight(MenueHoeheVoll > 0 ? MenueHoeheVoll : 7000);
    const int32_t voll = m.Height();
    m.SetHeight(3000);
    EXPECT_LT(m.Height(), voll);
    EXPECT_LT(w.height(), Form::Tw(voll));

    // A click on the window's button is the module's button's click.
    m.show();
    // The lock must not be loaded beforehand, or the check after the click would say nothing.
    ASSERT_EQ(Geladen("CodeSchloss"), nullptr);
    knopf("SysOp")->click();
    EXPECT_NE(Geladen("CodeSchloss"), nullptr);
}

TEST_F(MenuTest, ShutDownAndOptionKeysFollowTheirSettings)
{
    // The value of both settings and the state of the keys before and after.
    struct Fall {
        uint8_t wert;
        bool vorher;
        bool nachher;
    };
    // 0 switches the keys off, 1 switches them on and 2 leaves them as they are. The first two
    // start in the opposite state, and 2 is tried from both, so a forced state would show.
    for (const Fall& f : {Fall{0, true, false}, Fall{1, false, true}, Fall{2, true, true}, Fall{2, false, false}}) {
        Menu().cmdShutDown->setEnabled(f.vorher);
        Menu().Optionen->setEnabled(f.vorher);
        LinienEinstellungen.ShutDownTaste = f.wert;
        LinienEinstellungen.OptionTaste = f.wert;
        // Besides the heights, this call also applies the two settings to the keys.
        MenueHoehenBerechnen();
        EXPECT_EQ(Menu().cmdShutDown->isEnabled(), f.nachher) << int(f.wert);
        EXPECT_EQ(Menu().Optionen->isEnabled(), f.nachher) << int(f.wert);
    }
}

TEST_F(MenuTest, EachButtonOpensItsWindow)
{
    struct Fall {
        const char* knopf;
        const char* fenster;
    };
    // The shot editor has to come last: it hides the menu, and the check after the loop looks at
    // what the last round left.
    for (const Fall& f : {Fall{"Optionen", "Options"}, Fall{"LadeAlteDaten", "LadenAlterDaten"},
                          Fall{"SysOp", "CodeSchloss"}, Fall{"MultiEditorTaste", "MultiEditor"},
                          Fall{"Network", "Netzwerk"}, Fall{"Schuss_Editor", "SchussSimulator"}}) {
        Menu().SetHeight(MenueHoeheVoll > 0 ? MenueHoeheVoll : 7000);
        Menu().show();
        // Nothing may be left from an earlier round, so that the window found after the click was
        // opened by it.
        ASSERT_EQ(Geladen(f.fenster), nullptr) << f.fenster;
        knopf(f.knopf)->click();
        Form* w = Geladen(f.fenster);
        ASSERT_NE(w, nullptr) << f.knopf;
        EXPECT_TRUE(w->isVisible()) << f.knopf;
        Fenster::Unload(w);
        // The unloaded window may still be waiting for deletion, and no event loop runs here to
        // finish that before the next round.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    // The shot editor hides the menu.
    EXPECT_FALSE(Menu().isVisible());

    // The programme selection: loaded and shown.
    ASSERT_EQ(Geladen("Programm"), nullptr);
    knopf("ProgrammAuswahl")->click();
    Form* programm = Geladen("Programm");
    ASSERT_NE(programm, nullptr);
    EXPECT_TRUE(programm->isVisible());
    Fenster::Unload(programm);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    // The serial-link window: loaded (its link comes up) and shown.
    ASSERT_FALSE(frmMain().IsLoaded());
    knopf("RUX_COM")->click();
    EXPECT_TRUE(frmMain().IsLoaded());
    // Loading the link and having a window are separate states, so the pointer is checked before
    // it is used.
    ASSERT_NE(frmMainFensterWennGeladen(), nullptr);
    EXPECT_TRUE(frmMainFensterWennGeladen()->isVisible());
    EXPECT_FALSE(frmMainFensterWennGeladen()->isMinimized());
}

TEST_F(MenuTest, UnloadRequestOnlyHidesTheMenuAndItsTimersRun)
{
    Menu().show();
    // Started here so that the test can see whether it outlives the refused unload; ZeitKontrolle
    // is expected to be running without help.
    Menu().tmrZufallstreffer.start();
    // The menu refuses with false and merely hides. It carries the lane timers, so a real unload
    // would stop the clock and the countdown with it.
    EXPECT_FALSE(Fenster::Unload(QStringLiteral("Menu")));
    EXPECT_TRUE(Fenster::IsLoaded(QStringLiteral("Menu")));
    EXPECT_FALSE(Menu().isVisible());
    EXPECT_TRUE(Menu().ZeitKontrolle.isActive());
    EXPECT_EQ(Menu().ZeitKontrolle.interval(), 500);
    EXPECT_TRUE(Menu().tmrZufallstreffer.isActive());
    // The close box is an unload request too.
    Menu().show();
    MenuAnsicht().close();
    EXPECT_TRUE(Fenster::IsLoaded(QStringLiteral("Menu")));
    EXPECT_FALSE(Menu().isVisible());
}

TEST_F(MenuTest, DeactivationHidesTheMenuAndRedrawsTheTarget)
{
    Menu().show();
    const int vorher = ruxtest::Neuzeichnungen();
    // Called directly, so the result does not depend on which window the system makes active.
    // Exactly one redraw is expected.
    Menu().Form_Deactivate();
    EXPECT_FALSE(Menu().isVisible());
    EXPECT_EQ(ruxtest::Neuzeichnungen(), vorher + 1);
}

TEST_F(MenuTest, OutgoingQueuesAreTheNetworkQueues)
{
    // Written through the menu and read through the network's own DutyList: both names must lead
    // to the same queue, not to a copy.
    Menu().DutyList(0).AddItem(QStringLiteral("20 x"));
    EXPECT_EQ(DutyList(0).List(0), QStringLiteral("20 x"));
    Menu().DutyList(13).AddItem(QStringLiteral("6  1"));
    EXPECT_TRUE(DutyList.Vorhanden(13));
    EXPECT_EQ(DutyList(13).ListCount(), 1);
}

// ---- the two ways out ------------------------------------------------------------------

TEST_F(MenuTest, PowerOffAsksAndActsOnlyOnOk)
{
    // The answer to give, the network state and whether the computer must be switched off.
    struct Fall {
        int antwort;  // 1 OK, 2 cancel, 0 left to its 5 s timer
        uint8_t netzOK;
        bool aus;
    };
    for (const Fall& f : {Fall{1, 1, true}, Fall{1, 0, true}, Fall{2, 1, false}, Fall{0, 1, false}}) {
        // The recorded power calls and the count of process ends are reset in each round, because
        // the checks below expect exact values.
        power.calls.clear();
        prozessEnden = 0;
        DatenbankOffen = -1;  // the database counts as open: leaving must close it
        LinienEinstellungen.NetzOK = f.netzOK;
        LinienEinstellungen.NTShutDown = 0;
        // The answer is arranged before the click, since the question opens and is answered while
        // click() is still running.
        NaechsteFrageBeantworten(f.antwort);
        knopf("cmdShutDown")->click();

        EXPECT_EQ(ruxtest::LetzterHinweis().Text, QStringLiteral("Wollen Sie wirklich den Computer ABSCHALTEN?"));
        EXPECT_EQ(ruxtest::LetzterHinweis().Titel, QStringLiteral("Abschalten?"));
        EXPECT_EQ(ruxtest::LetzterHinweis().Bild, 1);
        EXPECT_EQ(ruxtest::LetzterHinweis().Knopf, 2);  // OK and cancel, closes itself after 5 s
        EXPECT_EQ(Hinweis().HinweisMeldung, 0);
        if (f.aus) {
            EXPECT_EQ(power.calls, QStringList{QStringLiteral("PowerOff")}) << f.antwort;
            EXPECT_EQ(prozessEnden, 1);
            // The database is closed only with the network in order (NetzOK 1). With NetzOK 0 it
            // keeps its -1, yet the power-off and the end of the process still follow.
            EXPECT_EQ(DatenbankOffen, f.netzOK == 1 ? 0 : -1);
        } else {
            EXPECT_TRUE(power.calls.isEmpty()) << f.antwort;
            EXPECT_EQ(prozessEnden, 0);
            EXPECT_EQ(DatenbankOffen, -1);
        }
    }
}

TEST_F(MenuTest, BackToDesktopAsksAndEndsWithoutPowerAction)
{
    struct Fall {
        int antwort;
        bool ende;
    };
    // OK, cancel and the expired question; the last two must have the same effect, namely none.
    for (const Fall& f : {Fall{1, true}, Fall{2, false}, Fall{0, false}}) {
        power.calls.clear();
        prozessEnden = 0;
        LinienEinstellungen.NetzOK = 1;
        DatenbankOffen = -1;
        NaechsteFrageBeantworten(f.antwort);
        knopf("Schliessen")->click();
        EXPECT_EQ(ruxtest::LetzterHinweis().Text, QStringLiteral("Wollen Sie wirklich RUX beenden und in Windows wechseln?"));
        EXPECT_EQ(ruxtest::LetzterHinweis().Titel, QStringLiteral("Beenden?"));
        EXPECT_EQ(ruxtest::LetzterHinweis().Knopf, 2);
        EXPECT_EQ(prozessEnden, f.ende ? 1 : 0) << f.antwort;
        EXPECT_EQ(DatenbankOffen, f.ende ? 0 : -1);
        // Checked in all three rounds: this way out ends the program but must not touch the
        // computer's power, even after OK.
        EXPECT_TRUE(power.calls.isEmpty());
        EXPECT_EQ(Hinweis().HinweisMeldung, 0);
    }
}

TEST_F(MenuTest, ExitQuestionClosesItselfAfterFiveSecondsAsNo)
{
    // The question's own timer: button set 2 runs 5 s and answers 0.
    Spaeter([] {
        QTimer* t = Hinweis().AutoEnd();
        // Inside the lambda a fatal check leaves just the lambda, not the whole test, but that is
        // enough to protect the lines that use t.
        ASSERT_NE(t, nullptr);
        EXPECT_TRUE(t->isActive());
        EXPECT_EQ(t->interval(), 5000);
        // The interval has been checked, so the handler is called by hand and the test does not
        // have to wait five seconds.
        Hinweis().AutoEnd_Timer();
    });
    // Returns once the question is answered. The function handed to Spaeter() runs in the
    // meantime, while the question is open.
    ZurueckZuWindows();
    EXPECT_EQ(prozessEnden, 0);
}

// ---- remaining time ----------------------------------------------------------------------

TEST_F(MenuTest, RemainingTimeText)
{
    // schiessZeit is in minutes; startTimer, countDownStart and t are seconds since midnight, and
    // serverZeit is a length in seconds.
    struct Fall {
        const char* name;
        const char* schiessZeit;
        float startTimer;
        double countDownStart;
        double serverZeit;
        uint8_t laeuft;
        uint8_t startDaten;
        double t;
        const char* text;
        double rest;
    };
    // Time past midnight is carried over: in the first case 60 + 86400 - 86100 = 360 seconds have
    // passed, and 600 - 360 = 240 remain. Fractions go down to the next whole number, so 538.3
    // becomes 538 and -0.5 becomes -1. The text stops at zero while Restzeit goes below it. With
    // CountDownStart set, the server's time counts: 300 - 100 = 200, not the 10 minutes.
    const Fall faelle[] = {
        // Started at 23:55:00 with 10 minutes: at 00:01:00 four minutes remain.
        {"midnight", "10", 86100, 0, 0, 0, 0, 60, "00:04:00", 240},
        {"plain", "10", 3600, 0, 0, 0, 0, 3600 + 61.7, "00:08:58", 538},
        {"below zero running", "10", 3600, 0, 0, 1, 1, 3600 + 630, "00:00:00", -30},
        {"fraction below zero", "10", 3600, 0, 0, 1, 1, 3600 + 600.5, "00:00:00", -1},
        {"not running, start data valid", "10", 3600, 0, 0, 0, 1, 3700, "00:00:00", 0},
        {"server countdown", "10", 3600, 3600, 300, 0, 1, 3700, "00:03:20", 200},
        {"server countdown over midnight", "0", 0, 86000, 1000, 0, 1, 100, "00:08:20", 500},
        {"25 hours show as 00", "1500", 0, 0, 0, 1, 1, 0, "00:00:00", 90000},
        {"25 hours and a bit", "1501", 0, 0, 0, 1, 1, 0, "00:01:00", 90060},
        {"hours", "200", 100, 0, 0, 1, 1, 100, "03:20:00", 12000},
    };
    for (const Fall& f : faelle) {
        AktWettbewerb.SchiessZeit = QString::fromLatin1(f.schiessZeit);
        AktDaten.StartTimer = f.startTimer;
        CountDownStart = f.countDownStart;
        ServerSchiessZeit = f.serverZeit;
        WettkampfLaeuft = f.laeuft;
        StartDatenOK = f.startDaten;
        // This call also stores the number in Restzeit, so it has to come before the check of that
        // value.
        EXPECT_EQ(RestzeitTextBei(f.t), QString::fromLatin1(f.text)) << f.name;
        EXPECT_EQ(Restzeit, f.rest) << f.name;
    }
}

// ---- clock and countdown timer ---------------------------------------------------------

TEST_F(MenuTest, ClockOnTheTitleBar)
{
    // The clock has its own switch, apart from the countdown.
    LinienEinstellungen.Uhr = 1;
    UhrStellen(0, 1, 0);
    Titelleiste().Uhr.Caption.clear();
    Menu().ZeitKontrolle_Timer();
    EXPECT_EQ(Titelleiste().Uhr.Caption, QStringLiteral("00:01:00"));

    // Switched off: the caption is not touched.
    LinienEinstellungen.Uhr = 0;
    // The time moves on by two minutes, so an unwanted update would change the caption.
    UhrStellen(0, 3, 0);
    Menu().ZeitKontrolle_Timer();
    EXPECT_EQ(Titelleiste().Uhr.Caption, QStringLiteral("00:01:00"));
}

namespace {

// The countdown of one timer tick: a match of 10 minutes started at 23:55:00 (it ends at
// 00:05:00), the tick at 00:mm:00.
struct CountdownFall {
    const char* name;
    int scheibenArt;
    uint8_t countDown;
    int minute;
    const char* caption;  // "x": not touched
    double restzeit;      // 999999999: not counted (the start-up value)
    bool zeitEndeHinweis; // the time-over notice shown and the menu keys freed
};

void PrintTo(const CountdownFall& f, std::ostream* os)
{
    *os << f.name;
}

// Runs the menu fixture once per CountdownFall; every case performs a single tick.
class CountdownTest : public MenuFixture, public ::testing::WithParamInterface<CountdownFall> {};

} // namespace

TEST_P(CountdownTest, OneTickOfTheLaneTimer)
{
    const CountdownFall& f = GetParam();
    LinienEinstellungen.CountDown = f.countDown;
    AktScheibe.ScheibenArt = f.scheibenArt;
    AktWettbewerb.SchiessZeit = QStringLiteral("10");
    // 86100 seconds is 23:55:00. At 00:02:00 420 seconds have passed and 600 - 420 = 180 remain;
    // at 00:07:00 it is 600 - 720 = -120.
    AktDaten.StartTimer = 86100;
    Restzeit = 999999999.0;
    // The notice is armed with 1. The competition is set as running, registered and with valid
    // start data, and the programme as locked (-1), so a finished shooting time can both show the
    // notice and free the keys.
    SchiesszeitMeldung = 1;
    StartDatenOK = 1;
    LinieAngemeldet = 1;
    WettkampfLaeuft = 1;
    ProgrammGesperrt = -1;
    // A text the countdown cannot produce, so an untouched caption is told apart from one written
    // again.
    Titelleiste().CountDown.Caption = QStringLiteral("x");
    UhrStellen(0, f.minute, 0);
    const int hinweise = ruxtest::GezeigteHinweise();

    Menu().ZeitKontrolle_Timer();

    EXPECT_EQ(Titelleiste().CountDown.Caption, QString::fromLatin1(f.caption));
    EXPECT_EQ(Restzeit, f.restzeit);
    EXPECT_EQ(ruxtest::GezeigteHinweise(), hinweise + (f.zeitEndeHinweis ? 1 : 0));
    // The notice uses up its flag, and the programme lock goes with it. In cases without a notice
    // both must keep their starting values.
    EXPECT_EQ(SchiesszeitMeldung, f.zeitEndeHinweis ? 0 : 1);
    EXPECT_EQ(ProgrammGesperrt, f.zeitEndeHinweis ? 0 : -1);
}

// CountDown 0 hides the remaining time but does not stop the counting, as the third and last cases
// show. For target type 4 the tick leaves everything alone while the countdown is on, even after
// the time is over.
INSTANTIATE_TEST_SUITE_P(
    ZeitKontrolle, CountdownTest,
    ::testing::Values(
        CountdownFall{"RingTargetShowsTheRemainingTime", 0, 1, 2, "00:03:00", 180, false},
        CountdownFall{"RingTargetTimeOver", 0, 1, 7, "00:00:00", -120, true},
        CountdownFall{"RingTargetWithoutCountdownStillCounts", 0, 0, 2, "x", 180, false},
        // A turning target with the countdown on: the lane timer leaves the time alone.
        CountdownFall{"TurningTargetLeavesTheCountdownAlone", 4, 1, 2, "x", 999999999, false},
        CountdownFall{"TurningTargetNeverEndsTheShootingTime", 4, 1, 7, "x", 999999999, false},
        CountdownFall{"TurningTargetWithoutCountdownCounts", 4, 0, 7, "x", -120, true}),
    [](const ::testing::TestParamInfo<CountdownFall>& i) { return std::string(i.param.name); });

TEST_F(MenuTest, TimeOverNoticeOnceAndMenuKeysFreedForARegisteredRunningCompetition)
{
    // One minute from 01:00:00, so the time is over at 01:01:00; the two ticks below lie on either
    // side of that.
    AktWettbewerb.SchiessZeit = QStringLiteral("1");
    AktDaten.StartTimer = 3600;
    WettkampfLaeuft = 1;
    StartDatenOK = 1;
    LinieAngemeldet = 1;
    ProgrammGesperrt = -1;
    Menu().LadeAlteDaten->setEnabled(false);
    Menu().ProgrammAuswahl->setEnabled(false);
    SchiesszeitMeldung = 1;

    // Time left: no notice.
    UhrStellen(1, 0, 30);
    const int vorher = ruxtest::GezeigteHinweise();
    Menu().ZeitKontrolle_Timer();
    EXPECT_EQ(ruxtest::GezeigteHinweise(), vorher);
    EXPECT_EQ(SchiesszeitMeldung, 1);

    // Over: one notice, without waiting for it.
    UhrStellen(1, 1, 5);
    Menu().ZeitKontrolle_Timer();
    EXPECT_EQ(ruxtest::GezeigteHinweise(), vorher + 1);
    EXPECT_EQ(ruxtest::LetzterHinweis().Text, QStringLiteral("Die Schiesszeit ist beendet!"));
    EXPECT_EQ(ruxtest::LetzterHinweis().Titel, QStringLiteral("Schiesszeitende"));
    EXPECT_EQ(ruxtest::LetzterHinweis().Bild, 2);
    EXPECT_EQ(ruxtest::LetzterHinweis().Knopf, 1);
    // Clearing the flag is what keeps the notice from coming again at each later tick.
    EXPECT_EQ(SchiesszeitMeldung, 0);
    EXPECT_EQ(ProgrammGesperrt, 0);
    EXPECT_TRUE(Menu().LadeAlteDaten->isEnabled());
    EXPECT_TRUE(Menu().ProgrammAuswahl->isEnabled());

    // A second tick with the time still over: the count of notices must not rise.
    Menu().ZeitKontrolle_Timer();
    EXPECT_EQ(ruxtest::GezeigteHinweise(), vorher + 1);
}

TEST_F(MenuTest, TimeOverWithoutRegisteredCompetitionKeepsTheKeysLocked)
{
    AktWettbewerb.SchiessZeit = QStringLiteral("1");
    AktDaten.StartTimer = 3600;
    WettkampfLaeuft = 1;
    StartDatenOK = 1;
    // The one condition missing compared with the test before. The notice flag is still used up,
    // but the programme lock stays.
    LinieAngemeldet = 0;
    ProgrammGesperrt = -1;
    SchiesszeitMeldung = 1;
    UhrStellen(2, 0, 0);
    Menu().ZeitKontrolle_Timer();
    EXPECT_EQ(SchiesszeitMeldung, 0);
    EXPECT_EQ(ProgrammGesperrt, -1);
}

// ---- display delay -----------------------------------------------------------------------

TEST_F(MenuTest, DisplayDelayRefreshesThePanelOnceAndStops)
{
    // Index is the slot of the last shot, counted from 0, so two shots give an Index of 1 and an
    // Anzahl of 2.
    AktDaten.Index = 1;
    AktDaten.Anzahl = 2;
    AktDaten.SchussNr[0] = 1;
    AktDaten.SchussNr[1] = 2;
    AktDaten.Ringwert[0] = 9;
    AktDaten.Ringwert[1] = 10;
    // An empty table makes sure that the two rows counted below come from this tick.
    Anzeige().Tabelle_Nummern.Clear();
    Menu().AnzeigeVerzug.setInterval(1000);
    Menu().AnzeigeVerzug.start();
    // The handler must stop its timer itself; otherwise the panel would be refreshed again after
    // every interval.
    Menu().AnzeigeVerzug_Timer();
    EXPECT_FALSE(Menu().AnzeigeVerzug.isActive());
    EXPECT_EQ(Anzeige().Tabelle_Nummern.ListCount(), 2);
    EXPECT_EQ(Anzeige().Nummer.Caption, QStringLiteral("2"));

    // Through the event loop: the one-shot tick does the same.
    Anzeige().Tabelle_Nummern.Clear();
    Menu().AnzeigeVerzug.setInterval(1);
    Menu().AnzeigeVerzug.start();
    EXPECT_TRUE(LaufenBis([] { return !Menu().AnzeigeVerzug.isActive(); }));
    EXPECT_EQ(Anzeige().Tabelle_Nummern.ListCount(), 2);
}

// ---- turning-target scoring window ------------------------------------------------------

TEST_F(MenuTest, ScoringWindowCountdownAndItsEnd)
{
    // tastenZeit is the second of the day at which the window opened, schiessZeit its length in
    // seconds, and h, m, s, ms the time of the tick.
    struct Fall {
        double tastenZeit;
        double schiessZeit;
        int h, m, s, ms;
        const char* text;
    };
    // In the first case 5 - 1.234 = 3.766 remain and show as "3.76": the third decimal is cut, not
    // rounded. After the end the text stays at "0". Across midnight, 86399 to 00:00:01 is two
    // seconds, so one of the three is left.
    const Fall faelle[] = {
        {3600, 5, 1, 0, 1, 234, "3.76"},
        {3600, 5, 1, 0, 5, 0, "0"},
        {3600, 5, 1, 0, 9, 0, "0"},
        {3600, 2.5, 1, 0, 0, 0, "2.5"},
        // Opened just before midnight: it keeps counting.
        {86399, 3, 0, 0, 1, 0, "1"},
    };
    KX90PC().PositionWertungsTaste = true;
    for (const Fall& f : faelle) {
        TastenZeit = f.tastenZeit;
        AktSchiessZeit = f.schiessZeit;
        UhrStellen(f.h, f.m, f.s, f.ms);
        Menu().tmrSlaveCountDown.start();
        Menu().tmrSlaveCountDown_Timer();
        EXPECT_EQ(Titelleiste().CountDown.Caption, QString::fromLatin1(f.text)) << f.text;
        // A count at zero does not end the timer; as long as PositionWertungsTaste is true it runs
        // on.
        EXPECT_TRUE(Menu().tmrSlaveCountDown.isActive());
    }
    // The clock still stands at the last case with one second left, so the "0" below comes from
    // the key's state and not from the time.
    KX90PC().PositionWertungsTaste = false;
    Menu().tmrSlaveCountDown_Timer();
    EXPECT_EQ(Titelleiste().CountDown.Caption, QStringLiteral("0"));
    EXPECT_FALSE(Menu().tmrSlaveCountDown.isActive());
}

// ---- scoring-key block end ----------------------------------------------------------------

namespace {

// A universal target with shots 0 .. letzter stored.
void schuesseBis(int letzter)
{
    AktScheibe.ScheibenArt = 2000;
    AktWettbewerb.Serienlaenge = 10;
    for (int i = 0; i <= letzter; ++i) {
        AktDaten.SchussNr[i] = static_cast<float>(i + 1);
        AktDaten.Ringwert[i] = 5;
    }
    // Index is the last filled slot and Anzahl one more, because slots start at 0 and shot numbers
    // at 1.
    AktDaten.Index = static_cast<float>(letzter);
    AktDaten.Anzahl = static_cast<float>(letzter + 1);
}

} // namespace

TEST_F(MenuTest, BlockEndFillsTheBlockWithScoringKeyMarkers)
{
    // A block of 5 started after shot index 9, two shots fired (index 11): three markers.
    schuesseBis(11);
    AktWettbewerb.WertungsSchussZahl = 5;
    // The block start is the index of the last shot before the block. Five shots then fill slots
    // 10 to 14, and with the record at 11 there are 14 - 11 = 3 to add.
    WertungsBlockStart = 9;
    WertungsBlockAktiv = 1;
    AktScheibenIndex = 1;
    SchussSperre = 0;
    // The hand-over list keeps growing, so new entries are counted from its present size.
    const std::size_t vorher = ruxtest::SchussUebergaben().size();
    Menu().tmrWertungsTasteLS.start();

    Menu().tmrWertungsTasteLS_Timer();

    EXPECT_EQ(WertungsBlockAktiv, 0);
    EXPECT_FALSE(Menu().tmrWertungsTasteLS.isActive());
    ASSERT_EQ(ruxtest::SchussUebergaben().size(), vorher + 3);
    for (std::size_t i = vorher; i < ruxtest::SchussUebergaben().size(); ++i) {
        EXPECT_EQ(ruxtest::SchussUebergaben()[i].XEingabe, TastenFuellerMarke);
        EXPECT_EQ(ruxtest::SchussUebergaben()[i].YEingabe, TastenFuellerMarke);
    }
    EXPECT_EQ(AktDaten.Index, 14.0f);
    // The finished block ends at slot 14, which becomes the start of the next one.
    EXPECT_EQ(WertungsBlockStart, 14);
    EXPECT_EQ(WertungsBlockScheibe, 1);
}

TEST_F(MenuTest, BlockEndOfAFullBlockOrWithoutALimitAddsNothing)
{
    struct Fall {
        int16_t zahl;
        int letzter;
    };
    // A block of 5 from index 9 is exactly full at 14 and already passed at 20. A limit of 0 or -1
    // means no limit, so there is nothing to fill up.
    for (const Fall& f : {Fall{5, 14}, Fall{5, 20}, Fall{0, 11}, Fall{-1, 11}}) {
        schuesseBis(f.letzter);
        AktWettbewerb.WertungsSchussZahl = f.zahl;
        WertungsBlockStart = 9;
        // Set to 0 so that the -1 expected below must have been written by the tick.
        WertungsBlockScheibe = 0;
        SchussSperre = 0;
        const std::size_t vorher = ruxtest::SchussUebergaben().size();
        Menu().tmrWertungsTasteLS_Timer();
        EXPECT_EQ(ruxtest::SchussUebergaben().size(), vorher) << f.zahl << " " << f.letzter;
        EXPECT_EQ(WertungsBlockScheibe, -1);
        // Even without markers the block start moves to the last shot, ready for the next block.
        EXPECT_EQ(WertungsBlockStart, f.letzter);
    }
}

TEST_F(MenuTest, BlockEndLiftsOnlyTheBlockLockAndEndsAfterItsFixedCount)
{
    // The record is full: the block lock goes, the 150-shot lock stays, and the markers
    // that are not stored do not keep the filling going.
    schuesseBis(147);
    AktWettbewerb.WertungsSchussZahl = 10;
    // The block would reach 145 + 10 = 155, beyond the last slot 149. The markers are therefore
    // limited to 149 - 147 = 2.
    WertungsBlockStart = 145;
    SchussSperre = 0;
    // Two reasons for the lock at the same time. Ending the block must take away its own and leave
    // the other one in force.
    SchussSperreSetzen(Sperrgrund::WertungsBlock);
    SchussSperreSetzen(Sperrgrund::ScheibeUnten);
    const std::size_t vorher = ruxtest::SchussUebergaben().size();

    Menu().tmrWertungsTasteLS_Timer();

    // At most up to the last slot of the record (index 149): two markers, both refused.
    EXPECT_EQ(ruxtest::SchussUebergaben().size(), vorher + 2);
    // The index does not rise because both markers were refused. A loop waiting for it to reach
    // the end of the block would not finish, so the number is fixed beforehand.
    EXPECT_EQ(AktDaten.Index, 147.0f);
    EXPECT_FALSE(SchussSperre.Hat(Sperrgrund::WertungsBlock));
    EXPECT_TRUE(SchussSperre.Hat(Sperrgrund::ScheibeUnten));
    // Read as a number the lock still gives -1, since one reason remains.
    EXPECT_EQ(static_cast<int16_t>(SchussSperre), -1);
}

TEST_F(MenuTest, BlockEndSwitchesADoubleUnitBackToItsBackUnit)
{
    schuesseBis(3);
    // Without a limit no markers are added, so the test sees the change of address alone.
    AktWettbewerb.WertungsSchussZahl = 0;
    LinienEinstellungen.DoppelRadero = 1;
    LinienEinstellungen.BaseAdress = 2;
    LinienEinstellungen.Zieladresse = 3;
    Menu().tmrWertungsTasteLS_Timer();
    // The address changes in two places that must agree: the text in the link's address field and
    // the number in the settings.
    EXPECT_EQ(frmMain().txtAddress, QStringLiteral("2"));
    EXPECT_EQ(LinienEinstellungen.Zieladresse, 2);

    // Single unit: the address stays.
    LinienEinstellungen.DoppelRadero = 0;
    LinienEinstellungen.Zieladresse = 3;
    Menu().tmrWertungsTasteLS_Timer();
    EXPECT_EQ(LinienEinstellungen.Zieladresse, 3);
}

// ---- random test hits --------------------------------------------------------------------

TEST_F(MenuTest, RandomHitTimerHitsWhileSwitchedOnAndStopsItselfOtherwise)
{
    LinienEinstellungen.ZufallsTreffer = 1;
    Menu().tmrZufallstreffer.start();
    // The interval is one minute in milliseconds, so the test calls the handler itself instead of
    // waiting.
    EXPECT_EQ(Menu().tmrZufallstreffer.interval(), 60000);
    SchussSperre = 0;
    const std::size_t vorher = ruxtest::SchussUebergaben().size();
    Menu().tmrZufallstreffer_Timer();
    EXPECT_TRUE(Menu().tmrZufallstreffer.isActive());
    // One random hit was handed over, within 20 mm of the centre.
    ASSERT_EQ(ruxtest::SchussUebergaben().size(), vorher + 1);
    // The limit of 2001 for 20 mm means that coordinates count hundredths of a millimetre, with
    // one unit to spare.
    EXPECT_LE(std::abs(ruxtest::SchussUebergaben().back().XEingabe), 2001.0f);
    EXPECT_LE(std::abs(ruxtest::SchussUebergaben().back().YEingabe), 2001.0f);

    // A value other than 1 counts as switched off. The tick stops the timer, sets the setting to 0
    // and hands over no further hit.
    LinienEinstellungen.ZufallsTreffer = 3;
    Menu().tmrZufallstreffer_Timer();
    EXPECT_FALSE(Menu().tmrZufallstreffer.isActive());
    EXPECT_EQ(LinienEinstellungen.ZufallsTreffer, 0);
    EXPECT_EQ(ruxtest::SchussUebergaben().size(), vorher + 1);
}
