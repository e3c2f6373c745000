// Key dispatcher: the function-key table against the settings that gate it, the scoring
// keys of turning and universal targets, and the application-wide key filter.
#include "support/Aufzeichnungen.h"
#include "support/Geraetefenster.h"
#include "support/NeueScheibeFrage.h"
#include "support/Hinweise.h"
#include "support/Platzhalter.h"
#include "support/TestUhr.h"
#include "config/BeendenSchutz.h"
#include "config/Definitionen.h"
#include "config/Diagnose.h"
#include "config/Einstellungen.h"
#include "config/fenster/Fenster.h"
#include "extras/fenster/frmSchuetzeEingabe.h"
#include "panel/Anzeige.h"
#include "panel/fenster/AnzeigeFenster.h"
#include "config/Hinweis.h"
#include "app/Tastatur.h"
#include "devices/DigitalEingang.h"
#include "devices/KX90PC.h"
#include "devices/fenster/frmBarcodeScanner.h"
#include "hitlink/SyncClock.h"
#include "hitlink/fenster/frmLoginZielAdresse.h"
#include "hitlink/fenster/frmMain.h"
#include "lang/Sprache.h"
#include "config/Netzwerk.h"
#include "panel/Bedienfeld.h"
#include "platform/Power.h"
#include "platform/vb.h"
#include "programme/fenster/Programm.h"
#include "support/ProgrammFake.h"
#include "shots/Menu.h"
#include "shots/NeueScheibe.h"
#include "shots/Tabellen.h"
#include "config/SchussDaten.h"
#include "target/Scheibe.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>
#include <gtest/gtest.h>
#include <optional>

#include "support/BedienfeldFake.h"

using namespace rux;

namespace {

// Delivers the key synchronously: sendEvent passes the application's event filters and the
// receiver before it returns, so a test can check the effect on its next line. A line edit inserts
// the event's text and not its key code, so a caller that wants a character typed must pass text
// as well.
void senden(QWidget* w, QEvent::Type typ, int key, Qt::KeyboardModifiers mods = Qt::NoModifier,
            bool wiederholt = false, const QString& text = QString())
{
    QKeyEvent e(typ, key, mods, text, wiederholt);
    QApplication::sendEvent(w, &e);
}

// What the dispatcher did, as counts of the placeholders it calls and of the notices shown.
struct Wirkung {
    // One snapshot says little by itself, because the counters behind it keep growing from case to
    // case; the tests compare two snapshots or take their difference. neueScheibe stays 0 in a
    // snapshot and gets a value in minus().
    int hoch = 0, runter = 0, schliessen = 0, programm = 0, schuetze = 0, abschalten = 0, neueScheibe = 0,
        zoom = 0, druck = 0, match = 0;
    bool operator==(const Wirkung&) const = default;

