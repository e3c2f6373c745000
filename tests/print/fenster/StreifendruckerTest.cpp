// The strip printer's files and the print log, byte for byte, and the strip printer's
// output over a pseudo-terminal and through an installation program.
#include "support/Pty.h"
#include "print/DruckSchuesse.h"
#include "support/TempFolder.h"
#include "support/TestUhr.h"
#include "support/Zuruecksetzen.h"

#include "config/Diagnose.h"
#include "config/Einstellungen.h"
#include "extras/fenster/frmPreisSchiessen.h"
#include "lang/Sprache.h"
#include "config/Netzwerk.h"
#include "platform/CodePage.h"
#include "platform/Paths.h"
#include "platform/StreifenAusgabe.h"
#include "platform/vb.h"
#include "print/Streifendrucker.h"
#include "shots/ProbeMatch.h"
#include "config/SchussDaten.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QThread>
#include <gtest/gtest.h>
#include <functional>

using namespace rux;

using ruxtest::Schuesse;

namespace {

// Adds the CR LF that ends every expected line. A bare LF in the printed file would fail the byte
// comparison.
QByteArray L(const QByteArray& zeile)
{
    return zeile + "\r\n";
}

// The strip is 39 columns wide. The rules, the column heading and a complete shot row fill it
// exactly, so a change of width has to reach all of them together.
const QByteArray Regel(39, '-');
const QByteArray Doppel(39, '=');
const QByteArray Spalten(" Nr  Rng  L   X-Pos   Y-Pos    Abst Wnk");

// Shot n (from 1): 10.4 rings, to the right, X 1.23 mm, Y -4.56 mm, distance 4.72 mm,
// angle 285.
QByteArray SchussZeile(int n)
{
    // The number is padded to three places and the rest is 36 bytes, so the row has 39. X, Y,
    // distance and angle end in columns 19, 27, 35 and 39, under the ends of their headings in
    // Spalten.
    return QString::number(n).rightJustified(3).toLatin1() + ". 10.4 \xB4    1.23   -4.56    4.72 285";
}

// Sets up a program folder of its own with known settings, so that a print can be compared with
// literal bytes. A test fills AktDaten, calls the print functions and reads the result back from
// rux_d.dat.
class Streifen : public ::testing::Test {
protected:
    // Also called by hand for each case of LaterShotsPrintOnlyTheirOwnLines, so everything a case
    // may change must be set again here.
    void SetUp() override
    {
        ruxtest::AllesZuruecksetzen();
        platform::SetProgramFolder(tmp.path());
        platform::SetCodePage(QStringLiteral("windows-1252"));
        // The separator is shared by the whole process. It is kept for TearDown and set to a point
        // because the expected rows hold numbers such as 1.23.
        alterTrenner_ = vb::DecimalSeparator();
        vb::SetDecimalSeparator(QLatin1Char('.'));
        DeutscheDruckTexte();
        // The bytes are windows-1252, matching the code page set above. The literal is split after
        // \xDF because the following e would otherwise be read as another hex digit.
        tmp.write(QStringLiteral("platform.ini"),
                  "[Hersteller]\r\nZeile1=RUX Schiesstechnik\r\nZeile2=Hauptstra\xDF"
                  "e 1, 12345 M\xFCnchen\r\nZeile3=Tel 01234 / Fax 05678\r\n");
        LinienEinstellungenTyp& e = LinienEinstellungen;
        e.DruckKopf = 1;
        e.TitelDruck = 0;
        e.ORIS = 0;
        e.Modus = 1;
        e.SprachNr = 0;
        e.Standnummer = 3;
        e.LinienNummer = 7;
        AktWettbewerb.Bezeichnung = QStringLiteral("Luftgewehr");
        AktWettbewerb.Wertung = 0;
        AktWettbewerb.Serienlaenge = 10;
        AktWettbewerb.SchussZahl = 40;
        AktWettbewerb.GesamtSchussZahl = 40;
        AktKlasse.Bezeichnung = QStringLiteral("Schüler");
        AktuellerSchuetze = QStringLiteral("Müller");
        ProbeSetzenAuf(false);
        ruxtest::Uhr().Stellen(QDateTime(QDate(2026, 12, 16), QTime(10, 15, 30)));
    }
    void TearDown() override
    {
        // Waits for output still under way before the state is reset. The temporary folder goes
        // later still, with the fixture object.
        platform::StreifenAusgabe().Abwarten(5000);
        vb::SetDecimalSeparator(alterTrenner_);
        ruxtest::AllesZuruecksetzen();
    }

