// The result data file: names, the exact lines of the writer, reading back field for field
// (a full record of 150 shots among them), the rules of the reader, the atomic local copy,
// the lock of a shared copy, and files that are damaged or not result files at all.
#include "network/ErgebnisDatei.h"
#include "network/ErgebnisAlarm.h"
#include "config/Ablauf.h"

#include "config/Definitionen.h"
#include "config/Einstellungen.h"
#include "config/Netzwerk.h"
#include "panel/Titelleiste.h"
#include "platform/CodePage.h"
#include "platform/Paths.h"
#include "platform/vb.h"
#include "config/SchussDaten.h"
#include "config/Diagnose.h"
#include "config/Hinweis.h"
#include "lang/Sprache.h"
#include "support/EigenesDateisystem.h"
#include "support/GoldenDatei.h"
#include "support/Hinweise.h"
#include "support/Warten.h"
#include "support/TempFolder.h"
#include "support/TestUhr.h"
#include "fuzz/Fuzz.h"

#include <QDate>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include <fcntl.h>
#include <csignal>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace rux;

namespace {

// The records, settings and program folder used here are process-wide globals, so a test's state
// lives outside the fixture object. The fixture points the program folder at a temporary folder,
// clears the globals before and after a test, and hands back the folder and decimal separator it
// found.
class ErgebnisDateiTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The old folder has to be remembered before the switch, because TearDown gives it back
        // from here. From the switch on, a plain name such as "herg 0.dat" resolves inside tmp.
        alterOrdner_ = platform::ProgramFolder();
        platform::SetProgramFolder(tmp.path());
        ErgebnisSpeicherZuruecksetzen();
        alterTrenner_ = vb::DecimalSeparator();
        // A comma is the telling choice here: a writer that followed the separator would put 20,5
        // where 20.5 belongs, and the reader, which takes a comma as the end of an item, would see
        // two items.
        vb::SetDecimalSeparator(QLatin1Char(','));  // the file's numbers never follow it
        // This clears LinienEinstellungen as well, so it has to come before the lane number, slot
        // and network path are set below.
        zuruecksetzen();
        LinienEinstellungen.LinienNummer = 3;
        LinienEinstellungen.SpeicherNummer = 0;
        // The folder is only named here, not created. A test that really writes a shared copy
        // makes it first with mkpath.
        LinienEinstellungen.NetzwerkPfad_Aktiv = tmp.file(QStringLiteral("erg"));
        Titelleiste().Schuetze.Caption = QStringLiteral("Linie 3");
        AktuellerSchuetze = QStringLiteral("Linie 3");
    }
    // Runs before the members are destroyed, so the program folder is switched back while the
    // temporary folder still exists. The records are cleared here too, since the next test in the
    // same process would otherwise see them.
    void TearDown() override
    {
        ErgebnisSpeicherZuruecksetzen();
        zuruecksetzen();
        vb::SetDecimalSeparator(alterTrenner_);
        platform::SetProgramFolder(alterOrdner_);
    }
    // Besides serving SetUp and TearDown, tests call this between a write and a read to stand for
    // a new run with empty records. It also drops the lane number and the network path, so a
    // network file name must be built before the call. The title bar, the code page and the files
    // are left as they are.
    static void zuruecksetzen()
    {
        // A fresh record has Index -1, which stands for no shots. Tests rely on that to tell
        // "nothing was read" from "one shot was read", which gives Index 0.
        for (SchussDaten* d : {&AktDaten, &ProbeDaten, &MatchDaten})
            *d = SchussDaten{};
        AktWettbewerb = {};
        AktScheibe = {};
        AktWaffe = {};
        AktKlasse = {};
        LinienEinstellungen = {};
        // An invalid QVariant is not the same as an empty text: the writer gives an empty line for
        // the first and a pair of quotes for the second.
        for (QVariant* v : {&NachName, &VorName, &Geburtsdatum, &Geschlecht, &Passnummer, &StartNummer, &MannschaftID})
            *v = QVariant();
        AktuellerSchuetze.clear();
        StartDatenOK = 0;
        WettkampfBeendet = 0;
        WettkampfLaeuft = 0;
        ProgrammGesperrt = 0;
        // A stub left in place by a test that ended early would swallow the writes of the tests
        // after it.
        ErgebnisSpeichernErsatz = nullptr;
    }

    // The lines of a written file, without the heading and the empty piece after the last
    // line end.
    static QStringList zeilen(const QByteArray& daten)
    {
        // Splitting "a\r\nb\r\n" gives "a", "b" and an empty last piece; that last piece proves
        // the file ends with a line end. The heading remains as element 0, and callers skip it
        // with mid(1) or match it on its own. Decoding uses the code page set at the time of the
        // call.
        QStringList z = platform::FromAnsi(daten).split(QStringLiteral("\r\n"));
        EXPECT_EQ(z.last(), QString());
        z.removeLast();
        return z;
    }
    // Stands for n unset items in a row, since an unset item is written as an empty line.
    static QStringList leer(int n) { return QStringList(n, QString()); }

    // A lane in the middle of a match: two sighting shots (one tagged for the first target
    // of a two-target programme), one match shot, every kind of value item.
    static void belegen()
    {
        // The assignments cover the fields the tests look at but do not clear the records first.
        // Shots beyond the Index set here keep whatever an earlier step put there; they stay out
        // of the file because the writer stops at Index.
        AktuellerSchuetze = QStringLiteral("Max Muster");
        NachName = QStringLiteral("Muster");
        VorName = QStringLiteral("Max");
        Geburtsdatum = QDate(1990, 5, 17);
        Geschlecht = QStringLiteral("m");
        Passnummer = QStringLiteral("0815");
        // An integer is written bare as 42, while the pass number above is a text and keeps its
        // quotes and its leading zero. MannschaftID stays unset, which gives the empty line after
        // 42 in the expected file.
        StartNummer = 42;

        SchussDaten& p = ProbeDaten;
        p.StartDatum = QStringLiteral("01.02.2024");
        p.StartUhrzeit = QStringLiteral("10:00:00");
        p.StartTimer = 36000;
        p.Anzahl = 2;
        p.Summe = 20.5f;
        // Index is the zero-based place of the last shot, Anzahl the count, so two shots mean
        // Index 1 and Anzahl 2. The two are separate fields and have to be kept in step by whoever
        // fills a record.
        p.Index = 1;
        p.XEingabe = 12.5f;
        p.YEingabe = -3;
        p.MarkSchuss = 1;
        // Fills slot i and derives the shot number i + 1 from it. Index, Anzahl and Summe are not
        // touched, so the caller must set them to match.
        const auto schuss = [](SchussDaten& d, int i, float wert, const char* lage, const char* kennung, float x,
                               float y, float r, float phi, const char* uhr, float rel) {
            d.SchussNr[i] = static_cast<float>(i + 1);
            d.Ringwert[i] = wert;
            d.Lage[i] = QString::fromUtf8(lage);
            d.Kennung[i] = QString::fromUtf8(kennung);
            d.X_Pos[i] = x;
            d.Y_Pos[i] = y;
            d.R_Pos[i] = r;
            d.Phi_Pos[i] = phi;
            d.Uhrzeit[i] = QString::fromLatin1(uhr);
            d.RelativeZeit[i] = rel;
        };
        // The polar values belong to the position: for x 12.5 and y -3 the radius is the root of
        // 165.25, about 12.85, and the angle is 360 - 13.496 = 346.504. The tag "^" ends up behind
        // the direction in one item, as "R ; ^".
        schuss(p, 0, 10.9f, "R", "^", 12.5f, -3, 12.85f, 346.504f, "10:00:05", 5);
        schuss(p, 1, 9.6f, "g", "", 300, 0, 300, 0, "10:00:09", 9.25f);
        p.SerienNr[0] = 1;
        // The first series sums both shots, 10.9 + 9.6 = 20.5.
        p.SerienSumme[0] = 20.5f;

        SchussDaten& m = MatchDaten;
        m.Index = 0;
        m.StartDatum = QStringLiteral("01.02.2024");
        m.StartUhrzeit = QStringLiteral("10:05:00");
        m.StartTimer = 36300;
        m.Anzahl = 1;
        m.Summe = 10;
        // Eight digits before the point are one more than the number form writes out, so this
        // value shows up in the file as 9.999E+07 and must still read back exactly.
        m.XEingabe = 99990000;
        m.YEingabe = 99990000;
        m.StreukreisRadius = 1.5f;
        // The ring value is 0 although Summe above says 10. The expected file holds both as they
        // stand, so the writer derives neither from the other.
        schuss(m, 0, 0, "+", "", 0.05f, -0.5f, 0.5f, 270, "10:05:01", 301);
        m.SerienNr[0] = 1;

        ScheibenDef& s = AktScheibe;
        s.Bezeichnung = QStringLiteral("Luftgewehr 10m");
        s.ScheibenArt = 0;
        s.KennNummer = QStringLiteral("#FF0000");
        s.AussenRadius = 2275;
        s.SpiegelRadius = 1525;
        s.ZehnerRadius = 25;
        // These are set to a real 0 so that they are written as "0". Left unset they would be
        // empty lines, as in the file of a lane without shots.
        for (QVariant* v : {&s.ZehnerRingStyle, &s.InnenZehnerRadius, &s.InnenZehnerRingStyle, &s.InnenKreuzRadius,
                            &s.InnenKreuzWinkel, &s.VorhalteSpiegelRadius, &s.VorhalteAbstand})
            *v = 0;
        s.Ringbreite = 250;
        s.RingMin = 1;
        s.RingMax = 9;
        s.RingAnzahl = 10;
        s.RingNummerWinkel = 45;
        s.KartonBreite = 17000;
        s.KartonHoehe = 17000;
        s.Probe = -1;
        s.BandVorschub = 2.5;
        // The two picture names share one item of the file, joined as "a.bmp ; b.bmp".
        s.HinterGrundBildDatei = QStringLiteral("a.bmp");
        s.HinterGrundBildDatei2 = QStringLiteral("b.bmp");
        // ZoomZentrumY is left unset between its neighbours, so one empty line stands in the
        // middle of the target block and the reader has to keep its place across it.
        s.ZoomZentrumX = 0;
        s.ZoomLevels = 0;
        s.OffsetX = -100;
        s.OffsetY = 50;
        s.DateiName = QStringLiteral("0_HS_LG.DEF");

        AktWaffe.Bezeichnung = QStringLiteral("Luftgewehr");
        AktWaffe.KennNummer = 1;
        AktWaffe.AnzeigeRadius = 225;
        AktWaffe.Durchmesser = 450;
        AktWaffe.Kaliber = QStringLiteral("4,5 mm");
        AktWaffe.MikrofonEinstellung = QStringLiteral("KK50m");

        AktKlasse.Bezeichnung = QStringLiteral("Herren");
        AktKlasse.KennNummer = 2;
        AktKlasse.AlterMax = 45;
        AktKlasse.AlterMin = 21;
        AktKlasse.KlassenNummer = 3;
        AktKlasse.RegelNummer = QStringLiteral("not stored");

        WettbewerbDef& w = AktWettbewerb;
        // The inner quotes cannot stand in a quoted item of the file; they are written as
        // apostrophes.
        w.Bezeichnung = QStringLiteral("LG 60 \"Schuss\"");
        w.KennNummer = 7;
        w.RegelNummer = QStringLiteral("1.10");
        w.DisziplinID = 12;
        w.WertungsRadius = 225;
        w.MaximalerDurchmesser = 0;
        w.MinimalerDurchmesser = 0;
        w.SchussZahl = 60;
        w.ProbeSchuesse = -1;
        w.SchiessZeit = 75;
        w.ProbeZeit = 15;
        w.Wertung = 1;
        // The position is a text that begins with a number. On reading, the total of match shots
        // is SchussZahl times that number, here 60 * 1 = 60.
        w.SchiessPosition = QStringLiteral("1");
        w.Serienlaenge = 10;
        w.DateiWaffe = QStringLiteral("0_HW_LG.DEF");
        w.DateiScheibe = QStringLiteral("0_HS_LG.DEF");
        // Each of these four counts is followed in the file by four more items, which stay empty
        // here.
        w.ZeitenAnzahl = 0;
        w.SchussAnzahl = 0;
        w.PositionsAnzahl = 0;
        w.SerienAnzahl = 0;

        StartDatenOK = 1;
        WettkampfBeendet = 0;
        WettkampfLaeuft = 1;
        // This flag is written as #TRUE# for -1 and #FALSE# for 0, unlike the three flags above
        // it, which are written as numbers. It is also the last item of the file, so tests check
        // it to prove that the reader came through to the end without losing its place.
        ProgrammGesperrt = -1;
    }

    // The lane's own result file with this content, read into freshly reset records.
    void eigeneDateiLesen(const QByteArray& inhalt)
    {
        // The content goes in before the records are cleared, and the result is left in the
        // globals for the caller to check. The clearing matters because the reader leaves fields
        // alone that it does not reach, so old values could pass for read ones.
        tmp.write(QStringLiteral("herg 0.dat"), inhalt);
        zuruecksetzen();
        ErgebnisLesen(ErgebnisDateiName(0));
    }

    ruxtest::TempFolder tmp;

