#include "shots/SchussTestHilfe.h"
#include "target/Scheibe.h"

#include <QRegularExpression>
#include <cmath>
#include <numbers>

using namespace rux;

namespace {

class ShotsRingwert : public ruxtest::SchussTest {
protected:
    void SetUp() override
    {
        SchussTest::SetUp();
        StandardScheibe();
        LinienEinstellungen.NachKommaStellen = 2;
    }

    // One shot at distance R (1/100 mm) and angle phi, scored as the hit processing does.
    static void Treffer(float R, float phi = 45.0f, float x = 100.0f, float y = 100.0f)
    {
        SchussDaten& d = AktDaten;
        ASSERT_TRUE(d.NaechsterSchuss());
        const int i = d.LetzterIndex();
        d.R_Pos[i] = R;
        d.Phi_Pos[i] = phi;
        d.X_Pos[i] = x;
        d.Y_Pos[i] = y;
        d.Ringwert[i] = 99.0f; // left over from an earlier target
        RichtungBestimmen();
        RingwertBerechnen();
    }
    static float Wert() { return AktDaten.LetzterRingwert(); }
    static QString Lage() { return AktDaten.LetzteLage(); }
};

TEST_F(ShotsRingwert, DefaultTargetAtAndAroundEachRingEdge)
{
    struct Fall {
        float R;
        float wert;
    };
    const Fall faelle[] = {
        {0, 10.9f},    {1, 10.9f},    {25, 10.9f},   {25.99f, 10.9f}, {26, 10.8f},
        {50.99f, 10.8f}, {51, 10.7f}, {249, 10.0f},  {250, 10.0f},    {250.99f, 10.0f},
        {251, 9.9f},   {276, 9.8f},   {500, 9.0f},   {501, 8.9f},     {2475, 1.1f},
        {2476, 1.0f},  {2500, 1.0f},  {2500.99f, 1.0f}, {2501, 0.0f}, {9000, 0.0f},
    };
    for (const Fall& f : faelle) {
        AktDaten = SchussDaten{};
        Treffer(f.R);
        EXPECT_EQ(Wert(), f.wert) << "R " << f.R;
    }
}

TEST_F(ShotsRingwert, ScoringRadiusFromTheWeaponWhenTheCompetitionsIsNegative)
{
    AktWettbewerb.WertungsRadius = -1;
    AktWaffe.AnzeigeRadius = 200; // 25 less than the competition's 225: every edge moves in by 25
    struct Fall {
        float R;
        float wert;
    };
    const Fall faelle[] = {{0, 10.9f}, {1, 10.8f}, {225, 10.0f}, {226, 9.9f}, {2475, 1.0f}, {2476, 0.0f}};
    for (const Fall& f : faelle) {
        AktDaten = SchussDaten{};
        Treffer(f.R);
        EXPECT_EQ(Wert(), f.wert) << "R " << f.R;
    }
}

TEST_F(ShotsRingwert, TenWiderThanARingIsDividedByItsOwnRadius)
{
    AktScheibe.ZehnerRadius = 500;
    struct Fall {
        float R;
        float wert;
    };
    const Fall faelle[] = {{0, 10.9f}, {73, 10.9f}, {74, 10.8f}, {725, 10.0f}, {726, 9.9f}, {976, 8.9f}};
    for (const Fall& f : faelle) {
        AktDaten = SchussDaten{};
        Treffer(f.R);
        EXPECT_EQ(Wert(), f.wert) << "R " << f.R;
    }
}

TEST_F(ShotsRingwert, EveryTenthComesOutExactlyAtItsFirstDistance)
{
    // Walk outwards from the ten: the first distance of each tenth band gives that tenth,
    // as the nearest Single, and converts back to the same whole tenths.
    for (int zehntel = 109; zehntel >= 10; --zehntel) {
        const int verloren = 109 - zehntel;
        // The band of t lost tenths starts at R = Z + r + 1 - B + t x B / 10.
        const float R = static_cast<float>(std::max(0, 25 + 225 + 1 - 250 + verloren * 25));
        AktDaten = SchussDaten{};
        Treffer(R);
        EXPECT_EQ(Wert(), static_cast<float>(zehntel / 10.0)) << zehntel;
        EXPECT_EQ(SingleZuZehntel(Wert()), zehntel);
        if (R >= 1.0f) {
            AktDaten = SchussDaten{};
            Treffer(R - 0.01f);
            EXPECT_EQ(SingleZuZehntel(Wert()), std::min(109, zehntel + 1)) << zehntel;
        }
    }
}

TEST_F(ShotsRingwert, EveryTenthSurvivesTheSingleRoundTrip)
{
    for (int z = 0; z <= 109; ++z) {
        const float einzel = static_cast<float>(z / 10.0);
        EXPECT_EQ(ZehntelZuSingle(z), einzel) << z;
        EXPECT_EQ(SingleZuZehntel(einzel), z) << z;
        EXPECT_EQ(SingleZuHundertstel(einzel), 10 * z) << z;
        EXPECT_EQ(HundertstelZuSingle(10 * z), einzel) << z;
        // Negative values (friend/foe zones) too.
        EXPECT_EQ(SingleZuZehntel(-einzel), -z) << z;
    }
    EXPECT_EQ(SingleZuZehntel(std::nanf("")), 0);
}

TEST_F(ShotsRingwert, FractionalInchGeometryCutsExactlyAtTheRingLine)
{
    // A target converted from inches: ten 12.7, ring width 63.5, no scoring radius. The
    // ring line of 9.9 lies at R = 13.7, which as a Single is 13.6999998; in double
    // precision the cut would give 10.0 there.
    AktScheibe.ZehnerRadius = 12.7;
    AktScheibe.Ringbreite = 63.5;
    AktWettbewerb.WertungsRadius = 0;
    Treffer(13.69f);
    EXPECT_EQ(Wert(), 10.0f);
    Treffer(13.7f);
    EXPECT_EQ(Wert(), 9.9f);
}

TEST_F(ShotsRingwert, ValueBelowRingMinIsAMiss)
{
    AktScheibe.RingMin = 5;
    Treffer(1500); // 5.0
    EXPECT_EQ(Wert(), 5.0f);
    Treffer(1501); // 4.9
    EXPECT_EQ(Wert(), 0.0f);
}

TEST_F(ShotsRingwert, TargetWithoutRingWidthScoresZeroNotTheOldValue)
{
    AktScheibe.Ringbreite = 0;
    AktScheibe.ZehnerRadius = 0;
    AktWettbewerb.WertungsRadius = 0;
    Treffer(0);
    EXPECT_EQ(Wert(), 0.0f);
    EXPECT_TRUE(Diagnose().Zeilen.join('\n').contains(QStringLiteral("RW0")));
}

TEST_F(ShotsRingwert, DirectionSectorsAtTheirBoundaries)
{
    struct Fall {
        float phi;
        const char* lage;
    };
    const Fall faelle[] = {
        {0.0f, "g"},     {22.5f, "g"},   {22.501f, "k"}, {45.0f, "k"},   {67.5f, "k"},
        {67.501f, "h"},  {90.0f, "h"},   {112.5f, "h"},  {112.501f, "j"}, {157.5f, "j"},
        {157.501f, "f"}, {180.0f, "f"},  {202.5f, "f"},  {202.501f, "l"}, {247.5f, "l"},
        {247.501f, "i"}, {270.0f, "i"},  {292.5f, "i"},  {292.501f, "m"}, {337.5f, "m"},
        {337.501f, "g"}, {360.0f, "g"},
    };
    for (const Fall& f : faelle) {
        AktDaten = SchussDaten{};
        Treffer(1000, f.phi);
        EXPECT_EQ(Lage(), QString::fromUtf8(f.lage)) << f.phi;
    }
}

TEST_F(ShotsRingwert, CentreMarkWithinHalfARingWidth)
{
    Treffer(125.9f, 90.0f);
    EXPECT_EQ(Lage(), QStringLiteral("R"));
    Treffer(126.0f, 90.0f);
    EXPECT_EQ(Lage(), QStringLiteral("h"));
    Treffer(0.0f, 0.0f);
    EXPECT_EQ(Lage(), QStringLiteral("R"));
}

// Scoring runs without any window: the direction marks come from the captions' table, so
// a lane scores even with the target window not (yet) loaded.
TEST_F(ShotsRingwert, DirectionComesFromTheCaptionTableWithoutTheTargetWindow)
{
    Fenster::Unload(QString::fromLatin1(ScheibeForm::FormName));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_FALSE(Fenster::IsLoaded(QString::fromLatin1(ScheibeForm::FormName)));
    const float winkel[] = {135.0f, 90.0f, 45.0f, 0.0f, 315.0f, 270.0f, 225.0f, 180.0f};
    for (int knopf = 0; knopf < 8; ++knopf) {
        AktDaten = SchussDaten{};
        Treffer(1000, winkel[knopf]);
        EXPECT_EQ(Lage(), RichtungBeschriftungen[static_cast<std::size_t>(knopf)].right(1)) << knopf;
    }
    EXPECT_FALSE(Fenster::IsLoaded(QString::fromLatin1(ScheibeForm::FormName)));
}

TEST_F(ShotsRingwert, EmptyRecordIsLeftAlone)
{
    AktDaten.Lage[0] = QStringLiteral("q");
    AktDaten.Ringwert[0] = 3.0f;
    RichtungBestimmen();
    RingwertBerechnen();
    EXPECT_EQ(AktDaten.Lage[0], QStringLiteral("q"));
    EXPECT_EQ(AktDaten.Ringwert[0], 3.0f);
}

TEST_F(ShotsRingwert, MarksOverrideTheRingValue)
{
    struct Fall {
        const char* name;
        float xEingabe, yEingabe, x, y;
        float wert;
        const char* lage;
    };
    const Fall faelle[] = {
        // No value with two decimals, handed over as it came.
        {"kein Wert", 999900.0f, 999900.0f, 50.0f, 50.0f, 0.0f, "+"},
        // Turned by 90 degrees it no longer matches: a miss that keeps its direction.
        {"gedreht", -999900.0f, 999900.0f, -999900.0f, 999900.0f, 0.0f, "j"},
        {"Serienfueller", -99990.0f, -99990.0f, -99990.0f, -99990.0f, 0.0f, ","},
        // A filler that an offset moved is scored as a miss with its direction.
        {"verschoben", -99990.0f, -99990.0f, -99890.0f, -99990.0f, 0.0f, "l"},
        {"Markierung", 0.0f, 0.0f, -9999999.0f, -9999999.0f, 0.0f, "¬"},
        {"Tastenfueller", -99999.0f, -99999.0f, -99999.0f, -99999.0f, 0.0f, "l"},
    };
    for (const Fall& f : faelle) {
        AktDaten = SchussDaten{};
        AktDaten.XEingabe = f.xEingabe;
        AktDaten.YEingabe = f.yEingabe;
        const double R = std::hypot(double(f.x), double(f.y));
        double phi = std::atan2(double(f.y), double(f.x)) * 180.0 / std::numbers::pi;
        if (phi < 0)
            phi += 360.0;
        Treffer(static_cast<float>(R), static_cast<float>(phi), f.x, f.y);
        EXPECT_EQ(Wert(), f.wert) << f.name;
        EXPECT_EQ(Lage(), QString::fromUtf8(f.lage)) << f.name;
    }
}

TEST_F(ShotsRingwert, NoValueMarkOfTheDecimalsACompetitionImposes)
{
    AktWettbewerb.NachKommaVorgabe = 1;
    AktDaten.XEingabe = 9999000.0f;
    AktDaten.YEingabe = 9999000.0f;
    Treffer(10);
    EXPECT_EQ(Wert(), 0.0f);
    EXPECT_EQ(Lage(), QStringLiteral("+"));
}

class ShotsRingwertDrehscheibe : public ShotsRingwert {
protected:
    void SetUp() override
    {
        ShotsRingwert::SetUp();
        AktScheibe.ScheibenArt = 4;
        AktDaten.FensterStart = 990;
        AktDaten.FensterEnde = 2000;
        AktPauseZeit = 7.0;
        AktSchiessZeit = 3.0;
        Delay = 0.2;
    }
    static void Zeitschuss(int32_t tick, float relativeZeit, int16_t imFenster = 0)
    {
        AktDaten.TrefferTick = tick;
        AktDaten.ImFenster = imFenster;
        AktDaten.RelativeZeit[AktDaten.LetzterIndex() + 1] = relativeZeit;
        Treffer(30); // 10.8 by the ring formula
    }
    static float Zeit() { return AktDaten.LetzteRelativeZeit(); }
};

TEST_F(ShotsRingwertDrehscheibe, HitInsideTheWindowKeepsItsValue)
{
    Zeitschuss(1000, 0.0f);
    EXPECT_EQ(Wert(), 10.8f);
    EXPECT_EQ(Zeit(), 0.55f);
    EXPECT_EQ(AktDaten.ImFenster, -1);
    // At both ends of the window.
    Zeitschuss(990, 0.0f);
    EXPECT_EQ(Wert(), 10.8f);
    EXPECT_EQ(Zeit(), 0.0f);
}

TEST_F(ShotsRingwertDrehscheibe, ReactionTimeIsCutToHundredthsExactly)
{
    // 1 to 60 ticks of 55 ms: the cut of ticks x 5.5 hundredths must never lose one.
    AktDaten.FensterEnde = 100000;
    AktSchiessZeit = 100.0;
    for (int ticks = 1; ticks <= 60; ++ticks) {
        AktDaten = SchussDaten{};
        AktDaten.FensterStart = 990;
        AktDaten.FensterEnde = 100000;
        Zeitschuss(990 + ticks, 0.0f);
        EXPECT_EQ(SingleZuHundertstel(Zeit()), (ticks * 55) / 10) << ticks;
    }
}

TEST_F(ShotsRingwertDrehscheibe, HitAfterTheWindowIsNoScore)
{
    Zeitschuss(2001, 1.5f);
    EXPECT_EQ(Wert(), 0.0f);
    EXPECT_EQ(Lage(), QStringLiteral("-"));
    EXPECT_EQ(AktDaten.ImFenster, 0);
    // No phase has run yet: the late hit gets time 0.
    EXPECT_EQ(Zeit(), 0.0f);

    KX90PC().AusgefuehrteWiederholungen = 1;
    AktSchiessZeit = 1000.0; // keep the time in range to see it
    Zeitschuss(2001, 1.5f);
    EXPECT_EQ(Wert(), 0.0f);
    EXPECT_EQ(Zeit(), 55.6f); // 1011 ticks x 0.055 s = 55.605, cut
}

TEST_F(ShotsRingwertDrehscheibe, HitOutsideWithoutTimeGetsTheEndOfThePhase)
{
    Zeitschuss(500, -1.0f);
    EXPECT_EQ(Wert(), 0.0f);
    // 7 + 3 - 0.01 = 9.99 is beyond Delay + AktSchiessZeit: no value, the time stays.
    EXPECT_EQ(Zeit(), static_cast<float>(9.99));
}

TEST_F(ShotsRingwertDrehscheibe, HitBeforeTheWindowGetsTheTimeOfDay)
{
    KX90PC().AusgefuehrteWiederholungen = 2;
    Zeitschuss(980, 0.0f);
    EXPECT_EQ(Wert(), 0.0f);
    EXPECT_EQ(Lage(), QStringLiteral("-"));
    // -0.55 s is replaced by the seconds since midnight.
    EXPECT_GE(Zeit(), 0.0f);
    EXPECT_LE(Zeit(), 86400.0f);
}

TEST_F(ShotsRingwertDrehscheibe, SlaveHitWithoutTickInsideTheSlavesWindow)
{
    AktSchiessZeit = 1.0; // Delay + AktSchiessZeit = 1.2
    Zeitschuss(-1, 1.2f, -1);
    EXPECT_EQ(Wert(), 10.8f);
    EXPECT_EQ(AktDaten.ImFenster, -1);

    AktSchiessZeit = 0.9; // 1.1: the slave's time is too late
    Zeitschuss(-1, 1.2f, -1);
    EXPECT_EQ(Wert(), 0.0f);
    EXPECT_EQ(Lage(), QStringLiteral("-"));
    EXPECT_EQ(AktDaten.ImFenster, 0);
}

TEST_F(ShotsRingwertDrehscheibe, SlaveHitWithoutTickOutsideTheWindow)
{
    Zeitschuss(-1, 12.0f, 0);
    EXPECT_EQ(Wert(), 0.0f);
    EXPECT_EQ(Lage(), QStringLiteral("-"));
    EXPECT_EQ(Zeit(), 0.0f); // beyond pause + shooting time: 0
}

TEST_F(ShotsRingwertDrehscheibe, LogLinesOfTheWindowTest)
{
    Zeitschuss(1000, 0.25f);
    ASSERT_GE(Diagnose().Zeilen.size(), 2);
    const QStringList& z = Diagnose().Zeilen;
    EXPECT_TRUE(z[z.size() - 2].endsWith(QStringLiteral("\t :   RW1: treffer 0 = 0.25 : 1000 : 990 : 2000")))
        << z[z.size() - 2].toStdString();
    EXPECT_TRUE(z.last().endsWith(QStringLiteral("\t :   RW2: treffer 0 = 0.55 : 0.2"))) << z.last().toStdString();
}

TEST_F(ShotsRingwertDrehscheibe, OrdinaryTargetIgnoresTheWindow)
{
    AktScheibe.ScheibenArt = 0;
    Zeitschuss(5000, 4.0f);
    EXPECT_EQ(Wert(), 10.8f);
    EXPECT_EQ(Zeit(), 4.0f);
    EXPECT_FALSE(Diagnose().Zeilen.join('\n').contains(QStringLiteral("RW1")));
    ASSERT_FALSE(Diagnose().Zeilen.isEmpty());
    EXPECT_TRUE(Diagnose().Zeilen.last().contains(QStringLiteral(" RW2: treffer 0 = 4 : 0.2")));
}

TEST_F(ShotsRingwertDrehscheibe, HitWithoutTickReordersTheSeries)
{
    AktWettbewerb.Serienlaenge = 10;
    AktDaten.SerienIndex = 0;
    Zeitschuss(1000, 0.0f); // timed by its tick: 0.55 s
    Zeitschuss(-1, 0.3f, -1);
    // The untimed hit came second but is faster: the series is in time order.
    EXPECT_EQ(AktDaten.RelativeZeit[0], 0.3f);
    EXPECT_EQ(AktDaten.RelativeZeit[1], 0.55f);
    AktScheibe.ScheibenArt = 0;
    Zeitschuss(-1, 0.1f);
    EXPECT_EQ(AktDaten.RelativeZeit[0], 0.1f);
    EXPECT_EQ(AktDaten.RelativeZeit[1], 0.3f);
    EXPECT_EQ(AktDaten.RelativeZeit[2], 0.55f);
}

} // namespace
