#include "devices/KX90PC.h"

#include "config/Definitionen.h"
#include "config/Diagnose.h"
#include "config/Einstellungen.h"
#include "config/Hinweis.h"
#include "app/Tastatur.h"
#include "devices/DigitalKarte.h"
#include "devices/fenster/KX90PCSettings.h"
#include "devices/QvZeilen.h"
#include "devices/fenster/frmSerialIn.h"
#include "hitlink/fenster/frmMain.h"
#include "lang/Sprache.h"
#include "lang/fenster/TexteSetzen.h"
#include "network/DutyList.h"
#include "panel/Bedienfeld.h"
#include "panel/Titelleiste.h"
#include "platform/Paths.h"
#include "platform/Programmstart.h"
#include "platform/vb.h"
#include "shots/MeldungZeigen.h"
#include "shots/ProbeMatch.h"
#include "config/SchussDaten.h"
#include "shots/SerienWerkzeuge.h"
#include "shots/Tabellen.h"
#include "target/Farbe.h"

#include <QCoreApplication>
#include <QEvent>
#include <QGroupBox>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <algorithm>
#include <cmath>

namespace rux {

namespace {

// ---- layout (twips) -----------------------------------------------------------------------

constexpr double FensterBreite = 5040;
constexpr double FensterHoehe = 4560;
// The target face: light yellow, 1455 wide at left 240; turned away a strip of 135.
constexpr double ScheibeLinks = 240;
constexpr double ScheibeOben = 960;
constexpr double ScheibeBreite = 1455;
constexpr double ScheibeHoehe = 2400;
constexpr double StreifenBreite = 135;
constexpr double SpiegelDurchmesser = 735;
constexpr double KnopfLinks = 3480, KnopfBreite = 1320;
const QColor Hellgelb(255, 255, 192);  // window colour &H00C0FFFF

// The three turn steps, in the order of the outputs table.
enum Schritt { Init = 0, Sichtbar = 1, Weggedreht = 2 };

QString Wahrheit(bool b)
{
    return b ? QStringLiteral("True") : QStringLiteral("False");
}

bool MasterSyncIntern()
{
    return LinienEinstellungen.MasterSync == 0;
}

double Jetzt()
{
    return vb::Timer();
}

int32_t Tick()
{
    return frmMain().GetSynchroniseTime();
}

// Queues Zeile for every lane of the group but the own one; with Band the own lane, when
// it lies in the range, advances its paper band instead.
void anSlaves(const QString& Zeile, bool Band = false)
{
    const LinienEinstellungenTyp& E = LinienEinstellungen;
    for (int n = E.ErsteLinie; n <= E.LetzteLinie; ++n) {
        // Lane numbers start at 0: below it, 10 + n would be the queue of another channel
        // (the range server, the card station, the lane's own master).
        if (n < 0)
            continue;
        DutyListe& queue = DutyList.Laden(10 + n);
        if (n != E.LinienNummer)
            queue.AddItem(Zeile);
        else if (Band)
            frmMain().PaperMovement = E.Papiervorschub_Aktiv;
    }
}

} // namespace

// ---- shapes ---------------------------------------------------------------------------------

KX90PCFigur::KX90PCFigur(Umriss umriss, QColor farbe, QWidget* parent)
    : QWidget(parent)
    , umriss_(umriss)
    , farbe_(farbe)
{
}

void KX90PCFigur::setFarbe(const QColor& farbe)
{
    if (farbe == farbe_)
        return;
    farbe_ = farbe;
    update();
}

void KX90PCFigur::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setPen(QPen(Qt::black, 1));
    p.setBrush(farbe_);
    const QRect r = rect().adjusted(0, 0, -1, -1);
    if (umriss_ == Umriss::Kreis) {
        p.setRenderHint(QPainter::Antialiasing);
        p.drawEllipse(r);
    } else {
        p.drawRect(r);
    }
}

// ---- the window -----------------------------------------------------------------------------