    static void DeutscheDruckTexte()
    {
        Sprache.Drucken.DR_Name = QStringLiteral("Name");
        Sprache.Drucken.DR_Match = QStringLiteral("Match");
        Sprache.Drucken.DR_Probe = QStringLiteral("Probe");
        // The heading comes from the same constant the tests expect, so the two cannot drift
        // apart.
        Sprache.Drucken.DR_SpaltenKopf = QString::fromLatin1(Spalten);
        Sprache.Drucken.DR_Fortsetzung = QStringLiteral("Fortsetzung");
        Sprache.Drucken.DR_Serie = QStringLiteral("Serie");
        Sprache.Drucken.DR_ErgebnisDer = QStringLiteral("Ergebnis der");
        Sprache.Drucken.DR_GesamtErgebnis = QStringLiteral("Gesamt Ergebnis");
        Sprache.Drucken.DR_Teiler = QStringLiteral("Teiler");
    }

    // Two lines with a single blank, then the three lines from platform.ini. The ü (\xFC in the
    // file) is expected as \x81, while the ß stays \xDF.
    QByteArray Kopf() const
    {
        return L(" ") + L(" ") + L("RUX Schiesstechnik") + L("Hauptstra\xDF" "e 1, 12345 M\x81nchen")
               + L("Tel 01234 / Fax 05678");
    }

    // Returns the whole file. SchussStreifenDrucken starts it afresh on each call, so a test that
    // needs several prints must read it after each one.
    QByteArray Druck() const { return tmp.read(QStringLiteral("rux_d.dat")); }

    ruxtest::TempFolder tmp;
    QChar alterTrenner_;
};

} // namespace

TEST_F(Streifen, CharacterSetIsTheSame183BytesOnEveryCall)
{
    StreifenZeichensatzLaden();
    const QByteArray erst = tmp.read(QStringLiteral("rux_i.dat"));
    StreifenZeichensatzLaden();
    EXPECT_EQ(tmp.read(QStringLiteral("rux_i.dat")), erst);
    // The size is asserted before the slices below. Blocks of 4 leading and 16 data bytes start at
    // 0 and at 160; nine such blocks make 180 bytes, and the three closing bytes make 183.
    ASSERT_EQ(erst.size(), 183);
    // The length is given because the array holds zero bytes; without it the text would end at the
    // first of them.
    EXPECT_EQ(erst.left(6), QByteArray("\x1B&\x01\xDA\x00\x00", 6));
    EXPECT_EQ(erst.mid(4, 16), QByteArray("\0\0x\0p\0p\0H\0\x04\0\x02\0\0\0", 16));
    EXPECT_EQ(erst.mid(160, 4), QByteArray("\x1B&\x00\xC5", 4)); // the dot's number byte is 0
    EXPECT_EQ(erst.mid(164, 16), QByteArray("\0\0" "8\0|\0|\0|\0" "8\0\0\0\0\0", 16));
    EXPECT_EQ(erst.right(3), QByteArray("\x1B%\x01"));
}

