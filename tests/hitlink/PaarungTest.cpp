// Front/back pairing of a double measuring unit: the tick window, expiry, sync overflow,
// the alternating way and the combined position.
#include "support/SchussUebergaben.h"
#include "config/Diagnose.h"
#include "config/Einstellungen.h"
#include "hitlink/DoppelZuzod.h"
#include "platform/vb.h"
#include "config/SchussDaten.h"
#include "shots/SchussVerarbeiten.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using rux::AktDaten;
using rux::LinienEinstellungen;
using ruxtest::SchussUebergaben;

constexpr uint8_t Hinten = 2; // back unit (BaseAdress)
constexpr uint8_t Vorne = 3;  // front unit

// Log lines written since the mark, without their running number. The log holds few
// lines in these tests (it is reset for each), so none is dropped meanwhile.
class LogLeser {
public:
    LogLeser() : mStart(rux::Diagnose().Zeilen.size()) {}
    QStringList neue() const
    {
        QStringList texte;
        const auto& zeilen = rux::Diagnose().Zeilen;
        for (qsizetype i = mStart; i < zeilen.size(); ++i)
            texte << zeilen[i].mid(zeilen[i].indexOf(QStringLiteral(" :  ")) + 4);
        return texte;
    }

private:
    qsizetype mStart;
};

class PaarungTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Hits stay locked whatever an earlier test left: the hit processing only records
        // what the pairing hands over.
        mSperre = rux::SchussSperre;
        rux::SchussSperre = -1;
        LinienEinstellungen = {};
        LinienEinstellungen.DoppelRadero = 1;
        LinienEinstellungen.ZeitSync = 1;
        LinienEinstellungen.DLXOffset = 0;
        LinienEinstellungen.DLZOffset = 50000;
        LinienEinstellungen.Zieladresse = Hinten;
        AktDaten = {};
        AktDaten.SyncBasis = 36000; // clock started at 10:00:00
        SchussUebergaben().clear();
        // The pairing logs to "Trefferzeiten" (3) and "Doppel Zuzod" (16).
        rux::Diagnose().Zuruecksetzen();
        rux::Diagnose().Auswaehlen(3, true);
        rux::Diagnose().Auswaehlen(16, true);
        cfg.FirstAddress = Hinten;
        cfg.SecondAddress = Vorne;
        cfg.UnitAddress = Hinten;
        linkAddress = Hinten;
        mSeparator = rux::vb::DecimalSeparator();
        rux::vb::SetDecimalSeparator(QLatin1Char('.'));
    }
    void TearDown() override
    {
        rux::SchussSperre = mSperre;
        rux::vb::SetDecimalSeparator(mSeparator);
        LinienEinstellungen = {};
        AktDaten = {};
        SchussUebergaben().clear();
        rux::Diagnose().Zuruecksetzen();
    }

    // A hit of HIT_DATA_ID from the given unit at tick T, with time synchronisation.
    void treffer(uint8_t adresse, float x, float y, int32_t T)
    {
        linkAddress = adresse;
        AktDaten.XEingabe = x;
        AktDaten.YEingabe = y;
        ASSERT_EQ(paarung.SaveHitDataDoppel(T), 0);
    }
    void pruefen(int32_t jetzt)
    {
        uhr = jetzt;
        paarung.CheckDoubleZuzodShotList();
    }

    rux::CfgDataTyp cfg;
    uint8_t linkAddress = 0;
    int32_t uhr = 0;
    QList<uint8_t> angezeigt;
    rux::DoppelZuzod paarung{cfg, linkAddress, [this] { return uhr; },
                             [this](uint8_t a) { angezeigt << a; }};

private:
    QChar mSeparator;
    rux::SchussSperreTyp mSperre;
};

// ---- time-synchronised pairing -----------------------------------------------------------