KX90PCFenster::KX90PCFenster(KX90PCForm& modul)
    : Form(QString::fromLatin1(FormName))
    , modul_(modul)
{
    aufbauen();
}

KX90PCFenster::~KX90PCFenster() = default;

void KX90PCFenster::aufbauen()
{
    setWindowTitle(QStringLiteral("TOLVAN - KX90PC"));
    FensterBauer b(this);
    b.Groesse(FensterBreite, FensterHoehe);

    fraProgramm = b.Rahmen(QStringLiteral("fraProgramm"), 120, 60, FensterBreite - 240, 780, QStringLiteral("Programm"));
    lblProgramm = b.In(fraProgramm).Beschriftung(QStringLiteral("lblProgramm"), 120, 300, FensterBreite - 480, 360);
    QFont fett = lblProgramm->font();
    fett.setBold(true);
    fett.setPointSize(12);
    lblProgramm->setFont(fett);

    Scheibe = b.Element<KX90PCFigur>(QStringLiteral("Scheibe"), ScheibeLinks, ScheibeOben, ScheibeBreite, ScheibeHoehe,
                                     KX90PCFigur::Umriss::Rechteck, Hellgelb);
    scheibeBreite_ = ScheibeBreite;
    Spiegel = b.Element<KX90PCFigur>(QStringLiteral("Spiegel"), ScheibeLinks + (ScheibeBreite - SpiegelDurchmesser) / 2,
                                     ScheibeOben + (ScheibeHoehe - SpiegelDurchmesser) / 2, SpiegelDurchmesser,
                                     SpiegelDurchmesser, KX90PCFigur::Umriss::Kreis, QColor(Qt::black));

    LEDRot = b.Element<KX90PCFigur>(QStringLiteral("LEDRot"), 1920, ScheibeOben, 1080, 1080, KX90PCFigur::Umriss::Kreis,
                                    QColor(Qt::black));
    LEDGruen = b.Element<KX90PCFigur>(QStringLiteral("LEDGruen"), 1920, ScheibeOben + ScheibeHoehe - 1080, 1080, 1080,
                                      KX90PCFigur::Umriss::Kreis, QColor(Qt::black));
    ImpulsLED = b.Element<KX90PCFigur>(QStringLiteral("ImpulsLED"), 2310, ScheibeOben + ScheibeHoehe / 2 - 150, 300, 300,
                                       KX90PCFigur::Umriss::Kreis, QColor(Qt::black));

    Start = b.Knopf(QStringLiteral("Start"), KnopfLinks, ScheibeOben, KnopfBreite, 600, QStringLiteral("Start"));
    Stop = b.Knopf(QStringLiteral("Stop"), KnopfLinks, ScheibeOben + 720, KnopfBreite, 600, QStringLiteral("Stop"));
    Einstellung = b.Knopf(QStringLiteral("Einstellung"), KnopfLinks, ScheibeOben + 1440, KnopfBreite, 600,
                          QStringLiteral("Einstellung"));
    Start->setEnabled(false);
    Stop->setEnabled(false);

    // The Match/Probe button: a stretched picture with a caption label lying over it.
    imgKnopf_Match_Remote = b.Beschriftung(QStringLiteral("imgKnopf_Match_Remote"), KnopfLinks, ScheibeOben + 2160,
                                           KnopfBreite, 600);
    imgKnopf_Match_Remote->setScaledContents(true);
    Knopf_Match_Remote = b.Beschriftung(QStringLiteral("Knopf_Match_Remote"), KnopfLinks, ScheibeOben + 2160, KnopfBreite,
                                        600);
    Knopf_Match_Remote->setAlignment(Qt::AlignCenter);
    Knopf_Match_Remote->setAttribute(Qt::WA_TranslucentBackground);
    Knopf_Match_Remote->installEventFilter(this);

    // An empty, transparent field: a double click on it opens the serial status window.
    lblZeigeSerialIn = b.Beschriftung(QStringLiteral("lblZeigeSerialIn"), 0, FensterHoehe - 360, 360, 360);
    lblZeigeSerialIn->installEventFilter(this);

    connect(Start, &QPushButton::clicked, this, [this] { modul_.Start_Click(); });
    connect(Stop, &QPushButton::clicked, this, [this] { modul_.Stop_Click(); });
    connect(Einstellung, &QPushButton::clicked, this, [this] { modul_.Einstellung_Click(); });
}

