/*
 * Checks how a file's length is probed and how the language number is taken from InitSprache.ini,
 * both against real files in a temporary folder. The probe tells three outcomes apart: a positive
 * length, 0 for an empty or missing file, and -1 for a path that can't be used as a file. The
 * language reader follows the same division: it consumes a file with content, falls back to the
 * program folder when the named file is missing, and does nothing for an unusable path. Program
 * folder and settings are global, so the fixture sets them before each test and puts them back or
 * clears them afterwards.
 */
#include "config/DateiLaenge.h"
#include "config/Einstellungen.h"
#include "platform/Paths.h"
#include "support/TempFolder.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>
#include <ostream>

#include <sys/stat.h>

namespace {

class DateiLaengeTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Must be read before the folder is replaced, because TearDown restores this value for the
        // tests that follow in the same process.
        vorher_ = rux::platform::ProgramFolder();
        rux::platform::SetProgramFolder(tmp.path());
        rux::LinienEinstellungen = {};
    }
    void TearDown() override
    {
        rux::LinienEinstellungen = {};
        rux::platform::SetProgramFolder(vorher_);
    }
    ruxtest::TempFolder tmp;
    QString vorher_;
};

TEST_F(DateiLaengeTest, ErgebnisJeNachDatei)
{
    tmp.write("voll.txt", "12345");
    tmp.write("leer.txt", "");
    QDir(tmp.path()).mkpath("ordner");
    // Opening a FIFO for reading blocks until a writer appears, so a probe that opened it would
    // hang the test instead of failing it.
    ASSERT_EQ(::mkfifo(QFile::encodeName(tmp.file("fifo")).constData(), 0600), 0);

    EXPECT_EQ(rux::DateiLaengePruefen(tmp.file("voll.txt")), 5);
    EXPECT_TRUE(tmp.exists("voll.txt"));

    EXPECT_EQ(rux::DateiLaengePruefen(tmp.file("leer.txt")), 0);
    EXPECT_FALSE(tmp.exists("leer.txt")) << "an empty file is removed";

    EXPECT_EQ(rux::DateiLaengePruefen(tmp.file("fehlt.txt")), 0);
    EXPECT_FALSE(tmp.exists("fehlt.txt")) << "a missing file is not created";

    // Here the folder is missing, not just the file: that gives -1, while a missing file in an
    // existing folder gives 0 as above.
    EXPECT_EQ(rux::DateiLaengePruefen(tmp.file("fehlt/datei.txt")), -1);
    EXPECT_FALSE(tmp.exists("fehlt"));

    EXPECT_EQ(rux::DateiLaengePruefen(tmp.file("ordner")), -1);
    EXPECT_TRUE(QFileInfo(tmp.file("ordner")).isDir());
    EXPECT_EQ(rux::DateiLaengePruefen(tmp.file("fifo")), -1) << "never opened: it would block";
    EXPECT_EQ(rux::DateiLaengePruefen(QString()), -1);
    // voll.txt is a regular file, so nothing can lie beneath it and the path is unusable.
    EXPECT_EQ(rux::DateiLaengePruefen(tmp.file("voll.txt/x")), -1);
}

struct SprachFall {
    const char* name;
    QByteArray inhalt;   // InitSprache.ini
    int sprachNr;        // expected; -1: unchanged
    bool geloescht;
};

// GoogleTest finds this overload by argument-dependent lookup and prints the case's name instead
// of the bytes of the struct.
void PrintTo(const SprachFall& f, std::ostream* os)
{
    *os << f.name;
}

class SpracheInitTest : public DateiLaengeTest, public ::testing::WithParamInterface<SprachFall> {};

