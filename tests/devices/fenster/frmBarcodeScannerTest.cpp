// The barcode scanner's window driven as the scanner drives it: keystrokes into the focused
// input box, the evaluation one second after the last one, and what each prefix does to the
// title bar, the definitions, the serial link and the queue to the partner system.
#include "config/DefTestHilfe.h"
#include "network/BefehlTestHilfe.h"
#include "support/Elemente.h"
#include "support/Geraetefenster.h"
#include "support/Warten.h"

#include "devices/fenster/frmBarcodeScanner.h"
#include "extras/fenster/frmPreisSchiessen.h"
#include "extras/fenster/frmSchuetzeEingabe.h"
#include "hitlink/fenster/frmMain.h"
#include "panel/Titelleiste.h"
#include "config/Layout.h"
#include "config/SchussDaten.h"
#include "panel/fenster/TitelleisteFenster.h"

#include <QLineEdit>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

using namespace rux;

namespace {

// ---- cutting a code from the box's text --------------------------------------------------------

struct SchnittFall {
    // The fields hold the text in the box, the code cut from it and the text left behind. An empty
    // code means that nothing complete was found.
    const char* name;
    const char* text;
    const char* code;
    const char* rest;
};

class BarcodeSchneidenTest : public ::testing::TestWithParam<SchnittFall> {};

TEST_P(BarcodeSchneidenTest, TakesTheFirstCodeAndLeavesTheRest)
{
    const SchnittFall& f = GetParam();
    // The function works on the text alone and needs no window, so these cases run without the
    // fixture below.
    const BarcodeSchnitt s = BarcodeSchneiden(QString::fromLatin1(f.text));
    EXPECT_EQ(s.Code, QString::fromLatin1(f.code));
    EXPECT_EQ(s.Rest, QString::fromLatin1(f.rest));
}

// A code ends at the first line end or tab, and that separator stays at the front of the rest:
// "TNa\r\nLDb\r\n" gives "TNa" and "\r\nLDb\r\n". The next cut drops line ends in front, which is
// why a box holding one code needs two evaluations to become empty.
INSTANTIATE_TEST_SUITE_P(
    Faelle, BarcodeSchneidenTest,
    ::testing::Values(SchnittFall{"Einfach", "TNGast 12\r\n", "TNGast 12", "\r\n"},
                      SchnittFall{"ZeilenendenDavor", "\r\n\nTNGast\r\n", "TNGast", "\r\n"},
                      SchnittFall{"ZweiCodes", "TNa\r\nLDb\r\n", "TNa", "\r\nLDb\r\n"},
                      SchnittFall{"NurZeilenende", "\r\n", "", ""},
                      // A code whose line end has not come yet waits in the box.
                      SchnittFall{"OhneZeilenende", "\r\nTNabc", "", "TNabc"},
                      SchnittFall{"Tabulator", "LDx\tweiter\r\n", "LDx", "\tweiter\r\n"}),
    [](const ::testing::TestParamInfo<SchnittFall>& i) { return std::string(i.param.name); });

// ---- the window ------------------------------------------------------------------------------

class BarcodeTest : public ruxtest::BefehlTest {
protected:
    void SetUp() override
    {
        BefehlTest::SetUp();
        LinienEinstellungen.BarCodeScanner = 1;
        // This caption is the known starting point: tests compare with "Linie 7" to show that a
        // code changed nothing.
        Titelleiste().Schuetze.Caption = QStringLiteral("Linie 7");
        Titelleiste().Abgleichen();
        TitelleisteFensterLaden().show();
        frmBarcodeScanner().Show();
        frmBarcodeScanner().BCSStarten();
        // The focus tick is called directly instead of waiting a second for its timer.
        frmBarcodeScanner().tmrBCSFocus_Timer();
        // The window system activates a window in its own time, so the test waits for it; the
        // limit of 30 s only matters on failure.
        ASSERT_TRUE(ruxtest::WartenBis([] { return frmBarcodeScanner().isActiveWindow(); }, 30000));
    }
    void TearDown() override
    {
        TitelleisteFensterLaden().hide();
        BefehlTest::TearDown();
    }

