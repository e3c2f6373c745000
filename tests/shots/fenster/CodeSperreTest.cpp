// Operator code lock: the keypad, the masked display, the comparison with the stored
// code (salted hash, older clear text, empty), the menu height it leaves, the prize
// shooting paths and the lock's behaviour when another window becomes active.
#include "support/Platzhalter.h"
#include "shots/MenuTestHilfe.h"

#include "config/Diagnose.h"
#include "platform/Secret.h"
#include "programme/fenster/Options.h"

#include <QLabel>
#include <QPushButton>

using namespace rux;
using namespace ruxtest;

namespace {

// Fixture for the operator lock. A test stores a code in LinienEinstellungen, opens the lock,
// clicks keys as a user would and reads the outcome from the menu height, the visible windows and
// the list of loaded windows.
class CodeSperreTest : public MenuFixture {
protected:
    void SetUp() override
    {
        // The base set-up comes first because the short and full heights depend on the frame
        // height of the menu window. The tests compare against both heights, so they must be
        // worked out before a test body runs.
        MenuFixture::SetUp();
        MenueHoehenBerechnen();
    }

    // Opens the lock as the menu's "System-Operator" button does.
    static CodeSchlossFenster& oeffnen()
    {
        // Take a new reference for each opening. ENTER with a decided code unloads the lock, and a
        // reference from an earlier round may then point to a window that is due for deletion.
        Menu().show();
        Menu().SysOp->click();
        return CodeSchloss();
    }

    // The keypad's button i (0..9 the digits, 10 ENTER) and the display.
    static QPushButton* taste(CodeSchlossFenster& f, int i)
    {
        // The key is found by its object name, and the result is null when no such child exists.
        // Apart from the layout test, callers use the pointer unchecked.
        return f.findChild<QPushButton*>(QStringLiteral("Taste_%1").arg(i));
    }
    static QLabel* anzeige(CodeSchlossFenster& f) { return f.findChild<QLabel*>(QStringLiteral("Code")); }

    // Enters the code key by key, through the same click path as a user. The text may hold decimal
    // digits only: for other characters digitValue() gives -1, no key "Taste_-1" is found and the
    // click goes through a null pointer. An empty text clicks nothing.
    static void eingeben(CodeSchlossFenster& f, const QString& ziffern)
    {
        for (QChar c : ziffern)
            taste(f, c.digitValue())->click();
    }

    static void enter(CodeSchlossFenster& f) { taste(f, 10)->click(); }

    // Asks by window name, because CodeSchloss() returns a reference and so has no way to say that
    // the lock is not there.
    static bool lockGeladen() { return Geladen("CodeSchloss") != nullptr; }

    // The restart for the next shooter asks for the strip header again.
    static bool neugestartet() { return PreisDruckKopfNeu == -1; }
};

} // namespace

