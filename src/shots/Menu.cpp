#include "shots/Menu.h"

#include "app/Beenden.h"
#include "config/Definitionen.h"
#include "config/Einstellungen.h"
#include "config/Hinweis.h"
#include "app/Tastatur.h"
#include "devices/KX90PC.h"
#include "hitlink/fenster/frmMain.h"
#include "lang/Sprache.h"
#include "lang/fenster/TexteSetzen.h"
#include "network/Buchungen.h"
#include "network/NetzwerkAbfrage.h"
#include "config/Netzwerk.h"
#include "panel/Titelleiste.h"
#include "platform/Paths.h"
#include "platform/vb.h"
#include "programme/fenster/LadenAlterDaten.h"
#include "programme/fenster/MultiEditor.h"
#include "programme/fenster/Options.h"
#include "programme/fenster/Programm.h"
#include "programme/fenster/SchussSimulator.h"
#include "settings/fenster/Netzwerk.h"
#include "shots/fenster/CodeSperre.h"
#include "shots/MeldungZeigen.h"
#include "config/SchussDaten.h"
#include "shots/SchussVerarbeiten.h"
#include "shots/SerienWerkzeuge.h"
#include "shots/Tabellen.h"
#include "shots/Zuruecksetzen.h"
#include "target/Scheibe.h"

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

double dpi()
{
    double d = 96.0;
    if (const QScreen* s = QGuiApplication::primaryScreen())
        d = s->logicalDotsPerInchY();
    return d > 0 ? d : 96.0;
}

int32_t zuTwips(int px)
{
    return static_cast<int32_t>(std::lround(px * 1440.0 / dpi()));
}

QString zweiStellen(int64_t n)
{
    QString t = QString::number(n);
    if (t.size() < 2)
        t.prepend(QLatin1Char('0'));
    return t;
}

} // namespace

MenuForm::MenuForm()
    : Form(QString::fromLatin1(FormName))
{
    // Fixed dialog border, no control box, no minimise or maximise button.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setWindowTitle(Sprache.Menu.Form_Caption);
    setFont(QFont(QStringLiteral("Arial")));

    QFont knopfSchrift(QStringLiteral("Arial"));
    knopfSchrift.setPointSizeF(21.75);
    auto knopf = [&](const char* name, const QString& caption, int oben, void (MenuForm::*aktion)()) {
        auto* k = new QPushButton(caption, this);
        k->setObjectName(QString::fromLatin1(name));
        k->setGeometry(TwRect(kLinks, oben, kBreite, kHoehe));
        k->setFont(knopfSchrift);
        QObject::connect(k, &QPushButton::clicked, this, [this, aktion] { (this->*aktion)(); });
        return k;
    };
    Optionen = knopf("Optionen", QStringLiteral("Optionen"), kOptionenOben, &MenuForm::Optionen_Click);
    ProgrammAuswahl = knopf("ProgrammAuswahl", QStringLiteral("Programmauswahl"), 720, &MenuForm::ProgrammAuswahl_Click);
    LadeAlteDaten = knopf("LadeAlteDaten", QStringLiteral("Laden alter Daten"), 1320, &MenuForm::LadeAlteDaten_Click);
    SysOp = knopf("SysOp", QStringLiteral("System-Operator"), 2040, &MenuForm::SysOp_Click);
    cmdShutDown = knopf("cmdShutDown", QStringLiteral("Computer abschalten"), kShutDownOben, &MenuForm::cmdShutDown_Click);
    Schuss_Editor = knopf("Schuss_Editor", QStringLiteral("Schußeditor"), 3480, &MenuForm::Schuss_Editor_Click);
    MultiEditorTaste = knopf("MultiEditorTaste", QStringLiteral("Multi-Editor"), 4080, &MenuForm::MultiEditorTaste_Click);
    RUX_COM = knopf("RUX_COM", QStringLiteral("RUX-Communicator"), 4680, &MenuForm::RUX_COM_Click);
    Network = knopf("Network", QStringLiteral("Systemeinstellungen"), 5280, &MenuForm::Network_Click);
    Schliessen = knopf("Schliessen", QStringLiteral("Zurück zu Windows"), kSchliessenOben, &MenuForm::Schliessen_Click);

    setFixedSize(Tw(kInnenBreite), Tw(kSchliessenOben + kHoehe + kOptionenOben));

    auto zeitgeber = [this](QTimer& t, const char* name, int intervall, void (MenuForm::*handler)()) {
        t.setParent(this);
        t.setObjectName(QString::fromLatin1(name));
        if (intervall > 0)
            t.setInterval(intervall);
        if (handler)
            QObject::connect(&t, &QTimer::timeout, this, [this, handler] { (this->*handler)(); });
    };
    zeitgeber(ZeitKontrolle, "ZeitKontrolle", 500, &MenuForm::ZeitKontrolle_Timer);
    zeitgeber(AnzeigeVerzug, "AnzeigeVerzug", 0, &MenuForm::AnzeigeVerzug_Timer);
    zeitgeber(tmrSlaveCountDown, "tmrSlaveCountDown", 75, &MenuForm::tmrSlaveCountDown_Timer);
    zeitgeber(tmrWertungsTasteLS, "tmrWertungsTasteLS", 1000, &MenuForm::tmrWertungsTasteLS_Timer);
    zeitgeber(tmrZufallstreffer, "tmrZufallstreffer", 60000, &MenuForm::tmrZufallstreffer_Timer);
    zeitgeber(ServerAbfrage, "ServerAbfrage", 0, &MenuForm::ServerAbfrage_Timer);
    zeitgeber(Neuabfrage, "Neuabfrage", 32000, &MenuForm::Neuabfrage_Timer);
    zeitgeber(tmrBuchungen, "tmrBuchungen", 1000, &MenuForm::tmrBuchungen_Timer);
    // The further queues beside the server's (channel 0).
    ::rux::DutyList.Laden(1);
    ::rux::DutyList.Laden(4);
    ::rux::DutyList.Laden(2);
    ::rux::DutyList.Laden(3);

    // The clock runs from the moment the menu exists.
    ZeitKontrolle.start();

    ImArbeitsbereichZentrieren();
    Texte_Setzen_Menu();
}

