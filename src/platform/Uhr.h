#pragma once
// The lane's one clock. Shot times, the start stamps, vb::Timer, the key timings and the
// synchronisation clock of the link all read it, so they agree with each other and a
// test can set them all in one place.
//
// Two readings: the local date and time (wall clock), and a millisecond count that never
// steps back (monotonic; its zero is arbitrary). By default both are the system's; a test
// installs its own clock with UhrEinsetzen.
#include <QDateTime>
#include <cstdint>

namespace rux::platform {

class Uhr {
public:
    virtual ~Uhr() = default;
    // The local date and time now.
    virtual QDateTime Jetzt() const = 0;
    // Milliseconds of the monotonic clock.
    virtual int64_t Millisekunden() const = 0;
};

// The system's clock.
class SystemUhr : public Uhr {
public:
    QDateTime Jetzt() const override;
    int64_t Millisekunden() const override;
};

// The clock in use.
const Uhr& AktUhr();
// Makes uhr the clock in use; it must live while it is installed. nullptr brings the
// system's clock back.
void UhrEinsetzen(const Uhr* uhr);

// Shorthands: AktUhr().Jetzt(), AktUhr().Millisekunden().
QDateTime Jetzt();
int64_t MonotonMs();

} // namespace rux::platform
