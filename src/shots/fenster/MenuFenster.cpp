/*
 * Puts a window in front of the menu module Menu(), which keeps the state and takes the decisions.
 * Clicks go to the module's buttons, and the module answers with signals that show, raise, resize
 * or relabel the window or open another one. In return the window reports its visibility,
 * activation and measured size, in twips. MenuFensterBereitstellen has to run before the module's
 * first load request, since that connection is what brings the window up.
 */
#include "shots/fenster/MenuFenster.h"

#include "hitlink/fenster/frmMain.h"
#include "lang/Sprache.h"
#include "lang/fenster/TexteSetzen.h"
#include "platform/Paths.h"
#include "programme/fenster/LadenAlterDaten.h"
#include "programme/fenster/MultiEditor.h"
#include "programme/fenster/Options.h"
#include "programme/fenster/Programm.h"
#include "programme/fenster/SchussSimulator.h"
#include "settings/fenster/Netzwerk.h"
#include "shots/fenster/CodeSperre.h"

#include <QEvent>
#include <QGuiApplication>
#include <QPushButton>
#include <QScreen>
#include <algorithm>
#include <cmath>

namespace rux {

namespace {

// Design of the button column, in twips: all at left 120, 6135 x 540.
constexpr int kLinks = 120;
constexpr int kBreite = 6135;
constexpr int kHoehe = 540;
constexpr int kOptionenOben = 120;
constexpr int kShutDownOben = 2760;
constexpr int kSchliessenOben = 6000;
// Inner width: the column with its margin on both sides.
constexpr int kInnenBreite = kLinks + kBreite + kLinks;

// Falls back to 96 without a screen or with a non-positive value, so the division in zuTwips never
// meets zero.
double dpi()
{
    double d = 96.0;
    if (const QScreen* s = QGuiApplication::primaryScreen())
        d = s->logicalDotsPerInchY();
    return d > 0 ? d : 96.0;
}

// An inch has 1440 twips: at 96 dpi one pixel is 15 twips, so 444 px give 6660.
int32_t zuTwips(int px)
{
    return static_cast<int32_t>(std::lround(px * 1440.0 / dpi()));
}

} // namespace

MenuFenster::MenuFenster()
    : Form(QString::fromLatin1(FormName))
    , modul_(Menu())
{
    // Fixed dialog border, no control box, no minimise or maximise button.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setWindowTitle(Sprache.Menu.Form_Caption);
    setFont(QFont(QStringLiteral("Arial")));

    // Each push button carries the name of the module's button it stands for.
    FensterBauer b(this);
    // Inner size 6375 x 6660 twips: the last button starts at 6000, is 540 high and leaves a
    // margin of 120 below.
    b.Groesse(kInnenBreite, kSchliessenOben + kHoehe + kOptionenOben);
    const QFont knopfSchrift = ArialSchrift(21.75);
    auto knopf = [&](MenuKnopf* m, const QString& caption, int oben) {
        QPushButton* k = b.Knopf(m->objectName(), kLinks, oben, kBreite, kHoehe, caption);
        k->setFont(knopfSchrift);
        // Copies the present state once, because FreigabeGeaendert only tells of later changes.
        k->setEnabled(m->isEnabled());
        QObject::connect(k, &QPushButton::clicked, m, &MenuKnopf::click);
        QObject::connect(m, &MenuKnopf::FreigabeGeaendert, k, &QPushButton::setEnabled);
        QObject::connect(m, &MenuKnopf::FokusAngefordert, k, [k] { k->setFocus(); });
    };
    MenuForm& m = modul_;
    knopf(m.Optionen, QStringLiteral("Optionen"), kOptionenOben);
    knopf(m.ProgrammAuswahl, QStringLiteral("Programmauswahl"), 720);
    knopf(m.LadeAlteDaten, QStringLiteral("Laden alter Daten"), 1320);
    knopf(m.SysOp, QStringLiteral("System-Operator"), 2040);
    knopf(m.cmdShutDown, QStringLiteral("Computer abschalten"), kShutDownOben);
    knopf(m.Schuss_Editor, QStringLiteral("Schußeditor"), 3480);
    knopf(m.MultiEditorTaste, QStringLiteral("Multi-Editor"), 4080);
    knopf(m.RUX_COM, QStringLiteral("RUX-Communicator"), 4680);
    knopf(m.Network, QStringLiteral("Systemeinstellungen"), 5280);
    knopf(m.Schliessen, QStringLiteral("Zurück zu Windows"), kSchliessenOben);

    QObject::connect(&m, &MenuForm::SichtbarkeitAngefordert, this, [this](bool s) { setVisible(s); });
    QObject::connect(&m, &MenuForm::NachVorneAngefordert, this, [this] { raise(); });
    QObject::connect(&m, &MenuForm::HoeheAngefordert, this, [this](int32_t tw) { hoeheSetzen(tw); });
    QObject::connect(&m, &MenuForm::RahmenMessenAngefordert, this, [this] { rahmenMessen(); });
    QObject::connect(&m, &MenuForm::TexteAngefordert, this, [] { Texte_Setzen_Menu(); });
    QObject::connect(&m, &MenuForm::FensterOeffnen, this, [this](MenuZiel z) { oeffnen(z); });
    // Attached only after all connections stand, so a request the module makes from here on finds
    // its receiver.
    m.FensterAnbinden(true);
    m.SichtbarkeitMelden(false);
    melden();

    ImArbeitsbereichZentrieren();
    Texte_Setzen_Menu();
}

MenuFenster::~MenuFenster()
{
    // The module is held by reference and not owned; it has to learn that no window is attached or
    // visible any more.
    modul_.FensterAnbinden(false);
    modul_.SichtbarkeitMelden(false);
}

bool MenuFenster::Form_Unload()
{
    // Timers and queues must live until the program ends: refuse, only hide.
    hide();
    // The hide above passes through the setVisible override, so the module still hears that the
    // menu is gone.
    return false;
}

void MenuFenster::setVisible(bool visible)
{
    Form::setVisible(visible);
    // Reports the state actually reached, not the one asked for.
    modul_.SichtbarkeitMelden(isVisible());
}

// The heights count the frame the window had when they were computed: a frame that the
// window manager adds or changes later must not cut off the lowest button.
void MenuFenster::melden()
{
    // The outer height is the inner one plus the last measured frame: 444 px and a 30 px frame at
    // 96 dpi are reported as 7110 and 450 twips.
    modul_.MasseMelden(zuTwips(height() + rahmen_), zuTwips(rahmen_));
}

void MenuFenster::rahmenMessen()
{
    // Without a frame around the window both rectangles agree and the result is 0; the new value
    // is reported at once so that the module computes with it.
    rahmen_ = std::max(0, frameGeometry().height() - geometry().height());
    melden();
}

void MenuFenster::hoeheSetzen(int32_t twips)
{
    // The requested height includes the frame, so the frame is taken off again: 474 px outside
    // with a 30 px frame leave 444 inside. Negative requests and heights below the frame end at 0.
    const int innen = std::max(0, Tw(std::max<int32_t>(0, twips)) - rahmen_);
    // Only the height changes; the buttons keep their places, so a lower window cuts off the
    // bottom of the column.
    setFixedSize(width(), innen);
    melden();
}

bool MenuFenster::event(QEvent* e)
{
    // Activation changes of a hidden window are not passed on to the module; the base class gets
    // the event in either case.
    if (e->type() == QEvent::WindowActivate && isVisible())
        modul_.Form_Activate();
    else if (e->type() == QEvent::WindowDeactivate && isVisible())
        modul_.Form_Deactivate();
    return Form::event(e);
}

void MenuFenster::oeffnen(MenuZiel ziel)
{
    switch (ziel) {
    case MenuZiel::Optionen: {
        OptionsFenster& f = Options();
        platform::LetQueueRun();
        f.show();
        break;
    }
    case MenuZiel::ProgrammAuswahl:
        Programm().Show();
        break;
    case MenuZiel::LadeAlteDaten: {
        LadenAlterDatenFenster& f = LadenAlterDaten();
        platform::LetQueueRun();
        f.show();
        break;
    }
    case MenuZiel::SysOp: {
        CodeSchlossFenster& f = CodeSchloss();
        platform::LetQueueRun();
        f.show();
        Texte_Setzen_CodeSchloss();
        break;
    }
    case MenuZiel::SchussEditor:
        SchussSimulator().show();
        break;
    case MenuZiel::MultiEditor: {
        MultiEditorFenster& f = MultiEditor();
        platform::LetQueueRun();
        f.show();
        break;
    }
    case MenuZiel::RuxCom:
        frmMain().Show();
        // Clears just these two state bits, so a minimised or maximised window returns to normal
        // size; the pointer is null while that window is not loaded.
        if (QWidget* w = frmMainFensterWennGeladen())
            w->setWindowState(w->windowState() & ~(Qt::WindowMinimized | Qt::WindowMaximized));
        break;
    case MenuZiel::Netzwerk: {
        NetzwerkFenster& f = Netzwerk();
        platform::LetQueueRun();
        f.show();
        break;
    }
    }
}

void MenuFensterBereitstellen()
{
    static bool verbunden = false;
    // A second call must not connect again, or each load request would run the lambda twice.
    if (verbunden)
        return;
    verbunden = true;
    QObject::connect(&Menu(), &MenuForm::LadenAngefordert, &Menu(), [] { MenuAnsicht(); });
}

} // namespace rux
