// The polling loop with its timers driven directly: receive results and their notices, the
// error counter and the reconnect schedule, the server send in both forms, the partner
// mode, the display phase, the title update, and what keeps the loop from losing items.
#include "support/Platzhalter.h"
#include "support/Hinweise.h"
#include "network/NetzTestHilfe.h"

#include "rangesim/Faults.h"
#include "rangesim/Partner.h"
#include "config/Layout.h"

#include <QDir>
#include <QFile>
#include <QThread>

#include <stdexcept>
#include <unistd.h>

using namespace rux;

namespace {

class NetzwerkAbfrageTest : public ruxtest::NetzTest {
protected:
    void SetUp() override
    {
        NetzTest::SetUp();
        StartPhase = 1;
        NetzwerkStatusAnzeigen();  // the folders are there: online
        ASSERT_EQ(NetzVerbunden, -1);
    }
    void tick() { ServerAbfrage_Timer(); }
    void ordnerKaputt()
    {
        ::symlink("schleife", tmp.file(QStringLiteral("schleife")).toLocal8Bit().constData());
        tmp.write(QStringLiteral("platform.ini"),
                  QStringLiteral("[Pfade]\r\nN:\\ERG=%1\r\nN:\\ANZ=%2\r\n")
                      .arg(tmp.file(QStringLiteral("schleife/erg")), tmp.file(QStringLiteral("anz")))
                      .toUtf8());
    }
};

TEST_F(NetzwerkAbfrageTest, ReceivedMessageIsLoggedAndDispatchedAndResetsTheCounter)
{
    NetzFehlerZaehler = 2;
    serverSchreibt(QStringLiteral("HServ7"), "\"29abc\"\r\n");
    tick();
    EXPECT_EQ(NetzFehlerZaehler, 0);
    EXPECT_TRUE(logZeilen().contains(QStringLiteral("NETZ empf.: 29abc")));
    EXPECT_EQ(neueHinweise(), 1);
    EXPECT_EQ(ruxtest::LetzterHinweis().Text, QStringLiteral("Nicht definierter Befehl: Vexlan 0 Empfang => 29"));
    EXPECT_EQ(ruxtest::LetzterHinweis().Titel, QStringLiteral("Achtung"));
    EXPECT_EQ(ruxtest::LetzterHinweis().Bild, 1);
    EXPECT_EQ(ruxtest::LetzterHinweis().Knopf, 1);
    EXPECT_FALSE(tmp.exists(QStringLiteral("erg/HServ7.ctl")));
}

struct CodeFall {
    const char* text;
    int code;
    const char* hinweis;  // nullptr: none
};

TEST_F(NetzwerkAbfrageTest, CommandCodesAndTheUndefinedBranch)
{
    const CodeFall faelle[] = {
        {"H014", 0, "Kontrolle an V3"},
        {"7", 7, nullptr},
        {" 7x", 7, nullptr},
        {"07;", 7, nullptr},
        {"-1", -1, "Nicht definierter Befehl: Vexlan 0 Empfang => -1"},
        {"ab", 0, nullptr},
        {"", 0, nullptr},
        {"90", 90, "Nicht definierter Befehl: Vexlan 0 Empfang => 90"},
        {"83 nichts", 83, nullptr},
    };
    for (const CodeFall& f : faelle) {
        const QString text = QString::fromLatin1(f.text);
        EXPECT_EQ(NetzBefehlCode(text), f.code) << f.text;
        const int vorher = ruxtest::GezeigteHinweise();
        NetzBefehlAusfuehren(text);
        EXPECT_EQ(ruxtest::GezeigteHinweise(), vorher + (f.hinweis ? 1 : 0)) << f.text;
        if (f.hinweis) {
            EXPECT_EQ(ruxtest::LetzterHinweis().Text, QString::fromLatin1(f.hinweis)) << f.text;
        }
    }
    NetzBefehlAusfuehren(QStringLiteral("H014"));
    EXPECT_EQ(ruxtest::LetzterHinweis().Titel, QStringLiteral("Hinweis"));
}

TEST_F(NetzwerkAbfrageTest, NothingWaitingDoesNothing)
{
    NetzFehlerZaehler = 1;
    tick();
    EXPECT_EQ(NetzFehlerZaehler, 1);
    EXPECT_EQ(neueHinweise(), 0);
    EXPECT_EQ(NetzVerbunden, -1);
}

TEST_F(NetzwerkAbfrageTest, ReceiveErrorGoesOfflineToTheProgramFolderAndKeepsTheItem)
{
    DutyListAnfuegen(0, QStringLiteral("23 1"));
    ordnerKaputt();
    tick();
    LinienEinstellungenTyp& e = LinienEinstellungen;
    EXPECT_EQ(NetzFehlerZaehler, 1);
    EXPECT_EQ(neueHinweise(), 1);
    EXPECT_EQ(ruxtest::LetzterHinweis().Text, QStringLiteral("uebertragungsfehler: Vexlan 3"));
    EXPECT_EQ(e.NetzwerkPfad_Aktiv, platform::ProgramFolder());
    EXPECT_EQ(NetzVerbunden, 0);
    // The send of that tick finds the fallback folder: the item waits for the real one.
    EXPECT_EQ(queue(0), QStringList{QStringLiteral("23 1")});
    EXPECT_FALSE(tmp.exists(QStringLiteral("RIvuv7.ctl")));
}

TEST_F(NetzwerkAbfrageTest, CounterAndReconnectSchedule)
{
    LinienEinstellungenTyp& e = LinienEinstellungen;
    MenuForm& m = Menu();
    e.NetzwerkPfad = e.NetzwerkPfad_Aktiv = tmp.file(QStringLiteral("fehlt"));
    NetzwerkStatusAnzeigen();
    ASSERT_EQ(NetzVerbunden, 0);
    // The first tick offline arms the reconnect with its first interval.
    tick();
    EXPECT_TRUE(m.Neuabfrage.isActive());
    EXPECT_EQ(m.Neuabfrage.interval(), 32000);
    EXPECT_TRUE(logZeilen().contains(QStringLiteral("Serververbindung : False - False/32000")));
    // Each attempt counts, logs the count before it and waits 30 s for the next.
    for (int versuch = 0; versuch < 3; ++versuch) {
        Neuabfrage_Timer();
        EXPECT_TRUE(logZeilen().contains(QStringLiteral("Netz unterbrochen, Neuanbindung : %1").arg(versuch)));
        EXPECT_EQ(NetzFehlerZaehler, versuch + 1);
        EXPECT_EQ(m.Neuabfrage.interval(), 30000);
        tick();
        EXPECT_EQ(m.Neuabfrage.isActive(), versuch + 1 < 3) << "attempt " << versuch;
    }
    // Given up: offline until the path is reset.
    tick();
    EXPECT_FALSE(m.Neuabfrage.isActive());
    QDir().mkpath(tmp.file(QStringLiteral("fehlt")));
    NetzpfadZuruecksetzen();
    EXPECT_EQ(NetzFehlerZaehler, 0);
    EXPECT_EQ(NetzVerbunden, -1);
    EXPECT_EQ(LinieAngemeldet, 0);
    EXPECT_TRUE(m.Neuabfrage.isActive()) << "enabled after the check";
    tick();
    EXPECT_FALSE(m.Neuabfrage.isActive()) << "online: the tick disables it";
}

TEST_F(NetzwerkAbfrageTest, ReconnectTickRestoresTheDisplayFolderAndGoesOnline)
{
    LinienEinstellungenTyp& e = LinienEinstellungen;
    e.AnzeigeNetzwerkPfad_Aktiv = tmp.file(QStringLiteral("woanders"));
    NetzVerbunden = 0;
    Menu().ServerAbfrage.stop();
    Neuabfrage_Timer();
    EXPECT_EQ(e.AnzeigeNetzwerkPfad_Aktiv, e.AnzeigeNetzwerkPfad);
    EXPECT_EQ(NetzVerbunden, -1);
    EXPECT_TRUE(Menu().ServerAbfrage.isActive());
    EXPECT_FALSE(Menu().Neuabfrage.isActive());
}

TEST_F(NetzwerkAbfrageTest, PlainFormSendsTheItemUnchangedOnePerTick)
{
    DutyListAnfuegen(0, QStringLiteral("20erste"));
    DutyListAnfuegen(0, QStringLiteral("21zweite"));
    tick();
    EXPECT_EQ(tmp.read(QStringLiteral("erg/RIvuv7.nrt")), QByteArray("\"20erste\"\r\n"));
    EXPECT_EQ(queue(0), QStringList{QStringLiteral("21zweite")});
    EXPECT_TRUE(logZeilen().contains(QStringLiteral("NETZ send.: 20erste")));
    // The server has not fetched yet: the item waits.
    tick();
    EXPECT_EQ(queue(0), QStringList{QStringLiteral("21zweite")});
    QFile::remove(erg(QStringLiteral("RIvuv7.ctl")));
    tick();
    EXPECT_TRUE(queue(0).isEmpty());
    EXPECT_EQ(tmp.read(QStringLiteral("erg/RIvuv7.nrt")), QByteArray("\"21zweite\"\r\n"));
}

struct StandFall {
    const char* eintrag;
    const char* nachricht;
};

TEST_F(NetzwerkAbfrageTest, StandFormWrapsEachItem)
{
    LinienEinstellungen.VerbindungsArt = 1;
    const StandFall faelle[] = {
        {"2", "a#1;s#1;l#7;b#2;n#-"},
        {"", "a#1;s#1;l#7;b#0;n#-"},
        {"23 1", "a#1;s#1;l#7;b#23;n# 1"},
        {"a#1;s#1;l#7;b#1;n#x", "a#1;s#1;l#7;b#0;n#1;s#1;l#7;b#1;n#x"},
    };
    for (const StandFall& f : faelle) {
        QFile::remove(erg(QStringLiteral("HCHS1L7.ctl")));
        DutyListAnfuegen(0, QString::fromLatin1(f.eintrag));
        tick();
        EXPECT_EQ(tmp.read(QStringLiteral("erg/HCHS1L7.nrt")), QByteArray("\"") + f.nachricht + "\"\r\n") << f.eintrag;
        EXPECT_EQ(logZeilen().last(), QStringLiteral("NETZ send.: ") + QString::fromLatin1(f.eintrag));
    }
    EXPECT_TRUE(queue(0).isEmpty());
    // The stand form fetches from its own slot.
    serverSchreibt(QStringLiteral("HMHS1L7"), "\"90\"\r\n");
    tick();
    EXPECT_EQ(ruxtest::LetzterHinweis().Text, QStringLiteral("Nicht definierter Befehl: Vexlan 0 Empfang => 90"));
}

TEST_F(NetzwerkAbfrageTest, SendErrorsKeepTheItemAndTakeTheServerOffline)
{
    DutyListAnfuegen(0, QStringLiteral("20x"));
    // A folder where the data file goes: the write fails, the lookup did not.
    QDir().mkpath(erg(QStringLiteral("RIvuv7.nrt")));
    NetzFehlerZaehler = 0;
    tick();
    EXPECT_EQ(queue(0), QStringList{QStringLiteral("20x")});
    EXPECT_EQ(ruxtest::LetzterHinweis().Text, QStringLiteral("uebertragungsfehler beim Senden: Vexlan 3"));
    EXPECT_EQ(NetzVerbunden, 0);
    EXPECT_EQ(NetzFehlerZaehler, 0) << "send errors do not count";
    EXPECT_TRUE(Menu().Neuabfrage.isActive());
}

TEST_F(NetzwerkAbfrageTest, DisabledChannelIsNothingWaitingAndDropsNothing)
{
    LinienEinstellungenTyp& e = LinienEinstellungen;
    e.AnzeigeAktivieren = 1;
    AnzeigeVerbunden = -1;
    e.NetzOK = 0;
    DutyListAnfuegen(0, QStringLiteral("20x"));
    DutyListAnfuegen(1, QStringLiteral("a#1;s#1;l#7;b#4;n#Eva"));
    tick();
    EXPECT_EQ(queue(0).size(), 1);
    EXPECT_EQ(queue(1).size(), 1);
    for (const QString& z : logZeilen())
        EXPECT_FALSE(z.startsWith(QLatin1String("NETZ")) || z.startsWith(QLatin1String("ANZEIGE"))) << z.toStdString();
}

TEST_F(NetzwerkAbfrageTest, PartnerModeMessages)
{
    LinienEinstellungenTyp& e = LinienEinstellungen;
    e.Modus = 0;
    e.VerbindungsArt = 0;
    DutyListAnfuegen(0, QStringLiteral("20bleibt"));
    // H01 and a mode number: the database is closed and the lane laid out anew.
    DatenbankOffen = -1;
    serverSchreibt(QStringLiteral("HServ7"), "\"H013\"\r\n");
    tick();
    EXPECT_EQ(e.Modus, 3);
    EXPECT_EQ(DatenbankOffen, 0) << "the database was closed";
    EXPECT_TRUE(logZeilen().contains(QStringLiteral("PELKO empf.: H013")));
    // Another H code.
    e.Modus = 0;
    serverSchreibt(QStringLiteral("HServ7"), "\"H02\"\r\n");
    tick();
    EXPECT_EQ(ruxtest::LetzterHinweis().Text, QStringLiteral("Nicht definierter Befehl: Vexlan 0 Empfang > 2"));
    // A mode number beyond a byte ends the phase: the mode stays.
    serverSchreibt(QStringLiteral("HServ7"), "\"H01300\"\r\n");
    tick();
    EXPECT_EQ(e.Modus, 0);
    EXPECT_FALSE(tmp.exists(QStringLiteral("erg/HServ7.ctl")));
    // "0...": back to the configured folder.
    e.NetzwerkPfad_Aktiv = tmp.file(QStringLiteral("erg"));
    NetzFehlerZaehler = 2;
    QDir().mkpath(tmp.file(QStringLiteral("erg")));
    tmp.write(QStringLiteral("erg/HServ7.nrt"), "\"0\"\r\n");
    tmp.write(QStringLiteral("erg/HServ7.ctl"), "\"0\"\r\n");
    tick();
    EXPECT_EQ(e.NetzwerkPfad_Aktiv, e.NetzwerkPfad);
    EXPECT_EQ(NetzFehlerZaehler, 0);
    // Queue 0 is never sent in this mode.
    EXPECT_EQ(queue(0), QStringList{QStringLiteral("20bleibt")});
}

TEST_F(NetzwerkAbfrageTest, PartnerModeHandsEveryResultToTheDatabase)
{
    LinienEinstellungenTyp& e = LinienEinstellungen;
    e.Modus = 0;
    rangesim::DbAccess datenbank;
    datenbank.folder = tmp.file(QStringLiteral("erg"));
    ASSERT_EQ(rangesim::initDb(datenbank), QString());
    NetzwerkStatusAnzeigen();
    ASSERT_EQ(DatenbankVerbunden, -1);
    // The first tick registers the lane; the message it fetched is dropped as stale.
    serverSchreibt(QStringLiteral("HServ7"), "\"3\"\r\n");
    tick();
    EXPECT_EQ(LinieAngemeldet, 1);
    EXPECT_EQ(WettkampfLaeuft, 0);
    EXPECT_TRUE(logZeilen().contains(QStringLiteral("PELKO verworfen (Anmeldung): 3")));
    EXPECT_EQ(rangesim::countRows(datenbank, QStringLiteral("LinienAnmeldung")), 1);
    // Registered: the competition starts, and the title says so.
    serverSchreibt(QStringLiteral("HServ7"), "\"3\"\r\n");
    tick();
    EXPECT_EQ(WettkampfLaeuft, 1);
    EXPECT_EQ(Titelleiste().Linie.Caption, QStringLiteral("Linie 7 - Wettkampf laeuft"));
    EXPECT_EQ(SchiesszeitMeldung, 1);
    // Stopped until the next check.
    DutyListAnfuegen(4, QStringLiteral("drei"));
    tick();
    EXPECT_EQ(queue(4), QStringList{QStringLiteral("drei")});
}

TEST_F(NetzwerkAbfrageTest, CompetitionStartAndEndChangeTheTitle)
{
    LinienEinstellungen.Modus = 0;
    DatenbankVerbunden = -1;
    LinieAngemeldet = 1;
    serverSchreibt(QStringLiteral("HServ7"), "\"3\"\r\n");
    tick();
    EXPECT_EQ(Titelleiste().Linie.Caption, QStringLiteral("Linie 7 - Wettkampf laeuft"));
    EXPECT_EQ(SchiesszeitMeldung, 1);
    Titelleiste().Linie.Caption = QStringLiteral("unveraendert");
    tick();
    EXPECT_EQ(Titelleiste().Linie.Caption, QStringLiteral("unveraendert")) << "no change, no update";
    serverSchreibt(QStringLiteral("HServ7"), "\"4\"\r\n");
    tick();
    EXPECT_EQ(Titelleiste().Linie.Caption, QStringLiteral("Linie 7 - Online"));
    EXPECT_EQ(SchiesszeitMeldung, 0);
}

TEST_F(NetzwerkAbfrageTest, FailingPhaseEndsOnlyItself)
{
    LinienEinstellungenTyp& e = LinienEinstellungen;
    e.Modus = 0;
    e.AnzeigeAktivieren = 1;
    AnzeigeVerbunden = -1;
    DatenbankVerbunden = -1;
    LinieAngemeldet = 1;
    // Start data with too few fields fail the command.
    serverSchreibt(QStringLiteral("HServ7"), "\"1$12\"\r\n");
    DutyListAnfuegen(1, QStringLiteral("a#1;s#1;l#7;b#4;n#Eva"));
    tick();
    EXPECT_TRUE(logZeilen().contains(QStringLiteral("Netzwerk: Phase 1 abgebrochen: Startdaten: weniger als vier $")));
    EXPECT_TRUE(queue(1).isEmpty()) << "the display phase ran";
}

TEST_F(NetzwerkAbfrageTest, OneNetworkTickAtATime)
{
    // The database branch lets the message queue run while the timers are due.
    LinienEinstellungen.Modus = 0;
    DatenbankVerbunden = -1;
    LinieAngemeldet = 1;
    MenuForm& m = Menu();
    m.ServerAbfrage.setInterval(1);
    m.ServerAbfrage.start();
    m.Neuabfrage.setInterval(1);
    m.Neuabfrage.start();
    QThread::msleep(5);
    Diagnose().Zuruecksetzen();
    for (int g : {10, 15})
        Diagnose().Auswaehlen(g, true);
    tick();  // runs the queue once inside: the due ticks return at once
    m.ServerAbfrage.stop();
    m.Neuabfrage.stop();
    int ticks = 0;
    for (const QString& z : logZeilen()) {
        ticks += z.startsWith(QLatin1String("Serververbindung")) ? 1 : 0;
        EXPECT_FALSE(z.startsWith(QLatin1String("Netz unterbrochen"))) << "the reconnect tick ran inside";
    }
    EXPECT_EQ(ticks, 1);
}

} // namespace

