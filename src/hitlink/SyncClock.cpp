#include "hitlink/SyncClock.h"

#include "platform/Uhr.h"

#include <cmath>

namespace rux {

namespace {

struct ClockState {
    bool started = false;
    int64_t zeroMs = 0;
};

ClockState& state()
{
    static ClockState s;
    return s;
}

int64_t nowMs()
{
    return platform::MonotonMs();
}

} // namespace
void InitSyncTime()
{
    ClockState& s = state();
    s.zeroMs = nowMs();
    s.started = true;
}

int32_t GetSyncTime()
{
    ClockState& s = state();
    if (!s.started)
        InitSyncTime();
    const int64_t units = (nowMs() - s.zeroMs) / 10;
    return static_cast<int32_t>(static_cast<uint32_t>(static_cast<uint64_t>(units)));
}

int32_t GetSynchroniseTime()
{
    // Fix: toward zero, also for a clock that has wrapped into the negative range.
    return static_cast<int32_t>(std::trunc(static_cast<double>(GetSyncTime()) / 5.5));
}

} // namespace rux
