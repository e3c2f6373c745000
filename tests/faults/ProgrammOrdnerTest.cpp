// Faults of the lane's own disk, against the real lane program: its program folder cut
// from its power a random moment after a shot (with and without the server share gone
// meanwhile), run full, made read-only. Each scenario prints fired / stored / at the
// server / duplicates and the alarm the lane raised, and checks that every shot the lane
// had forwarded is in its result file and reached the server exactly once, in order.
#include "Stand.h"

#include "support/EigenesDateisystem.h"

#include <QElapsedTimer>
#include <QRandomGenerator>

#include <set>

namespace {

using ruxtest::Stand;

class ProgrammOrdner : public Stand {
protected:
    // The lane with its diagnosis log (its standard error) kept for the test.
    void LaneMitLogStarten()
    {
        l.simAusgabe.clear();
        ASSERT_NO_FATAL_FAILURE(l.LaneStarten(QProcess::SeparateChannels));
        ASSERT_TRUE(l.Pollt(15000)) << l.simAusgabe.toStdString();
    }
    void AllesStarten()
    {
        ASSERT_NO_FATAL_FAILURE(l.SimStarten());
        ASSERT_NO_FATAL_FAILURE(LaneMitLogStarten());
    }
    // What the lane logged so far in this run.
    const QByteArray& Log()
    {
        laneLog_ += l.lane.readAllStandardError();
        return laneLog_;
    }
    bool ImLog(const char* teil) { return Log().contains(teil); }

    int Feuern()
    {
        ++gefeuert_;
        return Schuss();
    }

    // The shot lines the lane keeps queued for the server on its disk, as shot numbers.
    std::vector<int> InDerWarteschlange()
    {
        std::vector<int> r;
        QFile f(l.Datei(QStringLiteral("RUX-Warteschlange.dat")));
        if (!f.open(QIODevice::ReadOnly))
            return r;
        for (const QByteArray& zeile : f.readAll().split('\n')) {
            const QString z = QString::fromUtf8(zeile);
            if (!z.startsWith(QLatin1String("20")))
                continue;
            QString t = z.mid(2).split(QStringLiteral(" ; ")).value(10).trimmed();
            t.replace(QLatin1Char(','), QLatin1Char('.'));
            r.push_back(SchussZu(t.toDouble()));
        }
        return r;
    }
    static bool Enthaelt(const std::vector<int>& v, int k) { return std::find(v.begin(), v.end(), k) != v.end(); }

    // Fired k was forwarded: its line reached the server, or waits in the lane's queue on
    // disk while the share is gone.
    bool Weitergeleitet(int k, bool ausfall)
    {
        Abholen();
        return Enthaelt(AmServer(), k) || (ausfall && Enthaelt(InDerWarteschlange(), k));
    }

    // Counts and checks: every shot is in exactly one result slot and at the server once,
    // in order; a shot in flight at a power cut (unterwegs) may be missing from both, or
    // be stored and not have reached the server, never be there twice.
    void Pruefen(const char* szenario, const std::set<int>& unterwegs, const QString& alarm)
    {
        Abholen();
        const std::vector<int> amServer = AmServer();
        const std::vector<int> gespeichert = Gespeichert();
        std::map<int, int> imSlot, beimServer;
        for (int k : gespeichert)
            ++imSlot[k];
        for (int k : amServer)
            ++beimServer[k];
        int doppelt = 0;
        for (const auto& [k, n] : imSlot)
            doppelt += n - 1;
        for (const auto& [k, n] : beimServer)
            doppelt += n - 1;
        int verloren = 0;
        for (int k = 0; k < gefeuert_; ++k)
            if (imSlot[k] == 0 || beimServer[k] == 0)
                ++verloren;
        std::printf("[faults] %s: fired %d / stored %d / at server %d / duplicates %d / in flight at a cut %d, of them "
                    "lost %d / alarm %s\n",
                    szenario, gefeuert_, static_cast<int>(gespeichert.size()), static_cast<int>(amServer.size()),
                    doppelt, static_cast<int>(unterwegs.size()), verloren, alarm.toLocal8Bit().constData());
        std::fflush(stdout);
        RecordProperty("fired", gefeuert_);
        RecordProperty("stored", static_cast<int>(gespeichert.size()));
        RecordProperty("at_server", static_cast<int>(amServer.size()));
        RecordProperty("duplicates", doppelt);
        for (int k = 0; k < gefeuert_; ++k) {
            if (unterwegs.count(k)) {
                EXPECT_LE(imSlot[k], 1) << "shot " << k << " (in flight at a cut) in the result slots";
                EXPECT_LE(beimServer[k], imSlot[k]) << "shot " << k << " (in flight at a cut) at the server";
            } else {
                EXPECT_EQ(imSlot[k], 1) << "shot " << k << " in the result slots";
                EXPECT_EQ(beimServer[k], 1) << "shot " << k << " at the server";
            }
        }
        EXPECT_EQ(imSlot.count(-1), 0u) << "stored shots that were never fired";
        EXPECT_EQ(beimServer.count(-1), 0u) << "shot lines of shots never fired";
        EXPECT_TRUE(std::is_sorted(amServer.begin(), amServer.end())) << "shot lines out of order";
        EXPECT_TRUE(LaeuftNoch()) << "the lane program ended";
        if (::testing::Test::HasFailure()) {
            std::printf("the lane's log:\n%s\nthe server's log:\n%s\n", Log().constData(),
                        s.log.join(QLatin1Char('\n')).toLocal8Bit().constData());
            std::fflush(stdout);
        }
    }

