// The turning-target programme file: reading with its defaults and conversions, writing
// back in place, and the current programme chosen for each role of the lane.
#include "support/TempFolder.h"
#include "support/KernZuruecksetzen.h"

#include "config/Diagnose.h"
#include "config/Einstellungen.h"
#include "devices/QvProgramme.h"
#include "platform/Paths.h"
#include "platform/vb.h"

#include <gtest/gtest.h>

using namespace rux;

namespace {

// Runs the reading and writing of the programme file against a real file in a temporary folder.
// Each test writes the bytes of an ini file, calls the read, and checks the globals it fills: the
// list, its count, the index and the delay. The write tests then change those globals, write, and
// compare the bytes on disk. Program folder, decimal separator and core state are shared by the
// whole process, so the fixture sets them before each test and puts them back afterwards.
class QvProgrammDateiTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The old folder must be saved before the next line replaces it, as TearDown has nothing
        // else to restore it from.
        alterOrdner_ = platform::ProgramFolder();
        platform::SetProgramFolder(tmp.path());
        alterTrenner_ = vb::DecimalSeparator();
        // The expected texts and numbers use a decimal point; without this line they would depend
        // on the separator in force before the test.
        vb::SetDecimalSeparator(QLatin1Char('.'));
        ruxtest::KernZuruecksetzen();
    }
    void TearDown() override
    {
        ruxtest::KernZuruecksetzen();
        vb::SetDecimalSeparator(alterTrenner_);
        // TearDown runs before the members are destroyed, so the program folder stops pointing at
        // the temporary folder while that still exists.
        platform::SetProgramFolder(alterOrdner_);
    }
    // Writes the bytes as given, so each test supplies its own line ends and can check the file
    // byte for byte.
    void Datei(const QByteArray& bytes) { tmp.write(QStringLiteral("0_KX90PC.ini"), bytes); }
    QString Pfad() const { return tmp.file(QStringLiteral("0_KX90PC.ini")); }

    // Builds one programme section. Programm(1, "X") gives [Programm1] with the name alone, which
    // leaves the other keys to their defaults; lines passed in weitere must bring their own line
    // ends.
    static QByteArray Programm(int n, const QByteArray& name, const QByteArray& weitere = {})
    {
        return "[Programm" + QByteArray::number(n) + "]\r\nBezeichnung=" + name + "\r\n" + weitere;
    }

    ruxtest::TempFolder tmp;

private:
    QString alterOrdner_;
    QChar alterTrenner_;
};

TEST_F(QvProgrammDateiTest, AWholeFileIsReadIntoTheListAndItsCopy)
{
    // Programme 1 spells out the values of the built-in programme, so the comparison below also
    // pins those: pause 7, shooting time 3, 5 repetitions.
    Datei("[Main]\r\nAnzahl=2\r\nProgrammIndex=1\r\nDelay=0.5\r\n"
          + Programm(1, "Duell", "PauseZeit=7\r\nSchiessZeit=3\r\nWiederholungen=5\r\nBetrieb=0\r\nVeraenderbar=False\r\nManuellerStart=0\r\n")
          + Programm(2, "Schnellfeuer 8 s", "PauseZeit=7.5\r\nSchiessZeit=8\r\nWiederholungen=1\r\nBetrieb=1\r\nVeraenderbar=True\r\nManuellerStart=1\r\n"));
    // Reads through QvProgrammDatei() rather than Pfad(), so the path made from the program folder
    // is tested too.
    const auto namen = QvProgrammeLesen(QvProgrammDatei());
    ASSERT_TRUE(namen);
    EXPECT_EQ(*namen, (QStringList{"Duell", "Schnellfeuer 8 s"}));
    EXPECT_EQ(QvProgrammAnzahl, 2);
    EXPECT_EQ(ProgrammIndex, 1);
    EXPECT_EQ(Delay, 0.5);
    const QvProgramm p{QStringLiteral("Schnellfeuer 8 s"), 7.5, 8, 1, 1, true, 1};
    EXPECT_EQ(QvProgramme[2], p);
    EXPECT_EQ(QvProgrammeKopie[2], p);
    EXPECT_EQ(QvProgramme[1], EingebautesProgramm());
    EXPECT_EQ(QvProgramme[0], QvProgramm{}) << "element 0 is never filled";
}