private:
    QString alterOrdner_;
    QChar alterTrenner_;
};


// ---- names and number forms ----------------------------------------------------------------

TEST_F(ErgebnisDateiTest, NamesOfTheLocalAndTheNetworkCopy)
{
    // A number that is not negative carries a blank in the place of its sign, a negative one its
    // minus. That is why slot 3 gives "herg 3.dat" but slot -1 gives "herg-1.dat" without a blank.
    EXPECT_EQ(ErgebnisDateiName(3), tmp.file(QStringLiteral("herg 3.dat")));
    EXPECT_EQ(ErgebnisDateiName(0), tmp.file(QStringLiteral("herg 0.dat")));
    EXPECT_EQ(ErgebnisDateiName(-1), tmp.file(QStringLiteral("herg-1.dat")));
    EXPECT_EQ(ErgebnisDateiName(12), tmp.file(QStringLiteral("herg 12.dat")));
    EXPECT_EQ(NetzErgebnisDateiName(7, 0), tmp.file(QStringLiteral("erg/h7e0.dat")));
    // A network path that already ends in a slash must not get a second one. The network name also
    // leaves out the blank for the sign.
    LinienEinstellungen.NetzwerkPfad_Aktiv = tmp.file(QStringLiteral("erg/"));
    EXPECT_EQ(NetzErgebnisDateiName(12, 9), tmp.file(QStringLiteral("erg/h12e9.dat")));
    EXPECT_EQ(VorzeichenStelle(3), QStringLiteral(" 3"));
    EXPECT_EQ(VorzeichenStelle(-4), QStringLiteral("-4"));
}

TEST_F(ErgebnisDateiTest, NumberItems)
{
    // The table fixes the form of a Single: at most seven significant digits, a point whatever the
    // separator, and an exponent from 10000000 up, while 9999999 is still written out. 1.2345678
    // is rounded to 1.234568 and 16777216 to 1.677722E+07. At the small end 0.0001 stays plain and
    // a millionth becomes 1E-06.
    const struct {
        float wert;
        const char* text;
    } faelle[] = {
        {0, "0"},           {-1, "-1"},           {150, "150"},          {9999999, "9999999"},
        {10000000, "1E+07"}, {99990000, "9.999E+07"}, {-99990, "-99990"}, {10.9f, "10.9"},
        {0.5f, "0.5"},      {-0.05f, "-0.05"},    {123.45f, "123.45"},   {346.504f, "346.504"},
        {1234567.f, "1234567"}, {1.5e9f, "1.5E+09"}, {-9999999, "-9999999"},
        {0.0001f, "0.0001"},   {1e-6f, "1E-06"},     {1.2345678f, "1.234568"}, {0.1f, "0.1"},
        {16777216.f, "1.677722E+07"}, {-12345.67f, "-12345.67"},
    };
    for (const auto& f : faelle)
        EXPECT_EQ(ErgebnisZahl(f.wert), QString::fromLatin1(f.text)) << f.text;
}

// ---- the writer -----------------------------------------------------------------------------

TEST_F(ErgebnisDateiTest, LaneWithoutShots)
{
    // Whole, heading and all, at a fixed time.
    ruxtest::Uhr().Stellen(QDateTime(ruxtest::GoldenDatum(), QTime(9, 30, 15)));
    // The heading holds the time of writing, so the comparison with the stored file needs a
    // stopped clock. The clock is released before the comparison so that a failure there does not
    // leave it stopped.
    const QByteArray daten = ErgebnisDaten();
    ruxtest::Uhr().Zuruecksetzen();
    ruxtest::MitGoldenVergleichen(daten, QStringLiteral("ErgebnisDatei-OhneSchuesse.dat"));

    // A second file is made with the clock running again; its heading can therefore be checked by
    // pattern alone, and the rest is compared from the second line on.
    const QStringList z = zeilen(ErgebnisDaten());
    // The bracket holds lane 3 and slot 0, each with the blank for its sign, followed by the title
    // bar's caption, a date part left open and the time.
    static const QRegularExpression kopf(QStringLiteral("^\"\\( 3/ 0\\) Linie 3, [^\"]+, \\d\\d:\\d\\d:\\d\\d\"$"));
    EXPECT_TRUE(kopf.match(z[0]).hasMatch()) << z[0].toStdString();

    QStringList erwartet;
    // The shooter's text is followed by the seven personal items, from surname to team, none of
    // which is set.
    erwartet << QStringLiteral("\"Schuetze :\"") << QStringLiteral("\"Linie 3\"") << leer(7);
    erwartet << QStringLiteral("\"Probe :\"") << QStringLiteral("\"\"") << QStringLiteral("\"\"");
    // The fourth number is Index. With -1 there, no shot lines follow and the series pair comes
    // next.
    erwartet << QStringList{"0", "0", "0", "-1", "0", "0", "0", "0", "0", "0", "0"};
    erwartet << QStringList{"0", "0"};  // one series pair as the record holds it
    // The match block starts with its Index, unlike the sighting block, where Index comes after
    // the sum. With -1 the block ends right there, without dates, numbers or a series pair.
    erwartet << QStringLiteral("\"Match :\"") << QStringLiteral("-1");
    // The one pair of quotes among the empty lines is the item made of the two picture names: it
    // is put together as a text and so is quoted even when both names are unset.
    erwartet << QStringLiteral("\"Scheibe :\"") << leer(22) << QStringLiteral("\"\"") << leer(6);
    erwartet << QStringLiteral("\"Waffe :\"") << leer(6);
    erwartet << QStringLiteral("\"Klasse :\"") << leer(5);
    // The 36 items are 16 single ones and four groups of five, a count with its four followers.
    erwartet << QStringLiteral("\"Wettbewerb :\"") << leer(36);
    erwartet << QStringLiteral("\"Linie :\"") << QStringList{"0", "0", "0", "#FALSE#"};
    EXPECT_EQ(z.mid(1), erwartet);
}

TEST_F(ErgebnisDateiTest, EveryItemOfALaneInTheMiddleOfAMatch)
{
    belegen();
    ruxtest::Uhr().Stellen(QDateTime(ruxtest::GoldenDatum(), QTime(10, 5, 2)));
    const QByteArray daten = ErgebnisDaten();
    ruxtest::Uhr().Zuruecksetzen();
    ruxtest::MitGoldenVergleichen(daten, QStringLiteral("ErgebnisDatei-Match.dat"));

    const QStringList z = zeilen(daten);
    QStringList erwartet;
    // A date is written between number signs with the year first, so its form does not depend on
    // the station's settings.
    erwartet << "\"Schuetze :\"" << "\"Max Muster\"" << "\"Muster\"" << "\"Max\"" << "#1990-05-17#" << "\"m\""
             << "\"0815\"" << "42" << "";
    erwartet << "\"Probe :\"" << "\"01.02.2024\"" << "\"10:00:00\"" << "36000" << "2" << "20.5" << "1" << "0"
             << "12.5" << "-3" << "1" << "0" << "0" << "0";
    // A shot takes nine lines: number, ring value, direction with tag, x, y, radius, angle, time
    // of day and relative time. The reader goes by this order, since the lines carry no names.
    erwartet << "1" << "10.9" << "\"R ; ^\"" << "12.5" << "-3" << "12.85" << "346.504" << "\"10:00:05\"" << "5";
    // Without a tag the item is the direction alone, with no " ; " behind it.
    erwartet << "2" << "9.6" << "\"g\"" << "300" << "0" << "300" << "0" << "\"10:00:09\"" << "9.25";
    erwartet << "1" << "20.5";
    // Index 0 stands first here and is not repeated after the sum of 10, where the sighting block
    // has it. The 0 that follows the sum is already the next field.
    erwartet << "\"Match :\"" << "0" << "\"01.02.2024\"" << "\"10:05:00\"" << "36300" << "1" << "10" << "0"
             << "9.999E+07" << "9.999E+07" << "0" << "0" << "0" << "1.5";
    erwartet << "1" << "0" << "\"+\"" << "0.05" << "-0.5" << "0.5" << "270" << "\"10:05:01\"" << "301";
    erwartet << "1" << "0";
    erwartet << "\"Scheibe :\"" << "\"Luftgewehr 10m\"" << "0" << "\"#FF0000\"" << "2275" << "1525" << "25" << "0"
             << "0" << "0" << "0" << "0" << "0" << "0" << "250" << "1" << "9" << "10" << "45" << "17000" << "17000"
             << "-1" << "2.5" << "\"a.bmp ; b.bmp\"" << "0" << "" << "0" << "-100" << "50" << "\"0_HS_LG.DEF\"";
    erwartet << "\"Waffe :\"" << "\"Luftgewehr\"" << "1" << "225" << "450" << "\"4,5 mm\"" << "\"KK50m\"";
    erwartet << "\"Klasse :\"" << "\"Herren\"" << "2" << "45" << "21" << "3";
    erwartet << "\"Wettbewerb :\"" << "\"LG 60 'Schuss'\"" << "7" << "\"1.10\"" << "12" << "225" << "0" << "0"
             << "60" << "-1" << "75" << "15" << "1" << "\"1\"" << "10" << "\"0_HW_LG.DEF\"" << "\"0_HS_LG.DEF\"";
    erwartet << "0" << leer(4) << "0" << leer(4) << "0" << leer(4) << "0" << leer(4);
    erwartet << "\"Linie :\"" << "1" << "0" << "1" << "#TRUE#";
    EXPECT_EQ(z.mid(1), erwartet);
    // The writer takes the target file over into DateiScheibe1, as the format demands.
    EXPECT_EQ(AktWettbewerb.DateiScheibe1.toString(), QStringLiteral("0_HS_LG.DEF"));
}

