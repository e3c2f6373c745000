#pragma once
// The synchronisation clock of the measuring-unit link: a free-running counter on the
// lane's monotonic clock (platform/Uhr.h), started when the link comes up, to which the
// units are set by the Synchronise telegram and with whose count they stamp their hits.
//
// GetSyncTime counts in units of 10 ms, so GetSyncTime / 5.5 (cut) counts the link's
// 55 ms ticks: that tick is what the link, the front/back pairing, the key dispatcher, the
// shot editor and the turning-target controller compare hit times in.
#include <cstdint>

namespace rux {

// Starts (or restarts) the clock at 0.
void InitSyncTime();
// The clock in 10 ms units since InitSyncTime (the clock starts at its first use when
// nobody started it). Wraps like a 32-bit integer after about 248 days.
int32_t GetSyncTime();
// The link tick: Fix(GetSyncTime() / 5.5), steps of 55 ms.
int32_t GetSynchroniseTime();

} // namespace rux
