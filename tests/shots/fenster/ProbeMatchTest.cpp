// Sighting and match switch: the copies taken and restored, the refusal of a change back
// to sighting, the closing of an unfinished position with series fillers through the hit
// processing, the faces of the Match buttons, the band advance, the zoom reset and the
// lines queued for the result displays and the range server.
#include "devices/KX90PC.h"
#include "lang/Sprache.h"
#include "support/Platzhalter.h"
#include "support/SchussUebergaben.h"
#include "shots/TabellenTestHilfe.h"

using namespace rux;

namespace {

// The face of the turning-target controller's own Match button by the setter that gave
// it; "" while the controller's window is not loaded.
QString RemoteGesicht()
{
    if (!KX90PC().IsLoaded())
        return QString();
    const QString c = KX90PC().KnopfGesicht().Caption;
    // The disabled face is the one with no caption, so an empty text on a loaded window is read as
    // that face, not as a missing one.
    if (c.isEmpty())
        return QStringLiteral("Match_Knopf_Remote_Deaktiviert");
    if (c == Sprache.Bedienfeld.Match)
        return QStringLiteral("Match_Knopf_Remote");
    if (c == Sprache.Bedienfeld.Probe)
        return QStringLiteral("Match_Knopf_Remote_Probe");
    // An unknown caption is handed back as it is, so a failed comparison prints the text that was
    // found.
    return c;
}

// Starts each test from one position of 40 shots in series of 10, with sighting offered
// (ProbeSchuesse 0 rather than -1). Tests change just the values they are about. The mode itself
// is not chosen here, so a test calls ProbeSetzenAuf before it switches.
class ProbeMatch : public ruxtest::LaneTest {
protected:
    void SetUp() override
    {
        LaneTest::SetUp();
        RingScheibe();
        AktWettbewerb.WertungsRadius = 225;
        AktWettbewerb.SchussZahl = 40;
        AktWettbewerb.StellungsAnzahl = 1;
        AktWettbewerb.GesamtSchussZahl = 40;
        AktWettbewerb.Serienlaenge = 10;
        AktWettbewerb.ProbeSchuesse = 0;
        LinienEinstellungen.UITZoom = 1;
        // Comes back as l#5 in the lines expected on channel 1.
        LinienEinstellungen.LinienNummer = 5;
        LinienEinstellungen.Standnummer = 1;
    }
    // n shots in the record and, for the current mode's copy, the same in the copy.
    static void Schuesse(SchussDaten& d, int n, float wert = 9.5f)
    {
        // Shots are appended, so repeated calls add up and n = 0 leaves the record as it was. The
        // running last argument tells the shots of one call apart.
        for (int i = 0; i < n; ++i)
            Schuss(d, wert, 100, 100, QStringLiteral("k"), float(i));
    }
    static QStringList Kanal(int n) { return DutyList(n).Zeilen(); }
};

TEST_F(ProbeMatch, SightingToMatchWithoutMatchShotsStartsAnEmptyMatchRecord)
{
    ProbeSetzenAuf(true);
    Schuesse(AktDaten, 3);
    ProbeDaten = AktDaten;
    // Stale counters are planted here and below: they must read 0, or -1 for an index, after the
    // switch, which proves a reset and not just a fresh start.
    MatchDaten.SerienIndex = 2;
    MatchDaten2.Index = 4;
    MatchDaten2.Anzahl = 5;
    GestarteteSerien = 3;
    Anzeige().Tabelle_Nummern.AddItem(QStringLiteral("1."));
    LinienEinstellungen.UmschaltVS = 3;
    LinienEinstellungen.AnzeigeAktivieren = 1;

    ProbeMatchUmschalten();

    EXPECT_FALSE(ProbeAktiv());
    EXPECT_EQ(ProbeDaten.Anzahl, 3);
    // Index is that of the last shot, one less than Anzahl, so an empty record has -1 and 0.
    EXPECT_EQ(AktDaten.Index, -1);
    EXPECT_EQ(AktDaten.Anzahl, 0);
    EXPECT_EQ(MatchDaten.SerienIndex, 0);
    EXPECT_EQ(MatchDaten2.Index, -1);
    EXPECT_EQ(MatchDaten2.Anzahl, 0);
    EXPECT_EQ(GestarteteSerien, 0);
    EXPECT_EQ(Anzeige().Tabelle_Nummern.ListCount(), 0) << "the panel is cleared";
    // The button names the mode it leads to, not the current one: in match it reads Probe, in
    // sighting Match.
    EXPECT_EQ(ruxtest::MatchGesicht(), QStringLiteral("Probe_Knopf"));
    EXPECT_EQ(Bedienfeld().Gesicht(BedienfeldForm::Match).Caption, QStringLiteral("Probe"));
    EXPECT_EQ(frmMain().PaperMovement, 3);
    EXPECT_EQ(ZoomIndex, 1) << "from the full view to the first allowed step";
    // The start follows the last index of the match record: no shots give -1, one shot gives 0,
    // three give 2.
    EXPECT_EQ(WertungsBlockStart, -1);
    // The mode is reported twice: n#0 on channel 1 and 230 on channel 0 mean match, n#1 and 231
    // mean sighting.
    EXPECT_EQ(Kanal(1), QStringList({"a#1;s#1;l#5;b#2;n#0"}));
    EXPECT_EQ(Kanal(0), QStringList({"230"}));
}

TEST_F(ProbeMatch, SightingToMatchTakesTheMatchCopyAndShowsIt)
{
    ProbeSetzenAuf(true);
    // The value 10.2 differs from the default 9.5 of the sighting shots, so the check below can
    // tell which record was taken.
    Schuesse(MatchDaten, 1, 10.2f);
    Schuesse(AktDaten, 2);
    ProbeMatchUmschalten();
    EXPECT_EQ(AktDaten.Anzahl, 1);
    EXPECT_EQ(AktDaten.Ringwert[0], 10.2f);
    // The test does not fill ProbeDaten, so these two shots show that the switch saves the current
    // record before it loads the match copy.
    EXPECT_EQ(ProbeDaten.Anzahl, 2);
    EXPECT_EQ(Anzeige().Tabelle_Nummern.Zeilen, QStringList({"1."}));
    EXPECT_EQ(WertungsBlockStart, 0);
    EXPECT_EQ(frmMain().PaperMovement, 0) << "UmschaltVS 0 requests no band advance";
    EXPECT_TRUE(Kanal(0).isEmpty()) << "nothing is queued with AnzeigeAktivieren 0";
    EXPECT_TRUE(Kanal(1).isEmpty());
}

TEST_F(ProbeMatch, ScoringVariantOneTakesTheMatchCopyWithoutRebuildingTheTables)
{
    ProbeSetzenAuf(true);
    WertungsVariante = 1;
    Schuesse(MatchDaten, 2);
    ProbeMatchUmschalten();
    EXPECT_EQ(AktDaten.Anzahl, 2);
    // Two shots are in the record but no row is listed; without this variant the switch lists one
    // row per shot.
    EXPECT_EQ(Anzeige().Tabelle_Nummern.ListCount(), 0);
}

TEST_F(ProbeMatch, PositionIsTakenFromTheMatchCopy)
{
    ProbeSetzenAuf(true);
    AktWettbewerb.StellungsAnzahl = 3;
    AktWettbewerb.SchussZahl = 10;
    AktWettbewerb.GesamtSchussZahl = 30;
    Schuesse(MatchDaten, 25);
    ProbeMatchUmschalten();
    // Whole positions fired plus one: 25 shots / 10 per position = 2, so the third position is
    // current.
    EXPECT_EQ(DefGanz(AktWettbewerb.Stellung), 3);

    // No shots per position: the position is left alone rather than divided by zero.
    ProbeSetzenAuf(true);
    AktWettbewerb.SchussZahl = 0;
    // With three positions, 7 cannot come out of the calculation, so finding it afterwards proves
    // that the value was not touched.
    AktWettbewerb.Stellung = 7;
    ProbeMatchUmschalten();
    EXPECT_EQ(DefGanz(AktWettbewerb.Stellung), 7);
}

// With a single position the way back is open only at a position boundary, before the last match
// shot, and if sighting is offered. For example, 10 of 40 shots with 10 per position passes, 5 of
// 40 with 40 per position does not. Several positions open it even with ProbeSchuesse -1.
TEST_F(ProbeMatch, ChangeBackToSightingFollowsTheCompetition)
{
    struct Fall {
        const char* name;
        int gesamt, stellungen, schussZahl, probeSchuesse, match, akt;
        bool erlaubt;
    };
    const Fall faelle[] = {
        {"middle of the only position", 40, 1, 40, 0, 5, 5, false},
        {"all match shots fired", 40, 1, 40, 0, 40, 40, false},
        {"end of a position, sighting offered", 40, 1, 10, 0, 10, 10, true},
        {"end of a position, no sighting", 40, 1, 10, -1, 10, 10, false},
        {"nothing fired, sighting offered", 40, 1, 40, 0, 0, 0, true},
        {"nothing fired, no sighting", 40, 1, 40, -1, 0, 0, false},
        {"several positions, no sighting", 20, 2, 10, -1, 0, 0, true},
        {"no shots per position", 40, 1, 0, 0, 5, 5, false},
    };
    for (const Fall& f : faelle) {
        AktDaten = {};
        ProbeDaten = {};
        MatchDaten = {};
        // The button and the calls recorded for its window are both cleared, so a face left by the
        // row before cannot pass for this row's.
        Bedienfeld().Zuruecksetzen();
        ruxtest::Platzhalter().FensterVergessen("Bedienfeld");
        AnzeigeLeeren();
        AktWettbewerb.GesamtSchussZahl = f.gesamt;
        AktWettbewerb.StellungsAnzahl = f.stellungen;
        AktWettbewerb.SchussZahl = f.schussZahl;
        AktWettbewerb.ProbeSchuesse = f.probeSchuesse;
        Schuesse(ProbeDaten, 2, 8.0f);
        Schuesse(MatchDaten, f.match);
        Schuesse(AktDaten, f.akt);
        ProbeSetzenAuf(false);
        // Any value other than the expected 1 would do; it makes the reset visible even when the
        // change is refused.
        ZoomIndex = 6;
        ProbeMatchUmschalten();
        EXPECT_EQ(ProbeAktiv(), f.erlaubt) << f.name;
        if (f.erlaubt) {
            // No row has two current shots, so a count of 2 can come only from the sighting copy.
            EXPECT_EQ(AktDaten.Anzahl, 2) << f.name;
            EXPECT_EQ(ruxtest::MatchGesicht(), QStringLiteral("Match_Knopf")) << f.name;
            EXPECT_EQ(Anzeige().Tabelle_Nummern.ListCount(), 2) << f.name;
        } else {
            EXPECT_EQ(AktDaten.Anzahl, f.akt) << f.name;
            EXPECT_EQ(ruxtest::MatchGesicht(), QStringLiteral("Match_Knopf_Deaktiviert")) << f.name;
        }
        EXPECT_EQ(ZoomIndex, 1) << f.name << ": the view is reset either way";
        // No row leaves a position of several unfinished, so no filler may be handed to the hit
        // processing.
        EXPECT_TRUE(ruxtest::SchussUebergaben().empty()) << f.name;
    }
}

TEST_F(ProbeMatch, RefusedChangeStillReportsTheMode)
{
    // Three of 40 shots is the middle of the only position, and -1 offers no sighting, so the
    // change is refused on both counts.
    AktWettbewerb.ProbeSchuesse = -1;
    LinienEinstellungen.AnzeigeAktivieren = 1;
    Schuesse(MatchDaten, 3);
    Schuesse(AktDaten, 3);
    ProbeSetzenAuf(false);
    ProbeMatchUmschalten();
    EXPECT_FALSE(ProbeAktiv());
    EXPECT_EQ(Kanal(1), QStringList({"a#1;s#1;l#5;b#2;n#0"}));
    EXPECT_EQ(Kanal(0), QStringList({"230"}));
    EXPECT_EQ(WertungsBlockStart, 2);
}

TEST_F(ProbeMatch, NewTargetWithoutShotsEndsInTheModeTheCompetitionOffers)
{
    struct Fall {
        int probeSchuesse, stellungen;
        bool probe;
    };
    // Zero counts as offering sighting just as 5 does; -1 does not, unless there is more than one
    // position.
    for (const Fall& f : {Fall{0, 1, true}, Fall{5, 1, true}, Fall{-1, 1, false}, Fall{-1, 2, true}}) {
        AktDaten = {};
        MatchDaten = {};
        AktWettbewerb.ProbeSchuesse = f.probeSchuesse;
        AktWettbewerb.StellungsAnzahl = f.stellungen;
        // Kept in step with the positions and above zero, so that an empty match record does not
        // count as a completed match.
        AktWettbewerb.GesamtSchussZahl = 40 * f.stellungen;
        ProbeSetzenAuf(false);
        ProbeMatchUmschalten();
        EXPECT_EQ(ProbeAktiv(), f.probe) << f.probeSchuesse << " " << f.stellungen;
    }
}

TEST_F(ProbeMatch, LeavingAnUnfinishedPositionFillsItWithSeriesFillers)
{
    AktWettbewerb.StellungsAnzahl = 2;
    AktWettbewerb.SchussZahl = 10;
    AktWettbewerb.GesamtSchussZahl = 20;
    Schuesse(AktDaten, 7);
    // The current record and its match copy must agree before the switch, as they would in running
    // match mode.
    MatchDaten = AktDaten;
    ProbeSetzenAuf(false);
    LinienEinstellungen.AnzeigeAktivieren = 1;

    ProbeMatchUmschalten();

    // Seven of ten shots are fired, so 10 - 7 = 3 fillers are due.
    ASSERT_EQ(ruxtest::SchussUebergaben().size(), 3u);
    for (const SchussUebergabe& u : ruxtest::SchussUebergaben()) {
        // This pair of coordinates is the mark by which scoring knows a series filler: it gives
        // value 0 and the direction sign "," checked below.
        EXPECT_EQ(u.XEingabe, -99990.0f);
        EXPECT_EQ(u.YEingabe, -99990.0f);
        EXPECT_EQ(u.TrefferZeit, -1.0f);
    }
    EXPECT_EQ(GestarteteSerien, 1);
    // The fillers land in the match copy although the switch ends in sighting, so they must be
    // processed before the sighting record becomes current.
    EXPECT_EQ(MatchDaten.Anzahl, 10);
    for (int i = 7; i < 10; ++i) {
        EXPECT_EQ(MatchDaten.Lage[i], QStringLiteral(",")) << i;
        EXPECT_EQ(MatchDaten.Ringwert[i], 0.0f) << i;
    }
    EXPECT_TRUE(ProbeAktiv());
    EXPECT_EQ(AktDaten.Anzahl, 0) << "the sighting copy is the current record";
    // The last two lines are the switch's own.
    const QStringList k1 = Kanal(1), k0 = Kanal(0);
    // Asserted because last() must not be called on an empty list.
    ASSERT_FALSE(k1.isEmpty());
    ASSERT_FALSE(k0.isEmpty());
    EXPECT_EQ(k1.last(), QStringLiteral("a#1;s#1;l#5;b#2;n#1"));
    EXPECT_EQ(k0.last(), QStringLiteral("231"));

    // Back to match: the second position.
    ProbeMatchUmschalten();
    // The fillers count as shots: 10 / 10 + 1 = 2. With the seven real shots alone it would still
    // be position 1.
    EXPECT_EQ(DefGanz(AktWettbewerb.Stellung), 2);
    EXPECT_EQ(AktDaten.Anzahl, 10);
}

TEST_F(ProbeMatch, TurningTargetFaces)
{
    AktScheibe.ScheibenArt = 4;
    // Needed for RemoteGesicht, which returns an empty string while the window is not loaded.
    KX90PC().Load();
    ProbeSetzenAuf(true);
    Bedienfeld().KST_Knopf();  // a face the switch must leave alone
    ProbeMatchUmschalten();
    EXPECT_EQ(RemoteGesicht(), QStringLiteral("Match_Knopf_Remote_Probe"));
    EXPECT_EQ(ruxtest::MatchGesicht(), QStringLiteral("KST_Knopf"));

    struct Fall {
        int rf;
        const char* bedienfeld;
    };
    // On return to sighting the control panel shows the same faces that MatchKnopfAktivieren gives
    // for kind 4 in the table of the next test.
    for (const Fall& f : {Fall{0, "KX90PC_Knopf"}, Fall{2, "KX90PC_Knopf"}, Fall{1, "Match_Knopf_Deaktiviert"}}) {
        LinienEinstellungen.Rechnerfunktion = static_cast<uint8_t>(f.rf);
        AktDaten = {};
        ProbeSetzenAuf(false);
        ProbeMatchUmschalten();
        // A refused change would leave another face on the button, so the comparison below makes
        // sense only once sighting is reached.
        ASSERT_TRUE(ProbeAktiv());
        EXPECT_EQ(ruxtest::MatchGesicht(), QString::fromLatin1(f.bedienfeld)) << f.rf;
    }
    KX90PC().Unload();
}

TEST_F(ProbeMatch, FacesOfTheMatchButton)
{
    // The controller's own button is asked only for kind 4, where its window is loaded;
    // before each call it shows the Probe face, so a face left alone reads as that.
    struct Fall {
        int rf, art;
        const char* setzen;        // MatchKnopfSetzen
        const char* remoteSetzen;
        const char* aktivieren;    // MatchKnopfAktivieren
        const char* remoteAktiv;
    };
    // Setting depends on both numbers, while activating gives the plain Match face for every kind
    // listed except 4. With Rechnerfunktion 1 and kind 4, neither call touches the controller's
    // button, which keeps its Probe face.
    const Fall faelle[] = {
        {0, 0, "Match_Knopf_Deaktiviert", "", "Match_Knopf", ""},
        {1, 1, "Match_Knopf_Deaktiviert", "", "Match_Knopf", ""},
        {2, 0, "Match_Knopf_Deaktiviert", "", "Match_Knopf", ""},
        {2, 1, "KST_Knopf", "", "Match_Knopf", ""},
        {2, 6, "dZORM_Knopf", "", "Match_Knopf", ""},
        {0, 4, "KX90PC_Knopf", "Match_Knopf_Remote_Deaktiviert", "KX90PC_Knopf", "Match_Knopf_Remote"},
        {2, 4, "Match_Knopf_Deaktiviert", "Match_Knopf_Remote_Probe", "KX90PC_Knopf", "Match_Knopf_Remote"},
        {1, 4, "Match_Knopf_Deaktiviert", "Match_Knopf_Remote_Probe", "Match_Knopf_Deaktiviert",
         "Match_Knopf_Remote_Probe"},
    };
    LinienEinstellungen.BedienfeldFarbe = 5;
    for (const Fall& f : faelle) {
        LinienEinstellungen.Rechnerfunktion = static_cast<uint8_t>(f.rf);
        AktScheibe.ScheibenArt = f.art;
        if (f.art == 4)
            KX90PC().Load();
        else
            KX90PC().Unload();
        Bedienfeld().Zuruecksetzen();
        ruxtest::Platzhalter().FensterVergessen("Bedienfeld");
        KX90PC().Match_Knopf_Remote_Probe();
        MatchKnopfSetzen();
        EXPECT_EQ(ruxtest::MatchGesicht(), QString::fromLatin1(f.setzen)) << f.rf << "/" << f.art;
        EXPECT_EQ(RemoteGesicht(), QString::fromLatin1(f.remoteSetzen)) << f.rf << "/" << f.art;
        // Cleared again between the two calls, so that the face from MatchKnopfSetzen cannot be
        // taken for the result of MatchKnopfAktivieren.
        Bedienfeld().Zuruecksetzen();
        ruxtest::Platzhalter().FensterVergessen("Bedienfeld");
        KX90PC().Match_Knopf_Remote_Probe();
        MatchKnopfAktivieren();
        EXPECT_EQ(ruxtest::MatchGesicht(), QString::fromLatin1(f.aktivieren)) << f.rf << "/" << f.art;
        EXPECT_EQ(RemoteGesicht(), QString::fromLatin1(f.remoteAktiv)) << f.rf << "/" << f.art;
    }
    // Read before the window is unloaded; the last row, of kind 4, has left it loaded.
    EXPECT_EQ(KX90PC().KnopfGesicht().Farbe, 0x00FF00u) << "the control panel's caption colour";
    KX90PC().Unload();
    EXPECT_EQ(Bedienfeld().Gesicht(BedienfeldForm::Match).Farbe, 0x00FF00u);

    ProbeSetzenAuf(false);
    // Kind 4 and Rechnerfunktion 1 still apply from the last row, yet the plain Match face is
    // expected: ProbeSetzen does not choose by them as MatchKnopfAktivieren does.
    ProbeSetzen();
    EXPECT_TRUE(ProbeAktiv());
    EXPECT_EQ(ruxtest::MatchGesicht(), QStringLiteral("Match_Knopf"));
    EXPECT_EQ(Bedienfeld().Gesicht(BedienfeldForm::Match).Caption, QStringLiteral("Match"));
}

TEST_F(ProbeMatch, FacePicturesComeFromTheProgramFolder)
{
    // Found without regard to case.
    QFile::copy(QStringLiteral(RUX_SOURCE_DIR "/demo/QNameAkt.bmp"), tmp.file(QStringLiteral("qnameakt.BMP")));
    Bedienfeld().Match_Knopf();
    // The path carries the spelling of the file on disk, not the one the program asks for.
    EXPECT_EQ(Bedienfeld().Gesicht(BedienfeldForm::Match).Bild, tmp.file(QStringLiteral("qnameakt.BMP")));
    // A missing picture is ignored: the button keeps the one it has.
    Bedienfeld().Match_Knopf_Deaktiviert();
    EXPECT_EQ(Bedienfeld().Gesicht(BedienfeldForm::Match).Bild, tmp.file(QStringLiteral("qnameakt.BMP")));
    // The caption is cleared even though no new picture was found, so the face still changes.
    EXPECT_TRUE(Bedienfeld().Gesicht(BedienfeldForm::Match).Caption.isEmpty());
}

} // namespace
