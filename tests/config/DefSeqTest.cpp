// Sequential definition files: competition, target face, weapon and class readers.
#include "support/Aufzeichnungen.h"
#include "support/Neuzeichnungen.h"
#include "support/Platzhalter.h"
#include "DefTestHilfe.h"

#include "config/DefMelden.h"
#include "config/Diagnose.h"
#include "config/SeqDefDateien.h"

using namespace rux;
using ruxtest::DefTest;
using ruxtest::SeqDatei;

namespace {

// The 36 pairs stand in file order, and that order carries the meaning, since readers ignore the
// labels. Tests change pairs by index: 11 is SchiessPosition and 14 is DateiScheibe. The
// KennNummer text also carries the best-shot count 3 and the ring bonus 5 between tags, and
// DateiScheibe names two targets parted by a semicolon.
QList<QPair<QString, QString>> Wettbewerbspaare()
{
    return {
        {"Bezeichnung", "LG 3x20"},
        {"KennNummer", "12 #BW#3#BW# #rz# 5 #rz#"},
        {"RegelNummer", "1.10"},
        {"WertungsRadius", "225"},
        {"MaxDurchmesser", "4550"},
        {"MinDurchmesser", "50"},
        {"SchussZahl", "20"},
        {"ProbeSchuesse", "99"},
        {"SchiessZeit", "75"},
        {"ProbeZeit", "15"},
        {"Wertung", "1"},
        {"SchiessPosition", "3"},
        {"Serienlaenge", "10"},
        {"DateiWaffe", "0_HW_LG.DEF"},
        {"DateiScheibe", "a.def;b.def"},
        {"ZeitenAnzahl", "2"},
        {"Zeit1", "50"}, {"Zeit2", "75"}, {"Zeit3", ""}, {"Zeit4", ""},
        {"SchussAnzahl", "1"},
        {"SchussZahlen1", "20"}, {"SchussZahlen2", "0"}, {"SchussZahlen3", "0"}, {"SchussZahlen4", "0"},
        {"PositionsAnzahl", "3"},
        {"Position1", "kniend"}, {"Position2", "liegend"}, {"Position3", "stehend"}, {"Position4", ""},
        {"SerienAnzahl", "1"},
        {"Serien1", "10"}, {"Serien2", "0"}, {"Serien3", "0"}, {"Serien4", "0"},
        {"Datei", "0_HD_LG3x20.DEF"},
    };
}

// 27 pairs of a ring target of the given kind.
QList<QPair<QString, QString>> Scheibenpaare(const QString& art)
{
    // The first 23 pairs, up to DateiName, are common to the ring targets. The last four, offsets
    // and zoom centre, are read for kind 3 only. Index 5 is the ten-ring radius with its optional
    // second value.
    return {
        {"Bezeichnung", "LG 10m"}, {"ScheibenArt", art}, {"KennNummer", "#01"},
        {"AussenRadius", "10000"}, {"SpiegelRadius", "1525"}, {"ZehnerRadius", "25;10"},
        {"ZehnerRingStyle", "1"}, {"InnenZehnerRadius", "0"}, {"InnenZehnerRingStyle", "0"},
        {"InnenKreuzRadius", "0"}, {"InnenKreuzWinkel", "45"}, {"VorhalteSpiegelRadius", "0"},
        {"VorhalteAbstand", "0"}, {"Ringbreite", "250"}, {"RingMin", "1"}, {"RingMax", "8"},
        {"RingAnzahl", "10"}, {"RingNummerWinkel", "90"}, {"KartonBreite", "17000"},
        {"KartonHoehe", "17000"}, {"Probe", "0"}, {"BandVorschub", "2"}, {"DateiName", "7"},
        {"OffsetX", "100"}, {"OffsetY", "-200"}, {"ZoomZentrumX", "300"}, {"ZoomZentrumY", "400"},
    };
}

class DefSeq : public DefTest {};

TEST_F(DefSeq, CompetitionFileFillsTheRecordTagsAndTargetPair)
{
    Schreiben("0_HD_LG.DEF", SeqDatei(Wettbewerbspaare()));
    const WettbewerbDef w = ruxtest::WettbewerbAlt(Pfad("0_HD_LG.DEF"));
    EXPECT_EQ(w.Bezeichnung, QVariant(QStringLiteral("LG 3x20")));
    // The number is the leading 12; the tags behind it in the same text supply the two values
    // checked next.
    EXPECT_EQ(DefZahl(w.KennNummer), 12);
    EXPECT_EQ(w.BestenWertung, 3);
    EXPECT_EQ(w.RingZulage, 5);
    // The text has no tag for this one, so it stays 0.
    EXPECT_EQ(w.EasyScore, 0);
    EXPECT_EQ(w.RegelNummer, QVariant(QStringLiteral("1.10")));
    EXPECT_EQ(DefZahl(w.WertungsRadius), 225);
    EXPECT_EQ(DefZahl(w.SchussZahl), 20);
    EXPECT_EQ(w.SchiessZeit, QVariant(QStringLiteral("75")));
    EXPECT_EQ(DefZahl(w.Wertung), 1);
    // The plain field gets the first of the two names, not the whole text with the semicolon.
    EXPECT_EQ(DefText(w.DateiScheibe), QStringLiteral("a.def"));
    EXPECT_EQ(DefText(w.DateiScheibe1), QStringLiteral("a.def"));
    EXPECT_EQ(DefText(w.DateiScheibe2), QStringLiteral("b.def"));
    EXPECT_EQ(DefText(w.Zeit[2]), QStringLiteral("75"));
    EXPECT_EQ(DefZahl(w.SchussZahlen[1]), 20);
    EXPECT_EQ(DefText(w.Position[3]), QStringLiteral("stehend"));
    EXPECT_EQ(DefZahl(w.Serien[1]), 10);
    EXPECT_EQ(w.Datei, QVariant(QStringLiteral("0_HD_LG3x20.DEF")));
    EXPECT_EQ(DefGanz(w.StellungsAnzahl), 3);
    // 3 positions times 20 shots.
    EXPECT_EQ(DefGanz(w.GesamtSchussZahl), 60);
    EXPECT_EQ(DefZahl(w.Stellung), 0);
    EXPECT_EQ(DefZahl(w.DisziplinID), 0);
    EXPECT_EQ(HinweisAnzahl(), 0);
}

TEST_F(DefSeq, CompetitionSingleTargetAndPositionRounding)
{
    struct Fall {
        const char* position;
        int stellungen;
    };
    // The rules match the INI form: halves go to the even neighbour, 0 is raised to 1, and "2,5"
    // ends at the comma and gives 2.
    for (const Fall& f : {Fall{"2.5", 2}, Fall{"3.5", 4}, Fall{"0", 1}, Fall{"2,5", 2}}) {
        auto paare = Wettbewerbspaare();
        // The indices follow the order of Wettbewerbspaare; inserting a pair there shifts them.
        paare[11].second = f.position;
        paare[14].second = "nur.def";
        Schreiben("hd.def", SeqDatei(paare));
        const WettbewerbDef w = ruxtest::WettbewerbAlt(Pfad("hd.def"));
        EXPECT_EQ(DefGanz(w.StellungsAnzahl), f.stellungen) << f.position;
        EXPECT_EQ(DefGanz(w.GesamtSchussZahl), f.stellungen * 20) << f.position;
        EXPECT_EQ(DefText(w.DateiScheibe), QStringLiteral("nur.def"));
        EXPECT_EQ(DefText(w.DateiScheibe1), QStringLiteral("nur.def"));
        // Without a semicolon the single name goes to the first target and the second stays empty.
        EXPECT_EQ(DefText(w.DateiScheibe2), QString());
    }
}

TEST_F(DefSeq, CompetitionMissingFileGivesAnEmptyRecordAndReportsTheNotice)
{
    DefLesung l;
    const WettbewerbDef w = ruxtest::WettbewerbAlt(Pfad("0_HD_fehlt.DEF"), &l);
    // The result is an empty record, not the earlier one, which the INI reader would have left in
    // place.
    EXPECT_EQ(w, WettbewerbDef{});
    EXPECT_EQ(l.Ergebnis, DefLesung::Status::Fehlt);
    EXPECT_EQ(l.Text, QStringLiteral("Datei existiert nicht:\r") + Pfad("0_HD_fehlt.DEF"));
    EXPECT_EQ(HinweisAnzahl(), 0); // the caller shows it
}

TEST_F(DefSeq, CompetitionFileEndingEarlyKeepsWhatWasReadAndDerives)
{
    // The first eight pairs end with ProbeSchuesse, so the label added below belongs to the next
    // field.
    auto paare = Wettbewerbspaare().mid(0, 8);
    QByteArray b = SeqDatei(paare);
    b += "\"SchiessZeit\"\r\n"; // a label without its value
    Schreiben("hd.def", b);
    const WettbewerbDef w = ruxtest::WettbewerbAlt(Pfad("hd.def"));
    EXPECT_EQ(DefZahl(w.ProbeSchuesse), 99);
    // A label alone sets nothing; the field stays unset and does not become an empty text.
    EXPECT_FALSE(w.SchiessZeit.isValid());
    EXPECT_FALSE(w.Datei.isValid());
    // The derived values are worked out even after an early end. The missing position count
    // becomes 1, and 1 times the 20 shots already read gives 20.
    EXPECT_EQ(DefGanz(w.StellungsAnzahl), 1);
    EXPECT_EQ(DefGanz(w.GesamtSchussZahl), 20);
}

TEST_F(DefSeq, LabelsAreIgnoredAndCommaSeparatedFieldsReadTheSame)
{
    Schreiben("a.def", SeqDatei(Wettbewerbspaare()));
    QByteArray zeile;
    for (const auto& p : Wettbewerbspaare()) {
        // Other label texts, unquoted numbers, quoted texts, all on a few long lines.
        zeile += "  x ,";
        // Whatever parses as a number goes in unquoted with trailing blanks, the rest in quotes.
        // An empty value is no number and becomes a pair of quotes, so it still takes up its place
        // in the sequence.
        bool zahl = false;
        p.second.toDouble(&zahl);
        zeile += zahl ? p.second.toLatin1() + "   " : "\"" + p.second.toLatin1() + "\"";
        // A line end closes a field just as a comma does. The break after Serienlaenge falls
        // between two pairs and must not shift the ones that follow.
        zeile += p.first == "Serienlaenge" ? "\n" : ",";
    }
    Schreiben("b.def", zeile);
    const WettbewerbDef a = ruxtest::WettbewerbAlt(Pfad("a.def"));
    const WettbewerbDef b = ruxtest::WettbewerbAlt(Pfad("b.def"));
    // The comparisons go through DefZahl and DefText because the two files yield different variant
    // types for the same value.
    EXPECT_EQ(DefZahl(a.SchussZahl), DefZahl(b.SchussZahl));
    EXPECT_EQ(DefText(a.Datei), DefText(b.Datei));
    EXPECT_EQ(DefText(a.DateiScheibe2), DefText(b.DateiScheibe2));
    EXPECT_EQ(a.BestenWertung, b.BestenWertung);
    EXPECT_EQ(DefText(a.Position[3]), DefText(b.Position[3]));
    EXPECT_EQ(DefGanz(a.GesamtSchussZahl), DefGanz(b.GesamtSchussZahl));
    // An unquoted number is held as a number, a quoted one as text.
    EXPECT_EQ(b.SchiessZeit.typeId(), QMetaType::Double);
    EXPECT_EQ(a.SchiessZeit.typeId(), QMetaType::QString);
}

TEST_F(DefSeq, QuotedFieldsKeepTheirCommas)
{
    // Six label and value pairs on one line. The comma inside the quotes belongs to the name;
    // taken as a separator, it would shift every later field. The blanks around 225 are dropped,
    // and a quoted 100 still works as a number.
    Schreiben("hw.def", "\"Name\",\"Luft, Gewehr\",\"Nr\",2,\"Radius\", 225 ,\"D\",450,\"K\",177,\"M\",\"100\"\r\n");
    WaffeAltLesen(Pfad("hw.def"));
    EXPECT_EQ(AktWaffe.Bezeichnung, QVariant(QStringLiteral("Luft, Gewehr")));
    EXPECT_EQ(DefZahl(AktWaffe.AnzeigeRadius), 225);
    EXPECT_EQ(DefZahl(AktWaffe.MikrofonEinstellung), 100);
}

TEST_F(DefSeq, TargetKindThreeReadsOffsetsOtherKindsSetThemToZero)
{
    // Loading kind 3 first leaves offsets and zoom centre in the record, which the second load
    // then has to clear.
    Schreiben("k3.def", SeqDatei(Scheibenpaare("3")));
    ScheibeZeigen(ScheibeAltLesen(Pfad("k3.def")));
    EXPECT_EQ(DefZahl(AktScheibe.OffsetX), 100);
    EXPECT_EQ(DefZahl(AktScheibe.OffsetY), -200);
    EXPECT_EQ(DefZahl(AktScheibe.ZoomZentrumX), 300);
    EXPECT_EQ(DefZahl(AktScheibe.ZoomZentrumY), 400);

    // 23 pairs make a complete file for kind 0, so the result is a full reading and not an early
    // end.
    Schreiben("k0.def", SeqDatei(Scheibenpaare("0").mid(0, 23)));
    const DefLesung l = ScheibeAltLesen(Pfad("k0.def"));
    EXPECT_TRUE(l.Gelesen());
    ASSERT_EQ(l.Folge, DefLesung::Ansicht::Zoomen);
    // the first load's zoom and its margin layout's, each drawing the target; the reader
    // itself leaves the view alone
    EXPECT_EQ(ruxtest::Neuzeichnungen(), 2);
    ScheibeZeigen(l);
    EXPECT_EQ(DefZahl(AktScheibe.ScheibenArt), 0);
    // The zeros are set by the reader as doubles. Without them the 100 and 400 of the previous
    // target would carry over to this one.
    EXPECT_EQ(AktScheibe.OffsetX, QVariant(0.0));
    EXPECT_EQ(AktScheibe.ZoomZentrumY, QVariant(0.0));
    EXPECT_EQ(AktScheibe.KennNummer, QVariant(QStringLiteral("#01")));
    EXPECT_EQ(AktScheibe.BezeichnungKopie, QVariant(QStringLiteral("LG 10m")));
    EXPECT_EQ(DefZahl(AktScheibe.Probe), 0);
    EXPECT_EQ(DefZahl(AktScheibe.DateiName), 7);
    // the zoom that follows the reader shows the whole card with its margin
    EXPECT_DOUBLE_EQ(SichtBreite, 17000 * 1.05);
    // The base stays at the card width, while the visible width adds 5 percent: 17000 becomes
    // 17850.
    EXPECT_EQ(SichtBreiteBasis, 17000);
    EXPECT_EQ(RandProzent, 5);
    // two loads, each with the reader's zoom and the margin layout's
    EXPECT_EQ(ruxtest::Neuzeichnungen(), 4);
    const ScheibeForm& s = Scheibe();
    EXPECT_EQ(s.Richtung(4).geometry().bottomRight(), QPoint(s.width() - 1, s.height() - 1));
}

TEST_F(DefSeq, TenRingPairIsSplitAtTheSemicolon)
{
    struct Fall {
        const char* wert;
        double zehner, zehner2;
    };
    // "25" has no second value and gives 0, which also clears the 10 left by the case before.
    // ";30" has nothing ahead of the semicolon, and then the 30 is not taken over either.
    for (const Fall& f : {Fall{"25;10", 25, 10}, Fall{"25", 25, 0}, Fall{";30", 0, 0}}) {
        auto paare = Scheibenpaare("0");
        paare[5].second = f.wert;
        Schreiben("hs.def", SeqDatei(paare));
        ScheibeAltLesen(Pfad("hs.def"));
        EXPECT_EQ(DefZahl(AktScheibe.ZehnerRadius), f.zehner) << f.wert;
        EXPECT_EQ(DefZahl(AktScheibe.ZehnerRadius2), f.zehner2) << f.wert;
    }
}

TEST_F(DefSeq, InchTargetIsReadWithTwentyThreePairsAndConverted)
{
    // The file holds all 27 pairs, but an inch kind is read as 23, so the last four are left
    // unread.
    Schreiben("zoll.def", SeqDatei(Scheibenpaare("1003")));
    ScheibeZeigen(ScheibeAltLesen(Pfad("zoll.def")));
    // The kind drops by 1000 once the lengths are converted.
    EXPECT_EQ(DefZahl(AktScheibe.ScheibenArt), 3);
    // Lengths are multiplied by 0.254: 10000 gives 2540, the card width 17000 gives 4318 and the
    // ring width 250 gives 63.5.
    EXPECT_DOUBLE_EQ(DefZahl(AktScheibe.AussenRadius), 2540);
    EXPECT_DOUBLE_EQ(DefZahl(AktScheibe.KartonBreite), 17000 * 0.254);
    EXPECT_DOUBLE_EQ(DefZahl(AktScheibe.Ringbreite), 63.5);
    // Angles, ring numbers and the second ten-ring value stay as they are.
    EXPECT_EQ(DefZahl(AktScheibe.InnenKreuzWinkel), 45);
    EXPECT_EQ(DefZahl(AktScheibe.RingMax), 8);
    EXPECT_EQ(DefZahl(AktScheibe.ZehnerRadius2), 10);
    // Although the kind is 3 at the end, the offsets are 0 and not the 100 in the file, because
    // the choice of pairs was made on 1003.
    EXPECT_EQ(DefZahl(AktScheibe.OffsetX), 0);
    EXPECT_EQ(DefZahl(AktScheibe.ZoomZentrumY), 0);
    EXPECT_DOUBLE_EQ(SichtBreiteBasis, 17000 * 0.254);
    EXPECT_DOUBLE_EQ(SichtBreite, 17000 * 0.254 * 1.05);
}

TEST_F(DefSeq, HitZoneTargetUsesTheLargerCardSide)
{
    // Kind 1 has its own layout of twelve pairs. The card height is larger than the width here, so
    // the two can be told apart in the view values.
    Schreiben("hz.def", SeqDatei({{"N", "Wild"}, {"A", "1"}, {"K", "4"}, {"B", "wild.bmp"},
                                  {"KB", "12000"}, {"KH", "15000"}, {"ZX", "1"}, {"ZY", "2"},
                                  {"ZL", "3"}, {"OX", "4"}, {"OY", "5"}, {"D", "6"}}));
    const DefLesung l = ScheibeAltLesen(Pfad("hz.def"));
    EXPECT_EQ(l.Folge, DefLesung::Ansicht::ZielbildZoomen);
    // The reader only asks for the reload through its Folge; the form's own flag is still
    // untouched at this point.
    EXPECT_EQ(Scheibe().mZielbildNeuLaden, 0);
    ScheibeZeigen(l);
    // The reader takes the larger card side, but the margin layout that ends every load
    // resets the view to the card width.
    EXPECT_EQ(SichtBreiteBasis, 12000);
    EXPECT_DOUBLE_EQ(SichtBreite, 12000 * 1.05);
    // The reload it asked for ran in the redraw that ends the load: the picture was sought.
    EXPECT_EQ(Scheibe().mZielbildNeuLaden, 0);
    // The picture does not exist, so the search for it leaves its trace in the diagnosis. The name
    // sought is the one from the file with HZ_ put in front.
    EXPECT_TRUE(Diagnose().Zeilen.join('|').contains(QStringLiteral("HZ_wild.bmp")));
    EXPECT_EQ(AktScheibe.HinterGrundBildDatei, QVariant(QStringLiteral("wild.bmp")));
    EXPECT_EQ(DefZahl(AktScheibe.KennNummer), 4);
    EXPECT_EQ(DefZahl(AktScheibe.ZoomLevels), 3);
    EXPECT_EQ(DefZahl(AktScheibe.OffsetY), 5);
    EXPECT_EQ(AktScheibe.BezeichnungKopie, QVariant(QStringLiteral("Wild")));
}

TEST_F(DefSeq, UniversalTargetIsHandedToTheTargetSelection)
{
    // The selection takes its files from the competition record and not from the path given to the
    // reader, so both entries must be set.
    AktWettbewerb.DateiScheibe1 = Pfad("0_HS_UNI.DEF");
    AktWettbewerb.DateiScheibe2 = Pfad("0_HS_UNI2.DEF");
    // Only the two leading pairs are in sequential form; the lines from T on are in the universal
    // form.
    Schreiben("0_HS_UNI.DEF", SeqDatei({{"N", "Universal"}, {"A", "3000"}}) + "T\r\nN;Uni\r\nE\r\n");
    Schreiben("0_HS_UNI2.DEF", SeqDatei({{"N", "Beta"}, {"A", "3000"}}) + "T\r\nN;Zwei\r\nE\r\n");
    // Starting at the second target makes the switch back to the first visible.
    AktScheibenIndex = 1;
    Scheibe().lbxScheibe = {};
    const DefLesung l = ScheibeAltLesen(Pfad("0_HS_UNI.DEF"));
    // The reader stops after the kind and leaves the rest of the file to ScheibeZeigen.
    EXPECT_EQ(l.Folge, DefLesung::Ansicht::Auswaehlen);
    EXPECT_EQ(Scheibe().lbxScheibe[0], QStringList()) << "the reader itself reads no list";
    ScheibeZeigen(l);
    // The selection read both files into their lists and made the first target active.
    EXPECT_EQ(Scheibe().lbxScheibe[0], QStringList{QStringLiteral("N;Uni")});
    EXPECT_EQ(Scheibe().lbxScheibe[1], QStringList{QStringLiteral("N;Zwei")});
    EXPECT_EQ(AktScheibenIndex, 0);
    // The first target's header names the target; the working copy takes that name.
    EXPECT_EQ(AktScheibe.Bezeichnung, QVariant(QStringLiteral("Uni")));
    EXPECT_EQ(AktScheibe.BezeichnungKopie, QVariant(QStringLiteral("Uni")));
    // The view is cleared; a target without object lines draws nothing.
    for (const auto& p : ruxtest::Aufzeichnung(Scheibe().Bild))
        EXPECT_EQ(p.art, Zeichnung::Art::Cls);
}

TEST_F(DefSeq, TargetFileEndingEarlySkipsConversionAndViewReset)
{
    // Ten pairs end before the card width, the 19th pair, so this earlier width stays in the
    // record.
    AktScheibe.KartonBreite = 5000;
    SichtBreiteBasis = 1;
    Schreiben("kurz.def", SeqDatei(Scheibenpaare("1000").mid(0, 10)));
    const DefLesung l = ScheibeAltLesen(Pfad("kurz.def"));
    EXPECT_EQ(l.Ergebnis, DefLesung::Status::Abgebrochen);
    // The call is made although the reading broke off, to show that its Folge then leads to no
    // zoom.
    ScheibeZeigen(l);
    // The kind keeps its 1000 and the outer radius its 10000, since the conversion runs only after
    // all pairs have been read. The record may therefore hold inch lengths after an early end.
    EXPECT_EQ(DefZahl(AktScheibe.ScheibenArt), 1000);
    EXPECT_EQ(DefZahl(AktScheibe.AussenRadius), 10000);
    EXPECT_EQ(DefZahl(AktScheibe.KartonBreite), 5000);
    EXPECT_EQ(SichtBreite, 5000); // the first step's value, from the old card width
    EXPECT_EQ(SichtBreiteBasis, 1);
    EXPECT_EQ(ruxtest::Neuzeichnungen(), 0) << "the view is not zoomed";
}

TEST_F(DefSeq, MissingTargetFileOnlyResetsTheFirstViewValues)
{
    AktScheibe.KartonBreite = 8000;
    AktScheibe.Bezeichnung = QStringLiteral("alt");
    ZoomIndex = 4;
    ScheibeDruckLayout = 1;
    const DefLesung l = ScheibeAltLesen(Pfad("fehlt.def"));
    EXPECT_EQ(l.Ergebnis, DefLesung::Status::Fehlt);
    EXPECT_EQ(l.Folge, DefLesung::Ansicht::Nichts);
    // These resets come before the file is opened, so they happen even when it is missing. The
    // view width is taken from the card width of the target still loaded, and the record itself
    // stays as it was.
    EXPECT_EQ(ZoomIndex, 0);
    EXPECT_EQ(SichtBreite, 8000);
    EXPECT_EQ(ScheibeDruckLayout, 0);
    EXPECT_EQ(AktScheibe.Bezeichnung, QVariant(QStringLiteral("alt")));
    EXPECT_EQ(HinweisAnzahl(), 0);
}

TEST_F(DefSeq, WeaponAndClassFiles)
{
    // The order is fixed, with the lower age before the upper one. "3x" gives its leading number
    // 3.
    Schreiben("hk.def", SeqDatei({{"N", "Jugend"}, {"K", "3x"}, {"R", "1.10.20"}, {"KN", "20"},
                                  {"Min", "17"}, {"Max", "20"}}));
    KlasseAltLesen(Pfad("hk.def"));
    EXPECT_EQ(AktKlasse.Bezeichnung, QVariant(QStringLiteral("Jugend")));
    EXPECT_EQ(DefZahl(AktKlasse.KennNummer), 3);
    EXPECT_EQ(AktKlasse.RegelNummer, QVariant(QStringLiteral("1.10.20")));
    EXPECT_EQ(DefZahl(AktKlasse.AlterMin), 17);
    EXPECT_EQ(DefZahl(AktKlasse.AlterMax), 20);

    // A name set beforehand shows that the missing file leaves the weapon record alone.
    AktWaffe.Bezeichnung = QStringLiteral("bleibt");
    const DefLesung l = WaffeAltLesen(Pfad("fehlt_hw.def"));
    EXPECT_EQ(AktWaffe.Bezeichnung, QVariant(QStringLiteral("bleibt")));
    EXPECT_EQ(l.Ergebnis, DefLesung::Status::Fehlt);
    EXPECT_EQ(l.Text, QStringLiteral("Datei existiert nicht:\r") + Pfad("fehlt_hw.def"));
    EXPECT_EQ(HinweisAnzahl(), 0); // the caller shows it
}

} // namespace
