#include "hitlink/SyncClock.h"

#include <chrono>
#include <cmath>

namespace rux {

namespace {

struct ClockState {
    std::function<int64_t()> source;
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
    ClockState& s = state();
    if (s.source)
        return s.source();
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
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

void SetSyncTimeSource(std::function<int64_t()> fn)
{
    state().source = std::move(fn);
}

} // namespace rux
