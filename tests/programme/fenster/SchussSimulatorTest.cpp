// Shot editor: the keypad, entering hits, the readouts of the last hit, the offsets and
// the scoring key on the confirm button.
#include "programme/DialogTestHilfe.h"

#include "devices/KX90PC.h"
#include "hitlink/Berechnung.h"
#include "programme/fenster/LadenAlterDaten.h"
#include "programme/fenster/Options.h"
#include "programme/fenster/SchussSimulator.h"
#include "support/Elemente.h"
#include "support/SchussUebergaben.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

using namespace rux;
using namespace ruxtest;

namespace {

// Shared helpers that reach the editor's elements by object name, so the tests need no access to
// its members.
class SchussSimulatorTest : public DialogFixture {
protected:
    // Shows the editor and returns it. After a hide the same window comes back with its fields;
    // after Fenster::Unload a window with starting values appears, so the reference has to be
    // fetched again.
    SchussSimulatorFenster& oeffnen()
    {
        SchussSimulatorFenster& f = SchussSimulator();
        f.show();
        return f;
    }
    static void klick(QWidget* f, const char* name) { QTest::mouseClick(el<QPushButton>(f, name), Qt::LeftButton); }
    // Sets the whole text at once without key events; QLineEdit then emits textChanged but not
    // textEdited.
    static void eingeben(QWidget* f, const char* name, const QString& text) { el<QLineEdit>(f, name)->setText(text); }
    static QString text(QWidget* f, const char* name)
    {
        // Readouts are labels and entries are line edits. The label is tried first, and any other
        // name is looked up as a line edit, so one helper serves both.
        if (auto* l = f->findChild<QLabel*>(QString::fromLatin1(name)))
            return l->text();
        return el<QLineEdit>(f, name)->text();
    }
};

struct TastenFall {
    const char* name;
    const char* feld;   // the field clicked first: the keypad's target
    const char* anfang;
    // Keys 0 to 9 are digits, 10 turns the sign and 11 sets the field back to "0".
    std::vector<int> tasten;
    // The field's text after each key. It must be as long as tasten, since the test reads both
    // with the same index.
    std::vector<const char*> danach;
};

class SchussSimulatorTasten : public SchussSimulatorTest, public ::testing::WithParamInterface<TastenFall> {};

TEST_P(SchussSimulatorTasten, KeypadActsOnTheTargetField)
{
    const TastenFall& c = GetParam();
    SchussSimulatorFenster& f = oeffnen();
    auto* feld = el<QLineEdit>(&f, c.feld);
    feld->setText(QString::fromLatin1(c.anfang));
    // The click makes this field the keypad's target, so it has to come before the first key.
    QTest::mouseClick(feld, Qt::LeftButton);
    for (size_t i = 0; i < c.tasten.size(); ++i) {
        klick(&f, QStringLiteral("Taste%1").arg(c.tasten[i]).toLatin1());
        // Checked after each key and not just at the end, so a failure names the key at which the
        // text went wrong.
        EXPECT_EQ(feld->text(), QString::fromLatin1(c.danach[i])) << "after key " << c.tasten[i];
    }
}

// A digit is appended to the number that the text begins with. "0" followed by 5 gives "5" and not
// "05"; "abc" counts as 0, so 7 gives "7"; of "4x2" only the 4 counts, so 1 gives "41".
INSTANTIATE_TEST_SUITE_P(
    Faelle, SchussSimulatorTasten,
    ::testing::Values(TastenFall{"ZiffernVorzeichenLoeschen", "X_Position", "12", {3, 10, 4, 11}, {"123", "-123", "-1234", "0"}},
                      TastenFall{"AusNull", "Y_Position", "0", {0, 5}, {"0", "5"}},
                      TastenFall{"TextOhneZahlIstNull", "Y_Position", "abc", {7}, {"7"}},
                      TastenFall{"FuehrendeZahlGilt", "X_Position", "4x2", {1}, {"41"}}),
    [](const auto& i) { return std::string(i.param.name); });

TEST_F(SchussSimulatorTest, TheSameEntryTwiceHandsOverTwoHitsWithTheLinksTime)
{
    // Seconds since midnight: 10 times 3600.
    AktDaten.SyncBasis = 36000;  // the link's clock started at 10:00:00
    SchussSimulatorFenster& f = oeffnen();
    eingeben(&f, "X_Position", QStringLiteral("123"));
    // The unit behind the number is ignored, so -45 is handed over.
    eingeben(&f, "Y_Position", QStringLiteral("-45 mm"));
    klick(&f, "Bestaetigen");
    // Nothing changes between the clicks. An editor that skipped equal entries would hand over one
    // hit here and lose a real second shot on the same spot.
    klick(&f, "Bestaetigen");

    // Has to be an assertion: with no hits recorded the loop below would pass without checking
    // anything.
    ASSERT_EQ(SchussUebergaben().size(), 2u);
    for (const SchussUebergabe& u : SchussUebergaben()) {
        EXPECT_EQ(u.XEingabe, 123.0f);
        EXPECT_EQ(u.YEingabe, -45.0f);
        EXPECT_GE(u.TrefferTick, 0);
        // The exact time depends on how long the test has run, so only the lower bound is known:
        // the clock's start. The clock text is compared with the same hit's own time for that
        // reason.
        EXPECT_GE(u.TrefferZeit, 36000.0f);
        EXPECT_EQ(u.TrefferUhrzeit, SekundenZuZeit(u.TrefferZeit));
    }
    // The fields keep their values.
    EXPECT_EQ(text(&f, "X_Position"), QStringLiteral("123"));
}

TEST_F(SchussSimulatorTest, AHitWhileTheEditorIsHiddenUpdatesItsReadouts)
{
    SchussSimulatorFenster& f = oeffnen();
    // Deactivating hides the window but keeps it loaded. The two assertions pin that state down,
    // because the case under test is a loaded window that nobody sees.
    Deaktivieren(&f);
    ASSERT_TRUE(IstGeladen("SchussSimulator"));
    ASSERT_FALSE(f.isVisible());

    LinienEinstellungen.XOffset = 10;
    AktDaten.XEingabe = 300;
    AktDaten.YEingabe = -400;
    AktDaten.TrefferZeit = 0;
    // Hands over the hit in AktDaten without using the editor, so the readouts can change only
    // because the handover reaches the hidden window.
    SchussUebergeben();

    EXPECT_EQ(text(&f, "Schild_InputX"), QStringLiteral("300"));
    EXPECT_EQ(text(&f, "Schild_InputY"), QStringLiteral("-400"));
    // After the station's offset.
    EXPECT_EQ(text(&f, "Schild_OutputX"), QStringLiteral("310"));
    EXPECT_EQ(text(&f, "Schild_OutputY"), QStringLiteral("-400"));
    // Only checks that the readout was filled; its value is not pinned here.
    EXPECT_FALSE(text(&f, "Schild_Radius").isEmpty());

    // The entry fields take the handed-over position.
    oeffnen();
    // The input readouts are the source, before the offset: X becomes 300 and not the 310 of the
    // output.
    klick(&f, "cmdEingabeInPos");
    EXPECT_EQ(text(&f, "X_Position"), QStringLiteral("300"));
    EXPECT_EQ(text(&f, "Y_Position"), QStringLiteral("-400"));
}

// One answer to the question and what it leaves behind in the settings and on disk.
struct OffsetFall {
    const char* name;
    int antwort;
    float x, y;     // offsets in the settings afterwards
    // Whether rux.ini exists after the answer.
    bool geschrieben;
};

class SchussSimulatorOffset : public SchussSimulatorTest, public ::testing::WithParamInterface<OffsetFall> {};

TEST_P(SchussSimulatorOffset, OffsetsAreMeasuredMinusHandedOverAndTakenOnlyOnYes)
{
    const OffsetFall& c = GetParam();
    // Starting at 1 and not 0 makes a refused offset visible: after "No" both must still be 1,
    // neither cleared nor replaced by the calculated values.
    LinienEinstellungen.XOffset = 1;
    LinienEinstellungen.YOffset = 1;
    SchussSimulatorFenster& f = oeffnen();
    // The readouts as a handed-over hit at (150, -20) leaves them.
    ruxtest::Element<QLabel>(&f, "Schild_InputX")->setText(QStringLiteral("150"));
    ruxtest::Element<QLabel>(&f, "Schild_InputY")->setText(QStringLiteral("-20"));
    // Measured minus handed over: X is 100 - 150 = -50, Y is 0 - (-20) = 20. The old offset of 1
    // does not enter, or X would come out as -49 or -51.
    eingeben(&f, "tbxXMesswert", QStringLiteral("100"));
    eingeben(&f, "tbxYMesswert", QStringLiteral("0"));
    klick(&f, "cmdOffsetBerechnen");
    EXPECT_EQ(text(&f, "lblXOffset"), QStringLiteral("-50"));
    EXPECT_EQ(text(&f, "lblYOffset"), QStringLiteral("20"));

    MsgBoxAufruf frage;
    // Answers the question in the user's place and keeps its title and buttons for the checks
    // below.
    MsgBoxAntwort = [&](const MsgBoxAufruf& a) {
        frage = a;
        return c.antwort;
    };
    klick(&f, "cmdOffsetUebernehmen");
    EXPECT_EQ(frage.Titel, QStringLiteral("Offset uebernehmen?"));
    EXPECT_EQ(frage.Knoepfe, vbYesNo + vbExclamation);
    EXPECT_EQ(LinienEinstellungen.XOffset, c.x);
    EXPECT_EQ(LinienEinstellungen.YOffset, c.y);
    // Taking the offset also saves it, while "No" must not even create the file.
    EXPECT_EQ(tmp.exists(QStringLiteral("rux.ini")), c.geschrieben);
    if (c.geschrieben) {
        EXPECT_TRUE(tmp.read(QStringLiteral("rux.ini")).contains("XOffset=-50"));
    }
    // The question did not close the editor.
    EXPECT_TRUE(f.isVisible());
}

INSTANTIATE_TEST_SUITE_P(Faelle, SchussSimulatorOffset,
                         ::testing::Values(OffsetFall{"Ja", vbYes, -50, 20, true},
                                           OffsetFall{"Nein", vbNo, 1, 1, false}),
                         [](const auto& i) { return std::string(i.param.name); });

// The two settings that decide whether the confirm button accepts the scoring key.
struct WertungsFall {
    const char* name;
    int rechnerfunktion;
    int masterSync;
    bool nimmtTaste;
};

class SchussSimulatorWertungsTaste : public SchussSimulatorTest, public ::testing::WithParamInterface<WertungsFall> {};

// With Rechnerfunktion 1 the key is taken even when MasterSync is 0. With 0 it is taken only when
// MasterSync is 1, and with 2 it is refused although MasterSync is 1.
TEST_P(SchussSimulatorWertungsTaste, ScoringKeyOnTheConfirmButton)
{
    const WertungsFall& c = GetParam();
    LinienEinstellungen.Rechnerfunktion = static_cast<uint8_t>(c.rechnerfunktion);
    LinienEinstellungen.MasterSync = static_cast<uint8_t>(c.masterSync);
    // The setting holds the Windows key code. Qt numbers its keys differently, so the button has
    // to translate before it compares.
    LinienEinstellungen.KX90PCWertungsKey1 = 123;  // F12
    SchussSimulatorFenster& f = oeffnen();
    auto* knopf = el<QPushButton>(&f, "Bestaetigen");
    QTest::keyPress(knopf, Qt::Key_F12);
    // The flag stands for the key being held: set on press, cleared on release. Where the key is
    // refused it stays false throughout.
    EXPECT_EQ(KX90PC().PositionWertungsTaste, c.nimmtTaste);
    QTest::keyRelease(knopf, Qt::Key_F12);
    EXPECT_FALSE(KX90PC().PositionWertungsTaste);
    // Another key does nothing.
    QTest::keyPress(knopf, Qt::Key_F11);
    EXPECT_FALSE(KX90PC().PositionWertungsTaste);
}

INSTANTIATE_TEST_SUITE_P(Faelle, SchussSimulatorWertungsTaste,
                         ::testing::Values(WertungsFall{"Slave", 1, 0, true},
                                           WertungsFall{"MasterMitSync", 0, 1, true},
                                           WertungsFall{"MasterOhneSync", 0, 0, false},
                                           WertungsFall{"OhneGruppe", 2, 1, false}),
                         [](const auto& i) { return std::string(i.param.name); });

// Covers the two ways to leave the editor: a hide keeps the window and its entries, an unload
// discards both.
TEST_F(SchussSimulatorTest, HidingKeepsTheFieldsAndClosingStartsAfresh)
{
    SchussSimulatorFenster& f = oeffnen();
    eingeben(&f, "X_Position", QStringLiteral("77"));
    Deaktivieren(&f);
    EXPECT_FALSE(f.isVisible());
    EXPECT_EQ(text(&SchussSimulator(), "X_Position"), QStringLiteral("77"));
    // f is not used from here on, since the unload ends that window. The next call to oeffnen
    // loads another one, whose X field starts at "0".
    Fenster::Unload(QStringLiteral("SchussSimulator"));
    ASSERT_FALSE(IstGeladen("SchussSimulator"));
    EXPECT_EQ(text(&oeffnen(), "X_Position"), QStringLiteral("0"));
}

// Every dialog of the main menu brings the camera window back when it closes.
class DialogKamera : public DialogFixture, public ::testing::WithParamInterface<const char*> {};

TEST_P(DialogKamera, ClosingShowsTheCameraWindowAgain)
{
    const QString name = QString::fromLatin1(GetParam());
    LinienEinstellungen.CamWin = 1;
    // Each dialog has its own access function, while Unload takes the name. The parameter
    // therefore has to match the window's name exactly.
    if (name == QLatin1String("Options"))
        Options().show();
    else if (name == QLatin1String("SchussSimulator"))
        SchussSimulator().show();
    else
        LadenAlterDaten().show();
    // Without this the last check would prove nothing: the camera window must be gone while the
    // dialog is open.
    ASSERT_FALSE(ruxtest::KameraSichtbar());
    Fenster::Unload(name);
    EXPECT_TRUE(ruxtest::KameraSichtbar());
}

INSTANTIATE_TEST_SUITE_P(Dialoge, DialogKamera, ::testing::Values("Options", "SchussSimulator", "LadenAlterDaten"),
                         [](const auto& i) { return std::string(i.param); });

} // namespace

