// The hit path of the demo lane end to end, without a window: the measuring-unit simulator
// fires shots on a real pseudo-terminal, the serial link receives and decodes them, the hit
// processing scores them on the demo's 10 m air-rifle target, writes the result file
// (compared whole with a golden copy) and queues its reports, and the network polling tick
// posts them into the file mailbox, where the range simulator fetches them. The range
// simulator's commands (shooter, competition, sighting to match, correcting and removing a
// shot) come the other way and are applied.
//
// The lane is started by the core's own start-up, as a program without windows starts it
// (settings, language, result slot, working definitions, records, the lane's serial link,
// sighting, the start timer's end): the link that receives the hits is the lane's own,
// frmMain(), loaded by the start-up.
#include "support/GoldenDatei.h"
#include "support/KernZuruecksetzen.h"
#include "support/TempFolder.h"
#include "support/TestUhr.h"
#include "support/Warten.h"

#include "config/Definitionen.h"
#include "config/Diagnose.h"
#include "config/Einstellungen.h"
#include "start/KernStart.h"
#include "config/Netzwerk.h"
#include "config/SchussDaten.h"
#include "hitlink/BahnLink.h"
#include "network/DutyList.h"
#include "network/NetzTexte.h"
#include "network/NetzwerkAbfrage.h"
#include "platform/Paths.h"
#include "platform/Profile.h"
#include "platform/vb.h"
#include "rangesim/RangeSim.h"
#include "shots/ProbeMatch.h"
#include "shots/SchussVerarbeiten.h"
#include "unitsim/UnitSim.h"

#include <QDate>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QTime>
#include <gtest/gtest.h>

#include <vector>

using namespace rux;

namespace {

struct Treffer {
    double xMm, yMm;  // where the simulator's unit hears it
    float ring;       // what the demo target scores it
};

class TrefferStrecke : public ::testing::Test {
protected:
    void SetUp() override
    {
        alterOrdner_ = platform::ProgramFolder();
        alterArbeitsOrdner_ = QDir::currentPath();
        alterSerial_ = qgetenv("RUX_SERIAL_DIR");
        alterTrenner_ = vb::DecimalSeparator();

        // A copy of the demo lane as the program folder, with its result-server share erg/
        // (platform.ini maps N:\ERG there) and its serial folder.
        const QDir demo(QStringLiteral(RUX_SOURCE_DIR "/demo"));
        for (const QString& name : demo.entryList(QDir::Files))
            ASSERT_TRUE(QFile::copy(demo.filePath(name), tmp.file(name))) << name.toStdString();
        ASSERT_TRUE(QDir().mkpath(tmp.file(QStringLiteral("erg"))));
        ASSERT_TRUE(QDir().mkpath(tmp.file(QStringLiteral("serial"))));
        platform::SetProgramFolder(tmp.path());
        qputenv("RUX_SERIAL_DIR", QFile::encodeName(tmp.file(QStringLiteral("serial"))));

        ruxtest::KernZuruecksetzen();
        vb::SetDecimalSeparator(QLatin1Char('.'));
        // The shots' times and the result file's heading read the lane's clock.
        ruxtest::Uhr().Stellen(QDateTime(ruxtest::GoldenDatum(), QTime(10, 0, 0)));

        ASSERT_NO_FATAL_FAILURE(simStarten());
        ASSERT_NO_FATAL_FAILURE(laneStarten());
        ASSERT_NO_FATAL_FAILURE(linkAbwarten());
    }

    void TearDown() override
    {
        frmMain().Unload();
        sim.stop();
        ruxtest::KernZuruecksetzen();
        if (alterSerial_.isNull())
            qunsetenv("RUX_SERIAL_DIR");
        else
            qputenv("RUX_SERIAL_DIR", alterSerial_);
        vb::SetDecimalSeparator(alterTrenner_);
        // The start-up made the program folder the current directory.
        QDir::setCurrent(alterArbeitsOrdner_);
        platform::SetProgramFolder(alterOrdner_);
    }

