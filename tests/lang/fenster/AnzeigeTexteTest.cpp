// The main display in the lane's language: results panel, title bar and control panel take
// their captions from a loaded language file, key by key, and keep their design until then.
#include "panel/AnzeigeTestHilfe.h"

#include "lang/SprachTabelle.h"
#include "lang/SpracheLaden.h"
#include "lang/fenster/TexteSetzen.h"
#include "panel/Bedienfeld.h"
#include "panel/Titelleiste.h"
#include "support/Sprachtexte.h"
#include "panel/fenster/BedienfeldFenster.h"
#include "panel/fenster/TitelleisteFenster.h"

#include <QFile>
#include <QGroupBox>
#include <QImage>

namespace ruxtest {
namespace {

// The three windows are shared by all tests of the program and outlive each one, so captions and
// lane number carry over unless they are set again.
class AnzeigeTexteTest : public AnzeigeTest {
protected:
    void SetUp() override
    {
        AnzeigeTest::SetUp();
        // The lane number is part of two captions: with 5 the title bar reads "Linie 5" after a
        // load that has no lane word of its own.
        rux::LinienEinstellungen.LinienNummer = 5;
        // The windows are loaded, as the lane's start-up loads them before its language.
        rux::TitelleisteFensterLaden();
        rux::BedienfeldFensterLaden();
    }
    void TearDown() override
    {
        // The windows stay loaded for the next test: give them the German texts back.
        rux::Sprache = vorher_;
        rux::RUXCharset = zeichensatz_;
        // Comes after the texts are restored, since it copies them to the controls, and before the
        // base class takes its own set-up down.
        rux::Texte_Setzen_Anzeige();
        AnzeigeTest::TearDown();
    }

    // Loads file Sprache_0.ini of the program folder with the given content.
    void Laden(const QByteArray& inhalt)
    {
        // Replaces an earlier file of the same name, so a test can call this twice to change the
        // language.
        tmp.write(QStringLiteral("Sprache_0.ini"), inhalt);
        QString pfad = tmp.file(QStringLiteral("Sprache_0.ini"));
        rux::Sprache_Laden(pfad);
    }

