// The turning-target programme editor: the keypad and typed keys on stations with a
// decimal point and with a decimal comma, programmes that may not be changed, and the
// two ways to close it.
#include "support/DigitalIOFake.h"
#include "support/ProgrammstarterFake.h"
#include "shots/TabellenTestHilfe.h"

#include "devices/KX90PC.h"
#include "devices/fenster/KX90PCFenster.h"
#include "devices/fenster/KX90PCSettings.h"
#include "devices/QvProgramme.h"
#include "lang/Sprache.h"
#include "network/DutyList.h"

#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

using namespace rux;

namespace {

// The two programmes differ in Veraenderbar, so the file serves both the locked and the editable
// case. ProgrammIndex counts from zero here, so 1 selects the second programme, "Frei".
const QByteArray DateiInhalt = "; programmes of lane 1\r\n"
                               "[Main]\r\nAnzahl=2\r\nProgrammIndex=1\r\nDelay=0.5\r\n"
                               "[Programm1]\r\nBezeichnung=Duell\r\nPauseZeit=7\r\nSchiessZeit=3\r\n"
                               "Wiederholungen=5\r\nBetrieb=0\r\nVeraenderbar=False\r\nManuellerStart=0\r\n"
                               "[Programm2]\r\nBezeichnung=Frei\r\nPauseZeit=10\r\nSchiessZeit=4\r\n"
                               "Wiederholungen=2\r\nBetrieb=0\r\nVeraenderbar=True\r\nManuellerStart=0\r\n";

class KX90PCSettingsTest : public ruxtest::LaneTest {
protected:
    // The file has to be in place before the windows load. Lane 1 is the master of lanes 1 and 2,
    // which makes queue 12 the one to watch. It is cleared after the main window's load, so that
    // only lines from the editor are counted.
    void SetUp() override
    {
        LaneTest::SetUp();
        AktScheibe.ScheibenArt = 4;
        LinienEinstellungen.Rechnerfunktion = 0;
        LinienEinstellungen.LinienNummer = 1;
        LinienEinstellungen.ErsteLinie = 1;
        LinienEinstellungen.LetzteLinie = 2;
        tmp.write(QStringLiteral("0_KX90PC.INI"), DateiInhalt);
        KX90PC().Load();
        DutyList(12).Clear();
        KX90PCSettings().Show();
        f = KX90PCSettings().Fenster();
    }
    // The editor goes before the main window it acts on, and the deferred deletes are carried out
    // before the lane is reset.
    void TearDown() override
    {
        KX90PCSettings().Unload();
        KX90PC().Unload();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        LaneTest::TearDown();
    }
    template <class W>
    W* el(const QString& name) const
    {
        W* w = f->findChild<W*>(name);
        EXPECT_TRUE(w) << name.toStdString();
        return w;
    }
    QLineEdit* feld(int i) const { return el<QLineEdit>(QStringLiteral("ZeitEingabe%1").arg(i)); }
    void feldWaehlen(int i) const { QTest::mouseClick(feld(i), Qt::LeftButton); }
    // Keypad keys: digits, "." and "C" for CE.
    void tippen(const char* tasten) const
    {
        // A digit is the index of its own key. CE is key 10 and the decimal key is 11.
        for (const char* t = tasten; *t; ++t) {
            const int i = *t == 'C' ? 10 : *t == '.' ? 11 : *t - '0';
            QTest::mouseClick(el<QPushButton>(QStringLiteral("Taste%1").arg(i)), Qt::LeftButton);
        }
    }
    // Typed characters; Ctrl+L is the control character 12.
    void schreiben(const char* zeichen) const
    {
        // The keys go to the window and not to the line edit, so these tests also cover the way
        // from the window to the active field.
        for (const char* z = zeichen; *z; ++z) {
            if (*z == '\x0c')
                QTest::sendKeyEvent(QTest::Click, f, Qt::Key_L, QStringLiteral("\x0c"), Qt::ControlModifier);
            else
                QTest::keyClick(f, *z);
        }
    }
    // The editor's working copy, numbered from 1 like QvProgramme. Edits land here and reach
    // QvProgramme only when the window is closed with Schliessen.
    static const QvProgramm& kopie(int n) { return QvProgrammeKopie[size_t(n)]; }

