#pragma once
// The main menu: the column of large buttons that the START button opens, and the
// module that carries the lane's timers (clock and countdown, display delay,
// turning-target countdown, scoring-key block end, random test hits), the network polling
// timers and the outgoing queues. The module (MenuForm, returned by Menu()) lives from its
// first use to the end of the program, so its timers and queues never stop with a window.
//
// The window (MenuFenster, shots/fenster/) attaches itself to the module: it follows the
// module's signals (shown or hidden, height, which buttons are enabled or take the focus,
// which window a button opens) and keeps the module's view of it (visible, height, frame)
// up to date. Its buttons click the module's buttons; an unload request only hides it.
//
// At the short height only the first five buttons (down to "Computer abschalten") are
// reachable, at the full height all ten; only the operator code lock switches between
// the two after the start-up.
#include "network/DutyList.h"

#include <QObject>
#include <QString>
#include <QTimer>
#include <cstdint>

namespace rux {

// ---- process-wide values of the menu ----------------------------------------------------

// Remaining shooting time in seconds, signed; written by RestzeitText. 999999999 while
// no shooting time runs (start-up value).
inline double Restzeit = 0;

// Heights of the menu window in twips, computed once by the start-up
// (MenueHoehenBerechnen): short = down to "Computer abschalten", full = down to
// "Zurück zu Windows".
inline int32_t MenueHoeheVoll = 0;
inline int32_t MenueHoeheKurz = 0;

// A button of the menu as the lane sees it: enabled or not, focus wanted, clicked. The
// window's push button follows it and clicks it.
class MenuKnopf : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;
    ~MenuKnopf() override = default;

    bool isEnabled() const { return frei_; }
    void setEnabled(bool frei)
    {
        frei_ = frei;
        emit FreigabeGeaendert(frei);
    }
    void setFocus() { emit FokusAngefordert(); }
    // Runs the button's action, as a click does; a disabled button does nothing.
    void click()
    {
        if (frei_)
            emit Geklickt();
    }

signals:
    void FreigabeGeaendert(bool frei);
    void FokusAngefordert();
    void Geklickt();

private:
    bool frei_ = true;
};

// The windows the menu's buttons open; the window's side opens them.
enum class MenuZiel { Optionen, ProgrammAuswahl, LadeAlteDaten, SysOp, SchussEditor, MultiEditor, RuxCom, Netzwerk };

class MenuForm : public QObject {
    Q_OBJECT
public:
    static constexpr const char* FormName = "Menu";

    MenuForm();
    ~MenuForm() override = default;

    // ---- the ten buttons, top to bottom --------------------------------------------------
    MenuKnopf* Optionen = nullptr;          // display options
    MenuKnopf* ProgrammAuswahl = nullptr;   // programme selection
    MenuKnopf* LadeAlteDaten = nullptr;     // stored results
    MenuKnopf* SysOp = nullptr;             // operator code lock
    MenuKnopf* cmdShutDown = nullptr;       // power off the PC
    MenuKnopf* Schuss_Editor = nullptr;     // shot editor
    MenuKnopf* MultiEditorTaste = nullptr;  // definition-file editor
    MenuKnopf* RUX_COM = nullptr;           // serial-link window
    MenuKnopf* Network = nullptr;           // system settings
    MenuKnopf* Schliessen = nullptr;        // back to the desktop (ends the program)

    // Their actions (the buttons' clicks call them).
    void Optionen_Click();
    void ProgrammAuswahl_Click();
    void LadeAlteDaten_Click();
    void SysOp_Click();
    void cmdShutDown_Click();
    void Schuss_Editor_Click();
    void MultiEditorTaste_Click();
    void RUX_COM_Click();
    void Network_Click();
    void Schliessen_Click();

    // ---- outgoing queues of the network link ----------------------------------------
    // Menu.DutyList(n): the queue of channel n (created when missing). The queues
    // themselves live apart from the window (network/DutyList.h).
    DutyListe& DutyList(int n) { return ::rux::DutyList(n); }

