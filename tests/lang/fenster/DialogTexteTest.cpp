// The stored-results, options, programme-selection, shot-editor and shot-counter windows
// in the lane's language: each keyed control, list item and composed caption shows its
// own key's text, twin keys and indices included, and the routines' edge cases.
#include "programme/ProgrammTestHilfe.h"
#include "lang/TastenTexte.h"

#include "lang/SprachTabelle.h"
#include "lang/SpracheLaden.h"
#include "programme/fenster/LadenAlterDaten.h"
#include "programme/fenster/Options.h"
#include "programme/fenster/SchussSimulator.h"
#include "programme/fenster/frmSchussZaehler.h"

#include <QApplication>
#include <QFile>

using namespace rux;

namespace ruxtest {
namespace {

// Puts a chosen language in place, opens a window of the programme area and compares the captions
// on its widgets with the expected texts. The language is a set of marks built from section and
// key, an ini file written by Laden, or an empty text table; in each test it is set before Oeffnen
// shows and activates the window. The parameterised suites derive from this fixture and so share
// its opening, its lookups and its TearDown. Language and lane settings are global state, which is
// why the fixture holds sprache_ and gives the language back after each test.
class DialogTexteTest : public ProgrammFixture {
protected:
    void TearDown() override
    {
        Fenster::Unload(QStringLiteral("frmSchussZaehler"));
        sprache_.Zurueck();
        // An overriding TearDown replaces the base version, so the base cleanup runs only through
        // this call. It comes last, after the shot counter is unloaded and the language is back.
        ProgrammFixture::TearDown();
    }

    // Loads file Sprache_0.ini of the program folder with the given content.
    void Laden(const QByteArray& inhalt) { SpracheAusDatei(tmp, inhalt); }
    // Kept apart from Oeffnen so that a test can activate an open window again, as OptionsTexte
    // does.
    static void Aktivieren(QWidget* w) { FensterAktivieren(w); }

    // The window shown and activated, as an opening does.
    static QWidget* Oeffnen(const char* name)
    {
        QWidget* w = nullptr;
        // Names are compared by content. A name that matches none of the four branches opens the
        // programme selection, which the tests ask for as "Programm".
        if (qstrcmp(name, "LadenAlterDaten") == 0)
            w = &LadenAlterDaten();
        else if (qstrcmp(name, "Options") == 0)
            w = &Options();
        else if (qstrcmp(name, "SchussSimulator") == 0)
            w = &SchussSimulator();
        else if (qstrcmp(name, "frmSchussZaehler") == 0)
            w = &frmSchussZaehler();
        else
            w = &Programm().Fenster();
        w->show();
        Aktivieren(w);
        return w;
    }

    template <class W = QWidget>
    static W* el(QWidget* f, const char* name)
    {
        return Element<W>(f, name);
    }