    // Valid only for the window opened last: a test that unloads and shows the editor again must
    // fetch it anew.
    KX90PCSettingsFenster* f = nullptr;
};

TEST_F(KX90PCSettingsTest, OpensOnTheSelectedProgrammeWithItsValues)
{
    ASSERT_TRUE(f);
    QListWidget* liste = el<QListWidget>(QStringLiteral("KX90ProgrammListe"));
    EXPECT_EQ(liste->count(), 2);
    EXPECT_EQ(liste->currentRow(), 1);
    // The list row counts from 0 and ProgrammIndex from 1 while the editor is open, so row 1 is
    // programme 2. The fields below show its 4, 10 and 2.
    EXPECT_EQ(ProgrammIndex, 2);
    EXPECT_EQ(feld(0)->text(), QStringLiteral("4"));
    EXPECT_EQ(feld(1)->text(), QStringLiteral("10"));
    EXPECT_EQ(feld(2)->text(), QStringLiteral("2"));
    EXPECT_EQ(el<QComboBox>(QStringLiteral("cmbBetrieb"))->currentText(), Sprache.KX90PCSettings.Einzel);
    EXPECT_EQ(el<QComboBox>(QStringLiteral("cmbStarts"))->currentText(), Sprache.KX90PCSettings.Startx1);
    EXPECT_TRUE(feld(0)->isEnabled());
    EXPECT_EQ(f->windowTitle(), Sprache.KX90PCSettings.Form_Caption);
}

struct TastenFall {
    const char* name;
    // 0 is the shooting time, 1 the pause and 2 the number of repetitions.
    int feld;
    const char* tasten;   // keypad, or typed characters
    bool getippt;         // typed on the keyboard instead of the keypad
    const char* punkt;    // field text on a station with a decimal point
    const char* komma;    // ... with a decimal comma
    double wert;          // the value stored
};

void PrintTo(const TastenFall& f, std::ostream* os)
{
    *os << f.name;
}

class KX90PCSettingsTasten : public KX90PCSettingsTest, public ::testing::WithParamInterface<TastenFall> {};

TEST_P(KX90PCSettingsTasten, EditTheActiveFieldOnPointAndCommaStations)
{
    const TastenFall& c = GetParam();
    for (const QChar trenner : {QLatin1Char('.'), QLatin1Char(',')}) {
        SCOPED_TRACE(std::string(1, char(trenner.unicode())));
        vb::SetDecimalSeparator(trenner);
        // Starts each round from the saved programme, so a value stored in the round with the
        // point cannot make the round with the comma pass.
        QvProgrammeKopie[2] = QvProgramme[2];
        feldWaehlen(c.feld);
        if (c.getippt) {
            // The keypad cases clear the field with their leading C. The typed ones have no such
            // key, so the field is set to "0" here and the first digit replaces it.
            feld(c.feld)->setText(QStringLiteral("0"));
            schreiben(c.tasten);
        } else {
            tippen(c.tasten);
        }
        EXPECT_EQ(feld(c.feld)->text(), QString::fromLatin1(trenner == QLatin1Char('.') ? c.punkt : c.komma));
        const QvProgramm& p = kopie(2);
        // The stored number must be the same under both separators. Only the text in the field may
        // differ.
        const double gespeichert = c.feld == 0 ? p.SchiessZeit : c.feld == 1 ? p.PauseZeit : p.Wiederholungen;
        EXPECT_DOUBLE_EQ(gespeichert, c.wert);
    }
}

// The limit of 60 belongs to the keypad: C75 in the pause gives 60, while a typed 75 stays. "C5.."
// leaves "5.." in the field even on a comma station, and since that is no number, the 5 stored
// before is kept. Clearing by CE, backspace or form feed leaves "0" and stores 0, never an empty
// field.
INSTANTIATE_TEST_SUITE_P(
    Faelle, KX90PCSettingsTasten,
    ::testing::Values(TastenFall{"KeypadPauseHeldTo60", 1, "C75", false, "60", "60", 60},
                      TastenFall{"TypedPauseNotHeld", 1, "75", true, "75", "75", 75},
                      TastenFall{"LeadingZeroDisappears", 0, "C05", false, "5", "5", 5},
                      TastenFall{"KeypadHalfSecond", 0, "C05.5", false, "5.5", "5,5", 5.5},
                      TastenFall{"KeypadTwoDecimals", 0, "C5.55", false, "5.55", "5,55", 5.55},
                      TastenFall{"TypedTwoDecimals", 0, "5.55", true, "5.55", "5,55", 5.55},
                      TastenFall{"TwoPointsKeepTheValue", 0, "C5..", false, "5..", "5..", 5},
                      TastenFall{"ClearEntryStoresZero", 0, "C", false, "0", "0", 0},
                      TastenFall{"PhasesWhole", 2, "C12", false, "12", "12", 12},
                      TastenFall{"TypedBackspaceClears", 0, "5\b", true, "0", "0", 0},
                      TastenFall{"TypedFormFeedClears", 0, "7\x0c", true, "0", "0", 0},
                      TastenFall{"TypedLetterIgnored", 0, "3a", true, "3", "3", 3}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(KX90PCSettingsTest, AProgrammeThatMayNotChangeIsOnlyChosen)
{
    QListWidget* liste = el<QListWidget>(QStringLiteral("KX90ProgrammListe"));
    // Item views take mouse events on their viewport, and visualItemRect gives its rectangle in
    // viewport coordinates.
    QTest::mouseClick(liste->viewport(), Qt::LeftButton, {}, liste->visualItemRect(liste->item(0)).center());
    EXPECT_EQ(ProgrammIndex, 1);
    EXPECT_FALSE(feld(0)->isEnabled());
    EXPECT_FALSE(el<QComboBox>(QStringLiteral("cmbBetrieb"))->isEnabled());
    // A real copy is needed, since kopie returns a reference and would otherwise be compared with
    // itself.
    const QvProgramm vorher = kopie(1);
    tippen("C9");
    schreiben("12");
    EXPECT_EQ(kopie(1), vorher);
    EXPECT_EQ(feld(0)->text(), QStringLiteral("3"));
    // The locked programme can still be selected: closing takes it over as the current one, with
    // its values untouched.
    QTest::mouseClick(el<QPushButton>(QStringLiteral("Schliessen")), Qt::LeftButton);
    EXPECT_EQ(AktQvProgramm.Bezeichnung, QStringLiteral("Duell"));
}

TEST_F(KX90PCSettingsTest, SchliessenTakesOverWritesAndTellsTheGroup)
{
    feldWaehlen(1);
    tippen("C12");
    el<QComboBox>(QStringLiteral("cmbBetrieb"))->setCurrentIndex(1);
    // setCurrentIndex does not emit activated as a user's choice does, so the handler is called
    // directly.
    f->cmbBetrieb_Click();
    QTest::mouseClick(el<QPushButton>(QStringLiteral("Schliessen")), Qt::LeftButton);

    // Closing unloads the editor, so f must not be used from here on.
    EXPECT_FALSE(KX90PCSettings().IsLoaded());
    EXPECT_EQ(AktQvProgramm.Bezeichnung, QStringLiteral("Frei"));
    EXPECT_EQ(AktPauseZeit, 12);
    EXPECT_EQ(Betrieb, 1);
    EXPECT_EQ(QvProgramme[2].PauseZeit, 12);
    KX90PCFenster* k = KX90PCAnsicht();
    EXPECT_TRUE(k->StartFrei());
    EXPECT_TRUE(k->StopFrei());
    EXPECT_EQ(k->findChild<QLabel*>(QStringLiteral("lblProgramm"))->text(), QStringLiteral("Frei"));
    // Lane 2 gets the programme line first and the mode line after it. The first check stops after
    // B, so the fields V and D are not covered here.
    const QStringList z = DutyList(12).Zeilen();
    ASSERT_EQ(z.size(), 2);
    EXPECT_TRUE(z[0].startsWith(QStringLiteral("11  # N:Frei:N # S:4:S # P:12:P # W:2:W # B:1:B"))) << z[0].toStdString();
    EXPECT_EQ(z[1], QStringLiteral("8  Gemeinsamer Betrieb"));
    EXPECT_TRUE(LinienEinstellungen.SerienAnzeige == 1 ? Anzeige().Tab_Zt.Visible : Anzeige().Tabelle_Zeit.Visible)
        << "the time column for joint mode";

    // Read back: the changed programme and the selection, the comment line kept.
    const QByteArray neu = tmp.read(QStringLiteral("0_KX90PC.INI"));
    EXPECT_TRUE(neu.startsWith("; programmes of lane 1\r\n"));
    // The programmes in memory are dropped first, so the values checked next can only come from
    // the file.
    QvProgrammeZuruecksetzen();
    ASSERT_TRUE(QvProgrammeLesen(tmp.file(QStringLiteral("0_KX90PC.INI"))));
    // Read straight from the file the index still counts from zero, so 1 is again the second
    // programme.
    EXPECT_EQ(ProgrammIndex, 1);
    EXPECT_EQ(QvProgramme[2].PauseZeit, 12);
    EXPECT_EQ(QvProgramme[2].Betrieb, 1);
    EXPECT_EQ(QvProgramme[1].PauseZeit, 7);
}

TEST_F(KX90PCSettingsTest, AbbrechenLeavesEverythingAsItWas)
{
    // Taken by value before the edit, to show that the current programme is the same after the
    // cancel.
    const QvProgramm vorher = AktQvProgramm;
    feldWaehlen(0);
    tippen("C9");
    QTest::mouseClick(el<QPushButton>(QStringLiteral("Abbrechen")), Qt::LeftButton);
    EXPECT_FALSE(KX90PCSettings().IsLoaded());
    // The file is compared byte for byte, so even rewriting it with equal values in another layout
    // would fail.
    EXPECT_EQ(tmp.read(QStringLiteral("0_KX90PC.INI")), DateiInhalt);
    EXPECT_EQ(AktQvProgramm, vorher);
    EXPECT_EQ(QvProgramme[2].SchiessZeit, 4);
    EXPECT_TRUE(DutyList(12).Leer());
    EXPECT_FALSE(KX90PCAnsicht()->StartFrei()) << "Start stays disabled";
}

TEST_F(KX90PCSettingsTest, WithoutAFileTheListIsEmptyAndNothingIsWritten)
{
    // SetUp has already opened the editor with the file present. It must be unloaded before the
    // file is removed, so that the next Show starts without one.
    KX90PCSettings().Unload();
    QFile::remove(tmp.file(QStringLiteral("0_KX90PC.INI")));
    KX90PCSettings().Show();
    f = KX90PCSettings().Fenster();
    EXPECT_EQ(el<QListWidget>(QStringLiteral("KX90ProgrammListe"))->count(), 0);
    QTest::mouseClick(el<QPushButton>(QStringLiteral("Schliessen")), Qt::LeftButton);
    EXPECT_FALSE(tmp.exists(QStringLiteral("0_KX90PC.INI")));
    // With nothing to select, closing leaves a default programme as the current one, yet it still
    // enables Start.
    EXPECT_EQ(AktQvProgramm, QvProgramm{});
    EXPECT_TRUE(KX90PCAnsicht()->StartFrei());
}

} // namespace
