#include "platform/Log.h"

#include <utility>

namespace rux::platform {

namespace {
// Function-local so that a sink installed during static initialisation finds it built.
LogSink& sink()
{
    static LogSink s;
    return s;
}
} // namespace

LogSink SetLogSink(LogSink s)
{
    return std::exchange(sink(), std::move(s));
}

void Log(int Gruppe, const QString& Text)
{
    if (const LogSink& s = sink())
        s(Gruppe, Text);
}

} // namespace rux::platform