    // ---- timers of the lane ----------------------------------------------------------
    QTimer ZeitKontrolle;       // 500 ms, running from creation: clock, countdown, time over
    QTimer AnzeigeVerzug;       // one shot, Verzoegerung s: the delayed refresh of a hit
    QTimer tmrSlaveCountDown;   // 75 ms: countdown of the turning-target scoring window
    QTimer tmrWertungsTasteLS;  // 1000 ms: ends a scoring-key block one second after the last key
    QTimer tmrZufallstreffer;   // 60000 ms: one random test hit per tick (server command 30)
    // Network link: the polling loop (interval AbfragePause, set by the start-up) and the
    // reconnect (32000 ms at creation); their handlers belong to the network link
    // (network/NetzwerkAbfrage.h). The card credit's handler belongs to the card reader.
    QTimer ServerAbfrage;
    QTimer Neuabfrage;
    QTimer tmrBuchungen;
    void ServerAbfrage_Timer();
    void Neuabfrage_Timer();
    void tmrBuchungen_Timer();

    void ZeitKontrolle_Timer();
    void AnzeigeVerzug_Timer();
    void tmrSlaveCountDown_Timer();
    void tmrWertungsTasteLS_Timer();
    void tmrZufallstreffer_Timer();

    // ---- window ------------------------------------------------------------------------
    // Shown or hidden. Showing with no window attached asks for it first (LadenAngefordert);
    // without any window the module keeps the state alone.
    void show() { setVisible(true); }
    void hide() { setVisible(false); }
    void setVisible(bool sichtbar);
    bool isVisible() const { return sichtbar_; }
    // In front of the other windows.
    void raise() { emit NachVorneAngefordert(); }

    // Outer height of the window (frame included) in twips, as the heights are counted.
    int32_t Height() const { return hoehe_; }
    void SetHeight(int32_t twips);
    // Height of the frame alone in twips: what the window keeps at height 0. Measured when
    // the heights are computed (RahmenMessen; 0 before the window was ever shown).
    int32_t RahmenHoehe() const { return rahmen_; }
    void RahmenMessen() { emit RahmenMessenAngefordert(); }

    // Window events, also callable directly.
    void Form_Activate();    // texts applied, window shown
    void Form_Deactivate();  // hidden, target redrawn

    // ---- what the window reports -------------------------------------------------------
    void FensterAnbinden(bool angebunden) { angebunden_ = angebunden; }
    bool FensterAngebunden() const { return angebunden_; }
    void SichtbarkeitMelden(bool sichtbar) { sichtbar_ = sichtbar; }
    void MasseMelden(int32_t hoeheTwips, int32_t rahmenTwips)
    {
        hoehe_ = hoeheTwips;
        rahmen_ = rahmenTwips;
    }

signals:
    // No window is attached and one is needed (answered where the windows are built).
    void LadenAngefordert();
    void SichtbarkeitAngefordert(bool sichtbar);
    void NachVorneAngefordert();
    void HoeheAngefordert(int32_t twips);
    void RahmenMessenAngefordert();
    // The captions of the buttons are to be applied (the language's texts).
    void TexteAngefordert();
    // A button asks for its window.
    void FensterOeffnen(MenuZiel ziel);

private:
    bool deaktivierung_ = false;
    bool angebunden_ = false;
    bool sichtbar_ = false;
    int32_t hoehe_ = 0;   // twips, frame included
    int32_t rahmen_ = 0;  // twips
};

// The main menu; created on first use.
MenuForm& Menu();

// Step 38 of the start-up: computes MenueHoeheVoll and MenueHoeheKurz from the frame and
// the button positions, sets the full height, enables or disables "Computer abschalten"
// and "Optionen" by ShutDownTaste and OptionTaste (other values leave them), lets the
// message queue run and sets the short height.
void MenueHoehenBerechnen();

// Asks "power off?" (button set 2; no answer within 5 s counts as no); on OK closes the
// database when the network is on and powers off through ProgrammBeenden. Also called by
// the key dispatcher and the programme selection.
void ComputerAbschalten();

// Asks "end the lane and go to the desktop?" the same way; on OK closes the database when
// the network is on and ends the program at once, saving nothing.
void ZurueckZuWindows();

// The remaining shooting time as "hh:mm:ss" ("00:00:00" once it is over); stores the
// signed remaining seconds in Restzeit. RestzeitTextBei takes the seconds since midnight
// to count from; RestzeitText counts from now (the clock of ZeitStarten, which tests fix).
QString RestzeitText();
QString RestzeitTextBei(double t);

// Remaining time of the turning-target scoring window in seconds with two decimals (0 when
// over), at seconds since midnight t.
double SlaveRestzeit(double t);

// Puts the records of this module back to their start values (tests start from them).
void MenuZuruecksetzen();

} // namespace rux
