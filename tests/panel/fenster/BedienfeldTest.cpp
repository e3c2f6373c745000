// The control panel: faces per target kind and print settings, the START, ZOOM and DRUCK
// actions, the Match key with its question answered in the real notice window, mouse
// presses on every control, and the rendered caption colour.
#include "shots/TabellenTestHilfe.h"
#include "support/Doppelscheibe.h"
#include "support/Geraetefenster.h"
#include "support/Hinweise.h"

#include "extras/fenster/frmCamera.h"
#include "extras/fenster/frmPreisSchiessen.h"
#include "devices/fenster/frmBarcodeScanner.h"
#include "panel/Bedienfeld.h"
#include "print/fenster/Ausdruck.h"
#include "print/fenster/Druckmenu.h"
#include "shots/Menu.h"
#include "shots/NeueScheibe.h"
#include "shots/ProbeMatch.h"
#include "support/Ausdrucke.h"
#include "support/BedienfeldFake.h"
#include "support/Platzhalter.h"
#include "support/NeueScheibeFrage.h"
#include "support/Neuzeichnungen.h"
#include "panel/fenster/BedienfeldFenster.h"

#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTimer>

using namespace rux;
using ruxtest::GesichtName;
using ruxtest::MatchGesicht;
using B = BedienfeldForm;

namespace {

// Drives the control panel through its form methods and through mouse presses on the real window,
// then checks the key faces, the windows that open, the notices and whether sighting or match is
// active. The keys' behaviour depends on global settings such as AktScheibe, LinienEinstellungen
// and AktWettbewerb, so a test sets these first and acts afterwards. Tests that run through a
// table reset what the previous row could leave behind. Real key actions are in force unless a
// test creates a BedienfeldFake, which counts calls instead. For the notice window the answer has
// to be arranged before the key is pressed.
class BedienfeldTest : public ruxtest::LaneTest {
protected:
    // The panel acts itself here.
    ruxtest::EchteKnoepfe echt_;
    void SetUp() override
    {
        LaneTest::SetUp();
        // The two face pictures must be in the temporary folder before the panel is reset below,
        // because the faces refer to these files.
        for (const char* n : {"QNameAkt.bmp", "QName.bmp"})
            QFile::copy(QStringLiteral(RUX_SOURCE_DIR "/demo/") + QLatin1String(n), tmp.file(QLatin1String(n)));
        RingScheibe();
        AktWettbewerb.ProbeSchuesse = 0;
        Bedienfeld().Zuruecksetzen();
    }
    void TearDown() override
    {
        // Windows opened by a test are put away before the base class clears up, so the next test
        // does not find a print menu already loaded.
        Fenster::Unload(QStringLiteral("Druckmenu"));
        Menu().hide();
        LaneTest::TearDown();
    }
    // Loads the window if needed and finds the label by its object name. The result is null for an
    // unknown name, so a misspelt one shows up as a null pointer and not as a failed check.
    static QLabel* beschriftung(const char* name)
    {
        return BedienfeldFensterLaden().findChild<QLabel*>(QString::fromLatin1(name));
    }
    static QLabel* bild(const char* name) { return BedienfeldFensterLaden().findChild<QLabel*>(QString::fromLatin1(name)); }

