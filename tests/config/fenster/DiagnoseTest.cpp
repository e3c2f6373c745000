// Diagnosis log and its window: line cap, numbering, group selection, the saved file and
// the window's view of the log.
#include "support/Platzhalter.h"
#include "config/Diagnose.h"
#include "config/fenster/DiagnoseProtokollFenster.h"
#include "config/Einstellungen.h"
#include "config/fenster/Fenster.h"
#include "support/Geraetefenster.h"
#include "hitlink/fenster/frmMain.h"
#include "devices/fenster/frmKSController.h"
#include "devices/fenster/frmSerialIn.h"
#include "platform/CodePage.h"
#include "platform/Log.h"
#include "support/Elemente.h"
#include "support/TempFolder.h"
#include "support/Zuruecksetzen.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <gtest/gtest.h>

using namespace rux;

namespace {

// The tests share one log and one window, reached through Diagnose() and DiagnoseFenster().
// Resetting before and after each test makes the numbering start at 1 with every group unticked,
// which the expected texts below rely on.
class DiagnoseTest : public ::testing::Test {
protected:
    void SetUp() override { ruxtest::AllesZuruecksetzen(); }
    void TearDown() override { ruxtest::AllesZuruecksetzen(); }
    // Uses group 0, which has no check box and is therefore logged whatever is ticked. The text
    // counts from 1 in each call while the log's own number runs on, so the two differ after a
    // second call.
    static void fuellen(int n)
    {
        for (int i = 0; i < n; ++i)
            Diagnose().Eintragen(0, QStringLiteral("Zeile %1").arg(i + 1));
    }

    // Controls of the window by name; an element of a control array carries its index.
    template <class W>
    static W* element(const char* name)
    {
        return ruxtest::Element<W>(&DiagnoseFenster(), name);
    }
    template <class W>
    static W* element(const char* name, int index)
    {
        // Builds names such as chkGruppe_5. The result is null when there is no such control, and
        // tests use that to prove that an index does not exist.
        return DiagnoseFenster().findChild<W*>(QString::fromLatin1(name) + QLatin1Char('_') + QString::number(index));
    }
};

TEST_F(DiagnoseTest, LineIsNumberTabColonAndText)
{
    Diagnose().Eintragen(0, QStringLiteral("NETZ empf.: 20"));
    // Even an empty text makes a full line: number, tab, colon and the two spaces.
    Diagnose().Eintragen(17, QString());
    ASSERT_EQ(Diagnose().Zeilen.size(), 2);
    EXPECT_EQ(Diagnose().Zeilen[0], QStringLiteral("1\t :  NETZ empf.: 20"));
    EXPECT_EQ(Diagnose().Zeilen[1], QStringLiteral("2\t :  "));
    // LaufendeNummer is the number the next line will get, so it is 3 after two lines.
    EXPECT_EQ(Diagnose().LaufendeNummer(), 3);
}

TEST_F(DiagnoseTest, StandardErrorLineCarriesTheTimeAndStaysOneLine)
{
    // Single-digit hour, minute and second and a two-digit millisecond value show that each part
    // is padded with zeros.
    const QDateTime zeit(QDate(2026, 12, 16), QTime(9, 5, 7, 42));
    EXPECT_EQ(DiagnoseAusgabeZeile(zeit, QStringLiteral("3\t :  Com-Port 1 offen")),
              QByteArray("2026-12-16 09:05:07.042 3\t :  Com-Port 1 offen\n"));
    // A received line break or a telegram's control bytes cannot start a line of their own.
    EXPECT_EQ(DiagnoseAusgabeZeile(zeit, QString::fromUtf8("4\t :  a\r\nb\x1b\u2028 \u00e4")),
              QByteArray("2026-12-16 09:05:07.042 4\t :  a\\x0d\\x0ab\\x1b\\x2028 \xc3\xa4\n"));
}

TEST_F(DiagnoseTest, PlatformReportsArriveInTheLogFromTheStart)
{
    // No test installs the sink: the log has done so before main.
    platform::Log(0, QStringLiteral("Power: Neustart (abgeschaltet in platform.ini)"));
    // Group 1 has a check box and is unticked after the reset, so a platform report is filtered
    // just like a direct entry and only the first one arrives.
    platform::Log(1, QStringLiteral("nicht ausgewaehlt"));
    ASSERT_EQ(Diagnose().Zeilen.size(), 1);
    EXPECT_EQ(Diagnose().Zeilen[0], QStringLiteral("1\t :  Power: Neustart (abgeschaltet in platform.ini)"));
}

TEST_F(DiagnoseTest, ListIsCappedAt201AndTheNumberCountsOn)
{
    struct Fall {
        int zeilen;
        int anzahl;
        QString erste;
        QString letzte;
    };
    // The oldest lines go first. After 300 entries 99 have been dropped (300 - 201), so the list
    // starts at number 100. 201 and 202 are the two sides of the limit.
    const Fall faelle[] = {
        {200, 200, QStringLiteral("1\t :  Zeile 1"), QStringLiteral("200\t :  Zeile 200")},
        {201, 201, QStringLiteral("1\t :  Zeile 1"), QStringLiteral("201\t :  Zeile 201")},
        {202, 201, QStringLiteral("2\t :  Zeile 2"), QStringLiteral("202\t :  Zeile 202")},
        {300, 201, QStringLiteral("100\t :  Zeile 100"), QStringLiteral("300\t :  Zeile 300")},
    };
    for (const Fall& f : faelle) {
        // Restarts the numbering as well as emptying the list; without it the second row would not
        // begin at 1.
        Diagnose().Zuruecksetzen();
        fuellen(f.zeilen);
        EXPECT_EQ(Diagnose().Zeilen.size(), f.anzahl) << f.zeilen;
        EXPECT_EQ(Diagnose().Zeilen.first(), f.erste) << f.zeilen;
        EXPECT_EQ(Diagnose().Zeilen.last(), f.letzte) << f.zeilen;
    }
}

TEST_F(DiagnoseTest, OnlySelectedGroupsAndGroupsWithoutSelectorAreLogged)
{
    // Every group that has a check box, and some that have none.
    QList<int> mitAuswahl;
    for (const DiagnoseGruppe& g : DiagnoseGruppen())
        mitAuswahl << g.Gruppe;
    // The expected list is written out, so adding or removing a group has to be repeated here. The
    // gap from 17 to 20 supplies the groups without a selector used below.
    EXPECT_EQ(mitAuswahl, (QList<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 21, 22}));

