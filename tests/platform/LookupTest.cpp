// Folder lookups of the settings window: the system's error of a folder that cannot be
// opened, and lookups on threads of their own that the caller collects when it likes.
#include "platform/Lookup.h"
#include "support/TempFolder.h"

#include <QDir>
#include <QElapsedTimer>
#include <QThread>
#include <cerrno>
#include <cstring>
#include <gtest/gtest.h>

namespace p = rux::platform;

TEST(PlatformLookup, FolderOpenErrorGivesTheSystemsNumberAndText)
{
    ruxtest::TempFolder tmp;
    QDir(tmp.path()).mkpath("da");
    tmp.write("datei", "x");
    struct Case { QString pfad; int fehler; };
    for (const Case& c : {Case{tmp.file("da"), 0}, Case{tmp.file("fehlt"), ENOENT}, Case{tmp.file("datei"), ENOTDIR},
                          Case{QString(), ENOENT}}) {
        QString text;
        EXPECT_EQ(p::FolderOpenError(c.pfad, &text), c.fehler) << c.pfad.toStdString();
        EXPECT_EQ(text, c.fehler ? QString::fromLocal8Bit(std::strerror(c.fehler)) : QString());
    }
}

TEST(PlatformLookup, FolderLookupsAnswerEachFolder)
{
    ruxtest::TempFolder tmp;
    QDir(tmp.path()).mkpath("da");
    tmp.write("datei", "x");
    p::FolderLookups l({tmp.file("da"), tmp.file("fehlt"), tmp.file("datei")});
    QElapsedTimer t;
    t.start();
    while (!l.Done() && t.elapsed() < 10000)
        QThread::msleep(1);
    ASSERT_TRUE(l.Done());
    EXPECT_EQ(l.Result(0), p::Lookup::Found);
    EXPECT_EQ(l.Result(1), p::Lookup::Missing);
    EXPECT_EQ(l.Result(2), p::Lookup::Missing);
    EXPECT_EQ(l.Result(3), std::nullopt);
}