    // Answers the next notice with OK (true) or Cancel by a left press on its button.
    static void antworten(bool ok)
    {
        // Call this before the action that asks. The timer of zero length fires once an event loop
        // runs, which is the case while the notice waits for its answer. Called afterwards, it
        // would come too late.
        QTimer::singleShot(0, [ok] {
            Form* f = Fenster::Suchen(QStringLiteral("Hinweis"));
            // A failed ASSERT leaves only this lambda, not the test, and the notice then stays
            // unanswered.
            ASSERT_TRUE(f);
            auto* k = f->findChild<QPushButton*>(ok ? QStringLiteral("Bestaetigen") : QStringLiteral("Abrechen"));
            ASSERT_TRUE(k);
            QTest::mousePress(k, Qt::LeftButton);
        });
    }
    static void schuesse(int n)
    {
        // Replaces the active record, so ProbeSetzenAuf has to come first. With n = 3 the record's
        // Index ends at 2, and with n = 0 the record stays empty.
        AktDaten = {};
        for (int i = 0; i < n; ++i)
            Schuss(AktDaten, 9.5f, 100, 100, QStringLiteral("k"), float(i));
    }
};

TEST_F(BedienfeldTest, IsAFormOfTheRegistryWithItsControls)
{
    BedienfeldFenster& f = BedienfeldFensterLaden();
    // The name is written in lower case on purpose: the registry has to find the form whatever the
    // case.
    EXPECT_EQ(&f, Fenster::Suchen(QStringLiteral("bedienfeld")));
    for (const char* n : {"imgMenueknopf_Start", "imgMenueknopf_Zoom", "imgMenueKnopf_Druck", "imgMenueKnopf_Match",
                          "Menueknopf_Start", "Menueknopf_Zoom", "MenueKnopf_Druck", "MenueKnopf_Match"})
        EXPECT_TRUE(bild(n)) << n;
}

TEST_F(BedienfeldTest, FacesByTargetKind)
{
    struct Fall {
        int art, rf;
        const char* match;
    };
    // For kind 4 the Rechnerfunktion decides: 0 and 2 give the controller's face, 1 gives the
    // inactive one. The kinds 1 and 6 have faces of their own, and 2000 is treated like the ring
    // targets.
    const Fall faelle[] = {
        {0, 2, "Match_Knopf"},  {3, 0, "Match_Knopf"},     {5, 1, "Match_Knopf"},
        {2000, 2, "Match_Knopf"}, {1, 1, "KST_Knopf"},     {6, 1, "dZORM_Knopf"},
        {4, 0, "KX90PC_Knopf"}, {4, 2, "KX90PC_Knopf"},
        // A group slave leaves the face to MatchKnopfSetzen: inactive.
        {4, 1, "Match_Knopf_Deaktiviert"},
        {2, 2, "Match_Knopf_Deaktiviert"}, {7, 0, "Match_Knopf_Deaktiviert"},
    };
    for (const Fall& f : faelle) {
        AktScheibe.ScheibenArt = f.art;
        LinienEinstellungen.Rechnerfunktion = static_cast<uint8_t>(f.rf);
        Bedienfeld().Probe_Knopf();
        Bedienfeld().KnopfOberFlaechen_Laden();
        EXPECT_EQ(MatchGesicht(), QString::fromLatin1(f.match)) << f.art << "/" << f.rf;
        EXPECT_EQ(GesichtName(B::Start), QStringLiteral("Start_Knopf"));
        EXPECT_EQ(GesichtName(B::Zoom), QStringLiteral("Zoom_Knopf"));
        EXPECT_EQ(GesichtName(B::Druck), QStringLiteral("Druck_Knopf"));
    }
    // These checks depend on the last row of the table, kind 7, which leaves the Match key
    // inactive. An inactive key carries QName.bmp, an active one QNameAkt.bmp.
    EXPECT_EQ(Bedienfeld().Gesicht(B::Match).Bild, tmp.file(QStringLiteral("QName.bmp")));
    EXPECT_EQ(Bedienfeld().Gesicht(B::Start).Bild, tmp.file(QStringLiteral("QNameAkt.bmp")));
}

TEST_F(BedienfeldTest, CaptionColourByBedienfeldFarbe)
{
    // Blue is in the high byte, so 0xFF0000 is blue and 0xFFFF yellow. The settings 6 and 7 have
    // no colour of their own and get the same one as 0.
    const uint32_t farben[] = {0xFF, 0xFF0000, 0xFFFF, 0, 0xFFFFFF, 0xFF00, 0xFF, 0xFF};
    for (int i = 0; i < 8; ++i) {
        LinienEinstellungen.BedienfeldFarbe = static_cast<uint8_t>(i);
        Bedienfeld().KnopfOberFlaechen_Laden();
        for (B::Knopf k : {B::Start, B::Zoom, B::Druck, B::Match})
            EXPECT_EQ(Bedienfeld().Gesicht(k).Farbe, farben[i]) << i;
    }
}

TEST_F(BedienfeldTest, MissingPicturesLeaveCaptionAndColour)
{
    QFile::remove(tmp.file(QStringLiteral("QNameAkt.bmp")));
    // The reset after removing the file matters: it makes the panel look for the picture again,
    // where a face set up earlier could still hold it.
    Bedienfeld().Zuruecksetzen();
    LinienEinstellungen.BedienfeldFarbe = 1;
    Bedienfeld().KnopfOberFlaechen_Laden();
    EXPECT_TRUE(Bedienfeld().Gesicht(B::Start).Bild.isEmpty());
    EXPECT_TRUE(bild("imgMenueknopf_Start")->pixmap().isNull());
    EXPECT_EQ(Bedienfeld().Gesicht(B::Start).Caption, QStringLiteral("Start"));
    EXPECT_EQ(Bedienfeld().Gesicht(B::Start).Farbe, 0xFF0000u);
}

TEST_F(BedienfeldTest, DruckFaceAndAction)
{
    // One row of settings with the face expected from either function, followed by what a left
    // press then does: questions for a new target, printouts, and whether the print menu is
    // visible.
    struct Fall {
        const char* name;
        int neueScheibe, druckEin, druckmenu;
        const char* aktualisiert;  // DruckKnopfAktualisieren
        const char* geladen;       // Druck_Knopf_Laden
        int neueScheiben, ausdrucke;
        bool menue;
    };
    // A NeueScheibe other than 0 wins over both print settings. With printing off the two
    // functions differ: DruckKnopfAktualisieren shows the inactive face, Druck_Knopf_Laden the
    // normal one. LinieX_Druckmenu 0 prints at once, 1 opens the menu, and 2 does neither.
    const Fall faelle[] = {
        {"NeueScheibe", 1, 0, 0, "Neue_Scheibe_Knopf", "Neue_Scheibe_Knopf", 1, 0, false},
        {"NeueScheibe mit Druck", 2, 1, 1, "Neue_Scheibe_Knopf", "Neue_Scheibe_Knopf", 1, 0, false},
        {"Druck aus", 0, 0, 0, "Druck_Knopf_Deaktiviert", "Druck_Knopf", 0, 0, false},
        {"Druck sofort", 0, 1, 0, "Druck_Knopf", "Druck_Knopf", 0, 1, false},
        {"Druckmenu", 0, 1, 1, "DruckMenue_Knopf", "DruckMenue_Knopf", 0, 0, true},
        {"Druckmenu 2", 0, 1, 2, "Druck_Knopf", "Druck_Knopf", 0, 0, false},
    };
    for (const Fall& f : faelle) {
        LinienEinstellungen.NeueScheibe = static_cast<uint8_t>(f.neueScheibe);
        LinienEinstellungen.DruckEin = static_cast<uint8_t>(f.druckEin);
        LinienEinstellungen.LinieX_Druckmenu = static_cast<uint8_t>(f.druckmenu);
        DruckKnopfAktualisieren();
        EXPECT_EQ(GesichtName(B::Druck), QString::fromLatin1(f.aktualisiert)) << f.name;
        Bedienfeld().Druck_Knopf_Laden();
        EXPECT_EQ(GesichtName(B::Druck), QString::fromLatin1(f.geladen)) << f.name;

        // A menu opened by an earlier row would satisfy the visibility check, so it is unloaded
        // before the press.
        Fenster::Unload(QStringLiteral("Druckmenu"));
        // A print kind that prints nothing: the action shows its closing notice alone.
        LinienEinstellungen.DruckArt = 255;
        // Both counters are created anew for the row, after the face functions and before the
        // press, so they count this press alone.
        const ruxtest::Ausdrucke ausdrucke;
        const ruxtest::NeueScheibeFrage neueScheibe;
        QTest::mousePress(beschriftung("MenueKnopf_Druck"), Qt::LeftButton);
        EXPECT_EQ(neueScheibe.Anzahl(), f.neueScheiben) << f.name;
        EXPECT_EQ(ausdrucke.Anzahl, f.ausdrucke) << f.name;
        // IsLoaded is asked first, and if it is false Druckmenu() is not called. The check itself
        // therefore does not touch a form that is not there.
        EXPECT_EQ(Fenster::IsLoaded(QStringLiteral("Druckmenu")) && Druckmenu().isVisible(), f.menue) << f.name;
    }
}

TEST_F(BedienfeldTest, StartShowsTheMenuOrThePrizeShooting)
{
    // Both windows start in the opposite state to the one expected, so the press has to show one
    // and hide the other. Mode 3 then has to reverse this.
    frmPreisSchiessen().Show();
    Menu().hide();
    LinienEinstellungen.Modus = 0;
    Bedienfeld().StartKnopfDruecken();
    EXPECT_TRUE(Menu().isVisible());
    EXPECT_FALSE(frmPreisSchiessen().isVisible());

    LinienEinstellungen.Modus = 3;
    Bedienfeld().StartKnopfDruecken();
    EXPECT_FALSE(Menu().isVisible());
    EXPECT_TRUE(frmPreisSchiessen().isVisible());
}

TEST_F(BedienfeldTest, StartCaptionStopsTheScannerAndHidesTheCamera)
{
    LinienEinstellungen.BarCodeScanner = 1;
    LinienEinstellungen.CamWin = 1;
    frmCamera().Show();
    frmBarcodeScanner().BCSStarten();
    QTest::mousePress(beschriftung("Menueknopf_Start"), Qt::LeftButton);
    EXPECT_FALSE(ruxtest::BarcodeLaeuft());
    EXPECT_FALSE(ruxtest::KameraSichtbar());
    EXPECT_TRUE(Menu().isVisible());

    // Right press: the camera still goes, the scanner stays.
    frmCamera().Show();
    frmBarcodeScanner().BCSStarten();
    // From here on the key actions are counted and not carried out. The right press on the START
    // caption counts as a Match press, which is why one call is expected.
    ruxtest::BedienfeldFake knoepfe;
    QTest::mousePress(beschriftung("Menueknopf_Start"), Qt::RightButton);
    EXPECT_TRUE(ruxtest::BarcodeLaeuft());
    EXPECT_FALSE(ruxtest::KameraSichtbar());
    EXPECT_EQ(knoepfe.MatchAufrufe, 1);
}

TEST_F(BedienfeldTest, ZoomStepsThePictureOrTheRingZoomAndRedraws)
{
    // A picture kind steps the picture zoom, not the ring zoom levels.
    AktScheibe.ScheibenArt = 6;
    ZoomIndex = 0;
    // The redraw counter keeps running, so it is read again before each press. The checks ask for
    // an increase and not for an exact number, as one step may draw more than once.
    int aufbau = ruxtest::Neuzeichnungen();
    QTest::mousePress(beschriftung("Menueknopf_Zoom"), Qt::LeftButton);
    // The picture zoom is stepped instead, so the ring zoom index has to stay at 0 although the
    // target is redrawn.
    EXPECT_EQ(ZoomIndex, 0);
    EXPECT_GT(ruxtest::Neuzeichnungen(), aufbau);

    AktScheibe.ScheibenArt = 0;
    aufbau = ruxtest::Neuzeichnungen();
    QTest::mousePress(beschriftung("Menueknopf_Zoom"), Qt::LeftButton);
    EXPECT_GT(ruxtest::Neuzeichnungen(), aufbau);
}

// Right, middle and left presses and double clicks on every control of the panel.
TEST_F(BedienfeldTest, MouseConventionOnEveryControl)
{
    // Replaces the real ZOOM, DRUCK and Match actions with counters for this test, so presses can
    // be told apart without switching records or printing.
    ruxtest::BedienfeldFake knoepfe;
    // With printing off the DRUCK key would have no action to count.
    LinienEinstellungen.DruckEin = 1;
    struct Ziel {
        const char* name;
        int zoom, druck, match;  // what a left press does
    };
    // The START row expects zeros because its action has no counter; a left press there shows the
    // menu. The first row is the panel's own surface, where a left press does nothing.
    const Ziel ziele[] = {
        {"Bedienfeld", 0, 0, 0},       {"Menueknopf_Start", 0, 0, 0}, {"Menueknopf_Zoom", 1, 0, 0},
        {"MenueKnopf_Druck", 0, 1, 0}, {"MenueKnopf_Match", 0, 0, 1},
    };
    for (const Ziel& z : ziele) {
        QWidget* w = QString::fromLatin1(z.name) == QStringLiteral("Bedienfeld")
                         ? static_cast<QWidget*>(&BedienfeldFensterLaden())
                         : beschriftung(z.name);
        ASSERT_TRUE(w) << z.name;
        // For the panel itself the point is in the bottom left corner, away from the captions. For
        // a caption it is the centre.
        const QPoint p = w == &BedienfeldFensterLaden() ? QPoint(1, w->height() - 2) : w->rect().center();
        knoepfe.ZoomAufrufe = knoepfe.DruckAufrufe = knoepfe.MatchAufrufe = 0;
        const ruxtest::NeueScheibeFrage neueScheibe;
        QTest::mousePress(w, Qt::RightButton, {}, p);
        EXPECT_EQ(knoepfe.MatchAufrufe, 1) << z.name;
        QTest::mousePress(w, Qt::MiddleButton, {}, p);
        EXPECT_EQ(neueScheibe.Anzahl(), 1) << z.name;
        // The menu is hidden before the left press, so it is not left open by an earlier target.
        Menu().hide();
        QTest::mousePress(w, Qt::LeftButton, {}, p);
        EXPECT_EQ(knoepfe.ZoomAufrufe, z.zoom) << z.name;
        EXPECT_EQ(knoepfe.DruckAufrufe, z.druck) << z.name;
        // The count goes on from the right press above, so the Match caption has 1 + 1 = 2 here
        // and the others have 1. The double click with the right button then adds one more, giving
        // 3 and 2.
        EXPECT_EQ(knoepfe.MatchAufrufe, 1 + z.match) << z.name;
        // A double click is a second press.
        ruxtest::DoppelKlick(w, Qt::RightButton, p);
        EXPECT_EQ(knoepfe.MatchAufrufe, 2 + z.match) << z.name << ": the double click is the second press";
        EXPECT_EQ(neueScheibe.Anzahl(), 1) << z.name;
    }
    // Presses on a picture outside its caption do nothing.
    knoepfe.MatchAufrufe = 0;
    // The picture is larger than its caption, and the point (2, 2) is in its corner. A right press
    // on the caption would have raised the Match count.
    QTest::mousePress(bild("imgMenueknopf_Zoom"), Qt::RightButton, {}, QPoint(2, 2));
    EXPECT_EQ(knoepfe.MatchAufrufe, 0);
}

// ---- the Match key ---------------------------------------------------------------------

TEST_F(BedienfeldTest, MatchKeyWithoutQuestionSwitchesAtOnce)
{
    struct Fall {
        const char* name;
        int abfrage, stellungen;
        bool probe;
        int schuesse;
    };
    // Three separate reasons for not asking: the question is switched off, or there is a single
    // position and the match is running, or there is a single position and sighting has no shots
    // yet. The first row has three positions and five shots, so there the setting alone prevents
    // the question.
    const Fall faelle[] = {
        {"no question asked", 0, 3, false, 5},
        {"one position, match mode", 1, 1, false, 20},
        {"one position, sighting without shots", 1, 1, true, 0},
    };
    for (const Fall& f : faelle) {
        LinienEinstellungen.ProbeMatchAbfrage = static_cast<uint8_t>(f.abfrage);
        AktWettbewerb.StellungsAnzahl = f.stellungen;
        AktWettbewerb.SchussZahl = 20;
        AktWettbewerb.GesamtSchussZahl = 20 * f.stellungen;
        // Both stored records are emptied, so the switch does not bring back shots from the row
        // before.
        ProbeDaten = {};
        MatchDaten = {};
        ProbeSetzenAuf(f.probe);
        schuesse(f.schuesse);
        // The counter covers the notices shown so far, so the check compares it with this reading
        // and not with zero.
        const int hinweise = ruxtest::GezeigteHinweise();
        Bedienfeld().MatchKnopfDruecken();
        EXPECT_EQ(ruxtest::GezeigteHinweise(), hinweise) << f.name;
        EXPECT_EQ(ProbeAktiv(), !f.probe) << f.name;
    }
}

TEST_F(BedienfeldTest, MatchKeyAsksInTheNoticeWindow)
{
    const QString frage = Sprache.Hinweis.HW_PM_Match_Nach_Probe;
    const QString achtung = QStringLiteral("ACHTUNG Stellungswechsel!\r");
    const QString beendet = QStringLiteral("\r\rDamit wird auch diese Stellung BEENDET!");
    struct Fall {
        const char* name;
        int stellungen, schussZahl;
        bool probe;
        int schuesse;
        bool ok;
        QString text;
    };
    // In a match with several positions and at least one shot, the warning about changing position
    // comes first. The closing sentence is added if the shots do not fill whole positions: 25 of
    // 20 leaves 5 and 7 of 5 leaves 2, but 20 and 40 of 20 leave nothing. With a SchussZahl of 0
    // or less no remainder can be taken, so the sentence is left out.
    const Fall faelle[] = {
        {"sighting after the first shot", 1, 20, true, 1, true, Sprache.Hinweis.HW_PM_Probe_Nach_Match},
        {"sighting, several positions, no shot", 3, 20, true, 0, false, Sprache.Hinweis.HW_PM_Probe_Nach_Match},
        {"match, several positions, no shot", 3, 20, false, 0, true, frage},
        {"match, 20 of 20: position complete", 3, 20, false, 20, true, achtung + frage},
        {"match, 25 of 20: position ends", 3, 20, false, 25, true, achtung + frage + beendet},
        {"match, 40 of 20", 3, 20, false, 40, false, achtung + frage},
        {"match, 7 of 5", 2, 5, false, 7, false, achtung + frage + beendet},
        {"match, SchussZahl 0", 2, 0, false, 7, true, achtung + frage},
        {"match, SchussZahl negative", 2, -3, false, 7, false, achtung + frage},
        {"cancel keeps sighting", 2, 10, true, 3, false, Sprache.Hinweis.HW_PM_Probe_Nach_Match},
    };
    LinienEinstellungen.ProbeMatchAbfrage = 1;
    for (const Fall& f : faelle) {
        AktWettbewerb.StellungsAnzahl = f.stellungen;
        AktWettbewerb.SchussZahl = f.schussZahl;
        // std::max keeps the total above zero for the rows with SchussZahl 0 and -3: 2 positions *
        // 1 = 2.
        AktWettbewerb.GesamtSchussZahl = f.stellungen * std::max(f.schussZahl, 1);
        ProbeDaten = {};
        MatchDaten = {};
        ProbeSetzenAuf(f.probe);
        schuesse(f.schuesse);
        // Arranged before the key is pressed, because MatchKnopfDruecken returns only after the
        // notice has been answered.
        antworten(f.ok);
        Bedienfeld().MatchKnopfDruecken();
        EXPECT_EQ(ruxtest::LetzterHinweis().Text, f.text) << f.name;
        EXPECT_EQ(ruxtest::LetzterHinweis().Titel, Sprache.Hinweis.HW_PM_Probe_Match_Umschaltung) << f.name;
        EXPECT_EQ(ruxtest::LetzterHinweis().Bild, 1) << f.name;
        EXPECT_EQ(ruxtest::LetzterHinweis().Knopf, 4) << f.name;
        // The answer is used up by the switch and has to be back at 0 after OK as well as after
        // Cancel, so it cannot be taken for the answer to a later question.
        EXPECT_EQ(Hinweis().HinweisMeldung, 0) << f.name;
        // OK turns the state round, Cancel keeps it. The expected value is worked out from the
        // row's starting state.
        EXPECT_EQ(ProbeAktiv(), f.ok ? !f.probe : f.probe) << f.name;
        HinweisSchliessen();
    }
}

TEST_F(BedienfeldTest, ConfirmedSwitchRefreshesThePanelOnlyForARecordWithShots)
{
    LinienEinstellungen.ProbeMatchAbfrage = 0;
    AktWettbewerb.StellungsAnzahl = 1;
    AktWettbewerb.SchussZahl = 20;
    AktWettbewerb.GesamtSchussZahl = 20;
    // Sighting with shots goes to an empty match record: nothing to show.
    ProbeSetzenAuf(true);
    schuesse(3);
    // A marker text: if it is replaced by "3" after the first switch, the panel was refreshed from
    // the sighting record that has just been left.
    Anzeige().Nummer.Caption = QStringLiteral("alt");
    Bedienfeld().MatchKnopfDruecken();
    ASSERT_FALSE(ProbeAktiv());
    // An Index of -1 means an empty record. The three sighting shots are not lost: they are stored
    // at the switch and come back with the second press, as Index 2.
    EXPECT_EQ(AktDaten.Index, -1.0f);
    EXPECT_NE(Anzeige().Nummer.Caption, QStringLiteral("3"));
    // And back to the sighting record with its three shots: refreshed.
    Bedienfeld().MatchKnopfDruecken();
    ASSERT_TRUE(ProbeAktiv());
    EXPECT_EQ(AktDaten.Index, 2.0f);
    EXPECT_EQ(Anzeige().Nummer.Caption, QStringLiteral("3"));
}

TEST_F(BedienfeldTest, MatchKeyByTargetKind)
{
    LinienEinstellungen.ProbeMatchAbfrage = 1;
    AktWettbewerb.StellungsAnzahl = 3;

    AktScheibe.ScheibenArt = 1;
    // Kinds 1 and 6 open their own window instead of switching between sighting and match,
    // although the question is on and there are three positions.
    Bedienfeld().MatchKnopfDruecken();
    EXPECT_TRUE(KST().IsVisible());
    EXPECT_EQ(MatchGesicht(), QStringLiteral("KST_Knopf"));

    AktScheibe.ScheibenArt = 6;
    Bedienfeld().MatchKnopfDruecken();
    EXPECT_TRUE(ruxtest::DzormSichtbar());
    EXPECT_EQ(MatchGesicht(), QStringLiteral("dZORM_Knopf"));

    AktScheibe.ScheibenArt = 7;
    LinienEinstellungen.Rechnerfunktion = 1;
    // Gives the key its normal face first, so the effect of the press can be seen. Kind 7 has to
    // change it to the inactive face, whereas the group slave below has to leave it as it is.
    Bedienfeld().Match_Knopf();
    Bedienfeld().MatchKnopfDruecken();
    EXPECT_EQ(MatchGesicht(), QStringLiteral("Match_Knopf_Deaktiviert"));

    // A turning-target group slave: nothing.
    AktScheibe.ScheibenArt = 4;
    Bedienfeld().Match_Knopf();
    Bedienfeld().MatchKnopfDruecken();
    EXPECT_FALSE(KX90PC().IsVisible());
    EXPECT_EQ(MatchGesicht(), QStringLiteral("Match_Knopf"));
    // Only the Rechnerfunktion changes here, from 1 to 2, so the controller's window appearing now
    // shows that the slave setting was what held it back.
    LinienEinstellungen.Rechnerfunktion = 2;
    Bedienfeld().MatchKnopfDruecken();
    EXPECT_TRUE(KX90PC().IsVisible());
    // The controller, once shown, gives the key its own face (kind 4, Rechnerfunktion 2).
    EXPECT_EQ(MatchGesicht(), QStringLiteral("KX90PC_Knopf"));

    // Universal targets switch at once, without a question.
    AktScheibe.ScheibenArt = 3000;
    ProbeSetzenAuf(true);
    schuesse(2);
    // The question is still switched on and there are three positions and two shots, so a ring
    // target would ask here. An unchanged count shows that kind 3000 skips it.
    const int hinweise = ruxtest::GezeigteHinweise();
    Bedienfeld().MatchKnopfDruecken();
    EXPECT_FALSE(ProbeAktiv());
    EXPECT_EQ(ruxtest::GezeigteHinweise(), hinweise);
}

TEST_F(BedienfeldTest, ScoringKeyBlockStopsTheMatchKeyForEveryKind)
{
    WertungsBlockAktiv = 1;
    // The kinds stand for the different ways the key can go: plain switching, the three separate
    // windows and the universal targets. The block has to come before all of them.
    for (int art : {0, 1, 4, 6, 3000}) {
        AktScheibe.ScheibenArt = art;
        // With 0 the computer is not a group slave, so for kind 4 the block is the only thing that
        // keeps the controller closed.
        LinienEinstellungen.Rechnerfunktion = 0;
        ProbeSetzenAuf(true);
        Bedienfeld().MatchKnopfDruecken();
        EXPECT_TRUE(ProbeAktiv()) << art;
    }
    EXPECT_FALSE(KST().IsVisible());
    EXPECT_FALSE(KX90PC().IsVisible());
    EXPECT_FALSE(ruxtest::DzormSichtbar());
}

// ---- rendered ----------------------------------------------------------------------------

TEST_F(BedienfeldTest, RenderedCaptionsInTheirColourOnTheFacePictures)
{
    // 15360 twips / 15 = 1024 pixels. The width has to be set before the reset, which lays out the
    // keys from it.
    ArbeitsBreite = 15360;
    Bedienfeld().Zuruecksetzen();
    LinienEinstellungen.BedienfeldFarbe = 2;  // yellow
    Bedienfeld().KnopfOberFlaechen_Laden();
    EXPECT_NEAR(Bedienfeld().KnopfSeitenRelation, 0.1285, 0.0001);
    const QImage bild = BedienfeldFensterLaden().grab().toImage();
    const QRect r = beschriftung("MenueKnopf_Match")->geometry();
    int gelb = 0, blau = 0;
    // The height is checked as well because the caption's rectangle may reach below the grabbed
    // image.
    for (int y = r.top(); y <= r.bottom() && y < bild.height(); ++y)
        for (int x = r.left(); x <= r.right(); ++x) {
            const QColor c = bild.pixelColor(x, y);
            // Yellow means strong red and green with little blue, the caption's colour for setting
            // 2. The second test counts the blue of the picture behind it. The limits are loose
            // because smoothed letter edges mix the two colours.
            if (c.red() > 200 && c.green() > 200 && c.blue() < 80)
                ++gelb;
            if (c.blue() > 100 && c.red() < 120)
                ++blau;
        }
    EXPECT_GT(gelb, 20) << "the caption";
    EXPECT_GT(blau, 200) << "the active face picture under it";
    // Caption font fitted to the label height (not the design's 18 pt).
    EXPECT_GT(beschriftung("MenueKnopf_Match")->font().pointSize(), 0);
}

} // namespace