TEST_F(PaarungTest, HitsAreKeptByUnitUnderRunningKeys)
{
    treffer(Hinten, 100, 10, 1000);
    treffer(Vorne, 101, 11, 1001);
    treffer(Hinten, 102, 12, 1002);
    EXPECT_TRUE(SchussUebergaben().empty());
    ASSERT_EQ(paarung.ShotListHinten.Count(), 2);
    ASSERT_EQ(paarung.ShotListVorne.Count(), 1);
    EXPECT_EQ(paarung.ShotListIndex, 4);
    EXPECT_EQ(paarung.ShotListHinten.Item(0)->Index(), 1);
    EXPECT_EQ(paarung.ShotListHinten.Item(1)->Index(), 3);
    EXPECT_EQ(paarung.ShotListHinten.Item(QStringLiteral("3"))->HitTime(), 1002);
    EXPECT_EQ(paarung.ShotListVorne.Item(QStringLiteral("2"))->X(), 101.0f);
    // The link address decides the list; the unit address does not.
    EXPECT_EQ(cfg.UnitAddress, Hinten);

    paarung.ShotListenLeeren();
    EXPECT_TRUE(paarung.ShotListHinten.Leer());
    EXPECT_TRUE(paarung.ShotListVorne.Leer());
    EXPECT_EQ(paarung.ShotListIndex, 1);
}

struct FensterFall {
    int32_t vorne;
    bool gepaart;
};

TEST_F(PaarungTest, PairsWithinThreeTicksOnly)
{
    const FensterFall faelle[] = {
        {1003, true}, {997, true}, {1000, true}, {1004, false}, {996, false},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.vorne);
        paarung.ShotListenLeeren();
        SchussUebergaben().clear();
        treffer(Hinten, 200, 50, 1000);
        treffer(Vorne, 100, 40, f.vorne);
        pruefen(1010);
        EXPECT_EQ(SchussUebergaben().size(), f.gepaart ? 1u : 0u);
        EXPECT_EQ(paarung.ShotListHinten.Count(), f.gepaart ? 0 : 1);
        EXPECT_EQ(paarung.ShotListVorne.Count(), f.gepaart ? 0 : 1);
    }
}

TEST_F(PaarungTest, PairHandsOverCombinedPositionAndBackUnitsTime)
{
    treffer(Hinten, 200, 50, 1000);
    treffer(Vorne, 100, 40, 1002);
    const LogLeser log;
    pruefen(1010);
    ASSERT_EQ(SchussUebergaben().size(), 1u);
    const auto& a = SchussUebergaben()[0];
    // t = 100, w = atan(100 / 50000) in degrees = 0.1145914...; s = t.
    const double w = std::atan(0.002) * 180.0 / 3.14159265;
    EXPECT_EQ(a.XEingabe, static_cast<float>(300.0 + w * 100.0 / 50000.0));
    EXPECT_EQ(a.YEingabe, static_cast<float>(50.0 - w));
    // Back unit's tick 1000, less the 200 ms reply latency (3.6 ticks): 996; 996 ticks of
    // 55 ms are 54.78 s -> 55 s after the clock started at 10:00:00.
    EXPECT_EQ(a.TrefferTick, 996);
    EXPECT_EQ(a.TrefferZeit, 36055.0f);
    EXPECT_EQ(a.TrefferUhrzeit, QStringLiteral("10:00:55"));
    EXPECT_EQ(log.neue(), QStringList({
                              QStringLiteral("CheckDoubleZuzod-Zuordnung: XV=100/YV=40 , TV=1002 <=> "),
                              QStringLiteral("CheckDoubleZuzod-Zuordnung: XH=200/YH =50, TH=1000"),
                          }));
}

