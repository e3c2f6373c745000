// The demo lane as a new user meets it: started on a copy of demo/ with the measuring-unit
// simulator, it shows no notice; the programme selection offers every competition of the
// demo's definition library, each applies without a notice, and a shot of the simulator is
// scored on each target kind. The bus demo starts with its own competition; the library
// serves a new shooter's rule number.
#include "config/StartTestHilfe.h"
#include "support/Elemente.h"
#include "support/Hinweise.h"

#include "config/SeqDefDateien.h"
#include "shots/NeueScheibe.h"

#include <QComboBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <iterator>
#include <set>

using namespace rux;

namespace {

// A competition of the library: its name in the list, the target kind it applies and the
// value of a shot 1 mm right and 0.5 mm above the centre.
struct DemoProgramm {
    const char* fall;
    const char* wettbewerb;
    const char* scheibe;
    int art;
    double wertMin, wertMax;
    int wertung;
};

const DemoProgramm kProgramme[] = {
    {"Luftgewehr60", "Luftgewehr 60 Schuss", "Luftgewehr 10 m", 0, 10.0, 10.9, 1},
    {"LuftgewehrTeiler", "Luftgewehr Teiler 10 Schuss", "Luftgewehr 10 m", 0, 10.0, 10.9, 10},
    {"Gewehr50m", "Gewehr 50 m 60 Schuss liegend", "Gewehr 50 m", 0, 10.0, 10.9, 1},
    {"Luftpistole", "Luftpistole 40 Schuss", "Luftpistole 10 m", 0, 10.0, 10.9, 0},
    {"Pistole25mPraezision", "Pistole 25 m Praezision 30 Schuss", "Pistole 25 m Praezision", 0, 10.0, 10.9, 0},
    {"Pistole25mSchnellfeuer", "Pistole 25 m Schnellfeuer 30 Schuss", "Pistole 25 m Schnellfeuer", 0, 10.0, 10.9, 0},
    {"Trefferzonenbild", "Fuchs Trefferzonen 20 Schuss", "Fuchs Trefferzonen", 2, 10.0, 10.0, 0},
    {"UniversalMillimeter", "Quadrate mm 20 Schuss", "Quadrate mm", 2000, 10.0, 10.0, 0},
    {"UniversalZoll", "Ringe in Zoll 20 Schuss", "Ringe in Zoll", 3000, 10.0, 10.0, 1},
};

class DemoBibliothek : public ruxtest::StartOrdner {
protected:
    // The lane's start-up through its start timer; the notices it showed.
    int Starten()
    {
        const int vorher = ruxtest::GezeigteHinweise();
        Main();
        tmrInitProg_Timer();
        EXPECT_TRUE(StartAbgeschlossen());
        return ruxtest::GezeigteHinweise() - vorher;
    }

    template <class W = QWidget>
    static W* E(const char* name)
    {
        return ruxtest::Element<W>(Programm().Geladen(), name);
    }

    static QStringList Eintraege(const char* name)
    {
        QStringList t;
        auto* l = E<QComboBox>(name);
        for (int i = 0; i < l->count(); ++i)
            t << l->itemText(i);
        return t;
    }

    // The question before stored shots are put aside is answered OK once it shows.
    static void FrageMitOkBeantworten()
    {
        auto* t = new QTimer(qApp);
        t->setInterval(5);
        QObject::connect(t, &QTimer::timeout, t, [t] {
            if (!Hinweis().IsLoaded() || Hinweis().HinweisMeldung != 10)
                return;
            t->stop();
            t->deleteLater();
            Hinweis().Bestaetigen_MouseDown();
        });
        t->start();
    }

    // The programme of entry i, chosen and applied through the window; the notices shown
    // other than the question before stored shots are put aside.
    int Anwenden(int i)
    {
        const bool frage = !ProbeDaten.Leer() || !MatchDaten.Leer();
        Programm().Show();
        E<QComboBox>("Wettbewerb")->setCurrentIndex(i);
        if (frage)
            FrageMitOkBeantworten();
        const int vorher = ruxtest::GezeigteHinweise();
        QTest::mouseClick(E<QPushButton>("Schliessen"), Qt::LeftButton);
        EXPECT_TRUE(ruxtest::WartenBis([] { return Programm().Geladen() == nullptr; }, 10000));
        return ruxtest::GezeigteHinweise() - vorher - (frage ? 1 : 0);
    }

