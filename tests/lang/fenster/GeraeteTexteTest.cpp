// The definition editor, the hit display, the prize-shooting settings and the lane-device
// windows in the lane's language: each keyed control and list item shows its own key's
// text, the double target-unit panel by the mode of each side, and the routines' edge cases
// (forced blanks, keys that type what they show, composed captions, refilled lists).
#include "shots/TabellenTestHilfe.h"
#include "lang/TastenTexte.h"
#include "support/Elemente.h"
#include "support/Sprachtexte.h"

#include "config/Einstellungen.h"
#include "config/fenster/Fenster.h"
#include "devices/KX90PC.h"
#include "devices/fenster/KX90PCFenster.h"
#include "devices/fenster/KX90PCSettings.h"
#include "devices/fenster/frmDZORM.h"
#include "extras/fenster/frmPreisschiessenEinstellung.h"
#include "lang/SprachTabelle.h"
#include "programme/fenster/MultiEditor.h"
#include "programme/fenster/frmTrefferDarstellung.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QGroupBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <gtest/gtest.h>

#include <ostream>
#include <string>

using namespace rux;

namespace ruxtest {
namespace {

// Turning-target programmes: number 2 is current; its operation and start presses are set
// by the test.
QByteArray KX90Programme(int betrieb, int starts)
{
    // ProgrammIndex counts from 0 while the sections count from 1, so 1 means [Programm2]. Only
    // that section takes the arguments; [Programm1] stays at 0 for both, so with 1 and 1 a window
    // that read the wrong programme would show the wrong entries.
    return "[Main]\r\nAnzahl=2\r\nProgrammIndex=1\r\nDelay=0.5\r\n"
           "[Programm1]\r\nBezeichnung=Duell\r\nPauseZeit=7\r\nSchiessZeit=3\r\n"
           "Wiederholungen=5\r\nBetrieb=0\r\nVeraenderbar=True\r\nManuellerStart=0\r\n"
           "[Programm2]\r\nBezeichnung=Frei\r\nPauseZeit=10\r\nSchiessZeit=4\r\nWiederholungen=2\r\n"
           "Betrieb=" + QByteArray::number(betrieb) + "\r\nVeraenderbar=True\r\nManuellerStart="
           + QByteArray::number(starts) + "\r\n";
}

// Fixture for the editor, display, settings and device windows. SetUp makes this lane 1 of lanes 1
// to 2 and writes a turning-target file, Oeffnen brings up a window by name, and TearDown unloads
// them all again, whichever of them a test used. Tests load their language first, except those
// that change it on purpose while a window is open.
class GeraeteTexteTest : public LaneTest {
protected:
    void SetUp() override
    {
        // The base prepares the lane and its folder; the values below are laid on top of that.
        LaneTest::SetUp();
        LinienEinstellungen.LinienNummer = 1;
        LinienEinstellungen.ErsteLinie = 1;
        LinienEinstellungen.LetzteLinie = 2;
        // A default with both values 0. ProgrammListen writes the file again with its own values
        // before it opens the window.
        tmp.write(QStringLiteral("0_KX90PC.INI"), KX90Programme(0, 0));
    }

    void TearDown() override
    {
        // Settings window first, device second: the reverse of the order in which Oeffnen brings
        // them up.
        KX90PCSettings().Unload();
        KX90PC().Unload();
        for (const char* name : {"MultiEditor", "frmTrefferDarstellung", "frmPreisschiessenEinstellung", "frmDZORM"})
            Fenster::Unload(QString::fromLatin1(name));
        // Delivers pending deleteLater calls, so that the unloaded windows are really gone before
        // the language changes back and the base fixture is taken down.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        sprache_.Zurueck();
        LaneTest::TearDown();
    }

    void Laden(const QByteArray& inhalt) { SpracheAusDatei(tmp, inhalt); }

