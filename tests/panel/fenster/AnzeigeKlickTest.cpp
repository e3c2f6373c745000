// Clicks in the results panel's lists, made with the mouse on the real widgets.
#include "support/Platzhalter.h"
#include "support/NeueScheibeFrage.h"
#include "panel/AnzeigeTestHilfe.h"
#include "support/BedienfeldFake.h"

#include "panel/Bedienfeld.h"
#include "support/Neuzeichnungen.h"
#include "shots/NeueScheibe.h"

namespace ruxtest {
namespace {

// Sends mouse clicks to the results panel's lists and labels and checks that one click moves the
// sibling lists, the marked shot in rux::AktDaten and the detail labels together. A test fills the
// record with Schuesse, which leaves the last shot's row current, then clicks a row and reads the
// other widgets. Rows, MarkSchuss and MarkSerie count from zero, while the shot numbers on screen
// count from one. Redraws are compared with a count read before the click, so the record must be
// filled before that reading. SerienAnsicht and LigaAnsicht add their view settings on top of the
// base set-up.
TEST_F(AnzeigeTest, FullTableRowSelectsTheShotInEveryColumn)
{
    Schuesse(10, 10);
    const int zeichnen = Neuzeichnungen();
    Klick(Liste("Tabelle_Ringe"), 4);
    for (const char* n : {"Tabelle_Nummern", "Tabelle_Ringe", "Tabelle_Lage", "Tabelle_Zeit"})
        EXPECT_EQ(Liste(n)->currentRow(), 4) << n;
    EXPECT_EQ(Schild("Nummer")->text(), QStringLiteral("5"));
    EXPECT_EQ(rux::AktDaten.MarkSchuss, 4);
    EXPECT_EQ(Neuzeichnungen(), zeichnen + 1);
}

TEST_F(AnzeigeTest, FilteredFullTableMarksTheShotTheRowShows)
{
    // Two targets: shots alternate between them; the filter lists the first target's.
    rux::AktWettbewerb.Serienlaenge = 10;
    rux::AktWettbewerb.GesamtSchussZahl = 150;
    // Even values of i get "^" and pass the filter, so the list holds the record indexes 0, 2, 4
    // and 6. A click on row 2 must therefore mark index 4, which is shot 5 with the ring value 5,
    // and not index 2.
    for (int i = 0; i < 8; ++i)
        Schuss(rux::AktDaten, static_cast<float>(i + 1), 0, 0, QStringLiteral("g"), 0,
               i % 2 == 0 ? QStringLiteral("^") : QStringLiteral("_"));
    rux::AktDaten.Summe = 36;
    rux::ScheibenFilter = 1;
    rux::AktScheibenIndex = 0;
    rux::AnzeigeAktualisieren(0);
    QListWidget* nr = Liste("Tabelle_Nummern");
    ASSERT_EQ(Zeilen(nr), (QStringList{"1.", "3.", "5.", "7."}));

    Klick(Liste("Tabelle_Lage"), 2);
    EXPECT_EQ(rux::AktDaten.MarkSchuss, 4);
    EXPECT_EQ(Schild("Nummer")->text(), QStringLiteral("5"));
    EXPECT_EQ(Schild("Ringe")->text(), QStringLiteral("5"));
}

class SerienAnsicht : public AnzeigeTest {
protected:
    void SetUp() override
    {
        AnzeigeTest::SetUp();
        rux::LinienEinstellungen.SerienAnzeige = 1;
    }
};

TEST_F(SerienAnsicht, ShotClickSelectsRowSeriesAndShowsTheShot)
{
    for (const char* quelle : {"Tab_Rg", "Tab_Zt"}) {
        SCOPED_TRACE(quelle);
        // The time list can be clicked only while its column is shown, so the setting follows the
        // list under test. TabellenAnordnen further down applies it.
        rux::ZeitSpalteAnzeigen = QByteArray(quelle) == "Tab_Zt" ? 1 : 0;
        // The second pass must not inherit rows or marks from the first, so both the tables and
        // the record are emptied before the shots are entered again.
        rux::AnzeigeTabellenLoeschen();
        rux::AktDaten = {};
        Schuesse(30, 10);
        // Series 2 is the third one and holds shots 21 to 30. Row 3 is then shot 24, with record
        // index 2 * 10 + 3 = 23.
        rux::AktDaten.MarkSerie = 2;
        rux::TabellenAnordnen();
        ASSERT_EQ(Liste("Tab_Nr")->item(3)->text(), QStringLiteral("24."));

        Klick(Liste(quelle), 3);
        for (const char* n : {"Tab_Nr", "Tab_Rg", "Tab_Lg", "Tab_Zt"})
            EXPECT_EQ(Liste(n)->currentRow(), 3) << n;
        EXPECT_EQ(Liste("Tab_SrNr")->currentRow(), 2);
        EXPECT_EQ(Liste("Tab_Erg")->currentRow(), 2);
        EXPECT_EQ(Schild("Nummer")->text(), QStringLiteral("24"));
        EXPECT_EQ(rux::AktDaten.MarkSchuss, 23);
    }
}

TEST_F(SerienAnsicht, SeriesClickListsItsShotsAndMarksNoShot)
{
    Schuesse(25, 10);
    // Automatic zoom is switched on so that an unwanted zoom would show up in the redraw count
    // below.
    rux::LinienEinstellungen.AutoZoom = 1;
    const int zeichnen = Neuzeichnungen();

    Klick(Liste("Tab_Erg"), 1);
    EXPECT_EQ(rux::AktDaten.MarkSerie, 1);
    EXPECT_EQ(Liste("Tab_SrNr")->currentRow(), 1);
    QStringList elf;
    for (int i = 11; i <= 20; ++i)
        elf << QString::number(i) + QLatin1Char('.');
    EXPECT_EQ(Zeilen(Liste("Tab_Nr")), elf);
    EXPECT_EQ(rux::AktDaten.MarkSchuss, 25);  // Index + 1: none marked
    // Drawn once, not zoomed: a zoom would draw the target once more.
    EXPECT_EQ(Neuzeichnungen(), zeichnen + 1);

    Klick(Liste("Tab_SrNr"), 2);
    EXPECT_EQ(Zeilen(Liste("Tab_Nr")), (QStringList{"21.", "22.", "23.", "24.", "25."}));
}

TEST_F(SerienAnsicht, ZeroSeriesLengthSkipsTheSeriesChoice)
{
    Schuesse(5, 10);
    // The length is cleared after the shots are in, so the click itself meets the zero. Row 2 then
    // has to lead straight to index 2, with no series worked out from the length.
    rux::AktWettbewerb.Serienlaenge = 0;
    Liste("Tab_SrNr")->clearSelection();
    Klick(Liste("Tab_Rg"), 2);
    EXPECT_EQ(Schild("Nummer")->text(), QStringLiteral("3"));
    EXPECT_EQ(rux::AktDaten.MarkSchuss, 2);
}

class LigaAnsicht : public SerienAnsicht {
protected:
    void SetUp() override
    {
        SerienAnsicht::SetUp();
        rux::LinienEinstellungen.Modus = 1;
        // The mode and the series setting must be in place before this call, which switches the
        // panel over to the league lists.
        rux::Anzeige().azUmschalten();
    }
};

TEST_F(LigaAnsicht, HeadingRowOfTheSeriesListDoesNothing)
{
    // With 25 shots the third series, index 2, is marked. Row 0 of the list is the heading, so a
    // series stands one row below its index: row 1 selects series 0.
    Schuesse(25, 10);
    const int zeichnen = Neuzeichnungen();
    Klick(Liste("Serien_Liste"), 0);
    EXPECT_EQ(rux::AktDaten.MarkSerie, 2);
    EXPECT_EQ(Neuzeichnungen(), zeichnen);

    Klick(Liste("Serien_Liste"), 1);
    EXPECT_EQ(rux::AktDaten.MarkSerie, 0);
    EXPECT_EQ(Liste("Serien_Liste")->currentRow(), 1);
}

TEST_F(LigaAnsicht, RingListWithAllZeroShotsSelectsButDoesNotMark)
{
    // Shots worth zero leave the total at zero, and then the click moves the selection but not the
    // mark. The ring list has a row above its first shot, so its row 2 goes with row 1 of the
    // three series lists.
    Schuesse(5, 10, 0);
    rux::AktDaten.MarkSchuss = 4;
    Klick(Liste("Treffer_Liste"), 2);
    EXPECT_EQ(Liste("Treffer_Liste")->currentRow(), 2);
    EXPECT_EQ(Liste("Tab_Rg")->currentRow(), 1);
    EXPECT_EQ(Liste("Tab_Nr")->currentRow(), 1);
    EXPECT_EQ(Liste("Tab_Lg")->currentRow(), 1);
    EXPECT_EQ(rux::AktDaten.MarkSchuss, 4);

    // With a counted total the row's own shot is marked.
    rux::AktDaten.Summe = 1;
    // The shots are still worth zero here; raising the total alone is enough to let the click
    // mark. Row 3 less the heading row gives index 2.
    Klick(Liste("Treffer_Liste"), 3);
    EXPECT_EQ(rux::AktDaten.MarkSchuss, 2);
}

TEST_F(AnzeigeTest, RightAndMiddlePressesKeepTheSelection)
{
    Schuesse(10, 10);
    QListWidget* ringe = Liste("Tabelle_Ringe");
    const int match = ruxtest::Platzhalter().Anzahl("Bedienfeld.MatchKnopfDruecken");
    ruxtest::NeueScheibeFrage neueScheibe;
    Klick(ringe, 2, Qt::RightButton);
    // Row 9 is the last of the ten shots. The right press goes to the Match key's action and the
    // middle press to the new target question, and neither may move the list to the row under the
    // pointer.
    EXPECT_EQ(ringe->currentRow(), 9);
    EXPECT_EQ(ruxtest::Platzhalter().Anzahl("Bedienfeld.MatchKnopfDruecken"), match + 1);
    EXPECT_EQ(neueScheibe.Anzahl(), 0);
    Klick(ringe, 3, Qt::MiddleButton);
    EXPECT_EQ(ringe->currentRow(), 9);
    EXPECT_EQ(neueScheibe.Anzahl(), 1);
    EXPECT_EQ(ruxtest::Platzhalter().Anzahl("Bedienfeld.MatchKnopfDruecken"), match + 1);
}

TEST_F(AnzeigeTest, LeftPressOnALabelDoesNothing)
{
    Schuesse(10, 10);
    const float mark = rux::AktDaten.MarkSchuss;
    QTest::mouseClick(Schild("Summe"), Qt::LeftButton);
    QTest::mouseClick(Schild("Schild_Ringe"), Qt::LeftButton);
    EXPECT_EQ(rux::AktDaten.MarkSchuss, mark);
    EXPECT_EQ(Liste("Tabelle_Nummern")->currentRow(), 9);
}

TEST_F(AnzeigeTest, DirectionHeaderShowsTimesForTurningTargetsOnly)
{
    Schuesse(3, 10);
    QTest::mouseClick(Schild("Schild_Lage"), Qt::LeftButton);
    EXPECT_EQ(rux::ZeitSpalteAnzeigen, 0);
    // Kind 4 is the turning target. Once the times are shown, the heading in that place is
    // Schild_Zeit, so the way back is a click on that label.
    rux::AktScheibe.ScheibenArt = 4;
    QTest::mouseClick(Schild("Schild_Lage"), Qt::LeftButton);
    EXPECT_EQ(rux::ZeitSpalteAnzeigen, 1);
    EXPECT_FALSE(Liste("Tabelle_Zeit")->isHidden());
    QTest::mouseClick(Schild("Schild_Zeit"), Qt::LeftButton);
    EXPECT_EQ(rux::ZeitSpalteAnzeigen, 0);
}

TEST_F(AnzeigeTest, FullTableScrollsAsOne)
{
    // Sixty rows are more than the list can show, which gives the scroll bar the range to reach
    // 13.
    Schuesse(60, 10);
    QListWidget* ringe = Liste("Tabelle_Ringe");
    ringe->verticalScrollBar()->setValue(10);
    ringe->verticalScrollBar()->setValue(13);
    for (const char* n : {"Tabelle_Nummern", "Tabelle_Lage"})
        EXPECT_EQ(Liste(n)->verticalScrollBar()->value(), 13) << n;
    // The hidden time column joins at the same row when it is shown.
    rux::Anzeige().azZeitTabelle(1);
    EXPECT_EQ(Liste("Tabelle_Zeit")->verticalScrollBar()->value(), 13);
}

} // namespace
} // namespace ruxtest
