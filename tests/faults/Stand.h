#pragma once
// One lane of a range under faults: the real lane program on a copy of demo/ with its
// measuring-unit simulator (tests/app/LaneProzess.h), in the simple remote-control mode
// (Modus 4), in which the lane reports every shot to the range server with a shot line
// ("20 ..."), sighting or match. The range server is played here, in the test's process,
// by the mailbox peer of tools/rangesim, which also makes the faults of the share
// (tools/rangesim/Faults.h).
//
// Each shot k is fired at its own position, so that it is found again by its X in the
// lane's result slots (every "herg N.dat") and in the shot lines the server received. A
// scenario ends with Zaehlen: shots fired, stored, at the server and duplicates, printed
// in the test's output, and Pruefen: every shot fired while the lane polled is in exactly
// one result slot and reached the server exactly once, in the order fired.
#include "../app/LaneProzess.h"
#include "support/TempFolder.h"
#include "support/Warten.h"
#include "support/Zuruecksetzen.h"

#include "network/ErgebnisDatei.h"
#include "platform/Paths.h"
#include "platform/Profile.h"
#include "config/SchussDaten.h"

#include "rangesim/Faults.h"
#include "rangesim/RangeSim.h"

#include <QDir>
#include <QFile>
#include <QThread>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <vector>

namespace ruxtest {

struct Zahlen {
    int gefeuert = 0;
    int gespeichert = 0;
    int amServer = 0;
    int doppelt = 0;
};

class Stand : public ::testing::Test {
protected:
    void SetUp() override
    {
        vorher_ = rux::platform::ProgramFolder();
        ASSERT_TRUE(QDir().mkpath(server));
    }
    void TearDown() override
    {
        LaneProzess::Beenden(l.lane);
        LaneProzess::Beenden(l.sim);
        if (eigenerShare_)
            rangesim::unmountShare(server);
        rux::platform::SetProgramFolder(vorher_);
        // Reading the result slots set the records of this process.
        AllesZuruecksetzen();
    }

    // The share its own small file system, for read-only and full (root only).
    void EigenerShare()
    {
        const QString fehlt = rangesim::mountSmallShare(server, 512);
        if (!fehlt.isEmpty())
            GTEST_SKIP() << fehlt.toStdString();
        eigenerShare_ = true;
    }

    // The demo lane as lane 1 in Modus 4 on the server share, polling every 200 ms.
    void Einrichten(const std::map<QString, QString>& mehr = {})
    {
        ASSERT_NO_FATAL_FAILURE(l.Einrichten());
        rux::platform::ProfileFile ini(l.Datei(QStringLiteral("rux.ini")));
        const QString x = QStringLiteral("LinieX");
        std::map<QString, QString> werte{{QStringLiteral("Liniennummer"), QStringLiteral("1")},
                                         {QStringLiteral("Modus"), QStringLiteral("4")},
                                         {QStringLiteral("VerbindungsArt"), QStringLiteral("0")},
                                         {QStringLiteral("NetzOK"), QStringLiteral("1")},
                                         {QStringLiteral("OnlineAnzeige"), QStringLiteral("1")},
                                         {QStringLiteral("AbfragePause"), QStringLiteral("200")}};
        for (const auto& [k, v] : mehr)
            werte[k] = v;
        for (const auto& [k, v] : werte)
            ini.set(x, k, v);
        ASSERT_TRUE(ini.save());
        rux::platform::ProfileFile plattform(l.Datei(QStringLiteral("platform.ini")));
        plattform.set(QStringLiteral("Pfade"), QStringLiteral("N:\\ERG"), server);
        ASSERT_TRUE(plattform.save());
    }

    void Starten()
    {
        ASSERT_NO_FATAL_FAILURE(l.SimStarten());
        ASSERT_NO_FATAL_FAILURE(LaneStarten());
    }
    bool LaeuftNoch() const { return l.lane.state() == QProcess::Running; }
    // (Re)starts the lane alone; the simulator keeps its pseudo-terminal. Returns once the
    // lane polls its unit (its start-up is still running then).
    void LaneStarten()
    {
        l.simAusgabe.clear();
        ASSERT_NO_FATAL_FAILURE(l.LaneStarten());
        ASSERT_TRUE(l.Pollt()) << l.simAusgabe.toStdString();
    }
    // Waits until the lane's start-up is over: its polling loop takes a command that does
    // nothing (code 0).
    void StartAbwarten()
    {
        ASSERT_EQ(s.command(QStringLiteral("00")), rangesim::Result::Done);
        const QString flagge = server + QStringLiteral("/HServ1.ctl");
        ASSERT_TRUE(Warten([&] { return !QFile::exists(flagge); }, 40000)) << "the lane never polled its server";
    }
    void Abschiessen()  // kill -9
    {
        const qint64 pid = l.lane.processId();
        if (pid > 0)
            ::kill(static_cast<pid_t>(pid), SIGKILL);
        l.lane.waitForFinished(5000);
    }

    // The server fetches what the lane sent meanwhile.
    void Abholen()
    {
        while (s.reply()) {
        }
    }
    bool Warten(const std::function<bool()>& fertig, int ms)
    {
        return WartenBis(
            [&] {
                Abholen();
                return fertig();
            },
            ms, 50);
    }
    // Lets ms pass with the server fetching.
    void Pause(int ms)
    {
        Warten([] { return false; }, ms);
    }

    // Fires the next shot at its own position (mm): X from -12 mm in steps of 1 mm (the
    // unit reports to 0.1 mm).
    int Schuss()
    {
        const int k = static_cast<int>(x_.size());
        const double x = -12.0 + 1.0 * k;
        const double y = 1.0 + 0.11 * (k % 7);
        x_.push_back(x);
        l.Schiessen(x, y);
        return k;
    }
    // Shots k..k+n-1, one every ms.
    void Schuesse(int n, int ms)
    {
        for (int i = 0; i < n; ++i) {
            Schuss();
            Pause(ms);
        }
    }

