// The title bar: layout and colours per display mode after the lane layout, the caption of
// the lane, the serial-link lamp following the link (repainted only on a change), mouse
// presses on every control and the hidden click area.
#include "shots/TabellenTestHilfe.h"

#include "hitlink/fenster/frmMain.h"
#include "lang/fenster/TexteSetzen.h"
#include "network/NetzwerkAbfrage.h"
#include "panel/Titelleiste.h"
#include "target/Farbe.h"
#include "config/Layout.h"
#include "shots/NeueScheibe.h"
#include "support/BedienfeldFake.h"
#include "support/NeueScheibeFrage.h"
#include "panel/fenster/TitelleisteFenster.h"

#include <QLabel>
#include <QTest>

using namespace rux;

namespace {

// Each test starts from a work area of 1024 by 768 pixels and lane number 5. SetUp() lays nothing
// out, so a test that needs a finished bar calls anlegen() with its display mode first.
class TitelleisteTest : public ruxtest::LaneTest {
protected:
    void SetUp() override
    {
        LaneTest::SetUp();
        Bildschirm b;
        b.BreitePixel = 1024;
        b.HoehePixel = 768;
        ArbeitsbereichSetzen(b);
        LinienEinstellungen.LinienNummer = 5;
    }
    void TearDown() override
    {
        // The bar's window outlives a single test and one test shows it, so it is hidden before
        // the base class cleans up. Otherwise a visible bar would carry over into the next test.
        TitelleisteFensterLaden().hide();
        LaneTest::TearDown();
    }
    // The search goes by object name and yields null when no QLabel carries it, which is why some
    // tests assert the pointer before they press on it.
    static QLabel* label(const char* name) { return TitelleisteFensterLaden().findChild<QLabel*>(QString::fromLatin1(name)); }
    static QWidget* lampe() { return TitelleisteFensterLaden().findChild<QWidget*>(QStringLiteral("shpComDisplay")); }
    // The mode has to be stored before LayoutBerechnen(), and LayoutAnwenden() then brings the
    // computed values to the bar. Applying also empties the clock and the countdown and turns the
    // lamp red, so captions meant to be visible are set after this call.
    static void anlegen(int modus)
    {
        LinienEinstellungen.Modus = static_cast<uint8_t>(modus);
        LayoutBerechnen();
        LayoutAnwenden();
    }
};

TEST_F(TitelleisteTest, LaidOutFromTheLaneLayoutInTwips)
{
    anlegen(0);
    const TitelleistenLayout& t = Titelleiste().Anordnung();
    // The expected values come from the same calculation, fed with the lane's global layouts. The
    // comparison therefore checks that the right sizes reach it and that the widgets take over its
    // result.
    const TitelleistenLayout soll =
        TLBerechnen(0, TitelleisteLayout.Hoehe, TitelleisteLayout.Breite, ScheibeLayout.Breite, AnzeigeLayout.Breite);
    EXPECT_EQ(TitelleisteLayout.Hoehe, 460);
    EXPECT_EQ(t.Schriftgroesse, soll.Schriftgroesse);
    // A fixed number beside the computed one: the comparison above would still pass if calculation
    // and bar changed together.
    EXPECT_EQ(t.Schriftgroesse, 17);
    // geometry() is in pixels while the layout is in twips, so the expected rectangle goes through
    // Form::TwRect.
    EXPECT_EQ(label("Uhr")->geometry(), Form::TwRect(soll.Uhr.Links, soll.Uhr.Oben, soll.Uhr.Breite, soll.Uhr.Hoehe));
    EXPECT_EQ(label("Schuetze")->geometry(),
              Form::TwRect(soll.Schuetze.Links, soll.Schuetze.Oben, soll.Schuetze.Breite, soll.Schuetze.Hoehe));
    EXPECT_EQ(lampe()->geometry(), Form::TwRect(soll.shpComDisplay.Links, soll.shpComDisplay.Oben,
                                                 soll.shpComDisplay.Breite, soll.shpComDisplay.Hoehe));
    EXPECT_EQ(label("Linie")->font().pointSize(), 17);
    // The click area is a fixed square of 375 twips in the top left corner and takes nothing from
    // the computed layout.
    EXPECT_EQ(label("lblLogon")->geometry(), Form::TwRect(0, 0, 375, 375));
}

TEST_F(TitelleisteTest, LayoutEmptiesClockAndCountdownAndTurnsTheLampRed)
{
    // Three captions and the lamp get values that differ from the state after a layout, so the
    // checks show what the layout resets and that the Schuetze caption survives it.
    Titelleiste().Uhr.Caption = QStringLiteral("12:00:00");
    Titelleiste().CountDown.Caption = QStringLiteral("0:10:00");
    Titelleiste().Schuetze.Caption = QStringLiteral("Meier");
    Titelleiste().ComLampeZeigen(Lampe::Gruen);
    anlegen(0);
    EXPECT_TRUE(Titelleiste().Uhr.Caption.isEmpty());
    EXPECT_TRUE(Titelleiste().CountDown.Caption.isEmpty());
    EXPECT_EQ(Titelleiste().Schuetze.Caption, QStringLiteral("Meier"));
    EXPECT_EQ(Titelleiste().ComLampe(), Lampe::Rot);
}

TEST_F(TitelleisteTest, ColoursPerModeOnTheRenderedBar)
{
    struct Fall {
        int modus;
        QColor hintergrund, text;
    };
    // Modes 0, 3 and 4 share the system's title colour with white text; mode 1 is cyan and mode 2
    // yellow, both with black text.
    const Fall faelle[] = {
        {0, FarbeAusNummer(SystemFarbeAktiverTitel), Qt::white},    {1, QColor(0, 255, 255), Qt::black},
        {2, QColor(255, 255, 0), Qt::black},  {3, FarbeAusNummer(SystemFarbeAktiverTitel), Qt::white},
        {4, FarbeAusNummer(SystemFarbeAktiverTitel), Qt::white},
    };
    for (const Fall& f : faelle) {
        anlegen(f.modus);
        Titelleiste().Linie.Caption = QStringLiteral("Linie 5");
        Titelleiste().Abgleichen();
        // grab() renders the widget without it being shown, so no window has to appear for the
        // colours to be read.
        const QImage bild = TitelleisteFensterLaden().grab().toImage();
        // The empty countdown shows the bar's background.
        const QPoint leer = label("CountDown")->geometry().center();
        EXPECT_EQ(bild.pixelColor(leer), f.hintergrund) << f.modus;
        // The lane caption in the text colour on its own (opaque) background.
        int text = 0, anderes = 0;
        // Smoothed glyph edges are blends of both colours, so only pixels of exactly the text
        // colour count as text. A lower bound instead of an exact number keeps the check
        // independent of the font's shapes.
        const QRect r = label("Linie")->geometry();
        for (int y = r.top(); y <= r.bottom(); ++y)
            for (int x = r.left(); x <= r.right(); ++x) {
                const QColor c = bild.pixelColor(x, y);
                if (c == f.text)
                    ++text;
                else if (c != f.hintergrund)
                    ++anderes;
            }
        EXPECT_GT(text, 30) << f.modus;
        // The lamp is red after the layout.
        const QColor l = bild.pixelColor(lampe()->geometry().center());
        EXPECT_EQ(l, QColor(255, 0, 0)) << f.modus;
    }
}

TEST_F(TitelleisteTest, LaneCaptionAtLoad)
{
    // The module lives for the run; a window loaded anew shows its caption, and the
    // language texts give the lane its own.
    Fenster::Unload(QStringLiteral("Titelleiste"));
    // Deferred deletes normally wait for the event loop. Sending them here makes sure the old
    // window is gone before label() loads the next one.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    LinienEinstellungen.LinienNummer = 12;
    // The caption is assigned with lane number 12 already set, so "Linie 1" on the new window
    // proves that loading shows the stored caption and does not build one from the number.
    Titelleiste().Linie.Caption = QStringLiteral("Linie 1");
    EXPECT_EQ(label("Linie")->text(), QStringLiteral("Linie 1"));
    Texte_Setzen_Anzeige();
    EXPECT_EQ(Titelleiste().Linie.Caption, Sprache.Titelleiste.Linie + QStringLiteral(" 12"));
    EXPECT_EQ(label("Linie")->text(), Titelleiste().Linie.Caption);
}

TEST_F(TitelleisteTest, LampFollowsTheLinkAndRepaintsOnlyOnAChange)
{
    // Only the bar counts here: a link window left open would repaint on every change.
    frmMain().Unload();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    anlegen(0);
    // Only a visible window gets paint events on its own, so counting makes sense only once the
    // bar is exposed.
    TitelleisteFensterLaden().show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&TitelleisteFensterLaden()));
    struct Zaehler : QObject {
        int malen = 0;
        bool eventFilter(QObject*, QEvent* e) override
        {
            if (e->type() == QEvent::Paint)
                ++malen;
            // Returning false passes the event on, so the lamp still paints itself while being
            // counted.
            return false;
        }
    } zaehler;
    lampe()->installEventFilter(&zaehler);
    // Paints still pending from showing the window are delivered first, then the count starts at
    // zero.
    QCoreApplication::processEvents();
    zaehler.malen = 0;

    // The layout has already left the lamp red, so this signal brings no new colour.
    frmMain().shpComDisplay = Lampe::Rot;
    emit frmMain().AnzeigeGeaendert();
    QCoreApplication::processEvents();
    EXPECT_EQ(zaehler.malen, 0) << "unchanged";

    frmMain().shpComDisplay = Lampe::Gruen;
    emit frmMain().AnzeigeGeaendert();
    QCoreApplication::processEvents();
    EXPECT_EQ(zaehler.malen, 1);
    EXPECT_EQ(TitelleisteFensterLaden().grab().toImage().pixelColor(lampe()->geometry().center()), QColor(0, 255, 0));
    // grab() makes the lamp paint as well, so the count is read before it and reset after it.
    zaehler.malen = 0;
    emit frmMain().AnzeigeGeaendert();
    QCoreApplication::processEvents();
    EXPECT_EQ(zaehler.malen, 0);
    // The form's state outlasts this test; green must not carry over.
    frmMain().shpComDisplay = Lampe::Schwarz;
}

