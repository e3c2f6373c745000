// Server commands for lane control on real records: shot values changed and deleted, a
// match result taken over, sighting and match, new target, random hits, the next hit's
// position, band feed, countdown, and the end of the program; every malformed payload
// leaves the lane as it was.
#include "network/BefehlTestHilfe.h"

#include "support/Platzhalter.h"
#include "support/SchussUebergaben.h"

#include "app/Start.h"
#include "platform/Profile.h"

#include <QPushButton>
#include "devices/fenster/KST.h"
#include "shots/NeueScheibe.h"
#include "shots/ProbeMatch.h"
#include "shots/Zuruecksetzen.h"

using namespace rux;

namespace {

// Gives the tests below a lane with five shots, valued 9.1 to 9.5, in the current record and an
// equal match copy. Tests that need another state overwrite these globals before sending their
// command.
class LinienBefehlTest : public ruxtest::BefehlTest {
protected:
    void SetUp() override
    {
        BefehlTest::SetUp();
        schuesse(AktDaten, 5);
        // The copy starts equal to the current record, so a test can tell whether a command
        // touched it: Index 4 still standing there means it was left alone.
        MatchDaten = AktDaten;
    }

    // Hands one hit over, as the serial link does, and processes it.
    static void treffer(float x, float y)
    {
        // The hit travels through fields of the global record, so all of them are set before
        // SchussUebergeben() reads them. The call processes the hit before it returns, and a test
        // can check the result on its next line.
        AktDaten.XEingabe = x;
        AktDaten.YEingabe = y;
        AktDaten.TrefferTick = 1;
        AktDaten.TrefferZeit = 0;
        AktDaten.TrefferUhrzeit.clear();
        SchussUebergeben();
    }
};

// ---- 42 ------------------------------------------------------------------------------------

TEST_F(LinienBefehlTest, ShotValueIsChangedAndTheRecordBroughtUpToDate)
{
    // The payload is command 42, index 2, then the value after the semicolon with a decimal comma.
    // Index 2 is the third shot, so 9.3 becomes 9.5 and the count stays 5.
    EXPECT_TRUE(befehl(QStringLiteral("422;9,5")));
    EXPECT_EQ(AktDaten.Anzahl, 5.0f);
    EXPECT_EQ(AktDaten.Ringwert[2], 9.5f);
    // A value entered by command has no measured position. The old coordinates must not survive
    // beside the new value, so markers replace them.
    EXPECT_EQ(AktDaten.X_Pos[2], -99999.0f);
    EXPECT_EQ(AktDaten.Y_Pos[2], -99999.0f);
    EXPECT_EQ(AktDaten.R_Pos[2], -1.0f);
    EXPECT_EQ(AktDaten.Phi_Pos[2], -1.0f);
    EXPECT_EQ(AktDaten.Lage[2], QStringLiteral("T"));
    // The correction ran the hit processing: the match copy and the result file follow.
    EXPECT_EQ(MatchDaten.Ringwert[2], 9.5f);
    // Index points at the newest shot and is one less than Anzahl: five shots give 4, and an empty
    // record gives -1.
    EXPECT_EQ(MatchDaten.Index, 4.0f);
    EXPECT_EQ(KorrekturLaeuft, 0);
    // An assertion that stops the test, because back() on an empty list is undefined. The recorded
    // call shows the correction flag at 1 during processing, while the check above shows it back
    // at 0 afterwards.
    ASSERT_FALSE(ruxtest::SchussUebergaben().empty());
    EXPECT_EQ(ruxtest::SchussUebergaben().back().KorrekturLaeuft, 1);
}

// One row for command 42. The name serves twice, as the suffix of the generated test name, which
// must be a plain identifier, and as the switch for the extra checks in the test body.
struct LoeschFall {
    const char* name;
    const char* text;
    float anzahl;
    std::vector<float> werte;  // values of the stored shots afterwards
};

class LoeschTest : public LinienBefehlTest, public ::testing::WithParamInterface<LoeschFall> {};

TEST_P(LoeschTest, ShotsAreAppendedOrDeleted)
{
    const LoeschFall& f = GetParam();
    // A full copy taken before the command, since deleting shifts the entries in place and the old
    // neighbours could not be compared afterwards.
    const SchussDaten vorher = AktDaten;
    EXPECT_TRUE(befehl(QString::fromLatin1(f.text)));
    EXPECT_EQ(AktDaten.Anzahl, f.anzahl);
    EXPECT_EQ(AktDaten.Index, f.anzahl - 1);
    for (size_t i = 0; i < f.werte.size(); ++i)
        EXPECT_FLOAT_EQ(AktDaten.Ringwert[i], f.werte[i]) << i;
    // Deleting index 1 of five removes 9.2. The old entry 2 then sits at index 1 and the old entry
    // 4 at index 3, while SchussNr[1] is still 2, so numbering stays without a gap.
    if (std::string(f.name) == "DeleteInTheMiddle") {
        // Values, positions and marks move down; the shot numbers stay.
        EXPECT_EQ(AktDaten.X_Pos[1], vorher.X_Pos[2]);
        EXPECT_EQ(AktDaten.Phi_Pos[3], vorher.Phi_Pos[4]);
        EXPECT_EQ(AktDaten.SchussNr[1], 2.0f);
    }
}

// Five shots fill indices 0 to 4. Index 5 therefore appends, while index 6 would leave a hole and
// is accepted without effect. The value -1 means delete; at index 5 it leaves the five shots as
// they were.
INSTANTIATE_TEST_SUITE_P(
    Befehl42, LoeschTest,
    ::testing::Values(LoeschFall{"AppendAtTheNextIndex", "425;8", 6, {9.1f, 9.2f, 9.3f, 9.4f, 9.5f, 8.0f}},
                      LoeschFall{"BeyondTheNextIndexNothing", "426;8", 5, {9.1f, 9.2f, 9.3f, 9.4f, 9.5f}},
                      LoeschFall{"DeleteTheNewest", "424;-1", 4, {9.1f, 9.2f, 9.3f, 9.4f}},
                      LoeschFall{"DeleteInTheMiddle", "421;-1", 4, {9.1f, 9.3f, 9.4f, 9.5f}},
                      LoeschFall{"AppendAndDeleteAgain", "425;-1", 5, {9.1f, 9.2f, 9.3f, 9.4f, 9.5f}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(LinienBefehlTest, NoHundredAndFiftyFirstShotIsAppended)
{
    // A full record uses indices 0 to 149. Index 150 is refused with false, unlike the ignored
    // index 6 above, while index 149 overwrites the newest shot and the count stays 150.
    schuesse(AktDaten, 150);
    const auto vorher = zustand();
    EXPECT_FALSE(befehl(QStringLiteral("42150;9")));
    EXPECT_EQ(zustand(), vorher);
    EXPECT_TRUE(befehl(QStringLiteral("42149;9")));
    EXPECT_EQ(AktDaten.Anzahl, 150.0f);
}

// ---- 87 ------------------------------------------------------------------------------------

TEST_F(LinienBefehlTest, MatchResultBecomesTheMatchCopy)
{
    // Two sighting shots, fewer than the five in the current record, so that Index 1 at the end
    // proves which record was loaded.
    schuesse(ProbeDaten, 2);
    // Blanks around the name and the numbers are dropped, and the empty field ends the list of
    // values. With ten shots per position, the total goes to index 9 and the two values to 10 and
    // 11, which makes 12 entries.
    EXPECT_TRUE(befehl(QStringLiteral("87 Anna Muster ; 95 ; 10,1 ; 9,8 ;  ;")));
    EXPECT_EQ(AktuellerSchuetze, QStringLiteral("Anna Muster"));
    EXPECT_EQ(QString(Titelleiste().Schuetze.Caption), QStringLiteral("Anna Muster"));
    EXPECT_EQ(MatchDaten.Anzahl, 12.0f);
    EXPECT_EQ(MatchDaten.Index, 11.0f);
    // The total stands on the position's last shot and the nine before it hold 0, so the position
    // still adds up to 95.
    for (int i = 0; i < 9; ++i)
        EXPECT_EQ(MatchDaten.Ringwert[i], 0.0f) << i;
    EXPECT_EQ(MatchDaten.Ringwert[9], 95.0f);
    EXPECT_FLOAT_EQ(MatchDaten.Ringwert[10], 10.1f);
    EXPECT_FLOAT_EQ(MatchDaten.Ringwert[11], 9.8f);
    EXPECT_EQ(MatchDaten.SchussNr[11], 12.0f);
    EXPECT_EQ(MatchDaten.Lage[0], QStringLiteral("T"));
    EXPECT_EQ(MatchDaten.X_Pos[5], 17000.0f);
    EXPECT_EQ(MatchDaten.Y_Pos[5], 16000.0f);
    // The sighting copy is current again.
    EXPECT_EQ(AktDaten.Index, 1.0f);
}

TEST_F(LinienBefehlTest, MatchResultWithoutFurtherValuesHasShotsPerPosition)
{
    EXPECT_TRUE(befehl(QStringLiteral("87Max ; 97 ; ;")));
    EXPECT_EQ(MatchDaten.Anzahl, 10.0f);
    EXPECT_EQ(MatchDaten.Ringwert[9], 97.0f);
}

TEST_F(LinienBefehlTest, MatchResultWithAllTenValuesSetsItsCount)
{
    // The longest list: ten shots for the position plus ten further values give 20 entries, the
    // last at index 19.
    EXPECT_TRUE(befehl(QStringLiteral("87Max ; 97 ; 1 ; 2 ; 3 ; 4 ; 5 ; 6 ; 7 ; 8 ; 9 ; 10 ;")));
    EXPECT_EQ(MatchDaten.Anzahl, 20.0f);
    EXPECT_EQ(MatchDaten.Index, 19.0f);
    EXPECT_EQ(MatchDaten.Ringwert[19], 10.0f);
}

// ---- sighting and match ----------------------------------------------------------------------

TEST_F(LinienBefehlTest, SightingAndMatchSwitchOnlyFromTheOtherState)
{
    struct Fall {
        const char* text;
        bool probeVorher;
        bool probeNachher;
    };
    // 16 and 70 lead to match, 21 and 71 to sighting. Each command is sent once from the other
    // state and once from the state it asks for, where it must still be accepted but change
    // nothing.
    const Fall faelle[] = {{"16", true, false}, {"16", false, false}, {"70", true, false}, {"70", false, false},
                           {"21", false, true}, {"21", true, true},   {"71", false, true}, {"71", true, true}};
    AktWettbewerb.ProbeSchuesse = 0;  // sighting offered
    AktWettbewerb.SchussZahl = 4;     // the match record of 4 shots ends a position
    AktWettbewerb.GesamtSchussZahl = 40;
    for (const Fall& f : faelle) {
        // Both records are refilled on each pass with different lengths, two and four shots. Index
        // 1 or 3 then tells which record is current and whether a copy was overwritten.
        schuesse(ProbeDaten, 2);
        schuesse(MatchDaten, 4);
        // The current record and the state flag have to agree before the command, because
        // switching stores the current record under the state being left.
        AktDaten = f.probeVorher ? ProbeDaten : MatchDaten;
        ProbeSetzenAuf(f.probeVorher);
        EXPECT_TRUE(befehl(QString::fromLatin1(f.text)));
        EXPECT_EQ(ProbeAktiv(), f.probeNachher) << f.text << " " << f.probeVorher;
        // The current record is the one of the state the lane is in; neither copy was
        // overwritten by the record of the other state.
        EXPECT_EQ(AktDaten.Index, f.probeNachher ? 1.0f : 3.0f) << f.text << " " << f.probeVorher;
        EXPECT_EQ(ProbeDaten.Index, 1.0f) << f.text;
        EXPECT_EQ(MatchDaten.Index, 3.0f) << f.text;
    }
}

TEST_F(LinienBefehlTest, NewTargetInTheNextSlotEmptiesTheRecords)
{
    LinienEinstellungen.SpeicherNummer = 9;
    EXPECT_TRUE(befehl(QStringLiteral("14")));
    EXPECT_EQ(LinienEinstellungen.SpeicherNummer, 0);  // past ErgMax
    EXPECT_TRUE(MatchDaten.Leer());
    EXPECT_TRUE(ProbeDaten.Leer());
}

TEST_F(LinienBefehlTest, NewTargetOnAnEmptyRecordOnlyAdvancesTheSlot)
{
    // With no shots in the current record the slot moves on, but the five shots in the match copy
    // stay, as Index 4 shows.
    AktDaten = SchussDaten{};
    EXPECT_TRUE(befehl(QStringLiteral("14")));
    EXPECT_EQ(LinienEinstellungen.SpeicherNummer, 2);
    EXPECT_EQ(MatchDaten.Index, 4.0f);
}

// The slot a restart starts from is the one the shots went into: the new slot is in rux.ini
// before its first shot is stored.
TEST_F(LinienBefehlTest, NewTargetInTheNextSlotIsSavedBeforeItsFirstShot)
{
    // Writes the old slot to rux.ini first, so that the 2 read below can only come from command
    // 14. The default of -99 would show a missing entry.
    EinstellungenSpeichern();
    EXPECT_TRUE(befehl(QStringLiteral("14")));
    const platform::ProfileFile ini(tmp.file(QStringLiteral("rux.ini")));
    EXPECT_EQ(ini.getInt(QStringLiteral("LinieX"), QStringLiteral("SpeicherNummer"), -99), 2);

    treffer(0, 0);
    EXPECT_EQ(AktDaten.SchussAnzahl(), 1);
    EXPECT_TRUE(QFile::exists(ErgebnisDateiName(2)));
}

// After a full record the lane locks further hits; the new slot of command 14 takes them again.
TEST_F(LinienBefehlTest, NewTargetInTheNextSlotAfterAFullRecordStartsUnlocked)
{
    schuesse(AktDaten, 150);
    MatchDaten = AktDaten;
    ProbeSetzenAuf(false);
    // Two more hits beyond the full record are only counted.
    treffer(0, 0);
    treffer(100, 0);
    // Confirms that the lock is really set; without it, the unlocked state checked after command
    // 14 would prove nothing.
    ASSERT_TRUE(SchussSperre.Hat(Sperrgrund::MaxSchuss));
    ASSERT_EQ(AktDaten.SchussAnzahl(), 150);

    EXPECT_TRUE(befehl(QStringLiteral("14")));
    for (int i = 0; i < 3; ++i)
        treffer(float(50 * i), 0);
    EXPECT_FALSE(SchussSperre.Gesperrt());
    EXPECT_EQ(AktDaten.SchussAnzahl(), 3);
    // Both copies are emptied so that the shots counted below come from the file and not from
    // memory. The sum is used because it does not matter here which of the two records holds them.
    ProbeDaten = {};
    MatchDaten = {};
    ErgebnisLesen(ErgebnisDateiName(2));
    EXPECT_EQ(ProbeDaten.SchussAnzahl() + MatchDaten.SchussAnzahl(), 3) << "the new slot's file holds the three shots";
}

TEST_F(LinienBefehlTest, NewTargetKeepsBothNewTargetSettings)
{
    // With the menu entry disabled, command 55 still returns true but keeps the five shots;
    // enabled, it empties the record to Index -1. The two settings must come out unchanged either
    // way.
    for (const bool gesperrt : {false, true}) {
        LinienEinstellungen.HDAktNeuStart = 0;
        LinienEinstellungen.HDAktNeuStartAbfrage = 1;
        Menu().ProgrammAuswahl->setEnabled(!gesperrt);
        schuesse(AktDaten, 5);
        EXPECT_TRUE(befehl(QStringLiteral("55")));
        EXPECT_EQ(LinienEinstellungen.HDAktNeuStart, 0);
        EXPECT_EQ(LinienEinstellungen.HDAktNeuStartAbfrage, 1);
        EXPECT_EQ(AktDaten.Index, gesperrt ? 4.0f : -1.0f);
    }
}

// ---- random hits, next hit, band feed, countdown, end -------------------------------------------

TEST_F(LinienBefehlTest, RandomHitsOnlyWhenAllowed)
{
    Menu();
    // The command is accepted even without permission; it simply does not start the timer.
    EXPECT_TRUE(befehl(QStringLiteral("30")));
    EXPECT_FALSE(Menu().tmrZufallstreffer.isActive());
    LinienEinstellungen.ZufallsTreffer = 1;
    EXPECT_TRUE(befehl(QStringLiteral("30")));
    EXPECT_TRUE(Menu().tmrZufallstreffer.isActive());
    EXPECT_EQ(Menu().tmrZufallstreffer.interval(), 60000);
    // Counted beforehand because 68 hands over exactly one hit at once, without waiting for the
    // timer's 60000 ms.
    const size_t aufrufe = ruxtest::SchussUebergaben().size();
    EXPECT_TRUE(befehl(QStringLiteral("68")));
    EXPECT_EQ(ruxtest::SchussUebergaben().size(), aufrufe + 1);
    EXPECT_TRUE(befehl(QStringLiteral("31")));
    EXPECT_FALSE(Menu().tmrZufallstreffer.isActive());
    EXPECT_EQ(LinienEinstellungen.ZufallsTreffer, 1);
}

TEST_F(LinienBefehlTest, NextHitPositionInTheRegionalForm)
{
    // The minus sign belongs to the x value, the comma is its decimal mark and the semicolon
    // separates x from y.
    EXPECT_TRUE(befehl(QStringLiteral("98-12,5;300")));
    EXPECT_EQ(NetzTrefferX, -12.5f);
    EXPECT_EQ(NetzTrefferY, 300.0f);
}

TEST_F(LinienBefehlTest, BandFeedSteps)
{
    EXPECT_TRUE(befehl(QStringLiteral("37 4")));
    EXPECT_EQ(frmMain().PaperMovement, 4);
}

TEST_F(LinienBefehlTest, CountdownFromTheServer)
{
    LinienEinstellungen.CountDown = 0;
    EXPECT_TRUE(befehl(QStringLiteral("86600")));
    EXPECT_EQ(ServerSchiessZeit, 600.0);
    EXPECT_EQ(CountDownStart, 36000.5);
    EXPECT_EQ(LinienEinstellungen.CountDown, 1);
    // The clock is moved on by ten so that the start time set by 84 differs from the one 86 left
    // behind.
    ruxtest::Uhr().UhrzeitStellen(36010.5);
    EXPECT_TRUE(befehl(QStringLiteral("84")));
    EXPECT_EQ(ServerSchiessZeit, 0.0);
    EXPECT_EQ(CountDownStart, 36010.5);
    EXPECT_TRUE(befehl(QStringLiteral("85")));
    EXPECT_EQ(LinienEinstellungen.CountDown, 0);
}

TEST_F(LinienBefehlTest, EndAndPowerOff)
{
    // -1 marks the database as open. Ending the program is counted in prozessEnden rather than
    // carried out, so both commands can run in one test.
    DatenbankOffen = -1;
    EXPECT_TRUE(befehl(QStringLiteral("50")));
    EXPECT_EQ(prozessEnden, 1);
    EXPECT_EQ(DatenbankOffen, -1) << "50 leaves the database alone";
    EXPECT_TRUE(befehl(QStringLiteral("99")));
    EXPECT_EQ(DatenbankOffen, 0) << "99 closes it";
    EXPECT_EQ(prozessEnden, 2);
}

// ---- refusals ------------------------------------------------------------------------------

TEST_F(LinienBefehlTest, MalformedPayloadsChangeNothing)
{
    // Several rows begin with valid parts, such as a good name and total before a bad value. They
    // show that a payload must be checked to its end before anything is stored. 300 exceeds the
    // 255 of a byte, and 1e39 the roughly 3.4e38 of a float.
    const char* faelle[] = {
        "422",         // no ";"
        "422;x",       // value no number
        "422;9.5",     // a point where the region writes a comma
        "42-1;9",      // index below 0
        "425;",        // empty value
        "87Max",       // no separator
        "87Max ; 95",  // total without closing ";"
        "87Max ; x ; ;",            // total no number
        "87Max ; 95 ; 9,1 ; 9,2",   // a value without closing ";"
        "87Max ; 95 ; 9,1 ; zehn ; ;",
        "98",          // no ";"
        "9812;",       // no y
        "98a;5",       // x no number
        "37300",       // no byte
        "86 1e39",     // beyond a Single
    };
    for (const char* text : faelle) {
        const auto vorher = zustand();
        // The number of log lines so far, so that mid() below yields just the lines this payload
        // caused.
        const int zeilen = static_cast<int>(logZeilen().size());
        EXPECT_FALSE(befehl(QString::fromLatin1(text))) << text;
        EXPECT_EQ(zustand(), vorher) << text;
        const QStringList neu = logZeilen().mid(zeilen);
        // Stops the test here, since neu[0] in the next check needs an entry.
        ASSERT_EQ(neu.size(), 1) << text;
        EXPECT_TRUE(neu[0].startsWith(QStringLiteral("NETZ abgelehnt: "))) << neu[0].toStdString();
    }
    EXPECT_EQ(neueHinweise(), 0);
}

TEST_F(LinienBefehlTest, MatchResultThatWouldPassTheRecordIsRefused)
{
    // The total needs a last shot at SchussZahl - 1, which 0 and -3 do not give. With ten further
    // values, 141 would need 151 entries and is refused, while 140 fills the record to exactly
    // 150.
    for (const double s : {0.0, -3.0, 141.0}) {
        AktWettbewerb.SchussZahl = s;
        const auto vorher = zustand();
        EXPECT_FALSE(befehl(QStringLiteral("87Max ; 95 ; 1 ; 2 ; 3 ; 4 ; 5 ; 6 ; 7 ; 8 ; 9 ; 10 ;"))) << s;
        EXPECT_EQ(zustand(), vorher) << s;
    }
    AktWettbewerb.SchussZahl = 140;
    EXPECT_TRUE(befehl(QStringLiteral("87Max ; 95 ; 1 ; 2 ; 3 ; 4 ; 5 ; 6 ; 7 ; 8 ; 9 ; 10 ;")));
    EXPECT_EQ(MatchDaten.Anzahl, 150.0f);
}

TEST_F(LinienBefehlTest, ARefusedCommandKeepsTheQueueForTheNextTick)
{
    StartPhase = 1;
    NetzwerkStatusAnzeigen();
    ASSERT_EQ(NetzVerbunden, -1);
    DutyListAnfuegen(0, QStringLiteral("20wartet"));
    // The x and y of command 98 are missing here, so the server's line is read but refused.
    serverSchreibt(QStringLiteral("HServ7"), "\"98kaputt\"\r\n");
    ServerAbfrage_Timer();
    // The refused command uses up this tick: the waiting entry stays queued and no control file
    // appears. The second tick then empties the queue and creates the file.
    EXPECT_EQ(queue(0), QStringList{QStringLiteral("20wartet")});
    EXPECT_FALSE(tmp.exists(QStringLiteral("erg/RIvuv7.ctl")));
    ServerAbfrage_Timer();
    EXPECT_TRUE(queue(0).isEmpty());
    EXPECT_TRUE(tmp.exists(QStringLiteral("erg/RIvuv7.ctl")));
}

} // namespace