TEST_F(Streifen, FirstShotPrintsHeaderHeadingAndShotLine)
{
    // 50 characters, too long for the strip. After the leading " - " there is room for 36, so the
    // line breaks off at "Auflag".
    AktWettbewerb.Bezeichnung = QStringLiteral("Kreismeisterschaft Luftgewehr Auflage Senioren Ost");
    ASSERT_EQ(DefText(AktWettbewerb.Bezeichnung).size(), 50);
    Schuesse(1);
    SchussStreifenDrucken();
    const QByteArray erwartet = Kopf() + L(Regel) + L(" - Kreismeisterschaft Luftgewehr Auflag")
                                + L(" - Sch\x81ler") + L(Regel) + L("Name : M\x81ller") + L(Doppel)
                                + L("Match: ") + L(Spalten) + L(Regel) + L(SchussZeile(1));
    EXPECT_EQ(Druck(), erwartet);
    EXPECT_EQ(SchussZeile(1).size(), 39);
}

// The 39 columns of a shot row keep a blank between every two fields: the angle's
// decimals are cut first, an angle that no longer fits whole is left off.
TEST_F(Streifen, TheFieldsOfAShotRowNeverRunTogether)
{
    struct Fall {
        const char* name;
        float x, r, phi;
        QByteArray zeile;
    };
    // Positions are in hundredths of a millimetre. The angle has three places after its blank:
    // 47.839 becomes 47, cut and not rounded, and 4.1415 becomes 4.1. The wide X takes 10 columns
    // instead of 8, so the distance ends in column 37, and the two columns left cannot hold a
    // blank and 285.
    const Fall faelle[] = {
        {"whole angle", 123, 472, 285, "  1. 10.4 \xB4    1.23   -4.56    4.72 285"},
        {"angle's decimals cut", 123, 1713, 47.839f, "  1. 10.4 \xB4    1.23   -4.56   17.13  47"},
        {"one decimal fits", 123, 1383, 4.1415f, "  1. 10.4 \xB4    1.23   -4.56   13.83 4.1"},
        {"wide X keeps its blank, the angle is left off", -123456, 472, 285,
         "  1. 10.4 \xB4 -1,234.56   -4.56    4.72"},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        // Each case starts without a file, so a print that writes nothing cannot be judged by the
        // previous case's output.
        QFile::remove(tmp.file(QStringLiteral("rux_d.dat")));
        Schuesse(1);
        AktDaten.X_Pos[0] = f.x;
        AktDaten.R_Pos[0] = f.r;
        AktDaten.Phi_Pos[0] = f.phi;
        SchussStreifenDrucken();
        // Only the end is compared, since a first shot prints the header and heading before its
        // row.
        EXPECT_TRUE(Druck().endsWith(L(f.zeile))) << Druck().right(60).toStdString();
        EXPECT_LE(f.zeile.size(), 39);
    }
}

TEST_F(Streifen, TitleFileReplacesTheMakerLines)
{
    LinienEinstellungen.TitelDruck = 1;
    LinienEinstellungen.DruckKopf = 0;
    // The expected lines lack the quotes and the outer blanks of this file. The first title is
    // longer than 39 columns and still prints whole, unlike a competition name.
    tmp.write(QStringLiteral("0_titel.dat"), "\"Sch\xFCtzenverein 1850 e.V., Abteilung Luftgewehr und Luftpistole\"\r\n  Jahresfeier  \r\n");
    Schuesse(1);
    ProbeSetzenAuf(true);
    SchussStreifenDrucken();
    EXPECT_EQ(Druck(), L(" ") + L(" ") + L("Sch\x81tzenverein 1850 e.V., Abteilung Luftgewehr und Luftpistole")
                           + L("Jahresfeier") + L(Regel) + L("Name : M\x81ller") + L(Doppel) + L("Probe: ")
                           + L(Spalten) + L(Regel) + L(SchussZeile(1)));
}