bool KX90PCFenster::eventFilter(QObject* o, QEvent* e)
{
    if (o == Knopf_Match_Remote && e->type() == QEvent::MouseButtonRelease
        && static_cast<QMouseEvent*>(e)->button() == Qt::LeftButton
        && Knopf_Match_Remote->rect().contains(static_cast<QMouseEvent*>(e)->position().toPoint())) {
        modul_.Knopf_Match_Remote_Click();
        return true;
    }
    if (o == lblZeigeSerialIn && e->type() == QEvent::MouseButtonDblClick) {
        modul_.lblZeigeSerialIn_DblClick();
        return true;
    }
    return Form::eventFilter(o, e);
}

bool KX90PCFenster::Form_Unload()
{
    modul_.Form_Unload();
    return true;
}

bool KX90PCFenster::FunktionsTasteAbfangen(int16_t KeyCode, int16_t Shift)
{
    return modul_.Form_KeyDown(KeyCode, Shift);
}

void KX90PCFenster::ProgrammZeigen(const QString& Bezeichnung)
{
    lblProgramm->setText(Bezeichnung);
}

void KX90PCFenster::StartStopFreigeben(bool frei)
{
    Start->setEnabled(frei);
    Stop->setEnabled(frei);
}

bool KX90PCFenster::StartFrei() const
{
    return Start->isEnabled();
}

bool KX90PCFenster::StopFrei() const
{
    return Stop->isEnabled();
}

void KX90PCFenster::ScheibeZeigen(int Zustand)
{
    const QColor schwarz(Qt::black), rot(Qt::red), gruen(Qt::green);
    ImpulsLED->setFarbe(Zustand == Init ? schwarz : rot);
    LEDGruen->setFarbe(Zustand == Sichtbar ? gruen : schwarz);
    LEDRot->setFarbe(Zustand == Weggedreht ? rot : schwarz);
    if (Zustand == Weggedreht) {
        // A narrow strip centred on the face as it was before the turn.
        const double links = ScheibeLinks + (scheibeBreite_ - StreifenBreite) / 2;
        Scheibe->setGeometry(TwRect(links, ScheibeOben, StreifenBreite, ScheibeHoehe));
        scheibeBreite_ = StreifenBreite;
        Spiegel->hide();
    } else {
        Scheibe->setGeometry(TwRect(ScheibeLinks, ScheibeOben, ScheibeBreite, ScheibeHoehe));
        scheibeBreite_ = ScheibeBreite;
        Spiegel->show();
    }
}

void KX90PCFenster::KnopfGesicht(bool aktiv, const QString& caption)
{
    // Each step on its own: a picture that cannot be read leaves the one there.
    const QString datei =
        platform::FindNoCase(platform::ProgramFolder(), aktiv ? QStringLiteral("QNameAkt.bmp") : QStringLiteral("QName.bmp"));
    if (!datei.isEmpty()) {
        const QPixmap bild = FlaechenBild(datei);
        if (!bild.isNull()) {
            imgKnopf_Match_Remote->setPixmap(bild);
            bildDatei_ = datei;
        }
    }
    Knopf_Match_Remote->setText(caption);
    QPalette p = Knopf_Match_Remote->palette();
    p.setColor(QPalette::WindowText, FarbeAusNummer(FarbCode(LinienEinstellungen.BedienfeldFarbe)));
    Knopf_Match_Remote->setPalette(p);
}