TEST_F(PaarungTest, FrontHitPairsWithFirstBackHitInListOrder)
{
    treffer(Hinten, 10, 1, 1000);
    treffer(Hinten, 20, 2, 1002);
    treffer(Vorne, 30, 3, 1001);
    pruefen(1010);
    ASSERT_EQ(SchussUebergaben().size(), 1u);
    EXPECT_EQ(SchussUebergaben()[0].TrefferTick, 996); // from the back hit at 1000
    ASSERT_EQ(paarung.ShotListHinten.Count(), 1);
    EXPECT_EQ(paarung.ShotListHinten.Item(0)->HitTime(), 1002);
    EXPECT_TRUE(paarung.ShotListVorne.Leer());

    // The second back hit finds a later front hit.
    treffer(Vorne, 40, 4, 1005);
    pruefen(1020);
    ASSERT_EQ(SchussUebergaben().size(), 2u);
    EXPECT_EQ(SchussUebergaben()[1].TrefferTick, 998);
    EXPECT_TRUE(paarung.ShotListHinten.Leer());
    EXPECT_TRUE(paarung.ShotListVorne.Leer());
}

TEST_F(PaarungTest, SeveralPairsInOneCheckAreProcessedInBackListOrder)
{
    treffer(Hinten, 1, 0, 1000);
    treffer(Hinten, 2, 0, 1100);
    treffer(Hinten, 3, 0, 1200);
    treffer(Vorne, 3, 0, 1201);
    treffer(Vorne, 1, 0, 999);
    treffer(Vorne, 2, 0, 1098);
    pruefen(1250);
    ASSERT_EQ(SchussUebergaben().size(), 3u);
    EXPECT_EQ(SchussUebergaben()[0].TrefferTick, 996);
    EXPECT_EQ(SchussUebergaben()[1].TrefferTick, 1096);
    EXPECT_EQ(SchussUebergaben()[2].TrefferTick, 1196);
    EXPECT_TRUE(paarung.ShotListHinten.Leer());
    EXPECT_TRUE(paarung.ShotListVorne.Leer());
}

TEST_F(PaarungTest, UnpairedHitsExpireAfterTheirOwn300Ticks)
{
    LinienEinstellungen.DLZOffset = 0; // would log an error if anything were combined
    treffer(Hinten, 12.5f, -40, 1000);
    treffer(Vorne, 7, 8, 1004);
    const LogLeser log;

    pruefen(1300); // 300 and 296 ticks old: both stay
    EXPECT_EQ(paarung.ShotListHinten.Count(), 1);
    EXPECT_EQ(paarung.ShotListVorne.Count(), 1);

    pruefen(1301); // the back hit is 301 ticks old
    EXPECT_TRUE(paarung.ShotListHinten.Leer());
    EXPECT_EQ(paarung.ShotListVorne.Count(), 1);

    pruefen(1304);
    EXPECT_EQ(paarung.ShotListVorne.Count(), 1);
    pruefen(1305);
    EXPECT_TRUE(paarung.ShotListVorne.Leer());

    EXPECT_TRUE(SchussUebergaben().empty());
    EXPECT_EQ(log.neue(), QStringList({
                              QStringLiteral("CheckDoubleZuzod-Timeout-Hinten: X=12.5/Y=-40 , T=1000"),
                              QStringLiteral("CheckDoubleZuzod-Timeout-Vorne: X=7/Y=8 , T=1004"),
                          }));
}

TEST_F(PaarungTest, HitFarAboveTheLinkTickIsRemovedAsSyncOverflow)
{
    treffer(Vorne, 1, 2, 2000);  // the link clock started again below it
    treffer(Vorne, 3, 4, 1500);  // the same tick as now: fresh, waits for its partner
    treffer(Vorne, 9, 9, 1502);  // a unit clock slightly ahead: waits as well
    treffer(Vorne, 5, 6, 1499);  // older than now: waits
    treffer(Hinten, 7, 8, 1900); // only-back list: expires the same way
    const LogLeser log;
    pruefen(1500);
    EXPECT_TRUE(SchussUebergaben().empty());
    ASSERT_EQ(paarung.ShotListVorne.Count(), 3);
    EXPECT_EQ(paarung.ShotListVorne.Item(0)->HitTime(), 1500);
    EXPECT_EQ(paarung.ShotListVorne.Item(1)->HitTime(), 1502);
    EXPECT_EQ(paarung.ShotListVorne.Item(2)->HitTime(), 1499);
    EXPECT_TRUE(paarung.ShotListHinten.Leer());
    EXPECT_EQ(log.neue(), QStringList({
                              QStringLiteral("CheckDoubleZuzod-SyncOverflow-Vorne: X=1/Y=2 , T=2000"),
                              QStringLiteral("CheckDoubleZuzod-SyncOverflow-Hinten: X=7/Y=8 , T=1900"),
                          }));
}

