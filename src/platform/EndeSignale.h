#pragma once
// The signals that ask the lane to end (SIGTERM from a shutdown or a service manager,
// SIGINT from a terminal, SIGHUP when the session goes), handed to the event loop. Their
// handler only writes the signal's number into a pipe, the one thing safe to do inside it;
// the event loop reads the pipe and calls the receiver there, where the lane can end the
// way it always does.
#include <QString>
#include <functional>

namespace rux::platform {

// Takes the three signals from now on. Call it early in main: a signal that comes before
// a receiver is set waits in the pipe. False when the pipe or a handler could not be set
// (the signals then keep their default action).
bool EndeSignaleAbfangen();

// From the event loop on, receiver(signal number) is called for each signal taken, on the
// thread of the application object (which must exist). Replaces an earlier receiver.
void EndeSignaleEmpfangen(std::function<void(int Signal)> receiver);

// "SIGTERM", "SIGINT", "SIGHUP"; else "signal <n>".
QString SignalName(int Signal);

} // namespace rux::platform
