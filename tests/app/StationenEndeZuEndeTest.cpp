// A turning-target group end to end: lane programs (with their simulated measuring units)
// and the far side of the group folder played by tools/rangesim, written without lane code.
// A slave lane follows its master's messages and sends its shots back as hit lines; a
// master lane takes the hit lines of its slaves as its own shots.
#include "LaneProzess.h"
#include "support/TempFolder.h"
#include "support/Warten.h"
#include "support/Zuruecksetzen.h"

#include "network/ErgebnisDatei.h"
#include "platform/Paths.h"
#include "platform/Profile.h"
#include "config/SchussDaten.h"

#include "rangesim/RangeSim.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

namespace {

using ruxtest::LaneProzess;

class StationenEndeZuEnde : public ::testing::Test {
protected:
    void SetUp() override
    {
        vorher_ = rux::platform::ProgramFolder();
        ASSERT_TRUE(QDir().mkpath(server));
        ASSERT_TRUE(QDir().mkpath(gruppe));
    }
    void TearDown() override
    {
        rux::platform::SetProgramFolder(vorher_);
        ruxtest::AllesZuruecksetzen();
    }

    // The demo lane as lane n of a turning-target group in the role given, online on the
    // shared server folder, its group folder N:\QV mapped onto the shared one.
    void Einrichten(LaneProzess& l, int n, int rolle)
    {
        ASSERT_NO_FATAL_FAILURE(l.Einrichten());
        rux::platform::ProfileFile ini(l.Datei(QStringLiteral("rux.ini")));
        const QString x = QStringLiteral("LinieX");
        ini.set(x, QStringLiteral("Liniennummer"), QString::number(n));
        ini.set(x, QStringLiteral("Modus"), QStringLiteral("1"));
        ini.set(x, QStringLiteral("VerbindungsArt"), QStringLiteral("0"));
        ini.set(x, QStringLiteral("NetzOK"), QStringLiteral("1"));
        ini.set(x, QStringLiteral("AbfragePause"), QStringLiteral("200"));
        ini.set(x, QStringLiteral("Rechnerfunktion"), QString::number(rolle));
        ini.set(x, QStringLiteral("ErsteLinie"), QStringLiteral("1"));
        ini.set(x, QStringLiteral("LetzteLinie"), QStringLiteral("3"));
        ASSERT_TRUE(ini.save());
        rux::platform::ProfileFile plattform(l.Datei(QStringLiteral("platform.ini")));
        plattform.set(QStringLiteral("Pfade"), QStringLiteral("N:\\ERG"), server);
        plattform.set(QStringLiteral("Pfade"), QStringLiteral("N:\\QV"), gruppe);
        ASSERT_TRUE(plattform.save());
        ASSERT_NO_FATAL_FAILURE(l.SimStarten());
        ASSERT_NO_FATAL_FAILURE(l.LaneStarten());
        ASSERT_TRUE(l.Pollt()) << l.simAusgabe.toStdString();
    }

    // Posts into the peer's slot once the lane has taken the message before.
    bool Senden(rangesim::GroupPeer& p, const QString& text, int ms = 60000)
    {
        return ruxtest::WartenBis([&] { return p.send(text) == rangesim::Result::Done; }, ms, 50);
    }
    bool Abgeholt(const QString& slot, int ms = 60000)
    {
        return ruxtest::WartenBis([&] { return !QFile::exists(gruppe + QLatin1Char('/') + slot + QStringLiteral(".ctl")); },
                                  ms, 50);
    }

