// The serial-link window, offscreen, against the measuring-unit simulator on a real
// pseudo-terminal: loading brings the link up, the controls edit and save the link
// settings, hits are entered by hand, the close question, the service gesture, the
// diagnosis field, activation and the windows loaded with the link.
#include "support/Geraetefenster.h"
#include "support/Platzhalter.h"
#include "support/Hinweise.h"
#include "hitlink/frmMainTestHilfe.h"
#include "hitlink/LinkFensterHalten.h"
#include "support/Neuzeichnungen.h"

#include "config/fenster/DiagnoseProtokollFenster.h"
#include "devices/fenster/frmBarcodeScanner.h"
#include "devices/fenster/frmKSController.h"
#include "devices/fenster/frmSerialIn.h"
#include "extras/fenster/frmCamera.h"
#include "programme/fenster/frmGeheimesMenu.h"
#include "target/Scheibe.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QScrollBar>
#include <QSerialPort>
#include <QWindow>

namespace {

using ruxtest::FensterFixture;
using rux::frmMain;

// The tests drive the widgets by object name and then compare what the window shows with
// LinienEinstellungen, the stored value and the state of frmMain(). Telegrams and window
// activation arrive through the event loop, so they are waited for with bis(). Where a test wants
// a further telegram it takes the count first and waits for more, so that older traffic cannot
// satisfy the wait.
class frmMainFensterTest : public FensterFixture {
protected:
    // The window's three messages, which read their texts when shown: an address refused,
    // a hit refused, the close box answered No.
    void meldungenAusloesen()
    {
        // The order of the three steps matters: the callers read the messages as boxen[0]
        // (address), boxen[1] (hit) and boxen[2] (close question).
        element<QLineEdit>("txtAddress")->setText(QStringLiteral("99"));
        element<QPushButton>("cmdAddrOK")->click();
        // 800 lies outside the permitted -750 to +750, so the hit is refused whatever the Y box
        // holds.
        element<QLineEdit>("txtHitX")->setText(QStringLiteral("800"));
        element<QPushButton>("cmdHitSim")->click();
        // Loading leaves the window hidden, so it is shown before its close box is used.
        frmMain().Show();
        // With No as the answer the window is only hidden and the link stays loaded, so the helper
        // does not end the link for its caller.
        antwort = rux::vbNo;
        schliessfeld(fenster());
    }
};

TEST_F(frmMainFensterTest, LadenZeigtDieEinstellungenUndBringtDenLinkHoch)
{
    // The settings have to be in place before Load(), because the window fills its controls from
    // them while loading. The delay of 3 and the interval of 120 differ from each other and from
    // the port 1, so a value that ends up in the wrong control is noticed.
    auto& E = rux::LinienEinstellungen;
    E.RS485 = 1;
    E.VerzoegSer = 1;
    E.Funk = 0;
    E.VerzoegUSB = 3;
    E.ComAbfrage = 120;
    simStarten(sim);
    frmMain().Load();
    rux::frmMainFenster* f = fenster();
    ASSERT_NE(f, nullptr);

    EXPECT_TRUE(rux::Fenster::IsLoaded(QStringLiteral("frmMain")));
    EXPECT_FALSE(f->isVisible());  // loaded hidden
    EXPECT_EQ(f->windowTitle(), QStringLiteral("RUX-Communicator"));
    EXPECT_EQ(element<QLabel>("Schild_ComNr")->text(), QStringLiteral("1"));
    EXPECT_EQ(element<QLineEdit>("Eingabe_ComNr")->text(), QStringLiteral("1"));
    EXPECT_TRUE(element<QCheckBox>("Check_RS485")->isChecked());
    EXPECT_TRUE(element<QCheckBox>("chkVerzoegerung")->isChecked());
    EXPECT_FALSE(element<QCheckBox>("chkFunk")->isChecked());
    EXPECT_EQ(element<QScrollBar>("hsbComAbfrage")->value(), 120);
    EXPECT_EQ(element<QLineEdit>("tbxComAbfrage")->text(), QStringLiteral("120"));
    EXPECT_EQ(element<QLabel>("Schild_ComAbfrage")->text(), QStringLiteral("120"));
    EXPECT_EQ(element<QLineEdit>("txtDelay")->text(), QStringLiteral("3"));
    // The stored poll interval takes effect only when applied.
    EXPECT_EQ(frmMain().tmrCom.interval(), 50);
    EXPECT_TRUE(frmMain().tmrCom.isActive());
    EXPECT_TRUE(frmMain().Geladen());
    EXPECT_TRUE(frmMain().comSerial().PortOpen());
    // The address box and label show the unit address of the configuration.
    EXPECT_EQ(element<QLineEdit>("txtAddress")->text(), QStringLiteral("5"));
    EXPECT_EQ(element<QLabel>("lblVAddress")->text(), QStringLiteral("5"));
    EXPECT_TRUE(boxen.isEmpty());

    // The link runs its start sequence against the unit and reaches the poll; the window
    // shows the telegram monitor.
    schnell();
    // A second poll is asked for because one alone would not show that the cycle repeats after the
    // start sequence.
    ASSERT_TRUE(bis([&] { return sim.receivedCount(QStringLiteral("NOP-Telegram")) >= 2; }));
    // The simulator counts a telegram at another moment than the window updates its lamp, so the
    // lamp gets a wait of its own. Only after it are the reply labels read directly.
    ASSERT_TRUE(bis([&] { return element<rux::LampenFeld>("shpComOk")->Farbe() == rux::Lampe::Gruen; }));
    EXPECT_EQ(element<rux::LampenFeld>("shpComNo")->Farbe(), rux::Lampe::Grau);
    EXPECT_FALSE(element<QLabel>("lblActReply")->text().isEmpty());
    // The text depends on which telegram came last, so the label is compared with the link's own
    // field and not with a fixed string.
    EXPECT_EQ(element<QLabel>("lblActReply2")->text(), frmMain().lblActReply2);
    EXPECT_FALSE(element<QLabel>("lblVGain")->text().isEmpty());

    // Showing it (the main menu's button) makes it visible.
    frmMain().Show();
    EXPECT_TRUE(f->isVisible());
}

// An unusable stored port is replaced in the setting itself and not just in the display. The poll
// interval behaves differently: there only the display is limited and the stored value stays.
TEST_F(frmMainFensterTest, EinUngueltigerPortWirdBeimLadenZuEins)
{
    simStarten(sim);
    // 0 lies below the lowest port and 70 above 64, the highest one the steppers reach. Both must
    // end at port 1, where the simulator is waiting.
    for (int port : {0, 70}) {
        rux::LinienEinstellungen.ComPort = static_cast<uint8_t>(port);
        laden();
        EXPECT_EQ(rux::LinienEinstellungen.ComPort, 1) << port;
        EXPECT_EQ(element<QLabel>("Schild_ComNr")->text(), QStringLiteral("1")) << port;
        EXPECT_EQ(element<QLineEdit>("Eingabe_ComNr")->text(), QStringLiteral("1")) << port;
        // The window reads the settings while loading, so it has to be unloaded before the next
        // round can show another stored value.
        frmMain().Unload();
    }
}

TEST_F(frmMainFensterTest, EinGespeichertesAbfrageIntervallAusserhalbWirdBegrenztGezeigt)
{
    simStarten(sim);
    // 0 and 20 lie below the lower limit and are shown as 50, 900 lies above the upper limit and
    // is shown as 500, and 495 is within the range and is shown unchanged.
    const struct {
        int16_t gespeichert;
        const char* gezeigt;
    } faelle[] = {{0, "50"}, {20, "50"}, {900, "500"}, {495, "495"}};
    for (const auto& fall : faelle) {
        rux::LinienEinstellungen.ComAbfrage = fall.gespeichert;
        laden();
        EXPECT_EQ(element<QLineEdit>("tbxComAbfrage")->text(), QString::fromLatin1(fall.gezeigt)) << fall.gespeichert;
        EXPECT_EQ(element<QLabel>("Schild_ComAbfrage")->text(), QString::fromLatin1(fall.gezeigt)) << fall.gespeichert;
        // The scroll bar is checked as well as the box and the label, since the three are separate
        // controls that must agree after loading.
        EXPECT_EQ(element<QScrollBar>("hsbComAbfrage")->value(), QString::fromLatin1(fall.gezeigt).toInt()) << fall.gespeichert;
        EXPECT_EQ(rux::LinienEinstellungen.ComAbfrage, fall.gespeichert);  // not changed until applied
        frmMain().Unload();
    }
}

TEST_F(frmMainFensterTest, OhnePortZeigtSichDasFensterBisEinPortUebernommenIst)
{
    // No unit on COM1 yet: the port cannot be opened.
    const int hinweise = ruxtest::GezeigteHinweise();
    frmMain().Load();
    ASSERT_NE(fenster(), nullptr);
    EXPECT_FALSE(frmMain().comSerial().PortOpen());
    // The notice counter is compared with its value before the load, so notices from earlier steps
    // do not disturb the check.
    EXPECT_EQ(ruxtest::GezeigteHinweise(), hinweise + 1);
    EXPECT_FALSE(frmMain().tmrCom.isActive());
    // While no port is open the poll timer stands still and tmrZeigen runs in its place. Applying
    // a working port reverses this, as the checks after the click show.
    EXPECT_TRUE(frmMain().tmrZeigen.isActive());
    // The test calls the tick handler itself further down, so it does not have to wait out these 3
    // s.
    EXPECT_EQ(frmMain().tmrZeigen.interval(), 3000);
    EXPECT_FALSE(fenster()->isVisible());
    // Its tick shows the window, so that the operator can choose a port.
    frmMain().tmrZeigen_Timer();
    EXPECT_TRUE(fenster()->isVisible());

    // The unit appears on port 3 while the setting still points to port 1, so the link can only
    // come up through the operator's entry.
    simStarten(sim, 3);
    element<QLineEdit>("Eingabe_ComNr")->setText(QStringLiteral("3"));
    element<QPushButton>("Com_Uebernehmen")->click();
    EXPECT_TRUE(frmMain().comSerial().PortOpen());
    EXPECT_FALSE(frmMain().tmrZeigen.isActive());
    EXPECT_TRUE(frmMain().tmrCom.isActive());
    EXPECT_EQ(rux::LinienEinstellungen.ComPort, 3);
    schnell();
    ASSERT_TRUE(bis([&] { return sim.receivedCount(QStringLiteral("NOP-Telegram")) >= 1; }));
}

// A message with nothing but an OK button must not hold up its caller. If it ran an event loop of
// its own, click() would not return until somebody closed the box, and this test would hang.
TEST_F(frmMainFensterTest, EineMeldungMitOkWartetNicht)
{
    simStarten(sim);
    laden();
    // Without an answer hook the box is shown and the caller goes on at once.
    rux::MsgBoxAntwort = {};
    element<QLineEdit>("txtHitX")->setText(QStringLiteral("800"));
    element<QLineEdit>("txtHitY")->setText(QStringLiteral("0"));
    element<QPushButton>("cmdHitSim")->click();
    QMessageBox* box = nullptr;
    // With the answer hook removed the fixture's list of boxes is of no use here, so the real box
    // is looked up among the application's top-level widgets. The visibility check leaves out
    // boxes that are closed but not yet deleted.
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* b = qobject_cast<QMessageBox*>(w); b && b->isVisible())
            box = b;
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->text(), QStringLiteral("Eingabe der Y-Koordinate ist ungueltig (zulaessige Werte von -750 bis +750)"));
    EXPECT_EQ(box->windowTitle(), QStringLiteral("Eingabefehler"));
    EXPECT_EQ(box->icon(), QMessageBox::Warning);
    // The entry is already cleared while the box is still open, which shows that the code after
    // the message has run.
    EXPECT_TRUE(element<QLineEdit>("txtHitX")->text().isEmpty());
    // The link polls on behind it.
    const int n = sim.receivedCount(QStringLiteral("NOP-Telegram"));
    ASSERT_TRUE(bis([&] { return sim.receivedCount(QStringLiteral("NOP-Telegram")) > n; }));
    box->close();
    // A deferred deletion is normally carried out once control is back in the event loop.
    // Delivering it here removes the box before the fixture is torn down.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

