// The lists of the programme selection: what the definition files of the program folder
// give, in which order, what is preselected, and how a competition is shown.
#include "programme/ProgrammTestHilfe.h"

#include <QTest>

using namespace rux;
using namespace ruxtest;

namespace {

class ProgrammListen : public ProgrammFixture {};

// The expected orders and texts all come from the fixture's definition files, which Laden reads in
// one go. The tests below rely on the resulting places: competition 1 is the rifle, competition 2
// the pistol.
TEST_F(ProgrammListen, EntriesInNameOrderWithoutRegardToCaseAndAnUnreadableFileKeepsItsPlace)
{
    Laden();
    // Competitions: the unreadable file shows its name, so entry i stays file i.
    EXPECT_EQ(Texte("Wettbewerb"),
              (QStringList{"0_HD_Kaputt.DEF", "Luftgewehr 60", "Luftpistole 40"}));
    // The unreadable file has no number to give, so its entry carries 0. The 110 of entry 1 is the
    // KennNummer that the next test finds in AuswahlWettbewerb.
    EXPECT_EQ(Liste("Wettbewerb")->itemData(0).toInt(), 0);
    EXPECT_EQ(Liste("Wettbewerb")->itemData(1).toInt(), 110);
    // WettbewerbsListe runs parallel to the list: the file name at index i belongs to entry i. If
    // the unreadable file were dropped from one side only, choosing entry 1 would open the wrong
    // file.
    EXPECT_EQ(Fenster()->WettbewerbsListe, (QStringList{"0_HD_Kaputt.DEF", "0_HD_LG60.DEF", "0_hd_lp40.def"}));
    EXPECT_TRUE(Diagnose().Zeilen.join('\n').contains(QStringLiteral("0_HD_Kaputt.DEF")));
    // Targets carry their kind as number.
    EXPECT_EQ(Texte("Beschuss"), (QStringList{"LG 10m", "LP 10m"}));
    EXPECT_EQ(Liste("Beschuss")->itemData(1).toInt(), 5);
    // Two weapon files whose names differ in case alone both stay. The preselection and the choice
    // by file name below need this pair to show which of the two they take.
    EXPECT_EQ(Texte("Waffenart"), (QStringList{"Luftgewehr", "LUFTGEWEHR", "Luftpistole"}));
    EXPECT_EQ(Texte("Klasse"), (QStringList{"Damen", "Herren"}));
}

TEST_F(ProgrammListen, LoadPreselectsTheLastEqualNameAndShowsTheValuesAppliedNow)
{
    // The name carries blanks on both sides and differs in case from both rifle entries, so a
    // match needs trimming and a comparison without regard to case.
    AktWaffe.Bezeichnung = QStringLiteral(" luftgewehr ");
    AktScheibe.BezeichnungKopie = QStringLiteral("LP 10M");
    AktKlasse.Bezeichnung = QStringLiteral("herren");
    AktWettbewerb.Bezeichnung = QStringLiteral("LUFTGEWEHR 60 ");
    // Each applied value differs from what the file holds: series 5 against 10, shots 40 against
    // 60, time 50 against 75. The lists can therefore show them only if the load takes the applied
    // values and not the file's.
    AktWettbewerb.Serienlaenge = 5;
    AktWettbewerb.SchussZahl = 40;
    AktWettbewerb.SchiessZeit = 50;
    AktWettbewerb.SchiessPosition = QStringLiteral("2");
    // 11 is 10 for the Teiler box plus 1 for the Zehntel box, so both must be ticked after the
    // load.
    AktWettbewerb.Wertung = 11;
    LinienEinstellungen.SpeicherNummer = 7;
    Laden();

    EXPECT_EQ(Liste("Waffenart")->currentIndex(), 1) << "the later of two equal names";
    EXPECT_EQ(Liste("Beschuss")->currentIndex(), 1);
    EXPECT_EQ(Liste("Klasse")->currentText(), QStringLiteral("Herren"));
    EXPECT_EQ(Liste("Wettbewerb")->currentIndex(), 1);
    // The list's reaction did not run: the competition's weapon and target files would
    // have chosen the first rifle entry and the rifle target.
    EXPECT_EQ(Liste("Serie")->currentText(), QStringLiteral("5"));
    EXPECT_EQ(Liste("SchussAnzahl")->currentText(), QStringLiteral("40"));
    EXPECT_EQ(Liste("SchiessZeit")->currentText(), QStringLiteral("50"));
    EXPECT_EQ(Liste("Position")->currentText(), QStringLiteral("2"));
    EXPECT_TRUE(E<QCheckBox>("cbxZehntel")->isChecked());
    EXPECT_TRUE(E<QCheckBox>("cbxTeiler")->isChecked());
    // The comparison is exact, so the blank before the 7 belongs to the expected text.
    EXPECT_EQ(E<QLabel>("SpeicherStelle")->text(), QStringLiteral(" 7"));
    // The preselected file is read into AuswahlWettbewerb during the load, even though the lists
    // show the applied values.
    EXPECT_EQ(DefGanz(Fenster()->AuswahlWettbewerb.KennNummer), 110);
}

TEST_F(ProgrammListen, NamesNotInTheListsPreselectTheFirstEntry)
{
    // Neither this weapon nor the competition below is in a file. The fallback is index 0 and not
    // -1, Qt's value for no selection; for competitions that is the unreadable file's entry.
    AktWaffe.Bezeichnung = QStringLiteral("Armbrust");
    AktWettbewerb.Bezeichnung = QStringLiteral("fehlt");
    Laden();
    EXPECT_EQ(Liste("Waffenart")->currentIndex(), 0);
    EXPECT_EQ(Liste("Beschuss")->currentIndex(), 0);
    EXPECT_EQ(Liste("Klasse")->currentIndex(), 0);
    EXPECT_EQ(Liste("Wettbewerb")->currentIndex(), 0);
}

TEST_F(ProgrammListen, ChoosingACompetitionShowsItsFileAndTakesTheFirstEqualFileNames)
{
    // With the pistol applied, the weapon list starts on its last entry. The later index 0 then
    // proves that choosing the competition moved it.
    AktWaffe.Bezeichnung = QStringLiteral("Luftpistole");
    Laden();
    Liste("Wettbewerb")->setCurrentIndex(1);
    // Five series choices show four; the file's own value is shown.
    EXPECT_EQ(Texte("Serie"), (QStringList{"10", "5", "6", "7"}));
    EXPECT_EQ(Liste("Serie")->currentText(), QStringLiteral("10"));
    EXPECT_EQ(Texte("SchussAnzahl"), (QStringList{"60", "40"}));
    EXPECT_EQ(Liste("SchussAnzahl")->currentText(), QStringLiteral("60"));
    EXPECT_EQ(Texte("SchiessZeit"), (QStringList{"75"}));
    // The weapon file "0_hw_lg.def" is the first of the two rifle entries.
    EXPECT_EQ(Liste("Waffenart")->currentIndex(), 0);
    EXPECT_EQ(Liste("Beschuss")->currentIndex(), 0);

    // The pistol: no series choices, so the series list keeps its entries and shows the
    // file's value; its class list and start class take effect.
    Liste("Wettbewerb")->setCurrentIndex(2);
    EXPECT_EQ(Texte("Serie"), (QStringList{"10", "5", "6", "7"}));
    EXPECT_EQ(Liste("Serie")->currentText(), QStringLiteral("10"));
    // The position list is replaced by the pistol's own choice, unlike the series list, which has
    // nothing to replace it with.
    EXPECT_EQ(Texte("Position"), (QStringList{"stehend"}));
    EXPECT_EQ(Liste("Waffenart")->currentText(), QStringLiteral("Luftpistole"));
    EXPECT_EQ(Liste("Beschuss")->currentText(), QStringLiteral("LP 10m"));
    // Anzahl 3 with an empty section 2: two classes.
    EXPECT_EQ(Texte("Klasse"), (QStringList{"Jugend", "Junioren"}));
    EXPECT_EQ(Liste("Klasse")->currentText(), QStringLiteral("Junioren"));
    // The file names follow the same order as the shown class names, so an index in one list is
    // valid in the other.
    EXPECT_EQ(Fenster()->lbxKlassenListe, (QStringList{"K_Jugend.DEF", "K_Junioren.DEF"}));
}

TEST_F(ProgrammListen, AClassListNameOutsideTheProgramFolderCountsAsMissing)
{
    // Written before Laden so that it replaces the fixture's class list. The first name climbs out
    // of the program folder with "..", the second is an ordinary file in it.
    tmp.write(QStringLiteral("0_KLASSEN.INI"), "[Einstellung]\r\nAnzahl=2\r\n[1]\r\nDatei=../Herren.DEF\r\n[2]\r\nDatei=K_Jugend.DEF\r\n");
    Laden();
    Liste("Wettbewerb")->setCurrentIndex(2);
    // The refused name keeps its place, shown by its name.
    EXPECT_EQ(Texte("Klasse"), (QStringList{"../Herren.DEF", "Jugend"}));
    // A refused file gives no number, so its entry carries 0, as with the unreadable competition
    // file.
    EXPECT_EQ(Liste("Klasse")->itemData(0).toInt(), 0);
}

struct WertungsFall {
    const char* name;
    int wertung;
    bool zehntel, teiler;
    // The scoring in force after the choice; it differs from wertung where the file's value is not
    // one the boxes can express.
    int gilt;
};

class WertungsKaestenTest : public ProgrammFixture, public ::testing::WithParamInterface<WertungsFall> {};

TEST_P(WertungsKaestenTest, ScoringBoxesOfACompetition)
{
    const WertungsFall& f = GetParam();
    WettbewerbsDatei d;
    d.wertung = QString::number(f.wertung);
    // Overwriting the rifle's file under its own name keeps it at entry 1.
    tmp.write(QStringLiteral("0_HD_LG60.DEF"), d.bytes());
    Laden();
    // A combo box signals a change only when its index really changes. The detour over entry 2
    // makes the following choice of entry 1 a change, whatever the load preselected.
    Liste("Wettbewerb")->setCurrentIndex(2);
    Liste("Wettbewerb")->setCurrentIndex(1);
    EXPECT_EQ(E<QCheckBox>("cbxZehntel")->isChecked(), f.zehntel);
    EXPECT_EQ(E<QCheckBox>("cbxTeiler")->isChecked(), f.teiler);
    EXPECT_EQ(DefGanz(Fenster()->AuswahlWettbewerb.Wertung), f.gilt);
}

// The boxes express 0, 1, 10 and 11. The values 2 and 12 lie outside that set and become 0 with
// both boxes clear; 12 does not keep its 10 for the Teiler box.
INSTANTIATE_TEST_SUITE_P(Wertungen, WertungsKaestenTest,
                         ::testing::Values(WertungsFall{"Ringe", 0, false, false, 0},
                                           WertungsFall{"Zehntel", 1, true, false, 1},
                                           WertungsFall{"Teiler", 10, false, true, 10},
                                           WertungsFall{"Beide", 11, true, true, 11},
                                           WertungsFall{"Hundertstel", 2, false, false, 0},
                                           WertungsFall{"HundertstelTeiler", 12, false, false, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ProgrammListen, ClickingTheScoringBoxesSetsTheScoring)
{
    Laden();
    auto* zehntel = E<QCheckBox>("cbxZehntel");
    auto* teiler = E<QCheckBox>("cbxTeiler");
    // Both boxes start clear, so the sums can be followed: ticking Teiler gives 10, adding Zehntel
    // gives 11, and clearing Teiler leaves 1.
    zehntel->setChecked(false);
    teiler->setChecked(false);
    Ankreuzen(teiler);
    EXPECT_EQ(DefGanz(Fenster()->AuswahlWettbewerb.Wertung), 10);
    Ankreuzen(zehntel);
    EXPECT_EQ(DefGanz(Fenster()->AuswahlWettbewerb.Wertung), 11);
    Ankreuzen(teiler);
    EXPECT_EQ(DefGanz(Fenster()->AuswahlWettbewerb.Wertung), 1);
}

TEST_F(ProgrammListen, WithoutFilesTheListsStayEmpty)
{
    // QDir matches name filters without regard to case unless told otherwise, so "0_H*" also
    // catches "0_hd_lp40.def". The files must go before Laden reads the folder.
    for (const QString& n : QDir(tmp.path()).entryList({QStringLiteral("0_H*")}, QDir::Files))
        QFile::remove(tmp.file(n));
    Laden();
    for (const char* l : {"Wettbewerb", "Beschuss", "Waffenart", "Klasse"})
        EXPECT_EQ(Liste(l)->count(), 0) << l;
    // isNull is stricter than isEmpty: it holds for a name that was never filled in, while one set
    // to "" would fail.
    EXPECT_TRUE(Fenster()->AuswahlWettbewerb.Bezeichnung.isNull());
}

} // namespace
