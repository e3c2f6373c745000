// Faults a range meets while shooters keep shooting, against the real lane program: the
// server share gone for 20 s, a read-only share with a command pending, a full share, a
// lane killed and restarted, the competition database restarted. Each scenario ends with
// the figures fired / stored / at the server / duplicates (printed) and checks that every
// shot is in exactly one result slot and reached the server exactly once, in order.
#include "Stand.h"

#include <QRandomGenerator>

namespace {

using ruxtest::Stand;

// The share cannot be reached for 20 s: the shots meanwhile are stored and their lines
// reach the server once it is back, in order, none twice.
TEST_F(Stand, ServerOrdnerZwanzigSekundenWeg)
{
    ASSERT_NO_FATAL_FAILURE(Einrichten());
    ASSERT_NO_FATAL_FAILURE(Starten());
    ASSERT_NO_FATAL_FAILURE(StartAbwarten());
    Schuesse(3, 1000);
    ASSERT_TRUE(share.outageBegin());
    Schuesse(8, 2500);
    ASSERT_TRUE(share.outageEnd());
    Schuesse(3, 1000);
    EXPECT_TRUE(Warten([&] { return AlleAmServer(); }, 45000));
    Zaehlen("outage 20 s");
}

// A command is pending while the share turns read-only: the fetch fails and the lane falls
// back to its program folder; once the share is writable again the lane finds its way back
// by itself, takes the command and sends every line that queued meanwhile.
TEST_F(Stand, NurLesbarerShareMitWartendemBefehl)
{
    ASSERT_NO_FATAL_FAILURE(EigenerShare());
    ASSERT_NO_FATAL_FAILURE(Einrichten());
    ASSERT_NO_FATAL_FAILURE(Starten());
    ASSERT_NO_FATAL_FAILURE(StartAbwarten());
    Schuesse(3, 1000);
    ASSERT_TRUE(Warten([&] { return AlleAmServer(); }, 60000));
    ASSERT_EQ(s.command(QStringLiteral("54")), rangesim::Result::Done);
    ASSERT_TRUE(share.readOnly(true));
    Schuesse(4, 2000);
    ASSERT_TRUE(share.readOnly(false));
    Schuesse(3, 1000);
    EXPECT_TRUE(Warten([&] { return AlleAmServer() && !QFile::exists(server + QStringLiteral("/HServ1.ctl")); }, 50000));
    EXPECT_FALSE(QFile::exists(server + QStringLiteral("/HServ1.ctl"))) << "the pending command was never taken";
    Zaehlen("read-only share, command pending");
}

// The share runs full: no post may leave a flag without its message, and none is
// delivered twice; what could not be posted goes out once there is room again.
TEST_F(Stand, VollerShare)
{
    ASSERT_NO_FATAL_FAILURE(EigenerShare());
    ASSERT_NO_FATAL_FAILURE(Einrichten());
    ASSERT_NO_FATAL_FAILURE(Starten());
    ASSERT_NO_FATAL_FAILURE(StartAbwarten());
    Schuesse(3, 1000);
    ASSERT_TRUE(share.fill());
    Schuesse(4, 2000);
    ASSERT_TRUE(share.unfill());
    Schuesse(3, 1000);
    EXPECT_TRUE(Warten([&] { return AlleAmServer(); }, 45000));
    Pause(2000);  // a flag left behind would bring a duplicate meanwhile
    Zaehlen("full share");
}

// A command whose data file is still being written when its flag appears: the lane leaves
// it until it is complete and then takes it whole (the shooter is "Maxi Muster", never
// "Maxi"), while its shots go on reaching the server.
TEST_F(Stand, HalbGeschriebenerBefehl)
{
    ASSERT_NO_FATAL_FAILURE(Einrichten());
    ASSERT_NO_FATAL_FAILURE(Starten());
    ASSERT_NO_FATAL_FAILURE(StartAbwarten());
    const QString fach = server + QStringLiteral("/HServ1");
    const QString befehl = QStringLiteral("04Maxi Muster");
    ASSERT_EQ(rangesim::postHalfWritten(fach, befehl, 7), rangesim::Result::Done);  // "04Maxi
    Schuesse(2, 1500);
    EXPECT_TRUE(QFile::exists(fach + QStringLiteral(".ctl"))) << "a half-written command was taken";
    ASSERT_TRUE(rangesim::finishHalfWritten(fach, befehl));
    EXPECT_TRUE(Warten([&] { return !QFile::exists(fach + QStringLiteral(".ctl")); }, 60000));
    Schuesse(2, 1000);
    EXPECT_TRUE(Warten([&] { return AlleAmServer(); }, 60000));
    // The shooter field of each shot line: the lane's caption before, the whole name after.
    QStringList schuetzen;
    for (const QString& z : s.log)
        if (z.startsWith(QLatin1String("< 20")))
            schuetzen << z.mid(4).split(QStringLiteral(" ; ")).value(4);
    EXPECT_EQ(schuetzen, (QStringList{QStringLiteral("Linie 1"), QStringLiteral("Linie 1"), QStringLiteral("Maxi Muster"),
                                      QStringLiteral("Maxi Muster")}));
    Zaehlen("half-written command");
}

// A data file of 64 MiB in the lane's command slot: refused, its flag removed, and the lane
// stays on its share; every shot reaches the server.
TEST_F(Stand, UebergrosseBefehlsdatei)
{
    ASSERT_NO_FATAL_FAILURE(Einrichten());
    ASSERT_NO_FATAL_FAILURE(Starten());
    ASSERT_NO_FATAL_FAILURE(StartAbwarten());
    const QString fach = server + QStringLiteral("/HServ1");
    ASSERT_EQ(rangesim::postBigFile(fach, qint64(64) << 20), rangesim::Result::Done);
    Schuesse(4, 1000);
    EXPECT_TRUE(Warten([&] { return AlleAmServer(); }, 60000));
    EXPECT_FALSE(QFile::exists(fach + QStringLiteral(".ctl")));
    Zaehlen("64 MiB command file");
}

// Killed at a random moment while shooting, restarted, killed again during the start-up,
// restarted, and a late first hit: every shot in one slot and at the server once.
TEST_F(Stand, NeustartKette)
{
    ASSERT_NO_FATAL_FAILURE(Einrichten());
    ASSERT_NO_FATAL_FAILURE(Starten());
    ASSERT_NO_FATAL_FAILURE(StartAbwarten());
    QRandomGenerator zufall(QRandomGenerator::global()->generate());
    Schuesse(3, 1000);
    Schuss();
    Pause(static_cast<int>(zufall.bounded(1500)));
    Abschiessen();

    ASSERT_NO_FATAL_FAILURE(LaneStarten());
    Schuesse(2, 1000);
    Pause(static_cast<int>(zufall.bounded(3000)));
    Abschiessen();

    ASSERT_NO_FATAL_FAILURE(LaneStarten());
    Pause(5000);
    Schuss();  // during the start-up
    Pause(20000);
    Schuss();  // late first hit after it
    Schuesse(2, 1000);
    EXPECT_TRUE(Warten([&] { return AlleAmServer(); }, 30000));
    Zaehlen("restart chain");
}

} // namespace