    // The window as an opening leaves it: loaded, shown and active.
    static QWidget* Oeffnen(const char* name)
    {
        QWidget* w = nullptr;
        // Names are compared by content. The last branch takes whatever is left, which the tests
        // use for "KX90PCSettings".
        if (qstrcmp(name, "MultiEditor") == 0)
            w = &MultiEditor();
        else if (qstrcmp(name, "frmTrefferDarstellung") == 0)
            w = &frmTrefferDarstellung();
        else if (qstrcmp(name, "frmPreisschiessenEinstellung") == 0)
            w = &frmPreisschiessenEinstellung();
        else if (qstrcmp(name, "frmDZORM") == 0)
            w = &frmDZORM();
        else if (qstrcmp(name, "KX90PC") == 0) {
            // The device is loaded first and its view fetched afterwards.
            KX90PC().Load();
            w = KX90PCAnsicht();
        } else {
            // The settings belong to the turning-target device, so that is loaded first. Fenster()
            // is asked only after Show, when the window is up.
            KX90PC().Load();
            KX90PCSettings().Show();
            w = KX90PCSettings().Fenster();
        }
        w->show();
        Aktivieren(w);
        return w;
    }

    // The window becomes the active one again: the double panel follows the activation
    // state (it runs its routine when it becomes active, not on every activate event).
    static void Aktivieren(QWidget* w)
    {
        // Making the already active window active again would change nothing, and the panel's
        // routine would not run. Taking the activation away first makes the next call a real
        // change.
        QApplication::setActiveWindow(nullptr);
        QApplication::setActiveWindow(w);
        // Fallback for the case that the window did not become the active one: the activation is
        // then delivered through the helper.
        if (!w->isActiveWindow())
            FensterAktivieren(w);
    }

    static QStringList Eintraege(const QComboBox* c)
    {
        // Item texts in index order, so a comparison with a list also checks number and order.
        QStringList t;
        for (int i = 0; i < c->count(); ++i)
            t << c->itemText(i);
        return t;
    }

