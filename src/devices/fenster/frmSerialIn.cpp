/*
 * Turns changes on three serial status lines into key events for the lane. Loading opens the port,
 * and a successful opening starts the timer. Each tick compares the line levels with the lamp
 * colours, which hold the state from before, sends a key where they differ and recolours the lamp.
 * Closing stops the timer and turns the lamps red, so the next opening starts with the lines taken
 * as off. The port number lives in the shared lane settings: the text field writes it there, and
 * the next opening uses it.
 */
#include "devices/fenster/frmSerialIn.h"

#include "config/Ablauf.h"
#include "config/Definitionen.h"
#include "config/Einstellungen.h"
#include "devices/fenster/Figur.h"
#include "devices/Kontakttasten.h"
#include "hitlink/fenster/frmMain.h"
#include "platform/SerialPort.h"
#include "platform/vb.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace rux {

using namespace LampenFarben;

namespace {

QFont fett()
{
    QFont f(QStringLiteral("MS Sans Serif"));
    f.setPointSizeF(8.25);
    f.setBold(true);
    return f;
}

void fehler(const char* text, QWidget* fenster)
{
    MsgBox(QString::fromLatin1(text), vbOKOnly + vbExclamation, QStringLiteral("Serial Sync - Error"), fenster);
}

} // namespace

