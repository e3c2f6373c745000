// The notice's module on its own: what it keeps, what it asks of a window and in which
// order, and its answers, with a recording stand-in for the window side.
#include "support/Hinweise.h"
#include "config/Definitionen.h"
#include "config/Einstellungen.h"
#include "config/Hinweis.h"
#include "config/SchussDaten.h"

#include <QStringList>
#include <QTimer>
#include <gtest/gtest.h>
#include <memory>

namespace {

using namespace rux;

// The window side as the module sees it: loads on request, answers an unload request with
// the module's own unload step, and writes down what it was asked.
class FensterAttrappe : public QObject {
public:
    FensterAttrappe()
    {
        HinweisModul& m = Hinweis();
        connect(&m, &HinweisModul::LadenAngefordert, this, [this, &m] {
            schritte << QStringLiteral("laden");
            // A second request while loaded is noted but not reported as a new load.
            if (!m.IsLoaded())
                m.FensterGeladen(true);
        });
        connect(&m, &HinweisModul::BildSetzen, this,
                [this](int art) { schritte << QStringLiteral("bild %1").arg(art); });
        connect(&m, &HinweisModul::KnoepfeSetzen, this, [this](bool ok, bool abbruch, bool vorgabe) {
            schritte << QStringLiteral("knoepfe %1%2%3").arg(int(ok)).arg(int(abbruch)).arg(int(vorgabe));
        });
        connect(&m, &HinweisModul::Vorzeigen, this, [this, &m] {
            // The timer is set before the window shows.
            QTimer* t = m.AutoEnd();
            // Notes interval and running state at the moment of showing; "zeigen 5000 1" means a
            // running timer of five seconds.
            schritte << QStringLiteral("zeigen %1 %2").arg(t->interval()).arg(int(t->isActive()));
            m.FensterSichtbar(true);
        });
        connect(&m, &HinweisModul::TexteSetzen, this, [this](const QString& text, const QString& titel) {
            schritte << QStringLiteral("texte ") + text + QLatin1Char('|') + titel;
        });
        connect(&m, &HinweisModul::VerbergenAngefordert, this, [this, &m] {
            schritte << QStringLiteral("verbergen");
            m.FensterSichtbar(false);
        });
        connect(&m, &HinweisModul::EntladenAngefordert, this, [this, &m] {
            // Noted before the call, because Entladen sends requests of its own that belong behind
            // this entry.
            schritte << QStringLiteral("entladen");
            m.Entladen();
        });
        connect(&m, &HinweisModul::ScheibeAufbauen, this, [this] { schritte << QStringLiteral("scheibe"); });
        connect(&m, &HinweisModul::AusdruckAngefordert, this, [this] { schritte << QStringLiteral("ausdruck"); });
    }

