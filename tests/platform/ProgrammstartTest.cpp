// Starting a helper program of the program folder: a real process with its absolute path,
// no arguments and no shell; a missing, non-executable or non-bare name is skipped.
#include "platform/Paths.h"
#include "platform/Programmstart.h"
#include "support/TempFolder.h"
#include "support/Warten.h"

#include <QFile>
#include <gtest/gtest.h>

using namespace rux::platform;

namespace {

// Points the process-wide program folder at a temporary one and puts helper scripts there. A
// script proves that it ran by leaving the file gestartet, which the tests wait for or expect to
// be absent.
class Programmstart : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Must be read before the next line replaces it, as TearDown puts this value back.
        alterOrdner_ = ProgramFolder();
        SetProgramFolder(ordner.path());
    }
    void TearDown() override { SetProgramFolder(alterOrdner_); }

    // A program that leaves the number of its arguments and its working folder in a file.
    void Programm(const QString& name, bool ausfuehrbar = true)
    {
        // The script writes to a .tmp file and renames it at the end, so a waiting test never sees
        // gestartet with only its first line. Line one holds the argument count, line two the
        // working folder.
        ordner.write(name, "#!/bin/sh\necho \"$#\" > \"" + ordner.file("gestartet").toUtf8() + ".tmp\"\n"
                               "pwd >> \"" + ordner.file("gestartet").toUtf8() + ".tmp\"\n"
                               "mv \"" + ordner.file("gestartet").toUtf8() + ".tmp\" \"" + ordner.file("gestartet").toUtf8() + "\"\n");
        QFile::setPermissions(ordner.file(name), ausfuehrbar ? QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner
                                                             : QFile::ReadOwner | QFile::WriteOwner);
    }
    bool gestartet()
    {
        // The helper runs as a process of its own, so its file can appear after Starten has
        // returned.
        return ruxtest::WartenBis([&] { return ordner.exists("gestartet"); }, 10000);
    }

    ruxtest::TempFolder ordner;
    SystemProgrammstarter starter;

private:
    QString alterOrdner_;
};

TEST_F(Programmstart, StartsTheProgramOfTheProgramFolderWithoutArguments)
{
    Programm("portmac4");
    EXPECT_TRUE(starter.Starten("portmac4"));
    ASSERT_TRUE(gestartet());
    const QList<QByteArray> zeilen = ordner.read("gestartet").split('\n');
    EXPECT_EQ(zeilen.value(0), "0") << "no arguments";
    // Both sides are made canonical, because a temporary folder reached through a symbolic link
    // can have two spellings.
    EXPECT_EQ(QFileInfo(QString::fromUtf8(zeilen.value(1))).canonicalFilePath(), QFileInfo(ordner.path()).canonicalFilePath())
        << "runs in the program folder";
}

// The name is a file name and nothing else: no shell reads it.
TEST_F(Programmstart, ANameWithShellCharactersIsJustAFileName)
{
    // A shell would split this at the semicolon and run "touch boese" in the program folder, which
    // is where the last check looks.
    const QString name = QStringLiteral("port mac;touch boese");
    Programm(name);
    EXPECT_TRUE(starter.Starten(name));
    ASSERT_TRUE(gestartet());
    EXPECT_FALSE(ordner.exists("boese"));
}

struct UebersprungFall {
    const char* name;
    const char* programm;   // file put into the folder ("" none)
    bool ausfuehrbar;
    const char* aufruf;     // the name asked for
};

class Uebersprungen : public Programmstart, public ::testing::WithParamInterface<UebersprungFall> {};

TEST_P(Uebersprungen, IsSkippedQuietly)
{
    const UebersprungFall& f = GetParam();
    // An empty programm means that the case puts no script into the folder.
    if (*f.programm)
        Programm(QString::fromUtf8(f.programm), f.ausfuehrbar);
    // Made for every case, though only AFolder asks for it. Folders usually carry execute
    // permission too, so that bit alone cannot decide what may be started.
    QDir(ordner.path()).mkdir("sub");
    EXPECT_FALSE(starter.Starten(QString::fromUtf8(f.aufruf)));
    QCoreApplication::processEvents();
    EXPECT_FALSE(ordner.exists("gestartet"));
}

// In PathOutsideTheFolder a runnable portmac3 lies in the folder, so a starter that merely cut off
// "../" would run it and fail the test. The case names become test names, so they may hold only
// letters and digits.
INSTANTIATE_TEST_SUITE_P(
    Faelle, Uebersprungen,
    ::testing::Values(UebersprungFall{"Missing", "", false, "portmac3"},
                      UebersprungFall{"NotExecutable", "portmac3", false, "portmac3"},
                      UebersprungFall{"AFolder", "", false, "sub"},
                      UebersprungFall{"PathOutsideTheFolder", "portmac3", true, "../portmac3"},
                      UebersprungFall{"AbsolutePath", "portmac3", true, "/bin/true"},
                      UebersprungFall{"EmptyName", "", false, ""}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Programmstart, AnInstalledStarterTakesTheCalls)
{
    struct Aufzeichner : Programmstarter {
        bool Starten(const QString& n) override
        {
            namen << n;
            return true;
        }
        QStringList namen;
    } a;
    SetProgrammstarter(&a);
    EXPECT_TRUE(ProgrammStarten("portmac5"));
    // Has to happen before the local recorder a goes out of scope, or the installed pointer would
    // dangle. The checks in between are EXPECTs, which do not leave the test early.
    SetProgrammstarter(nullptr);
    EXPECT_EQ(a.namen, QStringList{"portmac5"});
    EXPECT_FALSE(ProgrammStarten("portmac5")) << "back to the installation's starter: no such program";
}

} // namespace