    static Wirkung jetzt()
    {
        Wirkung w;
        const ruxtest::ProgrammFake& p = ruxtest::ProgrammStandIn();
        w.hoch = p.QMAuswahlHochAufrufe;
        w.runter = p.QMAuswahlRunterAufrufe;
        w.schliessen = p.QMSchliessenKnopfAufrufe;
        w.programm = p.ShowAufrufe;
        // The pointer may be null; a window that is not loaded counts as 0, just like a hidden
        // one.
        const rux::frmSchuetzeEingabeFenster* k = rux::frmSchuetzeEingabeWennGeladen();
        w.schuetze = k && k->isVisible() ? 1 : 0;
        // This total covers every kind of notice, so the question for a new target is counted here
        // too until minus() sorts it out.
        w.abschalten = ruxtest::GezeigteHinweise();  // the power-off question is a notice
        w.zoom = ruxtest::Platzhalter().Anzahl("Bedienfeld.ZoomKnopfdruecken");
        w.druck = ruxtest::Platzhalter().Anzahl("Bedienfeld.DruckKnopfDruecken");
        w.match = ruxtest::Platzhalter().Anzahl("Bedienfeld.MatchKnopfDruecken");
        return w;
    }
    // Gives the effect between the snapshot v and this one, field by field. Notices need a second
    // step: if the total went from 4 to 5, abschalten is 1 at first, and when the new-target
    // question was asked that 1 moves to neueScheibe, leaving abschalten at 0. That question is
    // looked up at the time of this call and not stored in the snapshots, so call minus() right
    // after the key.
    Wirkung minus(const Wirkung& v) const
    {
        Wirkung d;
        d.hoch = hoch - v.hoch;
        d.runter = runter - v.runter;
        d.schliessen = schliessen - v.schliessen;
        d.programm = programm - v.programm;
        d.schuetze = schuetze - v.schuetze;
        d.abschalten = abschalten - v.abschalten;
        // A new target shows its question before the saved shots are discarded.
        if (d.abschalten > 0 && ruxtest::NeueScheibeGefragt()) {
            --d.abschalten;
            ++d.neueScheibe;
        }
        d.zoom = zoom - v.zoom;
        d.druck = druck - v.druck;
        d.match = match - v.match;
        return d;
    }
};

// Lets gtest print the counts by name when a comparison fails; without it the message would show
// the raw bytes of the struct.
std::ostream& operator<<(std::ostream& os, const Wirkung& w)
{
    return os << "{hoch " << w.hoch << ", runter " << w.runter << ", schliessen " << w.schliessen << ", programm "
              << w.programm << ", schuetze " << w.schuetze << ", abschalten " << w.abschalten << ", neueScheibe "
              << w.neueScheibe << ", zoom " << w.zoom << ", druck " << w.druck << ", match " << w.match << "}";
}

class TastaturTest : public ::testing::Test {
protected:
    // The panel's ZOOM, DRUCK and Match actions, counted.
    ruxtest::BedienfeldFake knoepfe_;
    // Power and process end are replaced first, so that nothing a test triggers can reach the real
    // machine. The clock source is set to 0 before InitSyncTime, and the tests rely on that start:
    // tick 1000 is then 55000 ms.
    void SetUp() override
    {
        platform::SetPowerBackend(&power);
        SetzeProzessEnde([this] { ++prozessEnden; });
        zuruecksetzen();
        ProgrammErsetzen(&ruxtest::ProgrammStandIn());
        Diagnose().Zuruecksetzen();
        // Selects the log part the key codes are written to. The selection is repeated after each
        // Zuruecksetzen of the log in these tests, as both calls belong together.
        Diagnose().Auswaehlen(2, true);
        uhrMs = 0;
        ruxtest::Uhr().MsQuelle([this] { return uhrMs; });
        InitSyncTime();
        neueScheibe.emplace();
    }
    // The process-end handler and the clock source capture this fixture, and the power backend
    // points at one of its members. All three are replaced here, because they would otherwise
    // refer to a destroyed object in the next test.
    void TearDown() override
    {
        ProgrammErsetzen(nullptr);
        neueScheibe.reset();
        ProbeDaten = {};
        zuruecksetzen();
        Diagnose().Zuruecksetzen();
        ruxtest::Uhr().MsQuelle({});
        ruxtest::ProzessEndeSchuetzen();
        platform::SetPowerBackend(nullptr);
    }
    // Puts back each global that the key handling reads or writes in these tests. It also runs in
    // the middle of a test, between the rows of a table, so it must not depend on SetUp or
    // TearDown having just run.
    void zuruecksetzen()
    {
        LinienEinstellungen = {};
        AktScheibe = {};
        AktDaten = {};
        ProgrammGesperrt = 0;
        ProgrammAuswahlAktiv = 0;
        Hinweis().HinweisMeldung = 0;
        Hinweis().Unload();
        // Carries out pending deleteLater calls now. No event loop is running here, so they would
        // otherwise stay queued and an old window could reach into the next case.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        HinweisOffen = 0;
        KX90PC().PositionWertungsTaste = false;
        Delay = 0;
        TastenZeit = 0;
        TasteF10Frei = 0;
        WertungsBlockAktiv = 0;
        WertungsBlockScheibe = 0;
        WertungsBlockStart = 0;
        AktScheibenIndex = 0;
        frmMain().Adresse = 0;
        Bedienfeld().Zuruecksetzen();
        ruxtest::Platzhalter().FensterVergessen("Bedienfeld");
        // The tests read isActive() of both timers as proof that a key started them, so a timer
        // left over from an earlier case would give a false result.
        Menu().tmrSlaveCountDown.stop();
        Menu().tmrWertungsTasteLS.stop();
    }
    // Tick of the synchronisation clock (55 ms steps) the keys read.
    void tickSetzen(int32_t tick) { uhrMs = static_cast<int64_t>(tick) * 55; }
    // Returns the log lines without their prefix, so that the tests can compare whole texts. The
    // separator is four characters long, hence the + 4: a line ending in \" :  Wertungscode =
    // 112\" becomes \"Wertungscode = 112\".
    static QStringList logTexte()
    {
        QStringList t;
        for (const QString& z : Diagnose().Zeilen)
            t << z.mid(z.indexOf(QStringLiteral(" :  ")) + 4);
        return t;
    }

