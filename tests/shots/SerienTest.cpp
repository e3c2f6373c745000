/*
 * Checks how stored shots become series sums, totals, best-shot marks, a mean and a projected
 * result. Each scenario sets the scoring rules in globals and stores shots; SerienAuswerten then
 * derives sums and marks, and MittelwertBerechnen the mean and projection. Results are read back
 * from AktDaten, Gewertet and Hochrechnung. Sums are rebuilt from the stored shots on each run, so
 * a test can change a rule and evaluate the same shots again. Float results are compared exactly,
 * which requires the float nearest to the decimal result.
 */
#include "shots/SchussTestHilfe.h"
#include "shots/Serien.h"

#include <random>
#include <vector>

using namespace rux;

namespace {

class ShotsSerien : public ruxtest::SchussTest {
protected:
    // The base reset has to run first, since it would otherwise discard the rules set here. The
    // defaults are a match scored in tenths with series of ten.
    void SetUp() override
    {
        SchussTest::SetUp();
        AktWettbewerb.Wertung = 1;
        AktWettbewerb.Serienlaenge = 10;
        AktWettbewerb.GesamtSchussZahl = 40;
        AktScheibe.Probe = 0; // match
    }
    // Runs both steps in a fixed order. Tests concerned with sums or marks alone call
    // SerienAuswerten directly.
    static void Auswerten()
    {
        SerienAuswerten();
        MittelwertBerechnen();
    }
};

TEST_F(ShotsSerien, TenthsAndWholeRingsOfOneSeries)
{
    for (float w : {10.4f, 9.7f, 10.1f})
        Schuss(w);
    Auswerten();
    EXPECT_EQ(AktDaten.SerienSumme[0], 30.2f);
    EXPECT_EQ(AktDaten.SummeAlle, 30.2f);
    EXPECT_EQ(AktDaten.Summe, 30.2f);

    // The same three shots under whole-ring scoring give 10 + 9 + 10 = 29. The new sum replaces
    // 30.2, and the stored ring values keep their tenths.
    AktWettbewerb.Wertung = 0;
    Auswerten();
    EXPECT_EQ(AktDaten.SerienSumme[0], 29.0f);
    EXPECT_EQ(AktDaten.SummeAlle, 29.0f);
}

TEST_F(ShotsSerien, EachScoringCodeRoundsItsOwnWay)
{
    struct Fall {
        int wertung;
        float summe;
    };
    // 9.87 + 10.46 + 8.05: whole 9 + 10 + 8; tenths 9.9, 20.4, 28.5; hundredths 28.38
    const Fall faelle[] = {
        {0, 27.0f},    {10, 27.0f},   {7, 27.0f}, // whole part of each value
        {1, 28.5f},    {11, 28.5f},               // tenths, half up after each addition
        {2, 28.38f},   {12, 28.38f},              // hundredths
    };
    // Rounding once at the end would turn 28.38 into 28.4, so the expected 28.5 shows that the
    // running total itself is rounded.
    for (const Fall& f : faelle) {
        // A fresh record per code; otherwise the shots of the previous code would be summed again.
        AktDaten = SchussDaten{};
        AktWettbewerb.Wertung = f.wertung;
        for (float w : {9.87f, 10.46f, 8.05f})
            Schuss(w);
        Auswerten();
        EXPECT_EQ(AktDaten.SummeAlle, f.summe) << f.wertung;
        EXPECT_EQ(AktDaten.SerienSumme[0], f.summe) << f.wertung;
        EXPECT_EQ(AktDaten.Summe, f.summe) << f.wertung;
    }
}

TEST_F(ShotsSerien, TenthsRoundHalfUpAfterEachAddition)
{
    // 9.85 -> 9.9; + 9.85 = 19.75 -> 19.8
    AktWettbewerb.Wertung = 1;
    Schuss(9.85f);
    Auswerten();
    EXPECT_EQ(AktDaten.SummeAlle, 9.9f);
    Schuss(9.85f);
    Auswerten();
    // The carried total is the rounded 9.9. Adding the raw values and rounding once would give
    // 19.7.
    EXPECT_EQ(AktDaten.SummeAlle, 19.8f);
}

TEST_F(ShotsSerien, EveryTenthThroughTheSumsAndTheMean)
{
    for (int z = 0; z <= 109; ++z) {
        // Dividing in double and then narrowing gives the float nearest to the tenth.
        const float wert = static_cast<float>(z / 10.0);
        for (int wertung : {0, 1, 2}) {
            AktDaten = SchussDaten{};
            AktWettbewerb.Wertung = wertung;
            Schuss(wert);
            Schuss(wert);
            Schuss(wert);
            Auswerten();
            // Whole-ring scoring drops the tenths of each shot before adding: z = 109 gives 3 x 10
            // = 30, while the other codes give 32.7.
            const float erwartet = wertung == 0 ? static_cast<float>(3 * (z / 10))
                                                : static_cast<float>(3 * z / 10.0);
            EXPECT_EQ(AktDaten.SummeAlle, erwartet) << z << " code " << wertung;
            EXPECT_EQ(AktDaten.SerienSumme[0], erwartet) << z << " code " << wertung;
            const float mittel = wertung == 0 ? static_cast<float>(z / 10) : wert;
            EXPECT_EQ(AktDaten.MittelRingwert, mittel) << z << " code " << wertung;
            // The mean is also written to the element right behind the last shot, here element 3
            // after three shots.
            EXPECT_EQ(AktDaten.Ringwert[3], mittel) << z << " code " << wertung;
            // Projected to 40 shots: 4 x the tenths, exactly.
            const int hoch = wertung == 0 ? 40 * (z / 10) : 4 * z;
            EXPECT_EQ(Hochrechnung, QString::number(hoch)) << z << " code " << wertung;
        }
    }
}

TEST_F(ShotsSerien, RingBonusOnTheMatchTotalOnly)
{
    // Whole rings give 9 + 10 = 19, and the bonus of 5 lifts only the match total to 24. With
    // Probe at -1, meaning sighting, the bonus is left out.
    AktWettbewerb.Wertung = 0;
    AktWettbewerb.RingZulage = 5;
    AktWettbewerb.GesamtSchussZahl = 2;
    Schuss(9.8f);
    Schuss(10.3f);
    Auswerten();
    EXPECT_EQ(AktDaten.Summe, 24.0f);
    EXPECT_EQ(AktDaten.SummeAlle, 19.0f);

    AktScheibe.Probe = -1;
    Auswerten();
    EXPECT_EQ(AktDaten.Summe, 19.0f);
}

TEST_F(ShotsSerien, MatchTotalCountsTheProgrammesShotsPlusTheVariant)
{
    AktWettbewerb.Wertung = 0;
    AktWettbewerb.GesamtSchussZahl = 10;
    // One shot more than two full series, so the limits of 10 and 20 shots both differ from the
    // total of all shots.
    for (int i = 0; i < 21; ++i)
        Schuss(10.0f);

    Auswerten();
    EXPECT_EQ(AktDaten.Summe, 100.0f);       // the eleventh shot is not in the shown total
    EXPECT_EQ(AktDaten.SummeAlle, 210.0f);   // but in the total of all shots
    // Series sums are not cut at the programme's shot count: shots 11 to 20 fill the second series
    // even while the match total stops at 10.
    EXPECT_EQ(AktDaten.SerienSumme[1], 100.0f);

    WertungsVariante = 1;
    Auswerten();
    EXPECT_EQ(AktDaten.Summe, 200.0f); // up to the twentieth
    EXPECT_EQ(Hochrechnung, QStringLiteral("400")); // from the run with variant 0

    AktScheibe.Probe = -1; // sighting: every shot
    Auswerten();
    EXPECT_EQ(AktDaten.Summe, 210.0f);
}

TEST_F(ShotsSerien, SeriesBoundaries)
{
    // Ten shots fill the first series without opening the next one. The index moves on only when
    // the eleventh shot exists.
    for (int i = 0; i < 10; ++i)
        Schuss(9.0f);
    Auswerten();
    EXPECT_EQ(AktDaten.SerienIndex, 0.0f);
    EXPECT_EQ(AktDaten.MarkSerie, 0.0f);
    EXPECT_EQ(AktDaten.SerienNr[0], 1.0f);
    EXPECT_EQ(AktDaten.SerienSumme[0], 90.0f);

    AktDaten.SerienSumme[1] = 55.0f; // left from an earlier target
    Schuss(8.5f);
    Auswerten();
    EXPECT_EQ(AktDaten.SerienIndex, 1.0f);
    EXPECT_EQ(AktDaten.MarkSerie, 1.0f);
    EXPECT_EQ(AktDaten.SerienNr[1], 2.0f);
    // The leftover 55 is replaced, not added to; otherwise the sum would be 63.5.
    EXPECT_EQ(AktDaten.SerienSumme[1], 8.5f);
}

TEST_F(ShotsSerien, TwoTargetTotalsByTag)
{
    // "^" and "Å" feed the first total (10 + 9), "_" and "Æ" the second (8 + 7). The untagged 6
    // enters neither, but counts in the total of 40.
    Schuss(10.0f, 0, 0, QStringLiteral("^"));
    Schuss(9.0f, 0, 0, QStringLiteral("Å"));
    Schuss(8.0f, 0, 0, QStringLiteral("_"));
    Schuss(7.0f, 0, 0, QStringLiteral("Æ"));
    Schuss(6.0f);
    Auswerten();
    EXPECT_EQ(AktDaten.Summe1, 19.0f);
    EXPECT_EQ(AktDaten.Summe2, 15.0f);
    EXPECT_EQ(AktDaten.SummeAlle, 40.0f);
}

TEST_F(ShotsSerien, EmptyRecord)
{
    // Stale values are planted first, so the checks can tell a field that was rewritten from one
    // that was left alone.
    AktWettbewerb.RingZulage = 3;
    AktDaten.SerienNr[0] = 9.0f;
    AktDaten.SerienSumme[0] = 77.0f;
    AktDaten.Summe = 50.0f;
    AktDaten.MittelRingwert = 9.5f;
    AktDaten.Ringwert[0] = 4.0f;
    Hochrechnung = QStringLiteral("388");
    Auswerten();
    EXPECT_EQ(AktDaten.SerienNr[0], 1.0f);
    EXPECT_EQ(AktDaten.SerienSumme[0], 0.0f);
    EXPECT_EQ(AktDaten.SerienIndex, 0.0f);
    EXPECT_EQ(AktDaten.Summe, 3.0f); // match: the ring bonus
    EXPECT_EQ(AktDaten.SummeAlle, 0.0f);
    EXPECT_EQ(AktDaten.MittelRingwert, 0.0f);
    EXPECT_EQ(AktDaten.MittelX, 0.0f);
    // Neither the projection nor the mean slot is written.
    EXPECT_EQ(Hochrechnung, QStringLiteral("388"));
    EXPECT_EQ(AktDaten.Ringwert[0], 4.0f);
}

TEST_F(ShotsSerien, NoSeriesLengthStopsAtTheFirstShot)
{
    // Without a series length no shot can be assigned to a series, so the evaluation ends before
    // adding any. The match total holds just the bonus of 2, and the series index keeps its
    // earlier 3.
    AktWettbewerb.Serienlaenge = 0;
    AktWettbewerb.RingZulage = 2;
    AktDaten.SerienIndex = 3;
    Schuss(10.0f);
    Schuss(9.0f);
    SerienAuswerten();
    EXPECT_EQ(AktDaten.Summe, 2.0f);
    EXPECT_EQ(AktDaten.SummeAlle, 0.0f);
    EXPECT_EQ(AktDaten.SerienIndex, 3.0f);
}

TEST_F(ShotsSerien, MeanValueProjectionAndPosition)
{
    Schuss(10.9f, -10.0f, 7.0f);
    Schuss(10.9f, -15.0f, 8.0f);
    Schuss(10.8f, 0.0f, 0.0f);
    Auswerten();
    EXPECT_EQ(AktDaten.MittelRingwert, 10.9f); // 32.6 / 3 = 10.866
    // The projection uses the unrounded mean: 32.6 / 3 x 40 = 434.66, whereas the rounded 10.9
    // would give 436.
    EXPECT_EQ(Hochrechnung, QStringLiteral("435")); // 434.66
    EXPECT_EQ(AktDaten.MittelX, -9.0f); // -25 / 3 = -8.33, rounded down
    EXPECT_EQ(AktDaten.MittelY, 5.0f);
    EXPECT_EQ(AktDaten.Ringwert[3], 10.9f);
    EXPECT_EQ(AktDaten.X_Pos[3], -9.0f);
    EXPECT_EQ(AktDaten.Y_Pos[3], 5.0f);

    AktDaten = SchussDaten{};
    Schuss(9.0f, -10.0f, 0.0f);
    Schuss(9.0f, -15.0f, 0.0f);
    Auswerten();
    // Rounding down means towards minus infinity; cutting off the fraction would give -12.
    EXPECT_EQ(AktDaten.MittelX, -13.0f); // -12.5 rounded down
}

TEST_F(ShotsSerien, MeanOfWholeRingsTakesTheWholeParts)
{
    AktWettbewerb.Wertung = 0;
    Schuss(10.9f);
    Schuss(9.9f);
    Auswerten();
    // Tenths are dropped per shot, not from the mean: (10 + 9) / 2 = 9.5, and 40 times that is
    // 380.
    EXPECT_EQ(AktDaten.MittelRingwert, 9.5f);
    EXPECT_EQ(Hochrechnung, QStringLiteral("380"));

    // Code 10 adds whole rings in the sums, yet its mean is (10.9 + 9.9) / 2 = 10.4, so sum and
    // mean follow different rules here.
    AktWettbewerb.Wertung = 10; // the Teiler codes take the full value
    Auswerten();
    EXPECT_EQ(AktDaten.MittelRingwert, 10.4f);
    EXPECT_EQ(Hochrechnung, QStringLiteral("416"));
}

TEST_F(ShotsSerien, MeanCountsEveryShotWhateverItsBestShotMark)
{
    // A setting of 1 lets two shots count, so the total is 10 + 9 = 19, while the mean still
    // covers all four: 34 / 4 = 8.5.
    AktWettbewerb.BestenWertung = 1;
    for (float w : {10.0f, 9.0f, 8.0f, 7.0f})
        Schuss(w);
    Auswerten();
    EXPECT_EQ(AktDaten.SummeAlle, 19.0f);
    EXPECT_EQ(AktDaten.MittelRingwert, 8.5f);
}

TEST_F(ShotsSerien, BestShotScoringOffCountsEveryShotNegativeCountsNone)
{
    for (float w : {10.0f, 9.0f, 8.0f})
        Schuss(w);
    // Marks are preset to show that switching best-shot scoring off clears them. A mark of 0 then
    // does not exclude a shot, as the total of 27 shows.
    Gewertet.fill(1);
    AktWettbewerb.BestenWertung = 0;
    Auswerten();
    EXPECT_EQ(AktDaten.SummeAlle, 27.0f);
    EXPECT_EQ(Gewertet[0] + Gewertet[1] + Gewertet[2], 0);

    // A negative setting excludes all shots from the totals and the series sum.
    AktWettbewerb.BestenWertung = -1;
    Auswerten();
    EXPECT_EQ(AktDaten.SummeAlle, 0.0f);
    EXPECT_EQ(AktDaten.Summe, 0.0f);
    EXPECT_EQ(AktDaten.SerienSumme[0], 0.0f);
}

TEST_F(ShotsSerien, BestShotsKeepOneMoreThanTheNumberAndTheOlderOfEqualValues)
{
    AktWettbewerb.BestenWertung = 2; // three shots count
    // One step adds a shot; markiert lists the expected mark of each shot stored so far, oldest
    // first.
    struct Schritt {
        float wert;
        std::vector<int> markiert;
        float summe;
    };
    const Schritt schritte[] = {
        {9.0f, {1}, 9.0f},
        {10.0f, {1, 1}, 19.0f},
        {8.0f, {1, 1, 1}, 27.0f},
        {9.5f, {1, 1, 0, 1}, 28.5f},        // 8.0 loses its mark
        {9.0f, {1, 1, 0, 1, 0}, 28.5f},     // equal to the lowest marked: the older keeps it
        {9.5f, {0, 1, 0, 1, 0, 1}, 29.0f},     // the older 9.0 is now the lowest
        {9.7f, {0, 1, 0, 1, 0, 0, 1}, 29.2f},  // of the two 9.5 the newer loses
        {10.0f, {0, 1, 0, 0, 0, 0, 1, 1}, 29.7f},
    };
    // The record is not cleared between steps, so each line of the table builds on the shots
    // before it. In the last step the new 10.0 displaces the remaining 9.5, leaving 10.0 + 9.7 +
    // 10.0 = 29.7.
    for (const Schritt& s : schritte) {
        Schuss(s.wert);
        Auswerten();
        const int n = AktDaten.SchussAnzahl();
        for (int i = 0; i < n; ++i)
            EXPECT_EQ(Gewertet[i], s.markiert[i]) << "after " << n << " shots, shot " << i;
        EXPECT_EQ(AktDaten.SummeAlle, s.summe) << n;
    }
}

TEST_F(ShotsSerien, BestShotMarksMatchTheShotByShotRuleOnRandomSeries)
{
    // The marks are derived anew on each run; compare them with the rule applied one new
    // shot at a time.
    std::mt19937 zufall(4711);
    std::uniform_int_distribution<int> zehntel(0, 109);
    for (int bw : {1, 3, 9}) {
        // Each pass fills all 150 slots, so the next one needs an empty record or Schuss would
        // fail.
        AktDaten = SchussDaten{};
        AktWettbewerb.BestenWertung = static_cast<int16_t>(bw);
        std::vector<int> werte;
        std::vector<uint8_t> marken;
        for (int n = 0; n < 150; ++n) {
            // Integer division leaves just the values 0 to 21.
            const int z = zehntel(zufall) / 5; // coarse values give many ties
            werte.push_back(z);
            // The first bw + 1 shots are marked unconditionally, matching the rule that one more
            // than the setting counts.
            if (n <= bw) {
                marken.push_back(1);
            } else {
                // The newest marked shot of the lowest marked value.
                int tiefster = -1;
                // The <= lets a later shot of equal value take over as lowest, so the newer of two
                // equal marked shots is the one to lose its mark.
                for (int i = 0; i < n; ++i)
                    if (marken[i] && (tiefster < 0 || werte[i] <= werte[tiefster]))
                        tiefster = i;
                // Strictly greater: a new shot that merely equals the lowest marked value stays
                // unmarked.
                if (z > werte[tiefster]) {
                    marken[tiefster] = 0;
                    marken.push_back(1);
                } else {
                    marken.push_back(0);
                }
            }
            Schuss(ZehntelZuSingle(z));
            SerienAuswerten();
            // Older marks are compared as well, since a new shot can take the mark from any
            // earlier one.
            for (int i = 0; i <= n; ++i)
                ASSERT_EQ(Gewertet[i], marken[i]) << "bw " << bw << " after " << n + 1 << " shot " << i;
        }
    }
}

TEST_F(ShotsSerien, FullRecordOf150Shots)
{
    AktWettbewerb.GesamtSchussZahl = 60;
    // Each series runs from 10.0 to 10.9 and sums to 104.5. Fifteen of them give 1567.5, and the
    // first six, the 60 match shots, give 627. X and Y mirror each other to test rounding on both
    // sides of zero.
    for (int i = 0; i < 150; ++i)
        Schuss(ZehntelZuSingle(100 + i % 10), static_cast<float>(i), static_cast<float>(-i));
    // The refused attempt comes before the evaluation, so the checks below also show that it left
    // the record intact.
    EXPECT_FALSE(AktDaten.NaechsterSchuss());
    Auswerten();
    EXPECT_EQ(AktDaten.Index, 149.0f);
    EXPECT_EQ(AktDaten.Anzahl, 150.0f);
    EXPECT_EQ(AktDaten.SerienIndex, 14.0f);
    EXPECT_EQ(AktDaten.SerienNr[14], 15.0f);
    for (int s = 0; s < 15; ++s)
        EXPECT_EQ(AktDaten.SerienSumme[s], 104.5f) << s;
    EXPECT_EQ(AktDaten.SummeAlle, 1567.5f);
    EXPECT_EQ(AktDaten.Summe, 627.0f);
    // Mean slot: element 150.
    EXPECT_EQ(AktDaten.MittelRingwert, 10.5f); // 10.45 rounds half up
    EXPECT_EQ(AktDaten.Ringwert[150], 10.5f);
    EXPECT_EQ(AktDaten.X_Pos[150], 74.0f);  // 74.5 rounded down
    EXPECT_EQ(AktDaten.Y_Pos[150], -75.0f); // -74.5 rounded down
    // The projection stays at 40 shots although the match has 60: 10.45 x 40 = 418.
    EXPECT_EQ(Hochrechnung, QStringLiteral("418"));
}

TEST_F(ShotsSerien, SumRuleTableInHundredths)
{
    // Arguments are the scoring code, the running total and the new value, in hundredths of a
    // ring; 1090 stands for 10.90.
    EXPECT_EQ(WertungsSumme(0, 0, 1090), 1000);
    // -5.5 becomes -6, so 10 - 6 leaves 4 rings; cutting off the fraction would leave 5.
    EXPECT_EQ(WertungsSumme(0, 1000, -550), 400); // whole part rounds down
    EXPECT_EQ(WertungsSumme(1, 0, 985), 990);
    EXPECT_EQ(WertungsSumme(1, 0, 984), 980);
    EXPECT_EQ(WertungsSumme(1, 0, -985), -980); // Int(x + 0.5): half up, also below 0
    EXPECT_EQ(WertungsSumme(2, 1234, 5), 1239);
    // A code outside the known ones is scored like whole rings.
    EXPECT_EQ(WertungsSumme(99, 0, 1090), 1000);
}

} // namespace