    // The shot a stored or reported X (1/100 mm) belongs to; -1 for none.
    int SchussZu(double x100) const
    {
        for (std::size_t k = 0; k < x_.size(); ++k)
            if (std::fabs(x_[k] * 100.0 - x100) < 30.0)
                return static_cast<int>(k);
        return -1;
    }

    // The shot lines the server received, as shot numbers in the order received.
    std::vector<int> AmServer() const
    {
        std::vector<int> r;
        for (const QString& z : s.log) {
            if (!z.startsWith(QLatin1String("< 20")))
                continue;
            const QStringList f = z.mid(4).split(QStringLiteral(" ; "));
            QString t = f.value(10).trimmed();
            t.replace(QLatin1Char(','), QLatin1Char('.'));
            r.push_back(SchussZu(t.toDouble()));
        }
        return r;
    }
    // Every shot of every result slot of the lane, as shot numbers.
    std::vector<int> Gespeichert()
    {
        std::vector<int> r;
        gespeichertX_.clear();
        rux::platform::SetProgramFolder(l.Datei(QString()));
        const QStringList dateien = QDir(l.Datei(QString())).entryList({QStringLiteral("herg*.dat")}, QDir::Files);
        for (const QString& datei : dateien) {
            rux::ProbeDaten = {};
            rux::MatchDaten = {};
            rux::ErgebnisLesen(l.Datei(datei));
            for (const rux::SchussDaten* d : {&rux::ProbeDaten, &rux::MatchDaten})
                for (int i = 0; i < d->SchussAnzahl(); ++i) {
                    r.push_back(SchussZu(d->X_Pos[i]));
                    gespeichertX_ << QStringLiteral("%1:%2").arg(datei).arg(d->X_Pos[i]);
                }
        }
        return r;
    }
    bool AlleAmServer()
    {
        std::vector<int> a = AmServer();
        for (int k = 0; k < static_cast<int>(x_.size()); ++k)
            if (std::find(a.begin(), a.end(), k) == a.end())
                return false;
        return true;
    }

    // Counts, prints the figures and checks them. In Modus 4 each shot also sends one report
    // line "4 AktHE1sl.dat" before its shot line: one more of them than shots is a duplicate
    // as well (a flag left behind by a failed post brings the same item twice).
    Zahlen Zaehlen(const char* szenario)
    {
        Abholen();
        meldungen_ = static_cast<int>(s.log.count(QStringLiteral("< 4 AktHE1sl.dat")));
        return ZaehlenMit(szenario, AmServer());
    }
    // The same with what reached the server given (shot numbers in the order received).
    Zahlen ZaehlenMit(const char* szenario, const std::vector<int>& amServer)
    {
        Zahlen z;
        z.gefeuert = static_cast<int>(x_.size());
        const std::vector<int> gespeichert = Gespeichert();
        z.gespeichert = static_cast<int>(gespeichert.size());
        z.amServer = static_cast<int>(amServer.size());
        std::map<int, int> imSlot, beimServer;
        for (int k : gespeichert)
            ++imSlot[k];
        for (int k : amServer)
            ++beimServer[k];
        for (const auto& [k, n] : imSlot)
            z.doppelt += n - 1;
        for (const auto& [k, n] : beimServer)
            z.doppelt += n - 1;
        if (meldungen_ >= 0)
            z.doppelt += std::max(0, meldungen_ - z.gefeuert);
        EXPECT_TRUE(LaeuftNoch()) << "the lane program ended";
        std::printf("[faults] %s: fired %d / stored %d / at server %d / duplicates %d\n", szenario, z.gefeuert,
                    z.gespeichert, z.amServer, z.doppelt);
        std::fflush(stdout);
        RecordProperty("fired", z.gefeuert);
        RecordProperty("stored", z.gespeichert);
        RecordProperty("at_server", z.amServer);
        RecordProperty("duplicates", z.doppelt);

        for (int k = 0; k < z.gefeuert; ++k) {
            EXPECT_EQ(imSlot[k], 1) << "shot " << k << " in the result slots";
            EXPECT_EQ(beimServer[k], 1) << "shot " << k << " at the server";
        }
        EXPECT_EQ(imSlot.count(-1), 0u) << "stored shots that were never fired";
        EXPECT_EQ(beimServer.count(-1), 0u) << "shot lines of shots never fired";
        EXPECT_TRUE(std::is_sorted(amServer.begin(), amServer.end())) << "shot lines out of order";
        if (meldungen_ >= 0) {
            EXPECT_EQ(meldungen_, z.gefeuert) << "report lines \"4 AktHE1sl.dat\" at the server";
        }
        if (::testing::Test::HasFailure()) {
            std::printf("stored X (1/100 mm): %s\nthe server's log:\n%s\n",
                        gespeichertX_.join(QLatin1Char(' ')).toLocal8Bit().constData(),
                        s.log.join(QLatin1Char('\n')).toLocal8Bit().constData());
            std::fflush(stdout);
        }
        return z;
    }

    TempFolder tmp;
    const QString server = tmp.file(QStringLiteral("erg"));
    LaneProzess l{tmp.file(QStringLiteral("linie1"))};
    rangesim::Server s{server, 1};
    rangesim::ShareFaults share{server};

private:
    QString vorher_;
    bool eigenerShare_ = false;
    std::vector<double> x_;
    QStringList gespeichertX_;
    int meldungen_ = -1;  // report lines at the server; -1: not counted (database mode)
};

} // namespace ruxtest
