/*
 * Works a target controller over a serial port and follows the commands other devices send on it.
 * KS_up and KS_down go through klappen, which reopens the port, lists and sends the telegram, and
 * reopens the port again. A timer gathers received bytes in empfang_ and searches them: target
 * commands for this lane's port are repeated and shown on KST, remote commands go to fernBefehl.
 * zielPort_ links both directions, as it selects the target to send to and the received commands
 * to repeat.
 */
#include "devices/fenster/frmKSController.h"

#include "config/Ablauf.h"
#include "config/Diagnose.h"
#include "config/Einstellungen.h"
#include "devices/fenster/KST.h"
#include "devices/Kontakttasten.h"
#include "hitlink/fenster/frmMain.h"
#include "config/Netzwerk.h"
#include "platform/SerialPort.h"
#include "platform/vb.h"

#include <QComboBox>
#include <QEvent>
#include <QFrame>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>

namespace rux {

namespace {

// How long a telegram may take to leave before the port is closed behind it (five bytes
// take 3 ms at 19200 baud).
constexpr int AusgabeMs = 100;

// Two upper-case digits per byte without gaps: the bytes 1A and 05 give "1A05".
QString hexText(const QByteArray& bytes)
{
    return QString::fromLatin1(bytes.toHex().toUpper());
}

QFrame* linie(FensterBauer& b, const QString& name, double links, double oben, double breite, double hoehe,
              QFrame::Shape form)
{
    auto* l = b.Element<QFrame>(name, links, oben, breite, hoehe);
    l->setFrameShape(form);
    l->setFrameShadow(QFrame::Plain);
    l->setLineWidth(1);
    return l;
}

} // namespace

frmKSControllerFenster::frmKSControllerFenster()
    : Form(QString::fromLatin1(FormName))
    , port_(platform::NeueSerialControl())
{
    setWindowTitle(QStringLiteral("KS-Controller"));
    // No control box.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    FensterBauer b(this);
    b.Groesse(9255, 5475);

    cbo_port = b.Auswahl(QStringLiteral("cbo_port"), 210, 150, 1305, 315);
    // Editable, so a number outside the list can be typed; nummerAb4 reads the text as it stands.
    cbo_port->setEditable(true);
    cbo_port->setEditText(QStringLiteral("com1"));
    cmd_open = b.Knopf(QStringLiteral("cmd_open"), 1680, 150, 1200, 300, QStringLiteral("com open"));
    cmd_close = b.Knopf(QStringLiteral("cmd_close"), 3045, 150, 1200, 300, QStringLiteral("com close"));
    cboTargetPort = b.Auswahl(QStringLiteral("cboTargetPort"), 4830, 150, 1305, 315);
    cboTargetPort->setEditable(true);
    cboTargetPort->setEditText(QStringLiteral("TP# 1"));
    cmd_KS_up = b.Knopf(QStringLiteral("cmd_KS_up"), 6405, 150, 1200, 300, QStringLiteral("up"));
    cmd_KS_down = b.Knopf(QStringLiteral("cmd_KS_down"), 7875, 150, 1200, 300, QStringLiteral("down"));
    linie(b, QStringLiteral("Line8"), 210, 630, 8925, 15, QFrame::HLine);
    linie(b, QStringLiteral("Line1"), 4620, 630, 15, 4410, QFrame::VLine);
    b.Beschriftung(QStringLiteral("Label1"), 210, 735, 4300, 255, QStringLiteral("Recieve Data:"));
    lst_empfang = b.Liste(QStringLiteral("lst_empfang"), 210, 1050, 4300, 3960);
    b.Beschriftung(QStringLiteral("Label7"), 4830, 735, 4300, 255, QStringLiteral("Send Data:"));
    lst_sendData = b.Liste(QStringLiteral("lst_sendData"), 4830, 1050, 4300, 3960);
    cmd_clear = b.Knopf(QStringLiteral("cmd_clear"), 6825, 5145, 2295, 255, QStringLiteral("clear"));

    Timer1.setObjectName(QStringLiteral("Timer1"));
    Timer1.setParent(this);
    Timer1.setInterval(TickMs);

    connect(cmd_open, &QPushButton::clicked, this, &frmKSControllerFenster::cmd_open_Click);
    connect(cmd_close, &QPushButton::clicked, this, &frmKSControllerFenster::cmd_close_Click);
    connect(cmd_clear, &QPushButton::clicked, this, &frmKSControllerFenster::cmd_clear_Click);
    connect(cmd_KS_up, &QPushButton::clicked, this, &frmKSControllerFenster::KS_up);
    connect(cmd_KS_down, &QPushButton::clicked, this, &frmKSControllerFenster::KS_down);
    connect(&Timer1, &QTimer::timeout, this, &frmKSControllerFenster::Timer1_Timer);
}

frmKSControllerFenster::~frmKSControllerFenster()
{
    Timer1.stop();
}

void frmKSControllerFenster::Form_Load()
{
    const LinienEinstellungenTyp& e = LinienEinstellungen;
    // May run before the port is open: a tick with a closed port returns at once, and a port
    // opened later is picked up by the next one.
    Timer1.start();
    for (int i = 1; i <= 64; ++i)
        cbo_port->addItem(QStringLiteral("com %1").arg(i));
    // Set after the list is filled, because the first item added to an empty box becomes current
    // and overwrites the text.
    cbo_port->setEditText(QStringLiteral("com %1").arg(e.SerialSyncComPort));
    portNummer_ = e.SerialSyncComPort;
    for (int i = 1; i <= 8; ++i)
        cboTargetPort->addItem(QStringLiteral("TP# %1").arg(i));
    cboTargetPort->setEditText(QStringLiteral("TP# %1").arg(e.AusgabePort + 1));
    // The setting counts from 0, the box and zielPort_ from 1: AusgabePort 0 becomes "TP# 1".
    zielPort_ = static_cast<int16_t>(e.AusgabePort + 1);
    // The port has its number and settings from here on, opened or not: "up" and "down"
    // open it with them.
    port_->setSettings(QString::fromLatin1(Einstellung));
    port_->setCommPort(portNummer_);
    // Only output hardware 3 opens the port at load; otherwise it waits for a button.
    if (e.AusgabeHardware == 3)
        cmd_open_Click();
}

bool frmKSControllerFenster::Form_Unload()
{
    Timer1.stop();
    if (LinienEinstellungen.AusgabeHardware == 3)
        port_->setPortOpen(false);
    return true;
}

int frmKSControllerFenster::nummerAb4(const QString& text)
{
    // Skips the three characters "com" or "TP#" and reads the number behind them: "com 12" gives
    // 12, and "com1" without a blank gives 1. Text without a number, or one that CInt gives no
    // value for, yields 0.
    return vb::CInt(vb::Val(text.mid(3))).value_or(0);
}

// ---- the port -----------------------------------------------------------------------------

void frmKSControllerFenster::cmd_open_Click()
{
    portNummer_ = static_cast<int16_t>(nummerAb4(cbo_port->currentText()));
    bool ok = port_->setSettings(QString::fromLatin1(Einstellung));
    port_->setCommPort(portNummer_);
    // Refused settings leave the port unopened and lead to the warning; a port that is already
    // open is not opened again and counts as good.
    if (ok && !port_->PortOpen())
        ok = port_->setPortOpen(true);
    // Names the number the port object itself holds, which is the one that was tried.
    if (!ok)
        MsgBox(QStringLiteral("Warning! Bad Com Port ") + QString::number(port_->CommPort()), vbOKOnly + vbCritical,
               QStringLiteral("Warning!"), this);
}

void frmKSControllerFenster::cmd_close_Click()
{
    port_->setPortOpen(false);
}

void frmKSControllerFenster::cmd_clear_Click()
{
    // Empties the two lists only; received bytes still waiting in empfang_ stay.
    lst_empfang->clear();
    lst_sendData->clear();
}

// Closes and opens the port, and so also opens one that was closed. The result of opening is not
// reported: if it fails, the port stays closed and senden only lists its telegram.
void frmKSControllerFenster::neuOeffnen()
{
    // What waits is kept for the next receive tick, and the telegram just written leaves
    // before the port closes behind it.
    if (port_->PortOpen()) {
        empfang_.Anhaengen(port_->Input());
        port_->Drain(AusgabeMs);
    }
    port_->setPortOpen(false);
    port_->setPortOpen(true);
}

// ---- commands -----------------------------------------------------------------------------

void frmKSControllerFenster::KS_down()
{
    klappen(false);
}

void frmKSControllerFenster::KS_up()
{
    klappen(true);
}

void frmKSControllerFenster::klappen(bool hoch)
{
    // Reopened before the command so that it meets a freshly opened port, and also works when "com
    // open" was never pressed.
    neuOeffnen();
    // The box is read at each command, so a new entry there also decides which received commands
    // are repeated, but only from the next up or down on.
    zielPort_ = static_cast<int16_t>(nummerAb4(cboTargetPort->currentText()));
    // Without a command for this port nothing is listed or sent. A command with an empty telegram
    // leaves just its text line in the list.
    if (const auto befehl = KSBefehlFuer(zielPort_, hoch, LinienEinstellungen.ImpulsLaenge)) {
        lst_sendData->addItem(befehl->Zeile);
        if (!befehl->Telegramm.isEmpty())
            senden(befehl->Telegramm);
    }
    neuOeffnen();
}

void frmKSControllerFenster::senden(const QByteArray& telegramm)
{
    // Listed as sent even when the port is closed and nothing goes out.
    lst_sendData->addItem(KSTelegrammZeile(telegramm));
    if (port_->PortOpen())
        port_->Output(telegramm);
}

// ---- receiving ----------------------------------------------------------------------------

void frmKSControllerFenster::Timer1_Timer()
{
    if (!port_->PortOpen())
        return;
    // The search below also runs when nothing new has come in, since neuOeffnen may have put bytes
    // into empfang_ since the last tick.
    if (port_->InBufferCount() > 0)
        empfang_.Anhaengen(port_->Input());
    const QList<KSFund> funde = empfang_.Suchen(LinienEinstellungen.LinienNummer);
    for (const KSFund& f : funde) {
        if (f.Typ == KSFund::Art::Fern) {
            fernBefehl(f);
            // fernBefehl writes its own list entry, so the target handling below is skipped.
            continue;
        }
        const auto s = KSSpiegelFuer(f.Code);
        // With zielPort_ at 3, a command for port 3 is repeated, while one for port 2 is only
        // listed.
        if (s->Port == zielPort_) {
            // This lane drives the target: it repeats the command to its controller and
            // shows the target as the other device left it.
            if (s->Hoch) {
                // Reopens the port and may add bytes to empfang_ in the middle of this loop. That
                // does not disturb it, because funde is a list of its own; the new bytes wait for
                // the next tick.
                KS_up();
                KST().TargetUp();
            } else {
                KS_down();
                KST().TargetDown();
            }
        }
        lst_empfang->addItem(hexText(f.Ab) + s->Text);
    }
}

void frmKSControllerFenster::fernBefehl(const KSFund& f)
{
    QString text;
    switch (f.Code) {
    case 0x01:
        // Counts as pressed and held: the release comes only with code 0x03.
        KontaktTasteGedrueckt(vk::F9);
        text = QStringLiteral("==>(Keiler läuft nach links)");
        break;
    case 0x02:
        KontaktTasteGedrueckt(vk::F11);
        text = QStringLiteral("==>(Keiler läuft nach rechts)");
        break;
    case 0x03:
        // One release ends either direction of the run.
        KontaktTasteLosgelassen(vk::F9);
        text = QStringLiteral("==>(Keiler steht)");
        break;
    case 0x10:
        // The database is closed while the program is still running, and only if the network was
        // in use.
        if (LinienEinstellungen.NetzOK == 1)
            DatenbankSchliessen();
        // Entered before the program ends, with the first four bytes of the find as eight hex
        // digits to show what caused it.
        Diagnose().Eintragen(0, QStringLiteral("KS-Controller: Linie %1 wird ferngesteuert abgeschaltet [%2]")
                                    .arg(LinienEinstellungen.LinienNummer)
                                    .arg(hexText(f.Ab.left(4))));
        ProgrammBeenden();
        return;
    default:
        // Unknown codes leave no entry in the list.
        return;
    }
    lst_empfang->addItem(hexText(f.Ab) + text);
}

bool frmKSControllerFenster::event(QEvent* e)
{
    // A diagnosis view: it goes out of the way as soon as the operator works elsewhere.
    if (e->type() == QEvent::WindowDeactivate)
        QTimer::singleShot(0, this, [this] {
            // Checked only after the pending events have run, because the window may be active
            // again by then. With this window as context the call is dropped if the window is
            // destroyed first. Hiding stops neither the timer nor the port, so commands are still
            // received.
            if (!isActiveWindow())
                hide();
        });
    return Form::event(e);
}

} // namespace rux
