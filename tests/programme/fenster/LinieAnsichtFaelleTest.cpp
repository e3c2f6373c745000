// Lane control, target view and panels, one case per rule: the labels after reloading
// sighting shots, presses on the readout and on the statistics strip, the shot editor's
// readouts while it is closed and during a value correction, the notice of a bad shot
// count in the lane's language, the picture of a new hit-zone target and the title bar's
// design caption.
#include "support/Elemente.h"
#include "support/Hinweise.h"
#include "support/NeueScheibeFrage.h"
#include "support/Zielbilder.h"
#include "programme/ProgrammTestHilfe.h"

#include "config/ArbeitsSatz.h"
#include "lang/SpracheLaden.h"
#include "network/ErgebnisDatei.h"
#include "programme/fenster/LadenAlterDaten.h"
#include "programme/fenster/SchussSimulator.h"
#include "shots/NeueScheibe.h"
#include "shots/ProbeMatch.h"
#include "target/Scheibe.h"
#include "target/fenster/ScheibeFenster.h"

#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <functional>

using namespace rux;
using namespace ruxtest;

namespace {

// Everything is public because the cases in faelle are lambdas outside the class that get the
// fixture by reference. The records, settings and windows it works on are globals, so whatever a
// case sets stays set until something resets it.
class LinieAnsicht : public ProgrammFixture {
public:
    // Runs after every case, also those that never opened either window. A shot editor left loaded
    // would make the ASSERT_FALSE at the start of the closed-editor case fail.
    void TearDown() override
    {
        Fenster::Unload(QStringLiteral("SchussSimulator"));
        Fenster::Unload(QStringLiteral("LadenAlterDaten"));
        ProgrammFixture::TearDown();
    }

    // A result file holding three sighting shots of 10, 9 and 8 and no match shot.
    void nurProbeSchuesse(const QString& name)
    {
        AktWettbewerb.SchussZahl = 60;
        AktWettbewerb.ProbeSchuesse = 99;
        AktWettbewerb.SchiessPosition = QStringLiteral("1");
        ProbeDaten = SchussDaten{};
        for (int i = 0; i < 3; ++i) {
            ProbeDaten.SchussNr[i] = float(i + 1);
            // i = 0, 1, 2 gives 10, 9, 8, so the newest shot is the worst one.
            ProbeDaten.Ringwert[i] = float(10 - i);
            ProbeDaten.Lage[i] = QStringLiteral("R");
        }
        // Index is the zero-based place of the newest shot, so it is one less than Anzahl. Summe
        // has to match the ring values by hand: 10 + 9 + 8 = 27, and 27 / 3 gives the mean of 9
        // that the reload case expects.
        ProbeDaten.Index = 2;
        ProbeDaten.Anzahl = 3;
        ProbeDaten.Summe = 27;
        // The empty match record is what makes the lane go on in sighting after the load.
        MatchDaten = SchussDaten{};
        ErgebnisSpeichern(tmp.file(name), ErgebnisAblage::Eigen);
        // Cleared after the save, so the labels checked later can only come from the file and not
        // from what was left in memory.
        ProbeDaten = SchussDaten{};
        AktWettbewerb = {};
    }

    // The target view with a scale, panned off its home centre, its readout and strip shown.
    static void verschobeneAnsicht()
    {
        ScheibeForm& s = Scheibe();
        s.resize(911, 911);
        FlaecheProzent = 90;
        RandProzent = 5;
        SichtBreite = 17000;
        MassstabSetzen();
        s.KnoepfeBerrechnen();
        // The fixed places matter to the presses: the readout covers x 60 to 259 and y 60 to 99,
        // the strip x 60 to 659 and y 800 to 859. The point (455, 455) used for the press outside
        // the controls lies in neither.
        s.pbxKoordinaten->setGeometry(60, 60, 200, 40);
        s.pbxKoordinaten->show();
        s.picStatistikZeit->setGeometry(60, 800, 600, 60);
        s.picStatistikZeit->show();
        // The pan comes last, so nothing computed above can move the centre again before the case
        // presses.
        ZentrumX = MittelPunkt + 900;
        ZentrumY = MittelPunkt - 300;
    }
    // Both axes must be home. EXPECT_FALSE on it therefore already holds when a single axis is
    // still panned, while EXPECT_TRUE demands that both were reset.
    static bool zentriert() { return ZentrumX == MittelPunkt && ZentrumY == MittelPunkt; }