    template <class W>
    static W* element(const char* name)
    {
        // A name that does not exist gives a null pointer, which the callers use without a check.
        return frmBarcodeScanner().findChild<W*>(QLatin1String(name));
    }
    static QPlainTextEdit* box() { return element<QPlainTextEdit>("tbxEingabe"); }
    static QTimer* auswertung() { return element<QTimer>("tmrFindeEingabe"); }
    // The text is read from the title bar's window and not from the caption behind it, so the
    // whole path to the display is covered.
    static QString titel() { return TitelleisteFensterLaden().findChild<QLabel*>(QStringLiteral("Schuetze"))->text(); }

    // The scanner types text and Enter into the window.
    static void scannen(const QString& text)
    {
        // Single key events go through the input box as a real scanner's would, and they also arm
        // the evaluation timer.
        QTest::keyClicks(box(), text);
        QTest::keyClick(box(), Qt::Key_Return);
    }
    // The evaluation timer's tick, once it is armed for one second.
    static void auswerten()
    {
        // The evaluation is called directly once the timer is found armed, which saves the second.
        // A failed ASSERT leaves this helper only, and the test goes on. It must not be called
        // when the box was already empty at the last evaluation, because the timer is then
        // stopped.
        ASSERT_TRUE(auswertung()->isActive());
        ASSERT_EQ(auswertung()->interval(), 1000);
        frmBarcodeScanner().EingabeAuswerten();
    }

