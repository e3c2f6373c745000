// The manual target-lift window offscreen: the outputs of each output channel in order and
// the end of the pulse, the 700 ms lock against every further command, the hit lock's own
// reason, the two push-button inputs, and the up and down pictures as rendered.
#include "support/DigitalIOFake.h"
#include "support/Geraetefenster.h"
#include "support/Platzhalter.h"
#include "support/ProgrammstarterFake.h"
#include "support/Sprachtexte.h"
#include "support/Zuruecksetzen.h"

#include "config/Einstellungen.h"
#include "devices/fenster/KST.h"
#include "devices/fenster/frmKSController.h"
#include "hitlink/fenster/frmMain.h"
#include "shots/SchussVerarbeiten.h"
#include "target/Farbe.h"

#include <QImage>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <ostream>
#include <string>

using namespace rux;

namespace {

class KSTTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ruxtest::AllesZuruecksetzen();
        // The lane is started: hits count until the target goes down.
        SchussSperre.AllesAufheben();
        LinienEinstellungen.ImpulsLaenge = 8;
        // The controller's port (AusgabeHardware 3) does not open here: its message is kept.
        MsgBoxAntwort = [this](const MsgBoxAufruf& m) {
            meldungen << m.Text;
            return vbOK;
        };
    }
    void TearDown() override { ruxtest::AllesZuruecksetzen(); }

    static KSTFenster& w() { return *KST().Fenster(); }
    template <class W>
    static W* element(const char* name)
    {
        return w().findChild<W*>(QString::fromLatin1(name));
    }
    static QTimer* impuls() { return element<QTimer>("ImpulsZeit"); }

    // Every output so far, in order: programs started, output bits switched ("A2=1"), the
    // falling-target controller's sent list.
    QStringList ausgaben() const
    {
        QStringList a = starter.Namen;
        for (const ruxtest::DigitalRuf& r : board.Rufe)
            if (r.Art == 'A')
                a << QStringLiteral("A%1=%2").arg(r.Bit).arg(r.Wert);
        if (frmKSControllerFenster* k = frmKSController().Fenster()) {
            const auto* liste = k->findChild<QListWidget*>(QStringLiteral("lst_sendData"));
            for (int i = 0; i < liste->count(); ++i)
                a << liste->item(i)->text();
        }
        return a;
    }
    void ausgabenVergessen()
    {
        starter.Namen.clear();
        board.Rufe.clear();
        if (frmKSControllerFenster* k = frmKSController().Fenster())
            k->findChild<QListWidget*>(QStringLiteral("lst_sendData"))->clear();
    }

    // The colour of the rendered window at a point given in twips.
    static QColor punkt(double x, double y) { return w().grab().toImage().pixelColor(Form::Tw(x), Form::Tw(y)); }

    ruxtest::ProgrammstarterFake starter;
    ruxtest::DigitalIOFake board;
    QStringList meldungen;
};

// ---- outputs by channel -----------------------------------------------------------------------

struct KanalFall {
    const char* name;
    uint8_t hardware;
    uint8_t port;
    QStringList hoch, pulsEnde, runter;
};

void PrintTo(const KanalFall& f, std::ostream* os)
{
    *os << f.name;
}

class KSTKanal : public KSTTest, public testing::WithParamInterface<KanalFall> {};

TEST_P(KSTKanal, OutputsInOrderAndOneCommandPerPulse)
{
    const KanalFall& f = GetParam();
    LinienEinstellungen.AusgabeHardware = f.hardware;
    LinienEinstellungen.AusgabePort = f.port;

    // Loading raises the target.
    KST().Load();
    EXPECT_FALSE(w().isVisible()) << "loaded hidden";
    EXPECT_EQ(ausgaben(), f.hoch);
    EXPECT_TRUE(w().Oben());
    EXPECT_FALSE(SchussSperre.Gesperrt());
    ASSERT_TRUE(impuls()->isActive());
    EXPECT_EQ(impuls()->interval(), 700);
    EXPECT_EQ(w().LampenFarbe(), LampenFarben::Rot);

    // Within the pulse every command is refused: no output, no picture, no lock.
    ausgabenVergessen();
    KST().ScheibeRunter();
    QTest::mouseClick(element<QPushButton>("Nieder"), Qt::LeftButton);
    EXPECT_TRUE(ausgaben().isEmpty());
    EXPECT_TRUE(w().Oben());
    EXPECT_FALSE(SchussSperre.Gesperrt());

    // The end of the pulse, 700 ms after the command.
    w().ImpulsZeit_Timer();
    EXPECT_EQ(ausgaben(), f.pulsEnde);
    EXPECT_FALSE(impuls()->isActive());
    EXPECT_EQ(w().LampenFarbe(), LampenFarben::Gruen);

    ausgabenVergessen();
    QTest::mouseClick(element<QPushButton>("Nieder"), Qt::LeftButton);
    EXPECT_EQ(ausgaben(), f.runter);
    EXPECT_FALSE(w().Oben());
    EXPECT_TRUE(SchussSperre.Hat(Sperrgrund::ScheibeUnten));
    EXPECT_TRUE(impuls()->isActive());

    ausgabenVergessen();
    KST().ScheibeHoch();
    EXPECT_TRUE(ausgaben().isEmpty());
    EXPECT_FALSE(w().Oben());
    EXPECT_TRUE(SchussSperre.Hat(Sperrgrund::ScheibeUnten));
    w().ImpulsZeit_Timer();
    EXPECT_EQ(ausgaben(), f.pulsEnde);
}