    // The name must be the object name of a label in the shot editor, since findChild returns null
    // for any other and the result is used directly.
    static QString schild(const char* name)
    {
        return SchussSimulator().findChild<QLabel*>(QString::fromLatin1(name))->text();
    }
    // SchussUebergeben takes no arguments and works on the current record, so the coordinates must
    // be in AktDaten before the call.
    static void treffer(float x, float y)
    {
        AktDaten.XEingabe = x;
        AktDaten.YEingabe = y;
        AktDaten.TrefferZeit = 0;
        SchussUebergeben();
    }

    // A hit-zone picture target of the kind, as the working set holds it, with the picture
    // zoomed in and no picture loaded.
    void bildScheibe(int art)
    {
        Menu();
        LinienEinstellungen.HDAktNeuStart = 1;
        // The picture is 400 x 300 pixels and the card below 4000 x 3000, the same 4:3 shape. The
        // cases can so tell the loaded picture's size from the zoom size.
        ZielbilderSchreiben(tmp.path(), QStringLiteral("ziel.bmp"), QSize(400, 300));
        AktScheibe.ScheibenArt = art;
        AktScheibe.HinterGrundBildDatei = QStringLiteral("ziel.bmp");
        AktScheibe.KartonBreite = 4000;
        AktScheibe.KartonHoehe = 3000;
        AktScheibe.ZoomLevels = 3;
        AktWettbewerb.ProbeSchuesse = 10;
        // Must follow the assignments to AktScheibe and AktWettbewerb, as it stores what they hold
        // at this moment.
        AktiveDefinitionenSpeichern();
        Scheibe().Zielbild = {};
        // Deliberately different from the card width of 4000, like the emptied picture above: the
        // expected sizes can only appear if starting the new target really loads the picture and
        // resets the zoom.
        Scheibe().ZoomWidth = 100;
        ZoomIndex = 2;
        SchussSperre = 0;
    }

