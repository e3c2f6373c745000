// What a processed hit sends on: the group-master line, the result file copies, the report
// codes, the prize-shooting lines, the partner and server-mode messages and the display
// files, each queue line compared byte for byte; and the queues and message form they use.
#include "support/Platzhalter.h"
#include "shots/SchussVerarbeitenTestHilfe.h"

#include "network/NachrichtBauen.h"
#include "panel/Titelleiste.h"
#include "support/Sprachtexte.h"
#include "shots/Weiterleitung.h"
#include "network/NetzwerkAbfrage.h"
#include "rangesim/RangeSim.h"

#include <QDir>
#include <QFile>

#include <sys/inotify.h>
#include <unistd.h>

using namespace rux;

namespace {

class WeiterleitungTest : public ruxtest::TrefferTest {
protected:
    void TearDown() override
    {
        StartPhase = 0;
        TrefferTest::TearDown();
    }
    QString erg(const QString& name) const { return tmp.file(QStringLiteral("erg/") + name); }
    QString anz(const QString& name) const { return tmp.file(QStringLiteral("anz/") + name); }

    // The queue's result lines ("20", "21", "22" and a field) apart from the other items.
    static int ergebnisZeilen(const QStringList& q, QStringList& andere)
    {
        int n = 0;
        andere.clear();
        for (const QString& z : q) {
            const bool code = z.startsWith(QLatin1String("20")) || z.startsWith(QLatin1String("21"))
                || z.startsWith(QLatin1String("22"));
            if (code && z.count(QStringLiteral(" ; ")) >= 11)
                ++n;
            else
                andere << z;
        }
        return n;
    }
};

TEST_F(WeiterleitungTest, SlaveLaneHandsItsHitToTheMasterAndReportsNothingItself)
{
    vb::SetDecimalSeparator(QLatin1Char(','));
    LinienEinstellungenTyp& e = LinienEinstellungen;
    e.NetzOK = 1;
    e.Modus = 1;
    e.Rechnerfunktion = 1;
    e.ServerSicherung = 1;
    QvGruppenVerzOK = 1;
    AktScheibe.ScheibenArt = 4;
    Betrieb = 1;
    AktSchiessZeit = 100;
    AktDaten.ImFenster = -1;
    treffer(120, -35.5f, -1, 1.26f, QStringLiteral("14:03:27"));
    EXPECT_EQ(queue(3), QStringList{QStringLiteral("1 120;-35,5;-1;1,26;14:03:27")});
    EXPECT_TRUE(queue(0).isEmpty());
    // The network copy is still written.
    EXPECT_TRUE(QFile::exists(erg(QStringLiteral("h5e1.dat"))));
}

TEST_F(WeiterleitungTest, GroupLineCarriesTheHitAfterMirrorBeforeOffsetsAndNoDelimiterInItsTime)
{
    LinienEinstellungenTyp& e = LinienEinstellungen;
    e.Rechnerfunktion = 1;
    e.VertikaleSpiegelung = 1;
    e.XOffset = 50;
    QvGruppenVerzOK = 1;
    AktScheibe.ScheibenArt = 4;
    Betrieb = 1;
    AktSchiessZeit = 100;
    AktDaten.ImFenster = -1;
    treffer(120, 10, -1, 2.5f, QStringLiteral("14:03;27\""));
    EXPECT_EQ(queue(3), QStringList{QStringLiteral("1 -120;10;-1;2.5;14:03,27'")});
    // Not a slave of a joint group: no line.
    DutyList.Zuruecksetzen();
    Betrieb = 0;
    treffer(120, 10, -1, 2.5f, QStringLiteral("14:03:27"));
    EXPECT_TRUE(queue(3).isEmpty());
}

struct CodeFall {
    uint8_t modus;
    uint8_t variante;
    bool probe;
    QStringList zeilen;
    int senden;
};

TEST_F(WeiterleitungTest, ReportCodesForTheRangeServer)
{
    const QString datei = QStringLiteral("AktHE5sl.dat");
    const CodeFall faelle[] = {
        {1, 0, false, {QStringLiteral("2 436")}, 0},
        {1, 0, true, {}, 0},
        {2, 1, false, {QStringLiteral("3 ") + datei}, 1},
        {1, 3, false, {QStringLiteral("5 ") + datei}, 1},
        {1, 4, false, {QStringLiteral("6 ") + datei}, 1},
        {1, 5, false, {QStringLiteral("7 ") + datei}, 1},
        {1, 2, false, {}, 0},
        {4, 1, false, {QStringLiteral("3 ") + datei, QStringLiteral("4 ") + datei}, 2},
        {4, 1, true, {QStringLiteral("4 ") + datei}, 1},
        {8, 0, true, {QStringLiteral("4 ") + datei}, 1},
        {0, 0, false, {}, 0},
    };
    for (const CodeFall& f : faelle) {
        SCOPED_TRACE(QStringLiteral("Modus %1 Variante %2 Probe %3").arg(f.modus).arg(f.variante).arg(f.probe).toStdString());
        for (SchussDaten* d : {&AktDaten, &ProbeDaten, &MatchDaten})
            *d = SchussDaten{};
        DutyList.Zuruecksetzen();
        QFile::remove(erg(datei));
        LinienEinstellungen.NetzOK = 1;
        LinienEinstellungen.Modus = f.modus;
        WertungsVariante = f.variante;
        AktScheibe.Probe = f.probe ? -1 : 0;
        treffer(0, 0);  // 10.9: projected 436
        // Every code with a file is followed by the shot's result line.
        QStringList codes;
        EXPECT_EQ(ergebnisZeilen(queue(0), codes), f.senden);
        EXPECT_EQ(codes, f.zeilen);
        EXPECT_EQ(QFile::exists(erg(datei)), f.senden > 0);
    }
}

TEST_F(WeiterleitungTest, NothingForTheServerWhileOfflineButTheDisplaysStillGetTheirFiles)
{
    LinienEinstellungenTyp& e = LinienEinstellungen;
    e.Modus = 1;
    e.ServerSicherung = 1;
    e.AnzeigeAktivieren = 1;
    for (const auto& [netzOK, offline] : {std::pair{1, 1}, std::pair{0, 0}}) {
        DutyList.Zuruecksetzen();
        e.NetzOK = static_cast<uint8_t>(netzOK);
        NetzOffline = static_cast<uint8_t>(offline);
        treffer(0, 0);
        EXPECT_TRUE(queue(0).isEmpty());
        EXPECT_FALSE(QFile::exists(erg(QStringLiteral("h5e1.dat"))));
        EXPECT_EQ(queue(1), QStringList{QStringLiteral("a#1;s#1;l#5;b#1;n#AktV02HES1L5sl.dat")});
        EXPECT_TRUE(QFile::exists(anz(QStringLiteral("AktV02HES1L5sl.dat"))));
    }
}

TEST_F(WeiterleitungTest, EveryHitRunsTheNetworkCheck)
{
    const ruxtest::DeutscheSprache sprache;
    LinienEinstellungenTyp& e = LinienEinstellungen;
    e.Modus = 1;
    e.OnlineAnzeige = 1;
    WettkampfLaeuft = 0;
    StartPhase = 1;
    treffer(0, 0);
    // The result-server folder is there: the lane is online and reports it.
    EXPECT_EQ(e.NetzOK, 1);
    EXPECT_EQ(NetzVerbunden, -1);
    EXPECT_EQ(Titelleiste().Linie.Caption, QStringLiteral("Linie 5 - Online"));
    Menu().ServerAbfrage.stop();
}

TEST_F(WeiterleitungTest, ResultDisplays)
{
    LinienEinstellungenTyp& e = LinienEinstellungen;
    e.AnzeigeAktivieren = 1;
    e.Anzeige2Aktivieren = 1;
    treffer(0, 0);
    EXPECT_EQ(queue(1), QStringList{QStringLiteral("a#1;s#1;l#5;b#1;n#AktV02HES1L5sl.dat")});
    EXPECT_EQ(queue(4), QStringList{QStringLiteral("a#1;s#1;l#5;b#1;n#AktV03HES1L5sl.dat")});
    EXPECT_TRUE(QFile::exists(anz(QStringLiteral("AktV03HES1L5sl.dat"))));

    // No card in the reader, or no display folder: nothing.
    for (int fall = 0; fall < 2; ++fall) {
        DutyList.Zuruecksetzen();
        KarteAktiv = fall == 0 ? 0 : 1;
        e.AnzeigeNetzwerkPfad = fall == 0 ? e.AnzeigeNetzwerkPfad : tmp.file(QStringLiteral("fehlt"));
        treffer(0, 0);
        EXPECT_TRUE(queue(1).isEmpty());
        EXPECT_TRUE(queue(4).isEmpty());
    }
}

TEST_F(WeiterleitungTest, NetworkCopyIsTheLocalFile)
{
    LinienEinstellungen.NetzOK = 1;
    LinienEinstellungen.ServerSicherung = 1;
    treffer(0, 0);
    QByteArray lokal = tmp.read(QStringLiteral("herg 1.dat"));
    QByteArray netz = tmp.read(QStringLiteral("erg/h5e1.dat"));
    ASSERT_FALSE(lokal.isEmpty());
    // Equal but for the time in the heading.
    lokal = lokal.mid(lokal.indexOf("\r\n"));
    netz = netz.mid(netz.indexOf("\r\n"));
    EXPECT_EQ(lokal, netz);
}

TEST_F(WeiterleitungTest, PartnerSystemMessageAndDatabaseShot)
{
    LinienEinstellungenTyp& e = LinienEinstellungen;
    e.NetzOK = 1;
    e.Modus = 0;
    e.VerbindungsArt = 0;
    treffer(0, 0);
    // Posted straight into the lane's mailbox slot, not queued.
    const QByteArray zeile = "\"c:\\rux_dat\\pelko\\h5e1.dat\"\r\n";
    EXPECT_EQ(tmp.read(QStringLiteral("erg/RIvuv5.nrt")), zeile);
    EXPECT_EQ(tmp.read(QStringLiteral("erg/RIvuv5.ctl")), zeile);
    const auto schussSaetze = [&] {
        return QDir(tmp.file(QStringLiteral("erg"))).entryList({QStringLiteral("HTreff*.ctl")}, QDir::Files);
    };
    EXPECT_TRUE(schussSaetze().isEmpty());
    // Start data come only to a registered lane.
    LinieAngemeldet = 1;
    StartDatenOK = 1;
    treffer(0, 0);
    // With valid start data the shot goes to the partner as a shot record too.
    EXPECT_EQ(schussSaetze(), QStringList{QStringLiteral("HTreff5MN2.ctl")});
    EXPECT_TRUE(queue(0).isEmpty());
}

// The shot lines of one queue, in order.
QStringList schussZeilen(const QStringList& q)
{
    QStringList r;
    for (const QString& z : q)
        if (z.startsWith(QLatin1String("20")))
            r << z;
    return r;
}

// A lane that reports to a range server goes on queueing its reports while the server
// folder cannot be reached; once it is back the polling loop sends them all, in order.
TEST_F(WeiterleitungTest, ReportsWhileTheServerFolderIsAwayAreQueuedAndSentOnceItIsBack)
{
    const ruxtest::DeutscheSprache sprache;
    LinienEinstellungenTyp& e = LinienEinstellungen;
    e.Modus = 4;
    e.NetzOK = 1;
    e.AbfrageWiederh = 3;
    StartPhase = 1;
    treffer(0, 0);
    ASSERT_EQ(NetzVerbunden, -1);
    const QString ordner = tmp.file(QStringLiteral("erg"));
    ASSERT_TRUE(QDir().rename(ordner, ordner + QStringLiteral(".weg")));
    treffer(100, 0);
    treffer(200, 0);
    EXPECT_EQ(e.NetzOK, 0) << "the folder is away";
    const QStringList wartend = queue(0);
    EXPECT_EQ(schussZeilen(wartend).size(), 3);

    ASSERT_TRUE(QDir().rename(ordner + QStringLiteral(".weg"), ordner));
    NetzwerkStatusAnzeigen();
    QStringList gesendet;
    for (int i = 0; i < 50 && !queue(0).isEmpty(); ++i) {
        ServerAbfrage_Timer();
        QString text;
        if (rangesim::fetch(erg(QStringLiteral("RIvuv5")), &text) == rangesim::Result::Done)
            gesendet << text;
    }
    EXPECT_EQ(gesendet, wartend);
    Menu().ServerAbfrage.stop();
    Menu().Neuabfrage.stop();
}

// In the database mode a shot record that cannot be delivered (the partner's database is
// away and the lane's registration refused) waits, and goes out in order once the lane is
// registered again.
TEST_F(WeiterleitungTest, ShotRecordsWaitUntilTheLaneIsRegisteredAgain)
{
    const ruxtest::DeutscheSprache sprache;
    LinienEinstellungenTyp& e = LinienEinstellungen;
    e.NetzOK = 1;
    e.Modus = 0;
    e.VerbindungsArt = 0;
    StartPhase = 1;
    LinieAngemeldet = 1;
    StartDatenOK = 1;
    const auto schussSaetze = [&] {
        return QDir(tmp.file(QStringLiteral("erg"))).entryList({QStringLiteral("HTreff*.ctl")}, QDir::Files, QDir::Name);
    };
    treffer(0, 0);
    EXPECT_EQ(schussSaetze(), QStringList{QStringLiteral("HTreff5MN1.ctl")});
    // The registration was refused.
    LinieAngemeldet = 9;
    treffer(100, 0);
    treffer(200, 0);
    EXPECT_EQ(schussSaetze(), QStringList{QStringLiteral("HTreff5MN1.ctl")});
    ASSERT_EQ(TreffNachposten.size(), 2);
    EXPECT_EQ(TreffNachposten[0].Name, QStringLiteral("5MN2"));
    // Not yet registered: the polling loop keeps them.
    NetzwerkStatusAnzeigen();
    ServerAbfrage_Timer();
    EXPECT_EQ(TreffNachposten.size(), 2);
    // Registered again: both go out.
    LinieAngemeldet = 1;
    ServerAbfrage_Timer();
    EXPECT_EQ(schussSaetze(), (QStringList{QStringLiteral("HTreff5MN1.ctl"), QStringLiteral("HTreff5MN2.ctl"),
                                           QStringLiteral("HTreff5MN3.ctl")}));
    EXPECT_TRUE(TreffNachposten.isEmpty());
    Menu().ServerAbfrage.stop();
    Menu().Neuabfrage.stop();
}

TEST_F(WeiterleitungTest, ServerModeFileAndMessage)
{
    LinienEinstellungenTyp& e = LinienEinstellungen;
    e.NetzOK = 1;
    e.Modus = 0;
    e.VerbindungsArt = 1;
    e.ServerSicherung = 1;
    treffer(0, 0);
    EXPECT_EQ(queue(0), QStringList{QStringLiteral("a#1;s#1;l#5;b#1;n#AktHES1L5sl.dat")});
    EXPECT_TRUE(QFile::exists(erg(QStringLiteral("AktHES1L5sl.dat"))));
    EXPECT_TRUE(QFile::exists(erg(QStringLiteral("h5e1.dat"))));
    EXPECT_FALSE(QFile::exists(erg(QStringLiteral("RIvuv5.ctl"))));
}

TEST_F(WeiterleitungTest, FirstPrizePartnerGetsTheTotal)
{
    LinienEinstellungenTyp& e = LinienEinstellungen;
    e.NetzOK = 1;
    e.Modus = 3;
    e.QOR3100Verbindung = 1;
    AktWettbewerb.Wertung = 0;
    PreisWettbewerbNr = 1;
    PreisErgebnisDatei[1] = tmp.file(QStringLiteral("hp_ergw1.dat"));
    PreisStartModus[0] = 1;
    FernStartNummer = 12;
    vorbelegen(38, 10.0f);
    treffer(800, 0);  // 7.8
    EXPECT_EQ(queue(0), QStringList{QStringLiteral("79387 ; 1 ; 12")});
}

TEST_F(WeiterleitungTest, SecondPrizePartnerGetsTheLinesWithinTheBudget)
{
    LinienEinstellungenTyp& e = LinienEinstellungen;
    e.NetzOK = 1;
    e.Modus = 3;
    e.QOR3100Verbindung = 2;
    PreisWettbewerbNr = 4;
    PreisTabelle(4, 0) = 10;
    PreisErgebnisDatei[4] = tmp.file(QStringLiteral("hp_ergw4.dat"));
    AktWettbewerb.Serienlaenge = 5;
    AktWettbewerb.SchussZahl = 10;
    for (int k = 0; k < 11; ++k)
        treffer(0, 0);
    const QString s20 = QStringLiteral("20 ; "), s21 = QStringLiteral("21 ; "), s22 = QStringLiteral("22 ; ");
    const QStringList erwartet = {s20, s20, s20, s20, s20, s21, s20, s20, s20, s20,
                                  s20, s21, s22, QStringLiteral("10  ")};
    QStringList koepfe;
    for (const QString& z : queue(0))
        koepfe << z.left(5);
    EXPECT_EQ(koepfe, erwartet);
    // Each carries its whole line: 20 fields for a shot, 13 for a series, 12 for the total.
    const QStringList q = queue(0);
    EXPECT_EQ(q[0].count(QStringLiteral(" ; ")), 1 + 19);
    EXPECT_EQ(q[5].count(QStringLiteral(" ; ")), 1 + 12);
    EXPECT_EQ(q[12].count(QStringLiteral(" ; ")), 1 + 11);
}

// ---- names ---------------------------------------------------------------------------------

TEST_F(WeiterleitungTest, NamesOfTheForwardedFiles)
{
    EXPECT_EQ(AktHEDateiName(5), QStringLiteral("AktHE5sl.dat"));
    EXPECT_EQ(AktHEStandDateiName(1, 5), QStringLiteral("AktHES1L5sl.dat"));
    EXPECT_EQ(AnzeigeDateiName(QStringLiteral("AktV02HE"), 1, 5), QStringLiteral("AktV02HES1L5sl.dat"));
    EXPECT_EQ(PartnerDateiText(5, 1), QStringLiteral("c:\\rux_dat\\pelko\\h5e1.dat"));
    EXPECT_EQ(PartnerDateiText(12, 0), QStringLiteral("c:\\rux_dat\\pelko\\h12e0.dat"));
}

// ---- queues and the message form -----------------------------------------------------------

TEST(NachrichtBauenTest, FormOfTheMessage)
{
    EXPECT_EQ(NachrichtBauen(1, 2, 14, 49, QStringLiteral("AKTHW14.DEF")), QStringLiteral("a#1;s#2;l#14;b#49;n#AKTHW14.DEF"));
    EXPECT_EQ(NachrichtBauen(1, 1, 7, 20, QString()), QStringLiteral("a#1;s#1;l#7;b#20;n#"));
    EXPECT_EQ(NachrichtBauen(1, 1, 5, 2, QStringLiteral("a;b#c")), QStringLiteral("a#1;s#1;l#5;b#2;n#a;b#c"));
    EXPECT_EQ(NachrichtBauen(1, -1, 0, 0, QStringLiteral("x")), QStringLiteral("a#1;s#-1;l#0;b#0;n#x"));
}

// The lines a hit queues for the range server reach the queue's file on disk in one
// replacement of the file, and the first of them is posted only once that is done: the
// names the file system saw put in place, in its order.
TEST_F(WeiterleitungTest, AHitsServerLinesReachTheQueueFileInOneWriteBeforeOneIsPosted)
{
    LinienEinstellungenTyp& e = LinienEinstellungen;
    e.NetzOK = 1;
    e.Modus = 4;
    WertungsVariante = 1;
    StartPhase = 1;
    NetzwerkStatusAnzeigen();
    ASSERT_EQ(NetzVerbunden, -1);
    ServerWarteschlangeSichern();
    ServerWarteschlangeAbwarten();

    const int fd = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    ASSERT_GE(fd, 0);
    ASSERT_GE(::inotify_add_watch(fd, QFile::encodeName(tmp.path()).constData(), IN_MOVED_TO), 0);
    ASSERT_GE(::inotify_add_watch(fd, QFile::encodeName(erg(QString())).constData(), IN_MOVED_TO), 0);

    treffer(0, 0);
    QStringList codes;
    ASSERT_EQ(ergebnisZeilen(queue(0), codes), 2);
    ASSERT_EQ(codes.size(), 2);  // "3 ..." and "4 ...", each with its result line
    ServerAbfrage_Timer();
    ASSERT_TRUE(QFile::exists(erg(QStringLiteral("RIvuv5.ctl")))) << "the first line was not posted";
    ServerWarteschlangeAbwarten();

    QStringList platziert;
    alignas(inotify_event) char puffer[16384];
    for (ssize_t n; (n = ::read(fd, puffer, sizeof puffer)) > 0;) {
        for (ssize_t i = 0; i < n;) {
            const auto* ereignis = reinterpret_cast<const inotify_event*>(puffer + i);
            const QString name = ereignis->len > 0 ? QString::fromLocal8Bit(ereignis->name) : QString();
            if (name == QLatin1String("RUX-Warteschlange.dat") || name == QLatin1String("RIvuv5.ctl"))
                platziert << name;
            i += static_cast<ssize_t>(sizeof(inotify_event) + ereignis->len);
        }
    }
    ::close(fd);
    // Written once with the hit's four lines, posted, written again without the first.
    EXPECT_EQ(platziert, (QStringList{QStringLiteral("RUX-Warteschlange.dat"), QStringLiteral("RIvuv5.ctl"),
                                      QStringLiteral("RUX-Warteschlange.dat")}));
    QFile f(tmp.file(QStringLiteral("RUX-Warteschlange.dat")));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll().count('\n'), queue(0).size());
    Menu().ServerAbfrage.stop();
    Menu().Neuabfrage.stop();
}

