// scripts/range with three lanes: one private PostgreSQL, one result-server folder, three
// lane programs with their simulators and the partner system. The database goes away for a
// while, and lane 2 is ended and started again.
#include <QDir>
#include <QFile>
#include <QHash>
#include <QProcess>
#include <QProcessEnvironment>
#include <QSet>
#include <QSqlDatabase>
#include <gtest/gtest.h>

namespace {

// Runs the range script as a child process with three lanes, waits for its end and judges the run
// by what it leaves behind. The lane logs in the folder named by the output are searched first,
// and the folder is then deleted. One pass over the output lines sorts them by prefix into
// registrations, outage, return, requests to register, shots fired and records posted. The
// expectations at the end compare these collections, so a line with an unknown prefix has no
// effect.
TEST(Range, ThreeLanesShareOnePostgreSQL)
{
    // The path is fixed to version 15, so a machine with another version skips the test as well.
    if (!QFile::exists(QStringLiteral("/usr/lib/postgresql/15/bin/initdb"))
        || !QSqlDatabase::isDriverAvailable(QStringLiteral("QPSQL")))
        GTEST_SKIP() << "PostgreSQL 15 or the Qt driver QPSQL is not installed";
    QProcess range;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("RUX_BUILD_DIR"), QStringLiteral(RUX_BINARY_DIR));
    env.insert(QStringLiteral("RUX_RANGE_NO_BUILD"), QStringLiteral("1"));
    env.remove(QStringLiteral("QT_QPA_PLATFORM"));  // the lanes run under Xvfb
    range.setProcessEnvironment(env);
    // Keeps error output out of the lines parsed below; it is used only as the failure text.
    range.setProcessChannelMode(QProcess::SeparateChannels);
    range.start(QStringLiteral("bash"),
                {QStringLiteral(RUX_SOURCE_DIR "/scripts/range"), QStringLiteral("3"), QStringLiteral("--seconds"),
                 QStringLiteral("80"), QStringLiteral("--outage"), QStringLiteral("28:6"),
                 QStringLiteral("--restart-lane"), QStringLiteral("2:20")});
    // The limit is 300000 ms, five minutes, against 80 seconds asked of the script, which leaves
    // room for starting and stopping everything on a slow machine.
    ASSERT_TRUE(range.waitForFinished(300000)) << "the range did not end";
    const QStringList zeilen = QString::fromLocal8Bit(range.readAllStandardOutput()).split(QLatin1Char('\n'));
    const QString fehler = QString::fromLocal8Bit(range.readAllStandardError());
    ASSERT_EQ(range.exitCode(), 0) << fehler.toStdString();
    for (const QString& z : zeilen) {
        if (!z.startsWith(QLatin1String("The range's folder stays in ")))
            continue;
        // The prefix is 28 characters long, and chopped(1) removes the character that ends the
        // sentence: "... stays in /tmp/x." gives "/tmp/x".
        const QDir ordner(z.mid(28).chopped(1));
        // A new shooter's start finds the competition of its rule number in the folder.
        for (int linie : {1, 2, 3}) {
            QFile log(ordner.filePath(QStringLiteral("lane%1/lane.log").arg(linie)));
            // A log that cannot be opened ends the test before the folder is deleted, so it
            // remains for inspection.
            ASSERT_TRUE(log.open(QIODevice::ReadOnly)) << linie;
            EXPECT_FALSE(log.readAll().contains("keine Wettbewerbsdatei")) << "lane " << linie;
        }
        QDir(ordner).removeRecursively();
    }

    QStringList anmeldungen;
    // Holds the index of the "B" line; -1 means the database has not been reported back yet.
    int zurueck = -1;
    bool ausfall = false;
    QSet<int> neuAngemeldet;
    QHash<int, QStringList> saetze;     // lane -> slot names in order of arrival
    QHash<int, int> nachDemAusfall;     // lane -> records after the database was back
    QHash<int, int> gefeuert;
    // Goes by index because the position of a record relative to the "B" line decides whether it
    // counts as posted after the outage.
    for (int i = 0; i < zeilen.size(); ++i) {
        const QString& z = zeilen[i];
        if (z.startsWith(QLatin1String("R ")))
            anmeldungen << z.mid(2);
        else if (z == QLatin1String("O"))
            ausfall = true;
        else if (z == QLatin1String("B"))
            zurueck = i;
        else if (z.startsWith(QLatin1String("> ")) && z.endsWith(QLatin1String(" 0")))
            neuAngemeldet << z.section(QLatin1Char(' '), 1, 1).toInt();
        else if (z.startsWith(QLatin1String("F ")))
            gefeuert[z.section(QLatin1Char(' '), 1, 1).toInt()] = z.section(QLatin1Char(' '), 2, 2).toInt();
        else if (z.startsWith(QLatin1String("S HTreff"))) {
            const QString name = z.section(QLatin1Char(' '), 1, 1);
            const QStringList felder = z.section(QLatin1Char(' '), 2).split(QLatin1Char('$'));
            // The checks below index into the fields, so a record of another length has to stop
            // the test here.
            ASSERT_EQ(felder.size(), 14) << z.toStdString();
            const int linie = felder[4].toInt();
            // A shot fired before the partner's switch to match is a sighting shot.
            const QString art = felder[6] == QLatin1String("0") ? QStringLiteral("P") : QStringLiteral("M");
            // The slot name must agree with the record's own fields. Lane 2 with "0" in field 6
            // and 7 in field 5 gives HTreff2PN7; any other value in field 6 gives HTreff2MN7.
            EXPECT_EQ(name, QStringLiteral("HTreff%1%2N%3").arg(linie).arg(art, felder[5])) << z.toStdString();
            EXPECT_EQ(felder[0], QStringLiteral("12"));
            // Lanes 1, 2 and 3 have the pass numbers 345, 346 and 347, so a record with another
            // lane's shooter is noticed.
            EXPECT_EQ(felder[2], QString::number(344 + linie)) << "each lane's shooter: " << z.toStdString();
            saetze[linie] << name;
            if (zurueck >= 0 && i > zurueck)
                ++nachDemAusfall[linie];
        }
    }
    // The whole list is compared, so a second row for lane 2 or another order fails too.
    EXPECT_EQ(anmeldungen, (QStringList{QStringLiteral("1|1"), QStringLiteral("2|1"), QStringLiteral("3|1")}))
        << "one row per lane, also for the restarted lane";
    EXPECT_TRUE(ausfall) << "the partner saw the database go";
    EXPECT_GE(zurueck, 0) << "and come back";
    EXPECT_EQ(neuAngemeldet, (QSet<int>{1, 2, 3})) << "every lane was asked to register again";
    for (int linie : {1, 2, 3}) {
        EXPECT_GT(saetze[linie].size(), 5) << linie;
        EXPECT_GT(nachDemAusfall[linie], 0) << "lane " << linie << " posts again after the outage";
        // At most one record more than the reported shots is allowed. A lane without an "F" line
        // reads as 0 here and then fails, since more than five records are required above.
        EXPECT_LE(saetze[linie].size(), gefeuert[linie] + 1) << linie;
    }
    // Lanes 1 and 3 ran throughout: every record once.
    for (int linie : {1, 3}) {
        // A set drops repeated names, so equal sizes mean that no slot was posted twice. Lane 2 is
        // left out because it was restarted during the run.
        const QStringList& s = saetze[linie];
        EXPECT_EQ(QSet<QString>(s.begin(), s.end()).size(), s.size()) << "lane " << linie;
    }
}

} // namespace
