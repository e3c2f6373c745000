#pragma once
// The turning-target controller "KX90PC".
//
// KX90PC() is the controller: it runs the lane's turning-target programme (the current
// programme AktQvProgramm, devices/QvProgramme.h) on a timetable, turns the target away
// from and towards the shooter through the digital I/O board or the helper programs
// portmac3/4/5, opens and closes the scoring window (the tick range FensterStart to
// FensterEnde of AktDaten on the link's 55 ms clock), polls the start and stop inputs,
// counts the phase down in the title bar and, on a group master, queues the group lines.
// It exists for the whole run, so what other parts read of it (PositionWertungsTaste,
// AusgefuehrteWiederholungen) stays readable while the window is not loaded, and naming
// it loads nothing.
//
//   KX90PC().Load()     loads the window hidden (the load steps: texts, Match button,
//                       target to rest, the current programme, its group line) and starts
//                       the input poll. Nothing when it is loaded already.
//   KX90PC().Unload()   clears the board's outputs, unlocks the group, unloads the
//                       programme editor and the window; every timer stops.
//   KX90PC().Show()     loads when needed and shows the window.
//
// The window itself (KX90PCFenster in devices/fenster/, registered as "KX90PC") attaches
// itself to the controller: the controller asks for it (LadenAngefordert) and tells it what
// to show through its signals; the window reports back what the controller holds of it
// (loaded, visible, Start and Stop enabled, the button's face). It shows the programme's name,
// the target (a light yellow face, a narrow strip while it is turned away), the lamps and
// the buttons Start, Stop, Einstellung and the Match/Probe button. Start and Stop are
// disabled after every load until the programme editor closes with "Schliessen".
//
// A run: a pause turned away (AktPauseZeit), then Wiederholungen times a visible phase
// (AktSchiessZeit) followed by a pause, then the rest state. Every phase is timed in
// chunks of at most 60 s (a timer cannot run longer); the programme timer is a precise
// one, because the visible time is what the shooter is timed by. A two-press programme
// (ManuellerStart 1) waits turned away after the first press until a second one.
#include "devices/QvProgramme.h"

#include <QObject>
#include <QString>
#include <QTimer>
#include <cstdint>
#include <memory>
#include <vector>

namespace rux {

class KX90PCForm : public QObject {
    Q_OBJECT
public:
    KX90PCForm();
    ~KX90PCForm() override;

    // ---- public state ------------------------------------------------------------------
    // Phases begun in the current run (odd: visible phase, even: pause); 0 before the first.
    int32_t AusgefuehrteWiederholungen = 0;
    // True while the scoring key is held (key dispatcher, group lines 7 to 10).
    bool PositionWertungsTaste = false;
    // Start of the current phase and its planned end, seconds since midnight; the
    // remaining phase time as last shown.
    float StartZeit = 0;
    double EndZeit = 0;
    double VerbleibendeZeit = 0;

    // ---- run state -------------------------------------------------------------------
    int32_t PhasenAnzahl = 0;     // 2 x Wiederholungen of the run
    double PhasenRestMs = 0;      // time of the current phase still to be timed
    uint8_t ScheibenZustand = 0;  // 0 rest, 1 turned away, 2 facing the shooter
    uint8_t mManuellerStart = 0;  // 1 while a two-press start waits; non-zero holds the run

    // ---- timers (running only while the window is loaded) ------------------------------
    QTimer tmrProgramm;        // programme steps, precise
    QTimer tmrStartStop;       // 77 ms: start and stop inputs, countdown
    QTimer ImpulsZeit;         // 100 ms: the pulse lamp turns green after a turn
    QTimer tmrSerieErgaenzen;  // 3000 ms: fills the series once after a run
    // Delay timers of SetDelay (element 0 exists from the start); they have no handler.
    std::vector<std::unique_ptr<QTimer>> tmrDelay;

    void tmrProgramm_Timer();
    void tmrStartStop_Timer();
    void ImpulsZeit_Timer();
    void tmrSerieErgaenzen_Timer();

    // ---- operations --------------------------------------------------------------------
    void SetDelay();
    void ProgrammStart();
    void ProgrammStop();
    void ScheibeInit();
    void ScheibeSichtbar();
    void ScheibeWeggedreht();
    void Knopf_Match_Remote_Laden();