TEST_F(ErgebnisDateiTest, TextsInTheStationCodePage)
{
    AktuellerSchuetze = QStringLiteral("Jörg Müßig");
    // Slot 0 reaches the file only with an Index of at least 0; at the reset value of -1 the two
    // marks below would not be written.
    ProbeDaten.Index = 0;
    ProbeDaten.Lage[0] = QStringLiteral("¬");
    ProbeDaten.Kennung[0] = QStringLiteral("Æ");
    const QByteArray daten = ErgebnisDaten();
    EXPECT_TRUE(daten.contains(QByteArray("\"J\xF6rg M\xFC\xDFig\"\r\n")));
    EXPECT_TRUE(daten.contains(QByteArray("\"\xAC ; \xC6\"\r\n")));
}

// ---- reading ---------------------------------------------------------------------------------

TEST_F(ErgebnisDateiTest, ReadsBackWhatItWrote)
{
    belegen();
    const QString datei = ErgebnisDateiName(0);
    ErgebnisSpeichern(datei);
    // Copies are needed because the reader writes into the same globals. Of these, the fields
    // compared below are the ones whose expected value is not spelled out.
    const SchussDaten probe = ProbeDaten;
    const SchussDaten match = MatchDaten;

    zuruecksetzen();
    for (SchussDaten* d : {&ProbeDaten, &MatchDaten}) {
        // With junk in the slots, a reader that skipped an empty tag would be noticed: the second
        // shot has no tag, so its slot must change from "y" to empty.
        d->Lage.fill(QStringLiteral("x"));
        d->Kennung.fill(QStringLiteral("y"));
    }
    AktScheibe.HinterGrundBildDatei2 = QStringLiteral("bleibt.bmp");
    WettkampfLaeuft = 0;
    ErgebnisLesen(datei);

    EXPECT_EQ(AktuellerSchuetze, QStringLiteral("Max Muster"));
    EXPECT_EQ(Geburtsdatum, QVariant(QDate(1990, 5, 17)));
    EXPECT_EQ(StartNummer.toInt(), 42);
    EXPECT_EQ(Passnummer, QVariant(QStringLiteral("0815")));
    EXPECT_FALSE(MannschaftID.isValid());

    EXPECT_EQ(ProbeDaten.Index, 1.0f);
    EXPECT_EQ(ProbeDaten.MarkSchuss, 2.0f);  // Index + 1, not the value read
    EXPECT_EQ(ProbeDaten.Lage[0], QStringLiteral("R"));
    EXPECT_EQ(ProbeDaten.Kennung[0], QStringLiteral("^"));
    EXPECT_EQ(ProbeDaten.Lage[1], QStringLiteral("g"));
    EXPECT_EQ(ProbeDaten.Kennung[1], QString());
    EXPECT_EQ(ProbeDaten.Phi_Pos[0], probe.Phi_Pos[0]);
    EXPECT_EQ(ProbeDaten.SerienSumme[0], 20.5f);
    EXPECT_EQ(MatchDaten.Index, 0.0f);
    EXPECT_EQ(MatchDaten.MarkSchuss, 1.0f);
    EXPECT_EQ(MatchDaten.XEingabe, 99990000.0f);
    EXPECT_EQ(MatchDaten.X_Pos[0], 0.05f);
    EXPECT_EQ(MatchDaten.Lage[0], QStringLiteral("+"));
    EXPECT_EQ(MatchDaten.Kennung[0], QString());
    EXPECT_EQ(MatchDaten.StartUhrzeit, match.StartUhrzeit);

    // The two picture names come back as one text in the first field, and the second field keeps
    // what it held before the reading. Writing and reading are not mirror images at this item.
    EXPECT_EQ(AktScheibe.HinterGrundBildDatei.toString(), QStringLiteral("a.bmp ; b.bmp"));
    EXPECT_EQ(AktScheibe.HinterGrundBildDatei2.toString(), QStringLiteral("bleibt.bmp"));
    // The empty line comes back as an unset value, not as 0 or an empty text.
    EXPECT_FALSE(AktScheibe.ZoomZentrumY.isValid());
    EXPECT_EQ(AktScheibe.BandVorschub.toDouble(), 2.5);
    EXPECT_EQ(AktScheibe.KennNummer.toString(), QStringLiteral("#FF0000"));
    EXPECT_EQ(DefGanz(AktScheibe.Probe), -1);
    EXPECT_EQ(AktWaffe.Kaliber.toString(), QStringLiteral("4,5 mm"));
    EXPECT_EQ(AktKlasse.AlterMax.toInt(), 45);
    EXPECT_FALSE(AktKlasse.RegelNummer.isValid());  // not stored
    EXPECT_EQ(AktWettbewerb.Bezeichnung.toString(), QStringLiteral("LG 60 'Schuss'"));
    EXPECT_EQ(AktWettbewerb.RegelNummer.toString(), QStringLiteral("1.10"));
    // The field was cleared before the reading, so its value can only have been set by the reader.
    EXPECT_EQ(AktWettbewerb.DateiScheibe1.toString(), QStringLiteral("0_HS_LG.DEF"));
    EXPECT_EQ(AktWettbewerb.GesamtSchussZahl.toInt(), 60);

    EXPECT_EQ(StartDatenOK, 1);
    EXPECT_EQ(WettkampfBeendet, 0);
    EXPECT_EQ(WettkampfLaeuft, 0);  // read and dropped
    EXPECT_EQ(ProgrammGesperrt, -1);
}

TEST_F(ErgebnisDateiTest, FullRecordsOf150ShotsFieldForField)
{
    // The offset makes the two records differ in ring values, directions and y, so a reader that
    // mixed up sighting and match shots would fail. The loops fill a record up to its last shot
    // slot.
    const auto fuellen = [](SchussDaten& d, int versatz) {
        for (int i = 0; i < SchussDaten::MaxSchuesse; ++i) {
            // For example shot index 149 with offset 0 gives (149 % 11 * 10 + 149 % 10) / 10 = 69
            // / 10 = 6.9. The division is done in double and rounded once to Single.
            d.SchussNr[i] = static_cast<float>(i + 1);
            // Values as the lane stores them: the Single nearest to a short decimal.
            d.Ringwert[i] = static_cast<float>(((i + versatz) % 11 * 10 + i % 10) / 10.0);
            // The last mark is given as its two UTF-8 bytes, as fromUtf8 expects. Thirteen marks
            // against five tags below let many pairings of the two occur within 150 shots.
            static const char* lagen[] = {"R", "f", "g", "h", "i", "j", "k", "l", "m", "-", "+", ",", "\xC2\xAC"};
            d.Lage[i] = QString::fromUtf8(lagen[(i + versatz) % 13]);
            static const char* kennungen[] = {"", "^", "_", "\xC3\x85", "\xC3\x86"};
            d.Kennung[i] = QString::fromUtf8(kennungen[i % 5]);
            d.X_Pos[i] = static_cast<float>(i * 37 - 2000) + 0.25f;
            d.Y_Pos[i] = -static_cast<float>(i * 13) - 0.75f + static_cast<float>(versatz);
            d.R_Pos[i] = static_cast<float>(i * 1234 / 100.0);
            // The largest product, 149 * 2397 = 357153, stays below 360000, so the angles run up
            // to 357.153 without starting over.
            d.Phi_Pos[i] = static_cast<float>(i * 2397 % 360000 / 1000.0);
            d.Uhrzeit[i] = QStringLiteral("10:%1:%2").arg(i / 60, 2, 10, QLatin1Char('0')).arg(i % 60, 2, 10, QLatin1Char('0'));
            // Every seventh shot gets -1, so negative times are covered among the positive ones.
            d.RelativeZeit[i] = (i % 7 == 0) ? -1.0f : static_cast<float>(i) * 1.5f;
        }
        d.Index = 149;
        d.Anzahl = 150;
        d.Summe = 1234.5f;
        d.Reserve1 = 7;
        d.XEingabe = -99990;
        d.YEingabe = -99999;
        // Index 14 is the fifteenth series, ten shots each for a full record, and the file then
        // carries fifteen pairs of number and sum.
        d.SerienIndex = 14;
        d.MarkSerie = 3;
        d.StreukreisRadius = 812.25f;
        d.StartTimer = 3600.5f;
        d.StartDatum = QStringLiteral("29.02.2024");
        d.StartUhrzeit = QStringLiteral("01:00:00");
        for (int s = 0; s <= 14; ++s) {
            d.SerienNr[s] = static_cast<float>(s + 1);
            d.SerienSumme[s] = 100.0f + static_cast<float>(s) + 0.5f;
        }
    };
    fuellen(ProbeDaten, 0);
    fuellen(MatchDaten, 5);
    const SchussDaten probe = ProbeDaten;
    const SchussDaten match = MatchDaten;
    const QString datei = ErgebnisDateiName(0);
    ErgebnisSpeichern(datei);

    for (SchussDaten* d : {&ProbeDaten, &MatchDaten}) {
        *d = SchussDaten{};
        // The fillers are values the test data does not contain, so a slot the reader passed over
        // would show in the comparison. The one behind the last shot has to keep its -5.
        d->Ringwert.fill(-5);
        d->Lage.fill(QStringLiteral("?"));
        d->Kennung.fill(QStringLiteral("?"));
    }
    ErgebnisLesen(datei);

    for (const auto& [gelesen, original] : {std::pair{&ProbeDaten, &probe}, std::pair{&MatchDaten, &match}}) {
        const SchussDaten& g = *gelesen;
        const SchussDaten& o = *original;
        EXPECT_EQ(g.Index, 149.0f);
        EXPECT_EQ(g.Anzahl, o.Anzahl);
        EXPECT_EQ(g.Summe, o.Summe);
        EXPECT_EQ(g.Reserve1, o.Reserve1);
        EXPECT_EQ(g.XEingabe, o.XEingabe);
        EXPECT_EQ(g.YEingabe, o.YEingabe);
        // The mark is set to Index + 1 by the reader, whatever the file holds: 149 + 1 = 150.
        EXPECT_EQ(g.MarkSchuss, 150.0f);
        EXPECT_EQ(g.SerienIndex, o.SerienIndex);
        EXPECT_EQ(g.MarkSerie, o.MarkSerie);
        EXPECT_EQ(g.StreukreisRadius, o.StreukreisRadius);
        EXPECT_EQ(g.StartTimer, o.StartTimer);
        EXPECT_EQ(g.StartDatum, o.StartDatum);
        EXPECT_EQ(g.StartUhrzeit, o.StartUhrzeit);
        for (int i = 0; i < SchussDaten::MaxSchuesse; ++i) {
            SCOPED_TRACE(i);
            EXPECT_EQ(g.SchussNr[i], o.SchussNr[i]);
            EXPECT_EQ(g.Ringwert[i], o.Ringwert[i]);
            EXPECT_EQ(g.Lage[i], o.Lage[i]);
            EXPECT_EQ(g.Kennung[i], o.Kennung[i]);
            EXPECT_EQ(g.X_Pos[i], o.X_Pos[i]);
            EXPECT_EQ(g.Y_Pos[i], o.Y_Pos[i]);
            EXPECT_EQ(g.R_Pos[i], o.R_Pos[i]);
            EXPECT_EQ(g.Phi_Pos[i], o.Phi_Pos[i]);
            EXPECT_EQ(g.Uhrzeit[i], o.Uhrzeit[i]);
            EXPECT_EQ(g.RelativeZeit[i], o.RelativeZeit[i]);
        }
        EXPECT_EQ(g.Ringwert[150], -5.0f);  // the mean slot is not stored
        for (int s = 0; s <= 14; ++s) {
            EXPECT_EQ(g.SerienNr[s], o.SerienNr[s]);
            EXPECT_EQ(g.SerienSumme[s], o.SerienSumme[s]);
        }
    }
}