    // The lane started as a program without windows starts it: the core's start-up on the
    // demo's settings, the start timer's end at once.
    void laneStarten()
    {
        // The demo lane set up as a range-server lane that keeps its result file on the
        // server's share too.
        const QString ini = tmp.file(QStringLiteral("rux.ini"));
        ASSERT_TRUE(platform::WriteProfileString(ini, QStringLiteral("LinieX"), QStringLiteral("Modus"), QStringLiteral("1")));
        ASSERT_TRUE(platform::WriteProfileString(ini, QStringLiteral("LinieX"), QStringLiteral("ServerSicherung"),
                                                 QStringLiteral("1")));
        KernStarten();
        EXPECT_FALSE(Diagnose().Zeilen.join(QLatin1Char('\n')).contains(QStringLiteral("Start: Schritt")))
            << Diagnose().Zeilen.join(QLatin1Char('\n')).toStdString();
        const auto& E = LinienEinstellungen;
        ASSERT_EQ(E.LinienNummer, 1);
        ASSERT_EQ(E.Modus, 1);
        ASSERT_EQ(E.ServerSicherung, 1);
        ASSERT_EQ(StartPhase, 1);
        ASSERT_TRUE(frmMain().IsLoaded()) << "the start-up loads the serial link";
        ASSERT_NE(NetzVerbunden, 0) << "the demo's share erg/ is not found";
        ASSERT_EQ(AktuellerSchuetze, netztexte::Linie() + QStringLiteral(" 1"));
        ASSERT_EQ(AktScheibe.Bezeichnung.toString(), QStringLiteral("Luftgewehr 10 m"));
        ASSERT_TRUE(ProbeAktiv());
        // An empty slot takes the first hit.
        ASSERT_EQ(NeueSpeicherNummer, 0);
    }

    // The measuring unit of the demo lane (one unit, first generation) behind the port the
    // demo's settings name, running before the lane starts its link on it.
    void simStarten()
    {
        const QString ini = tmp.file(QStringLiteral("rux.ini"));
        const QString linie = QStringLiteral("LinieX");
        unitsim::Config c;
        c.dir = tmp.file(QStringLiteral("serial"));
        c.comNumber = static_cast<int>(platform::GetProfileInt(ini, linie, QStringLiteral("ComPort"), 0));
        c.baseAddress = static_cast<int>(platform::GetProfileInt(ini, linie, QStringLiteral("Zieladresse"), 0));
        c.generation = static_cast<int>(platform::GetProfileInt(ini, linie, QStringLiteral("Protokoll"), 0));
        c.hitKind = unitsim::HitKind::Hit29;
        ASSERT_TRUE(sim.start(c)) << sim.lastError().toStdString();
    }

    // The lane's link, loaded by the start-up, polling the unit: it took the unit's
    // settings, as the demo lane's settings name them.
    void linkAbwarten()
    {
        const auto& E = LinienEinstellungen;
        ASSERT_EQ(E.ComPort, 1);
        ASSERT_EQ(E.Zieladresse, 1);
        ASSERT_EQ(E.Protokoll, 0);
        SerialLink& link = BahnLink();
        ASSERT_TRUE(link.comSerial().PortOpen()) << link.comSerial().lastError().toStdString();
        // The same ticks, run faster: every wait of the link counts ticks, not time.
        link.tmrCom.setInterval(5);
        link.tmrCom.start();
        ASSERT_TRUE(ruxtest::WartenBis(
            [&] {
                return link.CfgPending == 0 && link.UploadPending == 0 && link.LinkStatus == 2
                       && sim.receivedCount(QStringLiteral("NOP-Telegram")) >= 2;
            },
            8000))
            << sim.log().mid(std::max<qsizetype>(0, sim.log().size() - 30)).join('\n').toStdString();
    }

