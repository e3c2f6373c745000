// The database layer's own rules: which engine code is which of the numbers the lane tells
// apart, and the password file that only its owner may read.
#include "platform/Datenbank.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace rux::platform;

namespace {

// One row of the table: the test's name, the Qt driver, the engine's code as text and the number
// expected for it.
struct Abbildung {
    const char* name;
    const char* treiber;
    const char* code;
    int nummer;
};

class DbFehlerNummerTest : public ::testing::TestWithParam<Abbildung> {};

TEST_P(DbFehlerNummerTest, MapsTheEngineCode)
{
    const Abbildung& a = GetParam();
    // The code travels as text because PostgreSQL's codes may contain letters, as in 55P03.
    EXPECT_EQ(DbFehlerNummer(QString::fromLatin1(a.treiber), QString::fromLatin1(a.code)), a.nummer);
}

// SQLite's extended codes carry the primary code in their low byte. 2067, 1555 and 1299 are all 19
// plus a multiple of 256, yet only the first two are duplicates, so the full code must decide
// there. 517 is 5 + 2 * 256 and counts as locked just like 5. The row names become test names, so
// they must be unique and free of blanks.
INSTANTIATE_TEST_SUITE_P(
    Codes, DbFehlerNummerTest,
    ::testing::Values(Abbildung{"SqliteUnique", "QSQLITE", "2067", DbDoppelt},
                      Abbildung{"SqlitePrimaryKey", "QSQLITE", "1555", DbDoppelt},
                      Abbildung{"SqliteNotNullIsNoDuplicate", "QSQLITE", "1299", DbAndererFehler},
                      Abbildung{"SqliteBusy", "QSQLITE", "5", DbGesperrt},
                      Abbildung{"SqliteBusySnapshot", "QSQLITE", "517", DbGesperrt},
                      Abbildung{"SqliteLocked", "QSQLITE", "6", DbGesperrt},
                      Abbildung{"SqliteCantOpen", "QSQLITE", "14", DbNichtLesbar},
                      Abbildung{"SqliteNotADatabase", "QSQLITE", "26", DbNichtLesbar},
                      Abbildung{"SqliteNoSuchTable", "QSQLITE", "1", DbAndererFehler},
                      Abbildung{"PgUnique", "QPSQL", "23505", DbDoppelt},
                      Abbildung{"PgLockNotAvailable", "QPSQL", "55P03", DbGesperrt},
                      Abbildung{"PgDeadlock", "QPSQL", "40P01", DbGesperrt},
                      Abbildung{"PgNoConnection", "QPSQL", "", DbNichtLesbar},
                      Abbildung{"PgConnectionLost", "QPSQL", "08006", DbNichtLesbar},
                      Abbildung{"PgShutdown", "QPSQL", "57P01", DbNichtLesbar},
                      Abbildung{"PgUndefinedTable", "QPSQL", "42P01", DbAndererFehler}),
    [](const ::testing::TestParamInfo<Abbildung>& i) { return std::string(i.param.name); });

class DbPasswortTest : public ::testing::Test {
protected:
    // Rights are set last, after the content is written and closed, so they replace whatever the
    // process's umask gave the new file. Each call uses the same path in the test's own temporary
    // folder.
    QString datei(const QByteArray& inhalt, QFile::Permissions rechte)
    {
        const QString pfad = dir.path() + QStringLiteral("/pw");
        QFile f(pfad);
        f.open(QIODevice::WriteOnly);
        f.write(inhalt);
        f.close();
        f.setPermissions(rechte);
        return pfad;
    }
    QTemporaryDir dir;
};

TEST_F(DbPasswortTest, OwnerOnlyFileGivesItsFirstLine)
{
    QString pw, grund;
    // The line end goes completely, carriage return included, while the blank inside the password
    // stays.
    EXPECT_TRUE(DbPasswortLesen(datei("geheim 1\r\nzweite\n", QFile::ReadOwner | QFile::WriteOwner), &pw, &grund));
    EXPECT_EQ(pw, QStringLiteral("geheim 1"));
}

TEST_F(DbPasswortTest, FileOthersMayReadIsRefusedWithoutTheSecret)
{
    QString pw, grund;
    // Read and write for the owner plus read for group and others is octal 0644, the mode the
    // reason has to name.
    const QString pfad = datei("geheim\n", QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther);
    EXPECT_FALSE(DbPasswortLesen(pfad, &pw, &grund));
    EXPECT_TRUE(pw.isEmpty());
    EXPECT_TRUE(grund.contains(QStringLiteral("0644"))) << grund.toStdString();
    // The reason may end up in front of others, so it must not repeat the file's content.
    EXPECT_FALSE(grund.contains(QStringLiteral("geheim")));
    // A missing file is refused as well.
    EXPECT_FALSE(DbPasswortLesen(dir.path() + QStringLiteral("/fehlt"), &pw, &grund));
}

} // namespace