// The text of a shot is kept from one file to the next and made anew only when the shot
// changed: after any one change, the next file reads back to the changed records.
struct Aenderung {
    // Becomes part of the test's name, so it may hold only letters, digits and underscores.
    const char* name;
    // Works on the global records between two writes of the same file; it takes nothing and
    // returns nothing.
    std::function<void()> aendern;
};

class ErgebnisNachAenderung : public ErgebnisDateiTest, public ::testing::WithParamInterface<Aenderung> {};

TEST_P(ErgebnisNachAenderung, NextFileHoldsTheChange)
{
    // The code page is process-wide. It is put back right after the reading and before the
    // comparisons, because a failing ASSERT leaves the function at once and would otherwise skip
    // that step.
    const QString alteSeite = platform::CodePage();
    platform::SetCodePage(QStringLiteral("windows-1252"));
    for (SchussDaten* d : {&ProbeDaten, &MatchDaten}) {
        for (int i = 0; i < 20; ++i) {
            d->SchussNr[i] = static_cast<float>(i + 1);
            d->Ringwert[i] = static_cast<float>(i % 10) + 0.5f;
            d->Lage[i] = i % 2 ? QStringLiteral("f") : QStringLiteral("\u00AC");
            d->Kennung[i] = i % 3 ? QString() : QStringLiteral("\u00C6");
            d->X_Pos[i] = static_cast<float>(i * 10) + 0.25f;
            d->Y_Pos[i] = -static_cast<float>(i * 7);
            d->R_Pos[i] = static_cast<float>(i * 12);
            d->Phi_Pos[i] = static_cast<float>(i * 18);
            // The euro sign is a byte in either code page, a different one in each.
            d->Uhrzeit[i] = QStringLiteral("10:00:%1 \u20AC").arg(i, 2, 10, QLatin1Char('0'));
            d->RelativeZeit[i] = static_cast<float>(i) * 1.5f;
        }
        d->Index = 19;
        d->Anzahl = 20;
    }
    const QString datei = ErgebnisDateiName(0);
    // The first write is what gives the shots their kept text. Without it the second write would
    // have nothing old to reuse and the test could not fail for the reason it is there.
    ErgebnisSpeichern(datei);
    GetParam().aendern();
    ErgebnisSpeichern(datei);
    // Copied after the change, since the second file has to match the changed records and not the
    // first state.
    const SchussDaten probe = ProbeDaten;
    const SchussDaten match = MatchDaten;
    for (SchussDaten* d : {&ProbeDaten, &MatchDaten})
        *d = SchussDaten{};
    // Has to run before the old code page comes back: after the code page case the file is in
    // windows-1251, and decoding it in another page would give other characters.
    ErgebnisLesen(datei);
    platform::SetCodePage(alteSeite);

    for (const auto& [gelesen, original] : {std::pair{&ProbeDaten, &probe}, std::pair{&MatchDaten, &match}}) {
        ASSERT_EQ(gelesen->Index, original->Index);
        // The upper end comes from the changed record, so the added shot is compared as well and a
        // removed one is not.
        for (int i = 0; i <= original->LetzterIndex(); ++i) {
            SCOPED_TRACE(i);
            EXPECT_EQ(gelesen->SchussNr[i], original->SchussNr[i]);
            EXPECT_EQ(gelesen->Ringwert[i], original->Ringwert[i]);
            EXPECT_EQ(gelesen->Lage[i], original->Lage[i]);
            EXPECT_EQ(gelesen->Kennung[i], original->Kennung[i]);
            EXPECT_EQ(gelesen->X_Pos[i], original->X_Pos[i]);
            EXPECT_EQ(gelesen->Y_Pos[i], original->Y_Pos[i]);
            EXPECT_EQ(gelesen->R_Pos[i], original->R_Pos[i]);
            EXPECT_EQ(gelesen->Phi_Pos[i], original->Phi_Pos[i]);
            EXPECT_EQ(gelesen->Uhrzeit[i], original->Uhrzeit[i]);
            EXPECT_EQ(gelesen->RelativeZeit[i], original->RelativeZeit[i]);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Ergebnis, ErgebnisNachAenderung,
    ::testing::Values(
        Aenderung{"NewShot",
                  [] {
                      MatchDaten.Index = 20;
                      MatchDaten.SchussNr[20] = 21;
                      MatchDaten.Ringwert[20] = 10.9f;
                      MatchDaten.Lage[20] = QStringLiteral("R");
                  }},
        Aenderung{"RingValue", [] { MatchDaten.Ringwert[5] = 3.25f; }},
        Aenderung{"ShotNumber", [] { ProbeDaten.SchussNr[0] = 99; }},
        Aenderung{"Direction", [] { MatchDaten.Lage[7] = QStringLiteral("-"); }},
        Aenderung{"Tag", [] { ProbeDaten.Kennung[4] = QStringLiteral("_"); }},
        Aenderung{"Position", [] { MatchDaten.X_Pos[19] = -0.0f; MatchDaten.Y_Pos[2] += 0.5f; }},
        Aenderung{"Polar", [] { ProbeDaten.R_Pos[3] = 1e8f; MatchDaten.Phi_Pos[3] = 359.5f; }},
        Aenderung{"Times", [] { MatchDaten.Uhrzeit[1] = QStringLiteral("11:11:11"); ProbeDaten.RelativeZeit[9] = -1; }},
        Aenderung{"ShotRemoved", [] { MatchDaten.Index = 18; }},
        // Every group's text takes the new code page's bytes.
        Aenderung{"CodePage", [] { platform::SetCodePage(QStringLiteral("windows-1251")); }}),
    [](const ::testing::TestParamInfo<Aenderung>& i) { return std::string(i.param.name); });

// A whole match of hits with corrections and removed shots: after every step the file is
// byte for byte the one written with every shot's text made anew (a change of code page
// and back drops all kept text), so the kept text of unchanged shots can never drift from
// the shots. The heading line holds the time of writing and is left out.
TEST_F(ErgebnisDateiTest, AfterEveryHitTheFileIsTheOneMadeAnew)
{
    const QString alteSeite = platform::CodePage();
    platform::SetCodePage(QStringLiteral("windows-1252"));
    // Cuts at the first line end and skips its two bytes, so the comparison starts with the first
    // line after the heading.
    const auto ohneKopf = [](const QByteArray& b) { return b.mid(b.indexOf("\r\n") + 2); };
    // The file made under windows-1251 is thrown away; making it is what replaces the text kept
    // for windows-1252. After switching back, the last call has to build the text of the shots
    // once more.
    const auto neuGemacht = [] {
        platform::SetCodePage(QStringLiteral("windows-1251"));
        ErgebnisDaten();
        platform::SetCodePage(QStringLiteral("windows-1252"));
        return ErgebnisDaten();
    };
    // The fixed seed gives the same course of the match in each run, so the closing counts can be
    // checked and a failing step can be repeated.
    QRandomGenerator zufall(150);
    int korrekturen = 0, entfernt = 0;
    for (int schritt = 0; schritt < 300; ++schritt) {
        SCOPED_TRACE(schritt);
        // Steps 3, 22, 41 and so on, 16 of the 300, go to the sighting record; the others fill the
        // match.
        SchussDaten& d = schritt % 19 == 3 ? ProbeDaten : MatchDaten;
        const int art = zufall.bounded(10);
        // At least two shots are needed, because the draw below picks from 0 to Index - 1 and so
        // leaves out the last shot. With fewer shots this step falls through and adds a hit
        // instead.
        if (art == 0 && d.Index >= 1.0f) {
            // A correction: an earlier shot takes another value and direction.
            const int i = zufall.bounded(static_cast<int>(d.Index));
            d.Ringwert[i] = static_cast<float>(zufall.bounded(109)) / 10.0f;
            d.Lage[i] = QStringLiteral("-");
            ++korrekturen;
        } else if (art == 1 && d.Index >= 0.0f) {
            // The last shot removed; its slot keeps its old values until a hit takes it.
            d.Index -= 1.0f;
            // Anzahl follows Index by hand. The sum stays as it was, which is enough here, since
            // both files are made from the same record.
            d.Anzahl = d.Index + 1.0f;
            ++entfernt;
        } else if (d.Index < 149.0f) {
            // The new shot takes the slot after the last one, which may still hold a removed
            // shot's values, so all ten fields of the slot are set. With a full record the step
            // adds nothing.
            const int i = static_cast<int>(d.Index) + 1;
            d.Index = static_cast<float>(i);
            d.Anzahl = static_cast<float>(i + 1);
            d.SchussNr[i] = static_cast<float>(i + 1);
            d.Ringwert[i] = static_cast<float>(zufall.bounded(109)) / 10.0f;
            d.Lage[i] = i % 4 ? QStringLiteral("f") : QStringLiteral("\u00AC");
            d.Kennung[i] = i % 5 ? QString() : QStringLiteral("\u00C6");
            d.X_Pos[i] = static_cast<float>(zufall.bounded(2000) - 1000) / 4.0f;
            d.Y_Pos[i] = static_cast<float>(zufall.bounded(2000) - 1000) / 8.0f;
            d.R_Pos[i] = std::hypot(d.X_Pos[i], d.Y_Pos[i]);
            d.Phi_Pos[i] = static_cast<float>(zufall.bounded(3600)) / 10.0f;
            d.Uhrzeit[i] = QStringLiteral("10:%1:00").arg(i % 60, 2, 10, QLatin1Char('0'));
            d.RelativeZeit[i] = static_cast<float>(i) * 1.5f;
            d.Summe += d.Ringwert[i];
        }
        // This file has to be made first: making the other one drops the kept text this one is
        // meant to be built from.
        const QByteArray behalten = ErgebnisDaten();
        ASSERT_EQ(ohneKopf(behalten), ohneKopf(neuGemacht()));
    }
    platform::SetCodePage(alteSeite);
    // Guards against a course of draws in which corrections and removals hardly occur and the loop
    // would prove little.
    EXPECT_GT(korrekturen, 5);
    EXPECT_GT(entfernt, 5);
    EXPECT_EQ(MatchDaten.Index, 149.0f);
}

TEST_F(ErgebnisDateiTest, ShotsPerPositionGiveTheMatchShots)
{
    // The factor is read from the start of the text, so "2 Stellungen" counts as 2 and 20 * 2 =
    // 40. A half goes to the even number: "2.5" becomes 2 and gives 40, "3.5" becomes 4 and gives
    // 80. Text without a number, 0 and negative values count as one position, giving 20.
    const struct {
        QVariant position;
        int gesamt;
    } faelle[] = {
        {QStringLiteral("3"), 60}, {0, 20}, {QStringLiteral("abc"), 20}, {QStringLiteral("2.5"), 40},
        {QStringLiteral("3.5"), 80}, {-2, 20}, {QStringLiteral("2 Stellungen"), 40},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.position.toString().toStdString());
        AktWettbewerb.SchussZahl = 20;
        AktWettbewerb.SchiessPosition = f.position;
        // This neighbouring field must come through the reading unchanged; the 9 matches none of
        // the factors, so a reader that stored its factor here would be noticed.
        AktWettbewerb.StellungsAnzahl = 9;
        ErgebnisSpeichern(ErgebnisDateiName(0));
        // Cleared between writing and reading so that the total can only come from the reader.
        AktWettbewerb.GesamtSchussZahl = 0;
        ErgebnisLesen(ErgebnisDateiName(0));
        EXPECT_EQ(DefGanz(AktWettbewerb.GesamtSchussZahl), f.gesamt);
        EXPECT_EQ(DefGanz(AktWettbewerb.StellungsAnzahl), 9);
    }
}

TEST_F(ErgebnisDateiTest, MissingOrEmptyFileChangesNothing)
{
    belegen();
    const SchussDaten probe = ProbeDaten;
    // Reading a slot without a file must not create one, as an open for reading and writing would.
    ErgebnisLesen(ErgebnisDateiName(4));
    EXPECT_FALSE(QFile::exists(ErgebnisDateiName(4)));
    // A file of zero bytes is treated as no file: the reader takes nothing from it and removes it.
    tmp.write(QStringLiteral("herg 5.dat"), QByteArray());
    ErgebnisLesen(ErgebnisDateiName(5));
    EXPECT_FALSE(QFile::exists(ErgebnisDateiName(5)));
    EXPECT_EQ(ProbeDaten.Index, probe.Index);
    EXPECT_EQ(AktuellerSchuetze, QStringLiteral("Max Muster"));
    EXPECT_EQ(StartDatenOK, 1);
}

TEST_F(ErgebnisDateiTest, TextWithADoubleQuoteStillReadsBack)
{
    belegen();
    // Two dangers in one name: a quote would end the item early, and a comma outside quotes would
    // split it. The quotes come back as apostrophes, the comma unchanged.
    AktuellerSchuetze = QStringLiteral("Max \"Mac\" M, jun.");
    ErgebnisSpeichern(ErgebnisDateiName(0));
    zuruecksetzen();
    ErgebnisLesen(ErgebnisDateiName(0));
    EXPECT_EQ(AktuellerSchuetze, QStringLiteral("Max 'Mac' M, jun."));
    // The next item, one in the middle and the very last one are checked, because a name split in
    // two would shift the items behind it by one.
    EXPECT_EQ(NachName, QVariant(QStringLiteral("Muster")));
    EXPECT_EQ(MatchDaten.Index, 0.0f);
    EXPECT_EQ(ProgrammGesperrt, -1);
}

TEST_F(ErgebnisDateiTest, ReaderTakesItemsSeparatedByCommasAndBlanks)
{
    belegen();
    QByteArray daten = ErgebnisDaten();
    // Another writer put the two sighting dates on one line, with blanks around them.
    daten.replace("\"01.02.2024\"\r\n\"10:00:00\"\r\n36000", "  \"01.02.2024\" , \"10:00:00\"\r\n 36000 ");
    // Goes through the same path as a file from another writer. The timer behind the shared line
    // and the last item of the file show that the reader kept its place.
    eigeneDateiLesen(daten);
    EXPECT_EQ(ProbeDaten.StartUhrzeit, QStringLiteral("10:00:00"));
    EXPECT_EQ(ProbeDaten.StartTimer, 36000.0f);
    EXPECT_EQ(ProgrammGesperrt, -1);
}

// ---- the two ways of writing -----------------------------------------------------------------

TEST_F(ErgebnisDateiTest, LocalCopyIsReplacedWholeAndNeverTruncatedInPlace)
{
    belegen();
    const QString datei = ErgebnisDateiName(0);
    // What a run killed in the middle of a write left beside the file is looked at with the
    // first write of this run: a half file is put aside, never deleted unread.
    tmp.write(QStringLiteral("herg 0.dat.Zz9Yy8.neu"), "halb");
    ErgebnisSpeichern(datei);
    // The listing comes back sorted by name, so the file stands before the copy put aside, whose
    // name is longer.
    EXPECT_EQ(QDir(tmp.path()).entryList(QDir::Files),
              (QStringList{QStringLiteral("herg 0.dat"), QStringLiteral("herg 0.dat.unvollstaendig-1")}));
    EXPECT_EQ(tmp.read(QStringLiteral("herg 0.dat.unvollstaendig-1")), "halb");
    // Taken away so that the later listings can demand the result file and nothing else.
    ASSERT_TRUE(QFile::remove(tmp.file(QStringLiteral("herg 0.dat.unvollstaendig-1"))));
    const QByteArray alt = tmp.read(QStringLiteral("herg 0.dat"));

    // A reader that holds the old file keeps reading all of it while the new one is written.
    QFile leser(datei);
    // The handle stays open across the next write. It keeps the old file's inode in use, so the
    // new file cannot be given the same number and the comparison of inodes below is reliable.
    ASSERT_TRUE(leser.open(QIODevice::ReadOnly));
    struct stat vorher {};
    ASSERT_EQ(::stat(QFile::encodeName(datei).constData(), &vorher), 0);
    // Drops the sighting shots, so that the new content surely differs from the old.
    ProbeDaten.Index = -1;
    ErgebnisSpeichern(datei);
    EXPECT_EQ(leser.readAll(), alt);
    struct stat nachher {};
    ASSERT_EQ(::stat(QFile::encodeName(datei).constData(), &nachher), 0);
    // Another inode shows that a new file took the name, while writing into the old file would
    // have kept the number.
    EXPECT_NE(vorher.st_ino, nachher.st_ino);
    EXPECT_NE(tmp.read(QStringLiteral("herg 0.dat")), alt);
    // Nothing but the file is left behind.
    EXPECT_EQ(QDir(tmp.path()).entryList(QDir::Files), QStringList{QStringLiteral("herg 0.dat")});

    // Written in two halves, as a hit does: in place when waited for, and nothing left
    // beside it once the writer is done.
    const QByteArray zweite = tmp.read(QStringLiteral("herg 0.dat"));
    ProbeDaten.Index = 0;
    // The order is prepare, begin, wait, finish: the content counts from the begin, the file may
    // be looked at after the wait, and the folder after the finish, when the writer's own files
    // are gone.
    ErgebnisSpeichernVorbereiten();
    ErgebnisSpeichernBeginnen(datei);
    ErgebnisSpeichernAbwarten();
    EXPECT_EQ(tmp.read(QStringLiteral("herg 0.dat")), ErgebnisDaten());
    EXPECT_NE(tmp.read(QStringLiteral("herg 0.dat")), zweite);
    ErgebnisSpeichernFertig();
    EXPECT_EQ(QDir(tmp.path()).entryList(QDir::Files), QStringList{QStringLiteral("herg 0.dat")});
}

// Holds a whole-file lock of the kind another process would hold (an open-file-description
// lock conflicts with the lane's record locks even inside this process).
class FremdeSperre {
public:
    // Takes the lock without waiting; ok() tells whether it was granted, and a test has to check
    // it before relying on the lock. Opened for reading and writing so that both a read lock and a
    // write lock are possible.
    FremdeSperre(const QString& datei, short art)
    {
        fd_ = ::open(QFile::encodeName(datei).constData(), O_RDWR | O_CREAT, 0666);
        // Start and length of 0 together with SEEK_SET cover the whole file to its end, however
        // long it grows. The zeroed process id is a must: an open-file-description lock is refused
        // with any other value.
        struct flock l {};
        l.l_type = art;
        l.l_whence = SEEK_SET;
        ok_ = fd_ >= 0 && ::fcntl(fd_, F_OFD_SETLK, &l) == 0;
    }
    // Closing the descriptor gives the lock up, so a block around the object sets how long the
    // peer holds the file.
    ~FremdeSperre()
    {
        if (fd_ >= 0)
            ::close(fd_);
    }
    bool ok() const { return ok_; }

private:
    int fd_ = -1;
    bool ok_ = false;
};

TEST_F(ErgebnisDateiTest, SharedCopyKeepsItsContentWhileAPeerHoldsIt)
{
    // The writer does not make missing folders, and the fixture only names this one.
    QDir().mkpath(tmp.file(QStringLiteral("erg")));
    const QString datei = NetzErgebnisDateiName(3, 0);
    belegen();
    ErgebnisSpeichern(datei);
    const QByteArray alt = tmp.read(QStringLiteral("erg/h3e0.dat"));
    ASSERT_FALSE(alt.isEmpty());

    ProbeDaten.Index = -1;
    {
        // Even a peer that merely reads keeps the writer out. The write below returns without
        // having changed the file, and the lock ends with this block.
        FremdeSperre peer(datei, F_RDLCK);
        ASSERT_TRUE(peer.ok());
        ErgebnisSpeichern(datei);
        EXPECT_EQ(tmp.read(QStringLiteral("erg/h3e0.dat")), alt);  // not dropped, not half-written
    }
    ErgebnisSpeichern(datei);
    EXPECT_NE(tmp.read(QStringLiteral("erg/h3e0.dat")), alt);
    // The heading is left out of the comparison, as the two files were made at different moments.
    EXPECT_EQ(zeilen(tmp.read(QStringLiteral("erg/h3e0.dat"))).mid(1), zeilen(ErgebnisDaten()).mid(1));

    // The same file written in place a second time: shorter content leaves no tail.
    belegen();
    // The long file has to be there first. The shared copy is written in place, so without a cut
    // at the new end the last lines of the longer content would remain behind the shorter one.
    ErgebnisSpeichern(datei);
    ProbeDaten.Index = -1;
    ErgebnisSpeichern(datei);
    EXPECT_EQ(zeilen(tmp.read(QStringLiteral("erg/h3e0.dat"))).mid(1), zeilen(ErgebnisDaten()).mid(1));
}

TEST_F(ErgebnisDateiTest, ReadingWaitsForNoWriter)
{
    belegen();
    const QString datei = ErgebnisDateiName(0);
    ErgebnisSpeichern(datei);
    zuruecksetzen();
    {
        // While a writer holds the file the reader gives up at once instead of waiting, and the
        // records keep their reset state, Index -1. After the block the same call reads the two
        // sighting shots.
        FremdeSperre schreiber(datei, F_WRLCK);
        ASSERT_TRUE(schreiber.ok());
        ErgebnisLesen(datei);
        EXPECT_EQ(ProbeDaten.Index, -1.0f);
    }
    ErgebnisLesen(datei);
    EXPECT_EQ(ProbeDaten.Index, 1.0f);
}

// ---- a write begun beside other work ---------------------------------------------------------

// What may come while a begun write is still under way, and the shooter the file then holds.
struct NaechsterSchritt {
    const char* name;
    // Runs between the begin and the wait, with the path of the file being written.
    std::function<void(const QString& datei)> schritt;
    const char* schuetzeInDatei;
    // Lets the test framework print the case by its name; the struct holds a function and has no
    // readable form of its own.
    friend void PrintTo(const NaechsterSchritt& s, std::ostream* os) { *os << s.name; }
};

class NachBegonnenemSchreiben : public ErgebnisDateiTest, public ::testing::WithParamInterface<NaechsterSchritt> {};

// A begun write holds the state of its beginning, and whatever touches the result files
// next waits until it is in place: a read finds it whole, a later write of the same file
// is never overtaken by it, and once the writer is done nothing but the file is left
// behind. Several rounds, as the worker's pace varies.
TEST_P(NachBegonnenemSchreiben, TheBegunFileIsInPlaceFirst)
{
    belegen();
    const QString datei = ErgebnisDateiName(0);
    // Three names mark three states: "alt" is in the file beforehand, "beim Beginn" is what the
    // begun write must hold, and "danach" is set right after the begin. The name found in the file
    // then tells which write came last and which state it took.
    AktuellerSchuetze = QStringLiteral("alt");
    ErgebnisSpeichern(datei);
    for (int runde = 0; runde < 20; ++runde) {
        SCOPED_TRACE(runde);
        AktuellerSchuetze = QStringLiteral("beim Beginn");
        ErgebnisSpeichernBeginnen(datei);
        AktuellerSchuetze = QStringLiteral("danach");
        GetParam().schritt(datei);
        // Needed for the steps that begin another write; after steps that have already waited
        // there is nothing left to wait for.
        ErgebnisSpeichernAbwarten();
        // Cleared so that the name compared next comes from the file and not from the assignment
        // above.
        AktuellerSchuetze.clear();
        ErgebnisLesen(datei);
        EXPECT_EQ(AktuellerSchuetze, QString::fromUtf8(GetParam().schuetzeInDatei));
        ErgebnisSpeichernFertig();
        EXPECT_EQ(QDir(tmp.path()).entryList(QDir::Files), QStringList{QStringLiteral("herg 0.dat")});
    }
}

// Steps that wait or read leave the begun content in the file; steps that write the same file
// again must end up after it, so these expect "danach".
INSTANTIATE_TEST_SUITE_P(
    ErgebnisDatei, NachBegonnenemSchreiben,
    ::testing::Values(
        NaechsterSchritt{"Abwarten", [](const QString&) { ErgebnisSpeichernAbwarten(); }, "beim Beginn"},
        NaechsterSchritt{"Lesen",
                         [](const QString& datei) {
                             // Read inside the step, without a wait before it: the reading itself
                             // has to wait for the begun write.
                             ErgebnisLesen(datei);
                             EXPECT_EQ(AktuellerSchuetze, QStringLiteral("beim Beginn"));
                         },
                         "beim Beginn"},
        NaechsterSchritt{"Speichern", [](const QString& datei) { ErgebnisSpeichern(datei); }, "danach"},
        NaechsterSchritt{"NochmalBeginnen", [](const QString& datei) { ErgebnisSpeichernBeginnen(datei); }, "danach"},
        NaechsterSchritt{"EigenSchreiben",
                         [](const QString& datei) { DateiEigenSchreiben(datei, ErgebnisDaten()); }, "danach"},
        // The lane ends at once (past every destructor): the begun file is in place first.
        NaechsterSchritt{"ProzessBeenden",
                         [](const QString& datei) {
                             bool geendet = false;
                             // The replaced ending lets the call return, so the test process lives
                             // on. The body runs at the moment the process would be gone, and what
                             // is on disk then is what the next start would find.
                             SetzeProzessEnde([&] {
                                 // Read past the lane's own wait, as the next start would.
                                 geendet = true;
                                 // ErgebnisLesen would wait for the writer by itself and hide a
                                 // missing wait in the ending, so the file is opened directly.
                                 QFile f(datei);
                                 ASSERT_TRUE(f.open(QIODevice::ReadOnly));
                                 EXPECT_TRUE(f.readAll().contains("beim Beginn"));
                             });
                             ProzessBeenden();
                             // The replacement refers to a local variable and must be taken out
                             // before this step returns.
                             SetzeProzessEnde(nullptr);
                             EXPECT_TRUE(geendet);
                         },
                         "beim Beginn"}),
    [](const ::testing::TestParamInfo<NaechsterSchritt>& i) { return std::string(i.param.name); });

TEST_F(ErgebnisDateiTest, MissingFolderIsASilentFailure)
{
    belegen();
    ErgebnisSpeichern(tmp.file(QStringLiteral("fehlt/herg 0.dat")));
    // The second call names the placement itself, so both ways of writing are tried against a
    // folder that does not exist. Neither may create it.
    ErgebnisSpeichern(tmp.file(QStringLiteral("fehlt/h3e0.dat")), ErgebnisAblage::Geteilt);
    EXPECT_FALSE(QFile::exists(tmp.file(QStringLiteral("fehlt"))));
}

// ---- damaged and foreign files ---------------------------------------------------------------

TEST_F(ErgebnisDateiTest, CountsBeyondTheRecordEndTheReadingBeforeTheyAreTaken)
{
    belegen();
    QByteArray daten = ErgebnisDaten();
    // The sighting Index line: after StartTimer, Anzahl and Summe.
    daten.replace("36000\r\n2\r\n20.5\r\n1\r\n", "36000\r\n2\r\n20.5\r\n500\r\n");
    // The sighting Index becomes 500, beyond the last slot 149. The replaced text begins with
    // 36000, which the match block does not have, so only the sighting count changes. The reader
    // must stop before it uses the number as a loop end or slot.
    eigeneDateiLesen(daten);
    EXPECT_EQ(ProbeDaten.Index, -1.0f);
    EXPECT_EQ(ProbeDaten.StartTimer, 36000.0f);  // read before the count
    EXPECT_EQ(AktuellerSchuetze, QStringLiteral("Max Muster"));
    EXPECT_FALSE(AktScheibe.Bezeichnung.isValid());  // never reached
}

TEST_F(ErgebnisDateiTest, TruncatedFilesKeepWhatWasRead)
{
    belegen();
    const QByteArray ganz = ErgebnisDaten();
    // The step of 37 bytes lets the cuts fall at many different places, within numbers, texts and
    // line ends. What matters is that the counts stay within the record, since later code uses
    // them as slots.
    for (qsizetype n = 1; n < ganz.size(); n += 37) {
        eigeneDateiLesen(ganz.left(n));
        EXPECT_LE(ProbeDaten.Index, 149.0f);
        EXPECT_LE(MatchDaten.Index, 149.0f);
        EXPECT_LE(ProbeDaten.SerienIndex, 150.0f);
    }
    // The whole file reads to its end.
    eigeneDateiLesen(ganz);
    // The last item of the file arrived, so the limits above do not stop a whole file.
    EXPECT_EQ(ProgrammGesperrt, -1);
}

TEST_F(ErgebnisDateiTest, RandomAndBinaryBytesAreReadWithoutHarm)
{
    QRandomGenerator zufall(4711);
    QList<QByteArray> inhalte;
    for (int k = 0; k < 30; ++k) {
        // The upper bound is excluded, so the sizes run from 1 to 3999 bytes.
        QByteArray b(static_cast<qsizetype>(zufall.bounded(1, 4000)), '\0');
        for (char& c : b)
            c = static_cast<char>(zufall.bounded(256));
        inhalte << b;
    }
    // Built content for special paths: zero bytes, quotes that open and close without end, empty
    // items in masses, and well-formed lines that do not follow the order of a result file.
    inhalte << QByteArray(5000, '\0') << QByteArray(100000, '"') << QByteArray(200000, '\n')
            << QByteArray("\"x\"\r\n\"y\"\r\n").repeated(2000);
    for (const QByteArray& b : inhalte) {
        // Written directly and without clearing the records in between, so each file also meets
        // whatever the ones before it left there.
        tmp.write(QStringLiteral("herg 0.dat"), b);
        ErgebnisLesen(ErgebnisDateiName(0));
        EXPECT_LE(ProbeDaten.Index, 149.0f);
        EXPECT_LE(MatchDaten.Index, 149.0f);
        EXPECT_LE(ProbeDaten.SerienIndex, 150.0f);
        EXPECT_LE(MatchDaten.SerienIndex, 150.0f);
    }
    // A file far beyond any result file is not read.
    QByteArray gross = ErgebnisDaten();
    // The front part is a proper result file and the rest are blanks, so its content would be
    // readable; the size alone keeps it out.
    gross += QByteArray(10 * 1024 * 1024, ' ');
    tmp.write(QStringLiteral("herg 0.dat"), gross);
    AktuellerSchuetze = QStringLiteral("bleibt");
    ErgebnisLesen(ErgebnisDateiName(0));
    EXPECT_EQ(AktuellerSchuetze, QStringLiteral("bleibt"));
}

TEST_F(ErgebnisDateiTest, WriteCanBeStubbed)
{
    QStringList aufrufe;
    // The stub is a plain function without captures, so it reaches the local list through this
    // static pointer.
    static QStringList* ziel = nullptr;
    ziel = &aufrufe;
    ErgebnisSpeichernErsatz = [](const QString& d, ErgebnisAblage a) {
        ziel->append(d + (a == ErgebnisAblage::Eigen ? QStringLiteral(" eigen") : QStringLiteral(" geteilt")));
    };
    // No placement is passed here: a file in the program folder counts as the lane's own, one
    // under the network path as shared.
    ErgebnisSpeichern(ErgebnisDateiName(2));
    ErgebnisSpeichern(NetzErgebnisDateiName(3, 2));
    // A begun write reaches the stub where the file would be in place: when it is waited for.
    ErgebnisSpeichernBeginnen(ErgebnisDateiName(3));
    // The third call has not arrived yet, which shows that beginning a write does not reach the
    // stub by itself.
    EXPECT_EQ(aufrufe.size(), 2);
    ErgebnisSpeichernAbwarten();
    // Taken out before the checks, as the stub writes into a list that ends with this test.
    ErgebnisSpeichernErsatz = nullptr;
    EXPECT_EQ(aufrufe, QStringList({ErgebnisDateiName(2) + QStringLiteral(" eigen"),
                                    NetzErgebnisDateiName(3, 2) + QStringLiteral(" geteilt"),
                                    ErgebnisDateiName(3) + QStringLiteral(" eigen")}));
    EXPECT_FALSE(QFile::exists(ErgebnisDateiName(2)));
    EXPECT_FALSE(QFile::exists(ErgebnisDateiName(3)));
}

// ---- values at the edges, shot marks in every code page ------------------------------------

TEST_F(ErgebnisDateiTest, DoublesNextToTheLargestReadBackAsNumbers)
{
    // Rounded to 15 digits the largest double would become 1.79769313486232E+308, which is beyond
    // the range and would not read back as a number. Such values are therefore written with 17
    // digits, while 1.79769313486231E+308 and 0.1 stay short.
    const struct {
        double wert;
        const char* text;
    } faelle[] = {
        {-1.7976931348623157e308, "-1.7976931348623157E+308"},
        {1.7976931348623157e308, "1.7976931348623157E+308"},
        {1.79769313486231e308, "1.79769313486231E+308"},  // 15 digits still fit
        {0.1, "0.1"},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.text);
        // The surname serves as a carrier, because it is a QVariant and takes a double as well as
        // a text.
        NachName = f.wert;
        const QString datei = ErgebnisDateiName(0);
        ErgebnisSpeichern(datei);
        EXPECT_TRUE(tmp.read(QFileInfo(datei).fileName()).contains(QByteArray("\r\n") + f.text + "\r\n"));
        NachName = QVariant();
        ErgebnisLesen(datei);
        EXPECT_EQ(NachName.typeId(), QMetaType::Double);
        EXPECT_EQ(NachName.toDouble(), f.wert);
    }
}