    // One shot through the unit, the link and the hit processing: back once it is stored.
    void schiessen(const Treffer& t)
    {
        const int vorher = AktDaten.SchussAnzahl();
        sim.fireShot(t.xMm, t.yMm);
        ASSERT_TRUE(ruxtest::WartenBis(
            [&] { return AktDaten.SchussAnzahl() > vorher && !SchussVerarbeitenLaeuft(); }, 8000))
            << "shot at (" << t.xMm << ", " << t.yMm << ") never stored";
        ASSERT_EQ(AktDaten.SchussAnzahl(), vorher + 1);
        EXPECT_FLOAT_EQ(AktDaten.Ringwert[vorher], t.ring) << "at (" << t.xMm << ", " << t.yMm << ")";
    }

    // The polling tick runs until everything queued for the server is posted and fetched.
    void serverAbholen()
    {
        for (int i = 0; i < 200; ++i) {
            ServerAbfrage_Timer();
            while (auto r = server.reply())
                antworten << *r;
            if (DutyList(0).Zeilen().isEmpty() && ServerNachposten.isEmpty())
                return;
        }
        ADD_FAILURE() << "the lane never posted its queue: " << DutyList(0).Zeilen().join('|').toStdString();
    }

    // A command of the range server: posted, fetched and run by the polling tick, and the
    // replies it caused fetched.
    void serverBefehl(const QString& text)
    {
        ASSERT_EQ(server.command(text), rangesim::Result::Done) << text.toStdString();
        const QString flagge = tmp.file(QStringLiteral("erg/") + rangesim::serverToLaneStand(1, 1) + QStringLiteral(".ctl"));
        for (int i = 0; i < 50 && QFile::exists(flagge); ++i) {
            ServerAbfrage_Timer();
            while (auto r = server.reply())
                antworten << *r;
        }
        ASSERT_FALSE(QFile::exists(flagge)) << "the lane never fetched " << text.toStdString();
        serverAbholen();
    }

    QByteArray ergebnisDatei() const
    {
        return tmp.read(QStringLiteral("herg ") + QString::number(LinienEinstellungen.SpeicherNummer)
                        + QStringLiteral(".dat"));
    }
    QByteArray netzKopie() const
    {
        return tmp.read(QStringLiteral("erg/h1e") + QString::number(LinienEinstellungen.SpeicherNummer)
                        + QStringLiteral(".dat"));
    }