TEST_F(PaarungTest, BackHitsAloneOnlyExpire)
{
    treffer(Hinten, 1, 1, 1000);
    pruefen(1200);
    EXPECT_EQ(paarung.ShotListHinten.Count(), 1);
    pruefen(1301);
    EXPECT_TRUE(paarung.ShotListHinten.Leer());
    EXPECT_TRUE(SchussUebergaben().empty());
}

TEST_F(PaarungTest, EmptyListsLogNothing)
{
    const LogLeser log;
    pruefen(5);
    EXPECT_TRUE(log.neue().isEmpty());
    EXPECT_TRUE(SchussUebergaben().empty());
}

// ---- combined position -------------------------------------------------------------------

struct KombiFall {
    double DLXOffset, DLZOffset;
    float X1, X2, Y2;
    double XErwartet, YErwartet;
};

TEST_F(PaarungTest, CombinedPositionOfFrontAndBackHits)
{
    const double w1 = std::atan(0.002) * 180.0 / 3.14159265; // t = 100 on 50000
    const double w2 = std::atan(0.004) * 180.0 / 3.14159265; // t = 200 on 50000
    const double w3 = std::atan(0.17625) * 180.0 / 3.14159265; // 9.9955 degrees
    const KombiFall faelle[] = {
        // t = X2 - (X1 - DLXOffset); w = atan(t / DLZOffset) in degrees; s = t.
        {0, 50000, 100, 200, 50, 200 + 100 + w1 * 100 / 50000, 50 - w1},
        // A back hit left of the centre: w is added to Y.
        {0, 50000, -300, -200, 50, -200 + 100 + w1 * 100 / 50000, 50 + w1},
        // The X offset between the units enters t.
        {100, 50000, 100, 200, -50, 200 + 200 + w2 * 200 / 50000, -50 - w2},
        // Lines leaning 10 degrees or more take the back hit as it is.
        {0, 100, 0, 100, 7, 100, 7},
        {0, 100, 100, 0, 7, 0, 7},
        {0, 1000, 0, 176.25f, 7, 176.25 + 176.25 + w3 * 176.25 / 1000, 7 - w3},
        {0, 1000, 0, 176.5f, 7, 176.5, 7}, // 10.01 degrees
        {0, -1000, 0, 176.5f, 7, 176.5, 7}, // -10.01 degrees
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(testing::Message() << f.DLXOffset << " " << f.DLZOffset << " " << f.X1
                                        << " " << f.X2);
        LinienEinstellungen.DLXOffset = f.DLXOffset;
        LinienEinstellungen.DLZOffset = f.DLZOffset;
        float x = -1, y = -1;
        rux::DoubleZuzodTrefferCalc(x, y, f.X1, 12345, f.X2, f.Y2);
        EXPECT_FLOAT_EQ(x, static_cast<float>(f.XErwartet));
        EXPECT_FLOAT_EQ(y, static_cast<float>(f.YErwartet));
    }
}