TEST_F(QvProgrammDateiTest, MissingKeysTakeTheirDefaults)
{
    Datei("[Main]\r\nAnzahl=1\r\nProgrammIndex=0\r\n" + Programm(1, "Kurz"));
    ASSERT_TRUE(QvProgrammeLesen(Pfad()));
    EXPECT_EQ(Delay, 0.0) << "no Delay key";
    // Apart from the name, a section without keys equals the built-in programme, so that programme
    // is the source of the defaults.
    QvProgramm erwartet = EingebautesProgramm();
    erwartet.Bezeichnung = QStringLiteral("Kurz");
    EXPECT_EQ(QvProgramme[1], erwartet);

    // Without [Main] one programme is read and the index points at list position 1.
    QvProgrammeZuruecksetzen();
    // The second section is there to be ignored: without Anzahl the count is 1, and element 2
    // stays empty.
    Datei(Programm(1, "Allein") + Programm(2, "Nie"));
    ASSERT_TRUE(QvProgrammeLesen(Pfad()));
    EXPECT_EQ(QvProgrammAnzahl, 1);
    EXPECT_EQ(ProgrammIndex, 1);
    EXPECT_EQ(QvProgramme[1].Bezeichnung, QStringLiteral("Allein"));
    EXPECT_EQ(QvProgramme[2], QvProgramm{});
}

TEST_F(QvProgrammDateiTest, WithoutAFileNothingIsReadAndNothingWritten)
{
    // Values that differ from a fresh state, so a failed read that reset or defaulted them would
    // show.
    QvProgrammAnzahl = 3;
    Delay = 1.5;
    EXPECT_FALSE(QvProgrammeLesen(Pfad()));
    EXPECT_EQ(QvProgrammAnzahl, 3);
    EXPECT_EQ(Delay, 1.5);
    EXPECT_FALSE(QvProgrammeSchreiben(Pfad()));
    EXPECT_FALSE(tmp.exists(QStringLiteral("0_KX90PC.ini"))) << "the lane never creates the file";
}

struct DelayDateiFall {
    const char* name;
    const char* wert;
    double delay;  // 1.5 before the read: a value that is not taken leaves it
    // Whether the log must name Delay after the read; the test checks presence and absence alike.
    bool gemeldet;
};

class QvProgrammDelay : public QvProgrammDateiTest, public ::testing::WithParamInterface<DelayDateiFall> {};

// A delay beyond an hour, or below 0, would make the turn's timer and scoring window no
// whole numbers: it is not taken, and the log says so.
TEST_P(QvProgrammDelay, IsTakenOnlyWithinItsRange)
{
    // The check below searches all log lines, so one left from earlier that names Delay would fail
    // the cases expecting none.
    Diagnose().Zuruecksetzen();
    Diagnose().Auswaehlen(2, true);
    Delay = 1.5;
    Datei(QByteArray("[Main]\r\nAnzahl=1\r\nDelay=") + GetParam().wert + "\r\n" + Programm(1, "X"));
    ASSERT_TRUE(QvProgrammeLesen(Pfad()));
    EXPECT_EQ(Delay, GetParam().delay);
    EXPECT_EQ(Diagnose().Zeilen.join('\n').contains(QStringLiteral("Delay")), GetParam().gemeldet)
        << Diagnose().Zeilen.join('\n').toStdString();
    EXPECT_EQ(QvProgramme[1].Bezeichnung, QStringLiteral("X")) << "the programmes are read all the same";
}