    // Looks for a frame in the main display first and returns its title, then for a label in the
    // main display, the title bar and the control panel, in that order. The first hit wins. The
    // panel's buttons are labels too, so their captions are found the same way. An unknown name
    // fails the test but does not stop it.
    static QString Beschriftung(const QString& name)
    {
        if (auto* rahmen = rux::AnzeigeFensterLaden().findChild<QGroupBox*>(name))
            return rahmen->title();
        for (rux::Form* f : {static_cast<rux::Form*>(&rux::AnzeigeFensterLaden()), static_cast<rux::Form*>(&rux::TitelleisteFensterLaden()),
                             static_cast<rux::Form*>(&rux::BedienfeldFensterLaden())})
            if (auto* l = f->findChild<QLabel*>(name))
                return l->text();
        ADD_FAILURE() << "no control " << name.toStdString();
        return {};
    }

private:
    // Saved while the fixture is constructed, before any load of the test can replace the texts.
    rux::SprachAbschnitte vorher_ = rux::Sprache;
    uint8_t zeichensatz_ = rux::RUXCharset;
};

TEST_F(AnzeigeTexteTest, EveryKeyedControlShowsItsOwnKey)
{
    // Both captions have no key, so they have to be read before the markers are in force to have
    // something to compare with.
    const QString zeit = Beschriftung(QStringLiteral("Schild_Zeit"));
    const QString bisley = Beschriftung(QStringLiteral("fraBisley"));
    // No text routine is called after this: the controls are expected to show the markers as soon
    // as the object exists.
    MarkenSprache marken;
    int gezaehlt = 0;
    for (const rux::SprachSchluessel& s : rux::SprachSchluesselTabelle()) {
        // Leaves only the rows whose text goes to a control unchanged. The lane word, which gets a
        // number added, and the changing faces of the control panel would fail a plain comparison
        // and are checked below.
        if (s.Lader != 1 || s.Ziel != rux::SprachZiel::Text)
            continue;
        EXPECT_EQ(Beschriftung(rux::SteuerelementName(s.Steuerelement, s.Index)), MarkenSprache::Marke(s.Abschnitt, s.Schluessel))
            << s.Schluessel;
        ++gezaehlt;
    }
    // An exact count, so it fails if the filter matches too little and also if the table gains
    // such a row. Whoever adds one has to raise it.
    EXPECT_EQ(gezaehlt, 21);
    // Keyless captions are not touched.
    EXPECT_EQ(Beschriftung(QStringLiteral("Schild_Zeit")), zeit);
    EXPECT_EQ(Beschriftung(QStringLiteral("fraBisley")), bisley);
    EXPECT_EQ(bisley, QStringLiteral("Bisley Style"));

    // The caption is the lane word, one blank and the lane number. Both labels show the same text.
    const QString linie = MarkenSprache::Marke("Titelleiste", "Linie") + QStringLiteral(" 5");
    EXPECT_EQ(Beschriftung(QStringLiteral("Linie")), linie);
    EXPECT_EQ(Beschriftung(QStringLiteral("Schuetze")), linie);

    // Every face of the control panel puts its own key on its own button.
    struct Gesicht {
        // A face is a method that relabels one button. Several faces share a button: four use
        // MenueKnopf_Druck and six use MenueKnopf_Match.
        void (rux::BedienfeldForm::*setzen)();
        const char* knopf;
        QString text;
    };
    // Spells out the first part of the markers, which read section, dot, key. The dZORM face is
    // expected without it, since its caption is fixed and not taken from the language; the two
    // disabled faces are expected empty.
    const QString B = QStringLiteral("Bedienfeld.");
    const Gesicht gesichter[] = {
        {&rux::BedienfeldForm::Start_Knopf, "Menueknopf_Start", B + "Start"},
        {&rux::BedienfeldForm::Zoom_Knopf, "Menueknopf_Zoom", B + "Zoom"},
        {&rux::BedienfeldForm::Druck_Knopf, "MenueKnopf_Druck", B + "Druck"},
        {&rux::BedienfeldForm::DruckMenue_Knopf, "MenueKnopf_Druck", B + "DruckMenue"},
        {&rux::BedienfeldForm::Neue_Scheibe_Knopf, "MenueKnopf_Druck", B + "NeueScheibe"},
        {&rux::BedienfeldForm::Druck_Knopf_Deaktiviert, "MenueKnopf_Druck", QString()},
        {&rux::BedienfeldForm::Match_Knopf, "MenueKnopf_Match", B + "Match"},
        {&rux::BedienfeldForm::Probe_Knopf, "MenueKnopf_Match", B + "Probe"},
        {&rux::BedienfeldForm::KST_Knopf, "MenueKnopf_Match", B + "KST"},
        {&rux::BedienfeldForm::KX90PC_Knopf, "MenueKnopf_Match", B + "KX90PC"},
        {&rux::BedienfeldForm::dZORM_Knopf, "MenueKnopf_Match", QStringLiteral("dZORM")},
        {&rux::BedienfeldForm::Match_Knopf_Deaktiviert, "MenueKnopf_Match", QString()},
    };
    // Each caption has to be read straight after its call, because the next face may write to the
    // same button.
    for (const Gesicht& g : gesichter) {
        (rux::Bedienfeld().*g.setzen)();
        EXPECT_EQ(Beschriftung(QString::fromLatin1(g.knopf)), g.text) << g.text.toStdString();
    }
}

TEST_F(AnzeigeTexteTest, ALoadThatFindsNoFileLeavesTheDisplayAlone)
{
    Laden("[Anzeige]\r\nRahmen_Summe=Sum\r\n[Bedienfeld]\r\nStart=Go\r\n");
    // Changed without a successful load afterwards. If the failed load still rewrote the captions,
    // the title bar would read "Linie 7"; the expected "Linie 5" shows that it did not.
    rux::LinienEinstellungen.LinienNummer = 7;
    rux::LinienEinstellungen.SprachNr = 4;
    // No file of this name is ever written to the folder.
    QString pfad = tmp.file(QStringLiteral("Sprache_4.ini"));
    rux::Sprache_Laden(pfad);
    EXPECT_EQ(Beschriftung(QStringLiteral("Rahmen_Summe")), QStringLiteral("Sum"));
    EXPECT_EQ(Beschriftung(QStringLiteral("Menueknopf_Start")), QStringLiteral("Go"));
    EXPECT_EQ(Beschriftung(QStringLiteral("Linie")), QStringLiteral("Linie 5"));
}

struct RandFall {
    const char* name;
    QByteArray datei;
    // Wider than the setting it goes into; the test narrows it to uint8_t, so a case has to stay
    // between 0 and 255.
    int linie;
    const char* steuerelement;
    const char* erwartet;
};

class AnzeigeTexteRandfall : public AnzeigeTexteTest, public ::testing::WithParamInterface<RandFall> {};

TEST_P(AnzeigeTexteRandfall, Caption)
{
    const RandFall& f = GetParam();
    // Has to be set before the load, which builds the lane caption from it, and replaces the 5
    // from SetUp.
    rux::LinienEinstellungen.LinienNummer = static_cast<uint8_t>(f.linie);
    Laden(f.datei);
    EXPECT_EQ(Beschriftung(QString::fromLatin1(f.steuerelement)), QString::fromUtf8(f.erwartet));
}

// An empty lane word leaves the blank and the number, " 12". In the case of the mean frame, key
// and control differ in the case of one letter, and the control's name has to be spelled exactly,
// since it is searched for as written.
const RandFall kRandfaelle[] = {
    {"Lane12Linie", "[Zeichensatz]\r\nRUXCharset=1\r\n", 12, "Linie", "Linie 12"},
    {"Lane12Schuetze", "[Zeichensatz]\r\nRUXCharset=1\r\n", 12, "Schuetze", "Linie 12"},
    {"EmptyLaneWordLinie", "[Titelleiste]\r\nLinie=\r\n", 12, "Linie", " 12"},
    {"EmptyLaneWordSchuetze", "[Titelleiste]\r\nLinie=\r\n", 12, "Schuetze", " 12"},
    {"NoAnzeigeSectionGivesTheDefault", "[Titelleiste]\r\nLinie=Lane\r\n", 1, "Rahmen_Summe", "RingSumme"},
    {"MeanFrameTakesItsKey", "[Anzeige]\r\nRahmen_Durchschnitt=Mean\r\n", 1, "Rahmen_DurchSchnitt", "Mean"},
    {"EmptyTextStaysEmpty", "[Anzeige]\r\nSchild_Lage=\r\n", 1, "Schild_Lage", ""},
    {"StartTakesTheDefaultNotTheDesign", "[Zeichensatz]\r\nRUXCharset=1\r\n", 1, "Menueknopf_Start", "Start"},
    {"ZoomFromTheFile", "[Bedienfeld]\r\nZoom=Lupe\r\n", 1, "Menueknopf_Zoom", "Lupe"},
};

INSTANTIATE_TEST_SUITE_P(Sprache, AnzeigeTexteRandfall, ::testing::ValuesIn(kRandfaelle),
                         [](const ::testing::TestParamInfo<RandFall>& i) { return std::string(i.param.name); });

TEST_F(AnzeigeTexteTest, LanguageChangeReachesTheFirstButtonAtOnce)
{
    Laden("[Bedienfeld]\r\nStart=Los\r\n");
    EXPECT_EQ(Beschriftung(QStringLiteral("Menueknopf_Start")), QStringLiteral("Los"));
    // The second load alone has to relabel the button; no face is chosen in between.
    Laden("[Bedienfeld]\r\nStart=Go\r\n");
    EXPECT_EQ(Beschriftung(QStringLiteral("Menueknopf_Start")), QStringLiteral("Go"));
    // A later face change keeps the language.
    rux::Bedienfeld().Start_Knopf();
    // The face takes the text in force now, so it must not bring back "Los" from the first load.
    EXPECT_EQ(Beschriftung(QStringLiteral("Menueknopf_Start")), QStringLiteral("Go"));
}

TEST_F(AnzeigeTexteTest, LanguageTextIsNeverReadAsMarkup)
{
    Laden("[Titelleiste]\r\nLinie=<b>Lane</b>\r\n[Anzeige]\r\nSchild_Lage=<i>x</i>\r\n");
    auto* linie = rux::TitelleisteFensterLaden().findChild<QLabel*>(QStringLiteral("Linie"));
    ASSERT_NE(linie, nullptr);
    EXPECT_EQ(linie->text(), QStringLiteral("<b>Lane</b> 5"));
    // text() returns the tags in either format, so only this check shows that they are drawn as
    // written. A QLabel left at its default would guess from the content and could draw bold text.
    EXPECT_EQ(linie->textFormat(), Qt::PlainText);
    EXPECT_EQ(Schild("Schild_Lage")->textFormat(), Qt::PlainText);
}

// The position lists draw arrows in every language: the Russian file changes the code page
// of the texts, never the direction glyphs.
TEST_F(AnzeigeTexteTest, RussianLanguageKeepsTheDirectionArrows)
{
    Schuesse(3, 10);
    QListWidget* lage = Liste("Tabelle_Lage");
    ASSERT_EQ(lage->count(), 3);
    // Selection and current row are drawn in the picture, so they are cleared before each grab;
    // otherwise the two could differ for a reason unrelated to the language.
    lage->clearSelection();
    lage->setCurrentItem(nullptr);
    const QImage deutsch = lage->grab().toImage();

    QFile russisch(QStringLiteral(RUX_SOURCE_DIR "/tests/lang/data/Sprache_3.ini"));
    ASSERT_TRUE(russisch.open(QIODevice::ReadOnly));
    Laden(russisch.readAll());
    // If the Russian file had not taken effect, the two pictures would be equal without showing
    // anything.
    ASSERT_EQ(rux::RUXCharset, 204);
    EXPECT_EQ(Beschriftung(QStringLiteral("Linie")).left(1), QString(QChar(0x041B)));  // Cyrillic lane word
    lage->clearSelection();
    lage->setCurrentItem(nullptr);
    const QImage danach = lage->grab().toImage();

    // U+2192 is the arrow to the right: the cell holds it as a Unicode character, which does not
    // depend on a code page.
    EXPECT_EQ(lage->item(0)->text(), QString(QChar(0x2192)));
    EXPECT_EQ(danach, deutsch);
    // The first row holds a drawn glyph, not an empty cell.
    const QRect zeile = lage->visualItemRect(lage->item(0));
    // Two blank pictures would be equal as well, so the dark pixels of the first row are counted.
    // A pixel counts when its grey value is below 128, and more than five are needed.
    int dunkel = 0;
    for (int y = zeile.top(); y <= zeile.bottom(); ++y)
        for (int x = zeile.left(); x <= zeile.right(); ++x)
            if (qGray(danach.pixel(x, y)) < 128)
                ++dunkel;
    EXPECT_GT(dunkel, 5);

    // Set RUX_BILDER_ORDNER to keep the main display's pictures in this language.
    if (const QString ordner = qEnvironmentVariable("RUX_BILDER_ORDNER"); !ordner.isEmpty()) {
        rux::TitelleisteFensterLaden().show();
        rux::BedienfeldFensterLaden().show();
        rux::AnzeigeFensterLaden().grab().save(ordner + QStringLiteral("/Anzeige_ru.png"));
        rux::TitelleisteFensterLaden().grab().save(ordner + QStringLiteral("/Titelleiste_ru.png"));
        rux::BedienfeldFensterLaden().grab().save(ordner + QStringLiteral("/Bedienfeld_ru.png"));
        // Hidden again because the windows are shared with the tests that follow.
        rux::TitelleisteFensterLaden().hide();
        rux::BedienfeldFensterLaden().hide();
    }
}

} // namespace
} // namespace ruxtest