TEST(DutyListTest, QueuesPerChannelFirstInFirstOut)
{
    DutyList.Zuruecksetzen();
    for (int n = 0; n <= 4; ++n)
        EXPECT_TRUE(DutyList.Vorhanden(n));
    EXPECT_FALSE(DutyList.Vorhanden(13));
    DutyListAnfuegen(0, QStringLiteral("eins"));
    DutyList(0).AddItem(QStringLiteral("zwei"));
    DutyListe& lane3 = DutyList.Laden(13);
    lane3.AddItem(QStringLiteral("6  2"));
    DutyList.Laden(13);  // an existing queue keeps its lines
    EXPECT_EQ(DutyList(13).ListCount(), 1);
    EXPECT_EQ(DutyList(0).ListCount(), 2);
    EXPECT_EQ(DutyList(0).List(0), QStringLiteral("eins"));
    DutyList(0).RemoveItem(0);
    EXPECT_EQ(DutyList(0).List(0), QStringLiteral("zwei"));
    EXPECT_EQ(DutyList(0).List(5), QString());
    DutyList(0).RemoveItem(5);  // nothing to remove
    EXPECT_EQ(DutyList(0).ListCount(), 1);
    EXPECT_TRUE(DutyList(1).Leer());
    // The menu's queues are these.
    EXPECT_EQ(&Menu().DutyList(0), &DutyList(0));
    DutyList.Zuruecksetzen();
    EXPECT_FALSE(DutyList.Vorhanden(13));
    EXPECT_TRUE(DutyList(0).Leer());
}

} // namespace
