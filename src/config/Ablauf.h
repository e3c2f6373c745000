#pragma once
// What the lane's run (its start-up, key dispatch and exit, which live with the windows)
// shares with the core: the state of the scoring keys, how a timer is switched on, and the
// ways the program ends with the power action of the lane PC that goes with it.
//
// ProgrammBeenden carries out the action the setting NTShutDown chooses (0 power off,
// 1 shut down, 2 restart, 3 log off, 4 hibernate, 5 suspend, anything else none) and then
// ends the process at once: no window close handler runs and nothing is saved. The power
// actions go through the platform's Power backend.
#include <QString>
#include <cstdint>
#include <functional>

class QTimer;

namespace rux {

namespace vk {
inline constexpr int16_t Enter = 13;
inline constexpr int16_t Up = 38;
inline constexpr int16_t Down = 40;
inline constexpr int16_t F1 = 112;
inline constexpr int16_t F2 = 113;
inline constexpr int16_t F3 = 114;
inline constexpr int16_t F4 = 115;
inline constexpr int16_t F5 = 116;
inline constexpr int16_t F6 = 117;
inline constexpr int16_t F7 = 118;
inline constexpr int16_t F8 = 119;
inline constexpr int16_t F9 = 120;
inline constexpr int16_t F10 = 121;
inline constexpr int16_t F11 = 122;
inline constexpr int16_t F12 = 123;
} // namespace vk

// ---- state of the scoring keys --------------------------------------------------------

// Time of day in seconds at the last opening scoring key of a turning target.
inline double TastenZeit = 0;
// 0 while F10 is held down, 1 after it was released.
inline int16_t TasteF10Frei = 0;
// Scoring-key block of universal targets: running, target of an unfinished block
// (-1 none), shot index where the block starts.
inline uint8_t WertungsBlockAktiv = 0;
inline int16_t WertungsBlockScheibe = 0;
inline int16_t WertungsBlockStart = 0;

// Enables a timer as a window timer is enabled: a timer with interval 0 counts as disabled
// and stays off; a timer already running keeps its running interval (a restart would keep a
// timer that is enabled again on every tick of another from ever firing).
void TimerEinschalten(QTimer& t);


// Exit flags of the exit request (they travel as the action's code).
inline constexpr uint32_t EWX_LOGOFF = 0;
inline constexpr uint32_t EWX_SHUTDOWN = 1;
inline constexpr uint32_t EWX_REBOOT = 2;
inline constexpr uint32_t EWX_FORCE = 4;
inline constexpr uint32_t EWX_POWEROFF = 8;

// Asks the system to power off, shut down, restart or log off; always forced.
class cls_ExitWindows {
public:
    // flags: EWX_POWEROFF, EWX_SHUTDOWN, EWX_REBOOT or EWX_LOGOFF. The result is not
    // examined: when the system refuses, the lane ends all the same and the PC stays on.
    void ExitWindows(uint32_t flags);

private:
    // The right to switch the PC off is granted by the session manager's policy;
    // nothing to enable in the process.
    void PrivilegAktivieren() {}
};

// Hibernate / suspend the PC, or show why that failed ("System can not hibernate!" under
// "Info", "Error occurs while hibernating the system!" under "Error", and the same for
// suspending) through SystemMeldung.
void SystemHibernate();
void SystemSuspend();

// The power action of NTShutDown, then the end of the process. Returns only when a test
// has replaced the end of the process.
void ProgrammBeenden();

// Ends the process at once, without a close handler and without saving (the exit to the
// desktop and server command 50 use it directly).
void ProzessBeenden();

// Tests: replaces the end of the process (an empty function restores it).
void SetzeProzessEnde(std::function<void()> ende);

// Work that must be finished before the process ends at once (a result file a worker is
// writing): ProzessBeenden runs every such step first, in the order they were given.
void VorProzessEnde(std::function<void()> schritt);


// Shows a power-management message (fixed English texts; Fehler: an error, else a warning)
// and waits for OK. Set by the windows at start-up; without it nothing is shown.
inline std::function<void(bool Fehler, const QString& Titel, const QString& Text)> SystemMeldung;

} // namespace rux