TEST_F(PaarungTest, CombinationWithoutUnitDistanceLogsAndKeepsTheValues)
{
    LinienEinstellungen.DLZOffset = 0;
    const LogLeser log;
    float x = 11, y = 22;
    rux::DoubleZuzodTrefferCalc(x, y, 100, 0, 200, 50); // 100 / 0
    rux::DoubleZuzodTrefferCalc(x, y, 200, 0, 200, 50); // 0 / 0
    EXPECT_EQ(x, 11.0f);
    EXPECT_EQ(y, 22.0f);
    EXPECT_EQ(log.neue(), QStringList({
                              QStringLiteral("Error in DoubleZuzodTrefferCalc - Err.Number=11"),
                              QStringLiteral("Error in DoubleZuzodTrefferCalc - Err.Number=6"),
                          }));
}

TEST_F(PaarungTest, PairWithoutUnitDistanceProcessesWhatTheHandOverHeld)
{
    LinienEinstellungen.DLZOffset = 0;
    treffer(Hinten, 200, 50, 1000);
    treffer(Vorne, 100, 40, 1001); // leaves XEingabe, YEingabe = 100, 40
    pruefen(1010);
    ASSERT_EQ(SchussUebergaben().size(), 1u);
    EXPECT_EQ(SchussUebergaben()[0].XEingabe, 100.0f);
    EXPECT_EQ(SchussUebergaben()[0].YEingabe, 40.0f);
}

// ---- alternating way ---------------------------------------------------------------------

TEST_F(PaarungTest, AlternatingBackThenFrontGivesOneHit)
{
    LinienEinstellungen.ZeitSync = 0;
    const LogLeser log;

    AktDaten.XEingabe = 150.5f;
    AktDaten.YEingabe = -20.5f;
    ASSERT_EQ(paarung.SaveHitDataDoppel(777), 0);
    EXPECT_TRUE(SchussUebergaben().empty());
    EXPECT_EQ(paarung.HintenX, 150); // halves to even
    EXPECT_EQ(paarung.HintenY, -20);
    EXPECT_EQ(linkAddress, Vorne);
    EXPECT_EQ(cfg.UnitAddress, Vorne);
    EXPECT_EQ(LinienEinstellungen.Zieladresse, Vorne);
    EXPECT_TRUE(paarung.ShotListHinten.Leer()); // nothing kept in the lists

    AktDaten.XEingabe = 100;
    AktDaten.YEingabe = 7;
    ASSERT_EQ(paarung.SaveHitDataDoppel(778), 0);
    ASSERT_EQ(SchussUebergaben().size(), 1u);
    // Front X1 = 100, back X2 = 150: t = 50 on 50000.
    const double w = std::atan(0.001) * 180.0 / 3.14159265;
    EXPECT_FLOAT_EQ(SchussUebergaben()[0].XEingabe, float(150 + 50 + w * 50 / 50000));
    EXPECT_FLOAT_EQ(SchussUebergaben()[0].YEingabe, float(-20 - w));
    EXPECT_EQ(linkAddress, Hinten);
    EXPECT_EQ(cfg.UnitAddress, Hinten);
    EXPECT_EQ(LinienEinstellungen.Zieladresse, Hinten);
    EXPECT_EQ(angezeigt, QList<uint8_t>({Vorne, Hinten}));

    const QString xs = rux::vb::CStr(SchussUebergaben()[0].XEingabe);
    const QString ys = rux::vb::CStr(SchussUebergaben()[0].YEingabe);
    EXPECT_EQ(log.neue(), QStringList({
                              QStringLiteral("1 : 2 , 0 , 0 , 150.5 , -20.5 , 2 , 3"),
                              QStringLiteral("2 : 3 , 150 , -20 , 150.5 , -20.5 , 2 , 3"),
                              QStringLiteral("3 : 3 , 150 , -20 , 100 , 7 , 2 , 3"),
                              QStringLiteral("4 : 2 , 150 , -20 , ") + xs + " , " + ys
                                  + QStringLiteral(" , 2 , 3"),
                          }));
}

