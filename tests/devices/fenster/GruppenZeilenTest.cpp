// The lines a turning-target group master queues for the other lanes of its group, and the
// programme line both ways.
#include "support/Zuruecksetzen.h"

#include "config/Einstellungen.h"
#include "devices/KX90PC.h"
#include "devices/QvZeilen.h"
#include "hitlink/fenster/frmMain.h"
#include "network/DutyList.h"
#include "platform/vb.h"
#include "shots/ProbeMatch.h"

#include <gtest/gtest.h>

using namespace rux;

namespace {

// Each test starts as lane 2 of the group 1 to 3. The settings are globals, so they are reset
// before and after every test.
class GruppenZeilen : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The separator is saved before it is forced to a point. The expected lines then do not
        // depend on the machine, and TearDown can put the old one back.
        alterTrenner_ = vb::DecimalSeparator();
        vb::SetDecimalSeparator(QLatin1Char('.'));
        ruxtest::AllesZuruecksetzen();
        Gruppe(2, 1, 3);
        // GruppenBereich expects this 4 in PaperMovement when the own band advances.
        LinienEinstellungen.Papiervorschub_Aktiv = 4;
    }
    void TearDown() override
    {
        ruxtest::AllesZuruecksetzen();
        vb::SetDecimalSeparator(alterTrenner_);
    }
    static void Gruppe(int eigene, int erste, int letzte)
    {
        LinienEinstellungen.LinienNummer = int16_t(eigene);
        LinienEinstellungen.ErsteLinie = int16_t(erste);
        LinienEinstellungen.LetzteLinie = int16_t(letzte);
    }
    // Sets the globals that ProgrammZeile reads, in the order of the markers N, S, P, W, B, V, D.
    static void Programm(const QString& name, double schiess, double pause, int16_t w, uint8_t b, bool v, double delay)
    {
        AktQvProgramm.Bezeichnung = name;
        AktSchiessZeit = schiess;
        AktPauseZeit = pause;
        Wiederholungen = w;
        Betrieb = b;
        Veraenderbar = v;
        Delay = delay;
    }

private:
    QChar alterTrenner_;
};

struct SendeFall {
    const char* name;
    // A pointer to member lets one test body run every operation. The call needs the parentheses
    // around the .* expression because a function call binds more tightly.
    void (KX90PCForm::*operation)();
    QStringList zeilen;
};

class GruppenOperation : public GruppenZeilen, public ::testing::WithParamInterface<SendeFall> {};

// Lane n has queue 10 + n. As lane 2 of 1 to 3, the master fills 11 and 13, leaves 12 empty and
// must not create 14, which lies past the last lane.
TEST_P(GruppenOperation, QueuesItsLinesForEveryOtherLaneOfTheGroup)
{
    // The series reset sends this count less one, so 3 becomes the "6  2" expected below. The
    // other operations do not show it in their lines.
    GestarteteSerien = 3;
    (KX90PC().*GetParam().operation)();
    EXPECT_EQ(DutyList(11).Zeilen(), GetParam().zeilen);
    EXPECT_EQ(DutyList(13).Zeilen(), GetParam().zeilen);
    EXPECT_TRUE(DutyList.Vorhanden(12)) << "the own lane's queue is created";
    EXPECT_TRUE(DutyList(12).Leer()) << "but gets no line";
    EXPECT_FALSE(DutyList.Vorhanden(14));
}

