#pragma once
// Start-up of the lane: the entry procedure Main with the one-time initialisation
// SystemInitialisieren, and the completion of the start-up by the programme selection's
// ten-second start timer.
//
// Main gives the process-wide values their start values, reads rux.ini, the language
// hand-over, the stored results of the current slot and the working definitions, copies
// the turning-target programme file, creates the lane windows in their fixed order and
// shows them disabled, starts the serial link, creates the programme selection with its
// start timer, loads the language and creates the device windows the settings ask for.
// No step stops the start-up: a step that fails is skipped and the next one runs.
//
// The steps of the core (settings, records, definitions, the link, the network state, the
// result slot) live in the core's start-up (start/KernStart.h), in runs; Main and the
// start timer call those runs and do only the window steps between them, so the lane's
// steps keep their one order. The step helpers ArbeitsOrdner and KX90ProgrammeKopieren
// are the core's too.
//
// There is no main loop: after Main the event loop runs, and the start timer completes
// the start-up once (windows enabled, programme applied, splash closed, network polling
// started). It never does so before Main has run every step; a timer that falls due
// earlier (a slow start) completes the start-up right after Main.
#include <QString>
#include <cstdint>
#include "config/Ablauf.h"
#include "config/fenster/Anwendung.h"
#include "start/KernStart.h"

class QTimer;

namespace rux {

// Interval of the start timer Programm.tmrInitProg in ms (tests shorten it).
inline int StartZeitgeberIntervall = 10000;

// The entry procedure: start values, diagnosis window, SystemInitialisieren, programme
// selection and splash in front, one run of the message queue.
void Main();

// The one-time initialisation that Main calls (steps 1 to 44 of the start-up).
void SystemInitialisieren();

// The window side of the core's start-up (StartMelder's requests); FensterAnschliessen
// calls it.
void StartFensterAnschliessen();

// Handler of the start timer: completes the start-up once. While Main has not finished,
// the completion waits for it (it then runs from the event loop right after Main).
void tmrInitProg_Timer();

// True once Main has run all its steps; true once the start timer completed the start-up.
bool StartSchritteFertig();
bool StartAbgeschlossen();


// Puts the records of this module back to their start values (tests start from them):
// forgets that a start-up ran, so Main can run again in the same process.
void StartZuruecksetzen();


} // namespace rux