void KX90PCFenster::KnopfMatchRemoteLaden(double Seitenverhaeltnis)
{
    // The proportions of the control panel's buttons; a panel not laid out yet gives none.
    if (Seitenverhaeltnis > 0) {
        const QRect r = imgKnopf_Match_Remote->geometry();
        imgKnopf_Match_Remote->setFixedHeight(std::max(1, int(std::lround(Seitenverhaeltnis * r.width()))));
    }
}

// ---- the controller ---------------------------------------------------------------------------

KX90PCForm::KX90PCForm()
{
    // The exposure is the competition's timing: a coarse timer may be 5 % off.
    tmrProgramm.setTimerType(Qt::PreciseTimer);
    tmrProgramm.setInterval(100);
    tmrStartStop.setInterval(77);
    ImpulsZeit.setInterval(100);
    tmrSerieErgaenzen.setInterval(3000);
    connect(&tmrProgramm, &QTimer::timeout, this, &KX90PCForm::tmrProgramm_Timer);
    connect(&tmrStartStop, &QTimer::timeout, this, &KX90PCForm::tmrStartStop_Timer);
    connect(&ImpulsZeit, &QTimer::timeout, this, &KX90PCForm::ImpulsZeit_Timer);
    connect(&tmrSerieErgaenzen, &QTimer::timeout, this, &KX90PCForm::tmrSerieErgaenzen_Timer);
    tmrDelay.push_back(std::make_unique<QTimer>());
}

KX90PCForm::~KX90PCForm() = default;

KX90PCForm& KX90PC()
{
    // Created once and kept to the end of the process, as the window's module data is.
    static KX90PCForm* f = new KX90PCForm();
    return *f;
}

// ---- window -----------------------------------------------------------------------------------

KX90PCFenster* KX90PCForm::Fenster() const
{
    KX90PCFenster* f = fenster_.data();
    return f && ::rux::Fenster::Suchen(QString::fromLatin1(KX90PCFenster::FormName)) == f ? f : nullptr;
}

void KX90PCForm::Load()
{
    if (Fenster())
        return;
    fenster_ = new KX90PCFenster(*this);
    Form_Load();
}

void KX90PCForm::Unload()
{
    if (KX90PCFenster* f = Fenster())
        ::rux::Fenster::Unload(f);
}

void KX90PCForm::Show()
{
    Load();
    if (KX90PCFenster* f = Fenster()) {
        f->show();
        f->raise();
    }
}

void KX90PCForm::Hide()
{
    if (KX90PCFenster* f = Fenster())
        f->hide();
}

void KX90PCForm::SetVisible(bool sichtbar)
{
    if (sichtbar)
        Show();
    else
        Hide();
}

void KX90PCForm::Form_Load()
{
    KX90PCFenster* f = Fenster();
    f->move(Form::Tw(240), Form::Tw(2160));
    PhasenRestMs = 0;
    Texte_Setzen_KX90PC();
    Knopf_Match_Remote_Laden();
    ScheibeInit();
    AktQvProgrammWaehlen();
    f->ProgrammZeigen(AktQvProgramm.Bezeichnung);
    Program2Slaves();
    MatchKnopfAktivieren();
    // The caption lies exactly over the picture.
    f->Knopf_Match_Remote->setGeometry(f->imgKnopf_Match_Remote->geometry());
    platform::LetQueueRun();
    QFont schrift = f->Knopf_Match_Remote->font();
    schrift.setPointSize(14);
    f->Knopf_Match_Remote->setFont(schrift);
    f->Knopf_Match_Remote->raise();
    tmrStartStop.start();
}

void KX90PCForm::Form_Unload()
{
    tmrProgramm.stop();
    tmrStartStop.stop();
    ImpulsZeit.stop();
    tmrSerieErgaenzen.stop();
    for (auto& t : tmrDelay)
        t->stop();
    // In every output mode: a board left with a bit on would hold the target.
    DigitalPortLoeschen();
    Entsperren2Slaves();
    KX90PCSettings().Unload();
}

