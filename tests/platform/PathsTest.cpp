/*
 * Checks how names and paths are turned into local files: joining a bare name to a folder, finding
 * and listing without regard to case, and translating Windows paths through the [Pfade] section of
 * platform.ini. The tests run against real temporary folders, since links, spelling and file size
 * only show on disk. The program folder is state of the whole process; tests that need a
 * platform.ini write one and then hold their folder in a ProgramFolderPin. The last test stands
 * apart and checks the draining of Qt's event queue.
 */
#include "platform/Paths.h"
#include "support/TempFolder.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

namespace p = rux::platform;

namespace {

// Gives the test its own program folder and forgets it afterwards.
class ProgramFolderPin {
public:
    explicit ProgramFolderPin(const QString& folder) { p::SetProgramFolder(folder); }
    // The empty string means "no folder set", it does not bring back an earlier one, so pins
    // cannot be nested.
    ~ProgramFolderPin() { p::SetProgramFolder(QString()); }
};

} // namespace

TEST(PlatformPaths, SafeJoinAcceptsOnlyBareNames)
{
    ruxtest::TempFolder tmp;
    struct Case { QString name; bool accepted; };
    // Only "." and ".." as whole names are refused, so "..a" passes. Backslash and colon are legal
    // in Linux names but separate paths or drives on Windows. The NUL is added as a QChar because
    // a literal would end there; 0x7f and 0x85 are control characters outside the range below
    // 0x20; 300 characters exceed the 255 bytes that common Linux file systems allow.
    const Case cases[] = {
        {"a.txt", true}, {"Linie 7.ini", true}, {"..a", true}, {QString::fromUtf8("M\u00fcller.txt"), true},
        {"", false}, {".", false}, {"..", false}, {"../x", false}, {"a/b", false}, {"a\\b", false},
        {"..\\x", false}, {"C:x", false}, {"C:\\x", false}, {"/abs", false}, {"\\\\srv\\x", false},
        {QString("a") + QChar(0) + "b", false}, {"a\nb", false}, {"a\tb", false}, {"a\x7f", false},
        {QString("a") + QChar(0x85), false}, {QString(300, 'a'), false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(p::IsBareFileName(c.name), c.accepted) << c.name.toStdString();
        // A refusal is told by an empty string, so a caller has to test for it before opening
        // anything.
        const QString joined = p::SafeJoin(tmp.path(), c.name);
        if (c.accepted)
            EXPECT_EQ(joined, tmp.path() + "/" + c.name) << c.name.toStdString();
        else
            EXPECT_TRUE(joined.isEmpty()) << c.name.toStdString();
    }
}

// A bare name is not enough when its entry is a symbolic link: it names another file,
// possibly outside the folder. Such names are refused like "../".
TEST(PlatformPaths, SafeJoinRefusesSymbolicLinks)
{
    ruxtest::TempFolder tmp;
    ruxtest::TempFolder aussen;
    aussen.write("x.DEF", "fremd");
    tmp.write("rux.ini", "[LinieX]\r\n");
    tmp.write("echt.DEF", "echt");
    QDir(tmp.path()).mkdir("ordner");
    struct Case { const char* name; QString ziel; };
    const Case cases[] = {
        {"planted.DEF", aussen.file("x.DEF")},          // a file elsewhere
        {"0_HS_LINK.DEF", tmp.file("rux.ini")},         // another file of the same folder
        {"weg.DEF", aussen.file("fehlt.DEF")},          // dangling: a write would create it elsewhere
        {"hoch.DEF", tmp.path() + "/../y.DEF"},
    };
    for (const Case& c : cases) {
        // QFile::link takes the target first and the link's name second. The target need not
        // exist, which makes the dangling cases possible.
        ASSERT_TRUE(QFile::link(c.ziel, tmp.file(c.name))) << c.name;
        EXPECT_TRUE(p::SafeJoin(tmp.path(), c.name).isEmpty()) << c.name;
        // Spelled in another case, the name never leads through the link either.
        const QString anders = p::SafeJoin(tmp.path(), QString::fromLatin1(c.name).toLower());
        // Two answers are right here: refusal, if the lookup finds "planted.DEF" for
        // "planted.def", or a path to the lower-case name, which is a new entry and no link.
        EXPECT_TRUE(anders.isEmpty() || !QFileInfo(anders).isSymLink()) << c.name;
    }
    // Plain files and names not yet present are still joined.
    EXPECT_EQ(p::SafeJoin(tmp.path(), "echt.DEF"), tmp.file("echt.DEF"));
    EXPECT_EQ(p::SafeJoin(tmp.path(), "neu.DEF"), tmp.file("neu.DEF"));
}

TEST(PlatformPaths, FindsFilesWithoutRegardToCase)
{
    ruxtest::TempFolder tmp;
    tmp.write("Deutsch.INI", "x");
    QDir(tmp.path()).mkdir("Sprache");
    tmp.write("Sprache/English.ini", "y");
    EXPECT_EQ(p::FindNoCase(tmp.path(), "deutsch.ini"), tmp.file("Deutsch.INI"));
    EXPECT_EQ(p::FindNoCase(tmp.path(), "Deutsch.INI"), tmp.file("Deutsch.INI"));
    // Folder parts of a relative path are matched without regard to case too, not just the last
    // name.
    EXPECT_EQ(p::FindNoCase(tmp.path(), "SPRACHE/ENGLISH.INI"), tmp.file("Sprache/English.ini"));
    // A name that is not found comes back joined as it was asked for, so the result can also serve
    // to create the file.
    EXPECT_EQ(p::FindNoCase(tmp.path(), "fehlt.ini"), tmp.file("fehlt.ini"));
    // SafeJoin uses the spelling found on disk as well, so an accepted name can come back in
    // another case.
    EXPECT_EQ(p::SafeJoin(tmp.path(), "DEUTSCH.ini"), tmp.file("Deutsch.INI"));
    // Two spellings of one name: the exact one wins.
    tmp.write("deutsch.ini", "z");
    EXPECT_EQ(p::FindNoCase(tmp.path(), "deutsch.ini"), tmp.file("deutsch.ini"));
}

TEST(PlatformPaths, ListsMatchingFilesWithoutRegardToCaseInNameOrder)
{
    ruxtest::TempFolder tmp;
    // The names tell the orders apart: without regard to case it is A, b, C, while a plain byte
    // order would give "0_HD_C", "0_HD_b", "0_hd_A". "0_HDX.DEF" lacks the second underscore and
    // must not match "0_HD_*".
    for (const char* n : {"0_HD_b.DEF", "0_hd_A.def", "0_HD_C.DEF", "0_HDX.DEF", "1_HD_A.DEF", "0_HD_a.txt"})
        tmp.write(n, "x");
    // Fits the pattern but is a folder, so it must be missing from the lists below.
    QDir(tmp.path()).mkdir("0_HD_ordner.DEF");
    EXPECT_EQ(p::ListNoCase(tmp.path(), "0_HD_*.DEF"), (QStringList{"0_hd_A.def", "0_HD_b.DEF", "0_HD_C.DEF"}));
    EXPECT_EQ(p::ListNoCase(tmp.path(), "?_hd_a.*"), (QStringList{"0_hd_A.def", "0_HD_a.txt", "1_HD_A.DEF"}));
    EXPECT_TRUE(p::ListNoCase(tmp.path(), "9_HD_*.DEF").isEmpty());
    EXPECT_TRUE(p::ListNoCase(tmp.path() + "/fehlt", "*").isEmpty());
    // An empty pattern matches nothing; it does not stand for "*".
    EXPECT_TRUE(p::ListNoCase(tmp.path(), "").isEmpty());
}

TEST(PlatformPaths, ProgramFolderAndPlatformSettings)
{
    ruxtest::TempFolder a;
    ruxtest::TempFolder b;
    a.write("platform.ini", "[Seriell]\r\nCOM1=/dev/pts/7\r\n");
    b.write("platform.ini", "[seriell]\r\ncom1 = /tmp/COM1\r\n");
    {
        ProgramFolderPin pin(a.path() + "/");
        // The slash added at the end above is dropped, so that joining a name does not double it.
        EXPECT_EQ(p::ProgramFolder(), a.path());
        EXPECT_EQ(p::InProgramFolder("rux.ini"), a.file("rux.ini"));
        EXPECT_EQ(p::PlatformSetting("Seriell", "COM1"), QStringLiteral("/dev/pts/7"));
        EXPECT_EQ(p::PlatformSetting("Seriell", "COM2", "frei"), QStringLiteral("frei"));
        p::SetProgramFolder(b.path());
        // Section, key and the blanks around "=" differ from the first file, and the value is
        // still found.
        EXPECT_EQ(p::PlatformSetting("Seriell", "COM1"), QStringLiteral("/tmp/COM1"));
        // Setting the folder again reads the file again, even when nothing else tells the change.
        b.write("platform.ini", "[Seriell]\r\nCOM1=/tmp/Anders\r\n");
        // The new text has 29 bytes like the one before, so the size gives no hint of the change;
        // the call itself must drop what was read. The next text has 27 bytes and is noticed
        // without a call.
        p::SetProgramFolder(b.path());
        EXPECT_EQ(p::PlatformSetting("Seriell", "COM1"), QStringLiteral("/tmp/Anders"));
        // A file that changed its size is read again without that.
        b.write("platform.ini", "[Seriell]\r\nCOM1=/tmp/kurz\r\n");
        EXPECT_EQ(p::PlatformSetting("Seriell", "COM1"), QStringLiteral("/tmp/kurz"));
        p::SetProgramFolder(b.path() + "/fehlt");
        EXPECT_EQ(p::PlatformSetting("Seriell", "COM1", "d"), QStringLiteral("d"));
    }
    // The pin is gone by now and no folder is set, so the environment variable decides, and
    // without it the current folder.
    qputenv("RUX_PROGRAM_FOLDER", a.path().toUtf8());
    EXPECT_EQ(p::ProgramFolder(), a.path());
    qunsetenv("RUX_PROGRAM_FOLDER");
    EXPECT_EQ(p::ProgramFolder(), QDir::currentPath());
}

TEST(PlatformPaths, MapsWindowsPathsThroughPlatformIni)
{
    ruxtest::TempFolder tmp;
    tmp.write("platform.ini",
              "[Pfade]\r\n"
              "N:\\ERG=/srv/erg\r\n"
              "n:\\erg\\Sub=/mnt/sub/\r\n"
              "\\\\SRV\\Daten=/mnt/daten\r\n"
              "M:\\=/media/m\r\n");
    ProgramFolderPin pin(tmp.path());
    struct Case { const char* in; const char* out; };
    // The longest prefix wins: "N:\ERG\SUB\a" goes to /mnt/sub, not to /srv/erg/SUB. A prefix ends
    // at a separator, so "N:\ERGEBNIS" is not taken for "N:\ERG" plus a rest and merely gets its
    // slashes turned. A separator at the end of a prefix or target is not doubled.
    const Case cases[] = {
        {"N:\\ERG", "/srv/erg"},
        {"n:\\erg\\x.txt", "/srv/erg/x.txt"},
        {"N:\\ERG\\", "/srv/erg/"},
        {"N:\\ERG\\SUB\\a", "/mnt/sub/a"},
        {"N:\\ERGEBNIS", "N:/ERGEBNIS"},
        {"\\\\srv\\daten\\f.dat", "/mnt/daten/f.dat"},
        {"M:\\x\\y", "/media/m/x/y"},
        {"C:\\", "C:/"},
        {"/home/lane/erg", "/home/lane/erg"},
        {"ERG\\x", "ERG/x"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(p::MapPath(QString::fromLatin1(c.in)), QString::fromLatin1(c.out)) << c.in;
}

TEST(PlatformPaths, ARelativeMappingLiesInTheProgramFolder)
{
    ruxtest::TempFolder tmp;
    tmp.write("platform.ini", "[Pfade]\r\nN:\\ERG=erg\r\n");
    ProgramFolderPin pin(tmp.path());
    // The target "erg" is resolved against the program folder, not the current one, and UnmapPath
    // has to resolve it the same way to find the prefix again.
    EXPECT_EQ(p::MapPath(QStringLiteral("N:\\ERG")), tmp.path() + QStringLiteral("/erg"));
    EXPECT_EQ(p::MapPath(QStringLiteral("N:\\ERG\\h1e1.dat")), tmp.path() + QStringLiteral("/erg/h1e1.dat"));
    EXPECT_EQ(p::UnmapPath(tmp.path() + QStringLiteral("/erg")), QStringLiteral("N:\\ERG"));
}

TEST(PlatformPaths, UnmapsLocalFoldersToTheirWindowsPrefixes)
{
    ruxtest::TempFolder tmp;
    tmp.write("platform.ini",
              "[Pfade]\r\n"
              "N:=/srv/erg\r\n"
              "n:\\erg\\Sub=/mnt/sub/\r\n"
              "\\\\SRV\\Daten=/mnt/daten\r\n"
              "C:\\=/media/c\r\n");
    ProgramFolderPin pin(tmp.path());
    // Prefixes keep the spelling and order of the file, as UnmapPath hands them out in that form.
    EXPECT_EQ(p::MappedPrefixes(), (QStringList{"N:", "n:\\erg\\Sub", "\\\\SRV\\Daten", "C:\\"}));
    struct Case { const char* in; const char* out; };
    // "N:" has no backslash and gets one before the rest, while "C:\" already ends in one:
    // /media/c/x becomes "C:\x". A path under no target comes back unchanged.
    const Case cases[] = {
        {"/srv/erg", "N:"},
        {"/srv/erg/", "N:"},
        {"/srv/erg/A/b", "N:\\A\\b"},
        {"/srv/ergebnis", "/srv/ergebnis"},
        {"/mnt/sub/x", "n:\\erg\\Sub\\x"},
        {"/mnt/daten/f", "\\\\SRV\\Daten\\f"},
        {"/media/c", "C:\\"},
        {"/media/c/x", "C:\\x"},
        {"/home/lane", "/home/lane"},
    };
    for (const Case& c : cases) {
        const QString windows = p::UnmapPath(QString::fromLatin1(c.in));
        EXPECT_EQ(windows, QString::fromLatin1(c.out)) << c.in;
        // Mapped again, the folder is the same.
        EXPECT_EQ(QDir::cleanPath(p::MapPath(windows)), QDir::cleanPath(QString::fromLatin1(c.in))) << c.in;
    }
}

TEST(PlatformPaths, LetQueueRunProcessesPendingEvents)
{
    bool ran = false;
    // The queued connection keeps the lambda from running at once, so the flag can only be set by
    // LetQueueRun working off the events. It needs the application object to exist.
    QMetaObject::invokeMethod(qApp, [&] { ran = true; }, Qt::QueuedConnection);
    p::LetQueueRun();
    EXPECT_TRUE(ran);
}
