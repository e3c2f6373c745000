// Working the programme selection: the name keyboard, the quick menu, the two heights and
// the key lock, on the real window rendered offscreen.
#include "support/Geraetefenster.h"
#include "support/Platzhalter.h"
#include "support/Hinweise.h"
#include "programme/ProgrammTestHilfe.h"

#include "extras/fenster/frmCamera.h"

#include <QImage>
#include <QTest>

using namespace rux;
using namespace ruxtest;

namespace {

// Operates the selection window through its keys, labels and window events and checks the name
// box, the quick list, the window height and the enabled state of the widgets. Settings are
// written to the global LinienEinstellungen before Laden or Show, because the window takes them
// over while loading; for later changes the tests call Form_Activate again. That call is made
// directly, so no result hangs on a window system delivering the event. Whether something was
// applied is read from the status-file counter and the current competition.
class ProgrammBedienung : public ProgrammFixture {
protected:
    // The keys are found by object name, from Taste0 upwards. The converted name is a temporary
    // that lives until the end of the whole expression, long enough for the lookup and the click.
    static void Taste(int i) { QTest::mouseClick(E<QPushButton>(QStringLiteral("Taste%1").arg(i).toLatin1().constData()), Qt::LeftButton); }
    static QString Name() { return E<QLineEdit>("SchuetzenName")->text(); }
};

// A starting text, the keys pressed in order, and the name they must leave.
struct NamenFall {
    const char* name;
    const char* anfang;
    std::vector<int> tasten;
    const char* ergebnis;
};

class NamenTastatur : public ProgrammBedienung, public ::testing::WithParamInterface<NamenFall> {};

// The starting text is set after loading, since loading fills the name box itself. Name entry is
// switched on beforehand so that the box and its keys are in use.
TEST_P(NamenTastatur, KeysBuildTheName)
{
    const NamenFall& f = GetParam();
    LinienEinstellungen.LinieX_Schuetze = 1;
    Laden();
    E<QLineEdit>("SchuetzenName")->setText(QString::fromUtf8(f.anfang));
    for (int t : f.tasten)
        Taste(t);
    EXPECT_EQ(Name(), QString::fromUtf8(f.ergebnis));
}

// Letter keys count from A at 0, so 12, 0, 23 spell MAX, and key 27 writes its umlaut as two
// letters. The space key gives a double blank, but only once: pressing 34 twice still yields "A
// B". A blank at the end does not count when deleting, so "AB" with 34 and 32 becomes "A".
INSTANTIATE_TEST_SUITE_P(
    Folgen, NamenTastatur,
    ::testing::Values(NamenFall{"Buchstaben", "", {12, 0, 23}, "MAX"},
                      NamenFall{"UmlautUndZeichen", "", {27, 29, 30, 31}, "OE-,."},
                      NamenFall{"LeerDannB", "A", {34, 1}, "A  B"},
                      NamenFall{"ZweiLeerDannB", "A", {34, 34, 1}, "A  B"},
                      NamenFall{"LeerDannLoeschen", "AB", {34, 32}, "A"},
                      NamenFall{"LoeschenAufLeer", "", {32}, ""},
                      NamenFall{"Neu", "ABC", {33}, ""},
                      NamenFall{"ZiffernblockZiffern", "", {42, 46, 43, 41}, "1230"},
                      NamenFall{"ZiffernblockLoeschenUndNeu", "12", {37, 38, 48, 47}, "4"},
                      NamenFall{"LeerDannZiffer", "A", {34, 40}, "A  9"}),
    [](const auto& info) { return std::string(info.param.name); });

// Key 36 hides the number block and key 35 brings it back, and each writes the setting at once, so
// the next opening finds the block as it was left.
TEST_F(ProgrammBedienung, NumberBlockKeysShowAndHideTheBlockAndKeepTheSetting)
{
    LinienEinstellungen.NummernBlock = 1;
    LinienEinstellungen.LinieX_Schuetze = 1;
    Programm().Show();
    auto* block = E<QGroupBox>("fraNummernBlock");
    EXPECT_TRUE(block->isVisible());
    Taste(36);
    EXPECT_FALSE(block->isVisible());
    EXPECT_EQ(LinienEinstellungen.NummernBlock, 0);
    Taste(35);
    EXPECT_TRUE(block->isVisible());
    EXPECT_EQ(LinienEinstellungen.NummernBlock, 1);
    // The box still holds the caption it was loaded with, lane word and number 3, so the two arrow
    // keys are no characters.
    EXPECT_EQ(Name(), Sprache.Titelleiste.Linie + QStringLiteral(" 3")) << "the arrows add nothing";
}

// Quick menu: the three keys, as the key dispatcher sends them.
struct QuickFall {
    const char* name;
    // Chosen through the name of the current competition, which the window looks up while loading.
    int start;                 // competition preselected at load (index)
    const char* tasten;        // h up, r down
    // Can be one further than the competition, since the last line of the list is cancel.
    int zeile;                 // selected line of the quick list afterwards
    int wettbewerb;            // chosen competition afterwards
};

// Combines the window fixture with a parameter, in the same way as NamenTastatur.
class QuickMenu : public ProgrammBedienung, public ::testing::WithParamInterface<QuickFall> {};

TEST_P(QuickMenu, UpAndDownMoveTheLineAndChooseItsCompetition)
{
    const QuickFall& f = GetParam();
    LinienEinstellungen.ModeProgrammAuswahl = 1;
    // Index 2 is the pistol; any other start value selects the rifle, so the cases use only 1 and
    // 2.
    AktWettbewerb.Bezeichnung = f.start == 2 ? QStringLiteral("Luftpistole 40") : QStringLiteral("Luftgewehr 60");
    Laden();
    auto* quick = E<QListWidget>("lstQuickList");
    // Three competitions and the cancel line. The test stops here if the count is wrong, because
    // item(3) would otherwise be a null pointer.
    ASSERT_EQ(quick->count(), 4);
    EXPECT_EQ(quick->item(3)->text(), Sprache.ProgrammAuswahl.AbbrechenText);
    // Every character other than h counts as down.
    for (const char* c = f.tasten; *c; ++c)
        (*c == 'h') ? Programm().QMAuswahlHoch() : Programm().QMAuswahlRunter();
    EXPECT_EQ(quick->currentRow(), f.zeile);
    EXPECT_EQ(Liste("Wettbewerb")->currentIndex(), f.wettbewerb);
}

INSTANTIATE_TEST_SUITE_P(Folgen, QuickMenu,
                         ::testing::Values(QuickFall{"StartZeile", 1, "", 1, 1},
                                           QuickFall{"HochAufDerErstenBleibt", 1, "hhh", 0, 0},
                                           QuickFall{"Runter", 1, "r", 2, 2},
                                           QuickFall{"RunterAufAbbrechenLaesstDenWettbewerb", 1, "rr", 3, 2},
                                           QuickFall{"RunterAufDerLetztenBleibt", 2, "rrrr", 3, 2},
                                           QuickFall{"ZurueckVomAbbrechen", 2, "rh", 2, 2}),
                         [](const auto& info) { return std::string(info.param.name); });

// The same key ends both ways, and only the selected line decides between closing and applying.
TEST_F(ProgrammBedienung, QuickMenuEnterOnCancelClosesWithoutApplyingAndOnACompetitionApplies)
{
    LinienEinstellungen.ModeProgrammAuswahl = 1;
    Laden();
    Programm().QMAuswahlRunter();
    Programm().QMAuswahlRunter();
    Programm().QMAuswahlRunter();
    const int status = ruxtest::Platzhalter().Anzahl("StatusLogSchreiben");
    Programm().QMSchliessenKnopf();
    EXPECT_EQ(Fenster(), nullptr);
    EXPECT_EQ(ruxtest::Platzhalter().Anzahl("StatusLogSchreiben"), status) << "cancelled, nothing applied";
    // Still unset, so not even the competitions passed on the way down were taken over.
    EXPECT_TRUE(AktWettbewerb.Bezeichnung.isNull());

    Laden();
    Programm().QMAuswahlRunter();  // the rifle
    Programm().QMSchliessenKnopf();
    EXPECT_EQ(Fenster(), nullptr);
    EXPECT_EQ(ruxtest::Platzhalter().Anzahl("StatusLogSchreiben"), status + 1);
    EXPECT_EQ(AktWettbewerb.Bezeichnung, QVariant(QStringLiteral("Luftgewehr 60")));
}

TEST_F(ProgrammBedienung, TheKeyLabelsOfTheQuickMenuActOnAClick)
{
    LinienEinstellungen.ModeProgrammAuswahl = 1;
    Programm().Show();
    auto* quick = E<QListWidget>("lstQuickList");
    QTest::mouseClick(E("lblRunterTaste"), Qt::LeftButton);
    QTest::mouseClick(E("lblRunterTaste"), Qt::LeftButton);
    QTest::mouseClick(E("lblHochTaste"), Qt::LeftButton);
    EXPECT_EQ(quick->currentRow(), 1);
    const int fragen = ruxtest::GezeigteHinweise();
    // Has to be prepared before the click, as the question is answered while the click is being
    // handled. 0 stands for a question that ran out without an answer.
    NaechsteFrageBeantworten(0);
    QTest::mouseClick(E("lblShutDownTaste"), Qt::LeftButton);
    EXPECT_EQ(ruxtest::GezeigteHinweise(), fragen + 1) << "the power-off question";
    EXPECT_EQ(power.calls, QStringList()) << "unanswered: no power-off";
    // The window has survived the power-off question, and its selected line still applies.
    QTest::mouseClick(E("lblEnterTaste"), Qt::LeftButton);
    EXPECT_EQ(Fenster(), nullptr);
    EXPECT_EQ(AktWettbewerb.Bezeichnung, QVariant(QStringLiteral("Luftgewehr 60")));
}

// Without competitions the list does not even get a cancel line, so Enter cannot mean cancel and
// takes the apply path, which then reports the missing target.
TEST_F(ProgrammBedienung, QuickMenuWithoutCompetitionsIsEmptyAndEnterApplies)
{
    for (const QString& n : QDir(tmp.path()).entryList({QStringLiteral("0_HD_*")}, QDir::Files))
        QFile::remove(tmp.file(n));
    LinienEinstellungen.ModeProgrammAuswahl = 1;
    Laden();
    EXPECT_EQ(E<QListWidget>("lstQuickList")->count(), 0);
    // Moving down in an empty list must do nothing and must not crash.
    Programm().QMAuswahlRunter();
    const int status = ruxtest::Platzhalter().Anzahl("StatusLogSchreiben");
    Programm().QMSchliessenKnopf();
    EXPECT_EQ(ruxtest::Platzhalter().Anzahl("StatusLogSchreiben"), status + 1);
    EXPECT_EQ(ruxtest::LetzterHinweis().Text, Sprache.Hinweis.HW_ProgFalScheibe);
}

TEST_F(ProgrammBedienung, HeightFollowsNameEntryAndQuickMenuOnTheRenderedWindow)
{
    // Name entry is on, which calls for the full height with the keyboard.
    LinienEinstellungen.LinieX_Schuetze = 1;
    Programm().Show();
    ProgrammFenster* f = Fenster();
    f->Form_Activate();
    QImage bild = f->grab().toImage();
    // The grabbed picture shows what is really drawn, so its height is compared with the constant
    // converted to pixels.
    EXPECT_EQ(bild.height(), Form::Tw(ProgrammFenster::HoeheVoll));
    EXPECT_TRUE(E<QLineEdit>("SchuetzenName")->isEnabled());
    EXPECT_TRUE(E<QPushButton>("Taste0")->isVisible());
    EXPECT_LT(E<QPushButton>("Taste0")->geometry().bottom(), bild.height());

    // Unticking Eingeben cuts the keyboard off.
    Ankreuzen(E<QCheckBox>("Eingeben"));
    bild = f->grab().toImage();
    EXPECT_EQ(bild.height(), Form::Tw(ProgrammFenster::HoeheKurz));
    // The keys keep their place and the window just ends above them, so a key's top edge now lies
    // beyond the picture height.
    EXPECT_GT(E<QPushButton>("Taste0")->geometry().top(), bild.height());
    EXPECT_FALSE(E<QLineEdit>("SchuetzenName")->isEnabled());
    EXPECT_FALSE(E<QRadioButton>("Geschlecht1")->isEnabled());

    // The quick menu never asks for a name: activation unticks it and clears the setting.
    LinienEinstellungen.ModeProgrammAuswahl = 1;
    // Both the tick and the setting are put back by hand, so that the next activation has
    // something to undo.
    E<QCheckBox>("Eingeben")->setChecked(true);
    LinienEinstellungen.LinieX_Schuetze = 1;
    f->Form_Activate();
    EXPECT_FALSE(E<QCheckBox>("Eingeben")->isChecked());
    EXPECT_EQ(LinienEinstellungen.LinieX_Schuetze, 0);
    EXPECT_EQ(f->grab().toImage().height(), Form::Tw(ProgrammFenster::HoeheKurz));
    EXPECT_TRUE(E<QGroupBox>("fraQuickMenu")->isVisible());
    EXPECT_EQ(ProgrammAuswahlAktiv, 1);
}

// Two independent locks, both evaluated on activation: the disabled stored-results button blocks
// everything that belongs to the competition, and the shutdown setting blocks the power-off key.
TEST_F(ProgrammBedienung, KeyLockFollowsTheStoredResultsButtonAndTheShutdownSetting)
{
    LinienEinstellungen.ShutDownTaste = 0;
    Menu().LadeAlteDaten->setEnabled(false);
    Programm().Show();
    ProgrammFenster* f = Fenster();
    f->Form_Activate();
    for (const char* n : {"Wettbewerb", "SchussAnzahl", "SchiessZeit", "Position", "Serie", "Klasse", "Beschuss",
                          "cbxTeiler", "cbxZehntel", "Rahmen_Wettbewerb", "frmWertung"})
        EXPECT_FALSE(E(n)->isEnabled()) << n;
    // Weapon, name entry and both closing buttons stay usable, which fits a locked programme that
    // still takes a new label and weapon.
    for (const char* n : {"Waffenart", "Eingeben", "Taste0", "Schliessen", "Abrechen"})
        EXPECT_TRUE(E(n)->isEnabled()) << n;
    EXPECT_FALSE(E("lblShutDownTaste")->isEnabled());
    // A click on the disabled power-off key asks nothing.
    const int fragen = ruxtest::GezeigteHinweise();
    // Qt does not pass mouse clicks on to a disabled widget, so the question cannot come up.
    QTest::mouseClick(E("lblShutDownTaste"), Qt::LeftButton);
    EXPECT_EQ(ruxtest::GezeigteHinweise(), fragen);
    // The lock shows on the rendered window: a disabled list is drawn greyed.
    const QImage gesperrt = E("Wettbewerb")->grab().toImage();

    Menu().LadeAlteDaten->setEnabled(true);
    LinienEinstellungen.ShutDownTaste = 1;
    // Changing the button and the setting is not enough; the widgets follow only with the next
    // activation.
    f->Form_Activate();
    EXPECT_TRUE(E("Wettbewerb")->isEnabled());
    EXPECT_TRUE(E("lblShutDownTaste")->isEnabled());
    EXPECT_NE(E("Wettbewerb")->grab().toImage(), gesperrt);
}

// A running tmrInitProg marks the start-up phase, during which other windows may take the
// activation without the selection disappearing.
TEST_F(ProgrammBedienung, LosingTheActivationAfterStartUpHidesWithoutApplying)
{
    Programm().Show();
    ProgrammFenster* f = Fenster();
    f->Form_Activate();
    const int status = ruxtest::Platzhalter().Anzahl("StatusLogSchreiben");
    // Ten seconds, long enough that the timer does not fire in the middle of the test.
    Programm().tmrInitProg.setInterval(10000);
    Programm().tmrInitProg.start();
    f->Form_Deactivate();
    EXPECT_TRUE(f->isVisible()) << "during start-up it stays";
    Programm().tmrInitProg.stop();
    f->Form_Deactivate();
    EXPECT_FALSE(f->isVisible());
    // Hiding keeps the same window object, unlike apply and cancel, which unload it.
    EXPECT_EQ(Fenster(), f) << "hidden, still loaded";
    EXPECT_EQ(ProgrammAuswahlAktiv, 0);
    EXPECT_EQ(ruxtest::Platzhalter().Anzahl("StatusLogSchreiben"), status);
}

TEST_F(ProgrammBedienung, CancelUnloadsAndShowsTheCameraAgain)
{
    // The camera window is switched on in the settings, which is why cancelling has to bring it
    // back.
    LinienEinstellungen.CamWin = 1;
    Programm().Show();
    QTest::mouseClick(E<QPushButton>("Abrechen"), Qt::LeftButton);
    EXPECT_EQ(Fenster(), nullptr);
    EXPECT_TRUE(ruxtest::KameraSichtbar());
    EXPECT_EQ(ProgrammAuswahlAktiv, 0);
    // The camera stays open after the selection has gone, so it is unloaded here for the tests
    // that follow.
    ruxtest::KameraEntladen();
}

} // namespace
