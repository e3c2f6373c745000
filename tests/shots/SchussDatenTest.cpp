/*
 * Checks the fixed-size shot record on its own: claiming slots, reading the newest shot, copying,
 * resetting, and the float values that mark a missing result. Index and Anzahl are floats; Index
 * is -1 in an empty record and stays one below Anzahl as slots are claimed. Tests that work on the
 * global AktDaten and ProbeDaten depend on the fixture's reset, while the others build a local
 * record.
 */
#include "shots/SchussTestHilfe.h"

#include <cmath>
#include <limits>

using namespace rux;

namespace {

class ShotsSchussDaten : public ruxtest::SchussTest {};

TEST_F(ShotsSchussDaten, EmptyRecordStartsAtMinusOne)
{
    const SchussDaten d;
    EXPECT_EQ(d.Index, -1.0f);
    EXPECT_EQ(d.Anzahl, 0.0f);
    EXPECT_EQ(d.TrefferTick, -1);
    EXPECT_TRUE(d.Leer());
    EXPECT_EQ(d.SchussAnzahl(), 0);
}

TEST_F(ShotsSchussDaten, StoresAtMost150ShotsWhateverTheLockSays)
{
    SchussDaten& d = AktDaten;
    for (int n = 1; n <= 150; ++n) {
        // Index moves before the shot is written, so shot n belongs in element n - 1 and the first
        // claim turns -1 into 0.
        ASSERT_TRUE(d.NaechsterSchuss()) << n;
        EXPECT_EQ(d.Index, static_cast<float>(n - 1));
        EXPECT_EQ(d.Anzahl, static_cast<float>(n));
    }
    EXPECT_TRUE(d.Voll());
    // The 151st and every further attempt leave the record as it is: element 150 stays
    // the mean slot.
    for (int n = 0; n < 3; ++n)
        EXPECT_FALSE(d.NaechsterSchuss());
    EXPECT_EQ(d.Index, 149.0f);
    EXPECT_EQ(d.Anzahl, 150.0f);
}

TEST_F(ShotsSchussDaten, ReadingTheNewestShotOfAnEmptyRecordIsGuarded)
{
    SchussDaten& d = AktDaten;
    // Fills the slots with non-default values, so a getter that read element 0 of the empty record
    // would return 7.5, "g" or 3 instead of its fallback.
    d.Ringwert.fill(7.5f);
    d.Lage.fill(QStringLiteral("g"));
    d.RelativeZeit.fill(3.0f);
    EXPECT_EQ(d.LetzterIndex(), -1);
    EXPECT_EQ(d.LetzterRingwert(), 0.0f);
    EXPECT_EQ(d.LetztesX(), 0.0f);
    EXPECT_EQ(d.LetzteLage(), QString());
    EXPECT_EQ(d.LetzteUhrzeit(), QString());
    EXPECT_EQ(d.LetzteRelativeZeit(), -1.0f);
    EXPECT_FALSE(d.GueltigerSchuss(-1));
    EXPECT_FALSE(d.GueltigerSchuss(0));
}

TEST_F(ShotsSchussDaten, DamagedIndexNeverReachesOutsideTheShots)
{
    struct Fall {
        float index;
        int letzter;
    };
    // Negative values and NaN count as empty, and anything past the last shot is held at 149. NaN
    // needs its own case because every ordered comparison with it is false, and converting NaN or
    // infinity to int is undefined in C++.
    const Fall faelle[] = {
        {-1.0f, -1}, {-5.0f, -1}, {std::numeric_limits<float>::quiet_NaN(), -1},
        {0.0f, 0},   {149.0f, 149}, {150.0f, 149}, {1.0e9f, 149},
        {std::numeric_limits<float>::infinity(), 149},
    };
    for (const Fall& f : faelle) {
        SchussDaten d;
        d.Index = f.index;
        EXPECT_EQ(d.LetzterIndex(), f.letzter) << f.index;
        EXPECT_LE(d.SchussAnzahl(), SchussDaten::MaxSchuesse);
    }
}

TEST_F(ShotsSchussDaten, CopyTakesEveryFieldAndElement)
{
    SchussDaten& d = AktDaten;
    d.NaechsterSchuss();
    d.Ringwert[0] = 10.4f;
    d.Lage[0] = QStringLiteral("k");
    d.Kennung[0] = QStringLiteral("Å");
    // Element 150 lies behind the last possible shot, so a copy limited to the stored shots would
    // lose it.
    d.Ringwert[150] = 9.9f;
    d.Uhrzeit[150] = QStringLiteral("12:00:00");
    d.SerienSumme[3] = 97.0f;
    d.StartDatum = QStringLiteral("01.02.2024");
    d.FensterEnde = 2147483647;
    d.ImFenster = -1;
    d.TrefferTick = 77;

    // d refers to AktDaten, so this copies the record filled above.
    ProbeDaten = AktDaten;
    EXPECT_EQ(ProbeDaten.Index, 0.0f);
    EXPECT_EQ(ProbeDaten.Ringwert, d.Ringwert);
    EXPECT_EQ(ProbeDaten.Lage, d.Lage);
    EXPECT_EQ(ProbeDaten.Kennung, d.Kennung);
    EXPECT_EQ(ProbeDaten.Uhrzeit, d.Uhrzeit);
    EXPECT_EQ(ProbeDaten.SerienSumme, d.SerienSumme);
    EXPECT_EQ(ProbeDaten.StartDatum, d.StartDatum);
    EXPECT_EQ(ProbeDaten.FensterEnde, 2147483647);
    EXPECT_EQ(ProbeDaten.ImFenster, -1);
    EXPECT_EQ(ProbeDaten.TrefferTick, 77);

    // A copy is independent of its source.
    d.Lage[0] = QStringLiteral("h");
    EXPECT_EQ(ProbeDaten.Lage[0], QStringLiteral("k"));
}

TEST_F(ShotsSchussDaten, ResetKeepsEverythingButIndexAndCount)
{
    SchussDaten& d = AktDaten;
    d.NaechsterSchuss();
    d.NaechsterSchuss();
    d.Ringwert[1] = 8.0f;
    d.SerienIndex = 4;
    d.StartTimer = 3600;

    SchussDaten kopie = d;
    // Leeren leaves the series index alone, whereas KopieZuruecksetzen below also zeroes it.
    // Neither wipes the ring values, so old ones remain in elements beyond Index.
    kopie.Leeren();
    EXPECT_EQ(kopie.Index, -1.0f);
    EXPECT_EQ(kopie.Anzahl, 0.0f);
    EXPECT_EQ(kopie.SerienIndex, 4.0f);
    EXPECT_EQ(kopie.Ringwert[1], 8.0f);
    EXPECT_EQ(kopie.StartTimer, 3600.0f);

    KopieZuruecksetzen(d);
    EXPECT_EQ(d.Index, -1.0f);
    EXPECT_EQ(d.Anzahl, 0.0f);
    EXPECT_EQ(d.SerienIndex, 0.0f);
    EXPECT_EQ(d.Ringwert[1], 8.0f);
}

TEST_F(ShotsSchussDaten, NoValueMarkFollowsTheDecimals)
{
    EXPECT_EQ(KeinWertMarke(0), 99990000.0f);
    EXPECT_EQ(KeinWertMarke(1), 9999000.0f);
    EXPECT_EQ(KeinWertMarke(2), 999900.0f);
    EXPECT_EQ(KeinWertMarke(3), 99990.0f);
    // Both values must equal the mark for the given number of decimals: 999900 is the mark for two
    // decimals, but an ordinary value for one. The sign counts too.
    EXPECT_TRUE(IstKeinWert(999900.0f, 999900.0f, 2));
    EXPECT_FALSE(IstKeinWert(999900.0f, 999900.0f, 1));
    EXPECT_FALSE(IstKeinWert(999900.0f, 0.0f, 2));
    EXPECT_FALSE(IstKeinWert(-999900.0f, 999900.0f, 2));
    EXPECT_EQ(SerienFuellerMarke, -99990.0f);
    EXPECT_EQ(TastenFuellerMarke, -99999.0f);
    EXPECT_EQ(MarkerMarke, -9999999.0f);
}

} // namespace