    ruxtest::TempFolder tmp;
    const QString server = tmp.file(QStringLiteral("server"));
    const QString gruppe = tmp.file(QStringLiteral("gruppe"));

private:
    QString vorher_;
};

TEST_F(StationenEndeZuEnde, EinSlaveFolgtSeinemMasterUndSchicktSeineSchuesse)
{
    // The master's turning-target set: the demo's definitions with a turning target.
    const QString satz = tmp.file(QStringLiteral("satz"));
    ASSERT_TRUE(QDir().mkpath(satz));
    for (const char* art : {"HD", "HS", "HW", "HK"}) {
        const QString name = QStringLiteral("0_%1-AKT.DEF").arg(QLatin1String(art));
        ASSERT_TRUE(QFile::copy(QStringLiteral(RUX_SOURCE_DIR "/demo/") + name, satz + QLatin1Char('/') + name));
    }
    {
        rux::platform::ProfileFile hs(satz + QStringLiteral("/0_HS-AKT.DEF"));
        hs.set(QStringLiteral("Rscheibe"), QStringLiteral("ScheibenArt"), QStringLiteral("4"));
        hs.set(QStringLiteral("Rscheibe"), QStringLiteral("Bezeichnung"), QStringLiteral("Drehscheibe"));
        ASSERT_TRUE(hs.save());
    }
    ASSERT_TRUE(rangesim::GroupPeer::putWorkingFiles(satz, gruppe, 0));

    LaneProzess slave(tmp.file(QStringLiteral("linie2")));
    ASSERT_NO_FATAL_FAILURE(Einrichten(slave, 2, 1));

    rangesim::GroupPeer master(gruppe, 2, rangesim::GroupPeer::Role::Master);
    // A slave starts its exchange with its first reconnect attempt, 10 s after start-up.
    for (const char* text : {"0  NOP", "1  HD,HS,HK,HW laden", "8  Gemeinsamer Betrieb"}) {
        ASSERT_TRUE(Senden(master, QString::fromLatin1(text))) << text;
        ASSERT_TRUE(Abgeholt(rangesim::masterToLane(2))) << "the slave did not take " << text;
    }
    // The slave took the master's set as its own working set.
    EXPECT_TRUE(ruxtest::WartenBis(
        [&] {
            const rux::platform::ProfileFile hs(slave.Datei(QStringLiteral("0_HS-AKT.DEF")));
            return hs.getString(QStringLiteral("Rscheibe"), QStringLiteral("ScheibenArt")) == QStringLiteral("4");
        },
        15000, 100));
    // The serial link was loaded again: the lane polls the unit.
    slave.simAusgabe.clear();
    ASSERT_TRUE(slave.Pollt()) << slave.simAusgabe.toStdString();

    // One shot after the other: the next once the unit has sent the last one to the lane.
    const auto gesendeteTreffer = [&] {
        int n = 0;
        for (const QByteArray& z : slave.simAusgabe.split('\n'))
            n += z.contains("TX ") && z.contains("HIT_DATA") ? 1 : 0;
        return n;
    };
    const std::pair<double, double> schuesse[] = {{1.2, -1.6}, {-3.0, 4.5}};
    for (const auto& [x, y] : schuesse) {
        const int vorher = gesendeteTreffer();
        slave.Schiessen(x, y);
        ASSERT_TRUE(ruxtest::WartenBis([&] { return gesendeteTreffer() > vorher; }, 30000, 50))
            << slave.simAusgabe.toStdString();
    }
    QStringList zeilen;
    ASSERT_TRUE(ruxtest::WartenBis(
        [&] {
            while (const auto z = master.receive())
                zeilen << *z;
            return zeilen.size() >= 2;
        },
        30000, 50))
        << zeilen.join(QLatin1Char('\n')).toStdString() << "\n" << slave.simAusgabe.toStdString();
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(zeilen[i].toStdString());
        ASSERT_TRUE(zeilen[i].startsWith(QStringLiteral("1 ")));
        const QStringList f = zeilen[i].mid(2).split(QLatin1Char(';'));
        ASSERT_EQ(f.size(), 5);
        auto zahl = [](QString t) { return t.replace(QLatin1Char(','), QLatin1Char('.')).toDouble(); };
        EXPECT_NEAR(zahl(f[0]), schuesse[i].first * 100, 1.0);
        EXPECT_NEAR(zahl(f[1]), schuesse[i].second * 100, 1.0);
        EXPECT_TRUE(f[2] == QStringLiteral("-1") || f[2] == QStringLiteral("0"));
        EXPECT_FALSE(f[4].isEmpty()) << "the time of day";
    }
    EXPECT_EQ(slave.lane.state(), QProcess::Running);
}

TEST_F(StationenEndeZuEnde, EinMasterNimmtDieTrefferSeinerSlavesAlsEigeneSchuesse)
{
    LaneProzess linie(tmp.file(QStringLiteral("linie1")));
    ASSERT_NO_FATAL_FAILURE(Einrichten(linie, 1, 0));

    rangesim::GroupPeer slave2(gruppe, 2, rangesim::GroupPeer::Role::Slave);
    rangesim::GroupPeer slave3(gruppe, 3, rangesim::GroupPeer::Role::Slave);
    ASSERT_TRUE(Senden(slave2, rangesim::GroupPeer::hitLine(120, -80, true, 3, QStringLiteral("12:00:01"), QLatin1Char(','))));
    ASSERT_TRUE(Senden(slave3, rangesim::GroupPeer::hitLine(-450, 300, true, 4, QStringLiteral("12:00:02"), QLatin1Char(','))));
    ASSERT_TRUE(Abgeholt(rangesim::laneToMaster(2)));
    ASSERT_TRUE(Abgeholt(rangesim::laneToMaster(3)));

    // Both hits are stored as the master's shots, in its result file.
    rux::SchussDaten d;
    ASSERT_TRUE(ruxtest::WartenBis(
        [&] {
            const QString datei = linie.ErgebnisDatei();
            if (!QFile::exists(datei))
                return false;
            rux::ProbeDaten = {};
            rux::MatchDaten = {};
            rux::ErgebnisLesen(datei);
            d = rux::ProbeDaten.SchussAnzahl() > 0 ? rux::ProbeDaten : rux::MatchDaten;
            return d.SchussAnzahl() == 2;
        },
        15000, 100));
    EXPECT_FLOAT_EQ(d.X_Pos[0], 120.0f);
    EXPECT_FLOAT_EQ(d.Y_Pos[0], -80.0f);
    EXPECT_FLOAT_EQ(d.X_Pos[1], -450.0f);
    EXPECT_FLOAT_EQ(d.Y_Pos[1], 300.0f);
    EXPECT_EQ(linie.lane.state(), QProcess::Running);
}

TEST_F(StationenEndeZuEnde, DieKartenstationBenenntDenSchuetzen)
{
    LaneProzess linie(tmp.file(QStringLiteral("linie4")));
    ASSERT_NO_FATAL_FAILURE(Einrichten(linie, 4, 2));
    rangesim::CardStation station(server, 4);
    ASSERT_TRUE(ruxtest::WartenBis([&] { return station.send(QStringLiteral("06Eva Muster")) == rangesim::Result::Done; },
                                   15000, 50));
    EXPECT_TRUE(ruxtest::WartenBis(
        [&] {
            QFile f(linie.Datei(QStringLiteral("RUX-Status.log")));
            return f.open(QIODevice::ReadOnly) && f.readAll().contains("Eva Muster");
        },
        15000, 100));
}

} // namespace
