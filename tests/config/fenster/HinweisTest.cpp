// Notice window: button sets, pictures, answers by mouse, timer and keys, the wait for
// the answer, the superseded caller, the refused unload and the printout at the end of a
// match.
#include "support/Ausdrucke.h"
#include "support/Platzhalter.h"
#include "config/Definitionen.h"
#include "support/Neuzeichnungen.h"
#include "config/Einstellungen.h"
#include "config/fenster/Fenster.h"
#include "config/Hinweis.h"
#include "lang/Sprache.h"
#include "panel/Bedienfeld.h"
#include "platform/Paths.h"
#include "print/fenster/Ausdruck.h"
#include "shots/MeldungZeigen.h"
#include "shots/Menu.h"
#include "shots/fenster/MenuFenster.h"
#include "config/SchussDaten.h"
#include "support/TempFolder.h"
#include "target/Scheibe.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>

#include "support/BedienfeldFake.h"

using namespace rux;

namespace {

// A 1 x 1 GIF of one colour.
QByteArray gif(QRgb farbe)
{
    // The length is passed explicitly because the data contains zero bytes, at which a plain C
    // string would end. The colour follows as one byte each for red, green and blue.
    QByteArray b("GIF89a\x01\x00\x01\x00\x80\x00\x00", 13);
    b += char(qRed(farbe));
    b += char(qGreen(farbe));
    b += char(qBlue(farbe));
    b += QByteArray("\x00\x00\x00\x2C\x00\x00\x00\x00\x01\x00\x01\x00\x00\x02\x02\x44\x01\x00\x3B", 22);
    return b;
}

// Presses at the middle of w and releases there. sendEvent delivers synchronously, so the handlers
// have run when this returns. w is used again for the release, so it must outlive the press even
// when that press unloads the notice. Despite the name, knopf can select another mouse button.
void linksDruecken(QWidget* w, Qt::MouseButton knopf = Qt::LeftButton)
{
    const QPointF p(w->width() / 2.0, w->height() / 2.0);
    QMouseEvent druck(QEvent::MouseButtonPress, p, w->mapToGlobal(p), knopf, knopf, Qt::NoModifier);
    QApplication::sendEvent(w, &druck);
    // A release names the button that went up but no longer lists it among those held, hence
    // NoButton here where the press has knopf twice.
    QMouseEvent los(QEvent::MouseButtonRelease, p, w->mapToGlobal(p), knopf, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(w, &los);
}

// The key goes straight to w, whether or not it has the focus, so a test can choose which window
// receives it.
void taste(QWidget* w, int key)
{
    QKeyEvent druck(QEvent::KeyPress, key, Qt::NoModifier);
    QApplication::sendEvent(w, &druck);
    QKeyEvent los(QEvent::KeyRelease, key, Qt::NoModifier);
    QApplication::sendEvent(w, &los);
}

// Runs f from the event loop of whoever waits next.
void spaeter(std::function<void()> f)
{
    // Nothing runs until an event loop turns, so a test queues its answer first and then enters
    // the wait. Whatever f captures by reference must live until that wait is over. A call queued
    // from inside f runs after f has returned.
    QTimer::singleShot(0, qApp, std::move(f));
}

// The notice, its answer and the settings are globals shared by all tests, so the fixture resets
// them both before and after each one and lends every test a program folder of its own.
class HinweisTest : public ::testing::Test {
protected:
    // The panel's ZOOM, DRUCK and Match actions, counted.
    ruxtest::BedienfeldFake knoepfe_;
    void SetUp() override
    {
        // Remembered before the switch to the temporary folder, since TearDown has to put it back.
        vorher_ = platform::ProgramFolder();
        platform::SetProgramFolder(tmp.path());
        aufraeumen();
        LinienEinstellungen = {};
        AktScheibe = {};
        AktWettbewerb = {};
        MatchDaten = {};
        ruxtest::NeuzeichnungenZuruecksetzen();
        ruxtest::Platzhalter().FensterVergessen("Bedienfeld");
        // Whatever goes wrong, no wait of these tests hangs: a late cancel ends it.
        wachhund_ = new QTimer(qApp);
        wachhund_->setSingleShot(true);
        // The answer is cleared before the unload because a notice whose value is 10 refuses to
        // go. With the window gone, a MeldungZeigen still waiting returns 0. This can fire only
        // while an event loop runs, so it guards waits, not endless loops.
        QObject::connect(wachhund_, &QTimer::timeout, [] {
            ADD_FAILURE() << "watchdog";
            Hinweis().HinweisMeldung = 0;
            Hinweis().Unload();
        });
        wachhund_->start(10000);
    }
    void TearDown() override
    {
        // Deleted first, so that it cannot fire and report a failure during the cleanup.
        delete wachhund_;
        aufraeumen();
        LinienEinstellungen = {};
        AktScheibe = {};
        AktWettbewerb = {};
        MatchDaten = {};
        // Restored here because tmp is a member and is destroyed only after TearDown, so the
        // program folder no longer points into it by then.
        platform::SetProgramFolder(vorher_);
    }
    // Brings the notice to a known state: no answer, no window, HinweisOffen at 0. It runs before
    // and after each test, so it has to work whether or not a notice is loaded.
    static void aufraeumen()
    {
        // Must come before Unload: a value of 10 left by an activated notice would make it refuse.
        Hinweis().HinweisMeldung = 0;
        Hinweis().Unload();
        if (Fenster::IsLoaded(QStringLiteral("Menu")))
            Menu().hide();
        // Deferred deletions normally wait for an event loop. Asking for them by type carries them
        // out now, so that no old window is left to be found by name in the next test.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        Hinweis().HinweisMeldung = 0;
        HinweisOffen = 0;
    }
    // Looked up by name on every call, since a notice may have been unloaded and built again in
    // between. The button and label helpers below dereference the result and so need a loaded
    // notice.
    static QWidget* fenster() { return Fenster::Suchen(QStringLiteral("Hinweis")); }
    static QPushButton* ok() { return fenster()->findChild<QPushButton*>(QStringLiteral("Bestaetigen")); }
    // findChild gives null for a name that does not match, so the spelling here has to be the one
    // the window gives its button.
    static QPushButton* abbruch() { return fenster()->findChild<QPushButton*>(QStringLiteral("Abrechen")); }
    static QTimer* autoEnd() { return Hinweis().AutoEnd(); }
    static QLabel* bild() { return fenster()->findChild<QLabel*>(QStringLiteral("Bild_Hinweis")); }
    static QLabel* text() { return fenster()->findChild<QLabel*>(QStringLiteral("HinweisText")); }

    // A question as the callers ask it: show, set 9, wait.
    static int fragen(int knopf = 2)
    {
        Hinweis().HinweisFenster(QStringLiteral("Frage?"), 1, QStringLiteral("Titel"), knopf, 0);
        // Has to follow HinweisFenster, which leaves the value at 0. With 0, MeldungZeigen returns
        // at once; 9 makes it wait for an answer.
        Hinweis().HinweisMeldung = 9;
        return MeldungZeigen();
    }

    ruxtest::TempFolder tmp;

private:
    QString vorher_;
    QTimer* wachhund_ = nullptr;
};

// Runs through the button sets by number. Set 3 enables neither button yet keeps cancel as
// default, set 4 has an interval but no running timer, and 0, 6, 7 and 255 all behave alike: OK
// only, 5 s.
TEST_F(HinweisTest, ButtonSetsDefaultsAndSelfClosingTimes)
{
    struct Fall {
        int knopf;
        bool ok;
        bool abbruch;
        bool abbruchVorgabe;
        int intervall;
        bool laeuft;
    };
    const Fall faelle[] = {
        {1, true, true, true, 5000, true},     {2, true, true, true, 5000, true},
        {3, false, false, true, 60000, true},  {4, true, true, true, 10000, false},
        {5, true, false, false, 10000, true},  {0, true, false, false, 5000, true},
        {6, true, false, false, 5000, true},   {7, true, false, false, 5000, true},
        {255, true, false, false, 5000, true},
    };
    for (const Fall& f : faelle) {
        // The notice is not unloaded between rounds, so each call also has to replace title, text,
        // buttons and timer of the one before. It returns 0 without waiting for an answer.
        EXPECT_EQ(Hinweis().HinweisFenster(QStringLiteral("Text %1").arg(f.knopf), 2,
                                           QStringLiteral("Titel %1").arg(f.knopf), f.knopf, 0),
                  0);
        EXPECT_EQ(Hinweis().HinweisMeldung, 0) << f.knopf;
        EXPECT_EQ(HinweisOffen, 1) << f.knopf;
        ASSERT_NE(fenster(), nullptr);
        EXPECT_TRUE(fenster()->isVisible()) << f.knopf;
        EXPECT_EQ(fenster()->windowTitle(), QStringLiteral("Titel %1").arg(f.knopf));
        EXPECT_EQ(text()->text(), QStringLiteral("Text %1").arg(f.knopf));
        EXPECT_EQ(ok()->isEnabled(), f.ok) << f.knopf;
        EXPECT_EQ(abbruch()->isEnabled(), f.abbruch) << f.knopf;
        EXPECT_EQ(abbruch()->isDefault(), f.abbruchVorgabe) << f.knopf;
        EXPECT_EQ(ok()->isDefault(), !f.abbruchVorgabe) << f.knopf;
        EXPECT_EQ(autoEnd()->interval(), f.intervall) << f.knopf;
        EXPECT_EQ(autoEnd()->isActive(), f.laeuft) << f.knopf;
    }
    // One window serves every notice.
    int hinweisFenster = 0;
    // After the nine calls above, exactly one loaded form may bear the name.
    for (Form* f : Fenster::Geladen())
        hinweisFenster += f->Name() == QStringLiteral("Hinweis");
    EXPECT_EQ(hinweisFenster, 1);
}

TEST_F(HinweisTest, TimerEndsTheNoticeWithAnswerZero)
{
    // Set 4 is left out, as its timer does not run.
    for (int knopf : {0, 1, 2, 3, 5, 6}) {
        Hinweis().HinweisFenster(QStringLiteral("x"), 0, QStringLiteral("t"), knopf, 0);
        Hinweis().HinweisMeldung = 9;
        // Taken after the notice is up, so that only redraws caused by its ending count.
        const int aufbau = ruxtest::Neuzeichnungen();
        Hinweis().AutoEnd_Timer();
        EXPECT_EQ(Hinweis().HinweisMeldung, 0) << knopf;
        EXPECT_FALSE(Hinweis().IsLoaded()) << knopf;
        EXPECT_EQ(HinweisOffen, 0) << knopf;
        EXPECT_GT(ruxtest::Neuzeichnungen(), aufbau) << "the target view is redrawn";
        // The timer left 0, so this returns immediately instead of waiting.
        EXPECT_EQ(MeldungZeigen(), 0);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

TEST_F(HinweisTest, WaitingCallerGetsZeroWhenTheRealTimerEndsTheQuestion)
{
    Hinweis().HinweisFenster(QStringLiteral("Abschalten?"), 1, QStringLiteral("t"), 2, 0);
    // No event loop runs between here and MeldungZeigen, so even 20 ms cannot elapse unnoticed:
    // the timer fires only inside the wait, after the 9 is set.
    autoEnd()->setInterval(20);  // the 5 s of the question, shortened
    autoEnd()->start();
    Hinweis().HinweisMeldung = 9;
    EXPECT_EQ(MeldungZeigen(), 0);
    EXPECT_EQ(Hinweis().HinweisMeldung, 0);
    EXPECT_FALSE(Hinweis().IsLoaded());
}

TEST_F(HinweisTest, LeftPressOnABButtonAnswersNothingElseDoes)
{
    spaeter([] { linksDruecken(ok()); });
    // The answer is handed over once: fragen returns 1, and the shared value is back at 0 for the
    // next question.
    EXPECT_EQ(fragen(), 1);
    EXPECT_EQ(Hinweis().HinweisMeldung, 0) << "the waiting routine took the answer";
    EXPECT_FALSE(Hinweis().IsLoaded());
    EXPECT_EQ(HinweisOffen, 0);

    spaeter([] {
        // Space, Enter and the right button on OK do not answer; the press on cancel does.
        taste(ok(), Qt::Key_Space);
        taste(ok(), Qt::Key_Return);
        linksDruecken(ok(), Qt::RightButton);
        // Queued for a later turn, so the three inputs above have been handled by then. Had one of
        // them answered through OK, fragen would return 1 instead of the 2 from cancel.
        spaeter([] { linksDruecken(abbruch()); });
    });
    EXPECT_EQ(fragen(), 2);

    // A disabled button does not answer (set 3: only its timer or F6/F8 end it).
    spaeter([] {
        linksDruecken(ok());
        linksDruecken(abbruch());
        spaeter([] { Hinweis().AutoEnd_Timer(); });
    });
    // A press that got through would give 1 or 2; the 0 can come only from the timer handler
    // called last.
    EXPECT_EQ(fragen(3), 0);
}

TEST_F(HinweisTest, F6AndF8AnswerTheShownNoticeFromAnyLaneWindow)
{
    LinienEinstellungen.TastaturModulTyp = 1;
    Menu();  // another lane window the key may come from

    spaeter([] { taste(fenster(), Qt::Key_F6); });
    // Set 4 has no running timer, so only the key can end this wait: F6 stands for OK and gives 1,
    // F8 for cancel and gives 2.
    EXPECT_EQ(fragen(4), 1);
    spaeter([] { taste(&MenuAnsicht(), Qt::Key_F8); });
    EXPECT_EQ(fragen(4), 2);
    EXPECT_EQ(ruxtest::Platzhalter().Anzahl("Bedienfeld.ZoomKnopfdruecken"), 0) << "F6 answered instead of zooming";
    EXPECT_EQ(ruxtest::Platzhalter().Anzahl("Bedienfeld.MatchKnopfDruecken"), 0) << "F8 answered instead of switching";
    EXPECT_EQ(HinweisOffen, 0);

    // Without a keyboard module the keys do nothing.
    LinienEinstellungen.TastaturModulTyp = 0;
    spaeter([] {
        // F6 goes first: if it answered, the result would be 1 and not the 2 of the cancel press
        // that follows.
        taste(fenster(), Qt::Key_F6);
        taste(fenster(), Qt::Key_F8);
        spaeter([] { linksDruecken(abbruch()); });
    });
    EXPECT_EQ(fragen(4), 2);

    // With no notice shown, F6 and F8 work the control panel again.
    LinienEinstellungen.TastaturModulTyp = 1;
    taste(&MenuAnsicht(), Qt::Key_F6);
    taste(&MenuAnsicht(), Qt::Key_F8);
    // The counts have been running since the start of the test, so 1 also shows that none of the
    // earlier presses reached the panel.
    EXPECT_EQ(ruxtest::Platzhalter().Anzahl("Bedienfeld.ZoomKnopfdruecken"), 1);
    EXPECT_EQ(ruxtest::Platzhalter().Anzahl("Bedienfeld.MatchKnopfDruecken"), 1);
}

TEST_F(HinweisTest, CallerOfAReplacedNoticeGetsNoAnswer)
{
    // "Power off?" is waiting when a print notice replaces it; the OK given to the print
    // notice must not answer the question.
    int druckAntwort = -1;
    // This runs inside the wait of the outer question, so two waits are nested. The inner one
    // takes the OK and returns 1; the outer one finds its notice replaced and returns 0.
    spaeter([&] {
        Hinweis().HinweisFenster(QStringLiteral("Ausdruck"), 2, QStringLiteral("Druck"), 2, 0);
        Hinweis().HinweisMeldung = 9;
        spaeter([] { linksDruecken(ok()); });
        druckAntwort = MeldungZeigen();
    });
    EXPECT_EQ(fragen(), 0);
    EXPECT_EQ(druckAntwort, 1);

    // The same with an informing notice: the waiting caller is released with 0 and the
    // later notice stays open with its own state.
    spaeter([] { Hinweis().HinweisFenster(QStringLiteral("Info"), 2, QStringLiteral("i"), 1, 0); });
    EXPECT_EQ(fragen(), 0);
    ASSERT_TRUE(Hinweis().IsLoaded());
    EXPECT_EQ(text()->text(), QStringLiteral("Info"));
    // Nobody is waiting now, so the press stores 1 and it stays there. Only a call of
    // MeldungZeigen would take it and reset it.
    linksDruecken(ok());
    EXPECT_EQ(Hinweis().HinweisMeldung, 1) << "the answer stays for the later notice";
}

TEST_F(HinweisTest, AlreadyAnsweredValueIsReturnedAtOnce)
{
    // No window is needed: a value that is already an answer is returned and cleared, so the
    // second call below gets 0.
    Hinweis().HinweisMeldung = 2;
    EXPECT_EQ(MeldungZeigen(), 2);
    EXPECT_EQ(Hinweis().HinweisMeldung, 0);
    EXPECT_EQ(MeldungZeigen(), 0);
}

TEST_F(HinweisTest, WaitEndsWhenTheWindowGoesAwayUnanswered)
{
    // The value is 9 at this point, not 10, so the unload is not refused. Set 4 is used because
    // its timer cannot be the source of the 0.
    spaeter([] { Fenster::Unload(QStringLiteral("Hinweis")); });
    EXPECT_EQ(fragen(4), 0);
    EXPECT_EQ(Hinweis().HinweisMeldung, 0);
}

TEST_F(HinweisTest, HiddenNoticeIsShownAgainByTheWait)
{
    bool wiederSichtbar = false;
    Hinweis().HinweisFenster(QStringLiteral("x"), 0, QStringLiteral("t"), 2, 0);
    Hinweis().HinweisMeldung = 9;
    Hinweis().Hide();
    EXPECT_FALSE(fenster()->isVisible());
    spaeter([&] {
        // Recorded before the press, because the answer unloads the notice. As this runs inside
        // the wait, it sees the window after MeldungZeigen has shown it again.
        wiederSichtbar = fenster()->isVisible();
        linksDruecken(ok());
    });
    EXPECT_EQ(MeldungZeigen(), 1);
    EXPECT_TRUE(wiederSichtbar);
}

TEST_F(HinweisTest, UnansweredActiveNoticeRefusesToUnloadButReleasesTheKeys)
{
    LinienEinstellungen.TastaturModulTyp = 1;
    Hinweis().HinweisFenster(QStringLiteral("x"), 0, QStringLiteral("t"), 4, 0);
    // 10 is the value that activating the window sets; here it is set by hand. Unload then returns
    // false and keeps the window, but still clears HinweisOffen and redraws the target view once.
    Hinweis().HinweisMeldung = 10;
    const int aufbau = ruxtest::Neuzeichnungen();
    EXPECT_FALSE(Hinweis().Unload());
    EXPECT_TRUE(Hinweis().IsLoaded());
    EXPECT_TRUE(fenster()->isVisible());
    EXPECT_EQ(HinweisOffen, 0);
    EXPECT_EQ(ruxtest::Neuzeichnungen(), aufbau + 1);
    // The close box is an unload request too.
    EXPECT_FALSE(fenster()->close());
    EXPECT_TRUE(Hinweis().IsLoaded());

    // F6 now works the control panel; the notice stays until it is answered.
    taste(&MenuAnsicht(), Qt::Key_F6);
    // With HinweisOffen at 0 the key is no longer taken as an answer, although the notice is still
    // on screen.
    EXPECT_EQ(ruxtest::Platzhalter().Anzahl("Bedienfeld.ZoomKnopfdruecken"), 1);
    EXPECT_TRUE(Hinweis().IsLoaded());
    // The press replaces the 10 by 1, and with that the unload goes through.
    linksDruecken(ok());
    EXPECT_FALSE(Hinweis().IsLoaded());
    EXPECT_EQ(Hinweis().HinweisMeldung, 1);
}

TEST_F(HinweisTest, ActivationMarksTheNoticeHidesTheMenuAndAppliesTheTexts)
{
    // The fixture does not reset the language texts, so the test keeps a copy and puts it back
    // itself.
    const SprachAbschnitte texte = Sprache;
    Sprache.Hinweis.Bestaetigen = QStringLiteral("Ja");
    Sprache.Hinweis.Abbrechen = QStringLiteral("Nein");
    Menu().show();
    Hinweis().HinweisFenster(QStringLiteral("x"), 0, QStringLiteral("t"), 2, 0);
    EXPECT_EQ(ok()->text(), QStringLiteral("Ja")) << "texts applied when the window loads";
    // Changed while the window is already loaded, so that only a second application of the texts,
    // on activation, can bring it to the button. Clearing HinweisOffen likewise shows that
    // activation sets it again.
    Sprache.Hinweis.Bestaetigen = QStringLiteral("Gut");
    HinweisOffen = 0;

    // Sent directly, so the test does not depend on the platform really activating the window.
    QEvent aktiv(QEvent::WindowActivate);
    QApplication::sendEvent(fenster(), &aktiv);
    EXPECT_EQ(Hinweis().HinweisMeldung, 10);
    EXPECT_EQ(HinweisOffen, 1);
    EXPECT_FALSE(Menu().isVisible());
    EXPECT_TRUE(Fenster::IsLoaded(QStringLiteral("Menu"))) << "the menu only hides itself";
    EXPECT_EQ(ok()->text(), QStringLiteral("Gut"));
    EXPECT_EQ(abbruch()->text(), QStringLiteral("Nein"));
    Sprache = texte;

    linksDruecken(abbruch());
    EXPECT_EQ(Hinweis().HinweisMeldung, 2);
}

TEST_F(HinweisTest, PictureByNumberFromTheProgramFolder)
{
    tmp.write(QStringLiteral("HAchtung.gif"), gif(qRgb(255, 0, 0)));
    tmp.write(QStringLiteral("hinfo.GIF"), gif(qRgb(0, 255, 0)));  // found whatever its case
    tmp.write(QStringLiteral("HSymgr.gif"), gif(qRgb(0, 0, 255)));
    struct Fall {
        int bild;
        QRgb farbe;
    };
    // 1 picks HAchtung and 2 picks HInfo; every other number tried here, 0, 3 and 255, falls back
    // to HSymgr.
    const Fall faelle[] = {{1, qRgb(255, 0, 0)}, {2, qRgb(0, 255, 0)}, {0, qRgb(0, 0, 255)},
                           {3, qRgb(0, 0, 255)}, {255, qRgb(0, 0, 255)}};
    for (const Fall& f : faelle) {
        Hinweis().HinweisFenster(QStringLiteral("Bild"), f.bild, QStringLiteral("t"), 1, 0);
        const QImage gerendert = fenster()->grab().toImage();
        const QPoint ecke = bild()->geometry().topLeft();
        // The mask drops the alpha byte, leaving red, green and blue to compare.
        EXPECT_EQ(gerendert.pixel(ecke) & 0xFFFFFF, f.farbe & 0xFFFFFF) << f.bild;
    }

    // A missing picture shows the platform's own symbol instead of nothing.
    ruxtest::TempFolder ohneBilder;
    platform::SetProgramFolder(ohneBilder.path());
    Hinweis().HinweisFenster(QStringLiteral("Bild"), 0, QStringLiteral("t"), 1, 0);
    EXPECT_FALSE(bild()->pixmap().isNull());
}

TEST_F(HinweisTest, PicturesAreReadOncePerProgramFolder)
{
    // Reads the colour at the picture's top left corner from a fresh rendering, so it tells which
    // file's contents are really shown.
    const auto farbe = [] {
        const QImage gerendert = fenster()->grab().toImage();
        return gerendert.pixel(bild()->geometry().topLeft()) & 0xFFFFFF;
    };
    tmp.write(QStringLiteral("HInfo.gif"), gif(qRgb(255, 0, 0)));
    Hinweis().HinweisFenster(QStringLiteral("Bild"), 2, QStringLiteral("t"), 1, 0);
    EXPECT_EQ(farbe(), 0xFF0000u);

    // Read once: the file replaced meanwhile is not read for the next notice.
    tmp.write(QStringLiteral("HInfo.gif"), gif(qRgb(0, 255, 0)));
    Hinweis().HinweisFenster(QStringLiteral("Bild"), 2, QStringLiteral("t"), 1, 0);
    EXPECT_EQ(farbe(), 0xFF0000u);

    // Another program folder has pictures of its own.
    ruxtest::TempFolder anderer;
    anderer.write(QStringLiteral("HInfo.gif"), gif(qRgb(0, 0, 255)));
    platform::SetProgramFolder(anderer.path());
    Hinweis().HinweisFenster(QStringLiteral("Bild"), 2, QStringLiteral("t"), 1, 0);
    EXPECT_EQ(farbe(), 0x0000FFu);

    // Back in the first folder, and after the pictures were dropped, read anew.
    platform::SetProgramFolder(tmp.path());
    // Green was written to this folder while red was still remembered. Seeing it now shows that
    // the visit to the other folder dropped the remembered pictures; a cache kept for each folder
    // would still give red.
    Hinweis().HinweisFenster(QStringLiteral("Bild"), 2, QStringLiteral("t"), 1, 0);
    EXPECT_EQ(farbe(), 0x00FF00u);
    tmp.write(QStringLiteral("HInfo.gif"), gif(qRgb(255, 255, 0)));
    // The folder stays the same here, so without this call the green picture would be shown again
    // instead of the yellow one just written.
    Hinweis().BilderVergessen();
    Hinweis().HinweisFenster(QStringLiteral("Bild"), 2, QStringLiteral("t"), 1, 0);
    EXPECT_EQ(farbe(), 0xFFFF00u);
}

TEST_F(HinweisTest, MessageTextIsDrawnInTheWindow)
{
    Hinweis().HinweisFenster(QString(), 0, QStringLiteral("t"), 1, 0);
    // An empty notice serves as the reference. Both pictures are cut to the label, so differing
    // pixels come from the text and not from the title or buttons.
    const QImage leer = fenster()->grab(text()->geometry()).toImage();
    Hinweis().HinweisFenster(QStringLiteral("Das war der letzte Probeschuss!"), 0, QStringLiteral("t"), 1, 0);
    const QImage voll = fenster()->grab(text()->geometry()).toImage();
    int anders = 0;
    for (int y = 0; y < voll.height(); ++y)
        for (int x = 0; x < voll.width(); ++x)
            anders += voll.pixel(x, y) != leer.pixel(x, y);
    // Compares no exact rendering, which depends on the fonts at hand, but asks for clearly more
    // than a few stray pixels.
    EXPECT_GT(anders, 100);
    EXPECT_TRUE(text()->wordWrap());
    EXPECT_TRUE(text()->font().bold());
}

TEST_F(HinweisTest, PrintoutStartsOnlyAfterTheLastMatchShotOfAPrintNotice)
{
    // One combination of print request, setting and match state. Only the first row prints; each
    // of the others changes a single value of it, so each condition is shown to be needed: 39 of
    // 40 shots, for example, is not enough.
    struct Fall {
        int ausdruck;
        uint8_t nachMatch;
        int probe;      // -1 sighting, 0 match
        float anzahl;   // match shots fired of 40
        bool druck;
    };
    const Fall faelle[] = {
        {1, 1, 0, 40, true},  {0, 1, 0, 40, false}, {1, 0, 0, 40, false},
        {1, 1, -1, 40, false}, {1, 1, 0, 39, false}, {2, 1, 0, 40, false},
    };
    AktWettbewerb.GesamtSchussZahl = 40;
    // Each row is ended in all three ways, by OK, cancel and timer, and the outcome must not
    // depend on which.
    const std::function<void()> enden[] = {
        [] { linksDruecken(ok()); },
        [] { linksDruecken(abbruch()); },
        [] { Hinweis().AutoEnd_Timer(); },
    };
    // A print kind that prints nothing: the action shows its closing notice alone.
    LinienEinstellungen.DruckArt = 255;
    for (const Fall& f : faelle) {
        LinienEinstellungen.AusdruckNachMatch = f.nachMatch;
        AktScheibe.Probe = f.probe;
        MatchDaten.Anzahl = f.anzahl;
        for (const auto& ende : enden) {
            // Created anew for every ending, so that its count starts from 0 each time.
            ruxtest::Ausdrucke ausdrucke;
            Hinweis().HinweisFenster(QStringLiteral("Dies war Ihr LETZTER Schuss!"), 2, QStringLiteral("Hinweis"), 1,
                                     f.ausdruck);
            ende();
            EXPECT_EQ(ausdrucke.Anzahl, f.druck ? 1 : 0) << f.ausdruck << f.nachMatch << f.probe << f.anzahl;
        }
    }

    // Answered by F6 or F8 the notice does not check for the printout.
    LinienEinstellungen = {};
    LinienEinstellungen.TastaturModulTyp = 1;
    LinienEinstellungen.AusdruckNachMatch = 1;
    AktScheibe.Probe = 0;
    MatchDaten.Anzahl = 40;
    LinienEinstellungen.DruckArt = 255;
    ruxtest::Ausdrucke ausdrucke;
    for (int key : {Qt::Key_F6, Qt::Key_F8}) {
        Hinweis().HinweisFenster(QStringLiteral("x"), 2, QStringLiteral("t"), 1, 1);
        taste(fenster(), key);
        EXPECT_FALSE(Hinweis().IsLoaded());
    }
    // Counts over both keys, as the counter was created before the loop.
    EXPECT_EQ(ausdrucke.Anzahl, 0);
}

} // namespace