TEST_F(CodeSperreTest, KeypadLayoutAndMaskedDisplay)
{
    CodeSchlossFenster& f = oeffnen();
    EXPECT_TRUE(f.isVisible());
    EXPECT_EQ(f.windowTitle(), QStringLiteral("Code-Schloss"));
    // A fatal check, since the next line already uses the pointer.
    ASSERT_NE(anzeige(f), nullptr);
    EXPECT_EQ(anzeige(f)->geometry(), Form::TwRect(240, 120, 1815, 495));
    // Left, top and width are in twips. The height is no field because all keys share 615. ENTER
    // covers two columns: 840 + 1335 = 2175, which is also the right edge of the third column,
    // 1560 + 615.
    struct Taste {
        int i;
        int links, oben, breite;
        const char* caption;
    };
    const Taste tasten[] = {
        {7, 120, 840, 615, "7"},   {8, 840, 840, 615, "8"},   {9, 1560, 840, 615, "9"},
        {4, 120, 1560, 615, "4"},  {5, 840, 1560, 615, "5"},  {6, 1560, 1560, 615, "6"},
        {1, 120, 2280, 615, "1"},  {2, 840, 2280, 615, "2"},  {3, 1560, 2280, 615, "3"},
        {0, 120, 3000, 615, "0"},  {10, 840, 3000, 1335, "ENTER"},
    };
    for (const Taste& t : tasten) {
        QPushButton* k = taste(f, t.i);
        ASSERT_NE(k, nullptr) << t.i;
        EXPECT_EQ(k->geometry(), Form::TwRect(t.links, t.oben, t.breite, 615)) << t.i;
        EXPECT_EQ(k->text(), QString::fromLatin1(t.caption));
        EXPECT_LE(k->geometry().bottom(), f.height()) << "every key is reachable";
    }

    // The display shows one "#" per digit; the digits themselves decide at ENTER.
    EXPECT_TRUE(anzeige(f)->text().isEmpty());
    // The code is stored while the lock is already open, so this also shows that the stored value
    // is read at ENTER and not when the window opens.
    LinienEinstellungen.SysOpCode = platform::HashSecret(QStringLiteral("407"));
    // Starting from the short height means that the full height checked below can only come from
    // ENTER.
    Menu().SetHeight(MenueHoeheKurz);
    eingeben(f, QStringLiteral("407"));
    EXPECT_EQ(anzeige(f)->text(), QStringLiteral("###"));
    enter(f);
    EXPECT_EQ(Menu().Height(), MenueHoeheVoll);
}

TEST_F(CodeSperreTest, EnterComparesWithTheStoredCode)
{
    const QString hash = platform::HashSecret(QStringLiteral("4711"));
    // One round: the stored setting, the keys pressed and whether ENTER must bring the full menu
    // (voll) or the short one.
    struct Fall {
        const char* name;
        QString gespeichert;
        const char* eingabe;
        bool voll;
    };
    // The entry is compared as text, not as a number: "05" does not match a stored "5". An empty
    // setting is matched by ENTER alone but not by a digit. The long entry begins with the stored
    // "1234" and must still fail, so a match of the first digits is not enough.
    const Fall faelle[] = {
        {"hash, right", hash, "4711", true},
        {"hash, wrong", hash, "4712", false},
        {"hash, prefix only", hash, "471", false},
        {"hash, nothing entered", hash, "", false},
        {"clear, right", QStringLiteral("5"), "5", true},
        {"clear, leading zero", QStringLiteral("5"), "05", false},
        {"empty, nothing entered", QString(), "", true},
        {"empty, a digit", QString(), "1", false},
        {"long entry", QStringLiteral("1234"), "123412341234123412341234", false},
    };
    for (const Fall& f : faelle) {
        LinienEinstellungen.SysOpCode = f.gespeichert;
        // The menu starts at the height that is not expected. A lock that left the height alone
        // would therefore fail in every case.
        Menu().SetHeight(f.voll ? MenueHoeheKurz : MenueHoeheVoll);
        CodeSchlossFenster& lock = oeffnen();
        eingeben(lock, QString::fromLatin1(f.eingabe));
        enter(lock);
        // The lock goes after a wrong code as well; a new try needs a new opening.
        EXPECT_FALSE(lockGeladen()) << f.name;
        EXPECT_EQ(Menu().Height(), f.voll ? MenueHoeheVoll : MenueHoeheKurz) << f.name;
        EXPECT_TRUE(Menu().isVisible()) << f.name;
        EXPECT_FALSE(frmPreisSchiessen().isVisible()) << f.name;
    }
}

TEST_F(CodeSperreTest, FullMenuStaysUntilTheNextWrongCode)
{
    LinienEinstellungen.SysOpCode = platform::HashSecret(QStringLiteral("93"));
    CodeSchlossFenster& a = oeffnen();
    eingeben(a, QStringLiteral("93"));
    enter(a);
    EXPECT_EQ(Menu().Height(), MenueHoeheVoll);

    // START again later: the menu is still full.
    Menu().hide();
    // Hiding and showing must not reset the height, so operator access outlasts the closing of the
    // menu.
    Menu().show();
    EXPECT_EQ(Menu().Height(), MenueHoeheVoll);

    // No event loop runs here, so deletions put off until later are carried out by hand. The
    // reference a must not be used from this point on.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    CodeSchlossFenster& b = oeffnen();
    // The same digits in the other order: the sequence counts, not just the set of keys.
    eingeben(b, QStringLiteral("39"));
    enter(b);
    EXPECT_EQ(Menu().Height(), MenueHoeheKurz);
}