void KX90PCForm::Zuruecksetzen()
{
    Unload();
    AusgefuehrteWiederholungen = 0;
    PositionWertungsTaste = false;
    StartZeit = 0;
    EndZeit = 0;
    VerbleibendeZeit = 0;
    PhasenAnzahl = 0;
    PhasenRestMs = 0;
    ScheibenZustand = 0;
    mManuellerStart = 0;
    tmrProgramm.stop();
    tmrProgramm.setInterval(100);
    tmrStartStop.stop();
    ImpulsZeit.stop();
    tmrSerieErgaenzen.stop();
    tmrDelay.resize(1);
    tmrDelay[0]->stop();
}

void KX90PCZuruecksetzen()
{
    KX90PC().Zuruecksetzen();
    QvProgrammeZuruecksetzen();
}

// ---- the run ----------------------------------------------------------------------------------

void KX90PCForm::naechsterAbschnitt()
{
    // A timer runs at most 65535 ms: long phases are timed in chunks of 60 s.
    int intervall = 0;
    if (PhasenRestMs >= 60000) {
        PhasenRestMs -= 60000;
        intervall = 60000;
    } else {
        intervall = int(vb::RoundHalfEven(PhasenRestMs));
        PhasenRestMs = 0;
    }
    // An interval of 0 would stop the timer: a rest below half a millisecond is one.
    tmrProgramm.setInterval(std::max(1, intervall));
}

void KX90PCForm::ProgrammStart()
{
    if (tmrProgramm.isActive())
        return;
    Betrieb2Slaves();
    AktDaten.ImFenster = 0;
    mManuellerStart = AktQvProgramm.ManuellerStart;
    GestarteteSerien = int16_t(GestarteteSerien + 1);
    if (AktPauseZeit < 1)
        AktPauseZeit = 1.0;
    if (AktSchiessZeit < 1)
        AktSchiessZeit = 1.0;
    PhasenRestMs = 0;
    ScheibenZustand = 0;
    if (mManuellerStart == 1) {
        tmrProgramm.setInterval(100);
        tmrProgramm.start();
        StartZeit = float(Jetzt());
        EndZeit = StartZeit;
    } else {
        // The first pause is chunked like every other phase.
        PhasenRestMs = AktPauseZeit * 1000.0;
        naechsterAbschnitt();
        tmrProgramm.start();
        StartZeit = float(Jetzt());
        EndZeit = StartZeit + AktPauseZeit;
    }
    ScheibeWeggedreht();
    PhasenAnzahl = 2 * int32_t(Wiederholungen);
    AusgefuehrteWiederholungen = 0;
    AktDaten.ImFenster = 0;
    if (MasterSyncIntern()) {
        // Closed until the first visible phase.
        AktDaten.FensterStart = 0;
        AktDaten.FensterEnde = 1;
    }
}

void KX90PCForm::tmrProgramm_Timer()
{
    if (mManuellerStart != 0)
        return;
    const bool neu = PhasenRestMs <= 0;
    if (neu)
        ++AusgefuehrteWiederholungen;
    if (AusgefuehrteWiederholungen > PhasenAnzahl) {
        tmrProgramm.stop();
        countdownZeigen(QStringLiteral("0"));
        ScheibeInit();
        tmrSerieErgaenzen.start();
        return;
    }
    tmrProgramm.stop();
    if (neu) {
        const bool sichtbar = AusgefuehrteWiederholungen % 2 == 1;
        const double dauer = sichtbar ? AktSchiessZeit : AktPauseZeit;
        PhasenRestMs = dauer * 1000.0;
        StartZeit = float(Jetzt());
        EndZeit = StartZeit + dauer;
        if (sichtbar)
            ScheibeSichtbar();
        else
            ScheibeWeggedreht();
    }
    naechsterAbschnitt();
    tmrProgramm.start();
}

