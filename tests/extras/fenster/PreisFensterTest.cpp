// The prize-shooting windows offscreen: the name keyboard's typing, its number block and
// its Enter and OK; the competition choice with "Alle", nothing ticked and the automatic
// preselection; the competition buttons locally, after a remote start with QOR3100 and
// with TAVIMO's budget; ending a shooter with the notice and with the code lock.
#include "extras/PreisTestHilfe.h"

#include "config/Hinweis.h"
#include "config/Netzwerk.h"
#include "panel/Titelleiste.h"
#include "shots/fenster/CodeSperre.h"
#include "shots/SchussVerarbeiten.h"
#include "support/Elemente.h"
#include "support/Hinweise.h"

#include <QGroupBox>
#include <QTest>
#include <QTimer>

using namespace rux;

namespace {

// Presses the windows' real buttons and then compares the shared globals those windows work on:
// LinienEinstellungen, SchussSperre, the Preis and Fern variables, and the messages listed by
// Server(). The fixture gives each test three competitions on disk; a test then sets the
// connection, lock or remote values it needs before it triggers the step under test. Along the
// shooter's path, OK on the keyboard opens the choice, OK there starts a competition and opens the
// button window, and the end button locks the hits and restarts. Tippen and Beenden run the same
// fixture over tables of cases.
class PreisFenster : public ruxtest::PreisTest {
protected:
    // The three competitions get different shot counts, 3 + i, so 4, 5 and 6. A test can therefore
    // tell from AktWettbewerb.SchussZahl which definition was really loaded.
    void SetUp() override
    {
        PreisTest::SetUp();
        IniSchreiben(PreisIni({1, 2, 3}));
        for (int i : {1, 2, 3})
            WettbewerbSchreiben(QStringLiteral("w%1.def").arg(i), QStringLiteral("LG %1").arg(i), 3 + i);
    }

    // Returns a reference and brings up a new keyboard when none is loaded. Use the base class's
    // Tastatur() to check that the keyboard is gone, because calling this one would create it
    // again.
    static frmSchuetzeEingabeFenster& tastatur() { return frmSchuetzeEingabe(); }
    static void tippen(std::initializer_list<int> tasten)
    {
        for (int i : tasten)
            ruxtest::NamensTaste(i)->click();
    }
    static QLineEdit* namensFeld() { return ruxtest::Element<QLineEdit>(&tastatur(), "SchuetzenName"); }
    static QString name() { return namensFeld()->text(); }
    // isVisibleTo asks whether the frame would show if the keyboard did, so this also works in
    // tests that never call Show() on the keyboard.
    static bool nummernBlockGezeigt()
    {
        return ruxtest::Element<QGroupBox>(&tastatur(), "fraNummernBlock")->isVisibleTo(&tastatur());
    }