    // Lines of a group master to the other lanes of its group (ErsteLinie to LetzteLinie),
    // each appended to the lane's queue DutyList(10 + n); the queues of the whole range are
    // created on the way. The own lane gets no line.
    void Einzel2Slaves();       // "7  Einzelner Betrieb"
    void Gemeinsam2Slaves();    // "8  Gemeinsamer Betrieb"
    void Betrieb2Slaves();      // 7 or 8 by Betrieb (0 or 1), nothing for another value
    void Data2Slaves();         // "0  NOP", then "1  HD,HS,HK,HW laden"
    void Program2Slaves();      // the programme line of the current programme
    void Entsperren2Slaves();   // "2  Slaves entsperren"
    void Match2Slaves();        // "3  Match"
    void Probe2Slaves();        // "4  Probe"
    void Bandvorschub2Slaves(); // "5  Bandvorschub"; the own lane in the range advances its band
    void SerieNullen2Slaves();  // "6  " and GestarteteSerien - 1

    // Faces of the window's own Match/Probe button: inactive (QName.bmp, no caption),
    // Match and Probe (QNameAkt.bmp with the control panel's texts). Only a loaded window
    // has a button; its load gives it a face of its own.
    void Match_Knopf_Remote_Deaktiviert();
    void Match_Knopf_Remote();
    void Match_Knopf_Remote_Probe();
    // What the button shows: the picture file, the caption and its colour (a window
    // colour number); empty while the window is not loaded.
    struct Flaeche {
        QString Bild;
        QString Caption;
        uint32_t Farbe = 0;
    };
    Flaeche KnopfGesicht() const;

    // ---- the window's events -----------------------------------------------------------
    void Start_Click();
    void Stop_Click();
    void Einstellung_Click();
    void Knopf_Match_Remote_Click();
    void lblZeigeSerialIn_DblClick();
    // Key-down after the scoring part of the dispatcher: true when the window took the key.
    bool Form_KeyDown(int16_t KeyCode, int16_t Shift);

    // ---- window ------------------------------------------------------------------------
    void Load();
    void Unload();
    void Show();
    void Hide();
    // Visible loads the window when needed.
    void SetVisible(bool sichtbar);
    bool IsLoaded() const { return angebunden_; }
    bool IsVisible() const { return angebunden_ && sichtbar_; }

    // The caption of the programme frame's label.
    void ProgrammZeigen(const QString& Bezeichnung);
    // Start and Stop enabled or not (both disabled after every load).
    void StartStopFreigeben(bool frei);
    bool StartFrei() const { return angebunden_ && startStopFrei_; }
    bool StopFrei() const { return angebunden_ && startStopFrei_; }

    // ---- what the window reports -------------------------------------------------------
    // The window attached (built) or gone (unloaded); its visibility; the face its
    // Match/Probe button shows.
    void FensterAnbinden(bool angebunden);
    void SichtbarkeitMelden(bool sichtbar) { sichtbar_ = sichtbar; }
    void KnopfGesichtMelden(const Flaeche& f) { gesicht_ = f; }
    // The window's unload steps (timers, outputs, group, settings window).
    void Form_Unload();

    // Back to the state of program start (tests).
    void Zuruecksetzen();

signals:
    // No window is attached and one is needed (answered where the windows are built: the
    // window attaches itself). EntladenAngefordert unloads the attached window.
    void LadenAngefordert();
    void EntladenAngefordert();
    // Shown in front, or hidden.
    void SichtbarkeitAngefordert(bool sichtbar);
    // The load steps of the window: its texts, the caption laid over the button's picture
    // and then given its font.
    void TexteAngefordert();
    void KnopfBeschriftungLegen();
    void KnopfSchriftSetzen();
    void ProgrammAnzeigen(const QString& Bezeichnung);
    void StartStopAnzeigen(bool frei);
    // The target and the lamps (0 rest, 1 facing the shooter, 2 turned away).
    void ScheibeAnzeigen(int Schritt);
    void ImpulsLampeGruen();
    // The button's picture in the control panel's proportions, and its face.
    void KnopfLaden(double Seitenverhaeltnis);
    void KnopfGesichtAnzeigen(bool aktiv, const QString& Caption);
    // Windows the controller opens or closes: its settings and the serial status.
    void EinstellungZeigen();
    void EinstellungEntladen();
    void SerialInZeigen();

private:
    void Form_Load();
    void ausgeben(int Schritt);
    void naechsterAbschnitt();
    void countdownZeigen(const QString& Text);

    bool angebunden_ = false;
    bool sichtbar_ = false;
    bool startStopFrei_ = false;
    Flaeche gesicht_;
};

// The controller; created on first use, never loaded by naming it.
KX90PCForm& KX90PC();

// Puts the records of this module back to their start values (tests start from them).
void KX90PCZuruecksetzen();

} // namespace rux
