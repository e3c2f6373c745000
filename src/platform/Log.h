#pragma once
// The platform's reports for the lane's running log (a serial line that cannot switch its
// modem lines, a power command and its result). The platform knows nothing of the log
// itself: the diagnosis log installs a sink at start-up, and until one is installed the
// reports go nowhere.
#include <QString>
#include <functional>

namespace rux::platform {

// Receives one report: the log group (as the diagnosis log counts them) and the line.
using LogSink = std::function<void(int Gruppe, const QString& Text)>;

// Installs the sink and returns the one it replaces (so a test can put it back).
LogSink SetLogSink(LogSink sink);

// Hands the line to the installed sink, if any.
void Log(int Gruppe, const QString& Text);

} // namespace rux::platform
