// The hit processing through the real routine: intake and lock, storing and correcting,
// scoring, the notices, the display delay, counting and booking, and one hit at a time.
#include "support/Elemente.h"
#include "support/Hinweise.h"
#include "support/Platzhalter.h"
#include "support/SchussUebergaben.h"
#include "shots/SchussVerarbeitenTestHilfe.h"
#include "shots/Zuruecksetzen.h"
#include "support/Sprachtexte.h"
#include "support/Neuzeichnungen.h"

#include "config/ArbeitsSatz.h"
#include "lang/Sprache.h"
#include "programme/fenster/SchussSimulator.h"
#include "target/fenster/ScheibeFenster.h"

#include <QLabel>
#include <QPushButton>
#include <QCoreApplication>
#include <QFile>
#include <QMetaObject>

#include <cmath>

using namespace rux;

namespace {

// The fixture behind the hit tests. A test sets the globals of the lane, hands hits in with
// treffer, and reads the outcome from the same globals: the record AktDaten, its copies, the lock,
// the counters and the notices. Index is the zero-based position of the newest shot, so -1 is an
// empty record and Anzahl is Index + 1.
class SchussVerarbeitenTest : public ruxtest::TrefferTest {
protected:
    // The name is built from the memory slot at the moment of the call, so after a hit that moves
    // to a new slot this asks for the new slot's file.
    bool ergebnisDateiDa() const { return QFile::exists(ErgebnisDateiName(LinienEinstellungen.SpeicherNummer)); }
};

// ---- intake --------------------------------------------------------------------------------

TEST_F(SchussVerarbeitenTest, HitWithoutValueLeavesNoTraceWithoutTheShotSensor)
{
    // Counting and booking are both switched on, so the zeros below show that the hit was dropped
    // and not that nobody was counting.
    LinienEinstellungen.HitCounter = 1;
    BuchungsArt = 1;
    Guthaben = 5;
    BuchungsPreis = 1;
    treffer(999900, 999900);  // the no-value mark of 2 decimals
    // Still -1: no slot was taken in the record.
    EXPECT_EQ(AktDaten.Index, -1.0f);
    EXPECT_EQ(LinienEinstellungen.SchussZStand, 0.0);
    EXPECT_EQ(BuchungsSchuesse, 0);
    EXPECT_EQ(Guthaben, 5.0);
    EXPECT_FALSE(ergebnisDateiDa());
    // The shot counter is kept in rux.ini, so an absent file shows that the counter was not saved
    // either.
    EXPECT_FALSE(QFile::exists(tmp.file(QStringLiteral("rux.ini"))));
    EXPECT_EQ(neueHinweise(), 0);
}

// The same hand-over as in the test before; the shot sensor decides whether it is dropped or
// stored as a miss.
TEST_F(SchussVerarbeitenTest, HitWithoutValueIsAShotOfZeroWithTheShotSensor)
{
    LinienEinstellungen.SchussSensor = 1;
    LinienEinstellungen.HitCounter = 1;
    treffer(999900, 999900);
    // ASSERT instead of EXPECT, because the next lines read slot 0, which means nothing if no shot
    // was stored.
    ASSERT_EQ(AktDaten.Index, 0.0f);
    EXPECT_EQ(AktDaten.Ringwert[0], 0.0f);
    EXPECT_EQ(AktDaten.Lage[0], QStringLiteral("+"));
    // The unit registered a shot: it counts.
    EXPECT_EQ(LinienEinstellungen.SchussZStand, 1.0);
    EXPECT_TRUE(ergebnisDateiDa());
}

TEST_F(SchussVerarbeitenTest, FullScoringKeyBlockLocksTheSixthHit)
{
    // A block of five scoring shots with the block lock switched on.
    AktWettbewerb.WertungsSchussZahl = 5;
    AktWettbewerb.WertungsSperre = 1;
    LinienEinstellungen.HitCounter = 1;
    for (int k = 0; k < 5; ++k)
        treffer(10, 10);
    EXPECT_EQ(AktDaten.Index, 4.0f);
    // The fifth hit fills the block but does not lock. The lock is set by the hit that finds the
    // block full, which is the sixth.
    EXPECT_FALSE(SchussSperre.Gesperrt());
    treffer(10, 10);
    EXPECT_EQ(AktDaten.Index, 4.0f);
    EXPECT_TRUE(SchussSperre.Hat(Sperrgrund::WertungsBlock));
    // The lock compares as a number too: it equals -1 while a reason is set.
    EXPECT_EQ(SchussSperre, -1);
    // Five stored hits and one refused: the counter follows the hits that arrive, not the shots in
    // the record.
    EXPECT_EQ(LinienEinstellungen.SchussZStand, 6.0);  // counted all the same
}

TEST_F(SchussVerarbeitenTest, The150thHitIsStoredAndTheNextOnlyCounted)
{
    // Shots 1 to 149 fill slots 0 to 148, so the next hit takes slot 149, the last one for a shot.
    vorbelegen(149);
    LinienEinstellungen.HitCounter = 1;
    BuchungsArt = 2;
    // Both totals lie beyond 150, so the notice read below is the one for the full record and not
    // the one for the last match shot.
    AktWettbewerb.GesamtSchussZahl = 200;
    AktWettbewerb.SchussZahl = 200;
    treffer(0, 0);
    ASSERT_EQ(AktDaten.Index, 149.0f);
    EXPECT_EQ(AktDaten.Anzahl, 150.0f);
    EXPECT_EQ(AktDaten.Ringwert[149], 10.9f);
    // The mean is kept in the slot behind the newest shot. With 150 shots that is slot 150, so the
    // value array needs one place more than the record takes shots.
    EXPECT_EQ(AktDaten.Ringwert[150], AktDaten.MittelRingwert);  // the mean slot
    EXPECT_EQ(MatchDaten.Index, 149.0f);
    // Unlike the scoring block, the full record locks with the hit that fills it.
    EXPECT_TRUE(SchussSperre.Hat(Sperrgrund::MaxSchuss));
    EXPECT_EQ(ruxtest::LetzterHinweis().Text, Sprache.Hinweis.HW_MaxSchuss1 + QLatin1Char('\r') + Sprache.Hinweis.HW_MaxSchuss2);
    EXPECT_EQ(ruxtest::LetzterHinweis().Bild, 2);
    EXPECT_EQ(ruxtest::LetzterHinweis().Titel, Sprache.Hinweis.HW_Hinweis);
    EXPECT_EQ(ruxtest::LetzterHinweis().Knopf, 1);
    EXPECT_EQ(ruxtest::LetzterHinweis().Ausdruck, 0);
    EXPECT_EQ(LinienEinstellungen.SchussZStand, 1.0);

    // Remembered because a 151st shot would be written to slot 150 and so would replace the mean.
    const float mittel = AktDaten.Ringwert[150];
    treffer(5, 5);
    EXPECT_EQ(AktDaten.Index, 149.0f);
    EXPECT_EQ(AktDaten.Ringwert[150], mittel);
    EXPECT_EQ(LinienEinstellungen.SchussZStand, 2.0);
    // Both hits are booked, the stored one and the refused one.
    EXPECT_EQ(BuchungsSchuesse, 2);

    // Another part lifts every lock: the record still takes no 151st shot.
    SchussSperre = 0;
    treffer(5, 5);
    // With the lock gone the capacity itself still refuses the hit, and the same hit sets the
    // MaxSchuss reason again. It is counted like the others, which makes three.
    EXPECT_EQ(AktDaten.Index, 149.0f);
    EXPECT_EQ(AktDaten.Ringwert[150], mittel);
    EXPECT_TRUE(SchussSperre.Hat(Sperrgrund::MaxSchuss));
    EXPECT_EQ(LinienEinstellungen.SchussZStand, 3.0);
}

// The lock is a set of reasons. Each part sets and lifts its own, and the lane is open again once
// the last one is gone.
TEST_F(SchussVerarbeitenTest, LockReasonsAreLiftedOneByOne)
{
    SchussSperre.Setzen(Sperrgrund::MaxSchuss);
    SchussSperre.Setzen(Sperrgrund::WertungsBlock);
    SchussSperre.Aufheben(Sperrgrund::WertungsBlock);
    // MaxSchuss is still set, so lifting the scoring block alone must not let the next hit in.
    EXPECT_TRUE(SchussSperre.Gesperrt());
    treffer(10, 10);
    EXPECT_EQ(AktDaten.Index, -1.0f);
    SchussSperre.Aufheben(Sperrgrund::MaxSchuss);
    treffer(10, 10);
    EXPECT_EQ(AktDaten.Index, 0.0f);
    // The plain -1 and 0 of the older callers.
    SchussSperre = -1;
    // Assigning -1 names no cause, so it is filed under the reason Sonstige.
    EXPECT_TRUE(SchussSperre.Hat(Sperrgrund::Sonstige));
    SchussSperre = 0;
    // Assigning 0 clears the lock whatever the reason was, which is stronger than Aufheben with
    // one reason.
    EXPECT_FALSE(SchussSperre.Gesperrt());
}

// ---- the card limit ------------------------------------------------------------------------

struct KartenFall {
    // The position as handed over, in the same unit as the limit.
    float x, y;
    // True if the hit must stay in the record, false if it must be dropped.
    bool bleibt;
};

// The limit is 9350 on each axis, the edge itself included: 9350 stays and 9351 goes. It is a
// square and not a circle, since 9350 / -9350 stays although it lies about 13223 from the centre.
TEST_F(SchussVerarbeitenTest, CardLimitAtItsEdge)
{
    LinienEinstellungen.ScheibenBegrenzung = 1;
    LinienEinstellungen.HitCounter = 1;
    const KartenFall faelle[] = {
        {9350, 0, true},   {9351, 0, false}, {-9350, 0, true}, {-9351, 0, false},
        {0, 9350, true},   {0, -9351, false}, {9350, -9350, true},
    };
    for (const KartenFall& f : faelle) {
        SCOPED_TRACE(QStringLiteral("%1 %2").arg(f.x).arg(f.y).toStdString());
        // A fresh record for each case, so that the new hit falls into slot 3 every time.
        AktDaten = SchussDaten{};
        vorbelegen(3);
        // Slot 3 is both the mean slot of three shots and the place a fourth shot is written to.
        // The marks 9.5 and 7 show whether a dropped hit leaves it as it was.
        AktDaten.Ringwert[3] = 9.5f;  // the mean slot
        AktDaten.X_Pos[3] = 7;
        // The counter runs on from hit to hit, so it is set back to make 1 or 0 the expected value
        // of a single case.
        LinienEinstellungen.SchussZStand = 0;
        treffer(f.x, f.y);
        if (f.bleibt) {
            EXPECT_EQ(AktDaten.Index, 3.0f);
            EXPECT_EQ(LinienEinstellungen.SchussZStand, 1.0);
        } else {
            // A hit off the card leaves the record as it stood before, mean slot included.
            EXPECT_EQ(AktDaten.Index, 2.0f);
            EXPECT_EQ(AktDaten.Anzahl, 3.0f);
            EXPECT_EQ(AktDaten.Ringwert[3], 9.5f);
            EXPECT_EQ(AktDaten.X_Pos[3], 7.0f);
            // Here a refused hit differs from a locked one: it is not counted.
            EXPECT_EQ(LinienEinstellungen.SchussZStand, 0.0);
        }
    }
}

// Fillers are handed in like hits but carry a mark far outside the card as their position. They
// take a slot with the value 0 and must not cost the shooter a counted shot or credit.
TEST_F(SchussVerarbeitenTest, FillersPassTheCardLimitAndAreNeitherCountedNorBooked)
{
    LinienEinstellungen.ScheibenBegrenzung = 1;
    LinienEinstellungen.HitCounter = 1;
    // The filler must be recognised from the position handed over. Once the offset is added,
    // -99990 has become -98990 and no longer equals the mark.
    LinienEinstellungen.XOffset = 1000;  // moves every position off the filler mark
    BuchungsArt = 1;
    Guthaben = 10;
    BuchungsPreis = 1;
    AktDaten.TrefferZeit = -1;
    treffer(SerienFuellerMarke, SerienFuellerMarke, -1, -1);
    treffer(TastenFuellerMarke, TastenFuellerMarke);
    // Both marks are stored, the one for series and the one for the key, though they lie far
    // beyond the card limit of 9350.
    ASSERT_EQ(AktDaten.Index, 1.0f);
    EXPECT_EQ(AktDaten.X_Pos[0], -98990.0f);
    EXPECT_EQ(AktDaten.Ringwert[0], 0.0f);
    EXPECT_EQ(AktDaten.Ringwert[1], 0.0f);
    EXPECT_EQ(LinienEinstellungen.SchussZStand, 0.0);
    EXPECT_EQ(BuchungsSchuesse, 0);
    EXPECT_EQ(Guthaben, 10.0);

    // Without an offset the filler keeps its mark.
    LinienEinstellungen.XOffset = 0;
    treffer(SerienFuellerMarke, SerienFuellerMarke, -1, -1);
    // The comma as direction marks the series filler in the record. It is checked without an
    // offset, where the stored position still equals the mark.
    EXPECT_EQ(AktDaten.Lage[2], QStringLiteral(","));
}

// ---- corrections of the station ------------------------------------------------------------

struct KorrekturFall {
    // The rotation in degrees. 90 turns (100, 0) into (0, 100), and 360 changes nothing.
    int16_t drehung;
    // 1 turns the sign of x; y keeps its own.
    uint8_t spiegel;
    float x, y;
    float xPos, yPos;  // expected, offsets below included
    // Rotation and mirroring are written back into the hand-over, the offsets are not. A mirrored
    // 100 therefore reads -100 here, while the stored position is -95.
    float xEingabe;    // the hand-over afterwards
};

// The station's offsets are added, the target's offset and the zoom centre subtracted: x = 100 +
// 10 - 3 - 2 = 105 and y = 50 - 5 - 4 - 1 = 40. Rotation comes before mirroring: in the last case
// (100, 0) turns to (0, 100), where changing the sign of x has no effect. Mirrored first, it would
// end at y = -110 instead of 90.
TEST_F(SchussVerarbeitenTest, RotationMirrorAndOffsets)
{
    const KorrekturFall faelle[] = {
        // Offsets: station +10 / -5, target offset 3 / 4, zoom centre 2 / 1.
        {0, 0, 100, 50, 105, 40, 100},
        {360, 0, 100, 50, 105, 40, 100},
        {90, 0, 100, 0, 5, 90, 0},
        {0, 1, 100, 50, -95, 40, -100},
        {90, 1, 100, 0, 5, 90, 0},
    };
    for (const KorrekturFall& f : faelle) {
        SCOPED_TRACE(QStringLiteral("Drehung %1 Spiegel %2").arg(f.drehung).arg(f.spiegel).toStdString());
        // Clears the shot of the case before, so each case reads slot 0.
        AktDaten = SchussDaten{};
        LinienEinstellungen.Drehung = f.drehung;
        LinienEinstellungen.VertikaleSpiegelung = f.spiegel;
        LinienEinstellungen.XOffset = 10;
        LinienEinstellungen.YOffset = -5;
        AktScheibe.OffsetX = 3;
        AktScheibe.OffsetY = 4;
        AktScheibe.ZoomZentrumX = 2;
        AktScheibe.ZoomZentrumY = 1;
        treffer(f.x, f.y);
        ASSERT_EQ(AktDaten.Index, 0.0f);
        // Compared with a tolerance, since the sine and cosine of the rotation leave small
        // remainders in the float.
        EXPECT_NEAR(AktDaten.X_Pos[0], f.xPos, 1e-3);
        EXPECT_NEAR(AktDaten.Y_Pos[0], f.yPos, 1e-3);
        EXPECT_NEAR(AktDaten.XEingabe, f.xEingabe, 1e-3);
    }
}

// Shot times count in seconds from StartTimer, which is a time of day. If the clock reads less
// than the start, a day is added: 5.25 + 86400 - 86390 = 15.25.
TEST_F(SchussVerarbeitenTest, ShotTimeAcrossMidnightStaysPositive)
{
    AktDaten.StartTimer = 86390;  // 23:59:50
    ruxtest::Uhr().UhrzeitStellen(5.25);         // 00:00:05
    treffer(10, 10);
    // The time of day is cut to whole seconds, while the relative time below keeps its fraction.
    EXPECT_EQ(AktDaten.Uhrzeit[0], QStringLiteral("00:00:05"));
    EXPECT_FLOAT_EQ(AktDaten.RelativeZeit[0], 15.25f);

    // The plain case on the same record, with no midnight between: 36012.5 - 36000 = 12.5.
    AktDaten.StartTimer = 36000;
    ruxtest::Uhr().UhrzeitStellen(36012.5);
    treffer(10, 10);
    EXPECT_EQ(AktDaten.Uhrzeit[1], QStringLiteral("10:00:12"));
    EXPECT_FLOAT_EQ(AktDaten.RelativeZeit[1], 12.5f);
}

// The clock is set while a series is shot: back an hour, forward an hour (by hand, a time
// server, daylight saving), and the last shots fall after midnight. The shot times since
// the record's start keep increasing and their differences are the real intervals (of the
// monotonic clock); the time of day of each shot is the clock's.
TEST_F(SchussVerarbeitenTest, ShotTimesFollowTheRealIntervalsWhenTheClockIsSet)
{
    int64_t ms = 5'000'000;
    // The lambda holds ms by reference, so adding to ms below moves the monotonic clock on.
    ruxtest::Uhr().MsQuelle([&ms] { return ms; });
    QDateTime wand(QDate(2026, 3, 28), QTime(23, 0, 0));
    ruxtest::Uhr().Stellen(wand);
    // Called after both clocks are set, because the start of the record is taken from them here.
    ZeitStarten();
    struct Schritt {
        int64_t nachMs;      // real time since the shot before
        int64_t gestelltS;   // the clock set by this much meanwhile
        const char* uhrzeit; // the time of day the shot shows
    };
    // Traced from 23:00:00: after 1.5 s it is 23:00:01.5; after 2.25 s more, less an hour,
    // 22:00:03.75. The fifth step passes midnight because the hour is added to 23:00:08.575.
    // Meanwhile the time since the start runs 1.5, 3.75, 4.75, 7.875, 8.575 and 10.575 s,
    // untouched by the settings.
    const Schritt schritte[] = {
        {1500, 0, "23:00:01"},      {2250, -3600, "22:00:03"}, {1000, 0, "22:00:04"},
        {3125, 3600, "23:00:07"},   {700, 3600, "00:00:08"},   {2000, 0, "00:00:10"},
    };
    int64_t seitStart = 0;
    for (std::size_t k = 0; k < std::size(schritte); ++k) {
        const Schritt& s = schritte[k];
        ms += s.nachMs;
        seitStart += s.nachMs;
        // The wall clock gets the real interval and the setting on top, the monotonic clock only
        // the interval. Both must stand before the hit is handed in.
        wand = wand.addMSecs(s.nachMs).addSecs(s.gestelltS);
        ruxtest::Uhr().Stellen(wand);
        treffer(10, 10);
        const int i = AktDaten.LetzterIndex();
        ASSERT_EQ(i, static_cast<int>(k));
        EXPECT_EQ(AktDaten.Uhrzeit[i], QString::fromLatin1(s.uhrzeit)) << k;
        // The sum of the real intervals; an hour set on the wall clock would show up here as 3600.
        EXPECT_NEAR(AktDaten.RelativeZeit[i], seitStart / 1000.0, 0.01) << k;
        if (i > 0) {
            EXPECT_GT(AktDaten.RelativeZeit[i], AktDaten.RelativeZeit[i - 1]) << k;
            EXPECT_NEAR(AktDaten.RelativeZeit[i] - AktDaten.RelativeZeit[i - 1], s.nachMs / 1000.0, 0.01) << k;
        }
    }
}

// A record read back after a restart whose earlier run had its clock set back an hour: its
// start stamp and the clock now give a shot time below the stored ones, yet the shots go on
// from the newest stored time, by the real intervals from there.
TEST_F(SchussVerarbeitenTest, ShotTimesOfARecordReadBackContinueFromItsStoredTimes)
{
    int64_t ms = 9'000'000;
    ruxtest::Uhr().MsQuelle([&ms] { return ms; });
    // The clock is only 60 s past the record's start, far below the newest stored time of 3600 s.
    ruxtest::Uhr().UhrzeitStellen(36060);  // 10:01:00
    // The match record is filled like the current one, because a match hit goes into both.
    for (SchussDaten* d : {&AktDaten, &MatchDaten}) {
        d->StartTimer = 36000;               // 10:00:00
        d->Index = 2;
        d->Anzahl = 3;
        d->RelativeZeit[0] = 10;
        d->RelativeZeit[1] = 1800;
        d->RelativeZeit[2] = 3600;           // shot an hour after the start
    }
    // Called once the stored times are in place, since the shots to come have to go on from the
    // newest of them.
    SchussZeitenGeladen();
    treffer(10, 10);
    ASSERT_EQ(AktDaten.LetzterIndex(), 3);
    // A lower bound: the first shot may not fall behind the stored 3600 s. The exact step is
    // checked with the second shot.
    EXPECT_GE(AktDaten.RelativeZeit[3], 3600.0f);
    const float erste = AktDaten.RelativeZeit[3];
    // Both clocks move by the same 2.5 s, so the difference of the two shots must be 2.5 s as
    // well.
    ms += 2500;
    ruxtest::Uhr().UhrzeitStellen(36062.5);
    treffer(10, 10);
    EXPECT_NEAR(AktDaten.RelativeZeit[4] - erste, 2.5, 0.01);
}

TEST_F(SchussVerarbeitenTest, TurningTargetTakesItsTimeFromTheHandOver)
{
    AktScheibe.ScheibenArt = 4;
    AktSchiessZeit = 100000;  // no window limit in the way
    AktDaten.ImFenster = -1;
    // Without a time in the hand-over the clock is used: 36000.5 s is 10:00:00 and a half, and the
    // text drops the half.
    treffer(10, 10, -1, 0);  // 0: now
    EXPECT_FLOAT_EQ(AktDaten.RelativeZeit[0], 36000.5f);
    EXPECT_EQ(AktDaten.Uhrzeit[0], QStringLiteral("10:00:00"));
    EXPECT_EQ(AktDaten.TrefferZeit, 0.0f);

    AktDaten = SchussDaten{};
    AktDaten.ImFenster = -1;
    // With a time in the hand-over, that time and its time of day go into the record as they are
    // and the clock is not asked.
    treffer(10, 10, -1, 1.26f, QStringLiteral("14:03:27"));
    EXPECT_FLOAT_EQ(AktDaten.RelativeZeit[0], 1.26f);
    EXPECT_EQ(AktDaten.Uhrzeit[0], QStringLiteral("14:03:27"));
    EXPECT_EQ(AktDaten.Ringwert[0], 10.9f);
}

// ---- scoring -------------------------------------------------------------------------------

TEST_F(SchussVerarbeitenTest, HitTheViewCannotScoreIsWorthZeroAndLogged)
{
    struct Fall {
        // The target kind. 1 and 7 are scored by a zone picture, 2000 and 3100 by the zone list.
        int art;
        // Chooses which of the two log texts is expected.
        bool zone;
    };
    TrefferwertTabelle.fill(-1);
    for (const Fall f : {Fall{1, true}, Fall{7, true}, Fall{2000, false}, Fall{3100, false}}) {
        SCOPED_TRACE(f.art);
        AktDaten = SchussDaten{};
        // If the slot were left alone when no value can be found, this 9 would count as the score
        // of the new hit.
        AktDaten.Ringwert[0] = 9.0f;  // left in the slot by an earlier target
        AktScheibe.ScheibenArt = f.art;
        // No picture, so the kinds scored by zones have nothing to read a value from.
        Scheibe().Hitzone = {};
        // A circle zone without its value: the zone list cannot score.
        Scheibe().lbxAuswertung[0] = {QStringLiteral("C;0;0;100")};
        // Kinds 1 and 7 expect the same text, so a line left from the round before would satisfy
        // the check.
        Diagnose().Zuruecksetzen();
        Diagnose().Auswaehlen(3, true);
        treffer(10, 10);
        ASSERT_EQ(AktDaten.Index, 0.0f);
        EXPECT_EQ(AktDaten.Ringwert[0], 0.0f);
        const QString erwartet = f.zone ? QStringLiteral(" SV: treffer 0 nicht auswertbar (Trefferzone), Wert 0")
                                        : QStringLiteral(" SV: treffer 0 nicht auswertbar (Universalscheibe), Wert 0");
        EXPECT_TRUE(logTexte().contains(erwartet)) << logTexte().join('|').toStdString();
    }
}

TEST_F(SchussVerarbeitenTest, ZoneAndUniversalTargetsScoreTheCorrectedPosition)
{
    // A zone map one pixel per 1/100 mm whose value-7 zone (dark red) begins 103 right of
    // the centre: the handed-over 100 misses it, the corrected 105 lies in it.
    LinienEinstellungen.XOffset = 5;
    AktScheibe.ScheibenArt = 6;
    AktScheibe.KartonBreite = 1000;
    AktScheibe.KartonHoehe = 1000;
    // With radius 0 just the pixel under the hit counts. A radius of 3 or more would let the
    // uncorrected 100 reach the zone at 103 too, and the test could not tell the two apart.
    AktWettbewerb.WertungsRadius = 0;
    QImage karte(1000, 1000, QImage::Format_RGB32);
    karte.fill(Qt::white);
    for (int y = 0; y < 1000; ++y)
        for (int x = 603; x < 1000; ++x)
            karte.setPixel(x, y, qRgb(128, 0, 0));
    Scheibe().Hitzone.Picture = karte;
    // The centre of the picture is column 500: the hit falls on 500 + 105 = 605, inside the zone
    // that starts at 603. Uncorrected it would be column 600, which is white.
    treffer(100, 20);
    EXPECT_EQ(AktDaten.Ringwert[0], 7.0f);

    AktScheibe.ScheibenArt = 2100;
    AktWettbewerb.WertungsRadius = -1;  // the weapon's radius
    // The hit lies at 5 because the offset is still set, and the zone point lies at 305. The
    // distance is 300, so a radius of 300 just touches and 299 does not.
    AktWaffe.AnzeigeRadius = 300;
    // A point zone 300 right of the centre: the corrected hit (5, 0) reaches it only with
    // the weapon's radius.
    Scheibe().lbxAuswertung[0] = {QStringLiteral("C;305;0;0;5.5")};
    treffer(0, 0);
    EXPECT_EQ(AktDaten.Ringwert[1], 5.5f);
    AktWaffe.AnzeigeRadius = 299;
    treffer(0, 0);
    EXPECT_EQ(AktDaten.Ringwert[2], 0.0f);
}

TEST_F(SchussVerarbeitenTest, TwoTargetProgrammeTagsTheShot)
{
    // Naming a second target file makes this a programme with two targets.
    AktWettbewerb.DateiScheibe2 = QStringLiteral("zwei.def");
    struct Fall {
        int16_t index, f10;
        const char* kennung;
    };
    // The target index picks between two pairs of tags, and TasteF10Frei picks within the pair.
    const Fall faelle[] = {{0, 0, "^"}, {0, 1, "Å"}, {1, 0, "_"}, {1, 1, "Æ"}};
    // The record is not cleared between the cases, so the slot number moves on with each hit.
    int i = 0;
    for (const Fall& f : faelle) {
        AktScheibenIndex = f.index;
        TasteF10Frei = f.f10;
        treffer(10, 10);
        // Read as UTF-8, because the two letters take two bytes each in the source text and would
        // otherwise become two characters.
        EXPECT_EQ(AktDaten.Kennung[i++], QString::fromUtf8(f.kennung));
    }
}

// ---- a correction re-run --------------------------------------------------------------------

TEST_F(SchussVerarbeitenTest, CorrectionReEvaluatesWhileLockedAndIsNeitherCountedNorBooked)
{
    AktWettbewerb.Wertung = 0;
    vorbelegen(3, 10.0f);
    LinienEinstellungen.HitCounter = 1;
    // A rotation is set so that a hand-over processed by mistake would show: 100 / 0 would turn
    // into 0 / 100.
    LinienEinstellungen.Drehung = 90;
    BuchungsArt = 1;
    Guthaben = 10;
    BuchungsPreis = 1;
    // A lock stops new hits. A correction has to get through it, as it changes shots already
    // taken.
    SchussSperre.Setzen(Sperrgrund::ScheibeUnten);
    AktDaten.XEingabe = 100;  // the hand-over of the last hit stays as it is
    AktDaten.YEingabe = 0;

    // Server command 42: the value of shot 2 becomes 7.
    AktDaten.Ringwert[1] = 7.0f;
    // The flag encloses just this call. If it stayed set, the next real hit would be handled as a
    // correction and not be stored.
    KorrekturLaeuft = 1;
    SchussUebergeben();
    KorrekturLaeuft = 0;

    EXPECT_EQ(AktDaten.Index, 2.0f);
    // Three shots of 10, with the second now worth 7: 10 + 7 + 10 = 27.
    EXPECT_EQ(AktDaten.Summe, 27.0f);
    EXPECT_EQ(MatchDaten.Summe, 27.0f);
    EXPECT_EQ(MatchDaten.Ringwert[1], 7.0f);
    // The mark is on the newest shot, index 2, and not on the corrected one.
    EXPECT_EQ(AktDaten.MarkSchuss, 2.0f);
    EXPECT_EQ(AktDaten.XEingabe, 100.0f);  // not rotated
    EXPECT_EQ(LinienEinstellungen.SchussZStand, 0.0);
    EXPECT_EQ(Guthaben, 10.0);
    EXPECT_TRUE(ergebnisDateiDa());
    // The correction passes the lock but does not lift it.
    EXPECT_TRUE(SchussSperre.Gesperrt());
}

// ---- copies, slot, file --------------------------------------------------------------------

TEST_F(SchussVerarbeitenTest, SightingAndMatchHitsGoToTheirCopies)
{
    // Probe decides which copy receives the shot: -1 is sighting and 0 is the match.
    AktScheibe.Probe = -1;
    treffer(10, 10);
    EXPECT_EQ(ProbeDaten.Index, 0.0f);
    EXPECT_EQ(MatchDaten.Index, -1.0f);
    AktScheibe.Probe = 0;
    // The current record still holds the sighting shot. The empty match record takes its place, so
    // that the next hit is the first of the match.
    AktDaten = MatchDaten;
    treffer(10, 10);
    EXPECT_EQ(MatchDaten.Index, 0.0f);
    EXPECT_EQ(ProbeDaten.Index, 0.0f);
}

TEST_F(SchussVerarbeitenTest, NewMemorySlotIsTakenAndSavedAtTheFirstHit)
{
    LinienEinstellungen.SpeicherNummer = 9;
    // The highest slot is 9 and slot 9 is in use, so the next one wraps round to 0.
    LinienEinstellungen.ErgMax = 9;
    NeueSpeicherNummer = 1;
    treffer(10, 10);
    EXPECT_EQ(LinienEinstellungen.SpeicherNummer, 0);
    // The request is cleared by the hit that fulfils it. If it stayed set, each shot would move to
    // a slot of its own.
    EXPECT_EQ(NeueSpeicherNummer, 0);
    EXPECT_TRUE(QFile::exists(tmp.file(QStringLiteral("rux.ini"))));
    EXPECT_TRUE(QFile::exists(tmp.file(QStringLiteral("herg 0.dat"))));
    treffer(10, 10);
    EXPECT_EQ(LinienEinstellungen.SpeicherNummer, 0);
}

TEST_F(SchussVerarbeitenTest, ShotEditorShowsTheHitWhileItIsOpen)
{
    // Fetching the window opens it, and an open window is filled by the hit processing.
    SchussSimulatorFenster& s = SchussSimulator();
    // The offset makes input and output differ: 100.5 is handed over and 105.5 is stored.
    LinienEinstellungen.XOffset = 5;
    treffer(100.5f, -20);
    EXPECT_EQ(ruxtest::Element<QLabel>(&s, "Schild_InputX")->text(), QStringLiteral("100.5"));
    EXPECT_EQ(ruxtest::Element<QLabel>(&s, "Schild_InputY")->text(), QStringLiteral("-20"));
    EXPECT_EQ(ruxtest::Element<QLabel>(&s, "Schild_OutputX")->text(), QStringLiteral("105.5"));
    EXPECT_EQ(ruxtest::Element<QLabel>(&s, "Schild_OutputY")->text(), QStringLiteral("-20"));
    EXPECT_EQ(ruxtest::Element<QLabel>(&s, "Schild_Radius")->text(), vb::CStr(AktDaten.R_Pos[0]));
    // Closed at the end, so that the hits of later tests do not find it open.
    Fenster::Unload(&s);
}

// ---- notices and display --------------------------------------------------------------------

TEST_F(SchussVerarbeitenTest, LastSightingShotNotice)
{
    // Sighting shots have a count of their own; the notice comes with the third and not before.
    AktScheibe.Probe = -1;
    AktWettbewerb.ProbeSchuesse = -3;  // the absolute value counts
    treffer(10, 10);
    treffer(10, 10);
    EXPECT_EQ(neueHinweise(), 0);
    treffer(10, 10);
    EXPECT_EQ(neueHinweise(), 1);
    EXPECT_EQ(ruxtest::LetzterHinweis().Text, Sprache.Hinweis.HW_LetzterProbeSchuss);
    EXPECT_EQ(ruxtest::LetzterHinweis().Bild, 2);
    EXPECT_EQ(ruxtest::LetzterHinweis().Knopf, 1);
    EXPECT_EQ(ruxtest::LetzterHinweis().Ausdruck, 0);
}

TEST_F(SchussVerarbeitenTest, LastMatchShotNoticeQueuesTheEndAndUnlocksTheMenu)
{
    AktWettbewerb.GesamtSchussZahl = 2;
    // The programme menu is locked, as the last assertion must see it released by the last shot.
    ProgrammGesperrt = -1;
    WettkampfLaeuft = 1;
    treffer(10, 10);
    // After one of two shots nothing may be reported as ended yet.
    EXPECT_TRUE(queue(0).isEmpty());
    treffer(10, 10);
    EXPECT_EQ(ruxtest::LetzterHinweis().Text, Sprache.Hinweis.HW_LetzterSchuss);
    EXPECT_EQ(ruxtest::LetzterHinweis().Ausdruck, 1);
    EXPECT_EQ(queue(0), QStringList{QStringLiteral("10  ")});
    EXPECT_EQ(ProgrammGesperrt, 0);
}

TEST_F(SchussVerarbeitenTest, PrizeCompetitionEndsAtItsBudget)
{
    LinienEinstellungen.Modus = 3;
    PreisWettbewerbNr = 2;
    // The shot budget of competition 2. The hit processing takes it over as the total of the
    // match, which is checked below.
    PreisTabelle(2, 0) = 3;
    PreisErgebnisDatei[2] = tmp.file(QStringLiteral("hp_ergw2.dat"));
    LinienEinstellungen.HitCounter = 1;
    for (int k = 0; k < 3; ++k)
        treffer(10, 10);
    EXPECT_EQ(AktWettbewerb.GesamtSchussZahl.toInt(), 3);
    EXPECT_EQ(ruxtest::LetzterHinweis().Text, Sprache.Hinweis.HW_LetzterSchuss);
    // The button of the finished competition is switched off, while that of another one stays
    // usable.
    EXPECT_FALSE(ruxtest::Element<QPushButton>(&frmPreisSchiessen(), "butW", 2)->isEnabled());
    EXPECT_TRUE(ruxtest::Element<QPushButton>(&frmPreisSchiessen(), "butW", 1)->isEnabled());
    EXPECT_EQ(PreisWettbewerbeFertig, 1);
    // The shot that uses up the budget sets the lock itself, so the fourth hit is refused but
    // counted.
    EXPECT_TRUE(SchussSperre.Hat(Sperrgrund::PreisEnde));
    EXPECT_TRUE(QFile::exists(PreisErgebnisDatei[2]));
    // In this mode the result goes to the file of the competition and not to that of the memory
    // slot.
    EXPECT_FALSE(ergebnisDateiDa());
    treffer(10, 10);
    EXPECT_EQ(AktDaten.Index, 2.0f);
    EXPECT_EQ(LinienEinstellungen.SchussZStand, 4.0);
}

TEST_F(SchussVerarbeitenTest, ChangeOfPositionPressesTheMatchButton)
{
    // Two positions of two shots each, four in the match.
    AktWettbewerb.StellungsAnzahl = 2;
    AktWettbewerb.SchussZahl = 2;
    AktWettbewerb.GesamtSchussZahl = 4;
    AktWettbewerb.Stellung = 1;
    const ruxtest::DeutscheSprache deutsch;  // the faces are told by their captions
    Bedienfeld().Zuruecksetzen();
    treffer(10, 10);
    EXPECT_EQ(neueHinweise(), 0);
    treffer(10, 10);
    EXPECT_EQ(ruxtest::LetzterHinweis().Text, QStringLiteral("Achtung! Stellungswechsel"));
    // The notice alone does not switch over; pressing the button needs AutoMatchProbe.
    EXPECT_EQ(ruxtest::Platzhalter().Anzahl("Bedienfeld.MatchKnopfDruecken"), 0);  // AutoMatchProbe off
    EXPECT_EQ(ruxtest::MatchGesicht(), QStringLiteral("Probe_Knopf"));

    LinienEinstellungen.AutoMatchProbe = 1;
    treffer(10, 10);
    treffer(10, 10);  // 4 = all match shots: no change of position any more
    EXPECT_EQ(ruxtest::Platzhalter().Anzahl("Bedienfeld.MatchKnopfDruecken"), 0);
    // With eight shots in the match, the sixth hit again completes a pair before the end and so
    // calls for the change. This time the button is pressed and the position goes from 1 to 2.
    AktWettbewerb.GesamtSchussZahl = 8;
    treffer(10, 10);
    treffer(10, 10);
    EXPECT_EQ(ruxtest::Platzhalter().Anzahl("Bedienfeld.MatchKnopfDruecken"), 1);
    EXPECT_EQ(AktWettbewerb.Stellung.toInt(), 2);
}

TEST_F(SchussVerarbeitenTest, ShotCounterNotice)
{
    LinienEinstellungen.HitCounter = 1;
    LinienEinstellungen.SchussZaehler = 1;
    // The limit is reached by the second counted hit, and that hit brings the notice.
    LinienEinstellungen.SchussZGrenzeakt = 2;
    treffer(10, 10);
    EXPECT_EQ(neueHinweise(), 0);
    treffer(10, 10);
    EXPECT_EQ(neueHinweise(), 1);
    EXPECT_EQ(ruxtest::LetzterHinweis().Text, QStringLiteral("Hinweis Schusszaehler"));
    EXPECT_EQ(ruxtest::LetzterHinweis().Bild, 1);
    EXPECT_EQ(ruxtest::LetzterHinweis().Titel, QStringLiteral("SchussZaehler"));
    EXPECT_EQ(ruxtest::LetzterHinweis().Knopf, 6);
    // The counter is lasting.
    EXPECT_TRUE(tmp.read(QStringLiteral("rux.ini")).contains("SchussZStand=2"));
}

TEST_F(SchussVerarbeitenTest, DisplayDelay)
{
    // Taken before the hits, since only the difference counts; earlier redraws may already be in
    // the number.
    const int vorher = ruxtest::Neuzeichnungen();
    LinienEinstellungen.Verzoegerung = 3;
    treffer(10, 10);
    EXPECT_TRUE(Menu().AnzeigeVerzug.isActive());
    // The delay is given in seconds and the timer takes milliseconds.
    EXPECT_EQ(Menu().AnzeigeVerzug.interval(), 3000);
    // The redraw waits for the timer, though the hit itself is already processed.
    EXPECT_EQ(ruxtest::Neuzeichnungen(), vorher);

    // The timer of the first hit is stopped, so that an active timer further down could only come
    // from the second.
    Menu().AnzeigeVerzug.stop();
    LinienEinstellungen.Verzoegerung = 0;
    treffer(10, 10);
    EXPECT_FALSE(Menu().AnzeigeVerzug.isActive());
    EXPECT_EQ(ruxtest::Neuzeichnungen(), vorher + 1);
    EXPECT_EQ(Anzeige().Nummer.Caption, QStringLiteral("2"));
}

// The shooter sees his shot before the result file is written (the write waits for the
// disk): with the display refreshed at once, target view and panel show the hit when the
// file is written, and the target view has been painted; with a display delay nothing is
// shown before it. The file is written once either way.
TEST_F(SchussVerarbeitenTest, TheHitIsShownBeforeTheResultFileIsWritten)
{
    // What could be seen at the moment the result file was written. The -1 stands for a write that
    // never came.
    struct Stand {
        int neuzeichnungen = -1;
        int gemalt = -1;
        QString nummer;
        int geschrieben = 0;
    };
    // Static, because a member function of a local class cannot use automatic variables of the
    // surrounding function, and the hook below uses them without a capture.
    static Stand beimSchreiben;
    static int gemalt;
    struct Maler : QObject {
        bool eventFilter(QObject*, QEvent* e) override
        {
            if (e->type() == QEvent::Paint)
                ++gemalt;
            // The filter counts and passes the event on; true would swallow it and the window
            // would not be painted.
            return false;
        }
    } maler;
    QWidget& fenster = ScheibeFensterLaden();
    fenster.show();
    fenster.installEventFilter(&maler);
    // Stands in for writing the file and takes a snapshot at that moment. The previous count is
    // read before the new snapshot replaces it, so a second write would give 2.
    ErgebnisSpeichernErsatz = [](const QString&, ErgebnisAblage) {
        beimSchreiben = {ruxtest::Neuzeichnungen(), gemalt, Anzeige().Nummer.Caption, beimSchreiben.geschrieben + 1};
    };
    for (const int verzoegerung : {0, 3}) {
        SCOPED_TRACE(verzoegerung);
        // Paint events still waiting from showing the window, or from the round before, are worked
        // off first, so that they are not counted for this hit.
        QCoreApplication::processEvents();
        LinienEinstellungen.Verzoegerung = static_cast<int16_t>(verzoegerung);
        beimSchreiben = {};
        gemalt = 0;
        const int vorher = ruxtest::Neuzeichnungen();
        const QString nummerVorher = Anzeige().Nummer.Caption;
        treffer(10, 10);
        EXPECT_EQ(beimSchreiben.geschrieben, 1);
        if (verzoegerung == 0) {
            EXPECT_EQ(beimSchreiben.neuzeichnungen, vorher + 1);
            // At least one, since a single redraw may cause several paint events.
            EXPECT_GE(beimSchreiben.gemalt, 1);
            // The record runs on through both rounds, so the expected number is taken from it.
            EXPECT_EQ(beimSchreiben.nummer, QString::number(AktDaten.Index + 1));
            // No second redraw after the file.
            EXPECT_EQ(ruxtest::Neuzeichnungen(), vorher + 1);
        } else {
            EXPECT_EQ(beimSchreiben.neuzeichnungen, vorher);
            EXPECT_EQ(beimSchreiben.gemalt, 0);
            EXPECT_EQ(beimSchreiben.nummer, nummerVorher);
        }
        // Stops the timer started in the delayed round, so that it cannot redraw after the test.
        Menu().AnzeigeVerzug.stop();
    }
    // The hook stays in force until it is taken out, and with it in place the tests that look for
    // a result file would find none.
    ErgebnisSpeichernErsatz = nullptr;
    fenster.removeEventFilter(&maler);
    fenster.hide();
}

TEST_F(SchussVerarbeitenTest, LargeDisplayOfTheLastShotAndTeiler)
{
    LinienEinstellungen.GrossAnzeige = 1;
    AktWettbewerb.Wertung = 11;
    struct Fall {
        uint8_t zehntel;
        float x;
        const char* schuss;
        const char* teiler;
    };
    // R 0 -> 10.9; R 276 -> 9.8; R 125.97 is cut, not rounded, to 125.9.
    const Fall faelle[] = {{1, 0, "10.9", "0"}, {0, 0, "10", "0"}, {1, 276, "9.8", "276"}, {0, 276, "9", "276"}};
    for (const Fall& f : faelle) {
        LinienEinstellungen.ZehntelAnzeige = f.zehntel;
        // Hidden before each hit, so the check below shows that the hit made it visible.
        Anzeige().LSchuss.Visible = false;
        treffer(f.x, 0);
        EXPECT_EQ(Anzeige().LSchuss.Caption, QString::fromLatin1(f.schuss));
        EXPECT_EQ(Anzeige().LTeiler.Caption, QString::fromLatin1(f.teiler));
        EXPECT_TRUE(Anzeige().LSchuss.Visible);
        EXPECT_TRUE(Anzeige().Rahmen_LTeiler.Visible);
    }
    // Tenths are switched off by the last case, yet the distance keeps its decimal: the setting
    // acts on the ring value alone.
    treffer(125.97f, 0);
    EXPECT_EQ(Anzeige().LTeiler.Caption, QStringLiteral("125.9"));
}

// The last-shot box cuts whole rings as the shot table does; it never rounds up.
TEST_F(SchussVerarbeitenTest, LastShotBoxCutsWholeRingsLikeTheTable)
{
    struct Fall {
        const char* name;
        float wert;
        // 0 shows whole rings, 1 shows tenths. 10.96 becomes 10 with 0, and 9.99 becomes 9.9 with
        // 1.
        uint8_t zehntel;
        const char* box;
    };
    const Fall faelle[] = {
        {"zone 9.99 whole", 9.99f, 0, "9"},
        {"zone 10.96 whole", 10.96f, 0, "10"},
        {"ring 10.9 whole", 10.9f, 0, "10"},
        {"exactly 9 whole", 9.0f, 0, "9"},
        {"zone 9.99 tenths", 9.99f, 1, "9.9"},
        {"ring 10.9 tenths", 10.9f, 1, "10.9"},
        {"zero", 0.0f, 0, "0"},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        EXPECT_EQ(LetzterSchussText(f.wert, f.zehntel), QString::fromLatin1(f.box));
        // The box and the shot table's value column read the same.
        LinienEinstellungen.ISSFZehntel = 0;
        // The box gets the switch as an argument, the table reads it from the settings. Both need
        // the same value before they can be compared.
        LinienEinstellungen.ZehntelAnzeige = f.zehntel;
        EXPECT_EQ(LetzterSchussText(f.wert, f.zehntel), Anzeige().TrefferAnzeigeFormat(f.wert));
    }
}

// ---- counting and booking -------------------------------------------------------------------

TEST_F(SchussVerarbeitenTest, CardCreditIsBookedPerShotAndRunsShort)
{
    BuchungsArt = 1;
    // Credit for three shots: two leave 1, and the third brings it to 0.
    Guthaben = 3;
    BuchungsPreis = 1;
    treffer(10, 10);
    treffer(10, 10);
    EXPECT_EQ(Guthaben, 1.0);
    // A credit of 1 still pays for another shot, so the timer does not start yet.
    EXPECT_FALSE(Menu().tmrBuchungen.isActive());
    SchussSperre.Setzen(Sperrgrund::ScheibeUnten);  // a locked hit is booked as well
    treffer(10, 10);
    EXPECT_EQ(Guthaben, 0.0);
    EXPECT_EQ(BuchungsSchuesse, 3);
    // The credit no longer covers a shot, and the timer of ten seconds starts with this hit.
    EXPECT_TRUE(Menu().tmrBuchungen.isActive());
    EXPECT_EQ(Menu().tmrBuchungen.interval(), 10000);

    BuchungsArt = 2;  // per second: only counted here
    treffer(10, 10);
    EXPECT_EQ(Guthaben, 0.0);
    EXPECT_EQ(BuchungsSchuesse, 4);
}

// ---- one hit at a time ----------------------------------------------------------------------

TEST_F(SchussVerarbeitenTest, HitArrivingDuringAHitIsProcessedAfterItOnceAndInOrder)
{
    // The processing lets the queue run after the network result file; a hit source fires
    // then.
    LinienEinstellungen.NetzOK = 1;
    int zurueckgestellt = -1;
    int laufend = -1;
    // Queued, so it does not run here but inside treffer, when the processing lets the event queue
    // run. It then writes a new hand-over into the record whose hit is still being worked on.
    QMetaObject::invokeMethod(
        QCoreApplication::instance(),
        [&] {
            laufend = SchussVerarbeitenLaeuft() ? 1 : 0;
            AktDaten.XEingabe = 500;
            AktDaten.YEingabe = 0;
            AktDaten.TrefferTick = 77;
            // Returns at once: the hand-over is put aside and counted as waiting.
            SchussUebergeben();
            zurueckgestellt = SchussVerarbeitenZurueckgestellt();
        },
        Qt::QueuedConnection);
    treffer(0, 0, 12);

    EXPECT_EQ(laufend, 1);
    EXPECT_EQ(zurueckgestellt, 1);
    EXPECT_EQ(SchussVerarbeitenZurueckgestellt(), 0);
    ASSERT_EQ(AktDaten.Index, 1.0f);
    // The first hit keeps its own position, although XEingabe was overwritten with 500 before it
    // was finished.
    EXPECT_EQ(AktDaten.X_Pos[0], 0.0f);
    EXPECT_EQ(AktDaten.X_Pos[1], 500.0f);
    EXPECT_EQ(AktDaten.Ringwert[0], 10.9f);
    // The held hit brings its own tick with it, so the hand-over is kept as a whole and not just
    // its position.
    EXPECT_EQ(AktDaten.TrefferTick, 77);
    EXPECT_EQ(MatchDaten.Index, 1.0f);
    ASSERT_EQ(ruxtest::SchussUebergaben().size(), 2u);
    EXPECT_EQ(ruxtest::SchussUebergaben()[1].XEingabe, 500.0f);
    EXPECT_TRUE(logTexte().contains(QStringLiteral(" SV: Treffer zurueckgestellt, wartend 1")));

    // Nothing is left to run again later.
    platform::LetQueueRun();
    // A held hit leaves the waiting list when it is processed; running the queue again must not
    // store it twice.
    EXPECT_EQ(AktDaten.Index, 1.0f);
}

// The flag is back to 0 by the time the held call runs. It therefore has to be kept with the
// hand-over, or the correction would be stored as a shot.
TEST_F(SchussVerarbeitenTest, CorrectionArrivingDuringAHitStaysACorrection)
{
    LinienEinstellungen.NetzOK = 1;
    LinienEinstellungen.HitCounter = 1;
    vorbelegen(2);
    QMetaObject::invokeMethod(
        QCoreApplication::instance(),
        [&] {
            KorrekturLaeuft = 1;
            SchussUebergeben();
            KorrekturLaeuft = 0;
        },
        Qt::QueuedConnection);
    treffer(0, 0);
    // Two shots were there and one hit came, so index 2 is the hit. A correction taken for a shot
    // would give 3.
    EXPECT_EQ(AktDaten.Index, 2.0f);  // the correction stored nothing
    EXPECT_EQ(LinienEinstellungen.SchussZStand, 1.0);
    // The kept flag is set just for the held run and must not remain afterwards.
    EXPECT_EQ(KorrekturLaeuft, 0);
}

// While a hit is processed, a further hand-over can come from outside or from the processing
// itself. The first kind waits; the second runs at once, because the step that made it relies on
// its result.
TEST_F(SchussVerarbeitenTest, HitsTheRunningHitHandsInItselfRunAtOnce)
{
    AktWettbewerb.StellungsAnzahl = 2;
    AktWettbewerb.SchussZahl = 2;
    AktWettbewerb.GesamtSchussZahl = 4;
    LinienEinstellungen.AutoMatchProbe = 1;
    std::vector<float> indexNachFueller;
    int vonAussenGehalten = -1;
    // This runs in place of the button press, in the middle of the second hit.
    ruxtest::Platzhalter().Bei("Bedienfeld.MatchKnopfDruecken", [&] {
        // The switch asks first; a hit arriving while the question waits comes from
        // outside.
        Hinweis().HinweisFenster(QStringLiteral("Frage"), 1, QStringLiteral("?"), 4, 0);
        // An unanswered question marks what arrives now as coming from outside.
        Hinweis().HinweisMeldung = 9;
        AktDaten.XEingabe = 300;
        AktDaten.YEingabe = 0;
        SchussUebergeben();
        vonAussenGehalten = SchussVerarbeitenZurueckgestellt();
        Hinweis().HinweisMeldung = 0;  // answered
        // Then it closes the position with a filler of its own.
        AktDaten.XEingabe = SerienFuellerMarke;
        AktDaten.YEingabe = SerienFuellerMarke;
        AktDaten.TrefferZeit = -1;
        SchussUebergeben();
        // Read directly after the call, to show that the filler was stored before the press
        // returned.
        indexNachFueller.push_back(AktDaten.Index);
    });
    treffer(10, 10);
    treffer(10, 10);
    EXPECT_EQ(vonAussenGehalten, 1);
    // One entry means one press: the hit that was held does not cause another.
    ASSERT_EQ(indexNachFueller.size(), 1u);
    EXPECT_EQ(indexNachFueller[0], 2.0f);  // stored inside the press
    // The record reads hit, hit, filler, held hit. The held one came before the filler but is
    // stored behind it.
    ASSERT_EQ(AktDaten.Index, 3.0f);        // then the held hit
    EXPECT_EQ(AktDaten.Lage[2], QStringLiteral(","));
    EXPECT_EQ(AktDaten.X_Pos[3], 300.0f);
}

TEST_F(SchussVerarbeitenTest, LockedBeforeTheStartUp)
{
    // The lock is built with its reason from the beginning, so hits before the start-up are not
    // stored.
    SchussSperre = SchussSperreTyp{Sperrgrund::VorStart};
    treffer(10, 10);
    EXPECT_EQ(AktDaten.Index, -1.0f);
    SchussSperre = 0;  // the start-up opens the lane
    treffer(10, 10);
    EXPECT_EQ(AktDaten.Index, 0.0f);
}

} // namespace