void MenuForm::tmrBuchungen_Timer()
{
    ::rux::tmrBuchungen_Timer();
}

void MenuForm::ServerAbfrage_Timer()
{
    ::rux::ServerAbfrage_Timer();
}

void MenuForm::Neuabfrage_Timer()
{
    ::rux::Neuabfrage_Timer();
}

bool MenuForm::Form_Unload()
{
    // Timers and queues must live until the program ends: refuse, only hide.
    hide();
    return false;
}

// ---- window ----------------------------------------------------------------------------

// The heights count the frame the window had when they were computed: a frame that the
// window manager adds or changes later must not cut off the lowest button.
int32_t MenuForm::Height() const
{
    return zuTwips(height() + rahmen_);
}

int32_t MenuForm::RahmenHoehe() const
{
    return zuTwips(rahmen_);
}

void MenuForm::RahmenMessen()
{
    rahmen_ = std::max(0, frameGeometry().height() - geometry().height());
}

void MenuForm::SetHeight(int32_t twips)
{
    const int innen = std::max(0, Tw(std::max<int32_t>(0, twips)) - rahmen_);
    setFixedSize(width(), innen);
}

void MenuForm::Form_Activate()
{
    Texte_Setzen_Menu();
    show();
    if (Optionen->isEnabled())
        Optionen->setFocus();
}

void MenuForm::Form_Deactivate()
{
    if (deaktivierung_)
        return;
    deaktivierung_ = true;
    platform::LetQueueRun();
    hide();
    Scheibe().Scheiben_Aufbau();
    deaktivierung_ = false;
}

bool MenuForm::event(QEvent* e)
{
    if (e->type() == QEvent::WindowActivate && isVisible())
        Form_Activate();
    else if (e->type() == QEvent::WindowDeactivate && isVisible())
        Form_Deactivate();
    return Form::event(e);
}