TEST_F(Streifen, LaterShotsPrintOnlyTheirOwnLines)
{
    struct Fall {
        const char* name;
        int schuesse;
        // Run after Schuesse, so that changes to single shots in AktDaten are not overwritten by
        // the filling.
        std::function<void()> setzen;
        QByteArray erwartet;
    };
    // Ten shots of 10.4 give the 104 of the series and total lines. The series result appears only
    // with the shot that completes the series, the total only with the last shot of the
    // competition.
    const Fall faelle[] = {
        {"second shot alone", 2, [] {}, L(SchussZeile(2))},
        {"tenth shot ends series 1", 10, [] {},
         L(SchussZeile(10)) + L(Regel) + L("Ergebnis der  1. Serie :  104") + L(Regel)},
        {"last shot adds the total", 10,
         [] {
             AktWettbewerb.SchussZahl = 10;
             AktWettbewerb.GesamtSchussZahl = 10;
         },
         L(SchussZeile(10)) + L(Regel) + L("Ergebnis der  1. Serie :  104") + L(Regel)
             + L("Gesamt Ergebnis :  104") + L(Doppel) + L(" ")},
        {"scoring variant lets 10 more shots into the total", 10,
         [] {
             AktWettbewerb.SchussZahl = 10;
             AktWettbewerb.GesamtSchussZahl = 10;
             // With the variant on, shot 10 is no longer the last one: the total is missing, and
             // so is the rule after the series result.
             WertungsVariante = 1;
         },
         L(SchussZeile(10)) + L(Regel) + L("Ergebnis der  1. Serie :  104")},
        {"sighting shots have no series", 10, [] { ProbeSetzenAuf(true); }, L(SchussZeile(10))},
        {"Teiler follows the shot line", 2, [] { AktWettbewerb.Wertung = 11; },
         L(SchussZeile(2)) + L("   Teiler =>   472")},
        {"Teiler cut down to a tenth", 2,
         [] {
             AktWettbewerb.Wertung = 10;
             // 471.96 tells cutting from rounding: the Teiler must read 471.9, not 472.0, and the
             // distance in the row 4.71, not 4.72.
             AktDaten.R_Pos[1] = 471.96f;
         },
         L("  2. 10.4 \xB4    1.23   -4.56    4.71 285") + L("   Teiler =>   471.9")},
        {"ORIS adds the time line", 2, [] { LinienEinstellungen.ORIS = 1; },
         L(SchussZeile(2)) + L("     10:15:01.33")},
        {"prize heading of a continued competition", 2,
         [] {
             LinienEinstellungen.Modus = 3;
             PreisDruckWettbewerbNeu = -1;
             AktWettbewerb.Bezeichnung = QStringLiteral("Glücksscheibe");
         },
         L(" ") + L(Regel) + L("Gl\x81" "cksscheibe (Fortsetzung)") + L(Regel) + L(SchussZeile(2))},
        {"prize heading cut to 39 bytes", 2,
         [] {
             LinienEinstellungen.Modus = 3;
             PreisDruckWettbewerbNeu = -1;
             // The name alone exceeds 39 bytes, so the cut leaves nothing of the "(Fortsetzung)"
             // that the shorter name above still shows.
             AktWettbewerb.Bezeichnung = QStringLiteral("Kreismeisterschaft Luftgewehr Auflage Senioren Ost");
         },
         L(" ") + L(Regel) + L("Kreismeisterschaft Luftgewehr Auflage S") + L(Regel) + L(SchussZeile(2))},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        SetUp();
        Schuesse(f.schuesse);
        f.setzen();
        SchussStreifenDrucken();
        EXPECT_EQ(Druck(), f.erwartet);
        // The prize cases start with -1. The print must take the request back, or the next shot
        // would repeat the heading.
        EXPECT_EQ(PreisDruckWettbewerbNeu, 0);
        TearDown();
    }
}