TEST_F(frmMainFensterTest, PortTastenZaehlenUndSpringenUm)
{
    simStarten(sim);
    laden();
    // Each case gives the text in the box, the index of the button (0 counts up, 1 counts down)
    // and the text afterwards. The directions are not symmetrical: up goes from 15 to 16 and then
    // back to 1, so 40 also becomes 1, while down goes from 1 to 64 and from 64 to 63. Text
    // without a number and values outside the range end at 1 going up and at 64 going down.
    schrittePruefen(element<QLineEdit>("Eingabe_ComNr"), tasten("ComPortTaste"),
                    {
                        {"1", 1, "64"}, {"16", 0, "1"}, {"40", 0, "1"}, {"5", 0, "6"}, {"5", 1, "4"}, {"64", 1, "63"},
                        {"15", 0, "16"}, {"", 0, "1"}, {"", 1, "64"}, {"abc", 0, "1"}, {"100", 1, "64"}, {"-5", 0, "1"},
                    },
                    {Qt::LeftButton, Qt::RightButton});
    // The steppers only change the box.
    EXPECT_EQ(rux::LinienEinstellungen.ComPort, 1);
    EXPECT_EQ(element<QLabel>("Schild_ComNr")->text(), QStringLiteral("1"));
    // The open port is checked too: a stepper that switched the link at every click would pass
    // through ports that may not exist.
    EXPECT_EQ(frmMain().comSerial().CommPort(), 1);
}

TEST_F(frmMainFensterTest, PortUebernehmenWechseltDenLink)
{
    simStarten(sim);
    // The second unit has to be there before its port is applied, because applying opens the port
    // at once and a port that cannot be opened leads back to the old one.
    simStarten(sim2, 2);
    laden();
    // Waiting for a poll makes sure that the change meets a link that is already running, not one
    // still in its start sequence.
    ASSERT_TRUE(bis([&] { return sim.receivedCount(QStringLiteral("NOP-Telegram")) >= 1; }));
    const int hinweise = ruxtest::GezeigteHinweise();

    element<QLineEdit>("Eingabe_ComNr")->setText(QStringLiteral("2"));
    element<QPushButton>("Com_Uebernehmen")->click();
    EXPECT_EQ(rux::LinienEinstellungen.ComPort, 2);
    EXPECT_EQ(gespeichert(QStringLiteral("ComPort")), QStringLiteral("2"));
    EXPECT_EQ(element<QLabel>("Schild_ComNr")->text(), QStringLiteral("2"));
    EXPECT_EQ(frmMain().comSerial().CommPort(), 2);
    EXPECT_TRUE(frmMain().comSerial().PortOpen());
    EXPECT_TRUE(frmMain().tmrCom.isActive());
    // A successful change must raise no notice; the counter therefore still has the value taken
    // before the click.
    EXPECT_EQ(ruxtest::GezeigteHinweise(), hinweise);
    // The unit on the new port is polled.
    ASSERT_TRUE(bis([&] { return sim2.receivedCount(QStringLiteral("NOP-Telegram")) >= 1; }));
}