// The parameter is the code page's name.
class ErgebnisMarken : public ErgebnisDateiTest, public ::testing::WithParamInterface<std::string> {
protected:
    // The base comes first and the code page last, and TearDown goes the other way round, so the
    // base fixture starts and ends in the code page found.
    void SetUp() override
    {
        ErgebnisDateiTest::SetUp();
        alteCodeSeite_ = platform::CodePage();
        platform::SetCodePage(codeSeite());
    }
    static QString codeSeite() { return QString::fromStdString(GetParam()); }
    void TearDown() override
    {
        platform::SetCodePage(alteCodeSeite_);
        ErgebnisDateiTest::TearDown();
    }
    QString alteCodeSeite_;
};

// The target tags of a two-target programme and the marker mark survive a write and a read
// in every code page a station can have; where the code page has no character for a mark,
// the file holds its windows-1252 byte.
TEST_P(ErgebnisMarken, ShotMarksSurviveTheFile)
{
    // If the platform had not taken the name, the test would run in the old code page and prove
    // nothing about this one.
    ASSERT_EQ(platform::CodePage(), codeSeite());
    const struct {
        const char* lage;
        // The three shots cover a direction mark with a tag, a plain letter with a tag, and the
        // mark without a tag.
        const char* kennung;
    } schuesse[] = {{"\u00AC", "\u00C5"}, {"R", "\u00C6"}, {"\u00AC", ""}};
    ProbeDaten.Index = 2;
    for (int i = 0; i < 3; ++i) {
        ProbeDaten.Lage[i] = QString::fromUtf8(schuesse[i].lage);
        ProbeDaten.Kennung[i] = QString::fromUtf8(schuesse[i].kennung);
    }
    const QString datei = ErgebnisDateiName(0);
    ErgebnisSpeichern(datei);
    const QByteArray daten = tmp.read(QFileInfo(datei).fileName());
    // A mark the code page has is written as the code page has it, any other as its
    // windows-1252 byte.
    auto bytes = [](const QString& text) {
        if (platform::FromAnsi(platform::ToAnsi(text)) == text)
            return platform::ToAnsi(text);
        return platform::ToCodePage(text, QStringLiteral("windows-1252"));
    };
    for (int i = 0; i < 3; ++i) {
        QByteArray item = "\"" + bytes(ProbeDaten.Lage[i]);
        if (!ProbeDaten.Kennung[i].isEmpty())
            item += " ; " + bytes(ProbeDaten.Kennung[i]);
        item += "\"\r\n";
        EXPECT_TRUE(daten.contains(item)) << i;
    }
    // In this code page the bytes are also checked as literals, which does not depend on the
    // helper above.
    if (codeSeite() == QLatin1String("windows-1252")) {
        EXPECT_TRUE(daten.contains("\"\xAC ; \xC5\"\r\n"));
    }

    for (SchussDaten* d : {&ProbeDaten, &MatchDaten})
        *d = SchussDaten{};
    ErgebnisLesen(datei);
    ASSERT_EQ(ProbeDaten.Index, 2.0f);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(ProbeDaten.Lage[i], QString::fromUtf8(schuesse[i].lage)) << i;
        EXPECT_EQ(ProbeDaten.Kennung[i], QString::fromUtf8(schuesse[i].kennung)) << i;
    }
}