frmSerialInFenster::frmSerialInFenster()
    : Form(QString::fromLatin1(FormName))
    , port_(platform::NeueSerialControl())
{
    setWindowTitle(QStringLiteral("Com-Port-Scan"));
    // No maximise and no minimise box, no taskbar entry.
    setWindowFlags(Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    FensterBauer b(this);
    b.Groesse(5295, 3015);

    QLabel* lblComPort = b.Beschriftung(QStringLiteral("lblComPort"), 360, 240, 1020, 375, QStringLiteral("Com-Port:"));
    txtComPort = b.Feld(QStringLiteral("txtComPort"), 1440, 240, 495, 375, QStringLiteral("1"));
    cmdOpenPort = b.Knopf(QStringLiteral("cmdOpenPort"), 2160, 240, 975, 375, QStringLiteral("Open Port"));
    cmdClosePort = b.Knopf(QStringLiteral("cmdClosePort"), 3360, 240, 975, 375, QStringLiteral("Close Port"));
    shpPortState = b.Element<Figur>(QStringLiteral("shpPortState"), 4560, 240, 375, 375, Figur::Art::Kreis, Rot, 1);
    QLabel* lblCTS = b.Beschriftung(QStringLiteral("lblCTS"), 480, 960, 855, 255, QStringLiteral("CTS:"));
    // The lamp starts red, which the poll reads as "line off". A contact already closed at the
    // first poll therefore counts as a change and sends its key-down.
    shpCTS = b.Element<Figur>(QStringLiteral("shpCTS"), 1440, 840, 375, 375, Figur::Art::Kreis, Rot, 1);
    QLabel* lblDSR = b.Beschriftung(QStringLiteral("lblDSR"), 480, 1440, 855, 375, QStringLiteral("DSR:"));
    shpDSR = b.Element<Figur>(QStringLiteral("shpDSR"), 1440, 1440, 375, 375, Figur::Art::Kreis, Rot, 1);
    QLabel* lblDCD = b.Beschriftung(QStringLiteral("lblDCD"), 480, 2040, 855, 375, QStringLiteral("DCD:"));
    shpDCD = b.Element<Figur>(QStringLiteral("shpDCD"), 1440, 2040, 375, 375, Figur::Art::Kreis, Rot, 1);
    cmdExit = b.Knopf(QStringLiteral("cmdExit"), 1920, 2400, 1455, 375, QStringLiteral("Exit"));
    for (QWidget* w : std::initializer_list<QWidget*>{lblComPort, txtComPort, cmdOpenPort, cmdClosePort, lblCTS, lblDSR,
                                                      lblDCD, cmdExit})
        w->setFont(fett());

    tmrSerialIn.setObjectName(QStringLiteral("tmrSerialIn"));
    // The timer is a member and also a child of the window. Members are destroyed before the
    // QObject base, so the timer leaves the child list in time and is not deleted twice.
    tmrSerialIn.setParent(this);
    tmrSerialIn.setInterval(AbfrageMs);

    // Connected only after the field got its initial "1"; otherwise building the window would
    // write port 1 over the number in the lane settings.
    connect(txtComPort, &QLineEdit::textChanged, this, [this] { txtComPort_Change(); });
    connect(cmdOpenPort, &QPushButton::clicked, this, &frmSerialInFenster::SerialInOpenPort);
    connect(cmdClosePort, &QPushButton::clicked, this, &frmSerialInFenster::SerialInClosePort);
    // Exit only hides the window. It does not close the port or stop the timer, so the contacts go
    // on sending keys.
    connect(cmdExit, &QPushButton::clicked, this, [this] { hide(); });
    connect(&tmrSerialIn, &QTimer::timeout, this, &frmSerialInFenster::tmrSerialIn_Timer);
}

frmSerialInFenster::~frmSerialInFenster()
{
    tmrSerialIn.stop();
}

void frmSerialInFenster::Form_Load()
{
    // With the falling-target controller the port is the controller's.
    if (LinienEinstellungen.AusgabeHardware == 3)
        return;
    // The change handler runs here when the number is not 1 and writes the same number back, so
    // the setting keeps its value. The field must be filled before the opening to show the port
    // that is tried.
    txtComPort->setText(QString::number(LinienEinstellungen.SerialSyncComPort));
    SerialInOpenPort();
}

bool frmSerialInFenster::Form_Unload()
{
    if (LinienEinstellungen.SerialSyncAkt == 1)
        SerialInClosePort();
    // No poll after the unload, whatever the setting.
    tmrSerialIn.stop();
    return true;
}

void frmSerialInFenster::txtComPort_Change()
{
    // An empty or non-numeric text, as occurs while typing, leaves the last number in the
    // settings, and so does a value for which CInt gives no result. An open port is not touched.
    bool zahl = false;
    const double wert = txtComPort->text().trimmed().toDouble(&zahl);
    if (!zahl)
        return;
    if (const auto nummer = vb::CInt(wert))
        LinienEinstellungen.SerialSyncComPort = *nummer;
}

// ---- the port -----------------------------------------------------------------------------

void frmSerialInFenster::SerialInOpenPort()
{
    // An open port cannot take a new number: that is a failed opening, and the open port,
    // the poll and the lamps stay as they are.
    if (port_->PortOpen()) {
        fehler("Error upon opening port", this);
        return;
    }
    // The number is set while the port is closed. If the opening then fails, the return comes
    // before the timer start and the green lamp, so no poll runs on a closed port.
    port_->setCommPort(LinienEinstellungen.SerialSyncComPort);
    if (!port_->setPortOpen(true)) {
        fehler("Error upon opening port", this);
        return;
    }
    // A line the device cannot switch is the platform's to report; the contacts are read
    // all the same.
    port_->setRTSEnable(true);
    port_->setDTREnable(false);
    tmrSerialIn.start();
    shpPortState->setFillColor(Gruen);
}

void frmSerialInFenster::SerialInClosePort()
{
    // When closing fails, the poll and the lamps stay as they are, because the port may still
    // deliver line changes.
    if (!port_->setPortOpen(false)) {
        fehler("Error upon closing port", this);
        return;
    }
    tmrSerialIn.stop();
    // A line that was on is forgotten without its key-up.
    for (Figur* lampe : {shpPortState, shpCTS, shpDSR, shpDCD})
        lampe->setFillColor(Rot);
}

// ---- the poll -----------------------------------------------------------------------------

void frmSerialInFenster::flanke(bool an, Figur* lampe, int16_t KeyDown, int16_t KeyUp)
{
    // The lamp is the only record of the earlier state. For example, red with the line on sends
    // KeyDown and turns green; the next tick with the line still on finds green and sends nothing.
    // Setting the colour anywhere else would create or swallow a key.
    const bool war = lampe->FillColor() == Gruen;
    if (an && !war)
        KontaktTasteGedrueckt(KeyDown);
    else if (!an && war)
        KontaktTasteLosgelassen(KeyUp);
    lampe->setFillColor(an ? Gruen : Rot);
}

void frmSerialInFenster::tmrSerialIn_Timer()
{
    const LinienEinstellungenTyp& e = LinienEinstellungen;
    // The lamps are left alone while the setting is off, so a line that differs from its lamp when
    // the setting returns to 1 is reported then.
    if (e.SerialSyncAkt != 1)
        return;
    // The lines are read once per tick, so both blocks below and their mutual checks work on the
    // same levels.
    const bool cts = port_->CTSHolding();
    const bool dsr = port_->DSRHolding();
    const bool dcd = port_->CDHolding();

    // Turning target: either contact switches scoring on and off.
    if (DefGanz(AktScheibe.ScheibenArt) == 4) {
        // The release is passed on with key 0, not with the scoring key. If the double-target
        // block also applies in this tick, it finds these two lamps already up to date and sends
        // no F9 or F11.
        flanke(cts, shpCTS, e.KX90PCWertungsKey1, 0);
        flanke(dsr, shpDSR, e.KX90PCWertungsKey1, 0);
    }
    // Universal double target: one face per contact while the other is open, and F10.
    if (!DefText(AktWettbewerb.DateiScheibe2).isEmpty()) {
        // While DSR is on, CTS is not compared and its lamp keeps the old colour. A difference
        // that still exists once DSR is off is sent then. If both lines come on between two ticks,
        // neither F9 nor F11 is sent until one goes off.
        if (!dsr)
            flanke(cts, shpCTS, vk::F9, vk::F9);
        if (!cts)
            flanke(dsr, shpDSR, vk::F11, vk::F11);
        flanke(dcd, shpDCD, vk::F10, vk::F10);
    }
}

uint32_t frmSerialInFenster::PortLampe() const { return shpPortState->FillColor(); }
// This is the colour from the last comparison, not the present level of the line; it can lag while
// the other contact holds the comparison back.
uint32_t frmSerialInFenster::CTSLampe() const { return shpCTS->FillColor(); }
uint32_t frmSerialInFenster::DSRLampe() const { return shpDSR->FillColor(); }
uint32_t frmSerialInFenster::DCDLampe() const { return shpDCD->FillColor(); }

} // namespace rux
