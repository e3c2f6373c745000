/*
 * Routes both clock readings through one replaceable pointer, so an installed clock changes the
 * wall time and the millisecond count together.
 */
#include "platform/Uhr.h"

#include <chrono>

namespace rux::platform {

namespace {

// Returned by reference, so UhrEinsetzen assigns through it; null means the system clock.
const Uhr*& eingesetzt()
{
    static const Uhr* uhr = nullptr;
    return uhr;
}

} // namespace

QDateTime SystemUhr::Jetzt() const
{
    return QDateTime::currentDateTime();
}

int64_t SystemUhr::Millisekunden() const
{
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

const Uhr& AktUhr()
{
    static const SystemUhr system;
    const Uhr* u = eingesetzt();
    return u ? *u : system;
}

void UhrEinsetzen(const Uhr* uhr)
{
    eingesetzt() = uhr;
}

QDateTime Jetzt()
{
    return AktUhr().Jetzt();
}

int64_t MonotonMs()
{
    return AktUhr().Millisekunden();
}

} // namespace rux::platform