    ruxtest::TempFolder tmp;
    unitsim::Simulator sim;
    // The demo lane talks to its server through the stand slots (VerbindungsArt 1).
    rangesim::Server server{tmp.file(QStringLiteral("erg")), 1, 1, true};
    QStringList antworten;

private:
    QString alterOrdner_;
    QString alterArbeitsOrdner_;
    QByteArray alterSerial_;
    QChar alterTrenner_;
};

const std::vector<Treffer> probeSchuesse{{0.0, 0.0, 10.9f}, {1.2, -0.8, 10.4f}};
const std::vector<Treffer> matchSchuesse{{-3.5, 2.0, 9.3f}, {6.1, 4.4, 7.9f}, {-10.0, -7.5, 6.0f}};

TEST_F(TrefferStrecke, HitsOnTheDemoTargetAreScoredWrittenAndReported)
{
    serverBefehl(QStringLiteral("04Anna Muster"));
    EXPECT_EQ(AktuellerSchuetze, QStringLiteral("Anna Muster"));
    for (const Treffer& t : probeSchuesse)
        ASSERT_NO_FATAL_FAILURE(schiessen(t));
    serverAbholen();
    serverBefehl(QStringLiteral("70"));
    ASSERT_FALSE(ProbeAktiv());
    for (const Treffer& t : matchSchuesse)
        ASSERT_NO_FATAL_FAILURE(schiessen(t));
    serverAbholen();

    EXPECT_FLOAT_EQ(ProbeDaten.Summe, 21.3f);
    EXPECT_FLOAT_EQ(MatchDaten.Summe, 23.2f);
    ruxtest::MitGoldenVergleichen(ergebnisDatei(), QStringLiteral("TrefferStrecke.dat"));
    // The server's copy is the lane's file, heading and all.
    EXPECT_EQ(netzKopie(), ergebnisDatei());
    ruxtest::MitGoldenVergleichen(antworten.join(QStringLiteral("\r\n")).toUtf8() + "\r\n",
                                  QStringLiteral("TrefferStrecke-Server.txt"));
}

TEST_F(TrefferStrecke, TheServerCorrectsAndRemovesAShot)
{
    serverBefehl(QStringLiteral("70"));
    for (const Treffer& t : matchSchuesse)
        ASSERT_NO_FATAL_FAILURE(schiessen(t));
    serverAbholen();
    antworten.clear();

    // The second shot gets a value of the server's, the first is taken away.
    serverBefehl(QStringLiteral("421;9.5"));
    ASSERT_EQ(AktDaten.SchussAnzahl(), 3);
    EXPECT_FLOAT_EQ(AktDaten.Ringwert[1], 9.5f);
    serverBefehl(QStringLiteral("420;-1"));
    ASSERT_EQ(AktDaten.SchussAnzahl(), 2);
    EXPECT_FLOAT_EQ(AktDaten.Ringwert[0], 9.5f);
    EXPECT_FLOAT_EQ(AktDaten.Ringwert[1], 6.0f);

    // A shot after the correction follows the corrected record.
    ASSERT_NO_FATAL_FAILURE(schiessen(probeSchuesse[0]));
    serverAbholen();
    EXPECT_FLOAT_EQ(MatchDaten.Summe, 26.4f);
    ruxtest::MitGoldenVergleichen(ergebnisDatei(), QStringLiteral("TrefferStrecke-Korrektur.dat"));
    EXPECT_EQ(netzKopie(), ergebnisDatei());
    ruxtest::MitGoldenVergleichen(antworten.join(QStringLiteral("\r\n")).toUtf8() + "\r\n",
                                  QStringLiteral("TrefferStrecke-Korrektur-Server.txt"));
}

TEST_F(TrefferStrecke, ServerCommandsAreAppliedWithoutAWindow)
{
    // Another competition of the demo (a file of the older form), offered on the share.
    ASSERT_TRUE(QFile::copy(tmp.file(QStringLiteral("0_HD_1-11_LGTEILER.DEF")),
                            tmp.file(QStringLiteral("erg/LGTEILER.DEF"))));
    serverBefehl(QStringLiteral("04Bert Beispiel"));
    serverBefehl(QStringLiteral("10LGTEILER.DEF"));
    serverBefehl(QStringLiteral("13"));
    serverBefehl(QStringLiteral("16"));
    EXPECT_EQ(AktuellerSchuetze, QStringLiteral("Bert Beispiel"));
    EXPECT_EQ(AktWettbewerb.Bezeichnung.toString(), QStringLiteral("Luftgewehr Teiler 10 Schuss"));
    EXPECT_EQ(WettkampfLaeuft, 1);
    EXPECT_FALSE(ProbeAktiv());

    // The hit is stored in the new competition's match record (the file holds both).
    ASSERT_NO_FATAL_FAILURE(schiessen(matchSchuesse[0]));
    serverAbholen();
    EXPECT_EQ(MatchDaten.SchussAnzahl(), 1);
    ruxtest::MitGoldenVergleichen(ergebnisDatei(), QStringLiteral("TrefferStrecke-Befehle.dat"));
    ruxtest::MitGoldenVergleichen(antworten.join(QStringLiteral("\r\n")).toUtf8() + "\r\n",
                                  QStringLiteral("TrefferStrecke-Befehle-Server.txt"));
}

} // namespace