    // Power cuts, each a random moment 0 to 6 s after the last of three shots; the share
    // gone from the first shot of a cut until after the cut when ausfall is set: back before
    // the lane restarts, or, with neustartImAusfall, only after the restarted lane has taken
    // one more shot while it was away. Two cuts per run, RUX_STROMAUSFAELLE more.
    void Stromausfaelle(bool ausfall, const char* szenario, bool neustartImAusfall = false)
    {
        ruxtest::Ext4Abbild platte;
        if (const QString warum = platte.Einhaengen(l.Datei(QString())); !warum.isEmpty())
            GTEST_SKIP() << warum.toStdString();
        const LaneEnde ende{this};
        ASSERT_NO_FATAL_FAILURE(Einrichten());
        ::sync();  // the folder as set up, before the lane starts on it
        ASSERT_NO_FATAL_FAILURE(AllesStarten());
        ASSERT_NO_FATAL_FAILURE(StartAbwarten());
        ::sync();
        const int ausfaelle = std::max(2, qEnvironmentVariableIntValue("RUX_STROMAUSFAELLE"));
        QRandomGenerator zufall(QRandomGenerator::global()->generate());
        std::set<int> unterwegs;
        QStringList momente;
        for (int a = 0; a < ausfaelle; ++a) {
            SCOPED_TRACE(a);
            if (ausfall) {
                ASSERT_TRUE(share.outageBegin());
            }
            // Two shots the lane has forwarded, then the one the cut follows.
            for (int i = 0; i < 2; ++i) {
                const int k = Feuern();
                ASSERT_TRUE(Warten([&] { return Weitergeleitet(k, ausfall); }, 20000)) << "shot " << k;
            }
            const int letzter = Feuern();
            const int moment = static_cast<int>(zufall.bounded(6001));
            momente << QString::number(moment);
            // When the last shot's line first shows in the queue on disk (its folder is
            // synced right after that).
            QElapsedTimer uhr;
            uhr.start();
            qint64 inWarteschlange = -1;
            Warten(
                [&] {
                    if (ausfall && inWarteschlange < 0 && Enthaelt(InDerWarteschlange(), letzter))
                        inWarteschlange = uhr.elapsed();
                    return uhr.elapsed() >= moment;
                },
                moment + 1000);
            ASSERT_TRUE(platte.Stromausfall());
            const qint64 schnitt = uhr.elapsed();
            // Forwarded before the cut, as far as the test can see it: at the server, or
            // shown in the queue on disk well before the cut. A line that shows only just
            // before it may still be waiting for its folder to be synced: in flight.
            const bool weitergeleitet = Enthaelt(AmServer(), letzter)
                || (inWarteschlange >= 0 && schnitt - inWarteschlange >= 1500);
            if (!weitergeleitet)
                unterwegs.insert(letzter);
            Abschiessen();
            ruxtest::LaneProzess::Beenden(l.sim);
            ASSERT_TRUE(platte.Aushaengen()) << "the program folder stays busy";
            ASSERT_EQ(platte.Wiedereinhaengen(), QString());
            // The share back, then the lane restarted: what it queued before the cut goes
            // out from its disk. Or the lane restarted first, shooting on while the share is
            // away, then the share back: the lane finds it again by itself and takes the
            // server's command.
            if (ausfall && !neustartImAusfall) {
                ASSERT_TRUE(share.outageEnd());
            }
            ASSERT_NO_FATAL_FAILURE(AllesStarten());
            if (ausfall && neustartImAusfall) {
                const int k = Feuern();
                ASSERT_TRUE(Warten([&] { return Weitergeleitet(k, true); }, 20000)) << "shot " << k;
                ASSERT_TRUE(share.outageEnd());
            }
            ASSERT_NO_FATAL_FAILURE(StartAbwarten());
        }
        Feuern();
        EXPECT_TRUE(Warten(
            [&] {
                const std::vector<int> a = AmServer();
                for (int k = 0; k < gefeuert_; ++k)
                    if (!unterwegs.count(k) && !Enthaelt(a, k))
                        return false;
                return true;
            },
            60000));
        Pause(1000);  // a line sent twice would arrive meanwhile
        std::printf("[faults] %s: %d cuts, at %s ms after the last shot\n", szenario, ausfaelle,
                    momente.join(QStringLiteral(", ")).toLocal8Bit().constData());
        Pruefen(szenario, unterwegs, QStringLiteral("-"));
    }