// Called when the tests are registered, before a fixture exists, so it must not count on anything
// SetUp prepares. The names are turned into std::string because that is the parameter type.
std::vector<std::string> codeSeiten()
{
    std::vector<std::string> namen;
    for (const QString& c : ruxfuzz::CodeSeitenListe())
        namen.push_back(c.toStdString());
    return namen;
}

INSTANTIATE_TEST_SUITE_P(JedeCodeSeite, ErgebnisMarken, ::testing::ValuesIn(codeSeiten()),
                         [](const ::testing::TestParamInfo<std::string>& info) {
                             std::string name = info.param;
                             // A test name may not hold a hyphen, so windows-1252 becomes
                             // windows_1252.
                             std::replace(name.begin(), name.end(), '-', '_');
                             return name;
                         });

} // namespace

// ---- what a killed run or a power cut left, and stores that fail ---------------------------

namespace {

// One more sighting shot after the two of belegen.
void nochEinSchuss()
{
    // Appends behind the last shot, whatever the count. After belegen the slot is 2: shot number
    // 3, x = -402, time 10:00:22, Index 2 and Anzahl 3. On a cleared record it is slot 0 with time
    // 10:00:20. The time takes one digit from the slot, so it is a proper time up to slot 9.
    SchussDaten& p = ProbeDaten;
    const int i = p.SchussAnzahl();
    p.SchussNr[i] = static_cast<float>(i + 1);
    p.Ringwert[i] = 8.5f;
    p.Lage[i] = QStringLiteral("l");
    p.X_Pos[i] = -400.0f - static_cast<float>(i);
    p.Y_Pos[i] = 120;
    p.R_Pos[i] = 417;
    p.Phi_Pos[i] = 163;
    p.Uhrzeit[i] = QStringLiteral("10:00:2%1").arg(i);
    p.RelativeZeit[i] = 20.0f + static_cast<float>(i);
    p.Index = static_cast<float>(i);
    p.Anzahl = static_cast<float>(i + 1);
}

// Looks for the text within the lines, so a test can ask for the part that matters and leave out
// the rest of the line.
bool imLog(const QString& teil)
{
    return std::any_of(Diagnose().Zeilen.begin(), Diagnose().Zeilen.end(),
                       [&](const QString& z) { return z.contains(teil); });
}

} // namespace

