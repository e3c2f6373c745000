#pragma once
// The lane's start-up as far as the core goes: settings, language hand-over, records, the
// built-in target, the result slot, the working definitions, the layout, the serial link,
// the tables, sighting, the language, the turning-target controller, the main menu's
// timers and the network state, and the core's part of the start timer's end.
//
// The core's steps come in runs. The lane's start (app/Start.cpp) calls the runs in their
// order and runs its window steps between them (splash, loading and showing the windows,
// the programme selection and its start timer, the device windows); KernStarten runs every
// run without a window, as a program without windows starts the lane. Each step keeps its
// name from the start-up (StartSchritt), so together they keep the one order of steps.
//
// A step of the core that needs a window asks for it through a signal (StartMelder(), the
// serial link's frmMain()); without windows nobody answers and the core goes on alone.
#include "config/Diagnose.h"

#include <QLatin1String>
#include <QObject>
#include <QString>
#include <exception>
#include <functional>

namespace rux {

// Called with the name of every step of the start-up once it has run, failed or not
// (tests follow the order of the steps); unset in the lane.
inline std::function<void(const char* Name)> StartSchrittGelaufen;

// Runs one step of the start-up under its name. A step that fails is skipped and the next
// one runs; the start-up shows no message of its own, but a failure is noted in the
// diagnosis log so a lane that started incompletely can be examined.
template <class F>
void StartSchritt(const char* name, F&& schritt)
{
    try {
        schritt();
    } catch (const std::exception& e) {
        Diagnose().Eintragen(0, QStringLiteral("Start: Schritt %1 fehlgeschlagen: %2")
                                    .arg(QLatin1String(name), QString::fromLocal8Bit(e.what())));
    } catch (...) {
        Diagnose().Eintragen(0, QStringLiteral("Start: Schritt %1 fehlgeschlagen").arg(QLatin1String(name)));
    }
    if (StartSchrittGelaufen)
        StartSchrittGelaufen(name);
}

// What the core's start-up asks of the lane's windows. The window side (wired once at
// start-up) answers inside the emit, so each step stays where it is.
class StartMeldungen : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;
    ~StartMeldungen() override = default;

signals:
    // Step 32: the prize shooting's shooter entry is locked until the start timer's end.
    void SchuetzeEingabeSperren();
    // Step 38a: the main menu's window is built, hidden.
    void MenuFensterBauen();
};

// Lives for the whole run.
StartMeldungen& StartMelder();

// ---- the core's runs, in the order of the start-up ----------------------------------------

// The core's start values of Main's step 1 (the step itself is the lane's, which sets the
// values of its windows beside them).
void KernStartwerte();
// Steps 1 and 2: the last hit forgotten, the program folder made the current directory.
void KernStartBeginnen();
// Steps 3b to 7: the language's code page, rux.ini, the counters, the language hand-over,
// the work area.
void KernStartEinstellungen();
// Steps 9a to 21: the working folders, records and times, the built-in target, the result
// slot, the working definitions, the turning-target programme copy, the layout.
void KernStartDaten();
// Step 22c: the control panel's print button takes the face the print settings give it.
void KernStartDruckKnopf();
// Steps 23 to 26: the network state, the layout applied, the zoom, the target's buttons,
// the serial link brought up (its window loaded hidden), the pan directions.
void KernStartAnsicht();
// Steps 28a to 28c: the tables emptied and arranged.
void KernStartTabellen();
// Step 30: the lane starts in sighting.
void KernStartProbe();
// Steps 32 to 38c: prize shooting, language, microphone setting, turning-target
// controller, competition flags, the target's picture, the main menu and its timers.
void KernStartSprache();
// Step 41c: the network state shown (nothing while StartPhase is 0).
void KernStartNetzwerkStatus();
// Step 43: the card credit and booking.
void KernStartBuchung();

// The start timer's end, the core's parts: step Ende 1 (the first hit's slot), and steps
// Ende 10 to Ende 14 (network state, polling timers, start phase, the shooter caption).
void KernStartSlotWaehlen();
void KernStartAbschliessen();

// The whole start-up of the core without windows: every run in order, then the start
// timer's end at once.
void KernStarten();

// Step 9: the working value of a network folder for this run: the configured folder
// when it exists as a directory (its Windows form mapped through platform.ini), else
// the program folder. The stored setting is never touched.
QString ArbeitsOrdner(const QString& konfiguriert);

// Puts the records of the core's start-up back to their start values (tests start from
// them): the slot found at step 14 forgotten.
void KernStartZuruecksetzen();

} // namespace rux