    for (int g : mitAuswahl)
        Diagnose().Eintragen(g, QStringLiteral("aus"));
    EXPECT_TRUE(Diagnose().Zeilen.isEmpty()) << "all check boxes unticked after start-up";

    // A group that is not in the table passes the filter. -1 and 32767 are included because the
    // lookup must cope with numbers far outside the table.
    for (int g : {0, 17, 18, 20, 23, -1, 32767})
        Diagnose().Eintragen(g, QStringLiteral("immer %1").arg(g));
    EXPECT_EQ(Diagnose().Zeilen.size(), 7);

    Diagnose().Auswaehlen(5, true);
    Diagnose().Eintragen(5, QStringLiteral("Netz"));
    Diagnose().Eintragen(12, QStringLiteral("nicht"));
    // Number 8 follows directly on the seven lines above, so suppressed entries use up no number.
    EXPECT_EQ(Diagnose().Zeilen.last(), QStringLiteral("8\t :  Netz"));
    // Switching a group off affects later entries only; the line already logged stays, and the
    // count remains 8.
    Diagnose().Auswaehlen(5, false);
    Diagnose().Eintragen(5, QStringLiteral("wieder aus"));
    EXPECT_EQ(Diagnose().Zeilen.size(), 8);

    // A group without a check box cannot be switched off.
    Diagnose().Auswaehlen(17, false);
    Diagnose().Eintragen(17, QStringLiteral("17"));
    EXPECT_EQ(Diagnose().Zeilen.size(), 9);
}