    // A member rather than a local, so it is there for the whole of every test; the expected
    // notice texts in Beenden are the German ones.
    ruxtest::DeutscheSprache deutsch;
};

// Indices for ruxtest::NamensTaste. Letters count from 0 in alphabetical order, so M is 12 and X
// is 23. BlockAn and BlockAus are two separate keys, not one that toggles.
constexpr int A = 0, M = 12, X = 23, Loeschen = 32, Neu = 33, Leer = 34, BlockAn = 35, BlockAus = 36;

// One typing case: the keys are clicked in order on an empty keyboard, and ergebnis is the whole
// text of the name field afterwards, in UTF-8.
struct TippFall {
    const char* name;
    std::vector<int> tasten;
    const char* ergebnis;
};

// GoogleTest finds this by argument lookup and prints the case name in its messages instead of the
// raw bytes of the struct.
void PrintTo(const TippFall& f, std::ostream* os)
{
    *os << f.name;
}

class Tippen : public PreisFenster, public ::testing::WithParamInterface<TippFall> {};

TEST_P(Tippen, TheKeysBuildTheName)
{
    for (int i : GetParam().tasten)
        ruxtest::NamensTaste(i)->click();
    EXPECT_EQ(name(), QString::fromUtf8(GetParam().ergebnis));
}

// A blank key between letters gives two spaces, a second press adds no more, and one at the end
// leaves nothing in the field: M, blank, blank, A reads "M  A". Deleting on an empty name must be
// harmless. The digit keys are not numbered in digit order: 42 types 1, 46 types 2 and 41 types 0.
// In the last case 1 and 2 are typed, keys 37 and 48 remove them, and only the 3 that follows
// remains.
INSTANTIATE_TEST_SUITE_P(
    Tasten, Tippen,
    ::testing::Values(TippFall{"MAX_Leer_M", {M, A, X, Leer, M}, "MAX  M"},
                      TippFall{"LeerAmEnde", {M, A, X, Leer}, "MAX"},
                      TippFall{"ZweimalLeer", {M, Leer, Leer, A}, "M  A"},
                      TippFall{"LoeschenAufLeerem", {Loeschen}, ""},
                      TippFall{"Loeschen", {M, A, X, Loeschen}, "MA"},
                      TippFall{"Neu", {M, A, Neu}, ""},
                      TippFall{"Umlaute", {26, 27, 28}, "AEOEUE"},  // the keys type their German captions
                      TippFall{"Zeichen", {29, 30, 31}, "-,."},
                      TippFall{"Ziffernblock", {BlockAn, 42, 46, 43, 47, 44, 45, 39, 38, 40, 41}, "1234567890"},
                      TippFall{"ZiffernblockLoeschenUndNeu", {BlockAn, 42, 46, 37, 48, 43}, "3"}),
    [](const auto& i) { return std::string(i.param.name); });

// The block's state lives in LinienEinstellungen.PreisNumLock, not in the window, which is why it
// outlasts the keyboard that OK unloads.
TEST_F(PreisFenster, TheNumberBlockSettingCarriesToTheNextShooter)
{
    EXPECT_FALSE(nummernBlockGezeigt());
    tippen({BlockAn});
    EXPECT_TRUE(nummernBlockGezeigt());
    EXPECT_EQ(LinienEinstellungen.PreisNumLock, 1);

    // The next shooter's keyboard is a fresh one.
    tastatur().OkKnopf();
    // Has to come before the next call of nummernBlockGezeigt(), which loads the second keyboard.
    ASSERT_EQ(Tastatur(), nullptr);
    EXPECT_TRUE(nummernBlockGezeigt());
    tippen({BlockAus});
    EXPECT_FALSE(nummernBlockGezeigt());
    EXPECT_EQ(LinienEinstellungen.PreisNumLock, 0);
}

// The shown number block is a captioned frame that hides every letter key and leaves the
// name, the partner's name and OK whole; its off key takes the place of the on key.
TEST_F(PreisFenster, TheNumberBlockCoversTheLetterRowsOnly)
{
    tastatur().Show();
    tippen({BlockAn});
    QWidget& f = tastatur();
    auto* block = ruxtest::Element<QGroupBox>(&f, "fraNummernBlock");
    EXPECT_EQ(block->title(), QStringLiteral(" "));
    // Runs up to 35, the on key, as these keys are siblings of the frame and share its
    // coordinates. Key 36 is left out because it sits inside the frame.
    for (int i = 0; i <= 35; ++i) {
        const QRect taste = ruxtest::NamensTaste(i)->geometry();
        EXPECT_TRUE(block->geometry().contains(taste)) << i;
        // childAt returns the innermost child at that point, which may be the frame itself or a
        // key within it; either one proves that the letter key underneath cannot be hit.
        QWidget* oben = f.childAt(taste.center());
        EXPECT_TRUE(oben == block || block->isAncestorOf(oben)) << i;
    }
    for (const char* name : {"SchuetzenName", "lblSchuetzenName", "butOk", "lblName"})
        EXPECT_FALSE(block->geometry().intersects(ruxtest::Element(&f, name)->geometry())) << name;
    // The off key's geometry is relative to the frame and the on key's to the window, so it is
    // mapped to the window before the two are compared. For the same reason the keys inside are
    // checked against block->rect() and not against its geometry().
    QPushButton* aus = ruxtest::NamensTaste(BlockAus);
    EXPECT_EQ(QRect(aus->mapTo(&f, QPoint(0, 0)), aus->size()), ruxtest::NamensTaste(BlockAn)->geometry());
    // The digits and the number block's delete and clear keys sit inside the frame.
    for (int i = 37; i <= 48; ++i)
        EXPECT_TRUE(block->rect().contains(ruxtest::NamensTaste(i)->geometry())) << i;
}

// Enter and OK are separate paths: Enter sends the name to the server but leaves the keyboard
// loaded and the choice closed.
TEST_F(PreisFenster, EnterQueuesTheNameAndConfirmsNothing)
{
    tastatur().Show();
    tippen({M, A, X});
    namensFeld()->setFocus();
    QTest::keyClick(namensFeld(), Qt::Key_Return);
    EXPECT_EQ(Server(), QStringList{QStringLiteral("75MAX")});
    ASSERT_NE(Tastatur(), nullptr);
    EXPECT_FALSE(frmPreisWCheck().isVisible());
}

// Without a partner the name is taken over locally, so it must reach the title bar,
// AktuellerSchuetze and the line settings together, while nothing goes to the server.
TEST_F(PreisFenster, OkWithoutPartnerTakesTheTypedName)
{
    tippen({M, A, X});
    tastatur().findChild<QPushButton*>(QStringLiteral("butOk"))->click();
    EXPECT_EQ(Titelleiste().Schuetze.Caption, QStringLiteral("MAX"));
    EXPECT_EQ(AktuellerSchuetze, QStringLiteral("MAX"));
    EXPECT_EQ(LinienEinstellungen.Bezeichnung, QStringLiteral("MAX"));
    EXPECT_EQ(Tastatur(), nullptr) << "unloaded";
    EXPECT_TRUE(frmPreisWCheck().isVisible());
    EXPECT_TRUE(Server().isEmpty());
}

// With the connection set to 1, OK behaves like Enter: it sends the name and goes no further. The
// double blank from the blank key is sent unchanged.
TEST_F(PreisFenster, OkWithQor3100SendsTheNameAndWaitsForThePartner)
{
    LinienEinstellungen.QOR3100Verbindung = 1;
    IniSchreiben(PreisIni({1}), QStringLiteral("rux_preis.ini"));
    tippen({M, A, Leer, X});
    tastatur().findChild<QPushButton*>(QStringLiteral("butOk"))->click();
    EXPECT_EQ(Server(), QStringList{QStringLiteral("75MA  X")});
    ASSERT_NE(Tastatur(), nullptr);
    EXPECT_FALSE(frmPreisWCheck().isVisible());
}

// Semicolons separate the parts of messages such as the 78 one further down, so one inside a name
// would shift the parts. The text is set directly, and the keypad's Enter is used here where the
// other test uses Return.
TEST_F(PreisFenster, ASemicolonOfTheNameBecomesABlankOnTheLine)
{
    namensFeld()->setText(QStringLiteral("A;B"));
    namensFeld()->setFocus();
    QTest::keyClick(namensFeld(), Qt::Key_Enter);
    EXPECT_EQ(Server(), QStringList{QStringLiteral("75A B")});
}

// close() is what the window system would request. It is refused, so the keyboard goes only
// through the program's own path, such as OK without a partner.
TEST_F(PreisFenster, TheUserCannotCloseTheKeyboard)
{
    tastatur().Show();
    tastatur().close();
    ASSERT_NE(Tastatur(), nullptr);
    EXPECT_TRUE(tastatur().isVisible());
}

// All 30 boxes are checked because the window has them whether or not a competition exists; only
// the 3 from the ini may be ticked. Unticking number 2 clears "Alle" but must not clear the
// others.
TEST_F(PreisFenster, AlleTicksEveryVisibleCompetitionAndUntickingOneUnticksAlle)
{
    frmPreisWCheckFenster& w = frmPreisWCheck();
    ruxtest::Element<QCheckBox>(&w, "chkWAlle")->click();
    for (int i = 1; i <= 30; ++i)
        EXPECT_EQ(ruxtest::WahlKasten(i)->isChecked(), i <= 3) << i;
    ruxtest::WahlKasten(2)->click();
    EXPECT_FALSE(ruxtest::Element<QCheckBox>(&w, "chkWAlle")->isChecked());
    EXPECT_TRUE(ruxtest::WahlKasten(1)->isChecked());
}

// With 2 and 3 ticked, two are chosen and the lower number starts, recognised by its 3 + 2 = 5
// shots. The lock is set beforehand to show that starting a competition is what lifts it.
TEST_F(PreisFenster, OkStartsTheFirstTickedCompetition)
{
    frmPreisWCheckFenster& w = frmPreisWCheck();
    w.Show();
    ruxtest::WahlKasten(2)->setChecked(true);
    ruxtest::WahlKasten(3)->setChecked(true);
    SchussSperre.Setzen(Sperrgrund::PreisEnde);
    w.findChild<QPushButton*>(QStringLiteral("butOk"))->click();

    EXPECT_EQ(PreisWettbewerbeGewaehlt, 2);
    EXPECT_EQ(PreisWettbewerbNr, 2);
    EXPECT_EQ(DefGanz(AktWettbewerb.SchussZahl), 5);
    EXPECT_FALSE(SchussSperre.Hat(Sperrgrund::PreisEnde));
    frmPreisSchiessenFenster& f = frmPreisSchiessen();
    EXPECT_FALSE(ruxtest::WettbewerbKnopf(1)->isEnabled());
    EXPECT_TRUE(ruxtest::WettbewerbKnopf(2)->isEnabled());
    EXPECT_TRUE(ruxtest::WettbewerbKnopf(3)->isEnabled());
    EXPECT_FALSE(w.isVisible());
    EXPECT_TRUE(f.isVisible());
}

// The button window still opens, but with every button disabled and the hits still locked, since
// no competition runs that could take them.
TEST_F(PreisFenster, OkWithNothingTickedStartsNothing)
{
    frmPreisWCheckFenster& w = frmPreisWCheck();
    SchussSperre.Setzen(Sperrgrund::PreisEnde);
    w.butOkKnopf();
    EXPECT_EQ(PreisWettbewerbeGewaehlt, 0);
    EXPECT_EQ(PreisWettbewerbNr, 0);
    for (int i = 1; i <= 30; ++i)
        EXPECT_FALSE(ruxtest::WettbewerbKnopf(i)->isEnabled()) << i;
    EXPECT_TRUE(SchussSperre.Hat(Sperrgrund::PreisEnde));
    EXPECT_TRUE(frmPreisSchiessen().isVisible());
}

// With the connection set to 2, a competition that is not ticked has its button hidden; in the
// local case above the button is only disabled.
TEST_F(PreisFenster, TavimoShowsOnlyTheTickedButtons)
{
    LinienEinstellungen.QOR3100Verbindung = 2;
    IniSchreiben(PreisIni({1, 2, 3}), QStringLiteral("rux_preis.ini"));
    frmPreisWCheckFenster& w = frmPreisWCheck();
    ruxtest::WahlKasten(1)->setChecked(false);
    ruxtest::WahlKasten(3)->setChecked(true);
    w.butOkKnopf();
    EXPECT_FALSE(ruxtest::WettbewerbKnopf(1)->isVisibleTo(&frmPreisSchiessen()));
    EXPECT_TRUE(ruxtest::WettbewerbKnopf(3)->isVisibleTo(&frmPreisSchiessen()));
}

// Two sources are set to disagree on purpose: box 1 is ticked, while FernVorauswahl is "011", one
// character per competition from the first. The tick decides what starts, competition 1, and the
// string then decides the buttons, so 1 ends up disabled and 2 and 3 enabled.
TEST_F(PreisFenster, WithPreselectionTheChoiceConfirmsItselfAfter500Ms)
{
    IniSchreiben(PreisIni({1, 2, 3}, "Preselection=1\r\n"));
    frmPreisWCheckFenster& w = frmPreisWCheck();
    EXPECT_FALSE(w.isEnabled());
    EXPECT_TRUE(w.tmrPeselection.isActive());
    EXPECT_EQ(w.tmrPeselection.interval(), 500);
    ruxtest::WahlKasten(1)->setChecked(true);
    FernVorauswahl = QStringLiteral("011");

    // Each activation hides the choice and starts the 500 ms afresh.
    w.Show();
    // The timer restarts on activation, not on Show(), so the window is made active and the event
    // is delivered by processEvents().
    QApplication::setActiveWindow(&w);
    QCoreApplication::processEvents();
    EXPECT_FALSE(w.isVisible());
    EXPECT_TRUE(w.tmrPeselection.isActive());
    // The timer going inactive marks the automatic confirmation; 5000 ms is only the upper limit
    // for a slow machine.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !w.tmrPeselection.isActive(); }, 5000));

    EXPECT_EQ(PreisWettbewerbNr, 1) << "the ticked competition started";
    EXPECT_TRUE(w.isEnabled());
    EXPECT_FALSE(w.isVisible());
    EXPECT_TRUE(frmPreisSchiessen().isVisible());
    // Then the partner's preselection decides the buttons.
    EXPECT_FALSE(ruxtest::WettbewerbKnopf(1)->isEnabled());
    EXPECT_TRUE(ruxtest::WettbewerbKnopf(2)->isEnabled());
    EXPECT_TRUE(ruxtest::WettbewerbKnopf(3)->isEnabled());
}

// No choice window runs here, so the test reads the ini itself before a button can start anything.
// The label is filled with "alt" first, as an empty one would not show that the start clears it.
TEST_F(PreisFenster, ACompetitionButtonStartsItsCompetitionLocally)
{
    PreisIniLesen();
    frmPreisSchiessenFenster& f = frmPreisSchiessen();
    f.Show();
    ruxtest::Element<QLabel>(&f, "lblMeldung")->setText(QStringLiteral("alt"));
    ruxtest::WettbewerbKnopf(3)->click();
    EXPECT_EQ(PreisWettbewerbNr, 3);
    EXPECT_EQ(DefGanz(AktWettbewerb.SchussZahl), 6);
    EXPECT_TRUE(ruxtest::Element<QLabel>(&f, "lblMeldung")->text().isEmpty());
    EXPECT_FALSE(f.isVisible());
    EXPECT_TRUE(tmp.exists(QStringLiteral("0_HD-AKT.DEF"))) << "the working definitions were saved";
    EXPECT_TRUE(Server().isEmpty());
}

// The message is built from the name with its semicolon turned into a blank, the 3 from
// PreisStartModus and the 12 from FernStartNummer. For button 2 the mode is at index 1, whereas
// PreisWettbewerbFreigabe is indexed by the competition's own number.
TEST_F(PreisFenster, AfterARemoteStartWithQor3100TheButtonAsksThePartner)
{
    LinienEinstellungen.QOR3100Verbindung = 1;
    IniSchreiben("[W2]\r\nBezeichnung=LG;Auflage\r\n", QStringLiteral("rux_preis.ini"));
    PreisIniLesen();
    FernStartKennung = QStringLiteral("K ");
    PreisStartModus[1] = 3;
    FernStartNummer = 12;
    ruxtest::WettbewerbKnopf(2)->click();
    EXPECT_EQ(Server(), QStringList{QStringLiteral("78LG Auflage ; 3 ; 12")});
    EXPECT_EQ(PreisWettbewerbNr, 0) << "the partner starts it";
}

// Column 3 receives the 5 shots from w2.def, and column 0 becomes the sum with the 4 already in
// column 2: 4 + 5 = 9. The competition starts at once, without asking the server.
TEST_F(PreisFenster, WithTavimoTheButtonSetsTheBudget)
{
    LinienEinstellungen.QOR3100Verbindung = 2;
    IniSchreiben(PreisIni({1, 2}), QStringLiteral("rux_preis.ini"));
    PreisIniLesen();
    FernStartKennung = QStringLiteral("K");
    PreisTabelle(2, 2) = 4;
    ruxtest::WettbewerbKnopf(2)->click();
    EXPECT_EQ(PreisWettbewerbNr, 2);
    EXPECT_EQ(PreisTabelle(2, 3), 5) << "the competition's own shot count";
    EXPECT_EQ(PreisTabelle(2, 0), 9);
    EXPECT_TRUE(Server().isEmpty());
}

// The release is used up by the activation: the entry goes back to 0, so it enables the button
// once and does not undo a later disabling.
TEST_F(PreisFenster, ServerReleasedButtonsAreEnabledAtTheNextActivation)
{
    frmPreisSchiessenFenster& f = frmPreisSchiessen();
    ruxtest::WettbewerbKnopf(2)->setEnabled(false);
    PreisWettbewerbFreigabe[2] = 1;
    f.Show();
    QApplication::setActiveWindow(&f);
    QCoreApplication::processEvents();
    EXPECT_TRUE(ruxtest::WettbewerbKnopf(2)->isEnabled());
    EXPECT_EQ(PreisWettbewerbFreigabe[2], 0);
}

// Unload reports false and the window object stays alive, so references such as f remain valid and
// only the visibility changes.
TEST_F(PreisFenster, TheCompetitionWindowHidesInsteadOfUnloading)
{
    frmPreisSchiessenFenster& f = frmPreisSchiessen();
    f.Show();
    EXPECT_FALSE(Fenster::Unload(QString::fromLatin1(frmPreisSchiessenFenster::FormName)));
    EXPECT_TRUE(Fenster::IsLoaded(QString::fromLatin1(frmPreisSchiessenFenster::FormName)));
    EXPECT_FALSE(f.isVisible());
}

// How the notice of the end button is answered.
enum class Antwort { Ok, Abbrechen, Zeitablauf, Keine };

// fertig and gewaehlt are the finished and the ticked competitions; hinweis says whether the
// notice must appear, and beendet whether the shooter is really ended.
struct EndeFall {
    const char* name;
    int fertig, gewaehlt;
    Antwort antwort;
    bool hinweis, beendet;
};

void PrintTo(const EndeFall& f, std::ostream* os)
{
    *os << f.name;
}

class Beenden : public PreisFenster, public ::testing::WithParamInterface<EndeFall> {};

TEST_P(Beenden, TheEndButtonWarnsWhenCompetitionsAreLeft)
{
    const EndeFall& f = GetParam();
    PreisDateiNamenBilden();
    // The restart turns this file into hp_ergw1.alt, so its presence afterwards shows whether the
    // restart took place.
    tmp.write(QStringLiteral("hp_ergw1.dat"), "Schuesse");
    PreisWettbewerbeFertig = static_cast<int16_t>(f.fertig);
    PreisWettbewerbeGewaehlt = static_cast<uint8_t>(f.gewaehlt);
    SchussSperre.AllesAufheben();
    // The counter runs on across notices, so only the difference from this value is meaningful.
    const int hinweise = ruxtest::GezeigteHinweise();
    // The click on the end button does not return until the notice is answered, so the answer has
    // to come from a timer started before the click. It polls every millisecond and does nothing
    // until HinweisMeldung has reached 9.
    QTimer antworten;
    antworten.setInterval(1);
    QObject::connect(&antworten, &QTimer::timeout, [&] {
        if (Hinweis().HinweisMeldung < 9)
            return;
        // Stopped before answering, so that events handled during the answer cannot give a second
        // one.
        antworten.stop();
        if (f.antwort == Antwort::Ok)
            Hinweis().Bestaetigen_MouseDown();
        else if (f.antwort == Antwort::Abbrechen)
            Hinweis().Abrechen_MouseDown();
        else
            Hinweis().AutoEnd_Timer();
    });
    antworten.start();
    frmPreisSchiessen().findChild<QPushButton*>(QStringLiteral("butPEnde"))->click();

    EXPECT_EQ(ruxtest::GezeigteHinweise() - hinweise, f.hinweis ? 1 : 0);
    if (f.hinweis) {
        EXPECT_EQ(ruxtest::LetzterHinweis().Text, QStringLiteral("Sie haben noch Wettkaempfe!\rWollen Sie Ihr Schiessen trotzdem beenden?"));
        EXPECT_EQ(ruxtest::LetzterHinweis().Titel, QStringLiteral("Preisschiessen beenden"));
        EXPECT_EQ(ruxtest::LetzterHinweis().Knopf, 2);
        EXPECT_EQ(ruxtest::LetzterHinweis().Bild, 1);
    }
    // The lock, the renamed file and the code flag must agree: all three change when the shooter
    // is ended, and none does when the notice is refused.
    EXPECT_EQ(SchussSperre.Hat(Sperrgrund::PreisEnde), f.beendet);
    EXPECT_EQ(tmp.exists(QStringLiteral("hp_ergw1.alt")), f.beendet) << "the restart for the next shooter";
    EXPECT_EQ(PreisEndeCodeAbfrage, f.beendet ? -1 : 0);
}

// With 3 of 3 finished there is no notice and the shooter ends at once. With 2 of 3, only OK ends
// the shooter; a notice that runs out counts as a refusal, so nobody's shooting is ended by not
// answering.
INSTANTIATE_TEST_SUITE_P(Antworten, Beenden,
                         ::testing::Values(EndeFall{"AllesGeschossen", 3, 3, Antwort::Keine, false, true},
                                           EndeFall{"ZweiVonDreiOk", 2, 3, Antwort::Ok, true, true},
                                           EndeFall{"ZweiVonDreiAbbruch", 2, 3, Antwort::Abbrechen, true, false},
                                           EndeFall{"ZweiVonDreiZeitablauf", 2, 3, Antwort::Zeitablauf, true, false}),
                         [](const auto& i) { return std::string(i.param.name); });

// The order is the point: the hits are locked first, the code is asked for next, and the result
// file keeps its name until then. Otherwise shots could still be scored while the code lock is
// open.
TEST_F(PreisFenster, WithPreisCodeEndingLocksTheHitsAndAsksForTheCode)
{
    LinienEinstellungen.PreisCode = 1;
    PreisDateiNamenBilden();
    tmp.write(QStringLiteral("hp_ergw1.dat"), "Schuesse");
    SchussSperre.AllesAufheben();
    frmPreisSchiessen().KnopfPEnde(0);
    EXPECT_TRUE(SchussSperre.Hat(Sperrgrund::PreisEnde)) << "locked before the code is entered";
    ASSERT_TRUE(Fenster::IsLoaded(QStringLiteral("CodeSchloss")));
    EXPECT_TRUE(CodeSchloss().isVisible());
    EXPECT_EQ(PreisEndeCodeAbfrage, -1);
    EXPECT_TRUE(tmp.exists(QStringLiteral("hp_ergw1.dat"))) << "no restart yet";
    Fenster::Unload(QStringLiteral("CodeSchloss"));
}

// The same code lock serves both purposes, and PreisEndeCodeAbfrage tells them apart: -1 for
// ending a shooter, 0 for access. It starts at -1 here to show that the button resets what an
// earlier ending left behind.
TEST_F(PreisFenster, TheSystemOperatorButtonOpensTheCodeLockForAccess)
{
    PreisEndeCodeAbfrage = -1;
    frmPreisSchiessen().findChild<QPushButton*>(QStringLiteral("butSysOp"))->click();
    EXPECT_EQ(PreisEndeCodeAbfrage, 0);
    ASSERT_TRUE(Fenster::IsLoaded(QStringLiteral("CodeSchloss")));
    EXPECT_TRUE(CodeSchloss().isVisible());
    // The lock window is global, so it is unloaded here and does not stay open for the next test.
    Fenster::Unload(QStringLiteral("CodeSchloss"));
}

} // namespace