    // The program folder on a small file system of its own that a fault stops taking
    // writes (full or read-only) for four hits and a change to the next slot (command 14),
    // then lets them again. The alarm must be in the lane's log by the first of them.
    void Stoerung(const char* szenario, const std::function<bool(ruxtest::KleinesTmpfs&, bool)>& fehler)
    {
        ruxtest::KleinesTmpfs platte;
        if (const QString warum = platte.Einhaengen(l.Datei(QString()), 16 * 1024); !warum.isEmpty())
            GTEST_SKIP() << warum.toStdString();
        const LaneEnde ende{this};
        ASSERT_NO_FATAL_FAILURE(Einrichten());
        ASSERT_NO_FATAL_FAILURE(AllesStarten());
        ASSERT_NO_FATAL_FAILURE(StartAbwarten());
        for (int i = 0; i < 2; ++i) {
            const int k = Feuern();
            ASSERT_TRUE(Warten([&] { return Weitergeleitet(k, false); }, 20000)) << "shot " << k;
        }
        ASSERT_TRUE(fehler(platte, true));
        int alarmNach = 0;
        for (int i = 0; i < 4; ++i) {
            if (i == 2) {
                ASSERT_EQ(s.command(QStringLiteral("14")), rangesim::Result::Done);
            }
            const int k = Feuern();
            ASSERT_TRUE(Warten([&] { return Weitergeleitet(k, false); }, 20000)) << "shot " << k;
            if (alarmNach == 0 && Warten([&] { return ImLog("Ergebnisdatei nicht gespeichert"); }, i == 0 ? 10000 : 0))
                alarmNach = i + 1;
        }
        EXPECT_EQ(alarmNach, 1) << "the alarm in the lane's log by the first hit that could not be stored";
        ASSERT_TRUE(fehler(platte, false));
        Feuern();
        EXPECT_TRUE(Warten([&] { return AlleAmServer() && static_cast<int>(Gespeichert().size()) >= gefeuert_; }, 30000));
        EXPECT_TRUE(Warten([&] { return ImLog("Alarm aufgehoben"); }, 10000)) << "the alarm never ended";
        Pruefen(szenario, {}, alarmNach > 0 ? QStringLiteral("in the log after %1 hit(s)").arg(alarmNach)
                                            : QStringLiteral("none"));
    }

    // Ends the lane and its simulator before the program folder's file system goes; the
    // lane's log is shown when a step failed before the counts.
    struct LaneEnde {
        ProgrammOrdner* t;
        ~LaneEnde()
        {
            if (::testing::Test::HasFatalFailure())
                std::printf("the lane's log:\n%s\n", t->Log().constData());
            ruxtest::LaneProzess::Beenden(t->l.lane);
            ruxtest::LaneProzess::Beenden(t->l.sim);
        }
    };

    int gefeuert_ = 0;
    QByteArray laneLog_;
};

TEST_F(ProgrammOrdner, StromausfallNachEinemSchuss)
{
    Stromausfaelle(false, "power cut 0-6 s after a shot");
}

TEST_F(ProgrammOrdner, StromausfallNachEinemSchussWaehrendServerOrdnerWeg)
{
    Stromausfaelle(true, "power cut 0-6 s after a shot, share gone");
}

// Not yet passing: the restarted lane does not take the server's command within the
// wait after the share is back.
TEST_F(ProgrammOrdner, DISABLED_StromausfallNachEinemSchussNeustartVorDemServerOrdner)
{
    Stromausfaelle(true, "power cut 0-6 s after a shot, share gone, lane restarted before it is back", true);
}

TEST_F(ProgrammOrdner, VolleProgrammPlatte)
{
    Stoerung("program folder full, command 14 meanwhile",
             [](ruxtest::KleinesTmpfs& p, bool an) { return an ? p.Fuellen() : p.Leeren(); });
}

TEST_F(ProgrammOrdner, NurLesbarerProgrammOrdner)
{
    Stoerung("program folder read-only, command 14 meanwhile",
             [](ruxtest::KleinesTmpfs& p, bool an) { return p.NurLesen(an); });
}

} // namespace
