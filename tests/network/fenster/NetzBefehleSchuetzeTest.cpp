// Server commands for the shooter, the competition state and the reports: what they set,
// what they queue for the server, what they write into the result and status files, and
// the shot list taken over with its reply.
#include "support/Hinweise.h"
#include "network/BefehlTestHilfe.h"

#include "network/AustauschDateien.h"
#include "shots/ProbeMatch.h"
#include "shots/Tabellen.h"

using namespace rux;

namespace {

// Sends shooter, competition and report commands through befehl() and checks the globals they set,
// the lines they queue and the files they write. queue(0) holds lines for the server and queue(1)
// those for the displays, while status() gives the text of the status file. The tests of the shot
// list go on from the command to ServerAbfrage_Timer(), which posts waiting lines through a pair
// of exchange files. There the order matters: a waiting path leaves before the entries of queue 0.
class SchuetzenBefehlTest : public ruxtest::BefehlTest {
protected:
    // Returns the whole file, so comparing it with one line also shows that the file is rewritten
    // and not appended to.
    QString status() const { return QString::fromLatin1(tmp.read(QStringLiteral("RUX-Status.log"))); }
};

TEST_F(SchuetzenBefehlTest, ShooterLabelShowsTheLaneOrTheName)
{
    Titelleiste().Linie.Caption = QStringLiteral("Linie 7 - Online");
    EXPECT_TRUE(befehl(QStringLiteral("03")));
    // The label is the part of the lane caption before " - Online".
    EXPECT_EQ(QString(Titelleiste().Schuetze.Caption), QStringLiteral("Linie 7"));
    EXPECT_EQ(AktuellerSchuetze, QStringLiteral("Linie 7"));
    EXPECT_EQ(status(), QStringLiteral("\"7 ; Linie 7 - Online ; Linie 7 ; 0\"\r\n"));

    LinienEinstellungen.AnzeigeAktivieren = 1;
    // The name starts directly after the two digits, so the blank belongs to it and turns up again
    // in the label, the display line and the status file.
    EXPECT_TRUE(befehl(QStringLiteral("04 Anna Muster")));
    EXPECT_EQ(QString(Titelleiste().Schuetze.Caption), QStringLiteral(" Anna Muster"));
    EXPECT_EQ(AktuellerSchuetze, QStringLiteral(" Anna Muster"));
    // The lane number follows l#, the code of the command b# and its payload n#.
    EXPECT_EQ(queue(1).last(), QStringLiteral("a#1;s#1;l#7;b#4;n# Anna Muster"));
    EXPECT_EQ(status(), QStringLiteral("\"7 ; Linie 7 - Online ;  Anna Muster ; 0\"\r\n"));
}

TEST_F(SchuetzenBefehlTest, CompetitionFlags)
{
    struct Fall {
        const char* text;
        uint8_t startDaten, laeuft;
    };
    // The rows build on each other: 13 switches the running flag on so that 52 can be seen to
    // clear it, and 51 then clears the start data that 52 left set.
    const Fall faelle[] = {{"12", 1, 0}, {"13", 1, 1}, {"52", 1, 0}, {"51", 0, 0}};
    for (const Fall& f : faelle) {
        EXPECT_TRUE(befehl(QString::fromLatin1(f.text)));
        EXPECT_EQ(StartDatenOK, f.startDaten) << f.text;
        EXPECT_EQ(WettkampfLaeuft, f.laeuft) << f.text;
    }
    // Code 23 comes last because its result, 0, shows a change only after another variant was set.
    for (const auto& [text, variante] : {std::pair{"22", 1}, {"39", 3}, {"41", 4}, {"43", 5}, {"23", 0}}) {
        EXPECT_TRUE(befehl(QString::fromLatin1(text)));
        EXPECT_EQ(WertungsVariante, variante) << text;
    }
}

TEST_F(SchuetzenBefehlTest, ProgrammeReleased)
{
    ProgrammGesperrt = -1;
    StartDatenOK = 1;
    MenuTastenSperren();
    EXPECT_TRUE(befehl(QStringLiteral("66")));
    EXPECT_EQ(ProgrammGesperrt, 0);
    EXPECT_EQ(StartDatenOK, 0);
    EXPECT_TRUE(Menu().ProgrammAuswahl->isEnabled());
    // Locked again, so that code 01 has to release the programmes by itself.
    ProgrammGesperrt = -1;
    EXPECT_TRUE(befehl(QStringLiteral("01")));
    EXPECT_EQ(ProgrammGesperrt, 0);
    EXPECT_TRUE(tmp.exists(QStringLiteral("RUX-Status.log")));
}

TEST_F(SchuetzenBefehlTest, CompetitionEndedShowsTheLaneWithItsSignBlankAndTellsTheShooter)
{
    StartDatenOK = 1;
    WettkampfLaeuft = 1;
    Passnummer = QStringLiteral("4711");
    LinienEinstellungen.LinienNummer = 5;
    EXPECT_TRUE(befehl(QStringLiteral("53")));
    EXPECT_EQ(WettkampfBeendet, 1);
    EXPECT_EQ(StartDatenOK, 0);
    EXPECT_EQ(WettkampfLaeuft, 0);
    EXPECT_EQ(Passnummer.toString(), QStringLiteral("0"));
    // The number is written with a place for its sign, which gives the second blank: lane 5
    // becomes "Linie  5".
    EXPECT_EQ(QString(Titelleiste().Schuetze.Caption), QStringLiteral("Linie  5"));
    EXPECT_EQ(neueHinweise(), 1);
    EXPECT_EQ(ruxtest::LetzterHinweis().Text, QStringLiteral("Der Wettkampfdurchgang wurde beendet!"));
    EXPECT_EQ(ruxtest::LetzterHinweis().Titel, QStringLiteral("Hinweis"));
    EXPECT_EQ(ruxtest::LetzterHinweis().Knopf, 1);
}

TEST_F(SchuetzenBefehlTest, PresenceAndStatusReplies)
{
    LinienEinstellungen.LinienNummer = 12;
    EXPECT_TRUE(befehl(QStringLiteral("11")));
    EXPECT_EQ(queue(0).last(), QStringLiteral("1 12"));

    ProbeSetzenAuf(false);
    EXPECT_TRUE(befehl(QStringLiteral("54")));
    // The four values after n# are the state. With sighting on, start data present and the
    // competition running, they change from 0;0;0;0 to -1;0;1;1 further down.
    EXPECT_EQ(queue(0).last(), QStringLiteral("a#1;s#1;l#12;b#1;n#0;0;0;0"));

    LinienEinstellungen.LinienNummer = 7;
    LinienEinstellungen.Standnummer = 2;
    ProbeSetzenAuf(true);
    StartDatenOK = 1;
    WettkampfLaeuft = 1;
    EXPECT_TRUE(befehl(QStringLiteral("54")));
    EXPECT_EQ(queue(0).last(), QStringLiteral("a#1;s#2;l#7;b#1;n#-1;0;1;1"));
}

TEST_F(SchuetzenBefehlTest, RankShownOnlyInScoringVariantOne)
{
    // Code 25 with the payload 3. The rank is stored in either variant; the variant decides
    // whether it is displayed.
    EXPECT_TRUE(befehl(QStringLiteral("253")));
    EXPECT_EQ(RangPlatz, 3);
    EXPECT_FALSE(Anzeige().RangAnzeige.Visible);
    WertungsVariante = 1;
    EXPECT_TRUE(befehl(QStringLiteral("253")));
    EXPECT_TRUE(Anzeige().RangAnzeige.Visible);
    EXPECT_EQ(Anzeige().RangAnzeige.Caption.trimmed(), QStringLiteral("3."));
    const auto vorher = zustand();
    // The payload is 99999, too large for a rank, and the refusal leaves the rank of 3 and its
    // display as they were.
    EXPECT_FALSE(befehl(QStringLiteral("2599999")));
    EXPECT_EQ(zustand(), vorher);
}

TEST_F(SchuetzenBefehlTest, StartTimeStampsAllRecords)
{
    EXPECT_TRUE(befehl(QStringLiteral("15")));
    // 36000.5 has an exact float representation, so comparing without a tolerance holds.
    EXPECT_EQ(AktDaten.StartTimer, 36000.5f);
    EXPECT_EQ(MatchDaten2.StartTimer, 36000.5f);
}

TEST_F(SchuetzenBefehlTest, RemainingSeriesAndTheTotalAreQueued)
{
    AktWettbewerb.GesamtSchussZahl = 40;
    AktWettbewerb.SchussZahl = 40;
    schuesse(AktDaten, 15);
    // With one series already reported, series 2, 3 and 4 of the 40 shots remain. Together with
    // the total that makes four lines, although the 15 shots reach only into the second series.
    AktDaten.SerienIndex = 1;
    for (int i = 0; i < 15; ++i)
        AktDaten.Uhrzeit[i] = QStringLiteral("10:00:00");
    EXPECT_TRUE(befehl(QStringLiteral("81")));
    const QStringList q = queue(0);
    ASSERT_EQ(q.size(), 4);
    EXPECT_TRUE(q[0].startsWith(QStringLiteral("21LG 40 ; ")));
    EXPECT_TRUE(q[0].contains(QStringLiteral(" ; 2. ; ")));
    EXPECT_TRUE(q[2].contains(QStringLiteral(" ; 4. ; ")));
    EXPECT_TRUE(q[3].startsWith(QStringLiteral("22LG 40 ; ")));

    // Emptied so that the size checked below counts the second run alone.
    DutyList(0).Clear();
    // An index past the four series leaves nothing but the total, the line with code 22.
    AktDaten.SerienIndex = 5;
    EXPECT_TRUE(befehl(QStringLiteral("81")));
    ASSERT_EQ(queue(0).size(), 1);
    EXPECT_TRUE(queue(0)[0].startsWith(QStringLiteral("22")));
}

TEST_F(SchuetzenBefehlTest, RemainingSeriesQueueNothingWhenTheyCannotBeBuilt)
{
    // A series length of zero allows no division into series, so the command is refused before it
    // queues a line.
    AktWettbewerb.Serienlaenge = 0;
    schuesse(AktDaten, 3);
    const auto vorher = zustand();
    EXPECT_FALSE(befehl(QStringLiteral("81")));
    EXPECT_EQ(zustand(), vorher);
    // Restored so that the second refusal can come only from the empty record.
    AktWettbewerb.Serienlaenge = 10;
    AktDaten = SchussDaten{};  // the lines need a stored shot
    const auto leer = zustand();
    EXPECT_FALSE(befehl(QStringLiteral("81")));
    EXPECT_EQ(zustand(), leer);
}

TEST_F(SchuetzenBefehlTest, StartTelegramStartsTheShooterAndWritesTheResultFile)
{
    schuesse(ProbeDaten, 2);
    schuesse(AktDaten, 2);
    // This entry decides whether the new shooter start takes effect; the next test disables it and
    // the sighting shots stay.
    Menu().LadeAlteDaten->setEnabled(true);
    // Twelve fields: the third is the start number and the fourth the name.
    EXPECT_TRUE(befehl(QStringLiteral("67x;y;42;Anna Muster;K1;R1;LG 60;2;1;30;75;10")));
    EXPECT_EQ(StartNummer.toInt(), 42);
    EXPECT_EQ(AktuellerSchuetze, QStringLiteral("Anna Muster"));
    EXPECT_EQ(DefZahl(AktWettbewerb.GesamtSchussZahl), 60.0);
    EXPECT_EQ(StartDatenOK, 1);
    EXPECT_TRUE(ProbeDaten.Leer());  // the current record held shots: the copies are emptied
    const QString datei = ErgebnisDateiName(LinienEinstellungen.SpeicherNummer);
    ASSERT_TRUE(QFile::exists(datei));
    QFile f(datei);
    f.open(QIODevice::ReadOnly);
    const QByteArray inhalt = f.readAll();
    EXPECT_TRUE(inhalt.contains("\"Anna Muster\"")) << inhalt.left(300).toStdString();
    // The last status field is now 1, matching the start data the telegram has set.
    EXPECT_TRUE(status().endsWith(QStringLiteral(" ; Anna Muster ; 1\"\r\n")));
}

TEST_F(SchuetzenBefehlTest, StartTelegramOnAnEmptyRecordKeepsTheCopies)
{
    schuesse(ProbeDaten, 2);
    Menu().LadeAlteDaten->setEnabled(false);  // the new shooter start does nothing
    EXPECT_TRUE(befehl(QStringLiteral("67x;y;42;Anna;K1;R1;LG 60;2;1;30;75;10")));
    // Index is the position of the last shot counted from zero, so two shots give 1.
    EXPECT_EQ(ProbeDaten.Index, 1.0f);
}

TEST_F(SchuetzenBefehlTest, StartTelegramWithTooFewFieldsChangesNothing)
{
    const auto vorher = zustand();
    // Eleven of the twelve fields: the closing 10 is absent.
    EXPECT_FALSE(befehl(QStringLiteral("67x;y;42;Anna;K1;R1;LG 60;2;1;30;75")));
    EXPECT_EQ(zustand(), vorher);
}

// ---- 69: shot list --------------------------------------------------------------------------

TEST_F(SchuetzenBefehlTest, ShotListIsTakenOverWrittenAndItsPathPostedToTheServer)
{
    AktWettbewerb.Serienlaenge = 2;
    // After two head lines, the second giving the number of shots, comes one line per shot. Fields
    // four to seven fit together as x, y, distance and angle: 10 and 20 give 22.36 and 63.4
    // degrees.
    tmp.write(QStringLiteral("erg/HTErg7.dat"),
              "1\r\n3\r\n"
              "1,9.5,\"f\",10,20,22.36,63.4,12.5\r\n"
              "2,10.2,\"R\",0,0,0,0,20\r\n"
              "3,8,\"i\",0,-300,300,270,31\r\n");
    EXPECT_TRUE(befehl(QStringLiteral("69")));
    EXPECT_EQ(MatchDaten.Anzahl, 3.0f);
    EXPECT_EQ(AktDaten.Index, 2.0f);  // the match record is current
    EXPECT_FALSE(ProbeAktiv());
    EXPECT_TRUE(QFile::exists(ErgebnisDateiName(1)));
    EXPECT_TRUE(tmp.exists(QStringLiteral("erg/h7e1.dat")));
    EXPECT_EQ(tmp.read(QStringLiteral("erg/RIvuv7.nrt")), QByteArray("\"N:\\ERG\\h7e1.dat\"\r\n"));
    // The slot was free, so the path went out at once and nothing waits.
    EXPECT_TRUE(ServerNachposten.isEmpty());
}

TEST_F(SchuetzenBefehlTest, ABusyServerSlotKeepsThePathForTheNextTick)
{
    StartPhase = 1;
    NetzwerkStatusAnzeigen();
    tmp.write(QStringLiteral("erg/RIvuv7.nrt"), "\"alt\"\r\n");
    // The .ctl file marks the slot as occupied; as long as it exists, the message beside it has
    // not been fetched.
    tmp.write(QStringLiteral("erg/RIvuv7.ctl"), "\"alt\"\r\n");
    // A line already in queue 0, to show which of the two leaves first.
    DutyListAnfuegen(0, QStringLiteral("20danach"));
    EXPECT_TRUE(befehl(QStringLiteral("69")));
    EXPECT_EQ(ServerNachposten, QStringList{QStringLiteral("N:\\ERG\\h7e1.dat")});

    ServerAbfrage_Timer();  // still full
    EXPECT_EQ(ServerNachposten.size(), 1);
    QFile::remove(tmp.file(QStringLiteral("erg/RIvuv7.ctl")));  // the server fetched
    // One tick posts one message: the path takes the slot and queue 0 has to wait.
    ServerAbfrage_Timer();
    EXPECT_TRUE(ServerNachposten.isEmpty());
    EXPECT_EQ(tmp.read(QStringLiteral("erg/RIvuv7.nrt")), QByteArray("\"N:\\ERG\\h7e1.dat\"\r\n"));
    EXPECT_EQ(queue(0), QStringList{QStringLiteral("20danach")});  // queue 0 comes after
    // Posting the path occupied the slot again, so it is freed once more before queue 0 gets its
    // turn.
    QFile::remove(tmp.file(QStringLiteral("erg/RIvuv7.ctl")));
    ServerAbfrage_Timer();
    EXPECT_TRUE(queue(0).isEmpty());
}

} // namespace
