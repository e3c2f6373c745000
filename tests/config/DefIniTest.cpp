// INI form of the competition, target face, weapon and class definitions.
#include "DefTestHilfe.h"

#include "config/DefMelden.h"
#include "platform/Profile.h"

using namespace rux;
using ruxtest::DefTest;

namespace {

// Readers and writers work on the global Akt records, so the two samples fill those directly
// instead of returning a record.
class DefIni : public DefTest {
protected:
    // A competition record whose every written field differs from the reader defaults.
    static void BeispielWettbewerb()
    {
        WettbewerbDef& w = AktWettbewerb;
        // Texts are stored as QString and numbers as int, the kinds the reader delivers, because
        // the round trip compares the whole record.
        w.Bezeichnung = QStringLiteral("LG 40 Schuss");
        w.KennNummer = 11;
        w.RegelNummer = QStringLiteral("1.10");
        w.WertungsRadius = 225;
        w.MaximalerDurchmesser = 4550;
        w.MinimalerDurchmesser = 50;
        w.SchussZahl = 40;
        w.ProbeSchuesse = 99;
        w.SchiessZeit = QStringLiteral("75");
        w.ProbeZeit = 15;
        w.Wertung = 11;
        w.SchiessPosition = QStringLiteral("1");
        w.Serienlaenge = 10;
        w.DateiWaffe = QStringLiteral("0_HW_LG.DEF");
        w.DateiScheibe = QStringLiteral("0_HS_LG.DEF");
        w.ZeitenAnzahl = 2;
        // The numbered fields start at index 1, matching the keys Zeit1 to Zeit4. Unused slots are
        // set to an empty text or 0, so that the file gets a defined value for them too.
        w.Zeit[1] = QStringLiteral("50");
        w.Zeit[2] = QStringLiteral("75");
        w.Zeit[3] = QString();
        w.Zeit[4] = QString();
        w.SchussAnzahl = 2;
        w.SchussZahlen[1] = 40;
        w.SchussZahlen[2] = 60;
        w.SchussZahlen[3] = 0;
        w.SchussZahlen[4] = 0;
        w.PositionsAnzahl = 1;
        w.Position[1] = QStringLiteral("kniend");
        w.Position[2] = QString();
        w.Position[3] = QString();
        w.Position[4] = QString();
        w.SerienAnzahl = 1;
        w.Serien[1] = 10;
        w.Serien[2] = 0;
        w.Serien[3] = 0;
        w.Serien[4] = 0;
        w.Datei = QStringLiteral("0_HD_LG40.DEF");
        // These three are plain numbers and not QVariants; they cannot be unset, and a value that
        // is too large for them is not taken over.
        w.BestenWertung = 3;
        w.RingZulage = 5;
        w.EasyScore = 1;
    }