void KX90PCForm::ProgrammStop()
{
    if (!tmrProgramm.isActive())
        return;
    tmrProgramm.stop();
    // The series of this run is taken back unless the target faced the shooter.
    if (ScheibenZustand != 2 && GestarteteSerien > 0)
        GestarteteSerien = int16_t(GestarteteSerien - 1);
    ScheibeInit();
    StartZeit = float(Jetzt());
    EndZeit = StartZeit;
    if (AusgefuehrteWiederholungen > 0)
        tmrSerieErgaenzen.start();
    AktDaten.ImFenster = 0;
    countdownZeigen(QStringLiteral("0"));
}

void KX90PCForm::countdownZeigen(const QString& Text)
{
    Titelleiste().CountDown.Caption = Text;
    Titelleiste().Abgleichen();
}

void KX90PCForm::tmrStartStop_Timer()
{
    const LinienEinstellungenTyp& E = LinienEinstellungen;
    const DigitalBits bits = DigitalBitsFuer(E.AusgabePort);
    const KX90PCFenster* f = Fenster();
    const bool start = DigitalBitLesen(bits.Start) == 1;
    if (start && f && f->StartFrei()) {
        // The input is a level: one still active at the next poll is the second press.
        if (mManuellerStart == 1)
            mManuellerStart = 0;
        else
            ProgrammStart();
    }
    if (DigitalBitLesen(bits.Stop) == 1 && f && f->StopFrei())
        ProgrammStop();

    if (E.CountDown == 1) {
        double rest = vb::Int(100.0 * (EndZeit - Jetzt())) / 100.0;
        if (!(rest > 0))
            rest = 0;
        VerbleibendeZeit = rest;
        if (rest > 0 && (E.Rechnerfunktion == 0 || E.Rechnerfunktion == 2))
            countdownZeigen(vb::CStr(rest));
    }
}

void KX90PCForm::ImpulsZeit_Timer()
{
    ImpulsZeit.stop();
    if (KX90PCFenster* f = Fenster())
        f->ImpulsLED->setFarbe(QColor(Qt::green));
}

void KX90PCForm::tmrSerieErgaenzen_Timer()
{
    // Once: the timer goes off before the filling lets the queue run.
    tmrSerieErgaenzen.stop();
    SerieAuffuellen();
}

void KX90PCForm::SetDelay()
{
    const LinienEinstellungenTyp& E = LinienEinstellungen;
    if (!(E.Rechnerfunktion == 1 || (E.Rechnerfunktion == 0 && E.MasterSync == 1)))
        return;
    Bedienfeld().FokusSetzen();
    ++AusgefuehrteWiederholungen;
    if (AusgefuehrteWiederholungen % 2 != 0) {
        if (MasterSyncIntern())
            AktDaten.ImFenster = -1;
        return;
    }
    const auto i = size_t(std::max(0, AusgefuehrteWiederholungen));
    while (tmrDelay.size() <= i)
        tmrDelay.push_back(std::make_unique<QTimer>());
    if (!(Delay > 0))
        Delay = 1.0;
    tmrDelay[i]->start(int(vb::RoundHalfEven(DelayBegrenzt(Delay) * 1000.0)));
}

// ---- turn steps -------------------------------------------------------------------------------

void KX90PCForm::ausgeben(int Schritt)
{
    const LinienEinstellungenTyp& E = LinienEinstellungen;
    if (E.AusgabeHardware == 0) {
        // A helper that cannot be started does not stop the step.
        static const char* const Programme[] = {"portmac3", "portmac4", "portmac5"};
        platform::ProgrammStarten(QString::fromLatin1(Programme[Schritt]));
    } else if (E.AusgabeHardware == 1) {
        // First the bit that goes off, then the one that goes on.
        const DigitalBits b = DigitalBitsFuer(E.AusgabePort);
        switch (Schritt) {
        case Init:
            DigitalBitLoeschen(b.ZumSchuetzen);
            DigitalBitLoeschen(b.Weggedreht);
            break;
        case Sichtbar:
            DigitalBitLoeschen(b.Weggedreht);
            DigitalBitSetzen(b.ZumSchuetzen);
            break;
        default:
            DigitalBitLoeschen(b.ZumSchuetzen);
            DigitalBitSetzen(b.Weggedreht);
            break;
        }
    }
}

