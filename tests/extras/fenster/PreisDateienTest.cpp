// Prize-shooting files and competitions: the settings file on the buttons and choice boxes,
// the rotation of the result files between shooters and their swap with the backups,
// starting a competition afresh or continuing it, and the preselection text.
#include "extras/PreisTestHilfe.h"

#include "network/ErgebnisDatei.h"
#include "config/Netzwerk.h"
#include "panel/Titelleiste.h"
#include "config/SchussDaten.h"
#include "shots/SchussVerarbeiten.h"
#include "support/Hinweise.h"

#include <QDir>
#include <QFile>

using namespace rux;

namespace {

// Every test works with hp_ergw<n> files in the temporary folder: .dat is the current result of
// competition n and .alt its backup. ergebnis() writes real result files, while tests that care
// only about moving files write short marker texts.
class PreisDateien : public ruxtest::PreisTest {
protected:
    // Result files as the hit processing writes them: the shooter's name and n match shots.
    void ergebnis(const QString& name, const QString& schuetze, int schuesse) const
    {
        // Writing a file goes through the global state: afterwards AktuellerSchuetze and
        // MatchDaten hold the values of the last file written. The competition stored in the file
        // is the AktWettbewerb of that moment, so a test that needs a certain SchussZahl in the
        // file sets it before the call.
        AktuellerSchuetze = schuetze;
        MatchDaten = {};
        for (int i = 0; i < schuesse; ++i) {
            // Makes room for the next shot, so it has to come before the ring value with the same
            // index is stored. A failure here leaves only this helper; the calling test goes on.
            ASSERT_TRUE(MatchDaten.NaechsterSchuss());
            MatchDaten.Ringwert[i] = 9.5f;
        }
        ErgebnisSpeichern(tmp.file(name), ErgebnisAblage::Eigen);
    }
    QStringList dateien() const
    {
        // The pattern takes in .dat, .alt and .alt2 alike, so a leftover intermediate file shows
        // up too. Sorting by name makes the list comparable, with .alt before .dat.
        return QDir(tmp.path()).entryList({QStringLiteral("hp_ergw*")}, QDir::Files, QDir::Name);
    }