// The line goes away: the window shows the red lamp state; the operator applies another
// port, and the link starts over on it as after its start, without its own retries.
TEST_F(frmMainFensterTest, NachEinemVerlorenenPortStartetEinUebernommenerPortDenLinkNeu)
{
    simStarten(sim);
    simStarten(sim2, 2);
    laden();
    // The lamp has to be green first, so that the red state below is a reaction to the loss and
    // not left over from the start.
    ASSERT_TRUE(bis([&] { return element<rux::LampenFeld>("shpComOk")->Farbe() == rux::Lampe::Gruen; }));

    // Stopping the simulator takes its end of the pseudo-terminal away, which the link sees as a
    // lost port.
    sim.stop();
    ASSERT_TRUE(bis([&] { return element<rux::LampenFeld>("shpComNo")->Farbe() == rux::Lampe::Rot; }));
    // The three lamps exclude one another here: with shpComNo red, both the good lamp and the
    // error lamp must be grey.
    EXPECT_EQ(element<rux::LampenFeld>("shpComOk")->Farbe(), rux::Lampe::Grau);
    EXPECT_EQ(element<rux::LampenFeld>("shpComErr")->Farbe(), rux::Lampe::Grau);
    EXPECT_FALSE(frmMain().comSerial().PortOpen());
    // After a loss the link tries to reopen its port by this timer. Applying another port must
    // stop it, or it would go on working on a link that is already up; this is checked after the
    // restart.
    EXPECT_TRUE(frmMain().tmrWiederOeffnen.isActive());

    // The log is emptied just before the change, so that anlauf[0] really is the first telegram of
    // the new start.
    sim2.clearLog();
    element<QLineEdit>("Eingabe_ComNr")->setText(QStringLiteral("2"));
    element<QPushButton>("Com_Uebernehmen")->click();
    EXPECT_TRUE(frmMain().comSerial().PortOpen());
    ASSERT_TRUE(bis([&] { return sim2.receivedCount(QStringLiteral("NOP-Telegram")) >= 1; }));
    const QStringList anlauf = empfangen(sim2);
    ASSERT_GE(anlauf.size(), 3);
    // The start sequence has a fixed order: the synchronise telegram with 0, then the
    // configuration and the upload request with 5, the unit address of the configuration. Only the
    // beginnings are compared, so the rest of each entry is left open.
    EXPECT_TRUE(anlauf[0].startsWith(QStringLiteral("Synchronise-Telegram@0")));
    EXPECT_TRUE(anlauf[1].startsWith(QStringLiteral("Configuration-Telegram@5")));
    EXPECT_TRUE(anlauf[2].startsWith(QStringLiteral("Upload-Request-Telegram@5")));
    EXPECT_FALSE(frmMain().tmrWiederOeffnen.isActive());
    ASSERT_TRUE(bis([&] { return element<rux::LampenFeld>("shpComOk")->Farbe() == rux::Lampe::Gruen; }));
    // The loss is logged exactly once; neither the waiting time nor the change of port may add
    // another line.
    EXPECT_EQ(logZeilen(QStringLiteral("verloren")), 1);
}

TEST_F(frmMainFensterTest, EinBelegterPortMeldetUndBleibtBeimAlten)
{
    simStarten(sim);
    simStarten(sim2, 2);
    laden();
    // Another program holds COM2.
    QSerialPort belegt(sim2.slavePath());
    // QSerialPort opens a device for exclusive use, so the window's own attempt on the same path
    // fails for as long as this object lives.
    ASSERT_TRUE(belegt.open(QIODevice::ReadWrite));

    const QString erwartet = QStringLiteral(
        "Achtung! Com-Port-%1 belegt oder nicht vorhanden!\rBitte anderen Com-Port auswaehlen!");
    // Three different reasons lead to the same result: port 2 exists but is held, "abc" is not a
    // number, and 65 lies just above the highest port 64.
    for (const char* eingabe : {"2", "abc", "65"}) {
        const int vorher = ruxtest::GezeigteHinweise();
        element<QLineEdit>("Eingabe_ComNr")->setText(QString::fromLatin1(eingabe));
        element<QPushButton>("Com_Uebernehmen")->click();
        EXPECT_EQ(ruxtest::GezeigteHinweise(), vorher + 1) << eingabe;
        // The notice quotes the entry as it was typed, so "abc" appears in the text where a port
        // number would stand.
        EXPECT_EQ(ruxtest::LetzterHinweis().Text, erwartet.arg(QString::fromLatin1(eingabe)));
        EXPECT_EQ(ruxtest::LetzterHinweis().Titel, QStringLiteral("Achtung!"));
        EXPECT_EQ(ruxtest::LetzterHinweis().Bild, 1);
        EXPECT_EQ(ruxtest::LetzterHinweis().Knopf, 1);
        // The link stays on the previous port, stored again.
        EXPECT_EQ(rux::LinienEinstellungen.ComPort, 1) << eingabe;
        EXPECT_EQ(gespeichert(QStringLiteral("ComPort")), QStringLiteral("1")) << eingabe;
        EXPECT_EQ(element<QLabel>("Schild_ComNr")->text(), QStringLiteral("1")) << eingabe;
        EXPECT_EQ(frmMain().comSerial().CommPort(), 1) << eingabe;
        // The old port must be open again after each failed attempt, otherwise the next round
        // would start from a dead link.
        EXPECT_TRUE(frmMain().comSerial().PortOpen()) << eingabe;
    }
    // ... and keeps polling it.
    const int n = sim.receivedCount(QStringLiteral("NOP-Telegram"));
    ASSERT_TRUE(bis([&] { return sim.receivedCount(QStringLiteral("NOP-Telegram")) > n; }));
}

TEST_F(frmMainFensterTest, KontrollkaestchenSpeichernIhreEinstellung)
{
    simStarten(sim);
    laden();
    // The pointer to member lets one loop check that each box writes its own field and its own
    // key. A box wired to a neighbour's setting would fail in its row.
    const struct {
        const char* box;
        uint8_t rux::LinienEinstellungenTyp::*feld;
        const char* key;
    } faelle[] = {
        {"Check_RS485", &rux::LinienEinstellungenTyp::RS485, "RS485"},
        {"chkVerzoegerung", &rux::LinienEinstellungenTyp::VerzoegSer, "VerzoegSer"},
        {"chkFunk", &rux::LinienEinstellungenTyp::Funk, "Funk"},
    };
    for (const auto& fall : faelle) {
        QCheckBox* box = element<QCheckBox>(fall.box);
        // The first click must lead to 1, so the boxes have to start unchecked; this relies on the
        // fixture beginning with these settings at 0.
        box->click();
        EXPECT_EQ(rux::LinienEinstellungen.*fall.feld, 1) << fall.key;
        EXPECT_EQ(gespeichert(QString::fromLatin1(fall.key)), QStringLiteral("1")) << fall.key;
        box->click();
        EXPECT_EQ(rux::LinienEinstellungen.*fall.feld, 0) << fall.key;
        EXPECT_EQ(gespeichert(QString::fromLatin1(fall.key)), QStringLiteral("0")) << fall.key;
    }
    // With the settings switched the link still talks to the unit (the padding bytes of
    // the delay are skipped by the unit).
    element<QCheckBox>("chkVerzoegerung")->click();
    const int n = sim.receivedCount(QStringLiteral("NOP-Telegram"));
    // Two further polls are required, because the first one may already have been on its way when
    // the delay was switched on.
    ASSERT_TRUE(bis([&] { return sim.receivedCount(QStringLiteral("NOP-Telegram")) > n + 1; }));
}