void KX90PCForm::ScheibeInit()
{
    DutyList(3).AddItem(QStringLiteral("9  "));
    ausgeben(Init);
    ScheibenZustand = 0;
    ImpulsZeit.stop();
    if (KX90PCFenster* f = Fenster())
        f->ScheibeZeigen(Init);
    mManuellerStart = 0;
    Bandvorschub2Slaves();
    const int32_t jetzt = Tick();
    AktDaten.FensterStart = jetzt - 10;
    AktDaten.FensterEnde = jetzt;
    Diagnose().Eintragen(2, QStringLiteral("WertungscodeE(SI) = ") + Wahrheit(PositionWertungsTaste) + QLatin1Char('\t')
                                + QString::number(AktDaten.FensterEnde) + QLatin1Char('\t') + vb::CStr(Delay));
}

void KX90PCForm::ScheibeSichtbar()
{
    ausgeben(Sichtbar);
    ScheibenZustand = 2;
    ImpulsZeit.start();
    if (KX90PCFenster* f = Fenster())
        f->ScheibeZeigen(Sichtbar);
    if (!MasterSyncIntern())
        return;
    AktDaten.FensterEnde = 2147483647;
    AktDaten.FensterStart = Tick() - 10;
    Diagnose().Eintragen(2, QStringLiteral("WertungscodeA(SA) = ") + Wahrheit(PositionWertungsTaste) + QLatin1Char('\t')
                                + QString::number(AktDaten.FensterStart) + QLatin1Char('\t') + vb::CStr(Delay));
}

void KX90PCForm::ScheibeWeggedreht()
{
    ausgeben(Weggedreht);
    ScheibenZustand = 1;
    ImpulsZeit.start();
    if (KX90PCFenster* f = Fenster())
        f->ScheibeZeigen(Weggedreht);
    if (!MasterSyncIntern())
        return;
    // Hits still count Delay seconds after the turn, in whole ticks, plus one tick.
    AktDaten.FensterEnde = Tick() + 1 + int32_t(vb::Int(DelayBegrenzt(Delay) * 1000.0 / 55.0));
    Diagnose().Eintragen(2, QStringLiteral("WertungscodeE(SW) = ") + Wahrheit(PositionWertungsTaste) + QLatin1Char('\t')
                                + QString::number(AktDaten.FensterEnde) + QLatin1Char('\t') + vb::CStr(Delay));
}

// ---- the Match/Probe button -------------------------------------------------------------------

void KX90PCForm::Knopf_Match_Remote_Laden()
{
    KX90PCFenster* f = Fenster();
    if (!f)
        return;
    f->KnopfMatchRemoteLaden(Bedienfeld().KnopfSeitenRelation);
    if (MatchDaten.Anzahl >= 0)
        Match_Knopf_Remote_Deaktiviert();
    else
        Match_Knopf_Remote();
}

void KX90PCForm::Match_Knopf_Remote_Deaktiviert()
{
    if (KX90PCFenster* f = Fenster())
        f->KnopfGesicht(false, QString());
}

void KX90PCForm::Match_Knopf_Remote()
{
    if (KX90PCFenster* f = Fenster())
        f->KnopfGesicht(true, Sprache.Bedienfeld.Match);
}

void KX90PCForm::Match_Knopf_Remote_Probe()
{
    if (KX90PCFenster* f = Fenster())
        f->KnopfGesicht(true, Sprache.Bedienfeld.Probe);
}

KX90PCForm::Flaeche KX90PCForm::KnopfGesicht() const
{
    const KX90PCFenster* f = Fenster();
    if (!f)
        return {};
    const QColor c = f->Knopf_Match_Remote->palette().color(QPalette::WindowText);
    return {f->bildDatei_, f->Knopf_Match_Remote->text(),
            uint32_t(c.red()) | (uint32_t(c.green()) << 8) | (uint32_t(c.blue()) << 16)};
}

