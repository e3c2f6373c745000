/*
 * Feeds profile text to ProfileFile as exact bytes and checks what it finds in them and what it
 * writes back. The reading tests share one fixture full of odd lines and compare strings, integers
 * and lists of names. The writing tests apply an edit, compare the bytes in memory, then save and
 * compare the file on the disk, so a change to any untouched byte shows up. The last tests cover
 * failed loads and saves, random bytes and very long lines. Nearly every test works in its own
 * temporary folder; the code page is shared by the whole process.
 */
#include "platform/CodePage.h"
#include "platform/Profile.h"
#include "support/TempFolder.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <limits>
#include <random>

using rux::platform::ProfileFile;

namespace {

// Byte literal that may hold NULs.
template <size_t N>
QByteArray bytesOf(const char (&s)[N])
{
    // N counts the literal's closing NUL, so a literal of three bytes has N = 4 and gives 3.
    // Passing the length keeps a NUL in the middle, where a plain const char* conversion would
    // stop.
    return QByteArray(s, qsizetype(N - 1));
}

// Goes through a real file because load takes a path. The check is an EXPECT, since gtest's ASSERT
// macros need a function returning void; after a failed load the caller still gets the object.
ProfileFile fromBytes(const ruxtest::TempFolder& tmp, const QByteArray& bytes)
{
    tmp.write("test.ini", bytes);
    ProfileFile p;
    EXPECT_TRUE(p.load(tmp.file("test.ini")));
    return p;
}

// Shared by the string and the integer test, and the order of its lines matters: Bezeichnung must
// stay the first key, Dup must come before dup, and the second [LINIEX] must follow the first. The
// name Fehlt must not appear, because both tests use it as the missing key and section.
const QByteArray kReadFile =
    "; Kopf=1\r\n"
    "[LinieX]\r\n"
    "  Bezeichnung  =  Linie 7  \r\n"
    "; Kommentar=3\r\n"
    "AutoZoom=1\r\n"
    "Neg=-5\r\n"
    "Plus=+7\r\n"
    "Blanks= \t 12\r\n"
    "Komma=12,5\r\n"
    "Text=abc\r\n"
    "Leer=\r\n"
    "Big=99999999999999999999999\r\n"
    "BigNeg=-99999999999999999999999\r\n"
    "Max=9223372036854775807\r\n"
    "Min=-9223372036854775808\r\n"
    "Quoted=\"  hallo  \"\r\n"
    "QuotedInt=\"42\"\r\n"
    "Half=\"x\r\n"
    "a line without equals\r\n"
    "Dup=first\r\n"
    "dup=second\r\n"
    "SignOnly=-\r\n"
    "\r\n"
    "[ drucker ]\r\n"
    "DruckEin=1\r\n"
    "[LINIEX]\r\n"
    "Later=9\r\n"
    "Dup=third\r\n";

} // namespace

TEST(PlatformProfile, ReadsStringsWithWindowsRules)
{
    ruxtest::TempFolder tmp;
    const ProfileFile p = fromBytes(tmp, kReadFile);
    struct Case { const char* section; const char* key; const char* def; const char* expected; };
    // Sections and keys are matched without regard to case or to blanks around the name. An empty
    // value still counts as present, so Leer gives "" and not "d". Quotes go only as a pair: Half
    // keeps its single one.
    const Case cases[] = {
        {"LinieX", "Bezeichnung", "", "Linie 7"},
        {"linieX", "BEZEICHNUNG", "", "Linie 7"},
        {" LinieX ", " autozoom ", "", "1"},
        {"LinieX", "Leer", "d", ""},
        {"LinieX", "Quoted", "", "  hallo  "},
        {"LinieX", "Half", "", "\"x"},
        {"LinieX", "Dup", "", "first"},          // the first of repeated keys
        {"LinieX", "Later", "def", "def"},       // a repeated section is not searched
        {"LinieX", "Fehlt", "  def  ", "  def"}, // a default loses only its trailing blanks
        {"LinieX", "; Kommentar", "none", "none"},
        {"LinieX", "a line without equals", "none", "none"},
        {"Drucker", "DruckEin", "", "1"},
        {"Fehlt", "DruckEin", "x", "x"},
        {"", "Kopf", "x", "x"},                  // keys before the first section belong to none
    };
    for (const Case& c : cases)
        EXPECT_EQ(p.getString(c.section, c.key, c.def), QString::fromUtf8(c.expected))
            << c.section << "/" << c.key;
    // raw keeps the quotes that getString takes off, and its empty optional tells a missing key
    // from an empty value.
    EXPECT_EQ(p.raw("LinieX", "Quoted"), std::optional<QString>(QStringLiteral("\"  hallo  \"")));
    EXPECT_FALSE(p.raw("LinieX", "Fehlt").has_value());
    EXPECT_TRUE(p.hasKey("LINIEX", "leer"));
    EXPECT_FALSE(p.hasKey("LinieX", "Later"));
    EXPECT_TRUE(p.hasSection("DRUCKER"));
    // The second [LINIEX] adds no entry, the spelling is that of the first header, and the blanks
    // inside [ drucker ] are gone.
    EXPECT_EQ(p.sections(), QStringList({"LinieX", "drucker"}));
    EXPECT_EQ(p.keys("linieX").first(), QStringLiteral("Bezeichnung"));
    const QStringList keys = p.keys("linieX");
    // Counting without regard to case would give 2 if both Dup and dup were listed.
    EXPECT_EQ(std::count_if(keys.begin(), keys.end(),
                            [](const QString& k) { return k.compare("dup", Qt::CaseInsensitive) == 0; }),
              1);
}