// The programme globals are at their reset values here, hence the empty name in "N::N" and the
// zeros. Betrieb is 0 as well, so Betrieb2Slaves gives the same line as Einzel2Slaves.
INSTANTIATE_TEST_SUITE_P(
    Operationen, GruppenOperation,
    ::testing::Values(SendeFall{"Einzel", &KX90PCForm::Einzel2Slaves, {"7  Einzelner Betrieb"}},
                      SendeFall{"Gemeinsam", &KX90PCForm::Gemeinsam2Slaves, {"8  Gemeinsamer Betrieb"}},
                      SendeFall{"BetriebEinzeln", &KX90PCForm::Betrieb2Slaves, {"7  Einzelner Betrieb"}},
                      SendeFall{"Data", &KX90PCForm::Data2Slaves, {"0  NOP", "1  HD,HS,HK,HW laden"}},
                      SendeFall{"Entsperren", &KX90PCForm::Entsperren2Slaves, {"2  Slaves entsperren"}},
                      SendeFall{"Match", &KX90PCForm::Match2Slaves, {"3  Match"}},
                      SendeFall{"Probe", &KX90PCForm::Probe2Slaves, {"4  Probe"}},
                      SendeFall{"Bandvorschub", &KX90PCForm::Bandvorschub2Slaves, {"5  Bandvorschub"}},
                      SendeFall{"SerieNullen", &KX90PCForm::SerieNullen2Slaves, {"6  2"}},
                      SendeFall{"Programm", &KX90PCForm::Program2Slaves,
                                {"11  # N::N # S:0:S # P:0:P # W:0:W # B:0:B # V:False:V # D:0:D # END"}}),
    [](const auto& info) { return std::string(info.param.name); });

// Two calls leave a single line: Betrieb 1 gives the joint-mode line and Betrieb 2 adds nothing to
// the queue.
TEST_F(GruppenZeilen, TheModeLineFollowsBetrieb)
{
    Betrieb = 1;
    KX90PC().Betrieb2Slaves();
    Betrieb = 2;
    KX90PC().Betrieb2Slaves();
    EXPECT_EQ(DutyList(11).Zeilen(), QStringList{"8  Gemeinsamer Betrieb"});
}

// The count is not held at zero: 0 less one goes out as -1.
TEST_F(GruppenZeilen, SeriesResetWithNoSeriesBegunSendsMinusOne)
{
    GestarteteSerien = 0;
    KX90PC().SerieNullen2Slaves();
    EXPECT_EQ(DutyList(11).Zeilen(), QStringList{"6  -1"});
}

struct BereichFall {
    const char* name;
    int eigene, erste, letzte;
    std::vector<int> mitZeile;   // lanes that get the line
    std::vector<int> queues;     // queues 10 + n that exist afterwards, beyond 0 to 4
    // True when the own lane lies within erste to letzte. PaperMovement must then become 4,
    // otherwise it stays 0.
    bool eigenesBand;
};

class GruppenBereich : public GruppenZeilen, public ::testing::WithParamInterface<BereichFall> {};

TEST_P(GruppenBereich, DecidesWhoGetsTheLineAndWhetherTheOwnBandAdvances)
{
    const BereichFall& f = GetParam();
    Gruppe(f.eigene, f.erste, f.letzte);
    frmMain().PaperMovement = 0;
    KX90PC().Bandvorschub2Slaves();
    // The lanes -10 to 20 cover the queues 0 to 30, so a line sent to a lane outside the group is
    // noticed too.
    for (int n = -10; n <= 20; ++n) {
        const bool mitZeile = std::find(f.mitZeile.begin(), f.mitZeile.end(), n) != f.mitZeile.end();
        const bool queue = std::find(f.queues.begin(), f.queues.end(), n) != f.queues.end();
        // Queues 0 to 4 are the channels, whose existence says nothing about the group. They are
        // only checked for being empty, further down.
        if (10 + n > 4) {
            EXPECT_EQ(DutyList.Vorhanden(10 + n), queue) << n;
        }
        if (queue) {
            EXPECT_EQ(DutyList(10 + n).Zeilen(), mitZeile ? QStringList{"5  Bandvorschub"} : QStringList{}) << n;
        }
    }
    for (int k = 0; k <= 4; ++k)
        EXPECT_TRUE(DutyList(k).Leer()) << "no line goes to channel " << k;
    EXPECT_EQ(frmMain().PaperMovement, f.eigenesBand ? 4 : 0);
}

