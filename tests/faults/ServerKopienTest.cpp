// The result copies in the server folder after the lane was away from it: with a copy of
// the results on the server (ServerSicherung 1) in Modus 4, each shot writes the slot's copy
// "h1e<slot>.dat" and "AktHE1sl.dat" and announces the latter with "4 AktHE1sl.dat". The
// last shots of each scenario fall while the server folder is away (gone for 20 s,
// read-only with a command pending, gone while the lane is restarted), so no later shot
// rewrites the copies: once the lines are delivered, every copy at the server holds every
// shot the lane holds for its slot, and every shot reached the server once, in order.
#include "Stand.h"

#include <QRegularExpression>

#include <set>

namespace {

using ruxtest::Stand;

class ServerKopien : public Stand {
protected:
    void EinrichtenMitKopie()
    {
        ASSERT_NO_FATAL_FAILURE(Einrichten({{QStringLiteral("ServerSicherung"), QStringLiteral("1")}}));
    }

    // The shots of a result file, as shot numbers in their order in the file.
    std::vector<int> SchuesseIn(const QString& datei)
    {
        std::vector<int> r;
        rux::platform::SetProgramFolder(l.Datei(QString()));
        rux::ProbeDaten = {};
        rux::MatchDaten = {};
        if (!QFile::exists(datei))
            return r;
        rux::ErgebnisLesen(datei);
        for (const rux::SchussDaten* d : {&rux::ProbeDaten, &rux::MatchDaten})
            for (int i = 0; i < d->SchussAnzahl(); ++i)
                r.push_back(SchussZu(d->X_Pos[i]));
        return r;
    }

    // Compares every slot of the lane with its copy at the server, and the announced copy
    // with the slot of the newest shot; prints fired / in the lane / in the server's copy /
    // announced.
    void KopienPruefen(const char* szenario, int gefeuert)
    {
        const int angekuendigt = static_cast<int>(s.log.count(QStringLiteral("< 4 AktHE1sl.dat")));
        int inDerLinie = 0, inDerKopie = 0;
        int neuester = -1;
        std::vector<int> neuesterSlot;
        const QStringList dateien = QDir(l.Datei(QString())).entryList({QStringLiteral("herg*.dat")}, QDir::Files);
        static const QRegularExpression nummer(QStringLiteral("herg ?(-?\\d+)\\.dat"));
        for (const QString& datei : dateien) {
            const QRegularExpressionMatch m = nummer.match(datei);
            if (!m.hasMatch())
                continue;
            const std::vector<int> linie = SchuesseIn(l.Datei(datei));
            if (linie.empty())
                continue;
            const QString kopie = QStringLiteral("h1e") + m.captured(1) + QStringLiteral(".dat");
            const std::vector<int> beimServer = SchuesseIn(serverDatei(kopie));
            inDerLinie += static_cast<int>(linie.size());
            inDerKopie += static_cast<int>(beimServer.size());
            EXPECT_EQ(std::set<int>(beimServer.begin(), beimServer.end()), std::set<int>(linie.begin(), linie.end()))
                << kopie.toStdString() << " at the server against " << datei.toStdString() << " of the lane";
            const int letzter = *std::max_element(linie.begin(), linie.end());
            if (letzter > neuester) {
                neuester = letzter;
                neuesterSlot = linie;
            }
        }
        const std::vector<int> aktHE = SchuesseIn(serverDatei(QStringLiteral("AktHE1sl.dat")));
        EXPECT_EQ(std::set<int>(aktHE.begin(), aktHE.end()), std::set<int>(neuesterSlot.begin(), neuesterSlot.end()))
            << "AktHE1sl.dat against the slot of the newest shot";
        std::printf("[faults] %s, copies: fired %d / in the lane %d / in the server's copy %d (AktHE1sl.dat %d of %d) / "
                    "announced %d\n",
                    szenario, gefeuert, inDerLinie, inDerKopie, static_cast<int>(aktHE.size()),
                    static_cast<int>(neuesterSlot.size()), angekuendigt);
        std::fflush(stdout);
        RecordProperty("in_server_copy", inDerKopie);
        RecordProperty("announced", angekuendigt);
    }
    QString serverDatei(const QString& name) const { return server + QLatin1Char('/') + name; }
};

// Three shots online, then the server folder is gone for 20 s and the last shots fall in it.
TEST_F(ServerKopien, NachZwanzigSekundenAusfall)
{
    ASSERT_NO_FATAL_FAILURE(EinrichtenMitKopie());
    ASSERT_NO_FATAL_FAILURE(Starten());
    ASSERT_NO_FATAL_FAILURE(StartAbwarten());
    Schuesse(3, 1000);
    ASSERT_TRUE(Warten([&] { return AlleAmServer(); }, 10000));
    ASSERT_TRUE(share.outageBegin());
    Schuesse(8, 2500);
    ASSERT_TRUE(share.outageEnd());
    EXPECT_TRUE(Warten([&] { return AlleAmServer(); }, 60000));
    const ruxtest::Zahlen z = Zaehlen("outage 20 s, copy on the server");
    KopienPruefen("outage 20 s", z.gefeuert);
}

// A command is pending while the share turns read-only: the lane falls back to its program
// folder and finds its way back once the share is writable again.
TEST_F(ServerKopien, NurLesbarerShareMitWartendemBefehl)
{
    ASSERT_NO_FATAL_FAILURE(EigenerShare());
    ASSERT_NO_FATAL_FAILURE(EinrichtenMitKopie());
    ASSERT_NO_FATAL_FAILURE(Starten());
    ASSERT_NO_FATAL_FAILURE(StartAbwarten());
    Schuesse(3, 1000);
    ASSERT_TRUE(Warten([&] { return AlleAmServer(); }, 10000));
    ASSERT_EQ(s.command(QStringLiteral("54")), rangesim::Result::Done);
    ASSERT_TRUE(share.readOnly(true));
    Schuesse(4, 2000);
    ASSERT_TRUE(share.readOnly(false));
    EXPECT_TRUE(Warten([&] { return AlleAmServer() && !QFile::exists(server + QStringLiteral("/HServ1.ctl")); }, 60000));
    const ruxtest::Zahlen z = Zaehlen("read-only share, command pending, copy on the server");
    KopienPruefen("read-only share, command pending", z.gefeuert);
}

// The server folder goes away, the lane is killed and restarted while it is away (its
// first hit then opens the next slot), and the folder comes back.
TEST_F(ServerKopien, NeustartWaehrendDesAusfalls)
{
    ASSERT_NO_FATAL_FAILURE(EinrichtenMitKopie());
    ASSERT_NO_FATAL_FAILURE(Starten());
    ASSERT_NO_FATAL_FAILURE(StartAbwarten());
    Schuesse(3, 1000);
    ASSERT_TRUE(Warten([&] { return AlleAmServer(); }, 10000));
    ASSERT_TRUE(share.outageBegin());
    Schuesse(2, 1500);
    Abschiessen();
    ASSERT_NO_FATAL_FAILURE(LaneStarten());
    Pause(8000);
    Schuesse(2, 1500);
    ASSERT_TRUE(share.outageEnd());
    EXPECT_TRUE(Warten([&] { return AlleAmServer(); }, 90000));
    const ruxtest::Zahlen z = Zaehlen("restart during an outage, copy on the server");
    KopienPruefen("restart during an outage", z.gefeuert);
}

} // namespace
