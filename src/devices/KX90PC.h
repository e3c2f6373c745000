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
// The window itself (KX90PCFenster, registered as "KX90PC") shows the programme's name,
// the target (a light yellow face, a narrow strip while it is turned away), the lamps and
// the buttons Start, Stop, Einstellung and the Match/Probe button. Start and Stop are
// disabled after every load until the programme editor closes with "Schliessen".
//
// A run: a pause turned away (AktPauseZeit), then Wiederholungen times a visible phase
// (AktSchiessZeit) followed by a pause, then the rest state. Every phase is timed in
// chunks of at most 60 s (a timer cannot run longer); the programme timer is a precise
// one, because the visible time is what the shooter is timed by. A two-press programme
// (ManuellerStart 1) waits turned away after the first press until a second one.
#include "config/fenster/Fenster.h"
#include "devices/QvProgramme.h"

#include <QColor>
#include <QObject>
#include <QPointer>
#include <QRect>
#include <QString>
#include <QTimer>
#include <cstdint>
#include <memory>
#include <vector>

class QLabel;
class QGroupBox;
class QPushButton;

namespace rux {

class KX90PCForm;

// A filled shape of the controller window (lamp, target face, aiming mark).
class KX90PCFigur : public QWidget {
    Q_OBJECT
public:
    enum class Umriss { Kreis, Rechteck };
    KX90PCFigur(Umriss umriss, QColor farbe, QWidget* parent);
    void setFarbe(const QColor& farbe);
    QColor Farbe() const { return farbe_; }

protected:
    void paintEvent(QPaintEvent*) override;

private:
    Umriss umriss_;
    QColor farbe_;
};

class KX90PCFenster : public Form {
    Q_OBJECT
public:
    static constexpr const char* FormName = "KX90PC";
    ~KX90PCFenster() override;

    // The unload (close box, Fenster::Unload, the parts that unload the controller).
    bool Form_Unload() override;
    // F8 switches sighting and match here at once; every other key goes the usual way.
    bool FunktionsTasteAbfangen(int16_t KeyCode, int16_t Shift) override;

    // The caption of the programme frame's label.
    void ProgrammZeigen(const QString& Bezeichnung);
    // Start and Stop enabled or not.
    void StartStopFreigeben(bool frei);
    bool StartFrei() const;
    bool StopFrei() const;

protected:
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    friend class KX90PCForm;
    explicit KX90PCFenster(KX90PCForm& modul);
    void aufbauen();

    // The target and the lamps as the controller's state says.
    void ScheibeZeigen(int Zustand);
    // The Match/Probe button's face: picture (QNameAkt.bmp or QName.bmp), caption, colour.
    void KnopfGesicht(bool aktiv, const QString& caption);
    void KnopfMatchRemoteLaden(double Seitenverhaeltnis);

    KX90PCForm& modul_;
    QString bildDatei_;         // the Match/Probe button's picture file
    double scheibeBreite_ = 0;  // twips: the face before the turn, for the strip's place
    QPushButton* Start = nullptr;
    QPushButton* Stop = nullptr;
    QPushButton* Einstellung = nullptr;
    QGroupBox* fraProgramm = nullptr;
    QLabel* lblProgramm = nullptr;
    QLabel* imgKnopf_Match_Remote = nullptr;
    QLabel* Knopf_Match_Remote = nullptr;
    KX90PCFigur* LEDRot = nullptr;
    KX90PCFigur* LEDGruen = nullptr;
    KX90PCFigur* ImpulsLED = nullptr;
    KX90PCFigur* Scheibe = nullptr;
    KX90PCFigur* Spiegel = nullptr;
    QLabel* lblZeigeSerialIn = nullptr;
};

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
    bool IsLoaded() const { return Fenster() != nullptr; }
    bool IsVisible() const { return Fenster() && Fenster()->isVisible(); }
    // The window while it is loaded (an unloaded one waiting for its deletion is not).
    KX90PCFenster* Fenster() const;

    // Back to the state of program start (tests).
    void Zuruecksetzen();

private:
    friend class KX90PCFenster;
    void Form_Load();
    void Form_Unload();
    void ausgeben(int Schritt);
    void naechsterAbschnitt();
    void countdownZeigen(const QString& Text);

    QPointer<KX90PCFenster> fenster_;
};

// The controller; created on first use, never loaded by naming it.
KX90PCForm& KX90PC();

// Puts the records of this module back to their start values (tests start from them).
void KX90PCZuruecksetzen();

} // namespace rux