TEST_F(frmMainFensterTest, SendeVerzoegerungNimmtDenZahlenwert)
{
    simStarten(sim);
    laden();
    // The number at the start of the text counts: " 7 ms" gives 7 and "2.5" gives 2, while text
    // without a number gives 0. 99999 does not fit into the 16-bit setting and becomes its maximum
    // 32767 instead of wrapping round.
    const struct {
        const char* eingabe;
        int16_t wert;
    } faelle[] = {{"12", 12}, {"abc", 0}, {"", 0}, {" 7 ms", 7}, {"2.5", 2}, {"99999", 32767}};
    for (const auto& fall : faelle) {
        element<QLineEdit>("txtDelay")->setText(QString::fromLatin1(fall.eingabe));
        element<QPushButton>("cmdVerzDelay")->click();
        EXPECT_EQ(rux::LinienEinstellungen.VerzoegUSB, fall.wert) << fall.eingabe;
        // The box is rewritten with the value that was taken over, so "abc" turns into "0" and the
        // operator sees what is in force.
        EXPECT_EQ(element<QLineEdit>("txtDelay")->text(), QString::number(fall.wert)) << fall.eingabe;
        EXPECT_EQ(gespeichert(QStringLiteral("VerzoegUSB")), QString::number(fall.wert)) << fall.eingabe;
    }
}

TEST_F(frmMainFensterTest, AbfrageIntervallWirdBegrenztUndAngewendet)
{
    simStarten(sim);
    laden();
    // Text without a number counts as too small and becomes 50, as do 20 and -3. The limits 50 and
    // 500 are themselves permitted, and 125 passes unchanged.
    const struct {
        const char* eingabe;
        int wert;
    } faelle[] = {{"20", 50}, {"900", 500}, {"abc", 50}, {"", 50}, {"125", 125}, {"50", 50}, {"500", 500}, {"-3", 50}};
    // None of the cases below results in 200, so a scroll bar that followed the applied value
    // would be noticed. Moving the bar also writes into the box, which is why it is set before the
    // entries are typed.
    element<QScrollBar>("hsbComAbfrage")->setValue(200);
    for (const auto& fall : faelle) {
        element<QLineEdit>("tbxComAbfrage")->setText(QString::fromLatin1(fall.eingabe));
        element<QPushButton>("cmdComAbfrage")->click();
        EXPECT_EQ(element<QLabel>("Schild_ComAbfrage")->text(), QString::number(fall.wert)) << fall.eingabe;
        EXPECT_EQ(element<QLineEdit>("tbxComAbfrage")->text(), QString::number(fall.wert)) << fall.eingabe;
        EXPECT_EQ(rux::LinienEinstellungen.ComAbfrage, fall.wert) << fall.eingabe;
        // The new interval reaches the running timer at once. This is the difference from loading,
        // where the stored value is shown but the timer stays at 50.
        EXPECT_EQ(frmMain().tmrCom.interval(), fall.wert) << fall.eingabe;
        EXPECT_TRUE(frmMain().tmrCom.isActive());
        EXPECT_EQ(gespeichert(QStringLiteral("ComAbfrage")), QString::number(fall.wert)) << fall.eingabe;
        // The scroll bar is not moved.
        EXPECT_EQ(element<QScrollBar>("hsbComAbfrage")->value(), 200);
    }
    // Moving the scroll bar writes its value into the box, nothing else.
    element<QScrollBar>("hsbComAbfrage")->setValue(305);
    EXPECT_EQ(element<QLineEdit>("tbxComAbfrage")->text(), QStringLiteral("305"));
    // The last case above was "-3", which left 50. The box now shows 305, but the setting and the
    // timer keep 50 until the button is clicked.
    EXPECT_EQ(rux::LinienEinstellungen.ComAbfrage, 50);
    EXPECT_EQ(frmMain().tmrCom.interval(), 50);
    EXPECT_EQ(element<QScrollBar>("hsbComAbfrage")->minimum(), 50);
    EXPECT_EQ(element<QScrollBar>("hsbComAbfrage")->maximum(), 500);
    EXPECT_EQ(element<QScrollBar>("hsbComAbfrage")->singleStep(), 5);
    EXPECT_EQ(element<QScrollBar>("hsbComAbfrage")->pageStep(), 50);
}

TEST_F(frmMainFensterTest, TrefferVonHandWerdenGelistetUndGespeichert)
{
    simStarten(sim);
    laden();
    // The link's tick count is read before the entry, which gives a lower bound for the time stamp
    // the hit receives.
    const int ticks = frmMain().HitTicks;

    element<QLineEdit>("txtHitX")->setText(QStringLiteral("12.4"));
    element<QLineEdit>("txtHitY")->setText(QStringLiteral("-3.5"));
    element<QPushButton>("cmdHitSim")->click();
    EXPECT_TRUE(boxen.isEmpty());
    ASSERT_EQ(element<QComboBox>("cmbHitList")->count(), 1);
    // 12.4 becomes 12, and -3.5, halfway between -4 and -3, becomes the even -4. The buffer checks
    // below show that the rounded values are passed on, not the typed ones.
    EXPECT_EQ(element<QComboBox>("cmbHitList")->itemText(0), QStringLiteral("Nr = 1   X = 12   Y = -4"));
    EXPECT_EQ(element<QComboBox>("cmbHitList")->currentIndex(), 0);
    EXPECT_TRUE(element<QLineEdit>("txtHitX")->text().isEmpty());
    EXPECT_TRUE(element<QLineEdit>("txtHitY")->text().isEmpty());
    EXPECT_EQ(frmMain().SimHitCount, 1);
    ASSERT_EQ(frmMain().HitBufferAnzahl, 1);
    EXPECT_EQ(frmMain().HitBuffer[0].X, 12.0f);
    EXPECT_EQ(frmMain().HitBuffer[0].Y, -4.0f);
    EXPECT_GE(frmMain().HitBuffer[0].Ticks, ticks);

    // Halves go to the even neighbour; the newest line is on top.
    element<QLineEdit>("txtHitX")->setText(QStringLiteral("749.9"));
    // The limit is tested on the typed value, before rounding: 749.9 is below 750 and is accepted
    // although it is listed as 750, a number that would be refused if typed. For Y, -0.5 goes to
    // the even 0 and has to be shown without a minus sign.
    element<QLineEdit>("txtHitY")->setText(QStringLiteral("-0.5"));
    element<QPushButton>("cmdHitSim")->click();
    ASSERT_EQ(element<QComboBox>("cmbHitList")->count(), 2);
    EXPECT_EQ(element<QComboBox>("cmbHitList")->itemText(0), QStringLiteral("Nr = 2   X = 750   Y = 0"));
    EXPECT_EQ(element<QComboBox>("cmbHitList")->itemText(1), QStringLiteral("Nr = 1   X = 12   Y = -4"));
    EXPECT_EQ(element<QComboBox>("cmbHitList")->currentIndex(), 0);
}