    // Records the power calls in place of carrying them out. It has to live as long as it is
    // registered, which is why it is a member and not a local of SetUp.
    platform::FakePower power;
    // New targets ask before the saved shots are discarded: a start shows.
    std::optional<ruxtest::NeueScheibeFrage> neueScheibe;
    int prozessEnden = 0;
    // Milliseconds handed to the test clock. The value moves only when a test sets it, so the tick
    // numbers expected below are exact.
    int64_t uhrMs = 0;
};

// The keypad modifier decides between two codes for the same Qt key: 7 gives 55 on the main row
// and 103 on the keypad. Return and the keypad's Enter share code 13, and an unknown key gives 0.
TEST_F(TastaturTest, QtKeysBecomeWindowsKeyCodes)
{
    struct Fall {
        int key;
        Qt::KeyboardModifiers mods;
        int16_t code;
    };
    const Fall faelle[] = {
        {Qt::Key_F1, Qt::NoModifier, 112},   {Qt::Key_F6, Qt::NoModifier, 117},
        {Qt::Key_F8, Qt::NoModifier, 119},   {Qt::Key_F12, Qt::NoModifier, 123},
        {Qt::Key_Return, Qt::NoModifier, 13}, {Qt::Key_Enter, Qt::KeypadModifier, 13},
        {Qt::Key_Up, Qt::NoModifier, 38},     {Qt::Key_Down, Qt::NoModifier, 40},
        {Qt::Key_Left, Qt::NoModifier, 37},   {Qt::Key_A, Qt::NoModifier, 65},
        {Qt::Key_7, Qt::NoModifier, 55},      {Qt::Key_7, Qt::KeypadModifier, 103},
        {Qt::Key_Space, Qt::NoModifier, 32},  {Qt::Key_Escape, Qt::NoModifier, 27},
        {Qt::Key_Shift, Qt::ShiftModifier, 16}, {Qt::Key_unknown, Qt::NoModifier, 0},
    };
    for (const Fall& f : faelle)
        EXPECT_EQ(VirtualKeyCode(f.key, f.mods), f.code) << f.key;
    // The shift state is a sum of Shift 1, Ctrl 2 and Alt 4, so Alt with Shift gives 4 + 1 = 5.
    // The keypad modifier adds nothing; otherwise keypad keys would be taken for modified ones and
    // ignored.
    EXPECT_EQ(ShiftZustand(Qt::NoModifier), 0);
    EXPECT_EQ(ShiftZustand(Qt::ShiftModifier), 1);
    EXPECT_EQ(ShiftZustand(Qt::ControlModifier), 2);
    EXPECT_EQ(ShiftZustand(Qt::AltModifier | Qt::ShiftModifier), 5);
    EXPECT_EQ(ShiftZustand(Qt::KeypadModifier), 0);
}

TEST_F(TastaturTest, FunctionKeyTableAgainstItsSettings)
{
    // The defaults let most keys act, so a row names just the settings in which it differs.
    // Designated initialisers must keep the order of these members, so a new setting has to be
    // placed with the existing rows in mind.
    struct Lage {
        uint8_t modul = 3;       // TastaturModulTyp
        int16_t gesperrt = 0;    // ProgrammGesperrt
        uint8_t quick = 1;       // ModeProgrammAuswahl
        uint8_t aktiv = 1;       // ProgrammAuswahlAktiv
        uint8_t shutDown = 1;    // ShutDownTaste
        uint8_t stattDruck = 0;  // ShutDownStattDruck
        uint8_t modus = 0;
    };
    struct Fall {
        const char* name;
        Lage lage;
        int16_t key;
        Wirkung soll;
    };
    // Builds an expected effect from the fields a row sets. The others stay 0 and are compared
    // too, so each row also states that the key did nothing else.
    auto w = [](auto feld) {
        Wirkung x;
        feld(x);
        return x;
    };
    const Wirkung nichts;
    // For most keys a row that acts is followed by rows that change a setting and block it. Enter
    // has three outcomes: it accepts while the selection is active, shows the selection when it is
    // not, and opens the prize keyboard in mode 3. F4 needs the active selection, whereas F7 as
    // power-off key works without it. F6 ignores the programme lock.
    const Fall faelle[] = {
        {"F1 quick menu up", {}, vk::F1, w([](Wirkung& x) { x.hoch = 1; })},
        {"Up quick menu up", {}, vk::Up, w([](Wirkung& x) { x.hoch = 1; })},
        {"F1 module 2", {.modul = 2}, vk::F1, nichts},
        {"F1 locked", {.gesperrt = -1}, vk::F1, nichts},
        {"F1 quick menu off", {.quick = 0}, vk::F1, nichts},
        {"F1 selection not active", {.aktiv = 0}, vk::F1, nichts},
        {"F2 quick menu down", {}, vk::F2, w([](Wirkung& x) { x.runter = 1; })},
        {"Down quick menu down", {}, vk::Down, w([](Wirkung& x) { x.runter = 1; })},
        {"F2 selection not active", {.aktiv = 0}, vk::F2, nichts},
        {"F3 accepts", {}, vk::F3, w([](Wirkung& x) { x.schliessen = 1; })},
        {"Enter accepts", {}, vk::Enter, w([](Wirkung& x) { x.schliessen = 1; })},
        {"Enter shows the selection", {.aktiv = 0}, vk::Enter, w([](Wirkung& x) { x.programm = 1; })},
        {"Enter prize shooting", {.aktiv = 0, .modus = 3}, vk::Enter, w([](Wirkung& x) { x.schuetze = 1; })},
        {"F3 module 2", {.modul = 2}, vk::F3, nichts},
        {"F3 locked", {.gesperrt = -1}, vk::F3, nichts},
        {"F4 powers off", {}, vk::F4, w([](Wirkung& x) { x.abschalten = 1; })},
        {"F4 without power-off key", {.shutDown = 0}, vk::F4, nichts},
        {"F4 selection not active", {.aktiv = 0}, vk::F4, nichts},
        {"F5 new target", {.modul = 2, .aktiv = 0}, vk::F5, w([](Wirkung& x) { x.neueScheibe = 1; })},
        {"F5 module 1", {.modul = 1}, vk::F5, nichts},
        {"F5 locked", {.gesperrt = -1}, vk::F5, nichts},
        {"F6 zoom", {.modul = 1}, vk::F6, w([](Wirkung& x) { x.zoom = 1; })},
        {"F6 no module", {.modul = 0}, vk::F6, nichts},
        {"F6 locked still zooms", {.modul = 1, .gesperrt = -1}, vk::F6, w([](Wirkung& x) { x.zoom = 1; })},
        {"F7 print", {.modul = 2}, vk::F7, w([](Wirkung& x) { x.druck = 1; })},
        {"F7 module 1", {.modul = 1}, vk::F7, nichts},
        {"F7 locked", {.modul = 2, .gesperrt = -1}, vk::F7, nichts},
        {"F7 as power-off key", {.modul = 2, .aktiv = 0, .stattDruck = 1}, vk::F7,
         w([](Wirkung& x) { x.abschalten = 1; })},
        {"F7 as power-off key, key off", {.modul = 2, .shutDown = 0, .stattDruck = 1}, vk::F7, nichts},
        {"F8 match", {.modul = 1}, vk::F8, w([](Wirkung& x) { x.match = 1; })},
        {"F8 no module", {.modul = 0}, vk::F8, nichts},
        {"F9 is not a function key", {}, vk::F9, nichts},
        {"Escape", {}, 27, nichts},
    };
    const Lage alle{};
    // The results panel is up before the keys: the prize keyboard's restart clears it and
    // would otherwise log the panel's first loading after the key.
    AnzeigeFensterLaden();
    Diagnose().Zuruecksetzen();
    Diagnose().Auswaehlen(2, true);
    for (const Fall& f : faelle) {
        // All seven settings are written in every pass, so no row inherits a value from the one
        // before it.
        LinienEinstellungen.TastaturModulTyp = f.lage.modul;
        ProgrammGesperrt = f.lage.gesperrt;
        LinienEinstellungen.ModeProgrammAuswahl = f.lage.quick;
        ProgrammAuswahlAktiv = f.lage.aktiv;
        LinienEinstellungen.ShutDownTaste = f.lage.shutDown;
        LinienEinstellungen.ShutDownStattDruck = f.lage.stattDruck;
        LinienEinstellungen.Modus = f.lage.modus;
        (void)alle;
        // A power-off question is left to time out (answer 0: no).
        QTimer::singleShot(0, qApp, [] {
            // This runs for every row, but few of them raise a notice. It is queued before the key
            // because the dispatcher does not return until its question is answered, so code after
            // the call would come too late.
            if (Hinweis().IsLoaded())
                Hinweis().AutoEnd_Timer();
        });
        // Taken after the settings and directly before the key, so that the difference contains
        // the effect of the key and nothing from the preparation.
        const Wirkung vorher = Wirkung::jetzt();
        FunktionsTasteAuswerten(f.key, 0);
        EXPECT_EQ(Wirkung::jetzt().minus(vorher), f.soll) << f.name;
        // The code is logged whether or not the key acts, so rows that expect no effect are
        // checked here as well. It must also be the last line, which is why nothing else may log
        // after the key.
        EXPECT_EQ(Diagnose().Zeilen.last().section(QStringLiteral(" :  "), 1),
                  QStringLiteral("Wertungscode = ") + QString::number(f.key))
            << f.name;
        // If no notice was shown, the zero timer queued above is still waiting. It has to run now,
        // or it could close the notice of the next row.
        QCoreApplication::processEvents();
        // The prize keyboard the Enter key showed goes, and its restart cleared the saved
        // shots: the next keys meet the lane as it was.
        if (frmSchuetzeEingabeFenster* k = frmSchuetzeEingabeWennGeladen()) {
            k->mDeaktivieren = 1;
            Fenster::Unload(k);
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            neueScheibe.reset();
            neueScheibe.emplace();
        }
    }
    EXPECT_EQ(power.calls, QStringList()) << "an unanswered question never powers off";
    EXPECT_EQ(prozessEnden, 0);
}

// With shift state 0 and module 3 these keys would ask for a new target, zoom and start the match
// action. Any state other than 0 stops that, but the codes 116, 117 and 119 still reach the log.
// Since nothing may change, the two snapshots are compared directly, without a difference.
TEST_F(TastaturTest, ShiftCtrlOrAltKeysAreLoggedAndIgnored)
{
    LinienEinstellungen.TastaturModulTyp = 3;
    const Wirkung vorher = Wirkung::jetzt();
    FunktionsTasteAuswerten(vk::F5, 2);  // Ctrl+F5
    FunktionsTasteAuswerten(vk::F6, 1);
    FunktionsTasteAuswerten(vk::F8, 4);
    EXPECT_EQ(Wirkung::jetzt(), vorher);
    EXPECT_EQ(logTexte(), (QStringList{QStringLiteral("Wertungscode = 116"), QStringLiteral("Wertungscode = 117"),
                                       QStringLiteral("Wertungscode = 119")}));
}

TEST_F(TastaturTest, BarcodeInputStopsForEveryTableKeyAndRestartsAfterAChoice)
{
    LinienEinstellungen.BarCodeScanner = 1;
    LinienEinstellungen.TastaturModulTyp = 3;
    LinienEinstellungen.ModeProgrammAuswahl = 1;
    ProgrammAuswahlAktiv = 1;
    // The scanner is stopped first; a running one after the key then proves that the choice itself
    // started it.
    frmBarcodeScanner().BCSStoppen();
    FunktionsTasteAuswerten(vk::Enter, 0);
    EXPECT_TRUE(ruxtest::BarcodeLaeuft()) << "started again after the choice";

    LinienEinstellungen.TastaturModulTyp = 0;  // conditions fail: stopped all the same
    for (int16_t k : {vk::F1, vk::F2, vk::F3, vk::F4, vk::F5, vk::F6, vk::F7, vk::F8, vk::Up, vk::Down, vk::Enter}) {
        // Started anew for each key, so that every pass shows its own stop and not that of the key
        // before.
        frmBarcodeScanner().BCSStarten();
        FunktionsTasteAuswerten(k, 0);
        EXPECT_FALSE(ruxtest::BarcodeLaeuft()) << k;
    }
    // F9 does not belong to the function-key table, so it must leave a running scanner alone.
    frmBarcodeScanner().BCSStarten();
    FunktionsTasteAuswerten(vk::F9, 0);
    EXPECT_TRUE(ruxtest::BarcodeLaeuft());

    // Without a scanner the window is not even loaded.
    ruxtest::BarcodeEntladen();
    LinienEinstellungen.BarCodeScanner = 0;
    // The module is set back to 3 so that Enter passes its conditions again; the window then stays
    // unloaded because of the scanner setting and not because the key was refused.
    LinienEinstellungen.TastaturModulTyp = 3;
    FunktionsTasteAuswerten(vk::Enter, 0);
    EXPECT_FALSE(ruxtest::BarcodeGeladen());
}

TEST_F(TastaturTest, F4AnsweredOkPowersOffThroughTheExit)
{
    LinienEinstellungen.TastaturModulTyp = 3;
    LinienEinstellungen.ModeProgrammAuswahl = 1;
    ProgrammAuswahlAktiv = 1;
    LinienEinstellungen.ShutDownTaste = 1;
    LinienEinstellungen.NetzOK = 1;
    LinienEinstellungen.NTShutDown = 0;
    // Marks the database as open, so that the 0 expected below can come only from the exit closing
    // it.
    DatenbankOffen = -1;
    // Queued before the key: the question waits for its answer inside FunktionsTasteAuswerten, and
    // this click is what lets that call return.
    QTimer::singleShot(0, qApp, [] { Hinweis().Bestaetigen_MouseDown(); });
    FunktionsTasteAuswerten(vk::F4, 0);
    EXPECT_EQ(ruxtest::LetzterHinweis().Text, Sprache.Hinweis.HinweisText_Menu_Shutdown);
    EXPECT_EQ(ruxtest::LetzterHinweis().Titel, Sprache.Hinweis.HinweisText_Menu_SDTitel);
    EXPECT_EQ(ruxtest::LetzterHinweis().Knopf, 2);
    EXPECT_EQ(ruxtest::LetzterHinweis().Bild, 1);
    EXPECT_EQ(DatenbankOffen, 0) << "the database was closed";
    EXPECT_EQ(power.calls, QStringList{QStringLiteral("PowerOff")});
    EXPECT_EQ(prozessEnden, 1);
}

// With no second key set, holding the scoring key keeps the window open and a release closes it.
// The start is set ten ticks before the key, 1000 - 10 = 990, and the end stays at the largest
// 32-bit value until a release gives the real one.
TEST_F(TastaturTest, TurningTargetScoringKeyHeldOpensAndClosesTheWindow)
{
    AktScheibe.ScheibenArt = 4;
    LinienEinstellungen.Rechnerfunktion = 1;
    LinienEinstellungen.KX90PCWertungsKey1 = 123;
    LinienEinstellungen.KX90PCWertungsKey2 = 0;
    Delay = 0.2;
    tickSetzen(1000);

    TasteGedrueckt(123, 0);
    EXPECT_TRUE(KX90PC().PositionWertungsTaste);
    EXPECT_EQ(AktDaten.FensterEnde, 2147483647);
    EXPECT_EQ(AktDaten.FensterStart, 990);
    EXPECT_GT(TastenZeit, 0.0);
    EXPECT_TRUE(Menu().tmrSlaveCountDown.isActive());
    EXPECT_EQ(logTexte().last(), QStringLiteral("WertungscodeA(TFWTR) = 123\tTrue\t990"));

    // A second key-down while the window is open does nothing.
    tickSetzen(1005);
    // A key that acted again would move the start to 995, ten ticks before the new time; the
    // window has to keep its first start.
    TasteGedrueckt(123, 0);
    EXPECT_EQ(AktDaten.FensterStart, 990);

    // Any key-up closes it: Int(0.2 * 1000 / 55) = 3, + tick + 1.
    tickSetzen(1010);
    TasteLosgelassen(65, 0);
    EXPECT_FALSE(KX90PC().PositionWertungsTaste);
    EXPECT_EQ(AktDaten.FensterEnde, 1014);
    EXPECT_EQ(logTexte().last(), QStringLiteral("WertungscodeE(TFWTH) = 65\tFalse\t1014\t%1")
                                     .arg(rux::vb::CStr(0.2)));
}

// With a second key configured, closing is no longer tied to the release. The second key writes an
// end only while the position flag is false, so it does not touch a window the first key holds
// open.
TEST_F(TastaturTest, TurningTargetSecondKeyEndsAWindowItDidNotOpen)
{
    AktScheibe.ScheibenArt = 4;
    LinienEinstellungen.Rechnerfunktion = 0;
    LinienEinstellungen.MasterSync = 1;
    LinienEinstellungen.KX90PCWertungsKey1 = 123;
    LinienEinstellungen.KX90PCWertungsKey2 = 122;
    Delay = 1.0;
    tickSetzen(2000);

    TasteGedrueckt(123, 0);
    EXPECT_TRUE(KX90PC().PositionWertungsTaste);
    TasteLosgelassen(123, 0);
    EXPECT_TRUE(KX90PC().PositionWertungsTaste) << "with a second key, no key-up closes the window";
    TasteGedrueckt(122, 0);
    EXPECT_EQ(AktDaten.FensterEnde, 2147483647) << "the second key acts only on a window it did not open";

    // Cleared by hand while the end is still open, which is the state in which the second key
    // acts. With a delay of 1.0 the end is Int(1000 / 55) = 18, plus tick 2100, plus 1, which
    // makes 2119.
    KX90PC().PositionWertungsTaste = false;  // the controller turned the target away
    tickSetzen(2100);
    TasteGedrueckt(122, 0);
    EXPECT_FALSE(KX90PC().PositionWertungsTaste);
    EXPECT_EQ(AktDaten.FensterEnde, 18 + 2101);
    EXPECT_EQ(logTexte().last(), QStringLiteral("WertungscodeE122(TFWTR) = 122\tFalse\t2119\t1"));

    // Both codes equal: the key acts as the ending key.
    LinienEinstellungen.KX90PCWertungsKey2 = 123;
    TasteGedrueckt(123, 0);
    EXPECT_FALSE(KX90PC().PositionWertungsTaste);
    EXPECT_TRUE(logTexte().last().startsWith(QStringLiteral("WertungscodeE122(TFWTR) = 123")));
}

TEST_F(TastaturTest, ScoringKeysActOnlyOnTurningTargetsInTheirRoles)
{
    struct Fall {
        int art;
        uint8_t rolle;
        uint8_t masterSync;
        bool wirkt;
    };
    // On target kind 4 role 1 acts without MasterSync, role 0 needs it, and role 2 does not act
    // with or without it. The last two rows show that other target kinds ignore the key even in a
    // role that would allow it.
    const Fall faelle[] = {
        {4, 1, 0, true},  {4, 0, 1, true},  {4, 0, 0, false}, {4, 2, 1, false},
        {4, 2, 0, false}, {0, 1, 0, false}, {2000, 1, 1, false},
    };
    for (const Fall& f : faelle) {
        // Without the reset the flag set by the first row would stay true and the rows that expect
        // no effect would fail.
        zuruecksetzen();
        AktScheibe.ScheibenArt = f.art;
        LinienEinstellungen.Rechnerfunktion = f.rolle;
        LinienEinstellungen.MasterSync = f.masterSync;
        LinienEinstellungen.KX90PCWertungsKey1 = 123;
        TasteGedrueckt(123, 0);
        // The casts matter for the message: a uint8_t would be streamed as a character and not as
        // a number.
        EXPECT_EQ(KX90PC().PositionWertungsTaste, f.wirkt) << f.art << " " << int(f.rolle) << " " << int(f.masterSync);
    }
}

// Follows one double target through choosing a face, starting its scoring block, releasing the
// keys and going back. The steps build on each other: the index, the filter and the block state
// left by one key are the starting point of the next, so the order cannot be changed freely.
TEST_F(TastaturTest, UniversalDoubleTargetFaceKeysAndBlockStart)
{
    AktScheibe.ScheibenArt = 2100;
    AktScheibenIndex = 0;
    WertungsBlockScheibe = 1;  // target 1 has an unfinished block
    AktDaten.Index = 11;
    LinienEinstellungen.Weg = 250000;
    LinienEinstellungen.DoppelRadero = 1;
    LinienEinstellungen.ZeitSync = 0;
    LinienEinstellungen.BaseAdress = 2;

    ScheibenFilter = 0;
    AktScheibe.KartonBreite = 17000;
    Scheibe().resize(400, 400);
    // The two faces get circles of different radius, 100 and 200, so that the recorded drawing
    // tells which face was painted.
    Scheibe().lbxObjekte[0] = {QStringLiteral("C;0;0;100;255;1;1")};
    Scheibe().lbxObjekte[1] = {QStringLiteral("C;0;0;200;255;1;1")};
    const auto kreise = [](double r) {
        const auto& a = ruxtest::Aufzeichnung(Scheibe().Bild);
        return std::count_if(a.begin(), a.end(),
                             [r](const Zeichnung::Primitiv& p) { return p.art == Zeichnung::Art::Kreis && p.r == r; });
    };
    // Drops what was drawn during the preparation, so that an empty recording after F9 means that
    // the key drew nothing.
    ruxtest::Aufzeichnung(Scheibe().Bild).clear();
    TasteGedrueckt(vk::F9, 0);
    EXPECT_TRUE(ruxtest::Aufzeichnung(Scheibe().Bild).empty()) << "face 0 is active already";
    EXPECT_EQ(ScheibenFilter, 0);
    EXPECT_EQ(WertungsBlockAktiv, 0);

    TasteGedrueckt(vk::F11, 0);
    EXPECT_EQ(AktScheibenIndex, 1);
    // Face 1 chosen (its filter) and redrawn.
    EXPECT_EQ(ScheibenFilter, 2);
    EXPECT_GE(kreise(200), 1) << "face 1 drawn";
    EXPECT_EQ(kreise(100), 0);
    // The chosen face is the one in WertungsBlockScheibe, so the block becomes active and starts
    // at the current AktDaten.Index, 11.
    EXPECT_EQ(WertungsBlockAktiv, 1);
    EXPECT_EQ(WertungsBlockStart, 11);
    EXPECT_EQ(EingangDauer, -1);
    EXPECT_EQ(EingangPhase, 1);
    EXPECT_EQ(EingangStopZeit, -1);
    // Derived from the Weg set above: 250000 / 100000 = 2.5.
    EXPECT_EQ(EingangLetzterWert, 2.5);
    EXPECT_GT(EingangStartZeit, 0.0);

    // Releasing F9 or F11 restarts the one-second block timer and, with a double unit,
    // asks the link for the front unit.
    EXPECT_FALSE(Menu().tmrWertungsTasteLS.isActive());
    TasteLosgelassen(vk::F11, 0);
    EXPECT_TRUE(Menu().tmrWertungsTasteLS.isActive());
    EXPECT_EQ(Menu().tmrWertungsTasteLS.interval(), 1000);
    // The front unit's address is one above the base address: 2 + 1 = 3.
    EXPECT_EQ(frmMain().Adresse, 3);
    // Stopped by hand so that the release of F9 has to start the timer itself.
    Menu().tmrWertungsTasteLS.stop();
    TasteLosgelassen(vk::F9, 0);
    EXPECT_TRUE(Menu().tmrWertungsTasteLS.isActive());

    // F10 down and up.
    TasteGedrueckt(vk::F10, 0);
    EXPECT_EQ(TasteF10Frei, 0);
    TasteLosgelassen(vk::F10, 0);
    EXPECT_EQ(TasteF10Frei, 1);

    // Back to face 0: its block state is not touched (the unfinished block is target 1's).
    WertungsBlockStart = 5;
    TasteGedrueckt(vk::F9, 0);
    EXPECT_EQ(AktScheibenIndex, 0);
    EXPECT_EQ(WertungsBlockStart, 5);

    // With time synchronisation the link keeps its unit.
    frmMain().Adresse = 0;
    LinienEinstellungen.ZeitSync = 1;
    // Called directly, without a key. The double unit is still configured, so the address stays 0
    // because of the time synchronisation alone.
    WertungsBlockStarten();
    EXPECT_EQ(frmMain().Adresse, 0);

    // Other target kinds ignore F9 to F11.
    AktScheibe.ScheibenArt = 0;
    // Face 1 is set because F9 would choose face 0; an index that stays 1 shows that the key was
    // ignored.
    AktScheibenIndex = 1;
    TasteGedrueckt(vk::F9, 0);
    EXPECT_EQ(AktScheibenIndex, 1);
}

// ---- the application-wide filter --------------------------------------------------------

class TestFenster : public Form {
public:
    // A window whose name the test chooses, since the name decides whether the filter passes its
    // keys on. The line edit gives the keys a child control to start from. The tests create the
    // window with new and remove it through Fenster::Unload.
    explicit TestFenster(const QString& name)
        : Form(name)
    {
        auto* l = new QVBoxLayout(this);
        eingabe = new QLineEdit(this);
        l->addWidget(eingabe);
    }
    QLineEdit* eingabe = nullptr;
};

TEST_F(TastaturTest, EachKeyOfALaneWindowReachesTheDispatcherOnceBeforeTheControl)
{
    LinienEinstellungen.TastaturModulTyp = 1;
    auto* fenster = new TestFenster(QStringLiteral("Anzeige"));
    fenster->show();

    // F6 is not taken by the line edit and travels up to the window: one zoom.
    senden(fenster->eingabe, QEvent::KeyPress, Qt::Key_F6);
    senden(fenster->eingabe, QEvent::KeyRelease, Qt::Key_F6);
    EXPECT_EQ(ruxtest::Platzhalter().Anzahl("Bedienfeld.ZoomKnopfdruecken"), 1);

    // The control still gets its keys.
    senden(fenster->eingabe, QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, false, QStringLiteral("a"));
    EXPECT_EQ(fenster->eingabe->text(), QStringLiteral("a"));
    // Two lines for F6 and A: the release of F6 has added none, as an ordinary key is logged when
    // it goes down.
    EXPECT_EQ(logTexte(), (QStringList{QStringLiteral("Wertungscode = 117"), QStringLiteral("Wertungscode = 65")}));

    // Keys with a modifier arrive with their shift state: Ctrl+F6 is only logged.
    senden(fenster->eingabe, QEvent::KeyPress, Qt::Key_F6, Qt::ControlModifier);
    EXPECT_EQ(ruxtest::Platzhalter().Anzahl("Bedienfeld.ZoomKnopfdruecken"), 1);

    Fenster::Unload(fenster);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// Two ways to be outside: a Form whose name is not among the lane's windows, and a plain widget
// that belongs to no Form. With module 1 the F6 would zoom in a lane window, so the count of 0 and
// the empty log come from the window alone.
TEST_F(TastaturTest, WindowsOutsideTheLaneDoNotDispatch)
{
    LinienEinstellungen.TastaturModulTyp = 1;
    auto* fremd = new TestFenster(QStringLiteral("frmGeheimesMenu"));
    QWidget ohneForm;
    senden(fremd->eingabe, QEvent::KeyPress, Qt::Key_F6);
    senden(&ohneForm, QEvent::KeyPress, Qt::Key_F6);
    EXPECT_EQ(ruxtest::Platzhalter().Anzahl("Bedienfeld.ZoomKnopfdruecken"), 0);
    EXPECT_TRUE(Diagnose().Zeilen.isEmpty());
    Fenster::Unload(fremd);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    EXPECT_TRUE(NimmtTastenTeil(QStringLiteral("Hinweis")));
    EXPECT_TRUE(NimmtTastenTeil(QStringLiteral("Diagnose")));
    EXPECT_TRUE(NimmtTastenTeil(QStringLiteral("frmProjektor")));
    EXPECT_FALSE(NimmtTastenTeil(QStringLiteral("frmSerialIn")));
}

// The login of the address assignment, typed key by key: its user name and function keys
// reach the dispatcher (and its log) as in every lane window, its password leaves no trace.
TEST_F(TastaturTest, APasswordTypedIntoTheLoginLeavesNoTraceInTheLog)
{
    LinienEinstellungen.TastaturModulTyp = 1;
    const auto logZeilen = [] { return logTexte().join(QStringLiteral(" | ")).toStdString(); };
    auto& login = frmLoginZielAdresse();
    login.show();
    auto* benutzer = login.findChild<QLineEdit*>(QStringLiteral("txtUserName"));
    auto* kennwort = login.findChild<QLineEdit*>(QStringLiteral("txtPassword"));
    // Both boxes are looked up by object name and give null if one is renamed; the test has to
    // stop here, as the following lines use the pointers.
    ASSERT_TRUE(benutzer && kennwort);

    QTest::keyClicks(benutzer, QStringLiteral("admin"));
    // Lower-case letters are logged with the code of their key, so a appears as 65. Five letters
    // give five lines, one for each press.
    EXPECT_EQ(logZeilen(), "Wertungscode = 65 | Wertungscode = 68 | Wertungscode = 77 | Wertungscode = 73 | "
                           "Wertungscode = 78");

    Diagnose().Zuruecksetzen();
    Diagnose().Auswaehlen(2, true);
    kennwort->setFocus();
    QTest::keyClicks(kennwort, QStringLiteral("ge heim7"));
    // These keys cover the other ways of editing a password. Shift+X appends a character,
    // Backspace removes it again, Delete finds nothing behind the cursor and the keypad's minus is
    // appended, so the text ends as the first eight characters plus the minus.
    QTest::keyPress(kennwort, Qt::Key_Shift);
    QTest::keyClick(kennwort, Qt::Key_X, Qt::ShiftModifier);
    QTest::keyRelease(kennwort, Qt::Key_Shift);
    QTest::keyClick(kennwort, Qt::Key_Backspace);
    QTest::keyClick(kennwort, Qt::Key_Delete);
    QTest::keyClick(kennwort, Qt::Key_Minus, Qt::KeypadModifier);
    EXPECT_EQ(kennwort->text(), QStringLiteral("ge heim7-")) << "the box still gets every key";
    EXPECT_EQ(logZeilen(), "");

    // A function key in the password box still works, and only its code is logged.
    QTest::keyClick(kennwort, Qt::Key_F6);
    EXPECT_EQ(ruxtest::Platzhalter().Anzahl("Bedienfeld.ZoomKnopfdruecken"), 1);
    EXPECT_EQ(logZeilen(), "Wertungscode = 117");

    // The scoring key held in the password box: the letters typed meanwhile do not end
    // the scoring window (their key-up would log their codes), the key's own release does.
    AktScheibe.ScheibenArt = 4;
    LinienEinstellungen.Rechnerfunktion = 1;
    // F12 has code 123. No second key is set, so a release normally closes the window whatever key
    // it belongs to, and that is what makes the letter typed below a real test.
    LinienEinstellungen.KX90PCWertungsKey1 = 123;
    Diagnose().Zuruecksetzen();
    Diagnose().Auswaehlen(2, true);
    QTest::keyPress(kennwort, Qt::Key_F12);
    ASSERT_TRUE(KX90PC().PositionWertungsTaste);
    QTest::keyClicks(kennwort, QStringLiteral("q"));
    EXPECT_TRUE(KX90PC().PositionWertungsTaste);
    QTest::keyRelease(kennwort, Qt::Key_F12);
    EXPECT_FALSE(KX90PC().PositionWertungsTaste);
    const QStringList log = logTexte();
    // Holding and releasing F12 gives three lines: the opening of the window, the code from the
    // function-key handling, and the closing. The size is asserted because the checks below index
    // into the list.
    ASSERT_EQ(log.size(), 3) << logZeilen();
    EXPECT_TRUE(log[0].startsWith("WertungscodeA(TFWTR) = 123\t"));
    EXPECT_EQ(log[1], "Wertungscode = 123");
    EXPECT_TRUE(log[2].startsWith("WertungscodeE(TFWTH) = 123\t"));

    Fenster::Unload(&login);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// A held key arrives as repeated release and press pairs, and a release closes the scoring window.
// If the repeats counted, the window would close at the first one although the shooter still holds
// the key.
TEST_F(TastaturTest, AutoRepeatReleasesOfAHeldKeyAreIgnored)
{
    AktScheibe.ScheibenArt = 4;
    LinienEinstellungen.Rechnerfunktion = 1;
    LinienEinstellungen.KX90PCWertungsKey1 = 123;
    auto* fenster = new TestFenster(QStringLiteral("Scheibe"));

    // F12 held: press, then X11's repeat pairs, then the real release.
    senden(fenster, QEvent::KeyPress, Qt::Key_F12);
    ASSERT_TRUE(KX90PC().PositionWertungsTaste);
    for (int i = 0; i < 3; ++i) {
        // The last argument marks the event as a repeat; that mark is all that tells it from the
        // real release sent after the loop.
        senden(fenster, QEvent::KeyRelease, Qt::Key_F12, Qt::NoModifier, true);
        EXPECT_TRUE(KX90PC().PositionWertungsTaste) << "a repeat release does not end the scoring window";
        senden(fenster, QEvent::KeyPress, Qt::Key_F12, Qt::NoModifier, true);
    }
    senden(fenster, QEvent::KeyRelease, Qt::Key_F12);
    EXPECT_FALSE(KX90PC().PositionWertungsTaste);
    Fenster::Unload(fenster);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

} // namespace