    // Works for push buttons, check boxes and radio buttons, since all of them derive from
    // QAbstractButton.
    static QString Text(QWidget* f, const QString& name) { return Element<QAbstractButton>(f, name)->text(); }

private:
    SprachtexteBehalten sprache_;
};

QString marke(const char* abschnitt, const char* schluessel)
{
    return MarkenSprache::Marke(abschnitt, schluessel);
}

// The German default of a key.
QString vorgabe(const char* abschnitt, const char* schluessel)
{
    // Looks through the table for the pair of section and key; the key name alone would not do, as
    // Form_Caption occurs in several sections.
    for (const SprachSchluessel& s : SprachSchluesselTabelle())
        if (qstrcmp(s.Abschnitt, abschnitt) == 0 && qstrcmp(s.Schluessel, schluessel) == 0)
            return QString::fromLatin1(s.Vorgabe);
    // A misspelt key is reported as a failure here and does not slip through as an empty expected
    // text.
    ADD_FAILURE() << "no key " << abschnitt << '.' << schluessel;
    return {};
}

QString alsMarke(const SprachSchluessel& s)
{
    // Keys flagged Leerzeichen show one blank in every language, so no mark is expected for them.
    return s.Leerzeichen ? QStringLiteral(" ") : MarkeDesSchluessels(s);
}

TEST_F(GeraeteTexteTest, EveryKeyedControlAndListItemShowsItsOwnKey)
{
    // Created before the first window, so that each one is loaded with the marks in place.
    MarkenSprache marken;
    // Window name for Oeffnen, then the section of the language file; the two are often spelled
    // differently.
    const std::pair<const char*, const char*> fenster[] = {{"MultiEditor", "MultiEditor"},
                                                           {"frmTrefferDarstellung", "TrefferDarstellung"},
                                                           {"frmPreisschiessenEinstellung", "PreisschiessEinstellung"},
                                                           {"KX90PC", "KX90PC"},
                                                           {"KX90PCSettings", "KX90PCSettings"}};
    for (const auto& [name, abschnitt] : fenster) {
        QWidget* w = Oeffnen(name);
        // AbschnittPruefen returns how many keys it compared. The minimum makes the test fail when
        // a section name matches nothing.
        EXPECT_GE(AbschnittPruefen(*w, abschnitt, alsMarke), 5) << name;
    }

    QWidget* editor = Oeffnen("MultiEditor");
    // The hidden key has its text all the same; the digits come by key number.
    EXPECT_TRUE(Element<QPushButton>(editor, "Taste47")->isHidden());
    // The key name carries both numbers: button 33 is the digit 6.
    EXPECT_EQ(Text(editor, "Taste33"), marke("MultiEditor", "Taste33_6"));

    QWidget* treffer = Oeffnen("frmTrefferDarstellung");
    // All 13 buttons share one key. What tells them apart is the number put behind the text, 0 to
    // 12, equal to the button's index.
    for (int i = 0; i <= 12; ++i)
        EXPECT_EQ(Text(treffer, QStringLiteral("cmdErgebnisWert%1").arg(i)),
                  marke("TrefferDarstellung", "cmdErgebnisWert") + QLatin1Char(' ') + QString::number(i));

    QWidget* einstellung = Oeffnen("KX90PCSettings");
    // The position in the list is the stored value: 0 is single, 1 is joint operation. The starts
    // below follow the same pattern, 0 for one press and 1 for two.
    EXPECT_EQ(Eintraege(Element<QComboBox>(einstellung, "cmbBetrieb")),
              (QStringList{marke("KX90PCSettings", "Einzel"), marke("KX90PCSettings", "Gemeinsam")}));
    EXPECT_EQ(Eintraege(Element<QComboBox>(einstellung, "cmbStarts")),
              (QStringList{marke("KX90PCSettings", "Startx1"), marke("KX90PCSettings", "Startx2")}));
}

// The double target-unit panel, each side by its mode, with every text its own key.
struct DZORMFall {
    const char* name;
    // Index 0 is the side set by ZORM0Mode, index 1 the side set by ZORM1Mode. 0 stands for popup,
    // 1 for friend and foe.
    uint8_t modus[2];
};

// Without this function googletest would print a failed case as raw bytes. It is found through the
// argument's type, so it has to stay in the same namespace as the struct.
void PrintTo(const DZORMFall& f, std::ostream* os)
{
    *os << f.name;
}

class DZORMMarken : public GeraeteTexteTest, public ::testing::WithParamInterface<DZORMFall> {};

TEST_P(DZORMMarken, EachSideShowsTheKeysOfItsMode)
{
    const DZORMFall& c = GetParam();
    MarkenSprache marken;
    LinienEinstellungen.ZORM0Mode = c.modus[0];
    LinienEinstellungen.ZORM1Mode = c.modus[1];
    QWidget* f = Oeffnen("frmDZORM");
    EXPECT_EQ(f->windowTitle(), marke("dZORM", "Form_Caption"));
    EXPECT_EQ(Text(f, "Schliessen"), marke("dZORM", "Schliessen"));
    for (int i = 0; i < 2; ++i) {
        // Adds the side's number to each failure message, since both sides run through the same
        // lines.
        SCOPED_TRACE(i);
        // Builds the key name from word and side, "Auf" and 1 giving "Auf1". The temporary array
        // lives until the whole expression ends, so its pointer is valid during the call.
        const auto k = [i](const char* wort) {
            return marke("dZORM", (QByteArray(wort) + QByteArray::number(i)).constData());
        };
        // The same composition for the name of the control.
        const auto el = [f, i](const char* name) { return SteuerelementName(name, i); };
        const bool freundFeind = c.modus[i] == 1;
        // Both modes use the same two buttons. In friend and foe mode Auf carries the text of
        // Freund and Nieder that of Weg; in popup mode they carry their own.
        EXPECT_EQ(Text(f, el("Auf")), freundFeind ? k("Freund") : k("Auf"));
        EXPECT_EQ(Text(f, el("Nieder")), freundFeind ? k("Weg") : k("Nieder"));
        // These two texts are set in either mode, even on the control that is hidden.
        EXPECT_EQ(Text(f, el("Feind")), k("Feind"));
        EXPECT_EQ(Text(f, el("chkFreund")), k("Freund"));
        // Exactly one of the two is visible: the foe button in friend and foe mode, the friend
        // check box otherwise. isVisible needs a shown window, which Oeffnen provides.
        EXPECT_EQ(Element<QWidget>(f, el("Feind"))->isVisible(), freundFeind);
        EXPECT_EQ(Element<QWidget>(f, el("chkFreund"))->isVisible(), !freundFeind);
    }
}

INSTANTIATE_TEST_SUITE_P(Faelle, DZORMMarken,
                         ::testing::Values(DZORMFall{"PopupLinksFreundFeindRechts", {0, 1}},
                                           DZORMFall{"FreundFeindLinksPopupRechts", {1, 0}},
                                           DZORMFall{"BeideFreundFeind", {1, 1}}),
                         [](const auto& i) { return std::string(i.param.name); });

// A side in a mode that is neither keeps what it showed; the rest is set.
TEST_F(GeraeteTexteTest, ASideInAnotherModeKeepsItsCaptionsAndVisibility)
{
    // Opening with modes 1 and 0 gives both sides a known state before one of them is switched.
    LinienEinstellungen.ZORM0Mode = 1;
    LinienEinstellungen.ZORM1Mode = 0;
    QWidget* f = Oeffnen("frmDZORM");
    ASSERT_EQ(Text(f, "Auf0"), QStringLiteral("Freund"));
    // The marks come only now, with the panel already filled in German. What the routine sets
    // turns into a mark, and what it leaves alone can be recognised by its German text.
    MarkenSprache marken;
    LinienEinstellungen.ZORM0Mode = 2;
    // Runs the routine again with side 0 in mode 2.
    Aktivieren(f);
    EXPECT_EQ(Text(f, "Auf0"), QStringLiteral("Freund"));
    EXPECT_EQ(Text(f, "Nieder0"), QStringLiteral("Weg"));
    EXPECT_TRUE(Element<QWidget>(f, "Feind0")->isVisible());
    EXPECT_FALSE(Element<QWidget>(f, "chkFreund0")->isVisible());
    // Side 1, still in mode 0, and the common controls are set although side 0 is left as it was.
    EXPECT_EQ(Text(f, "Auf1"), marke("dZORM", "Auf1"));
    EXPECT_EQ(Text(f, "Schliessen"), marke("dZORM", "Schliessen"));
    EXPECT_EQ(f->windowTitle(), marke("dZORM", "Form_Caption"));
}

// Which event brings a new language to a loaded window: the activation for the editor, the
// hit display, the prize settings and the double panel; only a new load for the turning-
// target windows.
struct FolgeFall {
    const char* name;
    const char* fenster;
    const char* abschnitt;
    // True if an activation alone must bring the new language, false if the window must keep its
    // old title.
    bool folgtDerAktivierung;
};

void PrintTo(const FolgeFall& f, std::ostream* os)
{
    *os << f.name;
}

class SprachWechsel : public GeraeteTexteTest, public ::testing::WithParamInterface<FolgeFall> {};

TEST_P(SprachWechsel, ANewLanguageReachesTheWindowAtItsEvent)
{
    const FolgeFall& c = GetParam();
    Laden(SprachDateiMuster());
    QWidget* w = Oeffnen(c.fenster);
    // Secures the starting point: the title is the German default, so a mark found later can only
    // have come through the activation.
    ASSERT_EQ(w->windowTitle(), vorgabe(c.abschnitt, "Form_Caption"));
    MarkenSprache marken;
    // The language has changed behind the open window; this is the only event it receives.
    Aktivieren(w);
    const QString marke = MarkenSprache::Marke(c.abschnitt, "Form_Caption");
    // One line covers both kinds of window: the comparison of titles gives true or false, and that
    // has to match the case. Windows that follow a new load only must therefore not show the mark.
    EXPECT_EQ(w->windowTitle() == marke, c.folgtDerAktivierung);
}

INSTANTIATE_TEST_SUITE_P(
    Faelle, SprachWechsel,
    ::testing::Values(FolgeFall{"Editor", "MultiEditor", "MultiEditor", true},
                      FolgeFall{"Trefferdarstellung", "frmTrefferDarstellung", "TrefferDarstellung", true},
                      FolgeFall{"Preiseinstellung", "frmPreisschiessenEinstellung", "PreisschiessEinstellung", true},
                      FolgeFall{"Doppelscheibe", "frmDZORM", "dZORM", true},
                      FolgeFall{"Drehscheibe", "KX90PC", "KX90PC", false},
                      FolgeFall{"DrehscheibenProgramme", "KX90PCSettings", "KX90PCSettings", false}),
    [](const auto& i) { return std::string(i.param.name); });

// The hit display and the prize settings show their design captions until they are active.
TEST_F(GeraeteTexteTest, DialogsLoadedHiddenKeepTheirDesignCaptions)
{
    // The accessors load the windows without showing them. Although the marks are already active,
    // the captions from the design are expected.
    MarkenSprache marken;
    EXPECT_EQ(frmTrefferDarstellung().windowTitle(), QStringLiteral("Trefferdarstellung"));
    EXPECT_EQ(Text(&frmPreisschiessenEinstellung(), "optVerbinden0"), QStringLiteral("NichT VerbundeN!"));
}

// The editor's keys type what they show into the field content.
class EditorTasten : public GeraeteTexteTest, public ::testing::WithParamInterface<TastenFall> {};

TEST_P(EditorTasten, AKeyShowsAndTypesItsWholeText)
{
    const TastenFall& c = GetParam();
    Laden(c.datei);
    // The helper gets the open window, the name of the field that is typed into, and the case with
    // key number, caption and resulting content.
    TasteTipptIhrenText(Oeffnen("MultiEditor"), "FeldInhalt", c);
}

// The field starts with "AB". Here a typed blank stays, giving "AB ", even though the file asks
// for an X on that key. The byte C4 is one Latin-1 letter and types one character, while the
// default for the same key types the two letters AE. Key 34 shows the digit 2: caption and key
// number are unrelated.
INSTANTIATE_TEST_SUITE_P(
    Faelle, EditorTasten,
    ::testing::Values(TastenFall{"LeertasteMitBuchstabe", "[MultiEditor]\r\nTaste43_Space=X\r\n", 43, " ", "AB "},
                      TastenFall{"MehrereZeichen", "[MultiEditor]\r\nTaste18_S=SCH\r\n", 18, "SCH", "ABSCH"},
                      TastenFall{"EinUmlaut", "[MultiEditor]\r\nTaste26_AE=\xC4\r\n", 26, "\u00C4", "AB\u00C4"},
                      TastenFall{"OhneAbschnittZweiBuchstaben", "[Zeichensatz]\r\nRUXCharset=1\r\n", 26, "AE", "ABAE"},
                      TastenFall{"ZifferNachTastennummer", "[Zeichensatz]\r\nRUXCharset=1\r\n", 34, "2", "AB2"},
                      TastenFall{"LeererText", "[MultiEditor]\r\nTaste0_A=\r\n", 0, "", "AB"}),
    TastenFallName);

// A localised first file kind does not change which files the editor lists first.
TEST_F(GeraeteTexteTest, TheEditorListsTargetsFirstWhateverTheirCaption)
{
    // Two files of different kinds. Only the first belongs to the kind the editor starts with, so
    // a single entry proves that the selection works although the caption of that kind now reads
    // "Target".
    tmp.write(QStringLiteral("0_HS_LG.DEF"), "\"Bezeichnung\"\r\n\"Luftgewehr\"\r\n");
    tmp.write(QStringLiteral("0_HT_LG.DEF"), "\"Bezeichnung\"\r\n\"Ziel\"\r\n");
    Laden("[MultiEditor]\r\nMenuPunkt0_Scheibe=Target\r\n");
    QWidget* f = Oeffnen("MultiEditor");
    EXPECT_EQ(Text(f, "MenuPunkt0"), QStringLiteral("Target"));
    auto* liste = Element<QListWidget>(f, "DateiAnzeige");
    // Stops before item(0) is used if the list is empty, and also fails if the second kind got in.
    ASSERT_EQ(liste->count(), 1);
    EXPECT_EQ(liste->item(0)->text(), QStringLiteral("0_HS_LG.DEF"));
}

// The result-value buttons: one text, a blank and the button's value.
struct ErgebnisFall {
    const char* name;
    QByteArray datei;
    const char* text;  // what stands before the blank and the value
    // Expected title of the frame for the marked hit; the next field is that for the current hit.
    const char* markiert;
    const char* aktuell;
};

void PrintTo(const ErgebnisFall& f, std::ostream* os)
{
    *os << f.name;
}

class ErgebnisKnoepfe : public GeraeteTexteTest, public ::testing::WithParamInterface<ErgebnisFall> {};

TEST_P(ErgebnisKnoepfe, EachButtonTheTextABlankAndItsValue)
{
    const ErgebnisFall& c = GetParam();
    Laden(c.datei);
    QWidget* f = Oeffnen("frmTrefferDarstellung");
    // The blank and the number are put behind the text even when it is empty: the buttons then
    // read " 0" to " 12".
    for (int i = 0; i <= 12; ++i)
        EXPECT_EQ(Text(f, QStringLiteral("cmdErgebnisWert%1").arg(i)),
                  QString::fromLatin1(c.text) + QLatin1Char(' ') + QString::number(i));
    EXPECT_EQ(Element<QGroupBox>(f, "fraMarkieterTreffer")->title(), QString::fromLatin1(c.markiert));
    EXPECT_EQ(Element<QGroupBox>(f, "fraAktuellerTreffer")->title(), QString::fromLatin1(c.aktuell));
}

// A key that is absent and one that is present but empty behave differently: the first gives the
// default "Ergebniswert", the second an empty text. The middle case also sets one frame and leaves
// the other out, so defaults and file texts stand side by side.
INSTANTIATE_TEST_SUITE_P(
    Faelle, ErgebnisKnoepfe,
    ::testing::Values(ErgebnisFall{"OhneAbschnitt", "[Zeichensatz]\r\nRUXCharset=1\r\n", "Ergebniswert",
                                   "MarkierterTreffer", "AktuellerTreffer"},
                      ErgebnisFall{"LangerTextUndEinRahmen",
                                   "[TrefferDarstellung]\r\ncmdErgebnisWert=Colour of the result value\r\n"
                                   "fraMarkieterTreffer=Marked hit\r\n",
                                   "Colour of the result value", "Marked hit", "AktuellerTreffer"},
                      ErgebnisFall{"LeererText", "[TrefferDarstellung]\r\ncmdErgebnisWert=\r\n", "",
                                   "MarkierterTreffer", "AktuellerTreffer"}),
    [](const auto& i) { return std::string(i.param.name); });

// Showing, hiding with OK and showing again sets the same captions; tick and choice stay.
TEST_F(GeraeteTexteTest, ThePrizeSettingsKeepTheirChoiceAcrossShowings)
{
    // A file without this window's section, so the German defaults are expected throughout.
    Laden("[Zeichensatz]\r\nRUXCharset=1\r\n");
    LinienEinstellungen.PreisCode = 1;
    // The value is the index of the radio button: 2 must tick optVerbinden2.
    LinienEinstellungen.QOR3100Verbindung = 2;
    // The second round repeats all checks after OK has been pressed once, so a choice that was
    // lost or reset by closing would show up there.
    for (int mal = 0; mal < 2; ++mal) {
        QWidget* f = Oeffnen("frmPreisschiessenEinstellung");
        EXPECT_EQ(f->windowTitle(), QStringLiteral("Einstellung Preisschiessen"));
        EXPECT_EQ(Text(f, "optVerbinden0"), QStringLiteral("NichT VerbundeN!"));
        EXPECT_EQ(Text(f, "optVerbinden1"), QStringLiteral("Preisschiessen ueber QOR3100"));
        EXPECT_EQ(Text(f, "optVerbinden2"), QStringLiteral("Preisschiessen ueber TAVIMO"));
        EXPECT_EQ(Text(f, "cmdOK"), QStringLiteral("- o k -"));
        EXPECT_TRUE(Element<QRadioButton>(f, "optVerbinden2")->isChecked());
        EXPECT_TRUE(Element<QCheckBox>(f, "chkPreisCode")->isChecked());
        Element<QPushButton>(f, "cmdOK")->click();
        // OK must hide the window; the next round then shows it again.
        EXPECT_TRUE(f->isHidden());
    }
}

// The programme editor's two lists: refilled in the language, the programme's values chosen.
struct ListenFall {
    const char* name;
    QByteArray datei;
    // Stored values of the current programme, written to the file through KX90Programme. Each is
    // also the index of the item that must be chosen.
    int betrieb, starts;
    QStringList betriebListe, startListe;
    // Texts of the chosen items, compared with what the boxes currently show.
    const char *betriebGewaehlt, *startGewaehlt;
};

void PrintTo(const ListenFall& f, std::ostream* os)
{
    *os << f.name;
}

class ProgrammListen : public GeraeteTexteTest, public ::testing::WithParamInterface<ListenFall> {};

TEST_P(ProgrammListen, TheListsInTheLanguageShowTheProgrammesValues)
{
    const ListenFall& c = GetParam();
    Laden(c.datei);
    // Replaces the file from SetUp and has to come before Oeffnen, which loads the device.
    tmp.write(QStringLiteral("0_KX90PC.INI"), KX90Programme(c.betrieb, c.starts));
    QWidget* f = Oeffnen("KX90PCSettings");
    auto* betrieb = Element<QComboBox>(f, "cmbBetrieb");
    auto* starts = Element<QComboBox>(f, "cmbStarts");
    // Exactly these items, so a refill that kept the old entries beside the new ones fails.
    EXPECT_EQ(Eintraege(betrieb), c.betriebListe);
    EXPECT_EQ(Eintraege(starts), c.startListe);
    EXPECT_EQ(betrieb->currentText(), QString::fromLatin1(c.betriebGewaehlt));
    EXPECT_EQ(starts->currentText(), QString::fromLatin1(c.startGewaehlt));
}

// In the first case both values are 1, so the second items, "Joint" and "Twice", must be chosen.
// Without the section the German defaults fill the lists and the values 0 choose the first items.
INSTANTIATE_TEST_SUITE_P(
    Faelle, ProgrammListen,
    ::testing::Values(ListenFall{"GemeinsamZweimalInDerSprache",
                                 "[KX90PCSettings]\r\nEinzel=Single\r\nGemeinsam=Joint\r\nStartx1=Once\r\nStartx2=Twice\r\n",
                                 1, 1, {"Single", "Joint"}, {"Once", "Twice"}, "Joint", "Twice"},
                      ListenFall{"OhneAbschnitt", "[Zeichensatz]\r\nRUXCharset=1\r\n", 0, 0, {"Einzel", "Gemeinsam"},
                                 {"1X", "2X"}, "Einzel", "1X"},
                      ListenFall{"LeereTexte", "[KX90PCSettings]\r\nEinzel=\r\nGemeinsam=\r\nStartx1=\r\nStartx2=\r\n",
                                 0, 1, {"", ""}, {"", ""}, "", ""}),
    [](const auto& i) { return std::string(i.param.name); });

// The windows drawn with the demo's language file (set RUX_BILDER_ORDNER to keep the
// pictures).
TEST_F(GeraeteTexteTest, WindowsDrawTheDemoLanguage)
{
    // The path starts from the source folder, so the test does not depend on the directory it is
    // started in.
    QFile demo(QStringLiteral(RUX_SOURCE_DIR "/demo/Sprache_0.ini"));
    ASSERT_TRUE(demo.open(QIODevice::ReadOnly));
    Laden(demo.readAll());
    // Gives the editor a definition file to list, so that its picture is not drawn with an empty
    // list.
    tmp.write(QStringLiteral("0_HS_LG.DEF"), "\"Bezeichnung\"\r\n\"Luftgewehr 10m\"\r\n\"Ringe\"\r\n\"10\"\r\n");
    // Round one sets the sides to 0 and 1, round two to 1 and 0, so each side is drawn in both
    // modes. The panel stays loaded in between; the activation inside Oeffnen makes it take on the
    // new modes.
    for (const auto& [modus, bild] : {std::pair{0, "frmDZORM_demo"}, std::pair{1, "frmDZORM_freundfeind_demo"}}) {
        LinienEinstellungen.ZORM0Mode = static_cast<uint8_t>(modus);
        LinienEinstellungen.ZORM1Mode = static_cast<uint8_t>(1 - modus);
        QWidget* w = Oeffnen("frmDZORM");
        EXPECT_FALSE(BildAblegen(*w, QString::fromLatin1(bild)).isNull());
    }
    for (const char* name : {"MultiEditor", "frmTrefferDarstellung", "frmPreisschiessenEinstellung", "KX90PC",
                             "KX90PCSettings"}) {
        QWidget* w = Oeffnen(name);
        // Only checks that a picture came out. The window name in the message tells which one
        // failed.
        EXPECT_FALSE(BildAblegen(*w, QString::fromLatin1(name) + QStringLiteral("_demo")).isNull()) << name;
    }
}

} // namespace
} // namespace ruxtest