TEST(PlatformProfile, FileWithACodePageOfItsOwn)
{
    ruxtest::TempFolder tmp;
    // "Линия" in windows-1251; the station code page stays windows-1252.
    ProfileFile p = fromBytes(tmp, "[Titelleiste]\r\nLinie=\xcb\xe8\xed\xe8\xff\r\n");
    // These five bytes stand for the same characters in windows-1252 and Latin-1, so fromLatin1
    // gives the text expected before the file has its own code page.
    EXPECT_EQ(p.getString("Titelleiste", "Linie"), QString::fromLatin1("\xcb\xe8\xed\xe8\xff"));
    // No reload follows: the same loaded bytes must now decode differently, so the object has to
    // keep the bytes and not just text decoded at load time.
    p.setCodePage(QStringLiteral("windows-1251"));
    EXPECT_EQ(p.getString("titelleiste", "LINIE"), QString::fromUtf8("Линия"));
    p.set("Titelleiste", "Wort", QString::fromUtf8("Да"));
    EXPECT_TRUE(p.bytes().endsWith("Wort=\xc4\xe0\r\n"));
    EXPECT_EQ(rux::platform::CodePage(), QStringLiteral("windows-1252"));
}

// The default 4711 is returned only when the key is missing. A value that is there but does not
// start with a number gives 0: "Linie 7" is 0, although it contains a digit. Reading stops at the
// first character that does not fit, so "12,5" is 12, and numbers beyond 64 bits stop at the
// nearest limit.
TEST(PlatformProfile, ReadsTheLeadingInteger)
{
    ruxtest::TempFolder tmp;
    const ProfileFile p = fromBytes(tmp, kReadFile);
    constexpr int64_t kMax = std::numeric_limits<int64_t>::max();
    constexpr int64_t kMin = std::numeric_limits<int64_t>::min();
    struct Case { const char* key; int64_t expected; };
    const Case cases[] = {
        {"AutoZoom", 1}, {"Neg", -5}, {"Plus", 7}, {"Blanks", 12}, {"Komma", 12},
        {"Text", 0}, {"Leer", 0}, {"SignOnly", 0}, {"Bezeichnung", 0},
        {"Big", kMax}, {"BigNeg", kMin}, {"Max", kMax}, {"Min", kMin},
        {"QuotedInt", 42}, {"Fehlt", 4711},
    };
    for (const Case& c : cases)
        EXPECT_EQ(p.getInt("LinieX", c.key, 4711), c.expected) << c.key;
    EXPECT_EQ(p.getInt("Fehlt", "AutoZoom", -3), -3);
}

// The mark sits before the bracket, so a parser that did not skip it would miss the first header.
// It must also survive the edit, as the second check shows.
TEST(PlatformProfile, ByteOrderMarkBeforeTheFirstSection)
{
    ruxtest::TempFolder tmp;
    const QByteArray data = "\xEF\xBB\xBF[LinieX]\r\nAutoZoom=1\r\n";
    ProfileFile p = fromBytes(tmp, data);
    EXPECT_EQ(p.getInt("LinieX", "AutoZoom", 0), 1);
    p.set("LinieX", "AutoZoom", "2");
    EXPECT_EQ(p.bytes(), QByteArray("\xEF\xBB\xBF[LinieX]\r\nAutoZoom=2\r\n"));
}