    static QStringList Eintraege(const QComboBox* c)
    {
        // Texts are gathered in index order, so one comparison with a QStringList checks number,
        // order and wording of the items. An empty box gives an empty list.
        QStringList t;
        for (int i = 0; i < c->count(); ++i)
            t << c->itemText(i);
        return t;
    }

private:
    // Constructed with the fixture, hence before a test body can change the language.
    SprachtexteBehalten sprache_;
};

QString marke(const char* abschnitt, const char* schluessel)
{
    return MarkenSprache::Marke(abschnitt, schluessel);
}

TEST_F(DialogTexteTest, EveryKeyedControlAndListItemShowsItsOwnKey)
{
    // Nothing else uses this object: constructing it is what puts the marks in place, so it must
    // stand before the first Oeffnen.
    MarkenSprache marken;
    // A stored-results file without content; it produces the "empty" entry checked at row 0 below.
    tmp.write(QStringLiteral("herg 1.dat"), QByteArray());
    LinienEinstellungen.ModeProgrammAuswahl = 1;
    LinienEinstellungen.Ballistics = 1;
    LinienEinstellungen.StreuKreis = 2;
    AktScheibe.ScheibenArt = 0;
    AktScheibe.RingAnzahl = 10;
    // First the name Oeffnen understands, then the section of the language file. The two differ
    // for the programme selection and the shot counter.
    const std::pair<const char*, const char*> fenster[] = {{"LadenAlterDaten", "LadenAlterDaten"},
                                                           {"Options", "Options"},
                                                           {"Programm", "ProgrammAuswahl"},
                                                           {"SchussSimulator", "SchussSimulator"},
                                                           {"frmSchussZaehler", "SchussZaehler"}};
    for (const auto& [name, abschnitt] : fenster) {
        QWidget* w = Oeffnen(name);
        // The lambda supplies the expected text for each key. Keys flagged Leerzeichen must show a
        // single blank whatever the language says; the others show their mark.
        const int geprueft = AbschnittPruefen(*w, abschnitt, [](const SprachSchluessel& s) {
            return s.Leerzeichen ? QStringLiteral(" ") : MarkeDesSchluessels(s);
        });
        // The lower bound catches a section name that matches no key: with nothing compared, the
        // check would otherwise pass without having tested anything.
        EXPECT_GE(geprueft, 3) << name;
    }

    QWidget* laden = Oeffnen("LadenAlterDaten");
    EXPECT_EQ(el<QListWidget>(laden, "BezeichnungsListe")->item(0)->text(),
              marke("LadenAlterDaten", "LAD_Leer") + QStringLiteral(" ( 0)"));

    QWidget* optionen = Oeffnen("Options");
    // The order of the items is the order of the stored values: StreuKreis 0 is none, 1 inner, 2
    // middle, 3 outer.
    EXPECT_EQ(Eintraege(el<QComboBox>(optionen, "StreuKreis")),
              (QStringList{marke("Options", "StreukreisKeinen"), marke("Options", "StreukreisInnen"),
                           marke("Options", "StreukreisMitte"), marke("Options", "StreukreisAussen")}));
    // The title is composed of the frame's key, " : ", the distance and the unit's key. The test
    // sets neither distance nor unit, so 0 and unit key 0 are expected.
    EXPECT_EQ(el<QGroupBox>(optionen, "fraRefDist")->title(),
              marke("Options", "fraRefDist") + QStringLiteral(" : 0") + marke("Options", "optRefDistEinheit0"));
    auto* zoom = el<QListWidget>(optionen, "ZoomStufen");
    // Stops here if the list is shorter, because item(2) below would then be null.
    ASSERT_EQ(zoom->count(), 11);
    EXPECT_EQ(zoom->item(2)->text(), marke("Options", "OPT_Ring") + QStringLiteral("  2"));

    QWidget* programm = Oeffnen("Programm");
    // The twin keys of the number block.
    EXPECT_EQ(el<QPushButton>(programm, "Taste37")->text(), marke("ProgrammAuswahl", "Taste32_Loeschen"));
    // The button's number and the number in the key name differ: button 37 reads Taste32_Loeschen,
    // button 48 reads Taste33_Neu.
    EXPECT_EQ(el<QPushButton>(programm, "Taste48")->text(), marke("ProgrammAuswahl", "Taste33_Neu"));
    auto* quick = el<QListWidget>(programm, "lstQuickList");
    // With an empty list the index below would be -1 and item() would return null.
    ASSERT_GT(quick->count(), 0);
    EXPECT_EQ(quick->item(quick->count() - 1)->text(), marke("ProgrammAuswahl", "AbbrechenText"));
    // Digits and arrows keep their captions.
    EXPECT_EQ(el<QPushButton>(programm, "Taste38")->text(), QStringLiteral("8"));

    // Of the number pad only the clear key has a text.
    QWidget* editor = Oeffnen("SchussSimulator");
    // The mark language is still active, so a button with a key of its own would show a mark here
    // and not its plain caption.
    EXPECT_EQ(el<QPushButton>(editor, "Taste10")->text(), QStringLiteral("-1"));
    EXPECT_EQ(el<QPushButton>(editor, "Taste5")->text(), QStringLiteral("5"));
}

// The reference-distance caption and the dispersion-circle list, with the German defaults.
struct OptionsFall {
    const char* name;
    // Held as int for easy writing of the cases; the test narrows it to the setting's own type.
    int refDist;
    // 0 puts "m." behind the distance, 1 puts "yrds.".
    int einheit;
    int streuKreis;
    int laeufe;  // activations after the opening
    const char* rahmen;
    // -1 means that no item is selected, as expected for a stored value beyond the four items.
    int gezeigt;  // shown item of StreuKreis
};

class OptionsTexte : public DialogTexteTest, public ::testing::WithParamInterface<OptionsFall> {};

TEST_P(OptionsTexte, ComposedCaptionAndList)
{
    const OptionsFall& c = GetParam();
    Laden(SprachDateiMuster());
    auto& E = LinienEinstellungen;
    E.Ballistics = 1;
    E.RefDist = static_cast<int16_t>(c.refDist);
    E.RefDistEinheit = static_cast<uint8_t>(c.einheit);
    E.StreuKreis = static_cast<uint8_t>(c.streuKreis);
    QWidget* f = Oeffnen("Options");
    // With laeufe = 3 the window is activated four times in all. A refill that did not clear the
    // list first would leave 16 items and not 4.
    for (int i = 0; i < c.laeufe; ++i)
        Aktivieren(f);
    EXPECT_EQ(el<QGroupBox>(f, "fraRefDist")->title(), QString::fromLatin1(c.rahmen));
    auto* kreis = el<QComboBox>(f, "StreuKreis");
    EXPECT_EQ(Eintraege(kreis), (QStringList{"-keinen-", "-innen-", "-mitte-", "-aussen-"}));
    EXPECT_EQ(kreis->currentIndex(), c.gezeigt);
    // Refilling a combo box changes its current index. The stored value must survive that, even 7,
    // for which no item exists.
    EXPECT_EQ(E.StreuKreis, c.streuKreis);
}

// The yards case has distance 0 to show that a zero is printed and not left out.
INSTANTIATE_TEST_SUITE_P(
    Faelle, OptionsTexte,
    ::testing::Values(OptionsFall{"HundertMeter", 100, 0, 0, 0, "ReferenzDistanz : 100m.", 0},
                      OptionsFall{"NullYards", 0, 1, 0, 0, "ReferenzDistanz : 0yrds.", 0},
                      OptionsFall{"StreukreisMitteNachWiederholtenLaeufen", 100, 0, 2, 3, "ReferenzDistanz : 100m.", 2},
                      OptionsFall{"StreukreisAusserhalb", 100, 0, 7, 1, "ReferenzDistanz : 100m.", -1}),
    [](const auto& i) { return std::string(i.param.name); });

// The name keyboard of the programme selection: key texts that are no single letter.
class ProgrammTasten : public DialogTexteTest, public ::testing::WithParamInterface<TastenFall> {};

TEST_P(ProgrammTasten, AKeyShowsAndTypesItsWholeText)
{
    const TastenFall& c = GetParam();
    Laden(c.datei);
    LinienEinstellungen.LinieX_Schuetze = 1;
    TasteTipptIhrenText(Oeffnen("Programm"), "SchuetzenName", c);
}

// The last text of each case is the field's content after the key press, starting from "AB": "SCH"
// gives "ABSCH", an empty key text changes nothing, and the delete key leaves "A".
INSTANTIATE_TEST_SUITE_P(
    Faelle, ProgrammTasten,
    ::testing::Values(TastenFall{"LeertasteBleibtEinLeerzeichen", "[ProgrammAuswahl]\r\nTaste34_Space=X\r\n", 34, " ", "AB"},
                      TastenFall{"MehrereZeichen", "[ProgrammAuswahl]\r\nTaste18_S=SCH\r\n", 18, "SCH", "ABSCH"},
                      TastenFall{"LeererText", "[ProgrammAuswahl]\r\nTaste0_A=\r\n", 0, "", "AB"},
                      TastenFall{"OhneAbschnittUmlaut", "[Zeichensatz]\r\nRUXCharset=1\r\n", 26, "AE", "ABAE"},
                      TastenFall{"LoeschenImNummernblock", "[ProgrammAuswahl]\r\nTaste32_Loeschen=Del\r\n", 37, "Del", "A"}),
    TastenFallName);

TEST_F(DialogTexteTest, WithoutALanguageTheEmptyFileEntryIsItsPositionAlone)
{
    // Default-constructed sections hold empty texts. This differs from a loaded file that lacks a
    // section, where the German defaults apply.
    Sprache = SprachAbschnitte{};
    // The first file has a header line, so the empty one lands at row 1 and its position can be
    // told from a plain 0.
    tmp.write(QStringLiteral("herg 1.dat"), "\"Kopf\"\r\n");
    tmp.write(QStringLiteral("herg 2.dat"), QByteArray());
    QWidget* f = Oeffnen("LadenAlterDaten");
    EXPECT_EQ(el<QListWidget>(f, "BezeichnungsListe")->item(1)->text(), QStringLiteral(" ( 1)"));
    // An empty language text replaces the caption; the button does not fall back to another one.
    EXPECT_EQ(el<QPushButton>(f, "LadenKnopf")->text(), QString());
}

// The five windows drawn with the demo's language file (set RUX_BILDER_ORDNER to keep the
// pictures).
TEST_F(DialogTexteTest, WindowsDrawTheDemoLanguage)
{
    QFile demo(QStringLiteral(RUX_SOURCE_DIR "/demo/Sprache_0.ini"));
    ASSERT_TRUE(demo.open(QIODevice::ReadOnly));
    Laden(demo.readAll());
    // One file with a header and one without, so that both kinds of list entry are drawn.
    tmp.write(QStringLiteral("herg 1.dat"), "\"( 3/ 1) Anna Alt, 09.03.2024, 10:15:00\"\r\n");
    tmp.write(QStringLiteral("herg 2.dat"), QByteArray());
    LinienEinstellungen.Ballistics = 1;
    LinienEinstellungen.MassEinheit = 2;
    LinienEinstellungen.Koordinaten = 1;
    LinienEinstellungen.LinieX_Schuetze = 1;
    LinienEinstellungen.NummernBlock = 1;
    for (const char* name : {"LadenAlterDaten", "Options", "Programm", "SchussSimulator", "frmSchussZaehler"}) {
        QWidget* w = Oeffnen(name);
        // Checks only that a picture was produced; what it looks like is left to the eye.
        EXPECT_FALSE(BildAblegen(*w, QString::fromLatin1(name) + QStringLiteral("_demo")).isNull()) << name;
    }
}

} // namespace
} // namespace ruxtest
