// Results panel: what the widgets show of the record, the panel's own operations and the
// rendered look.
#include "panel/AnzeigeTestHilfe.h"

#include "config/Diagnose.h"
#include "panel/Bedienfeld.h"
#include "shots/NeueScheibe.h"
#include "target/Farbe.h"

#include <QFile>
#include <QGroupBox>
#include <QImage>
#include <QPixmap>
#include <QPointer>

namespace ruxtest {
namespace {

using rux::anzeige::E;

// Checks the results panel from both sides: the values kept in rux::AnzeigeForm and the widgets of
// the window that displays them. Most tests set the global settings first, put shots into the
// record with Schuesse, call a panel operation and then read labels and lists by their object
// names. Fields written directly on the form reach a loaded window through Abgleichen, and those
// written while no window exists are taken over at the next load. The later tests render the
// window to an image and compare geometry, colours and fonts. Layout sizes are in twips, 15 to a
// pixel.
TEST_F(AnzeigeTest, WidgetsShowTheRecordAfterAHit)
{
    Schuesse(12, 10, 9.5f);
    QListWidget* nr = Liste("Tabelle_Nummern");
    ASSERT_EQ(nr->count(), 12);
    EXPECT_EQ(nr->item(11)->text(), QStringLiteral("12."));
    EXPECT_EQ(nr->currentRow(), 11);
    // The list cuts the ring value 9.5 to 9, while the total below adds the full values: 12 * 9.5
    // = 114.
    EXPECT_EQ(Liste("Tabelle_Ringe")->item(0)->text(), QStringLiteral("9"));
    // The stored direction letter shows as an arrow.
    EXPECT_EQ(rux::Anzeige().Tabelle_Lage.Zeilen[0], QStringLiteral("g"));
    EXPECT_EQ(Liste("Tabelle_Lage")->item(0)->text(), QString(QChar(0x2192)));
    EXPECT_EQ(Schild("Nummer")->text(), QStringLiteral("12"));
    EXPECT_EQ(Schild("Summe")->text(), QStringLiteral("114"));
    EXPECT_FALSE(Liste("Tabelle_Nummern")->isHidden());
    EXPECT_TRUE(Liste("Tab_Nr")->isHidden());

    // The next hit changes two rows' worth of widgets: the rows before keep their items.
    QListWidgetItem* erstes = nr->item(0);
    Schuss(rux::AktDaten, 10);
    // The test keeps the total itself, so it has to be raised before the panel is updated.
    rux::AktDaten.Summe += 10;
    rux::AnzeigeAktualisieren(0);
    EXPECT_EQ(nr->item(0), erstes);
    EXPECT_EQ(nr->count(), 13);
    EXPECT_EQ(nr->currentRow(), 12);
}

TEST_F(AnzeigeTest, ClearingEmptiesTheWidgets)
{
    Schuesse(5, 10);
    // There are two ways to clear: this free function and the form's own AnzeigeLoeschen further
    // down. Both must empty the lists, and shots are entered again in between so that the second
    // has something to remove.
    rux::AnzeigeTabellenLoeschen();
    EXPECT_EQ(Liste("Tabelle_Nummern")->count(), 0);
    EXPECT_EQ(Schild("Summe")->text(), QString());
    Schuesse(3, 10);
    // The rank fills two labels, Rang and the badge RangAnzeige. Clearing empties the first and
    // leaves the second.
    rux::RangPlatz = 3;
    rux::Anzeige().azRangAnzeige();
    rux::Anzeige().AnzeigeLoeschen();
    EXPECT_EQ(Liste("Tabelle_Ringe")->count(), 0);
    EXPECT_EQ(Schild("Rang")->text(), QString());
    // The badge stays.
    EXPECT_EQ(Schild("RangAnzeige")->text(), QStringLiteral(" 3."));
}

// One case for the ring text: the settings that choose whole rings or tenths, the value and the
// text expected from it. The name becomes part of the test's name, so it has to be unique and made
// of letters, digits or underscores.
struct FormatFall {
    const char* name;
    uint8_t issf;
    uint8_t zehntel;
    int wertung;
    bool probe;
    float wert;
    const char* text;
};

class TrefferFormat : public AnzeigeTest, public ::testing::WithParamInterface<FormatFall> {};

TEST_P(TrefferFormat, TextOfARingValue)
{
    const FormatFall& f = GetParam();
    rux::LinienEinstellungen.ISSFZehntel = f.issf;
    rux::LinienEinstellungen.ZehntelAnzeige = f.zehntel;
    rux::AktWettbewerb.Wertung = f.wertung;
    rux::AktScheibe.Probe = f.probe;
    EXPECT_EQ(rux::Anzeige().TrefferAnzeigeFormat(f.wert), QString::fromLatin1(f.text));
}

// With ISSFZehntel set, a match under Wertung 0 shows whole rings, while a sighting target or
// Wertung 1 or 11 shows tenths. Without it ZehntelAnzeige decides. Digits are cut and not rounded,
// so 9.99 gives "9.9" or "9", and a whole value keeps its tenth, as in "9.0".
INSTANTIATE_TEST_SUITE_P(
    Faelle, TrefferFormat,
    ::testing::Values(FormatFall{"IssfMatchGanz", 1, 0, 0, false, 10.9f, "10"},
                      FormatFall{"IssfProbeZehntel", 1, 0, 0, true, 10.9f, "10.9"},
                      FormatFall{"IssfWertung11", 1, 0, 11, false, 10.9f, "10.9"},
                      FormatFall{"IssfWertung1", 1, 0, 1, false, 9.0f, "9.0"},
                      FormatFall{"ZehntelAbgeschnitten", 0, 1, 0, false, 9.99f, "9.9"},
                      FormatFall{"Ganz", 0, 0, 0, false, 9.99f, "9"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(AnzeigeTest, ShotNumberShowsWithAPoint)
{
    Schuesse(12, 10);
    EXPECT_EQ(Liste("Tabelle_Nummern")->item(11)->text(), QStringLiteral("12."));
}

TEST_F(AnzeigeTest, TimeColumnSwitchesOnlyTheShownView)
{
    rux::AnzeigeForm& a = rux::Anzeige();
    Schuesse(5, 10);
    // A value other than 0 and 1 is ignored: the setting and the visible column stay as they were.
    a.azZeitTabelle(2);
    EXPECT_EQ(rux::ZeitSpalteAnzeigen, 0);
    EXPECT_FALSE(Liste("Tabelle_Lage")->isHidden());

    a.azZeitTabelle(1);
    EXPECT_EQ(rux::ZeitSpalteAnzeigen, 1);
    EXPECT_FALSE(Liste("Tabelle_Zeit")->isHidden());
    EXPECT_TRUE(Liste("Tabelle_Lage")->isHidden());
    EXPECT_FALSE(Schild("Schild_Zeit")->isHidden());

    // From here the series view is the current one, so the next call changes the setting and the
    // series headings but leaves the full table's widgets alone.
    rux::LinienEinstellungen.SerienAnzeige = 1;
    a.azZeitTabelle(0);
    EXPECT_EQ(rux::ZeitSpalteAnzeigen, 0);
    EXPECT_FALSE(Schild("Schild_TabLg")->isHidden());
    // The full view switches the next time the tables are arranged.
    EXPECT_FALSE(Liste("Tabelle_Zeit")->isHidden());
}

class RangFall : public AnzeigeTest, public ::testing::WithParamInterface<int> {};

TEST_P(RangFall, BadgeAndLogo)
{
    // Logo names in another case than the panel asks for.
    QImage bild(70, 20, QImage::Format_RGB32);
    bild.fill(Qt::red);
    // The picture is PNG data under a GIF name, as Qt can read GIF but not write it. What counts
    // here is which file the panel picks, and it has to find the name whatever its case.
    ASSERT_TRUE(bild.save(tmp.path() + QStringLiteral("/QNAMESG.GIF"), "PNG"));
    bild.fill(Qt::blue);
    ASSERT_TRUE(bild.save(tmp.path() + QStringLiteral("/qnamegrgr.bmp"), "BMP"));

    rux::AnzeigeForm& a = rux::Anzeige();
    // Rank 5 is shown first so that the three cases start from a known badge: 0 has to remove it,
    // 3 has to replace it, and 9 has to leave " 5." standing.
    rux::RangPlatz = 5;
    a.azRangAnzeige();
    const int rang = GetParam();
    rux::RangPlatz = static_cast<int16_t>(rang);
    a.azRangAnzeige();
    QLabel* badge = Schild("RangAnzeige");
    if (rang == 0) {
        EXPECT_TRUE(badge->isHidden());
        EXPECT_EQ(badge->text(), QString());
        EXPECT_EQ(Schild("Rang")->text(), QString());
        EXPECT_TRUE(a.LogoDatei().endsWith(QStringLiteral("QNAMESG.GIF")));
    } else if (rang == 3) {
        EXPECT_FALSE(badge->isHidden());
        EXPECT_EQ(badge->text(), QStringLiteral(" 3."));
        EXPECT_EQ(badge->palette().color(QPalette::WindowText), QColor(0, 0, 0));
        EXPECT_EQ(Schild("Rang")->text(), QStringLiteral(" 3."));
        EXPECT_TRUE(a.LogoDatei().endsWith(QStringLiteral("qnamegrgr.bmp")));
    } else {
        // Nothing changes.
        EXPECT_EQ(badge->text(), QStringLiteral(" 5."));
        EXPECT_EQ(Schild("Rang")->text(), QStringLiteral(" 5."));
    }
}

INSTANTIATE_TEST_SUITE_P(Raenge, RangFall, ::testing::Values(0, 3, 9),
                         [](const auto& info) { return "Rang" + std::to_string(info.param); });

TEST_F(AnzeigeTest, MissingLogoIsLoggedAndTheRankStillChanges)
{
    // The log is emptied first, so a matching line can come only from the rank change below. No
    // logo file was put into the folder for this test.
    rux::Diagnose().Zuruecksetzen();
    rux::RangPlatz = 2;
    rux::Anzeige().azRangAnzeige();
    EXPECT_EQ(Schild("RangAnzeige")->text(), QStringLiteral(" 2."));
    EXPECT_EQ(Schild("Rang")->text(), QStringLiteral(" 2."));
    bool geloggt = false;
    for (const QString& z : rux::Diagnose().Zeilen)
        geloggt = geloggt || z.contains(QStringLiteral("Qnamegrgr.bmp"));
    EXPECT_TRUE(geloggt);
}

TEST_F(AnzeigeTest, LogoChangeKeepsThePictureForOtherValuesAndMissingFiles)
{
    QImage bild(70, 20, QImage::Format_RGB32);
    bild.fill(Qt::green);
    ASSERT_TRUE(bild.save(tmp.path() + QStringLiteral("/Qnamesgr.gif"), "PNG"));
    rux::AnzeigeForm& a = rux::Anzeige();
    ASSERT_TRUE(a.azBildWechsel(1));
    const QString vorher = a.LogoDatei();
    // The results differ although the picture stays in both cases: 4 stands for no picture and
    // counts as success, while 3 asks for a file that is absent and reports failure.
    EXPECT_TRUE(a.azBildWechsel(4));
    EXPECT_EQ(a.LogoDatei(), vorher);
    EXPECT_FALSE(a.azBildWechsel(3));
    EXPECT_EQ(a.LogoDatei(), vorher);
}

TEST_F(AnzeigeTest, LastShotTimerRestartsWithEachHitAndHidesBothBoxes)
{
    rux::AnzeigeForm& a = rux::Anzeige();
    a.Rahmen_LSchuss.Visible = true;
    a.Rahmen_LTeiler.Visible = true;
    // Visible was set on the form's fields only; this call carries it over to the group boxes in
    // the window.
    a.Abgleichen();
    a.AnzeigeZeit.start();
    // The short wait lets the remaining time drop below the full ten seconds. Without it the
    // comparison after the restart could not show that counting began again.
    QTest::qWait(30);
    const int rest = a.AnzeigeZeit.remainingTime();
    // A new hit switches the timer off and on: the ten seconds count again.
    a.AnzeigeZeit.stop();
    a.AnzeigeZeit.start();
    EXPECT_TRUE(a.AnzeigeZeit.isActive());
    EXPECT_EQ(a.AnzeigeZeit.interval(), 10000);
    EXPECT_GT(a.AnzeigeZeit.remainingTime(), rest);
    EXPECT_FALSE(rux::AnzeigeFensterLaden().findChild<QGroupBox*>(QStringLiteral("Rahmen_LSchuss"))->isHidden());

    // Raises the timer's signal directly, so the test need not wait ten seconds. The connected
    // handler has to stop the timer as well as hide both boxes.
    QMetaObject::invokeMethod(&a.AnzeigeZeit, "timeout");
    EXPECT_FALSE(a.AnzeigeZeit.isActive());
    EXPECT_TRUE(rux::AnzeigeFensterLaden().findChild<QGroupBox*>(QStringLiteral("Rahmen_LSchuss"))->isHidden());
    EXPECT_TRUE(rux::AnzeigeFensterLaden().findChild<QGroupBox*>(QStringLiteral("Rahmen_LTeiler"))->isHidden());
}

TEST_F(AnzeigeTest, ShowShotOutsideTheRecordChangesNothing)
{
    Schuesse(5, 10);
    rux::AnzeigeForm& a = rux::Anzeige();
    // The argument is a record index, so five shots allow 0 to 4. A refused index returns false
    // and leaves the number at 5.
    EXPECT_FALSE(a.SchussZeigen(5));
    EXPECT_FALSE(a.SchussZeigen(-1));
    EXPECT_EQ(a.Nummer.Caption, QStringLiteral("5"));
    EXPECT_TRUE(a.SchussZeigen(1.5));  // half to even: shot 2
    EXPECT_EQ(a.Nummer.Caption, QStringLiteral("3"));
}

TEST_F(AnzeigeTest, CaptionsFromTheLanguageTexts)
{
    EXPECT_EQ(rux::AnzeigeFensterLaden().findChild<QGroupBox*>(QStringLiteral("Aktueller_Schuss"))->title(),
              QStringLiteral("Aktueller Schuss"));
    EXPECT_EQ(rux::AnzeigeFensterLaden().findChild<QGroupBox*>(QStringLiteral("Gesamt_Ergebnis"))->title(),
              QStringLiteral("GesamtErgebnis"));
}

// ---- rendered ------------------------------------------------------------------------------

TEST_F(AnzeigeTest, RenderedGeometryAndInfoBackground)
{
    Schuesse(3, 10, 8);
    rux::AnzeigeForm& a = rux::Anzeige();
    const auto& an = a.Anordnung();
    // Frames where the layout puts them, in pixels of 15 twips.
    auto* as = rux::AnzeigeFensterLaden().findChild<QGroupBox*>(QStringLiteral("Aktueller_Schuss"));
    EXPECT_EQ(as->geometry(), QRect(8, 8, 326, 129));
    // 1941.1 twips / 15 = 129.4, which gives the frame height of 129 pixels above.
    EXPECT_NEAR(an[E::Aktueller_Schuss].Height, 1941.1, 0.05);
    auto* ge = rux::AnzeigeFensterLaden().findChild<QGroupBox*>(QStringLiteral("Gesamt_Ergebnis"));
    // 6877.9 / 15 = 458.5 gives 459, and 10161 / 15 = 677.4 gives 677. QRect::bottom() is the last
    // row inside the rectangle, hence the + 1 on the next check.
    EXPECT_EQ(ge->geometry().top(), 459);  // 6877.9 twips
    EXPECT_EQ(ge->geometry().bottom() + 1, 677);  // 10161 twips

    const QImage bild = rux::AnzeigeFensterLaden().grab().toImage();
    QLabel* summe = Schild("Summe");
    // The point lies three pixels inside the label, clear of its border, and is converted to
    // window coordinates because the image covers the whole window.
    const QPoint ecke = summe->mapTo(&rux::AnzeigeFensterLaden(), QPoint(3, 3));
    EXPECT_EQ(bild.pixelColor(ecke), QColor(255, 255, 225));
    const QPoint liste = Liste("Tabelle_Ringe")->mapTo(&rux::AnzeigeFensterLaden(), QPoint(Liste("Tabelle_Ringe")->width() - 20, Liste("Tabelle_Ringe")->height() - 5));
    EXPECT_EQ(bild.pixelColor(liste), QColor(255, 255, 225));
    // The value text is drawn in the label.
    bool dunkel = false;
    const QRect r(summe->mapTo(&rux::AnzeigeFensterLaden(), QPoint(0, 0)), summe->size());
    // The search keeps two pixels away from the border, so a dark frame line cannot pass for text,
    // and it ends at the first dark pixel.
    for (int y = r.top() + 2; y < r.bottom() - 2 && !dunkel; ++y)
        for (int x = r.left() + 2; x < r.right() - 2 && !dunkel; ++x)
            dunkel = bild.pixelColor(x, y).lightness() < 80;
    EXPECT_TRUE(dunkel);
}

TEST_F(AnzeigeTest, RepaintDoesNotGrowFonts)
{
    rux::AnzeigeForm& a = rux::Anzeige();
    const QFont vorher = Schild("Nummer")->font();
    for (int i = 0; i < 3; ++i) {
        // Sizes have to be worked out from the design each time. If they were scaled from the
        // current font, three rounds would make it drift away from the first reading.
        a.azAnordnen();
        rux::AnzeigeFensterLaden().repaint();
    }
    EXPECT_EQ(Schild("Nummer")->font(), vorher);
    // A point is 20 twips, so 41.29 * 20 / 15 = 55.05, which gives 55 pixels.
    EXPECT_EQ(vorher.pixelSize(), 55);  // 41.29 points at 15 twips per pixel
}

// An unloaded panel comes back as a new load leaves it, with what the lane wrote since; the
// unloaded window, deleted later, no longer speaks for the panel.
TEST_F(AnzeigeTest, UnloadedPanelComesBackFreshAndTheOldWindowStaysSilent)
{
    Schuesse(5, 10);
    rux::Anzeige().Nummer.Caption = QStringLiteral("alt");
    // A QPointer turns null when its object is deleted, so it can tell an unloaded window that
    // still exists from one that is gone.
    QPointer<rux::AnzeigeFenster> alt = &rux::AnzeigeFensterLaden();
    rux::Fenster::Unload(QString::fromLatin1(rux::AnzeigeForm::FormName));
    EXPECT_FALSE(rux::Anzeige().FensterGeladen());
    // The next use finds the design's values and empty lists.
    EXPECT_EQ(rux::Anzeige().Nummer.Caption, QStringLiteral("0"));
    EXPECT_EQ(rux::Anzeige().Tabelle_Nummern.ListCount(), 0);
    // Written while no window is loaded; the window created by show() has to pick it up.
    rux::Anzeige().Summe.Caption = QStringLiteral("42");
    rux::Anzeige().show();
    // Unloading only schedules the deletion, so the old and the new window exist side by side
    // here. That is the situation the test needs.
    ASSERT_FALSE(alt.isNull());
    rux::AnzeigeFenster* neu = &rux::AnzeigeFensterLaden();
    EXPECT_NE(neu, alt.data());
    EXPECT_EQ(neu->findChild<QLabel*>(QStringLiteral("Summe"))->text(), QStringLiteral("42"));
    EXPECT_TRUE(rux::Anzeige().isVisible());
    // Deletes the old window now. Its destruction must not reset the loaded and visible state,
    // which by this time belongs to the new window.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(alt.isNull());
    EXPECT_TRUE(rux::Anzeige().FensterGeladen());
    EXPECT_TRUE(rux::Anzeige().isVisible());
}

TEST_F(AnzeigeTest, LeagueSetInModeOne)
{
    rux::LinienEinstellungen.Modus = 1;
    rux::LinienEinstellungen.SerienAnzeige = 1;
    // The view is switched before the shots are entered, so the league lists are filled by the
    // normal update.
    rux::Anzeige().azUmschalten();
    Schuesse(12, 10);
    EXPECT_FALSE(Liste("Treffer_Liste")->isHidden());
    EXPECT_FALSE(Liste("Serien_Liste")->isHidden());
    EXPECT_TRUE(rux::AnzeigeFensterLaden().findChild<QGroupBox*>(QStringLiteral("Aktueller_Schuss"))->isHidden());
    // The heading comes first, then one row per series: ten shots of 9 make 90, the two left over
    // make 18, and together they give the 108 below.
    EXPECT_EQ(Zeilen(Liste("Serien_Liste")), (QStringList{"Serie", "90", "18"}));
    EXPECT_EQ(Schild("Schild_Gesamt")->text(), QStringLiteral("108"));
}

} // namespace
} // namespace ruxtest