// The limit belongs to getString and covers its default too: 300 characters come back as 254
// either way, while raw still hands out all 300.
TEST(PlatformProfile, CutsTextsAt254Characters)
{
    ruxtest::TempFolder tmp;
    const QByteArray longValue(300, 'n');
    const ProfileFile p = fromBytes(tmp, "[LinieX]\r\nNetzwerkPfad=" + longValue + "\r\n");
    EXPECT_EQ(p.getString("LinieX", "NetzwerkPfad"), QString(254, QLatin1Char('n')));
    EXPECT_EQ(p.raw("LinieX", "NetzwerkPfad")->size(), 300);
    EXPECT_EQ(p.getString("LinieX", "Fehlt", QString(300, QLatin1Char('d'))).size(), 254);
}

TEST(PlatformProfile, WritesOnlyWhatChanges)
{
    using Edit = std::function<void(ProfileFile&)>;
    // Each case runs edit on a file holding before and expects exactly after; an empty before
    // means that no file exists.
    struct Case { const char* name; QByteArray before; Edit edit; QByteArray after; };
    const QByteArray station =
        "; Station 3\r\n"
        "[LinieX]\r\n"
        "autozoom = 1\r\n"
        "; Kommentar\r\n"
        "Unbekannt=x y\r\n"
        "\r\n"
        "[Drucker]\r\n"
        "DruckEin=0\r\n";
    // An added line takes the file's own line end: "[A]\nx=1" gets "\ny=2" and still has no final
    // line end. In a value each CR and each LF becomes one blank, so "a\r\n[B]" turns into "a
    // [B]" with two. The byte 0x81 and the NUL in roh would be at risk if the whole file were
    // decoded and encoded again.
    const Case cases[] = {
        {"replace keeps spelling and blanks", station,
         [](ProfileFile& p) { p.set("LinieX", "AutoZoom", "5"); },
         "; Station 3\r\n[LinieX]\r\nautozoom = 5\r\n; Kommentar\r\nUnbekannt=x y\r\n\r\n[Drucker]\r\nDruckEin=0\r\n"},
        {"missing key after the last key, before blank lines", station,
         [](ProfileFile& p) { p.set("liniex", "Neu", "7"); },
         "; Station 3\r\n[LinieX]\r\nautozoom = 1\r\n; Kommentar\r\nUnbekannt=x y\r\nNeu=7\r\n\r\n[Drucker]\r\nDruckEin=0\r\n"},
        {"missing key in the last section", station,
         [](ProfileFile& p) { p.set("DRUCKER", "DruckArt", "2"); },
         "; Station 3\r\n[LinieX]\r\nautozoom = 1\r\n; Kommentar\r\nUnbekannt=x y\r\n\r\n[Drucker]\r\nDruckEin=0\r\nDruckArt=2\r\n"},
        {"missing section at the end", station,
         [](ProfileFile& p) { p.set("Neu", "A", "1"); },
         station + "[Neu]\r\nA=1\r\n"},
        {"many keys in one pass", station,
         [](ProfileFile& p) {
             // The new key goes into the first section after the second one was edited, so
             // positions noted before an insertion must not be used afterwards.
             p.set("LinieX", "AutoZoom", "0");
             p.set("Drucker", "DruckEin", "1");
             p.set("LinieX", "Neu", "");
         },
         "; Station 3\r\n[LinieX]\r\nautozoom = 0\r\n; Kommentar\r\nUnbekannt=x y\r\nNeu=\r\n\r\n[Drucker]\r\nDruckEin=1\r\n"},
        {"line feeds kept, no final line end kept", "[A]\nx=1",
         [](ProfileFile& p) { p.set("A", "y", "2"); }, "[A]\nx=1\ny=2"},
        {"section without keys", "[A]\r\n\r\n[B]\r\n",
         [](ProfileFile& p) { p.set("A", "k", "1"); }, "[A]\r\nk=1\r\n\r\n[B]\r\n"},
        {"new file", "",
         [](ProfileFile& p) {
             p.set("LinieX", "Bezeichnung", "Linie 7");
             p.set("LinieX", "Liniennummer", "5");
             p.set("Drucker", "DruckEin", "0");
         },
         "[LinieX]\r\nBezeichnung=Linie 7\r\nLiniennummer=5\r\n[Drucker]\r\nDruckEin=0\r\n"},
        {"first of repeated sections and keys", "[A]\r\nk=1\r\nK=2\r\n[a]\r\nk=3\r\n",
         [](ProfileFile& p) { p.set("A", "K", "9"); }, "[A]\r\nk=9\r\nK=2\r\n[a]\r\nk=3\r\n"},
        {"line breaks in a value cannot add keys", "[A]\r\n",
         [](ProfileFile& p) { p.set("A", "k", "a\r\n[B]\nz=1"); }, "[A]\r\nk=a  [B] z=1\r\n"},
        {"remove", station,
         [](ProfileFile& p) { p.remove("LINIEX", "unbekannt"); },
         "; Station 3\r\n[LinieX]\r\nautozoom = 1\r\n; Kommentar\r\n\r\n[Drucker]\r\nDruckEin=0\r\n"},
        {"other bytes untouched, new text in the code page", bytesOf("[A]\r\nroh=\x81\xff\x00z\r\nn=1\r\n"),
         [](ProfileFile& p) { p.set("A", "n", QString::fromUtf8("M\u00fcller")); },
         bytesOf("[A]\r\nroh=\x81\xff\x00z\r\nn=M\xfcller\r\n")},
    };
    // The last case needs this, as it expects ü to be written as the single byte 0xFC.
    rux::platform::SetCodePage("windows-1252");
    for (const Case& c : cases) {
        // A new folder for each case, so that the "new file" case does not find the t.ini of the
        // case before it.
        ruxtest::TempFolder tmp;
        ProfileFile p;
        if (!c.before.isEmpty()) {
            tmp.write("t.ini", c.before);
            ASSERT_TRUE(p.load(tmp.file("t.ini"))) << c.name;
        } else {
            // A failed load still keeps the path: the save below creates t.ini from it.
            EXPECT_FALSE(p.load(tmp.file("t.ini"))) << c.name;
        }
        c.edit(p);
        EXPECT_EQ(p.bytes(), c.after) << c.name;
        ASSERT_TRUE(p.save()) << c.name;
        EXPECT_EQ(tmp.read("t.ini"), c.after) << c.name;
    }
}