TEST_F(frmMainFensterTest, UngueltigeKoordinatenWerdenAbgewiesen)
{
    simStarten(sim);
    laden();
    // The limits themselves are not permitted, on either axis and with either sign. The whole text
    // must be a number, so "12x" is refused here although the delay box would take its leading 12.
    // "nan" needs a case of its own because its comparisons with both limits are false, so a check
    // that only asks whether the value is outside would let it through.
    const struct {
        const char* x;
        const char* y;
    } faelle[] = {{"750", "0"},  {"-750", "0"}, {"0", "750"}, {"0", "-750"}, {"abc", "1"},
                  {"1", "12x"},  {"", "1"},     {"1", ""},    {"1e9", "0"},  {"nan", "0"}};
    for (const auto& fall : faelle) {
        // The list is emptied in each round, so the size of 1 below means exactly one message per
        // refused entry.
        boxen.clear();
        element<QLineEdit>("txtHitX")->setText(QString::fromLatin1(fall.x));
        element<QLineEdit>("txtHitY")->setText(QString::fromLatin1(fall.y));
        element<QPushButton>("cmdHitSim")->click();
        ASSERT_EQ(boxen.size(), 1) << fall.x << " / " << fall.y;
        EXPECT_EQ(boxen[0].Text,
                  QStringLiteral("Eingabe der Y-Koordinate ist ungueltig (zulaessige Werte von -750 bis +750)"));
        EXPECT_EQ(boxen[0].Titel, QStringLiteral("Eingabefehler"));
        EXPECT_EQ(boxen[0].Knoepfe, rux::vbOKOnly + rux::vbExclamation);
        // Both boxes are cleared even when only one of them was wrong, so the operator enters the
        // pair again.
        EXPECT_TRUE(element<QLineEdit>("txtHitX")->text().isEmpty());
        EXPECT_TRUE(element<QLineEdit>("txtHitY")->text().isEmpty());
    }
    // After all the refused entries the list, the counter and the buffer must still be empty: the
    // check comes before anything is stored.
    EXPECT_EQ(element<QComboBox>("cmbHitList")->count(), 0);
    EXPECT_EQ(frmMain().SimHitCount, 0);
    EXPECT_EQ(frmMain().HitBufferAnzahl, 0);
}

TEST_F(frmMainFensterTest, DieListeZaehltBis100UndWirdGanzGeloescht)
{
    simStarten(sim);
    laden();
    // Two entries more than the limit of 100 show what happens beyond it: the list keeps growing
    // to 102 lines, while the counter and the buffer stop at 100. Hits 101 and 102 are therefore
    // listed with number 100 as well.
    for (int i = 1; i <= 102; ++i) {
        element<QLineEdit>("txtHitX")->setText(QString::number(i));
        element<QLineEdit>("txtHitY")->setText(QStringLiteral("1"));
        element<QPushButton>("cmdHitSim")->click();
    }
    EXPECT_EQ(element<QComboBox>("cmbHitList")->count(), 102);
    EXPECT_EQ(element<QComboBox>("cmbHitList")->itemText(0), QStringLiteral("Nr = 100   X = 102   Y = 1"));
    EXPECT_EQ(element<QComboBox>("cmbHitList")->itemText(1), QStringLiteral("Nr = 100   X = 101   Y = 1"));
    EXPECT_EQ(element<QComboBox>("cmbHitList")->itemText(2), QStringLiteral("Nr = 100   X = 100   Y = 1"));
    EXPECT_EQ(frmMain().SimHitCount, 100);
    EXPECT_EQ(frmMain().HitBufferAnzahl, 100);
    // The last buffer place still holds the 100th hit, so later ones are left out of the buffer
    // and do not overwrite it.
    EXPECT_EQ(frmMain().HitBuffer[99].X, 100.0f);

    // A half-finished entry is left in the box to show that the button clears the input along with
    // the list, the counter and the buffer.
    element<QLineEdit>("txtHitX")->setText(QStringLiteral("5"));
    element<QPushButton>("cmdCancel")->click();
    EXPECT_EQ(element<QComboBox>("cmbHitList")->count(), 0);
    EXPECT_TRUE(element<QLineEdit>("txtHitX")->text().isEmpty());
    EXPECT_EQ(frmMain().SimHitCount, 0);
    EXPECT_EQ(frmMain().HitBufferAnzahl, 0);

    element<QLineEdit>("txtHitX")->setText(QStringLiteral("3"));
    element<QLineEdit>("txtHitY")->setText(QStringLiteral("4"));
    element<QPushButton>("cmdHitSim")->click();
    // Numbering begins at 1 again, and the new hit is the top line of the emptied list.
    EXPECT_EQ(element<QComboBox>("cmbHitList")->itemText(0), QStringLiteral("Nr = 1   X = 3   Y = 4"));
}

TEST_F(frmMainFensterTest, RefreshFragtDieGespeichertenWerteAb)
{
    simStarten(sim);
    laden();
    ASSERT_TRUE(bis([&] { return sim.receivedCount(QStringLiteral("NOP-Telegram")) >= 1; }));
    // The start sequence already sends an upload request of its own, so the count is taken after
    // polling has begun and the wait asks for one more.
    const int vorher = sim.receivedCount(QStringLiteral("Upload-Request-Telegram"));
    element<QPushButton>("cmdUploadTelegram")->click();
    // The flag is already set when click() returns, before the event loop runs again. It marks the
    // request as open until the unit's reply brings it back to 0.
    EXPECT_EQ(frmMain().UploadButton, -1);
    ASSERT_TRUE(bis([&] { return sim.receivedCount(QStringLiteral("Upload-Request-Telegram")) > vorher; }));
    // The unit's upload reply ends the request.
    ASSERT_TRUE(bis([&] { return frmMain().UploadButton == 0; }));
}

TEST_F(frmMainFensterTest, SchliessenFragtNeinLaesstDenLinkLaufen)
{
    simStarten(sim);
    laden();
    frmMain().Show();
    rux::frmMainFenster* f = fenster();
    ASSERT_TRUE(f->isVisible());

    antwort = rux::vbNo;
    // This helper acts as the operator's close box. The route matters: close() called by the
    // program and Unload() end the link without any question, as DasProgrammEntlaedtOhneFrage
    // shows.
    schliessfeld(f);
    ASSERT_EQ(boxen.size(), 1);
    EXPECT_EQ(boxen[0].Text, QStringLiteral("Wenn Sie das Fenster schliessen, wird die Kommunikation abgebrochen!\r"
                                            "Wollen Sie die Kommunikation abbrechen?"));
    EXPECT_EQ(boxen[0].Titel, QStringLiteral("RUX-Communicator"));
    // The lowest three bits of the flags hold the choice of buttons. The mask leaves the icon out
    // of the comparison.
    EXPECT_EQ(boxen[0].Knoepfe & 7, rux::vbYesNo);
    // Still loaded and running, only hidden.
    EXPECT_EQ(fenster(), f);
    EXPECT_TRUE(rux::Fenster::IsLoaded(QStringLiteral("frmMain")));
    EXPECT_FALSE(f->isVisible());
    EXPECT_TRUE(frmMain().Geladen());
    EXPECT_TRUE(frmMain().tmrCom.isActive());
    const int n = sim.receivedCount(QStringLiteral("NOP-Telegram"));
    ASSERT_TRUE(bis([&] { return sim.receivedCount(QStringLiteral("NOP-Telegram")) > n; }));
}

