// Target selection: reader, pictures, companion windows, Match face and sighting flag by
// the target kind.
#include "config/DefTestHilfe.h"
#include "support/BedienfeldFake.h"
#include "support/Platzhalter.h"
#include "support/Zielbilder.h"
#include "target/ScheibeTestHilfe.h"

#include "config/ArbeitsSatz.h"
#include "app/Tastatur.h"
#include "devices/fenster/KST.h"
#include "devices/KX90PC.h"
#include "devices/fenster/frmDZORM.h"
#include "support/Doppelscheibe.h"
#include "panel/Bedienfeld.h"
#include "shots/ProbeMatch.h"

using namespace rux;
using ruxtest::ScheibeTest;

namespace {

// A ring target file of the legacy layout.
QByteArray RingDatei(const QString& name, int art)
{
    // All values are passed as text, numbers included. The radii fit together: ten rings of width
    // 250 around a ten of radius 25 reach 25 + 9 * 250 = 2275.
    return ruxtest::SeqDatei({{"Bezeichnung", name}, {"ScheibenArt", QString::number(art)}, {"KennNummer", "1"},
                  {"AussenRadius", "2275"}, {"SpiegelRadius", "1525"}, {"ZehnerRadius", "25"},
                  {"ZehnerRingStyle", "0"}, {"InnenZehnerRadius", "0"}, {"InnenZehnerRingStyle", "0"},
                  {"InnenKreuzRadius", "0"}, {"InnenKreuzWinkel", "0"}, {"VorhalteSpiegelRadius", "0"},
                  {"VorhalteAbstand", "0"}, {"Ringbreite", "250"}, {"RingMin", "1"}, {"RingMax", "8"},
                  {"RingAnzahl", "10"}, {"RingNummerWinkel", "0"}, {"KartonBreite", "17000"},
                  {"KartonHoehe", "17000"}, {"Probe", "-1"}, {"BandVorschub", "2"}, {"DateiName", ""}});
}

// A picture target file: name, kind, id, picture, card 6000 x 4000, 3 zoom steps.
QByteArray BildDatei(const QString& name, int art)
{
    // The picture name must be the one that the fixture writes to the temporary folder. The card
    // has the same 3:2 shape as that 600 x 400 picture.
    return ruxtest::SeqDatei({{"N", name}, {"A", QString::number(art)}, {"K", "1"}, {"B", "wild.bmp"}, {"KB", "6000"},
                  {"KH", "4000"}, {"ZX", "0"}, {"ZY", "0"}, {"ZL", "3"}, {"OX", "0"}, {"OY", "0"}, {"D", ""}});
}

// Gives each test picture files on disk and starts with the reader window and KX90PC unloaded, so
// that what is loaded afterwards comes from the test itself.
class ScheibenAuswahl : public ScheibeTest {
protected:
    void SetUp() override
    {
        // The base goes first; the pictures are then written into the temporary folder.
        ScheibeTest::SetUp();
        ruxtest::ZielbilderSchreiben(tmp.path(), QStringLiteral("wild.bmp"), QSize(600, 400));
        KST().Unload();
        KX90PC().Unload();
        LinienEinstellungen.TrefferZone = 1;
    }
};

// One target kind with the state before the selection and the state expected after it. The window
// states are short strings, so a failed check prints what was found.
struct AuswahlFall {
    const char* name;
    int art;
    // By the case names, 0 is the master of a group, 1 a slave and 2 a lane without a group. The
    // value is varied for kind 4 only.
    uint8_t rechnerfunktion;
    bool bild;                       // a picture target: pictures loaded and shown
    const char* kst;                 // "" unloaded, "h" loaded hidden, "s" shown
    const char* dzorm;
    const char* kx90;
    const char* gesicht;             // Match face afterwards
};

// Prints the case by its name in googletest's messages.
void PrintTo(const AuswahlFall& f, std::ostream* os)
{
    *os << f.name;
}

class ScheibenAuswahlArt : public ScheibenAuswahl, public testing::WithParamInterface<AuswahlFall> {};

TEST_P(ScheibenAuswahlArt, ReaderPicturesCompanionsAndSightingByKind)
{
    const AuswahlFall& f = GetParam();
    LinienEinstellungen.Rechnerfunktion = f.rechnerfunktion;
    const QString datei = tmp.file(QStringLiteral("0_HS_Wild.DEF"));
    // The two sorts of target have different file layouts, so the file must suit the kind that is
    // passed to the selection.
    tmp.write(QStringLiteral("0_HS_Wild.DEF"), f.bild ? BildDatei(QStringLiteral("Wild"), f.art)
                                                     : RingDatei(QStringLiteral("Wild"), f.art));
    // Every window loaded and shown before.
    KST().Show();
    // Because each window is up before the selection, an expected "" proves that it was unloaded,
    // and "h" that it was hidden but kept.
    frmDZORM().show();
    KX90PC().Load();
    KX90PC().Show();
    // Sighting is on beforehand, so the check for match at the end can only pass if the selection
    // switched it off.
    ProbeSetzenAuf(true);
    // Stands for the background left by a universal target, which the selection has to remove.
    Scheibe().Picture = QImage(4, 4, QImage::Format_RGB32);

    Scheibe().ScheibenSelection(datei, QString(), f.art);

    EXPECT_EQ(AktScheibe.Bezeichnung, QVariant(QStringLiteral("Wild")));
    EXPECT_EQ(DefGanz(AktScheibe.ScheibenArt), f.art);
    EXPECT_TRUE(Scheibe().Picture.isNull()) << "no universal background stays";
    // The target picture and its hit zones come together: both are loaded for a picture target and
    // neither for a ring target.
    EXPECT_EQ(!Scheibe().Zielbild.Picture.isNull(), f.bild);
    EXPECT_EQ(!Scheibe().Hitzone.Picture.isNull(), f.bild);
    EXPECT_EQ(!Scheibe().ZielBild_Darstellung->isHidden(), f.bild);
    // Visibility counts only for a loaded window; an unloaded one gives "" whatever its flag says.
    const auto zustand = [](bool geladen, bool sichtbar) { return !geladen ? "" : sichtbar ? "s" : "h"; };
    EXPECT_STREQ(zustand(KST().IsLoaded(), KST().IsVisible()), f.kst);
    EXPECT_STREQ(ruxtest::DzormZustand(), f.dzorm);
    EXPECT_STREQ(zustand(KX90PC().IsLoaded(), KX90PC().IsVisible()), f.kx90);
    EXPECT_EQ(ruxtest::MatchGesicht(), QString::fromLatin1(f.gesicht));
    if (f.bild) {
        EXPECT_FALSE(ProbeAktiv()) << "a picture target starts in match";
    }
}

// Each companion survives for its own kind only: KST hidden for kind 1, frmDZORM hidden for kind
// 6, and KX90PC for kind 4, where it is shown on a master or a lane without a group and hidden on
// a slave.
INSTANTIATE_TEST_SUITE_P(
    Faelle, ScheibenAuswahlArt,
    testing::Values(
        // Ring kinds: sighting is reset and switched, so the lane starts in sighting.
        AuswahlFall{"kind0", 0, 2, false, "", "", "", "Match_Knopf"},
        AuswahlFall{"kind3", 3, 2, false, "", "", "", "Match_Knopf"},
        AuswahlFall{"kind5", 5, 2, false, "", "", "", "Match_Knopf"},
        AuswahlFall{"kind4_master", 4, 0, false, "", "", "s", "KX90PC_Knopf"},
        AuswahlFall{"kind4_slave", 4, 1, false, "", "", "h", "Match_Knopf_Deaktiviert"},
        AuswahlFall{"kind4_no_group", 4, 2, false, "", "", "s", "KX90PC_Knopf"},
        AuswahlFall{"kind1", 1, 2, true, "h", "", "", "KST_Knopf"},
        AuswahlFall{"kind2", 2, 2, true, "", "", "", "Match_Knopf_Deaktiviert"},
        AuswahlFall{"kind6", 6, 2, true, "", "h", "", "dZORM_Knopf"},
        AuswahlFall{"kind7", 7, 2, true, "", "", "", "Match_Knopf_Deaktiviert"}),
    [](const testing::TestParamInfo<AuswahlFall>& i) { return std::string(i.param.name); });

TEST_F(ScheibenAuswahl, StagedTargetFindsItsZoneTableInEitherCase)
{
    // The zone table's name is the target's with hs replaced by HA. The marker is in small letters
    // here and the table's in capitals, so the search must not depend on case.
    tmp.write(QStringLiteral("x_hs_y.def"), BildDatei(QStringLiteral("Stufen"), 7));
    tmp.write(QStringLiteral("x_HA_y.def"), "[0]\r\nTW5=2\r\n");
    Scheibe().ScheibenSelection(tmp.file(QStringLiteral("x_hs_y.def")), QString(), 7);
    EXPECT_EQ(TrefferwertDatei, tmp.file(QStringLiteral("x_HA_y.def")));
    EXPECT_EQ(TrefferwertAbschnitt, 0);
    // TW5=2 in section 0 fills entry 5; entries missing from the file hold -1.
    EXPECT_EQ(TrefferwertTabelle[5], 2);
    EXPECT_EQ(TrefferwertTabelle[4], -1);
    EXPECT_EQ(ZielbildBasisDatei, QStringLiteral("wild.bmp"));

    // Without the marker in the file name: no zone table, and the selection goes on.
    tmp.write(QStringLiteral("stufen.def"), BildDatei(QStringLiteral("Ohne"), 7));
    // Emptied, so the picture found at the end must come from the second selection.
    Scheibe().Zielbild = {};
    Scheibe().ScheibenSelection(tmp.file(QStringLiteral("stufen.def")), QString(), 7);
    // The first target's table must be gone: entry 5 held 2 before and is -1 now, like the rest.
    EXPECT_EQ(TrefferwertAbschnitt, -1);
    for (int16_t w : TrefferwertTabelle)
        EXPECT_EQ(w, -1);
    EXPECT_EQ(AktScheibe.Bezeichnung, QVariant(QStringLiteral("Ohne")));
    EXPECT_FALSE(Scheibe().Zielbild.Picture.isNull()) << "the pictures are loaded all the same";
}

TEST_F(ScheibenAuswahl, TwoUniversalTargetsKeepTheSightingFlag)
{
    // The lines between T and E are the header and those between Z and E the zoom levels; they end
    // up in separate lists without the marker lines. The second file has no zoom part.
    tmp.write(QStringLiteral("eins.def"), "T\r\nN;Eins\r\nE\r\nZ\r\nA;0;0;0;1000;a;1\r\nE\r\n");
    tmp.write(QStringLiteral("zwei.def"), "T\r\nN;Zwei\r\nE\r\n");
    Scheibe().lbxScheibe = {};
    // From here on, each state is set to the opposite of what is expected after the selection,
    // except for sighting, which has to stay on.
    KST().Show();
    ProbeSetzenAuf(true);
    TasteF10Frei = 0;
    AktScheibenIndex = 1;
    Scheibe().Zielbild.Visible = true;
    Scheibe().ZielBild_Darstellung->show();

    // Both files are read in one call, each into the lists of its own index.
    Scheibe().ScheibenSelection(tmp.file(QStringLiteral("eins.def")), tmp.file(QStringLiteral("zwei.def")), 3000);

    EXPECT_EQ(Scheibe().lbxScheibe[0], QStringList{QStringLiteral("N;Eins")});
    EXPECT_EQ(Scheibe().lbxZoomLevels[0], QStringList{QStringLiteral("A;0;0;0;1000;a;1")});
    EXPECT_EQ(Scheibe().lbxScheibe[1], QStringList{QStringLiteral("N;Zwei")});
    // The selection goes back to the first target, although the second was active.
    EXPECT_EQ(AktScheibenIndex, 0);
    EXPECT_EQ(TasteF10Frei, 1);
    // The first target's header is applied; the second's waits until that target is chosen.
    EXPECT_EQ(AktScheibe.Bezeichnung, QVariant(QStringLiteral("Eins")));
    EXPECT_TRUE(ProbeAktiv()) << "sighting stays";
    EXPECT_FALSE(KST().IsLoaded());
    EXPECT_FALSE(Scheibe().Zielbild.Visible);
    EXPECT_TRUE(Scheibe().ZielBild_Darstellung->isHidden());

    // One target: the second lists keep what they hold.
    Scheibe().ScheibenSelection(tmp.file(QStringLiteral("zwei.def")), QString(), 2000);
    // The list is replaced, not added to: the header of the first file is gone.
    EXPECT_EQ(Scheibe().lbxScheibe[0], QStringList{QStringLiteral("N;Zwei")});
    EXPECT_EQ(Scheibe().lbxScheibe[1], QStringList{QStringLiteral("N;Zwei")});
}

} // namespace