TEST_F(CodeSperreTest, PrizeShootingPaths)
{
    LinienEinstellungen.SysOpCode = platform::HashSecret(QStringLiteral("8"));
    LinienEinstellungen.Modus = 3;
    // Exactly one of the three flags is true in each case, and each flag selects its own group of
    // checks below.
    struct Fall {
        const char* name;
        int16_t preisEnde;
        const char* eingabe;
        bool voll;          // menu at full height and shown, prize window hidden
        bool neustart;      // prize shooting restarted
        bool preisFenster;  // prize window shown, menu short
    };
    const Fall faelle[] = {
        {"operator access, right", 0, "8", true, false, false},
        {"operator access, wrong", 0, "9", false, false, true},
        {"ending, right", -1, "8", false, true, false},
        {"ending, wrong", -1, "9", false, false, true},
    };
    for (const Fall& f : faelle) {
        // Each round begins with the prize window shown, the menu hidden and short, and the header
        // mark at 0. A mark of -1 after ENTER then belongs to this round's restart and not to an
        // earlier one.
        PreisEndeCodeAbfrage = f.preisEnde;
        frmPreisSchiessen().Show();
        Menu().hide();
        Menu().SetHeight(MenueHoeheKurz);
        PreisDruckKopfNeu = 0;
        // The lock is fetched directly because oeffnen() would show the menu first and spoil the
        // visibility checks.
        CodeSchlossFenster& lock = CodeSchloss();
        lock.show();
        eingeben(lock, QString::fromLatin1(f.eingabe));
        enter(lock);
        EXPECT_FALSE(lockGeladen()) << f.name;
        // Checked in all four cases, so the three without a restart also prove that the header
        // mark stays at 0.
        EXPECT_EQ(neugestartet(), f.neustart) << f.name;
        if (f.voll) {
            EXPECT_EQ(Menu().Height(), MenueHoeheVoll) << f.name;
            EXPECT_TRUE(Menu().isVisible()) << f.name;
            EXPECT_FALSE(frmPreisSchiessen().isVisible()) << f.name;
        }
        if (f.preisFenster) {
            EXPECT_EQ(Menu().Height(), MenueHoeheKurz) << f.name;
            EXPECT_FALSE(Menu().isVisible()) << f.name;
            EXPECT_TRUE(frmPreisSchiessen().isVisible()) << f.name;
        }
        if (f.neustart) {
            EXPECT_EQ(Menu().Height(), MenueHoeheKurz) << "a restart leaves the menu as it was";
        }
    }
}

TEST_F(CodeSperreTest, AnotherWindowClosesTheLockForOperatorAccess)
{
    Menu().SetHeight(MenueHoeheKurz);
    CodeSchlossFenster& lock = oeffnen();
    // An unfinished entry is on the display when the lock loses the focus; the lock must go
    // without raising the menu.
    eingeben(lock, QStringLiteral("12"));
    lock.Form_Deactivate();
    EXPECT_FALSE(lockGeladen());
    EXPECT_EQ(Menu().Height(), MenueHoeheKurz);

    // The same through the window system: another window becomes active.
    CodeSchlossFenster& wieder = oeffnen();
    wieder.activateWindow();
    // Activation arrives through the event loop. The lock has to be the active window first, or
    // showing Options would take nothing away from it.
    LaufenBis([&] { return QApplication::activeWindow() == &wieder; }, 500);
    Options().show();
    Options().activateWindow();
    EXPECT_TRUE(LaufenBis([] { return Geladen("CodeSchloss") == nullptr; }));
    EXPECT_EQ(Menu().Height(), MenueHoeheKurz);
}

