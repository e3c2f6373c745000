// The language load against real files in a temporary program folder. The expected keys,
// defaults and their order come from a list written down separately from the program's
// table (data/sprachschluessel.tsv), so a slip in either shows here.
#include "config/Diagnose.h"
#include "config/Einstellungen.h"
#include "lang/SprachTabelle.h"
#include "lang/Sprache.h"
#include "lang/SpracheLaden.h"
#include "platform/CodePage.h"
#include "platform/Paths.h"
#include "support/TempFolder.h"

#include <QFile>
#include <QSet>
#include <functional>
#include <gtest/gtest.h>
#include <optional>

using namespace rux;

namespace {

struct Erwartet {
    QString Abschnitt, Schluessel, Vorgabe;
};

// Reads tab-separated rows and skips empty lines and those that start with '#'. Nothing is
// trimmed, because the blanks at the ends of a default are part of what the tests compare. A file
// that cannot be opened gives an empty list, which the size checks of the callers turn into a
// failure.
QList<Erwartet> ErwarteteSchluessel()
{
    QFile f(QStringLiteral(RUX_SOURCE_DIR "/tests/lang/data/sprachschluessel.tsv"));
    QList<Erwartet> liste;
    if (!f.open(QIODevice::ReadOnly))
        return liste;
    for (const QByteArray& zeile : f.readAll().split('\n')) {
        if (zeile.isEmpty() || zeile.startsWith('#'))
            continue;
        const QList<QByteArray> teile = zeile.split('\t');
        // A row with an empty default still has three parts, since split keeps empty ones. A row
        // with any other number of tabs is dropped and makes the list too short for the size
        // checks.
        if (teile.size() == 3)
            liste.append({QString::fromLatin1(teile[0]), QString::fromLatin1(teile[1]), QString::fromLatin1(teile[2])});
    }
    return liste;
}

// Cuts blanks at the end only: " a  " becomes " a". A text made of nothing but blanks would come
// out empty, so the caller handles the forced blank " " before it gets here.
QString OhneNachgestellteBlanks(QString s)
{
    while (s.endsWith(QLatin1Char(' ')))
        s.chop(1);
    return s;
}

// An unreadable fixture gives an empty array. Written out as a language file, that counts as an
// empty file and loads nothing, so the text checks of the calling test fail.
QByteArray Fixture(const char* name)
{
    QFile f(QStringLiteral(RUX_SOURCE_DIR "/tests/lang/data/") + QLatin1String(name));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Each test gets its own program folder and leaves the texts, the character set and the
// language number as it found them.
class SpracheLadenTest : public ::testing::Test {
protected:
    // The character set starts at 128, which differs from the 1 and 204 that most files here ask
    // for, so a load that leaves it alone can be told from one that sets it.
    void SetUp() override
    {
        // Has to be read before the next line replaces it, or TearDown would put the temporary
        // folder back.
        ordnerVorher_ = platform::ProgramFolder();
        platform::SetProgramFolder(tmp.path());
        LinienEinstellungen.SprachNr = 0;
        RUXCharset = 128;
        Sprache = SprachAbschnitte{};
    }
    // The code page is put back as well, although SetUp does not set it: a successful load changes
    // it along with the character set.
    void TearDown() override
    {
        platform::SetProgramFolder(ordnerVorher_);
        Sprache = textVorher_;
        RUXCharset = zeichensatzVorher_;
        LinienEinstellungen.SprachNr = sprachNrVorher_;
        platform::SetCodePage(codePageVorher_);
    }

    // The file has to be written to tmp beforehand. Only the name passed in chooses it; the
    // language number is left alone, so a test that needs a certain number sets it itself.
    void Laden(const QString& name = QStringLiteral("Sprache_0.ini"))
    {
        QString pfad = tmp.file(name);
        Sprache_Laden(pfad);
    }

    // Every text set to "alt": a load that changes nothing leaves it so.
    static void AlteSprache()
    {
        // The character set has a row in the table but no text, so its Text accessor is null and
        // must not be called. The same check stands in AllesAlt.
        for (const SprachSchluessel& s : SprachSchluesselTabelle())
            if (s.Text)
                s.Text(Sprache) = QStringLiteral("alt");
    }

    // One changed text is enough for false. True therefore means that the load wrote no text at
    // all, not merely that it failed to find some keys.
    static bool AllesAlt()
    {
        for (const SprachSchluessel& s : SprachSchluesselTabelle())
            if (s.Text && s.Text(Sprache) != QLatin1String("alt"))
                return false;
        return true;
    }

    ruxtest::TempFolder tmp;

private:
    QString ordnerVorher_;
    // These initialisers run when the fixture is constructed, before SetUp overwrites the values,
    // so they hold the state from before the test. Only the folder is saved in SetUp.
    SprachAbschnitte textVorher_ = Sprache;
    uint8_t zeichensatzVorher_ = RUXCharset;
    uint8_t sprachNrVorher_ = LinienEinstellungen.SprachNr;
    QString codePageVorher_ = platform::CodePage();
};

TEST_F(SpracheLadenTest, TableHoldsEveryKeyOfTheWrittenListInItsOrder)
{
    const QList<Erwartet> erwartet = ErwarteteSchluessel();
    const auto tabelle = SprachSchluesselTabelle();
    // Stops the test if the list could not be read or lost a row, since the loop below indexes
    // both lists with the same i.
    ASSERT_EQ(erwartet.size(), 700);
    ASSERT_EQ(tabelle.size(), size_t(erwartet.size()));
    // Collects addresses, not contents. Two rows that point at the same text would fall together
    // and make the set smaller than 699, which is the 700 rows less the character set.
    QSet<const QString*> texte;
    for (qsizetype i = 0; i < erwartet.size(); ++i) {
        const SprachSchluessel& s = tabelle[size_t(i)];
        const Erwartet& e = erwartet[i];
        EXPECT_EQ(QString::fromLatin1(s.Abschnitt), e.Abschnitt) << i;
        EXPECT_EQ(QString::fromLatin1(s.Schluessel), e.Schluessel) << i;
        EXPECT_EQ(QString::fromLatin1(s.Vorgabe), e.Vorgabe) << e.Abschnitt.toStdString() << "." << e.Schluessel.toStdString();
        // The flag has to be set exactly where the default is a single blank. A default that
        // merely starts with one, such as " uebernommen werden?", must not have it.
        EXPECT_EQ(s.Leerzeichen, e.Vorgabe == QLatin1String(" ")) << e.Schluessel.toStdString();
        if (s.Text)
            texte.insert(&s.Text(Sprache));
    }
    // Every text of the sections belongs to exactly one key: no member without its row.
    EXPECT_EQ(texte.size(), 699);
    // Works as long as the sections hold nothing but QString members. Together with the 699
    // different addresses it shows that every member has a row; a new text without one would make
    // the struct one QString larger.
    EXPECT_EQ(sizeof(SprachAbschnitte), 699 * sizeof(QString));
}

TEST_F(SpracheLadenTest, EveryKeyOfAFullFileFillsItsOwnText)
{
    const QList<Erwartet> erwartet = ErwarteteSchluessel();
    // The file lists the sections in an order of its own: the load does not depend on it.
    QMap<QString, QByteArray> abschnitte;
    // Each value names its own section and key, for example Schliessen=Menu.Schliessen under
    // [Menu], so a row wired to the wrong text or section shows as a wrong marker.
    for (const Erwartet& e : erwartet)
        abschnitte[e.Abschnitt] += (e.Schluessel + QLatin1Char('=') + e.Abschnitt + QLatin1Char('.') + e.Schluessel).toLatin1() + "\r\n";
    // Replaces what the loop wrote for this section, because a marker is not a number and would
    // leave the character set at 128.
    abschnitte[QStringLiteral("Zeichensatz")] = "RUXCharset=1\r\n";
    QByteArray datei;
    // QMap walks its keys in sorted order, which gives the file a section order that does not come
    // from the table.
    for (auto it = abschnitte.cbegin(); it != abschnitte.cend(); ++it)
        datei += '[' + it.key().toLatin1() + "]\r\n" + it.value();
    tmp.write(QStringLiteral("Sprache_0.ini"), datei);

    Laden();

    EXPECT_EQ(RUXCharset, 1);
    const auto tabelle = SprachSchluesselTabelle();
    ASSERT_EQ(tabelle.size(), size_t(erwartet.size()));
    // Row 0 is the character set, which has no text to read, so the loop starts at 1.
    for (qsizetype i = 1; i < erwartet.size(); ++i) {
        const Erwartet& e = erwartet[i];
        // For a forced blank the file holds a marker like any other key's, and the load still has
        // to give " ".
        const QString marke = e.Vorgabe == QLatin1String(" ") ? QStringLiteral(" ") : e.Abschnitt + QLatin1Char('.') + e.Schluessel;
        EXPECT_EQ(tabelle[size_t(i)].Text(Sprache), marke) << i;
    }
}

TEST_F(SpracheLadenTest, AFileWithOnlyTheCharacterSetGivesEveryDefault)
{
    tmp.write(QStringLiteral("Sprache_0.ini"), "[Zeichensatz]\r\nRUXCharset=1\r\n");
    Laden();
    const QList<Erwartet> erwartet = ErwarteteSchluessel();
    const auto tabelle = SprachSchluesselTabelle();
    ASSERT_EQ(tabelle.size(), size_t(erwartet.size()));
    for (qsizetype i = 1; i < erwartet.size(); ++i) {
        // A default taken from the table loses its trailing blanks, except where it is the single
        // forced blank.
        const QString vorgabe = erwartet[i].Vorgabe == QLatin1String(" ") ? QStringLiteral(" ") : OhneNachgestellteBlanks(erwartet[i].Vorgabe);
        EXPECT_EQ(tabelle[size_t(i)].Text(Sprache), vorgabe) << erwartet[i].Schluessel.toStdString();
    }
}

// One case of the load: what is on disk before it and what has to hold after it. pruefen gets the
// folder so that it can also look at which files exist afterwards.
struct Randfall {
    const char* name;
    // No file and an empty file are separate cases: nullopt writes nothing, while an empty array
    // creates a file of length zero.
    std::optional<QByteArray> datei;  // nullopt: no file
    const char* dateiname;
    std::function<void(const ruxtest::TempFolder&)> pruefen;
};

void PrintTo(const Randfall& f, std::ostream* os) { *os << f.name; }

// Has to stand above kRandfaelle, which builds its contents from it: objects in one source file
// are initialised from top to bottom.
const QByteArray kNurZeichensatz = "[Zeichensatz]\r\nRUXCharset=1\r\n";

const Randfall kRandfaelle[] = {
    {"MissingFileChangesNothing", std::nullopt, "Sprache_0.ini",
     [](const ruxtest::TempFolder& tmp) {
         EXPECT_EQ(RUXCharset, 128);
         EXPECT_FALSE(tmp.exists(QStringLiteral("Sprache_0.ini")));
         // Guards the call of last(), which needs a line to be there. ASSERT leaves only this
         // lambda, not the test that called it.
         ASSERT_FALSE(Diagnose().Zeilen.isEmpty());
         EXPECT_TRUE(Diagnose().Zeilen.last().contains(tmp.file(QStringLiteral("Sprache_0.ini"))));
     }},
    {"EmptyFileIsDeletedAndChangesNothing", QByteArray(), "Sprache_0.ini",
     [](const ruxtest::TempFolder& tmp) {
         EXPECT_EQ(RUXCharset, 128);
         EXPECT_FALSE(tmp.exists(QStringLiteral("Sprache_0.ini")));
     }},
    {"CharacterSet204WithEveryDefault", QByteArray("[Zeichensatz]\r\nRUXCharset=204\r\n"), "Sprache_0.ini",
     [](const ruxtest::TempFolder&) {
         EXPECT_EQ(RUXCharset, 204);
         EXPECT_EQ(Sprache.Anzeige.Rahmen_Summe, QStringLiteral("RingSumme"));
         EXPECT_EQ(Sprache.Menu.Schliessen, QStringLiteral("Zurueck zu Windows"));
     }},
    {"NoCharacterSetSectionGives1", QByteArray("[Menu]\r\nSchliessen=Exit\r\n"), "Sprache_0.ini",
     [](const ruxtest::TempFolder&) {
         // A file without the section sets 1 and does not keep the 128 from SetUp, unlike a value
         // that is present but cannot be used.
         EXPECT_EQ(RUXCharset, 1);
         EXPECT_EQ(Sprache.Menu.Schliessen, QStringLiteral("Exit"));
         EXPECT_EQ(Sprache.Menu.Optionen, QStringLiteral("Optionen")) << "a key the file lacks takes its default";
     }},
    {"LettersKeepTheCharacterSet", QByteArray("[Zeichensatz]\r\nRUXCharset=abc\r\n"), "Sprache_0.ini",
     [](const ruxtest::TempFolder&) {
         // A value that is no number leaves the old one in place. The next case does the same with
         // 256, one more than uint8_t can hold, which must not wrap round to 0.
         EXPECT_EQ(RUXCharset, 128);
         EXPECT_EQ(Sprache.Hinweis.HW_Achtung, QStringLiteral("Achtung!")) << "the texts load all the same";
     }},
    {"NumberAbove255KeepsTheCharacterSet", QByteArray("[Zeichensatz]\r\nRUXCharset=256\r\n"), "Sprache_0.ini",
     [](const ruxtest::TempFolder&) { EXPECT_EQ(RUXCharset, 128); }},
    {"EmptyValueGivesAnEmptyText", kNurZeichensatz + "[Titelleiste]\r\nLinie=\r\n", "Sprache_0.ini",
     [](const ruxtest::TempFolder&) { EXPECT_EQ(Sprache.Titelleiste.Linie, QString()); }},
    {"DefaultLosesOnlyItsTrailingBlanks", kNurZeichensatz, "Sprache_0.ini",
     [](const ruxtest::TempFolder&) {
         EXPECT_EQ(Sprache.Hinweis.HW_DB_Linie, QStringLiteral("Linie:"));
         // The leading blank stays, since this text is meant to follow other words.
         EXPECT_EQ(Sprache.Hinweis.HW_DB_uebernehmen, QStringLiteral(" uebernommen werden?"));
         EXPECT_EQ(Sprache.Drucken.DR_SpaltenKopf, QStringLiteral(" Nr  Rng  L   X-Pos   Y-Pos    Abst Wnk"));
         EXPECT_EQ(Sprache.Netzwerk.optShutDown3, QStringLiteral("Log off"));
     }},
    {"LongValueIsCutTo254", kNurZeichensatz + "[Menu]\r\nSchliessen=" + QByteArray(300, 'x') + "\r\n", "Sprache_0.ini",
     [](const ruxtest::TempFolder&) { EXPECT_EQ(Sprache.Menu.Schliessen, QString(254, QLatin1Char('x'))); }},
    {"ForcedBlanksWhateverTheFileHolds",
     kNurZeichensatz + "[frmSchuetzenEingabe]\r\nTaste34_Space=A\r\nfraPreisNumLock=B\r\n[MultiEditor]\r\nTaste43_Space=\r\n"
                       "[ProgrammAuswahl]\r\nTaste34_Space=\"xy\"\r\n",
     "Sprache_0.ini",
     [](const ruxtest::TempFolder&) {
         // The file gives these four keys A, B, an empty value and a quoted xy, and each of them
         // still ends up as one blank.
         EXPECT_EQ(Sprache.frmSchuetzenEingabe.Taste34_Space, QStringLiteral(" "));
         EXPECT_EQ(Sprache.frmSchuetzenEingabe.fraPreisNumLock, QStringLiteral(" "));
         EXPECT_EQ(Sprache.MultiEditor.Taste43_Space, QStringLiteral(" "));
         EXPECT_EQ(Sprache.ProgrammAuswahl.Taste34_Space, QStringLiteral(" "));
     }},
    {"BlanksAndQuotesAroundAValueGo", kNurZeichensatz + "[Menu]\r\nSchliessen =  \"  Exit  \"  \r\nOptionen= Opt  \r\n", "Sprache_0.ini",
     [](const ruxtest::TempFolder&) {
         // Blanks around the name and the value are removed first, then the pair of quotes, so the
         // two blanks on each side inside the quotes survive. The unquoted value in the next check
         // loses its own.
         EXPECT_EQ(Sprache.Menu.Schliessen, QStringLiteral("  Exit  "));
         EXPECT_EQ(Sprache.Menu.Optionen, QStringLiteral("Opt"));
     }},
    {"NamesMatchWithoutRegardToCase", QByteArray("[ZEICHENSATZ]\r\nruxcharset=204\r\n[menu]\r\nSCHLIESSEN=Exit\r\n"), "Sprache_0.ini",
     [](const ruxtest::TempFolder&) {
         EXPECT_EQ(RUXCharset, 204);
         EXPECT_EQ(Sprache.Menu.Schliessen, QStringLiteral("Exit"));
     }},
    {"FileNameFoundWithoutRegardToCase", kNurZeichensatz + "[Menu]\r\nSchliessen=Exit\r\n", "SPRACHE_0.INI",
     [](const ruxtest::TempFolder& tmp) {
         EXPECT_EQ(Sprache.Menu.Schliessen, QStringLiteral("Exit"));
         EXPECT_TRUE(tmp.exists(QStringLiteral("SPRACHE_0.INI")));
         EXPECT_FALSE(tmp.exists(QStringLiteral("Sprache_0.ini"))) << "the length check leaves no file behind";
     }},
};

class SpracheLadenRandfall : public SpracheLadenTest, public ::testing::WithParamInterface<Randfall> {};

TEST_P(SpracheLadenRandfall, FromAPreviousLanguage)
{
    const Randfall& f = GetParam();
    // Has to come before the load: only a text with a known old value can show whether the load
    // kept it or replaced it.
    AlteSprache();
    if (f.datei)
        tmp.write(QString::fromLatin1(f.dateiname), *f.datei);
    Laden();
    // The rule shared by all cases: without a file, or with an empty one, no text changes; with
    // any other content at least one does. The case's own checks follow.
    if (!f.datei || f.datei->isEmpty())
        EXPECT_TRUE(AllesAlt()) << "the previous language stays";
    else
        EXPECT_FALSE(AllesAlt());
    f.pruefen(tmp);
}

INSTANTIATE_TEST_SUITE_P(Sprache, SpracheLadenRandfall, ::testing::ValuesIn(kRandfaelle),
                         [](const ::testing::TestParamInfo<Randfall>& i) { return std::string(i.param.name); });

TEST_F(SpracheLadenTest, RussianFileIsDecodedInItsCodePage)
{
    tmp.write(QStringLiteral("Sprache_3.ini"), Fixture("Sprache_3.ini"));
    LinienEinstellungen.SprachNr = 3;
    Laden(QStringLiteral("Sprache_3.ini"));
    EXPECT_EQ(RUXCharset, 204);
    EXPECT_EQ(Sprache.Menu.Form_Caption, QString::fromUtf8("Меню"));
    EXPECT_EQ(Sprache.Menu.Schliessen, QString::fromUtf8("Вернуться в Windows"));
    EXPECT_EQ(Sprache.Hinweis.HW_Achtung, QString::fromUtf8("Внимание!"));
    // The two trailing blanks stay because they come from the file; the same key loses them when
    // its default is used.
    EXPECT_EQ(Sprache.Hinweis.HW_DB_Linie, QString::fromUtf8("Линия:  "));
    EXPECT_EQ(Sprache.Titelleiste.Linie, QString::fromUtf8("Линия"));
    EXPECT_EQ(Sprache.Menu.Optionen, QStringLiteral("Optionen"));
}

TEST_F(SpracheLadenTest, JapaneseFileIsDecodedInItsCodePage)
{
    tmp.write(QStringLiteral("Sprache_2.ini"), Fixture("Sprache_2.ini"));
    LinienEinstellungen.SprachNr = 2;
    Laden(QStringLiteral("Sprache_2.ini"));
    // SetUp already set 128, so the code page and the texts below are what show that this file was
    // loaded.
    EXPECT_EQ(RUXCharset, 128);
    EXPECT_EQ(platform::CodePage(), QStringLiteral("CP932"));
    EXPECT_EQ(Sprache.Menu.Form_Caption, QString::fromUtf8("メニュー"));
    // Second bytes that read as '\' and '[' in ASCII stay parts of their characters.
    EXPECT_EQ(Sprache.Menu.Schliessen, QString::fromUtf8("表示を終了"));
    // In CP932 the second byte of this character is 0x5C and that of the next is 0x5B. Code that
    // looked for '\' or '[' byte by byte would split them.
    EXPECT_EQ(Sprache.MultiEditor.Taste0_A, QString::fromUtf8("ソ"));
    EXPECT_EQ(Sprache.MultiEditor.Taste1_B, QString::fromUtf8("ゼ"));
    EXPECT_EQ(Sprache.Hinweis.HW_Achtung, QString::fromUtf8("注意！"));
    EXPECT_EQ(Sprache.Titelleiste.Linie, QString::fromUtf8("レーン"));
}

TEST_F(SpracheLadenTest, ChangingLanguageReplacesEveryTextAndTheCharacterSet)
{
    tmp.write(QStringLiteral("Sprache_3.ini"), Fixture("Sprache_3.ini"));
    tmp.write(QStringLiteral("Sprache_1.ini"), Fixture("Sprache_1.ini"));
    Laden(QStringLiteral("Sprache_3.ini"));
    // Stops here if the first load did not take effect, since the checks after the second one
    // would then not show a change.
    ASSERT_EQ(RUXCharset, 204);
    // The lane's files follow the language's character set.
    EXPECT_EQ(platform::CodePage(), QStringLiteral("windows-1251"));
    Laden(QStringLiteral("Sprache_1.ini"));
    EXPECT_EQ(RUXCharset, 1);
    EXPECT_EQ(platform::CodePage(), QStringLiteral("windows-1252"));
    EXPECT_EQ(Sprache.Menu.Schliessen, QStringLiteral("Back to Windows"));
    EXPECT_EQ(Sprache.Hinweis.HW_DB_Linie, QStringLiteral("Linie:")) << "the key the new file lacks takes its default";
    // A language whose file is missing keeps the one loaded before.
    LinienEinstellungen.SprachNr = 5;
    // Takes no argument, so the language number has to be set before this call. No file for number
    // 5 was written to the folder.
    QString pfad = SprachDateiName();
    Sprache_Laden(pfad);
    EXPECT_EQ(RUXCharset, 1);
    EXPECT_EQ(Sprache.Menu.Schliessen, QStringLiteral("Back to Windows"));
}

TEST_F(SpracheLadenTest, DemoLanguageFileIsTheSampleWrittenFromTheTable)
{
    QFile demo(QStringLiteral(RUX_SOURCE_DIR "/demo/Sprache_0.ini"));
    ASSERT_TRUE(demo.open(QIODevice::ReadOnly));
    const QByteArray inhalt = demo.readAll();
    // Compared byte for byte, so the order of the keys and the line ends count too. Whoever
    // changes a key or a default in the table has to write the demo file again from
    // SprachDateiMuster.
    EXPECT_EQ(inhalt, SprachDateiMuster());

    // Loaded, it gives every default exactly, the blanks at either end included.
    tmp.write(QStringLiteral("Sprache_0.ini"), inhalt);
    Laden();
    EXPECT_EQ(RUXCharset, 1);
    const QList<Erwartet> erwartet = ErwarteteSchluessel();
    const auto tabelle = SprachSchluesselTabelle();
    ASSERT_EQ(tabelle.size(), size_t(erwartet.size()));
    // Compared with the default as written, without cutting trailing blanks as the
    // character-set-only test does. Blanks around a bare value are lost on loading, so the sample
    // has to keep such texts in quotes.
    for (qsizetype i = 1; i < erwartet.size(); ++i)
        EXPECT_EQ(tabelle[size_t(i)].Text(Sprache), erwartet[i].Vorgabe) << erwartet[i].Schluessel.toStdString();
}

} // namespace