TEST_P(SpracheInitTest, SprachNrUndDateiDanach)
{
    const SprachFall& fall = GetParam();
    // No case expects 7, so finding it afterwards proves that the number was left alone.
    rux::LinienEinstellungen.SprachNr = 7;
    tmp.write("InitSprache.ini", fall.inhalt);
    QString name = tmp.file("InitSprache.ini");
    rux::SpracheInitLesen(name);
    EXPECT_EQ(int(rux::LinienEinstellungen.SprachNr), fall.sprachNr < 0 ? 7 : fall.sprachNr);
    EXPECT_EQ(!tmp.exists("InitSprache.ini"), fall.geloescht);
}

// The last part of a path decides: "D:\Sprachen\english" gives 1 although the path starts with D,
// and a closing backslash is ignored. Upper and lower case, blanks around key and value and the
// short form "d" make no difference for German, which is 0. Other languages, an empty value and a
// missing key give 1. An empty file is removed without touching the number.
INSTANTIATE_TEST_SUITE_P(
    Faelle, SpracheInitTest,
    ::testing::Values(
        SprachFall{"Deutsch", "[Sprache]\r\nSprache=Deutsch\r\n", 0, true},
        SprachFall{"francais", "[Sprache]\r\nSprache=francais\r\n", 1, true},
        SprachFall{"Italiano", "[Sprache]\r\nSprache=Italiano\r\n", 1, true},
        SprachFall{"english", "[Sprache]\r\nSprache=english\r\n", 1, true},
        SprachFall{"Pfad", "[Sprache]\r\nSprache=C:\\Programme\\Sprachen\\deutsch\r\n", 0, true},
        SprachFall{"PfadMitSchlussStrich", "[Sprache]\r\nSprache=D:\\deutsch\\\r\n", 0, true},
        SprachFall{"PfadEnglisch", "[Sprache]\r\nSprache=D:\\Sprachen\\english\r\n", 1, true},
        SprachFall{"Blanks", "[sprache]\r\n  SPRACHE =   deutsch  \r\n", 0, true},
        SprachFall{"KleinesD", "[Sprache]\r\nSprache=d\r\n", 0, true},
        SprachFall{"LeererWert", "[Sprache]\r\nSprache=\r\n", 1, true},
        SprachFall{"SchluesselFehlt", "[Sprache]\r\nAndere=Deutsch\r\n", 1, true},
        SprachFall{"LeereDatei", "", -1, true}),
    [](const ::testing::TestParamInfo<SprachFall>& info) { return std::string(info.param.name); });

TEST_F(DateiLaengeTest, SpracheInitFaelltAufDenProgrammordnerZurueck)
{
    tmp.write("InitSprache.ini", "[Sprache]\r\nSprache=Deutsch\r\n");
    rux::LinienEinstellungen.SprachNr = 1;
    QString name = tmp.file("woanders.ini");
    rux::SpracheInitLesen(name);
    // The name is passed by reference: after the fallback it holds the file that was really read,
    // so the caller's variable changes.
    EXPECT_EQ(name, tmp.file("InitSprache.ini"));
    EXPECT_EQ(rux::LinienEinstellungen.SprachNr, 0);
    EXPECT_FALSE(tmp.exists("InitSprache.ini"));
    EXPECT_FALSE(tmp.exists("woanders.ini"));

    // Neither file there: nothing changes, nothing is created.
    name = tmp.file("woanders.ini");
    rux::SpracheInitLesen(name);
    // Still the 0 from the first part. A file without a usable value would have given 1, so this
    // differs from reading an empty setting.
    EXPECT_EQ(rux::LinienEinstellungen.SprachNr, 0);
    EXPECT_FALSE(tmp.exists("InitSprache.ini"));

    // A name in a missing folder is unusable: no fallback.
    tmp.write("InitSprache.ini", "[Sprache]\r\nSprache=english\r\n");
    name = tmp.file("fehlt/InitSprache.ini");
    rux::SpracheInitLesen(name);
    // Reading the fallback file would have given 1 and removed it. The 0 and the surviving file
    // together show that it was not read.
    EXPECT_EQ(rux::LinienEinstellungen.SprachNr, 0);
    EXPECT_TRUE(tmp.exists("InitSprache.ini"));
}

} // namespace
