#include "platform/FileIo.h"
#include "support/EigenesDateisystem.h"
#include "support/TempFolder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

#include <csignal>
#include <functional>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace p = rux::platform;

namespace {

QStringList dateien(const ruxtest::TempFolder& tmp)
{
    return QDir(tmp.path()).entryList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot | QDir::System, QDir::Name);
}

struct stat status(const QString& pfad)
{
    struct stat s {};
    ::lstat(QFile::encodeName(pfad).constData(), &s);
    return s;
}

// Lets no file of this process grow past a few bytes for the time it lives, as a full disk
// would: a write past it fails (the signal it would raise is ignored meanwhile).
class KleineDateien {
public:
    KleineDateien()
    {
        ::getrlimit(RLIMIT_FSIZE, &vorher_);
        signal_ = std::signal(SIGXFSZ, SIG_IGN);
        rlimit eng = vorher_;
        eng.rlim_cur = 4;
        ::setrlimit(RLIMIT_FSIZE, &eng);
    }
    ~KleineDateien()
    {
        ::setrlimit(RLIMIT_FSIZE, &vorher_);
        std::signal(SIGXFSZ, signal_);
    }

private:
    rlimit vorher_ {};
    void (*signal_)(int) = nullptr;
};

} // namespace

TEST(PlatformReplaceFile, ANewFileIsCreatedWholeWithTheUsualPermissions)
{
    ruxtest::TempFolder tmp;
    const mode_t maske = ::umask(0);
    ::umask(maske);
    QByteArray alt = "x";
    ASSERT_TRUE(p::ReplaceFile(tmp.file("a.dat"), "neu", true, &alt));
    EXPECT_EQ(tmp.read("a.dat"), "neu");
    EXPECT_TRUE(alt.isEmpty());
    EXPECT_EQ(status(tmp.file("a.dat")).st_mode & 07777, 0666 & ~maske);
    EXPECT_EQ(dateien(tmp), QStringList{"a.dat"});
}

// The old version stays whole, under another name in the same folder, until the caller
// removes it; the file takes the new bytes under a new inode and keeps its permissions.
TEST(PlatformReplaceFile, TheOldVersionStaysWholeUntilItIsRemoved)
{
    ruxtest::TempFolder tmp;
    tmp.write("a.dat", "alter Inhalt");
    ASSERT_EQ(::chmod(QFile::encodeName(tmp.file("a.dat")).constData(), 0640), 0);
    const ino_t vorher = status(tmp.file("a.dat")).st_ino;
    QFile leser(tmp.file("a.dat"));
    ASSERT_TRUE(leser.open(QIODevice::ReadOnly));

    QByteArray alt;
    ASSERT_TRUE(p::ReplaceFile(tmp.file("a.dat"), "neu", true, &alt));
    EXPECT_EQ(tmp.read("a.dat"), "neu");
    EXPECT_NE(status(tmp.file("a.dat")).st_ino, vorher);
    EXPECT_EQ(status(tmp.file("a.dat")).st_mode & 07777, 0640u);
    EXPECT_EQ(leser.readAll(), "alter Inhalt");
    ASSERT_FALSE(alt.isEmpty());
    EXPECT_EQ(QFileInfo(QFile::decodeName(alt)).absolutePath(), QFileInfo(tmp.path()).absoluteFilePath());
    EXPECT_EQ(status(QFile::decodeName(alt)).st_ino, vorher);
    EXPECT_EQ(dateien(tmp).size(), 2);

    p::RemoveFile(alt);
    EXPECT_EQ(dateien(tmp), QStringList{"a.dat"});

    // Without a caller to take the old version, nothing is left beside the file.
    ASSERT_TRUE(p::ReplaceFile(tmp.file("a.dat"), "neuer", true));
    EXPECT_EQ(tmp.read("a.dat"), "neuer");
    EXPECT_EQ(dateien(tmp), QStringList{"a.dat"});
}

TEST(PlatformReplaceFile, ALinkKeepsPointingAtTheFileItNames)
{
    ruxtest::TempFolder tmp;
    ASSERT_TRUE(QDir(tmp.path()).mkdir("ziel"));
    tmp.write("ziel/a.dat", "alt");
    ASSERT_TRUE(QFile::link(tmp.file("ziel/a.dat"), tmp.file("a.dat")));

    QByteArray alt;
    ASSERT_TRUE(p::ReplaceFile(tmp.file("a.dat"), "neu", false, &alt));
    p::RemoveFile(alt);
    EXPECT_TRUE(S_ISLNK(status(tmp.file("a.dat")).st_mode));
    EXPECT_EQ(tmp.read("ziel/a.dat"), "neu");
    EXPECT_EQ(QDir(tmp.file("ziel")).entryList(QDir::Files), QStringList{"a.dat"});
}