// Both ends of the range, 0 and 3600, are taken, while 3601 and -2 are refused and logged. Text
// that is no number also leaves 1.5, but without a log line.
INSTANTIATE_TEST_SUITE_P(Werte, QvProgrammDelay,
                         ::testing::Values(DelayDateiFall{"Halb", "0.5", 0.5, false},
                                           DelayDateiFall{"Null", "0", 0, false},
                                           DelayDateiFall{"EineStunde", "3600", 3600, false},
                                           DelayDateiFall{"UeberAlleMassen", "1e300", 1.5, true},
                                           DelayDateiFall{"UeberEineStunde", "3601", 1.5, true},
                                           DelayDateiFall{"Negativ", "-2", 1.5, true},
                                           DelayDateiFall{"KeineZahl", "bald", 1.5, false}),
                         [](const auto& info) { return std::string(info.param.name); });

struct WertFall {
    const char* name;
    // Lines put after the name in section 1, each with its own line end.
    QByteArray zeilen;
    QvProgramm erwartet;  // from the built-in programme named "X"
};

class QvProgrammWerte : public QvProgrammDateiTest, public ::testing::WithParamInterface<WertFall> {};

TEST_P(QvProgrammWerte, AreConvertedByTheirKind)
{
    // A first read fills the element, so that a value that does not convert shows by
    // leaving the earlier one.
    QvProgramm frueher = EingebautesProgramm();
    frueher.Bezeichnung = QStringLiteral("X");
    // Pause 9 and Betrieb 1 differ from the defaults 7 and 0. That separates three results: a
    // converted value, the default of a missing key, and the earlier value kept when a conversion
    // fails.
    frueher.PauseZeit = 9;
    frueher.Betrieb = 1;
    QvProgramme[1] = frueher;
    Datei("[Main]\r\nAnzahl=1\r\n[Programm1]\r\nBezeichnung=X\r\n" + GetParam().zeilen);
    ASSERT_TRUE(QvProgrammeLesen(Pfad()));
    EXPECT_EQ(QvProgramme[1], GetParam().erwartet);
}

// Gives the built-in programme named X with the changes of one case, so each case states only the
// fields that differ from the defaults.
QvProgramm Mit(auto aendern)
{
    QvProgramm p = EingebautesProgramm();
    p.Bezeichnung = QStringLiteral("X");
    aendern(p);
    return p;
}

