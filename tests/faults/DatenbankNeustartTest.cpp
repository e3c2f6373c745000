// The competition database restarts while the shooter keeps shooting (partner-system mode,
// PostgreSQL): the lane's registration is refused meanwhile, its shot records wait and reach
// the partner system once the lane is registered again, each once and in order.
#include "Stand.h"
#include "support/PgServer.h"

#include <QProcess>

namespace {

using ruxtest::PgServer;
using ruxtest::Stand;

class DatenbankStand : public Stand {
protected:
    void TearDown() override
    {
        LaneProzessEnde();
        ruxtest::LaneProzess::Beenden(partner);
        Stand::TearDown();
    }
    void LaneProzessEnde() { ruxtest::LaneProzess::Beenden(l.lane); }

    QStringList datenbankOptionen() const
    {
        return {QStringLiteral("--db-driver"), QStringLiteral("QPSQL"), QStringLiteral("--db-host"),
                PgServer::Instanz().SocketOrdner(), QStringLiteral("--db-port"), QString::number(PgServer::Port),
                QStringLiteral("--db-user"), PgServer::Benutzer()};
    }

    // The shot records the partner collected ("S HTreff1MN3 $-fields"), as shot numbers in
    // the order received.
    std::vector<int> BeimPartner()
    {
        partnerAusgabe += partner.readAllStandardOutput();
        std::vector<int> r;
        for (const QByteArray& z : partnerAusgabe.split('\n')) {
            if (!z.startsWith("S "))
                continue;
            const QStringList f = QString::fromLatin1(z.mid(2)).section(QLatin1Char(' '), 1).split(QLatin1Char('$'));
            r.push_back(SchussZu(f.value(9).trimmed().toDouble()));
        }
        return r;
    }

    QProcess partner;
    QByteArray partnerAusgabe;
};

TEST_F(DatenbankStand, DatenbankNeustart)
{
    PgServer& pg = PgServer::Instanz();
    if (pg.NichtInstalliert())
        GTEST_SKIP() << pg.Fehlt().toStdString();
    ASSERT_TRUE(pg.Fehlt().isEmpty()) << pg.Fehlt().toStdString();
    ASSERT_TRUE(pg.NeueDatenbank(QStringLiteral("Kampf")).isEmpty());
    const QString rangesim = QStringLiteral(RUX_BINARY_DIR "/rux-rangesim");
    ASSERT_EQ(QProcess::execute(rangesim, QStringList{QStringLiteral("--init-db")} + datenbankOptionen()), 0);

    ASSERT_NO_FATAL_FAILURE(Einrichten({{QStringLiteral("Modus"), QStringLiteral("0")}}));
    {
        QFile plattform(l.Datei(QStringLiteral("platform.ini")));
        ASSERT_TRUE(plattform.open(QIODevice::Append));
        plattform.write(QStringLiteral("\r\n[Datenbank]\r\nTreiber=QPSQL\r\nHost=%1\r\nPort=%2\r\nBenutzer=postgres\r\n")
                            .arg(pg.SocketOrdner())
                            .arg(PgServer::Port)
                            .toUtf8());
    }
    ASSERT_NO_FATAL_FAILURE(Starten());
    partner.start(rangesim, QStringList{QStringLiteral("--partner"), QStringLiteral("1"), QStringLiteral("--folder"), server,
                                        QStringLiteral("--interval"), QStringLiteral("100")}
                                + datenbankOptionen());
    ASSERT_TRUE(partner.waitForStarted(5000));
    // The lane has its shooter and is in match once it took the partner's "8".
    const QString flagge = server + QStringLiteral("/HServ1.ctl");
    ASSERT_TRUE(ruxtest::WartenBis(
        [&] {
            partnerAusgabe += partner.readAllStandardOutput();
            return partnerAusgabe.contains("> 1 8\n") && !QFile::exists(flagge);
        },
        40000, 50))
        << partnerAusgabe.toStdString();
    Pause(1000);

    Schuesse(3, 1000);
    ASSERT_TRUE(pg.Stoppen());
    Schuesse(5, 2000);
    ASSERT_TRUE(pg.Starten());
    Schuesse(3, 1000);
    EXPECT_TRUE(ruxtest::WartenBis([&] { return BeimPartner().size() >= 11; }, 60000, 100)) << partnerAusgabe.toStdString();
    Pause(2000);

    // The partner saw its database go and come back.
    EXPECT_TRUE(partnerAusgabe.contains("\nO\n")) << partnerAusgabe.toStdString();
    EXPECT_TRUE(partnerAusgabe.contains("\nB\n")) << partnerAusgabe.toStdString();
    // The partner's records stand for the server's shot lines here.
    const ruxtest::Zahlen z = ZaehlenMit("database restart", BeimPartner());
    EXPECT_EQ(z.gefeuert, 11);
}

} // namespace
