// Series tools: the filler shots handed to the hit processing, filling a series, random
// test hits, the re-ordering of the newest series by shot time, and the taking over of
// stored records into the lane (modes, companion windows, the start time across midnight,
// the menu keys).
#include "support/Platzhalter.h"
#include "support/Zielbilder.h"
#include "support/SchussUebergaben.h"
#include "support/TestUhr.h"
#include "shots/TabellenTestHilfe.h"
#include "support/Neuzeichnungen.h"

#include "network/DutyList.h"
#include "shots/Menu.h"
#include "shots/SerienWerkzeuge.h"

#include <algorithm>
#include <QPushButton>
#include <set>

using namespace rux;

namespace {

// The fixture for the series tools: a ring target and a match of 40 shots in series of 10, with
// the lane switched to match. SerieAuffuellen and the filler functions hand shots to the hit
// processing, SerieNachZeitSortieren works on AktDaten alone, and SerieLaden builds AktDaten anew
// from the stored match and sighting records.
class SerienWerkzeuge : public ruxtest::LaneTest {
protected:
    void SetUp() override
    {
        // The base comes first, so that the values below stay as they are set here.
        LaneTest::SetUp();
        RingScheibe();
        AktWettbewerb.WertungsRadius = 225;
        AktWettbewerb.Serienlaenge = 10;
        AktWettbewerb.SchussZahl = 40;
        AktWettbewerb.StellungsAnzahl = 1;
        AktWettbewerb.GesamtSchussZahl = 40;
        AktWettbewerb.ProbeSchuesse = 0;
        AktWettbewerb.Wertung = 1;
        ProbeSetzenAuf(false);
    }
    // Appends n shots at one position with the times 1 to n seconds. The record is not cleared,
    // and the times begin at 1 again with each call.
    static void Schuesse(SchussDaten& d, int n, float wert = 9.5f)
    {
        for (int i = 0; i < n; ++i)
            Schuss(d, wert, 100, 100, QStringLiteral("k"), float(i + 1));
    }
};

TEST_F(SerienWerkzeuge, FillerShotsAreHandedOverWithTheirMarks)
{
    // Set beforehand to show which time fields a filler changes: the key filler keeps the 12, the
    // series filler writes -1, and both leave the time of day.
    AktDaten.TrefferZeit = 12;
    AktDaten.TrefferUhrzeit = QStringLiteral("10:00:00");
    WertungsTasteLeerSchuss();
    SerieLeerSchuss();
    // Each hand-over is recorded as it was made, so the two can be compared after the hit
    // processing has taken them.
    ASSERT_EQ(ruxtest::SchussUebergaben().size(), 2u);
    EXPECT_EQ(ruxtest::SchussUebergaben()[0].XEingabe, -99999.0f);
    EXPECT_EQ(ruxtest::SchussUebergaben()[0].YEingabe, -99999.0f);
    EXPECT_EQ(ruxtest::SchussUebergaben()[0].TrefferZeit, 12.0f) << "the time fields are left as they are";
    EXPECT_EQ(ruxtest::SchussUebergaben()[1].XEingabe, -99990.0f);
    EXPECT_EQ(ruxtest::SchussUebergaben()[1].YEingabe, -99990.0f);
    EXPECT_EQ(ruxtest::SchussUebergaben()[1].TrefferZeit, -1.0f);
    EXPECT_EQ(ruxtest::SchussUebergaben()[1].TrefferUhrzeit, QStringLiteral("10:00:00"));
    // Both fillers are stored as shots, each in a slot of its own.
    ASSERT_EQ(AktDaten.Anzahl, 2);
    EXPECT_EQ(AktDaten.Lage[1], QStringLiteral(","));
    EXPECT_EQ(AktDaten.Ringwert[1], 0.0f);
}

TEST_F(SerienWerkzeuge, SeriesAreFilledUpToTheStartedSeries)
{
    struct Fall {
        // Shots present, series started, and the fillers expected for them.
        int schuesse, gestartet, fueller;
    };
    // Filling goes up to started series times 10: 13 shots with two series need 7, an empty record
    // with one series needs 10. With 20 or 25 shots there is nothing to fill, and shots beyond the
    // started series are not removed.
    for (const Fall& f : {Fall{13, 2, 7}, Fall{20, 2, 0}, Fall{25, 2, 0}, Fall{0, 1, 10}}) {
        AktDaten = {};
        MatchDaten = {};
        // The recorded hand-overs run on, so they are cleared to count just those of this case.
        ruxtest::SchussUebergaben().clear();
        Schuesse(AktDaten, f.schuesse);
        // The match record has to agree with the current one, as the fillers are stored in both.
        MatchDaten = AktDaten;
        GestarteteSerien = static_cast<int16_t>(f.gestartet);
        SerieAuffuellen();
        EXPECT_EQ(ruxtest::SchussUebergaben().size(), size_t(f.fueller)) << f.schuesse;
        EXPECT_EQ(AktDaten.Anzahl, std::max(f.schuesse, f.gestartet * 10)) << f.schuesse;
    }
    EXPECT_FALSE(DutyList.Vorhanden(10)) << "no group line";
}

TEST_F(SerienWerkzeuge, FillingStopsAtTheRecordsCapacity)
{
    // Raised above the 40 of the fixture, so that the record's capacity and not the length of the
    // match ends the filling.
    AktWettbewerb.SchussZahl = 200;
    AktWettbewerb.GesamtSchussZahl = 200;
    Schuesse(AktDaten, 145);
    MatchDaten = AktDaten;
    GestarteteSerien = 30; // 300 shots wanted
    SerieAuffuellen();
    // 155 more would be needed for 300, but 145 + 5 = 150 fills the record.
    EXPECT_EQ(ruxtest::SchussUebergaben().size(), 5u);
    EXPECT_EQ(AktDaten.Anzahl, 150);
}

TEST_F(SerienWerkzeuge, TurningTargetMasterResetsTheSlavesSeries)
{
    struct Fall {
        // The conditions of a case, and by how many entries it lengthens the queue of lane 2.
        int rf, betrieb, art, aufrufe;
    };
    // A group of lanes 1 and 2, this lane being 1: the reset goes to lane 2's queue.
    LinienEinstellungen.LinienNummer = 1;
    LinienEinstellungen.ErsteLinie = 1;
    LinienEinstellungen.LetzteLinie = 2;
    int bisher = 0;
    // The first case sends the reset; each of the others changes one value and with it stops the
    // reset.
    for (const Fall& f : {Fall{0, 0, 4, 1}, Fall{1, 0, 4, 0}, Fall{0, 1, 4, 0}, Fall{0, 0, 0, 0}}) {
        LinienEinstellungen.Rechnerfunktion = static_cast<uint8_t>(f.rf);
        Betrieb = static_cast<uint8_t>(f.betrieb);
        AktScheibe.ScheibenArt = f.art;
        // With no series started there are no fillers, and what remains to be seen is the reset.
        GestarteteSerien = 0;
        SerieAuffuellen();
        // The queue is not emptied between the cases, so its length is compared with the running
        // sum.
        bisher += f.aufrufe;
        EXPECT_EQ(DutyList(12).ListCount(), bisher) << f.rf << f.betrieb << f.art;
    }
    EXPECT_EQ(DutyList(12).List(0), QStringLiteral("6  -1"));
    // The queue of this lane itself stays empty: the master does not send the reset to itself.
    EXPECT_TRUE(DutyList(11).Leer());
}

TEST_F(SerienWerkzeuge, RandomHitsStayWithinTheirRangeAndDiffer)
{
    std::set<std::pair<float, float>> gesehen;
    for (int i = 0; i < 40; ++i) {
        ZufallstrefferErzeugen();
        // One call hands over exactly one hit.
        ASSERT_EQ(ruxtest::SchussUebergaben().size(), size_t(i + 1));
        const SchussUebergabe& u = ruxtest::SchussUebergaben().back();
        // Both coordinates are held to the same range, with the ends included.
        for (float v : {u.XEingabe, u.YEingabe}) {
            EXPECT_GE(v, -2000.0f);
            EXPECT_LE(v, 2001.0f);
            // At most seven significant digits: the value survives its Single text.
            EXPECT_EQ(float(vb::Val(vb::CStrPoint(v))), v);
        }
        // The pair is stored, so two hits may share one coordinate and still count as different.
        gesehen.insert({u.XEingabe, u.YEingabe});
    }
    // A set drops duplicates, so 40 entries for 40 calls mean that no pair came twice.
    EXPECT_EQ(gesehen.size(), 40u) << "two calls never give the same hit";
}

TEST_F(SerienWerkzeuge, NewestSeriesIsOrderedByShotTime)
{
    // Series 1 of series of 10: shots 11 to 13 with the times 5.1, 3.0, 4.2.
    Schuesse(AktDaten, 10);
    const float zeiten[] = {5.1f, 3.0f, 4.2f};
    const float werte[] = {10.1f, 9.3f, 8.7f};
    const char* lagen[] = {"g", "h", "m"};
    for (int k = 0; k < 3; ++k) {
        // The fields get values that differ from shot to shot, so one that is left behind in the
        // move shows up as a mismatch.
        Schuss(AktDaten, werte[k], 10.0f * k, -5.0f * k, QString::fromLatin1(lagen[k]), zeiten[k], QStringLiteral("^"));
        const int i = AktDaten.LetzterIndex();
        AktDaten.R_Pos[i] = 100.0f + k;
        AktDaten.Phi_Pos[i] = 10.0f + k;
        AktDaten.Uhrzeit[i] = QStringLiteral("10:00:0%1").arg(k);
    }
    // One tag is made different from its neighbours. If tags moved with the shots, it would end up
    // at 10.
    AktDaten.Kennung[11] = QStringLiteral("_");
    // Counted from zero: series 1 covers the slots 10 to 19, of which three are filled.
    AktDaten.SerienIndex = 1;
    SerieNachZeitSortieren();

    // The times 5.1, 3.0 and 4.2 put the second shot first, the third next and the first last.
    const int neu[] = {1, 2, 0}; // old position of the shot now at 10, 11, 12
    for (int k = 0; k < 3; ++k) {
        const int i = 10 + k;
        const int alt = neu[k];
        EXPECT_EQ(AktDaten.RelativeZeit[i], zeiten[alt]) << i;
        EXPECT_EQ(AktDaten.Ringwert[i], werte[alt]) << i;
        EXPECT_EQ(AktDaten.Lage[i], QString::fromLatin1(lagen[alt])) << i;
        EXPECT_EQ(AktDaten.X_Pos[i], 10.0f * alt) << i;
        EXPECT_EQ(AktDaten.Y_Pos[i], -5.0f * alt) << i;
        EXPECT_EQ(AktDaten.R_Pos[i], 100.0f + alt) << i;
        EXPECT_EQ(AktDaten.Phi_Pos[i], 10.0f + alt) << i;
        EXPECT_EQ(AktDaten.Uhrzeit[i], QStringLiteral("10:00:0%1").arg(alt)) << i;
        EXPECT_EQ(AktDaten.SchussNr[i], float(i + 1)) << "shot numbers stay";
    }
    EXPECT_EQ(AktDaten.Kennung[11], QStringLiteral("_")) << "tags stay where they are";
    // The shot before the series has the time 10, later than the three that are sorted. Sorting
    // across the start of the series would move it.
    EXPECT_EQ(AktDaten.RelativeZeit[9], 10.0f) << "earlier series untouched";
    // The time column follows the new order, so the table is refreshed as well and not just the
    // record.
    EXPECT_EQ(Anzeige().Tabelle_Zeit.Zeilen.mid(10), QStringList({"3", "4.2", "5.1"}));
}

TEST_F(SerienWerkzeuge, SortingWorksFromASnapshotOfTheSeries)
{
    // A rotation of three: copied in place, shot 0 would be overwritten before it is moved.
    const float zeiten[] = {3, 1, 2};
    for (int k = 0; k < 3; ++k)
        Schuss(AktDaten, 8.0f + k, 0, 0, QStringLiteral("g"), zeiten[k]);
    SerieNachZeitSortieren();
    EXPECT_EQ(AktDaten.Ringwert[0], 9.0f);
    EXPECT_EQ(AktDaten.Ringwert[1], 10.0f);
    EXPECT_EQ(AktDaten.Ringwert[2], 8.0f);
    EXPECT_EQ(AktDaten.RelativeZeit[2], 3.0f);
}

TEST_F(SerienWerkzeuge, SortingLeavesSeriesItCannotOrder)
{
    struct Fall {
        int schuesse;
        // The series index as it stands in the record; it need not fit the number of shots.
        float serienIndex;
    };
    // One shot in the newest series; the series index behind the newest shot; no shots.
    for (const Fall& f : {Fall{11, 1}, Fall{12, 0}, Fall{0, 0}}) {
        AktDaten = {};
        for (int i = 0; i < f.schuesse; ++i)
            Schuss(AktDaten, 9.0f, 0, 0, QStringLiteral("g"), float(100 - i));
        AktDaten.SerienIndex = f.serienIndex;
        // The times were given in falling order, so sorting any two of them would differ from this
        // copy.
        const SchussDaten vorher = AktDaten;
        SerieNachZeitSortieren();
        for (int i = 0; i < f.schuesse; ++i)
            EXPECT_EQ(AktDaten.RelativeZeit[i], vorher.RelativeZeit[i]) << f.schuesse << " " << i;
    }
    // A series length of 0 must not be used as a divisor. There is nothing to compare here: the
    // test passes if the call returns.
    AktWettbewerb.Serienlaenge = 0;
    Schuss(AktDaten, 9.0f);
    SerieNachZeitSortieren();
}

TEST_F(SerienWerkzeuge, StoredMatchShotsAreTakenOver)
{
    // Match and sighting shots are both stored. The match has to end up as the current record,
    // with its five shots.
    Schuesse(MatchDaten, 5);
    MatchDaten.Ringwert[0] = 10.0f;
    Schuesse(ProbeDaten, 2, 8.0f);
    AktuellerSchuetze = QStringLiteral("Meier");
    LinienEinstellungen.UITZoom = 1;  // zoom steps 1, 6 and 8
    SerieLaden();
    // One position, mid-match: the change back to sighting is refused.
    EXPECT_FALSE(ProbeAktiv());
    EXPECT_EQ(AktDaten.Anzahl, 5);
    // The mean goes into the slot behind the newest shot: (10 + 4 x 9.5) / 5 = 9.6.
    EXPECT_EQ(AktDaten.Ringwert[5], 9.6f) << "the mean is computed";
    EXPECT_EQ(Anzeige().Tabelle_Nummern.ListCount(), 5);
    EXPECT_EQ(SichtBreiteBasis, 17000);
    EXPECT_EQ(NeueSpeicherNummer, 1);
    EXPECT_EQ(SchiesszeitMeldung, 1);
    EXPECT_EQ(Titelleiste().Schuetze.Caption, QStringLiteral("Meier"));
    EXPECT_GT(ruxtest::Neuzeichnungen(), 0);
    // The view steps on from the full view through the allowed zoom steps.
    EXPECT_EQ(ZoomIndex, 6);

    LinienEinstellungen.AutoZoom = 1;
    // Set back so that the step read below can only come from the second load.
    ZoomIndex = 0;
    SerieLaden();
    // With AutoZoom the step is chosen for the marked shot instead (stepping on gives 6).
    EXPECT_EQ(ZoomIndex, 8);
}

TEST_F(SerienWerkzeuge, StoredSightingShotsAloneEndInAnEmptyMatch)
{
    Schuesse(ProbeDaten, 3, 8.0f);
    SerieLaden();
    EXPECT_FALSE(ProbeAktiv());
    // The sighting shots stay in their own record and are not carried over into the match.
    EXPECT_EQ(AktDaten.Anzahl, 0);
    EXPECT_EQ(ProbeDaten.Anzahl, 3);
}

TEST_F(SerienWerkzeuge, StartTimeContinuesFromTheNewestStoredShotAcrossMidnight)
{
    struct Fall {
        QTime jetzt;
        float zeit;
        // The expected start in seconds of the day. At 00:05 the clock reads 300, and 300 - 600 +
        // 86400 = 86100; at 10:00 it is 36000 - 600 = 35400.
        float start;
    };
    for (const Fall& f : {Fall{QTime(0, 5, 0), 600, 86100}, Fall{QTime(10, 0, 0), 600, 35400}}) {
        MatchDaten = {};
        Schuesse(MatchDaten, 2);
        // The time of the newest shot decides, so that one is replaced; the first keeps its 1
        // second.
        MatchDaten.RelativeZeit[1] = f.zeit;
        ruxtest::Uhr().Stellen(QDateTime(QDate(2026, 1, 2), f.jetzt));
        SerieLaden();
        // The five records share one start, so a later change between sighting and match keeps the
        // times on the same base.
        for (SchussDaten* d : {&AktDaten, &ProbeDaten, &ProbeDaten2, &MatchDaten, &MatchDaten2})
            EXPECT_EQ(d->StartTimer, f.start) << f.jetzt.toString().toStdString();
    }
}

TEST_F(SerienWerkzeuge, CompanionWindowsByTargetKind)
{
    struct Fall {
        int art, rf;
        // Which displays must be visible after loading: the picture display, KST, KX90PC and the
        // dZORM window.
        bool ebenen, kst, kx90, dzorm;
        // 1 if the target picture must have been loaded.
        int zonen;
        // The expected face of the match button; an empty text means it is not checked.
        const char* gesicht;
    };
    const Fall faelle[] = {
        {0, 0, false, false, false, false, 0, "Match_Knopf_Deaktiviert"},
        {5, 0, false, false, false, false, 0, "Match_Knopf_Deaktiviert"},
        {1, 0, true, true, false, false, 1, "KST_Knopf"},
        {2, 0, true, false, false, false, 1, ""},
        {7, 0, true, false, false, false, 1, ""},
        {4, 0, false, false, true, false, 0, ""},
        {4, 1, false, false, false, false, 0, ""},
        {6, 0, true, false, false, true, 1, "dZORM_Knopf"},
    };
    // A real picture file is needed, since the loading is judged by whether a picture arrives.
    ruxtest::ZielbilderSchreiben(tmp.path(), QStringLiteral("ziel.bmp"), QSize(100, 100));
    AktScheibe.HinterGrundBildDatei = QStringLiteral("ziel.bmp");
    AktScheibe.KartonHoehe = 17000;
    for (const Fall& f : faelle) {
        AktScheibe.ScheibenArt = f.art;
        LinienEinstellungen.Rechnerfunktion = static_cast<uint8_t>(f.rf);
        // Shown before each load, so that it can be seen whether loading closes it or leaves it
        // open.
        KST().Show();
        KX90PC().Zuruecksetzen();
        ZielbusZuruecksetzen();
        Bedienfeld().Zuruecksetzen();
        ruxtest::Platzhalter().FensterVergessen("Bedienfeld");
        // Set to the opposite of what is expected, so the check passes only if loading changes it.
        Scheibe().ZielBild_Darstellung->setVisible(!f.ebenen);
        // Emptied, so that a picture found afterwards was loaded in this round.
        Scheibe().Zielbild = {};
        MatchDaten = {};
        Schuesse(MatchDaten, 3);
        SerieLaden();
        // The picture display is shown for picture targets (the stores themselves stay
        // hidden once the pictures are loaded).
        EXPECT_EQ(!Scheibe().ZielBild_Darstellung->isHidden(), f.ebenen) << f.art;
        // These three kinds close the window. For kinds 2, 6 and 7 it merely stays open from
        // above, which is why the table has no kst mark for them.
        if (f.art == 0 || f.art == 5 || f.art == 4)
            EXPECT_FALSE(KST().IsLoaded()) << f.art;
        else
            EXPECT_EQ(KST().IsVisible(), true) << f.art; // left as it was, or shown for kind 1
        // Both cases of kind 4 differ in the computer's function alone: 0 shows the window, 1 does
        // not.
        EXPECT_EQ(KX90PC().IsVisible(), f.kx90) << f.art;
        EXPECT_EQ(ruxtest::DzormSichtbar(), f.dzorm) << f.art;
        // Shown anew: the picture is loaded again, with the loaded shots burnt in.
        EXPECT_EQ(!Scheibe().Zielbild.Picture.isNull(), f.zonen == 1) << f.art;
        if (*f.gesicht) {
            EXPECT_EQ(ruxtest::MatchGesicht(), QString::fromLatin1(f.gesicht)) << f.art;
        }
    }
}

TEST_F(SerienWerkzeuge, MenuKeysAfterLoadingForAShooterOfTheServer)
{
    MenuForm& m = Menu();
    // Both keys are used through pointers below, so the test has to stop here if one is absent.
    ASSERT_NE(m.LadeAlteDaten, nullptr);
    ASSERT_NE(m.ProgrammAuswahl, nullptr);
    struct Fall {
        int rf, freierSlave;
        // Whether the programme key must be usable after loading.
        bool programm;
    };
    // FreierSlave counts for function 1 alone: there it decides about the programme key, while
    // function 2 stays without the key even when it is set.
    for (const Fall& f : {Fall{0, 0, true}, Fall{1, 1, true}, Fall{1, 0, false}, Fall{2, 1, false}}) {
        LinienEinstellungen.Rechnerfunktion = static_cast<uint8_t>(f.rf);
        LinienEinstellungen.FreierSlave = static_cast<uint8_t>(f.freierSlave);
        m.LadeAlteDaten->setEnabled(true);
        // Both keys start in the opposite state, so that a key left alone by the loading fails the
        // check.
        m.ProgrammAuswahl->setEnabled(!f.programm);
        // Set again in each round, as loading changes the keys only while this is -1.
        ProgrammGesperrt = -1;
        SerieLaden();
        EXPECT_FALSE(m.LadeAlteDaten->isEnabled()) << f.rf << f.freierSlave;
        EXPECT_EQ(m.ProgrammAuswahl->isEnabled(), f.programm) << f.rf << f.freierSlave;
    }
    // Offline, or not started by the server: the keys stay as they are.
    m.LadeAlteDaten->setEnabled(true);
    ProgrammGesperrt = 0;
    SerieLaden();
    // The second exception on its own: the lock is set again, and now it is the missing network
    // that keeps the keys as they are.
    NetzOffline = 1;
    ProgrammGesperrt = -1;
    SerieLaden();
    // One check covers both loads, since the key is not switched on again between them.
    EXPECT_TRUE(m.LadeAlteDaten->isEnabled());
}

} // namespace