// A failed replacement leaves the file as it was and nothing beside it.
TEST(PlatformReplaceFile, AFailureLeavesTheFileAsItWas)
{
    ruxtest::TempFolder tmp;
    tmp.write("a.dat", "alt");
    {
        const KleineDateien voll;
        QByteArray alt;
        EXPECT_FALSE(p::ReplaceFile(tmp.file("a.dat"), QByteArray(100, 'x'), true, &alt));
        EXPECT_TRUE(alt.isEmpty());
    }
    EXPECT_EQ(tmp.read("a.dat"), "alt");
    EXPECT_EQ(dateien(tmp), QStringList{"a.dat"});

    // A replacement never committed.
    {
        const p::FileReplacement neu(tmp.file("a.dat"));
        EXPECT_EQ(dateien(tmp).size(), 2);
    }
    EXPECT_EQ(tmp.read("a.dat"), "alt");
    EXPECT_EQ(dateien(tmp), QStringList{"a.dat"});

    // A folder of the same name is neither replaced nor swapped away.
    ASSERT_TRUE(QDir(tmp.path()).mkdir("ordner"));
    EXPECT_FALSE(p::ReplaceFile(tmp.file("ordner"), "x", false));
    EXPECT_TRUE(S_ISDIR(status(tmp.file("ordner")).st_mode));
    EXPECT_EQ(dateien(tmp), (QStringList{"a.dat", "ordner"}));

    // A file in a folder that does not exist.
    EXPECT_FALSE(p::ReplaceFile(tmp.file("fehlt/a.dat"), "x", false));
}

TEST(PlatformReplaceFile, AFileTheLaneMayNotWriteIsNotReplaced)
{
    if (::geteuid() == 0)
        GTEST_SKIP() << "root may write any file";
    ruxtest::TempFolder tmp;
    tmp.write("a.dat", "alt");
    ASSERT_EQ(::chmod(QFile::encodeName(tmp.file("a.dat")).constData(), 0444), 0);
    EXPECT_FALSE(p::ReplaceFile(tmp.file("a.dat"), "neu", true));
    EXPECT_EQ(tmp.read("a.dat"), "alt");
    EXPECT_EQ(dateien(tmp), QStringList{"a.dat"});
}

// A process killed in the middle of a replacement leaves its new file behind; the leftovers
// of a file are found by its name, and nothing else is taken for one.
TEST(PlatformReplaceFile, LeftoversOfAKilledReplacementAreFound)
{
    ruxtest::TempFolder tmp;
    tmp.write("a.dat", "alt");
    const pid_t kind = ::fork();
    if (kind == 0) {
        const p::FileReplacement neu(tmp.file("a.dat"));
        ::_exit(0);  // killed: no destructor runs
    }
    ASSERT_GT(kind, 0);
    int status = 0;
    ASSERT_EQ(::waitpid(kind, &status, 0), kind);
    for (const char* fremd : {"a.dat.x.neu", "a.dat.abc!ef.neu", "b.dat.abcdef.neu", "a.dat.abcdef.alt", "a.dat.abcdefg.neu"})
        tmp.write(fremd, "fremd");

    const QList<QByteArray> reste = p::ReplacementLeftovers(tmp.file("a.dat"));
    ASSERT_EQ(reste.size(), 1);
    EXPECT_TRUE(QFileInfo(QFile::decodeName(reste[0])).fileName().startsWith("a.dat."));
    EXPECT_EQ(QFileInfo(QFile::decodeName(reste[0])).absolutePath(), QFileInfo(tmp.path()).absoluteFilePath());
    p::RemoveFile(reste[0]);
    EXPECT_TRUE(p::ReplacementLeftovers(tmp.file("a.dat")).isEmpty());
    EXPECT_EQ(dateien(tmp).size(), 6);
}

// A durable replacement lasts once it returned: a power cut right after it (the file
// system stopped without writing its log) finds what it made, whatever the step was.
struct LetzterSchritt {
    const char* name;
    std::function<bool(const QString& datei)> schritt;  // the file holds "alt" before it
    const char* danach;                                 // nullptr: no file
};

