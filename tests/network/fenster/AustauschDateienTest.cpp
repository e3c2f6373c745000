// The shot list the server hands the lane, the series-sum file and the status file, on real
// files in the temporary program folder.
#include "network/BefehlTestHilfe.h"

#include "network/AustauschDateien.h"
#include "shots/ProbeMatch.h"

#include <fcntl.h>
#include <unistd.h>

using namespace rux;

namespace {

// Checks the lane's side of the file exchange: reading the server's shot list, writing the series
// sums and writing the status line. liste builds the text of a list, and lesen stores it in the
// erg folder and reads it at once; the outcome appears in the global records ProbeDaten for flag 0
// and MatchDaten for flag 1. Series length and scoring are read from AktWettbewerb, so a test sets
// them before it calls lesen. The writing tests fill the globals first and compare the files byte
// for byte.
class AustauschDateienTest : public ruxtest::BefehlTest {
protected:
    void SetUp() override
    {
        BefehlTest::SetUp();
        AktWettbewerb.ProbeSchuesse = 0;
    }
    // A shot list of n shots with the given flag; value i is 9.7 for even, 10.4 for odd i.
    QByteArray liste(int flag, int n, int gruppen = -1) const
    {
        // The header always claims n shots, while gruppen decides how many groups follow. The
        // default of -1 makes both agree; n = 5 with gruppen = 3 gives a list that breaks off
        // early.
        QByteArray b = QByteArray::number(flag) + "\r\n" + QByteArray::number(n) + "\r\n";
        for (int i = 0; i < (gruppen < 0 ? n : gruppen); ++i)
            b += QByteArray::number(i + 1) + (i % 2 ? ",10.4" : ",9.7") + ",\"R\",1,2,3,4,5\r\n";
        return b;
    }
    void lesen(const QByteArray& inhalt)
    {
        tmp.write(QStringLiteral("erg/HTErg7.dat"), inhalt);
        SchussListeLesen(erg(QStringLiteral("HTErg7.dat")));
    }
};

TEST_F(AustauschDateienTest, SightingShotListWithItsSeries)
{
    // With two shots to a series, the three values 9.7, 10.4 and 9.7 make a full series of 20.1
    // and a started one of 9.7. The indexes count from zero, so the third shot has Index 2 and
    // lies in SerienIndex 1.
    AktWettbewerb.Serienlaenge = 2;
    AktWettbewerb.Wertung = 1;
    lesen(liste(0, 3));
    EXPECT_EQ(ProbeDaten.Anzahl, 3.0f);
    EXPECT_EQ(ProbeDaten.Index, 2.0f);
    EXPECT_EQ(ProbeDaten.SerienIndex, 1.0f);
    EXPECT_EQ(ProbeDaten.SerienNr[0], 1.0f);
    EXPECT_EQ(ProbeDaten.SerienNr[1], 2.0f);
    EXPECT_FLOAT_EQ(ProbeDaten.SerienSumme[0], 9.7f + 10.4f);
    EXPECT_FLOAT_EQ(ProbeDaten.SerienSumme[1], 9.7f);
    EXPECT_EQ(ProbeDaten.MarkSchuss, 3.0f);
    EXPECT_EQ(ProbeDaten.Lage[1], QStringLiteral("R"));
    EXPECT_EQ(ProbeDaten.RelativeZeit[2], 5.0f);
    // Flag 0 must fill the sighting record only.
    EXPECT_TRUE(MatchDaten.Leer());
}

TEST_F(AustauschDateienTest, WholeRingScoringCutsEveryValue)
{
    AktWettbewerb.Wertung = 0;
    lesen(liste(1, 2));
    // Each value is cut before adding: 9.7 and 10.4 become 9 and 10, which gives 19. Cutting the
    // sum 20.1 afterwards would give 20.
    EXPECT_EQ(MatchDaten.Summe, 19.0f);
    AktWettbewerb.Wertung = 1;
    lesen(liste(1, 2));
    // The second list replaces the first; adding to it would give 39.1.
    EXPECT_FLOAT_EQ(MatchDaten.Summe, 20.1f);
}

struct ListenFall {
    const char* name;
    // The shot count claimed by the header.
    int n;
    int gruppen;  // shot groups in the file
    bool genommen;
};

class ShotListCountTest : public AustauschDateienTest, public ::testing::WithParamInterface<ListenFall> {};

TEST_P(ShotListCountTest, OnlyACompleteListOfOneTo150ShotsIsTaken)
{
    const ListenFall& f = GetParam();
    AktWettbewerb.Serienlaenge = 10;
    // Four shots are in place beforehand, so a refused list that wrongly emptied the record would
    // show up as well as one that was taken.
    schuesse(MatchDaten, 4);
    const SchussDaten vorher = MatchDaten;
    lesen(liste(1, f.n, f.gruppen));
    if (f.genommen) {
        EXPECT_EQ(MatchDaten.Anzahl, static_cast<float>(f.n));
        // Whole-number division: one shot gives index 0, while 150 shots give 15, one past the
        // fifteen full series 0 to 14.
        EXPECT_EQ(MatchDaten.SerienIndex, static_cast<float>(f.n / 10));
    } else {
        EXPECT_EQ(MatchDaten.Anzahl, vorher.Anzahl);
        EXPECT_EQ(MatchDaten.Ringwert, vorher.Ringwert);
    }
    // The stored series is taken over in every case.
    EXPECT_EQ(AktDaten.Anzahl, MatchDaten.Anzahl);
}

// The cases sit on both sides of each limit: 0 and 1, 150 and 151, and a header of 5 with only 3
// groups behind it.
INSTANTIATE_TEST_SUITE_P(Anzahl, ShotListCountTest,
                         ::testing::Values(ListenFall{"None", 0, 0, false}, ListenFall{"One", 1, 1, true},
                                           ListenFall{"Full", 150, 150, true},
                                           ListenFall{"MeanSlotIsNoShot", 151, 151, false},
                                           ListenFall{"Truncated", 5, 3, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(AustauschDateienTest, SeriesLengthZeroOrAValueThatIsNoNumberDropTheList)
{
    schuesse(ProbeDaten, 2);
    AktWettbewerb.Serienlaenge = 0;
    // The list itself is in order; only the series length of 0 makes it unusable. The count must
    // stay at 2 and not become 3.
    lesen(liste(0, 3));
    EXPECT_EQ(ProbeDaten.Anzahl, 2.0f);
    // A usable length is restored first, so that the word in place of the ring value is the only
    // reason for the second refusal.
    AktWettbewerb.Serienlaenge = 10;
    lesen("0\r\n1\r\n1,neun,\"R\",1,2,3,4,5\r\n");
    EXPECT_EQ(ProbeDaten.Anzahl, 2.0f);
}

TEST_F(AustauschDateienTest, MissingListChangesNothing)
{
    schuesse(AktDaten, 2);
    SchussListeLesen(erg(QStringLiteral("HTErg7.dat")));
    // Unlike a refused list, a missing file does not even take over the stored series, so the two
    // shots in AktDaten remain.
    EXPECT_EQ(AktDaten.Anzahl, 2.0f);
}

TEST_F(AustauschDateienTest, ListIsReadUnderTheSharedLock)
{
    // While the server holds its write lock the lane does not read half a file.
    tmp.write(QStringLiteral("erg/HTErg7.dat"), liste(1, 3));
    // Opened for reading and writing, because a write lock needs a writable descriptor, and before
    // the fork, so that the child inherits it.
    const int fd = ::open(erg(QStringLiteral("HTErg7.dat")).toLocal8Bit().constData(), O_RDWR);
    ASSERT_GE(fd, 0);
    // Zeroed start and length, counted from SEEK_SET, cover the whole file.
    struct flock l {};
    l.l_type = F_WRLCK;
    l.l_whence = SEEK_SET;
    // Held by a child process: a lock of this process would not keep this process out.
    const pid_t kind = ::fork();
    // The child only locks and sleeps. It leaves through _exit, so it never runs the rest of the
    // test or the parent's exit handlers.
    if (kind == 0) {
        ::fcntl(fd, F_SETLKW, &l);
        ::sleep(30);
        ::_exit(0);
    }
    // Wait until the child holds the lock (a busy machine may take a while to run it).
    const auto gesperrt = [&] {
        // F_GETLK overwrites the structure with the lock that is in the way, or sets F_UNLCK if
        // there is none, hence a fresh copy for every query.
        struct flock probe = l;
        ::fcntl(fd, F_GETLK, &probe);
        return probe.l_type != F_UNLCK;
    };
    // Asks up to 3000 times with 10 ms between, so about 30 seconds at most.
    for (int i = 0; i < 3000 && !gesperrt(); ++i)
        ::usleep(10000);
    // The child has to be ended and collected before FAIL, which returns from the test at once.
    if (!gesperrt()) {
        ::kill(kind, SIGKILL);
        ::waitpid(kind, nullptr, 0);
        ::close(fd);
        FAIL() << "the child took no lock";
    }
    SchussListeLesen(erg(QStringLiteral("HTErg7.dat")));
    EXPECT_TRUE(MatchDaten.Leer());
    ::kill(kind, SIGKILL);
    ::waitpid(kind, nullptr, 0);
    ::close(fd);
    // The system releases the child's lock when it dies, and waitpid has made sure of that by now.
    // The same file is now read in full, so the empty result before came from the lock and not
    // from the content.
    SchussListeLesen(erg(QStringLiteral("HTErg7.dat")));
    EXPECT_EQ(MatchDaten.Anzahl, 3.0f);
}

// ---- series sums ---------------------------------------------------------------------------

TEST_F(AustauschDateienTest, SeriesSumsOfAnEmptyRecordAreThreeZeros)
{
    FrErgebnisSchreiben();
    EXPECT_EQ(tmp.read(QStringLiteral("erg/FR_ERG_7.dat")), QByteArray("0\r\n0\r\n0\r\n"));
}

TEST_F(AustauschDateienTest, SeriesSumsInTheRegionalNumberForm)
{
    schuesse(AktDaten, 12);
    AktDaten.Summe = 110.5f;
    AktDaten.SerienIndex = 1;
    AktDaten.SerienSumme[0] = 95.5f;
    AktDaten.SerienSumme[1] = 15.0f;
    // The old content is longer than the new, so leftovers would show if the file were not cut on
    // writing.
    tmp.write(QStringLiteral("erg/FR_ERG_7.dat"), "alter laengerer Inhalt\r\n\r\n\r\n\r\n");
    FrErgebnisSchreiben();
    // The lines are the total, the number of series and one sum for each. SerienIndex 1 counts
    // from zero and is written as 2; 110.5 gets a decimal comma, and 15.0 appears without
    // decimals.
    EXPECT_EQ(tmp.read(QStringLiteral("erg/FR_ERG_7.dat")), QByteArray("110,5\r\n2\r\n95,5\r\n15\r\n"));
}

TEST_F(AustauschDateienTest, SeriesSumsIntoAMissingFolderAreSilent)
{
    LinienEinstellungen.NetzwerkPfad_Aktiv = tmp.file(QStringLiteral("fehlt"));
    FrErgebnisSchreiben();
    // The writer must not create the missing network folder either.
    EXPECT_FALSE(tmp.exists(QStringLiteral("fehlt")));
}

// ---- status file ---------------------------------------------------------------------------

TEST_F(AustauschDateienTest, StatusLineOfTheLane)
{
    LinienEinstellungen.LinienNummer = 3;
    Titelleiste().Linie.Caption = QStringLiteral("Linie 3 - Wettkampf laeuft");
    // The name holds both characters that matter in the status line: the quote that encloses it
    // and the ";" that divides its fields.
    AktuellerSchuetze = QStringLiteral("Max \"der\" Schuetze; B");
    StartDatenOK = 1;
    StatusLogSchreiben();
    // A quote or a ";" in a name cannot break the line or add a field.
    EXPECT_EQ(tmp.read(QStringLiteral("RUX-Status.log")),
              QByteArray("\"3 ; Linie 3 - Wettkampf laeuft ; Max 'der' Schuetze, B ; 1\"\r\n"));
    StartDatenOK = 0;
    StatusLogSchreiben();
    // The second write differs only in the last field, which follows StartDatenOK.
    EXPECT_TRUE(tmp.read(QStringLiteral("RUX-Status.log")).endsWith(" ; 0\"\r\n"));
}

} // namespace
