#pragma once
// The ways the lane program ends, and the power action of the lane PC that goes with it.
//
// ProgrammBeenden carries out the action the setting NTShutDown chooses (0 power off,
// 1 shut down, 2 restart, 3 log off, 4 hibernate, 5 suspend, anything else none) and then
// ends the process at once: no window close handler runs and nothing is saved. The power
// actions go through the platform's Power backend.
#include <cstdint>
#include <functional>

namespace rux {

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
// suspending). The message box waits for OK.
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

} // namespace rux
