// The shooter-name keyboard, the competition buttons, the competition choice and the manual
// target lift in the lane's language: each keyed control shows its own key's text, the
// number block's twins and forced blanks included, and what has no key keeps its caption.
#include "support/Elemente.h"
#include "support/Sprachtexte.h"
#include "support/TempFolder.h"

#include "config/Fenster.h"
#include "lang/SprachTabelle.h"
#include "lang/TexteSetzen.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>

using namespace rux;

namespace ruxtest {
namespace {

// A window with the controls the routine names, as the window's design places them: keys
// and buttons with their design captions, the frames, the labels and the name box.
std::unique_ptr<Form> Entwurf(const char* name)
{
    // The name only picks the branch below. The routines called by Setzen take no window, so the
    // form returned here has to stay alive while they run and while its captions are read.
    auto f = std::make_unique<Form>(QString::fromLatin1(name));
    FensterBauer b(f.get());
    b.Groesse(9000, 6000);
    // All controls share one place and size, since the tests read names and captions and never
    // click. The caption "design" works as a tell-tale: a control that still shows it was not
    // reached by the routine.
    const auto knopf = [&b](const QString& n, const QString& text = QStringLiteral("design")) {
        b.Knopf(n, 0, 0, 600, 300, text);
    };
    if (qstrcmp(name, "KST") == 0) {
        for (const char* n : {"Auf", "Nieder", "Schliessen"})
            knopf(QLatin1String(n));
    } else if (qstrcmp(name, "frmSchuetzeEingabe") == 0) {
        b.Beschriftung(QStringLiteral("lblName"), 0, 0, 600, 300, QStringLiteral("design"));
        knopf(QStringLiteral("butOk"));
        b.Feld(QStringLiteral("SchuetzenName"), 0, 0, 600, 300);
        b.Beschriftung(QStringLiteral("lblSchuetzenName"), 0, 0, 600, 300, QStringLiteral("Partner"));
        b.Beschriftung(QStringLiteral("lblOsterei"), 0, 0, 600, 300, QStringLiteral("ei"));
        // Captions of Taste38 to Taste47 in key order, not in counting order: Taste38 shows
        // ziffern[0], '8', and Taste47 shows ziffern[9], '4'. The first test holds the same string
        // and has to change with this one.
        const char* const ziffern = "8790135624";
        for (int i = 0; i <= 48; ++i)
            knopf(QStringLiteral("Taste%1").arg(i),
                  i >= 38 && i <= 47 ? QString(QLatin1Char(ziffern[i - 38])) : QStringLiteral("design"));
        b.Rahmen(QStringLiteral("fraNummernBlock"), 0, 0, 600, 300, QStringLiteral("design"));
    } else if (qstrcmp(name, "frmPreisSchiessen") == 0) {
        // Each competition button gets a caption of its own, W1 to W30, so a later check of butW12
        // can tell an untouched caption from one that was mixed up.
        for (int i = 1; i <= 30; ++i)
            knopf(QStringLiteral("butW%1").arg(i), QStringLiteral("W%1").arg(i));
        for (const char* n : {"butOptionen", "butPEnde", "butSysOp"})
            knopf(QLatin1String(n));
        b.Beschriftung(QStringLiteral("lblMeldung"), 0, 0, 600, 300, QStringLiteral("Meldung"));
    } else {
        // Any name that is not one of the three above ends here, as it does in the last branch of
        // Setzen; the two chains have to stay in step.
        QGroupBox* r = b.Rahmen(QStringLiteral("Frame1"), 0, 0, 6000, 3000, QStringLiteral("design"));
        for (int i = 1; i <= 30; ++i)
            b.In(r).Kasten(QStringLiteral("chkW%1").arg(i), 0, 0, 600, 300, QStringLiteral("W%1").arg(i));
        b.Kasten(QStringLiteral("chkWAlle"), 0, 0, 600, 300, QStringLiteral("design"));
        knopf(QStringLiteral("butOk"));
    }
    return f;
}

// Runs the text routine that belongs to a window built by Entwurf under the same name. The routine
// copies the texts as they are now, so the language has to be set first.
void Setzen(const char* name)
{
    if (qstrcmp(name, "KST") == 0)
        Texte_Setzen_KST();
    else if (qstrcmp(name, "frmSchuetzeEingabe") == 0)
        Texte_Setzen_frmSchuetzeEingabe();
    else if (qstrcmp(name, "frmPreisSchiessen") == 0)
        Texte_Setzen_frmPreisSchiessen();
    else
        Texte_Setzen_frmPreisWCheck();
}

// tmp receives the language files of the NamensTasten cases; the tests that work with markers or
// with empty texts leave it unused.
class PreisTexteTest : public ::testing::Test {
protected:
    TempFolder tmp;
    SprachtexteBehalten sprache_;
};

// Takes the section's spelling in the language table, which can differ from the window's: window
// frmSchuetzeEingabe has section frmSchuetzenEingabe.
QString marke(const char* abschnitt, const char* schluessel)
{
    return MarkenSprache::Marke(abschnitt, schluessel);
}

TEST_F(PreisTexteTest, EveryKeyedControlShowsItsOwnKey)
{
    // Has to exist before Setzen runs and as long as markers are expected, because the routine
    // copies whatever text is in force at that moment.
    MarkenSprache marken;
    // First the window name for Entwurf and Setzen, then the section name that selects the table
    // rows. They differ by a letter or by case in two of the pairs, so one cannot stand in for the
    // other.
    const std::pair<const char*, const char*> fenster[] = {{"KST", "KST"},
                                                           {"frmSchuetzeEingabe", "frmSchuetzenEingabe"},
                                                           {"frmPreisSchiessen", "frmPreisschiessen"},
                                                           {"frmPreisWCheck", "frmPreisWCheck"}};
    for (const auto& [name, abschnitt] : fenster) {
        auto f = Entwurf(name);
        Setzen(name);
        // The lambda gives the expected text for a row: a single blank where the row forces one,
        // otherwise the marker of that row's own section and key.
        const int geprueft = AbschnittPruefen(*f, abschnitt, [](const SprachSchluessel& s) {
            return s.Leerzeichen ? QStringLiteral(" ") : MarkeDesSchluessels(s);
        });
        // Without this lower bound a section name that matches no row would pass with nothing
        // compared.
        EXPECT_GE(geprueft, 4) << name;
    }

    // The window of the loop is gone at the end of its pass, so the keys outside the table need a
    // fresh one. The markers are still in force.
    auto f = Entwurf("frmSchuetzeEingabe");
    Setzen("frmSchuetzeEingabe");
    const auto text = [&f](const QString& n) { return Element<QAbstractButton>(f.get(), n)->text(); };
    // The number block's delete and clear keys show their twins' texts; the digits and the
    // arrows have no key and keep theirs.
    EXPECT_EQ(text(QStringLiteral("Taste37")), marke("frmSchuetzenEingabe", "Taste32_Loeschen"));
    EXPECT_EQ(text(QStringLiteral("Taste48")), marke("frmSchuetzenEingabe", "Taste33_Neu"));
    const char* const ziffern = "8790135624";
    // Taste41, for example, has to show ziffern[3], '0'.
    for (int i = 38; i <= 47; ++i)
        EXPECT_EQ(text(QStringLiteral("Taste%1").arg(i)), QString(QLatin1Char(ziffern[i - 38])));
    for (int i : {35, 36})
        EXPECT_EQ(text(QStringLiteral("Taste%1").arg(i)), QStringLiteral("design"));
    EXPECT_EQ(Element<QLabel>(f.get(), "lblSchuetzenName")->text(), QStringLiteral("Partner"));
    EXPECT_EQ(Element<QLabel>(f.get(), "lblOsterei")->text(), QStringLiteral("ei"));
}

// The two prize windows share one loader: each takes only its own section.
TEST_F(PreisTexteTest, TheCompetitionWindowsTakeOnlyTheirOwnSection)
{
    MarkenSprache marken;
    // Both windows are alive together, so a routine that also wrote to the other one would show in
    // the checks between the two calls.
    auto preis = Entwurf("frmPreisSchiessen");
    auto wahl = Entwurf("frmPreisWCheck");
    Setzen("frmPreisSchiessen");
    EXPECT_EQ(preis->windowTitle(), marke("frmPreisschiessen", "Form_Caption"));
    // Entwurf sets no title, so an empty one means that the first routine did not touch this
    // window.
    EXPECT_EQ(wahl->windowTitle(), QString());
    EXPECT_EQ(Element<QAbstractButton>(wahl.get(), "butOk")->text(), QStringLiteral("design"));
    Setzen("frmPreisWCheck");
    EXPECT_EQ(wahl->windowTitle(), marke("frmPreisWCheck", "Form_Caption"));
    // Asked again after the second routine, which must not have replaced the first window's title.
    EXPECT_EQ(preis->windowTitle(), marke("frmPreisschiessen", "Form_Caption"));
    // The competitions keep the names the prize settings gave them.
    EXPECT_EQ(Element<QAbstractButton>(preis.get(), "butW12")->text(), QStringLiteral("W12"));
    EXPECT_EQ(Element<QAbstractButton>(wahl.get(), "chkW3")->text(), QStringLiteral("W3"));
}

// The name keyboard with a language file: forced blanks, twins and a missing section.
struct NamensFall {
    // Becomes part of the test's name, so it has to be unique and made of letters, digits or
    // underscores.
    const char* name;
    QByteArray datei;
    const char* taste;  // control name
    const char* text;
};

// GoogleTest finds this through the namespace of the type; without it a failing case would be
// printed as the raw bytes of the struct.
void PrintTo(const NamensFall& f, std::ostream* os)
{
    *os << f.name;
}

class NamensTasten : public PreisTexteTest, public ::testing::WithParamInterface<NamensFall> {};

TEST_P(NamensTasten, TheKeyShowsTheTextOfItsKey)
{
    const NamensFall& c = GetParam();
    // The order matters: the file fills the texts, and the routine then copies them to the
    // window's controls.
    SpracheAusDatei(tmp, c.datei);
    auto f = Entwurf("frmSchuetzeEingabe");
    Texte_Setzen_frmSchuetzeEingabe();
    EXPECT_EQ(Beschriftung(*f, QString::fromLatin1(c.taste)), QString::fromUtf8(c.text));
}

// The twin cases set one key and read another control: Taste32_Loeschen=Del is read from Taste37.
// The cases that hold only a character set expect the table's defaults, such as OE on Taste27.
INSTANTIATE_TEST_SUITE_P(
    Faelle, NamensTasten,
    ::testing::Values(
        NamensFall{"LeertasteMitBuchstabe", "[frmSchuetzenEingabe]\r\nTaste34_Space=X\r\n", "Taste34", " "},
        NamensFall{"NummernRahmenMitBuchstabe", "[frmSchuetzenEingabe]\r\nfraPreisNumLock=X\r\n", "fraNummernBlock", " "},
        NamensFall{"MehrereZeichen", "[frmSchuetzenEingabe]\r\nTaste18_S=SCH\r\n", "Taste18", "SCH"},
        NamensFall{"LoeschenAufBeidenTasten", "[frmSchuetzenEingabe]\r\nTaste32_Loeschen=Del\r\n", "Taste37", "Del"},
        NamensFall{"NeuAufBeidenTasten", "[frmSchuetzenEingabe]\r\nTaste33_Neu=New\r\n", "Taste48", "New"},
        NamensFall{"OhneAbschnittZweiBuchstaben", "[Zeichensatz]\r\nRUXCharset=1\r\n", "Taste27", "OE"},
        NamensFall{"OhneAbschnittTitel", "[Zeichensatz]\r\nRUXCharset=1\r\n", "", "Schuetzen eingeben"}),
    [](const auto& i) { return std::string(i.param.name); });

// Texts no language load has filled: empty captions, the blanks included.
TEST_F(PreisTexteTest, WithoutALanguageEveryKeyedCaptionIsEmpty)
{
    // Sets every text back to a null string. Taste34 is then empty too, which shows that its
    // forced blank comes from the language load and not from the routine that fills the window.
    Sprache = SprachAbschnitte{};
    auto f = Entwurf("frmSchuetzeEingabe");
    Texte_Setzen_frmSchuetzeEingabe();
    // QString compares null and empty as equal, so either passes here.
    for (const char* n : {"Taste0", "Taste34", "Taste37", "fraNummernBlock", "lblName"})
        EXPECT_EQ(Beschriftung(*f, QString::fromLatin1(n)), QString()) << n;
    // A key without a row in the table keeps its digit even when all texts are empty.
    EXPECT_EQ(Beschriftung(*f, QStringLiteral("Taste38")), QStringLiteral("8"));
}

} // namespace
} // namespace ruxtest