TEST_F(frmMainFensterTest, SchliessenMitJaBeendetDenLink)
{
    simStarten(sim);
    laden();
    frmMain().Show();
    ASSERT_TRUE(bis([&] { return sim.receivedCount(QStringLiteral("NOP-Telegram")) >= 1; }));
    // The redraw counter is read before closing, because the end of the link must cause the target
    // to be drawn again.
    const int scheibe = ruxtest::Neuzeichnungen();

    antwort = rux::vbYes;
    schliessfeld(fenster());
    EXPECT_EQ(boxen.size(), 1);
    // The window is no longer reported as loaded straight after closing, even though a deferred
    // deletion may still be outstanding; that is delivered further down.
    EXPECT_EQ(fenster(), nullptr);
    EXPECT_FALSE(frmMain().IsLoaded());
    EXPECT_FALSE(rux::Fenster::IsLoaded(QStringLiteral("frmMain")));
    EXPECT_FALSE(frmMain().Geladen());
    EXPECT_EQ(frmMain().shpComDisplay, rux::Lampe::Schwarz);  // the title bar's lamp
    EXPECT_FALSE(frmMain().comSerial().PortOpen());
    EXPECT_FALSE(frmMain().tmrCom.isActive());
    EXPECT_GT(ruxtest::Neuzeichnungen(), scheibe);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    // No telegram is sent any more.
    sim.clearLog();
    // 150 ms is three times the poll interval of 50 ms that applies after loading, so a link that
    // was still running would have sent something in this time.
    laufen(150);
    EXPECT_TRUE(empfangen(sim).isEmpty()) << empfangen(sim).join(QLatin1Char(' ')).toStdString();

    // Loading the window again restarts the link from its start sequence.
    laden();
    ASSERT_TRUE(bis([&] { return anzahl(empfangen(sim), QStringLiteral("NOP-Telegram")) >= 1; }));
    // The log was emptied before the reload, so its first entry shows where the link starts: at
    // the synchronise telegram and not in the middle of the poll.
    const QStringList rx = empfangen(sim);
    ASSERT_FALSE(rx.isEmpty());
    EXPECT_TRUE(rx[0].startsWith(QStringLiteral("Synchronise-Telegram@0"))) << rx[0].toStdString();
}

TEST_F(frmMainFensterTest, DasProgrammEntlaedtOhneFrage)
{
    simStarten(sim);
    laden();
    frmMain().Show();
    // A close that does not come from the close box, and the program's own unload.
    fenster()->close();
    EXPECT_TRUE(boxen.isEmpty());
    EXPECT_FALSE(frmMain().IsLoaded());
    EXPECT_FALSE(frmMain().Geladen());

    laden();
    frmMain().Unload();
    EXPECT_TRUE(boxen.isEmpty());
    EXPECT_FALSE(frmMain().IsLoaded());
    EXPECT_FALSE(frmMain().comSerial().PortOpen());

    // A restart by another part: unload and load again, no question.
    laden();
    // The old pointer is kept for comparison only. Neustart() unloads this window and builds a new
    // one, so it must not be dereferenced afterwards.
    rux::frmMainFenster* alt = fenster();
    frmMain().Neustart();
    EXPECT_TRUE(boxen.isEmpty());
    EXPECT_NE(fenster(), nullptr);
    EXPECT_NE(fenster(), alt);
    EXPECT_TRUE(frmMain().Geladen());
    EXPECT_TRUE(frmMain().comSerial().PortOpen());
}

// The gesture is a left press that arms a timer, followed by a right press while it runs. The
// right press alone, the wrong order or a press after the time is up must not open the menu; a
// double click arms it like a single left press.
TEST_F(frmMainFensterTest, DieDienstGesteOeffnetDasVersteckteMenue)
{
    simStarten(sim);
    laden();
    EXPECT_EQ(element<QTimer>("tmrGeheimesMenu")->interval(), 3000);
    EXPECT_FALSE(element<QTimer>("tmrGeheimesMenu")->isActive());
    QWidget* feld = element<QLabel>("lblGeheimesMenu");

    enum Schritt { Links, Rechts, Doppel, Ablauf };
    const struct {
        const char* name;
        std::vector<int> schritte;
        bool geoeffnet;
    } faelle[] = {
        {"links, dann rechts", {Links, Rechts}, true},
        {"rechts allein", {Rechts}, false},
        {"links, Zeit um, rechts", {Links, Ablauf, Rechts}, false},
        {"Doppelklick, rechts", {Doppel, Rechts}, true},
        {"rechts, links", {Rechts, Links}, false},
    };
    for (const auto& fall : faelle) {
        // Each round needs a disarmed timer and no service menu. The pending deletion is carried
        // out as well, so that a menu opened by an earlier case is not found again.
        element<QTimer>("tmrGeheimesMenu")->stop();
        rux::Fenster::Unload(QStringLiteral("frmGeheimesMenu"));
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        for (int s : fall.schritte) {
            switch (s) {
            case Links: druecken(feld, Qt::LeftButton); break;
            case Rechts: druecken(feld, Qt::RightButton); break;
            case Doppel: doppelklick(feld); break;
            case Ablauf:
                // The 3 s of the arming timer have passed: its tick stops it.
                ASSERT_TRUE(element<QTimer>("tmrGeheimesMenu")->isActive()) << fall.name;
                // The timeout is triggered through the meta-object system, since QTimer's signal
                // is private and cannot be emitted from here. This saves the wait of 3 s.
                QMetaObject::invokeMethod(element<QTimer>("tmrGeheimesMenu"), "timeout");
                EXPECT_FALSE(element<QTimer>("tmrGeheimesMenu")->isActive()) << fall.name;
                break;
            }
        }
        rux::Form* dienst = rux::Fenster::Suchen(QStringLiteral("frmGeheimesMenu"));
        // The menu counts as open only if it is loaded and visible; the search gives a null
        // pointer when it is not loaded.
        EXPECT_EQ(dienst != nullptr && dienst->isVisible(), fall.geoeffnet) << fall.name;
    }
    rux::Fenster::Unload(QStringLiteral("frmGeheimesMenu"));
    // The left press arms the timer with its 3 s.
    element<QTimer>("tmrGeheimesMenu")->stop();
    druecken(feld, Qt::LeftButton);
    EXPECT_TRUE(element<QTimer>("tmrGeheimesMenu")->isActive());
    // The lower bound of 2 s leaves a slow machine one second and still shows that the press
    // started the full interval.
    EXPECT_GT(element<QTimer>("tmrGeheimesMenu")->remainingTime(), 2000);
}

TEST_F(frmMainFensterTest, DoppelklickAufDasDiagnosefeldZeigtDieDiagnose)
{
    simStarten(sim);
    laden();
    // The diagnosis window is hidden first, so that its being visible later can only come from the
    // double click.
    rux::DiagnoseFenster().hide();
    druecken(element<QLabel>("lblDiagnose"));
    EXPECT_FALSE(rux::DiagnoseFenster().isVisible());
    doppelklick(element<QLabel>("lblDiagnose"));
    EXPECT_TRUE(rux::DiagnoseFenster().isVisible());
    rux::DiagnoseFenster().hide();
}