TEST_F(CodeSperreTest, WhileAPrizeShootingEndsTheLockComesBackAndCannotBeClosed)
{
    LinienEinstellungen.Modus = 3;
    // With this value in mode 3 the lock guards the end of a prize shooting, and then losing the
    // focus brings it back instead of unloading it.
    PreisEndeCodeAbfrage = -1;
    CodeSchlossFenster& lock = CodeSchloss();
    lock.show();
    lock.hide();
    lock.Form_Deactivate();
    EXPECT_TRUE(lockGeladen());
    EXPECT_TRUE(lock.isVisible());

    lock.close();
    EXPECT_TRUE(lockGeladen());
    // Both ways of closing are refused, the window's own close() and the unload by name. The
    // reference lock therefore stays valid for the entry further down.
    EXPECT_FALSE(Fenster::Unload(QStringLiteral("CodeSchloss")));
    EXPECT_TRUE(lockGeladen());

    // Only the code ends it.
    LinienEinstellungen.SysOpCode = QStringLiteral("1");
    PreisDruckKopfNeu = 0;
    eingeben(lock, QStringLiteral("1"));
    enter(lock);
    EXPECT_FALSE(lockGeladen());
    EXPECT_TRUE(neugestartet());
}

TEST_F(CodeSperreTest, TheCodeIsNeverLogged)
{
    LinienEinstellungen.SysOpCode = platform::HashSecret(QStringLiteral("274911"));
    const int vorher = Diagnose().Zeilen.size();
    CodeSchlossFenster& lock = oeffnen();
    eingeben(lock, QStringLiteral("274911"));
    enter(lock);
    // The right code must have got through; otherwise a log without it would prove nothing.
    EXPECT_EQ(Menu().Height(), MenueHoeheVoll);
    // The search starts one entry before the old end of the log, and std::max keeps the index at 0
    // when the log was empty.
    for (int i = std::max(0, vorher - 1); i < Diagnose().Zeilen.size(); ++i)
        EXPECT_FALSE(Diagnose().Zeilen[i].contains(QStringLiteral("274911"))) << Diagnose().Zeilen[i].toStdString();
}

TEST_F(CodeSperreTest, DecisionTable)
{
    struct Fall {
        uint8_t modus;
        int16_t preisEnde;
        bool richtig;
        CodeErgebnis ergebnis;
    };
    LinienEinstellungen.SysOpCode = QStringLiteral("3");
    // The end query matters in mode 3 alone. There a right code gives the full menu at 0, a
    // restart at -1 and no action at 1. Modes 0 and 4 ignore the -1, and a wrong code in mode 3
    // leads back to the prize window for both values tested.
    const Fall faelle[] = {
        {0, 0, true, CodeErgebnis::MenuVoll},     {0, -1, true, CodeErgebnis::MenuVoll},
        {0, 0, false, CodeErgebnis::MenuKurz},    {0, -1, false, CodeErgebnis::MenuKurz},
        {3, 0, true, CodeErgebnis::MenuVoll},     {3, -1, true, CodeErgebnis::PreisNeustart},
        {3, 0, false, CodeErgebnis::MenuKurzPreisFenster},
        {3, -1, false, CodeErgebnis::MenuKurzPreisFenster},
        {3, 1, true, CodeErgebnis::Nichts},       {4, -1, true, CodeErgebnis::MenuVoll},
    };
    for (const Fall& f : faelle) {
        LinienEinstellungen.Modus = f.modus;
        PreisEndeCodeAbfrage = f.preisEnde;
        // Calls the decision directly, without a window. The mode is printed as int because a
        // uint8_t would appear as a character.
        EXPECT_EQ(CodeAuswerten(f.richtig ? QStringLiteral("3") : QStringLiteral("4")), f.ergebnis)
            << int(f.modus) << " " << f.preisEnde << " " << f.richtig;
    }
}