    QStringList schritte;
};

// Hinweis() and the settings records are shared by all tests, so they are reset on both sides of
// each one.
class HinweisModulTest : public ::testing::Test {
protected:
    void SetUp() override { zuruecksetzen(); }
    void TearDown() override
    {
        // Goes first, so the requests of the clean-up below reach no window.
        fenster.reset();
        // Whatever a test left loaded goes with its stand-in.
        Hinweis().HinweisMeldung = 0;
        // Needs HinweisMeldung at 0: with 10 the module would refuse and stay loaded into the next
        // test.
        Hinweis().Entladen();
        zuruecksetzen();
    }
    static void zuruecksetzen()
    {
        // The timer belongs to the shared module and outlives the test that started it.
        Hinweis().AutoEnd()->stop();
        Hinweis().HinweisMeldung = 0;
        Hinweis().mAusdruck = 0;
        HinweisZuruecksetzen();
        LinienEinstellungen = {};
        AktScheibe = {};
        AktWettbewerb = {};
        MatchDaten = {};
    }
    // Created with the fixture, so it is already connected when SetUp runs. The first test
    // compares the list without clearing it and so relies on the reset asking nothing of the
    // window.
    std::unique_ptr<FensterAttrappe> fenster = std::make_unique<FensterAttrappe>();
};

// The call returns 0 at once and does not wait for an answer. Picture number 2 reaches the window
// as art 1, and the texts follow only after the window has been shown.
TEST_F(HinweisModulTest, ANoticeAsksTheWindowInTheOrderItWasShown)
{
    // The counter is part of the shared module, so only its increase is checked.
    const uint64_t vorher = Hinweis().HinweisNummer();
    EXPECT_EQ(Hinweis().HinweisFenster(QStringLiteral("Text"), 2, QStringLiteral("Titel"), 1, 1), 0);

    EXPECT_EQ(fenster->schritte, (QStringList{QStringLiteral("laden"), QStringLiteral("bild 1"),
                                              QStringLiteral("knoepfe 111"), QStringLiteral("zeigen 5000 1"),
                                              QStringLiteral("texte Text|Titel")}));
    EXPECT_EQ(Hinweis().HinweisNummer(), vorher + 1);
    EXPECT_EQ(ruxtest::LetzterHinweis().Text, QStringLiteral("Text"));
    EXPECT_EQ(ruxtest::LetzterHinweis().Titel, QStringLiteral("Titel"));
    EXPECT_EQ(ruxtest::LetzterHinweis().Bild, 2);
    EXPECT_EQ(ruxtest::LetzterHinweis().Knopf, 1);
    EXPECT_EQ(ruxtest::LetzterHinweis().Ausdruck, 1);
    EXPECT_EQ(Hinweis().mAusdruck, 1);
    EXPECT_EQ(Hinweis().HinweisMeldung, 0);
    EXPECT_EQ(HinweisOffen, 1);
    EXPECT_TRUE(Hinweis().IsLoaded());
    EXPECT_TRUE(Hinweis().IsVisible());
}

// Number 1 gives art 0 and number 2 gives art 1; the other numbers tried, 0, 3 and -1, fall back
// to art 2.
TEST_F(HinweisModulTest, PictureArtFollowsThePictureNumber)
{
    const std::pair<int, QString> faelle[] = {{1, QStringLiteral("bild 0")}, {2, QStringLiteral("bild 1")},
                                              {0, QStringLiteral("bild 2")}, {3, QStringLiteral("bild 2")},
                                              {-1, QStringLiteral("bild 2")}};
    for (const auto& [bild, erwartet] : faelle) {
        // Three cases expect "bild 2", so an entry left from the case before would hide a missing
        // one.
        fenster->schritte.clear();
        Hinweis().HinweisFenster(QStringLiteral("x"), bild, QStringLiteral("t"), 0, 0);
        EXPECT_TRUE(fenster->schritte.contains(erwartet)) << bild;
    }
    EXPECT_EQ(HinweisModul::BildDatei(0), QStringLiteral("HAchtung.gif"));
    EXPECT_EQ(HinweisModul::BildDatei(1), QStringLiteral("HInfo.gif"));
    EXPECT_EQ(HinweisModul::BildDatei(2), QStringLiteral("HSymgr.gif"));
}

// While HinweisMeldung is 10 the unload is refused, yet HinweisOffen drops to 0 and the target is
// rebuilt. The refused and the successful unload leave the same two steps, so only the return
// value and IsLoaded tell them apart.
TEST_F(HinweisModulTest, AnUnansweredNoticeRefusesToUnloadButRedrawsTheTarget)
{
    Hinweis().HinweisFenster(QStringLiteral("x"), 1, QStringLiteral("t"), 4, 0);
    Hinweis().HinweisMeldung = 10;  // shown and activated
    fenster->schritte.clear();

    EXPECT_FALSE(Hinweis().Unload());
    EXPECT_TRUE(Hinweis().IsLoaded());
    EXPECT_EQ(HinweisOffen, 0);
    EXPECT_EQ(fenster->schritte, (QStringList{QStringLiteral("entladen"), QStringLiteral("scheibe")}));

    // Answered, it goes.
    fenster->schritte.clear();
    // Puts 1 in place of the 10 before unloading, so the refusal no longer applies.
    Hinweis().Bestaetigen_MouseDown();
    EXPECT_EQ(Hinweis().HinweisMeldung, 1);
    EXPECT_FALSE(Hinweis().IsLoaded());
    EXPECT_FALSE(Hinweis().IsVisible());
    EXPECT_EQ(fenster->schritte, (QStringList{QStringLiteral("entladen"), QStringLiteral("scheibe")}));
}

TEST_F(HinweisModulTest, TheTimerEndsTheNoticeWithoutAnAnswer)
{
    Hinweis().HinweisFenster(QStringLiteral("x"), 1, QStringLiteral("t"), 5, 0);
    Hinweis().HinweisMeldung = 10;
    fenster->schritte.clear();

    // Called directly, so the test need not wait for the interval. It sets the 10 back to 0, which
    // lets the unload pass. The target is requested twice, once after the hiding and once after
    // the unload.
    Hinweis().AutoEnd_Timer();
    EXPECT_EQ(Hinweis().HinweisMeldung, 0);
    EXPECT_FALSE(Hinweis().AutoEnd()->isActive());
    EXPECT_FALSE(Hinweis().IsLoaded());
    EXPECT_EQ(HinweisOffen, 0);
    EXPECT_EQ(fenster->schritte, (QStringList{QStringLiteral("verbergen"), QStringLiteral("scheibe"),
                                              QStringLiteral("entladen"), QStringLiteral("scheibe")}));
}

// The printout needs four things at once: a print request of exactly 1, AusdruckNachMatch set,
// Probe at 0 and all 40 shots fired. Each row that expects none breaks just one of them; 39 shots
// are not enough.
TEST_F(HinweisModulTest, AFinishedMatchAsksForItsPrintoutWhenTheNoticeEnds)
{
    struct Fall {
        const char* name;
        int ausdruck;
        uint8_t nachMatch;
        int probe;     // -1 sighting, 0 match
        float anzahl;  // match shots fired of 40
        bool druck;
    };
    const Fall faelle[] = {
        {"finished match", 1, 1, 0, 40, true},    {"notice without print request", 0, 1, 0, 40, false},
        {"print after match off", 1, 0, 0, 40, false}, {"sighting", 1, 1, -1, 40, false},
        {"match not finished", 1, 1, 0, 39, false}, {"print request other than 1", 2, 1, 0, 40, false},
    };
    AktWettbewerb.GesamtSchussZahl = 40;
    for (const Fall& f : faelle) {
        LinienEinstellungen.AusdruckNachMatch = f.nachMatch;
        AktScheibe.Probe = f.probe;
        MatchDaten.Anzahl = f.anzahl;
        // The three ways to end a notice, by confirming, cancelling or timeout, must all lead to
        // the same printout.
        for (int ende = 0; ende < 3; ++ende) {
            // Shown anew each time, because the previous way of ending unloaded it. The list is
            // cleared afterwards, so it holds only the requests of the ending.
            Hinweis().HinweisFenster(QStringLiteral("x"), 2, QStringLiteral("t"), 1, f.ausdruck);
            fenster->schritte.clear();
            if (ende == 0)
                Hinweis().Bestaetigen_MouseDown();
            else if (ende == 1)
                Hinweis().Abrechen_MouseDown();
            else
                Hinweis().AutoEnd_Timer();
            // Counted, not just looked up: the timeout asks for the target twice but may ask for
            // the printout only once.
            EXPECT_EQ(fenster->schritte.count(QStringLiteral("ausdruck")), f.druck ? 1 : 0) << f.name << " " << ende;
            if (f.druck) {
                EXPECT_EQ(fenster->schritte.last(), QStringLiteral("ausdruck")) << "after the unload";
            }
        }
    }
}

// With no receiver nobody answers the load request, so IsLoaded stays false. The number, the kept
// text and the timer do not depend on a window.
TEST_F(HinweisModulTest, WithoutAWindowSideANoticeStillCountsAndEnds)
{
    fenster.reset();
    const uint64_t vorher = Hinweis().HinweisNummer();
    Hinweis().HinweisFenster(QStringLiteral("allein"), 1, QStringLiteral("t"), 1, 0);
    EXPECT_EQ(Hinweis().HinweisNummer(), vorher + 1);
    EXPECT_EQ(ruxtest::LetzterHinweis().Text, QStringLiteral("allein"));
    EXPECT_FALSE(Hinweis().IsLoaded());
    EXPECT_TRUE(Hinweis().AutoEnd()->isActive());
    // With nothing loaded, Unload succeeds. Hide and Show have no expectation of their own; they
    // only have to run without a window.
    EXPECT_TRUE(Hinweis().Unload());
    Hinweis().Hide();
    Hinweis().Show();
    Hinweis().AutoEnd_Timer();
    EXPECT_EQ(Hinweis().HinweisMeldung, 0);
    EXPECT_FALSE(Hinweis().AutoEnd()->isActive());
}

} // namespace