// What lies beside the lane's own file at its start, and what the start makes of it: the
// leftover's bytes are made from the state belegen sets (2 sighting shots, 1 match shot),
// the file's from that state too, before the change.
struct Rest {
    const char* name;
    bool mitDatei;                            // the file itself is there
    // Changes the global records on its way to the bytes, so the caller has to fill them anew
    // afterwards.
    std::function<QByteArray()> restBytes;   // the leftover, made from the belegen state
    int probeNachStart;                      // sighting shots the started lane holds
    QStringList dateienNachStart;            // besides "herg 0.dat"
    // An empty text means that nothing is looked for in the log.
    const char* logTeil;
    friend void PrintTo(const Rest& r, std::ostream* os) { *os << r.name; }
};

class ErgebnisReste : public ErgebnisDateiTest, public ::testing::WithParamInterface<Rest> {};

TEST_P(ErgebnisReste, AtTheStartALeftoverIsTakenRemovedOrPutAside)
{
    const Rest& r = GetParam();
    belegen();
    const QByteArray rest = r.restBytes();
    // The second filling takes back what restBytes changed: counts, the shooter and the altered
    // position. A third shot's slot keeps its values but lies beyond Index and is not written.
    belegen();
    if (r.mitDatei)
        ErgebnisSpeichern(ErgebnisDateiName(0));
    // Put there only after the file was written, since the first write of a run looks at leftovers
    // and would deal with this one too early.
    tmp.write(QStringLiteral("herg 0.dat.Ab12Cd.neu"), rest);
    // A new run: the records empty, the lane reads its file as at its start.
    ErgebnisSpeicherZuruecksetzen();
    zuruecksetzen();
    ErgebnisLesen(ErgebnisDateiName(0));
    EXPECT_EQ(ProbeDaten.SchussAnzahl(), r.mitDatei ? 2 : 0) << "a plain read leaves the leftovers alone";
    // This is the step that decides about the leftover. The reading after it shows which version
    // ended up under the file's own name.
    ErgebnisResteAufnehmen(ErgebnisDateiName(0));
    zuruecksetzen();
    ErgebnisLesen(ErgebnisDateiName(0));
    EXPECT_EQ(ProbeDaten.SchussAnzahl(), r.probeNachStart);
    EXPECT_EQ(MatchDaten.SchussAnzahl(), 1);
    EXPECT_EQ(AktuellerSchuetze, QStringLiteral("Max Muster"));
    QStringList erwartet{QStringLiteral("herg 0.dat")};
    erwartet += r.dateienNachStart;
    EXPECT_EQ(QDir(tmp.path()).entryList(QDir::Files), erwartet);
    for (const QString& beiseite : r.dateienNachStart)
        EXPECT_EQ(tmp.read(beiseite), rest) << "put aside as it was";
    if (*r.logTeil) {
        EXPECT_TRUE(imLog(QString::fromUtf8(r.logTeil))) << Diagnose().Zeilen.join('\n').toStdString();
    }
    // Looked at once: the next write leaves the file alone beside what was put aside.
    nochEinSchuss();
    ErgebnisSpeichern(ErgebnisDateiName(0));
    EXPECT_EQ(QDir(tmp.path()).entryList(QDir::Files), erwartet);
}

