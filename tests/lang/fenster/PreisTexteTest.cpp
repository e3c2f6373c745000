// The shooter-name keyboard, the competition buttons, the competition choice and the manual
// target lift in the lane's language, on the windows themselves: each keyed control shows
// its own key's text, the number block's twins and forced blanks included, and what has no
// key (digits, arrows, competition names) keeps its caption.
#include "extras/PreisTestHilfe.h"
#include "lang/TastenTexte.h"
#include "support/Elemente.h"
#include "support/Sprachtexte.h"

#include "devices/fenster/KST.h"
#include "lang/SprachTabelle.h"
#include "lang/fenster/TexteSetzen.h"
#include "platform/drucker/Pfeile.h"

#include <QApplication>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <gtest/gtest.h>

#include <ostream>
#include <string>

using namespace rux;

namespace ruxtest {
namespace {

class PreisTexteTest : public PreisTest {
protected:
    void SetUp() override
    {
        PreisTest::SetUp();
        // The lift moves nothing here.
        LinienEinstellungen.AusgabeHardware = 2;
        IniSchreiben(PreisIni({1, 2, 3, 12}));
    }

    void TearDown() override
    {
        KST().Unload();
        PreisTest::TearDown();
        sprache_.Zurueck();
    }

    // The window as the lane shows it: loaded, shown and active.
    static QWidget* Oeffnen(const char* name)
    {
        QWidget* w = nullptr;
        if (qstrcmp(name, "KST") == 0) {
            KST().Show();
            w = KST().Fenster();
        } else if (qstrcmp(name, "frmSchuetzeEingabe") == 0) {
            frmSchuetzeEingabe().Show();
            w = &frmSchuetzeEingabe();
        } else if (qstrcmp(name, "frmPreisSchiessen") == 0) {
            frmPreisSchiessen().Show();
            w = &frmPreisSchiessen();
        } else {
            frmPreisWCheck().Show();
            w = &frmPreisWCheck();
        }
        Aktivieren(w);
        return w;
    }

    // The window becomes the active one again (the windows follow the activation state).
    static void Aktivieren(QWidget* w)
    {
        QApplication::setActiveWindow(nullptr);
        QApplication::setActiveWindow(w);
    }

