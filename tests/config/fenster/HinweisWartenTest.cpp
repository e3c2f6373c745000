// The wait for the answer of a notice inside a running hit: a hit that arrives while the
// answer is awaited is held back and processed after the running hit, exactly once.
#include "support/Hinweise.h"
#include "support/Platzhalter.h"
#include "support/SchussUebergaben.h"
#include "shots/SchussVerarbeitenTestHilfe.h"

#include "shots/MeldungZeigen.h"

#include <QCoreApplication>
#include <QMetaObject>

using namespace rux;

namespace {

class HinweisWarten : public ruxtest::TrefferTest {
protected:
    void SetUp() override
    {
        TrefferTest::SetUp();
        // Two positions of two shots: the second hit changes the position and presses
        // the match button itself.
        AktWettbewerb.StellungsAnzahl = 2;
        AktWettbewerb.SchussZahl = 2;
        AktWettbewerb.GesamtSchussZahl = 4;
        LinienEinstellungen.AutoMatchProbe = 1;
    }

    // A hit source (timer, link, network) handing in a hit from the event loop; then the
    // shooter answers the notice with OK.
    void spaeterTrefferUndAntwort()
    {
        QMetaObject::invokeMethod(
            QCoreApplication::instance(),
            [this] {
                AktDaten.XEingabe = 300;
                AktDaten.YEingabe = 0;
                AktDaten.TrefferTick = 77;
                SchussUebergeben();
                gehalten = SchussVerarbeitenZurueckgestellt();
                indexWaehrend = AktDaten.Index;
                Hinweis().Bestaetigen_MouseDown();
            },
            Qt::QueuedConnection);
    }

    int gehalten = -1;
    float indexWaehrend = -99;
};

TEST_F(HinweisWarten, HitArrivingWhileTheMatchButtonWaitsForTheHitsOwnNoticeIsHeldBack)
{
    int antwort = -1;
    float indexNachWarten = -99;
    ruxtest::Platzhalter().Bei("Bedienfeld.MatchKnopfDruecken", [&] {
        // The press waits for the answer to the notice the hit has just shown ("change
        // of position").
        Hinweis().HinweisMeldung = 9;
        spaeterTrefferUndAntwort();
        antwort = MeldungZeigen();
        indexNachWarten = AktDaten.Index;
    });
    treffer(10, 10);
    treffer(10, 10);

    ASSERT_EQ(antwort, 1);
    EXPECT_EQ(ruxtest::LetzterHinweis().Text, QStringLiteral("Achtung! Stellungswechsel"));
    EXPECT_EQ(gehalten, 1) << "held back while the answer was awaited";
    EXPECT_EQ(indexWaehrend, 1.0f);
    EXPECT_EQ(indexNachWarten, 1.0f) << "not processed inside the wait";
    EXPECT_EQ(SchussVerarbeitenZurueckgestellt(), 0);
    // Processed after the running hit, once.
    ASSERT_EQ(AktDaten.Index, 2.0f);
    EXPECT_EQ(AktDaten.X_Pos[2], 300.0f);
    EXPECT_EQ(MatchDaten.Index, 2.0f);
    EXPECT_EQ(ruxtest::SchussUebergaben().size(), 3u);
    platform::LetQueueRun();
    EXPECT_EQ(AktDaten.Index, 2.0f);
}

TEST_F(HinweisWarten, HitArrivingWhileTheMatchButtonAsksIsHeldBack)
{
    // The press shows a question of its own and waits for it.
    int antwort = -1;
    ruxtest::Platzhalter().Bei("Bedienfeld.MatchKnopfDruecken", [&] {
        Hinweis().HinweisFenster(QStringLiteral("Probe?"), 1, QStringLiteral("?"), 4, 0);
        Hinweis().HinweisMeldung = 9;
        spaeterTrefferUndAntwort();
        antwort = MeldungZeigen();
    });
    treffer(10, 10);
    treffer(10, 10);
    EXPECT_EQ(antwort, 1);
    EXPECT_EQ(gehalten, 1);
    ASSERT_EQ(AktDaten.Index, 2.0f);
    EXPECT_EQ(AktDaten.X_Pos[2], 300.0f);
}

TEST_F(HinweisWarten, OutsideAHitTheWaitHoldsNothingBack)
{
    Hinweis().HinweisFenster(QStringLiteral("Frage"), 1, QStringLiteral("?"), 4, 0);
    Hinweis().HinweisMeldung = 9;
    spaeterTrefferUndAntwort();
    EXPECT_EQ(MeldungZeigen(), 1);
    EXPECT_EQ(gehalten, 0);
    EXPECT_EQ(indexWaehrend, 0.0f) << "no hit was running: processed at once";
    EXPECT_EQ(AktDaten.Index, 0.0f);
}

} // namespace
