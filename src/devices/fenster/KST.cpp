/*
 * Raises and lowers a target by button, by contact or at loading, and shows its state as a drawing
 * with a pulse lamp. ScheibeHoch and ScheibeRunter change the shot lock, drive the output chosen
 * by AusgabeHardware, then call TargetUp or TargetDown for the drawing. Those start ImpulsZeit,
 * whose running state is the shared guard: until ImpulsZeit_Timer ends the pulse, further commands
 * are dropped, not queued. A second timer, started in Form_Load and stopped in Form_Unload, polls
 * the start and stop contacts.
 */
#include "devices/fenster/KST.h"

#include "config/fenster/Aktivierung.h"
#include "config/Einstellungen.h"
#include "devices/DigitalKarte.h"
#include "devices/fenster/Figur.h"
#include "devices/fenster/frmKSController.h"
#include "lang/fenster/TexteSetzen.h"
#include "panel/Anzeige.h"
#include "platform/Programmstart.h"
#include "shots/SchussVerarbeiten.h"

#include <QEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>

namespace rux {

using namespace LampenFarben;

namespace {

// The target's place in twips: standing, and lowered to a flat strip at the foot.
constexpr double ScheibeLinks = 240;
constexpr double ScheibeBreite = 1215;

} // namespace

KSTFenster::KSTFenster()
    : Form(QString::fromLatin1(FormName))
{
    setWindowTitle(QStringLiteral("KST-Handsteuerung"));
    // No maximise and no minimise box.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    FensterBauer b(this);
    b.Groesse(3045, 3030);

    Scheibe = b.Element<Figur>(QStringLiteral("Scheibe"), ScheibeLinks, 360, ScheibeBreite, 2505, Figur::Art::Rechteck,
                               0xC0FFFFu, 10);
    Spiegel = b.Element<Figur>(QStringLiteral("Spiegel"), 480, 840, 735, 615, Figur::Art::Kreis, 0x0u, 1);
    ImpulsLED = b.Element<Figur>(QStringLiteral("ImpulsLED"), 2040, 840, 495, 495, Figur::Art::Kreis, Gruen, 3);
    Auf = b.Knopf(QStringLiteral("Auf"), 1680, 240, 1215, 495, QStringLiteral("Auf"));
    Nieder = b.Knopf(QStringLiteral("Nieder"), 1680, 1440, 1215, 495, QStringLiteral("Nieder"));
    Schliessen = b.Knopf(QStringLiteral("Schliessen"), 1680, 2400, 1215, 495, QStringLiteral("Schließen"));
    Auf->setFont(ArialSchrift(15.75, true));
    Nieder->setFont(ArialSchrift(15.75, true));
    Schliessen->setFont(ArialSchrift(11.25, true));
    // An unmarked corner that opens the controller window for the service technician.
    lblOsterei = b.Beschriftung(QStringLiteral("lblOsterei"), 0, 2730, 435, 330);
    lblOsterei->setAttribute(Qt::WA_TranslucentBackground);
    lblOsterei->installEventFilter(this);

    ImpulsZeit.setObjectName(QStringLiteral("ImpulsZeit"));
    // The timers are members and also children of the window. Members are destroyed before the
    // QObject base deletes its children, so they have left the child list by then.
    ImpulsZeit.setParent(this);
    ImpulsZeit.setInterval(ImpulsMs);
    tmrStartStop.setObjectName(QStringLiteral("tmrStartStop"));
    tmrStartStop.setParent(this);
    tmrStartStop.setInterval(AbfrageMs);

    connect(Auf, &QPushButton::clicked, this, [this] { ScheibeHoch(); });
    connect(Nieder, &QPushButton::clicked, this, [this] { ScheibeRunter(); });
    // Only hides the window: the polling timer runs on, so the contacts still move the target.
    connect(Schliessen, &QPushButton::clicked, this, [this] { hide(); });
    connect(&ImpulsZeit, &QTimer::timeout, this, &KSTFenster::ImpulsZeit_Timer);
    connect(&tmrStartStop, &QTimer::timeout, this, &KSTFenster::tmrStartStop_Timer);
}

KSTFenster::~KSTFenster()
{
    ImpulsZeit.stop();
    tmrStartStop.stop();
}

void KSTFenster::Form_Load()
{
    tmrStartStop.start();
    ScheibeHoch();
    if (Form* anzeige = Fenster::Suchen(QString::fromLatin1(AnzeigeForm::FormName)))
        move(anzeige->pos());
    Texte_Setzen_KST();
}

bool KSTFenster::Form_Unload()
{
    ImpulsZeit.stop();
    tmrStartStop.stop();
    frmKSController().Unload();
    return true;
}

// ---- operations ---------------------------------------------------------------------------

void KSTFenster::ScheibeHoch()
{
    if (ImpulsZeit.isActive())
        return;
    SchussSperreAufheben(Sperrgrund::ScheibeUnten);
    // 0 starts a helper program, 1 sets a digital output bit, 3 goes through the controller
    // window. Any other value changes only lock and drawing.
    switch (LinienEinstellungen.AusgabeHardware) {
    case 0: platform::ProgrammStarten(QStringLiteral("portmac4")); break;
    case 1: DigitalBitSetzen(DigitalBitsFuer(LinienEinstellungen.AusgabePort).ZumSchuetzen); break;
    case 3: frmKSController().KS_up(); break;
    default: break;
    }
    TargetUp();
}

void KSTFenster::ScheibeRunter()
{
    if (ImpulsZeit.isActive())
        return;
    // The lock is set before the output is driven, so it already holds when the target starts to
    // move.
    SchussSperreSetzen(Sperrgrund::ScheibeUnten);
    switch (LinienEinstellungen.AusgabeHardware) {
    case 0: platform::ProgrammStarten(QStringLiteral("portmac5")); break;
    case 1: DigitalBitSetzen(DigitalBitsFuer(LinienEinstellungen.AusgabePort).Weggedreht); break;
    case 3: frmKSController().KS_down(); break;
    default: break;
    }
    TargetDown();
}

void KSTFenster::TargetUp()
{
    SchussSperreAufheben(Sperrgrund::ScheibeUnten);
    ImpulsZeit.start();
    Scheibe->setGeometry(TwRect(ScheibeLinks, 360, ScheibeBreite, 2500));
    Spiegel->show();
    ImpulsLED->setFillColor(Rot);
}

void KSTFenster::TargetDown()
{
    SchussSperreSetzen(Sperrgrund::ScheibeUnten);
    ImpulsZeit.start();
    // The foot stays in place: 2700 + 160 is 2860, the same lower edge as the raised 360 + 2500.
    Scheibe->setGeometry(TwRect(ScheibeLinks, 2700, ScheibeBreite, 160));
    Spiegel->hide();
    ImpulsLED->setFillColor(Rot);
}

bool KSTFenster::Oben() const
{
    // isHidden looks at the shape's own state; isVisible would also be false whenever the whole
    // window is hidden, and a raised target would then count as lowered.
    return !Spiegel->isHidden();
}

uint32_t KSTFenster::LampenFarbe() const
{
    return ImpulsLED->FillColor();
}

// ---- events -------------------------------------------------------------------------------

void KSTFenster::ImpulsZeit_Timer()
{
    // The controller's telegram carries its own pulse length: only the other channels end
    // their pulse here.
    switch (LinienEinstellungen.AusgabeHardware) {
    case 0: platform::ProgrammStarten(QStringLiteral("portmac3")); break;
    case 1: {
        const DigitalBits bits = DigitalBitsFuer(LinienEinstellungen.AusgabePort);
        // Nothing records which direction began the pulse, so both bits are cleared.
        DigitalBitLoeschen(bits.ZumSchuetzen);
        DigitalBitLoeschen(bits.Weggedreht);
        break;
    }
    default: break;
    }
    ImpulsZeit.stop();
    ImpulsLED->setFillColor(Gruen);
}

void KSTFenster::tmrStartStop_Timer()
{
    const DigitalBits bits = DigitalBitsFuer(LinienEinstellungen.AusgabePort);
    // With both contacts at 1, start wins: ScheibeHoch starts ImpulsZeit, and ScheibeRunter then
    // returns at once. A contact that stays at 1 repeats its command after each pulse.
    if (DigitalBitLesen(bits.Start) == 1)
        ScheibeHoch();
    if (DigitalBitLesen(bits.Stop) == 1)
        ScheibeRunter();
}

void KSTFenster::Form_Activate()
{
    Texte_Setzen_KST();
}

void KSTFenster::changeEvent(QEvent* e)
{
    Form::changeEvent(e);
    AktivierungVerfolgen(*this, e, aktiv_, [this] { Form_Activate(); });
}

bool KSTFenster::eventFilter(QObject* o, QEvent* e)
{
    if (o == lblOsterei && e->type() == QEvent::MouseButtonRelease) {
        const auto* m = static_cast<QMouseEvent*>(e);
        // The label still receives the release when the pointer has left it with the button held,
        // so the position decides whether it was a click.
        if (m->button() == Qt::LeftButton && lblOsterei->rect().contains(m->position().toPoint())) {
            frmKSController().Show();
            return true;
        }
    }
    return Form::eventFilter(o, e);
}

} // namespace rux
