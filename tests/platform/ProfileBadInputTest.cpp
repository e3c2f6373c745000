// Profile files against inputs that once went wrong: a read that reserved far more memory
// than the file holds, a section name whose double-byte character ends in "]", and a
// byte order mark in the middle of a file.
#include "platform/CodePage.h"
#include "platform/Profile.h"
#include "support/TempFolder.h"

#include <QFile>
#include <gtest/gtest.h>

#include <fstream>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

using rux::platform::ProfileFile;

namespace {

class ProfileBadInput : public ::testing::Test {
protected:
    void SetUp() override { alteCodeSeite_ = rux::platform::CodePage(); }
    void TearDown() override { rux::platform::SetCodePage(alteCodeSeite_); }
    ruxtest::TempFolder tmp;
    QString alteCodeSeite_;
};

// Address space the process holds now, in bytes.
long long adressRaum()
{
    std::ifstream statm("/proc/self/statm");
    long long seiten = 0;
    statm >> seiten;
    return seiten * sysconf(_SC_PAGESIZE);
}

// A settings read with little address space to spare (a lane under a memory limit): the
// read takes what the file holds, not the size cap of a settings file.
TEST_F(ProfileBadInput, ReadsUnderATightAddressSpaceLimit)
{
    tmp.write("rux.ini", "[Linie]\r\nLinienNummer=7\r\n");
    const QString pfad = tmp.file("rux.ini");
    const pid_t kind = fork();
    ASSERT_GE(kind, 0);
    if (kind == 0) {
        const rlim_t grenze = rlim_t(adressRaum() + 64LL * 1024 * 1024);
        const rlimit r{grenze, grenze};
        if (setrlimit(RLIMIT_AS, &r) != 0)
            _exit(2);
        int ergebnis = 1;
        try {
            ProfileFile p;
            if (p.load(pfad) && p.getInt("Linie", "LinienNummer", 0) == 7)
                ergebnis = 0;
        } catch (...) {
            ergebnis = 3;
        }
        _exit(ergebnis);
    }
    int status = 0;
    ASSERT_EQ(waitpid(kind, &status, 0), kind);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "1: wrong value, 2: no limit, 3: out of memory";
}

// CP932: the section 緇 is E3 5D; its second byte is not the end of the name.
TEST_F(ProfileBadInput, SectionWhoseSecondByteIsTheClosingBracket)
{
    rux::platform::SetCodePage("CP932");
    const QString abschnitt = QStringLiteral("\u7DC7");
    ASSERT_EQ(rux::platform::ToAnsi(abschnitt), QByteArray("\xE3\x5D"));
    const QString pfad = tmp.file("cp932.ini");
    ASSERT_TRUE(rux::platform::WriteProfileString(pfad, abschnitt, "a", "1"));
    ASSERT_TRUE(rux::platform::WriteProfileString(pfad, abschnitt, "b", "2"));
    EXPECT_EQ(tmp.read("cp932.ini"), QByteArray("[\xE3\x5D]\r\na=1\r\nb=2\r\n"));
    const ProfileFile p(pfad);
    EXPECT_EQ(p.sections(), QStringList{abschnitt});
    EXPECT_EQ(p.getString(abschnitt, "a"), "1");
    EXPECT_EQ(p.getString(abschnitt, "b"), "2");
}

// cp1251: the key "п»ї[" is EF BB BF 5B; only the start of a file may carry a byte order
// mark, so the line stays a key and does not turn into a section.
TEST_F(ProfileBadInput, ByteOrderMarkBytesOnALaterLine)
{
    rux::platform::SetCodePage("windows-1251");
    const QString schluessel = QStringLiteral("\u043F\u00BB\u0457[");
    ASSERT_EQ(rux::platform::ToAnsi(schluessel), QByteArray("\xEF\xBB\xBF["));
    const QString pfad = tmp.file("cp1251.ini");
    ASSERT_TRUE(rux::platform::WriteProfileString(pfad, "v", schluessel, "x"));
    ASSERT_TRUE(rux::platform::WriteProfileString(pfad, "v", "danach", "y"));
    const ProfileFile p(pfad);
    EXPECT_EQ(p.sections(), QStringList{"v"});
    EXPECT_EQ(p.keys("v"), (QStringList{schluessel, "danach"}));
    EXPECT_EQ(p.getString("v", schluessel), "x");
    EXPECT_EQ(p.getString("v", "danach"), "y");
}

} // namespace