void MenueHoehenBerechnen()
{
    MenuForm& m = Menu();
    m.RahmenMessen();
    m.SetHeight(0);
    const int32_t h0 = m.Height();
    MenueHoeheVoll = 2 * h0 + kSchliessenOben + kHoehe + 2 * kOptionenOben;
    MenueHoeheKurz = h0 + kShutDownOben + kHoehe + kOptionenOben;
    m.SetHeight(MenueHoeheVoll);
    const LinienEinstellungenTyp& e = LinienEinstellungen;
    if (e.ShutDownTaste == 0)
        m.cmdShutDown->setEnabled(false);
    else if (e.ShutDownTaste == 1)
        m.cmdShutDown->setEnabled(true);
    if (e.OptionTaste == 0)
        m.Optionen->setEnabled(false);
    else if (e.OptionTaste == 1)
        m.Optionen->setEnabled(true);
    platform::LetQueueRun();
    m.SetHeight(MenueHoeheKurz);
}

// ---- buttons ---------------------------------------------------------------------------

void MenuForm::Optionen_Click()
{
    OptionsForm& f = Options();
    platform::LetQueueRun();
    f.show();
}

void MenuForm::ProgrammAuswahl_Click()
{
    Programm().Show();
}

void MenuForm::LadeAlteDaten_Click()
{
    LadenAlterDatenForm& f = LadenAlterDaten();
    platform::LetQueueRun();
    f.show();
}

void MenuForm::SysOp_Click()
{
    CodeSchlossForm& f = CodeSchloss();
    platform::LetQueueRun();
    f.show();
    Texte_Setzen_CodeSchloss();
}

void MenuForm::cmdShutDown_Click()
{
    ComputerAbschalten();
}

void MenuForm::Schuss_Editor_Click()
{
    SchussSimulator().show();
    hide();
}

void MenuForm::MultiEditorTaste_Click()
{
    MultiEditorForm& f = MultiEditor();
    platform::LetQueueRun();
    f.show();
}

void MenuForm::RUX_COM_Click()
{
    frmMain().Show();
    if (QWidget* w = frmMain().Fenster())
        w->setWindowState(w->windowState() & ~(Qt::WindowMinimized | Qt::WindowMaximized));
}

void MenuForm::Network_Click()
{
    NetzwerkForm& f = Netzwerk();
    platform::LetQueueRun();
    f.show();
}

void MenuForm::Schliessen_Click()
{
    ZurueckZuWindows();
}

// ---- the two ways out ------------------------------------------------------------------

void ComputerAbschalten()
{
    Hinweis().HinweisFenster(Sprache.Hinweis.HinweisText_Menu_Shutdown, 1, Sprache.Hinweis.HinweisText_Menu_SDTitel, 2, 0);
    Hinweis().HinweisMeldung = 9;
    if (MeldungZeigen() == 1) {
        if (LinienEinstellungen.NetzOK == 1)
            DatenbankSchliessen();
        ProgrammBeenden();
    }
}

void ZurueckZuWindows()
{
    Hinweis().HinweisFenster(Sprache.Hinweis.Hinweis_Menu_Beenden, 1, Sprache.Hinweis.Hinweis_Menu_BTitel, 2, 0);
    Hinweis().HinweisMeldung = 9;
    if (MeldungZeigen() == 1) {
        if (LinienEinstellungen.NetzOK == 1)
            DatenbankSchliessen();
        ProzessBeenden();
    }
}

// ---- timers ----------------------------------------------------------------------------

void MenuForm::ZeitKontrolle_Timer()
{
    platform::LetQueueRun();
    const LinienEinstellungenTyp& e = LinienEinstellungen;
    if (e.Uhr == 1)
        Titelleiste().Uhr.Caption = UhrzeitText(Jetzt().time());
    // With the countdown on, a turning-target lane counts down its scoring window on its
    // own timer: the match time is neither shown nor counted here, so it can neither end
    // the shooting time nor free the menu keys. With the countdown off the remaining time
    // is counted, not shown, for the notice below.
    if (e.CountDown == 1) {
        if (DefGanz(AktScheibe.ScheibenArt) != 4)
            Titelleiste().CountDown.Caption = RestzeitText();
    } else {
        RestzeitText();
    }
    // What other parts wrote on the bar since the last tick shows at the latest now.
    Titelleiste().Abgleichen();
    if (SchiesszeitMeldung == 1 && Restzeit <= 0) {
        Hinweis().HinweisFenster(Sprache.Hinweis.HW_SchiessZeitFertig, 2, Sprache.Hinweis.HW_SchiessZeitEnde, 1, 0);
        SchiesszeitMeldung = 0;
        if (StartDatenOK == 1 && LinieAngemeldet == 1 && WettkampfLaeuft == 1)
            ProgrammFreigeben();
    }
}