TEST_F(DiagnoseTest, SavingAppendsEveryLineQuoted)
{
    ruxtest::TempFolder tmp;
    const QString datei = tmp.file(QStringLiteral("diag.txt"));
    // The code page is shared by the whole process, so the previous one is kept and put back at
    // the end of the test.
    const QString codePage = platform::CodePage();
    // Fixes the expected bytes on every machine: the two UTF-8 bytes C3 BC of the umlaut become
    // the single byte FC in the file.
    platform::SetCodePage(QStringLiteral("windows-1252"));

    // An empty list writes nothing, not even the file.
    EXPECT_TRUE(Diagnose().Speichern(datei));
    EXPECT_FALSE(tmp.exists(QStringLiteral("diag.txt")));

    Diagnose().Eintragen(0, QStringLiteral("erste"));
    Diagnose().Eintragen(0, QString::fromUtf8("Sch\xC3\xBC" "tze"));
    ASSERT_TRUE(Diagnose().Speichern(datei));
    // The file holds the complete log line, number and tab included, between quotes and ended by
    // CR LF.
    const QByteArray einmal = "\"1\t :  erste\"\r\n\"2\t :  Sch\xFCtze\"\r\n";
    EXPECT_EQ(tmp.read(QStringLiteral("diag.txt")), einmal);

    // Saving does not empty the log, so a second save appends the same two lines again.
    ASSERT_TRUE(Diagnose().Speichern(datei));
    EXPECT_EQ(tmp.read(QStringLiteral("diag.txt")), einmal + einmal);

    // A folder that does not exist cannot take the file.
    EXPECT_FALSE(Diagnose().Speichern(tmp.file(QStringLiteral("fehlt/diag.txt"))));
    platform::SetCodePage(codePage);
}

TEST_F(DiagnoseTest, WindowShowsTheLogWrittenBeforeAndAfterItLoaded)
{
    // These lines are logged before the test asks for the window, so it has to take them from the
    // log and cannot rely on being told of each new one.
    fuellen(3);
    DiagnoseProtokollFenster& f = DiagnoseFenster();
    EXPECT_FALSE(f.isVisible()) << "created hidden";
    EXPECT_EQ(f.windowTitle(), QStringLiteral("RUX - Diagnose"));
    ASSERT_EQ(element<QListWidget>("FehlerListe")->count(), 3);

    // 253 lines have now been logged and 201 are kept, so the window must have removed 52 rows
    // from its top. Its first row is then number 53 and its last, row 200, number 253.
    fuellen(250);
    ASSERT_EQ(element<QListWidget>("FehlerListe")->count(), 201);
    EXPECT_EQ(element<QListWidget>("FehlerListe")->item(0)->text(), Diagnose().Zeilen.first());
    EXPECT_EQ(element<QListWidget>("FehlerListe")->item(200)->text(), QStringLiteral("253\t :  Zeile 250"));
    EXPECT_EQ(element<QListWidget>("FehlerListe")->currentRow(), 200) << "the newest line is selected";

    // A list changed behind the log's back is shown anew at the next line.
    Diagnose().Zeilen.clear();
    // The clear above went past the log's own methods, so the window still shows 201 rows. This
    // entry must make it rebuild the list instead of adding a row, and the numbering goes on at
    // 254.
    Diagnose().Eintragen(0, QStringLiteral("neu"));
    ASSERT_EQ(element<QListWidget>("FehlerListe")->count(), 1);
    EXPECT_EQ(element<QListWidget>("FehlerListe")->item(0)->text(), QStringLiteral("254\t :  neu"));
}

TEST_F(DiagnoseTest, CheckBoxesAreTheGroupSelectors)
{
    DiagnoseFenster();
    for (const DiagnoseGruppe& g : DiagnoseGruppen()) {
        // The index is the group number and not the position in the table: group 21 is the 17th
        // entry, but its box is chkGruppe_21.
        QCheckBox* c = element<QCheckBox>("chkGruppe", g.Gruppe);
        ASSERT_NE(c, nullptr) << g.Gruppe;
        EXPECT_EQ(c->text(), QString::fromLatin1(g.Caption));
        EXPECT_FALSE(c->isChecked());
    }
    EXPECT_EQ(element<QCheckBox>("chkGruppe", 0), nullptr);
    EXPECT_EQ(element<QCheckBox>("chkGruppe", 17), nullptr);

    // This direction goes from the box to the log; Auswaehlen below goes the other way, and both
    // must end in the same state.
    element<QCheckBox>("chkGruppe", 2)->click();
    EXPECT_TRUE(Diagnose().Ausgewaehlt(2));
    Diagnose().Eintragen(2, QStringLiteral("Wertungscode = 117"));
    EXPECT_EQ(Diagnose().Zeilen.size(), 1);

    Diagnose().Auswaehlen(22, true);
    EXPECT_TRUE(element<QCheckBox>("chkGruppe", 22)->isChecked()) << "the box follows the log";
    // Group 2 was ticked by a click and group 22 by code; the reset has to untick the boxes of
    // both.
    Diagnose().Zuruecksetzen();
    EXPECT_FALSE(element<QCheckBox>("chkGruppe", 2)->isChecked());
    EXPECT_FALSE(element<QCheckBox>("chkGruppe", 22)->isChecked());
}