TEST(PlatformProfile, WrittenValuesReadBack)
{
    ruxtest::TempFolder tmp;
    ProfileFile p(tmp.file("rux.ini"));
    p.set("LinieX", "Bezeichnung", "Linie 7");
    p.set("LinieX", "XOffset", "-12,5");
    ASSERT_TRUE(p.save());
    ProfileFile q(tmp.file("rux.ini"));
    EXPECT_EQ(q.getString("linieX", "bezeichnung"), QStringLiteral("Linie 7"));
    // "-12,5" gives -12, since the digits are read up to the comma and nothing is rounded down to
    // -13.
    EXPECT_EQ(q.getInt("LinieX", "XOffset", 0), -12);
}

TEST(PlatformProfile, OneCallForms)
{
    ruxtest::TempFolder tmp;
    const QString file = tmp.file("neu.ini");
    EXPECT_EQ(rux::platform::GetProfileInt(file, "A", "k", 3), 3);
    ASSERT_TRUE(rux::platform::WriteProfileString(file, "A", "k", "12"));
    // Other case in both names must find the entry written just before; the file keeps the first
    // spelling and does not gain a second section or key.
    ASSERT_TRUE(rux::platform::WriteProfileString(file, "a", "K", "13"));
    EXPECT_EQ(tmp.read("neu.ini"), QByteArray("[A]\r\nk=13\r\n"));
    EXPECT_EQ(rux::platform::GetProfileInt(file, "A", "k", 3), 13);
    EXPECT_EQ(rux::platform::GetProfileString(file, "A", "k"), QStringLiteral("13"));

    // A path that exists but cannot be read as a file is not replaced.
    QDir(tmp.path()).mkdir("ordner.ini");
    EXPECT_FALSE(rux::platform::WriteProfileString(tmp.file("ordner.ini"), "A", "k", "1"));
    EXPECT_TRUE(QFileInfo(tmp.file("ordner.ini")).isDir());
}