TEST_F(Streifen, FirstPrizeShotStartsWithTheHeaderOnce)
{
    LinienEinstellungen.Modus = 3;
    PreisDruckKopfNeu = -1;
    AktWettbewerb.Bezeichnung = QStringLiteral("Glücksscheibe");
    Schuesse(1);
    SchussStreifenDrucken();
    const QByteArray rest = L(" ") + L(Regel) + L("Gl\x81" "cksscheibe") + L(Regel) + L("Name : M\x81ller")
                            + L(Doppel) + L("Match: ") + L(Spalten) + L(Regel) + L(SchussZeile(1));
    EXPECT_EQ(Druck(), Kopf() + rest);
    EXPECT_EQ(PreisDruckKopfNeu, 0);
    // The same shot again: the maker lines are gone because the flag was used up, but the
    // competition heading stays, as it belongs to shot 1. The comparison also shows that the file
    // was replaced, not extended.
    SchussStreifenDrucken();
    EXPECT_EQ(Druck(), rest);
}

// Both print functions give up before creating the file, and each leaves one diagnosis line, hence
// two.
TEST_F(Streifen, SeriesLengthZeroAbandonsThePrint)
{
    AktWettbewerb.Serienlaenge = 0;
    Schuesse(3);
    SchussStreifenDrucken();
    SerieStreifenDrucken();
    EXPECT_FALSE(tmp.exists(QStringLiteral("rux_d.dat")));
    EXPECT_EQ(Diagnose().Zeilen.filter(QStringLiteral("Serienlaenge 0")).size(), 2);
}

TEST_F(Streifen, WholeRecordOf25Shots)
{
    AktWettbewerb.GesamtSchussZahl = 25;
    LinienEinstellungen.ORIS = 1;
    Schuesse(25);
    // Quarters are exact in a float, so adding whole seconds keeps the hundredths at 25 in every
    // row.
    for (int i = 0; i < 25; ++i)
        AktDaten.RelativeZeit[i] = 12.25f + float(i);
    // The header must come first: SerieStreifenDrucken continues the file that this call begins.
    ASSERT_TRUE(StreifenKopfDrucken());
    SerieStreifenDrucken();
    QByteArray erwartet = Kopf() + L(Regel) + L(" - Luftgewehr") + L(" - Sch\x81ler") + L(Regel)
                          + L("Name : M\x81ller") + L(Doppel) + L("Match: ") + L(Spalten) + L(Regel);
    for (int n = 1; n <= 25; ++n) {
        erwartet += L(SchussZeile(n));
        // In the record the time line ends with "; ", which the single shot's time line does not
        // have.
        erwartet += L(QStringLiteral("     10:15:%1.%2; ").arg(n - 1, 2, 10, QLatin1Char('0')).arg(25).toLatin1());
        if (n % 10 == 0)
            erwartet += L(Regel) + L(QByteArray("Ergebnis der  ") + QByteArray::number(n / 10) + ". Serie :  104")
                        + L(Regel);
    }
    // Shots 21 to 25 do not fill a series, so they get no series line and only count in the total:
    // 25 times 10.4 is 260.
    erwartet += L(Regel) + L("Gesamt Ergebnis :  260") + L(Doppel) + L(" ");
    EXPECT_EQ(Druck(), erwartet);
}

TEST_F(Streifen, ThreeQuickShotsReachTheSerialPrinterAsThreeJobsInOrder)
{
    ruxtest::Pty pty(tmp.path(), 5);
    ASSERT_TRUE(pty.ok());
    // This replaces the fixture's platform.ini and with it the maker lines. The expected bytes are
    // therefore collected from the written files and not built with Kopf().
    tmp.write(QStringLiteral("platform.ini"), "[Seriell]\r\nCOM5=COM5\r\n[Streifendrucker]\r\nPort=COM5\r\n");
    QByteArray erwartet;
    for (int n = 1; n <= 3; ++n) {
        Schuesse(n);
        SchussStreifenDrucken();
        // A job is the character set followed by the print data. Both are picked up now, because
        // the next shot overwrites rux_d.dat.
        erwartet += tmp.read(QStringLiteral("rux_i.dat")) + Druck();
    }
    ASSERT_EQ(erwartet.left(183), StreifenZeichensatz());
    // Nothing is read until all three shots are printed, so jobs that got mixed or lost their
    // order would show here.
    const QByteArray gelesen = pty.read(int(erwartet.size()), 10000);
    EXPECT_EQ(gelesen, erwartet);
    EXPECT_TRUE(platform::StreifenAusgabe().Abwarten(5000));
}