INSTANTIATE_TEST_SUITE_P(
    Kanaele, KSTKanal,
    testing::Values(
        KanalFall{"programs", 0, 2, {QStringLiteral("portmac4")}, {QStringLiteral("portmac3")}, {QStringLiteral("portmac5")}},
        KanalFall{"board_port0", 1, 0, {QStringLiteral("A0=1")}, {QStringLiteral("A0=0"), QStringLiteral("A1=0")},
                  {QStringLiteral("A1=1")}},
        KanalFall{"board_port3", 1, 3, {QStringLiteral("A6=1")}, {QStringLiteral("A6=0"), QStringLiteral("A7=0")},
                  {QStringLiteral("A7=1")}},
        KanalFall{"none", 2, 0, {}, {}, {}},
        // The telegram carries its own pulse length: the end of the pulse sends nothing.
        KanalFall{"controller_port5",
                  3,
                  4,
                  {QStringLiteral("TP# 5 ==>(KS 4 hochklappen)"), QStringLiteral("C3 02 81 08 C5 \r\n")},
                  {},
                  {QStringLiteral("TP# 5 ==>(KS 4 runterklappen)"), QStringLiteral("C3 02 82 08 28 \r\n")}}),
    [](const testing::TestParamInfo<KanalFall>& i) { return std::string(i.param.name); });

// ---- lock and hit lock ------------------------------------------------------------------------

TEST_F(KSTTest, TargetUpAndDownLockWithoutOutputAndKeepOtherLockReasons)
{
    LinienEinstellungen.AusgabeHardware = 1;
    KST().Load();
    w().ImpulsZeit_Timer();
    ausgabenVergessen();

    // Another device lowered the target: the picture and the lock, no output.
    KST().TargetDown();
    EXPECT_TRUE(ausgaben().isEmpty());
    EXPECT_FALSE(w().Oben());
    EXPECT_TRUE(SchussSperre.Hat(Sperrgrund::ScheibeUnten));
    EXPECT_TRUE(impuls()->isActive());
    QTest::mouseClick(element<QPushButton>("Auf"), Qt::LeftButton);
    EXPECT_TRUE(ausgaben().isEmpty()) << "the button is refused by the pulse";
    EXPECT_FALSE(w().Oben());

    // The 150-shot limit holds while the target goes up again.
    SchussSperre.Setzen(Sperrgrund::MaxSchuss);
    w().ImpulsZeit_Timer();
    ausgabenVergessen();
    KST().TargetUp();
    EXPECT_TRUE(w().Oben());
    EXPECT_FALSE(SchussSperre.Hat(Sperrgrund::ScheibeUnten));
    EXPECT_TRUE(SchussSperre.Hat(Sperrgrund::MaxSchuss));
    w().ImpulsZeit_Timer();
    KST().ScheibeRunter();
    w().ImpulsZeit_Timer();
    KST().ScheibeHoch();
    EXPECT_EQ(SchussSperre.Gruende(), static_cast<uint8_t>(Sperrgrund::MaxSchuss));
}

TEST_F(KSTTest, ALoweringWhileTheWindowIsNotLoadedIsRefusedByTheRaiseOfItsLoad)
{
    LinienEinstellungen.AusgabeHardware = 0;
    KST().ScheibeRunter();
    ASSERT_TRUE(KST().IsLoaded());
    EXPECT_EQ(starter.Namen, QStringList{QStringLiteral("portmac4")});
    EXPECT_TRUE(w().Oben());
    EXPECT_FALSE(SchussSperre.Gesperrt());
}

// ---- the two inputs ---------------------------------------------------------------------------

