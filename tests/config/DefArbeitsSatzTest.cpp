// Working definition set and the zone-value table of staged targets.
#include "DefTestHilfe.h"

using namespace rux;
using ruxtest::DefTest;

namespace {

class DefArbeitsSatz : public DefTest {};

// Saving and loading both take the file prefix from SprachNr at the time of the call, so each
// language number has its own set of four files.
TEST_F(DefArbeitsSatz, FileNamesFollowTheLanguageNumber)
{
    LinienEinstellungen.SprachNr = 3;
    AktWettbewerb.Bezeichnung = QStringLiteral("drei");
    AktiveDefinitionenSpeichern();
    for (const char* name : {"3_HD-AKT.DEF", "3_HS-AKT.DEF", "3_HW-AKT.DEF", "3_HK-AKT.DEF"})
        EXPECT_TRUE(tmp.exists(QString::fromLatin1(name))) << name;
    EXPECT_EQ(ArbeitsSatzDatei("_HK-AKT.DEF"), Pfad("3_HK-AKT.DEF"));

    LinienEinstellungen.SprachNr = 1;
    AktWettbewerb.Bezeichnung = QStringLiteral("eins");
    AktiveDefinitionenSpeichern();
    // Back to 3 while the record in memory still says "eins": only loading from the files with
    // prefix 3 can bring back "drei".
    LinienEinstellungen.SprachNr = 3;
    AktiveDefinitionenLaden();
    EXPECT_EQ(AktWettbewerb.Bezeichnung, QVariant(QStringLiteral("drei")));
    EXPECT_EQ(HinweisAnzahl(), 0);
}

TEST_F(DefArbeitsSatz, SaveAndLoadKeepsTheDefinitions)
{
    AktWettbewerb.Bezeichnung = QStringLiteral("LG");
    AktWettbewerb.SchussZahl = 40;
    AktWettbewerb.SchiessPosition = QStringLiteral("1");
    AktWettbewerb.Datei = QStringLiteral("0_HD_LG.DEF");
    AktWettbewerb.BestenWertung = 2;
    AktWettbewerb.RingZulage = 4;
    AktWettbewerb.EasyScore = 1;
    AktWettbewerb.DateiScheibe2 = QStringLiteral("zwei.def");
    AktScheibe.BezeichnungKopie = QStringLiteral("Universal");
    // Saved as 2100 but expected back as 0 below, so this field does not survive the round trip
    // unchanged.
    AktScheibe.ScheibenArt = 2100;
    AktScheibe.KartonBreite = 17000;
    AktScheibe.Probe = 0;
    AktWaffe.AnzeigeRadius = 225;
    AktKlasse.RegelNummer = QStringLiteral("1.10");
    AktiveDefinitionenSpeichern();

    // The records are emptied so that the values checked below can't simply be left over from
    // before the save.
    AktWettbewerb = {};
    // Set again before loading, so the later check shows only that loading does not lose this
    // name, not that it came from a file.
    AktWettbewerb.DateiScheibe2 = QStringLiteral("zwei.def");
    AktScheibe = {};
    AktWaffe = {};
    AktKlasse = {};
    AktiveDefinitionenLaden();
    EXPECT_EQ(AktWettbewerb.Datei, QVariant(QStringLiteral("0_HD_LG.DEF")));
    EXPECT_EQ(AktWettbewerb.BestenWertung, 2);
    EXPECT_EQ(AktWettbewerb.RingZulage, 4);
    EXPECT_EQ(AktWettbewerb.EasyScore, 1);
    // Never assigned in this test; the 40 stems from the SchussZahl that was saved.
    EXPECT_EQ(AktWettbewerb.GesamtSchussZahl, QVariant(40));
    EXPECT_EQ(AktWettbewerb.DateiScheibe2, QVariant(QStringLiteral("zwei.def")));
    EXPECT_EQ(AktScheibe.ScheibenArt, QVariant(0)); // a universal target comes back as kind 0
    // Only BezeichnungKopie was filled before saving, yet the text comes back in Bezeichnung.
    EXPECT_EQ(AktScheibe.Bezeichnung, QVariant(QStringLiteral("Universal")));
    EXPECT_EQ(AktScheibe.Probe, QVariant(0));
    // the zoom that follows the reader shows the whole card with its margin
    EXPECT_DOUBLE_EQ(SichtBreite, 17000 * 1.05);
    EXPECT_EQ(AktWaffe.AnzeigeRadius, QVariant(225));
    EXPECT_EQ(AktKlasse.RegelNummer, QVariant(QStringLiteral("1.10")));
}

TEST_F(DefArbeitsSatz, MissingWorkingSetShowsTwoNoticesAndKeepsTheRecords)
{
    // Values set beforehand show that a failed load leaves the records as they were instead of
    // clearing them.
    AktScheibe.KartonBreite = 17000;
    AktWaffe.Bezeichnung = QStringLiteral("Standard");
    AktiveDefinitionenLaden();
    // the competition's notice names the file, the target's ends in a blank (and comes last)
    EXPECT_EQ(HinweisAnzahl(), 2);
    EXPECT_EQ(HinweisText(), QStringLiteral("Datei existiert nicht: "));
    EXPECT_EQ(HinweisTitel(), QStringLiteral("Wettbewerbsdaten laden"));
    EXPECT_EQ(HinweisBild(), 1);
    EXPECT_EQ(HinweisKnopf(), 1);
    EXPECT_EQ(AktScheibe.KartonBreite, QVariant(17000));
    EXPECT_EQ(AktWaffe.Bezeichnung, QVariant(QStringLiteral("Standard")));
}

TEST_F(DefArbeitsSatz, ZoneTableReadsItsStage)
{
    // Each section is one stage, and the number after TW is the index into the 13 entries, so
    // TW12=2 sets the last one. Entries without a key become -1.
    Schreiben("0_HA_WILD.DEF", "[0]\r\nTW0=-1\r\nTW5=1\r\nTW12=2\r\n[1]\r\ntw3=0\r\n5TW=1\r\nTW7=70000\r\n");
    TrefferwertTabelleLesen(Pfad("0_HA_WILD.DEF"), 0);
    EXPECT_EQ(TrefferwertTabelle, (std::array<int16_t, 13>{-1, -1, -1, -1, -1, 1, -1, -1, -1, -1, -1, -1, 2}));
    // The test sets the stage itself before each read. A read that finds the file leaves it
    // unchanged, as the checks below show.
    TrefferwertAbschnitt = 1;
    TrefferwertTabelleLesen(Pfad("0_HA_WILD.DEF"), 1);
    // Keys with the number first are not found; a value beyond 16 bits is no stage.
    EXPECT_EQ(TrefferwertTabelle, (std::array<int16_t, 13>{-1, -1, -1, 0, -1, -1, -1, -1, -1, -1, -1, -1, -1}));
    EXPECT_EQ(TrefferwertAbschnitt, 1);
    TrefferwertAbschnitt = 4;
    // The file has no section 4: the table is all -1, but the stage stays 4. Only a missing or
    // empty file sets the stage to -1.
    TrefferwertTabelleLesen(Pfad("0_HA_WILD.DEF"), 4);
    EXPECT_EQ(TrefferwertTabelle, (std::array<int16_t, 13>{-1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1}));
    EXPECT_EQ(TrefferwertAbschnitt, 4);
}

TEST_F(DefArbeitsSatz, MissingOrEmptyZoneTableEndsTheStages)
{
    TrefferwertAbschnitt = 2;
    // Filled with a value other than -1, so the check proves that the old entries were really
    // overwritten.
    TrefferwertTabelle.fill(3);
    TrefferwertTabelleLesen(Pfad("fehlt.def"), 2);
    EXPECT_EQ(TrefferwertAbschnitt, -1);
    EXPECT_EQ(TrefferwertTabelle, (std::array<int16_t, 13>{-1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1}));
    EXPECT_FALSE(tmp.exists("fehlt.def"));

    Schreiben("leer.def", "");
    TrefferwertAbschnitt = 0;
    TrefferwertTabelle.fill(3);
    TrefferwertTabelleLesen(Pfad("leer.def"), 0);
    EXPECT_EQ(TrefferwertAbschnitt, -1);
    EXPECT_EQ(TrefferwertTabelle[0], -1);
    // The empty file is gone after the read, just as a missing one is not created.
    EXPECT_FALSE(tmp.exists("leer.def"));
}

// A path in a missing folder is treated differently from a missing file: neither stage nor table
// is reset, so the values of the previous read stay in force.
TEST_F(DefArbeitsSatz, UnusableZoneTableChangesNothing)
{
    TrefferwertAbschnitt = 2;
    TrefferwertTabelle.fill(3);
    TrefferwertTabelleLesen(Pfad("kein/ordner.def"), 2);
    EXPECT_EQ(TrefferwertAbschnitt, 2);
    EXPECT_EQ(TrefferwertTabelle[12], 3);
}

} // namespace