    ruxtest::DeutscheSprache deutsch;
};

// Pairs a connection setting with the settings file it must lead to. Only that one file is
// written, so names on the buttons prove that it was the one read.
struct NamenFall {
    const char* name;
    uint8_t verbindung;
    const char* datei;
};

// gtest finds this by argument-dependent lookup and prints the case name in a failure; otherwise
// it would dump the bytes of the struct.
void PrintTo(const NamenFall& f, std::ostream* os)
{
    *os << f.name;
}

class PreisNamen : public PreisDateien, public ::testing::WithParamInterface<NamenFall> {};

// Buttons without a name are treated in two ways. With connection 2 they are hidden but stay
// enabled; with 0 they stay visible but disabled. A choice box without a name is hidden in both
// cases.
TEST_P(PreisNamen, NamesInW1W2W5OfferThreeCompetitions)
{
    // Has to be set before PreisIniLesen, because the connection decides which file name is read.
    LinienEinstellungen.QOR3100Verbindung = GetParam().verbindung;
    IniSchreiben(PreisIni({1, 2, 5}), QString::fromLatin1(GetParam().datei));
    PreisIniLesen();

    frmPreisSchiessenFenster& f = frmPreisSchiessen();
    frmPreisWCheckFenster& w = frmPreisWCheck();
    const bool tavimo = GetParam().verbindung == 2;
    for (int i = 1; i <= 30; ++i) {
        SCOPED_TRACE(i);
        const bool benannt = i == 1 || i == 2 || i == 5;
        EXPECT_EQ(ruxtest::WettbewerbKnopf(i)->text(), benannt ? QStringLiteral("Wettbewerb %1").arg(i) : QString());
        EXPECT_EQ(ruxtest::WahlKasten(i)->text(), ruxtest::WettbewerbKnopf(i)->text());
        // Asked relative to the window, since the test does not depend on the window itself being
        // on the screen.
        EXPECT_EQ(ruxtest::WahlKasten(i)->isVisibleTo(&w), benannt);
        EXPECT_EQ(ruxtest::WettbewerbKnopf(i)->isVisibleTo(&f), benannt || !tavimo);
        EXPECT_EQ(ruxtest::WettbewerbKnopf(i)->isEnabled(), benannt || tavimo);
    }
}

INSTANTIATE_TEST_SUITE_P(Verbindungen, PreisNamen,
                         ::testing::Values(NamenFall{"ohnePartner_Programmordner", 0, "0_rux_preis.ini"},
                                           NamenFall{"TAVIMO_Netzordner", 2, "rux_preis.ini"}),
                         [](const auto& i) { return std::string(i.param.name); });

TEST_F(PreisDateien, TicksFollowCheckOrTheRemoteNumber)
{
    // The two competitions are set up as opposites, so that Check and RemoteNr give contrary
    // ticks: by Check only box 1 is ticked, by RemoteNr only box 2.
    const QByteArray w = "[W1]\r\nBezeichnung=A\r\nCheck=1\r\nRemoteNr=0\r\n"
                         "[W2]\r\nBezeichnung=B\r\nCheck=0\r\nRemoteNr=4\r\n";
    IniSchreiben("[Setting]\r\nRemoteInput=1\r\n" + w);
    PreisIniLesen();
    EXPECT_EQ(RemoteInput, 1);
    EXPECT_FALSE(ruxtest::WahlKasten(1)->isChecked()) << "RemoteNr 0 ticks nothing, whatever Check says";
    EXPECT_TRUE(ruxtest::WahlKasten(2)->isChecked());

    // Reads the same competitions again with RemoteInput 0. Both ticks must flip, so reading also
    // has to clear a tick left over from the time before.
    IniSchreiben("[Setting]\r\nRemoteInput=0\r\n" + w);
    PreisIniLesen();
    EXPECT_TRUE(ruxtest::WahlKasten(1)->isChecked());
    EXPECT_FALSE(ruxtest::WahlKasten(2)->isChecked());
}

TEST_F(PreisDateien, ANameKeepsNinetyNineCharacters)
{
    IniSchreiben("[W1]\r\nBezeichnung=" + QByteArray(120, 'x') + "\r\n");
    PreisIniLesen();
    EXPECT_EQ(ruxtest::WettbewerbKnopf(1)->text(), QString(99, QLatin1Char('x')));
}

// The old backup of 3 gives way to the current result, and the backup of 7 goes as well although
// there is no new result for it. After a restart the backups thus belong to a single round, that
// of the last shooter.
TEST_F(PreisDateien, RestartMakesTheResultFileTheOnlyBackup)
{
    PreisDateiNamenBilden();
    tmp.write(QStringLiteral("hp_ergw3.dat"), "neu");
    tmp.write(QStringLiteral("hp_ergw3.alt"), "alt");
    tmp.write(QStringLiteral("hp_ergw7.alt"), "uralt");
    SchussSperre.Setzen(Sperrgrund::PreisEnde);

    PreisSchiessenNeustart();

    EXPECT_EQ(dateien(), QStringList{QStringLiteral("hp_ergw3.alt")});
    EXPECT_EQ(tmp.read(QStringLiteral("hp_ergw3.alt")), QByteArray("neu"));
    EXPECT_EQ(PreisDruckKopfNeu, -1);
    EXPECT_TRUE(SchussSperre.Hat(Sperrgrund::PreisEnde)) << "the restart leaves the hit lock alone";
    // Tastatur() returns a pointer that is used on the next line, so a null stops the test here.
    ASSERT_NE(Tastatur(), nullptr);
    EXPECT_TRUE(Tastatur()->isVisible());
}

// Covers the three situations of a slot: 1 has both files and swaps them, 2 has only a result,
// which becomes the backup, and 3 has only a backup, which becomes the result. Swapping twice must
// lead back to the start.
TEST_F(PreisDateien, LoadingOldDataTwiceLeavesEveryFileAsItWas)
{
    ergebnis(QStringLiteral("hp_ergw1.dat"), QStringLiteral("Neu Eins"), 2);
    ergebnis(QStringLiteral("hp_ergw1.alt"), QStringLiteral("Alt Eins"), 1);
    ergebnis(QStringLiteral("hp_ergw2.dat"), QStringLiteral("Neu Zwei"), 1);
    ergebnis(QStringLiteral("hp_ergw3.alt"), QStringLiteral("Alt Drei"), 3);
    // The remains of an interrupted swap. It is left out of vorher, so the comparison at the end
    // holds only if loading has removed it.
    tmp.write(QStringLiteral("hp_ergw9.alt2"), "Rest");
    QMap<QString, QByteArray> vorher;
    for (const QString& d : dateien())
        if (!d.endsWith(QLatin1String("alt2")))
            vorher[d] = tmp.read(d);

    AktWettbewerb.SchussZahl = 3;
    PreisAlteDatenLaden();
    // The backups are current now: slot 1 has one of three shots, slot 3 all three.
    EXPECT_EQ(tmp.read(QStringLiteral("hp_ergw1.dat")), vorher[QStringLiteral("hp_ergw1.alt")]);
    EXPECT_EQ(tmp.read(QStringLiteral("hp_ergw2.alt")), vorher[QStringLiteral("hp_ergw2.dat")]);
    EXPECT_FALSE(tmp.exists(QStringLiteral("hp_ergw2.dat")));
    EXPECT_EQ(AktuellerSchuetze, QStringLiteral("Alt Drei"));
    EXPECT_EQ(Titelleiste().Schuetze.Caption, QStringLiteral("Alt Drei"));
    EXPECT_TRUE(frmPreisSchiessen().isVisible());

    PreisAlteDatenLaden();
    QMap<QString, QByteArray> nachher;
    // Takes in every hp_ergw file without the filter used above: an extra name would make the maps
    // differ just as changed content would.
    for (const QString& d : dateien())
        nachher[d] = tmp.read(d);
    EXPECT_EQ(nachher, vorher);
}

TEST_F(PreisDateien, FinishedCompetitionsOfTheLoadedFilesAreCounted)
{
    // A result file carries the competition it was shot with: three shots each.
    AktWettbewerb.SchussZahl = 3;
    ergebnis(QStringLiteral("hp_ergw1.alt"), QStringLiteral("A"), 3);
    ergebnis(QStringLiteral("hp_ergw2.alt"), QStringLiteral("A"), 1);
    // Both buttons start in the opposite of the expected state, so loading has to set each of
    // them: the finished one is disabled and the open one enabled.
    ruxtest::WettbewerbKnopf(1)->setEnabled(true);
    ruxtest::WettbewerbKnopf(2)->setEnabled(false);

    PreisAlteDatenLaden();
    EXPECT_FALSE(ruxtest::WettbewerbKnopf(1)->isEnabled());
    EXPECT_TRUE(ruxtest::WettbewerbKnopf(2)->isEnabled());
    EXPECT_EQ(PreisWettbewerbeFertig, 1);
}

TEST_F(PreisDateien, ASwapWhoseSecondRenameFailsKeepsEveryFile)
{
    tmp.write(QStringLiteral("hp_ergw4.dat"), "aktuell");
    tmp.write(QStringLiteral("hp_ergw4.alt"), "vorher");
    // Lets only the step from .alt to .dat fail and does all others for real. A name ending in
    // .alt2 does not match, so a file set aside under it can still be moved back to .dat.
    const auto scheitert = [](const QString& alt, const QString& neu) {
        if (alt.endsWith(QLatin1String(".alt")) && neu.endsWith(QLatin1String(".dat")))
            return false;
        return PreisDateiUmbenennen(alt, neu);
    };
    PreisDateienTauschen(scheitert);
    // Exactly two files with their old contents: nothing is lost, and nothing is left behind under
    // the intermediate name.
    EXPECT_EQ(dateien(), (QStringList{QStringLiteral("hp_ergw4.alt"), QStringLiteral("hp_ergw4.dat")}));
    EXPECT_EQ(tmp.read(QStringLiteral("hp_ergw4.dat")), QByteArray("aktuell"));
    EXPECT_EQ(tmp.read(QStringLiteral("hp_ergw4.alt")), QByteArray("vorher"));
}

// A plain rename on POSIX systems silently replaces its target. Here an existing target has to
// make the call fail, with both files unchanged, or a result could vanish during a swap.
TEST_F(PreisDateien, ARenameNeverReplacesAFile)
{
    tmp.write(QStringLiteral("a"), "a");
    tmp.write(QStringLiteral("b"), "b");
    EXPECT_FALSE(PreisDateiUmbenennen(tmp.file(QStringLiteral("a")), tmp.file(QStringLiteral("b"))));
    EXPECT_EQ(tmp.read(QStringLiteral("b")), QByteArray("b"));
    EXPECT_EQ(tmp.read(QStringLiteral("a")), QByteArray("a"));
}

TEST_F(PreisDateien, AnEmptyResultFileIsDeletedAndTheCompetitionStartsFromItsDefinition)
{
    IniSchreiben(PreisIni({2}));
    // The definition has its own name, LG Zwei, and five shots. The shot count is taken over,
    // while the name gives way to the button's caption.
    WettbewerbSchreiben(QStringLiteral("w2.def"), QStringLiteral("LG Zwei"), 5);
    PreisIniLesen();
    tmp.write(QStringLiteral("hp_ergw2.dat"), QByteArray());
    // A position left over from an earlier competition; a fresh start must set it back to -1, the
    // state before the first shot.
    AktDaten.Index = 4;
    // Two reasons for the lock are set, to show that they are lifted separately and that the start
    // removes only PreisEnde.
    SchussSperre.Setzen(Sperrgrund::PreisEnde);
    SchussSperre.Setzen(Sperrgrund::MaxSchuss);

    PreisWettbewerbStarten(2);

    EXPECT_FALSE(tmp.exists(QStringLiteral("hp_ergw2.dat")));
    EXPECT_EQ(DefGanz(AktWettbewerb.SchussZahl), 5);
    EXPECT_EQ(AktDaten.Index, -1);
    EXPECT_EQ(DefText(AktScheibe.Bezeichnung), QStringLiteral("LG 10m"));
    EXPECT_EQ(PreisWettbewerbNr, 2);
    // The number changed with this start, which calls for a new competition heading. The next test
    // starts the number that is already set and expects 0.
    EXPECT_EQ(PreisDruckWettbewerbNeu, -1);
    EXPECT_EQ(DefText(AktWettbewerb.Bezeichnung), QStringLiteral("Wettbewerb 2")) << "the button's caption";
    EXPECT_EQ(Titelleiste().Linie.Caption, QStringLiteral("Linie 3 - Wettbewerb 2"));
    // Hits are accepted again, but the 150-shot limit is never lifted here.
    EXPECT_FALSE(SchussSperre.Hat(Sperrgrund::PreisEnde));
    EXPECT_TRUE(SchussSperre.Hat(Sperrgrund::MaxSchuss));
}

TEST_F(PreisDateien, AResultFileWithShotsContinuesTheCompetition)
{
    IniSchreiben(PreisIni({1}));
    PreisIniLesen();
    AktWettbewerb.Bezeichnung = QStringLiteral("LG");
    AktWettbewerb.SchussZahl = 10;
    ergebnis(QStringLiteral("hp_ergw1.dat"), QStringLiteral("Gast"), 4);
    // Cleared after the file is written, and no w1.def exists, so the 10 shots found below can
    // only have come from the result file.
    AktWettbewerb = {};
    PreisWettbewerbNr = 1;

    PreisWettbewerbStarten(1);
    EXPECT_EQ(AktDaten.SchussAnzahl(), 4);
    EXPECT_EQ(DefGanz(AktWettbewerb.SchussZahl), 10);
    EXPECT_EQ(PreisDruckWettbewerbNeu, 0) << "the same competition again";
}

TEST_F(PreisDateien, ADefinitionNameOutsideItsFolderCountsAsMissing)
{
    IniSchreiben("[W1]\r\nBezeichnung=A\r\nDefinition=../w1.def\r\n");
    WettbewerbSchreiben(QStringLiteral("w1.def"), QStringLiteral("LG"), 5);
    // A value from before, so that the empty field afterwards shows that the record was really
    // replaced and not just left alone.
    AktWettbewerb.SchussZahl = 7;
    // The counter runs on across tests, so only the difference counts: exactly one notice.
    const int vorher = ruxtest::GezeigteHinweise();
    PreisDefinitionLaden(1);
    EXPECT_EQ(ruxtest::GezeigteHinweise(), vorher + 1);
    EXPECT_FALSE(AktWettbewerb.SchussZahl.isValid()) << "the empty record of a missing file";
}

TEST_F(PreisDateien, TheDefaultDefinitionIsTheLanguagesAirRifle)
{
    // No Definition key is given, so the loader falls back on 0_hd_AR_10m.def. The six shots prove
    // that this file was read.
    IniSchreiben("[W1]\r\nBezeichnung=A\r\n");
    WettbewerbSchreiben(QStringLiteral("0_hd_AR_10m.def"), QStringLiteral("LG"), 6);
    PreisDefinitionLaden(1);
    EXPECT_EQ(DefGanz(AktWettbewerb.SchussZahl), 6);
    // Loading a definition alone does not bring up the competition window.
    EXPECT_FALSE(frmPreisSchiessen().isVisible());
}

struct VorauswahlFall {
    const char* name;
    const char* text;
    // Numbers of the buttons expected to be enabled; all others up to 30 must be disabled.
    std::vector<int> an;
};

void PrintTo(const VorauswahlFall& f, std::ostream* os)
{
    *os << f.name;
}

class PreisVorauswahl : public PreisDateien, public ::testing::WithParamInterface<VorauswahlFall> {};

// The place of a character in the text is the number of its button. All thirty have names here, so
// the text alone decides, and buttons beyond its end are disabled.
TEST_P(PreisVorauswahl, DigitsAboveZeroEnableTheirButtons)
{
    IniSchreiben(PreisIni(AlleDreissig()));
    PreisIniLesen();
    PreisVorauswahlAnwenden(QString::fromLatin1(GetParam().text));
    for (int i = 1; i <= 30; ++i) {
        const bool an = std::find(GetParam().an.begin(), GetParam().an.end(), i) != GetParam().an.end();
        EXPECT_EQ(ruxtest::WettbewerbKnopf(i)->isEnabled(), an) << i;
    }
}

// In x9 2 the x stands for button 1 and the space for button 3. Both take up a place without
// enabling anything, which leaves 2 and 4. How large a digit is does not matter, as long as it is
// above 0.
INSTANTIATE_TEST_SUITE_P(Texte, PreisVorauswahl,
                         ::testing::Values(VorauswahlFall{"eins_null_eins", "101", {1, 3}},
                                           VorauswahlFall{"leer", "", {}},
                                           VorauswahlFall{"buchstaben_und_neun", "x9 2", {2, 4}}),
                         [](const auto& i) { return std::string(i.param.name); });

TEST_F(PreisDateien, APreselectedButtonWithoutANameStaysDisabled)
{
    IniSchreiben(PreisIni({2}));
    PreisIniLesen();
    // Asks for buttons 1 and 2, but only 2 has a name: the preselection cannot open a competition
    // that the settings file does not define.
    PreisVorauswahlAnwenden(QStringLiteral("11"));
    EXPECT_FALSE(ruxtest::WettbewerbKnopf(1)->isEnabled());
    EXPECT_TRUE(ruxtest::WettbewerbKnopf(2)->isEnabled());
}

} // namespace
