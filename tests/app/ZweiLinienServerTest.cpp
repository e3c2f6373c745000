// Two lanes on one range server: two lane programs, each with its own simulated measuring
// unit, share one result-server folder (both map N:\ERG onto it). The range server (the
// mailbox peer of tools/rangesim, written without lane code) starts a shooter on each lane,
// sets the scoring variant that reports every shot and switches to match; shots are fired;
// it asks for the status and the remaining lines, then releases the programme and starts a
// new target. Each lane answers only in its own slot, the result lines it sends agree with
// its result file, and its status file shows its title bar's state.
#include "LaneProzess.h"
#include "support/TempFolder.h"
#include "support/Zuruecksetzen.h"
#include "support/Warten.h"

#include "config/Definitionen.h"
#include "config/Einstellungen.h"
#include "network/ErgebnisDatei.h"
#include "platform/Paths.h"
#include "platform/Profile.h"
#include "config/SchussDaten.h"

#include "rangesim/RangeSim.h"

#include <QFile>
#include <QThread>
#include <gtest/gtest.h>

namespace {

using ruxtest::LaneProzess;

struct Linie {
    int nummer;
    QString startNummer;
    QString schuetze;
    std::vector<std::pair<double, double>> schuesse;  // mm
};

// The fields of a result line ("20", "21" or "22" and then " ; "-separated fields).
QStringList Felder(const QString& zeile)
{
    return zeile.mid(2).split(QStringLiteral(" ; "));
}

float Zahl(const QString& feld)
{
    QString t = feld.trimmed();
    t.replace(QLatin1Char(','), QLatin1Char('.'));
    if (t.endsWith(QLatin1Char('.')))
        t.chop(1);
    return t.toFloat();
}

class ZweiLinienAmServer : public ::testing::Test {
protected:
    void SetUp() override
    {
        vorher_ = rux::platform::ProgramFolder();
        ASSERT_TRUE(QDir().mkpath(server));
    }
    void TearDown() override
    {
        rux::platform::SetProgramFolder(vorher_);
        // Reading the lanes' result files set the records and lane flags of this process.
        ruxtest::AllesZuruecksetzen();
    }

    // The demo lane as lane n of a range in server mode, its server share on the shared folder.
    void Einrichten(LaneProzess& l, int n)
    {
        ASSERT_NO_FATAL_FAILURE(l.Einrichten());
        rux::platform::ProfileFile ini(l.Datei(QStringLiteral("rux.ini")));
        const QString x = QStringLiteral("LinieX");
        ini.set(x, QStringLiteral("Liniennummer"), QString::number(n));
        ini.set(x, QStringLiteral("Bezeichnung"), QStringLiteral("Linie %1").arg(n));
        ini.set(x, QStringLiteral("Modus"), QStringLiteral("1"));
        ini.set(x, QStringLiteral("VerbindungsArt"), QStringLiteral("0"));
        ini.set(x, QStringLiteral("NetzOK"), QStringLiteral("1"));
        ini.set(x, QStringLiteral("OnlineAnzeige"), QStringLiteral("1"));
        ini.set(x, QStringLiteral("AbfragePause"), QStringLiteral("200"));
        ASSERT_TRUE(ini.save());
        rux::platform::ProfileFile plattform(l.Datei(QStringLiteral("platform.ini")));
        plattform.set(QStringLiteral("Pfade"), QStringLiteral("N:\\ERG"), server);
        ASSERT_TRUE(plattform.save());
        ASSERT_NO_FATAL_FAILURE(l.SimStarten());
        ASSERT_NO_FATAL_FAILURE(l.LaneStarten());
    }

    // Replies of both lanes fetched meanwhile land in the servers' logs.
    void Abholen()
    {
        while (s1.reply()) {
        }
        while (s2.reply()) {
        }
    }
    bool Warten(const std::function<bool()>& fertig, int ms = 15000)
    {
        return ruxtest::WartenBis(
            [&] {
                Abholen();
                return fertig();
            },
            ms, 50);
    }

    // Posts a command into the lane's slot and waits until the lane has fetched it.
    void Befehl(rangesim::Server& s, int n, const QString& text)
    {
        ASSERT_TRUE(s.runScript({text}, [&] {
            Abholen();
            QThread::msleep(20);
        }));
        const QString flagge = server + QLatin1Char('/') + rangesim::serverToLane(n) + QStringLiteral(".ctl");
        ASSERT_TRUE(Warten([&] { return !QFile::exists(flagge); })) << "lane " << n << " did not fetch " << text.toStdString();
    }