namespace {

// A failed fetch sends the lane to its program folder. The reconnect timer keeps looking for
// the server folder, also past AbfrageWiederh attempts, and once the share is back the lane
// returns to it by itself and sends what queued meanwhile, in order.
TEST_F(NetzwerkAbfrageTest, AfterAFailedFetchTheLaneReturnsToTheServerFolderAndSendsWhatQueued)
{
    LinienEinstellungenTyp& e = LinienEinstellungen;
    MenuForm& m = Menu();
    const QByteArray plattform = tmp.read(QStringLiteral("platform.ini"));
    DutyListAnfuegen(0, QStringLiteral("20 eins"));
    ordnerKaputt();
    tick();
    ASSERT_EQ(e.NetzwerkPfad_Aktiv, platform::ProgramFolder());
    DutyListAnfuegen(0, QStringLiteral("20 zwei"));
    for (int versuch = 0; versuch < 5; ++versuch) {
        SCOPED_TRACE(versuch);
        tick();
        EXPECT_TRUE(m.Neuabfrage.isActive());
        Neuabfrage_Timer();
        EXPECT_EQ(e.NetzwerkPfad_Aktiv, platform::ProgramFolder()) << "the server folder is still away";
    }
    EXPECT_EQ(queue(0), (QStringList{QStringLiteral("20 eins"), QStringLiteral("20 zwei")}));

    // The share is back: the next reconnect returns to it.
    tmp.write(QStringLiteral("platform.ini"), plattform);
    tick();
    ASSERT_TRUE(m.Neuabfrage.isActive());
    Neuabfrage_Timer();
    EXPECT_EQ(e.NetzwerkPfad_Aktiv, e.NetzwerkPfad);
    EXPECT_EQ(NetzVerbunden, -1);
    tick();
    EXPECT_EQ(tmp.read(QStringLiteral("erg/RIvuv7.nrt")), QByteArray("\"20 eins\"\r\n"));
    QFile::remove(erg(QStringLiteral("RIvuv7.ctl")));
    tick();
    EXPECT_EQ(tmp.read(QStringLiteral("erg/RIvuv7.nrt")), QByteArray("\"20 zwei\"\r\n"));
    EXPECT_TRUE(queue(0).isEmpty());
    EXPECT_FALSE(m.Neuabfrage.isActive()) << "online and nothing waits";
}

// Offline with items waiting, the reconnect does not give up after AbfrageWiederh attempts.
TEST_F(NetzwerkAbfrageTest, ReconnectGoesOnWhileItemsWaitForTheServer)
{
    LinienEinstellungenTyp& e = LinienEinstellungen;
    MenuForm& m = Menu();
    e.NetzwerkPfad = e.NetzwerkPfad_Aktiv = tmp.file(QStringLiteral("fehlt"));
    NetzwerkStatusAnzeigen();
    DutyListAnfuegen(0, QStringLiteral("20 wartet"));
    for (int versuch = 0; versuch < 5; ++versuch) {
        tick();
        EXPECT_TRUE(m.Neuabfrage.isActive()) << versuch;
        Neuabfrage_Timer();
    }
    QDir().mkpath(tmp.file(QStringLiteral("fehlt")));
    tick();
    Neuabfrage_Timer();
    tick();
    EXPECT_EQ(tmp.read(QStringLiteral("fehlt/RIvuv7.nrt")), QByteArray("\"20 wartet\"\r\n"));
    EXPECT_TRUE(queue(0).isEmpty());
}

// A command file of 64 MiB in the lane's slot is refused with a log line and its flag
// removed; the lane stays on its share and goes on sending.
TEST_F(NetzwerkAbfrageTest, OversizedCommandIsRefusedWithoutTakingTheLaneOffline)
{
    LinienEinstellungenTyp& e = LinienEinstellungen;
    DutyListAnfuegen(0, QStringLiteral("20 x"));
    ASSERT_EQ(rangesim::postBigFile(erg(QStringLiteral("HServ7")), qint64(64) << 20), rangesim::Result::Done);
    tick();
    EXPECT_EQ(NetzVerbunden, -1);
    EXPECT_EQ(e.NetzwerkPfad_Aktiv, e.NetzwerkPfad);
    EXPECT_EQ(NetzFehlerZaehler, 0);
    EXPECT_EQ(neueHinweise(), 0);
    EXPECT_FALSE(tmp.exists(QStringLiteral("erg/HServ7.ctl")));
    EXPECT_TRUE(logZeilen().contains(QStringLiteral("NETZ abgelehnt: HServ7.nrt zu gross")));
    EXPECT_EQ(tmp.read(QStringLiteral("erg/RIvuv7.nrt")), QByteArray("\"20 x\"\r\n"));
    EXPECT_TRUE(queue(0).isEmpty());
}

} // namespace

