/*
 * Steps the turning target through a run of alternating turned-away and visible phases, driven by
 * Qt timers. ProgrammStart sets up the first pause, then each timeout of tmrProgramm either
 * continues a long phase or counts a new one and turns the target, until the count passes
 * PhasenAnzahl and the rest state follows. Each turn step switches the outputs, records
 * ScheibenZustand and moves the scoring window in AktDaten. A second timer polls the inputs and
 * refreshes the countdown. Window effects go out as signals and are skipped while no window is
 * attached, but the run state is kept here regardless.
 */
#include "devices/KX90PC.h"

#include "hitlink/BahnLink.h"
#include "hitlink/Link.h"

#include "config/Definitionen.h"
#include "config/Diagnose.h"
#include "config/Einstellungen.h"
#include "config/Hinweis.h"
#include "config/Ablauf.h"
#include "devices/DigitalKarte.h"
#include "devices/QvZeilen.h"
#include "hitlink/SyncClock.h"
#include "lang/Sprache.h"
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

#include <QCoreApplication>
#include <algorithm>
#include <cmath>

namespace rux {

namespace {

// The three turn steps, in the order of the outputs table.
enum Schritt { Init = 0, Sichtbar = 1, Weggedreht = 2 };

QString Wahrheit(bool b)
{
    return b ? QStringLiteral("True") : QStringLiteral("False");
}

// With MasterSync 0 this lane sets the scoring window itself on each turn. For other values
// ScheibeSichtbar and ScheibeWeggedreht still turn the target but leave the window alone;
// ScheibeInit closes it in either case.
bool MasterSyncIntern()
{
    return LinienEinstellungen.MasterSync == 0;
}

// Wall-clock seconds, used for the countdown. The length of a phase comes from the intervals of
// tmrProgramm, not from this clock.
double Jetzt()
{
    return vb::Timer();
}

// Clock of the scoring window. FensterStart and FensterEnde must be set from it, not from Jetzt(),
// which counts in seconds.
int32_t Tick()
{
    return GetSynchroniseTime();
}

// Queues Zeile for every lane of the group but the own one; with Band the own lane, when
// it lies in the range, advances its paper band instead.
void anSlaves(const QString& Zeile, bool Band = false)
{
    const LinienEinstellungenTyp& E = LinienEinstellungen;
    // Both ends are included: with lanes 3 to 5 and own lane 4, queues 13 and 15 get the line. A
    // first lane above the last one queues nothing.
    for (int n = E.ErsteLinie; n <= E.LetzteLinie; ++n) {
        // Lane numbers start at 0: below it, 10 + n would be the queue of another channel
        // (the range server, the card station, the lane's own master).
        if (n < 0)
            continue;
        DutyListe& queue = DutyList.Laden(10 + n);
        if (n != E.LinienNummer)
            queue.AddItem(Zeile);
        else if (Band)
            BahnLink().PaperMovement = E.Papiervorschub_Aktiv;
    }
}

} // namespace

// ---- the controller ---------------------------------------------------------------------------

KX90PCForm::KX90PCForm()
{
    // The exposure is the competition's timing: a coarse timer may be 5 % off.
    tmrProgramm.setTimerType(Qt::PreciseTimer);
    tmrProgramm.setInterval(100);
    tmrStartStop.setInterval(77);
    ImpulsZeit.setInterval(100);
    // QTimer repeats by default, so the handlers of ImpulsZeit and tmrSerieErgaenzen stop their
    // own timer to act once per start. No timer is started here.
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

void KX90PCForm::FensterAnbinden(bool angebunden)
{
    // Called by the window itself, also in the middle of Load(). A newly attached window counts as
    // hidden until it reports otherwise, and detaching drops the button face and disables Start
    // and Stop.
    angebunden_ = angebunden;
    sichtbar_ = false;
    if (!angebunden) {
        startStopFrei_ = false;
        gesicht_ = {};
    }
}

void KX90PCForm::Load()
{
    if (angebunden_)
        return;
    // The window has to attach itself through FensterAnbinden before this emit returns, so the
    // receiver needs a direct connection. If nothing attached, the load steps are skipped and
    // IsLoaded() stays false.
    emit LadenAngefordert();
    if (!angebunden_)
        return;
    startStopFrei_ = false;
    Form_Load();
}

void KX90PCForm::Unload()
{
    // Only asks for the unload: angebunden_ stays true until the window calls
    // FensterAnbinden(false).
    if (angebunden_)
        emit EntladenAngefordert();
}

void KX90PCForm::Show()
{
    Load();
    if (angebunden_)
        emit SichtbarkeitAngefordert(true);
}

void KX90PCForm::Hide()
{
    if (angebunden_)
        emit SichtbarkeitAngefordert(false);
}

void KX90PCForm::SetVisible(bool sichtbar)
{
    if (sichtbar)
        Show();
    else
        Hide();
}

void KX90PCForm::ProgrammZeigen(const QString& Bezeichnung)
{
    if (angebunden_)
        emit ProgrammAnzeigen(Bezeichnung);
}

void KX90PCForm::StartStopFreigeben(bool frei)
{
    if (!angebunden_)
        return;
    startStopFrei_ = frei;
    emit StartStopAnzeigen(frei);
}

void KX90PCForm::Form_Load()
{
    PhasenRestMs = 0;
    emit TexteAngefordert();
    Knopf_Match_Remote_Laden();
    ScheibeInit();
    // The programme is chosen before its name is shown and its line is queued for the group, since
    // both describe the current programme.
    AktQvProgrammWaehlen();
    ProgrammZeigen(AktQvProgramm.Bezeichnung);
    Program2Slaves();
    MatchKnopfAktivieren();
    // The caption lies exactly over the picture.
    emit KnopfBeschriftungLegen();
    platform::LetQueueRun();
    emit KnopfSchriftSetzen();
    // Started last, so the inputs are not polled until the load steps are through.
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
    emit EinstellungEntladen();
}

void KX90PCForm::Zuruecksetzen()
{
    // Unload() does nothing when no window is attached, so the fields and timers are reset here as
    // well instead of relying on the window's unload steps.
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
    // Destroys the delay timers that SetDelay added and keeps element 0, as after construction.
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
    // PhasenRestMs keeps what is left after the chunk now being set. A phase of 150 s runs as
    // 60000, 60000 and 30000 ms; exactly 60 s is one chunk with rest 0, so the next timeout begins
    // a new phase.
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

// Does nothing while a run is active, and that includes a two-press start that is still waiting.
// For the second press the callers therefore clear mManuellerStart instead of calling this.
void KX90PCForm::ProgrammStart()
{
    if (tmrProgramm.isActive())
        return;
    Betrieb2Slaves();
    AktDaten.ImFenster = 0;
    mManuellerStart = AktQvProgramm.ManuellerStart;
    GestarteteSerien = int16_t(GestarteteSerien + 1);
    // Pause and visible time are raised to at least one second, and the raised values stay in the
    // shared settings.
    if (AktPauseZeit < 1)
        AktPauseZeit = 1.0;
    if (AktSchiessZeit < 1)
        AktSchiessZeit = 1.0;
    PhasenRestMs = 0;
    ScheibenZustand = 0;
    // While the start waits, the timer ticks every 100 ms and its handler returns at once.
    // PhasenRestMs is 0, so the first tick after the second press begins the visible phase,
    // without another pause.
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
    // Must come after ScheibeWeggedreht(), which sets FensterEnde to a tick still ahead; the
    // values here replace it.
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
    // A rest above 0 means that only a chunk ended: the same phase goes on, uncounted and without
    // turning the target.
    const bool neu = PhasenRestMs <= 0;
    if (neu)
        ++AusgefuehrteWiederholungen;
    // The first pause has no number, so the count starts with the first visible phase. With
    // Wiederholungen 2, PhasenAnzahl is 4: counts 1 and 3 are visible, 2 and 4 turned away, and 5
    // ends the run.
    if (AusgefuehrteWiederholungen > PhasenAnzahl) {
        tmrProgramm.stop();
        countdownZeigen(QStringLiteral("0"));
        ScheibeInit();
        tmrSerieErgaenzen.start();
        return;
    }
    // The timer is off while the target turns and starts again afterwards, so the phase is timed
    // from the end of the turn step.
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
    // ScheibeInit() sets ScheibenZustand to 0, so the series check above has to come first.
    ScheibeInit();
    StartZeit = float(Jetzt());
    EndZeit = StartZeit;
    // A run stopped in its first pause has shown no visible phase, so the series is not filled.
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
    const bool start = DigitalBitLesen(bits.Start) == 1;
    // Inputs count only while Start and Stop are enabled, which needs an attached window. Stop is
    // read after start, so with both active a run begun in this poll is ended in the same poll.
    if (start && StartFrei()) {
        // The input is a level: one still active at the next poll is the second press.
        if (mManuellerStart == 1)
            mManuellerStart = 0;
        else
            ProgrammStart();
    }
    if (DigitalBitLesen(bits.Stop) == 1 && StopFrei())
        ProgrammStop();

    if (E.CountDown == 1) {
        // Rounded down to hundredths, so 3.456 s left shows as 3.45. The test below also turns a
        // phase that is already over into 0.
        double rest = vb::Int(100.0 * (EndZeit - Jetzt())) / 100.0;
        if (!(rest > 0))
            rest = 0;
        VerbleibendeZeit = rest;
        // A rest of 0 is not written here; the "0" in the title bar comes from the end of the run
        // or from ProgrammStop().
        if (rest > 0 && (E.Rechnerfunktion == 0 || E.Rechnerfunktion == 2))
            countdownZeigen(vb::CStr(rest));
    }
}

void KX90PCForm::ImpulsZeit_Timer()
{
    ImpulsZeit.stop();
    if (angebunden_)
        emit ImpulsLampeGruen();
}

void KX90PCForm::tmrSerieErgaenzen_Timer()
{
    // Once: the timer goes off before the filling lets the queue run.
    tmrSerieErgaenzen.stop();
    SerieAuffuellen();
}

// Counts phases for a lane that runs no timetable of its own: an odd count opens a visible phase,
// an even one starts a delay timer. Other computer functions and sync settings leave at once.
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
    // Each even count has its own timer under its own index: count 2 grows the list to three
    // elements and starts element 2.
    while (tmrDelay.size() <= i)
        tmrDelay.push_back(std::make_unique<QTimer>());
    if (!(Delay > 0))
        Delay = 1.0;
    tmrDelay[i]->start(int(vb::RoundHalfEven(DelayBegrenzt(Delay) * 1000.0)));
}

// ---- turn steps -------------------------------------------------------------------------------

void KX90PCForm::ausgeben(int Schritt)
{
    // AusgabeHardware 0 starts a helper program and 1 sets board bits. Any other value switches
    // nothing, yet the callers still update the state and the window.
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
    if (angebunden_)
        emit ScheibeAnzeigen(Init);
    mManuellerStart = 0;
    Bandvorschub2Slaves();
    const int32_t jetzt = Tick();
    // The window ends at the present tick, so later hits fall outside it, whatever MasterSync
    // says.
    AktDaten.FensterStart = jetzt - 10;
    AktDaten.FensterEnde = jetzt;
    Diagnose().Eintragen(2, QStringLiteral("WertungscodeE(SI) = ") + Wahrheit(PositionWertungsTaste) + QLatin1Char('\t')
                                + QString::number(AktDaten.FensterEnde) + QLatin1Char('\t') + vb::CStr(Delay));
}

void KX90PCForm::ScheibeSichtbar()
{
    ausgeben(Sichtbar);
    // ScheibenZustand and Schritt number the positions differently: facing the shooter is state 2
    // but step 1, turned away is state 1 but step 2. Don't pass one for the other.
    ScheibenZustand = 2;
    ImpulsZeit.start();
    if (angebunden_)
        emit ScheibeAnzeigen(Sichtbar);
    if (!MasterSyncIntern())
        return;
    // The largest 32-bit value leaves the window open until ScheibeWeggedreht() or ScheibeInit()
    // sets a real end. The start lies ten ticks back, about 550 ms at 55 ms a tick.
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
    if (angebunden_)
        emit ScheibeAnzeigen(Weggedreht);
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
    if (!angebunden_)
        return;
    emit KnopfLaden(Bedienfeld().KnopfSeitenRelation);
    if (MatchDaten.Anzahl >= 0)
        Match_Knopf_Remote_Deaktiviert();
    else
        Match_Knopf_Remote();
}

void KX90PCForm::Match_Knopf_Remote_Deaktiviert()
{
    if (angebunden_)
        emit KnopfGesichtAnzeigen(false, QString());
}

void KX90PCForm::Match_Knopf_Remote()
{
    if (angebunden_)
        emit KnopfGesichtAnzeigen(true, Sprache.Bedienfeld.Match);
}

void KX90PCForm::Match_Knopf_Remote_Probe()
{
    if (angebunden_)
        emit KnopfGesichtAnzeigen(true, Sprache.Bedienfeld.Probe);
}

KX90PCForm::Flaeche KX90PCForm::KnopfGesicht() const
{
    return angebunden_ ? gesicht_ : Flaeche{};
}

void KX90PCForm::Knopf_Match_Remote_Click()
{
    // Stays 1, meaning go ahead, when no question is asked: either the setting is off or the match
    // already has hits.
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
    // ProbeAktiv() is read again after the switch, so the group hears of the new mode. The series
    // index of that mode is taken over too, before the programme line is queued.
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
        // A value that CInt cannot convert leaves GestarteteSerien as it was.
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
    // A waiting two-press start is released here, and the next tick of tmrProgramm begins the
    // visible phase; otherwise a run starts.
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
    emit EinstellungZeigen();
}

void KX90PCForm::lblZeigeSerialIn_DblClick()
{
    if (LinienEinstellungen.SerialSyncAkt == 1)
        emit SerialInZeigen();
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
    // GestarteteSerien 3 gives "6  2". The number is worked out when the line is queued, so a
    // later change does not alter it.
    anSlaves(QStringLiteral("6  ") + QString::number(int(GestarteteSerien) - 1));
}

} // namespace rux