    // The lane's replies so far ("< " taken off).
    static QStringList Antworten(const rangesim::Server& s)
    {
        QStringList a;
        for (const QString& z : s.log)
            if (z.startsWith(QStringLiteral("< ")))
                a << z.mid(2);
        return a;
    }
    static QStringList Zeilen(const rangesim::Server& s, const char* code)
    {
        QStringList a;
        for (const QString& z : Antworten(s))
            if (z.startsWith(QLatin1String(code)))
                a << z;
        return a;
    }

    // The status file of a lane online with valid start data: the title bar's lane caption
    // and the shooter.
    static QString StatusText(const Linie& li)
    {
        return QStringLiteral("\"%1 ; Linie %1 - Online ; %2 ; 1\"\r\n").arg(li.nummer).arg(li.schuetze);
    }
    QString StatusDatei(const LaneProzess& l) const
    {
        QFile f(l.Datei(QStringLiteral("RUX-Status.log")));
        if (!f.open(QIODevice::ReadOnly))
            return {};
        return QString::fromLatin1(f.readAll());
    }

    ruxtest::TempFolder tmp;
    const QString server = tmp.file(QStringLiteral("server"));
    LaneProzess linie1{tmp.file(QStringLiteral("linie1"))};
    LaneProzess linie2{tmp.file(QStringLiteral("linie2"))};
    rangesim::Server s1{server, 1};
    rangesim::Server s2{server, 2};

private:
    QString vorher_;
};

TEST_F(ZweiLinienAmServer, JedeLinieAntwortetNurInIhremFachUndIhreZeilenStimmenMitIhrerErgebnisDatei)
{
    const Linie linien[] = {
        {1, QStringLiteral("11"), QStringLiteral("Anna Eins"), {{1.2, 1.6}, {0.0, 0.0}, {-10.0, 5.0}, {3.0, -4.0}}},
        {2, QStringLiteral("22"), QStringLiteral("Bernd Zwei"), {{0.5, 0.5}, {-2.0, 1.0}, {6.0, 8.0}, {0.0, -1.5}}},
    };
    LaneProzess* lanes[] = {&linie1, &linie2};
    rangesim::Server* server_[] = {&s1, &s2};
    for (int k = 0; k < 2; ++k)
        ASSERT_NO_FATAL_FAILURE(Einrichten(*lanes[k], linien[k].nummer));
    for (LaneProzess* l : lanes)
        ASSERT_TRUE(l->Pollt()) << l->simAusgabe.toStdString();

    // A shooter on each lane: four shots in one position, series of two, whole rings.
    for (int k = 0; k < 2; ++k) {
        const Linie& li = linien[k];
        ASSERT_NO_FATAL_FAILURE(Befehl(*server_[k], li.nummer,
                                       QStringLiteral("67x;y;%1;%2;K1;R1;LG 40;1;0;4;75;2").arg(li.startNummer, li.schuetze)));
    }
    for (int k = 0; k < 2; ++k) {
        EXPECT_TRUE(Warten([&] { return StatusDatei(*lanes[k]) == StatusText(linien[k]); }))
            << "lane " << linien[k].nummer << ": " << StatusDatei(*lanes[k]).toStdString();
    }

    // Scoring variant 1 (the lane reports each match shot with its lines), match, then
    // the shots.
    for (const char* befehl : {"22", "16"})
        for (int k = 0; k < 2; ++k)
            ASSERT_NO_FATAL_FAILURE(Befehl(*server_[k], linien[k].nummer, QString::fromLatin1(befehl)));
    for (int k = 0; k < 2; ++k)
        for (const auto& [x, y] : linien[k].schuesse)
            lanes[k]->Schiessen(x, y);
    for (int k = 0; k < 2; ++k)
        ASSERT_TRUE(Warten([&] { return Zeilen(*server_[k], "22").size() == 1; }, 30000))
            << "lane " << linien[k].nummer << " sent: " << Antworten(*server_[k]).join(QLatin1Char('\n')).toStdString();

    // The status and the remaining lines.
    for (const char* befehl : {"54", "81"})
        for (int k = 0; k < 2; ++k)
            ASSERT_NO_FATAL_FAILURE(Befehl(*server_[k], linien[k].nummer, QString::fromLatin1(befehl)));
    for (int k = 0; k < 2; ++k)
        ASSERT_TRUE(Warten([&] { return Zeilen(*server_[k], "22").size() == 2; }))
            << "lane " << linien[k].nummer << " sent: " << Antworten(*server_[k]).join(QLatin1Char('\n')).toStdString();

    for (int k = 0; k < 2; ++k) {
        const Linie& li = linien[k];
        const rangesim::Server& s = *server_[k];
        SCOPED_TRACE(li.nummer);

        // Only this lane's answers in its slot: the status telegram names it, every result
        // line carries its lane, shooter and start number.
        const QStringList antworten = Antworten(s);
        const QString status = QStringLiteral("a#1;s#1;l#%1;b#1;n#0;0;1;0").arg(li.nummer);
        EXPECT_EQ(antworten.count(status), 1) << antworten.join(QLatin1Char('\n')).toStdString();
        // Each match shot is announced with the lane's own current-result file; the last
        // one also with "10" (the match is complete).
        const QString aktHE = QStringLiteral("3 AktHE%1sl.dat").arg(li.nummer);
        EXPECT_EQ(antworten.count(aktHE), 4) << antworten.join(QLatin1Char('\n')).toStdString();
        EXPECT_EQ(antworten.count(QStringLiteral("10  ")), 1);
        for (const QString& z : antworten) {
            if (z == status || z == aktHE || z == QStringLiteral("10  "))
                continue;
            ASSERT_TRUE(z.startsWith(QLatin1String("20")) || z.startsWith(QLatin1String("21"))
                        || z.startsWith(QLatin1String("22")))
                << z.toStdString();
            const QStringList f = Felder(z);
            EXPECT_EQ(f.value(3), QString::number(li.nummer)) << z.toStdString();
            EXPECT_EQ(f.value(4), li.schuetze) << z.toStdString();
            EXPECT_EQ(f.value(5), QStringLiteral("Match")) << z.toStdString();
            EXPECT_EQ(f.last(), li.startNummer) << z.toStdString();
        }

        // The lines against the lane's result file: each shot, the series of two, the total.
        const QStringList schuss = Zeilen(s, "20");
        const QStringList serien = Zeilen(s, "21");
        const QStringList gesamt = Zeilen(s, "22");
        ASSERT_EQ(schuss.size(), 4);
        // Two as the series were full; command 81 repeats only a series not yet past.
        ASSERT_GE(serien.size(), 2);
        rux::MatchDaten = {};
        rux::ErgebnisLesen(lanes[k]->ErgebnisDatei());
        const rux::SchussDaten& d = rux::MatchDaten;
        ASSERT_EQ(d.SchussAnzahl(), 4);
        for (int i = 0; i < 4; ++i) {
            SCOPED_TRACE(i);
            const QStringList f = Felder(schuss[i]);
            EXPECT_EQ(Zahl(f.value(7)), d.SchussNr[i]);
            EXPECT_FLOAT_EQ(Zahl(f.value(8)), d.Ringwert[i]);
            EXPECT_EQ(f.value(9), d.Lage[i]);
            EXPECT_NEAR(Zahl(f.value(10)), d.X_Pos[i], 0.01);
            EXPECT_NEAR(Zahl(f.value(11)), d.Y_Pos[i], 0.01);
            EXPECT_NEAR(Zahl(f.value(10)), li.schuesse[size_t(i)].first * 100, 1.0);
        }
        for (int j = 0; j < serien.size(); ++j) {
            const QStringList f = Felder(serien[j]);
            const int n = int(Zahl(f.value(6)));
            EXPECT_EQ(n, j < 2 ? j + 1 : 2) << serien[j].toStdString();
            ASSERT_TRUE(n >= 1 && n <= 2) << serien[j].toStdString();
            EXPECT_FLOAT_EQ(Zahl(f.value(7)), d.SerienSumme[n - 1]) << serien[j].toStdString();
        }
        for (const QString& z : gesamt)
            EXPECT_FLOAT_EQ(Zahl(Felder(z).value(6)), d.Summe) << z.toStdString();
    }

    // Release and a new target: the status file still shows the title bar's lane caption,
    // the shooter and valid start data.
    for (const char* befehl : {"01", "55"})
        for (int k = 0; k < 2; ++k)
            ASSERT_NO_FATAL_FAILURE(Befehl(*server_[k], linien[k].nummer, QString::fromLatin1(befehl)));
    for (int k = 0; k < 2; ++k) {
        EXPECT_TRUE(Warten([&] { return StatusDatei(*lanes[k]) == StatusText(linien[k]); }))
            << "lane " << linien[k].nummer << ": " << StatusDatei(*lanes[k]).toStdString();
        EXPECT_EQ(lanes[k]->lane.state(), QProcess::Running);
    }
}

} // namespace