    // A competition set as the definition editor writes it in the sequential form.
    void satzSchreiben(const QString& pfad, const QString& scheibe, const QString& waffe)
    {
        // A list keeps the pairs in the order written, which a map would not. Tests rely on 20
        // shots, on one position and on the 5 sighting shots, which put the lane into sighting.
        QList<QPair<QString, QString>> p = {
            {"Bezeichnung", "Gesetzt"}, {"KennNummer", "1"},      {"RegelNummer", "1.10"}, {"WertungsRadius", "225"},
            {"MaxD", "0"},              {"MinD", "0"},            {"SchussZahl", "20"},    {"ProbeSchuesse", "5"},
            {"SchiessZeit", "0"},       {"ProbeZeit", "0"},       {"Wertung", "1"},        {"SchiessPosition", "1"},
            {"Serienlaenge", "10"},     {"DateiWaffe", waffe},    {"DateiScheibe", scheibe}, {"ZeitenAnzahl", "0"},
        };
        for (const char* n : {"Zeit1", "Zeit2", "Zeit3", "Zeit4", "SchussAnzahl", "S1", "S2", "S3", "S4", "PositionsAnzahl",
                              "P1", "P2", "P3", "P4", "SerienAnzahl", "Se1", "Se2", "Se3", "Se4"})
            p.append({QString::fromLatin1(n), QStringLiteral("0")});
        // The entry stays satz.def even when the set is written under another name.
        p.append({QStringLiteral("Datei"), QStringLiteral("satz.def")});
        tmp.write(pfad, ruxtest::SeqDatei(p));
    }
};

TEST_F(BarcodeTest, TheShooterNameReachesTheTitleBarOneSecondAfterEnter)
{
    ASSERT_TRUE(box()->hasFocus());
    scannen(QStringLiteral("TNGast 12"));
    // The keys are handled at once, so a title changed without the delay would show here.
    EXPECT_EQ(titel(), QStringLiteral("Linie 7")) << "nothing before the second has passed";
    // This test lets the real timer run; the others call the evaluation themselves.
    ASSERT_TRUE(ruxtest::WartenBis([] { return titel() == QStringLiteral("Gast 12"); }, 30000));
    EXPECT_EQ(AktuellerSchuetze, QStringLiteral("Gast 12"));
    // The first evaluation leaves the line end in the box, so it becomes empty one evaluation
    // later and needs a second wait.
    EXPECT_TRUE(ruxtest::WartenBis([] { return box()->toPlainText().isEmpty(); }, 30000));
}

TEST_F(BarcodeTest, LineEndsInFrontAreDroppedAndTwoCodesRunOneAfterTheOther)
{
    // Both enter keys are tried, since the main one and the one on the number pad send different
    // key codes.
    QTest::keyClick(box(), Qt::Key_Return);
    QTest::keyClick(box(), Qt::Key_Enter);
    scannen(QStringLiteral("TNEins"));
    scannen(QStringLiteral("TNZwei"));
    auswerten();
    EXPECT_EQ(titel(), QStringLiteral("Eins"));
    // The second code waits in the box and is taken one second later.
    auswerten();
    EXPECT_EQ(titel(), QStringLiteral("Zwei"));
    // After the second code a line end is left. This evaluation removes it, and the following one
    // finds the box empty and stops the timer.
    auswerten();
    EXPECT_TRUE(box()->toPlainText().isEmpty());
    auswerten();  // the emptied box: nothing more to do
    EXPECT_FALSE(auswertung()->isActive());
}

TEST_F(BarcodeTest, ShortCodesAndUnknownPrefixesAreDroppedLowerCasePrefixesWork)
{
    // "TN" has a prefix but no content, "T" is shorter than a prefix, and "XY" is unknown. For
    // each, the first evaluation drops the code and the second the line end after it, so the next
    // text starts with an empty box.
    for (const char* text : {"TN", "T", "XYwas"}) {
        scannen(QString::fromLatin1(text));
        auswerten();
        auswerten();
        EXPECT_EQ(titel(), QStringLiteral("Linie 7")) << text;
        EXPECT_TRUE(box()->toPlainText().isEmpty()) << text;
    }
    scannen(QStringLiteral("tnklein"));
    auswerten();
    EXPECT_EQ(titel(), QStringLiteral("klein"));
}

TEST_F(BarcodeTest, ACodeWithoutItsLineEndWaits)
{
    QTest::keyClicks(box(), QStringLiteral("TNHalb"));
    // Evaluating an unfinished code leaves the text untouched, so a slow scan is not cut in two.
    // The Enter that follows arms the timer again.
    auswerten();
    EXPECT_EQ(titel(), QStringLiteral("Linie 7"));
    EXPECT_EQ(box()->toPlainText(), QStringLiteral("TNHalb"));
    QTest::keyClick(box(), Qt::Key_Return);
    auswerten();
    EXPECT_EQ(titel(), QStringLiteral("Halb"));
}

TEST_F(BarcodeTest, ASetWithAMissingTargetLoadsTheCompetitionAndTheWeaponAndKeepsTheLink)
{
    LinienEinstellungen.AnzeigeAktivieren = 1;
    // An SD code looks for the set in the folder erg, an LD code in the program folder. The set
    // names a target file that is not written, while the weapon file is.
    satzSchreiben(QStringLiteral("erg/satz.def"), QStringLiteral("fehlt.def"), QStringLiteral("waffe.def"));
    tmp.write(QStringLiteral("erg/waffe.def"), ruxtest::SeqDatei({{"Bezeichnung", "Luftgewehr"}, {"AnzeigeRadius", "225"}}));
    // Shots are stored first so that the index of -1 further down proves they were cleared by the
    // new competition.
    schuesse(AktDaten, 3);
    // The main window is loaded beforehand so the test can see that the failed target does not
    // unload it.
    frmMain().Load();
    ASSERT_TRUE(frmMain().IsLoaded());

    scannen(QStringLiteral("sdsatz.def"));
    auswerten();
    EXPECT_EQ(DefText(AktWettbewerb.Bezeichnung), QStringLiteral("Gesetzt"));
    EXPECT_EQ(DefZahl(AktWettbewerb.GesamtSchussZahl), 20.0);
    EXPECT_EQ(DefZahl(AktWettbewerb.StellungsAnzahl), 1.0);
    EXPECT_EQ(AktDaten.Index, -1.0f) << "the shots are cleared";
    EXPECT_EQ(DefText(AktScheibe.Bezeichnung), QStringLiteral("LG 10m")) << "the target stays";
    EXPECT_EQ(DefText(AktWaffe.Bezeichnung), QStringLiteral("Luftgewehr"));
    EXPECT_TRUE(frmMain().IsLoaded());
    // b#48 announces the competition, b#49 the weapon and b#47 the target. The missing target must
    // not be announced, because the old one stays in use.
    const QStringList anzeige = queue(1);
    // Competition and weapon announced to the result display, no target.
    EXPECT_EQ(anzeige.filter(QStringLiteral("b#48")).size(), 1) << anzeige.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(anzeige.filter(QStringLiteral("b#49")).size(), 1);
    EXPECT_EQ(anzeige.filter(QStringLiteral("b#47")).size(), 0);
    frmMain().Unload();
}

TEST_F(BarcodeTest, ASetFromTheProgramFolderLoadsItsTargetAndSightingFollows)
{
    // The weapon name is empty here, so the set brings just its target along.
    satzSchreiben(QStringLiteral("satz.def"), QStringLiteral("scheibe.def"), QString());
    tmp.write(QStringLiteral("scheibe.def"), ruxtest::SeqDatei({{"Bezeichnung", "Gescannt"}, {"ScheibenArt", "0"}}));
    scannen(QStringLiteral("LDsatz.def"));
    auswerten();
    EXPECT_EQ(DefText(AktWettbewerb.Bezeichnung), QStringLiteral("Gesetzt"));
    EXPECT_EQ(DefText(AktScheibe.Bezeichnung), QStringLiteral("Gescannt"));
    EXPECT_TRUE(ProbeAktiv()) << "5 sighting shots: the lane ends in sighting";
    frmMain().Unload();
}

TEST_F(BarcodeTest, NamesWithAPathAreRefused)
{
    // The files really exist at the places these codes name. Otherwise a refused name could not be
    // told from a missing file, and the test would pass for the wrong reason.
    QDir().mkpath(tmp.file(QStringLiteral("erg/sub")));
    satzSchreiben(QStringLiteral("erg/sub/satz.def"), QString(), QString());
    satzSchreiben(QStringLiteral("geheim.def"), QString(), QString());
    for (const char* text : {"SDsub/satz.def", "SDsub\\satz.def", "SD../geheim.def", "LD/etc/passwd", "SD.."}) {
        scannen(QString::fromLatin1(text));
        auswerten();
        // The old competition must still be set. "SD.." is included because it holds no separator
        // and still names a folder.
        EXPECT_EQ(DefText(AktWettbewerb.Bezeichnung), QStringLiteral("LG 40")) << text;
        auswerten();
    }
    // A set naming its target with a path: the competition loads, the target does not.
    satzSchreiben(QStringLiteral("erg/boese.def"), QStringLiteral("../scheibe.def"), QString());
    // From erg this is where ../scheibe.def leads, so the target is kept back because of the path
    // in its name and not because it is missing.
    tmp.write(QStringLiteral("scheibe.def"), ruxtest::SeqDatei({{"Bezeichnung", "Fremd"}, {"ScheibenArt", "0"}}));
    scannen(QStringLiteral("SDboese.def"));
    auswerten();
    EXPECT_EQ(DefText(AktWettbewerb.Bezeichnung), QStringLiteral("Gesetzt"));
    EXPECT_EQ(DefText(AktScheibe.Bezeichnung), QStringLiteral("LG 10m"));
}

struct PreisFall {
    const char* name;
    // 0 means no partner system; 1 and 2 are both treated as connected. The other fields set the
    // mode and the remote start mark, which decide about the name keyboard and the queued line.
    uint8_t qor;
    uint8_t modus;
    const char* kennung;
    const char* text;
    const char* zeile;  // queued to the server; nullptr: nothing
    bool tastaturDanach, wettbewerbeDanach;
};

class BarcodePreisTest : public BarcodeTest, public ::testing::WithParamInterface<PreisFall> {};

TEST_P(BarcodePreisTest, PrizeCodesGoToThePartnerSystem)
{
    const PreisFall& f = GetParam();
    LinienEinstellungen.QOR3100Verbindung = f.qor;
    LinienEinstellungen.Modus = f.modus;
    FernStartKennung = QString::fromLatin1(f.kennung);
    // The mode 3 and the number 7 set here come back at the end of the remote start line, as in
    // "78LG 20 ; 3 ; 7".
    PreisStartModus[1] = 3;
    FernStartNummer = 7;
    // The competition window is shown, the name keyboard hidden (or the other way for ED).
    const bool pn = QByteArray(f.text).toUpper().startsWith("PN");
    // Each kind of code starts from the view it should switch away from, so a switch that does not
    // happen is visible.
    frmSchuetzeEingabe().setVisible(!pn);
    frmPreisSchiessen().setVisible(pn);
    scannen(QString::fromLatin1(f.text));
    auswerten();
    // The whole queue is compared, so an extra line fails the test as well as a missing one.
    EXPECT_EQ(queue(0), f.zeile ? QStringList{QString::fromLatin1(f.zeile)} : QStringList{});
    EXPECT_EQ(frmSchuetzeEingabe().isVisible(), f.tastaturDanach);
    EXPECT_EQ(frmPreisSchiessen().isVisible(), f.wettbewerbeDanach);
}

// A semicolon in the code becomes a space: "PNGast;1" is sent as "75Gast 1". The name keyboard
// opens in mode 3 but not in mode 1, although the name is sent in both. An ED code without a
// remote start mark still switches the windows but queues nothing. Without a partner nothing
// changes at all.
INSTANTIATE_TEST_SUITE_P(
    Faelle, BarcodePreisTest,
    ::testing::Values(
        PreisFall{"NameOhnePartner", 0, 3, "", "PNGast;1", nullptr, false, true},
        PreisFall{"NamePartner1", 1, 3, "", "PNGast;1", "75Gast 1", true, false},
        PreisFall{"NamePartner2OhnePreismodus", 2, 1, "", "pnGast", "75Gast", false, true},
        PreisFall{"WettbewerbOhnePartner", 0, 3, "K1", "EDLG;20", nullptr, true, false},
        PreisFall{"WettbewerbFernstart", 1, 3, "K1", "EDLG;20", "78LG 20 ; 3 ; 7", false, true},
        PreisFall{"WettbewerbOhneFernstart", 2, 3, "", "EDLG", nullptr, false, true}),
    [](const ::testing::TestParamInfo<PreisFall>& i) { return std::string(i.param.name); });

TEST_F(BarcodeTest, APrizeNameGoesIntoTheShownNameKeyboard)
{
    LinienEinstellungen.QOR3100Verbindung = 1;
    LinienEinstellungen.Modus = 3;
    // The keyboard is already open before the scan, so the name has to reach a field the user is
    // looking at, not just one filled on opening.
    frmSchuetzeEingabe().show();
    scannen(QStringLiteral("PNMaria Muster"));
    auswerten();
    EXPECT_EQ(ruxtest::Element<QLineEdit>(&frmSchuetzeEingabe(), "SchuetzenName")->text(), QStringLiteral("Maria Muster"));
}

TEST_F(BarcodeTest, TheStripAndItsTouchSpot)
{
    frmBarcodeScannerFenster& f = frmBarcodeScanner();
    QWidget* streifen = element<QWidget>("shpBCSAktiv");
    QLabel* spot = element<QLabel>("lblBSCHotspot");
    // Normally the window is no larger than its strip, so the input box, though it has the focus,
    // lies outside the visible area.
    EXPECT_EQ(f.size(), streifen->size());
    EXPECT_EQ(spot->geometry(), streifen->geometry());
    EXPECT_EQ(f.geometry().topLeft(), QGuiApplication::primaryScreen()->geometry().topLeft());
    // A layout height of zero or less falls back to 420 twips.
    EXPECT_EQ(streifen->height(), Form::Tw(TitelleisteLayout.Hoehe > 0 ? TitelleisteLayout.Hoehe : 420));
    EXPECT_EQ(streifen->palette().color(QPalette::Window), frmBarcodeScannerFenster::FarbeAktiv);

    // Shift and Ctrl: the box and the button come into view, and go again.
    QTest::mousePress(spot, Qt::LeftButton, Qt::ShiftModifier | Qt::ControlModifier);
    EXPECT_EQ(f.size(), QSize(Form::Tw(6500), Form::Tw(900)));
    EXPECT_EQ(f.geometry().topLeft(), QGuiApplication::primaryScreen()->geometry().topLeft());
    // Both must lie fully inside the enlarged window, or they could not be reached with the
    // pointer.
    EXPECT_TRUE(f.rect().contains(box()->geometry()));
    EXPECT_TRUE(f.rect().contains(element<QPushButton>("cmdStop")->geometry()));
    QTest::mousePress(spot, Qt::LeftButton, Qt::ShiftModifier | Qt::ControlModifier);
    EXPECT_EQ(f.size(), streifen->size());

    // Shift alone stops the input, any other press starts it.
    QTest::mousePress(spot, Qt::LeftButton, Qt::ShiftModifier);
    EXPECT_FALSE(ruxtest::BarcodeLaeuft());
    // The caption names what the next press will do, so it reads "start" while the input is
    // stopped.
    EXPECT_EQ(element<QPushButton>("cmdStop")->text(), QStringLiteral("start"));
    QTest::mousePress(spot, Qt::LeftButton);
    EXPECT_TRUE(ruxtest::BarcodeLaeuft());
    EXPECT_EQ(element<QPushButton>("cmdStop")->text(), QStringLiteral("stop"));
    EXPECT_EQ(BCSGestoppt, 0);
}

TEST_F(BarcodeTest, TheStopButtonStopsTheInputUntilItIsPressedAgain)
{
    QPushButton* stop = element<QPushButton>("cmdStop");
    stop->click();
    EXPECT_FALSE(ruxtest::BarcodeLaeuft());
    // BCSGestoppt follows the button: 1 while the user has stopped the input and 0 again after the
    // restart.
    EXPECT_EQ(BCSGestoppt, 1);
    EXPECT_EQ(stop->text(), QStringLiteral("start"));
    stop->click();
    EXPECT_TRUE(ruxtest::BarcodeLaeuft());
    EXPECT_EQ(BCSGestoppt, 0);
}

TEST_F(BarcodeTest, TheFocusTickBringsTheFocusBackUnlessTheLaneIsBlocked)
{
    frmBarcodeScannerFenster& f = frmBarcodeScanner();
    QWidget* streifen = element<QWidget>("shpBCSAktiv");
    // A second window has to take the activation away, or there would be nothing for the focus
    // tick to bring back.
    Form anderes(QStringLiteral("TestAnderesFenster"));
    anderes.resize(100, 100);
    anderes.show();
    anderes.activateWindow();
    ASSERT_TRUE(ruxtest::WartenBis([&] { return anderes.isActiveWindow(); }, 30000));
    EXPECT_EQ(streifen->palette().color(QPalette::Window), frmBarcodeScannerFenster::FarbeInaktiv);

    // Blocked: the window stays hidden and does not take the focus.
    LinienEinstellungen.Blockieren = 1;
    f.hide();
    f.tmrBCSFocus_Timer();
    // Events are handled before the check, since an activation asked for by the tick would arrive
    // only then.
    QCoreApplication::processEvents();
    EXPECT_FALSE(f.isVisible());
    EXPECT_TRUE(anderes.isActiveWindow());

    // The running focus timer takes the focus back within its second.
    LinienEinstellungen.Blockieren = 0;
    // From here the real timer does the work: no tick is called, and the window must show itself
    // and become active although it was hidden above.
    ASSERT_TRUE(ruxtest::BarcodeLaeuft());
    ASSERT_TRUE(element<QTimer>("tmrBCSFocus")->isActive());
    EXPECT_EQ(element<QTimer>("tmrBCSFocus")->interval(), 1000);
    ASSERT_TRUE(ruxtest::WartenBis([&] { return f.isActiveWindow(); }, 30000));
    EXPECT_TRUE(f.isVisible());
    EXPECT_TRUE(box()->hasFocus());
    EXPECT_EQ(streifen->palette().color(QPalette::Window), frmBarcodeScannerFenster::FarbeAktiv);
}

} // namespace
