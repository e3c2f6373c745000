#pragma once
// SIGTERM, SIGINT and SIGHUP end the lane the way its own end does (the exit to the
// desktop): the serial link sends no further poll, so the units keep the hits not yet
// asked for; a reply under way is still taken and its hit processed to the end; then,
// between two events of the lane (no tick and no step of it under way), ProzessBeenden
// waits for the result-file writer and ends the process with exit code 0. The signals
// reach the event loop through platform/EndeSignale.h.
namespace rux {

// Takes the signals; call it early in main, before the application object (a signal that
// comes meanwhile waits until SignalEndeVerbinden).
void SignalEndeAbfangen();
// Once the application object exists: each signal taken ends the lane as above.
void SignalEndeVerbinden();

} // namespace rux