namespace {

// What waits for the range server survives a killed lane: the queue is kept in the program
// folder at every change and put first again at the next start. An item the killed lane had
// posted but not yet taken off (its reply slot still holds it) is not sent twice.
TEST_F(NetzwerkAbfrageTest, ServerQueueSurvivesARestartWithoutAnItemTwice)
{
    ServerWarteschlangeSichern();
    DutyListAnfuegen(0, QStringLiteral("20 eins"));
    DutyListAnfuegen(0, QStringLiteral("20 zwei\\mit\r\nZeilenende"));
    DutyListAnfuegen(0, QStringLiteral("20 drei"));
    tick();
    ServerWarteschlangeAbwarten();  // the file is written beside the lane
    EXPECT_EQ(tmp.read(QStringLiteral("erg/RIvuv7.nrt")), QByteArray("\"20 eins\"\r\n"));
    EXPECT_EQ(tmp.read(QStringLiteral("RUX-Warteschlange.dat")), QByteArray("20 zwei\\\\mit\\r\\nZeilenende\n20 drei\n"));

    // Killed between the post of "20 eins" and taking it off the list.
    tmp.write(QStringLiteral("RUX-Warteschlange.dat"), "20 eins\n20 zwei\\\\mit\\r\\nZeilenende\n20 drei\n");
    DutyList.Zuruecksetzen();
    DutyListAnfuegen(0, QStringLiteral("20 vier"));  // a hit during the new start-up
    ServerWarteschlangeSichern();
    ServerWarteschlangeAbwarten();
    EXPECT_EQ(queue(0), (QStringList{QStringLiteral("20 zwei\\mit\r\nZeilenende"), QStringLiteral("20 drei"),
                                     QStringLiteral("20 vier")}));
    EXPECT_EQ(tmp.read(QStringLiteral("RUX-Warteschlange.dat")),
              QByteArray("20 zwei\\\\mit\\r\\nZeilenende\n20 drei\n20 vier\n"));

    // Not posted yet when it was killed: the first item is sent after the restart.
    QFile::remove(erg(QStringLiteral("RIvuv7.ctl")));
    tmp.write(QStringLiteral("erg/RIvuv7.nrt"), "\"20 null\"\r\n");
    tmp.write(QStringLiteral("RUX-Warteschlange.dat"), "20 eins\n");
    DutyList.Zuruecksetzen();
    ServerWarteschlangeSichern();
    EXPECT_EQ(queue(0), QStringList{QStringLiteral("20 eins")});

    // Posted, killed, and started again while the server folder is away: the slot is read
    // once the folder is back, and the item is not sent twice.
    ServerWarteschlangeAbwarten();
    tmp.write(QStringLiteral("erg/RIvuv7.nrt"), "\"20 eins\"\r\n");
    DutyList.Zuruecksetzen();
    const QString ordner = tmp.file(QStringLiteral("erg"));
    ASSERT_TRUE(QDir().rename(ordner, ordner + QStringLiteral(".weg")));
    ServerWarteschlangeSichern();
    EXPECT_EQ(queue(0), QStringList{QStringLiteral("20 eins")});
    ASSERT_TRUE(QDir().rename(ordner + QStringLiteral(".weg"), ordner));
    for (int i = 0; i < 3; ++i)
        tick();
    ServerWarteschlangeAbwarten();
    EXPECT_TRUE(queue(0).isEmpty());
    EXPECT_FALSE(QFile::exists(erg(QStringLiteral("RIvuv7.ctl")))) << "posted a second time";
    EXPECT_FALSE(QFile::exists(tmp.file(QStringLiteral("RUX-Warteschlange.dat"))));
}

} // namespace