TEST_F(frmMainFensterTest, EinAndererAktiverFensterVersteckt)
{
    simStarten(sim);
    rux::LinienEinstellungen.CamWin = 1;
    laden();
    rux::frmCamera().Show();
    // The camera window has to be active first, so that showing the link window afterwards is a
    // real change of the active window.
    ASSERT_TRUE(bis([&] { return rux::frmCamera().isActiveWindow(); }));
    frmMain().Show();
    rux::frmMainFenster* f = fenster();
    ASSERT_TRUE(bis([&] { return f->isActiveWindow(); }));
    // Active: the camera window goes out of the way.
    EXPECT_FALSE(ruxtest::KameraSichtbar());

    // A message box of its own does not count.
    rux::MsgBoxAntwort = {};
    // "x" is not a number, so the entry is refused and the window opens a message box of its own.
    element<QLineEdit>("txtHitX")->setText(QStringLiteral("x"));
    element<QPushButton>("cmdHitSim")->click();
    QMessageBox* box = nullptr;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* b = qobject_cast<QMessageBox*>(w); b && b->isVisible())
            box = b;
    ASSERT_NE(box, nullptr);
    box->activateWindow();
    ASSERT_TRUE(bis([&] { return box->isActiveWindow(); }));
    // The window looks at the active window only after the change is complete. Without this wait
    // the check below would pass before the window had a chance to hide. The macro is needed
    // because a fatal failure inside a helper ends only the helper, not the test.
    ASSERT_NO_FATAL_FAILURE(ausstehendeAbwarten());
    EXPECT_TRUE(f->isVisible());
    box->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    // Another window of the lane does.
    const int scheibe = ruxtest::Neuzeichnungen();
    // Unlike the message box, this is a form of the program, so its activation has to hide the
    // link window and bring the camera window back.
    rux::Form anderes(QStringLiteral("TestAnderesFenster"));
    anderes.resize(100, 100);
    anderes.show();
    anderes.activateWindow();
    ASSERT_TRUE(bis([&] { return !f->isVisible(); }));
    EXPECT_TRUE(frmMain().Geladen());  // hidden, the link runs on
    EXPECT_TRUE(ruxtest::KameraSichtbar());
    EXPECT_GE(ruxtest::Neuzeichnungen(), scheibe + 2);
    anderes.hide();
    ruxtest::KameraEntladen();
}

// Held up (rux --link-window): another window becoming active and a restart of the link
// leave it on the screen; the operator's closing ends the hold, and it then hides as usual.
TEST_F(frmMainFensterTest, FestgehaltenBleibtEsBisDerBedienerEsSchliesst)
{
    simStarten(sim);
    laden();
    rux::LinkFensterFesthalten(true);
    frmMain().Show();
    ASSERT_TRUE(bis([&] { return fenster()->isActiveWindow(); }));

    // The same kind of window hid the link window in the previous test; here the hold must prevent
    // that.
    rux::Form anderes(QStringLiteral("TestAnderesFenster"));
    anderes.resize(100, 100);
    anderes.show();
    anderes.activateWindow();
    ASSERT_TRUE(bis([&] { return anderes.isActiveWindow(); }));
    // The window looks at the change of the active window once it is complete.
    ASSERT_NO_FATAL_FAILURE(ausstehendeAbwarten());
    EXPECT_TRUE(fenster()->isVisible()) << "another window took over";

    // The link restarts (a programme is applied): the new window shows again.
    frmMain().Neustart();
    // The old window is deleted now, so the checks that follow deal only with the one built by the
    // restart.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_NE(fenster(), nullptr);
    EXPECT_TRUE(fenster()->isVisible()) << "after the link's restart";
    // The activation is repeated because the hold has to apply to the new window too, not just to
    // the one that was open when it was set.
    anderes.activateWindow();
    ASSERT_TRUE(bis([&] { return anderes.isActiveWindow(); }));
    ASSERT_NO_FATAL_FAILURE(ausstehendeAbwarten());
    EXPECT_TRUE(fenster()->isVisible());

    // The operator closes it and keeps the link: hidden, and held no longer.
    antwort = rux::vbNo;
    schliessfeld(fenster());
    EXPECT_FALSE(fenster()->isVisible());
    EXPECT_FALSE(rux::LinkFensterFestgehalten());
    // Shown again later, as the operator would: once what the closing set off has run (a
    // look at the active window it deferred would find it shown and no longer held).
    ASSERT_NO_FATAL_FAILURE(ausstehendeAbwarten());
    frmMain().Show();
    // Activation depends on the window system, so on failure the message names the active window,
    // the focus window and the visibility.
    ASSERT_TRUE(bis([&] { return fenster()->isActiveWindow(); }))
        << "active: " << (QApplication::activeWindow() ? QApplication::activeWindow()->objectName().toStdString() : "none")
        << ", focus window: "
        << (QGuiApplication::focusWindow() ? QGuiApplication::focusWindow()->objectName().toStdString() : "none")
        << ", visible: " << fenster()->isVisible();
    // The same activation that left the window standing twice above hides it now, because the
    // operator's closing has ended the hold.
    anderes.activateWindow();
    EXPECT_TRUE(bis([&] { return !fenster()->isVisible(); })) << "hides as every time";
    anderes.hide();
}

TEST_F(frmMainFensterTest, LadenStartetStatusleitungenUndBarcodeScanner)
{
    simStarten(sim);
    auto& E = rux::LinienEinstellungen;
    // SerialSyncAkt switches the status lines on, and AusgabeHardware then decides which window
    // serves them: 3 loads frmKSController and 1 loads frmSerialIn. With 0 neither is loaded,
    // whatever the hardware. The barcode scanner depends on its own setting alone, as the last row
    // shows.
    const struct {
        uint8_t SerialSyncAkt, AusgabeHardware, BarCodeScanner;
        bool ks, serialIn, barcode;
    } faelle[] = {
        {0, 3, 0, false, false, false},
        {1, 3, 0, true, false, false},
        {1, 1, 1, false, true, true},
        {0, 1, 1, false, false, true},
    };
    for (const auto& fall : faelle) {
        // Windows left from the previous round would still report themselves as loaded and falsify
        // the expectations of this one.
        ruxtest::LiftFensterEntladen();
        // Loaded with its input stopped: the link's load shows it and starts the input.
        rux::frmBarcodeScanner().BCSStoppen();
        E.SerialSyncAkt = fall.SerialSyncAkt;
        E.AusgabeHardware = fall.AusgabeHardware;
        E.BarCodeScanner = fall.BarCodeScanner;
        laden();
        EXPECT_EQ(rux::frmKSController().IsLoaded(), fall.ks);
        EXPECT_EQ(rux::frmSerialIn().IsLoaded(), fall.serialIn);
        EXPECT_EQ(ruxtest::BarcodeGeladen(), fall.barcode);
        EXPECT_EQ(ruxtest::BarcodeSichtbar(), fall.barcode);
        EXPECT_EQ(ruxtest::BarcodeLaeuft(), fall.barcode);
        // The test removes the barcode window itself but leaves frmSerialIn alone, so that the
        // check after Unload() shows that the link takes it along.
        ruxtest::BarcodeEntladen();
        frmMain().Unload();
        // The status-line window goes with the link.
        EXPECT_FALSE(rux::frmSerialIn().IsLoaded());
    }
    ruxtest::LiftFensterEntladen();
}