// With 3 to 1 the range is empty: nothing is queued and the band stays still, although lane 2 lies
// between the two numbers. With -8 to 1, the lanes -8 to -6 would fall on the channels 2 to 4 and
// -5 to -1 on the queues 5 to 9. None of these may get a line, and only the queues 10 and 11
// appear.
INSTANTIATE_TEST_SUITE_P(
    Bereiche, GruppenBereich,
    ::testing::Values(BereichFall{"NurDieEigeneLinie", 1, 1, 1, {}, {1}, true},
                      BereichFall{"Gruppe", 2, 1, 3, {1, 3}, {1, 2, 3}, true},
                      BereichFall{"EigeneAusserhalb", 5, 1, 2, {1, 2}, {1, 2}, false},
                      BereichFall{"ErsteUeberLetzter", 2, 3, 1, {}, {}, false},
                      BereichFall{"NegativeLinien", 0, -8, 1, {1}, {0, 1}, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(GruppenZeilen, TheProgrammeLineIsWrittenWithTheStationsSeparator)
{
    // A colon in the name would look like part of a marker, so it is written as a space. With the
    // space already there, "Duell: kurz" comes out with two spaces.
    Programm(QStringLiteral("Duell: kurz"), 3.5, 7, 5, 1, true, 0.5);
    EXPECT_EQ(ProgrammZeile(),
              QStringLiteral("11  # N:Duell  kurz:N # S:3.5:S # P:7:P # W:5:W # B:1:B # V:True:V # D:0.5:D # END"));
    // From here fractions carry a comma, 2.25 as "2,25" and 0.2 as "0,2", while whole numbers such
    // as 8 get no separator.
    vb::SetDecimalSeparator(QLatin1Char(','));
    Programm(QStringLiteral("Schnellfeuer"), 8, 2.25, 1, 0, false, 0.2);
    KX90PC().Program2Slaves();
    EXPECT_EQ(DutyList(11).Zeilen(),
              QStringList{"11  # N:Schnellfeuer:N # S:8:S # P:2,25:P # W:1:W # B:0:B # V:False:V # D:0,2:D # END"});
}

class ProgrammZurueck : public GruppenZeilen, public ::testing::WithParamInterface<const char*> {};

// Names that begin or end with a marker letter sit right beside a colon of the markers.
TEST_P(ProgrammZurueck, BuildThenParseGivesTheProgrammeBack)
{
    for (const QChar trenner : {QLatin1Char('.'), QLatin1Char(',')}) {
        vb::SetDecimalSeparator(trenner);
        Programm(QString::fromUtf8(GetParam()), 2.5, 7.25, 12, 1, true, 1.5);
        // The line is built and read under the same separator, as between stations with equal
        // settings.
        const ProgrammZeileFelder f = ProgrammZeileLesen(ProgrammZeile());
        ASSERT_TRUE(f.Vollstaendig()) << f.Gelesen << ' ' << ProgrammZeile().toStdString();
        EXPECT_EQ(f.Bezeichnung, QString::fromUtf8(GetParam()));
        // 2.5, 7.25 and 1.5 are exact in binary, so they can be compared without a tolerance.
        EXPECT_EQ(f.SchiessZeit, 2.5);
        EXPECT_EQ(f.PauseZeit, 7.25);
        EXPECT_EQ(f.Wiederholungen, 12);
        EXPECT_EQ(f.Betrieb, 1);
        EXPECT_TRUE(f.Veraenderbar);
        EXPECT_EQ(f.Delay, 1.5);
    }
}

// The tests are named by index because these names include an empty one, spaces and an umlaut,
// which a test name cannot hold. "NATO" puts an N beside the opening marker, and "Lauf # S"
// contains the separator between fields.
INSTANTIATE_TEST_SUITE_P(Namen, ProgrammZurueck,
                         ::testing::Values("Duell", "Schnellfeuer 8 s", "BOSS", "NATO", "Präzision", "D", "",
                                           "Lauf # S", "W B V D"),
                         [](const auto& info) { return "Name" + std::to_string(info.index); });

struct LeseFall {
    const char* name;
    const char* zeile;
    // The number of fields read before the stop, counted in the order N, S, P, W, B, V, D. A line
    // read whole gives 7.
    int gelesen;
    double delay;  // checked when the line was read whole
};

class ProgrammZeileFehler : public GruppenZeilen, public ::testing::WithParamInterface<LeseFall> {};

TEST_P(ProgrammZeileFehler, StopsAtTheFirstFieldThatIsMissingOrDoesNotConvert)
{
    const LeseFall& c = GetParam();
    const ProgrammZeileFelder f = ProgrammZeileLesen(QString::fromUtf8(c.zeile));
    EXPECT_EQ(f.Gelesen, c.gelesen);
    if (f.Vollstaendig()) {
        EXPECT_EQ(f.Delay, c.delay);
    }
    if (c.gelesen >= 1) {
        EXPECT_EQ(f.Bezeichnung, QStringLiteral("X"));
    }
    if (c.gelesen < 3) {
        EXPECT_EQ(f.PauseZeit, 0.0) << "fields after the stop keep their start values";
    }
}

// Each field has its own limit: 40000 repetitions exceed the 32767 of an int16_t, and 300 exceeds
// the 255 of a uint8_t. The delay may be 0 to 3600 inclusive, so 3600 is read and 3600.5 stops at
// 6, while a delay of 0 is read as 0.2. In the swapped line S is found behind P, but P is then
// looked for only after S, so the count stops at 2.
INSTANTIATE_TEST_SUITE_P(
    Zeilen, ProgrammZeileFehler,
    ::testing::Values(
        LeseFall{"Ganz", "11  # N:X:N # S:3:S # P:7:P # W:5:W # B:1:B # V:True:V # D:0.5:D # END", 7, 0.5},
        LeseFall{"DelayNull", "11  # N:X:N # S:3:S # P:7:P # W:5:W # B:1:B # V:True:V # D:0:D # END", 7, 0.2},
        LeseFall{"DelayZweiKommaFuenf", "11  # N:X:N # S:3:S # P:7:P # W:5:W # B:1:B # V:false:V # D:2.5:D # END", 7, 2.5},
        LeseFall{"OhneName", "11  # S:3:S # P:7:P # W:5:W # B:1:B # V:True:V # D:1:D # END", 0, 0},
        LeseFall{"SchiesszeitKeineZahl", "11  # N:X:N # S:drei:S # P:7:P # W:5:W # B:1:B # V:True:V # D:1:D # END", 1, 0},
        LeseFall{"OhnePauseEnde", "11  # N:X:N # S:3:S # P:7 # W:5:W # B:1:B # V:True:V # D:1:D # END", 2, 0},
        LeseFall{"WiederholungenZuGross", "11  # N:X:N # S:3:S # P:7:P # W:40000:W # B:1:B # V:True:V # D:1:D # END", 3, 0},
        LeseFall{"BetriebZuGross", "11  # N:X:N # S:3:S # P:7:P # W:5:W # B:300:B # V:True:V # D:1:D # END", 4, 0},
        LeseFall{"VKeinWort", "11  # N:X:N # S:3:S # P:7:P # W:5:W # B:1:B # V:Ja:V # D:1:D # END", 5, 0},
        LeseFall{"DelayUeberAlleMassen", "11  # N:X:N # S:3:S # P:7:P # W:5:W # B:1:B # V:True:V # D:1e300:D # END", 6, 0},
        LeseFall{"DelayUeberEineStunde", "11  # N:X:N # S:3:S # P:7:P # W:5:W # B:1:B # V:True:V # D:3600.5:D # END", 6, 0},
        LeseFall{"DelayNegativ", "11  # N:X:N # S:3:S # P:7:P # W:5:W # B:1:B # V:True:V # D:-1:D # END", 6, 0},
        LeseFall{"DelayEineStunde", "11  # N:X:N # S:3:S # P:7:P # W:5:W # B:1:B # V:True:V # D:3600:D # END", 7, 3600},
        LeseFall{"DelayKeineZahl", "11  # N:X:N # S:3:S # P:7:P # W:5:W # B:1:B # V:True:V # D::D # END", 6, 0},
        LeseFall{"FelderVertauscht", "11  # N:X:N # P:7:P # S:3:S # W:5:W # B:1:B # V:True:V # D:1:D # END", 2, 0}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