// Only the exact text True sets the flag; true and 1 give false. Halves round to the even number:
// 4.5 gives 4, 5.5 gives 6. An empty count is 0, not the default 5, and "3 mal" gives 3. The
// values sieben and 300 are not taken, so the earlier 9 and 1 remain.
INSTANTIATE_TEST_SUITE_P(
    Schluessel, QvProgrammWerte,
    ::testing::Values(
        WertFall{"VeraenderbarTrue", "Veraenderbar=True\r\n", Mit([](QvProgramm& p) { p.Veraenderbar = true; })},
        WertFall{"VeraenderbarKlein", "Veraenderbar=true\r\n", Mit([](QvProgramm&) {})},
        WertFall{"VeraenderbarEins", "Veraenderbar=1\r\n", Mit([](QvProgramm&) {})},
        WertFall{"WiederholungenHalbGerade", "Wiederholungen=4.5\r\n", Mit([](QvProgramm& p) { p.Wiederholungen = 4; })},
        WertFall{"WiederholungenHalbUngerade", "Wiederholungen=5.5\r\n", Mit([](QvProgramm& p) { p.Wiederholungen = 6; })},
        WertFall{"WiederholungenLeer", "Wiederholungen=\r\n", Mit([](QvProgramm& p) { p.Wiederholungen = 0; })},
        WertFall{"WiederholungenMitText", "Wiederholungen=3 mal\r\n", Mit([](QvProgramm& p) { p.Wiederholungen = 3; })},
        WertFall{"PauseKeineZahl", "PauseZeit=sieben\r\n", Mit([](QvProgramm& p) { p.PauseZeit = 9; })},
        WertFall{"BetriebZuGross", "Betrieb=300\r\n", Mit([](QvProgramm& p) { p.Betrieb = 1; })},
        WertFall{"ZweiHandStart", "ManuellerStart=1\r\n", Mit([](QvProgramm& p) { p.ManuellerStart = 1; })}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(QvProgrammDateiTest, AnAnzahlBeyondTheListReadsAndWritesTheFirst99)
{
    QByteArray datei = "[Main]\r\nAnzahl=120\r\nProgrammIndex=0\r\n";
    for (int n = 1; n <= 120; ++n)
        datei += Programm(n, "P" + QByteArray::number(n));
    Datei(datei);
    const auto namen = QvProgrammeLesen(Pfad());
    ASSERT_TRUE(namen);
    EXPECT_EQ(namen->size(), 99);
    EXPECT_EQ(namen->last(), QStringLiteral("P99"));
    // The count keeps the file's 120 although only 99 programmes are held, so the write below can
    // put the same Anzahl back.
    EXPECT_EQ(QvProgrammAnzahl, 120);

    QvProgramme[99].Bezeichnung = QStringLiteral("Neu99");
    ProgrammIndex = 1;
    ASSERT_TRUE(QvProgrammeSchreiben(Pfad()));
    const QByteArray nachher = tmp.read(QStringLiteral("0_KX90PC.ini"));
    EXPECT_TRUE(nachher.contains("Anzahl=120\r\n"));
    // Section 99 had only a name before; the write adds the missing keys after it.
    EXPECT_TRUE(nachher.contains("[Programm99]\r\nBezeichnung=Neu99\r\nPauseZeit=7\r\n"));
    // Section 101 must follow the name directly, which shows that no keys were added to section
    // 100.
    EXPECT_TRUE(nachher.contains("[Programm100]\r\nBezeichnung=P100\r\n[Programm101]")) << "beyond 99 untouched";
}

// The sample mixes a comment, spaces around an equals sign, a lower-case key, an unknown key and a
// foreign section. All must survive, and the lower-case key must be found rather than added a
// second time.
TEST_F(QvProgrammDateiTest, AWriteReplacesItsValuesAndLeavesEveryOtherLine)
{
    const QByteArray vorher = "; Programme der Linie\r\n"
                              "[Main]\r\n"
                              "Anzahl = 1\r\n"
                              "ProgrammIndex=0\r\n"
                              "Delay=0.2\r\n"
                              "Kommentar=bleibt\r\n"
                              "\r\n"
                              "[Programm1]\r\n"
                              "bezeichnung=Duell\r\n"
                              "PauseZeit=7\r\n"
                              "SchiessZeit=3\r\n"
                              "Wiederholungen=5\r\n"
                              "Betrieb=0\r\n"
                              "Veraenderbar=False\r\n"
                              "ManuellerStart=0\r\n"
                              "Farbe=rot\r\n"
                              "\r\n"
                              "[Fremd]\r\n"
                              "x=1\r\n";
    Datei(vorher);
    ASSERT_TRUE(QvProgrammeLesen(Pfad()));
    // The write stores one less than this number: 1 becomes ProgrammIndex=0, so that line stays as
    // it was.
    ProgrammIndex = 1;  // the editor's programme number
    QvProgramme[1].SchiessZeit = 3.5;
    QvProgramme[1].Veraenderbar = true;
    ASSERT_TRUE(QvProgrammeSchreiben(Pfad()));
    // The expectation is the old file with two replacements, so any other changed byte fails the
    // test.
    QByteArray erwartet = vorher;
    erwartet.replace("SchiessZeit=3\r\n", "SchiessZeit=3.5\r\n");
    erwartet.replace("Veraenderbar=False", "Veraenderbar=True");
    EXPECT_EQ(tmp.read(QStringLiteral("0_KX90PC.ini")), erwartet);
}

TEST_F(QvProgrammDateiTest, ACommaStationReadsAndWritesDecimalCommas)
{
    vb::SetDecimalSeparator(QLatin1Char(','));
    Datei("[Main]\r\nAnzahl=1\r\nProgrammIndex=0\r\nDelay=0,5\r\n" + Programm(1, "Komma", "SchiessZeit=3,5\r\nPauseZeit=2.5\r\n"));
    ASSERT_TRUE(QvProgrammeLesen(Pfad()));
    EXPECT_EQ(QvProgramme[1].SchiessZeit, 3.5);
    // The 0.0 is the empty element's value; the default for a missing key would have been 7.
    EXPECT_EQ(QvProgramme[1].PauseZeit, 0.0) << "a point does not convert there: the field keeps its value";
    EXPECT_EQ(Delay, 0.5);
    QvProgramme[1].PauseZeit = 1.25;
    ProgrammIndex = 1;
    ASSERT_TRUE(QvProgrammeSchreiben(Pfad()));
    const QByteArray nachher = tmp.read(QStringLiteral("0_KX90PC.ini"));
    EXPECT_TRUE(nachher.contains("PauseZeit=1,25\r\n")) << nachher.constData();
    EXPECT_TRUE(nachher.contains("Delay=0,5\r\n")) << nachher.constData();
}

struct RollenFall {
    const char* name;
    uint8_t rolle;
    bool datei;
    // In the cases with a file read, this 0 must give way to the file's 1, or the choice would be
    // Eins.
    int16_t programmIndex;  // before the choice (a slave keeps what it had)
    QString erwartet;       // name of the current programme
    double delay;
};

class AktuellesProgramm : public QvProgrammDateiTest, public ::testing::WithParamInterface<RollenFall> {};

// The index counts from 0, so the file's 1 selects list element 2, Zwei. Without a file, index 0
// selects element 1, which is empty. An index of 120 lies outside the list and falls back to the
// built-in programme.
TEST_P(AktuellesProgramm, IsChosenByRoleAndFile)
{
    const RollenFall& f = GetParam();
    if (f.datei)
        Datei("[Main]\r\nAnzahl=2\r\nProgrammIndex=1\r\nDelay=0.4\r\n" + Programm(1, "Eins") + Programm(2, "Zwei"));
    LinienEinstellungen.Rechnerfunktion = f.rolle;
    ProgrammIndex = f.programmIndex;
    // Set beforehand to tell the outcomes apart: the built-in programme keeps this 1, while an
    // empty element replaces it with its own value.
    AktQvProgramm.ManuellerStart = 1;
    AktQvProgrammWaehlen();
    EXPECT_EQ(AktQvProgramm.Bezeichnung, f.erwartet);
    EXPECT_EQ(Delay, f.delay);
    if (f.erwartet.isEmpty()) {
        EXPECT_EQ(AktQvProgramm, QvProgramm{}) << "an element never filled";
        EXPECT_EQ(AktPauseZeit, 0.0);
        EXPECT_EQ(Wiederholungen, 0);
    } else if (f.erwartet == QStringLiteral("Duell")) {
        EXPECT_EQ(AktQvProgramm.ManuellerStart, 1) << "the built-in programme keeps the start mode";
        EXPECT_EQ(AktSchiessZeit, 3.0);
    }
}

// A delay of 0.4 proves the file was read, and 0.2 that it was not. The slave case has a file on
// disk and still expects 0.2.
INSTANTIATE_TEST_SUITE_P(
    Rollen, AktuellesProgramm,
    ::testing::Values(RollenFall{"MasterMitDatei", 0, true, 0, QStringLiteral("Zwei"), 0.4},
                      RollenFall{"AlleinMitDatei", 2, true, 0, QStringLiteral("Zwei"), 0.4},
                      RollenFall{"MasterOhneDatei", 0, false, 0, QString(), 0.2},
                      RollenFall{"AlleinOhneDatei", 2, false, 0, QString(), 0.2},
                      RollenFall{"SlaveLiestKeineDatei", 1, true, 0, QString(), 0.2},
                      RollenFall{"IndexAusserhalb", 1, false, 120, QStringLiteral("Duell"), 0.2}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