namespace {

// The module lives from its first use, often before the start-up knows the work area: the
// keys are laid out again when the window loads, across the work area known by then.
TEST_F(BedienfeldTest, KeysSpanTheWorkAreaKnownWhenTheWindowLoads)
{
    // The window has to be gone first, otherwise the call further down would return the one
    // already laid out and no new load would take place.
    Fenster::Unload(QStringLiteral("Bedienfeld"));
    QCoreApplication::processEvents();
    ArbeitsBreite = 0;
    Bedienfeld().Zuruecksetzen();  // the module, laid out for no work area
    // 1280 pixels in twips, set after the reset and before the load. The key positions worked out
    // for a width of 0 are still in the module at this point, so the load has to replace them.
    ArbeitsBreite = 1280 * 15;
    BedienfeldFenster& f = BedienfeldFensterLaden();
    EXPECT_EQ(f.width(), 1280);
    ASSERT_TRUE(bild("imgMenueKnopf_Match"));
    const QRect match = bild("imgMenueKnopf_Match")->geometry();
    // The last quarter starts at 1280 * 3 / 4 = 960. Keys still laid out for no work area would
    // end far to the left of that.
    EXPECT_GT(match.right(), 1280 * 3 / 4) << "the fourth key stands in the last quarter";
    EXPECT_LE(match.right(), 1280);
}

} // namespace