TEST_F(TitelleisteTest, MouseConventionOnEveryControl)
{
    anlegen(0);
    ruxtest::BedienfeldFake knoepfe;
    for (const char* name : {"Titelleiste", "Uhr", "Linie", "CountDown", "Schuetze"}) {
        // The first name means the window itself, which is not among its own child labels.
        QWidget* w = QString::fromLatin1(name) == QStringLiteral("Titelleiste") ? static_cast<QWidget*>(&TitelleisteFensterLaden())
                                                                               : label(name);
        ASSERT_TRUE(w) << name;
        const QPoint p = w == &TitelleisteFensterLaden() ? QPoint(w->width() - 2, w->height() - 1) : w->rect().center();
        knoepfe.MatchAufrufe = 0;
        // Created anew for each control, so its count of one belongs to this control alone.
        const ruxtest::NeueScheibeFrage neueScheibe;
        QTest::mousePress(w, Qt::RightButton, {}, p);
        QTest::mousePress(w, Qt::LeftButton, {}, p);
        // Right and left press together count once: the right press is the Match press, the left
        // one adds nothing.
        EXPECT_EQ(knoepfe.MatchAufrufe, 1) << name;
        QTest::mousePress(w, Qt::MiddleButton, {}, p);
        EXPECT_EQ(neueScheibe.Anzahl(), 1) << name;
        // The count goes from 1 to 2, so press and double click in quick succession do not add
        // two.
        ruxtest::DoppelKlick(w, Qt::RightButton, p);
        EXPECT_EQ(knoepfe.MatchAufrufe, 2) << name << ": the double click is the second press";
    }
}

TEST_F(TitelleisteTest, HiddenClickAreaResetsTheNetworkFolder)
{
    anlegen(0);
    ruxtest::BedienfeldFake knoepfe;
    // The two folders differ at the start, so the click's effect is visible.
    LinienEinstellungen.NetzwerkPfad = QStringLiteral("/srv/erg");
    LinienEinstellungen.NetzwerkPfad_Aktiv = QStringLiteral("/srv/ausweich");
    QLabel* logon = label("lblLogon");
    ASSERT_TRUE(logon);
    QTest::mouseClick(logon, Qt::LeftButton);
    EXPECT_EQ(LinienEinstellungen.NetzwerkPfad_Aktiv, QStringLiteral("/srv/erg")) << "back to the configured folder";
    // On top of the lamp and the clock: a right press there is no Match press.
    QTest::mousePress(logon, Qt::RightButton);
    EXPECT_EQ(knoepfe.MatchAufrufe, 0);
    // childAt() returns the topmost child at a point, which proves the stacking order and not just
    // the position.
    EXPECT_EQ(TitelleisteFensterLaden().childAt(logon->geometry().center()), logon);
}

} // namespace