namespace {

// The three dialogs drawn with a lane in the middle of a match (set RUX_BILDER_ORDNER to
// keep the pictures): their captions and values reach the screen.
TEST_F(DialogFixture, EachDialogDrawsItsCaptionsAndValues)
{
    tmp.write(QStringLiteral("herg 1.dat"), "\"( 3/ 1) Anna Alt, 09.03.2024, 10:15:00\"\r\n");
    tmp.write(QStringLiteral("herg 2.dat"), QByteArray());
    auto& E = LinienEinstellungen;
    E.Ballistics = 1;
    E.Koordinaten = 1;
    E.MassEinheit = 2;
    E.RefDist = 250;
    E.UITZoom = 1;
    E.Verzoegerung = 3;
    AktScheibe.RingAnzahl = 10;
    // Each dialog with one element whose drawing is measured, so an empty element cannot hide
    // behind a well-filled window.
    const std::pair<const char*, const char*> fenster[] = {
        {"LadenAlterDaten", "BezeichnungsListe"}, {"Options", "Verzoegerung"}, {"SchussSimulator", "Bestaetigen"}};
    for (const auto& [name, element] : fenster) {
        // The access functions return different window types; the base pointer lets one loop draw
        // them all.
        Form* f = nullptr;
        if (qstrcmp(name, "Options") == 0)
            f = &Options();
        else if (qstrcmp(name, "SchussSimulator") == 0)
            f = &SchussSimulator();
        else
            f = &LadenAlterDaten();
        f->show();
        const QImage bild = BildAblegen(*f, QString::fromLatin1(name));
        ASSERT_FALSE(bild.isNull()) << name;
        // Counting dark points proves that something was drawn without comparing pictures, which
        // would change with the font. More than 20 are required, so a few stray points are not
        // enough.
        EXPECT_GT(DunklePunkte(*Element(f, element)), 20) << name;
    }
}

} // namespace