TEST_F(DiagnoseTest, CloseHidesAndLoggingGoesOn)
{
    DiagnoseProtokollFenster& f = DiagnoseFenster();
    f.show();
    ASSERT_TRUE(f.isVisible());
    // close() returns false because the window refuses the close event and hides instead. It stays
    // loaded, which is why Unload fails too and DiagnoseFenster() gives the same object.
    EXPECT_FALSE(f.close());
    EXPECT_FALSE(f.isVisible());
    EXPECT_TRUE(Fenster::IsLoaded(QStringLiteral("Diagnose")));
    EXPECT_FALSE(Fenster::Unload(QStringLiteral("Diagnose")));
    EXPECT_EQ(&DiagnoseFenster(), &f);
    Diagnose().Eintragen(0, QStringLiteral("versteckt"));
    // The hidden window keeps its list up to date, so nothing is missing when it is shown again.
    EXPECT_EQ(element<QListWidget>("FehlerListe")->count(), 1);
}

TEST_F(DiagnoseTest, ActiveWindowsListsLoadedWindowsWithVisibility)
{
    DiagnoseProtokollFenster& f = DiagnoseFenster();
    f.hide();
    auto* extra = new Form(QStringLiteral("Versuchsfenster"));
    extra->show();
    element<QPushButton>("cmdAktiveFenster")->click();

    // A copy of the list as it was at the click; the checks after the unload still use its size.
    const QList<Form*> geladen = Fenster::Geladen();
    // Row 0 is the heading with the count, so window i stands in row i + 1 while its text carries
    // i.
    ASSERT_EQ(element<QListWidget>("lstParameter")->count(), geladen.size() + 1);
    EXPECT_EQ(element<QListWidget>("lstParameter")->item(0)->text(), QStringLiteral(" Forms.Count = %1").arg(geladen.size()));
    // Other windows may be loaded as well, so the positions are looked up and not assumed.
    const int i = static_cast<int>(geladen.indexOf(extra));
    const int d = static_cast<int>(geladen.indexOf(&f));
    EXPECT_EQ(element<QListWidget>("lstParameter")->item(i + 1)->text(), QStringLiteral(" hWND %1 = Versuchsfenster (shown)").arg(i));
    EXPECT_EQ(element<QListWidget>("lstParameter")->item(d + 1)->text(), QStringLiteral(" hWND %1 = Diagnose (hidden)").arg(d));

    EXPECT_TRUE(Fenster::Unload(extra));
    EXPECT_FALSE(Fenster::IsLoaded(QStringLiteral("Versuchsfenster")));
    element<QPushButton>("cmdAktiveFenster")->click();
    // geladen still counts the window that is gone: one window fewer plus the heading row gives
    // exactly its old size.
    EXPECT_EQ(element<QListWidget>("lstParameter")->count(), geladen.size());
    // Carries out pending deleteLater calls now; they would otherwise wait for an event loop that
    // the test does not run.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

TEST_F(DiagnoseTest, PositionCalculationOptionsShowAndSetTheSetting)
{
    DiagnoseProtokollFenster& f = DiagnoseFenster();
    for (int wert = 0; wert <= 2; ++wert) {
        // Writes the record directly, of which the window learns nothing; LageberechnungAnzeigen
        // has to fetch the value.
        LinienEinstellungen.InterneLageberechnung = static_cast<uint8_t>(wert);
        f.LageberechnungAnzeigen();
        for (int i = 0; i <= 2; ++i)
            EXPECT_EQ(element<QRadioButton>("chkInterneLageberechnung", i)->isChecked(), i == wert) << wert << i;
    }
    // The loop left the setting at 2, so this click is a real change. It must reach the record at
    // once, without a save.
    element<QRadioButton>("chkInterneLageberechnung", 1)->click();
    EXPECT_EQ(LinienEinstellungen.InterneLageberechnung, 1);
    element<QRadioButton>("chkInterneLageberechnung", 2)->click();
    EXPECT_EQ(LinienEinstellungen.InterneLageberechnung, 2);

    // A stored value outside 0 to 2 selects nothing and is left as it is.
    LinienEinstellungen.InterneLageberechnung = 7;
    // Button 2 is still ticked from the click above, so the display has to untick it. Doing so
    // must not trigger the write that a click makes, or the 7 would be lost.
    f.LageberechnungAnzeigen();
    for (int i = 0; i <= 2; ++i)
        EXPECT_FALSE(element<QRadioButton>("chkInterneLageberechnung", i)->isChecked());
    EXPECT_EQ(LinienEinstellungen.InterneLageberechnung, 7);
}

TEST_F(DiagnoseTest, SensorFrameOptionShowsOneDrawingAndButtonsOpenTheMonitors)
{
    DiagnoseProtokollFenster& f = DiagnoseFenster();
    // A child of a hidden window reports isVisible() as false, so the window must be shown for the
    // frame checks to mean anything.
    f.show();
    // Number of sensors in each of the four frames. Sensor s of frame r has index r * 10 + s, so
    // frame 2 owns 20 to 25 and frame 3 owns 30 to 32.
    const int sensoren[4] = {4, 4, 6, 3};
    for (int r = 0; r < 4; ++r) {
        element<QRadioButton>("optRahmen", r)->click();
        for (int z = 0; z < 4; ++z)
            EXPECT_EQ(element<QWidget>("frmSensorRahmen", z)->isVisible(), z == r) << r << z;
        // Runs through all ten places of a frame, so a sensor too many is found as well as a
        // missing one.
        for (int s = 0; s < 10; ++s)
            EXPECT_EQ(element<SensorShape>("shpSensor", r * 10 + s) != nullptr, s < sensoren[r]) << r * 10 + s;
    }
    // A sensor coloured by the unit's state is drawn in that colour.
    element<QRadioButton>("optRahmen", 0)->click();
    element<SensorShape>("shpSensor", 2)->setFillColor(Qt::red);
    // Checks what is painted and not just the stored property. The centre pixel lies inside the
    // filled area, away from any outline.
    const QImage bild = element<SensorShape>("shpSensor", 2)->grab().toImage();
    EXPECT_EQ(bild.pixelColor(bild.width() / 2, bild.height() / 2), QColor(Qt::red));

    // The two device windows are loaded and shown (the status lines' port does not open
    // here: its message is answered).
    QStringList meldungen;
    // A real message box would block the test. The lambda refers to the local meldungen, so it has
    // to be removed before the test returns.
    rux::MsgBoxAntwort = [&](const rux::MsgBoxAufruf& m) {
        meldungen << m.Text;
        return rux::vbOK;
    };
    element<QPushButton>("cmdKSController")->click();
    EXPECT_TRUE(rux::frmKSController().IsVisible());
    element<QPushButton>("cmdSerialIn")->click();
    EXPECT_TRUE(rux::frmSerialIn().IsVisible());
    // Exactly one message from the two clicks: a second one from either window would fail the
    // comparison.
    EXPECT_EQ(meldungen, QStringList{QStringLiteral("Error upon opening port")});
    rux::MsgBoxAntwort = {};
    ruxtest::LiftFensterEntladen();
    f.hide();
}

TEST_F(DiagnoseTest, SaveFailureIsNotedInTheLog)
{
    ruxtest::TempFolder tmp;
    DiagnoseProtokollFenster& f = DiagnoseFenster();
    Diagnose().Eintragen(0, QStringLiteral("x"));
    // The method reports the failure only through the log, as a second line after "x".
    f.MonitorinhaltSpeichern(tmp.file(QStringLiteral("fehlt/diag.txt")));
    EXPECT_TRUE(Diagnose().Zeilen.last().contains(QStringLiteral("Monitorinhalt nicht gespeichert")));
    f.MonitorinhaltSpeichern(QString());  // cancelled dialog
    // Still the two lines from before, so an empty path neither saves nor counts as a failure.
    EXPECT_EQ(Diagnose().Zeilen.size(), 2);
}

} // namespace
