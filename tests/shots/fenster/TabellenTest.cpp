// Results tables: the full list and the series view built from the shot record, the
// league lists, the labels after a hit, the choice of the listed target of a two-target
// programme, the panel's value format, FarbCode, the menu key locks and the record resets.
#include "support/AnzeigeSichtbar.h"
#include "support/Aufzeichnungen.h"
#include "support/Hinweise.h"
#include "support/Platzhalter.h"
#include "support/TestUhr.h"
#include "shots/TabellenTestHilfe.h"
#include "support/Neuzeichnungen.h"

#include "shots/Menu.h"

#include <QCoreApplication>
#include <QPushButton>

using namespace rux;

namespace {

// Fixture for a match-mode lane with a ring target, series of 10, a 40-shot programme and values
// shown in tenths. The tests write straight into the global settings and shot record, call the
// table functions and compare the panel's rows, captions and visibility, so each test states only
// what differs from this starting point.
class Tabellen : public ruxtest::LaneTest {
protected:
    void SetUp() override
    {
        // The base set-up comes first because the settings below are laid over the state it
        // leaves.
        LaneTest::SetUp();
        RingScheibe();
        AktWettbewerb.Serienlaenge = 10;
        AktWettbewerb.GesamtSchussZahl = 40;
        LinienEinstellungen.ZehntelAnzeige = 1;
        ProbeSetzenAuf(false);
    }
    // n shots with values 9.0, 9.1, ... and times 1, 2, ...; series numbers and sums
    // as the series evaluation leaves them for series of 10.
    static void Schuesse(int n)
    {
        // The value repeats every ten shots while the time runs on: shot 12 (i = 11) gets 9.1 and
        // time 12. A row's time therefore identifies its shot even where the values of two series
        // are alike.
        for (int i = 0; i < n; ++i)
            Schuss(AktDaten, 9.0f + (i % 10) / 10.0f, 0, 0, QStringLiteral("g"), float(i + 1));
        // Zero-based index of the last series begun: 20 shots give 1, 23 give 2. n must be at
        // least 1, since -1 / 10 is 0 in C++ and an empty record would still get a first series.
        const int serien = (n - 1) / 10;
        for (int s = 0; s <= serien; ++s) {
            AktDaten.SerienNr[s] = float(s + 1);
            // Not the true sum of the shots but a recognisable number per series (90, 91, 92), so
            // a test can tell that the stored sum is shown and not one added up from the rows.
            AktDaten.SerienSumme[s] = float(90 + s);
        }
        AktDaten.SerienIndex = float(serien);
        AktDaten.MarkSerie = float(serien);
    }
    static QStringList Zeilen(const ListenFeld& l) { return l.Zeilen; }
};

TEST_F(Tabellen, FullListRowsOfEachShot)
{
    // Values keep one decimal even when it is zero (0.0), whereas times are written with only the
    // digits they need: 20.25 stays as it is and -1.0 becomes "-1".
    Schuss(AktDaten, 10.9f, 0, 0, QStringLiteral("R"), 12.5f);
    Schuss(AktDaten, 9.7f, 0, 0, QStringLiteral("h"), 20.25f);
    Schuss(AktDaten, 0.0f, 0, 0, QStringLiteral(","), -1.0f);
    TabellenFuellen();
    const AnzeigeForm& a = Anzeige();
    EXPECT_EQ(a.Tabelle_Nummern.Zeilen, QStringList({"1.", "2.", "3."}));
    EXPECT_EQ(a.Tabelle_Ringe.Zeilen, QStringList({"10.9", "9.7", "0.0"}));
    EXPECT_EQ(a.Tabelle_Lage.Zeilen, QStringList({"R", "h", ","}));
    EXPECT_EQ(a.Tabelle_Zeit.Zeilen, QStringList({"12.5", "20.25", "-1"}));

    // Whole rings, best-shot marks and the tag of a two-target programme.
    LinienEinstellungen.ZehntelAnzeige = 0;
    // The direction row is built as direction, target tag, then X. Shot 1 gives "R^X", with the
    // blank in its tag dropped; shot 2 is not flagged in Gewertet and gives "hÆ"; shot 3 has no
    // tag and gives ",X". Whole rings are cut off, not rounded: 9.7 becomes 9.
    AktWettbewerb.BestenWertung = 1;
    AktWettbewerb.DateiScheibe2 = QStringLiteral("zwei.def");
    AktDaten.Kennung[0] = QStringLiteral(" ^");
    AktDaten.Kennung[1] = QStringLiteral("Æ");
    Gewertet[0] = 1;
    Gewertet[2] = 1;
    TabellenFuellen();
    EXPECT_EQ(a.Tabelle_Ringe.Zeilen, QStringList({"10", "9", "0"}));
    EXPECT_EQ(a.Tabelle_Lage.Zeilen, QStringList({"R^X", "hÆ", ",X"}));
}

TEST_F(Tabellen, PanelValueFormat)
{
    struct Fall {
        uint8_t issf, zehntel;
        bool probe;
        int wertung;
        float wert;
        const char* text;
    };
    // With ISSFZehntel at 0, ZehntelAnzeige alone decides on the decimal. With it at 1,
    // ZehntelAnzeige is ignored: sighting and Wertung 1 or 11 show tenths, while Wertung 0 or 2 in
    // a match shows whole rings. Tenths are cut off as well, so 9.99 reads 9.9.
    const Fall faelle[] = {
        {0, 1, false, 0, 10.9f, "10.9"}, {0, 1, false, 0, 9.99f, "9.9"},
        {0, 0, false, 1, 10.9f, "10"},   {1, 1, false, 0, 10.9f, "10"},
        {1, 0, true, 0, 10.9f, "10.9"},  {1, 0, false, 1, 8.4f, "8.4"},
        {1, 0, false, 11, 10.0f, "10.0"}, {1, 0, false, 2, 10.9f, "10"},
    };
    for (const Fall& f : faelle) {
        LinienEinstellungen.ISSFZehntel = f.issf;
        LinienEinstellungen.ZehntelAnzeige = f.zehntel;
        ProbeSetzenAuf(f.probe);
        AktWettbewerb.Wertung = f.wertung;
        EXPECT_EQ(Anzeige().TrefferAnzeigeFormat(f.wert), QString::fromLatin1(f.text))
            << int(f.issf) << int(f.zehntel) << f.probe << f.wertung << " " << f.wert;
    }
}

TEST_F(Tabellen, FilterOfATwoTargetProgrammeListsTheActiveTarget)
{
    AktWettbewerb.DateiScheibe2 = QStringLiteral("zwei.def");
    // "^" and "Å" belong to the first target, "_" and "Æ" to the second. The untagged fifth shot
    // belongs to neither and appears only once the filter is off. Filtered rows keep the shot's
    // own number, hence "2." and "4." and not "1." and "2.".
    const char* tags[] = {"^", "_", "Å", "Æ", ""};
    for (const char* t : tags)
        Schuss(AktDaten, 9.0f, 0, 0, QStringLiteral("g"), 1, QString::fromUtf8(t));
    ScheibenFilter = 1;
    AktScheibenIndex = 1;
    TabellenFuellen();
    EXPECT_EQ(Anzeige().Tabelle_Nummern.Zeilen, QStringList({"2.", "4."}));
    AktScheibenIndex = 0;
    TabellenFuellen();
    EXPECT_EQ(Anzeige().Tabelle_Nummern.Zeilen, QStringList({"1.", "3."}));
    ScheibenFilter = 0;
    TabellenFuellen();
    EXPECT_EQ(Anzeige().Tabelle_Nummern.ListCount(), 5);
}

TEST_F(Tabellen, SeriesViewShowsTheMarkedOrTheNewestSeries)
{
    LinienEinstellungen.SerienAnzeige = 1;
    Schuesse(23);
    // von and bis are zero-based shot indices, both included. 23 shots fill series 0 and 1 and
    // leave three in series 2, so marking series 2 lists indices 20 to 22, which the panel numbers
    // 21 to 23.
    struct Fall {
        float markSerie;
        int von, bis;
    };
    for (const Fall& f : {Fall{2, 20, 22}, Fall{0, 0, 9}, Fall{1, 10, 19}}) {
        AktDaten.MarkSerie = f.markSerie;
        // The controls are moved out of place on every pass, so that the check below proves the
        // calls of this pass arranged them and not those of an earlier one.
        ruxtest::AnzeigeVerruecken();
        TabellenFuellen();
        TabellenAnordnen();
        EXPECT_TRUE(ruxtest::AnzeigeAngeordnet()) << f.markSerie;
        const AnzeigeForm& a = Anzeige();
        QStringList nummern;
        for (int r = f.von; r <= f.bis; ++r)
            nummern << QString::number(r + 1) + ".";
        EXPECT_EQ(a.Tab_Nr.Zeilen, nummern) << f.markSerie;
        EXPECT_EQ(a.Tab_Rg.ListCount(), f.bis - f.von + 1);
        // Schuesse gives shot i the time i + 1, so the first time in the view must equal the
        // number of the first listed shot, for instance "21" for series 2.
        EXPECT_EQ(a.Tab_Zt.Zeilen.first(), QString::number(f.von + 1));
        // The two series lists hold every series whichever one is marked; only their selection
        // moves with MarkSerie.
        EXPECT_EQ(a.Tab_SrNr.Zeilen, QStringList({"1", "2", "3"}));
        EXPECT_EQ(a.Tab_Erg.Zeilen, QStringList({"90", "91", "92"}));
        EXPECT_EQ(a.Tab_SrNr.ListIndex, int(f.markSerie));
        EXPECT_EQ(a.Tab_Erg.ListIndex, int(f.markSerie));
    }
    const AnzeigeForm& a = Anzeige();
    EXPECT_FALSE(a.Tabelle_Nummern.Visible);
    EXPECT_FALSE(a.Schild_Zeit.Visible);
    EXPECT_TRUE(a.Tab_Nr.Visible);
    EXPECT_TRUE(a.Schild_Erg.Visible);
    EXPECT_TRUE(a.Tab_Lg.Visible);
    EXPECT_FALSE(a.Tab_Zt.Visible);
}

TEST_F(Tabellen, SeriesViewRowsAreTheShotsTheyNameUnderATargetFilter)
{
    // Two targets alternate; the first target's shots are listed. The series view of
    // series 2 shows shots 11, 13, 15, 17, 19 (not rows 10..19 of the filtered list).
    LinienEinstellungen.SerienAnzeige = 1;
    AktWettbewerb.DateiScheibe2 = QStringLiteral("zwei.def");
    Schuesse(25);
    for (int i = 0; i < 25; ++i)
        AktDaten.Kennung[i] = (i % 2 == 0) ? QStringLiteral("^") : QStringLiteral("_");
    ScheibenFilter = 1;
    AktScheibenIndex = 0;
    // Set after Schuesse, which has marked the newest series (index 2). The filtered list has 13
    // rows, so taking its rows from 10 onwards would show shots 21, 23 and 25 in place of the odd
    // shots of series 2.
    AktDaten.MarkSerie = 1;
    TabellenFuellen();
    TabellenAnordnen();
    EXPECT_EQ(Anzeige().Tab_Nr.Zeilen, QStringList({"11.", "13.", "15.", "17.", "19."}));
    EXPECT_EQ(Anzeige().Tab_Lg.Zeilen.first(), QStringLiteral("g^"));
}

TEST_F(Tabellen, SeriesViewWithoutShotsKeepsItsRows)
{
    LinienEinstellungen.SerienAnzeige = 1;
    AnzeigeForm& a = Anzeige();
    // An old row in a hidden list separates the two effects: with an empty record the row must
    // survive, yet the list must still become visible.
    a.Tab_Nr.AddItem(QStringLiteral("alt"));
    a.Tab_Nr.Visible = false;
    // This flag swaps the columns in both views: time is shown and direction hidden, the reverse
    // of what the previous series view tests find without it.
    ZeitSpalteAnzeigen = 1;
    TabellenAnordnen();
    EXPECT_EQ(a.Tab_Nr.Zeilen, QStringList({"alt"}));
    EXPECT_TRUE(a.Tab_Nr.Visible);
    EXPECT_TRUE(a.Tab_Zt.Visible);
    EXPECT_FALSE(a.Tab_Lg.Visible);

    LinienEinstellungen.SerienAnzeige = 0;
    TabellenAnordnen();
    EXPECT_TRUE(a.Tabelle_Nummern.Visible);
    EXPECT_TRUE(a.Tabelle_Zeit.Visible);
    EXPECT_FALSE(a.Tabelle_Lage.Visible);
    EXPECT_FALSE(a.Schild_Lage.Visible);
    EXPECT_FALSE(a.Tab_Nr.Visible);
    EXPECT_FALSE(a.Schild_SrNr.Visible);
}

TEST_F(Tabellen, LeagueListsCarryHeadersAndSelections)
{
    LinienEinstellungen.SerienAnzeige = 1;
    LinienEinstellungen.Modus = 1;
    Schuesse(12);
    AktDaten.Summe = 181.5f;
    TabellenFuellen();
    TabellenAnordnen();
    const AnzeigeForm& a = Anzeige();
    // Shots 11 and 12 make up the marked series, and their values start again at 9.0. The header
    // occupies row 0, so series index 1 is selected as row 2. The total comes from the record's
    // Summe: 181.5, not the 90 + 91 of the series rows.
    EXPECT_EQ(a.Treffer_Liste.Zeilen, QStringList({"Ringe", "9.0", "9.1"}));
    EXPECT_EQ(a.Serien_Liste.Zeilen, QStringList({"Serie", "90", "91"}));
    EXPECT_EQ(a.Serien_Liste.ListIndex, 2);
    EXPECT_EQ(a.Treffer_Liste.ListIndex, -1);
    EXPECT_EQ(a.Schild_Gesamt.Caption, QStringLiteral("181.5"));

    // Simple remote control: the shown series, without a header; a second refresh does
    // not repeat it.
    LinienEinstellungen.Modus = 4;
    TabellenAnordnen();
    TabellenAnordnen();
    EXPECT_EQ(a.Treffer_Liste.Zeilen, QStringList({"9.0", "9.1"}));
}

TEST_F(Tabellen, RefreshAfterAHitSetsTheLabels)
{
    Schuesse(3);
    // 27.3 is 9.0 + 9.1 + 9.2. The mean is kept in Ringwert directly behind the last shot, here
    // index 3, so it has to be written after the shots; a further shot would take that slot.
    AktDaten.Summe = 27.3f;
    AktDaten.Ringwert[3] = 9.1f; // the mean slot
    ruxtest::AnzeigeVerruecken();
    AnzeigeAktualisieren(0);
    const AnzeigeForm& a = Anzeige();
    EXPECT_EQ(a.Tabelle_Nummern.ListCount(), 3);
    EXPECT_EQ(a.Tabelle_Nummern.ListIndex, 2);
    EXPECT_EQ(a.Tabelle_Ringe.ListIndex, 2);
    EXPECT_EQ(a.Tabelle_Lage.ListIndex, 2);
    EXPECT_EQ(a.Nummer.Caption, QStringLiteral("3"));
    EXPECT_EQ(a.Ringe.Caption, QStringLiteral("9.2"));
    EXPECT_EQ(a.Anzahl.Caption, QStringLiteral("3"));
    EXPECT_EQ(a.Summe.Caption, QStringLiteral("27.3"));
    EXPECT_EQ(a.DurchSchnitt.Caption, QStringLiteral("9.1"));
    EXPECT_TRUE(ruxtest::AnzeigeAngeordnet());

    // Labels only: the list is not rebuilt.
    AnzeigeLeeren();
    // With the lists emptied and the controls displaced, a refresh with argument 1 must restore
    // the captions from the record while leaving both the rows and the positions alone.
    ruxtest::AnzeigeVerruecken();
    AnzeigeAktualisieren(1);
    EXPECT_EQ(a.Tabelle_Nummern.ListCount(), 0);
    EXPECT_EQ(a.Nummer.Caption, QStringLiteral("3"));
    EXPECT_FALSE(ruxtest::AnzeigeAngeordnet());
    Anzeige().azAnordnen();  // the controls back in their places for the tests after this one
}

TEST_F(Tabellen, ShownCountStopsAtTheProgrammesTotal)
{
    AktWettbewerb.GesamtSchussZahl = 20;
    Schuesse(20);
    AnzeigeAktualisieren(1);
    // The 21st shot goes beyond the programme's 20. The count stays at 20 while the shot number
    // moves on to 21. The cap is lifted by WertungsVariante 1 and, separately, by sighting mode.
    Schuss(AktDaten, 9.0f);
    AnzeigeAktualisieren(1);
    EXPECT_EQ(Anzeige().Anzahl.Caption, QStringLiteral("20"));
    EXPECT_EQ(Anzeige().Nummer.Caption, QStringLiteral("21"));
    WertungsVariante = 1;
    AnzeigeAktualisieren(1);
    EXPECT_EQ(Anzeige().Anzahl.Caption, QStringLiteral("21"));
    WertungsVariante = 0;
    ProbeSetzenAuf(true);
    AnzeigeAktualisieren(1);
    EXPECT_EQ(Anzeige().Anzahl.Caption, QStringLiteral("21"));
}

TEST_F(Tabellen, EmptyRecordIsNotReadAtIndexMinusOne)
{
    // In an empty record Index is -1 and the slot for the mean is therefore index 0. The values
    // planted there would surface as shot number 77 or a mean of 5.5 if the refresh read the
    // record without checking for shots.
    AktDaten.SchussNr[0] = 77;
    AktDaten.Ringwert[0] = 5.5f;
    Anzeige().Nummer.Caption = QStringLiteral("vorher");
    AnzeigeAktualisieren(0);
    EXPECT_EQ(Anzeige().Nummer.Caption, QStringLiteral("vorher"));
    EXPECT_EQ(Anzeige().Anzahl.Caption, QStringLiteral("0"));
    EXPECT_EQ(Anzeige().DurchSchnitt.Caption, QString());
}

TEST_F(Tabellen, RefreshFollowsTheMarkedShotOnlyWithAutoZoom)
{
    LinienEinstellungen.UITZoom = 1;
    Schuss(AktDaten, 9.7f);
    ZoomIndex = 1;
    LinienEinstellungen.AutoZoom = 0;
    AnzeigeAktualisieren(0);
    // Not zoomed: a zoom would have chosen step 8 and drawn the target once more.
    EXPECT_EQ(ZoomIndex, 1);
    EXPECT_EQ(ruxtest::Neuzeichnungen(), 1);

    LinienEinstellungen.AutoZoom = 1;
    AnzeigeAktualisieren(0);
    // Chosen from the marked shot, not the next allowed step (6).
    EXPECT_EQ(ZoomIndex, 8);

    // Hit-zone pictures do not zoom after a hit.
    AktScheibe.ScheibenArt = 2;
    // Back to 1 because the refresh before left 8 here, and an unwanted zoom to 8 could not be
    // told from no zoom at all.
    ZoomIndex = 1;
    AnzeigeAktualisieren(0);
    EXPECT_EQ(ZoomIndex, 1);
}

TEST_F(Tabellen, NoticeWhenTheCompetitionHasNotStarted)
{
    Schuss(AktDaten, 9.0f);
    const int vorher = ruxtest::GezeigteHinweise();
    // The notice needs all of these together: competition not running, programme locked (-1),
    // Modus other than 4 and the network not offline.
    WettkampfLaeuft = 0;
    ProgrammGesperrt = -1;
    AnzeigeAktualisieren(0);
    ASSERT_EQ(ruxtest::GezeigteHinweise(), vorher + 1);
    EXPECT_EQ(ruxtest::LetzterHinweis().Text, QStringLiteral("Der Wettkampf wurde noch nicht gestartet!"));
    EXPECT_EQ(ruxtest::LetzterHinweis().Titel, QStringLiteral("RUX"));
    EXPECT_EQ(ruxtest::LetzterHinweis().Bild, 1);
    EXPECT_EQ(ruxtest::LetzterHinweis().Knopf, 2);
    EXPECT_EQ(ruxtest::LetzterHinweis().Ausdruck, 0);
    HinweisSchliessen();

    // Each pass breaks exactly one of those conditions and restores the others: competition
    // running, then Modus 4, then offline. The number of notices must not grow in any of them.
    for (auto stelle : {0, 1, 2}) {
        WettkampfLaeuft = stelle == 0 ? 1 : 0;
        LinienEinstellungen.Modus = stelle == 1 ? 4 : 0;
        NetzOffline = stelle == 2 ? 1 : 0;
        AnzeigeAktualisieren(0);
        EXPECT_EQ(ruxtest::GezeigteHinweise(), vorher + 1) << stelle;
    }
    // The last pass left WettkampfLaeuft and Modus at 0, so once the network is back only the
    // lifted programme lock keeps the notice away.
    NetzOffline = 0;
    ProgrammGesperrt = 0;
    AnzeigeAktualisieren(0);
    AnzeigeAktualisieren(1);
    EXPECT_EQ(ruxtest::GezeigteHinweise(), vorher + 1);
}

TEST_F(Tabellen, ChoiceOfTheListedTarget)
{
    AktScheibe.ScheibenArt = 2000;
    Scheibe().lbxScheibe[0] = {QStringLiteral("N;Eins")};
    Scheibe().lbxScheibe[1] = {QStringLiteral("N;Zwei")};
    struct Schritt {
        int auswahl;
        int filter, index;
    };
    // -1 cycles 0 -> 1 -> 2 -> 0 and the active target follows; 0 and 1 choose.
    const Schritt schritte[] = {{-1, 1, 0}, {-1, 2, 1}, {-1, 0, 1}, {0, 1, 1}, {1, 2, 1}, {7, 2, 1}};
    for (const Schritt& s : schritte) {
        ScheibeWaehlen(static_cast<int16_t>(s.auswahl), 0);
        EXPECT_EQ(ScheibenFilter, s.filter) << s.auswahl;
        EXPECT_EQ(AktScheibenIndex, s.index) << s.auswahl;
        // The header of the chosen target is applied.
        EXPECT_EQ(AktScheibe.Bezeichnung, QVariant(s.index == 0 ? QStringLiteral("Eins") : QStringLiteral("Zwei")))
            << s.auswahl;
    }

    // A running scoring-key block keeps the active target.
    ScheibenFilter = 0;
    // Cycling from filter 0 to 1 would normally make target 0 active. Starting with target 1 makes
    // it visible that the running block prevents this while the filter still moves on.
    AktScheibenIndex = 1;
    WertungsBlockAktiv = 1;
    ScheibeWaehlen(-1, 0);
    EXPECT_EQ(ScheibenFilter, 1);
    EXPECT_EQ(AktScheibenIndex, 1);
}

TEST_F(Tabellen, ChoiceWithRebuildRedrawsAndRezooms)
{
    AktWettbewerb.DateiScheibe2 = QStringLiteral("zwei.def");
    Scheibe().resize(400, 400);
    Schuss(AktDaten, 9.0f, 0, 0, QStringLiteral("g"), 1, QStringLiteral("^"));
    Schuss(AktDaten, 8.0f, 0, 0, QStringLiteral("g"), 2, QStringLiteral("_"));
    for (int art : {2100, 3100}) {
        AktScheibe.ScheibenArt = art;
        Scheibe().lbxZoomLevels[1] = {QStringLiteral("A;0;0;1000;700;Z;1")};
        Scheibe().lbxScheibe[1] = {QStringLiteral("N;Zwei"), QStringLiteral("S;17000;17000")};
        Scheibe().lbxObjekte[1] = {QStringLiteral("C;0;0;100;255;1;1")};
        // The first target's name is put back on each pass, so that finding "Zwei" afterwards
        // shows the header was applied by this choice.
        AktScheibe.Bezeichnung = QStringLiteral("Eins");
        LinienEinstellungen.UITZoom = 1;
        ScheibenFilter = 1;
        ZoomIndex = 0;
        // ZoomIndex is 0 both before and after, as there is only one zoom line, so it cannot show
        // that a zoom took place. The width can: it must go from 1 to twice the line's 700.
        SichtBreite = 1;
        // Emptied so that the circle searched for below can only come from this choice and not
        // from the previous pass or the set-up.
        ruxtest::Aufzeichnung(Scheibe().Bild).clear();
        ScheibeWaehlen(-1, 1);
        EXPECT_EQ(AktScheibenIndex, 1);
        EXPECT_EQ(Anzeige().Tabelle_Nummern.Zeilen, QStringList({"2."}));
        EXPECT_EQ(AktScheibe.Bezeichnung, QVariant(QStringLiteral("Zwei"))) << "the second target's header";
        // Type 3100 scales the target's measures by 0.254, type 2100 takes them as they are: the
        // radius 100 is drawn as 25.4 or 100, and the view becomes 355.6 or 1400 wide.
        const double r = art == 3100 ? 100 * 0.254 : 100;
        EXPECT_TRUE(std::any_of(ruxtest::Aufzeichnung(Scheibe().Bild).begin(), ruxtest::Aufzeichnung(Scheibe().Bild).end(),
                                [r](const Zeichnung::Primitiv& p) {
                                    return p.art == Zeichnung::Art::Kreis && std::fabs(p.r - r) < 1e-9;
                                }))
            << "the second target drawn";
        EXPECT_EQ(ZoomIndex, 0) << "stepped on to the only line";
        EXPECT_DOUBLE_EQ(SichtBreite, art == 3100 ? 2 * 700 * 0.254 : 2 * 700) << "zoomed to the line";
    }

    // Ring targets are only redrawn; no choice while scoring keys have no block size.
    AktScheibe.ScheibenArt = 0;
    const int aufbau = ruxtest::Neuzeichnungen();
    ScheibeWaehlen(0, 0);
    EXPECT_EQ(ruxtest::Neuzeichnungen(), aufbau + 1);
    AktWettbewerb.WertungsSchussZahl = -1;
    // Choice 0 would set the filter to 1, so a filter still at 0 together with an unchanged redraw
    // count shows that the call returned without doing anything.
    ScheibenFilter = 0;
    ScheibeWaehlen(0, 1);
    EXPECT_EQ(ScheibenFilter, 0);
    EXPECT_EQ(ruxtest::Neuzeichnungen(), aufbau + 1);
}

TEST_F(Tabellen, ColourCodes)
{
    // The last two entries are codes without a colour of their own: 7 and 255 fall back to the
    // value of code 0.
    const uint32_t erwartet[] = {0x0000FF, 0xFF0000, 0x00FFFF, 0x000000, 0xFFFFFF, 0x00FF00, 0x0000FF, 0x0000FF};
    const uint8_t farben[] = {0, 1, 2, 3, 4, 5, 7, 255};
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(FarbCode(farben[i]), erwartet[i]) << int(farben[i]);
}

TEST_F(Tabellen, MenuKeyLocks)
{
    MenuForm& m = Menu();
    ASSERT_NE(m.LadeAlteDaten, nullptr);
    ASSERT_NE(m.ProgrammAuswahl, nullptr);
    struct Fall {
        int gesperrt, art;
        bool programm;
    };
    for (const Fall& f : {Fall{0, 4, true}, Fall{-1, 4, false}, Fall{0, 0, false}}) {
        ProgrammGesperrt = static_cast<int16_t>(f.gesperrt);
        AktScheibe.ScheibenArt = f.art;
        // The keys are released first so that each case starts from enabled buttons. Locking then
        // disables LadeAlteDaten in all three cases, but leaves ProgrammAuswahl usable when the
        // programme is not locked and the target type is 4.
        MenuTastenFreigeben();
        MenuTastenSperren();
        EXPECT_FALSE(m.LadeAlteDaten->isEnabled());
        EXPECT_EQ(m.ProgrammAuswahl->isEnabled(), f.programm) << f.gesperrt << " " << f.art;
    }
    // Releasing the programme clears the lock and enables both buttons, even though the target
    // type is still the 0 of the last case.
    ProgrammGesperrt = -1;
    ProgrammFreigeben();
    EXPECT_EQ(ProgrammGesperrt, 0);
    EXPECT_TRUE(m.LadeAlteDaten->isEnabled());
    EXPECT_TRUE(m.ProgrammAuswahl->isEnabled());
}

TEST_F(Tabellen, PanelResetEmptiesListsLabelsAndTheCurrentRecord)
{
    Schuesse(12);
    AktDaten.SerienIndex = 1;
    TabellenFuellen();
    AnzeigeForm& a = Anzeige();
    // Every list and label gets some content first, as the record alone need not fill them all and
    // an already empty one would pass unnoticed.
    for (ListenFeld* l : Listen())
        l->AddItem(QStringLiteral("x"));
    for (BeschriftungsFeld* b : {&a.Nummer, &a.Ringe, &a.Anzahl, &a.Summe, &a.Rang, &a.DurchSchnitt, &a.Schild_Gesamt})
        b->Caption = QStringLiteral("x");
    AnzeigeTabellenLoeschen();
    for (ListenFeld* l : Listen())
        EXPECT_EQ(l->ListCount(), 0);
    for (BeschriftungsFeld* b : {&a.Nummer, &a.Ringe, &a.Anzahl, &a.Summe, &a.Rang, &a.DurchSchnitt, &a.Schild_Gesamt})
        EXPECT_TRUE(b->Caption.isEmpty());
    // The reset only marks the record as empty through Index and Anzahl. Old values and the series
    // index stay behind, so code reading the record has to go by the count and not by what the
    // arrays hold.
    EXPECT_EQ(AktDaten.Index, -1);
    EXPECT_EQ(AktDaten.Anzahl, 0);
    EXPECT_EQ(AktDaten.SerienIndex, 1) << "keeps its old series index";
    EXPECT_EQ(AktDaten.Ringwert[0], 9.0f) << "the other fields keep their contents";
}

TEST_F(Tabellen, ResetOfTheSavedCopies)
{
    for (SchussDaten* d : {&ProbeDaten, &ProbeDaten2, &MatchDaten, &MatchDaten2, &AktDaten}) {
        Schuss(*d, 9.5f);
        Schuss(*d, 9.5f);
        // A series index other than 0 brings out the difference between the two resets: the saved
        // copies get 0, while AlleSchuesseLoeschen leaves the current record's index at 3.
        d->SerienIndex = 3;
    }
    GespeicherteSerienLoeschen();
    for (SchussDaten* d : {&ProbeDaten, &ProbeDaten2, &MatchDaten, &MatchDaten2}) {
        EXPECT_EQ(d->Index, -1);
        EXPECT_EQ(d->Anzahl, 0);
        EXPECT_EQ(d->SerienIndex, 0);
        EXPECT_EQ(d->Ringwert[1], 9.5f);
    }
    EXPECT_EQ(AktDaten.Anzahl, 2);

    AlleSchuesseLoeschen();
    EXPECT_EQ(AktDaten.Anzahl, 0);
    EXPECT_EQ(AktDaten.SerienIndex, 3);
}

TEST_F(Tabellen, StartOfTheShootingTimeIsStampedIntoEveryRecord)
{
    ruxtest::Uhr().Stellen(QDateTime(QDate(2026, 3, 14), QTime(23, 59, 30, 500)));
    ZeitStarten();
    for (SchussDaten* d : {&AktDaten, &ProbeDaten, &ProbeDaten2, &MatchDaten, &MatchDaten2}) {
        // Seconds since midnight with their fraction: 23 * 3600 + 59 * 60 + 30.5 = 86370.5, which
        // a float holds exactly. The time text drops the half second.
        EXPECT_EQ(d->StartTimer, 86370.5f);
        EXPECT_EQ(d->StartUhrzeit, QStringLiteral("23:59:30"));
        EXPECT_EQ(d->StartDatum, DatumText(QDate(2026, 3, 14)));
        // The expected date comes from DatumText itself, so the comparison above would also hold
        // if both texts were empty; this line rules that out.
        EXPECT_FALSE(d->StartDatum.isEmpty());
    }
}

} // namespace
