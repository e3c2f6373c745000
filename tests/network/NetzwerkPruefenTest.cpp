// The network check: the flags per mode and folder, the database file's letter case, a
// failing share, the timers, and the caption and lamp of the title bar for every
// OnlineAnzeige online and offline.
#include "network/NetzTestHilfe.h"

#include <QFile>
#include <QThread>

#include <unistd.h>

using namespace rux;

namespace {

// Fixture for the checks below. SetUp moves StartPhase to 1, since NetzwerkStatusAnzeigen returns
// 0 and checks nothing while it is 0, and schleifenOrdner supplies a folder whose lookup fails, as
// opposed to one that is merely missing.
class NetzwerkPruefenTest : public ruxtest::NetzTest {
protected:
    void SetUp() override
    {
        // The base runs first, so the StartPhase set below is the value the tests see.
        NetzTest::SetUp();
        StartPhase = 1;
    }
    // The link names itself, so resolving a path below it ends in an error instead of "not found".
    // NetzwerkPruefen treats the two differently. A second call in one test keeps the existing
    // link and just hands out the path again.
    void schleifenOrdner(QString& ziel)
    {
        ::symlink("schleife", tmp.file(QStringLiteral("schleife")).toLocal8Bit().constData());
        ziel = tmp.file(QStringLiteral("schleife/erg"));
    }
};

// The connection flags use -1 for set and 0 for clear, while NetzOK uses 1 and 0.
TEST_F(NetzwerkPruefenTest, PartnerModeFindsTheDatabaseByItsExactName)
{
    LinienEinstellungenTyp& e = LinienEinstellungen;
    e.Modus = 0;
    e.VerbindungsArt = 0;
    e.NetzOK = 0;
    // Preset to -1, so that the 0 expected below proves the check cleared it when no file was
    // found.
    DatenbankOffen = -1;
    // Without the file.
    EXPECT_EQ(NetzwerkPruefen(), 1);
    EXPECT_EQ(e.NetzOK, 1);
    EXPECT_EQ(NetzVerbunden, -1);
    EXPECT_EQ(DatenbankVerbunden, 0);
    EXPECT_EQ(DatenbankOffen, 0);
    EXPECT_EQ(KartenLeserVerbunden, -1);
    // With it.
    tmp.write(QStringLiteral("erg/Kampf.mdb"), "db");
    NetzwerkPruefen();
    EXPECT_EQ(DatenbankVerbunden, -1);
    // Another letter case is found, but is not the database.
    QFile::rename(erg(QStringLiteral("Kampf.mdb")), erg(QStringLiteral("KAMPF.MDB")));
    // Set again because the first check left 0. Only then can the test tell "no file", which
    // clears the flag, from "file in another letter case", which leaves it.
    DatenbankOffen = -1;
    NetzwerkPruefen();
    EXPECT_EQ(DatenbankVerbunden, 0);
    EXPECT_EQ(DatenbankOffen, -1) << "a file was found: the open database is left alone";
}

TEST_F(NetzwerkPruefenTest, ServerModesAndTheStandFormNeverLookForTheDatabase)
{
    // The file exists throughout, so a cleared DatenbankVerbunden comes from the mode and not from
    // a missing file.
    tmp.write(QStringLiteral("erg/Kampf.mdb"), "db");
    LinienEinstellungenTyp& e = LinienEinstellungen;
    for (const auto& [modus, art] : {std::pair{1, 0}, std::pair{2, 0}, std::pair{4, 0}, std::pair{0, 1}}) {
        e.Modus = static_cast<uint8_t>(modus);
        e.VerbindungsArt = static_cast<uint8_t>(art);
        // Each pair starts from -1, otherwise the 0 of the previous pair would satisfy the
        // expectation.
        DatenbankVerbunden = -1;
        EXPECT_EQ(NetzwerkPruefen(), 1);
        EXPECT_EQ(DatenbankVerbunden, 0) << modus << "/" << art;
    }
    // Counter-check with the same file: mode 3 with VerbindungsArt 0 does look for it.
    e.Modus = 3;
    e.VerbindungsArt = 0;
    NetzwerkPruefen();
    EXPECT_EQ(DatenbankVerbunden, -1);
}

TEST_F(NetzwerkPruefenTest, DisplayAndGroupFolders)
{
    LinienEinstellungenTyp& e = LinienEinstellungen;
    e.AnzeigeAktivieren = 1;
    NetzwerkPruefen();
    EXPECT_EQ(AnzeigeVerbunden, -1);
    EXPECT_EQ(QvGruppenVerzOK, 0);
    // A missing display folder clears only its own flag here. The group folder is still examined
    // in the same call and found.
    e.AnzeigeNetzwerkPfad_Aktiv = tmp.file(QStringLiteral("fehlt"));
    e.QVGruppenVerz_Aktiv = tmp.file(QStringLiteral("erg"));
    NetzwerkPruefen();
    EXPECT_EQ(AnzeigeVerbunden, 0);
    EXPECT_EQ(QvGruppenVerzOK, 1);
    EXPECT_EQ(QvGruppeVerbunden, -1);
    // No turning-target group on this lane.
    e.Rechnerfunktion = 2;
    NetzwerkPruefen();
    EXPECT_EQ(QvGruppenVerzOK, 0);
    EXPECT_EQ(QvGruppeVerbunden, 0);
    // A failing group folder counts as missing and takes nothing else down.
    e.Rechnerfunktion = 0;
    schleifenOrdner(e.QVGruppenVerz_Aktiv);
    EXPECT_EQ(NetzwerkPruefen(), 1);
    EXPECT_EQ(QvGruppenVerzOK, 0);
}

// A check at every hit must not start the reconnect's wait afresh while the server folder
// is away (or the lane on its program folder's fallback): a lane that shoots more often
// than the reconnect interval would never find its server again.
TEST_F(NetzwerkPruefenTest, MissingFolderLeavesTheWaitingReconnectAndRunsThePolling)
{
    LinienEinstellungenTyp& e = LinienEinstellungen;
    MenuForm& m = Menu();
    // Starting with 30000 also replaces the timer's interval, which is why the test ends by
    // setting 32000.
    m.Neuabfrage.start(30000);
    const int verbleibend = m.Neuabfrage.remainingTime();
    e.NetzwerkPfad_Aktiv = tmp.file(QStringLiteral("fehlt"));
    // Preset to show that a missing server folder leaves this flag alone, unlike the failing one
    // in the next test.
    KartenLeserVerbunden = -1;
    EXPECT_EQ(NetzwerkPruefen(), 0);
    EXPECT_EQ(e.NetzOK, 0);
    EXPECT_EQ(NetzVerbunden, 0);
    EXPECT_EQ(KartenLeserVerbunden, -1) << "only the failure branch clears the others";
    EXPECT_TRUE(m.Neuabfrage.isActive());
    EXPECT_LE(m.Neuabfrage.remainingTime(), verbleibend) << "the reconnect's wait began afresh";
    EXPECT_TRUE(m.ServerAbfrage.isActive());

    // The same on the fallback, where the program folder is found.
    e.NetzwerkPfad_Aktiv = platform::ProgramFolder();
    // The fallback is recognised by the active path differing from the configured one. If both
    // were equal, the lines below would test the normal folder instead.
    ASSERT_NE(e.NetzwerkPfad, e.NetzwerkPfad_Aktiv);
    EXPECT_EQ(NetzwerkPruefen(), 1);
    EXPECT_TRUE(m.Neuabfrage.isActive());
    EXPECT_LE(m.Neuabfrage.remainingTime(), verbleibend);

    // Back on the server folder the reconnect stops.
    e.NetzwerkPfad_Aktiv = e.NetzwerkPfad;
    EXPECT_EQ(NetzwerkPruefen(), 1);
    EXPECT_FALSE(m.Neuabfrage.isActive());
    m.Neuabfrage.setInterval(32000);
}

TEST_F(NetzwerkPruefenTest, FailingShareTakesEveryConnectionDownAndStartsTheReconnect)
{
    LinienEinstellungenTyp& e = LinienEinstellungen;
    MenuForm& m = Menu();
    NetzwerkPruefen();
    // Set by hand, so that the zeros expected below show a real clearing whatever the check before
    // had found.
    DatenbankVerbunden = AnzeigeVerbunden = QvGruppeVerbunden = -1;
    schleifenOrdner(e.NetzwerkPfad_Aktiv);
    EXPECT_EQ(NetzwerkPruefen(), 0);
    EXPECT_EQ(e.NetzOK, 0);
    for (int16_t f : {NetzVerbunden, DatenbankVerbunden, KartenLeserVerbunden, AnzeigeVerbunden, QvGruppeVerbunden})
        EXPECT_EQ(f, 0);
    EXPECT_TRUE(m.Neuabfrage.isActive());
    EXPECT_TRUE(m.ServerAbfrage.isActive());
    // A failing display share does the same.
    e.NetzwerkPfad_Aktiv = e.NetzwerkPfad;
    e.AnzeigeAktivieren = 1;
    schleifenOrdner(e.AnzeigeNetzwerkPfad_Aktiv);
    EXPECT_EQ(NetzwerkPruefen(), 0);
    EXPECT_EQ(NetzVerbunden, 0);
}

TEST_F(NetzwerkPruefenTest, EnablingARunningTimerKeepsItsInterval)
{
    MenuForm& m = Menu();
    m.ServerAbfrage.start();
    const int vorher = m.ServerAbfrage.remainingTime();
    ASSERT_GT(vorher, 0);
    // The sleep runs no event loop, so the timer cannot fire meanwhile. After 30 ms the remaining
    // time must have dropped, whereas a restart would put it back to the full interval.
    QThread::msleep(30);
    NetzwerkPruefen();
    EXPECT_LT(m.ServerAbfrage.remainingTime(), vorher) << "not started over";
}

// One row of the title bar table: three inputs, then the expected caption and lamp.
struct AnzeigeFall {
    int online;  // 1 online, 0 offline
    int laeuft;
    // The table shows two independent bits: 1 adds the online or offline suffix, 2 shows the lamp,
    // 3 does both and 0 neither.
    int onlineAnzeige;
    const char* caption;
    bool lampe;
    // Compared only when lampe is true; false then means a black lamp.
    bool gruen;
};

TEST_F(NetzwerkPruefenTest, CaptionAndLampTable)
{
    // A running competition replaces the online suffix even with OnlineAnzeige 0, but offline wins
    // over it: row {0, 1, 3} expects "Linie 7 - Offline".
    const AnzeigeFall faelle[] = {
        {1, 0, 0, "Linie 7", false, false},
        {1, 0, 1, "Linie 7 - Online", false, false},
        {1, 0, 2, "Linie 7", true, true},
        {1, 0, 3, "Linie 7 - Online", true, true},
        {1, 1, 0, "Linie 7 - Wettkampf laeuft", false, false},
        {1, 1, 3, "Linie 7 - Wettkampf laeuft", true, true},
        {0, 0, 0, "Linie 7", false, false},
        {0, 0, 1, "Linie 7 - Offline", false, false},
        {0, 0, 2, "Linie 7", true, false},
        {0, 1, 3, "Linie 7 - Offline", true, false},
    };
    LinienEinstellungenTyp& e = LinienEinstellungen;
    for (const AnzeigeFall& f : faelle) {
        SCOPED_TRACE(testing::Message() << "online " << f.online << " running " << f.laeuft << " OnlineAnzeige "
                                        << f.onlineAnzeige);
        e.NetzwerkPfad_Aktiv = f.online ? e.NetzwerkPfad : tmp.file(QStringLiteral("fehlt"));
        e.OnlineAnzeige = static_cast<uint8_t>(f.onlineAnzeige);
        WettkampfLaeuft = static_cast<uint8_t>(f.laeuft);
        // Registered before each row, so the 0 expected offline is the work of this call.
        LinieAngemeldet = 1;
        // Emptied for each row, or a lamp lit by an earlier row could still be visible in one that
        // expects none.
        Titelleiste().shpOnlineDisplay = {};
        NetzwerkStatusAnzeigen();
        const TitelleisteForm& t = Titelleiste();
        EXPECT_EQ(t.Linie.Caption, QString::fromLatin1(f.caption));
        EXPECT_EQ(t.shpOnlineDisplay.Visible, f.lampe);
        if (f.lampe) {
            EXPECT_EQ(t.shpOnlineDisplay.FillColor, f.gruen ? QColor(0, 255, 0) : QColor(0, 0, 0));
        }
        EXPECT_EQ(NetzOffline, f.online ? 0 : 1);
        EXPECT_EQ(LinieAngemeldet, f.online ? 1 : 0) << "offline: register again";
    }
}

TEST_F(NetzwerkPruefenTest, FallbackFolderReadsOnlineButShowsOffline)
{
    LinienEinstellungenTyp& e = LinienEinstellungen;
    // The program folder exists, so the check itself succeeds with NetzOK 1. The offline caption
    // and the lost registration come from the path not being the configured one.
    e.NetzwerkPfad_Aktiv = platform::ProgramFolder();
    LinieAngemeldet = 1;
    NetzwerkStatusAnzeigen();
    EXPECT_EQ(e.NetzOK, 1);
    EXPECT_EQ(NetzVerbunden, -1);
    EXPECT_EQ(Titelleiste().Linie.Caption, QStringLiteral("Linie 7 - Offline"));
    EXPECT_EQ(LinieAngemeldet, 0);
}

TEST_F(NetzwerkPruefenTest, RefusedRegistrationIsOffline)
{
    // The folder is reachable here; the value 9 alone makes the status offline.
    LinieAngemeldet = 9;
    NetzwerkStatusAnzeigen();
    EXPECT_EQ(NetzOffline, 1);
    EXPECT_EQ(Titelleiste().Linie.Caption, QStringLiteral("Linie 7 - Offline"));
}

TEST_F(NetzwerkPruefenTest, ShooterLabelFollowsTheLaneNameAndGroupMark)
{
    LinienEinstellungenTyp& e = LinienEinstellungen;
    // A label of the form "Linie 3" counts as a lane name and is replaced by this lane's own,
    // while other text is taken as a shooter's name.
    Titelleiste().Schuetze.Caption = QStringLiteral("Linie 3");
    e.QVGruppenVerz_Aktiv = tmp.file(QStringLiteral("erg"));
    NetzwerkStatusAnzeigen();
    EXPECT_EQ(Titelleiste().Schuetze.Caption, QStringLiteral("Linie 7"));
    EXPECT_EQ(Titelleiste().Linie.Caption, QStringLiteral("Linie 7 - Online/QV"));
    // A shooter's name stays.
    Titelleiste().Schuetze.Caption = QStringLiteral("Maier, Eva");
    NetzwerkStatusAnzeigen();
    EXPECT_EQ(Titelleiste().Schuetze.Caption, QStringLiteral("Maier, Eva"));
}

TEST_F(NetzwerkPruefenTest, NothingBeforeTheStartUpOrInOtherModes)
{
    LinienEinstellungenTyp& e = LinienEinstellungen;
    // The folder can be reached, so a check that ran would set this to 1. Its staying 0 proves
    // that both calls returned before checking.
    e.NetzOK = 0;
    const QString linie = Titelleiste().Linie.Caption;
    StartPhase = 0;
    EXPECT_EQ(NetzwerkStatusAnzeigen(), 0);
    StartPhase = 1;
    // StartPhase is back at 1, so this second refusal is due to the mode alone.
    e.Modus = 5;
    EXPECT_EQ(NetzwerkStatusAnzeigen(), 0);
    EXPECT_EQ(e.NetzOK, 0);
    EXPECT_EQ(NetzVerbunden, 0);
    EXPECT_EQ(Titelleiste().Linie.Caption, linie);
    // Returning early also means the polling timer is not started.
    EXPECT_FALSE(Menu().ServerAbfrage.isActive());
}

} // namespace