TEST_F(Streifen, InstallationProgramGetsBothAbsolutePaths)
{
    // A program folder whose path holds a blank and a ";" must reach the program as two
    // arguments, never through a shell.
    const QString ordner = tmp.path() + QStringLiteral("/Programme; RUX");
    ASSERT_TRUE(QDir().mkpath(ordner));
    // From here on the print files are written to this folder, so Druck(), which reads from tmp,
    // does not apply.
    platform::SetProgramFolder(ordner);
    const QString programm = ordner + QStringLiteral("/druck.sh");
    {
        QFile f(programm);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // The script writes to args.tmp and renames it at the end. The test waits for args.txt to
        // exist, and this way it never finds it half written.
        f.write("#!/bin/sh\nprintf '%s\\n' \"$1\" \"$2\" > \"$(dirname \"$0\")/args.tmp\"\n"
                "mv \"$(dirname \"$0\")/args.tmp\" \"$(dirname \"$0\")/args.txt\"\n");
        f.close();
        f.setPermissions(f.permissions() | QFileDevice::ExeOwner);
    }
    QFile ini(ordner + QStringLiteral("/platform.ini"));
    ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
    ini.write("[Streifendrucker]\r\nProgramm=druck.sh\r\n");
    ini.close();

    Schuesse(1);
    SchussStreifenDrucken();
    QFile args(ordner + QStringLiteral("/args.txt"));
    QElapsedTimer t;
    t.start();
    // The program runs on its own after the print call returns, so its result is awaited, for ten
    // seconds at most.
    while (!args.exists() && t.elapsed() < 10000)
        QThread::msleep(10);
    ASSERT_TRUE(args.open(QIODevice::ReadOnly));
    // The character set is the first argument and the print data the second, the order in which
    // the serial printer receives them.
    EXPECT_EQ(QString::fromUtf8(args.readAll()),
              ordner + QStringLiteral("/rux_i.dat\n") + ordner + QStringLiteral("/rux_d.dat\n"));
}

TEST_F(Streifen, MissingPortProgramNamedByAPathOrNothingConfiguredSendsNothing)
{
    // In turn: nothing configured, an absolute path, a path leading out of the folder, a program
    // that does not exist, and a port without a device.
    const char* faelle[] = {"", "[Streifendrucker]\r\nProgramm=/bin/sh\r\n",
                            "[Streifendrucker]\r\nProgramm=../druck.sh\r\n",
                            "[Streifendrucker]\r\nProgramm=fehlt.sh\r\n",
                            "[Seriell]\r\nCOM6=COM6\r\n[Streifendrucker]\r\nPort=COM6\r\n"};
    for (const char* ini : faelle) {
        SCOPED_TRACE(ini);
        tmp.write(QStringLiteral("platform.ini"), ini);
        // Emptied for each case, so that the count of one below belongs to this case alone.
        Diagnose().Zuruecksetzen();
        Schuesse(1);
        SchussStreifenDrucken();
        ASSERT_TRUE(platform::StreifenAusgabe().Abwarten(5000));
        // No event loop runs in the test, so events still queued are delivered here before the
        // diagnosis lines are counted.
        QCoreApplication::processEvents();
        EXPECT_EQ(Diagnose().Zeilen.filter(QStringLiteral("Streifendrucker")).size(), 1);
        EXPECT_TRUE(tmp.exists(QStringLiteral("rux_d.dat")));
    }
}