TEST_F(PaarungTest, DetailedHitsProjectBeyondTheBackUnit)
{
    LinienEinstellungen.ZeitSync = 0;
    LinienEinstellungen.DLZOffset = 25000; // factor 50000 / 25000 = 2
    const LogLeser log;

    AktDaten.XEingabe = 300.5f;
    AktDaten.YEingabe = 100;
    ASSERT_EQ(paarung.SaveDetHitDataDoppel(), 0);
    EXPECT_TRUE(SchussUebergaben().empty());
    EXPECT_EQ(paarung.HintenX, 300);
    EXPECT_EQ(paarung.HintenY, 100);
    EXPECT_EQ(cfg.UnitAddress, Vorne);
    EXPECT_EQ(linkAddress, Hinten); // the polled address follows the scheduler

    AktDaten.XEingabe = 280;
    AktDaten.YEingabe = 90;
    ASSERT_EQ(paarung.SaveDetHitDataDoppel(), 0);
    ASSERT_EQ(SchussUebergaben().size(), 1u);
    EXPECT_EQ(SchussUebergaben()[0].XEingabe, 300.0f);
    EXPECT_EQ(SchussUebergaben()[0].YEingabe, 100.0f + (100.0f - 90.0f) * 2.0f);
    EXPECT_EQ(cfg.UnitAddress, Hinten);
    EXPECT_EQ(LinienEinstellungen.Zieladresse, Hinten);
    EXPECT_TRUE(angezeigt.isEmpty());
    EXPECT_TRUE(log.neue().isEmpty());
}

TEST_F(PaarungTest, DetailedHitsWithTimeSyncLeaveTheUnitAddress)
{
    AktDaten.XEingabe = 10;
    AktDaten.YEingabe = 10;
    ASSERT_EQ(paarung.SaveDetHitDataDoppel(), 0);
    EXPECT_EQ(cfg.UnitAddress, Hinten);
    // The scheduler switches the unit; the front hit then completes the pair.
    cfg.UnitAddress = Vorne;
    AktDaten.YEingabe = 10;
    ASSERT_EQ(paarung.SaveDetHitDataDoppel(), 0);
    EXPECT_EQ(SchussUebergaben().size(), 1u);
    EXPECT_EQ(cfg.UnitAddress, Vorne);
}

TEST_F(PaarungTest, ProjectionWithoutUnitDistanceFailsAndProcessesNothing)
{
    LinienEinstellungen.ZeitSync = 0;
    LinienEinstellungen.DLZOffset = 0;
    AktDaten.XEingabe = 10;
    AktDaten.YEingabe = 10;
    ASSERT_EQ(paarung.SaveDetHitDataDoppel(), 0);
    AktDaten.YEingabe = 5;
    EXPECT_EQ(paarung.SaveDetHitDataDoppel(), 11);
    EXPECT_TRUE(SchussUebergaben().empty());
}

TEST_F(PaarungTest, BackPositionBeyondTheLongRangeFailsTheDecoder)
{
    LinienEinstellungen.ZeitSync = 0;
    AktDaten.XEingabe = 3e9f;
    AktDaten.YEingabe = 0;
    EXPECT_EQ(paarung.SaveHitDataDoppel(1), 6);
    EXPECT_TRUE(SchussUebergaben().empty());
}

// ---- times of the second generation --------------------------------------------------------

TEST_F(PaarungTest, HundredthsOfTheDayBecomeLinkTicks)
{
    // Clock started at 10:00:00; 10:00:05.50 is 5.5 s = 100 ticks later.
    EXPECT_EQ(rux::TickAusHundertstel(3600050 + 500, 36000), 100);
    EXPECT_EQ(rux::TickAusHundertstel(3600000, 36000), 0);
    // Slightly before the start (a unit clock a little behind) stays negative.
    EXPECT_EQ(rux::TickAusHundertstel(3599945, 36000), -10);
    // After midnight: clock started at 23:59:00, hit at 00:00:01.00 is 61 s later.
    EXPECT_EQ(rux::TickAusHundertstel(100, 86340), static_cast<int32_t>(std::lround(61000 / 55.0)));
}

} // namespace