TEST_F(frmMainFensterTest, DieLampeWirdGruenUndDerLetzteTrefferWirdGezeigt)
{
    simStarten(sim);
    laden();
    frmMain().Show();
    rux::frmMainFenster* f = fenster();
    ASSERT_TRUE(bis([&] { return sim.receivedCount(QStringLiteral("NOP-Telegram")) >= 1; }));

    sim.fireShot(12.3, -4.5);
    // The wait has two stages: first the unit must have sent the hit, then the window must have
    // shown it. If it fails, the line tells on which side it got stuck.
    ASSERT_TRUE(bis([&] { return sim.sentCount(QStringLiteral("HIT_DATA_ID")) >= 1; }));
    ASSERT_TRUE(bis([&] { return element<QLabel>("lblActReply2")->text() == QStringLiteral("HIT_DATA_ID"); }));
    EXPECT_EQ(element<rux::LampenFeld>("shpComOk")->Farbe(), rux::Lampe::Gruen);
    EXPECT_EQ(element<rux::LampenFeld>("shpComErr")->Farbe(), rux::Lampe::Grau);
    // A measured hit appears with its decimal place in the same boxes that are used for entry by
    // hand. It is not rounded to whole numbers as a typed hit is in the list.
    EXPECT_EQ(element<QLineEdit>("txtHitX")->text(), QStringLiteral("12.3"));
    EXPECT_EQ(element<QLineEdit>("txtHitY")->text(), QStringLiteral("-4.5"));

    // The rendered window shows the lamp green.
    const QImage bild = f->grab().toImage();
    // The lamp's centre is converted to window coordinates, since the picture covers the whole
    // window. The picture is stored in device pixels, so the position is also multiplied by the
    // pixel ratio.
    const QPoint mitte = element<rux::LampenFeld>("shpComOk")->mapTo(f, element<rux::LampenFeld>("shpComOk")->rect().center());
    EXPECT_EQ(bild.pixelColor(mitte * bild.devicePixelRatio()), QColor(0, 255, 0));
}

// ---- language texts -------------------------------------------------------------------------

TEST_F(frmMainFensterTest, JedeBeschriftungZeigtIhrenSchluesselUndDieMeldungenIhreTexte)
{
    simStarten(sim);
    // This language gives each text its own key as content, which makes a mixed-up key visible. It
    // must be in place before laden(), because the window takes its captions from the language
    // while loading.
    ruxtest::MarkenSprache marken;
    laden();
    // 38 is the number of captions checked for this window. A caption added or removed also
    // changes the same number in the test that loads the window before the language.
    EXPECT_EQ(ruxtest::AbschnittPruefen(*fenster(), "frmMain", ruxtest::MarkeDesSchluessels), 38);
    // Controls without a key keep their own captions.
    const std::pair<const char*, const char*> eigene[] = {
        {"lblReply2", "Recieved :"}, {"lblSystem", "System:"}, {"cmdUploadTelegram", "Refresh"},
        {"lblSTX", "STX"},           {"lblAddr", "Adr"},       {"lblID", "ID"},
        {"lblData", "Daten"},        {"lblChkSum", "Chk"},     {"lblETX", "ETX"}};
    for (const auto& [name, text] : eigene)
        EXPECT_EQ(ruxtest::Beschriftung(*fenster(), QString::fromLatin1(name)), QString::fromLatin1(text)) << name;

    meldungenAusloesen();
    ASSERT_EQ(boxen.size(), 3);
    EXPECT_EQ(boxen[0].Text, QStringLiteral("frmMain.msgMessComAddresse"));
    EXPECT_EQ(boxen[0].Titel, QStringLiteral("frmMain.msgMessComAddrTitel"));
    EXPECT_EQ(boxen[1].Text, QStringLiteral("frmMain.msgKoordinaten"));
    // The refused hit uses the same title key as the refused address; only the text keys differ.
    EXPECT_EQ(boxen[1].Titel, QStringLiteral("frmMain.msgMessComAddrTitel"));
    // The close question is put together from two keys with a carriage return between them, so
    // both must exist in a language file.
    EXPECT_EQ(boxen[2].Text, QStringLiteral("frmMain.msgComShutdown1\rfrmMain.msgComShutdown2"));
    EXPECT_EQ(boxen[2].Titel, QStringLiteral("frmMain.Form_Caption"));
}

TEST_F(frmMainFensterTest, VorDerSpracheGeladenZeigtEsDieTexteBeimErstenAktivieren)
{
    simStarten(sim);
    // Start-up loads the window before the language file.
    rux::Sprache = rux::SprachAbschnitte{};
    laden();
    // Without a language the captions are empty, not left at some built-in text.
    EXPECT_EQ(ruxtest::AbschnittPruefen(*fenster(), "frmMain", ruxtest::KeinText), 38);

    tmp.write(QStringLiteral("Sprache_0.ini"), rux::SprachDateiMuster());
    QString pfad = tmp.file(QStringLiteral("Sprache_0.ini"));
    rux::Sprache_Laden(pfad);
    EXPECT_EQ(fenster()->windowTitle(), QString()) << "not before it is activated";

    frmMain().Show();
    rux::frmMainFenster* f = fenster();
    // The texts are fetched on activation, which comes some time after Show(), so the captions may
    // only be checked after this wait.
    ASSERT_TRUE(bis([&] { return f->isActiveWindow(); }));
    EXPECT_EQ(ruxtest::AbschnittPruefen(*f, "frmMain", ruxtest::DeutscherText), 38);
    EXPECT_EQ(f->windowTitle(), QStringLiteral("RUX-Communicator"));
}

TEST_F(frmMainFensterTest, OhneSprachdateiSindDieMeldungenLeer)
{
    simStarten(sim);
    rux::Sprache = rux::SprachAbschnitte{};
    laden();
    meldungenAusloesen();
    ASSERT_EQ(boxen.size(), 3);
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(boxen[i].Text, QString()) << i;
        EXPECT_EQ(boxen[i].Titel, QString()) << i;
    }
    // The carriage return is added by the code and not taken from the language file, so it remains
    // when both halves are empty.
    EXPECT_EQ(boxen[2].Text, QStringLiteral("\r"));
    EXPECT_EQ(boxen[2].Titel, QString());
}

TEST_F(frmMainFensterTest, InJederSpracheGezeichnet)
{
    simStarten(sim);
    QString pfad = tmp.file(QStringLiteral("Sprache_0.ini"));
    for (const auto& [sprache, datei] : ruxtest::BilderSprachen()) {
        tmp.write(QStringLiteral("Sprache_0.ini"), datei);
        rux::Sprache_Laden(pfad);
        // The window has to be built anew for each language, because a loaded one keeps its
        // captions when another file is read.
        frmMain().Unload();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        laden();
        fenster()->show();
        ruxtest::BildAblegen(*fenster(), QStringLiteral("frmMain_") + sprache);
        QPushButton* senden = element<QPushButton>("cmdHitSim");
        // Only the Russian file is expected to have its own caption for this button; for the other
        // languages in the list the German one is expected.
        EXPECT_EQ(senden->text(), sprache == QLatin1String("ru") ? QString::fromUtf8("Отправить") : QStringLiteral("Treffer senden"));
        // The text property alone does not prove that anything was painted. Counting dark pixels
        // shows that the letters really appear on the button, which matters most for the Cyrillic
        // ones.
        EXPECT_GT(ruxtest::DunklePunkte(*senden), 20) << sprache.toStdString();
    }
}

} // namespace