class PlatformReplaceFileStromausfall : public ::testing::TestWithParam<LetzterSchritt> {};

TEST_P(PlatformReplaceFileStromausfall, WhatADurableStepMadeSurvivesAPowerCutRightAfterIt)
{
    ruxtest::TempFolder tmp;
    ruxtest::Ext4Abbild platte;
    if (const QString warum = platte.Einhaengen(tmp.file("platte")); !warum.isEmpty())
        GTEST_SKIP() << warum.toStdString();
    const QString datei = tmp.file("platte/a.dat");
    if (std::string(GetParam().name) != "NeueDatei") {
        ASSERT_TRUE(p::ReplaceFile(datei, "alt", true));
    }
    ::sync();
    ASSERT_TRUE(GetParam().schritt(datei));
    ASSERT_TRUE(platte.Stromausfall());
    ASSERT_TRUE(platte.Aushaengen());
    ASSERT_EQ(platte.Wiedereinhaengen(), QString());
    if (GetParam().danach) {
        EXPECT_EQ(tmp.read("platte/a.dat"), GetParam().danach);
    } else {
        EXPECT_FALSE(QFile::exists(datei));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Platte, PlatformReplaceFileStromausfall,
    ::testing::Values(LetzterSchritt{"Ersetzen",
                                     [](const QString& d) {
                                         QByteArray alt;
                                         const bool ok = p::ReplaceFile(d, "neu", true, &alt);
                                         p::RemoveFile(alt);
                                         return ok;
                                     },
                                     "neu"},
                      LetzterSchritt{"NeueDatei", [](const QString& d) { return p::ReplaceFile(d, "neu", true); }, "neu"},
                      LetzterSchritt{"Entfernen", [](const QString& d) { return p::RemoveFileDurably(d); }, nullptr}),
    [](const ::testing::TestParamInfo<LetzterSchritt>& i) { return std::string(i.param.name); });

// Each way a replacement fails leaves the old file whole, nothing beside it, and says why:
// a file size limit, a full file system, a read-only one.
struct Scheitern {
    const char* name;
    int errnoErwartet;
};

class PlatformReplaceFileScheitert : public ::testing::TestWithParam<Scheitern> {};

TEST_P(PlatformReplaceFileScheitert, TheOldFileStaysWholeAndTheErrorIsTold)
{
    ruxtest::TempFolder tmp;
    ruxtest::KleinesTmpfs platte;
    const std::string art = GetParam().name;
    const bool eigenePlatte = art != "Dateigroesse";
    QString ordner = tmp.path();
    if (eigenePlatte) {
        if (const QString warum = platte.Einhaengen(tmp.file("platte"), 64); !warum.isEmpty())
            GTEST_SKIP() << warum.toStdString();
        ordner = tmp.file("platte");
    }
    const QString datei = ordner + "/a.dat";
    ASSERT_TRUE(p::ReplaceFile(datei, "alt", true));
    const QByteArray gross(16 * 1024, 'x');
    errno = 0;
    bool ok = true;
    if (art == "Dateigroesse") {
        const KleineDateien voll;
        ok = p::ReplaceFile(datei, gross, true);
    } else if (art == "VollePlatte") {
        ASSERT_TRUE(platte.Fuellen());
        ok = p::ReplaceFile(datei, gross, true);
        ASSERT_TRUE(platte.Leeren());
    } else {
        ASSERT_TRUE(platte.NurLesen(true));
        ok = p::ReplaceFile(datei, gross, true);
        ASSERT_TRUE(platte.NurLesen(false));
    }
    EXPECT_FALSE(ok);
    EXPECT_EQ(errno, GetParam().errnoErwartet) << std::strerror(errno);
    QFile f(datei);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), "alt");
    QStringList uebrig = QDir(ordner).entryList(QDir::Files | QDir::NoDotAndDotDot);
    uebrig.removeAll("~fuellung.bin");
    EXPECT_EQ(uebrig, QStringList{"a.dat"});
}

INSTANTIATE_TEST_SUITE_P(Platte, PlatformReplaceFileScheitert,
                         ::testing::Values(Scheitern{"Dateigroesse", EFBIG}, Scheitern{"VollePlatte", ENOSPC},
                                           Scheitern{"NurLesbar", EROFS}),
                         [](const ::testing::TestParamInfo<Scheitern>& i) { return std::string(i.param.name); });