    static void BeispielScheibe()
    {
        ScheibenDef& s = AktScheibe;
        // Name and copy differ on purpose: the file gets the copy, and reading it back puts that
        // text into both fields.
        s.Bezeichnung = QStringLiteral("anders");
        s.BezeichnungKopie = QStringLiteral("LG 10m");
        s.ScheibenArt = 0;
        // Text, although a missing key gives the number 0; the leading # must survive the file.
        s.KennNummer = QStringLiteral("#01");
        s.AussenRadius = 2275;
        s.SpiegelRadius = 1525;
        s.ZehnerRadius = 25;
        s.ZehnerRingStyle = 1;
        s.InnenZehnerRadius = 0;
        s.InnenZehnerRingStyle = 0;
        s.InnenKreuzRadius = 0;
        s.InnenKreuzWinkel = 45;
        s.VorhalteSpiegelRadius = 0;
        s.VorhalteAbstand = 0;
        s.Ringbreite = 250;
        s.RingMin = 1;
        s.RingMax = 8;
        s.RingAnzahl = 10;
        s.RingNummerWinkel = 90;
        s.KartonBreite = 2540.5;   // a length converted from inches keeps its fraction
        s.KartonHoehe = 8000;
        s.Probe = -1;
        s.BandVorschub = 3;
        s.HinterGrundBildDatei = QStringLiteral("lg.bmp");
        s.ZoomZentrumX = -10;
        s.ZoomZentrumY = 20;
        s.ZoomLevels = 2;
        s.OffsetX = 150;
        s.OffsetY = -75;
        s.DateiName = QStringLiteral("lg.dat");
    }
};

// ---- competition ------------------------------------------------------------------------

TEST_F(DefIni, CompetitionMissingSectionGivesEveryReaderDefault)
{
    // The file exists but lacks the section. The SchussZahl of the foreign section must not be
    // picked up, so 1 is expected below and not 20.
    Schreiben("hd.def", "[Anderes]\r\nSchussZahl=20\r\n");
    // A value other than 0 shows that the reader resets the current position itself.
    AktWettbewerb.Stellung = 4;
    WettbewerbLesen(Pfad("hd.def"));
    const WettbewerbDef& w = AktWettbewerb;

    // A missing text key yields its own name as the value. Key and field stand side by side, so a
    // field filled from the wrong key shows up at once.
    const std::pair<const char*, const QVariant*> texte[] = {
        {"Bezeichnung", &w.Bezeichnung}, {"RegelNummer", &w.RegelNummer},
        {"SchiessZeit", &w.SchiessZeit}, {"SchiessPosition", &w.SchiessPosition},
        {"DateiWaffe", &w.DateiWaffe}, {"DateiScheibe", &w.DateiScheibe},
        {"Zeit1", &w.Zeit[1]}, {"Zeit2", &w.Zeit[2]}, {"Zeit3", &w.Zeit[3]}, {"Zeit4", &w.Zeit[4]},
        {"Position1", &w.Position[1]}, {"Position2", &w.Position[2]},
        {"Position3", &w.Position[3]}, {"Position4", &w.Position[4]}};
    for (const auto& [key, feld] : texte)
        EXPECT_EQ(*feld, QVariant(QString::fromLatin1(key))) << key;

    // A missing number key yields 1. Of the shot numbers and series the first and last slot stand
    // for the row.
    const std::pair<const char*, const QVariant*> zahlen[] = {
        {"KennNummer", &w.KennNummer}, {"WertungsRadius", &w.WertungsRadius},
        {"MaximalerDurchmesser", &w.MaximalerDurchmesser}, {"MinimalerDurchmesser", &w.MinimalerDurchmesser},
        {"SchussZahl", &w.SchussZahl}, {"ProbeSchuesse", &w.ProbeSchuesse}, {"ProbeZeit", &w.ProbeZeit},
        {"Wertung", &w.Wertung}, {"Serienlaenge", &w.Serienlaenge}, {"ZeitenAnzahl", &w.ZeitenAnzahl},
        {"SchussAnzahl", &w.SchussAnzahl}, {"PositionsAnzahl", &w.PositionsAnzahl},
        {"SerienAnzahl", &w.SerienAnzahl},
        {"SchussZahlen1", &w.SchussZahlen[1]}, {"SchussZahlen4", &w.SchussZahlen[4]},
        {"Serien1", &w.Serien[1]}, {"Serien4", &w.Serien[4]}};
    for (const auto& [key, feld] : zahlen)
        EXPECT_EQ(*feld, QVariant(1)) << key;

    EXPECT_EQ(w.Datei, QVariant(QStringLiteral("HD_Default.def")));
    // The three plain numbers fall back to 0, unlike the other numbers of the record.
    EXPECT_EQ(w.BestenWertung, 0);
    EXPECT_EQ(w.RingZulage, 0);
    EXPECT_EQ(w.EasyScore, 0);
    // The position text falls back to "SchiessPosition", which has no leading number and counts as
    // 0. The count is then raised to 1, and 1 position times 1 shot gives the total of 1.
    EXPECT_EQ(w.StellungsAnzahl, QVariant(1));
    EXPECT_EQ(w.GesamtSchussZahl, QVariant(1));
    EXPECT_EQ(w.Stellung, QVariant(0));
    EXPECT_EQ(HinweisAnzahl(), 0);
}

TEST_F(DefIni, CompetitionPositionsAreRoundedHalfToEvenAndAtLeastOne)
{
    struct Fall {
        const char* position;
        int stellungen;
    };
    // Halves go to the even neighbour, so 2.5 gives 2 and 3.5 gives 4. Zero and negative values
    // are raised to 1. Reading stops at the first character that does not belong to a number with
    // a decimal point, so "2,5" gives 2 and "4 Stellungen" gives 4.
    const Fall faelle[] = {{"3", 3}, {"2.5", 2}, {"3.5", 4}, {"0", 1}, {"-2", 1}, {"2,5", 2}, {"4 Stellungen", 4}};
    for (const Fall& f : faelle) {
        Schreiben("hd.def", QByteArray("[XWettbewerb]\r\nSchussZahl=20\r\nSchiessPosition=") + f.position + "\r\n");
        WettbewerbLesen(Pfad("hd.def"));
        EXPECT_EQ(AktWettbewerb.StellungsAnzahl, QVariant(f.stellungen)) << f.position;
        // The total uses the rounded count: "3.5" gives 4 positions and 80 shots, not 70.
        EXPECT_EQ(AktWettbewerb.GesamtSchussZahl, QVariant(f.stellungen * 20)) << f.position;
    }
}

TEST_F(DefIni, CompetitionPositionsBeyondSixteenBitsKeepThePreviousCount)
{
    // 40000 exceeds the 16-bit limit of 32767, so the count from before the load stays. The total
    // is still worked out anew from it: 3 times 10 gives 30.
    AktWettbewerb.StellungsAnzahl = 3;
    Schreiben("hd.def", "[XWettbewerb]\r\nSchussZahl=10\r\nSchiessPosition=40000\r\n");
    WettbewerbLesen(Pfad("hd.def"));
    EXPECT_EQ(AktWettbewerb.StellungsAnzahl, QVariant(3));
    EXPECT_EQ(AktWettbewerb.GesamtSchussZahl, QVariant(30));
}

TEST_F(DefIni, CompetitionKeysInAnyCaseWithLeadingNumbersAndCutTexts)
{
    const QByteArray lang(300, 'x');
    // Blanks around section, key and value are ignored, as is letter case. "12 Schuss" gives its
    // leading 12. "zehntel" gives 0 and not the default 1, because the default applies only to a
    // missing key.
    Schreiben("hd.def", "; Kommentar\r\n[ xwettbewerb ]\r\n  schusszahl = 12 Schuss\r\nWERTUNG=zehntel\r\n"
                        "bezeichnung=" + lang + "\r\nbestenwertung=70000\r\nEasyScore=300\r\n");
    // 70000 is too large for 16 bits and 300 for 8 bits. The start values differ from the default
    // 0, so keeping the old value can be told apart from falling back.
    AktWettbewerb.BestenWertung = 7;
    AktWettbewerb.EasyScore = 2;
    WettbewerbLesen(Pfad("hd.def"));
    EXPECT_EQ(AktWettbewerb.SchussZahl, QVariant(12));
    EXPECT_EQ(AktWettbewerb.Wertung, QVariant(0));
    // The 300 characters are cut to 254.
    EXPECT_EQ(DefText(AktWettbewerb.Bezeichnung), QString(254, u'x'));
    // Values that do not fit their 16- and 8-bit fields leave them as they were.
    EXPECT_EQ(AktWettbewerb.BestenWertung, 7);
    EXPECT_EQ(AktWettbewerb.EasyScore, 2);
}

TEST_F(DefIni, CompetitionMissingFileReportsTheNoticeAndChangesNothing)
{
    BeispielWettbewerb();
    const WettbewerbDef vorher = AktWettbewerb;
    const DefLesung l = WettbewerbLesen(Pfad("fehlt.def"));
    // Comparing the whole record shows that no field falls back to a default when the file is
    // missing, in contrast to a missing section.
    EXPECT_EQ(AktWettbewerb, vorher);
    EXPECT_EQ(l.Ergebnis, DefLesung::Status::Fehlt);
    // Title and path are parted by a bare carriage return, which belongs to the notice text.
    EXPECT_EQ(l.Text, QStringLiteral("Datei existiert nicht:\r") + Pfad("fehlt.def"));
    EXPECT_EQ(HinweisAnzahl(), 0); // the caller shows it
}

TEST_F(DefIni, CompetitionWriterGolden)
{
    BeispielWettbewerb();
    WettbewerbSchreiben(Pfad("hd.def"));
    // The comparison covers the raw bytes, so key order, line ends and the form of each value are
    // all fixed by it.
    EXPECT_EQ(Lesen("hd.def"), Golden("wettbewerb.ini"));
}

TEST_F(DefIni, CompetitionRoundTripKeepsBestShotsRingBonusAndFileName)
{
    BeispielWettbewerb();
    // These four have no key in the INI form. They get values here to show that neither writing
    // nor reading disturbs them.
    AktWettbewerb.DateiScheibe1 = QStringLiteral("a.def");
    AktWettbewerb.DisziplinID = 77;
    AktWettbewerb.KlassenListe = QStringLiteral("kl.txt");
    AktWettbewerb.WertungsSchussZahl = 5;
    const WettbewerbDef geschrieben = AktWettbewerb;
    WettbewerbSchreiben(Pfad("hd.def"));
    // Only these fields are cleared between writing and reading, so their old values can come back
    // from the file alone.
    AktWettbewerb.Datei = QString();
    AktWettbewerb.BestenWertung = 0;
    AktWettbewerb.RingZulage = 0;
    AktWettbewerb.EasyScore = 0;
    WettbewerbLesen(Pfad("hd.def"));

    WettbewerbDef erwartet = geschrieben;
    // The derived fields are not taken from the written record. Position text "1" gives 1
    // position, 1 times 40 shots gives 40, and the current position starts again at 0.
    erwartet.StellungsAnzahl = 1;
    erwartet.GesamtSchussZahl = 40;
    erwartet.Stellung = 0;
    EXPECT_EQ(AktWettbewerb, erwartet);
}

TEST_F(DefIni, CompetitionWriterChangesOnlyItsValuesInAnExistingFile)
{
    // The section and its first key are spelt differently from the writer's names, and an unknown
    // key and foreign sections surround them.
    Schreiben("hd.def", "; Wettbewerb von Hand\r\n[Kopf]\r\nx=1\r\n\r\n[xWETTBEWERB]\r\n"
                        "schusszahl = 10\r\nUnbekannt=bleibt\r\n\r\n[Fuss]\r\ny=2\r\n");
    BeispielWettbewerb();
    WettbewerbSchreiben(Pfad("hd.def"));
    const QByteArray b = Lesen("hd.def");
    // The section header and key keep the spelling they had in the file.
    EXPECT_TRUE(b.startsWith("; Wettbewerb von Hand\r\n[Kopf]\r\nx=1\r\n\r\n[xWETTBEWERB]\r\nschusszahl")) << b.constData();
    // Keys that were absent are added behind the last line of the section, starting with
    // Bezeichnung.
    EXPECT_TRUE(b.contains("\r\nUnbekannt=bleibt\r\nBezeichnung=LG 40 Schuss\r\n")) << b.constData();
    // The new keys go before the blank line, so the gap to the next section remains.
    EXPECT_TRUE(b.endsWith("EasyScore=1\r\n\r\n[Fuss]\r\ny=2\r\n")) << b.constData();
    // Both spellings are counted, with and without a blank before the equals sign. A second entry
    // beside the old key would give 2.
    EXPECT_EQ(b.toLower().count("\nschusszahl =") + b.toLower().count("\nschusszahl="), 1);
    EXPECT_EQ(platform::ProfileFile(Pfad("hd.def")).getInt(QStringLiteral("XWettbewerb"), QStringLiteral("SchussZahl"), 0), 40);
}

// ---- target face ------------------------------------------------------------------------

TEST_F(DefIni, TargetSightingFlagDefaultsToSighting)
{
    struct Fall {
        QByteArray datei;
        int probe;
    };
    // A missing key gives -1, the same value as an explicit -1; only a written 0 turns the flag
    // off.
    const Fall faelle[] = {{"[Rscheibe]\r\nKartonBreite=1000\r\n", -1},
                           {"[Rscheibe]\r\nProbe=0\r\n", 0},
                           {"[RSCHEIBE]\r\nprobe = -1\r\n", -1}};
    for (const Fall& f : faelle) {
        // 5 is no expected result, so a field the reader leaves alone is noticed.
        AktScheibe.Probe = 5;
        Schreiben("hs.def", f.datei);
        ScheibeLesen(Pfad("hs.def"));
        EXPECT_EQ(AktScheibe.Probe, QVariant(f.probe)) << f.datei.constData();
    }
}

TEST_F(DefIni, TargetReaderResetsTheViewAndLeavesTheZoomToItsCaller)
{
    // Each start value differs from the one expected later, so every reset is visible.
    ZoomIndex = 6;
    SichtBreite = 1234;
    SichtBreiteBasis = 99;
    FlaecheProzent = 50;
    RandProzent = 17;
    ScheibeDruckLayout = 1;
    Schreiben("hs.def", "[Rscheibe]\r\nKartonBreite=17000\r\n");
    const DefLesung l = ScheibeLesen(Pfad("hs.def"));
    EXPECT_TRUE(l.Gelesen());
    // The reader sets the bare card width and nothing is drawn or laid out yet. Those steps belong
    // to ScheibeZeigen, which acts on the Folge the reader returns.
    EXPECT_EQ(SichtBreite, 17000);
    EXPECT_EQ(ruxtest::Neuzeichnungen(), 0) << "the view is not zoomed";
    EXPECT_TRUE(Scheibe().Richtung(4).geometry().isEmpty()) << "the margin is not laid out";
    // The check must stop the test here, since everything below depends on the zoom having been
    // asked for.
    ASSERT_EQ(l.Folge, DefLesung::Ansicht::Zoomen);
    ScheibeZeigen(l);
    // the zoom that follows the reader shows the whole card with its margin
    EXPECT_DOUBLE_EQ(SichtBreite, 17000 * 1.05);
    EXPECT_EQ(SichtBreiteBasis, 17000);
    EXPECT_EQ(FlaecheProzent, 90);
    EXPECT_EQ(RandProzent, 5);
    EXPECT_EQ(ZoomIndex, 0);
    EXPECT_EQ(BezugsRingFaktor, 225);
    EXPECT_EQ(ScheibeDruckLayout, 0);
    // the reader's zoom, then the margin layout's own, each drawing the target; from step 6
    // the zoom stepped on to the full view
    EXPECT_EQ(ruxtest::Neuzeichnungen(), 2);
    // the margin layout put the bottom-right arrow button into the window's corner
    const ScheibeForm& s = Scheibe();
    // QRect counts its last pixel as part of the rectangle, so the corner lies at width - 1 and
    // height - 1.
    EXPECT_EQ(s.Richtung(4).geometry().bottomRight(), QPoint(s.width() - 1, s.height() - 1));
}

TEST_F(DefIni, TargetMissingSectionGivesReaderDefaults)
{
    Schreiben("hs.def", "[XWaffe]\r\nBezeichnung=LG\r\n");
    ScheibeLesen(Pfad("hs.def"));
    const ScheibenDef& s = AktScheibe;
    EXPECT_EQ(s.Bezeichnung, QVariant(QStringLiteral("Bezeichnung")));
    // The reader fills the copy from the same key as the name.
    EXPECT_EQ(s.BezeichnungKopie, QVariant(QStringLiteral("Bezeichnung")));
    EXPECT_EQ(s.HinterGrundBildDatei, QVariant(QStringLiteral("HinterGrundBildDatei")));
    EXPECT_EQ(s.DateiName, QVariant(QStringLiteral("DateiName")));
    // Missing numbers give 0 here, not 1 as in the competition record; the sighting flag is the
    // exception with -1.
    EXPECT_EQ(s.KennNummer, QVariant(0));
    EXPECT_EQ(s.ScheibenArt, QVariant(0));
    EXPECT_EQ(s.OffsetY, QVariant(0));
    EXPECT_EQ(s.Probe, QVariant(-1));
    // The second ten-ring radius has no key in this form, so it stays unset instead of getting a
    // default.
    EXPECT_FALSE(s.ZehnerRadius2.isValid());
}

TEST_F(DefIni, TargetWriterGolden)
{
    BeispielScheibe();
    ScheibeSchreiben(Pfad("hs.def"));
    EXPECT_EQ(Lesen("hs.def"), Golden("scheibe.ini"));
}

TEST_F(DefIni, TargetWriterUsesTheSystemDecimalSeparatorForFractions)
{
    // The separator must be set before writing, since the writer formats the fraction with it.
    vb::SetDecimalSeparator(QLatin1Char(','));
    AktScheibe.KartonBreite = 2540.5;
    ScheibeSchreiben(Pfad("hs.def"));
    EXPECT_TRUE(Lesen("hs.def").contains("\r\nKartonBreite=2540,5\r\n"));
    ScheibeLesen(Pfad("hs.def"));
    // Reading does not follow the separator: "2540,5" ends at the comma and gives 2540.
    EXPECT_EQ(AktScheibe.KartonBreite, QVariant(2540));
}

TEST_F(DefIni, TargetRoundTripGivesTheWrittenWholeNumbers)
{
    BeispielScheibe();
    // The INI form does not carry these two. They are set again after the record is cleared, so
    // that the comparison of the whole record holds.
    AktScheibe.ZehnerRadius2 = 10;
    AktScheibe.HinterGrundBildDatei2 = QStringLiteral("zwei.bmp");
    const ScheibenDef geschrieben = AktScheibe;
    ScheibeSchreiben(Pfad("hs.def"));
    AktScheibe = {};
    AktScheibe.ZehnerRadius2 = 10;
    AktScheibe.HinterGrundBildDatei2 = QStringLiteral("zwei.bmp");
    ScheibeLesen(Pfad("hs.def"));

    ScheibenDef erwartet = geschrieben;
    // The name "anders" is lost on writing, because the copy is what goes into the file.
    erwartet.Bezeichnung = geschrieben.BezeichnungKopie;
    erwartet.KartonBreite = 2540; // written with its fraction, read back as its whole part
    EXPECT_EQ(AktScheibe, erwartet);
    // The aiming-area colour code survives as text.
    EXPECT_EQ(AktScheibe.KennNummer, QVariant(QStringLiteral("#01")));
}

TEST_F(DefIni, TargetUniversalKindsAreStoredAsKindZero)
{
    // Kinds from 2000 up are written as 0, while 1003 passes unchanged. Since the record still
    // holds the original kind before the reading, a 0 afterwards can only come from the file.
    for (int art : {2000, 2100, 3000, 3100, 1003}) {
        AktScheibe.ScheibenArt = art;
        ScheibeSchreiben(Pfad("hs.def"));
        ScheibeLesen(Pfad("hs.def"));
        // Inch kinds of the sequential form are taken unchanged here.
        EXPECT_EQ(AktScheibe.ScheibenArt, QVariant(art == 1003 ? 1003 : 0)) << art;
    }
}

TEST_F(DefIni, TargetMissingFileReportsTheNoticeWithoutName)
{
    BeispielScheibe();
    const ScheibenDef vorher = AktScheibe;
    SichtBreite = 4321;
    ZoomIndex = 3;
    const DefLesung l = ScheibeLesen(Pfad("fehlt.def"));
    EXPECT_EQ(AktScheibe, vorher);
    // The view keeps its values as well. The sequential target reader differs here: it resets the
    // zoom step and width before it finds that the file is missing.
    EXPECT_EQ(SichtBreite, 4321);
    EXPECT_EQ(ZoomIndex, 3);
    EXPECT_EQ(l.Ergebnis, DefLesung::Status::Fehlt);
    // The text ends after the colon and a blank, whereas the competition notice adds the path.
    EXPECT_EQ(l.Text, QStringLiteral("Datei existiert nicht: "));
    EXPECT_EQ(l.Folge, DefLesung::Ansicht::Nichts);
    EXPECT_EQ(HinweisAnzahl(), 0); // the caller shows it
}

TEST_F(DefIni, TargetFileIsFoundWhateverItsLetterCase)
{
    Schreiben("0_hs-akt.def", "[Rscheibe]\r\nRingAnzahl=10\r\n");
    ScheibeLesen(Pfad("0_HS-AKT.DEF"));
    EXPECT_EQ(AktScheibe.RingAnzahl, QVariant(10));
    AktScheibe.RingAnzahl = 9;
    ScheibeSchreiben(Pfad("0_HS-AKT.DEF"));
    // Writing must go to the file already there. On a file system that tells case apart, a plain
    // create would leave two files differing only in case.
    EXPECT_FALSE(tmp.exists("0_HS-AKT.DEF"));
    EXPECT_TRUE(Lesen("0_hs-akt.def").contains("RingAnzahl=9"));
}

// ---- weapon and class -------------------------------------------------------------------

TEST_F(DefIni, WeaponAndClassMissingFilesAreSilent)
{
    // The names show that a missing file leaves the records alone and does not fill in defaults.
    AktWaffe.Bezeichnung = QStringLiteral("LG");
    AktKlasse.Bezeichnung = QStringLiteral("Schüler");
    WaffeLesen(Pfad("fehlt_w.def"));
    KlasseLesen(Pfad("fehlt_k.def"));
    EXPECT_EQ(AktWaffe.Bezeichnung, QVariant(QStringLiteral("LG")));
    EXPECT_EQ(AktKlasse.Bezeichnung, QVariant(QStringLiteral("Schüler")));
    EXPECT_EQ(HinweisAnzahl(), 0);
}

TEST_F(DefIni, WeaponReaderDefaultsAndWordForNumber)
{
    // "KK50m" starts with letters, so it counts as 0; the 50 inside is not searched for. The
    // missing Kaliber gives 0 as well.
    Schreiben("hw.def", "[XWaffe]\r\nMikrofonEinstellung=KK50m\r\nAnzeigeRadius=225\r\n");
    WaffeLesen(Pfad("hw.def"));
    EXPECT_EQ(AktWaffe.Bezeichnung, QVariant(QStringLiteral("Bezeichnung")));
    EXPECT_EQ(AktWaffe.MikrofonEinstellung, QVariant(0));
    EXPECT_EQ(AktWaffe.AnzeigeRadius, QVariant(225));
    EXPECT_EQ(AktWaffe.Kaliber, QVariant(0));
}

TEST_F(DefIni, WeaponAndClassWritersGolden)
{
    AktWaffe.Bezeichnung = QStringLiteral("Luftgewehr");
    AktWaffe.KennNummer = 2;
    AktWaffe.AnzeigeRadius = 225;
    AktWaffe.Durchmesser = 450;
    AktWaffe.Kaliber = 177;
    AktWaffe.MikrofonEinstellung = 100;
    WaffeSchreiben(Pfad("hw.def"));
    EXPECT_EQ(Lesen("hw.def"), Golden("waffe.ini"));

    // The umlaut makes the byte comparison cover the text encoding too.
    AktKlasse.Bezeichnung = QStringLiteral("Schützenklasse");
    AktKlasse.KennNummer = 4;
    AktKlasse.AlterMax = 45;
    AktKlasse.AlterMin = 21;
    AktKlasse.KlassenNummer = 10;
    AktKlasse.RegelNummer = QStringLiteral("1.10.10");
    KlasseSchreiben(Pfad("hk.def"));
    EXPECT_EQ(Lesen("hk.def"), Golden("klasse.ini"));
}

TEST_F(DefIni, ClassRoundTrip)
{
    AktKlasse.Bezeichnung = QStringLiteral("Jugend");
    AktKlasse.KennNummer = 3;
    AktKlasse.AlterMax = 20;
    AktKlasse.AlterMin = 17;
    AktKlasse.KlassenNummer = 20;
    // An empty text has to come back as an empty text.
    AktKlasse.RegelNummer = QString();
    const KlassenDef vorher = AktKlasse;
    KlasseSchreiben(Pfad("hk.def"));
    // With the record cleared, every compared field must come from the file.
    AktKlasse = {};
    KlasseLesen(Pfad("hk.def"));
    EXPECT_EQ(AktKlasse, vorher);
}

} // namespace