// After a failed load the object stays usable: reads give their defaults and set works in memory.
// Only save fails, and it must not create the missing folder.
TEST(PlatformProfile, MissingFolderFailsCleanly)
{
    ruxtest::TempFolder tmp;
    const QString path = tmp.file("fehlt/rux.ini");
    ProfileFile p;
    EXPECT_FALSE(p.load(path));
    EXPECT_EQ(p.getString("LinieX", "Bezeichnung", "d"), QStringLiteral("d"));
    EXPECT_EQ(p.getInt("LinieX", "AutoZoom", 7), 7);
    p.set("LinieX", "AutoZoom", "1");
    EXPECT_FALSE(p.save());
    EXPECT_FALSE(QFileInfo::exists(tmp.file("fehlt")));
    EXPECT_FALSE(rux::platform::WriteProfileString(path, "LinieX", "AutoZoom", "1"));
    // Hidden entries are listed as well, so a leftover temporary file whose name starts with a dot
    // would be counted.
    EXPECT_EQ(QDir(tmp.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden).size(), 0);
}

TEST(PlatformProfile, SaveLeavesNoOtherFiles)
{
    ruxtest::TempFolder tmp;
    tmp.write("rux.ini", "[LinieX]\r\nAutoZoom=1\r\n");
    ProfileFile p(tmp.file("rux.ini"));
    p.set("LinieX", "AutoZoom", "2");
    ASSERT_TRUE(p.save());
    EXPECT_EQ(QDir(tmp.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
              QStringList({"rux.ini"}));
    EXPECT_EQ(tmp.read("rux.ini"), QByteArray("[LinieX]\r\nAutoZoom=2\r\n"));
}

TEST(PlatformProfile, SurvivesRandomAndBinaryInput)
{
    // The fixed seed gives the same bytes in every run, so a failing round can be repeated.
    std::mt19937 gen(20240611);
    for (int round = 0; round < 20; ++round) {
        ruxtest::TempFolder tmp;
        // Sizes run from 4096 to 4096 + 19 * 997 = 23039 bytes.
        QByteArray data(4096 + round * 997, Qt::Uninitialized);
        for (char& c : data) {
            // Plenty of the bytes that give a line structure, and NULs.
            const unsigned r = gen() % 32;
            c = r == 0 ? '\n' : r == 1 ? '=' : r == 2 ? '[' : r == 3 ? ']' : r == 4 ? '\0' : char(gen());
        }
        tmp.write("rux.ini", data);
        ProfileFile p;
        ASSERT_TRUE(p.load(tmp.file("rux.ini")));
        // Nothing has been set yet, so the output must equal the input, however broken its lines
        // are.
        EXPECT_EQ(p.bytes(), data) << "round " << round;
        for (const QString& s : p.sections()) {
            for (const QString& k : p.keys(s)) {
                (void)p.getString(s, k);
                (void)p.getInt(s, k, 0);
            }
        }
        EXPECT_EQ(p.getInt("LinieX", "sicher-nicht-da", 5), 5);
        p.set("LinieX", "AutoZoom", "3");
        EXPECT_EQ(p.getInt("LinieX", "AutoZoom", 0), 3);
        ASSERT_TRUE(p.save());
        // Reads the saved file afresh: the new entry must also be found by a parser that starts
        // from the bytes on the disk.
        ProfileFile back(tmp.file("rux.ini"));
        EXPECT_EQ(back.getInt("LinieX", "AutoZoom", 0), 3);
    }
}

TEST(PlatformProfile, SurvivesATenMegabyteLine)
{
    ruxtest::TempFolder tmp;
    const QByteArray huge(10 * 1024 * 1024, 'x');
    // The second long run has neither an equals sign nor a line end, so the file closes with a
    // huge line that is no entry.
    const QByteArray data = "[LinieX]\r\nBezeichnung=" + huge + "\r\nAutoZoom=3\r\n" + huge;
    tmp.write("rux.ini", data);
    ProfileFile p(tmp.file("rux.ini"));
    EXPECT_EQ(p.getString("LinieX", "Bezeichnung").size(), 254);
    EXPECT_EQ(p.getInt("LinieX", "AutoZoom", 0), 3);
    p.set("LinieX", "AutoZoom", "4");
    const QByteArray out = p.bytes();
    // Replacing "3" by "4" keeps the length, so any difference in size means that one of the long
    // lines was cut or changed.
    EXPECT_EQ(out.size(), data.size());
    EXPECT_TRUE(out.endsWith(huge));
}