    static QString Text(QWidget* f, const QString& name) { return Element<QAbstractButton>(f, name)->text(); }

private:
    SprachtexteBehalten sprache_;
};

QString marke(const char* abschnitt, const char* schluessel)
{
    return MarkenSprache::Marke(abschnitt, schluessel);
}

// The windows opened in German take the marker language at their next activation.
TEST_F(PreisTexteTest, EveryKeyedControlShowsItsOwnKey)
{
    DeutscheSprache deutsch;
    const std::pair<const char*, const char*> fenster[] = {{"KST", "KST"},
                                                           {"frmSchuetzeEingabe", "frmSchuetzenEingabe"},
                                                           {"frmPreisSchiessen", "frmPreisschiessen"},
                                                           {"frmPreisWCheck", "frmPreisWCheck"}};
    for (const auto& [name, abschnitt] : fenster)
        Oeffnen(name);
    auto* partner = Element<QLabel>(&frmSchuetzeEingabe(), "lblSchuetzenName");
    partner->setText(QStringLiteral("Anna"));

    MarkenSprache marken;
    for (const auto& [name, abschnitt] : fenster) {
        QWidget* w = Oeffnen(name);
        const int geprueft = AbschnittPruefen(*w, abschnitt, [](const SprachSchluessel& s) {
            return s.Leerzeichen ? QStringLiteral(" ") : MarkeDesSchluessels(s);
        });
        EXPECT_GE(geprueft, 4) << name;
    }

    QWidget* f = &frmSchuetzeEingabe();
    // The number block's delete and clear keys show their twins' texts; the digits and the
    // arrows have no key and keep theirs, the arrows in the arrow font.
    EXPECT_EQ(Text(f, "Taste37"), marke("frmSchuetzenEingabe", "Taste32_Loeschen"));
    EXPECT_EQ(Text(f, "Taste48"), marke("frmSchuetzenEingabe", "Taste33_Neu"));
    const char* const ziffern = "8790135624";
    for (int i = 38; i <= 47; ++i)
        EXPECT_EQ(Text(f, QStringLiteral("Taste%1").arg(i)), QString(QLatin1Char(ziffern[i - 38]))) << i;
    const QString pfeilSchrift = platform::PfeilSchrift(20.25).family();
    for (const auto& [taste, buchstabe] : {std::pair{"Taste35", "k"}, std::pair{"Taste36", "j"}}) {
        EXPECT_EQ(Text(f, taste), platform::PfeilText(QLatin1String(buchstabe))) << taste;
        EXPECT_EQ(Element<QPushButton>(f, taste)->font().family(), pfeilSchrift) << taste;
    }
    EXPECT_EQ(partner->text(), QStringLiteral("Anna"));

    // The competitions keep the names the prize settings gave them.
    EXPECT_EQ(Text(&frmPreisSchiessen(), "butW12"), QStringLiteral("Wettbewerb 12"));
    EXPECT_EQ(Text(&frmPreisWCheck(), "chkW3"), QStringLiteral("Wettbewerb 3"));
}

// The two prize windows share one loader: each takes only its own section.
TEST_F(PreisTexteTest, TheCompetitionWindowsTakeOnlyTheirOwnSection)
{
    DeutscheSprache deutsch;
    QWidget* preis = Oeffnen("frmPreisSchiessen");
    QWidget* wahl = Oeffnen("frmPreisWCheck");
    MarkenSprache marken;
    Aktivieren(preis);
    EXPECT_EQ(preis->windowTitle(), marke("frmPreisschiessen", "Form_Caption"));
    EXPECT_EQ(wahl->windowTitle(), QStringLiteral("Preisschiessen"));
    EXPECT_EQ(Text(wahl, "butOk"), QStringLiteral("OK"));
    Aktivieren(wahl);
    EXPECT_EQ(wahl->windowTitle(), marke("frmPreisWCheck", "Form_Caption"));
    EXPECT_EQ(Text(wahl, "butOk"), marke("frmPreisWCheck", "butOk"));
    EXPECT_EQ(preis->windowTitle(), marke("frmPreisschiessen", "Form_Caption"));
}

// The name keyboard's keys with a language file: each shows its text and a press adds it to
// the name "AB" (the space key only marks a blank for the next character).
class NamensTasten : public PreisTexteTest, public ::testing::WithParamInterface<TastenFall> {};

TEST_P(NamensTasten, AKeyShowsAndTypesItsWholeText)
{
    const TastenFall& c = GetParam();
    SpracheAusDatei(tmp, c.datei);
    LinienEinstellungen.PreisNumLock = 1;  // the number block shows, its keys can be pressed
    TasteTipptIhrenText(Oeffnen("frmSchuetzeEingabe"), "SchuetzenName", c);
}

INSTANTIATE_TEST_SUITE_P(
    Faelle, NamensTasten,
    ::testing::Values(
        TastenFall{"LeertasteMitBuchstabe", "[frmSchuetzenEingabe]\r\nTaste34_Space=X\r\n", 34, " ", "AB"},
        TastenFall{"MehrereZeichen", "[frmSchuetzenEingabe]\r\nTaste18_S=SCH\r\n", 18, "SCH", "ABSCH"},
        TastenFall{"EinUmlaut", "[frmSchuetzenEingabe]\r\nTaste26_AE=\xC4\r\n", 26, "\u00C4", "AB\u00C4"},
        TastenFall{"OhneAbschnittZweiBuchstaben", "[Zeichensatz]\r\nRUXCharset=1\r\n", 27, "OE", "ABOE"},
        TastenFall{"LoeschenImBuchstabenblock", "[frmSchuetzenEingabe]\r\nTaste32_Loeschen=Del\r\n", 32, "Del", "A"},
        TastenFall{"LoeschenImZiffernblock", "[frmSchuetzenEingabe]\r\nTaste32_Loeschen=Del\r\n", 37, "Del", "A"},
        TastenFall{"NeuImZiffernblock", "[frmSchuetzenEingabe]\r\nTaste33_Neu=New\r\n", 48, "New", ""},
        TastenFall{"ZifferOhneSchluessel", "[frmSchuetzenEingabe]\r\nTaste0_A=Q\r\n", 38, "8", "AB8"},
        TastenFall{"LeererText", "[frmSchuetzenEingabe]\r\nTaste0_A=\r\n", 0, "", "AB"}),
    TastenFallName);

// The number block's frame keeps its one-blank caption whatever the file gives it; without
// the section the window shows the German defaults.
struct RahmenFall {
    const char* name;
    QByteArray datei;
    const char* element;  // control name, "" for the window's caption
    const char* text;
};

void PrintTo(const RahmenFall& f, std::ostream* os)
{
    *os << f.name;
}

class NamensFenster : public PreisTexteTest, public ::testing::WithParamInterface<RahmenFall> {};

TEST_P(NamensFenster, TheCaptionIsTheKeysText)
{
    const RahmenFall& c = GetParam();
    SpracheAusDatei(tmp, c.datei);
    EXPECT_EQ(Beschriftung(*Oeffnen("frmSchuetzeEingabe"), QString::fromLatin1(c.element)), QString::fromUtf8(c.text));
}

INSTANTIATE_TEST_SUITE_P(
    Faelle, NamensFenster,
    ::testing::Values(
        RahmenFall{"NummernRahmenMitBuchstabe", "[frmSchuetzenEingabe]\r\nfraPreisNumLock=X\r\n", "fraNummernBlock", " "},
        RahmenFall{"OhneAbschnittRahmen", "[Zeichensatz]\r\nRUXCharset=1\r\n", "fraNummernBlock", " "},
        RahmenFall{"OhneAbschnittTitel", "[Zeichensatz]\r\nRUXCharset=1\r\n", "", "Schuetzen eingeben"},
        RahmenFall{"OhneAbschnittName", "[Zeichensatz]\r\nRUXCharset=1\r\n", "lblName", "Schuetze:"}),
    [](const auto& i) { return std::string(i.param.name); });

// Texts no language load has filled: empty captions, the blanks included, and the letter
// keys add nothing of their own.
TEST_F(PreisTexteTest, WithoutALanguageEveryKeyedCaptionIsEmpty)
{
    Sprache = SprachAbschnitte{};
    QWidget* f = Oeffnen("frmSchuetzeEingabe");
    for (const char* n : {"Taste0", "Taste34", "Taste37", "fraNummernBlock", "lblName"})
        EXPECT_EQ(Beschriftung(*f, QString::fromLatin1(n)), QString()) << n;
    EXPECT_EQ(Text(f, "Taste38"), QStringLiteral("8"));
    ruxtest::Element<QLineEdit>(&frmSchuetzeEingabe(), "SchuetzenName")->setText(QStringLiteral("AB"));
    Element<QPushButton>(f, "Taste0")->click();
    EXPECT_EQ(ruxtest::Element<QLineEdit>(&frmSchuetzeEingabe(), "SchuetzenName")->text(), QStringLiteral("AB"));
}

// The windows drawn with the demo's language file (set RUX_BILDER_ORDNER to keep the
// pictures); the keyboard once with its letters and once with its number block.
TEST_F(PreisTexteTest, WindowsDrawTheDemoLanguage)
{
    QFile demo(QStringLiteral(RUX_SOURCE_DIR "/demo/Sprache_0.ini"));
    ASSERT_TRUE(demo.open(QIODevice::ReadOnly));
    SpracheAusDatei(tmp, demo.readAll());
    for (const char* name : {"KST", "frmSchuetzeEingabe", "frmPreisSchiessen", "frmPreisWCheck"}) {
        QWidget* w = Oeffnen(name);
        EXPECT_GT(DunklePunkte(*w), 0) << name;
        BildAblegen(*w, QString::fromLatin1(name) + QStringLiteral("_demo"));
    }
    ruxtest::NamensTaste(35)->click();
    BildAblegen(frmSchuetzeEingabe(), QStringLiteral("frmSchuetzeEingabe_nummernblock_demo"));
}

} // namespace
} // namespace ruxtest
