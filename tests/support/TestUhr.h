#pragma once
// The lane's clock under a test's control. Each reading stays the system's until the test
// sets it: Stellen fixes the date and time (shot times, start stamps, vb::Timer), MsQuelle
// the monotonic milliseconds (the link's synchronisation clock, the time shots take since
// their record's start). While the date and time are fixed and no MsQuelle is given, the
// monotonic milliseconds follow them: setting the clock is time passing. With a MsQuelle
// the two are apart, and setting the date and time is setting the clock (a step). The
// clock is installed for the whole test run; Zuruecksetzen (called from
// AllesZuruecksetzen) frees both.
#include "platform/Uhr.h"

#include <QDateTime>
#include <functional>
#include <optional>

namespace ruxtest {

class TestUhr : public rux::platform::Uhr {
public:
    QDateTime Jetzt() const override { return jetzt_ ? *jetzt_ : system_.Jetzt(); }
    int64_t Millisekunden() const override
    {
        if (ms_)
            return ms_();
        if (jetzt_)
            return festMs_ + (jetzt_->toMSecsSinceEpoch() - festWand_);
        return system_.Millisekunden();
    }

    // Fixes the date and time until it is set again.
    void Stellen(const QDateTime& jetzt)
    {
        if (!jetzt_) {
            festMs_ = system_.Millisekunden();
            festWand_ = jetzt.toMSecsSinceEpoch();
        }
        jetzt_ = jetzt;
    }
    // Fixes the time of day (seconds since midnight, with fractions) on today's date, or
    // on the date already set.
    void UhrzeitStellen(double sekunden)
    {
        const QDate datum = jetzt_ ? jetzt_->date() : QDate::currentDate();
        Stellen(QDateTime(datum, QTime::fromMSecsSinceStartOfDay(static_cast<int>(sekunden * 1000.0 + 0.5))));
    }
    // The time of day set, in seconds since midnight.
    double Uhrzeit() const { return Jetzt().time().msecsSinceStartOfDay() / 1000.0; }
    // The monotonic milliseconds from quelle; an empty function gives the system's back.
    void MsQuelle(std::function<int64_t()> quelle) { ms_ = std::move(quelle); }

    // Both readings back to the system's.
    void Zuruecksetzen()
    {
        jetzt_.reset();
        ms_ = nullptr;
    }

private:
    rux::platform::SystemUhr system_;
    std::optional<QDateTime> jetzt_;
    std::function<int64_t()> ms_;
    int64_t festMs_ = 0;    // the monotonic milliseconds when the date and time were fixed
    qint64 festWand_ = 0;   // and the date and time they were fixed to
};

// The clock of the test run (installed by the test main).
inline TestUhr& Uhr()
{
    static TestUhr uhr;
    return uhr;
}

} // namespace ruxtest
