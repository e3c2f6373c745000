// The partner's one-digit commands of the database mode that need no database, and the
// shot record the lane posts for every shot.
#include "support/Hinweise.h"
#include "network/BefehlTestHilfe.h"

#include "network/Datenbank.h"
#include "shots/Menu.h"
#include "shots/ProbeMatch.h"

#include <QPushButton>
#include <stdexcept>

using namespace rux;

namespace {

// Drives the lane from the partner's side: partner hands a fetched text to ServerBefehl, and the
// tests read the globals, windows and files it changed. The other half follows a shot record out:
// SchussSpeichern writes it to a pair of files, .nrt and .ctl, and the .ctl file marks the slot as
// full until it is removed. A record that cannot go out yet waits in TreffNachposten, from where
// ServerAbfrage_Timer posts it in order. SetUp makes lane 3 a registered one, without which no
// record would leave.
class DatenbankBefehleTest : public ruxtest::BefehlTest {
protected:
    void SetUp() override
    {
        // The base set-up runs first, so that the lane number and mode set here are the ones that
        // last.
        BefehlTest::SetUp();
        LinienEinstellungenTyp& e = LinienEinstellungen;
        e.Modus = 0;
        e.LinienNummer = 3;
        LinieAngemeldet = 1;
    }
    // Hands a fetched message to the database mode; returns the text as it was left.
    static QString partner(const QString& text)
    {
        // 0 says that a message was fetched. The text goes in by reference because a command may
        // rewrite it, as code 7 does with the name of the shot list.
        uint8_t ergebnis = 0;
        QString t = text;
        ServerBefehl(ergebnis, t);
        return t;
    }
    // Lane 3's fifth shot, a match shot of 9.5 at X 123.4.
    static void fuenfterMatchSchuss()
    {
        // Shots are counted from 1 but stored from 0, so the fifth one has index 4.
        schuesse(AktDaten, 5);
        AktDaten.Ringwert[4] = 9.5f;
        AktDaten.Lage[4] = QStringLiteral("R");
        AktDaten.X_Pos[4] = 123.4f;
        AktDaten.Y_Pos[4] = -56.78f;
        AktDaten.R_Pos[4] = 135.72f;
        AktDaten.Phi_Pos[4] = 335.3f;
        // Not a whole number on purpose: the record carries 61, cut and not rounded.
        AktDaten.RelativeZeit[4] = 61.9f;
        // The match state shows twice, as M in the name 3MN5 and as -1 in the seventh field; a
        // sighting shot gives P and 0.
        ProbeSetzenAuf(false);
        AktWettbewerb.KennNummer = QStringLiteral("12");
        AktWettbewerb.DisziplinID = QStringLiteral("7");
        Passnummer = QStringLiteral("345");
        MannschaftID = QStringLiteral("2");
    }
};

TEST_F(DatenbankBefehleTest, ShotRecordOfTheFifthMatchShot)
{
    fuenfterMatchSchuss();
    SchussSpeichern();
    // Numbers keep a leading place for the sign, so 9.5 becomes " 9.5" while -56.78 fills that
    // place with its minus.
    const QByteArray zeile = "\"12$7$345$2$3$5$-1$ 9.5$R$ 123.4$-56.78$ 135.72$ 335.3$61\"\r\n";
    EXPECT_EQ(tmp.read(QStringLiteral("erg/HTreff3MN5.nrt")), zeile);
    EXPECT_EQ(tmp.read(QStringLiteral("erg/HTreff3MN5.ctl")), zeile);
}

TEST_F(DatenbankBefehleTest, ShotRecordTextFieldsCannotBreakTheRecord)
{
    fuenfterMatchSchuss();
    ProbeSetzenAuf(true);
    AktDaten.Ringwert[4] = 0.5f;
    AktDaten.RelativeZeit[4] = -1.0f;
    // "$" separates fields and the quote closes the record, so inside a text they become "_" and
    // "'": 3$4"5 goes out as 3_4'5.
    Passnummer = QStringLiteral("3$4\"5");
    MannschaftID = QStringLiteral("Team $1");
    AktWettbewerb.DisziplinID = QVariant();
    EXPECT_EQ(SchussDatensatzName(), QStringLiteral("3PN5"));
    SchussSpeichern();
    EXPECT_EQ(AktWettbewerb.DisziplinID, QVariant(0)) << "an empty discipline id becomes 0";
    EXPECT_EQ(tmp.read(QStringLiteral("erg/HTreff3PN5.nrt")),
              "\"12$0$3_4'5$Team _1$3$5$0$ .5$R$ 123.4$-56.78$ 135.72$ 335.3$-1\"\r\n");
}

TEST_F(DatenbankBefehleTest, NoShotRecordWithoutNetwork)
{
    fuenfterMatchSchuss();
    // Without a network the record is neither written nor queued, unlike the two cases below where
    // it waits.
    LinienEinstellungen.NetzOK = 0;
    SchussSpeichern();
    EXPECT_FALSE(tmp.exists(QStringLiteral("erg/HTreff3MN5.ctl")));
    EXPECT_TRUE(TreffNachposten.isEmpty());
}

TEST_F(DatenbankBefehleTest, BusySlotPostsTheRecordLater)
{
    fuenfterMatchSchuss();
    // A full pair of files stands for a record the partner has not fetched; overwriting it would
    // lose a shot.
    tmp.write(QStringLiteral("erg/HTreff3MN5.nrt"), "\"alt\"\r\n");
    tmp.write(QStringLiteral("erg/HTreff3MN5.ctl"), "\"alt\"\r\n");
    SchussSpeichern();
    ASSERT_EQ(TreffNachposten.size(), 1);
    EXPECT_EQ(tmp.read(QStringLiteral("erg/HTreff3MN5.nrt")), "\"alt\"\r\n");
    // Still full: the polling tick keeps it.
    DatenbankVerbunden = -1;
    // Together with DatenbankVerbunden and StartPhase this lets the polling tick reach the step
    // that posts waiting records.
    NetzVerbunden = -1;
    StartPhase = 1;
    ServerAbfrage_Timer();
    EXPECT_EQ(TreffNachposten.size(), 1);
    // The partner fetched the old one: the next tick posts the record.
    QFile::remove(tmp.file(QStringLiteral("erg/HTreff3MN5.ctl")));
    ServerAbfrage_Timer();
    EXPECT_TRUE(TreffNachposten.isEmpty());
    EXPECT_TRUE(tmp.read(QStringLiteral("erg/HTreff3MN5.ctl")).startsWith("\"12$7$345$2$3$5$-1$ 9.5$"));
}

// A lane whose registration was refused (the partner's database is away) keeps the record
// until it is registered again, and a later record waits behind it.
TEST_F(DatenbankBefehleTest, RecordWaitsWhileTheLaneIsNotRegistered)
{
    fuenfterMatchSchuss();
    // 1 is the registered state; with 9 the record must go to the queue although its slot is free.
    LinieAngemeldet = 9;
    SchussSpeichern();
    EXPECT_FALSE(tmp.exists(QStringLiteral("erg/HTreff3MN5.ctl")));
    ASSERT_EQ(TreffNachposten.size(), 1);
    LinieAngemeldet = 1;
    schuesse(AktDaten, 6);
    SchussSpeichern();
    ASSERT_EQ(TreffNachposten.size(), 2) << "not before the older record";
    // The name comes from the queue entry, so the check follows whatever name the second record
    // was given.
    const QString zweiter = QStringLiteral("erg/HTreff") + TreffNachposten[1].Name + QStringLiteral(".ctl");
    EXPECT_FALSE(tmp.exists(zweiter));
    DatenbankVerbunden = -1;
    NetzVerbunden = -1;
    StartPhase = 1;
    // One tick empties the whole queue here, since the two records have different names and so do
    // not block each other.
    ServerAbfrage_Timer();
    EXPECT_TRUE(TreffNachposten.isEmpty());
    EXPECT_TRUE(tmp.exists(QStringLiteral("erg/HTreff3MN5.ctl")));
    EXPECT_TRUE(tmp.exists(zweiter));
}

TEST_F(DatenbankBefehleTest, CompetitionStateCommands)
{
    ProgrammGesperrt = -1;
    StartDatenOK = 1;
    partner(QStringLiteral("2"));
    EXPECT_EQ(ProgrammGesperrt, 0);
    EXPECT_EQ(StartDatenOK, 0);
    partner(QStringLiteral("3"));
    EXPECT_EQ(WettkampfLaeuft, 1);
    partner(QStringLiteral("4"));
    EXPECT_EQ(WettkampfLaeuft, 0);
    // Both are set again so that the zeros after code 5 are its own work and not left over from
    // code 4.
    StartDatenOK = 1;
    WettkampfLaeuft = 1;
    partner(QStringLiteral("5"));
    EXPECT_EQ(WettkampfBeendet, 1);
    EXPECT_EQ(StartDatenOK, 0);
    EXPECT_EQ(WettkampfLaeuft, 0);
    EXPECT_EQ(Passnummer.toString(), QStringLiteral("0"));
    EXPECT_EQ(Titelleiste().Schuetze.Caption, QStringLiteral("Linie  3"));
    EXPECT_EQ(ruxtest::LetzterHinweis().Text, QStringLiteral("Der Wettkampfdurchgang wurde beendet!"));
    // Unknown codes and a fetch without a message do nothing.
    const Zustand vorher = zustand();
    partner(QStringLiteral("0"));
    partner(QStringLiteral("x"));
    // Any text beside a result of 2 must be ignored; "3" would otherwise start the competition.
    uint8_t nichts = 2;
    QString t = QStringLiteral("3");
    ServerBefehl(nichts, t);
    EXPECT_EQ(WettkampfLaeuft, 0);
    EXPECT_TRUE(zustand() == vorher);
}

TEST_F(DatenbankBefehleTest, RandomHitCommandFollowsTheSetting)
{
    LinienEinstellungen.ZufallsTreffer = 0;
    // A minute is far longer than the test, so the timer can stop only through the command.
    Menu().tmrZufallstreffer.start(60000);
    partner(QStringLiteral("6"));
    EXPECT_FALSE(Menu().tmrZufallstreffer.isActive());
    EXPECT_EQ(AktDaten.Anzahl, 0);
}

TEST_F(DatenbankBefehleTest, SightingAndMatchSwitchOnlyOneWay)
{
    struct Fall {
        const char* text;
        bool probeVorher;
        bool probeNachher;
    };
    AktWettbewerb.ProbeSchuesse = 0;
    // Code 8 leads to the match and code 9 to sighting. Sent twice they stay where they are, so
    // neither acts as a toggle.
    for (const Fall& f : {Fall{"8", true, false}, Fall{"8", false, false}, Fall{"9", false, true}, Fall{"9", true, true}}) {
        ProbeSetzenAuf(f.probeVorher);
        partner(QString::fromLatin1(f.text));
        EXPECT_EQ(ProbeAktiv(), f.probeNachher) << f.text << " " << f.probeVorher;
    }
}

TEST_F(DatenbankBefehleTest, ShotListIsTakenOverAndNamedToThePartner)
{
    LinienEinstellungen.SpeicherNummer = 4;
    const QString text = partner(QStringLiteral("7"));
    // Lane 3 and store 4 give h3e4.dat. The partner is told its own path for it, while the lane
    // writes the file to the server folder.
    EXPECT_EQ(text, QStringLiteral("c:\\rux_dat\\pelko\\h3e4.dat"));
    EXPECT_EQ(tmp.read(QStringLiteral("erg/RIvuv3.nrt")), "\"c:\\rux_dat\\pelko\\h3e4.dat\"\r\n");
    EXPECT_TRUE(tmp.exists(QStringLiteral("erg/h3e4.dat")));
    EXPECT_TRUE(tmp.exists(QStringLiteral("herg 4.dat")));
}

TEST_F(DatenbankBefehleTest, StartDataWithoutAShooterDoNotReadTheDatabase)
{
    // There is no database at all: a read would fail with a box.
    MsgBoxAntwort = [](const MsgBoxAufruf& b) -> int { throw std::runtime_error(b.Text.toStdString()); };
    StartDatenOK = 1;
    // The fields are the code, competition 12, shooter 0, discipline 7 and the team. Shooter 0
    // means nobody, which ends the start data before any read.
    partner(QStringLiteral("1$12$0$7$Team$A"));
    // Taken back before the checks, so that the throwing answer does not stay behind for later
    // tests.
    MsgBoxAntwort = nullptr;
    EXPECT_EQ(StartDatenOK, 0);
    EXPECT_EQ(Passnummer.toString(), QStringLiteral("0"));
    EXPECT_EQ(MannschaftID.toString(), QStringLiteral("Team$A")) << "the rest of the text, $ included";
}

TEST_F(DatenbankBefehleTest, BadStartDataFailTheCommand)
{
    Passnummer = QStringLiteral("alt");
    // 12 has its closing "$" and is stored; 345 has none, so the old shooter stays and the command
    // throws.
    EXPECT_THROW(partner(QStringLiteral("1$12$345")), std::runtime_error);
    EXPECT_EQ(AktWettbewerb.KennNummer.toString(), QStringLiteral("12")) << "fields cut before keep their values";
    EXPECT_EQ(Passnummer.toString(), QStringLiteral("alt")) << "the field without its $ is not cut";
    EXPECT_THROW(partner(QStringLiteral("1$zwoelf$345$7$2")), std::runtime_error);
    // Shooter 0 does not excuse the rest: the discipline is still checked.
    EXPECT_THROW(partner(QStringLiteral("1$0$0$sieben$2")), std::runtime_error) << "each id must be a number";
}

} // namespace