// A leftover takes the file's place when it is whole and continues it, with the same shooter, the
// same earlier shots and one more, or when there is no file. One whose shots the file already
// holds is removed. A half one is put aside as unvollstaendig; one with another shooter or a
// differing earlier shot as abweichend, even though it holds more shots.
INSTANTIATE_TEST_SUITE_P(
    ErgebnisDatei, ErgebnisReste,
    ::testing::Values(
        Rest{"NeueFassungMitEinemSchussMehr", true,
             [] {
                 nochEinSchuss();
                 return ErgebnisDaten();
             },
             3, {}, "uebernommen"},
        Rest{"NeueFassungOhneDatei", false,
             [] {
                 nochEinSchuss();
                 return ErgebnisDaten();
             },
             3, {}, "uebernommen"},
        Rest{"AlteFassung", true,
             [] {
                 // One shot instead of two: the file already has everything this version holds.
                 ProbeDaten.Index = 0;
                 ProbeDaten.Anzahl = 1;
                 return ErgebnisDaten();
             },
             2, {}, ""},
        Rest{"HalbGeschrieben", true,
             [] {
                 nochEinSchuss();
                 const QByteArray b = ErgebnisDaten();
                 // Half the bytes still begin like a good file, so completeness has to be judged
                 // by the end.
                 return b.left(b.size() / 2);
             },
             2, {QStringLiteral("herg 0.dat.unvollstaendig-1")}, "unvollstaendig-1"},
        Rest{"AndererSchuetze", true,
             [] {
                 nochEinSchuss();
                 AktuellerSchuetze = QStringLiteral("Erika Beispiel");
                 return ErgebnisDaten();
             },
             2, {QStringLiteral("herg 0.dat.abweichend-1")}, "abweichend-1"},
        Rest{"AndererSchussDavor", true,
             [] {
                 // The second shot differs, then a third is added: a higher count alone must not
                 // be enough to take the file's place.
                 ProbeDaten.X_Pos[1] = 1234;
                 nochEinSchuss();
                 return ErgebnisDaten();
             },
             2, {QStringLiteral("herg 0.dat.abweichend-1")}, "abweichend-1"}),
    [](const ::testing::TestParamInfo<Rest>& i) { return std::string(i.param.name); });

// How the lane's program folder refuses a write.
struct Stoerung {
    const char* name;
    // The system's error number that the failing write should report; its text has to appear in
    // the diagnosis line.
    int fehler;
};

class ErgebnisSpeicherStoerung : public ErgebnisDateiTest, public ::testing::WithParamInterface<Stoerung> {
protected:
    void TearDown() override
    {
        // Ends the disturbance even if the test stopped in the middle. The size limit holds for
        // the whole process and would make later tests fail too.
        ein(false);
        ErgebnisDateiTest::TearDown();
    }
    // The program folder on a small file system of its own (not for the size limit).
    bool platteEinrichten()
    {
        // The size limit works on any file system, so the temporary folder of the base fixture
        // stays the program folder.
        if (std::string(GetParam().name) == "Dateigroesse")
            return true;
        // An empty answer means mounted. Otherwise the reason is kept and the test is skipped, as
        // not every machine lets a test mount a file system.
        const QString warum = platte_.Einhaengen(tmp.file(QStringLiteral("platte")), 256);
        if (!warum.isEmpty()) {
            grund_ = warum.toStdString();
            return false;
        }
        platform::SetProgramFolder(tmp.file(QStringLiteral("platte")));
        return true;
    }
    void ein(bool an)
    {
        // Repeated calls must do nothing. A skipped test reaches TearDown without having switched
        // anything on, and without this check the zeroed limit in vorher_ would be set for the
        // process.
        if (an == an_)
            return;
        an_ = an;
        const std::string art = GetParam().name;
        if (art == "Dateigroesse") {
            if (an) {
                ::getrlimit(RLIMIT_FSIZE, &vorher_);
                // By default this signal ends the process when a file grows past the limit.
                // Ignored, it lets the write fail with EFBIG, which is the case wanted here.
                signal_ = std::signal(SIGXFSZ, SIG_IGN);
                rlimit eng = vorher_;
                // Only the soft limit goes down to 64 bytes, far less than a result file. The hard
                // limit stays, so the old value can be set again without special rights.
                eng.rlim_cur = 64;
                ::setrlimit(RLIMIT_FSIZE, &eng);
            } else {
                ::setrlimit(RLIMIT_FSIZE, &vorher_);
                std::signal(SIGXFSZ, signal_);
            }
        } else if (art == "VollePlatte") {
            ASSERT_TRUE(an ? platte_.Fuellen() : platte_.Leeren());
        } else {
            ASSERT_TRUE(platte_.NurLesen(an));
        }
    }
    // Names are resolved against the program folder of the moment, which may be the small mounted
    // one; tmp.read would look one level above it.
    QString datei(const QString& name) const { return platform::InProgramFolder(name); }
    QByteArray lesen(const QString& name) const
    {
        QFile f(datei(name));
        // A file that cannot be opened gives the same empty result as an empty one, so callers
        // first check that the content is not empty where that matters.
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    std::string grund_;

private:
    // As a member of the derived class it is destroyed before tmp, the base's folder that holds
    // its mount point.
    ruxtest::KleinesTmpfs platte_;
    bool an_ = false;
    rlimit vorher_{};
    void (*signal_)(int) = nullptr;
};

// A hit whose file cannot be written: the alarm is up at once (a diagnosis line with the
// error, the notice, the red lamp), the old file stays whole, and the record is kept in
// memory also when the lane moves to its next slot and clears its records. Once the
// folder takes writes again, the next write stores the kept file before its own, and the
// alarm ends.
TEST_P(ErgebnisSpeicherStoerung, AFailedStoreIsAnAlarmAndTheRecordIsWrittenAtTheNextChance)
{
    if (!platteEinrichten())
        GTEST_SKIP() << grund_;
    belegen();
    // The names have to be built after the folder was set up, since they contain the program
    // folder.
    const QString slot0 = ErgebnisDateiName(0);
    const QString slot1 = ErgebnisDateiName(1);
    ErgebnisSpeichern(slot0);
    const QByteArray vorher = lesen(QStringLiteral("herg 0.dat"));
    ASSERT_FALSE(vorher.isEmpty());
    // A green lamp beforehand makes both turns visible: red during the alarm and back to the
    // former colour at its end.
    Titelleiste().shpOnlineDisplay = {true, QColor(0, 255, 0)};
    const int hinweiseVorher = ruxtest::GezeigteHinweise();

    ein(true);
    nochEinSchuss();
    ErgebnisSpeichern(slot0);
    EXPECT_TRUE(ErgebnisSpeicherAlarm());
    EXPECT_EQ(ErgebnisUngespeichert(), 1);
    EXPECT_TRUE(imLog(QStringLiteral("Ergebnisdatei nicht gespeichert: ") + slot0 + QStringLiteral(": ")
                      + QString::fromLocal8Bit(std::strerror(GetParam().fehler))))
        << Diagnose().Zeilen.join('\n').toStdString();
    EXPECT_EQ(ruxtest::GezeigteHinweise(), hinweiseVorher + 1);
    EXPECT_TRUE(ruxtest::LetzterHinweis().Text.startsWith(Sprache.Hinweis.HW_DB_Schuss_Nicht_Gespeichert));
    EXPECT_TRUE(Titelleiste().shpOnlineDisplay.Visible);
    EXPECT_EQ(Titelleiste().shpOnlineDisplay.FillColor, QColor(255, 0, 0));
    EXPECT_EQ(lesen(QStringLiteral("herg 0.dat")), vorher);
    // Taken while the records still hold slot 0's three sighting shots. They are cleared next, so
    // this is the measure for what the store must have kept.
    const QByteArray gehalten = ErgebnisDaten();

    // The next slot, its records cleared, a first hit there: nothing of slot 0 is lost.
    ProbeDaten = SchussDaten{};
    MatchDaten = SchussDaten{};
    nochEinSchuss();
    ErgebnisSpeichern(slot1);
    // The count goes by files waiting, not by failed attempts: slot 0 is still waiting and slot 1
    // has joined it.
    EXPECT_EQ(ErgebnisUngespeichert(), 2);
    EXPECT_TRUE(ErgebnisSpeicherAlarm());

    ein(false);
    nochEinSchuss();
    // Names slot 1 alone, yet both files must be on disk afterwards, because the waiting one is
    // written along with it.
    ErgebnisSpeichern(slot1);
    EXPECT_FALSE(ErgebnisSpeicherAlarm());
    EXPECT_EQ(ErgebnisUngespeichert(), 0);
    // Slot 0 holds its three sighting shots, slot 1 its two.
    auto ohneKopf = [](const QByteArray& b) { return b.mid(b.indexOf('\n')); };
    EXPECT_EQ(ohneKopf(lesen(QStringLiteral("herg 0.dat"))), ohneKopf(gehalten));
    zuruecksetzen();
    ErgebnisLesen(slot0);
    EXPECT_EQ(ProbeDaten.SchussAnzahl(), 3);
    ErgebnisLesen(slot1);
    EXPECT_EQ(ProbeDaten.SchussAnzahl(), 2);
    EXPECT_TRUE(imLog(QStringLiteral("Ergebnisdatei wieder gespeichert: ") + slot0));
    EXPECT_EQ(Titelleiste().shpOnlineDisplay.FillColor, QColor(0, 255, 0));
}

// Without another hit, the retry stores the kept file once the folder takes writes again.
TEST_P(ErgebnisSpeicherStoerung, TheRetryStoresTheKeptFileWithoutAnotherHit)
{
    if (!platteEinrichten())
        GTEST_SKIP() << grund_;
    belegen();
    const QString slot0 = ErgebnisDateiName(0);
    ErgebnisSpeichern(slot0);
    ein(true);
    nochEinSchuss();
    ErgebnisSpeichern(slot0);
    ASSERT_TRUE(ErgebnisSpeicherAlarm());
    ein(false);
    // No further write is asked for from here on, so the alarm can only end through the store's
    // own retry. The wait has a limit, so a retry that does not come fails the test instead of
    // hanging it.
    EXPECT_TRUE(ruxtest::WartenBis([] { return !ErgebnisSpeicherAlarm(); }, 20000));
    zuruecksetzen();
    ErgebnisLesen(slot0);
    EXPECT_EQ(ProbeDaten.SchussAnzahl(), 3);
}

// The names are more than labels: the fixture compares them to choose the disturbance.
// "Dateigroesse" sets the size limit, "VollePlatte" fills the small file system, and any other
// name makes it read-only.
INSTANTIATE_TEST_SUITE_P(ErgebnisDatei, ErgebnisSpeicherStoerung,
                         ::testing::Values(Stoerung{"Dateigroesse", EFBIG}, Stoerung{"VollePlatte", ENOSPC},
                                           Stoerung{"NurLesbar", EROFS}),
                         [](const ::testing::TestParamInfo<Stoerung>& i) { return std::string(i.param.name); });