void MenuForm::AnzeigeVerzug_Timer()
{
    AnzeigeVerzug.stop();
    AnzeigeAktualisieren(0);
}

double SlaveRestzeit(double t)
{
    // A scoring window opened just before midnight keeps counting after it.
    if (t < TastenZeit)
        t += 86400.0;
    const double c = std::floor(100.0 * (TastenZeit + AktSchiessZeit - t)) / 100.0;
    return c > 0 ? c : 0.0;
}

void MenuForm::tmrSlaveCountDown_Timer()
{
    if (KX90PC().PositionWertungsTaste) {
        Titelleiste().CountDown.Caption = vb::CStr(SlaveRestzeit(SekundenSeitMitternacht()));
        Titelleiste().Abgleichen();
    } else {
        Titelleiste().CountDown.Caption = QStringLiteral("0");
        Titelleiste().Abgleichen();
        tmrSlaveCountDown.stop();
    }
}

void MenuForm::tmrWertungsTasteLS_Timer()
{
    WertungsBlockAktiv = 0;
    tmrWertungsTasteLS.stop();

    const int zahl = AktWettbewerb.WertungsSchussZahl;
    const int ende = WertungsBlockStart + zahl;
    const int index = AktDaten.LetzterIndex();
    if (index >= ende || zahl <= 0) {
        WertungsBlockScheibe = -1;
    } else {
        // Fill the block up to its size. The count is fixed before the first filler: a
        // filler the hit processing does not store must not keep the loop going, and the
        // record never holds more than its 150 shots.
        const int fueller = std::min(ende, static_cast<int>(SchussDaten::MaxIndex)) - index;
        for (int i = 0; i < fueller; ++i)
            WertungsTasteLeerSchuss();
        WertungsBlockScheibe = AktScheibenIndex;
    }
    WertungsBlockStart = static_cast<int16_t>(AktDaten.LetzterIndex());
    // Only the block's own lock: the 150-shot limit, the end of a prize shooting and a
    // lowered target keep theirs.
    SchussSperreAufheben(Sperrgrund::WertungsBlock);

    const LinienEinstellungenTyp& e = LinienEinstellungen;
    if (e.DoppelRadero == 1 && e.BaseAdress != e.Zieladresse) {
        // Back to the back unit; a block start may have switched to the front unit.
        frmMain().txtAddress = QString::number(e.BaseAdress);
        frmMain().AddrOK_Knopf();
    }
}

void MenuForm::tmrZufallstreffer_Timer()
{
    if (LinienEinstellungen.ZufallsTreffer == 1) {
        ZufallstrefferErzeugen();
    } else {
        LinienEinstellungen.ZufallsTreffer = 0;
        tmrZufallstreffer.stop();
    }
}

// ---- remaining shooting time -----------------------------------------------------------

QString RestzeitText()
{
    return RestzeitTextBei(SekundenSeitMitternacht());
}

QString RestzeitTextBei(double t)
{
    // The shooting time started before midnight.
    if (t < AktDaten.StartTimer || t < CountDownStart)
        t += 86400.0;

    double r;
    if (ServerSchiessZeit != 0)
        r = ServerSchiessZeit + CountDownStart - t;
    else
        r = DefZahl(AktWettbewerb.SchiessZeit) * 60.0 + AktDaten.StartTimer - t;

    int64_t s = static_cast<int64_t>(std::floor(r));
    int64_t v;
    if (CountDownStart > 0 || WettkampfLaeuft == 1 || StartDatenOK == 0) {
        v = s;
    } else {
        v = 0;
        s = 0;
    }

    if (s < 0)
        s = -s;
    int64_t h = s / 3600;
    s -= h * 3600;
    if (h >= 24)
        h = 0;
    const int64_t m = s / 60;
    s -= m * 60;
    const int64_t sek = s % 60;

    Restzeit = static_cast<double>(v);
    if (v < 0)
        return QStringLiteral("00:00:00");
    return zweiStellen(h) + QLatin1Char(':') + zweiStellen(m) + QLatin1Char(':') + zweiStellen(sek);
}

void MenuZuruecksetzen()
{
    Restzeit = 0;
    MenueHoeheVoll = 0;
    MenueHoeheKurz = 0;
}

} // namespace rux