void KX90PCForm::Knopf_Match_Remote_Click()
{
    int antwort = 1;
    const bool schonMatch = AktDaten.Index >= 0 && !ProbeAktiv();
    if (LinienEinstellungen.ProbeMatchAbfrage == 1 && !schonMatch) {
        Hinweis().HinweisMeldung = 10;
        Hinweis().HinweisFenster(ProbeAktiv() ? Sprache.Hinweis.HW_PM_Probe_Nach_Match : Sprache.Hinweis.HW_PM_Match_Nach_Probe,
                                 1, Sprache.Hinweis.HW_PM_Probe_Match_Umschaltung, 4, 0);
        Hinweis().HinweisMeldung = 10;
        antwort = MeldungZeigen();
    }
    if (antwort != 1)
        return;
    ProbeMatchUmschalten();
    if (LinienEinstellungen.Rechnerfunktion == 0 && DefGanz(AktScheibe.ScheibenArt) == 4) {
        float serie = 0;
        if (ProbeAktiv()) {
            Probe2Slaves();
            serie = ProbeDaten.SerienIndex;
        } else {
            Match2Slaves();
            serie = MatchDaten.SerienIndex;
        }
        AktDaten.SerienIndex = serie;
        if (const auto g = vb::CInt(serie))
            GestarteteSerien = *g;
        Program2Slaves();
    }
    Betrieb2Slaves();
}

// ---- buttons and keys -------------------------------------------------------------------------

void KX90PCForm::Start_Click()
{
    Betrieb2Slaves();
    if (mManuellerStart == 1)
        mManuellerStart = 0;
    else
        ProgrammStart();
}

void KX90PCForm::Stop_Click()
{
    ProgrammStop();
}

void KX90PCForm::Einstellung_Click()
{
    KX90PCSettings().Show();
}

void KX90PCForm::lblZeigeSerialIn_DblClick()
{
    if (LinienEinstellungen.SerialSyncAkt == 1)
        frmSerialIn().Show();
}

bool KX90PCForm::Form_KeyDown(int16_t KeyCode, int16_t /*Shift*/)
{
    // F8 switches at once: no question and no group lines, unlike the Match/Probe button.
    if (KeyCode != vk::F8)
        return false;
    ProbeMatchUmschalten();
    return true;
}

// ---- group lines ------------------------------------------------------------------------------

void KX90PCForm::Einzel2Slaves()
{
    anSlaves(QStringLiteral("7  Einzelner Betrieb"));
}

void KX90PCForm::Gemeinsam2Slaves()
{
    anSlaves(QStringLiteral("8  Gemeinsamer Betrieb"));
}

void KX90PCForm::Betrieb2Slaves()
{
    if (Betrieb == 0)
        Einzel2Slaves();
    else if (Betrieb == 1)
        Gemeinsam2Slaves();
}

void KX90PCForm::Data2Slaves()
{
    anSlaves(QStringLiteral("0  NOP"));
    anSlaves(QStringLiteral("1  HD,HS,HK,HW laden"));
}

void KX90PCForm::Program2Slaves()
{
    anSlaves(ProgrammZeile());
}

void KX90PCForm::Entsperren2Slaves()
{
    anSlaves(QStringLiteral("2  Slaves entsperren"));
}

void KX90PCForm::Match2Slaves()
{
    anSlaves(QStringLiteral("3  Match"));
}

void KX90PCForm::Probe2Slaves()
{
    anSlaves(QStringLiteral("4  Probe"));
}

void KX90PCForm::Bandvorschub2Slaves()
{
    anSlaves(QStringLiteral("5  Bandvorschub"), true);
}

void KX90PCForm::SerieNullen2Slaves()
{
    anSlaves(QStringLiteral("6  ") + QString::number(int(GestarteteSerien) - 1));
}

} // namespace rux