    // One shot of the simulator, scored: its value.
    float Schiessen(double xMm, double yMm)
    {
        const int vorher = AktDaten.LetzterIndex();
        sim.fireShot(xMm, yMm);
        EXPECT_TRUE(ruxtest::WartenBis([&] { return AktDaten.LetzterIndex() > vorher; }, 10000))
            << "the lane took no shot";
        return AktDaten.LetzterRingwert();
    }
};

TEST_F(DemoBibliothek, JedesProgrammDerBibliothekWirdAngewendetUndWertetEinenSchuss)
{
    ASSERT_EQ(Starten(), 0) << "notice at start-up: " << ruxtest::LetzterHinweis().Text.toStdString();
    // The start applied the demo's working competition, found in the library.
    EXPECT_EQ(DefText(AktWettbewerb.Bezeichnung), QStringLiteral("Luftgewehr 60 Schuss"));
    EXPECT_EQ(DefZahl(AktWettbewerb.SchussZahl), 60);
    EXPECT_EQ(DefText(AktScheibe.Bezeichnung), QStringLiteral("Luftgewehr 10 m"));
    EXPECT_EQ(LinienEinstellungen.SpeicherNummer, 1) << "no question at start-up";
    EXPECT_EQ(LinienEinstellungen.NetzOK, 1);
    EXPECT_EQ(QDir(LinienEinstellungen.NetzwerkPfad_Aktiv), QDir(tmp.path())) << "erg/ is made by the scripts";

    Programm().Show();
    const QStringList wettbewerbe = Eintraege("Wettbewerb");
    const QStringList scheiben = Eintraege("Beschuss");
    EXPECT_EQ(Eintraege("Waffenart"),
              QStringList({"Kleinkalibergewehr", "Kleinkaliberpistole", "Luftgewehr", "Luftpistole"}));
    EXPECT_EQ(Eintraege("Klasse"), QStringList({"Damen", "Herren", "Jugend"}));
    ProgrammFensterEntladen();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_EQ(wettbewerbe.size(), int(std::size(kProgramme)));

    std::set<int> arten;
    for (const DemoProgramm& p : kProgramme) {
        SCOPED_TRACE(p.fall);
        const int i = int(wettbewerbe.indexOf(QString::fromLatin1(p.wettbewerb)));
        ASSERT_GE(i, 0) << "not offered";
        EXPECT_TRUE(scheiben.contains(QString::fromLatin1(p.scheibe)));
        EXPECT_EQ(Anwenden(i), 0) << "notice: " << ruxtest::LetzterHinweis().Text.toStdString();
        EXPECT_EQ(DefText(AktWettbewerb.Bezeichnung), QString::fromLatin1(p.wettbewerb));
        EXPECT_EQ(DefText(AktScheibe.Bezeichnung), QString::fromLatin1(p.scheibe));
        EXPECT_EQ(int(DefZahl(AktScheibe.ScheibenArt)), p.art);
        EXPECT_EQ(int(DefZahl(AktWettbewerb.Wertung)), p.wertung);
        EXPECT_FALSE(DefText(AktWaffe.Bezeichnung).isEmpty());
        const float wert = Schiessen(1.0, 0.5);
        EXPECT_GE(wert, p.wertMin);
        EXPECT_LE(wert, p.wertMax + 1e-4);
        // A shot off the card scores nothing.
        EXPECT_EQ(Schiessen(0.0, -300.0), 0.0f);
        arten.insert(p.art);
    }
    EXPECT_EQ(arten, (std::set<int>{0, 2, 2000, 3000})) << "ring, picture and both universal kinds";
}

// The start applies the working competition from the library in full: its target kind
// comes from the library's target file, and the working files are saved anew.
TEST_F(DemoBibliothek, DerStartWendetDasGespeicherteProgrammAusDerBibliothekAn)
{
    platform::WriteProfileString(tmp.file(QStringLiteral("0_HD-AKT.DEF")), QStringLiteral("XWettbewerb"),
                                 QStringLiteral("Bezeichnung"), QStringLiteral("Quadrate mm 20 Schuss"));
    platform::WriteProfileString(tmp.file(QStringLiteral("0_HS-AKT.DEF")), QStringLiteral("Rscheibe"),
                                 QStringLiteral("Bezeichnung"), QStringLiteral("Quadrate mm"));
    ASSERT_EQ(Starten(), 0) << "notice at start-up: " << ruxtest::LetzterHinweis().Text.toStdString();
    EXPECT_EQ(int(DefZahl(AktScheibe.ScheibenArt)), 2000);
    EXPECT_EQ(DefText(AktScheibe.Bezeichnung), QStringLiteral("Quadrate mm"));
    const platform::ProfileFile hd(tmp.file(QStringLiteral("0_HD-AKT.DEF")));
    EXPECT_EQ(hd.getString(QStringLiteral("XWettbewerb"), QStringLiteral("KennNummer")), QStringLiteral("920"));
    EXPECT_EQ(Schiessen(1.0, 0.5), 10.0f);
}

TEST_F(DemoBibliothek, DerBusDemoStartetMitSeinemEigenenWettbewerb)
{
    // As scripts/demo --bus copies it: the bus set over the demo's files.
    const QDir bus(QStringLiteral(RUX_SOURCE_DIR "/demo/bus"));
    for (const QString& name : bus.entryList(QDir::Files)) {
        if (name.startsWith(QLatin1String("README")))
            continue;
        QFile::remove(tmp.file(name));
        ASSERT_TRUE(QFile::copy(bus.filePath(name), tmp.file(name))) << name.toStdString();
    }
    ASSERT_EQ(Starten(), 0) << "notice at start-up: " << ruxtest::LetzterHinweis().Text.toStdString();
    EXPECT_EQ(DefText(AktWettbewerb.Bezeichnung), QStringLiteral("dZORM Silhouetten"));
    EXPECT_EQ(DefZahl(AktWettbewerb.SchussZahl), 20);
    EXPECT_EQ(DefZahl(AktWettbewerb.SchiessZeit), 30);
    EXPECT_EQ(int(DefZahl(AktScheibe.ScheibenArt)), 6);
}

TEST_F(DemoBibliothek, EineRegelnummerFindetIhrenWettbewerb)
{
    const QString demo = QStringLiteral(RUX_SOURCE_DIR "/demo");
    for (const char* regel : {"1.10", "1.11", "1.40", "2.10", "2.40", "2.45", "9.10", "9.20", "9.30"}) {
        const QString datei = RegelDateiSuchen(demo, QString::fromLatin1(regel), 0);
        ASSERT_FALSE(datei.isEmpty()) << regel;
        WettbewerbDef w;
        WettbewerbAltLesen(datei, w);
        EXPECT_EQ(DefText(w.RegelNummer), QString::fromLatin1(regel)) << regel;
    }
}

} // namespace