TEST_F(KSTTest, PushButtonsRepeatAfterEachPulseAndRaiseWinsOverLower)
{
    LinienEinstellungen.AusgabeHardware = 1;
    LinienEinstellungen.AusgabePort = 1;  // outputs 2 and 3, inputs 4 and 5
    KST().Load();
    EXPECT_TRUE(element<QTimer>("tmrStartStop")->isActive());
    EXPECT_EQ(element<QTimer>("tmrStartStop")->interval(), 75);
    w().ImpulsZeit_Timer();
    ausgabenVergessen();

    board.Eingaenge = {{4, 0}, {5, 1}};
    w().tmrStartStop_Timer();
    EXPECT_EQ(ausgaben(), QStringList{QStringLiteral("A3=1")});
    EXPECT_FALSE(w().Oben());
    // Held: nothing while the pulse runs, the same command again after it.
    w().tmrStartStop_Timer();
    EXPECT_EQ(ausgaben(), QStringList{QStringLiteral("A3=1")});
    w().ImpulsZeit_Timer();
    ausgabenVergessen();
    w().tmrStartStop_Timer();
    EXPECT_EQ(ausgaben(), QStringList{QStringLiteral("A3=1")});

    // Both held: the raise comes first and the lower is refused by its pulse.
    w().ImpulsZeit_Timer();
    ausgabenVergessen();
    board.Eingaenge = {{4, 1}, {5, 1}};
    w().tmrStartStop_Timer();
    EXPECT_EQ(ausgaben(), QStringList{QStringLiteral("A2=1")});
    EXPECT_TRUE(w().Oben());
}

TEST_F(KSTTest, InputsActOnlyWithTheBoardAndOnlyForPortsWithInputs)
{
    struct Fall {
        uint8_t hardware, port;
    };
    for (const Fall f : {Fall{0, 0}, Fall{3, 0}, Fall{1, 4}, Fall{1, 7}}) {
        SCOPED_TRACE(testing::Message() << int(f.hardware) << "/" << int(f.port));
        ruxtest::LiftFensterEntladen();
        LinienEinstellungen.AusgabeHardware = f.hardware;
        LinienEinstellungen.AusgabePort = f.port;
        KST().Load();
        w().ImpulsZeit_Timer();
        ausgabenVergessen();
        for (int16_t bit = -8; bit < 8; ++bit)
            board.Eingaenge[bit] = 1;
        w().tmrStartStop_Timer();
        EXPECT_TRUE(ausgaben().isEmpty());
        EXPECT_FALSE(impuls()->isActive());
    }
}

// ---- the window -------------------------------------------------------------------------------

TEST_F(KSTTest, RenderedUpAndDownPictures)
{
    LinienEinstellungen.AusgabeHardware = 2;
    ruxtest::DeutscheSprache deutsch;
    KST().Show();
    // The load puts the language texts on it: "Schliessen", not the design's "Schließen".
    EXPECT_EQ(w().windowTitle(), QStringLiteral("KST-Handsteuerung"));
    EXPECT_EQ(element<QPushButton>("Schliessen")->text(), QStringLiteral("Schliessen"));
    const QColor gelb = FarbeAusNummer(0xC0FFFFu);
    const QColor hintergrund = punkt(1560, 2000);

    // Up: the face stands full height with the black mark; the lamp is red during the pulse.
    EXPECT_EQ(punkt(840, 600), gelb);
    EXPECT_EQ(punkt(847, 1147), QColor(Qt::black));
    EXPECT_EQ(punkt(840, 1900), gelb);
    EXPECT_EQ(punkt(2287, 1087), QColor(Qt::red));
    w().ImpulsZeit_Timer();
    EXPECT_EQ(punkt(2287, 1087), QColor(0, 255, 0));
    ruxtest::BildAblegen(w(), QStringLiteral("KST_oben"));

    // Down: only a flat strip at the foot (its thick outline all there is of it), no mark.
    QTest::mouseClick(element<QPushButton>("Nieder"), Qt::LeftButton);
    EXPECT_EQ(punkt(840, 600), hintergrund);
    EXPECT_EQ(punkt(847, 1147), hintergrund);
    EXPECT_EQ(punkt(840, 1900), hintergrund);
    EXPECT_EQ(punkt(840, 2780), QColor(Qt::black));
    EXPECT_EQ(punkt(2287, 1087), QColor(Qt::red));
    ruxtest::BildAblegen(w(), QStringLiteral("KST_unten"));
}

TEST_F(KSTTest, CloseHidesAndTheHiddenCornerShowsTheController)
{
    KST().Show();
    QTest::mouseClick(element<QPushButton>("Schliessen"), Qt::LeftButton);
    EXPECT_TRUE(KST().IsLoaded());
    EXPECT_FALSE(KST().IsVisible());

    KST().Show();
    QTest::mouseClick(element<QLabel>("lblOsterei"), Qt::LeftButton);
    EXPECT_TRUE(frmKSController().IsVisible());
    // Unloading the lift window unloads the controller window.
    KST().Unload();
    EXPECT_FALSE(frmKSController().IsLoaded());
}

} // namespace