    // The programme window's controls and the program folder, for the cases.
    static QComboBox* ListeVon(const char* name) { return Liste(name); }
    static QPushButton* KnopfVon(const char* name) { return E<QPushButton>(name); }
    TempFolder& Ordner() { return tmp; }
};

// One row of the table. The name becomes part of the test's name, so it must be unique and hold
// only letters, digits and underscores; pruefen gets the fixture of the running test.
struct Fall {
    const char* name;
    std::function<void(LinieAnsicht&)> pruefen;
};

class LinieAnsichtFaelle : public LinieAnsicht, public ::testing::WithParamInterface<Fall> {};

TEST_P(LinieAnsichtFaelle, AsTheLaneShouldBehave)
{
    // An ASSERT in a case returns from its lambda only. This call is the last statement, so the
    // test ends there all the same.
    GetParam().pruefen(*this);
}

// The point counts from the control's own top left corner, so the same offset hits the readout and
// the strip wherever they lie in the window.
void pressen(QWidget* w, Qt::MouseButton knopf = Qt::LeftButton)
{
    QTest::mouseClick(w, knopf, {}, QPoint(5, 5));
}

const Fall faelle[] = {
    {"ReloadedSightingShotsShowCountSumMeanAndNewestShot",
     [](LinieAnsicht& f) {
         f.nurProbeSchuesse(QStringLiteral("herg 1.dat"));
         LadenAlterDatenFenster& l = LadenAlterDaten();
         l.show();
         auto* liste = l.findChild<QListWidget*>(QStringLiteral("BezeichnungsListe"));
         ASSERT_EQ(liste->count(), 1);
         liste->setCurrentRow(0);
         QTest::mouseClick(l.findChild<QPushButton*>(QStringLiteral("LadenKnopf")), Qt::LeftButton);
         EXPECT_TRUE(ProbeAktiv());
         EXPECT_EQ(Anzeige().Tabelle_Ringe.ListCount(), 3);
         EXPECT_EQ(Anzeige().Anzahl.Caption, QStringLiteral("3"));
         EXPECT_EQ(Anzeige().Summe.Caption, QStringLiteral("27"));
         // The number belongs to the newest shot, SchussNr 3 at index 2, and only happens to equal
         // the count.
         EXPECT_EQ(Anzeige().Nummer.Caption, QStringLiteral("3"));
         EXPECT_FALSE(Anzeige().Ringe.Caption.isEmpty());
         // The mean of 10, 9 and 8, as it stood before the restart.
         EXPECT_EQ(Anzeige().DurchSchnitt.Caption, QStringLiteral("9"));
     }},
    {"LeftPressOnTheCoordinateReadoutKeepsThePan",
     [](LinieAnsicht& f) {
         f.verschobeneAnsicht();
         pressen(ruxtest::Element<QWidget>(&ScheibeFensterLaden(), "pbxKoordinaten"));
         EXPECT_FALSE(LinieAnsicht::zentriert());
     }},
    {"LeftPressOnTheStatisticsStripDoesNothing",
     [](LinieAnsicht& f) {
         f.verschobeneAnsicht();
         // The count before the press is the reference, so earlier calls to the match key do not
         // matter: the left press must add nothing, the right press in the next case exactly one.
         const int match = Platzhalter().Anzahl("Bedienfeld.MatchKnopfDruecken");
         pressen(ruxtest::Element<QWidget>(&ScheibeFensterLaden(), "picStatistikZeit"));
         EXPECT_FALSE(LinieAnsicht::zentriert());
         EXPECT_EQ(Platzhalter().Anzahl("Bedienfeld.MatchKnopfDruecken"), match);
     }},
    {"RightPressOnTheStripIsTheMatchKey",
     [](LinieAnsicht& f) {
         f.verschobeneAnsicht();
         const int match = Platzhalter().Anzahl("Bedienfeld.MatchKnopfDruecken");
         pressen(ruxtest::Element<QWidget>(&ScheibeFensterLaden(), "picStatistikZeit"), Qt::RightButton);
         EXPECT_EQ(Platzhalter().Anzahl("Bedienfeld.MatchKnopfDruecken"), match + 1);
     }},
    {"LeftPressOutsideTheControlsUndoesThePan",
     [](LinieAnsicht& f) {
         f.verschobeneAnsicht();
         // The middle of the 911 x 911 window, clear of both shown controls.
         QTest::mouseClick(&ScheibeFensterLaden(), Qt::LeftButton, {}, QPoint(455, 455));
         EXPECT_TRUE(LinieAnsicht::zentriert());
     }},
    {"AHitWhileTheShotEditorIsClosedShowsWhenItOpens",
     [](LinieAnsicht&) {
         // The hit has to arrive while no editor exists; with a loaded one the case would only
         // prove the ordinary update.
         ASSERT_FALSE(Fenster::IsLoaded(QStringLiteral("SchussSimulator")));
         LinieAnsicht::treffer(300, -400);
         SchussSimulator().show();
         EXPECT_EQ(LinieAnsicht::schild("Schild_InputX"), QStringLiteral("300"));
         EXPECT_EQ(LinieAnsicht::schild("Schild_InputY"), QStringLiteral("-400"));
         EXPECT_EQ(LinieAnsicht::schild("Schild_OutputX"), QStringLiteral("300"));
         // The distance from the centre: the root of 300² + 400² = 250000 is 500.
         EXPECT_EQ(LinieAnsicht::schild("Schild_Radius"), QStringLiteral("500"));
     }},
    {"ClosingTheShotEditorShowsZeroUntilTheNextHit",
     [](LinieAnsicht&) {
         LinieAnsicht::treffer(300, -400);
         SchussSimulator().show();
         Fenster::Unload(QStringLiteral("SchussSimulator"));
         // Carries out pending deleteLater calls at once, since no event loop runs here. Without
         // it the old window object could still be around when the editor is opened again.
         QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
         SchussSimulator().show();
         EXPECT_EQ(LinieAnsicht::schild("Schild_InputX"), QStringLiteral("0"));
         EXPECT_EQ(LinieAnsicht::schild("Schild_OutputY"), QStringLiteral("0"));
     }},
    {"AValueCorrectionLeavesTheReadouts",
     [](LinieAnsicht&) {
         SchussSimulator().show();
         LinieAnsicht::treffer(300, -400);
         // A server correction changes the stored shot and re-runs the processing.
         AktDaten.X_Pos[0] = 999;
         // The flag is global and is raised only around the second hit. Taken as a normal hit,
         // -600 / 800 would show a radius of 1000, so the unchanged 300, -400 and 500 prove that
         // the readouts were left alone.
         KorrekturLaeuft = 1;
         LinieAnsicht::treffer(-600, 800);
         KorrekturLaeuft = 0;
         EXPECT_EQ(LinieAnsicht::schild("Schild_InputX"), QStringLiteral("300"));
         EXPECT_EQ(LinieAnsicht::schild("Schild_InputY"), QStringLiteral("-400"));
         EXPECT_EQ(LinieAnsicht::schild("Schild_OutputX"), QStringLiteral("300"));
         EXPECT_EQ(LinieAnsicht::schild("Schild_Radius"), QStringLiteral("500"));
     }},
    {"ABadShotCountIsNamedInTheLanesLanguage",
     [](LinieAnsicht& f) {
         SprachtexteBehalten behalten;
         f.Ordner().write(QStringLiteral("Sprache_0.ini"),
                        "[Hinweis]\r\nHW_UngueltigeEingabe=Falsche Wahl, es bleibt:\r\n");
         QString pfad = f.Ordner().file(QStringLiteral("Sprache_0.ini"));
         Sprache_Laden(pfad);
         Programm().Show();
         LinieAnsicht::ListeVon("Wettbewerb")->setCurrentIndex(1);
         LinieAnsicht::ListeVon("SchussAnzahl")->setCurrentText(QStringLiteral("151"));
         QTest::mouseClick(LinieAnsicht::KnopfVon("Schliessen"), Qt::LeftButton);
         // Only the beginning is compared, as the text from the language file; what the notice
         // adds after it is left open.
         EXPECT_TRUE(ruxtest::LetzterHinweis().Text.startsWith(QStringLiteral("Falsche Wahl, es bleibt:")))
             << ruxtest::LetzterHinweis().Text.toStdString();
     }},
    {"ANewManualLiftTargetReloadsItsPictureWhole",
     [](LinieAnsicht& f) {
         f.bildScheibe(1);
         NeueScheibeStarten();
         EXPECT_EQ(Scheibe().Zielbild.Picture.size(), QSize(400, 300));
         // From 100 to the full card width, although ZoomIndex stood at 2 before the start.
         EXPECT_EQ(Scheibe().ZoomWidth, 4000);
         EXPECT_EQ(Scheibe().ZoomHeight, 3000);
     }},
    {"ANewDoubleUnitTargetReloadsItsPictureWhole",
     [](LinieAnsicht& f) {
         f.bildScheibe(6);
         NeueScheibeStarten();
         EXPECT_EQ(Scheibe().Zielbild.Picture.size(), QSize(400, 300));
         EXPECT_EQ(Scheibe().ZoomWidth, 4000);
     }},
    // The title bar's module keeps its captions for the run: the texts reach it whether or
    // not its window is loaded.
    {"TheTitleBarTakesTheLaneWhenTheTextsApply",
     [](LinieAnsicht&) {
         // The window goes first, and Titelleiste() is not called again until the texts have been
         // applied, so the caption checked at the end was set without a loaded window.
         Fenster::Unload(QStringLiteral("Titelleiste"));
         QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
         LinienEinstellungen.LinienNummer = 7;
         Texte_Setzen_Anzeige();
         EXPECT_EQ(Titelleiste().Linie.Caption, Sprache.Titelleiste.Linie + QStringLiteral(" 7"));
     }},
};

INSTANTIATE_TEST_SUITE_P(Regeln, LinieAnsichtFaelle, ::testing::ValuesIn(faelle),
                         [](const auto& i) { return std::string(i.param.name); });

} // namespace
